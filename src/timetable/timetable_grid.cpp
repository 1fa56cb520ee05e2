/*
 * Builds the table and day list grids from the open timetable (timetableHeader and timetableLegs)
 * and keeps the column widths of all three views in that header. A build sizes the grid with
 * ttNewGrid, applies widths and captions, then fills one row per port and a band row after it
 * where its record has a date-line distance. Each filled row carries its port number as row data,
 * negated on a band, and recolouring and row lookup go by that number. Widths must be defaulted
 * before they are applied, because a slot left at 0 hides its column.
 */
#include "timetable/timetable_grid.h"

#include "core/caption_breaks.h"

#include "timetable/leg_texts.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/twips.h"
#include "core/vb_dates.h"
#include "core/vb_numbers.h"
#include "timetable/leg_calculation.h"
#include "timetable/timetable_graphic_view.h"
#include "timetable/timetable_shift.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace crv {

namespace {

const ScheduleLeg* ttLegAt(int k)
{
    // Checks both the header's count and the records really held. Callers can therefore ask for
    // the neighbours p - 1 and p + 1 at either end and test for null instead of checking the range
    // themselves.
    if (k < 1 || k > timetableHeader.count || size_t(k) >= timetableLegs.size())
        return nullptr;
    return &timetableLegs[size_t(k)];
}

// Hands out a reference into the open timetable's header, so an assignment changes the stored
// width itself. The index is not checked here; the caller must keep it inside colWidths.
int16_t& ttWidthSlot(int index) { return timetableHeader.colWidths[size_t(index)]; }

// A grid for the table or the day list: one row per port and per date-line
// band of its leg below the fixed rows, in the views' font, words wrapped.
FlexGrid ttNewGrid(int fixedRows, int columns)
{
    // The row count must agree with the fill loops of buildTableView and buildDayListView, which
    // advance one row per port and one more per record with a date-line distance. Five ports with
    // one crossing under two fixed rows need 2 + 5 + 1 = 8 rows.
    const int n = std::max<int>(0, timetableHeader.count);
    int bands = 0;
    for (int i = 1; i <= n; ++i)
        if (const ScheduleLeg* l = ttLegAt(i); l && l->dateLineDist != 0)
            ++bands;
    FlexGrid g;
    g.fontName = QStringLiteral("Arial");
    g.fontPointSize = 9;
    g.wordWrap = true;
    g.resize(fixedRows + n + bands, columns);
    g.setFixedRows(fixedRows);
    return g;
}

// One column of a grid format string: "^" centred, "<" left, ">" right.
struct ttFormatColumn {
    QString text;
    int8_t alignment = flexGeneral;
};

std::vector<ttFormatColumn> ttParseFormat(const QString& format)
{
    std::vector<ttFormatColumn> out;
    // Empty segments still produce a column, so positions stay in step with the grid: "<A||^B"
    // gives A left, an empty column with general alignment, and B centred.
    for (const QString& part : format.split(QLatin1Char('|'))) {
        ttFormatColumn col;
        col.text = part;
        if (!part.isEmpty()) {
            const QChar a = part.front();
            if (a == QLatin1Char('^'))
                col.alignment = flexCentreCentre;
            else if (a == QLatin1Char('<'))
                col.alignment = flexLeftCentre;
            else if (a == QLatin1Char('>'))
                col.alignment = flexRightCentre;
            if (col.alignment != flexGeneral)
                col.text = part.mid(1);
        }
        out.push_back(col);
    }
    return out;
}

// A shown instant: weekday, short date and time, then the zone mark.
QString ttInstantText(double instant, int16_t utFlag)
{
    if (instant == emptyDate)
        return QStringLiteral("N/A");
    const QString date = shortDateFormat.isEmpty() ? shortDateMask() : shortDateFormat;
    const QString time = timeFormat.isEmpty() ? timeMask() : timeFormat;
    return formatDate(instant, QStringLiteral("ddd, ") + date + QLatin1Char(' ') + time) +
           (utFlag != 0 ? QStringLiteral(" UT") : QStringLiteral(" LT"));
}

// A number in a digit pattern; empty when it is no finite number.
QString ttNumber(double v, const char* pattern)
{
    if (!std::isfinite(v))
        return {};
    return formatNumber(v, QString::fromLatin1(pattern));
}

// Port 1 never counts as uncalculated, since no leg arrives there. From the first uncalculated
// port on, all later ports count too, as their times build on it.
bool ttRowUncalculated(int port, int firstUncalculated) { return port > 1 && port >= firstUncalculated; }

void ttColourPortRow(FlexGrid& g, int row, int port, int firstUncalculated)
{
    // Colouring starts at column 1, so the port number in column 0 keeps its own colour.
    const int32_t colour = ttRowUncalculated(port, firstUncalculated) ? rowColourUncalculated : rowColourCalculated;
    for (int c = 1; c < g.cols(); ++c)
        g.setBackColor(row, c, colour);
}

QString ttDayMonth(double t) { return formatDate(t, dayMonthFormat.isEmpty() ? dayMonthMask() : dayMonthFormat); }
QString ttTime(double t) { return formatDate(t, timeFormat.isEmpty() ? timeMask() : timeFormat); }
QString ttWeekday(double t) { return formatDate(t, QStringLiteral(" ddd")); }

}  // namespace

