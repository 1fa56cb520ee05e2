#include "grid_screen_look.h"

#include "tripmanager/trip_grid_model.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QRect>
#include <QTableView>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace crvtest {

namespace {

// Which pixels of a picture are ink: set apart from its ground.
struct GridInk {
    int w = 0, h = 0, count = 0;
    std::vector<uint8_t> on;
    bool at(int x, int y) const { return on[size_t(y * w + x)] != 0; }
};

int gridColourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The ink of the screen in `room`: pixels nearer to the colour farthest
// from the room's ground (the colour most of it has) than to the ground.
// No ink where nothing stands far enough from the ground to be a letter.
GridInk gridScreenInk(const QImage& screen, const QRect& room)
{
    GridInk ink;
    const QRect r = room.intersected(screen.rect());
    ink.w = std::max(0, r.width());
    ink.h = std::max(0, r.height());
    ink.on.assign(size_t(ink.w) * size_t(ink.h), 0);
    if (r.isEmpty())
        return ink;
    QHash<QRgb, int> counts;
    QRgb ground = 0;
    int most = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (const int n = ++counts[screen.pixel(x, y) & 0xFFFFFF]; n > most) {
                most = n;
                ground = screen.pixel(x, y) & 0xFFFFFF;
            }
    int farthest = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            farthest = std::max(farthest, gridColourDistance(screen.pixel(x, y), ground));
    if (farthest < 150)
        return ink;
    for (int y = 0; y < ink.h; ++y)
        for (int x = 0; x < ink.w; ++x)
            if (gridColourDistance(screen.pixel(r.left() + x, r.top() + y), ground) * 2 > farthest) {
                ink.on[size_t(y * ink.w + x)] = 1;
                ++ink.count;
            }
    return ink;
}

// The ink of `line` drawn whole in `font` on a picture of the screen's
// resolution, its first glyph a fraction `shift` of a pixel to the right,
// cut to the ink's box.
GridInk gridGlyphInk(const QString& line, const QFont& font, int dpi, qreal shift)
{
    const QFontMetrics fm(font);
    QImage picture(fm.horizontalAdvance(line) + 16, fm.height() + 16, QImage::Format_RGB32);
    picture.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    picture.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPointF(8 + shift, 8 + QFontMetrics(font, &picture).ascent()), line);
    }
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128)
                box = box.united(QRect(x, y, 1, 1));
    GridInk ink;
    ink.w = box.width();
    ink.h = box.height();
    ink.on.assign(size_t(ink.w) * size_t(ink.h), 0);
    for (int y = 0; y < ink.h; ++y)
        for (int x = 0; x < ink.w; ++x)
            if (qGray(picture.pixel(box.left() + x, box.top() + y)) < 128) {
                ink.on[size_t(y * ink.w + x)] = 1;
                ++ink.count;
            }
    return ink;
}

// The ink grown by a pixel each way: where a letter's edge may fall when
// the same text is drawn a fraction of a pixel elsewhere.
GridInk gridGrown(const GridInk& ink)
{
    GridInk grown = ink;
    grown.count = 0;
    for (int y = 0; y < ink.h; ++y)
        for (int x = 0; x < ink.w; ++x) {
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < ink.w && ny < ink.h && ink.at(nx, ny);
                }
            grown.on[size_t(y * ink.w + x)] = near;
            grown.count += near;
        }
    return grown;
}

// Where the glyphs stand in the room's ink at or below row `fromY` (their
// box's top left), or nothing: the place where the fewest pixels tell the
// two apart (a glyph's pixel with no ink of the room beside it, or a
// pixel of the room's ink with no glyph beside it), if few enough do.
std::optional<QPoint> gridFind(const GridInk& room, const GridInk& glyphs, int fromY)
{
    if (glyphs.count == 0 || glyphs.w > room.w || glyphs.h > room.h)
        return std::nullopt;
    const GridInk roomNear = gridGrown(room);
    const GridInk glyphsNear = gridGrown(glyphs);
    const int allowed = std::max(2, glyphs.count / 12);
    int best = INT_MAX;
    QPoint at;
    for (int dy = std::max(0, fromY); dy + glyphs.h <= room.h; ++dy)
        for (int dx = 0; dx + glyphs.w <= room.w; ++dx) {
            int differ = 0;
            for (int y = 0; y < glyphs.h && differ < best; ++y)
                for (int x = 0; x < glyphs.w; ++x) {
                    if (glyphs.at(x, y) && !roomNear.at(dx + x, dy + y))
                        ++differ;
                    else if (room.at(dx + x, dy + y) && !glyphsNear.at(x, y))
                        ++differ;
                }
            if (differ < best) {
                best = differ;
                at = QPoint(dx, dy);
            }
        }
    if (best > allowed)
        return std::nullopt;
    return at;
}

