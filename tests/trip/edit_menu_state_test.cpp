// The edit menu's enabled states by active window, marker, marks and the
// toolbar's states, its submenus, and the waypoint kind groups that select
// and delete by kind.
#include "trip/edit_menu_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace crv {
namespace {

// Reaches the states through the member pointers of the item list, so the tests need no second
// list of the fields.
EditMenuStates allAs(bool on)
{
    EditMenuStates s;
    for (const EditMenuItem& item : editMenuItems())
        s.*item.state = on;
    return s;
}

// The names of the items whose states differ, for a readable failure.
std::string differences(const EditMenuStates& got, const EditMenuStates& want)
{
    // "on" and "off" give the state that was found, not the expected one: "paste on" means that
    // paste should have been off.
    std::string out;
    for (const EditMenuItem& item : editMenuItems())
        if (got.*item.state != want.*item.state)
            out += std::string(item.name) + (got.*item.state ? " on " : " off ");
    return out;
}

// Toolbar: delete, cut and copy on, paste off, reverse and undo on, redo
// off; insert next to the current waypoint, from the database and from the
// map on, points between two waypoints off.
EditMenuInputs withButtons(EditMenuInputs in)
{
    // Works on a copy and sets only the toolbar's states. The window, marker and trip flags pass
    // through unchanged, so the result can serve as a base for several cases.
    in.deleteButton = in.cutButton = in.copyButton = true;
    in.pasteButton = false;
    in.reverseButton = in.undoButton = true;
    in.redoButton = false;
    in.insertButton = in.databaseButton = in.mapInsertButton = true;
    in.betweenButton = false;
    return in;
}

// The toolbar as the refresh leaves it where waypoints cannot be edited:
// only reverse and undo on.
EditMenuInputs withoutEditButtons(EditMenuInputs in)
{
    // Switches two buttons on but clears none. Inputs that already have edit buttons on keep them,
    // and the caller has to switch those off itself.
    in.reverseButton = in.undoButton = true;
    return in;
}

// The two submenus are there exactly when one of their items is.
void withSubmenus(EditMenuStates& s)
{
    // Derived from the item states, so it has to run after a case has set its expectations. One
    // item is enough: with only insertFromGps on, insertFrom is on and insertWaypoints stays off.
    s.insertWaypoints = s.insertPlace || s.insertFromMap || s.insertBetween || s.insertBefore || s.insertAfter;
    s.insertFrom = s.insertFromFile || s.insertFromDatabase || s.insertFromGps;
}

// The expectation changes the state from before the menu opened, so an item it doesn't mention
// must keep that state. Running the same inputs once from all on and once from all off therefore
// tells items that are switched off from items that are left alone.
struct Case {
    const char* name;
    EditMenuInputs inputs;
    bool startOn;                                  // every item's state before the opening
    std::function<void(EditMenuStates&)> expect;   // applied to the state before
};

TEST(EditMenuState, ItemStatesByActiveWindowMarksAndToolbar)
{
    // The inputs build on each other by copying, and each copy takes its source as it is at that
    // point. A field set on tripManager or mapMarker further down would not reach the copies made
    // before it.
    EditMenuInputs tripManager = withButtons({});
    tripManager.window = EditMenuWindow::TripManager;
    tripManager.tripOpen = true;
    EditMenuInputs editingCell = tripManager;
    editingCell.cellEditing = true;
    EditMenuInputs table = withoutEditButtons({});
    table.window = EditMenuWindow::Table;
    table.tripOpen = true;
    EditMenuInputs mapMarker = withButtons({});
    mapMarker.window = EditMenuWindow::Map;
    mapMarker.markerVisible = true;
    mapMarker.tripOpen = true;
    EditMenuInputs mapClipboard = mapMarker;
    mapClipboard.pasteButton = true;
    EditMenuInputs onlyMarked = withoutEditButtons(mapMarker);
    // The copy of mapMarker brought these three buttons along switched on, and
    // withoutEditButtons() leaves them so.
    onlyMarked.deleteButton = onlyMarked.cutButton = onlyMarked.copyButton = false;
    onlyMarked.insertButton = onlyMarked.databaseButton = onlyMarked.mapInsertButton = true;
    onlyMarked.editSelectedOnly = true;
    // Built from mapClipboard, so paste is on here. selectionMarked is separate from tripMarked,
    // which decides about the items that save and clear the marks.
    EditMenuInputs onlyMarkedWithMark = mapClipboard;
    onlyMarkedWithMark.editSelectedOnly = true;
    onlyMarkedWithMark.selectionMarked = true;
    EditMenuInputs noTrip = withoutEditButtons({});
    noTrip.window = EditMenuWindow::Map;
    EditMenuInputs mapNoMarker = withButtons({});
    mapNoMarker.window = EditMenuWindow::Map;
    mapNoMarker.tripOpen = mapNoMarker.waypoints = true;
    EditMenuInputs mapNoMarkerMarked = mapNoMarker;
    mapNoMarkerMarked.tripMarked = true;
    EditMenuInputs mapMarkerMarked = mapMarker;
    mapMarkerMarked.tripMarked = true;
    EditMenuInputs tripManagerMarked = tripManager;
    tripManagerMarked.tripMarked = true;
    EditMenuInputs tableMarked = table;
    tableMarked.tripMarked = true;
    // A calculation under way: the map shows no marker, the toolbar no
    // editing.
    EditMenuInputs calculating = withoutEditButtons(mapNoMarker);
    // Needed for the same reason as in onlyMarked: mapNoMarker has these buttons on.
    calculating.deleteButton = calculating.cutButton = calculating.copyButton = false;
    calculating.calculating = true;

    // Whatever the window: the items with a toolbar button show its state.
    const auto buttons = [](EditMenuStates& s, const EditMenuInputs& in) {
        s.undo = in.undoButton;
        s.redo = in.redoButton;
        s.reverse = in.reverseButton;
        s.del = in.deleteButton;
        s.cut = in.cutButton;
        s.copy = in.copyButton;
        s.paste = in.pasteButton;
        // One toolbar button decides both items, so before and after are always enabled together.
        s.insertBefore = s.insertAfter = in.insertButton;
        s.insertPlace = in.databaseButton;
        s.insertBetween = in.betweenButton;
        s.insertFromMap = in.mapInsertButton;
    };
    // The button states come first because the window's own rules then override some of them.
    // Delete is the example: its button is on in both trip manager inputs, yet the item goes off
    // while a cell is being edited. Saving the marks is on even with nothing marked, while
    // clearing them needs a mark.
    const auto tripManagerRules = [=](EditMenuStates& s, const EditMenuInputs& in) {
        buttons(s, in);
        s.del = !in.cellEditing;
        s.insertFromFile = s.insertFromDatabase = s.selectByKind = true;
        s.saveMarked = true;
        s.clearMarks = in.tripMarked;
        s.insertFromGps = s.selectAll = s.deleteByKind = true;
    };
    // Reads the captured table inputs instead of taking a parameter, and also serves the case with
    // marked rows. That case differs only in tripMarked, so it shows that marks do not enable
    // saving or clearing over a table.
    const auto tableRules = [=](EditMenuStates& s) {
        buttons(s, table);
        s.saveMarked = s.clearMarks = false;
        s.insertFromFile = s.insertFromDatabase = s.selectByKind = false;
        s.insertFromGps = s.selectAll = s.deleteByKind = false;
    };
    // Over the map the marks of the trip as they are: saving them there
    // only without the marker.
    const auto mapMarks = [=](EditMenuStates& s, const EditMenuInputs& in) {
        // With marks in the trip, clearing is on whether or not the marker shows, but saving is on
        // only without it. With no marks both are off.
        buttons(s, in);
        s.clearMarks = in.tripMarked;
        s.saveMarked = !in.markerVisible && in.tripMarked;
    };
    // insertFromDatabase is not set here, so with the marker shown it keeps the state it had
    // before the opening. The cases without a marker switch it on themselves.
    const auto mapEditing = [=](EditMenuStates& s, const EditMenuInputs& in) {
        mapMarks(s, in);
        s.selectByKind = s.insertFromFile = true;
        s.insertFromGps = s.selectAll = s.deleteByKind = true;
    };
    const Case cases[] = {
        {"trip manager", tripManager, false, [=](EditMenuStates& s) { tripManagerRules(s, tripManager); }},
        {"trip manager, cell editor open", editingCell, true,
         [=](EditMenuStates& s) { tripManagerRules(s, editingCell); }},
        {"timetable or fuel table, from on", table, true, tableRules},
        {"timetable or fuel table, from off", table, false, tableRules},
        {"timetable or fuel table, trip rows marked", tableMarked, true, tableRules},
        {"trip manager, rows marked", tripManagerMarked, false,
         [=](EditMenuStates& s) { tripManagerRules(s, tripManagerMarked); }},
        {"map, empty clipboard", mapMarker, false, [=](EditMenuStates& s) { mapEditing(s, mapMarker); }},
        {"map, clipboard filled", mapClipboard, false, [=](EditMenuStates& s) { mapEditing(s, mapClipboard); }},
        {"map, only marked editable, none marked, from off", onlyMarked, false,
         [=](EditMenuStates& s) {
             // Insert from file, from the database and from GPS are not mentioned, so they stay
             // off here. The next case starts from on, and there they stay on.
             mapMarks(s, onlyMarked);
             s.selectByKind = true;
             s.selectAll = s.deleteByKind = true;
         }},
        {"map, only marked editable, none marked, from on: insert from file stays", onlyMarked, true,
         [=](EditMenuStates& s) { mapMarks(s, onlyMarked); }},
        {"map, only marked editable, one marked", onlyMarkedWithMark, false,
         [=](EditMenuStates& s) { mapEditing(s, onlyMarkedWithMark); }},
        {"map, no trip, from off", noTrip, false, [=](EditMenuStates& s) { mapMarks(s, noTrip); }},
        {"map, no trip, from on: nothing to mark", noTrip, true,
         [=](EditMenuStates& s) {
             // Only the items that select or delete waypoints are switched off without a trip. The
             // three insert-from items keep the state they had, which is on in this case.
             mapMarks(s, noTrip);
             s.selectByKind = s.selectAll = s.deleteByKind = false;
         }},
        // Without the marker the trip's waypoints can still be marked.
        {"map, trip but no marker", mapNoMarker, false,
         [=](EditMenuStates& s) {
             // Unlike with the marker shown, insert from the database is switched on here too.
             mapMarks(s, mapNoMarker);
             s.insertFromFile = s.insertFromDatabase = s.insertFromGps = true;
             s.selectByKind = s.selectAll = s.deleteByKind = true;
         }},
        {"map, no marker, a calculation under way, from off", calculating, false,
         [=](EditMenuStates& s) {
             // deleteByKind is left out and so stays off. That alone would not show whether the
             // update switches it off or merely leaves it alone, which the next case settles by
             // starting from on.
             mapMarks(s, calculating);
             s.insertFromFile = s.insertFromDatabase = s.insertFromGps = true;
             s.selectByKind = s.selectAll = true;
         }},
        {"map, no marker, a calculation under way, from on: nothing deleted by kind", calculating, true,
         [=](EditMenuStates& s) {
             mapMarks(s, calculating);
             s.deleteByKind = false;
         }},
        // The marks' items follow the trip's marks from either state.
        {"map, trip marked, no marker, from off", mapNoMarkerMarked, false,
         [=](EditMenuStates& s) {
             // Expects the same items as the unmarked case without a marker, but mapMarks() now
             // also gives saving and clearing the marks as on.
             mapMarks(s, mapNoMarkerMarked);
             s.insertFromFile = s.insertFromDatabase = s.insertFromGps = true;
             s.selectByKind = s.selectAll = s.deleteByKind = true;
         }},
        {"map, nothing marked, no marker, from on", mapNoMarker, true,
         [=](EditMenuStates& s) { mapMarks(s, mapNoMarker); }},
        {"map, trip marked, marker shown, from off", mapMarkerMarked, false,
         [=](EditMenuStates& s) { mapEditing(s, mapMarkerMarked); }},
    };
    // The expectation starts as a copy of the state before, then the case's changes are applied,
    // and the submenus are worked out last from the finished items.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EditMenuStates before = allAs(c.startOn);
        EditMenuStates want = before;
        c.expect(want);
        withSubmenus(want);
        const EditMenuStates got = updatedEditMenuStates(before, c.inputs);
        EXPECT_EQ(got, want) << differences(got, want);
    }
}

