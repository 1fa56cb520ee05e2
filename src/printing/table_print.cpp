/*
 * Holds what a printed table consists of: body and header cells, footer, column widths, alignments
 * and merge marks, which the drawing code reads row by row and column by column. A change of the
 * number of rows, columns or header rows replaces this storage with a blank one, so the sizes must
 * be set before the contents. Setters built on writeAll() and writeColumns() take a negative index
 * as the whole row, column or table, while getters and merge marks fail on it. parseCellBar()
 * turns the bar text of a cell into fractions and a colour when the cell is drawn.
 */
#include "printing/table_print.h"

#include "printing/grid_bar.h"

#include "core/failure.h"
#include "core/vb_numbers.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace crv {

namespace {

[[noreturn]] void failSubscript()
{
    throw Failure(FailureNo::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

[[noreturn]] void failPropertyValue()
{
    throw Failure(FailureNo::InvalidPropertyValue, QStringLiteral("Invalid property value"));
}

}  // namespace

clsTablePrint::clsTablePrint()
{
    redimStorage(rows_, cols_, headerRows_);
    // Negative means that no colour was chosen; the first drawing then stores the standard one.
    headerBackColor_ = -1;
}

// ---- dimensions ----

clsTablePrint::Storage clsTablePrint::makeStorage(int32_t rows, int32_t cols, int32_t headerRows, bool withFooter)
{
    // Counted in 64 bits, since 100000 rows by 100000 columns would overflow 32. A footer row is
    // counted even when there is none.
    const int64_t cells = int64_t(rows) * cols + int64_t(headerRows) * cols + cols;
    if (cells > maxCells || int64_t(rows) > maxCells || int64_t(headerRows) > maxCells)
        throw Failure(FailureNo::OutOfMemory, QStringLiteral("Table too large: %1 x %2 cells").arg(rows).arg(cols));
    try {
        Storage st;
        if (rows > 0)
            st.body.resize(size_t(rows) * size_t(cols));
        st.colAlignment.assign(size_t(cols), 0);
        st.header.resize(size_t(headerRows) * size_t(cols));
        st.colWidth.resize(size_t(cols));
        st.mergeCol.assign(size_t(cols), 0);
        st.mergeHeaderCol.assign(size_t(cols), 0);
        st.mergeRow.assign(size_t(std::max(rows, 0)), 0);
        st.mergeHeaderRow.assign(size_t(headerRows), 0);
        // Without a footer these vectors stay empty, and access to a single footer column fails in
        // checkCol().
        if (withFooter) {
            st.footerText.resize(size_t(cols));
            st.footerFont.resize(size_t(cols));
        }
        // 15 twips are 1/96 inch, so real widths must be set before printing.
        fillArray(st.colWidth, 15.0f);
        return st;
    } catch (const std::bad_alloc&) {
        throw Failure(FailureNo::OutOfMemory, QStringLiteral("Out of memory"));
    } catch (const std::length_error&) {
        throw Failure(FailureNo::OutOfMemory, QStringLiteral("Out of memory"));
    }
}

void clsTablePrint::redimStorage(int32_t rows, int32_t cols, int32_t headerRows)
{
    // Built completely before any member changes: when this throws, the old table with its sizes
    // and contents is still whole. Sizes and vectors must change together, as every cell index
    // depends on cols_.
    Storage st = makeStorage(rows, cols, headerRows, hasFooter_);
    rows_ = rows;
    cols_ = cols;
    headerRows_ = headerRows;
    s_ = std::move(st);
}

template <typename T, typename V>
void clsTablePrint::fillArray(std::vector<T>& storage, const V& value)
{
    std::fill(storage.begin(), storage.end(), T(value));
}

void clsTablePrint::setHeaderRows(int32_t value)
{
    if (value <= 0)
        failPropertyValue();
    // Clears the table even when the value is the present one, as nothing compares them.
    redimStorage(rows_, cols_, value);
}

void clsTablePrint::setRows(int32_t value)
{
    // Zero rows are allowed, unlike zero columns or header rows; such a table prints without a
    // body.
    if (value < 0)
        failPropertyValue();
    redimStorage(value, cols_, headerRows_);
}

void clsTablePrint::setCols(int32_t value)
{
    if (value <= 0)
        failPropertyValue();
    redimStorage(rows_, value, headerRows_);
}

// ---- element access ----

void clsTablePrint::checkCol(int32_t col, size_t size) const
{
    // Also serves the row marks, with the row as col. The size comes from the vector itself, so an
    // empty footer vector rejects any column.
    if (col < 0 || size_t(col) >= size)
        failSubscript();
}

clsTablePrint::BodyCell& clsTablePrint::bodyCell(int32_t row, int32_t col)
{
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        failSubscript();
    // With 4 columns, row 2 and column 1 give index 9. TablePainter reads the cells by the same
    // formula.
    return s_.body[size_t(row) * size_t(cols_) + size_t(col)];
}

const clsTablePrint::BodyCell& clsTablePrint::bodyCell(int32_t row, int32_t col) const
{
    // Shares the range check with the other overload; the cell is handed out as const again.
    return const_cast<clsTablePrint*>(this)->bodyCell(row, col);
}

const clsTablePrint::HeaderCell& clsTablePrint::headerCell(int32_t row, int32_t col) const
{
    if (row < 0 || row >= headerRows_ || col < 0 || col >= cols_)
        failSubscript();
    return s_.header[size_t(row) * size_t(cols_) + size_t(col)];
}

template <typename Cell, typename F>
void clsTablePrint::writeAll(std::vector<Cell>& cells, int32_t rowCount, int32_t Row, int32_t Col, F&& set)
{
    // Check the whole address first, so that a failing write changes nothing.
    if ((Row >= 0 && Row >= rowCount) || (Col >= 0 && Col >= cols_))
        failSubscript();
    // A negative index covers the whole range. In a table of 3 rows and 4 columns, row -1 with
    // column 2 writes cells 2, 6 and 10. In a table without rows, row -1 writes nothing and does
    // not fail.
    const int32_t r0 = Row < 0 ? 0 : Row, r1 = Row < 0 ? rowCount - 1 : Row;
    const int32_t c0 = Col < 0 ? 0 : Col, c1 = Col < 0 ? cols_ - 1 : Col;
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c)
            set(cells[size_t(r) * size_t(cols_) + size_t(c)]);
}

template <typename T, typename V>
void clsTablePrint::writeColumns(std::vector<T>& storage, int32_t Col, const V& value)
{
    // Filling an empty vector does nothing, so without a footer a negative column is accepted
    // silently, whereas column 0 fails.
    if (Col < 0) {
        fillArray(storage, value);
        return;
    }
    checkCol(Col, storage.size());
    storage[size_t(Col)] = T(value);
}

PictureRef clsTablePrint::PictureMatrix(int32_t Row, int32_t Col) const { return bodyCell(Row, Col).picture; }

void clsTablePrint::setPictureMatrix(int32_t Row, int32_t Col, const PictureRef& picture)
{
    writeAll(s_.body, rows_, Row, Col, [&](BodyCell& c) { c.picture = picture; });
}

QString clsTablePrint::FooterText(int32_t Col) const
{
    checkCol(Col, s_.footerText.size());
    return s_.footerText[size_t(Col)];
}

void clsTablePrint::setFooterText(int32_t Col, const QString& text) { writeColumns(s_.footerText, Col, text); }

FontRef clsTablePrint::FooterFont(int32_t Col) const
{
    checkCol(Col, s_.footerFont.size());
    return s_.footerFont[size_t(Col)];
}

void clsTablePrint::setFooterFont(int32_t Col, const FontRef& font) { writeColumns(s_.footerFont, Col, font); }

int32_t clsTablePrint::ColAlignment(int32_t Col) const
{
    checkCol(Col, s_.colAlignment.size());
    return s_.colAlignment[size_t(Col)];
}

void clsTablePrint::setColAlignment(int32_t Col, int32_t format) { writeColumns(s_.colAlignment, Col, format); }

FontRef clsTablePrint::HeaderFont(int32_t Row, int32_t Col) const { return headerCell(Row, Col).font; }

void clsTablePrint::setHeaderFont(int32_t Row, int32_t Col, const FontRef& font)
{
    writeAll(s_.header, headerRows_, Row, Col, [&](HeaderCell& c) { c.font = font; });
}

QString clsTablePrint::HeaderText(int32_t Row, int32_t Col) const { return headerCell(Row, Col).text; }

void clsTablePrint::setHeaderText(int32_t Row, int32_t Col, const QString& text)
{
    writeAll(s_.header, headerRows_, Row, Col, [&](HeaderCell& c) { c.text = text; });
}

// Row 0 stands for the column, so this fails when the table has no rows, and it does not show
// fonts set differently further down.
FontRef clsTablePrint::ColFont(int32_t Col) const { return FontMatrix(0, Col); }

void clsTablePrint::setColFont(int32_t Col, const FontRef& font) { setFontMatrix(-1, Col, font); }

bool clsTablePrint::MergeHeaderRow(int32_t Row) const
{
    checkCol(Row, s_.mergeHeaderRow.size());
    return s_.mergeHeaderRow[size_t(Row)];
}

void clsTablePrint::setMergeHeaderRow(int32_t Row, bool v)
{
    checkCol(Row, s_.mergeHeaderRow.size());
    s_.mergeHeaderRow[size_t(Row)] = v;
}

bool clsTablePrint::MergeHeaderCol(int32_t Col) const
{
    checkCol(Col, s_.mergeHeaderCol.size());
    return s_.mergeHeaderCol[size_t(Col)];
}

void clsTablePrint::setMergeHeaderCol(int32_t Col, bool v)
{
    checkCol(Col, s_.mergeHeaderCol.size());
    s_.mergeHeaderCol[size_t(Col)] = v;
}

bool clsTablePrint::MergeRow(int32_t Row) const
{
    checkCol(Row, s_.mergeRow.size());
    return s_.mergeRow[size_t(Row)];
}

void clsTablePrint::setMergeRow(int32_t Row, bool v)
{
    checkCol(Row, s_.mergeRow.size());
    s_.mergeRow[size_t(Row)] = v;
}

bool clsTablePrint::MergeCol(int32_t Col) const
{
    checkCol(Col, s_.mergeCol.size());
    return s_.mergeCol[size_t(Col)];
}

void clsTablePrint::setMergeCol(int32_t Col, bool v)
{
    checkCol(Col, s_.mergeCol.size());
    s_.mergeCol[size_t(Col)] = v;
}

QString clsTablePrint::TextMatrix(int32_t Row, int32_t Col) const { return bodyCell(Row, Col).text; }

void clsTablePrint::setTextMatrix(int32_t Row, int32_t Col, const QString& text)
{
    writeAll(s_.body, rows_, Row, Col, [&](BodyCell& c) { c.text = text; });
}

QString clsTablePrint::CellBalken(int32_t Row, int32_t Col) const { return bodyCell(Row, Col).bar; }

void clsTablePrint::setCellBalken(int32_t Row, int32_t Col, const QString& bar)
{
    // Just both indexes negative together mean the whole table. A single negative one goes on to
    // bodyCell() and fails there.
    if (Row < 0 && Col < 0) {
        for (auto& c : s_.body)
            c.bar = bar;
        return;
    }
    bodyCell(Row, Col).bar = bar;
}

// The reference points into the storage, so it must not be kept across a change of the table's
// size.
const std::vector<GridBar>& clsTablePrint::CellSpans(int32_t Row, int32_t Col) const
{
    return bodyCell(Row, Col).spans;
}

void clsTablePrint::setCellSpans(int32_t Row, int32_t Col, std::vector<GridBar> spans)
{
    // Replaces the spans of one cell instead of adding to them; negative indexes fail.
    bodyCell(Row, Col).spans = std::move(spans);
}

FontRef clsTablePrint::FontMatrix(int32_t Row, int32_t Col) const { return bodyCell(Row, Col).font; }

void clsTablePrint::setFontMatrix(int32_t Row, int32_t Col, const FontRef& font)
{
    writeAll(s_.body, rows_, Row, Col, [&](BodyCell& c) { c.font = font; });
}

int32_t clsTablePrint::TextColor(int32_t Row, int32_t Col) const { return bodyCell(Row, Col).textColor; }

void clsTablePrint::setTextColor(int32_t Row, int32_t Col, int32_t color)
{
    // Keeps the lowest 24 bits, so -1 is stored as 16777215.
    writeAll(s_.body, rows_, Row, Col, [&](BodyCell& c) { c.textColor = color & 0xFFFFFF; });
}

float clsTablePrint::ColWidth(int32_t Col) const
{
    checkCol(Col, s_.colWidth.size());
    return s_.colWidth[size_t(Col)];
}

void clsTablePrint::setColWidth(int32_t Col, float width) { writeColumns(s_.colWidth, Col, width); }

// ---- bars ----

CellBar parseCellBar(const QString& bar)
{
    CellBar b;
    // Exactly -1 is passed on as the mark for the cell's own edge. Other values are limited to 0
    // to 1: 1.5 becomes 1, -0.5 becomes 0, and NaN or infinity becomes 0.
    const auto fraction = [](double v) { return v == -1.0 ? -1.0 : std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0); };
    // The text has fixed positions: the start in characters 0 to 8, the end in 10 to 18 and the
    // colour from 20 to 29. Characters 9 and 19 are not read.
    b.start = fraction(val(bar.mid(0, 9)));
    b.end = fraction(val(bar.mid(10, 9)));
    const QString colour = bar.mid(20, 10).trimmed();
    // One of the first nine colour characters must be non-blank; otherwise the colour that CellBar
    // starts with remains.
    if (!colour.isEmpty() && !bar.mid(20, 9).trimmed().isEmpty()) {
        bool ok = false;
        const qlonglong c = colour.toLongLong(&ok);
        // Text that is not a whole number, or lies outside 0 to 16777215, gives the default bar
        // colour instead of failing.
        b.color = ok && c >= 0 && c <= 0xFFFFFF ? int32_t(c) : clsTablePrint::defaultBarColor;
    }
    return b;
}

}  // namespace crv