int firstUncalculatedPort()
{
    const int n = timetableHeader.count;
    // A port is judged by the leg that arrives at it, record p - 1. With 4 ports and record 2
    // uncalculated the result is 3, so rows 3 and 4 take the uncalculated colour.
    for (int p = 2; p <= n; ++p) {
        const ScheduleLeg* arriving = ttLegAt(p - 1);
        if (arriving && arriving->calculated == 0)
            return p;
    }
    // One past the last port means that none is uncalculated, so the test port >= result fails for
    // all real ports.
    return std::max(n, 0) + 1;
}

void setDefaultColumnWidths(TimetableView view)
{
    const int pixel = twipsPerPixel;
    // Anything narrower than one pixel counts as unset; wider values are the user's or the file's
    // and stay as they are.
    auto fill = [&](int slot, int def) {
        if (ttWidthSlot(slot) < pixel)
            ttWidthSlot(slot) = int16_t(def);
    };
    switch (view) {
    case TimetableView::Table: {
        const auto& defaults = tableDefaultWidths;
        const ScheduleLeg* first = ttLegAt(1);
        const ScheduleLeg* second = ttLegAt(2);
        // The first leg alone decides whether the sea and river columns get default widths: a
        // river speed in record 1, or a total distance in record 2 that differs from its sea
        // distance, say 120 against 100. With fewer than two ports they get them as well.
        const bool riverPart = timetableHeader.count < 2 || !first || !second || first->riverSpeed != 0 ||
                               second->legDist != second->seaDist;
        for (int i = 0; i < tableColumns; ++i) {
            // Column 8 defaults to a single pixel, not to its table entry, which keeps it narrow
            // but not hidden.
            if (i == 8)
                fill(i, pixel);
            else if (i >= 9 && i <= 12) {
                // Without a river part an unset slot stays as it is, and a 0 there makes
                // setTableLayout hide the column.
                if (riverPart)
                    fill(i, defaults[size_t(i)]);
            } else
                fill(i, defaults[size_t(i)]);
        }
        break;
    }
    case TimetableView::DayList: {
        for (int i = 0; i < dayListColumns; ++i)
            fill(dayListWidthSlot + i, dayListDefaultWidths[size_t(i)]);
        break;
    }
    case TimetableView::Graphic: {
        for (int i = 0; i < 6; ++i)
            fill(graphicWidthSlot + i, graphicDefaultWidths[size_t(i)]);
        break;
    }
    }
}

void storeColumnWidths(TimetableView view, const std::vector<int>& widths, int fixedCols)
{
    int first = tableWidthSlot;
    int count = int(widths.size());
    if (view == TimetableView::DayList)
        first = dayListWidthSlot;
    else if (view == TimetableView::Graphic) {
        first = graphicWidthSlot;
        // All day columns share one slot, so only the fixed columns and the first day column are
        // taken; more would spill into slots that belong to something else.
        count = std::min(count, fixedCols + 1);
    }
    for (int i = 0; i < count; ++i) {
        const int slot = first + i;
        if (slot < 0 || slot >= int(timetableHeader.colWidths.size()))
            break;
        const int w = widths[size_t(i)];
        // A width of 0 or less leaves the stored one untouched. The cap is applied before the
        // narrowing to 16 bits.
        if (w > 0)
            ttWidthSlot(slot) = int16_t(std::min(w, maxStoredColumnWidth));
    }
    // Widths just stored below one pixel are replaced by the defaults here.
    setDefaultColumnWidths(view);
}