// The insert-waypoints submenu offers what the toolbar's insert buttons
// offer, and is greyed when none of them is enabled; the insert-from
// submenu is greyed when its three items are.
TEST(EditMenuState, SubmenusAreGreyedWhenTheyOfferNothing)
{
    // No toolbar button is set. insertWaypoints must go off although everything started on, while
    // insertFrom stays on because the trip manager enables its items without any button.
    EditMenuInputs in;
    in.window = EditMenuWindow::TripManager;
    in.tripOpen = true;
    EditMenuStates s = updatedEditMenuStates(allAs(true), in);
    EXPECT_FALSE(s.insertWaypoints) << "no insert button enabled";
    EXPECT_TRUE(s.insertFrom);
    // Pointers to members let the loop switch on one button at a time, which shows that each of
    // them is enough by itself.
    const std::pair<const char*, bool EditMenuInputs::*> buttons[] = {
        {"insert", &EditMenuInputs::insertButton},
        {"database", &EditMenuInputs::databaseButton},
        {"between", &EditMenuInputs::betweenButton},
        {"map", &EditMenuInputs::mapInsertButton},
    };
    for (const auto& [name, button] : buttons) {
        SCOPED_TRACE(name);
        EditMenuInputs one = in;
        one.*button = true;
        // Starts from all off, so the submenu can only have come on through this one button.
        EXPECT_TRUE(updatedEditMenuStates(allAs(false), one).insertWaypoints);
    }
    in.window = EditMenuWindow::Table;
    // Starts from all on, so the false states below prove that the table window switches these
    // items off.
    s = updatedEditMenuStates(allAs(true), in);
    EXPECT_FALSE(s.insertFrom);
    EXPECT_FALSE(s.insertFromFile || s.insertFromDatabase || s.insertFromGps);
}

