#include "fuel/fuel_table.h"

#include "core/caption_breaks.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_dates.h"
#include "core/vb_numbers.h"
#include "timetable/timetable_shift.h"

#include <QLatin1Char>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace crv {

namespace {

const ScheduleLeg& emptyFuelLeg()
{
    static const ScheduleLeg empty;
    return empty;
}

// Defaults of the width entries 0..29 (21 unused). The date column holds
// the widest date of either locale ("Wed, 30 Sep 2026 23:59 LT"), the chart's
// day the widest weekday name of either language, each with the cell's
// padding, as the timetable window's columns do.
constexpr std::array<int16_t, 30> kFuelWidthDefaults = {
    492, 1980, 645, 420, 2400, 945, 975, 1140, 840, 1140, 1050, 960, 1080, 1080, 1020, 975, 1080, 870, 945, 960, 1080,
    0,   1824, 1512, 1512, 768, 864, 864, 864, 360};

constexpr int kTitleIds[fuelTableCols] = {3310, 3311, 3312, 3313, 3314, 3318, 3319, 3320, 3316, 3317, 3321,
                                          3322, 3323, 3324, 3325, 3326, 3327, 3328, 3329, 3330, 3331};


// Columns 1..20 of the port and leg rows from `first` to `last` in the port
// colour or the leg colour. Rows not written yet take the plain colours
// when they are written, so painting those colours passes them by.
void paintDataRows(FlexGrid& g, int32_t first, int32_t last, int32_t portColor, int32_t legColor)
{
    const bool plain = portColor == fuelPortColor && legColor == fuelLegColor;
    for (int32_t r = first; r <= last && r < g.rows(); ++r) {
        const int32_t d = g.rowData(r);
        if (d == 0 || (plain && g.rowDeferred(r)))
            continue;
        const int32_t back = d > 0 ? portColor : legColor;
        for (int c = 1; c < fuelTableCols; ++c)
            g.setBackColor(r, c, back);
    }
}

}  // namespace

FuelView fuelViewFromCode(const QString& code)
{
    return code.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0 ? FuelView::Table : FuelView::Chart;
}

QString fuelViewCode(FuelView view) { return view == FuelView::Table ? QStringLiteral("T") : QStringLiteral("G"); }

FuelViewInput currentFuelViewInput()
{
    return FuelViewInput{fuelRows, fuelTableHeader.count, timetableLegs, generatorOptions, boilerOptions};
}

const ScheduleLeg& fuelViewLeg(const FuelViewInput& in, int k)
{
    return k >= 0 && size_t(k) < in.legs.size() ? in.legs[size_t(k)] : emptyFuelLeg();
}

int hoursToClock(double hours) { return std::abs(splitHours(hours).minutes); }

namespace {

// Writes the clock text of `hours` ("-h:mm") at `out`; returns the end.
char* writeClock(char* out, double hours)
{
    const HoursAndMinutes hm = splitHours(hours);
    const int minutes = std::abs(hm.minutes);
    if (hm.hours < 0 || hm.minutes < 0)
        *out++ = '-';
    out = std::to_chars(out, out + 20, std::abs(hm.hours)).ptr;
    *out++ = ':';
    *out++ = char('0' + minutes / 10);
    *out++ = char('0' + minutes % 10);
    return out;
}

// Writes the number text of `v` at `out` (48 characters at most) when it
// is finite and below 10^15; returns the end, or nullptr otherwise.
char* writeFuelNumber(char* out, double v, int decimals, QChar decimalSep);

}  // namespace

namespace {

// A clock cell: the clock text and a trailing space.
QString clockCell(double hours)
{
    char text[24];
    char* end = writeClock(text, hours);
    *end++ = ' ';
    return QString::fromLatin1(text, int(end - text));
}

}  // namespace

QString clockText(double hours)
{
    char text[24];
    return QString::fromLatin1(text, int(writeClock(text, hours) - text));
}

