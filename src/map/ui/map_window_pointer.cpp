// The map window's pointer events: the toolkit's mouse events turned into a
// press, its release and the click that follows, the double click, and the
// moves over the floating label; the guard that keeps the handlers from
// running inside each other; the press and release steps and the popup.
#include "map/ui/map_window.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "map/map_projection.h"

#include <QLabel>
#include <QMouseEvent>

namespace crv {

namespace {

constexpr int kLeft = 1, kRight = 2, kMiddle = 4;

int buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return kLeft;
    case Qt::RightButton: return kRight;
    case Qt::MiddleButton: return kMiddle;
    default: return 0;
    }
}

int buttonsHeld(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? kLeft : 0) | (b & Qt::RightButton ? kRight : 0) | (b & Qt::MiddleButton ? kMiddle : 0);
}

int shiftCode(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Holds the guard for one handler and clears it on every way out.
struct GuardHold {
    bool& guard;
    explicit GuardHold(bool& g) : guard(g) { guard = true; }
    ~GuardHold() { guard = false; }
};

}  // namespace

// ---- the toolkit's events ----

void main::mousePressEvent(QMouseEvent* e)
{
    // A press starts a gesture of its own: a swallow left by a cancel that
    // had no release and click of its own to swallow (Esc, a command)
    // would take this gesture's release and leave its press half done (a
    // zoom rectangle drawn with no button held).
    swallowNextClick_ = false;
    // Likewise the release a double click waited for: when the double click
    // opened a modal box (the end of a measurement), that box took it.
    noClickAfterRelease_ = false;
    const float x = float(e->position().x()), y = float(e->position().y());
    // The pointer can rest where it is pressed without having moved over
    // the map: it was moved while a dialog was open, or the window came up
    // under it. The press acts where the pointer is, so the map first
    // takes that place as a move would have given it.
    if (x != pointerX_ || y != pointerY_)
        kartMouseMove(0, shiftCode(e->modifiers()), x, y);
    kartMouseDown(buttonCode(e->button()), shiftCode(e->modifiers()), x, y);
}

void main::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double click is the double click alone; its
    // release brings no click.
    if (e->button() != Qt::LeftButton) {
        mousePressEvent(e);
        return;
    }
    kartDblClick();
    noClickAfterRelease_ = true;
}

void main::mouseMoveEvent(QMouseEvent* e)
{
    kartMouseMove(buttonsHeld(e->buttons()), shiftCode(e->modifiers()), float(e->position().x()),
                  float(e->position().y()));
}

void main::mouseReleaseEvent(QMouseEvent* e)
{
    kartMouseUp(buttonCode(e->button()), shiftCode(e->modifiers()), float(e->position().x()),
                float(e->position().y()));
    if (noClickAfterRelease_) {
        noClickAfterRelease_ = false;
        return;
    }
    kartClick();
}

// ---- the handlers ----

void main::kartMouseDown(int button, int shift, float x, float y)
{
    if (eventGuard_)
        return;
    GuardHold hold(eventGuard_);
    pressMap(button, shift, x, y);
}

void main::kartMouseMove(int button, int shift, float x, float y)
{
    if (eventGuard_)
        return;
    GuardHold hold(eventGuard_);
    trackMapPointer(button, shift, x, y);
}

void main::kartMouseUp(int button, int shift, float x, float y)
{
    // The release after a cancel or a popup does nothing; the click that
    // follows it clears the flag.
    if (eventGuard_ || swallowNextClick_)
        return;
    GuardHold hold(eventGuard_);
    releaseMap(button, shift, x, y);
}

void main::kartClick()
{
    if (swallowNextClick_) {
        swallowNextClick_ = false;
        return;
    }
    runClick();
}

void main::runClick()
{
    if (eventGuard_)
        return;
    {
        GuardHold hold(eventGuard_);
        clickMap();
    }
    if (hooks.refreshToolbar)
        hooks.refreshToolbar();
}

void main::kartDblClick()
{
    // Measuring starts or ends; whoever held the guard, the map listens again.
    toggleMeasure();
    eventGuard_ = false;
}

// ---- the press ----

void main::pressMap(int button, int shift, float x, float y)
{
    clickHandled_ = false;
    bool redraw = false;
    pressEdge(button, x, y);
    if (button == kRight && (zoomToolPressed() || shpZVisible_)) {
        cancelZoom();
        return;
    }
    if (button == kRight && wpDragActive != 0) {
        cancelFollowing();
        redraw = true;
    }
    if (button == kRight && measureMode > 0) {
        cancelMeasurement();
    } else if (button == kLeft && selectionCount > 0 && state_.layers.waypointCirclesEnabled && wpDragActive == 0 &&
               !shpZVisible_ && !zoomDrawing_) {
        // With a rectangle drawn, the press belongs to the click that
        // applies or drops it: were it to start a drag on the current
        // waypoint, the release that zooms would drop the waypoint on the
        // same screen point of the zoomed map, where the user never put it.
        if (startDrag(x, y))
            redraw = true;
    }
    if (button == kLeft)
        pressZoom(x, y);
    if (redraw)
        detail(0);
}

// ---- the release ----

void main::releaseMap(int button, int shift, float x, float y)
{
    const GeoPoint p = screenToGeo(x, y);
    if (p.lon != offMapLon) {
        pointerLon_ = p.lon;
        pointerLat_ = p.lat;
    }
    // A right release forgets the database place that waited to be moved by key.
    if (button == kRight && placeMoveIndex_ != 0)
        placeMoveIndex_ = 0;
    if (releaseEdge())
        return;
    if (releaseZoom(button, x, y) && wpDragActive != 0) {
        // The click that zooms does not place the waypoint that follows the
        // pointer: the point under the pointer is another one on the zoomed
        // map. It goes on following; the next click places it.
        swallowNextClick_ = true;
        return;
    }
    if (wpDragActive != 0) {
        dropWaypoints(x, y);
        return;
    }
    if (button == kRight && !clickHandled_)
        openMapPopup();
}

void main::openMapPopup()
{
    setFocus(Qt::MouseFocusReason);
    clickHandled_ = true;
    // The object under the pointer goes to the database and info windows.
    clickMap();
    clickHandled_ = true;
    const bool onMap = screenToGeo(pointerX_, pointerY_).lon != offMapLon;
    if (hooks.showPopup)
        hooks.showPopup(mapToGlobal(QPoint(int(pointerX_), int(pointerY_))), onMap);
    // The click that follows the release is swallowed.
    swallowNextClick_ = true;
}

}  // namespace crv
