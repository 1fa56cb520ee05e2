// The map window: its pictures, loading, public methods, the command
// dispatcher, markers, resizing, closing and focus.
#include "map/ui/map_window.h"

#include "core/error_report.h"
#include "core/failure.h"
#include "core/interaction.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/trip_legs.h"
#include "map/draw_surface.h"
#include "map/flat_overlays.h"
#include "map/flat_renderer.h"
#include "map/geo_polyline.h"
#include "map/key_repeat.h"
#include "map/map_picture.h"
#include "map/map_projection.h"
#include "map/globe_placement.h"
#include "map/globe_renderer.h"
#include "map/names_layer.h"
#include "map/recording_surface.h"
#include "map/shared_draw_input.h"
#include "map/ui/escape_watch.h"
#include "map/ui/map_kind.h"
#include "map/ui/map_pointer_images.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace crv {

main::main(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("main"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(mapPointerCursor(PointerNormal));
    filesDir_ = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("files"));
    tmK_.setHandler([this] { repeatMapKey(); });
    // Key S hides the place under the pointer; new waypoints are named
    // after the nearest geographic name.
    hooks.hidePlace = [this](int16_t place) { hidePlace(place); };
    state_.drawNamesAndPlaces = drawNamesAndPlaces;
    hooks.nearestGeoNameWithDistance = [this](float lon, float lat) { return getNearestGeoN(lon, lat, false, true); };
    for (int i = 0; i < 2; ++i) {
        tmrL_[size_t(i)].setInterval(i == 0 ? 50 : 5);
        tmrL_[size_t(i)].setSingleShot(true);
        connect(&tmrL_[size_t(i)], &QTimer::timeout, this, [this, i] { pulseMarker(i); });
    }
    tmR_.setInterval(1);
    connect(&tmR_, &QTimer::timeout, this, [this] {
        if (hooks.stepGlobeRotation)
            hooks.stepGlobeRotation();
    });
    // The globe's own drawing; the frame or the tests may put others in.
    hooks.drawGlobe = [this] { drawGlobeNow(); };
    hooks.drawGlobeOverlays = [this] { drawGlobeOverlaysNow(); };
    hooks.zoomGlobe = [this](float r) { zoomGlobeNow(r); };
    hooks.stepGlobeRotation = [this] { stepGlobeRotation(); };
    hooks.printFlatMap = [this] { printFlatPage(); };
    hooks.printGlobeMap = [this] { printGlobePage(); };
    // The measuring label lies over the map; the pointer over it acts on
    // the map beneath.
    lblWp_ = new QLabel(this);
    lblWp_->setObjectName(QStringLiteral("lblWp"));
    lblWp_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblWp_->setAlignment(Qt::AlignCenter);
    // Its background comes with its style, not as an opaque filled widget:
    // an opaque child moved on the map lets the toolkit repaint the whole
    // map straight over the tool windows that stand above it (the info
    // window and the small map vanished while the label followed the
    // pointer).
    lblWp_->setStyleSheet(QStringLiteral("QLabel { background-color: rgb(255, 255, 225); color: black;"
                                         " border: 1px solid black; }"));
    lblWp_->hide();
    registerProgramObject(WindowName::map, this);
}

main::~main()
{
    unregisterProgramObject(WindowName::map, this);
}

void main::load()
{
    setWindowTitle(resText(1352));
    measureMode = 0;
    dateLine = loadDateLineFile(filesDir_);
    loadMapData();
    history_.clear();
}

