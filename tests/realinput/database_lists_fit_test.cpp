// The database window's list of places, opened through the program over
// the delivered places: the entries with the longest texts of each column,
// scrolled into view, show their texts whole on the screen; long port
// names used to end in "…". Its "Verzeichnis
// wechseln" opens the folder chooser under the chooser's own title.
#include "realinput_fixture.h"

#include "core/def_txt.h"
#include "core/program_folder.h"
#include "core/strings.h"
#include "core/ui/frmOpen.h"
#include "placedb/ui/frmDB.h"
#include "grid_screen_look.h"
#include "text_fit.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <memory>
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

namespace {

// The database window's folder-change button, its tab clicked so that the
// user sees it: nothing where the tab or the button is missing or the
// button never shows.
QPushButton* folderButtonShown(frmDB& db)
{
    auto* tabs = db.findChild<QTabWidget*>(QStringLiteral("sstSL"));
    if (!tabs)
        return nullptr;
    QTabBar* bar = tabs->tabBar();
    clickAt(bar, bar->tabRect(3).center());
    auto* button = db.findChild<QPushButton*>(QStringLiteral("cmdDirChange"));
    return button && waitUntil([button] { return button->isVisible(); }) ? button : nullptr;
}

}  // namespace

// "Verzeichnis wechseln" on the database window's third route tab, clicked:
// the folder chooser's title bar reads "Ordner auswählen: " with nothing
// after it, as wherever no purpose is named. It used to read "Verzeichnis
// wechseln", the button's own text.
TEST_F(RealInputTest, TheDatabasesFolderButtonOpensTheChooserUnderItsOwnTitle)
{
    crv::setUserInteraction(std::make_unique<RealFolderChooserInteraction>());
    startOnScreen();
    QPushButton* button = folderButtonShown(showDatabaseWindow());
    ASSERT_NE(button, nullptr) << "the folder-change button is not shown on its tab";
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

// The folder chooser taken into a folder of a long path with a double
// click, as a user goes: the window grows for the folder field's path only
// as far as the screen holds it, and stands whole on the screen, its OK and
// Abbrechen buttons read there. Two folders of 120 letters made a path
// wider than the screen, and the window grew past its right edge.
TEST_F(RealInputTest, TheFolderChooserStaysOnTheScreenInAFolderOfALongPath)
{
    crv::setUserInteraction(std::make_unique<RealFolderChooserInteraction>());
    const QString outer = QStringLiteral("Rundreisen Nordatlantik ").repeated(5);
    const QString inner = QStringLiteral("Fahrplaene Pazifik Sommer ").repeated(4) + QStringLiteral("1234567890123456");
    const QString start = QDir(programFolder()).filePath(outer.trimmed());
    ASSERT_TRUE(QDir().mkpath(QDir(start).filePath(inner)));
    startOnScreen();
    setDefTxt(DefTxtEntry::OtherRouteFolder, start);
    QPushButton* button = folderButtonShown(showDatabaseWindow());
    ASSERT_NE(button, nullptr) << "the folder-change button is not shown on its tab";
    QStringList found;
    auto done = std::make_shared<bool>(false);
    whenModal([](QWidget* w) { return qobject_cast<frmOpen*>(w) != nullptr; },
              [&found, done, inner](QWidget* w) {
                  auto* fd = static_cast<QFileDialog*>(w);
                  if (const QString fault = intoListedFolder(fd, inner, 60000); !fault.isEmpty())
                      found << fault;
                  // Once the window has laid itself out for the new path.
                  letRun(500);
                  programTookInput();
                  const QRect screen = fd->screen()->availableGeometry();
                  if (!waitUntil([fd, screen] { return screen.contains(fd->frameGeometry()); }, 10000))
                      found << QStringLiteral("the chooser (%1, %2, %3 x %4) passes the screen's edge (%5 x %6)")
                                   .arg(fd->frameGeometry().x())
                                   .arg(fd->frameGeometry().y())
                                   .arg(fd->frameGeometry().width())
                                   .arg(fd->frameGeometry().height())
                                   .arg(screen.width())
                                   .arg(screen.height());
                  const QImage shot = screenShot();
                  auto* box = fd->findChild<QDialogButtonBox*>();
                  for (QAbstractButton* b : box ? box->buttons() : QList<QAbstractButton*>{}) {
                      const QRect place(b->mapToGlobal(QPoint(0, 0)), b->size());
                      const QString text = b->text().remove(QLatin1Char('&'));
                      if (!missingLine(shot, place, {text}, b->font(), b->logicalDpiY()).isEmpty())
                          found << QStringLiteral("its button '%1' is not read on the screen").arg(text);
                  }
                  pressKey(QStringLiteral("Escape"));
                  *done = true;
              });
    clickAt(button, button->rect().center());
    ASSERT_TRUE(waitUntil([done] { return *done; })) << "the folder chooser did not come";
    ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
    EXPECT_EQ(found.join(QStringLiteral("; ")).toStdString(), "");
}
