// The waypoints' names of a map window placed once and reused: placing the
// names of a long trip takes a noticeable moment, and the window draws its
// overlays again for many reasons that leave the names where they were (a
// calculation started or reset, the trip's results written, the window
// shown again). The last placement is kept with a copy of everything it
// read: the target's size and kind, how the target measures each font
// (its device), the labels placed before the names, and every field of
// every name's request, with the circles and legs it keeps clear of. Only
// where all of that is the same is the placement handed back unplaced.
#pragma once

#include "map/draw_surface.h"
#include "map/map_labels.h"
#include "map/map_state.h"

#include <QByteArray>
#include <QFont>
#include <optional>
#include <vector>

namespace crv {

class PlacedNamesCache {
public:
    // As placeNamesMustShowFirst: the names placed, their labels appended
    // to `labels`, the target left in the font the placement set last.
    std::vector<PlacedName> place(DrawSurface& target, std::vector<PlacedLabel>& labels,
                                  const std::vector<NameJob>& jobs);
    // How many placements were handed back unplaced, and how many were made.
    int reused() const { return reused_; }
    int made() const { return made_; }
    void clear();

private:
    QByteArray key_;
    std::vector<PlacedName> placed_;
    std::vector<PlacedLabel> added_;
    std::optional<QFont> lastFont_;
    int reused_ = 0;
    int made_ = 0;
};

// Places the names through `cache` where there is one, else afresh.
std::vector<PlacedName> placeNamesReusing(PlacedNamesCache* cache, DrawSurface& target,
                                          std::vector<PlacedLabel>& labels, const std::vector<NameJob>& jobs);

}  // namespace crv
