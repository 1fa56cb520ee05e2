/*
 * Shows a small world picture with the main map's view marked on it and a zoom bar beside it, and
 * steers the main map from both. Two child widgets pass their painting and mouse events to
 * OverviewMap, which holds the state, while the view itself is the shared mapView. Positions on
 * the picture are counted in units of a world 2 * scale wide and one scale high, so they must be
 * converted again when the scale changes. On the flat map a drag moves only the rectangle, marker
 * and caption; the release remembers the old view, writes the new one and has the map redrawn. The
 * layout, the picture and the bar call each other in a ring, which layoutBusy_ breaks.
 */
#include "map/ui/overview_map.h"

#include "core/failure.h"
#include "core/error_report.h"
#include "core/file_io.h"
#include "core/interaction.h"
#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "map/draw_surface.h"
#include "map/map_data.h"
#include "map/map_projection.h"
#include "map/overview_picture.h"
#include "map/shared_draw_input.h"
#include "map/ui/map_kind.h"
#include "map/ui/map_window.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace crv {

namespace {

constexpr int kBarWidth = 16;
// The full 16 rows count in the bar's travel and the marker's limits, although only the upper nine
// are painted.
constexpr int kMarkerSize = 16;

// The zoom that reads as 100 percent in the captions worked out here: on a screen 1920 wide it is
// 960. Without a screen the result is 0, so a division by it needs a lower limit of 1.
int halfScreenWidth()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() / 2 : 0;
}

// The marker: a downward triangle in the upper nine rows, edged in black and
// shaded from blue to light blue; transparent elsewhere (its mask).
QImage markerPicture()
{
    QImage img(kMarkerSize, kMarkerSize, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int row = 0; row < 9; ++row) {
        const int half = 8 - row * 7 / 8;  // 16 pixels wide at the top, 2 at the ninth row
        const int from = 8 - half, to = 8 + half - 1;
        for (int x = from; x <= to; ++x) {
            const bool edge = row == 0 || x == from || x == to;
            // The shade runs from 0 at the row's left end to 0xC7 at its right. Row 2 covers
            // pixels 1 to 14, so x = 7 gives 199 * 6 / 13 = 91.
            const int shade = 0xC7 * (x - from) / std::max(1, to - from);
            img.setPixelColor(x, row, edge ? QColor(Qt::black) : QColor(shade, shade, 255));
        }
    }
    return img;
}

// The bar's own pointer over the marker: a vertical double arrow with a
// small marker triangle at its side, black edged in white.
QCursor zoomPointer()
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF arrow[] = {{9, 1},   {14, 6},  {11, 6},  {11, 17}, {14, 17}, {9, 22},
                             {4, 17},  {7, 17},  {7, 6},   {4, 6}};
    const QPointF triangle[] = {{15, 10}, {23, 10}, {19, 15}};
    // The wide white outline must come first: the thinner black drawing over it leaves the white
    // showing as an edge.
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(arrow, 10);
    p.drawPolygon(triangle, 3);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    p.drawPolygon(arrow, 10);
    p.setBrush(QColor(0, 0, 255));
    p.drawPolygon(triangle, 3);
    p.end();
    // The hot spot lies in the middle of the arrow, which spans 4 to 14 across and 1 to 22 down.
    return QCursor(pm, 9, 11);
}

}  // namespace

