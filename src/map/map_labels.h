// Labels on the map that never overlap: each label tries a few positions
// around its point (two centred ones when asked, then right above, right
// below, left below, left above), skips those that leave the picture, start
// above the top margin or meet a label already placed (and, when asked,
// those that cover the trip's legs), writes the text at the first free one
// and reserves its box with its owner for the map's hit tests. Every label
// of one drawing is reserved in one list, so what is placed first keeps its
// room. On a printed page a label also keeps a gap of a quarter of its line
// from the others.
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
    // Scales the reserved box (from the label's top-left corner); below 1
    // the box still covers the whole text.
    float spacing = 1.f;
    float top = 0;              // boxes above this are refused
    bool centred = false;
    // Room kept between the point and the label on each side (a symbol
    // drawn at the point).
    float clearance = 0;
    uint32_t colour = 0;
    int ownerIndex = 0;
    int ownerKind = 0;
    // When set, boxes it reports as covering the route are avoided (the first
    // free position is used when every free one covers it). It is asked
    // about the label's box a pixel in from its edges.
    std::function<bool(const QRectF&)> coversRoute;
};

// Whether one of the polylines (screen points) runs through the inside of
// the box: a line along its edge or through a corner alone does not.
bool polylinesCrossBox(const std::vector<std::vector<QPointF>>& lines, const QRectF& box);

// Draws the label where it fits; returns whether it was placed. The boxes
// of `labels` hold their right and bottom edges (QRect::right/bottom);
// boxes that touch count as meeting.
bool placeLabel(DrawSurface& target, std::vector<PlacedLabel>& labels, const LabelRequest& req);

}  // namespace crv
