// Combo lists and tooltips judged on the screen (screen_texts_look.h), in
// German and in English, with a long trip and a timetable of long port
// names open:
// - every combo box of the dialogs the menus open and of the database
//   window, its list opened with a click: each item whole in its row (a
//   long list paged through with the keyboard), then its longest item
//   chosen with a click and the closed box's text found whole;
// - every combo box of the dialogs the windows open from their buttons and
//   rows (the database window's place dialogs and folder chooser, the
//   waypoint dialog, the options' printer page with a profile of a long
//   name), walked the same way;
// - the tooltip of every toolbar button and of every widget with one in
//   the main window, its document and tool windows and those dialogs,
//   shown as the pointer rests on it (waited for), its text found whole.
// A combo box or tooltip that cannot be reached fails, naming it.
#include "combo_walk.h"
#include "program_dialogs.h"
#include "real_input.h"
#include "screen_texts_fixture.h"

#include "core/def_txt.h"
#include "core/interaction.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/scripted_interaction.h"
#include "core/ui/frmOpen.h"
#include "dialogs/ui/frmWpEing.h"
#include "frame/ui/MDI1.h"
#include "placedb/ui/frmDB.h"
#include "placedb/ui/frmDBn.h"
#include "settings/options_rules.h"
#include "settings/ui/frmOption.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class CombosTooltipsOnScreenTest : public ScreenTextsFixture {
protected:
    // The long trip, and a timetable of its own whose ports carry names of
    // 30 characters and more, with its fuel part.
    void startWithLongTripAndTimetable()
    {
        startWithLongTrip();
        TimetableFileContent c = sampleTimetable(5, true);
        for (int i = 1; i <= 5; ++i)
            c.legs[size_t(i)].portName = QStringLiteral("Containerterminal Hafen Nr. %1 Süd").arg(i);
        openTimetableFile(QStringLiteral("WELTREISE.FPL"), c);
    }

    // Each combo box of `window` shown and offered, walked (combo_walk.h).
    // A folder chooser greys its list of file types.
    void lookAtCombos(QWidget* window, const QString& where)
    {
        found_ << combosWalkFaults(window, where, unreached_, {QStringLiteral("fileTypeCombo")});
    }

    // The tooltip of `w` as the pointer rests on it, judged.
    void lookAtToolTip(QWidget* w, const QString& where)
    {
        const QString expected = w->toolTip();
        const QPoint at = w->rect().center();
        QWidget* under = widgetUnder(w->mapToGlobal(at));
        if (!under || (under != w && !w->isAncestorOf(under))) {
            unreached_ << where + QStringLiteral(" (another window stands over it)");
            return;
        }
        // The pointer comes from beside it, so that it enters it.
        pointerTo(w, QPoint(at.x(), -6));
        pointerTo(w, at);
        QLabel* tip = nullptr;
        if (!waitUntil([&tip, &expected] { return (tip = shownToolTip()) && tip->text() == expected && tip->windowHandle() && tip->windowHandle()->isExposed(); },
                       10000)) {
            QLabel* shown = shownToolTip();
            found_ << where + QStringLiteral(": its tooltip '") + expected + QStringLiteral("' did not come (") +
                          (shown ? QStringLiteral("'") + shown->text() + QStringLiteral("' shown") : QStringLiteral("none shown")) +
                          QStringLiteral(", the active window ") + widgetName(QApplication::activeWindow()) + QLatin1Char(')');
            return;
        }
        letRun(50);
        if (const QString f = labelFault(tip, screenShot(), where + QStringLiteral(" tooltip")); !f.isEmpty())
            found_ << f;
    }

    // Every widget of `window` with a tooltip, judged.
    void lookAtToolTips(QWidget* window, const QString& where)
    {
        std::vector<QWidget*> with;
        if (!window->toolTip().isEmpty())
            with.push_back(window);
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisible() && !w->toolTip().isEmpty() && w->width() > 2 && w->height() > 2)
                with.push_back(w);
        for (QWidget* w : with)
            lookAtToolTip(w, where + QStringLiteral(", ") + widgetName(w));
    }

    // A dialog of the menus: its combo boxes and tooltips judged, then
    // closed with its cancel button (or Escape); a window that comes up on
    // the way to it (not a message) is judged and closed the same way.
    void lookAtDialog(const char* item, bool (*isIt)(QWidget*), const char* cancel)
    {
        const QString where = QString::fromLatin1(item);
        auto seen = std::make_shared<bool>(false);
        auto active = std::make_shared<bool>(true);
        armDialogLook(where, isIt, cancel, seen, active);
        chooseNestedItem(where);
        if (!waitUntil([seen] { return *seen && QApplication::activeModalWidget() == nullptr; }, 60000))
            found_ << where + QStringLiteral(": its dialog did not come or did not close");
        *active = false;
        for (int i = 0; i < 3 && QApplication::activeModalWidget(); ++i) {
            pressKey(QStringLiteral("Escape"));
            letRun(200);
        }
    }

    void armDialogLook(const QString& where, bool (*isIt)(QWidget*), const char* cancel, std::shared_ptr<bool> seen,
                       std::shared_ptr<bool> active)
    {
        whenModal(
            [active](QWidget* w) {
                return *active && !qobject_cast<QMessageBox*>(w) && !qobject_cast<frmAbf*>(w) && !w->property("judged").toBool();
            },
            [=, this](QWidget* w) {
                w->setProperty("judged", true);
                const bool target = isIt(w);
                if (!target)
                    armDialogLook(where, isIt, cancel, seen, active);
                const QString name = target ? where : where + QStringLiteral(" > ") + w->windowTitle();
                shownOnScreen(w);
                letRun(200);
                lookAtCombos(w, name);
                lookAtToolTips(w, name);
                auto* b = w->findChild<QPushButton*>(QString::fromLatin1(cancel ? cancel : "cmdAbbrechen"));
                if (b && b->isVisible())
                    clickAt(b, b->rect().center());
                else
                    pressKey(QStringLiteral("Escape"));
                if (target)
                    *seen = true;
            },
            600000);
    }

    // A dialog that `open` brings up as a user does (false when what opens
    // it is not offered): once on the screen its combo boxes are walked,
    // then `prepare` is done on it and those it shows then walked again,
    // and it is closed with its Abbrechen, else with Escape. A dialog that
    // does not come, or stays, is a fault.
    void lookAtDialogCombos(const QString& where, bool (*isIt)(QWidget*), const std::function<bool()>& open,
                            const std::function<void(QWidget*)>& prepare = {})
    {
        auto seen = std::make_shared<bool>(false);
        QWidget* below = QApplication::activeModalWidget();
        whenModal(isIt, [=, this](QWidget* w) {
            shownOnScreen(w);
            letRun(200);
            lookAtCombos(w, where);
            if (prepare) {
                prepare(w);
                lookAtCombos(w, where + QStringLiteral(", then"));
            }
            QPointer<QWidget> guard(w);
            auto* cancel = w->findChild<QPushButton*>(QStringLiteral("cmdAbbrechen"));
            if (cancel && cancel->isVisible())
                clickAt(cancel, cancel->rect().center());
            else
                pressKey(QStringLiteral("Escape"));
            if (!waitUntil([guard] { return !guard || !guard->isVisible(); }, 10000))
                found_ << where + QStringLiteral(": the dialog did not close");
            *seen = true;
        });
        if (!open())
            found_ << where + QStringLiteral(": what opens the dialog is not offered");
        if (!waitUntil([seen, below] { return *seen && QApplication::activeModalWidget() == below; }, 60000)) {
            found_ << where + QStringLiteral(": the dialog did not come or did not close");
            for (int i = 0; i < 3 && QApplication::activeModalWidget() != below; ++i) {
                pressKey(QStringLiteral("Escape"));
                letRun(200);
            }
        }
    }

    std::string unreached()
    {
        unreached_.removeDuplicates();
        return unreached_.join(QLatin1Char('\n')).toStdString();
    }

    QStringList unreached_;
};