// The picture box `mima`.
class OverviewPicture : public QWidget {
public:
    explicit OverviewPicture(OverviewMap* owner) : QWidget(owner), o_(owner)
    {
        setObjectName(QStringLiteral("mima"));
        // Moves are needed without a button held too, for the pointer shape and the status text.
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
        // Qt no longer clears the widget before painting, so paintEvent has to cover all of it,
        // even when there is no picture yet.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // Paints from the bottom up: the scaled world, the transparent scene, then the view rectangle
    // or the centre mark. The last two are in neither image, so moving them takes a repaint but no
    // rebuilding.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (o_->background_.isNull())
            p.fillRect(rect(), palette().color(QPalette::Window));
        else
            p.drawImage(0, 0, o_->background_);
        if (!o_->scene_.isNull())
            p.drawImage(0, 0, o_->scene_);
        auto outline = [&](const QRectF& r, const QColor& c) {
            const QPointF a = o_->toPixels(r.topLeft()), b = o_->toPixels(r.bottomRight());
            p.setPen(QPen(c, 1));
            p.setBrush(Qt::NoBrush);
            // A one pixel pen draws the right and bottom sides one pixel further out; the
            // adjustment brings them back inside.
            p.drawRect(QRectF(a, b).adjusted(0, 0, -1, -1));
        };
        if (o_->rectShown_) {
            outline(o_->rect_.main, toQColor(screenMapStyle.fontColor));
            if (o_->rect_.wrap)
                outline(*o_->rect_.wrap, palette().color(QPalette::WindowText));
        }
        if (o_->centreMark_) {
            QFont f(QStringLiteral("Arial"));
            f.setPointSizeF(14.25);
            p.setFont(f);
            p.setPen(toQColor(screenMapStyle.fontColor));
            const QPointF c = o_->toPixels(*o_->centreMark_);
            p.drawText(QRectF(c.x() - 20, c.y() - 20, 40, 40), Qt::AlignCenter, QStringLiteral("+"));
        }
    }
    void mousePressEvent(QMouseEvent* e) override { o_->picturePress(e->button(), e->position()); }
    void mouseMoveEvent(QMouseEvent* e) override { o_->pictureMove(e->position()); }
    void mouseReleaseEvent(QMouseEvent* e) override { o_->pictureRelease(e->position()); }

private:
    OverviewMap* o_;
};

// The zoom bar `zoomB`.
class OverviewZoomBar : public QWidget {
public:
    explicit OverviewZoomBar(OverviewMap* owner) : QWidget(owner), o_(owner)
    {
        setObjectName(QStringLiteral("zoomB"));
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // The bar is a finished image and the marker is laid over it, so moving the marker does not
    // draw the bar again.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (o_->barImage_.isNull())
            p.fillRect(rect(), palette().color(QPalette::Button));
        else
            p.drawImage(0, 0, o_->barImage_);
        p.drawImage(0, int(std::lround(o_->markerDrawnY_)), o_->markerImage_);
    }
    void mousePressEvent(QMouseEvent* e) override { o_->barPress(e->position().toPoint()); }
    void mouseMoveEvent(QMouseEvent* e) override { o_->barMove(e->position().toPoint()); }
    // The button goes along because a right release gives up a marker drag.
    void mouseReleaseEvent(QMouseEvent* e) override { o_->barRelease(e->button(), e->position().toPoint()); }

private:
    OverviewMap* o_;
};

OverviewMap::OverviewMap(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("overview"));
    mima_ = new OverviewPicture(this);
    zoomB_ = new OverviewZoomBar(this);
    markerImage_ = markerPicture();
    zoomPointer_ = zoomPointer();
    // A problem with this first world is not reported; loadWorld is the one that tells the user.
    world_ = loadOverviewWorld(QString(), screenMapStyle.seaColor).world;
}

// Null when the window is not there or holds no overview.
OverviewMap* OverviewMap::find()
{
    QObject* window = programObject(WindowName::smallMap);
    return window ? window->findChild<OverviewMap*>() : nullptr;
}

