// The map window's held-key scrolling and zooming: the key-down and key-up
// parts that start and end a series, the stop from the frame, and the timer
// step that moves the view and redraws.
#include "map/ui/map_window.h"

#include "core/settings_state.h"
#include "map/key_repeat.h"

#include <QKeyEvent>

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
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_Backspace: return 8;
    default:
        if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
            return 65 + (qtKey - Qt::Key_A);
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return 48 + (qtKey - Qt::Key_0);
        return 0;
    }
}

bool isGlobe()
{
    return flatMapView == 0;
}

}  // namespace

void main::handleMapKeyDown(int keyCode, int shift, bool autoRepeat)
{
    if (eventGuard_)
        return;
    const bool running = tmK_.isActive();
    // The keyboard's own repeats renew the key of a running series; they
    // never start one (after a stop the key must be pressed again).
    if (autoRepeat && !running)
        return;
    eventGuard_ = true;
    bool flatKey = keyCode == 33 || keyCode == 34 || (keyCode >= 37 && keyCode <= 40);
    bool globeKey = flatKey || keyCode == 65 || keyCode == 89 || keyCode == 83 || keyCode == 88 || keyCode == 68 ||
                    keyCode == 67;
    if (!isGlobe() && flatKey) {
        // One undo entry for a whole series of arrow steps; every zoom step
        // is one entry of its own.
        if (keyCode >= 37 && !running)
            rememberMapView();
        scrollKey_ = -keyCode;
    } else if (isGlobe() && globeKey) {
        if (!running)
            rememberMapView();
        scrollKey_ = shift == 1 ? -keyCode : keyCode;
    } else {
        eventGuard_ = false;
        return;
    }
    shiftHeld_ = shift == 1;
    eventGuard_ = false;
    if (!running) {
        // A new series: its first step now, so that a tap is one step.
        repeatCount_ = 0;
        keyboardSeries_ = true;
        stopAfterStep_ = false;
        repeatMapKey();
    }
}

void main::handleMapKeyUp(int keyCode, int shift)
{
    if (tmK_.isActive() || scrollKey_ != 0) {
        tmK_.stop();
        scrollKey_ = 0;
        keyboardSeries_ = false;
        update();
        if (mapView.fastScroll)
            detail(0);
    }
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
        if (in.globe) {
            if (hooks.drawGlobe)
                hooks.drawGlobe();
        } else {
            drawBase();
        }
        if (out.zoom && measureMode != 0 && hooks.drawMeasureLine)
            hooks.drawMeasureLine();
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
    int code = vbKeyCode(e->key());
    if (code == 0) {
        QWidget::keyPressEvent(e);
        return;
    }
    handleMapKeyDown(code, (e->modifiers() & Qt::ShiftModifier) ? 1 : 0, e->isAutoRepeat());
}

void main::keyReleaseEvent(QKeyEvent* e)
{
    if (e->isAutoRepeat())
        return;
    int code = vbKeyCode(e->key());
    if (code == 0) {
        QWidget::keyReleaseEvent(e);
        return;
    }
    handleMapKeyUp(code, (e->modifiers() & Qt::ShiftModifier) ? 1 : 0);
}
}  // namespace crv
