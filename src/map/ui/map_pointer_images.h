// The map's pointer images by number: 1 to 4 and 7 to 10 the edge-zone
// scroll directions, 5 the normal pointer, 6 insert mode, 11 inside a drawn
// zoom rectangle, 12 over a waypoint or fuel marker, 13 over a place or name,
// 14 a waypoint follows the pointer (or the pointer is over a selected one),
// 15 the zoom tool. Drawn once and kept.
#pragma once

#include <QCursor>

namespace crv {

enum MapPointerImage : int {
    PointerScrollLeft = 1,
    PointerScrollUp = 2,
    PointerScrollRight = 3,
    PointerScrollDown = 4,
    PointerNormal = 5,
    PointerInsert = 6,
    PointerScrollUpLeft = 7,
    PointerScrollUpRight = 8,
    PointerScrollDownRight = 9,
    PointerScrollDownLeft = 10,
    PointerInZoomRect = 11,
    PointerOverWaypoint = 12,
    PointerOverPlace = 13,
    PointerMoving = 14,
    PointerZoomTool = 15,
};

// True for the eight images of the edge zone.
bool isEdgePointerImage(int n);

// The cursor of image n (1..15); any other number gives image 5.
const QCursor& mapPointerCursor(int n);

}  // namespace crv