// Replaces only the full-size world; the scaled copy on screen follows with the next aufbau.
void OverviewMap::loadWorld(const QString& path)
{
    layoutBusy_ = true;
    const OverviewWorld w = loadOverviewWorld(path, screenMapStyle.seaColor);
    world_ = w.world;
    // The zoom in the caption, except while the program starts.
    if (!startingUp)
        showZoomCaption();
    // A bad picture is said once; the overview works on a plain world and
    // its layout is never left blocked.
    layoutBusy_ = false;
    if (w.problem != OverviewWorldProblem::None) {
        const int reason = w.problem == OverviewWorldProblem::Missing ? 3931
                         : w.problem == OverviewWorldProblem::Empty   ? 3932
                         : w.problem == OverviewWorldProblem::TooSmall ? 3934
                         : w.problem == OverviewWorldProblem::TooLarge ? 3929
                                                                       : 3933;
        userInteraction().messageBox(resText(3930) + QLatin1Char('\n') + path + QLatin1Char('\n') + resText(reason),
                                     MsgBox::OkOnly | MsgBox::Exclamation, resText(1125));
    }
}

// Looked up on each call and not stored, so the result is null while there is no map window, and
// callers have to check it.
main* OverviewMap::map() const { return qobject_cast<main*>(programObject(WindowName::map)); }

// At least 1, because the conversions between pixels and units divide by it.
double OverviewMap::scaleS() const { return std::max<double>(1, mapView.scale); }

double OverviewMap::ceiling() const { return isGlobe() ? globeZoomCeiling : flatZoomCeiling; }

QSize OverviewMap::mapSize() const
{
    const main* m = map();
    return m ? m->size() : QSize();
}

bool OverviewMap::canSteer() const
{
    const QSize m = mapSize();
    return m.width() > 0 && m.height() > 0;
}

// The marker's travel, the highest zoom and half the map's width. A bar 218 pixels high leaves 218
// - 2 - 16 = 200 for the travel.
ZoomBarScale OverviewMap::barScale() const
{
    return {double(zoomB_->height() - 2 - markerImage_.height()), ceiling(), mapSize().width() / 2.0};
}

// On a picture of 400 by 200 at scale 1000, pixel (100, 50) becomes (500, 250). The limits of 1
// keep a picture without size from dividing by zero.
QPointF OverviewMap::toUnits(QPointF px) const
{
    const double w = std::max(1, mima_->width()), h = std::max(1, mima_->height());
    return QPointF(px.x() * 2 * scaleS() / w, px.y() * scaleS() / h);
}

// The inverse of toUnits, for the same scale and picture size.
QPointF OverviewMap::toPixels(QPointF u) const
{
    const double S = scaleS();
    return QPointF(u.x() * mima_->width() / (2 * S), u.y() * mima_->height() / S);
}

void OverviewMap::showCaption(const QString& text)
{
    caption_ = text;
    if (setCaption)
        setCaption(text);
}

void OverviewMap::showZoomCaption()
{
    showCaption(zoomCaption(isGlobe() ? mapView.globeRadius : mapView.scale, halfScreenWidth()));
}

