// The extended ship diagram redrawn along a drag of the speed handle: 1000
// passes at 800 x 600 pixels, each the working point's construction and the
// whole picture (background, construction lines, resistance box, read-out,
// sprites). The floor is the same primitives (lines, polylines, the box,
// texts, sprites with their pens, brushes, fonts and composition modes),
// taken down once per pass beforehand by a recording paint device and drawn
// by a bare QPainter onto the same kind of picture.
// Prints the median per pass of both; last line "ratio: R" (limit 2, and
// the pass itself under 5 ms).
#include "bench_support.h"
#include "ships/ship_diagram_painter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPaintEngine>
#include <cstdio>
#include <variant>
#include <vector>

using namespace crv;

namespace {

// What the diagram draws, taken down as it is drawn.
struct StateOp {
    QPen pen;
    QBrush brush;
    QFont font;
    // These four settings are all that is kept of the painter's state. Transform, clip and render
    // hints are not recorded, so the replay uses whatever its own painter has.
    QPainter::CompositionMode mode;
};
struct LinesOp { std::vector<QLineF> lines; };
struct PolyOp { QPolygonF points; bool polyline; };
struct RectsOp { std::vector<QRectF> rects; };
struct TextOp { QPointF at; QString text; };
struct ImageOp { QRectF target; QImage image; };
using Op = std::variant<StateOp, LinesOp, PolyOp, RectsOp, TextOp, ImageOp>;

// Ops are kept in the order the painter issues them, so a StateOp comes before the primitives it
// applies to, and the replay must keep that order. begin() does not empty the list: a second
// painter on the same engine would append to the first one's ops.
class RecordingEngine : public QPaintEngine {
public:
    std::vector<Op> ops;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& s) override
    {
        // The full set is stored whichever setting changed, so each StateOp stands alone and the
        // replay needs no dirty flags.
        ops.push_back(StateOp{s.pen(), s.brush(), s.font(), s.compositionMode()});
    }
    // The array belongs to the caller and is good for the duration of the call, so the range is
    // copied; the other array primitives do the same.
    void drawLines(const QLineF* lines, int n) override { ops.push_back(LinesOp{{lines, lines + n}}); }
    void drawPolygon(const QPointF* pts, int n, PolygonDrawMode mode) override
    {
        // Of the mode, just open or closed survives. A closed polygon is replayed with QPainter's
        // default odd-even fill, whatever fill rule was asked for.
        ops.push_back(PolyOp{QPolygonF(QList<QPointF>(pts, pts + n)), mode == PolylineMode});
    }
    void drawRects(const QRectF* rects, int n) override { ops.push_back(RectsOp{{rects, rects + n}}); }
    // The item's font is not stored here; the replay takes it from the StateOp before.
    void drawTextItem(const QPointF& p, const QTextItem& item) override { ops.push_back(TextOp{p, item.text()}); }
    void drawImage(const QRectF& r, const QImage& img, const QRectF&, Qt::ImageConversionFlags) override
    {
        // The source rectangle is dropped, so the replay scales the whole image into the target
        // rectangle.
        ops.push_back(ImageOp{r, img});
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF&) override
    {
        // Converting to an image now keeps that cost in the recording, outside the time taken for
        // the floor.
        ops.push_back(ImageOp{r, pm.toImage()});
    }
};

// Stands in for a picture of the given size, so that a QPainter can be opened on it. paintEngine()
// is const but must hand out a writable engine, hence the mutable member. The ops stay readable
// after the painter has ended, for as long as the device lives.
class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        // The resolution decides how large fonts given in points come out: at 96 dpi, 9 points are
        // 12 pixels.
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        // Qt expects this ratio multiplied by a fixed scale, so returning the scale itself means
        // 1.0, in agreement with the case above.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize size_;
};