int dayWidthAfterKey(int w, bool plus)
{
    if (plus) {
        if (w >= maxDayWidth)
            return w;
        const double step = w * 0.05;
        // The step is 5 percent but at least 20 twips: 360 would grow by 18, so it becomes 380,
        // while 600 becomes 630.
        const double next = step < 20 ? w + 20.0 : roundHalfEven(w + step);
        return int(std::min<double>(next, maxStoredColumnWidth));
    }
    if (w <= 20)
        return w;
    const double step = w * 0.05;
    // The same step downwards: 600 becomes 570 and 360 becomes 340.
    const double next = step < 20 ? w - 20.0 : roundHalfEven(w - step);
    // Never narrower than one pixel: a smaller width would be taken for
    // "not set" and replaced by the default at the rebuild.
    return int(std::max<double>(next, twipsPerPixel));
}

QString getDateLineText(int leg)
{
    const ScheduleLeg* l = ttLegAt(leg);
    if (!l)
        return {};
    const int64_t d = l->dateLineDist;
    // The sign chooses the wording and is dropped from the miles: -35 takes texts 2263 and 2264
    // and reads "35 sm ".
    const QString direction = resText(d > 0 ? 2261 : 2263);
    const QString dayChange = resText(d > 0 ? 2262 : 2264);
    const QString miles = QString::number(std::llabs(d)) + QStringLiteral(" sm ");
    // Only a crossing with a known day names the date, marked UT or LT by the arrival's flag;
    // otherwise a shorter sentence without a date is used.
    if (hasDateLineDay(*l)) {
        const QString mask = longDateFormat.isEmpty() ? longDateMask() : longDateFormat;
        return resText(2265) + formatDate(l->dateLineTime, mask) +
               (l->arrUT != 0 ? QStringLiteral(" UT ") : QStringLiteral(" LT ")) + resText(2266) + direction +
               resText(2267) + miles + dayChange;
    }
    return resText(2268) + direction + resText(2267) + miles + dayChange;
}

int getMinutesOfHours(double hours)
{
    if (!std::isfinite(hours) || std::fabs(hours) > 1e9)
        return 0;
    // The remainder keeps the sign of the span: 1.75 hours give 45, and -1.5 hours give -30.
    return int(spanWholeMinutes(hours) % 60);
}

QString hoursMinutesText(double hours)
{
    if (!std::isfinite(hours) || std::fabs(hours) > 1e9)
        return {};
    const long long total = std::abs(spanWholeMinutes(hours));
    // The sign is written separately because the whole hours of -0:30 are 0 and would lose it.
    // Requiring total > 0 keeps a tiny negative span from showing as "-0:00".
    const bool negative = hours < 0 && total > 0;
    return (negative ? QStringLiteral("-") : QString()) + QString::number(total / 60) + QLatin1Char(':') +
           QStringLiteral("%1").arg(int(total % 60), 2, 10, QLatin1Char('0'));
}

void setTableLayout(FlexGrid& g)
{
    // Has to run before the widths are read below, or unset columns would be hidden instead of
    // taking their defaults.
    setDefaultColumnWidths(TimetableView::Table);
    const std::vector<ttFormatColumn> cols = ttParseFormat(resText(2375));
    for (int c = 0; c < g.cols(); ++c) {
        if (size_t(c) < cols.size()) {
            // The format's padding was for a grid that could not align; its
            // words broken for a narrow column read whole on one line.
            g.setText(0, c, captionWithSoftBreaks(cols[size_t(c)].text.trimmed()));
            g.setColAlignment(c, cols[size_t(c)].alignment);
        }
        const int w = c < tableColumns ? ttWidthSlot(tableWidthSlot + c) : 0;
        g.setColWidth(c, std::max(0, w));
        g.setColHidden(c, w <= 0);
    }
}

