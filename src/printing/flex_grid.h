// The record behind the timetable's and the fuel calculation's grids: a
// table of cells with fixed rows at the top and fixed columns at the left,
// texts, colours, alignments, bars, row data, spans and widths in twips.
// Builders fill it without widgets; the window shows it through
// FlexGridModel and a table view, the printouts and the spreadsheet export
// read it. Indexes count from 0 over the whole table, fixed rows and
// columns included.
#pragma once

#include "printing/grid_bar.h"
#include "printing/grid_export.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace crv {

// Cell alignment codes: horizontal left, centre, right times three, plus
// vertical top, centre, bottom (0 left top ... 8 right bottom); 9 general
// (numbers right, texts left; both vertically centred).
enum FlexAlign : int8_t {
    flexLeftTop = 0, flexLeftCentre = 1, flexLeftBottom = 2,
    flexCentreTop = 3, flexCentreCentre = 4, flexCentreBottom = 5,
    flexRightTop = 6, flexRightCentre = 7, flexRightBottom = 8,
    flexGeneral = 9,
};

// A colour value of -1 means none: the cell shows the grid's default (the
// fixed colour in fixed cells, white elsewhere; black text). Tooltips and
// bars, which few cells have, are kept beside the cells (FlexGrid::toolTip,
// FlexGrid::bars), so a large grid stays small.
struct GridCell {
    QString text;
    int32_t backColor = -1;   // 0x00BBGGRR or -1
    int32_t foreColor = -1;   // 0x00BBGGRR or -1
    int8_t alignment = -1;    // a FlexAlign, -1: the column's
    bool bold = false;
    float fontSize = 0;       // points; 0: the grid's
};

// A merged block: the cell at (row, col) covers rowSpan rows and colSpan
// columns.
struct GridSpan {
    int32_t row = 0;
    int32_t col = 0;
    int32_t rowSpan = 1;
    int32_t colSpan = 1;
    bool contains(int32_t r, int32_t c) const
    {
        return r >= row && r < row + rowSpan && c >= col && c < col + colSpan;
    }
    friend bool operator==(const GridSpan&, const GridSpan&) = default;
};

// Writes the cells of one row (cols() of them, fresh) when the row is first
// read: a grid of many rows shows only a few of them.
using GridRowFiller = std::function<void(int32_t row, GridCell* cells)>;

class FlexGrid {
public:
    // The standard colour of the fixed cells and of the grid lines.
    static constexpr int32_t fixedColor = 0xC8D0D4;   // (212, 208, 200)
    static constexpr int32_t gridLineColor = 0xC0C0C0;
    // The largest grid a build may ask for; larger sizes are cut to it.
    static constexpr int64_t maxCells = 8'000'000;

    FlexGrid() = default;
    FlexGrid(int32_t rows, int32_t cols) { resize(rows, cols); }

    // A fresh grid of that size: every cell, row data, width, height, span
    // and alignment cleared. Negative sizes count as 0; a grid of more than
    // maxCells cells keeps as many rows as fit.
    void resize(int32_t rows, int32_t cols);
    // Inserts an empty row before `index` (0 .. rows); row data, heights and
    // spans move with their rows (a span across the place grows by one).
    void insertRow(int32_t index);

    int32_t rows() const { return rows_; }
    int32_t cols() const { return cols_; }
    int32_t fixedRows() const { return fixedRows_; }
    int32_t fixedCols() const { return fixedCols_; }
    // Bounded by the grid's size.
    void setFixedRows(int32_t n);
    void setFixedCols(int32_t n);
    bool inside(int32_t r, int32_t c) const { return r >= 0 && r < rows_ && c >= 0 && c < cols_; }
    bool isFixed(int32_t r, int32_t c) const { return r < fixedRows_ || c < fixedCols_; }

    // Cells outside the grid read as an empty cell; writes to them are
    // ignored, so a builder that steps past the edge changes nothing.
    const GridCell& cell(int32_t r, int32_t c) const;
    GridCell* cellAt(int32_t r, int32_t c);
    // The cells of row r (cols() of them), or nullptr outside the grid.
    GridCell* rowAt(int32_t r);

