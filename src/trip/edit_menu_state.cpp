#include "trip/edit_menu_state.h"

#include <algorithm>

namespace crv {

EditMenuStates updatedEditMenuStates(EditMenuStates s, const EditMenuInputs& in)
{
    // The items that run what a toolbar button runs show what the button
    // shows, in every window: the toolbar refresh is their one source.
    s.undo = in.undoButton;
    s.redo = in.redoButton;
    s.reverse = in.reverseButton;
    s.cut = in.cutButton;
    s.copy = in.copyButton;
    s.paste = in.pasteButton;
    s.del = in.deleteButton;
    s.insertBefore = s.insertAfter = in.insertButton;
    s.insertPlace = in.databaseButton;
    s.insertBetween = in.betweenButton;
    s.insertFromMap = in.mapInsertButton;
    switch (in.window) {
    case EditMenuWindow::TripManager:
        // Del belongs to the cell editor while it is open.
        s.del = !in.cellEditing && in.deleteButton;
        s.insertFromFile = s.insertFromDatabase = s.selectByKind = true;
        s.saveMarked = s.cut;
        // Clearing the marks does something only where a row carries one.
        s.clearMarks = in.tripMarked;
        break;
    case EditMenuWindow::Table:
        // A timetable has no marks to clear.
        s.saveMarked = s.clearMarks = false;
        s.insertFromFile = s.insertFromDatabase = s.selectByKind = false;
        break;
    case EditMenuWindow::Map:
        // The marks are the trip's as they are now, whichever window set or
        // cleared them last.
        s.clearMarks = in.tripMarked;
        s.saveMarked = !in.markerVisible && in.tripMarked;
        if (in.markerVisible) {
            s.selectByKind = true;
            if (!in.editSelectedOnly || in.selectionMarked)
                s.insertFromFile = true;
        } else if (in.tripOpen) {
            s.insertFromFile = s.insertFromDatabase = true;
        }
        // Without the marker (the globe, a calculation under way) marking
        // still acts on the trip's waypoints: offered exactly when there
        // are any, not left as an earlier window had it.
        if (!in.markerVisible)
            s.selectByKind = in.waypoints;
        break;
    }
    s.insertFromGps = s.insertFromFile;
    s.selectAll = s.deleteByKind = s.selectByKind;
    // Deleting waypoints is locked while a calculation is under way, as the
    // toolbar's delete is.
    s.deleteByKind = s.deleteByKind && !in.calculating;
    // A submenu is there exactly when one of its items is.
    s.insertWaypoints = s.insertPlace || s.insertFromMap || s.insertBetween || s.insertBefore || s.insertAfter;
    s.insertFrom = s.insertFromFile || s.insertFromDatabase || s.insertFromGps;
    return s;
}

const std::array<EditMenuItem, 22>& editMenuItems()
{
    static const std::array<EditMenuItem, 22> items{{
        {"mnuBearbRück", &EditMenuStates::undo},
        {"mnuBearbWieder", &EditMenuStates::redo},
        {"mnuBearbCut", &EditMenuStates::cut},
        {"mnuBearbCopy", &EditMenuStates::copy},
        {"mnuBearbEinf", &EditMenuStates::paste},
        {"mnuBearbDel", &EditMenuStates::del},
        {"mnuBearbDelDef", &EditMenuStates::deleteByKind},
        {"mnuBearbInv", &EditMenuStates::reverse},
        {"mnuBearbSave", &EditMenuStates::saveMarked},
        {"mnuBearbAll", &EditMenuStates::selectAll},
        {"mnuBearbselect", &EditMenuStates::selectByKind},
        {"mnuBearbAllnot", &EditMenuStates::clearMarks},
        {"mnuBearbE", &EditMenuStates::insertFrom},
        {"mnuBearbEinfD", &EditMenuStates::insertFromFile},
        {"mnuBearbEinfDB", &EditMenuStates::insertFromDatabase},
        {"mnuBearbeGPS", &EditMenuStates::insertFromGps},
        {"mnuBearbWPe", &EditMenuStates::insertWaypoints},
        {"mnuBearbWPeMM", &EditMenuStates::insertFromMap},
        {"mnuBearbWPeSlVo", &EditMenuStates::insertPlace},
        {"mnuBearbWPeM", &EditMenuStates::insertBetween},
        {"mnuBearbWPeV", &EditMenuStates::insertBefore},
        {"mnuBearbWPeN", &EditMenuStates::insertAfter},
    }};
    return items;
}

bool inWaypointKindGroup(int group, int kind)
{
    switch (group) {
    case 0: return kind == DestinationPoint;
    case 1: return kind == SeaWaypoint || kind == FairwayWaypoint;
    case 2: return kind == AuxiliaryWaypoint;
    case 3: return kind == WarningPoint || kind == DeadPoint;
    case 4: return kind == SeaWaypoint;
    case 5: return kind == FairwayWaypoint;
    case 6: return kind == NoonPosition;
    default: return false;
    }
}

namespace {

// The waypoints 1 .. count that exist in the array.
int tripSize(const DocumentHeader& header, const std::vector<TripWaypoint>& waypoints)
{
    return std::clamp<int>(header.count, 0, std::max<int>(0, int(waypoints.size()) - 1));
}

}  // namespace

bool hasWaypointOfKindGroup(const DocumentHeader& header, const std::vector<TripWaypoint>& waypoints, int group)
{
    const int n = tripSize(header, waypoints);
    for (int i = 1; i <= n; ++i)
        if (inWaypointKindGroup(group, waypoints[std::size_t(i)].kind))
            return true;
    return false;
}

int markWaypointsOfKindGroup(const DocumentHeader& header, std::vector<TripWaypoint>& waypoints, int group)
{
    const int n = tripSize(header, waypoints);
    int marked = 0;
    for (int i = 1; i <= n; ++i) {
        TripWaypoint& w = waypoints[std::size_t(i)];
        w.selected = inWaypointKindGroup(group, w.kind);
        marked += w.selected;
    }
    return marked;
}

}  // namespace crv
