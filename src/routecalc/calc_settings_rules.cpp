/*
 * Turns the text of the settings boxes into numbers, filters what is typed, settles a box when it
 * is left, and derives the start stock and consumption rates from the trip. localeReading is the
 * common base: integerReading, calcBoxRefusal and both leave rules go through it, so a change
 * there shifts them together. The trip and unitSettings are only read; clampForSettingsDialog
 * changes the record it is given.
 */
#include "routecalc/calc_settings_rules.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/units.h"
#include "core/vb_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace crv {

std::optional<double> localeReading(const QString& text) { return parseInputNumber(text); }

std::optional<int> integerReading(const QString& text)
{
    const auto v = localeReading(text);
    if (!v)
        return std::nullopt;
    const double r = roundHalfEven(*v);
    // The range is tested on the double, before the cast, because converting a double outside
    // int's range is undefined.
    if (r < double(std::numeric_limits<int>::min()) || r > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(r);
}

double pointReading(const QString& text) { return val(text); }

QString filterDecimalInput(const QString& remainingText, const QString& typed, QChar sep, QChar alt)
{
    QString out;
    bool hasSep = remainingText.contains(sep);
    for (QChar c : typed) {
        // Mapped before the tests below, so the other separator also counts towards the limit of
        // one: with a comma as sep, a pasted "1.2.3" becomes "1,23".
        if (c == alt)
            c = sep;
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-')) {
            out += c;
        } else if (c == sep && !hasSep) {
            out += c;
            hasSep = true;
        }
    }
    return out;
}

QString filterIntegerInput(const QString& typed)
{
    QString out;
    for (QChar c : typed)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-'))
            out += c;
    return out;
}

QString calcBoxRefusal(const QString& text, std::optional<int> rangeTop)
{
    const QString t = trimBlanks(text);
    // Blank text is no error here: leaveBounded replaces it with the value loaded at the opening.
    if (t.isEmpty())
        return {};
    const auto v = localeReading(t);
    if (!v)
        return resText(3925).arg(t);
    if (*v >= 0)
        return {};
    const QString cr(QChar(13));
    return resText(3801) + cr + (rangeTop ? resText(3808).arg(1).arg(*rangeTop) : resText(3805));
}

namespace {

// Shared by both leave rules. An empty box takes loadCopy, which then passes through the same
// limits as typed text. A figure within the limits keeps the user's spelling. belowInclusive
// decides whether the lower limit itself is replaced: a step of 0.0001 stays, a consumption of 0
// becomes 0.0001.
LeaveOutcome leaveBounded(const QString& text, float loadCopy, double above, const QString& aboveText,
                          double below, float belowValue, bool belowInclusive)
{
    LeaveOutcome r{text, true};
    if (trimBlanks(text).isEmpty())
        r.text = singleToLocaleText(loadCopy);
    const auto v = localeReading(r.text);
    if (!v) {
        r.accepted = false;
        return r;
    }
    if (*v > above)
        r.text = aboveText;
    else if (belowInclusive ? *v <= below : *v < below)
        r.text = singleToLocaleText(belowValue);
    return r;
}

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

LeaveOutcome leaveDistanceStep(const QString& text, float loadCopy)
{
    return leaveBounded(text, loadCopy, maxDistStep, QStringLiteral("100"), minDistStep, lowDistStep, false);
}

LeaveOutcome leaveConsumption(const QString& text, float loadCopy)
{
    return leaveBounded(text, loadCopy, maxSpecCons, QStringLiteral("10000"), 0.0, minSpecCons, true);
}

void clampForSettingsDialog(CalcSettings& c, int waypointCount)
{
    // Non-finite values are caught first, since NaN fails both comparisons below and infinity
    // would become the maximum instead of the first-start value.
    if (!std::isfinite(c.distStep))
        c.distStep = 0.2f;
    else if (c.distStep > maxDistStep)
        c.distStep = maxDistStep;
    else if (c.distStep < minDistStep)
        c.distStep = lowDistStep;
    if (!std::isfinite(c.specCons))
        c.specCons = 0.03f;
    else if (c.specCons > maxSpecCons)
        c.specCons = maxSpecCons;
    else if (c.specCons <= 0)
        c.specCons = minSpecCons;
    c.fuelStock = finiteOr(c.fuelStock, 0);
    c.stockLimit = finiteOr(c.stockLimit, 0);
    c.windowLeft = finiteOr(c.windowLeft, 0);
    c.windowTop = finiteOr(c.windowTop, 0);
    const int16_t top = int16_t(std::clamp(waypointCount, 2, int(std::numeric_limits<int16_t>::max())));
    // Each end is clamped on its own, so the start may still lie at or past the end;
    // clampCalcSettings is what puts the two in order.
    c.fromWp = std::clamp<int16_t>(c.fromWp, 1, top);
    c.toWp = std::clamp<int16_t>(c.toWp, 1, top);
}

float startStock(const CalcSettings& c)
{
    const int n = tripHeader.count;
    if (n >= 1 && size_t(n) < tripWaypoints.size()) {
        const float first = tripWaypoints[1].fuelStock;
        const float last = tripWaypoints[size_t(n)].fuelStock;
        // Only the waypoint where the run begins counts: a forward run with no stock at the first
        // waypoint takes the record's stock, not the last waypoint's.
        if (first > 0 && c.forward != 0)
            return first;
        if (last > 0 && c.forward == 0)
            return last;
    }
    return c.fuelStock;
}

// A result of 0 means "no rate", which lastTripRate relies on to keep searching. A rate of 12 over
// a rate distance of 400 gives 0.03.
float waypointRate(int index)
{
    if (index < 1 || index > tripHeader.count || size_t(index) >= tripWaypoints.size())
        return 0;
    const TripWaypoint& w = tripWaypoints[size_t(index)];
    if (!(w.meRate > 0) || !std::isfinite(w.meRate))
        return 0;
    const float dist = w.rateDist > 0 && std::isfinite(w.rateDist) ? w.rateDist : 1.0f;
    return w.meRate / dist;
}

std::optional<float> lastTripRate(int upTo)
{
    for (int i = std::min<int>(upTo, tripHeader.count); i >= 1; --i)
        if (const float r = waypointRate(i); r > 0)
            return r;
    return std::nullopt;
}

// Travelling backward the numbers fall, so with the marker at 5, waypoint 7 lies before it.
bool atOrBeforeMarker(int p, int marker, bool forward) { return forward ? p <= marker : p >= marker; }

std::optional<double> ratePerSmInDisplayUnits(double tonnesPerSm)
{
    const std::optional<UnitFactors> f = unitFactors(unitSettings.density, unitSettings.speedUnit, QStringLiteral("kn"),
                                                     unitSettings.distUnit, QStringLiteral("sm"),
                                                     unitSettings.fuelUnit, QStringLiteral("t"));
    if (!f || !(f->dist > 0))
        return std::nullopt;
    // The factors are display units per t and per sm, so fuel multiplies and distance divides:
    // 0.03 t per sm, shown in t per km, is 0.03 / 1.852, about 0.0162.
    return tonnesPerSm * f->fuel / f->dist;
}

}  // namespace crv