    // Rows written later: the filler writes a deferred row's cells when any
    // of them is first read or changed (a copy of the grid shares the
    // filler); a row already holding cells is not deferred. Row data,
    // heights, spans, tooltips and bars are never deferred.
    // A new size or an inserted row ends the deferral (inserting first
    // writes every deferred row).
    void setRowFiller(GridRowFiller filler);
    void deferRow(int32_t r);
    bool rowDeferred(int32_t r) const { return r >= 0 && r < rows_ && deferred_[size_t(r)] != 0; }
    QString text(int32_t r, int32_t c) const { return cell(r, c).text; }
    void setText(int32_t r, int32_t c, const QString& t);
    void setText(int32_t r, int32_t c, QString&& t);
    void setBackColor(int32_t r, int32_t c, int32_t color);
    void setForeColor(int32_t r, int32_t c, int32_t color);
    void setAlignment(int32_t r, int32_t c, int8_t alignment);
    void setBold(int32_t r, int32_t c, bool bold);
    // Point size of one cell's text; 0 (or anything not above 0) the grid's.
    void setFontSize(int32_t r, int32_t c, float points);
    void setToolTip(int32_t r, int32_t c, const QString& tip);
    // A cell's tooltip and bars (empty when it has none).
    const QString& toolTip(int32_t r, int32_t c) const;
    const std::vector<GridBar>& bars(int32_t r, int32_t c) const;
    void addBar(int32_t r, int32_t c, const GridBar& bar);
    void clearBars(int32_t r, int32_t c);
    // The alignment a cell is shown with: its own, else its column's.
    int8_t effectiveAlignment(int32_t r, int32_t c) const;

    // Row data: one integer per row (0 unless set).
    int32_t rowData(int32_t r) const;
    void setRowData(int32_t r, int32_t value);

    // Column widths in twips (0 = the view's default width); a width below 0
    // counts as 0.
    int32_t colWidth(int32_t c) const;
    void setColWidth(int32_t c, int32_t twips);
    // Row heights in twips (0 = the grid's standard row height).
    int32_t rowHeight(int32_t r) const;
    void setRowHeight(int32_t r, int32_t twips);
    int8_t colAlignment(int32_t c) const;
    void setColAlignment(int32_t c, int8_t alignment);
    // Hidden rows and columns take no room in the view (their widths and
    // heights are kept for when they show again).
    bool rowHidden(int32_t r) const;
    bool anyRowHidden() const;
    void setRowHidden(int32_t r, bool hidden);
    bool colHidden(int32_t c) const;
    void setColHidden(int32_t c, bool hidden);

    // Merged blocks. addSpan refuses (returns false) a block of one cell,
    // one reaching outside the grid, or one overlapping an earlier block.
    bool addSpan(const GridSpan& span);
    // Room for that many blocks, for a builder that knows how many it adds.
    void reserveSpans(size_t count) { spans_.reserve(count); }
    const std::vector<GridSpan>& spans() const { return spans_; }
    // The block a cell belongs to, or a block of that cell alone.
    GridSpan spanAt(int32_t r, int32_t c) const;
    // Merges runs of equal, non-empty neighbouring texts: across row r from
    // column `first` on, or down column c from row `first` on (within
    // `last` when given). Cells already in a block stay as they are.
    void mergeEqualAcross(int32_t r, int32_t first = 0, int32_t last = -1);
    void mergeEqualDown(int32_t c, int32_t first = 0, int32_t last = -1);

    // Grid-wide look.
    QString fontName = QStringLiteral("Arial");
    double fontPointSize = 9;
    bool wordWrap = false;
    // How many columns the screen keeps in view at the left while the rest
    // scrolls sideways: the fixed ones, and more where a builder asks for
    // them (0: the fixed ones alone). Only the view reads it; the cells
    // stay what they are, and printouts and the export never read it.
    int32_t keptCols = 0;
    // The current cell the builder leaves (the view moves there).
    int32_t currentRow = 0;
    int32_t currentCol = 0;

    // What the spreadsheet export reads: texts, alignments and colours, the
    // fixed cells in the fixed colour.
    GridSnapshot toSnapshot() const;

private:
    size_t index(int32_t r, int32_t c) const { return size_t(r) * size_t(cols_) + size_t(c); }
    // Row r's cells, written first when deferred; empty while nothing in
    // the row was ever set.
    const std::vector<GridCell>& rowCells(int32_t r) const;
    void fillDeferredRows();

    int32_t rows_ = 0;
    int32_t cols_ = 0;
    int32_t fixedRows_ = 0;
    int32_t fixedCols_ = 0;
    // Cells row by row; a row is stored once something in it is set.
    mutable std::vector<std::vector<GridCell>> cells_;
    mutable std::vector<uint8_t> deferred_;
    std::shared_ptr<const GridRowFiller> filler_;
    std::vector<int32_t> rowData_;
    std::vector<int32_t> rowHeights_;
    std::vector<int32_t> colWidths_;
    std::vector<int8_t> colAlignments_;
    std::vector<uint8_t> rowHidden_;
    std::vector<uint8_t> colHidden_;
    std::map<size_t, QString> toolTips_;           // by cell index
    std::map<size_t, std::vector<GridBar>> bars_;  // by cell index
    std::vector<GridSpan> spans_;
    int32_t spanRowEnd_ = 0;   // the row below the lowest block
};

}  // namespace crv
