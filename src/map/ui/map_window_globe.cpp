// The map window's globe: loading the coast of the chosen globe, drawing the
// base map and the overlays of the current view, the zoom around the
// window's middle and one step of the continuous rotation.
#include "map/ui/map_window.h"

#include "core/error_report.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "map/draw_surface.h"
#include "map/map_projection.h"
#include "map/ui/map_kind.h"

#include <QDir>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace crv {

bool main::loadGlobeCoast()
{
    const bool slow = state_.layers.slowGlobe;
    if (globeCoastLoaded_ && globeCoastSlow_ == slow)
        return true;
    const QString object = QDir(filesDir_).filePath(slow ? QStringLiteral("wclsph3") : QStringLiteral("wcl"));
    GlobeCoast coast;
    // A bad file keeps the coast drawn before.
    const StepOutcome outcome = runStep(3600, object, [&] { coast = loadGlobeCoastFile(filesDir_, slow); });
    if (outcome != StepOutcome::Done)
        return false;
    globeCoast_ = std::move(coast);
    globeCoastSlow_ = slow;
    globeCoastLoaded_ = true;
    return true;
}

GlobeDrawOptions main::globeDrawOptions() const
{
    GlobeDrawOptions o;
    o.slow = globeCoastSlow_;
    o.hatch = globeHatch_;
    return o;
}

void main::drawGlobeNow()
{
    if (deferWhileDrawing())
        return;
    state_.drawBusy = true;
    mapView.globeRadius = std::clamp<int32_t>(mapView.globeRadius, 1, globeZoomCeiling);
    mapView.globeMatrix = globeRotation(mapView.globeAngleX, mapView.globeAngleY, mapView.globeAngleZ);
    projectGlobeCoast(globeCoast_, mapView.globeMatrix, mapView.globeRadius, !globeCoastSlow_, globeOutline_);
    const int w = std::max(1, width()), h = std::max(1, height());
    QImage pic(w, h, QImage::Format_RGB32);
    {
        QPainter p(&pic);
        PainterSurface surface(p, w, h);
        drawGlobeBaseMap(surface, drawInput(mapView, DrawTargetKind::Screen), globeOutline_, globeDrawOptions());
    }
    basePic_ = std::move(pic);
    if (!startingUp) {
        kart_ = basePic_;
        if (!mapView.fastScroll) {
            drawGlobeOverlaysNow();
        } else {
            // The overlays follow on the next pointer move (or from the caller).
            savedPicture_ = kart_;
            overlaysLeftOut_ = true;
        }
    }
    finishDrawing();
    if (startingUp)
        return;
    if (hooks.overviewChanged)
        hooks.overviewChanged();
    update();
}

void main::drawGlobeOverlaysNow()
{
    if (basePic_.isNull())
        return;
    kart_ = basePic_.copy();
    {
        QPainter p(&kart_);
        PainterSurface surface(p, kart_.width(), kart_.height());
        state_.labels = drawGlobeOverlays(surface, drawInput(mapView, DrawTargetKind::Screen), globeDrawOptions());
    }
    savedPicture_ = kart_;
    overlaysLeftOut_ = false;
    // The calculation's marker where its position faces the viewer.
    setCalculationMarker(blinkPositionOf(state_.blinkTag), blinkRed_);
    if (wpDragActive == 0)
        showWpMarker();
    update();
}

void main::zoomGlobeNow(float radius)
{
    const float midX = float(width()) / 2.f, midY = float(height()) / 2.f;
    const GeoPoint mid = globeScreenToGeo(mapView, midX, midY);
    const int32_t before = std::max<int32_t>(1, mapView.globeRadius);
    const int32_t r = std::clamp<int32_t>(roundEven(std::isfinite(radius) ? radius : 1.f), 1, globeZoomCeiling);
    mapView.globeRadius = r;
    if (mid.lon != offMapLon) {
        const ScreenPoint p = globeGeoToScreen(mapView, mid.lon, mid.lat, false);
        mapView.globeCenterX = roundEven(-(p.x - midX));
        mapView.globeCenterY = roundEven(-(p.y - midY));
    } else {
        // The middle is off the globe: its offset from the centre grows
        // with the radius.
        const double f = double(r) / before;
        mapView.globeCenterX = roundEven(midX - (midX - mapView.globeCenterX) * f);
        mapView.globeCenterY = roundEven(midY - (midY - mapView.globeCenterY) * f);
    }
    taskCom(MapTaskGlobeRedraw);
}

void main::stepGlobeRotation()
{
    // One frame per tick; the step runs through without taking events, so
    // no key or click comes between the angles and the picture.
    auto turn = [](float& angle, float step) {
        angle += step;
        if (angle >= 360.f)
            angle -= 360.f;
        if (angle < 0.f)
            angle += 360.f;
    };
    // Only a globe turns.
    if (!isGlobe()) {
        stopGlobeRotation();
        return;
    }
    try {
        turn(mapView.globeAngleZ, rotationSteps_[2]);
        turn(mapView.globeAngleY, rotationSteps_[1]);
        turn(mapView.globeAngleX, rotationSteps_[0]);
        drawGlobeNow();
        if (mapView.fastScroll)
            drawGlobeOverlaysNow();
        if (hooks.statusText && hooks.setStatusText) {
            const QString prefix = resText(3141);
            const QString text = hooks.statusText();
            if (!text.startsWith(prefix, Qt::CaseInsensitive))
                hooks.setStatusText(prefix + text);
        }
    } catch (...) {
        // A failed step is left out; the rotation goes on.
    }
}

}  // namespace crv
