// The edit menu's enabled states by active window, marker, marks and
// clipboard, and the waypoint kind groups that select and delete by kind.
#include "trip/edit_menu_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace crv {
namespace {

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
    std::string out;
    for (const EditMenuItem& item : editMenuItems())
        if (got.*item.state != want.*item.state)
            out += std::string(item.name) + (got.*item.state ? " on " : " off ");
    return out;
}

// Toolbar: delete, cut and copy on, paste off, reverse and undo on, redo off.
EditMenuInputs withButtons(EditMenuInputs in)
{
    in.deleteButton = in.cutButton = in.copyButton = true;
    in.pasteButton = false;
    in.reverseButton = in.undoButton = true;
    in.redoButton = false;
    return in;
}

struct Case {
    const char* name;
    EditMenuInputs inputs;
    bool startOn;                                  // every item's state before the opening
    std::function<void(EditMenuStates&)> expect;   // applied to the state before
};

TEST(EditMenuState, ItemStatesByActiveWindowMarksAndClipboard)
{
    EditMenuInputs tripManager = withButtons({});
    tripManager.window = EditMenuWindow::TripManager;
    tripManager.tripOpen = true;
    EditMenuInputs editingCell = tripManager;
    editingCell.cellEditing = true;
    EditMenuInputs table = withButtons({});
    table.window = EditMenuWindow::Table;
    table.tripOpen = true;
    EditMenuInputs mapMarker = withButtons({});
    mapMarker.window = EditMenuWindow::Map;
    mapMarker.markerVisible = true;
    mapMarker.tripOpen = true;
    EditMenuInputs mapClipboard = mapMarker;
    mapClipboard.clipboardFilled = true;
    EditMenuInputs onlyMarked = mapClipboard;
    onlyMarked.editSelectedOnly = true;
    EditMenuInputs onlyMarkedWithMark = onlyMarked;
    onlyMarkedWithMark.selectionMarked = true;
    EditMenuInputs noTrip = withButtons({});
    noTrip.window = EditMenuWindow::Map;
    EditMenuInputs mapNoMarker = noTrip;
    mapNoMarker.tripOpen = true;

    const auto buttons = [](EditMenuStates& s) {
        s.undo = true;
        s.redo = false;
        s.reverse = true;
    };
    const auto tripManagerRules = [buttons](EditMenuStates& s, bool del) {
        buttons(s);
        s.del = del;
        s.cut = s.copy = true;
        s.paste = false;
        s.insertWaypoints = s.insertFromFile = s.insertFromDatabase = s.selectByKind = true;
        s.insertFromMap = false;
        s.saveMarked = s.clearMarks = true;
        s.insertFromGps = s.selectAll = s.deleteByKind = true;
    };
    const auto tableRules = [buttons](EditMenuStates& s) {
        buttons(s);
        s.del = s.cut = s.copy = s.paste = s.saveMarked = false;
        s.insertWaypoints = s.insertFromFile = s.insertFromDatabase = s.selectByKind = false;
        s.insertFromGps = s.selectAll = s.deleteByKind = false;
    };
    const auto mapEditing = [buttons](EditMenuStates& s, bool paste) {
        buttons(s);
        s.saveMarked = false;
        s.insertWaypoints = s.selectByKind = s.insertFromMap = true;
        s.del = s.cut = s.copy = s.insertFromFile = true;
        s.paste = paste;
        s.insertFromGps = s.selectAll = s.deleteByKind = true;
    };
    const Case cases[] = {
        {"trip manager", tripManager, false, [=](EditMenuStates& s) { tripManagerRules(s, true); }},
        {"trip manager, cell editor open", editingCell, true, [=](EditMenuStates& s) { tripManagerRules(s, false); }},
        {"timetable or fuel table, from on", table, true, tableRules},
        {"timetable or fuel table, from off", table, false, tableRules},
        {"map, empty clipboard", mapMarker, false, [=](EditMenuStates& s) { mapEditing(s, false); }},
        {"map, clipboard filled", mapClipboard, false, [=](EditMenuStates& s) { mapEditing(s, true); }},
        {"map, only marked editable, none marked, from off", onlyMarked, false,
         [=](EditMenuStates& s) {
             buttons(s);
             s.insertWaypoints = s.selectByKind = s.insertFromMap = true;
             s.selectAll = s.deleteByKind = true;
         }},
        {"map, only marked editable, none marked, from on", onlyMarked, true,
         [=](EditMenuStates& s) {
             buttons(s);
             s.saveMarked = false;
         }},
        {"map, only marked editable, one marked", onlyMarkedWithMark, false,
         [=](EditMenuStates& s) { mapEditing(s, true); }},
        {"map, no trip, from off", noTrip, false, buttons},
        {"map, no trip, from on", noTrip, true, buttons},
        {"map, trip but no marker", mapNoMarker, false,
         [=](EditMenuStates& s) {
             buttons(s);
             s.insertFromFile = s.insertFromDatabase = s.insertFromGps = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EditMenuStates before = allAs(c.startOn);
        EditMenuStates want = before;
        c.expect(want);
        const EditMenuStates got = updatedEditMenuStates(before, c.inputs);
        EXPECT_EQ(got, want) << differences(got, want);
    }
}

TEST(EditMenuState, EveryItemIsNamedOnce)
{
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
    const std::vector<int> want[waypointKindGroupCount] = {
        {DestinationPoint}, {SeaWaypoint, FairwayWaypoint}, {AuxiliaryWaypoint}, {WarningPoint, DeadPoint},
        {SeaWaypoint},      {FairwayWaypoint},              {NoonPosition},
    };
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
    header.count = 4;
    std::vector<TripWaypoint> w(7);
    const int kinds[] = {NoonPosition, DestinationPoint, WarningPoint, SeaWaypoint, DeadPoint, WarningPoint, DeadPoint};
    for (std::size_t i = 0; i < w.size(); ++i) {
        w[i].kind = int16_t(kinds[i]);
        w[i].selected = true;
    }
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
    EXPECT_EQ(markWaypointsOfKindGroup(header, w, 3), 4);
    header.count = -1;
    EXPECT_EQ(markWaypointsOfKindGroup(header, w, 3), 0);
    EXPECT_FALSE(hasWaypointOfKindGroup(header, w, 3));
}

}  // namespace
}  // namespace crv
