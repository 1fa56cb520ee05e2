// A key that goes down in one place and comes up in another, through the X
// server: the press closes a menu or a dialog, and the window below gets
// the release. The release must not act there as a keystroke of its own:
// Escape that closed a menu or a dialog over the map released the zoom tool,
// ended the measuring or took out a waypoint being inserted, and over the
// calculation window, which hands the keys it does not take on to the map,
// it ended the measuring as well.
#include "calc_run_fixture.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class KeyReleaseTargetTest : public CalcRunFixture {
protected:
    void startOnPassage()
    {
        const QString trip = userFile(QStringLiteral("KIEL.DAT"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CRV_DATA_FILES_DIR "/delivered/Routes/Passages/Kiel Canal.dat"), trip));
        startOnScreen(trip);
        ASSERT_GT(tripHeader.count, 1);
    }

    // The keyboard on the map: a click on an empty spot of it.
    void clickOnMap()
    {
        clickAt(&map(), QPoint(map().width() / 2 + 37, map().height() / 2 + 11));
        ASSERT_TRUE(waitUntil([this] { return map().hasFocus() && serverKeyboardIn(&map()); }));
        letRun(200);
    }

    // One keystroke as a hand types it: down, held a moment, up.
    static void keystroke(const QString& key)
    {
        ASSERT_TRUE(xdotool({QStringLiteral("keydown"), key}));
        programTookInput();
        letRun(150);
        ASSERT_TRUE(xdotool({QStringLiteral("keyup"), key}));
        programTookInput();
        letRun(200);
    }

    // A menu of the menu bar opened with its Alt key, then closed with two
    // keystrokes of Escape (the menu, then the bar's keyboard mode): the
    // second one comes up on the window that had the keyboard.
    void openAndLeaveMenu(const char* altKey, const char* menuName)
    {
        QMenu* menu = frame->findChild<QMenu*>(QString::fromLatin1(menuName));
        ASSERT_NE(menu, nullptr);
        pressKey(QString::fromLatin1(altKey));
        ASSERT_TRUE(waitUntil([menu] { return menu->isVisible(); }));
        keystroke(QStringLiteral("Escape"));
        ASSERT_TRUE(waitUntil([menu] { return !menu->isVisible(); }));
        keystroke(QStringLiteral("Escape"));
        ASSERT_TRUE(waitUntil([] { return !QApplication::activePopupWidget() && QApplication::focusWidget(); }));
    }

    // The trip's properties opened with their key (Ctrl+E) and cancelled
    // with Escape, which goes down on the dialog and up on the window below.
    void cancelPropertiesWithEscape()
    {
        bool answered = false;
        whenModal([](QWidget*) { return true; },
                  [&answered](QWidget* dialog) {
                      // Once the X server gives the dialog the keyboard.
                      ASSERT_TRUE(waitUntil([dialog] {
                          return QApplication::activeWindow() == dialog && serverKeyboardIn(dialog);
                      }));
                      // The hand lifts Ctrl+E from the dialog's press first.
                      ASSERT_TRUE(xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl+e")}));
                      programTookInput();
                      keystroke(QStringLiteral("Escape"));
                      answered = true;
                  });
        ASSERT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl+e")}));
        ASSERT_TRUE(waitUntil([&answered] { return answered && !QApplication::activeModalWidget(); }));
        letRun(200);
    }

    // The map's insert mode ended through its popup.
    void finishInsertMode()
    {
        QAction* finish = frame->action(QStringLiteral("pknewFinish"));
        ASSERT_TRUE(finish->isVisible());
        clickAt(&map(), mapPixel(20.f, -30.f), 3);
        QMenu* popup = frame->menu(QStringLiteral("pk"));
        ASSERT_TRUE(waitUntil([popup] { return popup->isVisible(); })) << "the map's popup";
        clickAt(popup, popup->actionGeometry(finish).center());
        ASSERT_TRUE(waitUntil([finish] { return !finish->isVisible(); }));
    }

    // The ways Escape closes something over the window with the keyboard:
    // a menu of the menu bar, and the trip's properties.
    struct Closer {
        const char* name;
        std::function<void()> close;
    };
    std::vector<Closer> escapeClosers()
    {
        return {
            {"the map menu opened with Alt+K, left with Escape twice", [this] { openAndLeaveMenu("alt+k", "mnuKart"); }},
            {"the trip's properties opened with Ctrl+E, cancelled with Escape", [this] { cancelPropertiesWithEscape(); }},
        };
    }

    bool zoomToolPressed() const { return frame->toolbarButton(37)->isChecked(); }
};

}  // namespace

