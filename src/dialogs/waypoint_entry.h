// The rules of the waypoint dialog's boxes, without widgets: which use the
// caller chose, which characters a box takes, how a box's text is read and
// which range it must keep, and how the consumption entry "a/b" is split.
#pragma once

#include "core/module1.h"
#include "core/time_shift.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace crv {

// The use of the waypoint dialog, chosen by the code the caller puts into
// the kind of the record; any other kind is the single edit.
enum class WaypointDialogMode : int16_t {
    Single = 0,
    SeveralWaypoints = 100,
    DistanceRadius = -999,
    RotationSteps = -31087,
};
// The kind a special use returns when it was cancelled.
constexpr int16_t cancelledDialogKind = -10;

WaypointDialogMode waypointDialogMode(int16_t kind);

// The numeric boxes of the dialog.
enum class WaypointBox { Longitude, Latitude, Speed, TimeShift, Consumption };

// Whether the box takes the typed character `c` into `text` (the caller has
// already turned the other decimal mark into `decimalMark`).
bool boxAdmits(WaypointBox box, WaypointDialogMode mode, const QString& text, QChar c, QChar decimalMark);

// A waypoint's stored time shift as a box shows it: the decimal mark
// (whichever was stored) replaced by `decimalMark`.
QString shownTimeShift(const QString& stored, QChar decimalMark);

// The outcome of reading a box's text.
struct BoxReading {
    enum Outcome { Accepted, Unreadable, OutOfRange } outcome = Unreadable;
    double value = 0;
    int rangeTextId = 0;   // the string-table text naming the range
};

// Reads a longitude, latitude, speed or time-shift text (not empty) and
// tests it against the box's range in the given use.
BoxReading readBox(WaypointBox box, WaypointDialogMode mode, const QString& text);

// The consumption entry "a/b" or "a": a fuel rate a per b distance units.
struct ConsumptionReading {
    enum Outcome { Accepted, Unreadable, Negative } outcome = Unreadable;
    float rate = 0;        // a (the stored rate when a was left out)
    float distance = 1;    // b (1 when left out or 0)
};
// `storedRate` stands in for a missing a ("/5").
ConsumptionReading readConsumption(const QString& text, float storedRate);

// The text a consumption box opens with: empty for a rate of 0, else
// "rate/distance" in the screen's number format.
QString consumptionText(float rate, float distance);

}  // namespace crv
