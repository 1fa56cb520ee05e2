// The rules of the calculation settings that need no window: how the number
// boxes are read, which typed characters they take, what leaving the
// distance-step and consumption boxes makes of their text, the ranges a
// settings record is brought into before it is shown or run, the start
// stock, and the conversion of a consumption in t per sm into the display
// units.
#pragma once

#include "core/settings_records.h"

#include <QChar>
#include <QString>
#include <optional>

namespace crv {

// Limits of the boxes.
inline constexpr float minDistStep = 0.0001f;   // below: the box takes lowDistStep
inline constexpr float lowDistStep = 0.001f;
inline constexpr float maxDistStep = 100.0f;
inline constexpr float minSpecCons = 0.0001f;   // a rate not above 0 becomes this
inline constexpr float maxSpecCons = 10000.0f;

// ---- readings of a box ----
// The number in the box (either decimal separator, blanks around it); no
// number: nullopt.
std::optional<double> localeReading(const QString& text);
// The locale reading rounded to the nearest whole number (a half to the even
// one); nullopt when it is no number or lies outside the 32-bit range.
std::optional<int> integerReading(const QString& text);
// The leading number of the text with a point as decimal separator; 0 when
// there is none.
double pointReading(const QString& text);

// ---- typed characters ----
// What a decimal box inserts for `typed`, given the box's text without the
// part the insertion replaces: the other separator becomes `sep`; digits
// pass; one separator passes while the text has none; minus signs stand,
// for the leave check to refuse with its message where they make no
// figure; everything else (letters, blanks, a plus, control characters) is
// dropped.
QString filterDecimalInput(const QString& remainingText, const QString& typed, QChar sep, QChar alt);
// What a range box inserts: the digits and minus signs of `typed`.
QString filterIntegerInput(const QString& typed);

// ---- leaving a box ----
// The message that refuses a box's text when it is left, or an empty text
// where the box takes it (its leave rule may still bring it into range): a
// text that reads as no number ("1-2"), and a figure below 0, which none of
// the boxes takes. `rangeTop`: the last waypoint, for a box of the range.
QString calcBoxRefusal(const QString& text, std::optional<int> rangeTop);
struct LeaveOutcome {
    QString text;          // the box's text afterwards
    bool accepted = true;  // false: the text is no number, the focus goes back
};
// The distance step: empty -> the value at the dialog's opening; above 100
// -> "100"; below 0.0001 -> 0.001.
LeaveOutcome leaveDistanceStep(const QString& text, float loadCopy);
// The specific consumption: empty -> the value at the opening; above 10000
// -> "10000"; not above 0 -> 0.0001.
LeaveOutcome leaveConsumption(const QString& text, float loadCopy);

// ---- records ----
// Brings a settings record, as a settings file or a trip file left it, into
// the ranges the dialog keeps: a distance step or rate that is no number
// takes its first-start value (0.2, 0.03), others are clamped to the box
// limits; stock, limit and window place that are no numbers become 0; the
// range lies within 1 .. max(2, count).
void clampForSettingsDialog(CalcSettings& c, int waypointCount);

// The stock a run starts with: the first waypoint's stock when it is above
// 0 and the run goes forward, the last one's when it is above 0 and the run
// goes backward, else the record's stock.
float startStock(const CalcSettings& c);

// A waypoint's main-engine rate per distance unit (a rate distance of 0
// counts as 1); 0 when the waypoint has none or lies outside the trip.
float waypointRate(int index);
// The rate of the last waypoint from 1 to `upTo` that has one; nullopt when
// none has.
std::optional<float> lastTripRate(int upTo);

// Whether waypoint `p` lies at or before the continue marker in the
// direction of travel.
bool atOrBeforeMarker(int p, int marker, bool forward);

// A consumption in t per sm in the display units (fuel unit per distance
// unit); nullopt when the units cannot be converted. The conversion factors
// of unitSettings stay as they were.
std::optional<double> ratePerSmInDisplayUnits(double tonnesPerSm);

}  // namespace crv