void main::loadMapData()
{
    tmK_.stop();
    // The map of the chosen kind stands still: a rotation of the globe
    // before it ends here, note and all.
    stopGlobeRotation();
    if (isGlobe()) {
        if (!loadGlobeCoast() && !globeCoastLoaded_)
            return;
        // A globe never shown before fills the window's height, in its
        // middle. One kept for another window (a trip's stored view) that
        // would stand off this one comes into its middle, its size and its
        // turn kept.
        const bool neverShown = mapView.globeRadius < 1;
        if (neverShown)
            mapView.globeRadius = std::max(1, roundEven(height() / 2.0));
        if (neverShown || globeOffWindow(mapView, width(), height())) {
            mapView.globeCenterX = roundEven(width() / 2.0);
            mapView.globeCenterY = roundEven(height() / 2.0);
        }
        if (globeTripPending_ && !startingUp) {
            // A trip opened behind the flat map: its stored globe is shown
            // as a trip opened on the globe is.
            placeGlobeAround(*globeTripPending_);
            globeTripPending_.reset();
        } else if (!globeShown_ && !startingUp && tripPositions().empty()) {
            // The globe chosen with no trip on the map stands whole in the
            // window's middle, as large as it was kept (for another window,
            // perhaps) where this one has room for that.
            if (neverShown)
                mapView.globeRadius = globeWholeRadius(width(), height());
            placeGlobeAround({});
        }
        if (!startingUp)
            globeShown_ = true;
        if (startingUp)
            return;
        if (hooks.drawGlobe)
            hooks.drawGlobe();
        if (mapView.fastScroll && hooks.drawGlobeOverlays)
            hooks.drawGlobeOverlays();
        if (hooks.overviewChanged)
            hooks.overviewChanged();
        return;
    }
    // The report names the file that failed to load; the whole folder only
    // when the failure does not say which.
    QString object;
    StepOutcome outcome = runStep(3600, object, [&] {
        object = QDir(filesDir_).filePath(QStringLiteral("*.*"));
        try {
            loadFlatMapData(data_, filesDir_, state_.layers.relief);
        } catch (const Failure& f) {
            if (!f.object().isEmpty())
                object = f.object();
            throw;
        }
    });
    if (outcome == StepOutcome::Abandoned)
        return;
    globeShown_ = false;
    // The relief pass tells of Escape itself, where it runs.
    mapn(-1);
    if (mapView.fastScroll)
        detail(0);
    if (hooks.overviewChanged)
        hooks.overviewChanged();
}

bool main::escapeDuringRelief()
{
    // Asked of the X server at most every 10 ms: a pass of many records
    // waits for no more round trips than that.
    static QElapsedTimer last;
    if (!last.isValid() || last.elapsed() >= 10) {
        last.restart();
        return escapeHeldDown();
    }
    return false;
}

MapDrawInput main::drawInput(const MapView& view, DrawTargetKind kind)
{
    MapDrawInput in = sharedDrawInput(state_, view, kind);
    NamesScene& names = in.scene.names;
    names.geoNames = data_.geoNames;
    names.firstLargeScaleName = data_.firstLargeScaleName;
    const auto firstOf = [](const auto& records, int32_t count) {
        using Record = typename std::decay_t<decltype(records)>::value_type;
        const size_t n = size_t(std::clamp<int64_t>(int64_t(count) + 1, 0, int64_t(records.size())));
        return std::span<const Record>(records.data(), n);
    };
    names.listPlaces = firstOf(listPlaces, listPlaceCount);
    names.dbPlaces = firstOf(dbPlaces, dbPlaceCount);
    names.hidden = &hiddenPlaces;
    names.symbolOutline = screenMapStyle.fontColor;
    names.tripTitle = tripHeader.title;
    names.globe = isGlobe();
    if (kind == DrawTargetKind::Screen)
        in.placedNames = &placedNames_;
    in.escapePressed = [this] { return escapeDuringRelief(); };
    in.showStatus = [this](const QString& t) {
        if (hooks.setStatusText)
            hooks.setStatusText(t);
    };
    return in;
}

bool main::deferWhileDrawing()
{
    if (!state_.drawBusy)
        return false;
    redrawPending_ = true;
    return true;
}

void main::finishDrawing()
{
    state_.drawBusy = false;
    // What asked for a redraw while this one ran (a resize, the key repeat)
    // is done now, once.
    if (redrawPending_) {
        redrawPending_ = false;
        fitViewAndRedraw();
    }
}