INSTANTIATE_TEST_SUITE_P(Language, CombosTooltipsOnScreenTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "English" : "German"; });

TEST_P(CombosTooltipsOnScreenTest, TheDialogsCombosAndTooltips)
{
    startWithLongTripAndTimetable();
    answerProgramMessages();
    for (const ProgramDialog& d : programDialogs()) {
        // The fuel calculation opens only over a timetable of the trip's
        // own ports; it has no combo box and no tooltip.
        if (d.isIt == isDialogOf<frmFuelcOpt>)
            continue;
        if (d.fromTripManager)
            tripManagerInFront();
        else
            frame->mdiArea()->setActiveSubWindow(mapSubWindow());
        letRun(100);
        lookAtDialog(d.menuItem, d.isIt, d.cancel);
    }
    frame->mdiArea()->setActiveSubWindow(mapSubWindow());
    lookAtDialog("mnuKartPrint", isDialogOf<frmOption>, nullptr);
    // The database window's country and category lists.
    frmDB& db = showDatabaseWindow();
    frame->mdiArea()->setActiveSubWindow(frame->subWindowOf(QStringLiteral("frmDB")));
    for (int tab : {0, 4}) {
        QTabBar* bar = db.tabs()->tabBar();
        clickAt(bar, bar->tabRect(tab).center());
        ASSERT_TRUE(waitUntil([&db, tab] { return db.tabs()->currentIndex() == tab; }));
        letRun(200);
        lookAtCombos(db.tabs()->currentWidget(), QStringLiteral("the database window, page %1").arg(tab));
    }
    EXPECT_EQ(report(), "");
    EXPECT_EQ(unreached(), "");
}

