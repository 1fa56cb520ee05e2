// A drawing surface that records what is drawn on it instead of painting:
// the polygons and polylines with their pens and fills, dots, pictures and
// texts. The
// tests read it to check the renderers; the benchmark replays it on a bare
// QPainter to measure the toolkit's floor.
#pragma once

#include "map/draw_surface.h"

#include <QPoint>
#include <QPointF>
#include <QString>
#include <vector>

namespace crv {

// Every drawing call appends one Call, so the order of `calls` is the drawing order. setPen
// appends nothing; the pen in force is copied into each later Call, and changing it leaves
// recorded ones as they were.
class RecordingSurface : public DrawSurface {
public:
    enum class Kind { Polyline, Polygon, Line, Dots, Circle, Text, FillRect, Image, Hatch };
    // Which list holds the coordinates depends on the kind: lines, dots, circles and texts fill
    // `fpoints`, the other kinds fill `points`.
    struct Call {
        Kind kind;
        Pen pen;
        uint32_t fill = 0;
        std::vector<QPoint> points{};
        std::vector<QPointF> fpoints{};
        int size = 0;
        QString text{};
        QImage picture{};
    };

    RecordingSurface(int width, int height, bool printer = false) : width_(width), height_(height), printer_(printer) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    bool isPrinter() const override { return printer_; }
    void setPen(const Pen& pen) override { pen_ = pen; }
    void polyline(const QPoint* p, int n) override { add(Kind::Polyline, p, n); }
    void line(QPointF a, QPointF b) override
    {
        Call c{Kind::Line, pen_};
        c.fpoints = {a, b};
        calls.push_back(std::move(c));
    }
    void polygon(const QPoint* p, int n, uint32_t fill) override
    {
        add(Kind::Polygon, p, n);
        // add() has just appended this call, so back() is the polygon itself; the fill must be set
        // before anything else is recorded.
        calls.back().fill = fill;
    }
    void hatchPolygon(const QPoint* p, int n, uint32_t colour) override
    {
        add(Kind::Hatch, p, n);
        calls.back().fill = colour;
    }
    void fillRect(const QRect& r, uint32_t colour) override
    {
        Call c{Kind::FillRect, pen_};
        c.fill = colour;
        // QRect's bottomRight() is the last pixel inside, not one past it: a 5 by 5 rectangle at
        // (10, 20) is stored as (10, 20) and (14, 24).
        c.points = {r.topLeft(), r.bottomRight()};
        calls.push_back(std::move(c));
    }
    void dots(const QPointF* p, int n, int size, uint32_t colour) override
    {
        Call c{Kind::Dots, pen_};
        c.fill = colour;
        c.size = size;
        // The dots are copied, so the caller may reuse its buffer after the call.
        c.fpoints.assign(p, p + n);
        calls.push_back(std::move(c));
    }
    void circle(QPointF centre, float radius, bool filled, uint32_t fill) override
    {
        Call c{Kind::Circle, pen_};
        c.fill = fill;
        c.fpoints = {centre};
        // The fraction of the radius is cut off, not rounded: 4.7 is recorded as 4.
        c.size = int(radius);
        calls.push_back(std::move(c));
    }
    void image(QPoint topLeft, const QImage& picture) override
    {
        Call c{Kind::Image, pen_};
        c.points = {topLeft};
        c.picture = picture;
        calls.push_back(std::move(c));
    }
    void setFont(const QFont& font) override { font_ = font; }
    // Fixed metrics whatever the font, so that layouts come out the same on every machine: a text
    // of three characters measures 18 by 12.
    QSizeF textSize(const QString& text) override { return {6.0 * text.size(), 12.0}; }
    void text(QPointF topLeft, const QString& text, uint32_t colour) override
    {
        Call c{Kind::Text, pen_};
        c.fill = colour;
        c.fpoints = {topLeft};
        c.text = text;
        calls.push_back(std::move(c));
    }

    std::vector<Call> calls;

private:
    void add(Kind k, const QPoint* p, int n)
    {
        Call c{k, pen_};
        // Copies n points out of the caller's array; an n of 0 still records a call, with an empty
        // list.
        c.points.assign(p, p + n);
        calls.push_back(std::move(c));
    }

    int width_, height_;
    bool printer_;
    Pen pen_;
    QFont font_;
};

}  // namespace crv