void main::drawBase()
{
    if (isGlobe()) {
        if (hooks.drawGlobe)
            hooks.drawGlobe();
        reanchorZoomRect();
        return;
    }
    if (deferWhileDrawing())
        return;
    data_.coastPoints.ensureOpen();
    data_.lakePoints.ensureOpen();
    const int w = std::max(1, width()), h = std::max(1, height());
    {
        // An hourglass while much of the world is drawn.
        struct WaitCursor {
            bool on;
            explicit WaitCursor(bool show) : on(show)
            {
                if (on)
                    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            }
            ~WaitCursor()
            {
                if (on)
                    QGuiApplication::restoreOverrideCursor();
            }
        } wait(w > mapView.scale && !startingUp && isVisible());
        state_.drawBusy = true;
        // The picture is drawn aside and replaces the base picture when done.
        QImage pic(w, h, QImage::Format_RGB32);
        BaseMapResult drawn;
        {
            QPainter p(&pic);
            PainterSurface surface(p, w, h);
            drawn = drawFlatBaseMap(surface, data_, drawInput(mapView, DrawTargetKind::Screen));
        }
        basePic_ = std::move(pic);
        mapView = drawn.view;
        state_.visibleBox = drawn.window;
        state_.labels.clear();
        if (!startingUp) {
            kart_ = basePic_;
            if (!mapView.fastScroll) {
                drawOverlaysNow(false);
            } else {
                savedPicture_ = kart_;
                overlaysLeftOut_ = true;
            }
        }
    }
    finishDrawing();
    reanchorZoomRect();
    if (startingUp)
        return;
    if (hooks.overviewChanged)
        hooks.overviewChanged();
    update();
}

void main::setWpMarker(std::optional<QPointF> centre, double diameter)
{
    wpMarker_ = centre;
    if (diameter > 0)
        wpMarkerDiameter_ = diameter;
    update();
}

void main::hideWpMarker()
{
    wpMarker_.reset();
    update();
}

std::optional<GeoPoint> blinkPositionOf(const QString& tag)
{
    if (tag.trimmed().isEmpty())
        return std::nullopt;
    bool okLon = false, okLat = false;
    float lon = tag.mid(0, 10).trimmed().toFloat(&okLon);
    float lat = tag.mid(10, 10).trimmed().toFloat(&okLat);
    if (!okLon || !okLat)
        return std::nullopt;
    return GeoPoint{lon, lat};
}

namespace {

// What the calculation's target marker (a circle of radius 5, smoothed)
// covers on the screen.
QRect markerArea(QPointF centre)
{
    return QRectF(centre - QPointF(8, 8), QSizeF(16, 16)).toAlignedRect();
}

}  // namespace

void main::setCalculationMarker(std::optional<GeoPoint> at, bool red)
{
    blinkRed_ = red;
    state_.blinkTag = at ? QString::number(at->lon, 'g', 8).leftJustified(10, QLatin1Char(' '), true)
                               + QString::number(at->lat, 'g', 8).leftJustified(10, QLatin1Char(' '), true)
                         : QString();
    const std::optional<QPointF> before = blinkMarker_;
    blinkMarker_.reset();
    if (at && isGlobe()) {
        // On the globe only on its near side.
        if (globeDepth(mapView, at->lon, at->lat) > 0) {
            const ScreenPoint p = globeGeoToScreen(mapView, at->lon, at->lat, true);
            blinkMarker_ = QPointF(p.x, p.y);
        }
    } else if (at && !basePic_.isNull()) {
        const ScreenPoint p = flatGeoToScreen(mapView, at->lon, at->lat);
        blinkMarker_ = QPointF(p.x, p.y);
    } else if (at && isGlobe() && globeDepth(mapView, at->lon, at->lat) > 0) {
        // On the globe only where the position faces the viewer.
        const ScreenPoint p = globeGeoToScreen(mapView, at->lon, at->lat, true);
        blinkMarker_ = QPointF(p.x, p.y);
    }
    // Only the marker's old and new places are painted again.
    if (before)
        update(markerArea(*before));
    if (blinkMarker_)
        update(markerArea(*blinkMarker_));
}

