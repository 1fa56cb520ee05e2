// The trip manager's column texts: digit patterns, empty cells for zero, the
// name prefixes by kind and the header line from the string table.
#include "tripmanager/trip_grid_column.h"

#include "core/strings.h"
#include "core/vb_numbers.h"

namespace crv {

namespace {

// Destination, warning and dead points stand flush left in the name column; other kinds are
// indented.
bool hasKindPrefix(int16_t kind)
{
    switch (kind) {
    case DestinationPoint:
    case WarningPoint:
    case DeadPoint:
        return false;
    default:
        return true;
    }
}

// A figure in a digit pattern, empty when it is exactly 0.
QString figure(float v, const char* pattern)
{
    // The stored value is tested, not the rounded one: 0.004 in the pattern "0.00" is still
    // formatted, not left empty.
    return v == 0 ? QString() : formatSingle(v, QString::fromLatin1(pattern));
}

}  // namespace

Qt::Alignment tripGridAlignment(int column)
{
    if (column == int(TripGridColumn::Number))
        return Qt::AlignHCenter | Qt::AlignVCenter;
    // This relies on the order of the column values: those up to the latitude hold text or
    // positions, those after it figures.
    if (column <= int(TripGridColumn::Lat))
        return Qt::AlignLeft | Qt::AlignVCenter;
    return Qt::AlignRight | Qt::AlignVCenter;
}

// The units d, s and f are put between pieces of the string table. The pieces must follow the
// column order, because the line is later split and its cells are matched to columns by position
// alone.
QString tripGridHeaderLine(const QString& d, const QString& s, const QString& f)
{
    const QString l = QStringLiteral("(");
    const QString r = QStringLiteral(")");
    return resText(2846) + d + resText(2853) + d + resText(2847) + s + r
        + resText(2848) + QStringLiteral("M/E (") + f + QStringLiteral("/") + d + r
        + resText(2849) + QStringLiteral("M/E (") + f + r
        + resText(2848) + QStringLiteral("A/E (") + f + QStringLiteral("/") + d + r
        + resText(2849) + QStringLiteral("A/E (") + f + r
        + resText(2849) + l + f + r
        + resText(2850) + l + f + r
        + resText(2849) + resText(2854) + l + f + r
        + resText(2851) + l + f + r
        + resText(2852);
}

// One leading alignment sign is dropped per cell, so "^A|<B|>C" gives A, B and C; the alignment
// itself comes from tripGridAlignment.
QStringList tripGridHeaderTexts(const QString& headerLine)
{
    QStringList cells = headerLine.split(QLatin1Char('|'));
    for (QString& cell : cells) {
        if (!cell.isEmpty() && (cell[0] == QLatin1Char('^') || cell[0] == QLatin1Char('<') || cell[0] == QLatin1Char('>')))
            cell.remove(0, 1);
    }
    // Padding and cutting make the list exactly one text per column, so it can be indexed by
    // column whatever the string table holds.
    while (cells.size() < tripGridColumnCount)
        cells.append(QString());
    return cells.mid(0, tripGridColumnCount);
}

std::optional<float> tripGridStockAfterPort(const TripWaypoint& w)
{
    // There is no second figure when the port adds and takes nothing, or when the stock on arrival
    // is zero, negative or NaN.
    const float inPort = w.portFuel + w.bunker;
    if (!(w.fuelStock > 0) || inPort == 0)
        return std::nullopt;
    // Bunker adds and port fuel takes away: stock 100, bunker 50 and port fuel 5 leave 145.
    const float leaving = w.fuelStock + w.bunker - w.portFuel;
    return leaving;
}

QString tripGridCellText(const TripWaypoint& w, int index, int column)
{
    switch (TripGridColumn(column)) {
    case TripGridColumn::Number:
        return QString::number(index);
    case TripGridColumn::Name:
        return hasKindPrefix(w.kind) ? QStringLiteral("   ") + w.name : w.name;
    case TripGridColumn::Lon:
        // Positions do not go through figure(), since 0 degrees is a real position and must be
        // shown.
        return singleToLocaleText(w.lon);
    case TripGridColumn::Lat:
        return singleToLocaleText(w.lat);
    case TripGridColumn::CumDist:
        return figure(w.cumDist, "0.0");
    case TripGridColumn::PortDist:
        return figure(w.portDist, "0.0");
    case TripGridColumn::Speed:
        return figure(w.speed, "0.00");
    case TripGridColumn::MeRate:
        // A zero rate empties the whole cell, so its distance is not shown either.
        if (w.meRate == 0)
            return {};
        return formatSingle(w.meRate, QStringLiteral("0.0000")) + QLatin1Char('/') + singleToLocaleText(w.rateDist);
    case TripGridColumn::MeFuel:
        return figure(w.meFuel, "0.00");
    case TripGridColumn::AeRate:
        return figure(w.aeRate, "0.00000");
    case TripGridColumn::AeFuel:
        return figure(w.aeFuel, "0.000");
    case TripGridColumn::FuelUsed:
        return figure(w.fuelUsed, "0.00");
    // The upper line is the stock as stored, the lower one what is left after the port, such as
    // 100 over 145. The cell editor opens with both lines.
    case TripGridColumn::FuelStock: {
        QString text = figure(w.fuelStock, "0.00");
        if (const auto leaving = tripGridStockAfterPort(w))
            text += QLatin1Char('\n') + formatSingle(*leaving, QStringLiteral("0.00"));
        return text;
    }
    case TripGridColumn::PortFuel:
        return figure(w.portFuel, "0.00");
    case TripGridColumn::Bunker:
        // Bunker taken on gets a plus sign from the pattern; zero stays empty.
        return figure(w.bunker, w.bunker > 0 ? "+0.00" : "0.00");
    case TripGridColumn::TimeShift:
        return w.timeShift;
    }
    // Reached for a column number that is none of the listed values.
    return {};
}

}  // namespace crv