// Rebuilds both images for the present picture size, then the markings and the bar. The scene
// starts empty, so dots put there by plotCalculationStep are gone afterwards. A picture without
// size keeps its former images.
void OverviewMap::aufbau()
{
    const QSize px = mima_->size();
    if (px.width() > 0 && px.height() > 0) {
        background_ = world_.scaled(px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scene_ = QImage(px, QImage::Format_ARGB32_Premultiplied);
        scene_.fill(Qt::transparent);
        QPainter p(&scene_);
        p.setRenderHint(QPainter::Antialiasing);
        PainterSurface surface(p, px.width(), px.height());
        // The drawing reads the trip and the route from its input record only.
        main* m = map();
        MapState noState;
        drawOverviewScene(surface, sharedDrawInput(m ? m->mapState() : noState, mapView, DrawTargetKind::Screen));
    }
    shpbild_Refresh();
    // This leads through layout back into aufbau; layoutBusy_ stops the second round, so layout
    // must hold it during its own call.
    ZoombRefr();
    mima_->update();
}

// Takes the markings from the main map's view: a rectangle on the flat map, a centre mark on the
// globe. The kind not in use is switched off, so a change of map kind leaves nothing behind.
void OverviewMap::shpbild_Refresh()
{
    const main* m = map();
    if (!m)
        return;
    if (!isGlobe()) {
        centreMark_.reset();
        const QRectF r = viewRectOf(mapView, m->width(), m->height());
        moveViewRect(r.topLeft(), r.size());
        rectShown_ = true;
    } else {
        rectShown_ = false;
        const GeoPoint c = m->screenToGeo(m->width() / 2.f, m->height() / 2.f);
        // The centre off the globe shows no mark.
        if (c.lon == 9999.f || !std::isfinite(c.lon))
            centreMark_.reset();
        else
            centreMark_ = geoToOverview(c.lon, c.lat, 2 * scaleS(), scaleS());
    }
    mima_->update();
}

// Without a size the rectangle keeps the last one given. That size is stored as asked for, apart
// from what placeViewRect returns, so moving the rectangle about does not change it.
void OverviewMap::moveViewRect(QPointF topLeft, std::optional<QSizeF> size)
{
    if (isGlobe())
        return;
    if (size) {
        lastWidth_ = size->width();
        lastHeight_ = size->height();
    }
    const QSize m = mapSize();
    const double aspect = m.height() > 0 ? double(m.width()) / m.height() : 1;
    rect_ = placeViewRect(QRectF(topLeft, QSizeF(lastWidth_, lastHeight_)), scaleS(), mima_->width(), mima_->height(),
                          aspect);
    mima_->update();
}

// Brings the rectangle, marker and caption in line with the view without rebuilding the images.
void OverviewMap::followView()
{
    shpbild_Refresh();
    placeMarker();
    showZoomCaption();
}

void OverviewMap::ZoombRefr()
{
    layout();
    showZoomCaption();
}

void OverviewMap::resizeEvent(QResizeEvent*) { layout(); }

void OverviewMap::layout()
{
    // The resizing below can bring a resizeEvent back into this method; the flag makes that inner
    // call return at once.
    if (layoutBusy_)
        return;
    layoutBusy_ = true;
    // The picture is twice as wide as high: the window holding it follows.
    const int want = 2 * height() + kBarWidth;
    if (want != width()) {
        QWidget* host = parentWidget();
        while (host && !qobject_cast<QMdiSubWindow*>(host))
            host = host->parentWidget();
        // The frame window is changed by the difference only, so its borders keep their share of
        // the width.
        if (host)
            host->resize(host->width() - width() + want, host->height());
        else if (isWindow())
            resize(want, height());
    }
    mima_->setGeometry(0, 0, std::max(0, width() - kBarWidth), height());
    zoomB_->setGeometry(std::max(0, width() - kBarWidth), 0, kBarWidth, height());
    drawZoomBar();
    aufbau();
    layoutBusy_ = false;
    // The marker's place depends on the map window's size, so it waits until there is a map.
    if (map())
        placeMarker();
}

// Draws the wedge and its ticks into barImage_, without the marker. A bar without size gets a null
// image, which the painting replaces by a plain fill.
void OverviewMap::drawZoomBar()
{
    const int W = zoomB_->width(), SH = zoomB_->height(), h = markerImage_.height();
    if (W <= 0 || SH <= 0) {
        barImage_ = QImage();
        return;
    }
    barImage_ = QImage(W, SH, QImage::Format_RGB32);
    barImage_.fill(palette().color(QPalette::Button));
    QPainter p(&barImage_);
    const QColor workspace = palette().color(QPalette::Dark);
    // The first pass, one pixel right and down, fills the wedge with a white edge; the second lays
    // the dark outline over it, which gives a raised look.
    for (int o : {1, 0}) {
        const QPoint pts[3] = {QPoint(int(std::lround(0.75 * W)) + o, h + o),
                               QPoint(int(std::lround(0.75 * W)) + o, SH - 1 + o),
                               QPoint(int(std::lround(W / 6.0)) + o, SH - 1 + o)};
        p.setPen(o == 1 ? QColor(Qt::white) : workspace);
        p.setBrush(o == 1 ? QBrush(QColor(0xAD, 0xA4, 0xFF)) : QBrush(Qt::NoBrush));
        p.drawPolygon(pts, 3);
    }
    const int n = SH > 50 ? 10 : 20;
    // The ticks divide the same travel as barScale uses, shifted down by the marker's height. A
    // bar 218 high has d = 20, with dark lines at 17, 37 and so on to 217.
    const double d = double(SH - 2 - h) / n;
    // The smaller the overview is against the screen, the more ticks are left out: 1080 over 200
    // gives every tick, 1080 over 90 every third.
    const int t = std::max(1, int(std::lround(double(screen() ? screen()->geometry().height() : SH) / std::max(1, height()) / 4)));
    auto tick = [&](int i) {
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(W / 3.0, h + 2 + i * d), QPointF(0.75 * W, h + 2 + i * d));
        p.setPen(QPen(workspace, 1));
        p.drawLine(QPointF(W / 3.0, h + 1 + i * d), QPointF(0.75 * W, h + 1 + i * d));
    };
    for (int i = 0; i <= n - 1; i += t)
        tick(i);
    // Drawn on its own because the loop's step may miss the end: with t = 3 it draws 0, 3, 6 and 9
    // but not 10.
    tick(n);
    zoomB_->update();
}

