// The map window's keys: held-key scrolling, zooming and turning (the
// key-down and key-up parts that start and end a series, the stop from the
// frame, and the timer step that moves the view and redraws), stepping the
// current waypoint, the globe's hatching and rotation, hiding and moving
// places, centring on the pointer, Esc, the measuring keys, and the keys
// passed on to the route calculation and the names and places.
#include "map/ui/map_window.h"

#include "core/change_notifier.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "map/key_repeat.h"
#include "map/ui/map_kind.h"

#include <QKeyEvent>
#include <algorithm>

namespace crv {

namespace {

int vbKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Home: return 36;
    case Qt::Key_End: return 35;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Pause: return 19;
    default:
        if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
            return 65 + (qtKey - Qt::Key_A);
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return 48 + (qtKey - Qt::Key_0);
        if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
            return 112 + (qtKey - Qt::Key_F1);
        return 0;
    }
}

// The modifier mask of the keys: 1 Shift, 2 Ctrl, 4 Alt.
int vbShift(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

namespace Key {
constexpr int Backspace = 8, Pause = 19, Esc = 27, Space = 32, End = 35, Home = 36;
constexpr int H = 72, M = 77, N = 78, R = 82, S = 83, Z = 90;
constexpr int F1 = 112, F2 = 113, F3 = 114, F5 = 116, F10 = 121, F12 = 123;
}  // namespace Key

// Ctrl or Ctrl+Shift with Up, Down, Page Up or Page Down steps the current
// waypoint.
bool isWaypointStep(int keyCode, int shift)
{
    return (shift == 2 || shift == 3) && (keyCode == MapKey::Up || keyCode == MapKey::Down ||
                                          keyCode == MapKey::PageUp || keyCode == MapKey::PageDown);
}

// The shift of a key another window hands over at its release.
constexpr int forwardedKeyShift = -999;

bool isLetter(int keyCode) { return keyCode >= 65 && keyCode <= 90; }

uint32_t letterBit(int keyCode) { return uint32_t(1) << (keyCode - 65); }

// A letter held with Ctrl is a menu's key, whether its item is enabled or
// greyed, and never the map's letter command; Ctrl+Shift+M, the map's own
// chord, moves a place. A forwarded key (shift -999) carries no Ctrl.
bool isMenuChord(int keyCode, int shift)
{
    return isLetter(keyCode) && shift > 0 && (shift & 2) != 0 && !(keyCode == Key::M && shift == 3);
}

}  // namespace

void main::handleMapKeyDown(int keyCode, int shift, bool autoRepeat)
{
    if (isLetter(keyCode)) {
        if (isMenuChord(keyCode, shift)) {
            lettersDown_ &= ~letterBit(keyCode);
            return;
        }
        lettersDown_ |= letterBit(keyCode);
    }
    if (eventGuard_)
        return;
    const bool running = tmK_.isActive();
    const bool step = isWaypointStep(keyCode, shift);
    const bool flatKey = keyCode == MapKey::PageUp || keyCode == MapKey::PageDown ||
                         (keyCode >= MapKey::Left && keyCode <= MapKey::Down);
    const bool globeKey = flatKey || keyCode == MapKey::TurnYPlus || keyCode == MapKey::TurnYMinus ||
                          keyCode == MapKey::TurnXPlus || keyCode == MapKey::TurnXMinus ||
                          keyCode == MapKey::TurnZPlus || keyCode == MapKey::TurnZMinus;
    const bool repeatKey = !step && (isGlobe() ? globeKey : flatKey);
    // The keyboard's own repeats step on through the waypoints and renew the
    // key of a running series; they never start a series (after a stop the
    // key must be pressed again) and repeat no other key.
    if (autoRepeat && !step && !(repeatKey && running))
        return;
    eventGuard_ = true;
    shiftHeld_ = shift == 1;
    if (step) {
        stepCurrentWaypoint(keyCode, shift);
        eventGuard_ = false;
        return;
    }
    positionFrozen_ = keyCode == Key::H;
    if (repeatKey) {
        if (!isGlobe()) {
            // One undo entry for a whole series of arrow steps; every zoom
            // step is one entry of its own.
            if (keyCode >= MapKey::Left && !running)
                rememberMapView();
            scrollKey_ = -keyCode;
        } else {
            if (!running)
                rememberMapView();
            scrollKey_ = shift == 1 ? -keyCode : keyCode;
        }
    } else if (keyCode == Key::N && isGlobe()) {
        globeHatch_ = !globeHatch_;
        if (hooks.drawGlobe)
            hooks.drawGlobe();
        if (mapView.fastScroll && hooks.drawGlobeOverlays)
            hooks.drawGlobeOverlays();
    } else if (keyCode == Key::R && isGlobe()) {
        toggleGlobeRotation();
    } else if (keyCode == Key::M && shift == 3) {
        // Armed over a place of the database; releasing M moves it.
        if (hovered_.kind == HoverDatabasePlace && hovered_.index > 0)
            placeMoveIndex_ = hovered_.index;
    }
    eventGuard_ = false;
    if (repeatKey && !running) {
        // A new series: its first step now, so that a tap is one step.
        repeatCount_ = 0;
        keyboardSeries_ = true;
        stopAfterStep_ = false;
        repeatMapKey();
    }
}

