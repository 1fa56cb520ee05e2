// Labels on the map that never overlap: each label tries a few positions
// around its point, skips those that leave the picture or meet a label
// already placed (and, when asked, those that cover the trip's legs), and
// records its box with its owner for the map's hit tests.
#pragma once

#include "map/draw_surface.h"
#include "map/map_state.h"

#include <QString>
#include <functional>
#include <vector>

namespace crv {

struct LabelRequest {
    float x = 0;
    float y = 0;
    float lineHeight = 0;
    QString text;
    float spacing = 1.f;
    float top = 0;              // boxes above this are refused
    bool centred = false;
    uint32_t colour = 0;
    int ownerIndex = 0;
    int ownerKind = 0;
    // When set, boxes it reports as covering the route are avoided (the first
    // such box is used when no other position is free).
    std::function<bool(const QRectF&)> coversRoute;
};

// Draws the label where it fits; returns whether it was placed.
bool placeLabel(DrawSurface& target, std::vector<PlacedLabel>& labels, const LabelRequest& req);

}  // namespace crv