// Sets the marker from the view's zoom and replaces any place a drag gave it. markerMaxY_, the
// lower limit for barMove, is renewed here too.
void OverviewMap::placeMarker()
{
    markerMaxY_ = zoomB_->height() - markerImage_.height();
    markerY_ = markerTopForZoom(barScale(), isGlobe() ? mapView.globeRadius : mapView.scale);
    drawZoomMarker();
}

void OverviewMap::drawZoomMarker()
{
    // Only the marker's old and new strips are painted again: the old one
    // from the saved bar, the new one with the marker over the bar.
    const int W = zoomB_->width(), h = markerImage_.height();
    // Has to be taken before markerDrawnY_ changes, or the old marker would stay on the bar.
    const QRect old(0, int(std::lround(markerDrawnY_)), W, h);
    markerDrawnY_ = markerY_;
    zoomB_->update(old);
    zoomB_->update(QRect(0, int(std::lround(markerDrawnY_)), W, h));
}

void OverviewMap::focusMap()
{
    if (main* m = map())
        m->setFocus();
}

void OverviewMap::redrawMainMap()
{
    main* m = map();
    if (!m)
        return;
    // Override cursors are stacked in Qt, so this one needs its restore below; the return for a
    // missing map comes before it.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m->mapn(-1);
    m->detail(0);
    if (measureMode != 0)
        m->taskCom(MapTaskMeasureLine);
    QGuiApplication::restoreOverrideCursor();
    m->setFocus();
}

// The edges do not count as inside. On the globe no rectangle is shown, so the answer is false
// there.
bool OverviewMap::insideRect(QPointF u) const
{
    if (!rectShown_)
        return false;
    auto in = [&](const QRectF& r) {
        return u.x() > r.left() && u.x() < r.left() + r.width() && u.y() > r.top() && u.y() < r.top() + r.height();
    };
    return in(rect_.main) || (rect_.wrap && in(*rect_.wrap));
}

