/*
 * Paints the message pictures with vector shapes on a 32-unit square, so no image files are
 * needed. messageIcon checks the number, clears a pixmap and lends one painter to the drawing
 * function for that number; information and question share the bubble. Pen and brush carry over
 * between steps, so each function sets its own before drawing.
 */
#include "core/ui/message_icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace crv {

namespace {

constexpr int side = 32;
const QColor signBlue(0, 64, 200);

// A white speech bubble with its tail at the bottom left.
void drawBubble(QPainter& p)
{
    QPainterPath bubble;
    bubble.addEllipse(QRectF(2.5, 1.5, 27, 22));
    QPainterPath tail;
    tail.moveTo(7, 19);
    tail.lineTo(4, 30.5);
    tail.lineTo(15, 22);
    tail.closeSubpath();
    // United into one outline, so that no border line runs across the bubble where the tail joins
    // it.
    const QPainterPath shape = bubble.united(tail);
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(Qt::white);
    p.drawPath(shape);
}

void drawSign(QPainter& p, const QString& sign, const QColor& colour, const QRectF& box, int pixelSize)
{
    QFont f(QStringLiteral("Times New Roman"));
    // Steers the font substitution to another serif face where this family is not installed.
    f.setStyleHint(QFont::Serif);
    f.setBold(true);
    f.setPixelSize(pixelSize);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, sign);
}

void drawInformation(QPainter& p)
{
    drawBubble(p);
    // Without an outline the overlapping rectangles merge into one letter; a pen would draw seams
    // between them.
    p.setPen(Qt::NoPen);
    p.setBrush(signBlue);
    p.drawEllipse(QRectF(14, 4.5, 4, 4));        // the dot
    p.drawRect(QRectF(14, 10, 4, 10.5));         // the stem
    p.drawRect(QRectF(12, 10, 4, 2));            // serif top left
    p.drawRect(QRectF(12, 19, 8, 2));            // foot
}

void drawQuestion(QPainter& p)
{
    drawBubble(p);
    // The box is the bubble's ellipse, not the whole picture, so the tail does not pull the sign
    // off centre.
    drawSign(p, QStringLiteral("?"), signBlue, QRectF(2.5, 1.5, 27, 22), 19);
}

void drawWarning(QPainter& p)
{
    QPainterPath triangle;
    triangle.moveTo(16, 2);
    triangle.lineTo(30.5, 28.5);
    triangle.lineTo(1.5, 28.5);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(40, 40, 40), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 215, 0));
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    QPainterPath bar;
    bar.moveTo(14, 10);
    bar.lineTo(18, 10);
    bar.lineTo(17, 21);
    bar.lineTo(15, 21);
    bar.closeSubpath();
    p.drawPath(bar);
    p.drawEllipse(QRectF(14.2, 22.5, 3.6, 3.6));
}

void drawError(QPainter& p)
{
    p.setPen(QPen(QColor(128, 0, 0), 1.2));
    p.setBrush(QColor(220, 20, 20));
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
    p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
}

}  // namespace

QPixmap messageIcon(int icon)
{
    if (icon < 1 || icon > 4)
        return {};
    QPixmap pixmap(side, side);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    switch (icon) {
    case 1: drawInformation(p); break;
    case 2: drawQuestion(p); break;
    case 3: drawWarning(p); break;
    // Only 4 gets here, as the check above has turned away numbers outside 1 to 4.
    default: drawError(p); break;
    }
    return pixmap;
}

}  // namespace crv