QString fuelNumberText(double v, int decimals, QChar decimalSep)
{
    decimals = std::clamp(decimals, 0, 3);
    char out[48];
    if (const char* end = writeFuelNumber(out, v, decimals, decimalSep))
        return QString::fromLatin1(out, int(end - out));
    static const QString patterns[4] = {QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00"),
                                        QStringLiteral("0.000")};
    return formatNumber(v, patterns[decimals], decimalSep,
                        decimalSep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
}

namespace {

char* writeFuelNumber(char* out, double v, int decimals, QChar decimalSep)
{
    decimals = std::clamp(decimals, 0, 3);
    if (!std::isfinite(v) || std::fabs(v) >= 1e15)
        return nullptr;
    // d.dddddddddddddde+xx: digit k weighs 10^(exp - k).
    char sci[32];
    const auto done = std::to_chars(sci, sci + sizeof sci, std::fabs(v), std::chars_format::scientific, 14);
    *done.ptr = 0;
    char digits[15];
    digits[0] = sci[0];
    std::memcpy(digits + 1, sci + 2, 14);
    const int exp = std::atoi(sci + 17);
    // The kept digits as a whole number of 10^-decimals, rounded on the next.
    char kept[40];
    int n = 0;
    const int keep = exp + decimals + 1;
    bool up = false;
    if (keep <= 0) {
        up = keep == 0 && digits[0] >= '5';
        kept[n++] = '0';
    } else {
        for (int k = 0; k < keep; ++k)
            kept[n++] = k < 15 ? digits[k] : '0';
        up = keep < 15 && digits[keep] >= '5';
    }
    if (up) {
        int k = n - 1;
        while (k >= 0 && kept[k] == '9')
            kept[k--] = '0';
        if (k >= 0) {
            ++kept[k];
        } else {
            std::memmove(kept + 1, kept, size_t(n));
            kept[0] = '1';
            ++n;
        }
    }
    // At least one integer digit.
    while (n < decimals + 1) {
        std::memmove(kept + 1, kept, size_t(n));
        kept[0] = '0';
        ++n;
    }
    const bool zero = std::all_of(kept, kept + n, [](char c) { return c == '0'; });
    int o = 0;
    if (v < 0 && !zero)
        out[o++] = '-';
    for (int k = 0; k < n; ++k) {
        if (k == n - decimals)
            out[o++] = char(decimalSep.unicode());
        out[o++] = kept[k];
    }
    return out + o;
}

// A number cell: the number's text and, when given, a trailing space.
QString fuelNumberCell(double v, int decimals, QChar decimalSep, bool space = false)
{
    char out[50];
    char* end = writeFuelNumber(out, v, decimals, decimalSep);
    if (!end)
        return space ? fuelNumberText(v, decimals, decimalSep) + QLatin1Char(' ')
                     : fuelNumberText(v, decimals, decimalSep);
    if (space)
        *end++ = ' ';
    return QString::fromLatin1(out, int(end - out));
}

}  // namespace



namespace {

// The date cells' mask and locale, taken once for a whole table. The
// weekday is named in the program's language, the date and time follow the
// system's masks.
struct FuelDateFormat {
    QString mask = shortDateFormat + QLatin1Char(' ') + timeFormat;
    QLocale locale;

    QString text(double date, bool ut) const
    {
        if (date == emptyDate)
            return QStringLiteral("N/A");
        QString s = programWeekdayName(date) + QStringLiteral(", ") + formatDate(date, mask, locale);
        s += ut ? QLatin1String(" UT") : QLatin1String(" LT");
        return s;
    }
};

}  // namespace

QString fuelDateText(double date, bool ut) { return FuelDateFormat{}.text(date, ut); }

// ---------------------------------------------------------------- widths

void ensureFuelColumnWidths(FuelColumnWidths& widths, FuelView view, double twipsPerPixel)
{
    const int first = view == FuelView::Table ? 0 : fuelChartWidthBase;
    const int last = view == FuelView::Table ? fuelTableCols - 1 : fuelDayWidthEntry;
    const bool pixelKnown = std::isfinite(twipsPerPixel) && twipsPerPixel > 0;
    for (int i = first; i <= last; ++i)
        if (!pixelKnown || widths[size_t(i)] < twipsPerPixel)
            widths[size_t(i)] = kFuelWidthDefaults[size_t(i)];
}

void storeFuelColumnWidths(FuelColumnWidths& widths, FuelView gridView, const std::vector<int32_t>& gridWidths,
                           int fixedCols, double twipsPerPixel)
{
    const int lastCol = gridView == FuelView::Table ? fuelTableCols - 1 : fixedCols;
    const int base = gridView == FuelView::Table ? 0 : fuelChartWidthBase;
    for (int c = 0; c <= lastCol && size_t(c) < gridWidths.size(); ++c) {
        const size_t entry = size_t(base + c);
        const int32_t w = gridWidths[size_t(c)];
        if (entry < widths.size() && w >= 1 && w <= 32767)
            widths[entry] = int16_t(w);
    }
    ensureFuelColumnWidths(widths, gridView, twipsPerPixel);
}

int shownDayWidth(int stored, double twipsPerPixel) { return 5.0 * twipsPerPixel > stored ? 370 : stored; }

int dayWidthMinus(int stored, double twipsPerPixel)
{
    const int w = shownDayWidth(stored, twipsPerPixel);
    const int smallest = int(std::ceil(5.0 * twipsPerPixel));
    if (w <= smallest)
        return stored;
    const double step = w * 0.05 < 20 ? 20.0 : roundHalfEven(w * 0.05);
    return std::max(smallest, int(w - step));
}

int dayWidthPlus(int stored, double twipsPerPixel)
{
    const int w = shownDayWidth(stored, twipsPerPixel);
    if (w >= fuelMaxDayWidth)
        return stored;
    const double step = w * 0.05 < 20 ? 20.0 : roundHalfEven(w * 0.05);
    return int(std::min<double>(w + step, 32767));
}

// ---------------------------------------------------------------- table

namespace {

// What the two rows of port p show, taken from the input when the table is
// built.
struct FuelTablePort {
    FuelPortFigures f;
    QString name;
    QString option;
    float timeShift = 0;
    double departure = 0;      // this port's leg
    bool departureUT = false;
    bool arrives = false;      // from port 2 on: the leg before
    double arrival = 0;
    bool arrivalUT = false;
};

// Port p's figures and texts written into x, a port as new.
void fillFuelTablePort(FuelTablePort& x, const FuelViewInput& in, int p)
{
    const ScheduleLeg& leg = fuelViewLeg(in, p);
    x.f = fuelPortFigures(in.rows, in.count, in.legs, in.generator, in.boiler, p);
    x.name = size_t(p) < in.rows.size() ? in.rows[size_t(p)].portName : QString();
    x.option = leg.option;
    x.timeShift = leg.timeShift;
    x.departure = legDeparture(leg);
    x.departureUT = leg.depUT != 0;
    if (p > 1) {
        const ScheduleLeg& before = fuelViewLeg(in, p - 1);
        x.arrives = true;
        x.arrival = legArrival(before);
        x.arrivalUT = before.arrUT != 0;
    }
}

FuelTablePort fuelTablePort(const FuelViewInput& in, int p)
{
    FuelTablePort x;
    fillFuelTablePort(x, in, p);
    return x;
}

// The diesel generators' columns 14 to 17: power, tonnes a day, fuel and
// work, in a port row and in a leg row alike.
void writeGeneratorTexts(GridCell* cells, double power, double perDay, double fuel, double work, QChar sep)
{
    cells[14].text = fuelNumberText(power, 1, sep);
    cells[15].text = fuelNumberText(perDay, 3, sep);
    cells[16].text = fuelNumberText(fuel, 3, sep);
    cells[17].text = fuelNumberText(work, 2, sep);
}

// The texts of the port row of p (cells 0 to 20).
void writePortTexts(GridCell* cells, int p, const FuelTablePort& x, const FuelDateFormat& dates, QChar sep)
{
    const FuelPortFigures& f = x.f;
    cells[0].text = QString::number(p);
    cells[1].text = x.name;
    cells[2].text = singleToLocaleText(x.timeShift, sep);
    cells[3].text = x.option;
    {
        char waits[56];
        char* end = writeClock(waits, f.arrivalWait);
        std::memcpy(end, " / ", 3);
        end = writeClock(end + 3, f.departureWait);
        cells[7].text = QString::fromLatin1(waits, int(end - waits));
    }
    if (f.inPort) {
        cells[6].text = clockCell(f.portHours);
        cells[18].text = clockCell(f.boilerHours);
        cells[19].text = fuelNumberText(f.boilerPerDay, 3, sep);
        cells[20].text = fuelNumberText(f.boilerFuel, 3, sep);
        writeGeneratorTexts(cells, f.aePortPower, f.aePortPerDay, f.aePortFuel, f.aePortWork, sep);
    }
    if (x.arrives)
        cells[4].text = dates.text(x.arrival, x.arrivalUT);
}

// The texts of the leg row of p, for a port with a leg.
void writeLegTexts(GridCell* cells, int p, const FuelTablePort& x, const FuelDateFormat& dates, QChar sep)
{
    const FuelPortFigures& f = x.f;
    if (!f.hasLeg)
        return;
    cells[0].text = QString::number(p);
    cells[4].text = dates.text(x.departure, x.departureUT);
    cells[5].text = clockCell(f.sailHours);
    cells[8].text = fuelNumberCell(f.distance, 0, sep, true);
    cells[9].text = fuelNumberCell(f.speed, 2, sep, true);
    cells[10].text = fuelNumberText(f.mePower, 0, sep);
    cells[11].text = fuelNumberText(f.mePerDay, 2, sep);
    cells[12].text = fuelNumberText(f.meFuel, 1, sep);
    cells[13].text = fuelNumberText(f.cylinderOil, 2, sep);
    writeGeneratorTexts(cells, f.aeSeaPower, f.aeSeaPerDay, f.aeSeaFuel, f.aeSeaWork, sep);
}

// A table's ports (index p) and its formats, kept for the rows written
// when they are first shown.
struct FuelTableRows {
    std::vector<FuelTablePort> ports;
    FuelDateFormat dates;
    QChar sep = localeDecimalSep();
};

// Writes a data row whole: its colours (every column centred but the port
// name of a port row, which stands at the left) and its texts.
void fillFuelDataRow(const FuelTableRows& t, int32_t row, GridCell* cells)
{
    // Port p in row 2p + 1, its leg in row 2p + 2.
    const int p = (row - 1) / 2;
    if (p < 1 || size_t(p) >= t.ports.size())
        return;
    const bool portRow = row == fuelPortRow(p);
    const int32_t back = portRow ? fuelPortColor : fuelLegColor;
    for (int c = 1; c < fuelTableCols; ++c)
        cells[c].backColor = back;
    if (portRow) {
        cells[1].alignment = flexLeftCentre;
        writePortTexts(cells, p, t.ports[size_t(p)], t.dates, t.sep);
    } else {
        writeLegTexts(cells, p, t.ports[size_t(p)], t.dates, t.sep);
    }
}

}  // namespace

void fillFuelTableRow(FlexGrid& g, const FuelViewInput& in, int p)
{
    if (p < 1 || p > in.count || g.cols() < fuelTableCols)
        return;
    const FuelTablePort x = fuelTablePort(in, p);
    const FuelDateFormat dates;
    const QChar sep = localeDecimalSep();
    const int32_t R = fuelPortRow(p);
    g.setRowData(R, p);
    if (GridCell* cells = g.rowAt(R))
        writePortTexts(cells, p, x, dates, sep);
    if (x.f.hasLeg) {
        g.setRowData(R + 1, -p);
        if (GridCell* cells = g.rowAt(R + 1))
            writeLegTexts(cells, p, x, dates, sep);
    }
}

void writeFuelSums(FlexGrid& g, int32_t row, const FuelTotals& s)
{
    const QChar sep = localeDecimalSep();
    g.setText(row, 5, clockCell(s.sailHours));
    g.setText(row, 6, clockCell(s.portHours));
    g.setText(row, 18, clockCell(s.boilerHours));
    g.setText(row, 8, fuelNumberCell(s.distance, 0, sep, true));
    g.setText(row, 12, fuelNumberText(s.meFuel, 1, sep));
    g.setText(row, 13, fuelNumberText(s.cylinderOil, 2, sep));
    g.setText(row, 16, fuelNumberText(s.aeFuel, 3, sep));
    g.setText(row, 17, fuelNumberText(s.aeWork, 2, sep));
    g.setText(row, 20, fuelNumberText(s.boilerFuel, 3, sep));
}

FlexGrid buildFuelTable(const FuelViewInput& in, const FuelColumnWidths& widths)
{
    const int n = std::max(0, in.count);
    FlexGrid g;
    // Without ports only the header rows.
    g.resize(n > 0 ? 2 * int32_t(n) + 4 : fuelTableFixedRows, fuelTableCols);
    g.setFixedRows(fuelTableFixedRows);
    g.setFixedCols(1);
    // The names stay in view beside the numbers while the figures scroll
    // sideways: each row keeps its port, and the totals and marking rows
    // their captions.
    g.keptCols = 2;
    g.fontName = QStringLiteral("Arial");
    g.fontPointSize = 9;
    g.wordWrap = true;
    for (int c = 0; c < fuelTableCols; ++c) {
        g.setColWidth(c, widths[size_t(c)]);
        g.setColAlignment(c, flexCentreCentre);
    }

    // The figures of every port now; the texts of a data row when it is
    // first shown, printed or exported.
    auto rows = std::make_shared<FuelTableRows>();
    rows->ports.reserve(size_t(n) + 1);
    rows->ports.emplace_back();
    FuelTotals totals;
    for (int p = 1; p <= n; ++p) {
        FuelTablePort& x = rows->ports.emplace_back();
        fillFuelTablePort(x, in, p);
        addFuelFigures(totals, x.f);
        const int32_t R = fuelPortRow(p);
        g.setRowData(R, p);
        g.deferRow(R);
        if (p < n)
            g.deferRow(R + 1);
        if (x.f.hasLeg)
            g.setRowData(R + 1, -p);
    }
    g.setRowFiller([rows](int32_t row, GridCell* cells) { fillFuelDataRow(*rows, row, cells); });

    // Titles: each column's title in all three header rows, the group names
    // over the engine columns in row 0.
    for (int c = 0; c < fuelTableCols; ++c) {
        const QString title = captionWithWholeWords(resText(kTitleIds[c]));
        for (int r = 0; r < fuelTableFixedRows; ++r)
            g.setText(r, c, title);
    }
    for (int c = 10; c < fuelTableCols; ++c)
        g.setText(0, c, resText(c < 14 ? 3350 : c < 18 ? 3351 : 3352));
    g.mergeEqualAcross(0);
    for (int c = 0; c < fuelTableCols; ++c)
        g.mergeEqualDown(c, 0, fuelTableFixedRows - 1);
    // Each port number covers its port row and its leg row.
    g.reserveSpans(g.spans().size() + size_t(std::max(0, n - 1)));
    for (int p = 1; p < n; ++p)
        g.addSpan(GridSpan{fuelPortRow(p), 0, 2, 1});

    g.currentRow = std::min(int32_t(fuelTableFixedRows), g.rows() - 1);
    g.currentCol = 1;
    if (n < 1)
        return g;
    const int32_t totalsRow = fuelTotalsRow(n);
    const int32_t marking = fuelMarkingRow(n);
    // The number column of the two last rows keeps the general alignment.
    g.setAlignment(totalsRow, 0, flexGeneral);
    g.setAlignment(marking, 0, flexGeneral);
    g.setAlignment(totalsRow, 1, flexLeftCentre);
    g.setAlignment(marking, 1, flexLeftCentre);
    for (int c = 1; c < fuelTableCols; ++c)
        g.setBackColor(totalsRow, c, fuelTotalsColor);
    g.setText(totalsRow, 1, resText(3340));
    g.setText(marking, 1, resText(3341));
    writeFuelSums(g, totalsRow, totals);
    return g;
}

// ---------------------------------------------------------------- marking

FuelTotals fuelTableRowSums(const FlexGrid& g, const FuelViewInput& in, int32_t fromRow, int32_t toRow)
{
    FuelTotals s;
    const int n = in.count;
    if (n < 1)
        return s;
    const int32_t lastData = std::min(fuelPortRow(n), g.rows() - 1);
    const int32_t a = std::clamp(std::min(fromRow, toRow), int32_t(fuelTableFixedRows), lastData);
    const int32_t b = std::clamp(std::max(fromRow, toRow), int32_t(fuelTableFixedRows), lastData);
    for (int32_t r = a; r <= b; ++r) {
        const int32_t d = g.rowData(r);
        if (d == 0)
            continue;
        const FuelPortFigures f = fuelPortFigures(in.rows, n, in.legs, in.generator, in.boiler, std::abs(d));
        if (d > 0) {
            s.portHours += shownSpanHours(f.portHours);
            s.aeFuel += f.aePortFuel;
            s.aeWork += f.aePortWork;
            s.boilerHours += shownSpanHours(f.boilerHours);
            s.boilerFuel += f.boilerFuel;
        } else {
            s.sailHours += shownSpanHours(f.sailHours);
            s.distance += f.distance;
            s.meFuel += f.meFuel;
            s.cylinderOil += f.cylinderOil;
            s.aeFuel += f.aeSeaFuel;
            s.aeWork += f.aeSeaWork;
        }
    }
    return s;
}

bool markFuelTableRows(FlexGrid& g, const FuelViewInput& in, FuelMarking& state, int32_t currentRow,
                       int32_t selectionEndRow)
{
    const int n = in.count;
    const int32_t span = std::abs(currentRow - selectionEndRow);
    if (n < 1 || (span == state.lastSpan && !state.shown)) {
        state.lastSpan = span;
        return false;
    }
    paintDataRows(g, fuelTableFixedRows, fuelPortRow(n), fuelPortColor, fuelLegColor);
    const int32_t marking = fuelMarkingRow(n);
    if (span > 0) {
        const int32_t lastData = fuelPortRow(n);
        const int32_t a = std::clamp(std::min(currentRow, selectionEndRow), int32_t(fuelTableFixedRows), lastData);
        const int32_t b = std::clamp(std::max(currentRow, selectionEndRow), int32_t(fuelTableFixedRows), lastData);
        paintDataRows(g, a, b, fuelPortMarkColor, fuelLegMarkColor);
        writeFuelSums(g, marking, fuelTableRowSums(g, in, a, b));
        state.shown = true;
    } else {
        for (int c : {5, 6, 8, 12, 13, 16, 17, 18, 20})
            g.setText(marking, c, QString());
        state.shown = false;
    }
    state.lastSpan = span;
    return true;
}

}  // namespace crv