// On the globe a press centres the map at once. On the flat map a press inside the rectangle drags
// it, and a left press elsewhere starts a zoom band. A right press gives up whichever of the two
// is running, or else starts a band, even inside the rectangle.
void OverviewMap::picturePress(Qt::MouseButton button, QPointF px)
{
    main* m = map();
    // A map window without size has no view to steer.
    if (!m || !canSteer())
        return;
    const QPointF u = toUnits(px);
    if (isGlobe()) {
        const GeoPoint g = overviewToGeo(u.x(), u.y(), 2 * scaleS(), scaleS());
        // Comes before getZentrus, since the history has to receive the view that is about to be
        // left.
        m->rememberMapView();
        m->getZentrus(g.lon, g.lat);
        return;
    }
    // Keeps the rectangle as it was before the gesture: a cancelled band goes back to it, and the
    // band's zoom is measured against its height.
    auto save = [&] { saved_ = QRectF(rect_.main.left(), rect_.main.top(), lastWidth_, lastHeight_); };
    auto startBand = [&] {
        rectZooming_ = true;
        save();
        moveViewRect(u, std::nullopt);
        anchor_ = QPointF(std::nearbyint(u.x()), std::nearbyint(u.y()));
    };
    if (button == Qt::RightButton) {
        if (rectDragging_) {
            rectDragging_ = false;
            // The view has not been changed by the drag yet, so reading it again puts the
            // rectangle back.
            shpbild_Refresh();
        } else if (rectZooming_) {
            rectZooming_ = false;
            moveViewRect(saved_.topLeft(), saved_.size());
        } else {
            startBand();
        }
        return;
    }
    if (insideRect(u)) {
        rectDragging_ = true;
        save();
        // The distance from the corner to the pointer. With the left side at 300 and a press at
        // 350 it is 50, so a move to 400 puts the side at 350 and the rectangle does not jump.
        grabX_ = u.x() - rect_.main.left();
        grabY_ = u.y() - rect_.main.top();
    } else if (button == Qt::LeftButton && !rectDragging_) {
        startBand();
    }
}

// Changes only the overview's own display; mapView stays as it is until the release.
void OverviewMap::pictureMove(QPointF px)
{
    const QPointF u = toUnits(px);
    if (isGlobe()) {
        mima_->setCursor(Qt::CrossCursor);
        if (setStatusText)
            setStatusText(QString());
        return;
    }
    if (rectDragging_) {
        mima_->setCursor(Qt::ArrowCursor);
        const double y = clampDragY(u.y(), grabY_, rect_.main.height(), scaleS());
        moveViewRect(QPointF(u.x() - grabX_, y - grabY_), std::nullopt);
    } else if (rectZooming_) {
        const QSize m = mapSize();
        // Without a result the rectangle and the caption stay as the last move left them.
        if (auto band = rubberBandRect(anchor_, u, saved_.width(), scaleS(), ceiling(), m.width(), m.height())) {
            moveViewRect(band->topLeft(), band->size());
            if (lastHeight_ > 0)
                showCaption(QString::number((long long)(std::floor(saved_.height() / lastHeight_ * scaleS() * 100))
                                            / std::max(1, halfScreenWidth()))
                            + QLatin1Char('%'));
        }
    } else if (insideRect(u)) {
        mima_->setCursor(Qt::ArrowCursor);
        if (setStatusText)
            setStatusText(resText(3935));
    } else {
        mima_->setCursor(Qt::CrossCursor);
        if (setStatusText)
            setStatusText(QString());
    }
}

// The button is not looked at: the flags alone tell what ends here. After a right press has
// cleared them, the release of the other button does nothing.
void OverviewMap::pictureRelease(QPointF px)
{
    main* m = map();
    if (isGlobe() || !m)
        return;
    const QPointF u = toUnits(px);
    if (rectDragging_) {
        mima_->setCursor(Qt::ArrowCursor);
        rectDragging_ = false;
        const double y = clampDragY(u.y(), grabY_, lastHeight_, scaleS());
        moveViewRect(QPointF(u.x() - grabX_, y - grabY_), std::nullopt);
        // Remembered before panViewTo writes the new position, or going back would lead to the
        // same view.
        m->rememberMapView();
        panViewTo(mapView, u.x() - grabX_, y - grabY_);
        redrawMainMap();
    } else if (rectZooming_) {
        rectZooming_ = false;
        m->rememberMapView();
        // When the zoom is refused, the rectangle returns to the unchanged view and the map is not
        // redrawn.
        if (!zoomViewToRect(mapView, rect_.main.left(), rect_.main.top(), saved_.height(), lastHeight_,
                            int32_t(ceiling()))) {
            shpbild_Refresh();
            return;
        }
        // The bar takes no mouse input until the map and the overview both show the new zoom.
        zoomB_->setEnabled(false);
        redrawMainMap();
        aufbau();
        mima_->setCursor(Qt::CrossCursor);
        zoomB_->setEnabled(true);
        placeMarker();
        focusMap();
    }
}

