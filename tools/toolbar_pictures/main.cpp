// Composes the toolbar's 29 pictures in both sizes (24 and 16 pixels) from
// the Tango icons in resources/icons and drawings of our own where Tango has
// none, and writes them as resources/toolbar/<size>/<image index>.png.
//
//   compose_toolbar_pictures <resources/icons> <resources/toolbar>
//
// The pictures are kept in the repository; run this again after changing a
// picture here. Needs nothing but Qt (the offscreen platform will do).
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {

QString iconsDir;

// Tango's picture `id` in the size that fits (22 in the 24 list, centred).
QImage tango(int id, int size)
{
    QImage out(size, size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const QImage src(QStringLiteral("%1/%2/%3.png").arg(iconsDir).arg(size == 24 ? 22 : 16).arg(id));
    if (src.isNull()) {
        std::fprintf(stderr, "missing Tango picture %d\n", id);
        return out;
    }
    QPainter p(&out);
    p.drawImage((size - src.width()) / 2, (size - src.height()) / 2, src);
    return out;
}

// A drawing in 24 units, made at four times the size and scaled down.
QImage drawn(int size, const std::function<void(QPainter&)>& draw)
{
    QImage big(size * 4, size * 4, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(size * 4 / 24.0, size * 4 / 24.0);
        draw(p);
    }
    return big.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage over(QImage base, const QImage& top)
{
    QPainter p(&base);
    p.drawImage(0, 0, top);
    return base;
}

// The coloured parts of a picture given another hue.
QImage rehued(QImage img, int hue)
{
    img = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            QColor c = QColor::fromRgba(img.pixel(x, y));
            if (c.alpha() == 0 || c.hsvSaturation() < 40)
                continue;
            c.setHsv(hue, std::min(255, c.hsvSaturation() + 30), c.value(), c.alpha());
            img.setPixel(x, y, c.rgba());
        }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage rotated(const QImage& img, double degrees)
{
    const int size = img.width();
    QImage big = img.scaled(size * 4, size * 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage out(size * 4, size * 4, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(size * 2, size * 2);
        p.rotate(degrees);
        p.translate(-size * 2, -size * 2);
        p.drawImage(0, 0, big);
    }
    return out.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Tango's colours.
const QColor skyBlue(0x72, 0x9f, 0xcf), skyBlueDark(0x20, 0x4a, 0x87), skyBlueMid(0x34, 0x65, 0xa4);
const QColor scarlet(0xef, 0x29, 0x29), scarletDark(0xa4, 0x00, 0x00), scarletMid(0xcc, 0x00, 0x00);
const QColor chameleon(0x8a, 0xe2, 0x34), chameleonDark(0x4e, 0x9a, 0x06);
const QColor aluminium(0xee, 0xee, 0xec), aluminiumMid(0xba, 0xbd, 0xb6), aluminiumDark(0x55, 0x57, 0x53);
const QColor charcoal(0x2e, 0x34, 0x36);

// A fat arrow from `from` to `to`, filled light to dark with a dark rim.
void arrow(QPainter& p, QPointF from, QPointF to, double width, const QColor& light, const QColor& dark)
{
    const QLineF line(from, to);
    const double len = line.length();
    const double head = std::min(len * 0.55, width * 1.9);
    QPainterPath path;
    path.moveTo(0, -width / 2);
    path.lineTo(len - head, -width / 2);
    path.lineTo(len - head, -width * 1.1);
    path.lineTo(len, 0);
    path.lineTo(len - head, width * 1.1);
    path.lineTo(len - head, width / 2);
    path.lineTo(0, width / 2);
    path.closeSubpath();
    p.save();
    p.translate(from);
    p.rotate(-line.angle());
    QLinearGradient g(0, -width, 0, width);
    g.setColorAt(0, light.lighter(115));
    g.setColorAt(1, dark);
    p.setBrush(g);
    p.setPen(QPen(dark.darker(130), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.restore();
}

void redPoint(QPainter& p, QPointF at, double r)
{
    QRadialGradient g(at - QPointF(r / 3, r / 3), r * 1.4);
    g.setColorAt(0, QColor(0xff, 0x9a, 0x9a));
    g.setColorAt(1, scarletMid);
    p.setBrush(g);
    p.setPen(QPen(scarletDark, 0.9));
    p.drawEllipse(at, r, r);
}

// A route: a red line through the points, each point marked.
void route(QPainter& p, const QList<QPointF>& points, double r)
{
    p.setPen(QPen(scarletMid, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points.data(), int(points.size()));
    for (const QPointF& pt : points)
        redPoint(p, pt, r);
}

void label(QPainter& p, const QRectF& box, const QString& text, const QColor& colour)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(int(box.height()));
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// A table: white sheet, blue title bar, rows ruled.
void table(QPainter& p, const QRectF& r, bool redMark)
{
    p.setPen(QPen(aluminiumDark, 1.0));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setBrush(skyBlueMid);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, 4.5));
    p.setPen(QPen(aluminiumMid, 0.9));
    for (double y = r.top() + 9; y < r.bottom() - 1; y += 4)
        p.drawLine(QPointF(r.left() + 1, y), QPointF(r.right() - 1, y));
    p.drawLine(QPointF(r.left() + r.width() * 0.35, r.top() + 5), QPointF(r.left() + r.width() * 0.35, r.bottom() - 0.5));
    if (redMark) {
        p.setPen(Qt::NoPen);
        p.setBrush(scarletMid);
        p.drawRect(QRectF(r.left() + 1.5, r.top() + 5.8, r.width() * 0.35 - 2.5, 2.6));
    }
}

void clock(QPainter& p, QPointF c, double r)
{
    QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.5);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, aluminiumMid);
    p.setBrush(g);
    p.setPen(QPen(charcoal, 1.1));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(charcoal, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -r * 0.7));
    p.drawLine(c, c + QPointF(r * 0.55, 0));
}

// A round grey button carrying a black sign.
void roundButton(QPainter& p, bool plus)
{
    QRadialGradient g(QPointF(9, 8), 14);
    g.setColorAt(0, aluminium);
    g.setColorAt(1, aluminiumMid.darker(110));
    p.setBrush(g);
    p.setPen(QPen(aluminiumDark, 1.2));
    p.drawEllipse(QPointF(12, 12), 10, 10);
    p.setPen(QPen(Qt::black, 3.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(6.5, 12), QPointF(17.5, 12));
    if (plus)
        p.drawLine(QPointF(12, 6.5), QPointF(12, 17.5));
}

QImage picture(int image, int size)
{
    switch (image) {
    case 1:  // a yellow folder opening, a curved arrow above it
        return over(rehued(tango(130, size), 45), drawn(size, [](QPainter& p) {
            QPainterPath path;
            path.moveTo(4, 7);
            path.cubicTo(6, 0.5, 14, 0, 17.5, 4.2);
            p.setPen(QPen(chameleonDark, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            QPolygonF headShape({QPointF(20.5, 1.5), QPointF(20.5, 7.5), QPointF(14.5, 6.5)});
            p.setBrush(chameleon);
            p.setPen(QPen(chameleonDark, 0.9));
            p.drawPolygon(headShape);
        }));
    case 2: return tango(132, size);
    case 3:  // a floppy disk with a red question mark
        return over(tango(132, size), drawn(size, [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 215));
            p.drawEllipse(QPointF(17.5, 17), 6.3, 6.8);
            label(p, QRectF(11, 9.5, 13, 15), QStringLiteral("?"), scarletMid);
        }));
    case 4: return tango(136, size);
    case 5:  // binoculars
        return drawn(size, [](QPainter& p) {
            p.setPen(QPen(Qt::black, 1.0));
            QLinearGradient g(0, 4, 0, 22);
            g.setColorAt(0, QColor(0x88, 0x8a, 0x85));
            g.setColorAt(1, charcoal);
            p.setBrush(g);
            p.drawRoundedRect(QRectF(2.5, 6, 8, 15), 3, 3);
            p.drawRoundedRect(QRectF(13.5, 6, 8, 15), 3, 3);
            p.drawRect(QRectF(9.5, 9, 5, 5));
            p.drawRoundedRect(QRectF(4, 2.5, 5, 5), 1.5, 1.5);
            p.drawRoundedRect(QRectF(15, 2.5, 5, 5), 1.5, 1.5);
            QRadialGradient lens(QPointF(6, 17.5), 4);
            lens.setColorAt(0, QColor(0xc6, 0xe0, 0xff));
            lens.setColorAt(1, skyBlueMid);
            p.setBrush(lens);
            p.drawEllipse(QPointF(6.5, 18), 3, 2.6);
            lens.setCenter(QPointF(17, 17.5));
            lens.setFocalPoint(QPointF(17, 17.5));
            p.setBrush(lens);
            p.drawEllipse(QPointF(17.5, 18), 3, 2.6);
        });
    case 6: return tango(138, size);
    case 7:  // four arrows pointing inwards at a small red circle
        return drawn(size, [](QPainter& p) {
            arrow(p, QPointF(12, 0.8), QPointF(12, 8.2), 2.8, skyBlue, skyBlueDark);
            arrow(p, QPointF(12, 23.2), QPointF(12, 15.8), 2.8, skyBlue, skyBlueDark);
            arrow(p, QPointF(0.8, 12), QPointF(8.2, 12), 2.8, skyBlue, skyBlueDark);
            arrow(p, QPointF(23.2, 12), QPointF(15.8, 12), 2.8, skyBlue, skyBlueDark);
            redPoint(p, QPointF(12, 12), 2.6);
        });
    case 8: return tango(156, size);
    case 9: return tango(902, size);
    case 10: return rotated(tango(156, size), 45);  // a blue cross
    case 11: return tango(142, size);
    case 12: return tango(144, size);
    case 13: return tango(146, size);
    case 14:  // a blue arrow down beside a red arrow up
        return drawn(size, [](QPainter& p) {
            arrow(p, QPointF(7, 1.5), QPointF(7, 22.5), 4.2, skyBlue, skyBlueDark);
            arrow(p, QPointF(17, 22.5), QPointF(17, 1.5), 4.2, scarlet, scarletDark);
        });
    case 15: return rehued(tango(150, size), 215);  // undo, blue
    case 16: return rehued(tango(152, size), 215);  // redo, blue
    case 17:  // a blue triangle pointing right
        return drawn(size, [](QPainter& p) {
            QLinearGradient g(0, 3, 0, 21);
            g.setColorAt(0, skyBlue.lighter(120));
            g.setColorAt(1, skyBlueMid);
            p.setBrush(g);
            p.setPen(QPen(skyBlueDark, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolygon(QPolygonF({QPointF(5, 2.5), QPointF(21.5, 12), QPointF(5, 21.5)}));
        });
    case 18:  // a table with a blue title bar and a red mark in its first row
        return drawn(size, [](QPainter& p) { table(p, QRectF(1.5, 2.5, 21, 19), true); });
    case 19:  // a table with a clock in its top right corner
        return drawn(size, [](QPainter& p) {
            table(p, QRectF(1.5, 5.5, 17, 17), false);
            clock(p, QPointF(17, 7), 6.2);
        });
    case 20:  // a red arrow pointing left
        return drawn(size, [](QPainter& p) { arrow(p, QPointF(22.5, 12), QPointF(1.5, 12), 6.5, scarlet, scarletDark); });
    case 21:  // a blue arrow pointing right
        return drawn(size, [](QPainter& p) { arrow(p, QPointF(1.5, 12), QPointF(22.5, 12), 6.5, skyBlue, skyBlueDark); });
    case 22:  // a red line through points, the letters WP below it
    case 23:  // the same line, the letters DB below it
        return drawn(size, [image](QPainter& p) {
            route(p, {QPointF(2.5, 9), QPointF(12, 3), QPointF(21.5, 8)}, 2.4);
            label(p, QRectF(0, 12, 24, 12), image == 22 ? QStringLiteral("WP") : QStringLiteral("DB"),
                  image == 22 ? skyBlueDark : chameleonDark);
        });
    case 24:  // a line through several red points
        return drawn(size, [](QPainter& p) {
            route(p, {QPointF(2.5, 20), QPointF(7, 11), QPointF(12, 15), QPointF(17, 6), QPointF(21.5, 3.5)}, 2.3);
        });
    case 25:  // a map detail with a red point and the mouse pointer
        return drawn(size, [](QPainter& p) {
            QLinearGradient sea(0, 1, 0, 23);
            sea.setColorAt(0, QColor(0x9c, 0xc4, 0xee));
            sea.setColorAt(1, skyBlueMid);
            p.setBrush(sea);
            p.setPen(QPen(skyBlueDark, 1.0));
            p.drawRect(QRectF(0.5, 1.5, 23, 21));
            QPainterPath land;
            land.moveTo(0.5, 4);
            land.cubicTo(6, 2, 9, 8, 7, 12);
            land.cubicTo(5, 16, 9, 19, 6, 22.5);
            land.lineTo(0.5, 22.5);
            land.closeSubpath();
            QPainterPath island;
            island.addEllipse(QPointF(17, 6.5), 5, 3.2);
            p.setBrush(chameleon);
            p.setPen(QPen(chameleonDark, 0.9));
            p.drawPath(land);
            p.drawPath(island);
            redPoint(p, QPointF(12, 12), 2.4);
            QPolygonF pointer({QPointF(13.5, 11.5), QPointF(13.5, 23), QPointF(16.3, 20.2), QPointF(18.3, 24),
                               QPointF(20, 23.1), QPointF(18.1, 19.4), QPointF(22, 19.4)});
            p.setBrush(Qt::white);
            p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawPolygon(pointer);
        });
    case 26: return drawn(size, [](QPainter& p) { roundButton(p, true); });
    case 27: return drawn(size, [](QPainter& p) { roundButton(p, false); });
    case 28:  // a magnifying glass with an arrow pointing left
    case 29:  // a magnifying glass with an arrow pointing right
        return over(tango(138, size), drawn(size, [image](QPainter& p) {
            if (image == 28)
                arrow(p, QPointF(23.5, 19.5), QPointF(9.5, 19.5), 3.4, scarlet, scarletDark);
            else
                arrow(p, QPointF(9.5, 19.5), QPointF(23.5, 19.5), 3.4, chameleon, chameleonDark);
        }));
    default: return {};
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <resources/icons> <resources/toolbar>\n", argv[0]);
        return 2;
    }
    iconsDir = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    for (int size : {24, 16}) {
        const QString dir = QStringLiteral("%1/%2").arg(out).arg(size);
        QDir().mkpath(dir);
        for (int image = 1; image <= 29; ++image) {
            const QImage img = picture(image, size).convertToFormat(QImage::Format_ARGB32);
            if (img.isNull() || !img.save(QStringLiteral("%1/%2.png").arg(dir).arg(image))) {
                std::fprintf(stderr, "picture %d (%d) not written\n", image, size);
                return 1;
            }
        }
    }
    return 0;
}
