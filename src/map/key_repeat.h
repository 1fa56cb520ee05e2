// One step of the held-key scrolling and zooming of the map (while an arrow
// key, Page Up or Page Down, a globe turning key or the mouse at the map's
// edge is held): the change of the view, as a pure function of the map-view
// record, and the pace of the series. The window runs the steps and redraws.
#pragma once

#include "core/settings_records.h"
#include "map/map_projection.h"

#include <QPointF>
#include <QSize>
#include <cstdint>

namespace crv {

// Key codes of the movements.
namespace MapKey {
constexpr int PageUp = 33, PageDown = 34, Left = 37, Up = 38, Right = 39, Down = 40;
constexpr int TurnYPlus = 65, TurnYMinus = 89, TurnXPlus = 83, TurnXMinus = 88, TurnZPlus = 68, TurnZMinus = 67;
}  // namespace MapKey

// The pace of a series started by a key: the first step at the key-down, the
// second after keyRepeatDelayMs (so that a tap is one step), then one step
// every keyRepeatPeriodMs, counted from the end of the previous step's
// redraw, so that a slow redraw slows the series instead of piling up steps.
constexpr int keyRepeatDelayMs = 350;
constexpr int keyRepeatPeriodMs = 60;

struct KeyRepeatInput {
    int scrollKey = 0;       // negative: a direct step (first after a key-down)
    bool keyboard = false;   // a key started the series: arrows keep their direction
    bool shiftHeld = false;
    int count = 1;           // the step's number in the series, from 1
    QPointF pointer;         // last pointer position on the map
    QSize size;              // the map picture
    bool globe = false;
    int32_t ceiling = flatZoomCeiling;
};

struct KeyRepeatOutcome {
    int scrollKey = 0;       // the code with its sign removed
    bool zoom = false;       // a zoom step (remember the view before it)
    bool moved = false;      // the view changed: redraw
    bool globeTurned = false;  // the globe's angles changed: new matrix
};

// The growth factor of the globe's steps for the step number.
float keyRepeatFactor(int count, bool direct);

KeyRepeatOutcome keyRepeatStep(MapView& v, const KeyRepeatInput& in);

}  // namespace crv