// Where `line` stands whole in the room's ink (at or below `fromY`), and
// how high its glyphs are.
std::optional<QPoint> gridFindLine(const GridInk& room, const QString& line, const QFont& font, int dpi, int fromY,
                                   int* height)
{
    for (const qreal shift : {0.0, 0.25, 0.5, 0.75}) {
        const GridInk glyphs = gridGlyphInk(line, font, dpi, shift);
        if (const auto at = gridFind(room, glyphs, fromY)) {
            *height = glyphs.h;
            return at;
        }
    }
    return std::nullopt;
}

// A header's pieces: its words, and the parts of a word after a soft hyphen
// or after a hyphen joining two words ("Time-" "Shift"), each knowing
// whether a blank follows it.
struct GridPiece {
    QString text;
    bool endsWord;
};

std::vector<GridPiece> gridHeaderPieces(const QString& text)
{
    std::vector<GridPiece> pieces;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        qsizetype from = 0;
        for (qsizetype i = 1; i + 1 < word.size(); ++i) {
            const QChar c = word.at(i);
            const bool soft = c == QChar(0x00AD);
            const bool joining = c == QLatin1Char('-') && word.at(i - 1).isLetter() && word.at(i + 1).isLetter() &&
                                 i + 2 < word.size() && word.at(i + 2).isLetter();
            if (soft || joining) {
                pieces.push_back({word.mid(from, i + 1 - from), false});
                from = i + 1;
            }
        }
        pieces.push_back({word.mid(from), true});
    }
    return pieces;
}

// Pieces first .. last - 1 on one line: blanks between words, a soft
// hyphen shown only at the line's end, as a hyphen.
QString gridPiecesLine(const std::vector<GridPiece>& pieces, size_t first, size_t last)
{
    QString line;
    for (size_t k = first; k < last; ++k) {
        QString t = pieces[k].text;
        const bool soft = t.endsWith(QChar(0x00AD));
        t.remove(QChar(0x00AD));
        line += t;
        if (k + 1 == last && soft)
            line += QLatin1Char('-');
        if (k + 1 < last && pieces[k].endsWord)
            line += QLatin1Char(' ');
    }
    return line;
}

// The header's lines as the screen shows them, each the longest run of
// pieces found whole below the one before; empty when they are all found,
// else what was not.
QString gridMissingHeader(const QImage& screen, const QRect& room, const QString& text, const QFont& font, int dpi)
{
    const GridInk ink = gridScreenInk(screen, room);
    const std::vector<GridPiece> pieces = gridHeaderPieces(text);
    size_t first = 0;
    int fromY = 0;
    while (first < pieces.size()) {
        bool found = false;
        for (size_t last = pieces.size(); last > first && !found; --last) {
            int height = 0;
            if (const auto at = gridFindLine(ink, gridPiecesLine(pieces, first, last), font, dpi, fromY, &height)) {
                fromY = at->y() + height;
                first = last;
                found = true;
            }
        }
        if (!found)
            return gridPiecesLine(pieces, first, first + 1);
    }
    return {};
}

QString gridFontName(const QFont& f)
{
    return QStringLiteral("%1 %2 pt").arg(f.family()).arg(f.pointSizeF());
}

QRect gridOnScreen(const QWidget* w, const QRect& r) { return QRect(w->mapToGlobal(r.topLeft()), r.size()); }

// The part of a view's viewport that shows its own cells: beside the
// frozen Name column, where that stands over it.
QRect gridShownArea(const crv::TripGridView* grid, const QTableView* view, const QWidget* port)
{
    QRect area = port->rect();
    if (view == grid && grid->frozenView()->isVisible()) {
        const QRect frozen(port->mapFromGlobal(grid->frozenView()->mapToGlobal(QPoint(0, 0))), grid->frozenView()->size());
        if (frozen.right() >= area.left())
            area.setLeft(std::max(area.left(), frozen.right() + 1));
    }
    return area;
}