void main::stepCurrentWaypoint(int keyCode, int shift)
{
    // Not while a computed route is held, and in a trip without waypoints
    // nothing is selected.
    if (calcTrackValid != 0)
        return;
    const int count = std::min<int>(tripHeader.count, int(tripWaypoints.size()) - 1);
    if (count < 1)
        return;
    const int delta = (keyCode == MapKey::Up || keyCode == MapKey::PageUp) ? -1 : 1;
    const int current = std::clamp<int>(selection[1] + delta, 1, count);
    selection[1] = int16_t(current);
    if (shift == 3) {
        taskCom(MapTaskRememberView);
        const TripWaypoint& wp = tripWaypoints[size_t(current)];
        getZentrus(wp.lon, wp.lat);
    }
    selectionCount = 1;
    showWpMarker();
    // The trip manager follows with its current row.
    if (hooks.tripManagerLoaded && hooks.tripManagerLoaded() && hooks.tripManagerEnterRow)
        hooks.tripManagerEnterRow(current);
    emit changeNotifier().selectionChanged();
}

void main::stopGlobeRotation()
{
    if (!tmR_.isActive())
        return;
    const QString prefix = resText(3141);
    if (hooks.statusText && hooks.setStatusText) {
        const QString text = hooks.statusText();
        if (text.startsWith(prefix, Qt::CaseInsensitive))
            hooks.setStatusText(text.mid(prefix.size()));
    }
    tmR_.stop();
}

void main::toggleGlobeRotation()
{
    if (tmR_.isActive()) {
        stopGlobeRotation();
        return;
    }
    // The steps of the last rotation are offered again.
    std::array<float, 3> steps = rotationSteps_;
    if (!hooks.askRotationSteps || !hooks.askRotationSteps(steps)) {
        tmR_.stop();
        return;
    }
    rotationSteps_ = steps;
    tmR_.start();
}