void main::drawCalculationPiece(std::optional<GeoPoint> from, GeoPoint to, uint32_t colour, int32_t trackIndex)
{
    if (!from || isGlobe() || kart_.isNull() || state_.drawBusy)
        return;
    const bool waiting = !pendingTrack_.empty();
    PendingTrack* run = waiting ? &pendingTrack_.back() : nullptr;
    if (run && run->colour == colour && run->points.back() == *from && run->lastIndex + 1 == trackIndex) {
        run->points.push_back(to);
        run->lastIndex = trackIndex;
    } else {
        pendingTrack_.push_back(PendingTrack{{*from, to}, colour, trackIndex});
    }
    if (!waiting)
        QMetaObject::invokeMethod(this, &main::paintPendingTrack, Qt::QueuedConnection);
}

void main::paintPendingTrack()
{
    if (pendingTrack_.empty())
        return;
    std::vector<PendingTrack> runs;
    runs.swap(pendingTrack_);
    // A drawing under way (or the globe) draws the whole route itself.
    if (isGlobe() || kart_.isNull() || state_.drawBusy)
        return;
    // Each run projected once (split where it crosses the map's edge) and
    // painted on both pictures; only its own area is shown again.
    RecordingSurface projected(kart_.width(), kart_.height());
    const OverlayWindow window = computeOverlayWindow(mapView, kart_.width(), kart_.height());
    for (const PendingTrack& run : runs) {
        if (run.lastIndex > calcTrackCount || size_t(run.lastIndex) >= calcTrack.size()
            || !(calcTrack[size_t(run.lastIndex)] == run.points.back()))
            continue;
        drawGeoPolyline(projected, run.points, 0, int(run.points.size()) - 1, FlatProjection::of(mapView),
                        mapView.centralMeridian, mapView.scale, window,
                        computedRouteStrokes(run.colour));
    }
    // The area shown again: the lines' points, widened by the reach of the
    // pen's round ends (half its width) and a pixel of smoothing.
    QRect changed;
    for (const RecordingSurface::Call& c : projected.calls) {
        if (c.kind != RecordingSurface::Kind::Polyline)
            continue;
        const int reach = c.pen.width / 2 + 2;
        for (const QPoint& q : c.points)
            changed |= QRect(q, QSize(1, 1)).adjusted(-reach, -reach, reach, reach);
    }
    if (changed.isEmpty())
        return;
    // The saved picture, which a restore of the map puts back, gets the
    // pieces too (after the first pieces each picture is painted in place).
    for (QImage* picture : {&kart_, &savedPicture_}) {
        if (picture->size() != kart_.size())
            continue;
        QPainter p(picture);
        PainterSurface surface(p, picture->width(), picture->height());
        for (const RecordingSurface::Call& c : projected.calls) {
            if (c.kind != RecordingSurface::Kind::Polyline)
                continue;
            surface.setPen(c.pen);
            surface.polyline(c.points.data(), int(c.points.size()));
        }
    }
    update(changed);
}

void main::drawOverlays(bool onlyWPCircle)
{
    if (deferWhileDrawing())
        return;
    state_.drawBusy = true;
    drawOverlaysNow(onlyWPCircle);
    finishDrawing();
}

void main::drawOverlaysNow(bool onlyWPCircle)
{
    if (basePic_.isNull())
        return;
    if (!onlyWPCircle || kart_.isNull())
        kart_ = basePic_.copy();
    {
        QPainter p(&kart_);
        PainterSurface surface(p, kart_.width(), kart_.height());
        OverlayResult drawn = drawFlatOverlays(surface, data_, drawInput(mapView, DrawTargetKind::Screen), onlyWPCircle);
        mapView = drawn.view;
        if (drawn.labelsPlaced)
            state_.labels = std::move(drawn.labels);
    }
    savedPicture_ = kart_;
    if (!onlyWPCircle) {
        overlaysLeftOut_ = false;
        blinkMarker_.reset();
        if (auto g = blinkPositionOf(state_.blinkTag)) {
            ScreenPoint p = flatGeoToScreen(mapView, g->lon, g->lat);
            blinkMarker_ = QPointF(p.x, p.y);
        }
    }
    // While a waypoint follows the pointer its marker stays hidden.
    if (wpDragActive == 0)
        showWpMarker();
    // The whole window shows the new picture: what the overlays no longer
    // draw (a layer unticked) goes from the screen too.
    update();
}

