#include "printing/grid_export.h"

#include "core/error_report.h"
#include "core/interaction.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_folder.h"
#include "core/program_wide.h"
#include "core/rtf.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_dates.h"
#include "core/vb_numbers.h"
#include "printing/sheet_values.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace crv {

namespace {

// The longest text a sheet cell holds.
constexpr qsizetype maxCellText = 32767;

QColor colourOfBgr(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// How the export fills one sheet cell from a grid text.
class SheetFiller {
public:
    SheetFiller(const GridSnapshot& grid, SheetModel& sheet)
        : g_(grid), s_(sheet),
          locale_(localeDecimalSep() == QLatin1Char(',') ? QLocale::German : QLocale::English)
    {
    }

    // The cleaned text without its padding blanks (an empty grid cell stays
    // an empty sheet cell), taken as a spreadsheet takes a typed value: a
    // plain number in the locale's form ("-5,5", "320 ") becomes that
    // number, so the column's number format applies and the sheet can count
    // with it; anything else (names, dates the caller did not ask for) stays
    // text.
    void text(int32_t r, int32_t c, int32_t k, int32_t j)
    {
        if (r > s_.maxRow)
            return;
        const QString t = cellText(k, j);
        if (t.isEmpty())
            return;
        if (const std::optional<double> v = plainNumber(t))
            s_.setNumber(r, c, *v, t);
        else
            s_.setText(r, c, t);
    }
    // The same, always as text (cells formatted as text).
    void textAsIs(int32_t r, int32_t c, int32_t k, int32_t j)
    {
        if (r > s_.maxRow)
            return;
        if (const QString t = cellText(k, j); !t.isEmpty())
            s_.setText(r, c, t);
    }
    // The text as the grid holds it, without its padding blanks.
    void raw(int32_t r, int32_t c, const QString& t)
    {
        if (r > s_.maxRow)
            return;
        if (const QString tidy = withoutPadding(t).left(maxCellText); !tidy.isEmpty())
            s_.setText(r, c, tidy);
    }
    // A date, time of day or duration as the spreadsheet's value with the
    // number format that shows it as the grid does; any other text as text.
    void typed(int32_t r, int32_t c, int32_t k, int32_t j, const std::optional<TypedCell>& v)
    {
        if (r > s_.maxRow)
            return;
        if (!v)
            return text(r, c, k, j);
        s_.setNumber(r, c, v->value, cellText(k, j));
        s_.setNumberFormat(SheetRange::cell(r, c), v->numberFormat);
    }
    std::optional<TypedCell> instant(int32_t k, int32_t j, WeekdayNames names = WeekdayNames::Locale) const
    {
        return instantCell(g_.text(k, j), dateMask_, timeMask_, names);
    }
    std::optional<TypedCell> timeOfDay(int32_t k, int32_t j) const { return timeOfDayCell(g_.text(k, j), timeMask_); }
    std::optional<TypedCell> duration(int32_t k, int32_t j) const { return durationCell(g_.text(k, j)); }
    // A number by the locale's rules, in double precision; a text that is no
    // number is written as text.
    void number(int32_t r, int32_t c, int32_t k, int32_t j)
    {
        if (r > s_.maxRow)
            return;
        const QString t = g_.text(k, j).trimmed();
        // A plain number (nearly every cell) reads the same without the
        // locale's general parser, which also weighs group separators,
        // exponents and signs.
        std::optional<double> v = plainNumber(t);
        if (!v) {
            bool ok = false;
            const double d = locale_.toDouble(t, &ok);
            if (ok && std::isfinite(d))
                v = d;
        }
        if (v)
            s_.setNumber(r, c, *v, t);
        else
            text(r, c, k, j);
    }
    bool blank(int32_t k, int32_t j) const { return trimBlanks(g_.text(k, j)).isEmpty(); }

private:
    // A grid text cleaned of its line breaks and padding.
    QString cellText(int32_t k, int32_t j) const { return withoutPadding(cleanCellText(g_.text(k, j))).left(maxCellText); }
    // Blanks at the ends of every line, and empty lines at either end, go.
    static QString withoutPadding(const QString& text)
    {
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString& line : lines)
            line = trimBlanks(line);
        while (!lines.isEmpty() && lines.front().isEmpty())
            lines.removeFirst();
        while (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines.join(QLatin1Char('\n'));
    }
    // Blanks around an optional minus, digits and, after the locale's
    // decimal separator, more digits; nothing else.
    std::optional<double> plainNumber(const QString& text) const
    {
        const QString t = text.trimmed();
        const QChar sep = decimalPoint_;
        qsizetype i = t.startsWith(QLatin1Char('-')) ? 1 : 0;
        qsizetype digits = 0;
        bool point = false;
        for (; i < t.size(); ++i) {
            const QChar ch = t[i];
            if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                ++digits;
            else if (ch == sep && !point && digits > 0 && i + 1 < t.size())
                point = true;
            else
                return std::nullopt;
        }
        if (digits == 0 || digits > 15)
            return std::nullopt;
        // Digits, a sign and a point only: read straight, correctly rounded.
        char plain[24];
        qsizetype n = 0;
        for (const QChar ch : t)
            plain[n++] = ch == sep ? '.' : char(ch.unicode());
        double v = 0;
        const auto [end, error] = std::from_chars(plain, plain + n, v);
        return error == std::errc() && end == plain + n && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }

    const GridSnapshot& g_;
    SheetModel& s_;
    QLocale locale_;
    QChar decimalPoint_ = locale_.decimalPoint().front();
    QString dateMask_ = shortDateFormat.isEmpty() ? shortDateMask() : shortDateFormat;
    QString timeMask_ = timeFormat.isEmpty() ? timeMask() : timeFormat;
};

// A date-line band: one text in every column from `firstCol` on, which the
// window shows as one cell across the row. It is one merged cell in the
// sheet too, so it neither repeats in every cell nor widens every column.
void mergeBands(const GridSnapshot& g, SheetModel& s, int32_t firstRow, int32_t firstCol)
{
    for (int32_t k = firstRow; k < g.rows; ++k) {
        const QString band = g.text(k, firstCol);
        bool same = g.cols - firstCol > 1 && !trimBlanks(band).isEmpty();
        for (int32_t j = firstCol + 1; j < g.cols && same; ++j)
            same = g.text(k, j) == band;
        if (same)
            s.merge({k, firstCol + 1, k, g.cols});
    }
}

// Column widths from the longest text line of each column (cells merged
// across columns left out), as the spreadsheet's fitting would.
void fitColumns(SheetModel& sheet, int32_t cols)
{
    std::vector<qsizetype> longest(size_t(cols) + 1, 0);
    std::vector<SheetRange> wide;
    for (const SheetRange& m : sheet.merges())
        if (m.col2 > m.col1)
            wide.push_back(m);
    sheet.forEachValue([&](int32_t r, int32_t c, const SheetValue& v) {
        if (c < 1 || c > cols)
            return;
        if (std::any_of(wide.begin(), wide.end(), [&](const SheetRange& m) { return m.contains(r, c); }))
            return;
        for (const QString& line : v.text.split(QLatin1Char('\n')))
            longest[size_t(c)] = std::max(longest[size_t(c)], line.size());
    });
    for (int32_t c = 1; c <= cols; ++c)
        if (longest[size_t(c)] > 1)
            sheet.setColumnWidth(c, std::min<double>(255, double(longest[size_t(c)]) + 2));
}

void fillDayList(const GridSnapshot& g, SheetModel& s, SheetFiller& f)
{
    s.merge({1, 1, 1, g.cols});
    for (int32_t k = 1; k < g.rows; ++k)
        for (int32_t c = 1; c <= g.cols; ++c) {
            if (c == 2) {
                s.setNumberFormat(SheetRange::cell(k, c), QStringLiteral("@"));
                f.textAsIs(k, c, k, c - 1);
            } else if ((c == 5 || c == 6) && k >= 3) {
                f.typed(k, c, k, c - 1, f.timeOfDay(k, c - 1));  // arrival and departure times
            } else {
                f.text(k, c, k, c - 1);
            }
        }
    mergeBands(g, s, 3, 0);
}

void finishDayList(const GridSnapshot& g, SheetModel& s, SheetFiller& f)
{
    s.clear(2, 2);
    s.clear(2, 4);
    f.raw(1, 1, g.text(0, 0));
    s.setHAlign(SheetRange::cell(2, 3), HAlign::Left);
    s.setWrap({1, 1, 1, g.cols}, false);
    if (g.rows - 1 >= 3 && g.cols > 1)
        s.setVAlign({3, 1, g.rows - 1, g.cols - 1}, VAlign::Top);
}

void fillFuelTable(const GridSnapshot& g, SheetModel& s, SheetFiller& f)
{
    const int32_t rows = g.rows, cols = g.cols;
    for (int32_t r = 3; r <= rows - 2; r += 2)
        if (r < rows - 3)
            s.merge({r, 1, r + 1, 1});
    for (int32_t i = 1; i <= std::min(10, cols); ++i)
        s.merge({1, i, 2, i});
    const int32_t groups[3][2] = {{11, 14}, {15, 18}, {19, 21}};
    for (const auto& grp : groups)
        if (grp[0] <= cols)
            s.merge({1, grp[0], 1, std::min(grp[1], cols)});
    for (const int32_t c : {11, 15, 19})
        if (c <= cols)
            f.raw(1, c, g.text(0, c - 1));
    for (int32_t c = 1; c <= std::min(10, cols); ++c)
        f.text(1, c, 1, c - 1);
    for (int32_t c = 11; c <= cols; ++c)
        f.text(2, c, 1, c - 1);
    for (int32_t k = 3; k < rows; ++k)
        for (int32_t c = 1; c <= cols; ++c) {
            if ((c == 3 || (c >= 9 && c != 19)) && k >= 4 && !f.blank(k, c - 1)) {
                f.number(k, c, k, c - 1);
                continue;
            }
            if (c == 5) {
                f.typed(k, c, k, c - 1, f.instant(k, c - 1, WeekdayNames::Program));  // arrival or departure
            } else if (c == 6 || c == 7 || c == 19) {
                f.typed(k, c, k, c - 1, f.duration(k, c - 1));  // sailing, port and boiler hours
            } else {
                f.text(k, c, k, c - 1);
            }
        }
    const std::pair<int32_t, const char*> formats[] = {
        {3, "0.#"},    {9, "0"},      {10, "0.00"},  {11, "0"},     {12, "0.00"},  {13, "0.0"},
        {14, "0.00"},  {15, "0.0"},   {16, "0.000"}, {17, "0.000"}, {18, "0.000"}, {20, "0.000"},
        {21, "0.000"},
    };
    for (const auto& [c, fmt] : formats)
        if (c <= cols)
            s.setNumberFormat(SheetRange::column(c), QString::fromLatin1(fmt));
}

void finishFuelTable(const GridSnapshot& g, SheetModel& s)
{
    s.setHAlign(SheetRange::column(1), HAlign::Centre);
    s.setVAlign(SheetRange::column(1), VAlign::Centre);
    if (g.cols >= 3 && g.rows - 1 >= 1)
        s.setHAlign({1, 3, g.rows - 1, g.cols}, HAlign::Centre);
    s.setVAlign(SheetRange::row(1), VAlign::Centre);
}

void fillTimetable(const GridSnapshot& g, SheetModel& s, SheetFiller& f)
{
    for (int32_t k = 1; k < g.rows; ++k)
        for (int32_t c = 1; c <= g.cols; ++c) {
            if ((c == 8 || c == 9 || c == 11 || c == 13) && k >= 2 && !f.blank(k, c - 1))
                f.number(k, c, k, c - 1);
            else if ((c == 5 || c == 6) && k >= 2)
                f.typed(k, c, k, c - 1, f.instant(k, c - 1));  // arrival and departure
            else if (c == 14 && k >= 2)
                f.typed(k, c, k, c - 1, f.duration(k, c - 1));  // sailing time
            else
                f.text(k, c, k, c - 1);
        }
    // The date-line bands span every column but the number.
    mergeBands(g, s, 2, 1);
    const std::pair<int32_t, const char*> formats[] = {
        {1, "0"}, {3, "0.#"}, {7, "0"}, {8, "0.00"}, {9, "0.0000"}, {10, "0"}, {11, "0.00"}, {12, "0"}, {13, "0.00"},
    };
    for (const auto& [c, fmt] : formats)
        if (c <= g.cols)
            s.setNumberFormat(SheetRange::column(c), QString::fromLatin1(fmt));
    for (const int32_t j : {6, 7, 8, 11, 12, 13})
        if (j < g.cols)
            f.raw(1, j + 1, g.text(0, j));
}

void finishTimetable(const GridSnapshot& g, SheetModel& s, SheetFiller& f)
{
    const std::pair<int32_t, HAlign> aligns[] = {
        {14, HAlign::Right}, {15, HAlign::Centre}, {5, HAlign::Right}, {6, HAlign::Right}};
    for (const auto& [c, a] : aligns)
        if (c <= g.cols)
            s.setHAlign(SheetRange::column(c), a);
    s.setRowHeight(1, 2 * s.rowHeight(1));
    for (int32_t i = 7; i <= std::min(15, g.cols); ++i)
        f.raw(1, i, g.text(0, i - 1) + QLatin1Char(' ') + g.text(1, i - 1));
}

// Any other code leaves the alignment as it is.
std::optional<HAlign> alignmentOfCode(int32_t code)
{
    if (code >= 0 && code <= 2)
        return HAlign::Left;
    if (code >= 3 && code <= 5)
        return HAlign::Centre;
    if (code >= 6 && code <= 8)
        return HAlign::Right;
    return std::nullopt;
}

}  // namespace

void GridSnapshot::resize(int32_t rowCount, int32_t colCount)
{
    rows = std::max(0, rowCount);
    cols = std::max(0, colCount);
    const size_t n = size_t(rows) * size_t(cols);
    texts.assign(n, QString());
    alignments.assign(n, 0);
    backColors.assign(n, 0);
    foreColors.assign(n, 0);
}

QString cleanCellText(const QString& text)
{
    QString t = text;
    for (qsizetype p = t.indexOf(QLatin1String("\r\n")); p >= 0; p = t.indexOf(QLatin1String("\r\n"), p)) {
        // A pair that ends the text (trailing blanks aside; the length is
        // counted without the leading blanks too) becomes two blanks.
        const bool atEnd = p + 1 == trimBlanks(t).size() - 1;
        t.replace(p, 2, atEnd ? QStringLiteral("  ") : QStringLiteral(" \n"));
    }
    return t;
}

QString sheetNameFor(const QString& filePath)
{
    const QString name = getFileName(filePath);
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    if (name.trimmed().isEmpty() || name.size() > 31 || name.startsWith(QLatin1Char('\'')) ||
        name.endsWith(QLatin1Char('\'')))
        return {};
    for (const QChar ch : name)
        if (forbidden.contains(ch) || ch.unicode() < 0x20)
            return {};
    return name;
}

SheetModel buildSheet(const GridSnapshot& grid, ExcelExportMode mode, const QString& sheetName)
{
    SheetModel s;
    s.name = sheetName;
    SheetFiller f(grid, s);
    const int32_t cols = grid.cols;
    // The last sheet row that shows a grid row.
    const int32_t lastRow = grid.rows - 1;
    if (cols < 1 || lastRow < 1)
        return s;
    s.maxRow = lastRow;
    s.maxCol = cols;

    switch (mode) {
    case ExcelExportMode::DayList: fillDayList(grid, s, f); break;
    case ExcelExportMode::FuelTable: fillFuelTable(grid, s, f); break;
    case ExcelExportMode::TimetableTable: fillTimetable(grid, s, f); break;
    }

    // Columns fitted to their texts; the heading rows bold; wrapped texts in
    // the timetable.
    fitColumns(s, cols);
    s.setBold({1, 1, mode == ExcelExportMode::TimetableTable ? 1 : 2, cols}, true);
    if (mode == ExcelExportMode::TimetableTable)
        s.setWrap({1, 1, lastRow, cols}, true);

    switch (mode) {
    case ExcelExportMode::DayList: finishDayList(grid, s, f); break;
    case ExcelExportMode::FuelTable: finishFuelTable(grid, s); break;
    case ExcelExportMode::TimetableTable: finishTimetable(grid, s, f); break;
    }

    // The headings aligned as the grid's second row.
    for (int32_t c = 1; c <= cols; ++c) {
        const SheetRange head = SheetRange::cell(1, c);
        s.setVAlign(head, mode == ExcelExportMode::FuelTable ? VAlign::Centre : VAlign::Top);
        if (const std::optional<HAlign> a = alignmentOfCode(grid.alignment(1, c - 1)))
            s.setHAlign(head, *a);
    }

    // Every sheet row takes the colours of its own grid row (column 1).
    const int32_t firstColoured = mode == ExcelExportMode::TimetableTable ? 2 : 3;
    const int32_t colourCol = std::min(1, cols - 1);
    for (int32_t r = firstColoured; r <= lastRow; ++r) {
        const SheetRange row{r, 1, r, cols};
        const int32_t back = grid.backColor(r, colourCol);
        s.setFill(row, back == 0 ? std::nullopt : std::optional<QColor>(colourOfBgr(back)));
        s.setFontColor(row, colourOfBgr(grid.foreColor(r, colourCol)));
    }

    s.setBorders({1, 1, lastRow, cols}, colourOfBgr(grid.gridColor));

    if (mode == ExcelExportMode::FuelTable) {
        const CellFormat a1 = s.format(1, 1);
        const SheetRange first{1, 1, lastRow, 1};
        if (a1.fontColor)
            s.setFontColor(first, *a1.fontColor);
        s.setFill(first, a1.fill);
    }
    return s;
}

FileDialogRequest exportSaveRequest(ExcelExportMode mode, const QString& documentPath)
{
    FileDialogRequest request;
    request.title = resText(mode == ExcelExportMode::FuelTable ? 1197 : 1196);
    // The document's name with the workbook's extension, beside the document.
    const QString name = QFileInfo(getFileName(documentPath)).completeBaseName();
    request.fileName = (name.trimmed().isEmpty() ? QStringLiteral("Export") : name) + QStringLiteral(".xlsx");
    const QString folder = findPathIgnoringCase(getFolder(documentPath));
    request.directory = !getFolder(documentPath).isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
    request.filters = {QStringLiteral("Excel (*.xlsx)")};
    request.defaultSuffix = QStringLiteral("xlsx");
    request.overwritePrompt = true;
    return request;
}

ExportGridSources& exportGridSources() { return programWideRecord<ExportGridSources>(); }

QString gridToExcel(ExcelExportMode mode, const GridSnapshot* grid)
{
    if (!grid)
        return {};
    const std::optional<QString> chosen =
        userInteraction().saveFileName(exportSaveRequest(mode, timetableHeader.filePath));
    if (!chosen || chosen->trimmed().isEmpty())
        return {};
    const QString path = withDefaultSuffix(*chosen, QStringLiteral("xlsx"));
    const SheetModel sheet = buildSheet(*grid, mode, sheetNameFor(timetableHeader.filePath));
    try {
        writeXlsx(sheet, path);
    } catch (...) {
        // Nothing was written: the failure with its number and the file.
        reportException(std::current_exception(), mode == ExcelExportMode::FuelTable ? 1197 : 1196, path);
        return {};
    }
    // Without a spreadsheet program the user learns where the workbook is.
    if (!userInteraction().openDocument(path))
        showMessage(resText(3926).arg(rtfEscape(QDir::toNativeSeparators(path))), QStringLiteral("OO"), QString(),
                    QString(), resText(mode == ExcelExportMode::FuelTable ? 1197 : 1196), 0, QStringLiteral("0"), 1);
    return path;
}

void exportTimetableToExcel()
{
    const auto& sources = exportGridSources();
    const std::optional<GridSnapshot> grid = sources.timetableGrid ? sources.timetableGrid() : std::nullopt;
    if (!grid)
        return;
    const QString view = sources.timetableView ? sources.timetableView() : QString();
    gridToExcel(view.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 ? ExcelExportMode::DayList
                                                                             : ExcelExportMode::TimetableTable,
                &*grid);
}

void exportFuelTableToExcel()
{
    const auto& sources = exportGridSources();
    const std::optional<GridSnapshot> grid = sources.fuelGrid ? sources.fuelGrid() : std::nullopt;
    if (grid)
        gridToExcel(ExcelExportMode::FuelTable, &*grid);
}

}  // namespace crv
