// Moving the map with the mouse alone: the edge zone, whose arrows and
// press scroll the map towards the pointer (also while a waypoint is
// dragged or a rectangle drawn), and the zoom rectangle, drawn by a left
// drag and applied by a click inside it.
#include "map/ui/map_window.h"

#include "core/settings_state.h"
#include "map/edge_zone.h"
#include "map/map_projection.h"
#include "map/ui/map_kind.h"
#include "map/ui/map_pointer_images.h"

#include <QGuiApplication>

namespace crv {

// A hook that is not set counts as a tool that is not pressed.
bool main::zoomToolPressed() const { return hooks.zoomToolPressed && hooks.zoomToolPressed(); }

void main::releaseZoomTool()
{
    if (hooks.setZoomTool)
        hooks.setZoomTool(false);
}

void main::hideZoomRect()
{
    if (shpZVisible_) {
        shpZVisible_ = false;
        update();
    }
}

// Letting the tool go also takes a drawn rectangle off the map; pressing it changes only the
// pointer.
void main::showZoomToolImage(bool pressed)
{
    pointerImage_ = pressed ? PointerZoomTool : PointerNormal;
    setCursor(mapPointerCursor(pointerImage_));
    if (!pressed)
        hideZoomRect();
}

// A series already running goes on with its counters untouched; only a new one starts from zero.
// The zero interval brings the first step as soon as the event loop is free.
void main::startEdgeRepeat()
{
    if (tmK_.isActive())
        return;
    repeatCount_ = 0;
    keyboardSeries_ = false;
    stopAfterStep_ = false;
    tmK_.start(0);
}

// chosen comes in with the image picked so far, 0 for none. An image already picked wins over the
// edge arrow, but the two rectangle images further down replace it.
void main::trackEdgeAndZoom(float& x, float& y, int& chosen)
{
    // A rectangle left narrower than 3 pixels goes.
    if (!zoomDrawing_ && shpZVisible_ && shpZ_.width() < 3) {
        hideZoomRect();
        releaseZoomTool();
    }
    const EdgePointer e = edgePointerAt(float(width()), float(height()), x, y);
    // While a scroll runs with nothing dragged or drawn, the pointer counts as special outside the
    // zone too, until the timer stops.
    const bool special = e.inZone || (tmK_.isActive() && !zoomDrawing_ && wpDragActive == 0);
    if (special && chosen == 0)
        chosen = wpDragActive != 0 ? PointerMoving : e.image;
    // The repeat: reaching the border while dragging or drawing scrolls;
    // leaving it stops; a button held from an edge press scrolls again.
    if (special && (wpDragActive != 0 || zoomDrawing_)) {
        scrollKey_ = e.code;
        shiftHeld_ = false;
        startEdgeRepeat();
        overlaysLeftOut_ = false;
    } else {
        // The overlays a fast scroll left out, once it has ended.
        if (overlaysLeftOut_ && !edgeScrolling_) {
            overlaysLeftOut_ = false;
            detail(0);
        }
        if (tmK_.isActive() && !special && (wpDragActive != 0 || zoomDrawing_)) {
            detail(0);
            tmK_.stop();
            edgeScrolling_ = false;
        }
    }
    // With the timer idle, special can only mean that the pointer is in the zone. A button still
    // held from an edge press therefore starts a new series in the direction of the place it came
    // back to.
    if (!tmK_.isActive() && special && edgeScrolling_) {
        scrollKey_ = e.code;
        startEdgeRepeat();
    }
    if (zoomDrawing_) {
        placeZoomRect(x, y);
        if (shpZ_.width() > 3 && !special)
            chosen = PointerZoomTool;
    } else if (shpZVisible_ && !special && shpZ_.left() < x && x < shpZ_.right() && shpZ_.top() < y &&
               y < shpZ_.bottom()) {
        chosen = PointerInZoomRect;
    }
    edgePointerShown_ = special;
}

// The rectangle spans the anchor and the pointer whichever way the drag goes: anchor (100, 80) and
// pointer (60, 120) give left 60, top 80 and 40 by 40 pixels. An anchor on the map is projected
// anew on each call, so its corner stays on the same place while the map scrolls.
void main::placeZoomRect(float x, float y)
{
    QPointF anchor = zoomAnchor_;
    if (!zoomAnchorInPixels_) {
        const ScreenPoint s = isGlobe() ? globeGeoToScreen(mapView, float(zoomAnchor_.x()), float(zoomAnchor_.y()), true)
                                        : flatGeoToScreen(mapView, float(zoomAnchor_.x()), float(zoomAnchor_.y()));
        anchor = QPointF(s.x, s.y);
    }
    shpZ_ = QRectF(QPointF(std::min<double>(x, anchor.x()), std::min<double>(y, anchor.y())),
                   QSizeF(std::fabs(x - anchor.x()), std::fabs(y - anchor.y())));
    shpZVisible_ = true;
    update();
}

// For use after the view has moved under a resting pointer. An anchor held in pixels does not
// depend on the view and needs no new placing.
void main::reanchorZoomRect()
{
    if (zoomDrawing_ && !zoomAnchorInPixels_)
        placeZoomRect(pointerX_, pointerY_);
}

bool main::pressEdge(int button, float x, float y)
{
    const int code = edgePressCode(float(width()), float(height()), x, y);
    if (code == 0)
        return false;
    scrollKey_ = code;
    // Without a special pointer image the press is no edge press, though the key code is already
    // stored.
    if (pointerImage_ == PointerNormal)
        return false;
    stopAfterStep_ = false;
    shiftHeld_ = button == 2;
    edgeScrolling_ = true;
    // The view is remembered only when a series starts, so one long scroll is one step in the
    // history.
    if (!tmK_.isActive()) {
        rememberMapView();
        startEdgeRepeat();
    }
    // Marks the press as used, so that pressZoom, which follows in the same press, does not begin
    // a plain rectangle.
    clickHandled_ = true;
    return true;
}

void main::cancelZoom()
{
    hideZoomRect();
    zoomDrawing_ = false;
    releaseZoomTool();
    clickHandled_ = true;
}

// Both ways in need that no waypoint is dragged and no rectangle is visible: a press on a finished
// rectangle is left to its release. The pressed tool works even when the press was already used, a
// plain press does not.
void main::pressZoom(float x, float y)
{
    const bool byTool = zoomToolPressed() && calcRunning == 0 && wpDragActive == 0 && !shpZVisible_;
    const bool plain = !clickHandled_ && wpDragActive == 0 && !shpZVisible_;
    if (!byTool && !plain)
        return;
    setFocus(Qt::MouseFocusReason);
    if (hooks.setZoomTool)
        hooks.setZoomTool(true);
    zoomDrawing_ = true;
    clickHandled_ = true;
    const GeoPoint g = screenToGeo(x, y);
    // A corner off the map has no position to hold on to, so it is kept in pixels.
    zoomAnchorInPixels_ = g.lon == offMapLon;
    zoomAnchor_ = zoomAnchorInPixels_ ? QPointF(x, y) : QPointF(g.lon, g.lat);
    // Width 0 makes a release without a move fall under the 6 pixel limit of releaseZoom.
    shpZ_ = QRectF(QPointF(x, y), QSizeF(0, shpZ_.height()));
}

// True ends the whole release, which happens only with fast scrolling; otherwise the caller goes
// on with its other steps.
bool main::releaseEdge()
{
    if (!edgeScrolling_)
        return false;
    edgeScrolling_ = false;
    clickHandled_ = true;
    tmK_.stop();
    if (mapView.fastScroll) {
        update();
        detail(0);
        return true;
    }
    return false;
}

// Two releases make a zoom: the first ends the drawing and leaves the rectangle standing, the
// second applies it when inside and drops it when outside. The result is true only for the release
// that zoomed.
bool main::releaseZoom(int button, float x, float y)
{
    bool zoomed = false;
    if (shpZVisible_ && !zoomDrawing_) {
        const bool inside = shpZ_.left() < x && x < shpZ_.right() && shpZ_.top() < y && y < shpZ_.bottom();
        if (inside) {
            applyZoomRect();
            zoomed = true;
        }
        releaseZoomTool();
        hideZoomRect();
    }
    if (zoomDrawing_) {
        zoomDrawing_ = false;
        shpZVisible_ = true;
        edgeScrolling_ = false;
        tmK_.stop();
        // 6 pixels are kept and 5 are not; a rectangle too narrow leaves clickHandled_ false, so
        // the release can still count as a click.
        if (shpZ_.width() >= 6 && button != 2) {
            clickHandled_ = true;
        } else {
            hideZoomRect();
            releaseZoomTool();
            clickHandled_ = false;
        }
        update();
    }
    if (shpZVisible_ && (shpZ_.width() < 3 || button == 2)) {
        hideZoomRect();
        releaseZoomTool();
        clickHandled_ = true;
    }
    return zoomed;
}

// The zoom grows by window width over rectangle width: 800 over 200 turns scale 5 into 20. The
// drawn height is not used; the window's proportions give it, so at 800 by 600 the new middle lies
// 75 pixels below the rectangle's top.
void main::applyZoomRect()
{
    setCursor(Qt::WaitCursor);
    rememberMapView();
    const double W = width(), H = height();
    const double L = shpZ_.left(), T = shpZ_.top(), w = std::max(1.0, shpZ_.width());
    if (!isGlobe()) {
        const int32_t s0 = std::max<int32_t>(1, mapView.scale);
        int32_t s1 = roundEven(W / w * s0);
        s1 = std::clamp<int32_t>(s1, 1, flatZoomCeiling);
        mapView.scale = s1;
        // The factor comes from the zoom after clamping; with the unclamped one the offsets would
        // not fit the scale at the ceiling.
        const float f = float(s1) / float(s0);
        mapView.offsetX = roundEven((mapView.offsetX - L - w / 2) * f + W / 2);
        mapView.offsetY = roundEven((mapView.offsetY - T - (H / W) * w / 2) * f + H / 2);
        mapn(-1);
        detail(0);
        if (hooks.rebuildOverview)
            hooks.rebuildOverview();
    } else {
        const int32_t r0 = std::max<int32_t>(1, mapView.globeRadius);
        int32_t r1 = roundEven(W / w * r0);
        r1 = std::clamp<int32_t>(r1, 1, globeZoomCeiling);
        const float f = float(r1) / float(r0);
        mapView.globeRadius = r1;
        mapView.globeCenterX = roundEven((mapView.globeCenterX - L - w / 2) * f + W / 2);
        mapView.globeCenterY = roundEven((mapView.globeCenterY - T - (H / W) * w / 2) * f + H / 2);
        taskCom(MapTaskGlobeRedraw);
        if (hooks.overviewChanged)
            hooks.overviewChanged();
    }
    clickHandled_ = true;
    if (measureMode != 0)
        drawMeasureLine();
}

}  // namespace crv
