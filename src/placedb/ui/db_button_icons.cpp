/*
 * Paints a button's picture by its number onto a transparent 32 by 32 pixmap; a number without a
 * case gives a blank, fully transparent icon.
 */
#include "placedb/ui/db_button_icons.h"

#include <QPainter>
#include <QPixmap>

namespace crv {

QIcon databaseButtonIcon(int button)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 40);
    switch (button) {
    case 2:
    case 6: {
        // A chart pin; crossed out to hide the preview.
        p.setPen(QPen(ink, 2.5));
        p.setBrush(QColor(210, 40, 40));
        p.drawEllipse(QRectF(9, 3, 14, 14));
        // The stem starts where the head ends: centre x is 9 + 14/2 = 16, bottom y is 3 + 14 = 17.
        p.drawLine(QPointF(16, 17), QPointF(16, 29));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(13.5, 7.5, 5, 5));
        if (button == 6) {
            p.setPen(QPen(QColor(30, 30, 30), 3));
            p.drawLine(QPointF(4, 28), QPointF(28, 4));
        }
        break;
    }
    case 5:
        // A magnifier.
        p.setPen(QPen(ink, 3));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QRectF(4, 4, 16, 16));
        p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
        // The rim reaches about 18.7 on the diagonal (centre 12, radius 8 plus half the pen), so
        // the round cap at 19 joins it without a gap.
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
        break;
    case 7:
        // Stop: a red cross.
        p.setPen(QPen(QColor(200, 30, 30), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 7), QPointF(25, 25));
        p.drawLine(QPointF(25, 7), QPointF(7, 25));
        break;
    default:
        break;
    }
    // The painter must let go of the pixmap before the icon takes it.
    p.end();
    return QIcon(pm);
}

}  // namespace crv
