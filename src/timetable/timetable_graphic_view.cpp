/*
 * Lays out the timetable's calendar as a grid, for the header and legs passed in or, through the
 * short overload, for the open timetable. The first departure and the unbroken run of arrivals fix
 * the calendar's span, and the span fixes the number of columns before any cell is filled.
 * Captions and widths come first, then the week headers with the Sunday tint, the port rows, the
 * date-line tint, which has to follow the Sundays to win over them, and the stay bars. Port p sits
 * in grid row p + 1, below the two header rows.
 */
#include "timetable/timetable_graphic_view.h"

#include "core/settings_state.h"
#include "core/strings.h"
#include "core/timetable_state.h"
#include "core/vb_dates.h"
#include "core/vb_numbers.h"
#include "timetable/timetable_shift.h"

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

// The layout text's segments: an alignment mark and the column's title.
void applyGraphicLayoutText(FlexGrid& g, const QString& layout, bool titles)
{
    // Segments beyond the fixed columns are ignored, and a column without a segment is left as it
    // is. A segment without a mark is left-centred and keeps its whole text.
    const QStringList segments = layout.split(QLatin1Char('|'));
    for (int32_t c = 0; c < graphicFixedCols && c < segments.size(); ++c) {
        QString s = segments[c];
        int8_t align = flexLeftCentre;
        if (s.startsWith(QLatin1Char('<'))) {
            s.remove(0, 1);
        } else if (s.startsWith(QLatin1Char('>'))) {
            align = flexRightCentre;
            s.remove(0, 1);
        } else if (s.startsWith(QLatin1Char('^'))) {
            align = flexCentreCentre;
            s.remove(0, 1);
        }
        // The alignment is set on each call but the title only on request, because a view rebuilt
        // in place takes its titles from other texts.
        g.setColAlignment(c, align);
        if (titles)
            g.setText(0, c, s);
    }
}

QString calendarMomentText(double moment, bool ut)
{
    if (moment == emptyDate)
        return QString();
    return formatDate(moment, dayMonthFormat + QLatin1Char(' ') + timeFormat) + QLatin1Char(' ') +
           (ut ? QStringLiteral("UT") : QStringLiteral("LT"));
}

QString wholeNumberText(float v)
{
    if (!std::isfinite(v) || std::fabs(v) > 1e15f)
        return QString();
    // Ties go to the even neighbour before the number is formatted: 12.5 shows as 12 and 13.5 as
    // 14.
    return formatNumber(roundHalfEven(double(v)), QStringLiteral("0"));
}

QString speedText(float v)
{
    if (!std::isfinite(v) || std::fabs(v) > 1e15f)
        return QString();
    return formatSingle(v, QStringLiteral("0.00"));
}

int32_t widthOrDefault(int16_t stored, int16_t fallback, int twipsPerPixel)
{
    // With 15 twips to the pixel a stored 14 gives the fallback and 15 is kept. The floor of 1
    // makes 0 and negative widths count as unset whatever the pixel size.
    return stored < std::max(1, twipsPerPixel) ? fallback : stored;
}

}  // namespace

PortStay portStay(const std::vector<ScheduleLeg>& legs, int port, int count)
{
    PortStay s;
    if (port < 1 || port > count || size_t(port) >= legs.size())
        return {emptyDate, emptyDate};
    // No record describes an arrival at port 1, so its stay opens at midnight of the departure
    // day.
    if (port == 1) {
        const double dep = legDeparture(legs[1]);
        s.arrival = dep == emptyDate ? emptyDate : dateOnly(dep);
    } else {
        s.arrival = legArrival(legs[size_t(port) - 1]);
    }
    if (port == count) {
        const double arr = port > 1 ? legArrival(legs[size_t(port) - 1]) : emptyDate;
        // Midnight of the arrival day plus 86399000 ms is 23:59:59 of that day. A timetable of one
        // port has no arriving leg, so its departure stays empty and no bar is drawn.
        s.departure = arr == emptyDate ? emptyDate : msecsToDate(dateToMsecs(dateOnly(arr)) + 86399000);
    } else {
        s.departure = legDeparture(legs[size_t(port)]);
    }
    return s;
}

