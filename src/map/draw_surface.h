// The drawing surface every map renderer paints on: the screen picture, a
// saved picture or a printed page. One small interface; PainterSurface puts
// it on a QPainter over any paint device (QImage, QPrinter). Colours are the
// program's colour values (red + 256 green + 65536 blue); the pen's raster
// modes become QPainter composition modes.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>

namespace crv {

// Raster operation of a pen: copy, AND with the background, OR with it.
enum class RasterMode : int16_t { Copy = 13, Mask = 9, Merge = 15 };
enum class LineStyle : int16_t { Solid = 0, Dot = 2 };

struct Pen {
    uint32_t colour = 0;
    int width = 1;
    LineStyle style = LineStyle::Solid;
    RasterMode mode = RasterMode::Copy;
    friend bool operator==(const Pen&, const Pen&) = default;
};

inline QColor toQColor(uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
inline uint32_t fromRgb(int r, int g, int b)
{
    return uint32_t(r & 0xFF) | (uint32_t(g & 0xFF) << 8) | (uint32_t(b & 0xFF) << 16);
}

class DrawSurface {
public:
    virtual ~DrawSurface() = default;

    // Size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // True for a printed page (the renderers thin and size differently there).
    virtual bool isPrinter() const = 0;

    virtual void setPen(const Pen& pen) = 0;
    // Lines with the current pen.
    virtual void polyline(const QPoint* points, int count) = 0;
    virtual void line(QPointF a, QPointF b) = 0;
    // A polygon filled with `fill` (alternate rule), edged with the current pen.
    virtual void polygon(const QPoint* points, int count, uint32_t fill) = 0;
    // A polygon edged with the current pen and cross-hatched diagonally in
    // `colour`; what lies beneath shows between the hatch lines.
    virtual void hatchPolygon(const QPoint* points, int count, uint32_t colour) = 0;
    virtual void fillRect(const QRect& r, uint32_t colour) = 0;
    // Square dots of `size` pixels centred on the points.
    virtual void dots(const QPointF* points, int count, int size, uint32_t colour) = 0;
    // A circle outlined with the current pen, filled with `fill` unless
    // `filled` is false.
    virtual void circle(QPointF centre, float radius, bool filled, uint32_t fill) = 0;
    // A picture laid over what is drawn, its top-left corner at `topLeft`;
    // its transparent pixels leave the surface as it is.
    virtual void image(QPoint topLeft, const QImage& picture) = 0;

    virtual void setFont(const QFont& font) = 0;
    virtual QSizeF textSize(const QString& text) = 0;
    // Text with its top-left corner at `topLeft`, transparent background.
    virtual void text(QPointF topLeft, const QString& text, uint32_t colour) = 0;
};

// The surface on a QPainter. The painter must stay active while the surface
// is used.
class PainterSurface : public DrawSurface {
public:
    PainterSurface(QPainter& painter, int width, int height, bool printer = false);

    int width() const override { return width_; }
    int height() const override { return height_; }
    bool isPrinter() const override { return printer_; }
    void setPen(const Pen& pen) override;
    void polyline(const QPoint* points, int count) override;
    void line(QPointF a, QPointF b) override;
    void polygon(const QPoint* points, int count, uint32_t fill) override;
    void hatchPolygon(const QPoint* points, int count, uint32_t colour) override;
    void fillRect(const QRect& r, uint32_t colour) override;
    void dots(const QPointF* points, int count, int size, uint32_t colour) override;
    void circle(QPointF centre, float radius, bool filled, uint32_t fill) override;
    void image(QPoint topLeft, const QImage& picture) override;
    void setFont(const QFont& font) override;
    QSizeF textSize(const QString& text) override;
    void text(QPointF topLeft, const QString& text, uint32_t colour) override;

    QPainter& painter() { return painter_; }

private:
    void applyMode(RasterMode mode);

    QPainter& painter_;
    int width_;
    int height_;
    bool printer_;
    Pen pen_;
    bool penSet_ = false;
    QPen qpen_;
    std::optional<QFontMetricsF> metrics_;
    // The font of `metrics_` and the texts measured in it.
    QFont metricsFont_;
    QHash<QString, QSizeF> textSizes_;
};

}  // namespace crv
