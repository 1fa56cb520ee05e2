// Measuring great-circle distances on the map: the start, the end under the
// pointer, the vertices of a measured polyline, the running total and the
// texts the status bar, the floating label and the end message show. Pure
// logic on the map window's state; the window draws the band and shows the
// texts (map/ui/map_window_measure.cpp).
#pragma once

#include "core/geo/geo_point.h"
#include "map/map_state.h"

#include <QPoint>
#include <QSize>
#include <QString>

namespace crv {

// How a measurement runs (the shared measureMode holds the same number).
enum MeasureModeValue : int16_t {
    MeasureOff = 0,
    MeasureFromPoint = 1,     // vertices allowed
    MeasureFromWaypoint = 2,  // a single segment from the current waypoint
};

// The length of the great circle between two ends on the sphere of
// 6371 km, in kilometres and sea miles (0 for identical ends).
struct MeasureLength {
    double km = 0;
    double sm = 0;
};
MeasureLength measureLength(GeoPoint from, GeoPoint to);

// The name of a position without an object: "L: 12.5° B: -3.25°".
QString measurePositionName(GeoPoint p);

// Starts a measurement at `start` (from a map point, or from the current
// waypoint). The end lies on the start, so the first vertex or an end before
// any pointer move measures nothing.
void startMeasure(MapState& s, MeasureModeValue mode, const MeasureEnd& start);

// The end follows the pointer (its object or position).
void setMeasureEnd(MapState& s, const MeasureEnd& end);

// The band's track (start, a point about every 40 sea miles, end) stored as
// the segment in progress; returns it.
const PointList& updateMeasureBand(MapState& s);

// Space: the segment in progress is finished and the next starts at its end.
// Only while measuring from a map point; false when nothing happened.
bool addMeasureVertex(MapState& s);
// Backspace: the last vertex is removed and the band starts again at the one
// before. Only while measuring from a map point with a finished segment.
bool removeMeasureVertex(MapState& s);

// The end: the ends' names and the total of all segments; the measurement is
// off afterwards (the positions stay; the names and the total are cleared).
struct MeasureTotal {
    QString fromName;
    QString toName;
    double sm = 0;
};
MeasureTotal finishMeasure(MapState& s);

// The cancel: off, positions and total cleared, one empty band.
void cancelMeasure(MapState& s);

// The texts of a running measurement: the status bar's first panel and the
// label beside the pointer, for the segment in progress of `segment` length.
QString measureStatusText(const MapState& s, const MeasureLength& segment);
QString measureLabelText(const MapState& s, const MeasureLength& segment);
// The end message and its title.
QString measureEndMessage(const MeasureTotal& total);
QString measureEndTitle();

// Where the label stands beside the pointer: above it when it fits, else
// below; right of it when it fits in the area's width, else left; moved
// back inside the area where that would put a part of it outside.
QPoint measureLabelPosition(QPointF pointer, QSize label, QSize area);

}  // namespace crv
