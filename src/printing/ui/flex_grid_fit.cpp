#include "printing/ui/flex_grid_fit.h"

#include "core/twips.h"
#include "core/ui/column_texts_width.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace crv {

namespace {

// The pixel of the line between two cells.
constexpr int fitCellLine = 1;

// The texts of one column measured against the width it has: each line's
// width in its font, the widest kept; lines too short to need more than
// the column has are counted without a layout.
class ColumnFit {
public:
    ColumnFit(const FlexGrid& g, int32_t col)
        : g_(g), room_(twipsToPixels(g.colWidth(col)) - extra()), widestChar_(widestCharInBold(font(0, false)))
    {
    }

    // The room a text takes beside its widest line.
    static int extra() { return 2 * flexCellPadding + fitCellLine + 1; }

    void add(const QString& text, float points, bool bold)
    {
        if (text.trimmed().isEmpty())
            return;
        const bool unusual = points > 0 && points > 1.25 * basePoints();
        const qreal longestSkipped = widestChar_ > 0 && !unusual ? room_ / (1.25 * widestChar_) : -1;
        std::optional<QFontMetricsF> fm;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (line.size() <= longestSkipped)
                continue;
            if (!fm)
                fm.emplace(font(points, bold));
            widest_ = std::max(widest_, fm->horizontalAdvance(QString(line).remove(QLatin1Char('\r'))));
        }
    }

    qreal widest() const { return widest_; }

private:
    double basePoints() const { return g_.fontPointSize > 0 ? g_.fontPointSize : 9; }
    QFont font(float points, bool bold) const
    {
        QFont f(g_.fontName);
        f.setPointSizeF(points > 0 ? points : basePoints());
        f.setBold(bold);
        return f;
    }

    const FlexGrid& g_;
    qreal room_ = 0;
    qreal widestChar_ = 0;
    qreal widest_ = 0;
};

// Widens the column (never narrows it) to a line `widest` pixels wide.
void growColumnTo(FlexGrid& g, int32_t col, qreal widest)
{
    if (widest <= 0)
        return;
    const int needed = pixelsToTwips(int(std::ceil(widest)) + ColumnFit::extra());
    if (g.colWidth(col) < needed)
        g.setColWidth(col, std::min(needed, maxStoredColumnWidth));
}

}  // namespace

void widenColumnToTexts(FlexGrid& g, int32_t col, const QStringList& deferredTexts)
{
    if (col < 0 || col >= g.cols())
        return;
    ColumnFit fit(g, col);
    for (int32_t r = 0; r < g.rows(); ++r) {
        if (g.rowDeferred(r) || g.spanAt(r, col).colSpan > 1)
            continue;
        const GridCell& cell = g.cell(r, col);
        fit.add(cell.text, cell.fontSize, cell.bold);
    }
    for (const QString& text : deferredTexts)
        fit.add(text, 0, false);
    growColumnTo(g, col, fit.widest());
}

void widenColumnsToHeaderWords(FlexGrid& g)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (int32_t col = 0; col < g.cols(); ++col) {
        if (g.colHidden(col) || g.colWidth(col) <= 0)
            continue;
        ColumnFit fit(g, col);
        for (int32_t r = 0; r < g.fixedRows(); ++r) {
            if (g.spanAt(r, col).colSpan > 1)
                continue;
            const GridCell& cell = g.cell(r, col);
            for (const QString& word : cell.text.split(blanks, Qt::SkipEmptyParts))
                fit.add(word, cell.fontSize, cell.bold);
        }
        growColumnTo(g, col, fit.widest());
    }
}

}  // namespace crv