// Escape typed to close a menu of the menu bar or the trip's properties goes
// up on the map: the zoom tool stays pressed, the measuring from the
// current waypoint goes on (the trip and its current waypoint as they
// were), and a waypoint being inserted keeps following the pointer. Escape
// typed on the map itself still ends each.
TEST_F(KeyReleaseTargetTest, EscapeClosingAMenuOrDialogLeavesTheMapsToolAndMeasuring)
{
    startOnPassage();
    const std::vector<Closer> closers = escapeClosers();
    for (const auto& c : closers) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("the zoom tool pressed");
            clickOnMap();
            clickToolbar(37);
            ASSERT_TRUE(waitUntil([this] { return zoomToolPressed(); }));
            c.close();
            EXPECT_TRUE(zoomToolPressed()) << "the zoom tool still pressed";
            EXPECT_EQ(measureMode, 0);
            ASSERT_TRUE(waitUntil([this] { return map().hasFocus() && serverKeyboardIn(&map()); }));
            keystroke(QStringLiteral("Escape"));
            EXPECT_TRUE(waitUntil([this] { return !zoomToolPressed(); })) << "Escape on the map releases it";
        }
        {
            SCOPED_TRACE("measuring from the current waypoint");
            clickOnMap();
            keystroke(QStringLiteral("ctrl+Down"));
            ASSERT_GT(selectionCount, 0);
            keystroke(QStringLiteral("F5"));
            ASSERT_TRUE(waitUntil([] { return measureMode != 0; })) << "F5 on the map starts measuring";
            const int rows = tripHeader.count;
            const int current = selection[1];
            c.close();
            EXPECT_NE(measureMode, 0) << "still measuring";
            EXPECT_FALSE(zoomToolPressed());
            EXPECT_EQ(tripHeader.count, rows);
            EXPECT_EQ(selection[1], current) << "the current waypoint";
            ASSERT_TRUE(waitUntil([this] { return map().hasFocus() && serverKeyboardIn(&map()); }));
            keystroke(QStringLiteral("Escape"));
            EXPECT_TRUE(waitUntil([] { return measureMode == 0; })) << "Escape on the map ends it";
        }
        {
            SCOPED_TRACE("a waypoint being placed");
            clickOnMap();
            clickToolbar(53);
            const int rows = tripHeader.count;
            // Open sea in the South Atlantic: the click inserts a waypoint,
            // which follows the pointer until the next click.
            clickAt(&map(), mapPixel(20.f, -20.f));
            ASSERT_EQ(tripHeader.count, rows + 1);
            ASSERT_NE(wpDragActive, 0);
            c.close();
            EXPECT_NE(wpDragActive, 0) << "the waypoint still follows the pointer";
            EXPECT_EQ(tripHeader.count, rows + 1) << "and stays in the trip";
            ASSERT_TRUE(waitUntil([this] { return map().hasFocus() && serverKeyboardIn(&map()); }));
            keystroke(QStringLiteral("Escape"));
            EXPECT_TRUE(waitUntil([] { return wpDragActive == 0; })) << "Escape on the map drops it";
            EXPECT_EQ(tripHeader.count, rows);
            finishInsertMode();
        }
    }
}