TEST_P(CombosTooltipsOnScreenTest, TheMainWindowsTooltips)
{
    startWithLongTripAndTimetable();
    // The toolbar and the status bar.
    auto* bar = frame->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    lookAtToolTips(bar, QStringLiteral("the toolbar"));
    lookAtToolTips(frame->statusBar(), QStringLiteral("the status bar"));
    // Each document and tool window in front in turn.
    showMainTripManager();
    showDatabaseWindow();
    for (QMdiSubWindow* sw : frame->mdiArea()->subWindowList()) {
        if (!sw->isVisible() || !sw->widget())
            continue;
        frame->mdiArea()->setActiveSubWindow(sw);
        letRun(200);
        lookAtToolTips(sw->widget(), sw->widget()->objectName());
    }
    EXPECT_EQ(report(), "");
    EXPECT_EQ(unreached(), "");
}

// The combo boxes of the dialogs the windows open from their buttons and
// rows: the database window's new place (its country list) and a
// geographic name changed (its category list), the waypoint dialog of a
// row of the trip manager (the kind of port), the options' printer page
// (its profiles, one of them named with 30 characters through the
// program's own question for a name) and the database window's folder
// chooser (its folder list, in a folder of a long name).
TEST_P(CombosTooltipsOnScreenTest, TheCombosOfTheDialogsOfWindows)
{
    crv::setUserInteraction(std::make_unique<RealFolderChooserInteraction>());
    startWithLongTripAndTimetable();
    answerProgramMessages();
    const QString longFolder = QStringLiteral("Rundreisen Nordatlantik Pazifik");
    frmDB* database = nullptr;
    const auto showDb = [this, &database]() -> frmDB& {
        if (!database || !database->isVisible())
            database = &showDatabaseWindow();
        return *database;
    };
    const auto dbTab = [this, &showDb](int tab) {
        frmDB& db = showDb();
        frame->mdiArea()->setActiveSubWindow(frame->subWindowOf(QStringLiteral("frmDB")));
        QTabBar* bar = db.tabs()->tabBar();
        clickAt(bar, bar->tabRect(tab).center());
        return waitUntil([&db, tab] { return db.currentTab() == tab; }, 5000);
    };
    const auto click = [](QWidget* b) {
        if (!b || !b->isVisible() || !b->isEnabled())
            return false;
        clickAt(b, b->rect().center());
        return true;
    };
    struct Case {
        const char* what;
        bool (*isIt)(QWidget*);
        std::function<bool()> open;
        std::function<void(QWidget*)> prepare;
    };
    const std::vector<Case> cases = {
        {"the waypoint dialog", isDialogOf<frmWpEing>,
         [&] {
             frmTrpM* tm = showMainTripManager();
             if (!tm)
                 return false;
             frame->mdiArea()->setActiveSubWindow(frame->subWindowOf(tm->objectName()));
             TripGridView* grid = tm->grid();
             const QPoint row = grid->visualRect(grid->model()->index(1, 3)).center();
             if (widgetUnder(grid->viewport()->mapToGlobal(row)) != grid->viewport())
                 return false;   // another window stands over the row
             clickAt(grid->viewport(), row);
             pressKey(QStringLiteral("Return"));
             return true;
         },
         {}},
        {"a new place of the database", isDialogOf<frmDBn>,
         [&] { return dbTab(0) && click(showDb().button(4)); },
         {}},
        {"a geographic name changed", isDialogOf<frmDBn>,
         [&] {
             if (!dbTab(4))
                 return false;
             frmDB& db = showDb();
             QLineEdit* search = db.searchBox(4);
             typeOver(search, QStringLiteral("Nord"));
             pressKey(QStringLiteral("Return"));
             if (!waitUntil([&db] { return db.visibleRows(4) > 0; }, 10000))
                 return false;
             QTableView* names = db.grid(4);
             clickAt(names->viewport(), names->visualRect(db.proxy(4)->index(0, 0)).center());
             return waitUntil([&db] { return db.currentSourceRow(4) >= 0; }, 5000) && click(db.button(3));
         },
         {}},
        {"the options' printer page", isDialogOf<frmOption>,
         [&] {
             frame->mdiArea()->setActiveSubWindow(mapSubWindow());
             return chooseNestedItem(QStringLiteral("mnuExtraOpt"));
         },
         [&](QWidget* w) {
             auto* o = static_cast<frmOption*>(w);
             QTabBar* tabs = o->SSTab1->tabBar();
             const int page = int(OptionsTab::Printer);
             clickAt(tabs, tabs->tabRect(page).center());
             if (!waitUntil([o, page] { return o->SSTab1->currentIndex() == page; }, 5000)) {
                 found_ << QStringLiteral("the options: their printer page cannot be reached");
                 return;
             }
             // A new profile named as a user types it into the question.
             const QString name = QStringLiteral("Plotter Brueckendeck Achtern 1");
             auto named = std::make_shared<bool>(false);
             whenModal([](QWidget* q) { return qobject_cast<QInputDialog*>(q) != nullptr; },
                       [name, named](QWidget* q) {
                           auto* edit = q->findChild<QLineEdit*>();
                           if (edit)
                               typeOver(edit, name);
                           waitUntil([edit, name] { return edit && edit->text() == name; }, 5000);
                           pressKey(QStringLiteral("Return"));
                           *named = true;
                       },
                       30000);
             if (!click(o->cmdBa[2]) || !waitUntil([named, o] { return *named && QApplication::activeModalWidget() == o; }, 30000) ||
                 o->cmbPrinter->findText(name) < 0)
                 found_ << QStringLiteral("the options: a printer profile named '%1' could not be made").arg(name);
             letRun(200);
         }},
        {"the folder chooser of the database window", isDialogOf<frmOpen>,
         [&] {
             if (!dbTab(3))
                 return false;
             // A folder of a long name where the chooser starts.
             const QString start = getDefTxt(DefTxtEntry::OtherRouteFolder).trimmed();
             QDir().mkpath(QDir(frmOpen::openingFolder(start.isEmpty() ? programFolder() : start)).filePath(longFolder));
             auto* folder = showDb().findChild<QPushButton*>(QStringLiteral("cmdDirChange"));
             return waitUntil([folder] { return folder && folder->isVisible(); }, 5000) && click(folder);
         },
         [&](QWidget* w) {
             // Into that folder, with a double click on it.
             auto* fd = static_cast<QFileDialog*>(w);
             if (const QString fault = intoListedFolder(fd, longFolder, 10000); !fault.isEmpty())
                 found_ << QStringLiteral("the folder chooser: ") + fault;
             letRun(300);
         }},
    };
    for (const Case& c : cases)
        lookAtDialogCombos(QString::fromLatin1(c.what), c.isIt, c.open, c.prepare);
    EXPECT_EQ(report(), "");
    EXPECT_EQ(unreached(), "");
}

}  // namespace
