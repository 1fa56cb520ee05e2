// A spreadsheet sheet held in memory: cell values, merges, and formats laid
// on ranges in the order they were set (a later setting wins where ranges
// overlap), column widths and row heights. Rows and columns count from 1.
// The .xlsx writer puts it into a file.
#pragma once

#include <QColor>
#include <QString>

#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace crv {

struct SheetRange {
    int32_t row1 = 1, col1 = 1, row2 = 1, col2 = 1;
    static SheetRange cell(int32_t r, int32_t c) { return {r, c, r, c}; }
    static SheetRange column(int32_t c) { return {1, c, INT32_MAX, c}; }
    static SheetRange row(int32_t r) { return {r, 1, r, INT32_MAX}; }
    bool contains(int32_t r, int32_t c) const { return r >= row1 && r <= row2 && c >= col1 && c <= col2; }
    bool overlaps(const SheetRange& o) const
    {
        return row1 <= o.row2 && o.row1 <= row2 && col1 <= o.col2 && o.col1 <= col2;
    }
    friend bool operator==(const SheetRange&, const SheetRange&) = default;
};

enum class HAlign : uint8_t { General, Left, Centre, Right };
enum class VAlign : uint8_t { Bottom, Top, Centre };

struct SheetValue {
    enum class Kind : uint8_t { Empty, Text, Number };
    Kind kind = Kind::Empty;
    QString text;     // the text (Text), or the text the number was read from
    double number = 0;
    friend bool operator==(const SheetValue&, const SheetValue&) = default;
};

// The format of one cell after every setting.
struct CellFormat {
    QString numberFormat;            // empty: general
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    bool wrap = false;
    bool bold = false;
    std::optional<QColor> fill;      // none: no fill
    std::optional<QColor> fontColor; // none: automatic
    std::optional<QColor> border;    // thin lines on every side in this colour
    friend bool operator==(const CellFormat&, const CellFormat&) = default;
};

class SheetModel {
public:
    // The sheet's name; empty for the writer's default name.
    QString name;
    // The rectangle merges must lie in.
    int32_t maxRow = INT32_MAX;
    int32_t maxCol = INT32_MAX;

    void setText(int32_t r, int32_t c, const QString& text);
    void setNumber(int32_t r, int32_t c, double v, const QString& source);
    void clear(int32_t r, int32_t c);
    SheetValue value(int32_t r, int32_t c) const;
    // Calls f(row, column, value) for every cell that holds a value.
    template <typename F>
    void forEachValue(F&& f) const
    {
        for (size_t r = 0; r < values_.size(); ++r)
            for (size_t c = 0; c < values_[r].size(); ++c)
                if (values_[r][c].kind != SheetValue::Kind::Empty)
                    f(int32_t(r), int32_t(c), values_[r][c]);
    }

    // Merges a rectangle into one cell. False (nothing merged) for a single
    // cell, a rectangle past maxRow or maxCol, or one that overlaps an
    // earlier merge.
    bool merge(const SheetRange& range);
    const std::vector<SheetRange>& merges() const { return merges_; }

    void setNumberFormat(const SheetRange& range, const QString& format);
    void setHAlign(const SheetRange& range, HAlign a);
    void setVAlign(const SheetRange& range, VAlign a);
    void setWrap(const SheetRange& range, bool wrap);
    void setBold(const SheetRange& range, bool bold);
    void setFill(const SheetRange& range, std::optional<QColor> colour);
    void setFontColor(const SheetRange& range, QColor colour);
    void setBorders(const SheetRange& range, QColor colour);
    CellFormat format(int32_t r, int32_t c) const;

    void setColumnWidth(int32_t c, double characters) { colWidths_[c] = characters; }
    std::optional<double> columnWidth(int32_t c) const;
    const std::map<int32_t, double>& columnWidths() const { return colWidths_; }
    void setRowHeight(int32_t r, double points) { rowHeights_[r] = points; }
    double rowHeight(int32_t r) const;
    const std::map<int32_t, double>& rowHeights() const { return rowHeights_; }
    // The height of a row nobody set, in points.
    static constexpr double defaultRowHeight = 15.0;

    // The last row and column that hold a value, a merge or a row-bound format.
    int32_t lastRow() const;
    int32_t lastCol() const;

private:
    struct Op {
        enum class Kind : uint8_t { NumberFormat, HAlign, VAlign, Wrap, Bold, Fill, FontColor, Border } kind;
        SheetRange range;
        QString text;
        int value = 0;
        std::optional<QColor> colour;
    };
    SheetValue& slot(int32_t r, int32_t c);
    std::vector<std::vector<SheetValue>> values_;  // [row][column], from 1
    int32_t lastValueRow_ = 0, lastValueCol_ = 0;
    std::vector<SheetRange> merges_;
    std::vector<Op> ops_;
    std::map<int32_t, double> colWidths_;
    std::map<int32_t, double> rowHeights_;
    // Which settings touch a cell, found quickly.
    struct OpIndex {
        std::map<int32_t, std::vector<size_t>> byRow;
        std::vector<size_t> wide;
    };
    void buildIndex() const;
    mutable std::optional<OpIndex> index_;
};

}  // namespace crv
