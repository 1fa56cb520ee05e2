// The sweep's judge of what a command changed beside its target, on looks
// made by hand: each row is a command's row of the table and a change the
// command made, and whether the judge must name it.
#include "command_effects.h"
#include "command_sweep.h"
#include "sweep_outside.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace crvtest {
namespace {

// Each case starts from the plain look, lets `change` edit a copy of it and hands both looks, with
// the marks as the command's row, to changedOutsideTarget. A case with an empty `named` must give
// no fault at all. Any other must give a fault that contains those words, so the rest of the
// wording is free to change. `replacing` stands for a command that puts another trip in place of
// the old one.
struct OutsideCase {
    const char* what;
    std::vector<Mark> marks;
    bool replacing = false;
    std::function<void(Seen&)> change;
    const char* named;   // a part of the fault's words; empty: no fault
};

// The three windows fill the area without overlapping, save for a free corner of 300x300 at the
// lower right, where the small map's cases put their 200x200 window at 1000,500. The trip shown is
// also the first of the recent trips. The cases edit these exact strings, so a change here means
// changing their window lists and the places they expect in words.
Seen plainLook()
{
    Seen s;
    s.area = QSize(1200, 700);
    s.windows = QStringLiteral("frmDB@900,0,300x400 frmTrpM@0,400,900x300 main@0,0,900x400");
    s.mainTrip.path = QStringLiteral("/trips/a.trp");
    s.recentTrips = {QStringLiteral("/trips/a.trp"), QStringLiteral("/trips/b.trp"), QStringLiteral("/trips/c.trp")};
    s.timetablePath = QStringLiteral("/timetables/a.fpl");
    s.recentTimetables = {QStringLiteral("/timetables/b.fpl")};
    return s;
}

TEST(SweepOutside, NamesEveryChangeTheRowDoesNotAskFor)
{
    const Mark zoomed{Sign::MapView, QStringLiteral("zoomed in")};
    const Mark tick{Sign::Tick, QStringLiteral("mnuViewNet")};
    const Mark written{Sign::Written, QStringLiteral("trip")};
    const Mark arranged{Sign::Arranged, QStringLiteral("side by side")};
    const Mark front{Sign::Front, QStringLiteral("frmDB")};
    const Mark smallMap{Sign::Shown, QStringLiteral("litmap")};
    const std::vector<OutsideCase> cases = {
        {"a tick that also switches the units", {tick}, false,
         [](Seen& s) {
             // The tick is what the row asks for; the unit switched along with it must be named
             // although the tick is right.
             s.ticks = QStringLiteral("mnuViewNet");
             s.settings.units.distUnit = QStringLiteral("km");
         },
         "the units"},
        {"a tick alone", {tick}, false, [](Seen& s) { s.ticks = QStringLiteral("mnuViewNet"); }, ""},
        {"a save that adds a second file to the recent trips", {written}, false,
         [](Seen& s) { s.recentTrips.prepend(QStringLiteral("/trips/other.trp")); },
         "the recent trips"},
        {"a save that brings its own file to the top", {written}, false,
         [](Seen& s) {
             // The saved file moves from third to first and the other two keep their order: a,b,c
             // becomes c,a,b, with nothing lost and nothing foreign added.
             s.mainTrip.path = QStringLiteral("/trips/c.trp");
             s.recentTrips = {QStringLiteral("/trips/c.trp"), QStringLiteral("/trips/a.trp"), QStringLiteral("/trips/b.trp")};
         },
         ""},
        {"a save that drops another file from the recent trips", {written}, false,
         [](Seen& s) { s.recentTrips.removeLast(); }, "the recent trips"},
        {"an opened trip whose list loses an entry", {}, true,
         [](Seen& s) {
             // Opening d may put it on top of a,b,c, but here b and c are gone as well.
             s.mainTrip.path = QStringLiteral("/trips/d.trp");
             s.recentTrips = {QStringLiteral("/trips/d.trp"), QStringLiteral("/trips/a.trp")};
         },
         "the recent trips"},
        {"an opened trip put at the top", {}, true,
         [](Seen& s) {
             // The list grows from three to four entries and keeps all the old ones.
             s.mainTrip.path = QStringLiteral("/trips/d.trp");
             s.recentTrips.prepend(QStringLiteral("/trips/d.trp"));
         },
         ""},
        {"a zoom that moves the database window", {zoomed}, false,
         [](Seen& s) {
             // The map's view changes as the row asks, so only the window's shift by -20,+20 at an
             // unchanged size is left to name.
             s.mapShown = QStringLiteral("zoomed");
             s.windows = QStringLiteral("frmDB@880,20,300x400 frmTrpM@0,400,900x300 main@0,0,900x400");
         },
         "frmDB 900,0 300x400 -> 880,20 300x400"},
        {"a zoom that resizes the trip manager", {zoomed}, false,
         [](Seen& s) { s.windows = QStringLiteral("frmDB@900,0,300x400 frmTrpM@0,400,900x250 main@0,0,900x400"); },
         "frmTrpM"},
        {"a zoom that maximises the map", {zoomed}, false,
         [](Seen& s) { s.windows = QStringLiteral("frmDB@900,0,300x400 frmTrpM@0,400,900x300 main@0,0,1200x700 max"); },
         "main 0,0 900x400 -> 0,0 1200x700 max"},
        {"an arrangement that moves every window", {arranged}, false,
         [](Seen& s) { s.windows = QStringLiteral("frmDB@900,0,300x700 frmTrpM@450,0,450x700 main@0,0,450x700"); }, ""},
        {"a window brought in front from its minimised state", {front}, false,
         [](Seen& s) { s.windows = QStringLiteral("frmDB@900,0,300x400 frmTrpM@0,400,900x300 main@0,0,900x400 max"); },
         "main"},
        {"the window brought in front alone restored", {front}, false,
         [](Seen& s) { s.windows = QStringLiteral("frmDB@880,0,320x400 frmTrpM@0,400,900x300 main@0,0,900x400"); }, ""},
        {"the small map shown cuts the map out of its corner", {smallMap}, false,
         [](Seen& s) {
             // The map keeps its top left corner and loses 20 of its height, which counts as part
             // of showing the small map.
             s.windows = QStringLiteral("frmDB@900,0,300x400 frmTrpM@0,400,900x300 litmap@1000,500,200x200 main@0,0,900x380");
         },
         ""},
        {"the small map shown moves the map elsewhere", {smallMap}, false,
         [](Seen& s) {
             // Here the size stays and the corner moves by 10, which showing the small map does
             // not explain.
             s.windows = QStringLiteral("frmDB@900,0,300x400 frmTrpM@0,400,900x300 litmap@1000,500,200x200 main@10,0,900x400");
         },
         "main 0,0 900x400 -> 10,0 900x400"},
    };
    for (const OutsideCase& c : cases) {
        Want w;
        w.listed = true;
        w.does.all = c.marks;
        const Seen before = plainLook();
        // Starting from a copy leaves the case's own edit as the only difference between the
        // looks.
        Seen after = before;
        c.change(after);
        const QString fault = changedOutsideTarget(w, before, after, PairKind{QStringLiteral("cmd"), false, c.replacing});
        // An empty literal begins with its terminating zero, which marks the cases that must pass.
        if (*c.named == 0)
            EXPECT_TRUE(fault.isEmpty()) << c.what << ": " << fault.toStdString();
        else
            EXPECT_TRUE(fault.contains(QString::fromUtf8(c.named))) << c.what << ": \"" << fault.toStdString() << '"';
    }
}

}  // namespace
}  // namespace crvtest