TEST(EditMenuState, EveryItemIsNamedOnce)
{
    // Each visited state is switched on, so a second entry for the same state finds it already on
    // and is reported with its name.
    EditMenuStates probe;
    for (const EditMenuItem& item : editMenuItems()) {
        SCOPED_TRACE(item.name);
        EXPECT_FALSE(probe.*item.state) << "named twice";
        probe.*item.state = true;
    }
    EXPECT_EQ(probe, allAs(true));
}

TEST(WaypointKindGroups, GroupsHoldTheirKinds)
{
    // The groups overlap: SeaWaypoint is in group 1 and alone in group 4, FairwayWaypoint in group
    // 1 and alone in group 5. A kind therefore does not determine a single group.
    const std::vector<int> want[waypointKindGroupCount] = {
        {DestinationPoint}, {SeaWaypoint, FairwayWaypoint}, {AuxiliaryWaypoint}, {WarningPoint, DeadPoint},
        {SeaWaypoint},      {FairwayWaypoint},              {NoonPosition},
    };
    // Both loops start at -1, and the groups run one past the last, so invalid numbers must give
    // false. The range check on g stands before the lookup in want and keeps it from indexing
    // outside the array.
    for (int g = -1; g <= waypointKindGroupCount; ++g)
        for (int kind = -1; kind <= 7; ++kind) {
            SCOPED_TRACE(testing::Message() << "group " << g << " kind " << kind);
            const bool member = g >= 0 && g < waypointKindGroupCount
                                && std::find(want[g].begin(), want[g].end(), kind) != want[g].end();
            EXPECT_EQ(inWaypointKindGroup(g, kind), member);
        }
}