void fillTableRow(FlexGrid& g, int row, int leg, bool dateLineRow, TimetableGridState& state)
{
    const int n = timetableHeader.count;
    const ScheduleLeg* rec = ttLegAt(leg);
    if (dateLineRow) {
        // The negative number marks a band, so recolourTableRows passes it over and gridRowOfPort
        // does not mistake it for the port's row.
        g.setRowData(row, -leg);
        g.setText(row, 0, QString::number(leg));
        const QString t = getDateLineText(leg);
        const int32_t colour = (rec && rec->dateLineDist >= 0) ? bandColourEastWest : bandColourWestEast;
        for (int c = 1; c < g.cols(); ++c) {
            g.setText(row, c, t);
            g.setBackColor(row, c, colour);
        }
        // The text was put into all cells from column 1 on so that they merge into one band;
        // column 0 keeps the leg number.
        g.mergeEqualAcross(row, 1);
        return;
    }
    const int p = leg;
    g.setRowData(row, p);
    // A refilled row starts from empty cells.
    for (int c = 0; c < g.cols(); ++c)
        g.setText(row, c, QString());
    g.setText(row, 0, QString::number(p));
    if (!rec)
        return;
    // A port's row needs three records: its own for the departure and speeds, the one before for
    // the arrival, and the one after for the distances of the leg that leaves here.
    const ScheduleLeg* before = ttLegAt(p - 1);
    const ScheduleLeg* after = ttLegAt(p + 1);
    g.setText(row, 1, rec->portName);
    g.setText(row, 2, std::isfinite(rec->timeShift) ? singleToLocaleText(rec->timeShift) : QString());
    g.setText(row, 3, rec->option);
    // Waiting time on arrival belongs to the leg that came in, waiting time before departure to
    // the port's own record.
    if (p > 1 && before)
        g.setText(row, 14, hoursMinutesText(before->arrWait) + QStringLiteral(" / ") + hoursMinutesText(rec->depWait));
    const int firstUncalc = firstUncalculatedPort();
    ttColourPortRow(g, row, p, firstUncalc);
    // Each uncalculated row overwrites the last one noted, so after several fills the latest port
    // remains.
    if (ttRowUncalculated(p, firstUncalc))
        state.uncalcFromLeg = p;
    if (p < n) {
        g.setText(row, 5, ttInstantText(legDeparture(*rec), rec->depUT));
        g.setText(row, 7, ttNumber(rec->meanSpeed, "0.00") + QLatin1Char(' '));
        // The split into sea and river speed needs the next record's distances; without that
        // record the stored speeds are shown.
        const ShownPartSpeeds parts = after ? shownPartSpeeds(*rec, *after) : ShownPartSpeeds{rec->seaSpeed, rec->riverSpeed};
        g.setText(row, 10, ttNumber(parts.sea, "0.00") + QLatin1Char(' '));
        g.setText(row, 12, ttNumber(parts.river, "0.00") + QLatin1Char(' '));
        g.setText(row, 8, std::isfinite(rec->tripSpeed) ? singleToLocaleText(rec->tripSpeed) : QString());
        const QString sail = hoursMinutesText(rec->sailHours);
        g.setText(row, 13, sail.isEmpty() ? QString() : sail + QLatin1Char(' '));
        if (after) {
            g.setText(row, 6, ttNumber(after->legDist, "0") + QLatin1Char(' '));
            g.setText(row, 9, ttNumber(after->seaDist, "0") + QLatin1Char(' '));
            // The river distance is not stored but is the total less the sea part: 120 and 100
            // show 20.
            g.setText(row, 11, ttNumber(double(after->legDist) - double(after->seaDist), "0") + QLatin1Char(' '));
        }
    }
    if (p > 1 && before)
        g.setText(row, 4, ttInstantText(legArrival(*before), before->arrUT));
}

