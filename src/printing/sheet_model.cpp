/*
 * Keeps cell values in a grid of rows that grows on demand, and formats as a list of settings in
 * the order they were made. A format setter only appends to that list and drops the row index; the
 * next format lookup rebuilds the index and replays the settings that cover the cell. Values,
 * merges and formats are stored apart, so changing one leaves the others as they are.
 */
#include "printing/sheet_model.h"

#include <algorithm>

namespace crv {

// Callers check that r and c are at least 1, since a negative number would turn into a huge size
// here. Index 0 stays unused in both directions, and each row is only as long as its own last
// column needed. The reference holds only until the grid next grows.
SheetValue& SheetModel::slot(int32_t r, int32_t c)
{
    if (size_t(r) >= values_.size())
        values_.resize(size_t(r) + 1);
    auto& row = values_[size_t(r)];
    if (size_t(c) >= row.size())
        row.resize(size_t(c) + 1);
    lastValueRow_ = std::max(lastValueRow_, r);
    lastValueCol_ = std::max(lastValueCol_, c);
    return row[size_t(c)];
}

void SheetModel::setText(int32_t r, int32_t c, const QString& text)
{
    if (r >= 1 && c >= 1)
        slot(r, c) = SheetValue{SheetValue::Kind::Text, text, 0};
}

void SheetModel::setNumber(int32_t r, int32_t c, double v, const QString& source)
{
    if (r >= 1 && c >= 1)
        slot(r, c) = SheetValue{SheetValue::Kind::Number, source, v};
}

void SheetModel::clear(int32_t r, int32_t c)
{
    // Nothing is allocated for a cell outside the grid. The last-row and last-column marks stay
    // where they were, so clearing does not shrink the extent.
    if (r >= 1 && size_t(r) < values_.size() && c >= 1 && size_t(c) < values_[size_t(r)].size())
        values_[size_t(r)][size_t(c)] = SheetValue{};
}

SheetValue SheetModel::value(int32_t r, int32_t c) const
{
    if (r < 1 || size_t(r) >= values_.size() || c < 1 || size_t(c) >= values_[size_t(r)].size())
        return {};
    return values_[size_t(r)][size_t(c)];
}

bool SheetModel::merge(const SheetRange& range)
{
    if (range.row1 < 1 || range.col1 < 1 || range.row2 < range.row1 || range.col2 < range.col1 ||
        range.row2 > maxRow || range.col2 > maxCol || (range.row1 == range.row2 && range.col1 == range.col2))
        return false;
    // Rectangles that merely touch do not overlap: rows 1-2 and rows 3-4 of a column can both be
    // merged.
    if (std::any_of(merges_.begin(), merges_.end(), [&](const SheetRange& m) { return m.overlaps(range); }))
        return false;
    merges_.push_back(range);
    return true;
}

void SheetModel::setNumberFormat(const SheetRange& range, const QString& format)
{
    // The index holds positions in ops_, so each setter must drop it or the new setting would not
    // be found.
    ops_.push_back({Op::Kind::NumberFormat, range, format, 0, {}});
    index_.reset();
}

void SheetModel::setHAlign(const SheetRange& range, HAlign a)
{
    ops_.push_back({Op::Kind::HAlign, range, {}, int(a), {}});
    index_.reset();
}

void SheetModel::setVAlign(const SheetRange& range, VAlign a)
{
    ops_.push_back({Op::Kind::VAlign, range, {}, int(a), {}});
    index_.reset();
}

void SheetModel::setWrap(const SheetRange& range, bool wrap)
{
    ops_.push_back({Op::Kind::Wrap, range, {}, wrap ? 1 : 0, {}});
    index_.reset();
}

void SheetModel::setBold(const SheetRange& range, bool bold)
{
    ops_.push_back({Op::Kind::Bold, range, {}, bold ? 1 : 0, {}});
    index_.reset();
}

void SheetModel::setFill(const SheetRange& range, std::optional<QColor> colour)
{
    // An empty colour is recorded too, and takes away a fill set earlier on the same cells.
    ops_.push_back({Op::Kind::Fill, range, {}, 0, colour});
    index_.reset();
}

void SheetModel::setFontColor(const SheetRange& range, QColor colour)
{
    ops_.push_back({Op::Kind::FontColor, range, {}, 0, colour});
    index_.reset();
}

void SheetModel::setBorders(const SheetRange& range, QColor colour)
{
    ops_.push_back({Op::Kind::Border, range, {}, 0, colour});
    index_.reset();
}

// Settings on a few rows are found through their rows; the others (whole
// columns, tall rectangles) are few and looked at for every cell.
void SheetModel::buildIndex() const
{
    index_.emplace();
    for (size_t i = 0; i < ops_.size(); ++i) {
        const SheetRange& r = ops_[i].range;
        // Up to four rows go by row: rows 2-5 differ by 3, rows 2-6 by 4 and count as wide. The
        // 64-bit difference cannot overflow for whole columns.
        if (int64_t(r.row2) - r.row1 < 4) {
            for (int32_t row = r.row1; row <= r.row2; ++row)
                index_->byRow[row].push_back(i);
        } else {
            index_->wide.push_back(i);
        }
    }
}

CellFormat SheetModel::format(int32_t r, int32_t c) const
{
    if (!index_)
        buildIndex();
    static const std::vector<size_t> none;
    const auto it = index_->byRow.find(r);
    const std::vector<size_t>& rowOps = it == index_->byRow.end() ? none : it->second;
    const std::vector<size_t>& wide = index_->wide;
    CellFormat f;
    const auto apply = [&](const Op& op) {
        // The index narrows by row at most, so the column is still checked here.
        if (!op.range.contains(r, c))
            return;
        switch (op.kind) {
        case Op::Kind::NumberFormat: f.numberFormat = op.text; break;
        case Op::Kind::HAlign: f.hAlign = HAlign(op.value); break;
        case Op::Kind::VAlign: f.vAlign = VAlign(op.value); break;
        case Op::Kind::Wrap: f.wrap = op.value != 0; break;
        case Op::Kind::Bold: f.bold = op.value != 0; break;
        case Op::Kind::Fill: f.fill = op.colour; break;
        case Op::Kind::FontColor: f.fontColor = op.colour; break;
        case Op::Kind::Border: f.border = op.colour; break;
        }
    };
    // Both lists in the order the settings were made.
    size_t a = 0, b = 0;
    // Merges two ascending lists of positions, so later settings overwrite earlier ones: with row
    // settings {1} and wide ones {0, 2}, the order is 0, 1, 2.
    while (a < rowOps.size() || b < wide.size()) {
        if (b >= wide.size() || (a < rowOps.size() && rowOps[a] < wide[b]))
            apply(ops_[rowOps[a++]]);
        else
            apply(ops_[wide[b++]]);
    }
    return f;
}

std::optional<double> SheetModel::columnWidth(int32_t c) const
{
    const auto it = colWidths_.find(c);
    return it == colWidths_.end() ? std::nullopt : std::optional<double>(it->second);
}

double SheetModel::rowHeight(int32_t r) const
{
    const auto it = rowHeights_.find(r);
    return it == rowHeights_.end() ? defaultRowHeight : it->second;
}

int32_t SheetModel::lastRow() const
{
    // Stays 0 on a sheet without values or merges.
    int32_t last = lastValueRow_;
    for (const auto& m : merges_)
        last = std::max(last, m.row2);
    return last;
}

int32_t SheetModel::lastCol() const
{
    int32_t last = lastValueCol_;
    for (const auto& m : merges_)
        last = std::max(last, m.col2);
    return last;
}

}  // namespace crv
