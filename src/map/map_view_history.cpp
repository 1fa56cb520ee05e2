// The map-view undo and redo stacks.
#include "map/map_view_history.h"

#include "map/map_projection.h"

namespace crv {

bool MapViewHistory::remember(const MapViewEntry& current)
{
    if (applying_ || current.lon == offMapLon)
        return false;
    if (!undo_.empty() && undo_.back() == current)
        return false;
    redo_.clear();
    if (int(undo_.size()) >= capacity)
        undo_.erase(undo_.begin());
    undo_.push_back(current);
    return true;
}

// With A and B stored and C on screen, this returns B, leaves A for the next undo and puts C on
// the redo stack.
std::optional<MapViewEntry> MapViewHistory::undo(const MapViewEntry& current)
{
    while (!undo_.empty()) {
        MapViewEntry e = undo_.back();
        undo_.pop_back();
        if (e.lon == offMapLon)
            continue;  // never stored by remember(); skipped all the same
        // No size check is needed: every push here follows a pop from undo_, and remember()
        // empties redo_, so redo_ cannot outgrow the capacity either.
        if (current.lon != offMapLon)
            redo_.push_back(current);
        return e;
    }
    return std::nullopt;
}

std::optional<MapViewEntry> MapViewHistory::redo(const MapViewEntry& current)
{
    while (!redo_.empty()) {
        MapViewEntry e = redo_.back();
        redo_.pop_back();
        if (e.lon == offMapLon)
            continue;
        if (current.lon != offMapLon) {
            if (int(undo_.size()) >= capacity)
                undo_.erase(undo_.begin());
            // Pushed directly, since remember() would empty redo_ and lose the views still ahead.
            undo_.push_back(current);
        }
        return e;
    }
    return std::nullopt;
}

}  // namespace crv