void recolourTableRows(FlexGrid& g, int fromLeg)
{
    const int firstUncalc = firstUncalculatedPort();
    for (int r = g.fixedRows(); r < g.rows(); ++r) {
        const int p = g.rowData(r);
        // Bands hold negative row data and fail the first test, so they keep their own colours.
        // Cell texts are not touched.
        if (p > 0 && p >= fromLeg)
            ttColourPortRow(g, r, p, firstUncalc);
    }
}

FlexGrid buildTableView(TimetableGridState& state)
{
    const int n = std::max<int>(0, timetableHeader.count);
    FlexGrid g = ttNewGrid(2, tableColumns);
    g.setFixedCols(1);
    setTableLayout(g);
    // The row number is raised before each fill, so the first port lands in row 2, right below the
    // header.
    int r = 1;
    for (int i = 1; i <= n; ++i) {
        fillTableRow(g, ++r, i, false, state);
        if (const ScheduleLeg* l = ttLegAt(i); l && l->dateLineDist != 0)
            fillTableRow(g, ++r, i, true, state);
    }
    // Header: row 1 repeats row 0, then takes its own texts; equal texts
    // merge, down a column first, then along row 0.
    for (int c : {4, 5, 9, 10, 11, 12})
        for (int hr : {0, 1})
            g.setAlignment(hr, c, flexCentreCentre);
    // Columns 0 to 5 keep this copy and therefore merge with the caption above into one tall cell;
    // columns 6 to 14 are overwritten below.
    for (int c = 0; c < tableColumns; ++c)
        g.setText(1, c, g.text(0, c));
    g.setText(1, 6, QStringLiteral("(sm)"));
    g.setText(1, 7, QStringLiteral("(kn)"));
    g.setText(1, 8, QStringLiteral("(kn)"));
    // Columns 9 and 11 hold the sea and river distances, 10 and 12 the matching speeds, so each
    // pair shares its caption.
    g.setText(1, 9, resText(2372));
    g.setText(1, 11, resText(2372));
    g.setText(1, 10, resText(2373));
    g.setText(1, 12, resText(2373));
    g.setText(1, 13, QStringLiteral("(h:mm)"));
    g.setText(1, 14, resText(2370));
    for (int c = 0; c < tableColumns; ++c)
        g.mergeEqualDown(c, 0, 1);
    g.mergeEqualAcross(0);
    // With no ports only the two header rows exist, and the cursor falls back to row 1.
    g.currentRow = std::min(2, g.rows() - 1);
    g.currentCol = 1;
    // The row fills above may have noted a port; a full build ends with none noted.
    state.uncalcFromLeg = 0;
    return g;
}

void fillDayListRow(FlexGrid& g, int row, int leg, bool dateLineRow, const TimetableGridState& state)
{
    const int n = timetableHeader.count;
    const ScheduleLeg* rec = ttLegAt(leg);
    // The height goes back to one line first, because a refilled row may have had two lines
    // before.
    g.setRowHeight(row, state.minRowHeight);
    if (dateLineRow) {
        g.setRowData(row, -leg);
        const QString t = getDateLineText(leg);
        // The band's text is longer than the day list is wide: two lines.
        g.setRowHeight(row, state.minRowHeight * 2);
        g.setAlignment(row, 0, flexLeftCentre);
        const int32_t colour = (rec && rec->dateLineDist >= 0) ? bandColourEastWest : bandColourWestEast;
        for (int c = 0; c < g.cols(); ++c) {
            g.setText(row, c, t);
            g.setBackColor(row, c, colour);
        }
        g.mergeEqualAcross(row);
        return;
    }
    const int i = leg;
    g.setRowData(row, i);
    for (int c = 0; c < g.cols(); ++c)
        g.setText(row, c, QString());
    if (!rec)
        return;
    g.setText(row, 2, rec->portName);
    g.setText(row, 3, rec->option);
    const double dep = legDeparture(*rec);
    // The last port has no departure, so a date in its record is ignored and its day comes from
    // the arrival further down.
    const bool depSet = i < n && dep != emptyDate;
    if (depSet) {
        g.setText(row, 0, ttWeekday(dep));
        g.setText(row, 1, ttDayMonth(dep));
        g.setText(row, 5, ttTime(dep));
    }
    const ScheduleLeg* before = ttLegAt(i - 1);
    if (i > 1 && before) {
        const double arr = legArrival(*before);
        const bool arrSet = arr != emptyDate;
        if (arrSet)
            g.setText(row, 4, ttTime(arr));
        // Two lines when arrival and departure fall on different dates
        // (the whole date: the same day of another year is another day).
        if (i < n && arrSet && depSet && dateOnly(arr) != dateOnly(dep)) {
            // The upper line is the arrival, the lower one the departure. Arriving at 22:00 and
            // leaving at 06:00 the next day puts "22:00" and a break in column 4, and a break and
            // "06:00" in column 5, so each time stands beside its own day.
            const QString br = QStringLiteral("\r\n");
            g.setRowHeight(row, state.minRowHeight * 2);
            g.setText(row, 0, ttWeekday(arr) + br + ttWeekday(dep));
            g.setText(row, 1, ttDayMonth(arr) + br + ttDayMonth(dep));
            g.setText(row, 2, rec->portName + br);
            g.setText(row, 3, rec->option + br);
            g.setText(row, 4, ttTime(arr) + br);
            g.setText(row, 5, br + ttTime(dep));
        }
        if (i == n && arrSet) {
            g.setText(row, 0, ttWeekday(arr));
            g.setText(row, 1, ttDayMonth(arr));
        }
    }
}