// The floor: the recorded primitives drawn by a bare QPainter.
void drawRecorded(QPainter& p, const std::vector<Op>& ops)
{
    // Each op holds exactly one alternative of the variant, so one branch runs for it. State set
    // by a StateOp stays in force until the next one.
    for (const Op& op : ops) {
        if (const auto* s = std::get_if<StateOp>(&op)) {
            p.setPen(s->pen);
            p.setBrush(s->brush);
            p.setFont(s->font);
            p.setCompositionMode(s->mode);
        } else if (const auto* l = std::get_if<LinesOp>(&op)) {
            p.drawLines(l->lines.data(), int(l->lines.size()));
        } else if (const auto* g = std::get_if<PolyOp>(&op)) {
            if (g->polyline)
                p.drawPolyline(g->points);
            else
                p.drawPolygon(g->points);
        } else if (const auto* r = std::get_if<RectsOp>(&op)) {
            p.drawRects(r->rects.data(), int(r->rects.size()));
        } else if (const auto* t = std::get_if<TextOp>(&op)) {
            p.drawText(t->at, t->text);
        } else if (const auto* i = std::get_if<ImageOp>(&op)) {
            p.drawImage(i->target, i->image);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QSize size(800, 600);
    const QFont font;
    ShipRecord ship;
    ship.name = QStringLiteral("Feeder");
    ship.sfc = 171;
    ship.maxPower = 12640;
    ship.maxSpeed = 20;
    ship.minPower = 300;
    ship.maxDisplacement = 30500;
    ship.maxRpm = 127;
    ship.powerExponent = 30;
    WorkingPointState st;
    float d = 27000, n = 114, r = -10, v = 18;
    setWorkingPoint(st, ship, d, n, r, v, 2, 420);
    // Worked out once from the picture size and the margins in st, then handed to each
    // construction below.
    const float spriteUnits = spriteWidthUnits(extendedTransform(size, st.marginX, st.marginY));
    constructWorkingPoint(st, ship, spriteUnits);
    st.visible = true;
    st.handles[SpeedHandle].dragging = true;

    constexpr int passes = 1000;
    std::vector<double> passTimes, floorTimes;
    passTimes.reserve(passes);
    floorTimes.reserve(passes);
    QImage target(size, QImage::Format_RGB32);
    QElapsedTimer t;
    for (int i = 0; i < passes; ++i) {
        // Along the drag: the speed handle from 100 to 900 and back.
        const int k = i % 400;
        // k = 0 gives 100, k = 200 gives 900 and k = 399 gives 104, so one sweep there and back
        // takes 400 passes. The 1000 passes make two and a half sweeps and end at 896.
        st.handles[SpeedHandle].pos = float(100 + (k < 200 ? k : 400 - k) * 4);

        t.start();
        // The construction belongs to the timed pass; the floor has no counterpart to it, as it
        // starts from finished primitives.
        const WorkingPointPass pass = constructWorkingPoint(st, ship, spriteUnits);
        {
            // The inner block ends the painter before the clock is read, so the cost of finishing
            // the drawing is counted. The floor below is timed the same way.
            QPainter p(&target);
            drawExtendedBackground(p, size, ship, st, font);
            drawWorkingPoint(p, size, st, pass, {}, font);
            drawHandleSprites(p, size, st);
        }
        passTimes.push_back(double(t.nsecsElapsed()) / 1e6);

        // A fresh device per pass holds the ops of this handle position alone. Recording happens
        // after the pass time is taken and before the clock restarts, so it counts in neither
        // figure.
        RecordingDevice recorded(size);
        {
            QPainter p(&recorded);
            drawExtendedBackground(p, size, ship, st, font);
            drawWorkingPoint(p, size, st, pass, {}, font);
            drawHandleSprites(p, size, st);
        }
        t.start();
        {
            QPainter p(&target);
            drawRecorded(p, recorded.engine.ops);
        }
        floorTimes.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // The floor draws the same picture: count the pixels that differ.
    QImage direct(size, QImage::Format_RGB32), replayed(size, QImage::Format_RGB32);
    RecordingDevice last(size);
    {
        const WorkingPointPass pass = constructWorkingPoint(st, ship, spriteUnits);
        QPainter a(&direct), b(&last);
        // One construction is drawn through both painters, so the direct picture and the recording
        // come from identical input, with the handle where the last pass left it.
        for (QPainter* p : {&a, &b}) {
            drawExtendedBackground(*p, size, ship, st, font);
            drawWorkingPoint(*p, size, st, pass, {}, font);
            drawHandleSprites(*p, size, st);
        }
    }
    {
        QPainter p(&replayed);
        drawRecorded(p, last.engine.ops);
    }
    int differing = 0;
    // Each comparison adds 0 or 1. The count is printed for the reader and has no part in the exit
    // status.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            differing += direct.pixel(x, y) != replayed.pixel(x, y);
    std::printf("floor picture: %zu primitives, %d of %d pixels differ\n", last.engine.ops.size(), differing,
                size.width() * size.height());

    const double pass = crvbench::median(passTimes);
    const double floor = crvbench::median(floorTimes);
    // A floor median of 0 gives ratio 0 instead of a division by zero; the 5 ms limit then decides
    // alone.
    const double ratio = floor > 0 ? pass / floor : 0;
    std::printf("passes: %d at %dx%d\n", passes, size.width(), size.height());
    std::printf("pass (construction and drawing): %.3f ms median (limit 5 ms)\n", pass);
    std::printf("floor (the same primitives by a bare QPainter): %.3f ms median\n", floor);
    std::printf("ratio: %.2f\n", ratio);
    // A ratio of exactly 2 still passes, while a pass of exactly 5 ms does not.
    return ratio <= 2.0 && pass < 5.0 ? 0 : 1;
}
