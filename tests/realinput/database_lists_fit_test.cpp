// The database window's list of places, opened through the program over
// the delivered places: the entries with the longest texts of each column,
// scrolled into view, show their texts whole on the screen; long port
// names used to end in "…". Its "Verzeichnis
// wechseln" opens the folder chooser under the chooser's own title.
#include "realinput_fixture.h"

#include "core/strings.h"
#include "core/ui/frmOpen.h"
#include "placedb/ui/frmDB.h"
#include "text_fit.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

using namespace crv;
using namespace crvtest;

TEST_F(RealInputTest, TheDatabaseListShowsEveryPlaceWhole)
{
    startOnScreen();
    frmDB* db = &showDatabaseWindow();
    programTookInput();
    QTableView* list = db->grid(0);
    const QAbstractItemModel* m = list->model();
    ASSERT_GT(m->rowCount(), 100);
    // The pages that hold the longest texts of each column (a shorter one
    // has the more room): each brought into view and judged on the screen.
    std::set<int> rows{0, m->rowCount() - 1};
    const QFontMetrics fm(list->font());
    for (int c = 0; c < m->columnCount(); ++c) {
        std::vector<std::pair<int, int>> widths;
        for (int r = 0; r < m->rowCount(); ++r)
            widths.emplace_back(fm.horizontalAdvance(m->index(r, c).data().toString()), r);
        std::partial_sort(widths.begin(), widths.begin() + std::min<size_t>(3, widths.size()), widths.end(), std::greater<>());
        for (size_t k = 0; k < std::min<size_t>(3, widths.size()); ++k)
            rows.insert(widths[k].second);
    }
    QStringList cut;
    for (int r : rows) {
        list->scrollTo(m->index(r, 0), QAbstractItemView::PositionAtCenter);
        letRun(0);
        for (const QString& f : unwholeTexts(list))
            if (f.contains(QLatin1String(" cell (")) && !cut.contains(f))
                cut << f;
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " cut, as " << cut.mid(0, 10).join(QLatin1Char('\n')).toStdString();
}

// "Verzeichnis wechseln" on the database window's third route tab, clicked:
// the folder chooser's title bar reads "Ordner auswählen: " with nothing
// after it, as wherever no purpose is named. It used to read "Verzeichnis
// wechseln", the button's own text.
TEST_F(RealInputTest, TheDatabasesFolderButtonOpensTheChooserUnderItsOwnTitle)
{
    crv::setUserInteraction(std::make_unique<RealFolderChooserInteraction>());
    startOnScreen();
    frmDB* db = &showDatabaseWindow();
    auto* tabs = db->findChild<QTabWidget*>(QStringLiteral("sstSL"));
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    clickAt(bar, bar->tabRect(3).center());
    auto* button = db->findChild<QPushButton*>(QStringLiteral("cmdDirChange"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(waitUntil([button] { return button->isVisible(); }));
    auto title = std::make_shared<QString>();
    whenModal([](QWidget* w) { return qobject_cast<frmOpen*>(w) != nullptr; },
              [title](QWidget* w) {
                  *title = w->windowTitle();
                  pressKey(QStringLiteral("Escape"));
              });
    clickAt(button, button->rect().center());
    ASSERT_TRUE(waitUntil([title] { return !title->isEmpty(); })) << "the folder chooser did not come";
    ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
    EXPECT_EQ(title->toStdString(), resText(3500).toStdString());
    EXPECT_EQ(title->toStdString(), "Ordner ausw\u00e4hlen: ");
}
