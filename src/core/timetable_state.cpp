/*
 * Holds the open timetable's legs and fuel rows, reads and writes a fuel row through one field
 * list, and converts time spans and view codes. Both vectors are used from index 1, so they start,
 * and are reset, with two blank elements rather than none.
 */
#include "core/timetable_state.h"
#include "core/vb_dates.h"

#include "core/record_archive.h"

#include <cmath>

namespace crv {

std::vector<ScheduleLeg> timetableLegs(2);
int16_t currentLeg = 0;
std::vector<FuelRow> fuelRows(2);

namespace {

template <class Io, class R>
void visitFuelRow(Io& io, R& row)
{
    // Reader and writer share this order, so changing it changes the stored form of a row.
    io(row.departure);
    io(row.arrival);
    io(row.sailHours);
    io(row.meTonsPerDay);
    io(row.mePower);
    io(row.cylinderOil);
    io(row.legHours);
    io(row.aeSeaRate);
    io(row.aePortRate);
    io(row.reefers);
    io(row.coolingPower);
    io(row.remark);
    io(row.spareLong);
    io(row.boilerFuel);
    io(row.portFrom);
    io(row.portTo);
    io(row.portName);
    io(row.portHours);
    io(row.distance);
    io(row.speed);
}

}  // namespace

CRV_RECORD_IO(FuelRow, visitFuelRow, writeFuelRow, readFuelRow)

HoursAndMinutes splitHours(double hours)
{
    // Both parts come from one total, so they cannot disagree. Division and remainder round
    // towards zero: -90 minutes give -1 and -30.
    const long long total = spanWholeMinutes(hours);
    return {int(total / 60), int(total % 60)};
}

int minutesPart(double hours)
{
    return splitHours(hours).minutes;
}

TimetableView timetableViewFromCode(const QString& code)
{
    if (code.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0)
        return TimetableView::Table;
    if (code.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
        return TimetableView::DayList;
    return TimetableView::Graphic;
}

QString timetableViewCode(TimetableView view)
{
    switch (view) {
    case TimetableView::Table: return QStringLiteral("T");
    case TimetableView::DayList: return QStringLiteral("S");
    case TimetableView::Graphic: break;
    }
    // An unknown code is read as the graphic view, so it comes back from here as "G".
    return QStringLiteral("G");
}

void resetTimetableState()
{
    timetableLegs.assign(2, ScheduleLeg{});
    currentLeg = 0;
    fuelRows.assign(2, FuelRow{});
}

}  // namespace crv
