// The live check of a leg's entries in the leg wizard: whether the leg can be
// computed, and if not, whether something is still missing (no hint) or
// which entry is wrong (the hint's string id). Works on the fields' texts.
#pragma once

#include <QString>
#include <array>

namespace crv {

struct LegInputTexts {
    QString shiftFrom;                  // time shift of the departure port, hours
    QString shiftTo;                    // time shift of the next port, hours
    std::array<QString, 5> departure;   // day, month, hour, minute, year
    QString distance;                   // nm
    QString speed;                      // kn (by speed)
    std::array<QString, 5> arrival;     // day, month, hour, minute, year (by arrival)
    bool bySpeed = true;
    bool departureUT = false;           // the departure fields hold UT, else LT of the port
    bool arrivalUT = false;             // the arrival fields hold UT, else LT of the next port
};

enum class LegInputState {
    Ready,        // the leg can be computed
    Incomplete,   // a field is still empty: no hint
    Refused,      // an entry is wrong: the hint names it
    Unreadable,   // a text is no number: the hint stays as it was
};

struct LegInputCheck {
    LegInputState state = LegInputState::Incomplete;
    int hintId = 0;                 // string id (German base) of the hint, 0 for none
    bool clearTripSpeed = false;    // the typed speed no longer is the trip's
};

// The hints' string ids.
namespace leghint {
constexpr int ShiftTo = 2212;
constexpr int ShiftFrom = 2210;
constexpr int DepartureYear = 2214;
constexpr int DepartureTime = 2216;
constexpr int DepartureDate = 2218;
constexpr int Distance = 2220;
constexpr int Speed = 2221;
constexpr int ArrivalYear = 2222;
constexpr int ArrivalTime = 2224;
constexpr int ArrivalDate = 2226;
constexpr int ArrivalBeforeDeparture = 2228;
}  // namespace leghint

LegInputCheck checkLegInput(const LegInputTexts& t, float tripSpeed);

// The days of a month (0 for a month outside 1 .. 12).
int daysInMonth(int month, int year);

}  // namespace crv
