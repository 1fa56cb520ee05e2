// The database window's list of places, opened through the program over
// the delivered places: every entry, paged through, shows its texts whole
// in their columns; long port names used to end in "…".
#include "realinput_fixture.h"

#include "placedb/ui/frmDB.h"
#include "text_fit.h"

#include <QScrollBar>
#include <QTableView>

using namespace crv;
using namespace crvtest;

TEST_F(RealInputTest, TheDatabaseListShowsEveryPlaceWhole)
{
    startOnScreen();
    frmDB* db = openDatabaseWindow();
    ASSERT_NE(db, nullptr);
    programTookInput();
    QTableView* list = db->grid(0);
    ASSERT_GT(list->model()->rowCount(), 100);
    QStringList cut;
    QScrollBar* bar = list->verticalScrollBar();
    for (int value = 0;; value += std::max(1, bar->pageStep())) {
        bar->setValue(std::min(value, bar->maximum()));
        letRun(0);
        for (const QString& f : unwholeTexts(list->window()))
            if (f.contains(QLatin1String(" cell (")) && !cut.contains(f))
                cut << f;
        if (value >= bar->maximum())
            break;
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " cut, as " << cut.mid(0, 10).join(QLatin1Char('\n')).toStdString();
}
