// The database window's list of places, opened through the program over
// the delivered places: every entry, paged through, shows its texts whole
// in their columns; long port names used to end in "…". Its "Verzeichnis
// wechseln" opens the folder chooser under the chooser's own title.
#include "realinput_fixture.h"

#include "core/strings.h"
#include "core/ui/frmOpen.h"
#include "placedb/ui/frmDB.h"
#include "text_fit.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

using namespace crv;
using namespace crvtest;

TEST_F(RealInputTest, TheDatabaseListShowsEveryPlaceWhole)
{
    startOnScreen();
    frmDB* db = &showDatabaseWindow();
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
