// The column table of the trip manager's cell editor.
#include "tripmanager/trip_cell_parse.h"

#include "core/module1_helpers.h"
#include "core/time_shift.h"
#include "core/vb_numbers.h"
#include "tripmanager/trip_grid_column.h"

#include <cmath>
#include <limits>
#include <optional>

namespace crv {

namespace {

constexpr int lonRangeText = 3803;
constexpr int latRangeText = 3802;
constexpr int timeShiftRangeText = 3804;
constexpr int notNegativeText = 3805;

// A typed number that a float holds (finite, not beyond the float's range).
std::optional<float> typedFloat(const QString& text)
{
    const auto v = parseInputNumber(text);
    if (!v || !(std::fabs(*v) <= double(std::numeric_limits<float>::max())))
        return std::nullopt;
    return float(*v);
}

TripCellParse stored(const TripWaypoint& w)
{
    return {TripCellParse::Status::Stored, 0, w};
}

TripCellParse wrong(const TripWaypoint& w)
{
    return {TripCellParse::Status::WrongInput, 0, w};
}

TripCellParse outOfRange(const TripWaypoint& w, int textId)
{
    return {TripCellParse::Status::OutOfRange, textId, w};
}

// Longitude and latitude: a number within ±limit, rounded to at most seven
// decimals; an empty text is wrong input.
TripCellParse position(TripWaypoint w, const QString& text, float TripWaypoint::*field, double limit, int textId)
{
    const auto v = parseInputNumber(text);
    if (!v)
        return wrong(w);
    if (!(std::fabs(*v) <= limit))
        return outOfRange(w, textId);
    w.*field = roundSingle(*v) + 0.0f;   // no negative zero
    return stored(w);
}

// The consumption entry "a/b": a per b distance units. Without "/" the whole
// text is a and b is 1; an empty a keeps the present rate; an empty b or one
// that reads 0 is 1. Both are tested before either is written.
TripCellParse consumption(TripWaypoint w, QString text)
{
    if (text.isEmpty())
        text = QStringLiteral("0");
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    const QString aText = slash < 0 ? text : text.left(slash).trimmed();
    const QString bText = slash < 0 ? QString() : text.mid(slash + 1).trimmed();

    float a = w.meRate;
    if (!aText.isEmpty()) {
        const auto v = typedFloat(aText);
        if (!v)
            return wrong(w);
        a = *v;
    }
    float b = 1;
    if (!bText.isEmpty()) {
        const auto v = typedFloat(bText);
        if (!v)
            return wrong(w);
        b = *v == 0 ? 1.0f : *v;
    }
    if (a < 0 || b < 0)
        return outOfRange(w, notNegativeText);
    w.meRate = roundSingle(a);
    w.rateDist = b;
    return stored(w);
}

}  // namespace

bool isEditableTripColumn(int column)
{
    return column >= int(TripGridColumn::Name) && column <= int(TripGridColumn::TimeShift);
}

TripCellParse parseTripCell(const TripWaypoint& original, int column, const QString& typed)
{
    TripWaypoint w = original;
    const QString text = typed.trimmed();
    // Figures whose empty text means 0.
    auto figure = [&](float TripWaypoint::*field, bool notNegative) {
        const auto v = typedFloat(text.isEmpty() ? QStringLiteral("0") : text);
        if (!v)
            return wrong(w);
        if (notNegative && *v < 0)
            return outOfRange(w, notNegativeText);
        w.*field = *v == 0 ? 0.0f : *v;   // no negative zero
        return stored(w);
    };

    switch (TripGridColumn(column)) {
    case TripGridColumn::Name:
        w.name = text;
        return stored(w);
    case TripGridColumn::Lon:
        return position(w, text, &TripWaypoint::lon, 180, lonRangeText);
    case TripGridColumn::Lat:
        return position(w, text, &TripWaypoint::lat, 90, latRangeText);
    case TripGridColumn::CumDist:
    case TripGridColumn::PortDist: {
        if (text.isEmpty())
            return wrong(w);
        return figure(column == int(TripGridColumn::CumDist) ? &TripWaypoint::cumDist : &TripWaypoint::portDist,
                      false);
    }
    case TripGridColumn::Speed:
        return figure(&TripWaypoint::speed, true);
    case TripGridColumn::MeRate:
        return consumption(w, text);
    case TripGridColumn::MeFuel:
        return figure(&TripWaypoint::meFuel, false);
    case TripGridColumn::AeRate:
        return figure(&TripWaypoint::aeRate, false);
    case TripGridColumn::AeFuel:
        return figure(&TripWaypoint::aeFuel, false);
    case TripGridColumn::FuelUsed:
        return figure(&TripWaypoint::fuelUsed, false);
    case TripGridColumn::FuelStock:
        return figure(&TripWaypoint::fuelStock, false);
    case TripGridColumn::PortFuel:
        return figure(&TripWaypoint::portFuel, false);
    case TripGridColumn::Bunker:
        return figure(&TripWaypoint::bunker, false);
    case TripGridColumn::TimeShift: {
        if (text.isEmpty()) {
            w.setTimeShift(QString());
            return stored(w);
        }
        const auto v = readTimeShift(text);
        if (!v)
            return wrong(w);
        if (!timeShiftInRange(*v))
            return outOfRange(w, timeShiftRangeText);
        w.setTimeShift(waypointTimeShiftText(*v));
        return stored(w);
    }
    case TripGridColumn::Number:
        break;
    }
    return wrong(w);
}

}  // namespace crv