// Where other windows stand over the table on the screen: the document
// and tool windows stacked above its own, and the program's other windows
// (a dialog, a message).
std::vector<QRect> gridCoveredBy(const QWidget* grid)
{
    std::vector<QRect> covered;
    const QMdiSubWindow* own = nullptr;
    for (const QWidget* p = grid; p && !own; p = p->parentWidget())
        own = qobject_cast<const QMdiSubWindow*>(p);
    if (own && own->mdiArea()) {
        bool above = false;
        for (const QMdiSubWindow* sw : own->mdiArea()->subWindowList(QMdiArea::StackingOrder)) {
            if (above && sw->isVisible())
                covered.emplace_back(sw->mapToGlobal(QPoint(0, 0)), sw->size());
            above = above || sw == own;
        }
    }
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != grid->window() && w->windowType() != Qt::ToolTip)
            covered.push_back(w->frameGeometry());
    return covered;
}

bool gridUnderAnother(const std::vector<QRect>& covered, const QRect& onScreen)
{
    return std::any_of(covered.begin(), covered.end(), [&](const QRect& r) { return r.intersects(onScreen); });
}

// A text judged in its place: found whole there, or (shown in part at the
// table's edge) nothing of it to be seen.
void gridJudge(const QImage& screen, const QWidget* port, const QRect& place, const QRect& shown, const QString& where,
               const QString& text, const QString& missing, QStringList& out, const QFont& font)
{
    if (missing.isEmpty())
        return;
    const bool inPart = shown != place;
    if (inPart && gridScreenInk(screen, gridOnScreen(port, shown)).count == 0)
        return;
    out << QStringLiteral("%1 '%2': '%3' is not to be seen whole in %4%5")
               .arg(where, text, missing, gridFontName(font),
                    inPart ? QStringLiteral(" in the part the table shows at its edge") : QString());
}

void gridViewFaults(const QImage& screen, const crv::TripGridView* grid, const QTableView* view, QStringList& out)
{
    const std::vector<QRect> covered = gridCoveredBy(grid);
    const QAbstractItemModel* m = view->model();
    if (!m || !view->isVisible())
        return;
    const int dpi = view->logicalDpiY();
    const QString name = view == grid ? QStringLiteral("table") : QStringLiteral("frozen Name column");
    // The column headers.
    const QHeaderView* h = view->horizontalHeader();
    const QWidget* hPort = h->viewport();
    QRect hArea = hPort->rect();
    if (view == grid && grid->frozenView()->isVisible())
        hArea.setLeft(std::max(hArea.left(), gridShownArea(grid, view, view->viewport()).left()));
    for (int c = 0; c < m->columnCount(); ++c) {
        if (view->isColumnHidden(c) || h->sectionSize(c) <= 2)
            continue;
        QString text = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
        text.remove(QChar(0x2060));
        if (text.isEmpty())
            continue;
        // Inside the section's borders.
        const QRect place = QRect(h->sectionViewportPosition(c), 0, h->sectionSize(c), hPort->height()).adjusted(1, 1, -1, -1);
        const QRect shown = place.intersected(hArea);
        if (shown.width() <= 2 || gridUnderAnother(covered, gridOnScreen(hPort, shown)))
            continue;
        const QFont font = h->font();
        const QString missing = gridMissingHeader(screen, gridOnScreen(hPort, shown), text, font, dpi);
        gridJudge(screen, hPort, place, shown, QStringLiteral("%1 header %2").arg(name).arg(c), text, missing, out, font);
    }
    // The cells of the rows in view.
    const QWidget* port = view->viewport();
    const QRect area = gridShownArea(grid, view, port);
    const int firstRow = std::max(0, view->rowAt(0));
    int lastRow = view->rowAt(port->height() - 1);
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
            const QString missing = missingLine(screen, gridOnScreen(port, shown), lines, font, dpi);
            gridJudge(screen, port, place, shown, QStringLiteral("%1 cell (%2, %3)").arg(name).arg(r + 1).arg(c), text,
                      missing, out, font);
        }
    }
}

}  // namespace

QString missingLine(const QImage& screen, const QRect& room, const QStringList& lines, const QFont& font, int dpi)
{
    const GridInk ink = gridScreenInk(screen, room);
    int fromY = 0;
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        int height = 0;
        const auto at = gridFindLine(ink, line, font, dpi, fromY, &height);
        if (!at)
            return line;
        fromY = at->y() + height;
    }
    return {};
}

QStringList tripGridScreenFaults(const crv::TripGridView* grid, const QImage& screen)
{
    QStringList out;
    if (screen.isNull())
        return {QStringLiteral("no screenshot")};
    gridViewFaults(screen, grid, grid, out);
    if (grid->nameFrozen())
        gridViewFaults(screen, grid, grid->frozenView(), out);
    return out;
}

}  // namespace crvtest
