#include "flex_grid_screen.h"

#include "grid_screen_look.h"
#include "screen_glyphs.h"
#include "printing/flex_grid.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QRect>
#include <QRegularExpression>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace crvtest {

namespace {

QRect flexOnScreen(const QWidget* w, const QRect& r) { return QRect(w->mapToGlobal(r.topLeft()), r.size()); }

// Whether a text's letters show in the part of a cell on the screen: a
// pixel dark enough to be a letter's (the grid's lines, its grounds and
// its bars are lighter or coloured).
bool flexLettersIn(const QImage& screen, const QRect& onScreen)
{
    const QRect r = onScreen.intersected(screen.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = screen.pixel(x, y);
            if (std::max({qRed(p), qGreen(p), qBlue(p)}) < 90)
                return true;
        }
    return false;
}

// The room of the grid's viewport that shows a cell of the record's part
// (fixed rows, fixed columns, their corner or the scrolling cells), in the
// grid's own coordinates: the scrolling cells stand beside and below the
// frozen parts, which cover them.
QRect flexShownArea(const crv::FlexGridView* grid, bool fixedRow, bool fixedCol)
{
    QRect area = grid->viewport()->geometry();
    if (!fixedRow)
        area.setTop(area.top() + grid->fixedHeight());
    if (!fixedCol)
        area.setLeft(area.left() + grid->fixedWidth());
    return area;
}

}  // namespace

QStringList flexGridScreenFaults(const crv::FlexGridView* grid, const QImage& screen)
{
    QStringList out;
    const QString name = grid ? grid->objectName() : QString();
    if (!grid || !grid->isVisible() || !grid->gridModel() || !grid->model())
        return {QStringLiteral("grid %1: not on the screen, nothing judged").arg(name)};
    if (screen.isNull())
        return {QStringLiteral("grid %1: no screenshot").arg(name)};
    const crv::FlexGrid& g = grid->gridModel()->grid();
    const QAbstractItemModel* m = grid->model();
    const std::vector<QRect> covered = coveredOnScreen(grid);
    const int dpi = grid->logicalDpiY();
    const QRect port = grid->viewport()->geometry();
    std::vector<QRect> done;
    int judged = 0;
    for (int r = 0; r < m->rowCount(); ++r) {
        if (grid->isRowHidden(r) || g.rowHidden(r))
            continue;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (grid->isColumnHidden(c) || g.colHidden(c))
                continue;
            // Inside the grid lines at its right and lower edge.
            const QRect place = grid->cellRect(r, c).adjusted(0, 0, -1, -1);
            if (place.width() <= 2 || place.height() <= 2 || !place.intersects(port)
                || std::find(done.begin(), done.end(), place) != done.end())
                continue;
            done.push_back(place);
            const QModelIndex index = m->index(r, c);
            QString text = index.data(Qt::DisplayRole).toString();
            text.remove(QLatin1Char('\r'));
            text.remove(QChar(0x2060));
            if (text.trimmed().isEmpty())
                continue;
            const QRect shown = place.intersected(flexShownArea(grid, r < g.fixedRows(), c < g.fixedCols()));
            if (shown.width() <= 2 || shown.height() <= 2)
                continue;
            const QRect onScreen = flexOnScreen(grid, shown);
            if (std::any_of(covered.begin(), covered.end(), [&](const QRect& o) { return o.intersects(onScreen); }))
                continue;
            QFont font = grid->font();
            if (const QVariant f = index.data(Qt::FontRole); f.canConvert<QFont>())
                font = f.value<QFont>().resolve(grid->font());
            QStringList lines;
            for (const QString& l : text.split(QLatin1Char('\n')))
                lines << l.trimmed();
            QString missing = missingLine(screen, onScreen, lines, font, dpi);
            // A text the grid breaks at its blanks and at the hyphens of its
            // hyphened words ("Time-" over "Shift"): each piece whole.
            if (!missing.isEmpty() && g.wordWrap) {
                static const QRegularExpression pieces(QStringLiteral("\\s+|(?<=\\w-)(?=\\w)"),
                                                       QRegularExpression::UseUnicodePropertiesOption);
                missing.clear();
                for (const QString& piece : text.split(pieces, Qt::SkipEmptyParts))
                    if (missing.isEmpty() && !missingLine(screen, onScreen, {piece}, font, dpi).isEmpty())
                        missing = piece;
            }
            ++judged;
            if (missing.isEmpty())
                continue;
            const bool inPart = shown != place;
            if (inPart && !flexLettersIn(screen, onScreen))
                continue;
            out << QStringLiteral("%1 cell (%2, %3) '%4': '%5' is not to be seen whole in %6 %7 pt%8")
                       .arg(name)
                       .arg(r)
                       .arg(c)
                       .arg(text, missing, font.family())
                       .arg(font.pointSizeF())
                       .arg(inPart ? QStringLiteral(" in the part the grid shows at its edge") : QString());
        }
    }
    if (judged == 0)
        out << QStringLiteral("grid %1: no text of it to be seen, nothing judged").arg(name);
    return out;
}

}  // namespace crvtest
