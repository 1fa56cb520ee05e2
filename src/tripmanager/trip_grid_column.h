// The sixteen columns of the trip manager's table: their order, alignment,
// header texts and the text each column shows for a waypoint.
#pragma once

#include "core/module1.h"

#include <QString>
#include <QStringList>
#include <Qt>
#include <optional>

namespace crv {

enum class TripGridColumn : int {
    Number = 0,   // the row index
    Name,
    Lon,
    Lat,
    CumDist,
    PortDist,
    Speed,
    MeRate,       // "meRate/rateDist"
    MeFuel,
    AeRate,
    AeFuel,
    FuelUsed,
    FuelStock,    // a second line in port
    PortFuel,
    Bunker,
    TimeShift,
};
constexpr int tripGridColumnCount = 16;

// Column 0 centred, the name and the position left, the figures right.
Qt::Alignment tripGridAlignment(int column);

// The header format string: cells separated by "|", each starting with its
// alignment mark ("^", "<", ">"), with the given unit texts, in the current
// language.
QString tripGridHeaderLine(const QString& distUnit, const QString& speedUnit, const QString& fuelUnit);
// The sixteen header texts of a header line, alignment marks removed and
// blanks kept; missing cells are empty.
QStringList tripGridHeaderTexts(const QString& headerLine);

// The stock on leaving port (after bunkering and port consumption) when the
// stock cell has a second line: stock above 0 and port fuel + bunker not 0.
std::optional<float> tripGridStockAfterPort(const TripWaypoint& w);

// The text of `column` for waypoint `w` shown in row `index` (1-based), in
// the locale's number format; the stock cell holds its second line after a
// "\n".
QString tripGridCellText(const TripWaypoint& w, int index, int column);

}  // namespace crv