GraphicView buildGraphicView(const DocumentHeader& header, const std::vector<ScheduleLeg>& legs, bool entering,
                             int twipsPerPixel)
{
    GraphicView v;
    // The count is held to the records present (element 0 is unused), so the loops below can index
    // legs[1] to legs[count] whatever the header says.
    const int count = std::clamp<int>(header.count, 0, int(legs.empty() ? 0 : legs.size() - 1));

    // The legs with an arrival, up to the first without one; the last
    // arrival taken ends the calendar.
    int usable = 0;
    double endDate = emptyDate;
    // Ports number one more than the legs between them, hence count - 1. Stopping at the first gap
    // keeps an arrival behind it from stretching the calendar.
    for (int i = 1; i <= count - 1; ++i) {
        const double arr = legArrival(legs[size_t(i)]);
        if (arr == emptyDate || !isCalendarDate(arr))
            break;
        usable = i;
        endDate = arr;
    }
    const double firstDeparture = count >= 1 ? legDeparture(legs[1]) : emptyDate;
    // Both ends are needed for a span; without them the calendar keeps its default layout and no
    // day is tinted or barred for a date.
    if (usable > 0 && firstDeparture != emptyDate)
        v.calendar = CalendarLayout::spanning(firstDeparture, endDate);
    if (!v.calendar.hasStart)
        usable = 0;
    const int32_t days = v.calendar.days;

    FlexGrid& g = v.grid;
    g.resize(count + graphicFixedRows, days + graphicFixedCols);
    g.setFixedRows(graphicFixedRows);
    g.setFixedCols(graphicFixedCols);
    g.wordWrap = false;
    g.fontName = QStringLiteral("Arial");
    g.fontPointSize = 9;

    // Fixed columns: titles, units, widths.
    applyGraphicLayoutText(g, resText(2335), entering);
    if (!entering) {
        const int titles[graphicFixedCols] = {2337, 2339, 2341, 2343, 2344};
        for (int32_t c = 0; c < graphicFixedCols; ++c)
            g.setText(0, c, resText(titles[c]));
    }
    g.setText(1, 3, QStringLiteral("(kn) "));
    g.setText(1, 4, QStringLiteral("(sm) "));
    for (int32_t c = 0; c < graphicFixedCols; ++c)
        g.setColWidth(c, widthOrDefault(header.colWidths[size_t(graphicWidthIndex + c)],
                                        graphicDefaultWidths[size_t(c)], twipsPerPixel));
    // One slot serves all day columns, so they share a single width.
    const int32_t dayWidth = widthOrDefault(header.colWidths[graphicDayWidthIndex], graphicDefaultWidths[5], twipsPerPixel);
    for (int32_t d = 0; d < days; ++d) {
        g.setColWidth(graphicFixedCols + d, dayWidth);
        g.setColAlignment(graphicFixedCols + d, flexLeftBottom);
    }

    // Weeks: the label in every column of the week, the weekday names, the
    // Sundays tinted in every port row.
    const QString weekPrefix = resText(2345);
    QString weekdays[7];
    for (int k = 0; k < 7; ++k)
        weekdays[k] = resText(2347 + k);
    for (int32_t w = 0; w < v.calendar.weeks(); ++w) {
        const QString label = weekPrefix + QString::number(v.calendar.weekNumber(w));
        for (int32_t k = 0; k < 7; ++k) {
            // The Wednesday (k = 2) of the second week (w = 1) lands in column 5 + 7 + 2 = 14.
            const int32_t col = graphicFixedCols + w * 7 + k;
            if (col >= graphicFixedCols + days)
                break;
            g.setText(0, col, label);
            g.setText(1, col, weekdays[k]);
            // Weeks start on Monday, so k = 6 is the Sunday.
            if (k == 6) {
                for (int port = 1; port <= count; ++port)
                    g.setBackColor(port + 1, col, calendarSundayColor);
            }
        }
    }

    // Port rows.
    CalendarYears years;
    bool haveYear = false;
    for (int i = 1; i <= count; ++i) {
        const int32_t row = i + 1;
        const ScheduleLeg& leg = legs[size_t(i)];
        g.setText(row, 0, leg.portName);
        // The arrival comes from the record before, while the distance sailed to this port is held
        // in the port's own record.
        if (i >= 2) {
            const ScheduleLeg& before = legs[size_t(i) - 1];
            const double arr = legArrival(before);
            g.setText(row, 1, calendarMomentText(arr, before.arrUT != 0));
            g.setText(row, 4, wholeNumberText(leg.legDist));
            // Years are gathered only once port 1 has supplied the first one, so without a valid
            // first departure the heading shows its plain text.
            if (haveYear && arr != emptyDate && isCalendarDate(arr))
                years.see(dateYear(arr));
        }
        if (i < count) {
            const double dep = legDeparture(leg);
            g.setText(row, 2, calendarMomentText(dep, leg.depUT != 0));
            g.setText(row, 3, speedText(leg.meanSpeed));
            if (i == 1 && dep != emptyDate && isCalendarDate(dep)) {
                years.first = dateYear(dep);
                haveYear = true;
            }
        }
    }
    g.setText(1, 1, haveYear ? years.text(resText(2356)) : resText(2356));

    if (v.calendar.hasStart) {
        // Date-line days, over the Sundays' tint.
        for (int i = 1; i <= count; ++i) {
            const ScheduleLeg& leg = legs[size_t(i)];
            if (leg.dateLineDist == 0 || !isSetCalendarDate(leg.dateLineTime))
                continue;
            const int64_t day = v.calendar.dayIndex(leg.dateLineTime);
            // A crossing outside the days shown has no column to tint; going on would write
            // outside the day columns.
            if (day < 0 || day >= days)
                continue;
            const int32_t color = leg.dateLineDist < 0 ? dateLineWestColor : dateLineEastColor;
            for (int port = 1; port <= count; ++port)
                g.setBackColor(port + 1, graphicFixedCols + int32_t(day), color);
        }
        // Stays: every leg with an arrival draws its ports; the last port
        // too when every leg has one.
        const int drawn = usable == count - 1 ? count : usable;
        // With 4 ports and arrivals on legs 1 and 2 only, usable is 2 and ports 1 and 2 get bars.
        // Once leg 3 arrives too, usable equals count - 1 and port 4 is drawn as well.
        for (int i = 1; i <= drawn; ++i) {
            const PortStay s = portStay(legs, i, count);
            if (s.arrival == emptyDate || s.departure == emptyDate)
                continue;
            for (const StayPiece& p : stayPieces(v.calendar, s.arrival, s.departure))
                g.addBar(i + 1, graphicFixedCols + p.day, GridBar{p.start, p.end, 0, stayBarColor});
        }
    }

    // Equal neighbours in the header rows merge (the weeks' labels).
    for (int32_t r = 0; r < graphicFixedRows; ++r) {
        // Fixed and day columns merge separately, so no header cell can run across the border
        // between them.
        g.mergeEqualAcross(r, 0, graphicFixedCols - 1);
        g.mergeEqualAcross(r, graphicFixedCols);
    }
    v.dayWidthSeen = g.colWidth(graphicFixedCols);
    return v;
}

GraphicView buildGraphicView(bool entering, int twipsPerPixel)
{
    return buildGraphicView(timetableHeader, timetableLegs, entering, twipsPerPixel);
}

}  // namespace crv
