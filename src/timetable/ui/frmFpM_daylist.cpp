// The day list's header rows as the window shows them: the caption pairs
// that split while the pointer is on their row, and the title and
// description rows as tall as their text needs.
#include "timetable/ui/frmFpM.h"

#include "core/twips.h"
#include "printing/ui/flex_grid_view.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

// The room a cell keeps free at its left and right edge, as the grid paints.
constexpr int dayListCellPadding = 2;

}  // namespace

void frmFpM::splitCaptionPairs(bool split)
{
    // While split, the second cell of each pair is empty: each column shows
    // only what is its own, and no caption is cut to a narrow column (the
    // option column's "Hafen").
    FlexGrid& g = model_.edit();
    const int h = g.fixedRows() - 1;
    if (h < 0)
        return;
    for (const GridSpan& s : g.spans()) {
        if (!s.contains(h, s.col))
            continue;
        for (int c = s.col + 1; c < s.col + s.colSpan; ++c)
            g.setText(h, c, split ? QString() : g.text(h, s.col));
    }
    model_.rowsChanged(h, h);
    mFP->setRowSpansShown(h, !split);
}

void frmFpM::fitDayListTitleRows()
{
    if (view() != TimetableView::DayList)
        return;
    for (int r : {0, 1}) {
        if (r >= model_.grid().rows() || model_.grid().rowHidden(r))
            continue;
        const QModelIndex index = model_.index(r, 0);
        const QString text = index.data(Qt::DisplayRole).toString();
        QFont font = mFP->font();
        if (const QVariant f = index.data(Qt::FontRole); f.canConvert<QFont>())
            font = f.value<QFont>();
        // The row runs across the whole table: a text longer than the table
        // is wide breaks into as many lines as it needs.
        const int room = std::max(1, mFP->cellRect(r, 0).width() - 2 * dayListCellPadding);
        const QFontMetrics fm(font);
        const int needed = fm.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, text).height();
        const int lines = int(std::lround(double(needed) / std::max(1, fm.lineSpacing())));
        const int twips = lines > 1 ? pixelsToTwips(needed + 4) : 0;
        if (twips == model_.grid().rowHeight(r))
            continue;
        model_.edit().setRowHeight(r, twips);
        mFP->applyRowHeight(r);
    }
}

}  // namespace crv
