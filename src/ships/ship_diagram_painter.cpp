/*
 * Paints the two propulsion diagrams, the four-quadrant one and the simple power curve over speed,
 * from figures the propulsion model has already worked out. A picture is built in layers: a
 * background that fills the whole area, then the working point, then the draggable sprites on top.
 * Each layer computes its own transform from the picture size and the margins in the working point
 * state, so all layers of one picture must be given the same size and state. Points are mapped to
 * pixels before they reach the painter, which keeps line widths and text in pixels. The working
 * point has to be constructed before it is drawn, since its lines come partly from the pass and
 * partly from the state.
 */
#include "ships/ship_diagram_painter.h"

#include "core/strings.h"
#include "core/vb_numbers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace crv {

namespace {

const QColor kAxisBlue(0, 0, 0xFF);
const QColor kGridBlue(0x80, 0x80, 0xFF);
const QColor kCurveRed(0xFF, 0, 0);
const QColor kWorkMagenta(192, 0, 192);
const QColor kBoxGreen(0, 192, 0);
const QColor kBoxRed(255, 0, 0);

// Index 0 to 3 are the handles of the extended diagram, any other index gives the simple diagram's
// marker. What the triangle does not cover stays transparent, and spriteHit relies on that to tell
// a hit from a miss.
QImage makeSprite(int index)
{
    QImage img(markerSize, markerSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Without smoothing a pixel either belongs to the triangle or is fully transparent, so the
    // area that can be grabbed has a sharp edge.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    QPolygonF tri;
    QColor fill;
    switch (index) {
    case EngineSpeedHandle:  // left of the diagram, pointing right
        tri << QPointF(1, 2) << QPointF(15, 8) << QPointF(1, 14);
        fill = QColor(0xFF, 0x40, 0x40);
        break;
    case SpeedHandle:
    case DisplacementHandle:  // above the diagram, pointing down
        tri << QPointF(2, 1) << QPointF(14, 1) << QPointF(8, 15);
        fill = QColor(0xC0, 0x00, 0xC0);
        break;
    case PowerHandle:  // left of the power axis, pointing right
        tri << QPointF(1, 2) << QPointF(15, 8) << QPointF(1, 14);
        fill = QColor(0x00, 0x90, 0x00);
        break;
    default:  // the simple diagram's marker below the speed axis, pointing up
        tri << QPointF(8, 1) << QPointF(15, 14) << QPointF(1, 14);
        fill = QColor(0xFF, 0x00, 0x00);
        break;
    }
    p.setBrush(fill);
    p.drawPolygon(tri);
    return img;
}

// The pictures are painted once, at the first call, and shared afterwards. Entry 4 falls into
// makeSprite's default case.
const std::array<QImage, 5>& sprites()
{
    static const std::array<QImage, 5> all{makeSprite(0), makeSprite(1), makeSprite(2), makeSprite(3), makeSprite(4)};
    return all;
}

QPointF px(const QTransform& t, double x, double y) { return t.map(QPointF(x, y)); }

void line(QPainter& p, const QTransform& t, const DiagramLine& l)
{
    p.drawLine(px(t, l.x1, l.y1), px(t, l.x2, l.y2));
}

void line(QPainter& p, const QTransform& t, double x1, double y1, double x2, double y2)
{
    p.drawLine(px(t, x1, y1), px(t, x2, y2));
}

// A text with its top-left corner at a pixel point.
void textAt(QPainter& p, const QFontMetricsF& fm, QPointF topLeft, const QString& text)
{
    // drawText places the baseline, so the ascent is added to turn a top edge into a baseline.
    p.drawText(QPointF(topLeft.x(), topLeft.y() + fm.ascent()), text);
}

QPen pen(const QColor& c, Qt::PenStyle style = Qt::SolidLine, qreal width = 1)
{
    QPen pn(c, width, style);
    // A cosmetic pen keeps its width in pixels whatever transform the painter carries.
    pn.setCosmetic(true);
    return pn;
}

// A pixel coordinate; far outside the picture it is held at a distance
// that still fits an int.
int roundPixel(double v)
{
    // This test must come before the clamp: a NaN would pass through the clamp, and converting it
    // to int is undefined.
    if (!std::isfinite(v))
        return 0;
    return int(roundHalfEven(std::clamp(v, -1e8, 1e8)));
}

}  // namespace

// The margin is a fraction of each half of the diagram, not of the picture. With 0.12 the picture
// spans x from -1120 to 1120 and y from 1120 down to -1680, so 1120 x 700 pixels give 0.5 pixels
// per unit across, 0.25 down, and the origin at (560, 280).
QTransform extendedTransform(QSize size, float marginX, float marginY)
{
    const double left = -1000.0 * (1 + marginX);
    const double top = 1000.0 * (1 + marginY);
    const double sx = size.width() / (2000.0 * (1 + marginX));
    const double sy = size.height() / (2500.0 * (1 + marginY));
    // The negative vertical scale turns the axis over: diagram values grow upward while pixel rows
    // grow downward.
    return QTransform(sx, 0, 0, -sy, -left * sx, top * sy);
}

// Maps knots and kW directly to pixels, with a margin of the given fraction of the maximum on
// every side. For 21 kn and 0.12 the picture spans -2.52 to 23.52 kn. Both maxima must be above 0,
// as they end up in the divisors.
QTransform simpleTransform(QSize size, const ShipRecord& s, float marginX, float marginY)
{
    const double left = -double(s.maxSpeed) * marginX;
    const double top = double(s.maxPower) * (1 + marginY);
    const double sx = size.width() / (double(s.maxSpeed) * (1 + 2 * double(marginX)));
    const double sy = size.height() / (double(s.maxPower) * (1 + 2 * double(marginY)));
    return QTransform(sx, 0, 0, -sy, -left * sx, top * sy);
}

// The transform neither shears nor rotates, so the 0 given for the other coordinate has no
// influence on the result.
float toPixelX(float x, QSize size, float marginX, float marginY)
{
    return float(extendedTransform(size, marginX, marginY).map(QPointF(x, 0)).x());
}

float toPixelY(float y, QSize size, float marginX, float marginY)
{
    return float(extendedTransform(size, marginX, marginY).map(QPointF(0, y)).y());
}

// Paints the background layer only; the working point or the marker is added by separate calls.
void drawDiagrams(QPainter& p, QSize size, const ShipRecord& ship, const WorkingPointState& st, const QFont& font,
                  bool extended)
{
    if (extended)
        drawExtendedBackground(p, size, ship, st, font);
    else
        drawSimpleBackground(p, size, ship, st, font);
}

// An index out of range is clamped instead of failing: 7 gives sprite 4, -1 gives sprite 0.
const QImage& diagramSprite(int index) { return sprites()[size_t(std::clamp(index, 0, 4))]; }

// The point is relative to the sprite's top-left corner. The bounds are tested first because a
// pixel may only be read inside the image; the transparent corners around the triangle do not
// count as a hit.
bool spriteHit(int index, QPoint local)
{
    const QImage& img = diagramSprite(index);
    return img.rect().contains(local) && qAlpha(img.pixel(local)) > 0;
}

// Places a sprite so that its tip points at the value: the engine speed handle ends at x = -1000,
// the speed and displacement handles stand on y = 1000, the power handle ends at the vertical
// axis. Along its track a sprite is centred, so a position at pixel 560 gives a left edge of 552.
QRect handleSpriteRect(int handle, float pos, const QTransform& t)
{
    const int w = markerSize, h = markerSize;
    switch (handle) {
    case EngineSpeedHandle:
        return QRect(roundPixel(px(t, -1000, 0).x() - w), roundPixel(px(t, 0, pos).y() - h / 2.0), w, h);
    case SpeedHandle:
    case DisplacementHandle:
        return QRect(roundPixel(px(t, pos, 0).x() - w / 2.0), roundPixel(px(t, 0, 1000).y() - h), w, h);
    default:
        return QRect(roundPixel(px(t, 0, 0).x() - w), roundPixel(px(t, 0, pos).y() - h / 2.0), w, h);
    }
}

// At 0.5 pixels per unit the 16-pixel sprite is 32 units wide. A picture without width has scale 0
// and gives 0 instead of a division by zero.
float spriteWidthUnits(const QTransform& t)
{
    const double perPixel = t.m11() != 0 ? 1.0 / t.m11() : 0;
    return float(markerSize * perPixel);
}

QString tickLabel(double value)
{
    if (!std::isfinite(value))
        return QString();
    // Up to three decimals, trailing zeros dropped: 0.5, 2.5, 0.01, 20.
    const double r = std::round(value * 1000) / 1000;
    // From 1e15 on a double has no room left for three exact decimals, so none are printed.
    QString s = QString::number(r, 'f', std::fabs(r) >= 1e15 ? 0 : 3);
    // Zeros may only be stripped behind a decimal point, otherwise a whole number printed without
    // decimals would lose its own zeros. "2.500" becomes "2.5", and "20.000" becomes "20." and
    // then "20".
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // The separator is exchanged last because the stripping above looks for a point.
    return s.replace(QLatin1Char('.'), localeDecimalSep());
}

// Covers everything painted before it, so it has to run first. The scales divide by the ship's
// maxima, which must have been repaired beforehand. The curve depends on the exponent slider and
// the working displacement, so a kept copy of this background is out of date once either changes.
void drawExtendedBackground(QPainter& p, QSize size, const ShipRecord& ship, const WorkingPointState& st,
                            const QFont& font)
{
    const QTransform t = extendedTransform(size, st.marginX, st.marginY);
    p.fillRect(QRect(QPoint(0, 0), size), diagramBackground);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const double th = fm.height();  // pixels

    p.setPen(pen(kAxisBlue));
    line(p, t, 0, 1000, 0, -1500);
    line(p, t, -1000, 0, 1000, 0);

    const double s0 = getAxisScale(ship, DisplacementAxis);
    const double s1 = getAxisScale(ship, EngineSpeedAxis);
    const double s2 = getAxisScale(ship, SpeedAxis);
    const double s3 = getAxisScale(ship, PowerAxis);
    const QPen grid = pen(kGridBlue, Qt::DotLine);
    const QPen label = pen(kAxisBlue);
    // A label that would reach past the picture's edge (the engine speed's
    // and the power's beside the right edge) stands whole inside it.
    auto drawLabel = [&](const QPointF& topLeft, const QString& text) {
        // The lower bound of 0 keeps the clamp's limits in order when a text is larger than the
        // picture; such a text then starts at the edge.
        const double right = std::max(0.0, size.width() - fm.horizontalAdvance(text) - 1);
        const double bottom = std::max(0.0, size.height() - th);
        // Changes the painter's pen, which is why the loops below set the grid pen again for each
        // line.
        p.setPen(label);
        textAt(p, fm, QPointF(std::clamp(topLeft.x(), 0.0, right), std::clamp(topLeft.y(), 0.0, bottom)), text);
    };

    // Speed: lines through both right quadrants, labels under the diagram.
    const double bottomRow = px(t, 0, -1500).y() + 0.2 * th;
    for (double v : axisTicks(tickStep(TickAxis::Speed, ship.maxSpeed), ship.maxSpeed)) {
        p.setPen(grid);
        // With a maximum of 21 kn the scale is about 47.6 units per knot, so 10 kn stands at x =
        // 476.
        line(p, t, v * s2, 1000, v * s2, -1500);
        const QString text = tickLabel(v);
        drawLabel(QPointF(px(t, v * s2, 0).x() - fm.horizontalAdvance(text) / 2, bottomRow), text);
    }
    drawLabel(QPointF(px(t, 0, 0).x(), bottomRow), QStringLiteral("kn"));

    // Power: lines across the lower right quadrant, labelled in MW.
    const double rightEdge = px(t, 1000, 0).x();
    for (double pw : axisTicks(tickStep(TickAxis::Power, ship.maxPower), ship.maxPower)) {
        p.setPen(grid);
        // Power counts downward, hence the minus sign: of 21600 kW, 10800 kW lies at y = -750.
        line(p, t, 0, -pw * s3, 1000, -pw * s3);
        const QString text = tickLabel(pw / 1000);
        drawLabel(QPointF(rightEdge - 0.1 * fm.horizontalAdvance(text), px(t, 0, -pw * s3).y() - th / 2), text);
    }
    drawLabel(QPointF(rightEdge - 0.1 * fm.horizontalAdvance(QStringLiteral("MW")), px(t, 0, 0).y()),
              QStringLiteral("MW"));

    // Displacement: lines through the upper left quadrant, in thousands of t.
    for (double d : axisTicks(tickStep(TickAxis::Displacement, ship.maxDisplacement), ship.maxDisplacement)) {
        p.setPen(grid);
        // Displacement runs to the left: with a maximum of 40000 t, 10000 t stands at x = -250 and
        // is labelled 10.
        line(p, t, -d * s0, 0, -d * s0, 1000);
        const QString text = tickLabel(d / 1000);
        drawLabel(QPointF(px(t, -d * s0, 0).x() - fm.horizontalAdvance(text) / 2, px(t, 0, 0).y() + 0.2 * th),
                  text);
    }
    drawLabel(QPointF(px(t, -1000, 0).x(), px(t, 0, 0).y() + 1.4 * th), QStringLiteral("td. t"));

    // Engine speed: lines across both upper quadrants.
    for (double n : axisTicks(tickStep(TickAxis::EngineSpeed, ship.maxRpm), ship.maxRpm)) {
        p.setPen(grid);
        line(p, t, -1000, n * s1, 1000, n * s1);
        const QString text = tickLabel(n);
        drawLabel(QPointF(rightEdge - 0.05 * fm.horizontalAdvance(text), px(t, 0, n * s1).y() - th / 2), text);
    }
    drawLabel(QPointF(rightEdge - 0.05 * fm.horizontalAdvance(QStringLiteral("RPM")), px(t, 0, 0).y() - 1.1 * th),
              QStringLiteral("RPM"));

    // The power curve of the model.
    const std::vector<double> speeds = curveSpeeds(ship.maxSpeed);
    QPolygonF curve;
    curve.reserve(qsizetype(speeds.size()));
    // Only the speed is scaled here. getPowerAtSpeed already answers in units of the power axis
    // and just needs its sign turned.
    for (double v : speeds)
        curve << px(t, v * s2, -getPowerAtSpeed(ship, st.exponentSlider, st.workDisplacement, v));
    p.setPen(pen(kCurveRed));
    p.drawPolyline(curve);
}

// Gives the read-out as label ids and finished texts in display order, without painting, so that
// drawWorkingPoint can measure all rows before it draws one.
std::vector<ReadoutRow> readoutRows(const WorkingPointState& st, const WorkingPointPass& pass,
                                    const ReadoutOptions& options)
{
    // A figure that cannot be shown comes back as "-" and gets no unit.
    auto n = [](double v, const char* pattern, const char* unit) {
        const QString s = readoutNumber(v, QString::fromLatin1(pattern));
        return s == QLatin1String("-") ? s : s + QString::fromUtf8(unit);
    };
    std::vector<ReadoutRow> rows;
    rows.push_back({3276, n(pass.displacement, "0.00", " t")});
    rows.push_back({3277, n(pass.rpm, "0.0", " 1/min")});
    rows.push_back({3278, n(pass.speed, "0.00", " kn")});
    rows.push_back({3279, QString::number(pass.resistance) + QStringLiteral(" %")});
    rows.push_back({3280, n(pass.powerRegular, "0.0", " kW")});
    rows.push_back({3281, n(pass.powerReal, "0.0", " kW"), pass.corrected});
    // An invalid consumption shows "-" instead of the 0 the pass carries. The row stands out while
    // the calculation settings are open.
    rows.push_back({3282, pass.fuelValid ? n(pass.fuelPerNm, "0.000", " t/sm") : QStringLiteral("-"),
                    options.calcSettingsOpen, options.calcSettingsOpen});
    // The leg's rows appear only when a distance is known. 0.05 t per mile over 200 miles gives a
    // leg consumption of 10 t.
    if (st.legDistance > 0) {
        rows.push_back({3283, pass.fuelValid ? n(double(pass.fuelPerNm) * st.legDistance, "0.0", " t")
                                             : QStringLiteral("-")});
        rows.push_back({3284, n(st.legDistance, "0.0", " sm")});
    }
    return rows;
}

// Draws the lines, the resistance box and the read-out over a finished background. The guide lines
// are taken from the state and the rest from the pass, so both must stem from the same
// construction.
void drawWorkingPoint(QPainter& p, QSize size, const WorkingPointState& st, const WorkingPointPass& pass,
                      const ReadoutOptions& options, const QFont& font)
{
    const QTransform t = extendedTransform(size, st.marginX, st.marginY);
    p.setPen(pen(kWorkMagenta));
    line(p, t, pass.workLines[0]);
    line(p, t, pass.workLines[1]);
    line(p, t, pass.workLines[2]);
    // With a resistance correction the regular power is only a reference and is dotted; the real
    // power follows below as a thick solid line.
    p.setPen(pen(kWorkMagenta, pass.corrected ? Qt::DotLine : Qt::SolidLine));
    line(p, t, pass.workLines[3]);
    p.setPen(pen(kCurveRed));
    line(p, t, st.guideLines[0]);
    line(p, t, st.guideLines[1]);

    if (pass.corrected) {
        const QColor c = pass.boxGreen ? kBoxGreen : kBoxRed;
        QPolygonF box;
        for (const QPointF& q : pass.box)
            box << QPointF(roundPixel(t.map(q).x()), roundPixel(t.map(q).y()));
        // The box is merged into what lies under it (colour OR picture),
        // then outlined in its colour.
        p.save();
        // OR can only add bits to a colour: the green box over a blue axis line (0, 0, 255) gives
        // (0, 192, 255), so lines stay visible through it. Where a channel is already full the
        // fill changes nothing there, and the outline drawn afterwards marks the box.
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        // With a pen the outline would be merged by OR as well.
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(box);
        p.restore();
        p.setPen(pen(c));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(box);
        p.setPen(pen(Qt::black));
        line(p, t, pass.resistLines[0]);
        line(p, t, pass.resistLines[1]);
        p.setPen(pen(c, Qt::DotLine));
        line(p, t, pass.resistLines[2]);
        p.setPen(pen(c, Qt::SolidLine, 2));
        line(p, t, pass.resistLines[3]);
    }

    // The read-out block in the lower left quadrant.
    QFont normal = font;
    normal.setBold(false);
    QFont bold = font;
    bold.setBold(true);
    const double labelX = px(t, -1000, 0).x();
    const auto rows = readoutRows(st, pass, options);
    // The values start at 0.53 of the quadrant, or after the longest label;
    // a block wider than the quadrant (the longer labels of a language) is
    // set smaller, so that no value runs into the speed axis.
    const double room = px(t, 0, 0).x() - 4 - labelX;
    double valueX = 0;
    // Text widths do not shrink exactly in proportion to the font size, so the block is measured
    // again after each reduction, for at most 12 rounds.
    for (int step = 0; step < 12; ++step) {
        const QFontMetricsF normalFm(normal), boldFm(bold);
        valueX = px(t, -470, 0).x();
        double valueWidth = 0;
        for (const ReadoutRow& r : rows) {
            valueX = std::max(valueX, labelX + normalFm.horizontalAdvance(resText(r.labelId).trimmed()) + 6);
            valueWidth = std::max(valueWidth, (r.bold ? boldFm : normalFm).horizontalAdvance(r.value));
        }
        const double needed = valueX + valueWidth - labelX;
        // The factor is capped at 0.95 so that each round makes real progress. With 400 pixels of
        // room, a need of 500 gives 0.8 and turns 10 pt into 8 pt; a need of 410 would give 0.98
        // and is taken as 0.95.
        const double shrink = std::min(0.95, room / needed);
        if (needed <= room || room <= 0) {
            break;
        } else if (normal.pointSizeF() > 0) {
            // At 5 pt, or 7 pixels in the other branch, the font is left as it is even if the
            // block is still too wide. A font set in pixels reports no positive point size and
            // therefore takes the other branch.
            if (normal.pointSizeF() <= 5)
                break;
            normal.setPointSizeF(std::max(5.0, normal.pointSizeF() * shrink));
        } else {
            if (normal.pixelSize() <= 7)
                break;
            // Truncation makes the size drop by at least one pixel: 10 pixels times 0.95 become 9.
            normal.setPixelSize(std::max(7, int(normal.pixelSize() * shrink)));
        }
        // Derived anew from the reduced font, since a bold font of the old size would be measured
        // too wide in the next round.
        bold = normal;
        bold.setBold(true);
    }
    const QFontMetricsF fm(normal);
    const double th = fm.height();
    // Three text heights leave room for the displacement labels and their unit, which the
    // background puts at 0.2 and 1.4 heights below the axis.
    const double row0 = px(t, 0, 0).y() + 3 * th;
    for (size_t i = 0; i < rows.size(); ++i) {
        const double y = row0 + 1.2 * th * double(i);
        p.setFont(normal);
        p.setPen(pen(Qt::black));
        textAt(p, fm, QPointF(labelX, y), resText(rows[i].labelId));
        p.setFont(rows[i].bold ? bold : normal);
        p.setPen(pen(rows[i].red ? kBoxRed : kAxisBlue));
        // The value is placed with the metrics of the font just set, as a bold font may have a
        // different ascent.
        textAt(p, QFontMetricsF(p.font()), QPointF(valueX, y), rows[i].value);
    }
    p.setFont(normal);
}

// Belongs on top of the other layers. Takes its places from handleSpriteRect, so hit tests that
// use the same rectangle match what is seen.
void drawHandleSprites(QPainter& p, QSize size, const WorkingPointState& st)
{
    const QTransform t = extendedTransform(size, st.marginX, st.marginY);
    for (int i = 0; i < 4; ++i)
        p.drawImage(handleSpriteRect(i, st.handles[size_t(i)].pos, t).topLeft(), diagramSprite(i));
}

void drawSimpleBackground(QPainter& p, QSize size, const ShipRecord& ship, const WorkingPointState& st,
                          const QFont& font)
{
    const QTransform t = simpleTransform(size, ship, st.marginX, st.marginY);
    p.fillRect(QRect(QPoint(0, 0), size), diagramBackground);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const double th = fm.height();
    const double vMax = ship.maxSpeed, pMax = ship.maxPower;
    const double mx = st.marginX, my = st.marginY;

    p.setPen(pen(Qt::black));
    // Each axis runs on through half the margin past its maximum and a third of it below zero:
    // with 0.12 and 21600 kW from 22896 down to -864 kW.
    line(p, t, 0, (my / 2 + 1) * pMax, 0, -pMax * my / 3);
    line(p, t, (mx / 2 + 1) * vMax, 0, -vMax * mx / 3, 0);

    const QPen grid = pen(Qt::black, Qt::DotLine);
    const QPen label = pen(Qt::black);
    const double axisRow = px(t, 0, 0).y();
    // The step is fixed at 5 kn, so 21 kn gives 5, 10, 15 and 20. A maximum of 400 kn would need
    // 80 ticks, more than axisTicks allows, and gets a step of 50 kn.
    for (double v : axisTicks(5, vMax)) {
        p.setPen(grid);
        line(p, t, v, 0, v, (my / 2 + 1) * pMax);
        const QString text = tickLabel(v);
        p.setPen(label);
        // Under the marker's row.
        textAt(p, fm, QPointF(px(t, v, 0).x() - fm.horizontalAdvance(text) / 2, axisRow + 8 + markerSize + 2), text);
    }
    // Power lines every 5000 kW; a smaller ship gets the step of the
    // extended diagram so it has lines at all. Labels in MW.
    const double step = simplePowerStep(pMax);
    const std::vector<double> powers = axisTicks(step, pMax);
    // Right-aligned halfway into the left margin, or further right where a
    // label would reach past the picture's left edge (half megawatts of a
    // small ship, three-digit megawatts in a narrow picture).
    double widest = 0;
    // All labels are measured before one is drawn, because they share a single right edge.
    for (double pw : powers)
        widest = std::max(widest, fm.horizontalAdvance(tickLabel(pw / 1000)));
    const double labelRight = std::max(px(t, -vMax * mx / 2, 0).x(), widest + 1);
    for (double pw : powers) {
        p.setPen(grid);
        line(p, t, 0, pw, (mx / 2 + 1) * vMax, pw);
        const QString text = tickLabel(pw / 1000);
        p.setPen(label);
        textAt(p, fm, QPointF(labelRight - fm.horizontalAdvance(text), px(t, 0, pw).y() - th / 2), text);
    }
    p.setPen(pen(kAxisBlue));
    // The unit at the right end of the speed labels' row.
    textAt(p, fm, QPointF(size.width() - 4 - fm.horizontalAdvance(QStringLiteral("kn")), axisRow + 8 + markerSize + 2),
           QStringLiteral("kn"));
    textAt(p, fm, QPointF(px(t, -vMax * 6 * mx / 7, 0).x(), px(t, 0, (my * 6 / 7 + 1) * pMax).y()),
           QStringLiteral("MW"));

    // This transform works in knots and kW, so speed and power go in without any axis scale.
    QPolygonF curve;
    for (double v : curveSpeeds(vMax))
        curve << px(t, v, simplePower(ship, v));
    p.setPen(pen(kCurveRed));
    p.drawPolyline(curve);
}

// Draws the lines from the speed axis up to the marker's power and across to the power axis, then
// the sprite. The marker's left and top are pixels, so it must have been placed for a picture of
// this same size.
void drawSimpleMarker(QPainter& p, QSize size, const ShipRecord& ship, const WorkingPointState& st,
                      const SimpleMarker& marker)
{
    const QTransform t = simpleTransform(size, ship, st.marginX, st.marginY);
    p.setPen(pen(Qt::red));
    line(p, t, marker.speed, 0, marker.speed, marker.power);
    line(p, t, 0, marker.power, marker.speed, marker.power);
    p.drawImage(QPoint(roundPixel(marker.left), roundPixel(marker.top)), diagramSprite(simpleMarkerSprite));
}

// Renders all layers into a new image. The caller may pass null for the copy without sprites; with
// it, moved handles can be drawn again without rebuilding the layers below.
QImage renderExtendedDiagram(QSize size, const ShipRecord& ship, const WorkingPointState& st,
                             const WorkingPointPass& pass, const ReadoutOptions& options, const QFont& font,
                             QImage* withoutSprites)
{
    QImage img(size, QImage::Format_RGB32);
    {
        // The inner scope ends this painter before the image is copied.
        QPainter p(&img);
        drawDiagrams(p, size, ship, st, font, true);
        drawWorkingPoint(p, size, st, pass, options, font);
    }
    // The copy shares its pixels with the image only until the next painter writes to it; the
    // image then detaches, so no sprite gets into the copy.
    if (withoutSprites)
        *withoutSprites = img;
    QPainter p(&img);
    drawHandleSprites(p, size, st);
    return img;
}

// Works like the extended version, but the copy here holds the bare background: the marker's two
// lines move with it and are drawn after the copy is taken.
QImage renderSimpleDiagram(QSize size, const ShipRecord& ship, const WorkingPointState& st,
                           const SimpleMarker& marker, const QFont& font, QImage* background)
{
    QImage img(size, QImage::Format_RGB32);
    {
        QPainter p(&img);
        drawDiagrams(p, size, ship, st, font, false);
    }
    if (background)
        *background = img;
    QPainter p(&img);
    drawSimpleMarker(p, size, ship, st, marker);
    return img;
}

}  // namespace crv