// Only painted pixels count, so the transparent corners beside the triangle and the rows under it
// miss. The bounds are tested first because pixel() needs a position within the image.
bool OverviewMap::onMarker(QPoint p) const
{
    const QPoint local(p.x(), p.y() - int(std::lround(markerY_)));
    return markerImage_.rect().contains(local) && qAlpha(markerImage_.pixel(local)) != 0;
}

// Without a drag this only sets the pointer shape and tip. During one it moves the marker, works
// out the zoom for that place and previews it; the map itself waits for barRelease.
void OverviewMap::barMove(QPoint p)
{
    if (onMarker(p) || markerDragging_) {
        zoomB_->setCursor(zoomPointer_);
        zoomB_->setToolTip(resText(3936));
    } else {
        zoomB_->setCursor(Qt::ArrowCursor);
        zoomB_->setToolTip(QString());
    }
    if (!markerDragging_)
        return;
    // The inner limit keeps the upper bound from falling under 1 on a very low bar, as std::clamp
    // needs its bounds in order.
    markerY_ = std::clamp(p.y() + markerGrab_, 1.0, std::max(1.0, markerMaxY_));
    drawZoomMarker();
    const QSize m = mapSize();
    const ZoomBarScale bar = barScale();
    const double base = isGlobe() ? m.height() / 2.0 : m.width() / 2.0;
    const std::optional<double> z = zoomForMarkerTop(bar, markerY_, base);
    if (!z)
        return;
    barZoom_ = *z;
    if (!isGlobe()) {
        // Worked out from the rectangle saved at the press and not from the last preview, so
        // rounding does not add up over many moves.
        const QRectF r = zoomPreviewRect(saved_, mapView.scale, barZoom_, m.width(), m.height(), scaleS());
        moveViewRect(r.topLeft(), r.size());
    }
    showCaption(zoomDragCaption(barZoom_, halfScreenWidth()));
}

// Only a press on the marker does something here; one beside it is handled as a step when the
// button comes up.
void OverviewMap::barPress(QPoint p)
{
    // A bar without travel, or a map window without size, shows no zoom.
    if (!onMarker(p) || !canSteer() || !barScale().usable())
        return;
    markerDragging_ = true;
    // Added to the pointer's height on each move: marker top 50 and press at 54 give -4, so a
    // pointer at 80 puts the top at 76.
    markerGrab_ = markerY_ - p.y();
    saved_ = QRectF(rect_.main.left(), rect_.main.top(), lastWidth_, lastHeight_);
    // A press and release without a move keeps the zoom.
    barZoom_ = isGlobe() ? mapView.globeRadius : mapView.scale;
}

// The caller must have made sure that the map window exists and pass a scale within the ceiling.
void OverviewMap::zoomFlatMap(int32_t scale)
{
    main* m = map();
    // The view is remembered first; the position in the window's middle
    // (the origin when the middle is off the world) stays there.
    m->rememberMapView();
    // Must be read before the scale changes, because the conversion goes by the current view.
    const GeoPoint c = m->screenToGeo(m->width() / 2.f, m->height() / 2.f);
    const bool off = c.lon == offMapLon || !std::isfinite(c.lon);
    mapView.scale = scale;
    m->getZentrus(off ? 0.f : c.lon, off ? 0.f : c.lat);
}