// The same from the calculation window, which hands the map the keys it
// does not take itself, with its run prepared and not started, and waiting
// at its warning point: measuring on the map goes on when Escape that
// closed a menu or the trip's properties comes up on the window, and the
// run stays as it was. Escape typed on the window itself still ends the
// measuring.
TEST_F(KeyReleaseTargetTest, EscapeClosingAMenuOrDialogOverTheCalculationWindowLeavesTheMeasuring)
{
    startOnScreen(writeCoastTrip());
    // 1000 t on board, a limit of 300 t reached after about 230 sm at 3 t
    // per mile, steps of one mile: the run stops at its warning point.
    frmberech& calc = prepareRun([](frmBerechnOpt& d) {
        typeFuelLimit(d, QStringLiteral("1000"), QStringLiteral("300"), QStringLiteral("3"), QStringLiteral("1"));
    });
    const std::vector<Closer> closers = escapeClosers();
    auto keyboardOnCalc = [&calc] {
        return (calc.isAncestorOf(QApplication::focusWidget()) || calc.hasFocus()) && serverKeyboardIn(&calc);
    };
    for (const bool waiting : {false, true}) {
        SCOPED_TRACE(waiting ? "the run waiting at its warning point" : "the run prepared, not started");
        if (waiting) {
            press(calc.cmdStart());
            ASSERT_TRUE(waitUntil([&calc] { return calc.runActive() && !calc.stepping(); }));
        }
        for (const auto& c : closers) {
            SCOPED_TRACE(c.name);
            clickOnMap();
            if (!waiting)
                keystroke(QStringLiteral("ctrl+Down"));  // refused while a run holds its track
            ASSERT_GT(selectionCount, 0);
            keystroke(QStringLiteral("F5"));
            ASSERT_TRUE(waitUntil([] { return measureMode != 0; })) << "F5 on the map starts measuring";
            clickAt(&calc, backgroundOf(&calc));
            ASSERT_TRUE(waitUntil(keyboardOnCalc)) << "the keyboard on the calculation window";
            ASSERT_NE(measureMode, 0);
            const float step = calcSettings.distStep;
            const int rows = tripHeader.count;
            const int track = calcTrackCount;
            const QString start = calc.cmdStart()->text();
            c.close();
            ASSERT_TRUE(waitUntil(keyboardOnCalc)) << "the keyboard back on the calculation window";
            EXPECT_NE(measureMode, 0) << "still measuring";
            EXPECT_EQ(calc.runActive(), waiting);
            EXPECT_FALSE(calc.stepping());
            EXPECT_EQ(calc.cmdStart()->text(), start);
            EXPECT_TRUE(calc.cmdStart()->isEnabled()) << "Start still waits";
            EXPECT_EQ(calcSettings.distStep, step);
            EXPECT_EQ(tripHeader.count, rows);
            EXPECT_EQ(calcTrackCount, track);
            keystroke(QStringLiteral("Escape"));
            EXPECT_TRUE(waitUntil([] { return measureMode == 0; })) << "Escape on the window ends it";
        }
    }
    press(calc.cmdAbbrechen());
    EXPECT_TRUE(waitUntil([&calc] { return !calc.runActive(); }));
}

// Ctrl+Z typed on the trip manager, held and let go as a hand does (Z up
// before Ctrl, and Ctrl up before Z), undoes one deletion each time and
// leaves the auto-centring switch as it was; Z alone and with Shift still
// switches it at its release, once.
TEST_F(KeyReleaseTargetTest, CtrlZOnTheTripManagerUndoesAndLeavesTheAutoCentring)
{
    startOnPassage();
    frmTrpM* tm = showMainTripManager();
    ASSERT_TRUE(tm);
    const int count = tripHeader.count;
    auto deleteRowTwo = [&] {
        QHeaderView* h = tm->grid()->verticalHeader();
        clickAt(h->viewport(), QPoint(h->width() / 2, h->sectionViewportPosition(1) + h->sectionSize(1) / 2));
        ASSERT_TRUE(waitUntil([tm] { return tm->grid()->hasFocus() && serverKeyboardIn(tm->grid()); }));
        keystroke(QStringLiteral("Delete"));
        ASSERT_TRUE(waitUntil([count] { return tripHeader.count == count - 1; })) << "the row deleted";
    };
    const struct {
        const char* what;
        QStringList downUp;
    } ways[] = {{"Z up before Ctrl", {"keydown ctrl", "keydown z", "keyup z", "keyup ctrl"}},
                {"Ctrl up before Z", {"keydown ctrl", "keydown z", "keyup ctrl", "keyup z"}}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        ASSERT_NO_FATAL_FAILURE(deleteRowTwo());
        const bool centring = tm->autoCentring();
        for (const QString& step : way.downUp) {
            ASSERT_TRUE(xdotool(step.split(u' ')));
            programTookInput();
            letRun(120);
        }
        ASSERT_TRUE(waitUntil([count] { return tripHeader.count == count; })) << "the deletion undone";
        letRun(200);
        EXPECT_EQ(tripHeader.count, count) << "undone once";
        EXPECT_EQ(tm->autoCentring(), centring) << "auto-centring switched by Ctrl+Z";
    }
    for (const char* key : {"z", "shift+z"}) {
        SCOPED_TRACE(key);
        const bool centring = tm->autoCentring();
        keystroke(QString::fromLatin1(key));
        EXPECT_NE(tm->autoCentring(), centring) << "Z switches auto-centring";
        EXPECT_EQ(tripHeader.count, count);
    }
}
