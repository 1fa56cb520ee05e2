/*
 * Compares a screenshot with what the trip table's model says should be readable in it. For the
 * grid, and for its frozen column when there is one, the code takes each visible header and cell,
 * cuts its rectangle down to the part the view shows, and searches that part of the image for the
 * text in the expected font. Rectangles start in viewport coordinates and are mapped to global
 * ones before they touch the image or the list of covered areas. What cannot be found is appended
 * to one shared list of faults, so an empty list means that no judged text failed.
 */
#include "grid_screen_look.h"

#include "screen_glyphs.h"

#include "tripmanager/trip_grid_model.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRect>
#include <QTableView>

#include <algorithm>
#include <vector>

namespace crvtest {

namespace {

QRect gridOnScreen(const QWidget* w, const QRect& r) { return QRect(w->mapToGlobal(r.topLeft()), r.size()); }

// The part of a view's viewport that shows its own cells: beside the
// frozen Name column, where that stands over it.
QRect gridShownArea(const crv::TripGridView* grid, const QTableView* view, const QWidget* port)
{
    QRect area = port->rect();
    // Only the grid itself loses room to the frozen column; when the frozen view is the one
    // examined, its whole viewport counts.
    if (view == grid && grid->frozenView()->isVisible()) {
        const QRect frozen(port->mapFromGlobal(grid->frozenView()->mapToGlobal(QPoint(0, 0))), grid->frozenView()->size());
        // QRect's right() is the last column inside the rectangle, hence the + 1: a frozen part
        // over x 0 to 89 makes the area start at 90.
        if (frozen.right() >= area.left())
            area.setLeft(std::max(area.left(), frozen.right() + 1));
    }
    return area;
}

bool gridUnderAnother(const std::vector<QRect>& covered, const QRect& onScreen)
{
    // One shared pixel is enough, so a text even partly under another window is left unjudged
    // instead of being reported as cut.
    return std::any_of(covered.begin(), covered.end(), [&](const QRect& r) { return r.intersects(onScreen); });
}

// A text judged in its place: found whole there, or (shown in part at the
// table's edge) nothing of it to be seen.
void gridJudge(const QImage& screen, const QWidget* port, const QRect& place, const QRect& shown, const QString& where,
               const QString& text, const QString& missing, QStringList& out, const QFont& font)
{
    if (missing.isEmpty())
        return;
    // The two differ as soon as the view's edge or the frozen column cuts something off the place.
    const bool inPart = shown != place;
    // Any ink left in the visible part makes a cut text a fault; a blank remainder is accepted.
    if (inPart && ScreenInk(screen, gridOnScreen(port, shown)).count() == 0)
        return;
    out << QStringLiteral("%1 '%2': '%3' is not to be seen whole in %4%5")
               .arg(where, text, missing, fontName(font),
                    inPart ? QStringLiteral(" in the part the table shows at its edge") : QString());
}

void gridViewFaults(const QImage& screen, const crv::TripGridView* grid, const QTableView* view, QStringList& out)
{
    const std::vector<QRect> covered = coveredOnScreen(grid);
    const QAbstractItemModel* m = view->model();
    if (!m || !view->isVisible())
        return;
    const int dpi = view->logicalDpiY();
    const QString name = view == grid ? QStringLiteral("table") : QStringLiteral("frozen Name column");
    // The column headers.
    const QHeaderView* h = view->horizontalHeader();
    const QWidget* hPort = h->viewport();
    QRect hArea = hPort->rect();
    // The header scrolls under the frozen column just as the cells do, so it takes the same left
    // limit.
    if (view == grid && grid->frozenView()->isVisible())
        hArea.setLeft(std::max(hArea.left(), gridShownArea(grid, view, view->viewport()).left()));
    for (int c = 0; c < m->columnCount(); ++c) {
        if (view->isColumnHidden(c) || h->sectionSize(c) <= 2)
            continue;
        QString text = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
        // U+2060 is the invisible word joiner; it draws no glyph to look for, and a header made
        // only of it then counts as empty.
        text.remove(QChar(0x2060));
        if (text.isEmpty())
            continue;
        // Inside the section's borders.
        const QRect place = QRect(h->sectionViewportPosition(c), 0, h->sectionSize(c), hPort->height()).adjusted(1, 1, -1, -1);
        const QRect shown = place.intersected(hArea);
        // The border has already been taken off: a section 4 pixels wide leaves 2 and is skipped,
        // one of 5 leaves 3 and is judged.
        if (shown.width() <= 2 || gridUnderAnother(covered, gridOnScreen(hPort, shown)))
            continue;
        const QFont font = h->font();
        // Broken over lines at its blanks and at the hyphens of its words.
        const QString missing = findTextOnScreen(ScreenInk(screen, gridOnScreen(hPort, shown)), text, font, dpi, true).missing;
        gridJudge(screen, hPort, place, shown, QStringLiteral("%1 header %2").arg(name).arg(c), text, missing, out, font);
    }
    // The cells of the rows in view.
    const QWidget* port = view->viewport();
    const QRect area = gridShownArea(grid, view, port);
    const int firstRow = std::max(0, view->rowAt(0));
    int lastRow = view->rowAt(port->height() - 1);
    // rowAt gives -1 when the rows end above the lower edge, so the last row of the model is
    // taken; with no rows that is -1 again and the loop does not run.
    if (lastRow < 0)
        lastRow = m->rowCount() - 1;
    for (int r = firstRow; r <= lastRow; ++r) {
        if (view->isRowHidden(r))
            continue;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (view->isColumnHidden(c) || view->columnWidth(c) <= 2)
                continue;
            const QModelIndex index = m->index(r, c);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty())
                continue;
            // Inside the grid lines at its right and lower edge.
            const QRect place = view->visualRect(index).adjusted(0, 0, -1, -1);
            const QRect shown = place.intersected(area);
            if (shown.width() <= 2 || shown.height() <= 2 || gridUnderAnother(covered, gridOnScreen(port, shown)))
                continue;
            const QFont font = crv::tripCellFont(view->font(), index.data(Qt::FontRole));
            QStringList lines;
            for (const QString& l : text.split(QLatin1Char('\n')))
                lines << l.trimmed();
            // The lines were trimmed one by one, so blanks padding a cell's text are not searched
            // for.
            const QString missing = missingLine(screen, gridOnScreen(port, shown), lines, font, dpi);
            // Rows are reported counting from 1 and columns from 0: model row 2, column 8 reads as
            // cell (3, 8).
            gridJudge(screen, port, place, shown, QStringLiteral("%1 cell (%2, %3)").arg(name).arg(r + 1).arg(c), text,
                      missing, out, font);
        }
    }
}

}  // namespace

QString missingLine(const QImage& screen, const QRect& room, const QStringList& lines, const QFont& font, int dpi)
{
    // The final false differs from the header search, which passes true to let a text break over
    // lines; here the only breaks are the given ones.
    return findTextOnScreen(ScreenInk(screen, room), lines.join(QLatin1Char('\n')), font, dpi, false).missing;
}

QStringList tripGridScreenFaults(const crv::TripGridView* grid, const QImage& screen)
{
    QStringList out;
    // A missing screenshot is itself a fault, since an empty list would read as a table in order.
    if (screen.isNull())
        return {QStringLiteral("no screenshot")};
    gridViewFaults(screen, grid, grid, out);
    if (grid->nameFrozen())
        gridViewFaults(screen, grid, grid->frozenView(), out);
    return out;
}

}  // namespace crvtest
