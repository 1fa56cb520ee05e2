/*
 * Keeps a table of cells sparsely: a row's vector is either empty or exactly cols_ cells long.
 * Reads pass through rowCells(), which runs the filler on a deferred row first; writes pass
 * through rowAt(), which also gives an empty row its cells. Tooltips and bars lie outside the rows
 * in maps keyed by row * cols_ + col, so moving rows means renumbering those keys. Sizing comes
 * first, since resize() discards contents, deferrals and blocks. Merged blocks never overlap, and
 * spanRowEnd_ lets addSpan() skip the search when blocks arrive from the top down.
 */
#include "printing/flex_grid.h"

#include <algorithm>

namespace crv {

namespace {

// The static object lets cell() hand out a reference even where no cell is stored.
const GridCell& emptyGridCell()
{
    static const GridCell empty;
    return empty;
}

// The export's alignment codes are the grid's, with "general" as left centre.
int32_t snapshotAlignment(int8_t a)
{
    // Only 0 to 8 pass through; flexGeneral (9) becomes 1, left centre.
    return (a < 0 || a > 8) ? int32_t(flexLeftCentre) : int32_t(a);
}

}  // namespace

void FlexGrid::resize(int32_t rows, int32_t cols)
{
    rows = std::max(0, rows);
    cols = std::max(0, cols);
    // The product is taken in 64 bits, as it can exceed an int32_t. 3,000,000 rows of 4 columns
    // are cut to 8,000,000 / 4 = 2,000,000 rows.
    if (cols > 0 && int64_t(rows) * cols > maxCells)
        rows = int32_t(maxCells / cols);
    // Must follow the row cut: with more columns than maxCells the division above gives 0 rows,
    // and only then are the columns cut. A 1 by 9,000,000 request ends as 0 by 8,000,000.
    if (rows == 0 && int64_t(cols) > maxCells)
        cols = int32_t(maxCells);
    rows_ = rows;
    cols_ = cols;
    // Rows start as empty vectors, so a large grid costs little until its cells are written.
    cells_.assign(size_t(rows), {});
    deferred_.assign(size_t(rows), 0);
    filler_.reset();
    rowData_.assign(size_t(rows), 0);
    rowHeights_.assign(size_t(rows), 0);
    colWidths_.assign(size_t(cols), 0);
    colAlignments_.assign(size_t(cols), flexGeneral);
    rowHidden_.assign(size_t(rows), 0);
    colHidden_.assign(size_t(cols), 0);
    toolTips_.clear();
    bars_.clear();
    spans_.clear();
    spanRowEnd_ = 0;
    fixedRows_ = std::min(fixedRows_, rows_);
    fixedCols_ = std::min(fixedCols_, cols_);
    // The inner max keeps the upper bound at 0 for an empty grid; std::clamp is undefined when its
    // upper bound lies below the lower.
    currentRow = std::clamp(currentRow, 0, std::max(0, rows_ - 1));
    currentCol = std::clamp(currentCol, 0, std::max(0, cols_ - 1));
}

void FlexGrid::insertRow(int32_t index)
{
    // An index equal to rows_ appends at the bottom. An insertion that would pass maxCells is
    // ignored.
    if (index < 0 || index > rows_ || int64_t(rows_ + 1) * cols_ > maxCells)
        return;
    // The filler counts rows from the top: every deferred row is written
    // before the rows below move.
    fillDeferredRows();
    cells_.insert(cells_.begin() + index, std::vector<GridCell>());
    deferred_.insert(deferred_.begin() + index, 0);
    rowData_.insert(rowData_.begin() + index, 0);
    rowHeights_.insert(rowHeights_.begin() + index, 0);
    rowHidden_.insert(rowHidden_.begin() + index, 0);
    // Tooltips and bars at or below the new row move down one row.
    const size_t moved = size_t(index) * size_t(cols_);
    // Rebuilds a map with its keys moved. With 5 columns and a new row 3, moved is 15, so the
    // tooltip of row 3, column 2 goes from key 17 to 22. Adding the same amount to every key from
    // moved on keeps their order, which is why the end is the right hint.
    auto shift = [&](auto& table) {
        std::remove_reference_t<decltype(table)> next;
        for (auto& [k, v] : table)
            next.emplace_hint(next.end(), k >= moved ? k + size_t(cols_) : k, std::move(v));
        table = std::move(next);
    };
    shift(toolTips_);
    shift(bars_);
    ++rows_;
    // A block starting at or below the new row moves down; one that starts above and reaches past
    // it grows. A block covering rows 2 to 4 becomes rows 2 to 5 for index 3, but stays unchanged
    // for index 5, just below it.
    for (GridSpan& s : spans_) {
        if (s.row >= index)
            ++s.row;
        else if (s.row + s.rowSpan > index)
            ++s.rowSpan;
    }
    if (spanRowEnd_ > index)
        ++spanRowEnd_;
}

void FlexGrid::setFixedRows(int32_t n) { fixedRows_ = std::clamp(n, 0, rows_); }
void FlexGrid::setFixedCols(int32_t n) { fixedCols_ = std::clamp(n, 0, cols_); }

// Const, yet it may write: cells_ and deferred_ are mutable so that a plain read can fill a
// deferred row. The caller must have checked r.
const std::vector<GridCell>& FlexGrid::rowCells(int32_t r) const
{
    std::vector<GridCell>& row = cells_[size_t(r)];
    if (deferred_[size_t(r)]) {
        // Cleared before the filler runs, so a filler that reads its own row from this grid
        // doesn't start itself again.
        deferred_[size_t(r)] = 0;
        row.assign(size_t(cols_), GridCell());
        if (filler_ && *filler_)
            (*filler_)(r, row.data());
    }
    return row;
}

void FlexGrid::fillDeferredRows()
{
    for (int32_t r = 0; r < rows_; ++r)
        rowCells(r);
    // No row is deferred any more, so the filler and whatever it holds can go.
    filler_.reset();
}

void FlexGrid::setRowFiller(GridRowFiller filler)
{
    // Copies of the grid share this one filler but have their own deferred flags, so it can run
    // for the same row once in each copy. Whatever it refers to must live until the last deferred
    // row is written.
    filler_ = std::make_shared<const GridRowFiller>(std::move(filler));
}

void FlexGrid::deferRow(int32_t r)
{
    if (r >= 0 && r < rows_ && cells_[size_t(r)].empty())
        deferred_[size_t(r)] = 1;
}

const GridCell& FlexGrid::cell(int32_t r, int32_t c) const
{
    if (!inside(r, c))
        return emptyGridCell();
    const std::vector<GridCell>& row = rowCells(r);
    // A row that was never set has no storage; reading it leaves it that way.
    return row.empty() ? emptyGridCell() : row[size_t(c)];
}

GridCell* FlexGrid::rowAt(int32_t r)
{
    if (r < 0 || r >= rows_ || cols_ == 0)
        return nullptr;
    // Called for its effect: a deferred row must get the filler's cells before the caller changes
    // any, or the filler would later overwrite the change.
    rowCells(r);
    std::vector<GridCell>& row = cells_[size_t(r)];
    if (row.empty())
        row.assign(size_t(cols_), GridCell());
    return row.data();
}

GridCell* FlexGrid::cellAt(int32_t r, int32_t c)
{
    GridCell* row = inside(r, c) ? rowAt(r) : nullptr;
    return row ? row + c : nullptr;
}

void FlexGrid::setText(int32_t r, int32_t c, const QString& t)
{
    if (GridCell* x = cellAt(r, c))
        x->text = t;
}

void FlexGrid::setText(int32_t r, int32_t c, QString&& t)
{
    if (GridCell* x = cellAt(r, c))
        x->text = std::move(t);
}

void FlexGrid::setBackColor(int32_t r, int32_t c, int32_t color)
{
    // Any negative value is stored as -1, none; others keep their low 24 bits, the 0x00BBGGRR
    // form.
    if (GridCell* x = cellAt(r, c))
        x->backColor = color < 0 ? -1 : (color & 0xFFFFFF);
}

void FlexGrid::setForeColor(int32_t r, int32_t c, int32_t color)
{
    if (GridCell* x = cellAt(r, c))
        x->foreColor = color < 0 ? -1 : (color & 0xFFFFFF);
}

void FlexGrid::setAlignment(int32_t r, int32_t c, int8_t alignment)
{
    // Codes outside 0 to 9 become -1, the column's alignment. A cell's own 9 is kept and overrides
    // the column.
    if (GridCell* x = cellAt(r, c))
        x->alignment = (alignment < 0 || alignment > flexGeneral) ? int8_t(-1) : alignment;
}

void FlexGrid::setBold(int32_t r, int32_t c, bool bold)
{
    if (GridCell* x = cellAt(r, c))
        x->bold = bold;
}

void FlexGrid::setFontSize(int32_t r, int32_t c, float points)
{
    // Sizes of 200 points and more fall back to the grid's size too, as does NaN, which fails both
    // comparisons.
    if (GridCell* x = cellAt(r, c))
        x->fontSize = (points > 0 && points < 200) ? points : 0;
}

void FlexGrid::setToolTip(int32_t r, int32_t c, const QString& tip)
{
    if (!inside(r, c))
        return;
    // An empty tip removes the entry, so the map holds only cells that have one.
    if (tip.isEmpty())
        toolTips_.erase(index(r, c));
    else
        toolTips_[index(r, c)] = tip;
}

const QString& FlexGrid::toolTip(int32_t r, int32_t c) const
{
    static const QString none;
    if (!inside(r, c))
        return none;
    const auto it = toolTips_.find(index(r, c));
    return it == toolTips_.end() ? none : it->second;
}

const std::vector<GridBar>& FlexGrid::bars(int32_t r, int32_t c) const
{
    static const std::vector<GridBar> none;
    if (!inside(r, c))
        return none;
    const auto it = bars_.find(index(r, c));
    return it == bars_.end() ? none : it->second;
}

void FlexGrid::addBar(int32_t r, int32_t c, const GridBar& bar)
{
    if (!inside(r, c))
        return;
    // Out-of-range or undefined fractions are clamped, so the painter and
    // the printout never reach outside the cell.
    auto unit = [](double v) { return (v >= 0 && v <= 1) ? v : (v > 1 ? 1.0 : 0.0); };
    GridBar b = bar;
    b.start = unit(b.start);
    b.end = unit(b.end);
    b.top = unit(b.top);
    b.color &= 0xFFFFFF;
    bars_[index(r, c)].push_back(b);
}

void FlexGrid::clearBars(int32_t r, int32_t c)
{
    if (inside(r, c))
        bars_.erase(index(r, c));
}

int8_t FlexGrid::effectiveAlignment(int32_t r, int32_t c) const
{
    const int8_t own = cell(r, c).alignment;
    return own >= 0 ? own : colAlignment(c);
}

int32_t FlexGrid::rowData(int32_t r) const { return (r >= 0 && r < rows_) ? rowData_[size_t(r)] : 0; }

void FlexGrid::setRowData(int32_t r, int32_t value)
{
    if (r >= 0 && r < rows_)
        rowData_[size_t(r)] = value;
}

int32_t FlexGrid::colWidth(int32_t c) const { return (c >= 0 && c < cols_) ? colWidths_[size_t(c)] : 0; }

void FlexGrid::setColWidth(int32_t c, int32_t twips)
{
    if (c >= 0 && c < cols_)
        colWidths_[size_t(c)] = std::max(0, twips);
}

int32_t FlexGrid::rowHeight(int32_t r) const { return (r >= 0 && r < rows_) ? rowHeights_[size_t(r)] : 0; }

void FlexGrid::setRowHeight(int32_t r, int32_t twips)
{
    if (r >= 0 && r < rows_)
        rowHeights_[size_t(r)] = std::max(0, twips);
}

int8_t FlexGrid::colAlignment(int32_t c) const
{
    return (c >= 0 && c < cols_) ? colAlignments_[size_t(c)] : int8_t(flexGeneral);
}

void FlexGrid::setColAlignment(int32_t c, int8_t alignment)
{
    // An invalid code leaves the column as it was, unlike setAlignment(), which resets the cell.
    // Columns thus hold 0 to 9, and effectiveAlignment() never returns a negative code.
    if (c >= 0 && c < cols_ && alignment >= 0 && alignment <= flexGeneral)
        colAlignments_[size_t(c)] = alignment;
}

bool FlexGrid::rowHidden(int32_t r) const { return r >= 0 && r < rows_ && rowHidden_[size_t(r)] != 0; }

bool FlexGrid::anyRowHidden() const
{
    return std::any_of(rowHidden_.begin(), rowHidden_.end(), [](uint8_t h) { return h != 0; });
}

void FlexGrid::setRowHidden(int32_t r, bool hidden)
{
    if (r >= 0 && r < rows_)
        rowHidden_[size_t(r)] = hidden ? 1 : 0;
}

bool FlexGrid::colHidden(int32_t c) const { return c >= 0 && c < cols_ && colHidden_[size_t(c)] != 0; }

void FlexGrid::setColHidden(int32_t c, bool hidden)
{
    if (c >= 0 && c < cols_)
        colHidden_[size_t(c)] = hidden ? 1 : 0;
}

bool FlexGrid::addSpan(const GridSpan& s)
{
    if (s.rowSpan < 1 || s.colSpan < 1 || (s.rowSpan == 1 && s.colSpan == 1))
        return false;
    // Summed in 64 bits, so a huge span can't overflow and pass the test.
    if (s.row < 0 || s.col < 0 || int64_t(s.row) + s.rowSpan > rows_ || int64_t(s.col) + s.colSpan > cols_)
        return false;
    // Blocks added from the top down (as the builders add them) need no
    // search: nothing earlier reaches their first row.
    if (s.row < spanRowEnd_)
        for (const GridSpan& o : spans_)
            if (s.row < o.row + o.rowSpan && o.row < s.row + s.rowSpan && s.col < o.col + o.colSpan
                && o.col < s.col + s.colSpan)
                return false;
    spans_.push_back(s);
    // One past the lowest covered row: after a block on rows 0 and 1 it is 2, so a block starting
    // at row 2 skips the search, while one starting at row 1 is compared with the earlier blocks.
    spanRowEnd_ = std::max(spanRowEnd_, s.row + s.rowSpan);
    return true;
}

GridSpan FlexGrid::spanAt(int32_t r, int32_t c) const
{
    // At most one block can match, because addSpan() refuses overlaps.
    for (const GridSpan& s : spans_)
        if (s.contains(r, c))
            return s;
    return GridSpan{r, c, 1, 1};
}

void FlexGrid::mergeEqualAcross(int32_t r, int32_t first, int32_t last)
{
    if (r < 0 || r >= rows_)
        return;
    last = (last < 0 || last >= cols_) ? cols_ - 1 : last;
    int32_t c = std::max(0, first);
    while (c <= last) {
        // The reference stays good during the inner loop: this read has already filled the row,
        // and further reads of it move nothing.
        const QString& t = cell(r, c).text;
        int32_t end = c;
        // For the texts A, A, A, empty, empty, B the run ends at column 2 and gives a block 3
        // wide; empty cells are stepped over singly.
        while (end + 1 <= last && !t.isEmpty() && cell(r, end + 1).text == t)
            ++end;
        if (end > c)
            addSpan(GridSpan{r, c, 1, end - c + 1});
        c = end + 1;
    }
}

void FlexGrid::mergeEqualDown(int32_t c, int32_t first, int32_t last)
{
    if (c < 0 || c >= cols_)
        return;
    last = (last < 0 || last >= rows_) ? rows_ - 1 : last;
    int32_t r = std::max(0, first);
    while (r <= last) {
        const QString& t = cell(r, c).text;
        int32_t end = r;
        while (end + 1 <= last && !t.isEmpty() && cell(end + 1, c).text == t)
            ++end;
        // The result is ignored on purpose of the rule for existing blocks: if any cell of the run
        // is already in one, addSpan() refuses and the whole run stays unmerged.
        if (end > r)
            addSpan(GridSpan{r, c, end - r + 1, 1});
        r = end + 1;
    }
}

GridSnapshot FlexGrid::toSnapshot() const
{
    GridSnapshot s;
    s.resize(rows_, cols_);
    s.gridColor = gridLineColor;
    for (int32_t r = 0; r < rows_; ++r)
        for (int32_t c = 0; c < cols_; ++c) {
            // Reads every cell, so this writes all deferred rows of the grid.
            const GridCell& x = cell(r, c);
            const size_t i = s.at(r, c);
            s.texts[i] = x.text;
            s.alignments[i] = snapshotAlignment(effectiveAlignment(r, c));
            int32_t back = x.backColor;
            // The snapshot gets no -1: an unset background becomes the fixed colour in fixed cells
            // and 0 elsewhere, an unset text colour 0.
            if (back < 0)
                back = isFixed(r, c) ? fixedColor : 0;
            s.backColors[i] = back;
            s.foreColors[i] = x.foreColor < 0 ? 0 : x.foreColor;
        }
    return s;
}

}  // namespace crv
