#include "printing/ui/flex_grid_fit.h"

#include "core/twips.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

// The pixel of the line between two cells.
constexpr int fitCellLine = 1;

}  // namespace

void widenColumnToTexts(FlexGrid& g, int32_t col)
{
    if (col < 0 || col >= g.cols())
        return;
    double widest = 0;
    for (int32_t r = 0; r < g.rows(); ++r) {
        if (g.spanAt(r, col).colSpan > 1)
            continue;
        const GridCell& cell = g.cell(r, col);
        if (cell.text.trimmed().isEmpty())
            continue;
        QFont font(g.fontName);
        font.setPointSizeF(cell.fontSize > 0 ? cell.fontSize : (g.fontPointSize > 0 ? g.fontPointSize : 9));
        font.setBold(cell.bold);
        const QFontMetricsF fm(font);
        for (const QString& line : cell.text.split(QLatin1Char('\n')))
            widest = std::max(widest, fm.horizontalAdvance(QString(line).remove(QLatin1Char('\r'))));
    }
    if (widest <= 0)
        return;
    const int needed = pixelsToTwips(int(std::ceil(widest)) + 2 * flexCellPadding + fitCellLine + 1);
    if (g.colWidth(col) < needed)
        g.setColWidth(col, std::min(needed, maxStoredColumnWidth));
}

}  // namespace crv