TEST(WaypointKindGroups, MarkingTouchesOnlyTheTripsWaypoints)
{
    DocumentHeader header;
    // Waypoints are counted from 1, so with a count of 4 only indexes 1 to 4 belong to the trip.
    // Index 0 and indexes 5 and 6 exist in the array but lie outside it. All seven start selected
    // so that cleared marks become visible.
    header.count = 4;
    std::vector<TripWaypoint> w(7);
    const int kinds[] = {NoonPosition, DestinationPoint, WarningPoint, SeaWaypoint, DeadPoint, WarningPoint, DeadPoint};
    for (std::size_t i = 0; i < w.size(); ++i) {
        w[i].kind = int16_t(kinds[i]);
        w[i].selected = true;
    }
    // Group 3 holds warning and dead points. In the trip these are indexes 2 and 4, hence 2. The
    // marks on 1 and 3 are removed, so marking replaces the earlier selection within the trip.
    EXPECT_EQ(markWaypointsOfKindGroup(header, w, 3), 2);
    EXPECT_TRUE(w[0].selected) << "index 0 is no waypoint";
    EXPECT_FALSE(w[1].selected);
    EXPECT_TRUE(w[2].selected);
    EXPECT_FALSE(w[3].selected);
    EXPECT_TRUE(w[4].selected);
    EXPECT_TRUE(w[5].selected) << "behind the trip's end";
    EXPECT_FALSE(hasWaypointOfKindGroup(header, w, 6)) << "the noon position at index 0 is no waypoint";
    EXPECT_TRUE(hasWaypointOfKindGroup(header, w, 0));

    // A count beyond the array and no trip at all are passed over.
    header.count = 50;
    // The count of 50 is limited to the array's last index, 6. Indexes 2, 4, 5 and 6 hold warning
    // or dead points, hence 4.
    EXPECT_EQ(markWaypointsOfKindGroup(header, w, 3), 4);
    header.count = -1;
    EXPECT_EQ(markWaypointsOfKindGroup(header, w, 3), 0);
    EXPECT_FALSE(hasWaypointOfKindGroup(header, w, 3));
}

}  // namespace
}  // namespace crv
