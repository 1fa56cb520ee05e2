// Undo and redo of map views: before a scroll, zoom, turn or jump the view
// is remembered as the position at the middle of the map with the zoom (the
// flat scale or the globe radius) and the kind of view it was taken in; the
// toolbar's two map buttons step back and forth through these views.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace crv {

struct MapViewEntry {
    float lon = 0;
    float lat = 0;
    float scale = 0;   // flat scale or globe radius
    bool globe = false;

    friend bool operator==(const MapViewEntry&, const MapViewEntry&) = default;
};

class MapViewHistory {
public:
    static constexpr int capacity = 51;

    bool canUndo() const { return !applying_ && !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    int undoCount() const { return int(undo_.size()); }
    int redoCount() const { return int(redo_.size()); }
    const std::vector<MapViewEntry>& undoEntries() const { return undo_; }
    const std::vector<MapViewEntry>& redoEntries() const { return redo_; }

    // Pushes the current view unless it equals the newest entry, a stored
    // view is being applied, or the middle of the map lies off the globe
    // (longitude 9999, nothing to come back to). Every push empties the redo
    // stack; beyond 51 entries the oldest is dropped. Returns whether pushed.
    bool remember(const MapViewEntry& current);

    // Takes the newest undo (redo) entry to apply and stores `current` on
    // the other stack; nothing when the stack is empty.
    std::optional<MapViewEntry> undo(const MapViewEntry& current);
    std::optional<MapViewEntry> redo(const MapViewEntry& current);

    // While a stored view is applied, remember() does nothing.
    void setApplying(bool on) { applying_ = on; }
    bool applying() const { return applying_; }

    void clear()
    {
        undo_.clear();
        redo_.clear();
    }

private:
    std::vector<MapViewEntry> undo_;
    std::vector<MapViewEntry> redo_;
    bool applying_ = false;
};

}  // namespace crv