QImage main::renderPicture(const QSize& size)
{
    QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    if (isGlobe()) {
        img.fill(Qt::black);
        QPainter p(&img);
        p.drawImage(QRect(QPoint(0, 0), img.size()), kart_);
        return img;
    }
    if (state_.drawBusy)
        return QImage();
    // The picture shows what the window shows, q times as large, around the
    // same middle (also when the scale cannot grow any further).
    const double q = double(img.width()) / std::max(1, width());
    MapView view = mapPictureView(mapView, q);
    GeoPoint mid = screenToGeo(width() / 2.f, height() / 2.f);
    if (mid.lon != offMapLon)
        centreFlatView(view, mid.lon, mid.lat, img.width(), img.height());
    data_.coastPoints.ensureOpen();
    data_.lakePoints.ensureOpen();
    state_.drawBusy = true;
    {
        QPainter p(&img);
        PainterSurface surface(p, img.width(), img.height());
        MapDrawInput in = drawInput(view, DrawTargetKind::Picture);
        in.style = mapPictureStyle(screenMapStyle, q);
        BaseMapResult base = drawFlatBaseMap(surface, data_, in);
        // The scene as the base map left it; the names and places stay.
        const NamesScene names = in.scene.names;
        in.scene = sharedMapScene(state_);
        in.scene.names = names;
        in.view = base.view;
        drawFlatOverlays(surface, data_, in, false);
    }
    finishDrawing();
    return img;
}

void main::mapn(int16_t newKart)
{
    if (newKart != 0) {
        drawBase();
    } else {
        kart_ = savedPicture_;
        update();
    }
}

void main::detail(int16_t onlyWPCircle)
{
    if (isGlobe()) {
        if (hooks.drawGlobeOverlays)
            hooks.drawGlobeOverlays();
    } else {
        drawOverlays(onlyWPCircle != 0);
    }
    if (measureMode != 0)
        drawMeasureLine();
}

GeoPoint main::screenToGeo(float x, float y) const
{
    return isGlobe() ? globeScreenToGeo(mapView, x, y) : flatScreenToGeo(mapView, x, y);
}

void main::setPointer(float x, float y)
{
    pointerX_ = x;
    pointerY_ = y;
    GeoPoint p = screenToGeo(x, y);
    if (p.lon != offMapLon) {
        pointerLon_ = p.lon;
        pointerLat_ = p.lat;
    }
}

void main::placeGlobeForTrip(std::vector<GeoPoint> trip)
{
    if (!isGlobe()) {
        globeTripPending_ = std::move(trip);
        return;
    }
    globeTripPending_.reset();
    placeGlobeAround(trip);
}

void main::placeGlobeAround(std::span<const GeoPoint> trip)
{
    globeRadiusMade_ = 0;
    if (!trip.empty()) {
        placeGlobeFor(mapView, trip, width(), height());
        return;
    }
    // Nothing to show: the globe whole, its radius kept for a window that
    // has room for it.
    const int32_t wanted = std::max<int32_t>(1, mapView.globeRadius);
    placeWholeGlobe(mapView, width(), height(), wanted);
    if (mapView.globeRadius < wanted) {
        globeRadiusWanted_ = wanted;
        globeRadiusMade_ = mapView.globeRadius;
    }
}

std::vector<GeoPoint> main::tripPositions() const
{
    std::vector<GeoPoint> trip;
    for (int i = 1; i <= tripHeader.count && size_t(i) < tripWaypoints.size(); ++i)
        trip.push_back({tripWaypoints[size_t(i)].lon, tripWaypoints[size_t(i)].lat});
    return trip;
}

void main::getZentrus(float lon, float lat)
{
    if (!isGlobe()) {
        centreFlatView(mapView, lon, lat, width(), height());
        mapn(-1);
        if (mapView.fastScroll)
            detail(0);
    } else {
        centreGlobeView(mapView, lon, lat, width(), height());
        taskCom(MapTaskGlobeRedraw);
    }
    setPointer(pointerX_, pointerY_);
}

QString main::getAMP(int16_t kartZentrum) const
{
    GeoPoint p = kartZentrum != 0 ? screenToGeo(width() / 2.f, height() / 2.f) : GeoPoint{pointerLon_, pointerLat_};
    return positionText(p);
}