FlexGrid buildDayListView(const TimetableGridState& state)
{
    const int n = std::max<int>(0, timetableHeader.count);
    FlexGrid g = ttNewGrid(3, dayListColumns);
    g.setFixedCols(0);
    setDefaultColumnWidths(TimetableView::DayList);
    const std::vector<ttFormatColumn> cols = ttParseFormat(resText(2379));
    const QString title = timetableHeader.title + QLatin1Char(' ');
    const QString description = timetableHeader.description + QLatin1Char(' ');
    for (int c = 0; c < dayListColumns; ++c) {
        // The slot was defaulted just above, so a column is hidden here only if its width is still
        // 0 or less.
        const int w = ttWidthSlot(dayListWidthSlot + c);
        g.setColWidth(c, std::max(0, w));
        g.setColHidden(c, w <= 0);
        if (size_t(c) < cols.size()) {
            g.setColAlignment(c, cols[size_t(c)].alignment);
            g.setText(2, c, cols[size_t(c)].text);
        }
        for (int r : {0, 1}) {
            g.setBackColor(r, c, titleBackColour);
            g.setForeColor(r, c, titleForeColour);
        }
        // Title and description go into all columns so that the merge below turns each row into
        // one wide cell.
        g.setText(0, c, title);
        g.setText(1, c, description);
    }
    // A title or description of blanks alone hides its row; the row stays in the grid, so ports
    // begin at row 3 either way.
    g.setRowHidden(0, trimBlanks(timetableHeader.title).isEmpty());
    g.setRowHidden(1, trimBlanks(timetableHeader.description).isEmpty());
    g.setAlignment(0, 0, flexLeftCentre);
    g.setFontSize(0, 0, float(g.fontPointSize + 2));
    g.setAlignment(1, 0, flexLeftCentre);
    g.setAlignment(2, 0, flexLeftCentre);
    // The caption pairs "Tag" and "Hafen" show as one header over their two
    // columns (the window splits them while the pointer is on that row).
    g.setText(2, 1, g.text(2, 0));
    // Copying the caption makes neighbours equal, which the merge needs; it must therefore come
    // before the loop below.
    g.setText(2, 3, g.text(2, 2));
    for (int r : {0, 1, 2})
        g.mergeEqualAcross(r);
    int r = 2;
    for (int i = 1; i <= n; ++i) {
        fillDayListRow(g, ++r, i, false, state);
        if (const ScheduleLeg* l = ttLegAt(i); l && l->dateLineDist != 0)
            fillDayListRow(g, ++r, i, true, state);
    }
    g.currentRow = std::min(3, g.rows() - 1);
    g.currentCol = 0;
    return g;
}

int gridRowOfPort(const FlexGrid& g, int leg)
{
    // Passing a negated leg finds that leg's date-line band; -1 means that no row carries the
    // number.
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        if (g.rowData(r) == leg)
            return r;
    return -1;
}

}  // namespace crv
