/*
 * Loads the start-up picture from the program folder and stretches it to the wanted size, or else
 * paints a sea scene: first the gradient, then the faint arcs, and on top of them a yellow route
 * with its two end points.
 */
#include "frame/ui/splash_picture.h"

#include "core/program_folder.h"

#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace crv {

QPixmap splashPicture(const QSize& size)
{
    const QString path = programFile(QStringLiteral("\\files\\bm.jpg"));
    QPixmap picture;
    // Existing is not enough: a file that cannot be decoded fails in load and leads to the painted
    // picture as well.
    if (QFileInfo::exists(path) && picture.load(path))
        return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(10, 40, 90));
    sky.setColorAt(0.55, QColor(40, 100, 170));
    sky.setColorAt(1, QColor(10, 50, 100));
    p.fillRect(pm.rect(), sky);
    // A few great-circle arcs over the sea.
    p.setPen(QPen(QColor(255, 255, 255, 70), 1.2));
    for (int i = 0; i < 5; ++i) {
        QPainterPath arc;
        // Each arc starts 8 % of the height below the one before: at a height of 400, y0 runs
        // through 220, 252, 284, 316 and 348.
        const double y0 = size.height() * (0.55 + 0.08 * i);
        arc.moveTo(0, y0);
        arc.quadTo(size.width() / 2.0, y0 - size.height() * 0.35, size.width(), y0);
        p.drawPath(arc);
    }
    p.setPen(QPen(QColor(255, 210, 80), 2));
    p.setBrush(QColor(255, 210, 80));
    const QPointF a(size.width() * 0.18, size.height() * 0.62);
    const QPointF b(size.width() * 0.82, size.height() * 0.55);
    QPainterPath route;
    route.moveTo(a);
    route.quadTo(QPointF(size.width() * 0.5, size.height() * 0.25), b);
    p.setBrush(Qt::NoBrush);
    p.drawPath(route);
    p.setBrush(QColor(255, 210, 80));
    p.drawEllipse(a, 4, 4);
    p.drawEllipse(b, 4, 4);
    return pm;
}

}  // namespace crv
