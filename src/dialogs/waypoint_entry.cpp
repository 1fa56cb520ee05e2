// The rules of the waypoint dialog's boxes.
#include "dialogs/waypoint_entry.h"

#include "core/module1_helpers.h"
#include "core/vb_numbers.h"

#include <cmath>

namespace crv {

// Holds the rules for what may be typed into the waypoint dialog's boxes and how the text is read.
// The record's kind selects a mode, which changes what the speed box admits and its range.
// boxAdmits judges one character at a time, while readBox and readConsumption judge the whole
// text, so admitted characters can still form a rejected entry. Nothing is kept between calls.
WaypointDialogMode waypointDialogMode(int16_t kind)
{
    switch (kind) {
    case int16_t(WaypointDialogMode::SeveralWaypoints):
        return WaypointDialogMode::SeveralWaypoints;
    case int16_t(WaypointDialogMode::DistanceRadius):
        return WaypointDialogMode::DistanceRadius;
    case int16_t(WaypointDialogMode::RotationSteps):
        return WaypointDialogMode::RotationSteps;
    default:
        return WaypointDialogMode::Single;
    }
}

bool boxAdmits(WaypointBox box, WaypointDialogMode mode, const QString& text, QChar c, QChar decimalMark)
{
    // isDigit also accepts digits of other scripts, hence the ASCII limit.
    if (c.isDigit() && c.unicode() < 128)
        return true;
    if (c == decimalMark)
        return !text.contains(decimalMark);
    const bool minusAllowed = box == WaypointBox::Longitude || box == WaypointBox::Latitude ||
                              box == WaypointBox::TimeShift ||
                              (box == WaypointBox::Speed && mode == WaypointDialogMode::RotationSteps);
    // Looks at the text's start and not at where the character will land, so a minus after 5 is
    // admitted here and left to the reading.
    if (c == QLatin1Char('-'))
        return minusAllowed && !text.startsWith(QLatin1Char('-'));
    if (c == QLatin1Char('/'))
        return box == WaypointBox::Consumption && !text.contains(QLatin1Char('/'));
    if (c == QLatin1Char(' '))
        return box == WaypointBox::TimeShift;
    return false;
}

QString shownTimeShift(const QString& stored, QChar decimalMark)
{
    QString s = stored;
    s.replace(QLatin1Char('.'), decimalMark);
    s.replace(QLatin1Char(','), decimalMark);
    s.replace(QLatin1Char(';'), decimalMark);
    return s;
}

namespace {

struct Range {
    double low;
    double high;
    int textId;
};

Range rangeOf(WaypointBox box, WaypointDialogMode mode)
{
    switch (box) {
    case WaypointBox::Longitude:
        return {-180, 180, 3803};
    case WaypointBox::Latitude:
        return {-90, 90, 3802};
    case WaypointBox::TimeShift:
        return {minTimeShift, maxTimeShift, 3804};
    case WaypointBox::Speed:
        // The speed box doubles as the entry for the radius and the rotation steps, each with its
        // own limits and message.
        if (mode == WaypointDialogMode::DistanceRadius)
            return {1, 10800, 3806};
        if (mode == WaypointDialogMode::RotationSteps)
            return {-359, 359, 3807};
        return {0, 1e30, 3805};
    case WaypointBox::Consumption:
        break;
    }
    return {0, 1e30, 3805};
}

}  // namespace

BoxReading readBox(WaypointBox box, WaypointDialogMode mode, const QString& text)
{
    BoxReading r;
    const std::optional<double> v =
        box == WaypointBox::TimeShift ? readTimeShift(text) : parseInputNumber(text);
    // NaN has to be stopped here: it fails both range comparisons below and would count as
    // accepted.
    if (!v || !std::isfinite(*v))
        return r;
    r.value = *v;
    const Range range = rangeOf(box, mode);
    r.rangeTextId = range.textId;
    // The limits themselves are accepted: longitude 180 passes, 180.5 is out of range.
    r.outcome = *v < range.low || *v > range.high ? BoxReading::OutOfRange : BoxReading::Accepted;
    return r;
}

ConsumptionReading readConsumption(const QString& text, float storedRate)
{
    // The text 8/100 gives rate 8 and distance 100, a plain 8 keeps the reading's default
    // distance, and /50 takes the stored rate with distance 50.
    ConsumptionReading r;
    const QString t = text.trimmed();
    const qsizetype slash = t.indexOf(QLatin1Char('/'));
    const QString ratePart = (slash < 0 ? t : t.left(slash)).trimmed();
    if (slash >= 0) {
        const QString distPart = t.mid(slash + 1).trimmed();
        if (!distPart.isEmpty()) {
            const std::optional<double> d = parseInputNumber(distPart);
            // The bound lies just under the largest float, so the narrowing below stays finite.
            if (!d || !std::isfinite(*d) || std::fabs(*d) > 3e38)
                return r;
            // A negative distance would turn the rate negative wherever it divides.
            if (*d < 0) {
                r.outcome = ConsumptionReading::Negative;
                return r;
            }
            // A typed zero is passed over and the default distance stays.
            if (*d != 0)
                r.distance = float(*d);
        }
    }
    if (ratePart.isEmpty() && slash >= 0) {
        r.rate = storedRate;
    } else {
        const std::optional<double> a = parseInputNumber(ratePart);
        if (!a || !std::isfinite(*a) || std::fabs(*a) > 3e38)
            return r;
        if (*a < 0) {
            r.outcome = ConsumptionReading::Negative;
            return r;
        }
        r.rate = roundSingle(*a);
    }
    // Set last, so the early returns leave another outcome; the distance may already be filled in
    // then, so check the outcome before using the values.
    r.outcome = ConsumptionReading::Accepted;
    return r;
}

QString consumptionText(float rate, float distance)
{
    // A zero rate shows as an empty box, and its distance is not shown either.
    if (rate == 0)
        return {};
    return singleToLocaleText(rate) + QLatin1Char('/') + singleToLocaleText(distance);
}

}  // namespace crv
