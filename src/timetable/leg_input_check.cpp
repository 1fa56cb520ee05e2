#include "timetable/leg_input_check.h"

#include "core/time_shift.h"
#include "core/vb_dates.h"
#include "core/vb_numbers.h"

#include <QDate>
#include <cmath>
#include <optional>

namespace crv {

int daysInMonth(int month, int year)
{
    if (month < 1 || month > 12)
        return 0;
    const QDate first(year, month, 1);
    return first.isValid() ? first.daysInMonth() : 0;
}

namespace {

enum class InputStep { Passed, Incomplete, Refused, Unreadable };

struct InputOutcome {
    InputStep step = InputStep::Passed;
    int hint = 0;
};

// A whole number by the halves-to-even rule; nullopt when unreadable.
std::optional<double> legInputWhole(const QString& text)
{
    const std::optional<double> v = parseInputNumber(text);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return roundHalfEven(*v);
}

// Day, month, hour, minute and year fields: the date value, or why not.
InputOutcome legInputDate(const std::array<QString, 5>& f, int yearHint, int timeHint, int dateHint, double& out)
{
    for (const QString& s : f) {
        if (s.trimmed().isEmpty())
            return {InputStep::Incomplete, 0};
    }
    std::array<double, 5> v{};
    for (size_t i = 0; i < 5; ++i) {
        const std::optional<double> w = legInputWhole(f[i]);
        if (!w)
            return {InputStep::Unreadable, 0};
        v[i] = *w;
    }
    const double day = v[0], month = v[1], hour = v[2], minute = v[3], year = v[4];
    if (year < 100 || year > 9990)
        return {InputStep::Refused, yearHint};
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return {InputStep::Refused, timeHint};
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(int(month), int(year)))
        return {InputStep::Refused, dateHint};
    out = dateTimeSerial(int(year), int(month), int(day), int(hour), int(minute));
    return {};
}

// A time shift's text that is empty, a lone "-" or has a "-" not at its
// start is still being typed.
bool legInputShiftIncomplete(const QString& text)
{
    const QString s = text.trimmed();
    return s.isEmpty() || s == QLatin1String("-") || (s.contains(QLatin1Char('-')) && !s.startsWith(QLatin1Char('-')));
}

// A complete time shift's value must lie in the ports' range.
InputOutcome legInputShift(const QString& text, int hint, double& out)
{
    const std::optional<double> v = readTimeShift(text);
    if (!v)
        return {InputStep::Unreadable, 0};
    if (!timeShiftInRange(*v))
        return {InputStep::Refused, hint};
    out = *v;
    return {};
}

}  // namespace

LegInputCheck checkLegInput(const LegInputTexts& t, float tripSpeed)
{
    LegInputCheck r;
    if (!t.speed.trimmed().isEmpty()) {
        const std::optional<double> v = parseInputNumber(t.speed);
        if (v && std::isfinite(*v) && vbInt(*v * 1000) != vbInt(double(tripSpeed) * 1000))
            r.clearTripSpeed = true;
    }
    const auto stop = [&r](const InputOutcome& o) {
        switch (o.step) {
        case InputStep::Incomplete: r.state = LegInputState::Incomplete; break;
        case InputStep::Refused: r.state = LegInputState::Refused; break;
        case InputStep::Unreadable: r.state = LegInputState::Unreadable; break;
        case InputStep::Passed: r.state = LegInputState::Ready; break;
        }
        r.hintId = o.hint;
        return r;
    };

    // Both texts must be there before either range is judged; the next
    // port's range is named first.
    double shiftFrom = 0, shiftTo = 0;
    if (legInputShiftIncomplete(t.shiftFrom) || legInputShiftIncomplete(t.shiftTo))
        return stop({InputStep::Incomplete, 0});
    if (const InputOutcome o = legInputShift(t.shiftTo, leghint::ShiftTo, shiftTo); o.step != InputStep::Passed)
        return stop(o);
    if (const InputOutcome o = legInputShift(t.shiftFrom, leghint::ShiftFrom, shiftFrom); o.step != InputStep::Passed)
        return stop(o);

    double departure = 0;
    if (const InputOutcome o = legInputDate(t.departure, leghint::DepartureYear, leghint::DepartureTime,
                                            leghint::DepartureDate, departure);
        o.step != InputStep::Passed)
        return stop(o);

    if (t.distance.trimmed().isEmpty())
        return stop({InputStep::Incomplete, 0});
    const std::optional<double> dist = legInputWhole(t.distance);
    if (!dist)
        return stop({InputStep::Unreadable, 0});
    if (!(*dist > 0))
        return stop({InputStep::Refused, leghint::Distance});

    if (t.bySpeed) {
        if (t.speed.trimmed().isEmpty())
            return stop({InputStep::Incomplete, 0});
        const std::optional<double> v = parseInputNumber(t.speed);
        if (!v || !std::isfinite(*v))
            return stop({InputStep::Unreadable, 0});
        if (!(*v > 0))
            return stop({InputStep::Refused, leghint::Speed});
        return stop({});
    }

    double arrival = 0;
    if (const InputOutcome o =
            legInputDate(t.arrival, leghint::ArrivalYear, leghint::ArrivalTime, leghint::ArrivalDate, arrival);
        o.step != InputStep::Passed)
        return stop(o);
    // The order in UT: each instant with its own port's shift and flag, so
    // an eastbound leg over the date line may arrive at an earlier clock time.
    const double depUt = t.departureUT ? departure : addSpanHours(departure, -shiftFrom);
    const double arrUt = t.arrivalUT ? arrival : addSpanHours(arrival, -shiftTo);
    if (dateToMsecs(arrUt) <= dateToMsecs(depUt))
        return stop({InputStep::Refused, leghint::ArrivalBeforeDeparture});
    return stop({});
}

}  // namespace crv
