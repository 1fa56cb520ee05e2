// The map window's edge zone: within 18 pixels of its border the pointer
// shows an arrow towards that border, and a press there scrolls the map
// towards the pointer. The geometry of the arrows and directions.
#pragma once

namespace crv {

constexpr int edgeZoneWidth = 18;

struct EdgePointer {
    bool inZone = false;
    int image = 0;  // the arrow image (1-4, 7-10)
    int code = 0;   // the direction: 37 left, 38 up, 39 right, 40 down
};

// The arrow and direction for a pointer at (x, y) on a w x h window. A
// pointer exactly on a centre line is taken 0.1 pixel beside it, and x and
// y are moved so for the steps that follow.
EdgePointer edgePointerAt(float w, float h, float& x, float& y);

// The direction code of a press in the edge zone (right, left, top, bottom
// tried in that order, bounds strict), 0 outside it.
int edgePressCode(float w, float h, float x, float y);

}  // namespace crv
