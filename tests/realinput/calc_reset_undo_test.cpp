// The warning and dead points an earlier run left in a trip, taken out as a
// user takes them out through the X server (Berechnen > Trip zurücksetzen,
// Berechnen > Warn-Positionen zurücksetzen, and "Berechnen" in the
// settings with the reset ticked): the removal is no edit that undo takes
// back. Ctrl+Z afterwards used to put the points back, and a second one
// put them back again beside the first (the trip came back with both
// warning rows twice).
//
// A run that wrote nothing since its last start or resume leaves no undo
// step: Rückgängig after it used to take a step that changed no waypoint.
#include "calc_run_fixture.h"

#include "core/module1.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>
#include <ostream>

using namespace crv;
using namespace crvtest;

namespace {

// A way to take the points out: a menu item of Berechnen, and whether it
// opens the settings, which are taken with "Berechnen" (the reset is ticked
// as they come for a new calculation).
struct Way {
    const char* name;
    const char* item;
    bool settingsDialog;
};
void PrintTo(const Way& way, std::ostream* os) { *os << way.item; }

class CalcResetUndoTest : public RealInputTest, public ::testing::WithParamInterface<Way> {
protected:
    static int fuelMarks()
    {
        int n = 0;
        for (int i = 1; i <= tripHeader.count; ++i)
            n += tripWaypoints[size_t(i)].kind == WarningPoint || tripWaypoints[size_t(i)].kind == DeadPoint;
        return n;
    }
};

}  // namespace

TEST_P(CalcResetUndoTest, TakingOutTheWarningPointsLeavesNothingToUndo)
{
    const Way& way = GetParam();
    const QString path = userFile(QStringLiteral("WARNUNG.DAT"));
    writeTrip(path, {{"Kiel", -10.15f, 54.33f, DestinationPoint},
                     {"Fehmarn", -11.2f, 54.5f},
                     {"ACHTUNG", -11.5f, 54.55f, WarningPoint},
                     {"Gedser", -11.93f, 54.57f},
                     {"Rostock", -12.1f, 54.18f},
                     {"ACHTUNG", -13.0f, 54.4f, DeadPoint},
                     {"Sassnitz", -13.64f, 54.51f, DestinationPoint}});
    MDI1& f = startOnScreen(path);
    ASSERT_EQ(tripHeader.count, 7);
    ASSERT_EQ(fuelMarks(), 2);

    bool settingsSeen = false;
    if (way.settingsDialog)
        whenModal([](QWidget* w) { return qobject_cast<frmBerechnOpt*>(w) != nullptr; },
                  [&settingsSeen](QWidget* w) {
                      auto* d = static_cast<frmBerechnOpt*>(w);
                      settingsSeen = true;
                      clickAt(d->cmdBerechnen, d->cmdBerechnen->rect().center());
                  });
    chooseMenuItem(QString::fromUtf8(way.item));
    ASSERT_TRUE(waitUntil([] { return tripHeader.count == 5 && modalTitle().isEmpty(); }))
        << tripHeader.count;
    EXPECT_EQ(settingsSeen, way.settingsDialog);
    EXPECT_EQ(fuelMarks(), 0);
    const std::vector<TripWaypoint> taken = tripWaypoints;

    // The map in front (Fenster > Karte): Undo offers nothing, and Ctrl+Z,
    // pressed as often as a user would to get the points back, changes
    // nothing (the key's command runs before the key is delivered).
    chooseMenuItem(QStringLiteral("mnuFenstK"));
    ASSERT_TRUE(waitUntil([&f] { return f.activeDocumentName() == QLatin1String("main"); }));
    EXPECT_FALSE(f.action(QStringLiteral("mnuBearbRück"))->isEnabled());
    for (int press = 1; press <= 2; ++press) {
        pressKey(QStringLiteral("ctrl+z"));
        EXPECT_EQ(tripHeader.count, 5) << "after Ctrl+Z " << press;
        EXPECT_EQ(fuelMarks(), 0) << "after Ctrl+Z " << press;
    }
    EXPECT_TRUE(tripWaypoints == taken) << "the trip is as the removal left it";
    tripHeader.modified = false;
}

INSTANTIATE_TEST_SUITE_P(Ways, CalcResetUndoTest,
                         ::testing::Values(Way{"TripZuruecksetzen", "mnuKartNeu", false},
                                           Way{"WarnPositionenZuruecksetzen", "mnuBerechResetWarnP", false},
                                           Way{"BerechnenWithTheResetTicked", "mnuBerechStart", true}),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

namespace {

// The trip as its rows show it, marks aside.
std::vector<TripWaypoint> rowsShown()
{
    std::vector<TripWaypoint> rows(tripWaypoints.begin(), tripWaypoints.begin() + std::max<int>(tripHeader.count + 1, 1));
    for (TripWaypoint& w : rows)
        w.selected = false;
    return rows;
}

}  // namespace

TEST_F(CalcRunFixture, EveryUndoStepARunLeavesChangesTheTrip)
{
    // Legs of some 9000 miles stepped a thousandth of a mile at a time: the
    // run is met long before its first leg ends.
    const QString path = userFile(QStringLiteral("OZEAN.DAT"));
    writeTrip(path, {{"West", 80.f, 10.f, DestinationPoint}, {"Ost", -80.f, 10.f}, {"West", 80.f, 10.f, DestinationPoint}});
    MDI1& f = startOnScreen(path);
    ASSERT_EQ(tripHeader.count, 3);
    frmberech& calc = prepareRun([](frmBerechnOpt& d) { typeOver(d.txtDistSchr, QStringLiteral("0.001")); });

    // Start, Pause, Start again (a resume), Abbrechen, Schließen.
    press(calc.cmdStart());
    ASSERT_TRUE(waitUntil([&calc] { return calc.stepping(); }));
    press(calc.cmdPause());
    ASSERT_TRUE(waitUntil([&calc] { return calc.runActive() && !calc.stepping(); }));
    press(calc.cmdStart());
    ASSERT_TRUE(waitUntil([&calc] { return calc.stepping(); }));
    press(calc.cmdAbbrechen());
    ASSERT_TRUE(waitUntil([&calc] { return !calc.runActive(); }));
    press(calc.cmdAbbrechen());
    ASSERT_TRUE(waitUntil([&calc] { return !calc.isVisible(); }));
    chooseMenuItem(QStringLiteral("mnuFenstK"));
    ASSERT_TRUE(waitUntil([&f] { return f.activeDocumentName() == QLatin1String("main"); }));

    // Each Ctrl+Z while Rückgängig is offered takes back something the
    // trip manager shows.
    int steps = 0;
    for (; steps < 4 && f.action(QStringLiteral("mnuBearbRück"))->isEnabled(); ++steps) {
        const std::vector<TripWaypoint> before = rowsShown();
        pressKey(QStringLiteral("ctrl+z"));
        EXPECT_FALSE(rowsShown() == before) << "undo step " << steps + 1 << " changed nothing";
    }
    EXPECT_LT(steps, 4);
    tripHeader.modified = false;
}
