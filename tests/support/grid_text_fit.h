// Whether a grid window's cell texts are whole: each cell's text measured
// with its own font against the room its column (or merged block) gives it
// as the view shows it. Header-only: the tests that include it link the
// grid view themselves.
#pragma once

#include "printing/ui/flex_grid_view.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace crvtest {

// The room a cell keeps free at its left and right edge, as the grid paints.
constexpr int gridCellPadding = 2;

struct CutText {
    int row, col;
    QString text;
    int needed, room;
    int neededHeight, height;
};

// The cells whose text the view does not show whole: a line wider than its
// room, or (in a grid that breaks lines) more lines than the cell's height.
inline std::vector<CutText> cutTexts(crv::FlexGridView& view, const crv::FlexGrid& g)
{
    std::vector<CutText> cuts;
    std::vector<QRect> measured;
    for (int r = 0; r < g.rows(); ++r) {
        for (int c = 0; c < g.cols(); ++c) {
            const QModelIndex index = view.model()->index(r, c);
            QString text = index.data(Qt::DisplayRole).toString();
            text.remove(QLatin1Char('\r'));
            if (text.trimmed().isEmpty())
                continue;
            // The cell as shown: a merged block whole, measured once.
            const QRect cell = view.cellRect(r, c);
            // A column of a pixel or two is a sliver the user widens on purpose.
            if (cell.width() <= 2 || cell.height() <= 0 ||
                std::find(measured.begin(), measured.end(), cell) != measured.end())
                continue;
            measured.push_back(cell);
            QFont font = view.font();
            const QVariant f = index.data(Qt::FontRole);
            if (f.canConvert<QFont>())
                font = f.value<QFont>();
            const QFontMetrics fm(font);
            const int room = cell.width() - 2 * gridCellPadding;
            const int flags = g.wordWrap ? int(Qt::TextWordWrap) : 0;
            const QRect needed = fm.boundingRect(QRect(0, 0, room, 10000), flags, text);
            if (needed.width() > room || needed.height() > cell.height())
                cuts.push_back({r, c, text, needed.width() + 2 * gridCellPadding, cell.width(), needed.height(),
                                cell.height()});
        }
    }
    return cuts;
}

// The cut texts as lines for a failure message, each distinct text once
// (a calendar repeats its weekdays).
inline QStringList cutTextLines(const std::vector<CutText>& cuts)
{
    QStringList lines;
    QStringList seen;
    for (const CutText& cut : cuts) {
        const QString what = QStringLiteral("\"%1\" needs %2 x %3 px, has %4 x %5")
                                 .arg(cut.text)
                                 .arg(cut.needed)
                                 .arg(cut.neededHeight)
                                 .arg(cut.room)
                                 .arg(cut.height);
        if (seen.contains(what))
            continue;
        seen << what;
        lines << what + QStringLiteral(" (row %1, column %2)").arg(cut.row).arg(cut.col);
    }
    return lines;
}

}  // namespace crvtest
