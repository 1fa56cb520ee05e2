#include "core/ui/column_texts_width.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QFont>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>
#include <array>
#include <cmath>

namespace crv {

namespace {

// A font's advances, character by character: a text of plain characters is
// about as wide as its characters' advances together (kerning draws some
// pairs a little closer), which bounds a long trip's names without laying
// each one out. A text with characters drawn together with others (marks,
// surrogates, joiners) is laid out whole.
class CharAdvances {
public:
    explicit CharAdvances(const QFont& f) : metrics_(f) { latin_.fill(-1); }

    qreal advance(const QString& text)
    {
        qreal sum = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < latin_.size()) {
                qreal& w = latin_[u];
                if (w < 0)
                    w = metrics_.horizontalAdvance(c);
                sum += w;
                continue;
            }
            if (c.isSurrogate() || c.isMark() || c.category() == QChar::Other_Format)
                return metrics_.horizontalAdvance(text);
            sum += metrics_.horizontalAdvance(c);
        }
        return sum;
    }

private:
    QFontMetricsF metrics_;
    std::array<qreal, 0x250> latin_{};
};

}  // namespace

qreal widestCharInBold(QFont font)
{
    font.setBold(true);
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QChar c : QStringLiteral("MW@%mw"))
        widest = std::max(widest, metrics.horizontalAdvance(c));
    return widest;
}

int columnTextsWidth(const QTableView* view, int column, int first, int last, int room)
{
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model || column < 0 || column >= model->columnCount())
        return 0;
    first = std::max(first, 0);
    last = std::min(last, model->rowCount() - 1);
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.font = view->font();
    option.textElideMode = Qt::ElideNone;
    // A cell in the view's own font is measured by its text (long lists
    // stay quick), with the margins the style draws a cell's text in; one
    // with a font of its own as its delegate draws it.
    // The grid line takes a pixel of the column from its cells.
    const int gridLine = view->showGrid() ? 1 : 0;
    const QFontMetricsF plain(view->font());
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    // No character of a text in these fonts is much wider than the widest
    // of these in bold (a quarter more for a larger cell font), so a text
    // short enough to fit `room` even at that width is not measured: long
    // trips fill their grids quickly.
    QFont bold = view->font();
    bold.setBold(true);
    const qreal widestChar = widestCharInBold(view->font());
    const qreal longestSkipped = widestChar > 0 ? (room - margins - gridLine) / (1.25 * widestChar) : -1;
    // Nor is any character much wider than itself in bold: a longer text
    // whose letters in bold, a quarter more, still fit is not measured.
    CharAdvances boldWidths(bold);
    const qreal boldRoom = (room - margins - gridLine - 1) / 1.25;
    int widest = 0;
    for (int r = first; r <= last; ++r) {
        if (view->isRowHidden(r))
            continue;
        const QModelIndex index = model->index(r, column);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.size() <= longestSkipped || (room > 0 && boldWidths.advance(text) <= boldRoom) ||
            text.trimmed().isEmpty())
            continue;
        int need = 0;
        const QAbstractItemDelegate* delegate = view->itemDelegateForIndex(index);
        if (index.data(Qt::FontRole).isValid() && delegate) {
            need = delegate->sizeHint(option, index).width() + gridLine;
        } else {
            for (const QString& line : text.split(QLatin1Char('\n')))
                need = std::max(need, int(std::ceil(plain.horizontalAdvance(line))) + margins + gridLine);
        }
        widest = std::max(widest, need);
    }
    return widest;
}

}  // namespace crv
