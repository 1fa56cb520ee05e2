// Combo lists and tooltips judged on the screen (screen_texts_look.h), in
// German and in English, with a long trip and a timetable of long port
// names open:
// - every combo box of the dialogs the menus open and of the database
//   window, its list opened with a click: each item whole in its row (a
//   long list paged through with the keyboard), then its longest item
//   chosen with a click and the closed box's text found whole;
// - the tooltip of every toolbar button and of every widget with one in
//   the main window, its document and tool windows and those dialogs,
//   shown as the pointer rests on it (waited for), its text found whole.
// A combo box or tooltip that cannot be reached fails, naming it.
#include "program_dialogs.h"
#include "screen_texts_fixture.h"

#include "core/interaction.h"
#include "core/module1.h"
#include "core/scripted_interaction.h"
#include "frame/ui/MDI1.h"
#include "placedb/ui/frmDB.h"
#include "settings/ui/frmOption.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QWindow>

#include <memory>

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

    // Each combo box of `window` shown and offered, judged.
    void lookAtCombos(QWidget* window, const QString& where)
    {
        for (QComboBox* c : window->findChildren<QComboBox*>()) {
            if (!c->isVisible())
                continue;
            const QString name = where + QStringLiteral(", combo box ") + widgetName(c);
            if (!c->isEnabled() || c->count() == 0) {
                unreached_ << name + QStringLiteral(" (greyed or empty)");
                continue;
            }
            lookAtCombo(c, name);
        }
    }

    // The combo box's list opened with a click on its arrow and paged
    // through with the keyboard, each row judged; the list opened again and
    // its longest item chosen with a click, the box's text judged.
    void lookAtCombo(QComboBox* c, const QString& where)
    {
        QWidget* popup = c->view()->window();
        if (!openList(c)) {
            found_ << where + QStringLiteral(": its list did not open");
            closeMenus();
            return;
        }
        QSet<int> judged;
        // Page Down first moves to the list's last row in view, then
        // scrolls: two presses that show nothing new end the list.
        for (int page = 0, still = 0; page < 400 && judged.size() < c->count() && still < 3; ++page) {
            const qsizetype before = judged.size();
            letRun(50);
            found_ << comboListFaults(c, screenShot(), where, judged);
            still = judged.size() == before ? still + 1 : 0;
            pressKey(QStringLiteral("Next"));
        }
        if (judged.size() < c->count())
            found_ << where + QStringLiteral(": %1 of its %2 items were not to be seen in its list")
                                  .arg(c->count() - judged.size())
                                  .arg(c->count());
        pressKey(QStringLiteral("Escape"));
        EXPECT_TRUE(waitUntil([popup] { return !popup->isVisible(); })) << where.toStdString();
        // The longest item chosen from the list.
        int longest = 0;
        for (int r = 1; r < c->count(); ++r)
            if (c->itemText(r).size() > c->itemText(longest).size())
                longest = r;
        if (!openList(c)) {
            found_ << where + QStringLiteral(": its list did not open again");
            closeMenus();
            return;
        }
        QAbstractItemView* view = c->view();
        const QModelIndex index = c->model()->index(longest, c->modelColumn(), c->rootModelIndex());
        // Paged up or down to it.
        const auto inView = [view, index] {
            const QRect r = view->visualRect(index);
            return r.top() >= 0 && r.bottom() < view->viewport()->height();
        };
        for (int page = 0; page < 400 && !inView(); ++page)
            pressKey(view->visualRect(index).top() < 0 ? QStringLiteral("Prior") : QStringLiteral("Next"));
        if (!inView()) {
            found_ << where + QStringLiteral(": its longest item could not be paged into view");
            closeMenus();
            return;
        }
        letRun(50);
        const QPoint clickedAt = view->viewport()->mapToGlobal(view->visualRect(index).center());
        clickAt(view->viewport(), view->visualRect(index).center());
        if (!waitUntil([popup] { return !popup->isVisible(); }, 10000)) {
            found_ << where + QStringLiteral(": its longest item could not be chosen");
            closeMenus();
            return;
        }
        // A choice may ask or change the window: what stands is judged.
        letRun(150);
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != c->window()) {
            found_ << where + QStringLiteral(": choosing '") + c->itemText(longest) +
                          QStringLiteral("' brought up another window");
            return;
        }
        if (c->currentIndex() != longest)
            found_ << where + QStringLiteral(": '") + c->itemText(longest) + QStringLiteral("' was not taken ('") +
                          c->currentText() + QStringLiteral("' stands, the row clicked stood at %1, %2)").arg(clickedAt.x()).arg(clickedAt.y());
        else if (const QImage screen = screenShot(); !comboShownFault(c, screen, where).isEmpty()) {
            found_ << comboShownFault(c, screen, where);
            keepForTheEye(screen, where + QStringLiteral(" shown"));
        }
    }

    static bool openList(QComboBox* c)
    {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        const QRect arrow = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, c);
        clickAt(c, arrow.isValid() ? arrow.center() : c->rect().center());
        return shownOnScreen(c->view()->window());
    }

    // The tooltip of `w` as the pointer rests on it, judged.
    void lookAtToolTip(QWidget* w, const QString& where)
    {
        const QString expected = w->toolTip();
        const QPoint at = w->rect().center();
        QWidget* under = QApplication::widgetAt(w->mapToGlobal(at));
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

}  // namespace