// Ends a marker drag, or takes a release beside the marker as a click that changes the zoom by one
// step. A right release after a drag applies nothing and sets the bar back to the view's zoom.
void OverviewMap::barRelease(Qt::MouseButton button, QPoint p)
{
    main* m = map();
    if (!m)
        return;
    const int32_t C = int32_t(ceiling());
    if (markerDragging_) {
        markerDragging_ = false;
        if (button == Qt::RightButton) {
            ZoombRefr();
            return;
        }
        if (!isGlobe()) {
            // Step 0 takes the dragged zoom itself, which also becomes the whole number the scale
            // needs.
            zoomFlatMap(steppedZoom(barZoom_, 0, C));
            aufbau();
            showZoomCaption();
        } else {
            // The globe keeps the position in the window's middle; its view
            // is not remembered.
            m->ZoomE(float(std::min<double>(barZoom_, C)));
            showZoomCaption();
        }
        placeMarker();
        focusMap();
        return;
    }
    if (!canSteer() || !barScale().usable())
        return;
    const double step = zoomBarClickStep(p.y(), markerY_, markerImage_.height(), C);
    if (step == 0)
        return;
    if (!isGlobe()) {
        zoomFlatMap(steppedZoom(mapView.scale, step, C));
    } else {
        m->ZoomE(float(mapView.globeRadius + step));
    }
    // Goes through the whole layout, which rebuilds the picture for the new scale and places the
    // marker anew.
    ZoombRefr();
}

// Adds one dot to the scene image without rebuilding it. The position is asked for in the scene's
// own size, so it comes out in pixels and not in units.
void OverviewMap::plotCalculationStep(float lon, float lat, uint32_t colour)
{
    if (scene_.isNull())
        return;
    const QPointF at = geoToOverview(lon, lat, scene_.width(), scene_.height());
    {
        // The inner block ends the painter before the image is used elsewhere.
        QPainter p(&scene_);
        PainterSurface surface(p, scene_.width(), scene_.height());
        surface.dots(&at, 1, 1, colour);
    }
    // The calculation runs in slices from the event loop: the dots show at
    // the slice's end, their area asked for once.
    const bool asked = !dotsShownLater_.isNull();
    dotsShownLater_ |= QRect(at.toPoint() - QPoint(2, 2), QSize(5, 5));
    if (!asked)
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Emptied after use, so the next dot queues a repaint again. With this object as
                // the context, Qt drops the call if the overview is destroyed first.
                mima_->update(dotsShownLater_);
                dotsShownLater_ = QRect();
            },
            Qt::QueuedConnection);
}

// Draws the world picture anew, writes it to path and loads it back from there. True says that the
// file was written; a problem in reading it back is reported by loadWorld alone.
bool OverviewMap::renewWorld(const QString& path)
{
    main* m = map();
    if (!m)
        return false;
    MapData* data = &m->mapData();
    // Declared out here because data may point to it until the picture is drawn.
    MapData flat;
    if (data->coastIndex.empty()) {
        // The globe has been shown since the start: the flat map's data is
        // read from the picture's folder for the drawing.
        const QString folder = QFileInfo(path).absolutePath();
        if (!runWithRetry(3600, QDir(folder).filePath(QStringLiteral("*.*")),
                          [&] { loadFlatMapData(flat, folder, m->mapState().layers.relief); }))
            return false;
        data = &flat;
    }
    data->coastPoints.ensureOpen();
    data->lakePoints.ensureOpen();
    const QImage picture =
        renderOverviewWorld(*data, sharedDrawInput(m->mapState(), mapView, DrawTargetKind::Picture));
    // The picture is encoded in memory first, so a failure there leaves the file on disk
    // untouched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP"))
        return false;
    // A picture that cannot be written leaves the former one, which the
    // overview goes on showing; nothing is said.
    try {
        // Only a Failure is caught here; any other exception goes on to the caller.
        writeFileSafely(path, bytes);
    } catch (const Failure&) {
        return false;
    }
    loadWorld(path);
    aufbau();
    return true;
}

}  // namespace crv
