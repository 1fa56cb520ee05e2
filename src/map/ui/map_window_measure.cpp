// The map window's distance measuring: start and end (double click, the
// popup items, F5), the band and the label that follow the pointer, the
// vertices of Space and Backspace, and the cancel of Esc and the right press.
#include "map/ui/map_window.h"

#include "core/interaction.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/vb_numbers.h"
#include "map/draw_surface.h"
#include "map/map_projection.h"
#include "map/measure_names.h"
#include "map/measure_pass.h"
#include "map/measuring.h"
#include "map/shared_draw_input.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace crv {

MeasureEnd main::placeUnderPointer() const
{
    HoverNameSources sources;
    sources.waypoints = tripWaypoints;
    sources.waypointCount = tripHeader.count;
    sources.geoNames = data_.geoNames;
    sources.place = hooks.namedPlace;
    if (std::optional<MeasureEnd> named = namedHoveredObject(hovered_.kind, hovered_.index, sources))
        return *named;
    MeasureEnd e;
    e.lon = pointerLon_;
    e.lat = pointerLat_;
    e.name = measurePositionName({pointerLon_, pointerLat_});
    return e;
}

void main::toggleMeasure()
{
    if (measureMode != MeasureOff) {
        lblWp_->hide();
        const MeasureTotal total = finishMeasure(state_);
        if (hooks.setStatusText)
            hooks.setStatusText(QString());
        // The last band stays on the map until the overlays are drawn again.
        userInteraction().messageBox(measureEndMessage(total), MsgBox::OkOnly, measureEndTitle());
        return;
    }
    // A start needs a position: off the map nothing starts.
    if (screenToGeo(pointerX_, pointerY_).lon == offMapLon)
        return;
    startMeasure(state_, MeasureFromPoint, placeUnderPointer());
}

void main::measureFromWaypoint()
{
    if (selectionCount <= 0)
        return;
    if (measureMode != MeasureOff) {
        toggleMeasure();
        return;
    }
    // The current waypoint, within the trip; without waypoints nothing.
    const int count = std::min<int>(tripHeader.count, int(tripWaypoints.size()) - 1);
    if (count < 1)
        return;
    const int i = std::clamp<int>(selection[1], 1, count);
    const TripWaypoint& wp = tripWaypoints[size_t(i)];
    MeasureEnd start;
    start.lon = wp.lon;
    start.lat = wp.lat;
    start.name = trimBlanks(QStringLiteral("WP ") + QString::number(wp.number) + QLatin1Char(' ') + wp.name);
    startMeasure(state_, MeasureFromWaypoint, start);
    if (screenToGeo(pointerX_, pointerY_).lon != offMapLon) {
        setMeasureEnd(state_, placeUnderPointer());
        drawMeasureLine();
    }
}

void main::followMeasurePointer(float x, float y)
{
    if (measureMode == MeasureOff) {
        lblWp_->hide();
        return;
    }
    setMeasureEnd(state_, placeUnderPointer());
    drawMeasureLine();
    const QPoint at = measureLabelPosition(QPointF(x, y), lblWp_->size(), size());
    lblWp_->move(at);
}

bool main::addMeasureVertexHere()
{
    if (!addMeasureVertex(state_))
        return false;
    // The overlays draw the finished segments, then the band is drawn again.
    detail(0);
    return true;
}

bool main::removeLastMeasureVertex()
{
    if (!removeMeasureVertex(state_))
        return false;
    detail(0);
    return true;
}

void main::cancelMeasurement()
{
    swallowNextClick_ = true;
    lblWp_->hide();
    measureMode = MeasureOff;
    clickHandled_ = true;
    // The overlays without the band.
    detail(0);
    cancelMeasure(state_);
    if (hooks.setStatusText)
        hooks.setStatusText(QString());
}

void main::drawMeasureLine()
{
    if (state_.drawBusy || measureMode == MeasureOff)
        return;
    // The saved picture erases the previous band.
    if (!savedPicture_.isNull())
        kart_ = savedPicture_;
    updateMeasureBand(state_);
    if (!kart_.isNull()) {
        QPainter p(&kart_);
        PainterSurface surface(p, kart_.width(), kart_.height());
        MapDrawInput in = sharedDrawInput(state_, mapView, DrawTargetKind::Screen);
        drawMeasureBand(surface, in, flatMapView == 0);
    }
    update();

    const MeasureLength segment = measureLength(state_.measureFrom.position(), state_.measureTo.position());
    if (hooks.setStatusText)
        hooks.setStatusText(measureStatusText(state_, segment));
    lblWp_->setText(measureLabelText(state_, segment));
    const QFontMetrics fm(font());
    lblWp_->resize(fm.horizontalAdvance(lblWp_->text()) + 20, fm.height() + 2);
    lblWp_->move(measureLabelPosition(QPointF(pointerX_, pointerY_), lblWp_->size(), size()));
    if (lblWp_->isHidden()) {
        lblWp_->show();
        lblWp_->raise();
    }
}

}  // namespace crv