void main::frmKeyDo(bool keyUp, int16_t keyCode, int16_t shift)
{
    eventGuard_ = false;
    if (!keyUp)
        handleMapKeyDown(keyCode, shift);
    else if (keyCode == 83) {
        // Shift carries the place's index; -999 (a forwarded key) names none.
        if (hooks.hidePlace && shift != -999)
            hooks.hidePlace(shift);
    } else {
        handleMapKeyUp(keyCode, shift);
    }
}

void main::taskCom(int16_t taskIndex)
{
    switch (taskIndex) {
    case MapTaskReload:
        loadMapData();
        break;
    case MapTaskGlobeRedraw:
        if (hooks.drawGlobe)
            hooks.drawGlobe();
        if (mapView.fastScroll && hooks.drawGlobeOverlays)
            hooks.drawGlobeOverlays();
        reanchorZoomRect();
        break;
    case MapTaskRightPress:
        // Cancels the zoom, a waypoint following the pointer or measuring.
        pressMap(2, 0, pointerX_, pointerY_);
        break;
    case MapTaskPrint: {
        update();
        if (plotPrintOn == 1.0f) {
            QString prompt = resText(3217);
            prompt.replace(QLatin1String("\\n"), QLatin1String("\n"));
            int answer = userInteraction().messageBox(prompt, MsgBox::YesNo | MsgBox::Question, resText(3218));
            if (answer != int(MsgBoxResult::Yes))
                break;
        }
        if (!isGlobe() && hooks.printFlatMap)
            hooks.printFlatMap();
        else if (isGlobe() && hooks.printGlobeMap)
            hooks.printGlobeMap();
        break;
    }
    case MapTaskDoubleClick:
        kartDblClick();
        break;
    case MapTaskClick:
        // Another window's command, not the click after a cancel on the
        // map: a swallow still waiting is left for that click.
        runClick();
        break;
    case MapTaskShowWpMarker:
        showWpMarker();
        break;
    case MapTaskMeasureLine:
        drawMeasureLine();
        break;
    case MapTaskRebuildLegs:
        // Long trips move the frame's progress bar, others show a percentage.
        rebuildTripLegs(legProgressFromService());
        break;
    case MapTaskRememberView:
        rememberMapView();
        break;
    default:
        break;
    }
}









void main::paintEvent(QPaintEvent*)
{
    paintPendingTrack();
    QPainter p(this);
    if (kart_.isNull()) {
        p.fillRect(rect(), toQColor(screenMapStyle.backColor));
        return;
    }
    p.drawImage(0, 0, kart_);
    if (kart_.width() < width() || kart_.height() < height()) {
        p.fillRect(QRect(kart_.width(), 0, width() - kart_.width(), height()), toQColor(screenMapStyle.backColor));
        p.fillRect(QRect(0, kart_.height(), width(), height() - kart_.height()), toQColor(screenMapStyle.backColor));
    }
    // The markers lie over the picture, as shapes do.
    p.setRenderHint(QPainter::Antialiasing, true);
    if (wpMarker_) {
        // Filled once the waypoint was chosen on the map.
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(wpMarkerFilled_ ? QBrush(Qt::red) : QBrush(Qt::NoBrush));
        p.drawEllipse(*wpMarker_, wpMarkerDiameter_ / 2, wpMarkerDiameter_ / 2);
    }
    if (shpZVisible_) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(shpZ_);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(shpZ_);
        p.setRenderHint(QPainter::Antialiasing, true);
    }
    // The fuel markers: stock low yellow, fuel out red.
    for (int i = 0; i < 2; ++i) {
        if (!shpL_[size_t(i)])
            continue;
        p.setPen(i == 0 ? QColor(255, 255, 128) : QColor(255, 128, 128));
        p.setBrush(i == 0 ? QColor(255, 255, 0) : QColor(255, 0, 0));
        p.drawEllipse(*shpL_[size_t(i)]);
    }
    if (blinkMarker_) {
        const QColor c = blinkRed_ ? QColor(Qt::red) : QColor(Qt::white);
        p.setPen(c);
        p.setBrush(c);
        p.drawEllipse(*blinkMarker_, 5, 5);
    }
}

