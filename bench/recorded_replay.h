// The benchmarks' floor: drawing calls recorded from a renderer, replayed
// straight on a bare QPainter with the same pens and fills.
#pragma once

#include "map/draw_surface.h"
#include "map/recording_surface.h"

#include <QImage>
#include <QPainter>
#include <vector>

namespace crvbench {

using crv::LineStyle;
using crv::RecordingSurface;
using crv::toQColor;

// The floor: the same drawing calls, replayed straight on a QPainter.
inline void replay(QImage& img, const std::vector<RecordingSurface::Call>& calls)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const auto& c : calls) {
        // A new pen for each call keeps a dotted style or cosmetic flag from carrying over into
        // the next one.
        QPen pen(toQColor(c.pen.colour));
        pen.setWidth(c.pen.width);
        // Widths of 0 and 1 become cosmetic, which holds them at one device pixel under any
        // transform.
        if (c.pen.width <= 1)
            pen.setCosmetic(true);
        // The surface's own pen shape.
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        if (c.pen.style == LineStyle::Dot)
            pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        switch (c.kind) {
        case RecordingSurface::Kind::Polygon:
            p.setBrush(toQColor(c.fill));
            // drawPolygon joins the last point back to the first, and areas enclosed an even
            // number of times stay unfilled.
            p.drawPolygon(c.points.data(), int(c.points.size()), Qt::OddEvenFill);
            p.setBrush(Qt::NoBrush);
            break;
        case RecordingSurface::Kind::Polyline:
            p.drawPolyline(c.points.data(), int(c.points.size()));
            break;
        case RecordingSurface::Kind::Line:
            p.drawLine(c.fpoints[0], c.fpoints[1]);
            break;
        case RecordingSurface::Kind::Dots: {
            // Dots take the fill colour and replace the pen set above. A default QPen has square
            // caps, so each point becomes a square c.size wide.
            QPen d(toQColor(c.fill));
            d.setWidth(c.size);
            p.setPen(d);
            p.drawPoints(c.fpoints.data(), int(c.fpoints.size()));
            break;
        }
        case RecordingSurface::Kind::Circle:
            p.setBrush(toQColor(c.fill));
            // Here the size is a radius: 3 gives a circle 6 across, whereas for dots it is the
            // full width.
            p.drawEllipse(c.fpoints[0], c.size, c.size);
            p.setBrush(Qt::NoBrush);
            break;
        case RecordingSurface::Kind::Text:
            p.setPen(toQColor(c.fill));
            // QPainter takes the point as the baseline, so text recorded at y = 40 has its
            // baseline at 50.
            p.drawText(c.fpoints[0] + QPointF(0, 10), c.text);
            break;
        case RecordingSurface::Kind::Image:
            p.drawImage(c.points[0], c.picture);
            break;
        case RecordingSurface::Kind::FillRect:
            // The second point is the inclusive bottom right corner: (0, 0) and (9, 9) fill 10 x
            // 10 pixels.
            p.fillRect(QRect(c.points[0], c.points[1]), toQColor(c.fill));
            break;
        case RecordingSurface::Kind::Hatch:
            p.setBrush(QBrush(toQColor(c.fill), Qt::DiagCrossPattern));
            p.drawPolygon(c.points.data(), int(c.points.size()), Qt::OddEvenFill);
            p.setBrush(Qt::NoBrush);
            break;
        }
    }
}

}  // namespace crvbench
