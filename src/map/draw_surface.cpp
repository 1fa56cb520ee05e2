// QPainter implementation of the map's drawing surface.
#include "map/draw_surface.h"

#include <QFontMetricsF>

namespace crv {

// Shapes are drawn without smoothing, text with it. The closing `setPen` gives the painter and
// `qpen_` a common starting state, which the methods that borrow the painter's pen later return
// to.
PainterSurface::PainterSurface(QPainter& painter, int width, int height, bool printer)
    : painter_(painter), width_(width), height_(height), printer_(printer)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    setPen(Pen{});
}

void PainterSurface::applyMode(RasterMode mode)
{
    switch (mode) {
    case RasterMode::Mask:
        painter_.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        break;
    case RasterMode::Merge:
        painter_.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        break;
    case RasterMode::Copy:
    default:
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    }
}

void PainterSurface::setPen(const Pen& pen)
{
    // Skipping an equal pen is right only while the painter still holds `qpen_`, so `dots` and
    // `text` put it back. `penSet_` lets the constructor's first call through, since `pen_`
    // already equals a default pen then.
    if (penSet_ && pen == pen_)
        return;
    penSet_ = true;
    pen_ = pen;
    qpen_ = QPen(toQColor(pen.colour));
    qpen_.setWidth(pen.width < 1 ? 1 : pen.width);
    // A dotted pen is dotted only at width 1, as on the classic devices.
    qpen_.setStyle(pen.style == LineStyle::Dot && pen.width <= 1 ? Qt::DotLine : Qt::SolidLine);
    qpen_.setCapStyle(Qt::RoundCap);
    qpen_.setJoinStyle(Qt::RoundJoin);
    // A cosmetic pen keeps its width under a painter scale; wider pens grow with it.
    if (pen.width <= 1)
        qpen_.setCosmetic(true);
    painter_.setPen(qpen_);
    painter_.setBrush(Qt::NoBrush);
    applyMode(pen.mode);
}

void PainterSurface::polyline(const QPoint* points, int count)
{
    if (count < 2)
        return;
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(points, count);
}

void PainterSurface::line(QPointF a, QPointF b)
{
    painter_.drawLine(a, b);
}

void PainterSurface::polygon(const QPoint* points, int count, uint32_t fill)
{
    if (count < 1)
        return;
    painter_.setBrush(toQColor(fill));
    painter_.drawPolygon(points, count, Qt::OddEvenFill);
    painter_.setBrush(Qt::NoBrush);
}

void PainterSurface::hatchPolygon(const QPoint* points, int count, uint32_t colour)
{
    if (count < 1)
        return;
    painter_.setBrush(QBrush(toQColor(colour), Qt::DiagCrossPattern));
    painter_.drawPolygon(points, count, Qt::OddEvenFill);
    painter_.setBrush(Qt::NoBrush);
}

void PainterSurface::fillRect(const QRect& r, uint32_t colour)
{
    // The painter still carries the pen's raster mode, which could mix the fill with the
    // background, so plain painting is set for this one call and the old mode put back after.
    QPainter::CompositionMode m = painter_.compositionMode();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.fillRect(r, toQColor(colour));
    painter_.setCompositionMode(m);
}

void PainterSurface::dots(const QPointF* points, int count, int size, uint32_t colour)
{
    if (count < 1)
        return;
    // A temporary pen goes straight to the painter, leaving `pen_` and `qpen_` untouched. With a
    // square cap, a point drawn at width 3 covers a 3 by 3 pixel square. The raster mode of the
    // current pen still applies.
    QPen p(toQColor(colour));
    p.setWidth(size < 1 ? 1 : size);
    p.setCapStyle(Qt::SquareCap);
    painter_.setPen(p);
    painter_.drawPoints(points, count);
    painter_.setPen(qpen_);
}

void PainterSurface::circle(QPointF centre, float radius, bool filled, uint32_t fill)
{
    painter_.setBrush(filled ? QBrush(toQColor(fill)) : QBrush(Qt::NoBrush));
    painter_.drawEllipse(centre, qreal(radius), qreal(radius));
    painter_.setBrush(Qt::NoBrush);
}

void PainterSurface::image(QPoint topLeft, const QImage& picture)
{
    QPainter::CompositionMode m = painter_.compositionMode();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.drawImage(topLeft, picture);
    painter_.setCompositionMode(m);
}

void PainterSurface::setFont(const QFont& font)
{
    painter_.setFont(font);
    // The same font set again (a name tried at each of its places) keeps
    // the sizes measured in it.
    if (metrics_ && font == metricsFont_)
        return;
    // Sizes belong to one font, so they go with its metrics, which are built again at the next
    // measuring or drawing of text.
    metrics_.reset();
    metricsFont_ = font;
    textSizes_.clear();
}

QSizeF PainterSurface::textSize(const QString& text)
{
    if (!metrics_)
        metrics_.emplace(painter_.font(), painter_.device());
    if (const auto it = textSizes_.constFind(text); it != textSizes_.cend())
        return *it;
    // The width is how far the text advances, not the extent of its ink; the height is the same
    // for every text of the font.
    const QSizeF size(metrics_->horizontalAdvance(text), metrics_->height());
    // A few names at a time: the placement of a drawing's names measures
    // each in its font over and over.
    if (textSizes_.size() >= 256)
        textSizes_.clear();
    textSizes_.insert(text, size);
    return size;
}

void PainterSurface::text(QPointF topLeft, const QString& text, uint32_t colour)
{
    if (!metrics_)
        metrics_.emplace(painter_.font(), painter_.device());
    QPainter::CompositionMode m = painter_.compositionMode();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setPen(toQColor(colour));
    // The painter places text by its baseline, so the ascent is added: a top at 100 with an ascent
    // of 12 gives a baseline at 112.
    painter_.drawText(QPointF(topLeft.x(), topLeft.y() + metrics_->ascent()), text);
    painter_.setPen(qpen_);
    painter_.setCompositionMode(m);
}

}  // namespace crv