void main::handleMapKeyUp(int keyCode, int shift)
{
    if (eventGuard_)
        return;
    eventGuard_ = true;
    // The release of any key ends a held-key series and an edge scroll the
    // mouse started.
    if (tmK_.isActive() || scrollKey_ != 0 || edgeScrolling_) {
        tmK_.stop();
        scrollKey_ = 0;
        keyboardSeries_ = false;
        if (edgeScrolling_)
            clickHandled_ = true;  // the click after the button's release does nothing
        edgeScrolling_ = false;
        update();
        if (mapView.fastScroll)
            detail(0);
    }
    if (shift != 1)
        shiftHeld_ = false;
    if (keyCode == Key::H)
        positionFrozen_ = false;
    // A letter acts at its release only when the map took its press: not
    // the release of a menu's Ctrl key, whichever key the hand lifts first.
    if (isLetter(keyCode)) {
        const bool pressedHere = (lettersDown_ & letterBit(keyCode)) != 0;
        lettersDown_ &= ~letterBit(keyCode);
        if (!pressedHere || isMenuChord(keyCode, shift)) {
            eventGuard_ = false;
            return;
        }
    }
    switch (keyCode) {
    case Key::F5:
        measureFromWaypoint();
        break;
    case Key::Esc:
        placeMoveIndex_ = 0;
        if (hooks.zoomToolPressed && hooks.zoomToolPressed())
            taskCom(MapTaskRightPress);
        else if (measureMode > 0)
            cancelMeasurement();
        else if (wpDragActive != 0)
            taskCom(MapTaskRightPress);
        break;
    case Key::S: {
        if (hovered_.isPlace() && hooks.hidePlace)
            hooks.hidePlace(int16_t(hovered_.index));
        break;
    }
    case Key::Z:
        taskCom(MapTaskRememberView);
        getZentrus(pointerLon_, pointerLat_);
        break;
    case Key::Space:
        addMeasureVertexHere();
        break;
    case Key::Backspace:
        removeLastMeasureVertex();
        break;
    case Key::Pause:
    case Key::F10:
    case Key::F10 + 1:
    case Key::F12:
        // Released on the map, the key pauses, switches the stop mode,
        // starts or continues the run. One the calculation window hands
        // over (shift -999) has acted there already (at its press, F11 at
        // its release): handed back, one keystroke would act twice.
        if (shift != forwardedKeyShift && calcRunning != 0 && hooks.calculationKey)
            hooks.calculationKey(keyCode, shift);
        break;
    case Key::Home:
    case Key::End:
        // Released on the map, the key steps the calculation's distance; one
        // handed over by the calculation window stepped it there.
        if (shift != forwardedKeyShift && hooks.calculationOutputShown && hooks.calculationOutputShown() && hooks.calculationKey)
            hooks.calculationKey(keyCode, shift);
        break;
    case Key::M:
        // The armed place moves to the last pointer position on the map.
        if (placeMoveIndex_ > 0 && hooks.moveDatabasePlace)
            hooks.moveDatabasePlace(placeMoveIndex_, pointerLon_, pointerLat_);
        placeMoveIndex_ = 0;
        break;
    case Key::F1:
    case Key::F2:
    case Key::F3:
        // Ctrl: a new name, the hovered name edited, a new database entry.
        if (shift == 2 && hooks.frameTask)
            hooks.frameTask(15 + (keyCode - Key::F1));
        break;
    default:
        break;
    }
    eventGuard_ = false;
}

void main::requestKeyRepeatStop()
{
    if (tmK_.isActive())
        stopAfterStep_ = true;
}

void main::repeatMapKey()
{
    tmK_.stop();
    // The second step waits until a tap would have ended; the later ones
    // follow at the repeat period, counted from the end of this step.
    const int next = repeatCount_ == 0 ? keyRepeatDelayMs : keyRepeatPeriodMs;
    ++repeatCount_;
    KeyRepeatInput in;
    in.scrollKey = scrollKey_;
    in.keyboard = keyboardSeries_;
    in.shiftHeld = shiftHeld_;
    in.count = repeatCount_;
    in.pointer = QPointF(pointerX_, pointerY_);
    in.size = size();
    in.globe = isGlobe();
    in.ceiling = in.globe ? globeZoomCeiling : flatZoomCeiling;
    int key = std::abs(scrollKey_);
    if (key == MapKey::PageUp || key == MapKey::PageDown)
        rememberMapView();  // every zoom step is one undo entry
    KeyRepeatOutcome out = keyRepeatStep(mapView, in);
    scrollKey_ = out.scrollKey;
    if (out.moved && !state_.drawBusy) {
        drawBase();
        if (measureMode != 0)
            drawMeasureLine();
        // The step is on the screen before the next one is timed.
        repaint();
    }
    if (stopAfterStep_) {
        stopAfterStep_ = false;
        keyboardSeries_ = false;
        scrollKey_ = 0;
        detail(0);
        return;
    }
    if (scrollKey_ != 0)
        tmK_.start(next);
}

void main::keyPressEvent(QKeyEvent* e)
{
    keysDown_.pressed(e);
    int code = vbKeyCode(e->key());
    if (code == 0) {
        QWidget::keyPressEvent(e);
        return;
    }
    handleMapKeyDown(code, vbShift(e->modifiers()), e->isAutoRepeat());
}

void main::keyReleaseEvent(QKeyEvent* e)
{
    if (e->isAutoRepeat())
        return;
    const bool pressedHere = keysDown_.released(e);
    int code = vbKeyCode(e->key());
    if (code == 0) {
        QWidget::keyReleaseEvent(e);
        return;
    }
    if (!pressedHere)
        return;
    handleMapKeyUp(code, vbShift(e->modifiers()));
}
}  // namespace crv