void main::resizeEvent(QResizeEvent*)
{
    // A resize while a picture is being drawn is handled when it is done.
    if (deferWhileDrawing())
        return;
    fitViewAndRedraw();
}

void main::fitViewAndRedraw()
{
    if (isGlobe()) {
        fitGlobeAndRedraw();
        return;
    }
    const double s = mapView.scale;
    const int w = width(), h = height();
    if (mapView.offsetX < w - 2 * s)
        mapView.offsetX = roundEven(w - 2 * s);
    if (mapView.offsetY < h - s)
        mapView.offsetY = roundEven(h - s);
    if (w >= 2 * s) {
        mapView.offsetX = 0;
        mapView.offsetY = 0;
    }
    if (h >= s)
        mapView.offsetY = 0;
    if (startingUp || basePic_.isNull())
        return;
    mapn(-1);
    detail(0);
}

// The globe drawn for another size of the window is drawn anew for this
// one, its middle kept in the window's middle: a window that grew shows
// the globe over its whole width and height, not the old picture beside
// the plain background. A globe the window showed whole with no trip on it
// stays whole in the middle; a trip the window showed whole stays in view:
// where the new size would cut it, the globe is placed to show it (into the
// middle, turned to it, smaller where it must be). A radius made smaller so
// grows back, as the room comes back, to the one the user had, no larger;
// a radius the user changed since is theirs. A window with no room
// (minimised) keeps the view and the picture until it has a size again.
void main::fitGlobeAndRedraw()
{
    if (startingUp || basePic_.isNull() || basePic_.size() == size() || width() < 1 || height() < 1)
        return;
    const int w = width(), h = height(), oldW = basePic_.width(), oldH = basePic_.height();
    const std::vector<GeoPoint> trip = tripPositions();
    mapView.globeMatrix = globeRotation(mapView.globeAngleX, mapView.globeAngleY, mapView.globeAngleZ);
    const bool madeSmaller = globeRadiusMade_ > 0 && mapView.globeRadius == globeRadiusMade_;
    const int32_t wanted = madeSmaller ? std::max(globeRadiusWanted_, mapView.globeRadius) : mapView.globeRadius;
    const bool wholeShown = trip.empty() && (madeSmaller || globeStandsWhole(mapView, oldW, oldH));
    const bool tripShown = !trip.empty() && globeShowsAll(mapView, trip, oldW, oldH);
    mapView.globeCenterX += w / 2 - oldW / 2;
    mapView.globeCenterY += h / 2 - oldH / 2;
    if (wholeShown) {
        placeWholeGlobe(mapView, w, h, wanted);
    } else if (tripShown) {
        if (wanted > mapView.globeRadius) {
            // The radius the user had, where the trip stays in view at it.
            MapView grown = mapView;
            grown.globeRadius = wanted;
            if (!globeShowsAll(grown, trip, w, h))
                placeGlobeFor(grown, trip, w, h);
            if (grown.globeRadius > mapView.globeRadius && globeShowsAll(grown, trip, w, h))
                mapView = grown;
        }
        if (!globeShowsAll(mapView, trip, w, h))
            placeGlobeFor(mapView, trip, w, h);
    }
    globeRadiusWanted_ = wanted;
    globeRadiusMade_ = mapView.globeRadius < wanted ? mapView.globeRadius : 0;
    mapn(-1);
    detail(0);
}

void main::closeEvent(QCloseEvent* e)
{
    // The map window stays; closing it only closes the trip.
    if (tripHeader.count >= 0 && hooks.closeTrip)
        hooks.closeTrip();
    e->ignore();
}



void main::focusInEvent(QFocusEvent* e)
{
    if (hooks.refreshToolbar)
        hooks.refreshToolbar();
    QWidget::focusInEvent(e);
}

void main::focusOutEvent(QFocusEvent* e)
{
    tmK_.stop();
    scrollKey_ = 0;
    keysDown_.clear();
    QWidget::focusOutEvent(e);
}

}  // namespace crv
