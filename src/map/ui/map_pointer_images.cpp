// Drawing the map's pointer images.
#include "map/ui/map_pointer_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>
#include <cmath>

namespace crv {

namespace {

// Paints the map's cursors into small transparent pixmaps and hands them out by number. A request
// goes through mapPointerCursor, which settles the number and calls draw the first time that image
// is wanted; draw picks the shape and its hot spot. The shapes are painted twice or more, white
// first and black on top, so the order of the strokes makes the light edge.
constexpr int kSize = 32;
// The centre of pixel 15, which spans 15 to 16, so a one-pixel line here fills one pixel row and
// matches the default hot spot (15, 15).
constexpr double kMid = 15.5;

// Two wider than inkPen for the same w, which leaves one pixel of white on each side of the black
// stroke.
QPen outlinePen(double w) { return QPen(Qt::white, w + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }
QPen inkPen(double w) { return QPen(Qt::black, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A thick arrow from the middle towards (dx, dy), white-edged so it shows
// on land and sea.
void drawArrow(QPainter& p, double dx, double dy)
{
    // dx and dy must not both be 0, since the direction is divided by this length. It gives
    // diagonals the same reach as straight arrows.
    const double len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len;
    const QPointF tip(kMid + ux * 14, kMid + uy * 14);
    const QPointF tail(kMid - ux * 6, kMid - uy * 6);
    const QPointF base(tip.x() - ux * 9, tip.y() - uy * 9);
    // The head's corners lie 7 to each side of base, along the perpendicular (-uy, ux). For (-1,
    // 0) the tip is (1.5, 15.5), base (10.5, 15.5), and the corners (10.5, 8.5) and (10.5, 22.5).
    const QPointF left(base.x() - uy * 7, base.y() + ux * 7);
    const QPointF right(base.x() + uy * 7, base.y() - ux * 7);
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(left);
    head.lineTo(right);
    head.closeSubpath();
    p.setPen(outlinePen(4));
    p.drawLine(tail, base);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::white);
    p.drawPath(head);
    p.setPen(inkPen(4));
    p.drawLine(tail, base);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    p.drawPath(head);
}

void drawCross(QPainter& p, double half)
{
    p.setPen(outlinePen(1));
    p.drawLine(QPointF(kMid - half, kMid), QPointF(kMid + half, kMid));
    p.drawLine(QPointF(kMid, kMid - half), QPointF(kMid, kMid + half));
    p.setPen(inkPen(1));
    // The black arms stop 2 short of the middle, so the exact point stays white.
    p.drawLine(QPointF(kMid - half, kMid), QPointF(kMid - 2, kMid));
    p.drawLine(QPointF(kMid + 2, kMid), QPointF(kMid + half, kMid));
    p.drawLine(QPointF(kMid, kMid - half), QPointF(kMid, kMid - 2));
    p.drawLine(QPointF(kMid, kMid + 2), QPointF(kMid, kMid + half));
}

void drawMagnifier(QPainter& p, bool plus)
{
    const QPointF c(12, 12);
    p.setPen(outlinePen(3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 8, 8);
    p.drawLine(QPointF(18, 18), QPointF(28, 28));
    p.setPen(inkPen(2));
    // The lens is tinted with half-clear white, so the map still shows through it.
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawEllipse(c, 8, 8);
    p.setPen(inkPen(4));
    p.drawLine(QPointF(18.5, 18.5), QPointF(28, 28));
    if (plus) {
        p.setPen(inkPen(2));
        p.drawLine(QPointF(8, 12), QPointF(16, 12));
        p.drawLine(QPointF(12, 8), QPointF(12, 16));
    }
}

QCursor draw(int n)
{
    QPixmap pm(kSize, kSize);
    // A new pixmap's content is undefined, so it is cleared before painting.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPoint hot(15, 15);
    switch (n) {
    case PointerScrollLeft: drawArrow(p, -1, 0); break;
    case PointerScrollUp: drawArrow(p, 0, -1); break;
    case PointerScrollRight: drawArrow(p, 1, 0); break;
    case PointerScrollDown: drawArrow(p, 0, 1); break;
    case PointerScrollUpLeft: drawArrow(p, -1, -1); break;
    case PointerScrollUpRight: drawArrow(p, 1, -1); break;
    case PointerScrollDownRight: drawArrow(p, 1, 1); break;
    case PointerScrollDownLeft: drawArrow(p, -1, 1); break;
    case PointerInsert:
        // The cross with a small waypoint circle and a plus beside it.
        drawCross(p, 10);
        p.setPen(inkPen(2));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(25, 6), 4.5, 4.5);
        p.setPen(inkPen(1.5));
        p.drawLine(QPointF(22.5, 6), QPointF(27.5, 6));
        p.drawLine(QPointF(25, 3.5), QPointF(25, 8.5));
        break;
    case PointerInZoomRect:
        drawMagnifier(p, true);
        // The hot spot is the lens's centre, not the image's middle.
        hot = QPoint(12, 12);
        break;
    case PointerOverWaypoint:
    case PointerOverPlace: {
        // An arrow with a ring (waypoint) or a flag (place) at its foot.
        QPainterPath arrow;
        arrow.moveTo(2, 2);
        arrow.lineTo(2, 20);
        arrow.lineTo(7, 15);
        arrow.lineTo(11, 23);
        arrow.lineTo(14, 22);
        arrow.lineTo(10, 14);
        arrow.lineTo(17, 14);
        arrow.closeSubpath();
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(Qt::black);
        p.drawPath(arrow);
        if (n == PointerOverWaypoint) {
            p.setPen(QPen(Qt::white, 4));
            // The arrow left a black brush set, which would fill the ring.
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(24, 24), 5, 5);
            p.setPen(QPen(Qt::red, 2));
            p.drawEllipse(QPointF(24, 24), 5, 5);
        } else {
            p.setPen(inkPen(1.5));
            p.drawLine(QPointF(21, 30), QPointF(21, 17));
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(0, 90, 200));
            p.drawPolygon(QPolygonF({QPointF(21, 17), QPointF(30, 20), QPointF(21, 23)}));
        }
        // Matches the arrow's tip, where its path starts.
        hot = QPoint(2, 2);
        break;
    }
    case PointerMoving:
        // Four arrows: the waypoint moves with the pointer.
        for (auto [dx, dy] : std::array<std::pair<double, double>, 4>{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}}) {
            const QPointF tip(kMid + dx * 14, kMid + dy * 14);
            const QPointF b(kMid + dx * 9, kMid + dy * 9);
            p.setPen(outlinePen(2));
            p.drawLine(QPointF(kMid, kMid), b);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::black);
            // The two back corners lie 4 to each side of b: for (1, 0), b is (24.5, 15.5) and they
            // are (24.5, 19.5) and (24.5, 11.5).
            p.drawPolygon(QPolygonF({tip, QPointF(b.x() - dy * 4, b.y() + dx * 4), QPointF(b.x() + dy * 4, b.y() - dx * 4)}));
            p.setPen(inkPen(2));
            p.drawLine(QPointF(kMid, kMid), b);
        }
        // Drawn after the loop so the ring lies over all four shafts.
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(kMid, kMid), 3.5, 3.5);
        break;
    case PointerZoomTool:
        drawMagnifier(p, false);
        hot = QPoint(12, 12);
        break;
    case PointerNormal:
    default:
        drawCross(p, 11);
        break;
    }
    // Painting must be finished before the pixmap is passed on.
    p.end();
    return QCursor(pm, hot.x(), hot.y());
}

}  // namespace

// The gap is 5 and 6, the normal and insert images, which sit between the straight and diagonal
// directions.
bool isEdgePointerImage(int n) { return (n >= 1 && n <= 4) || (n >= 7 && n <= 10); }

const QCursor& mapPointerCursor(int n)
{
    // Sixteen slots let the number serve as the index; slot 0 stays unused. The returned reference
    // stays valid between calls, and as pixmaps are involved, calls belong on the GUI thread once
    // the application object exists.
    static std::array<QCursor, 16> cursors;
    static std::array<bool, 16> drawn{};
    // Done before any indexing, so 0 or 16 shares slot 5 with the normal pointer.
    if (n < 1 || n > 15)
        n = PointerNormal;
    if (!drawn[size_t(n)]) {
        cursors[size_t(n)] = draw(n);
        drawn[size_t(n)] = true;
    }
    return cursors[size_t(n)];
}

}  // namespace crv
