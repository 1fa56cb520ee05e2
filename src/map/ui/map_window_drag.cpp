// A waypoint following the map pointer: the drag start on the current
// waypoint, the band of its two legs over the saved picture while it moves,
// the drop at the release and the cancel by the right button. The trip's
// waypoints keep their stored positions until the drop.
#include "map/ui/map_window.h"

#include "core/change_notifier.h"
#include "core/def_txt.h"
#include "core/insertion_found.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/settings_state.h"
#include "core/shared_geometry.h"
#include "map/drag_band_pass.h"
#include "map/map_projection.h"
#include "map/ui/map_kind.h"
#include "map/ui/map_pointer_rules.h"

#include <QPainter>

#include <algorithm>

namespace crv {

PointList lastTrackAsLeg()
{
    PointList leg;
    const int n = std::clamp<int>(trackPointCount, 0, int(trackPoints.size()) - 1);
    leg.count = n;
    leg.points.assign(trackPoints.begin(), trackPoints.begin() + n + 1);
    return leg;
}

QString indexListText(const int16_t* first, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QString::number(first[i]) + QLatin1Char(';');
    return s;
}

bool main::startDrag(float x, float y)
{
    const GeoPoint p = screenToGeo(x, y);
    const int current = currentWaypointIndex();
    // Under a route calculation the waypoints stay where the run steps
    // along them (their marker is hidden then).
    if (p.lon == offMapLon || current < 1 || calcRunning != 0)
        return false;
    const float t = isGlobe() ? 300.f * (1.f / float(std::max<int32_t>(1, mapView.globeRadius)))
                              : 450.f * (1.f / float(std::max<int32_t>(1, mapView.scale)));
    const TripWaypoint& w = tripWaypoints[size_t(current)];
    if (!inHitBox(w.lon, w.lat, p, t))
        return false;
    wpDragActive = -1;
    dragLast_.reset();
    dragLength_.reset();
    wpMarker_ = QPointF(x, y);
    update();
    return true;
}

void main::showFollowingRows(const GeoPoint* p)
{
    if (!hooks.tripManagerShowFollowing || !hooks.tripManagerLoaded || !hooks.tripManagerLoaded())
        return;
    std::vector<int> rows;
    if (p) {
        const int n = selectionEntries();
        const int last = lastWaypointIndex();
        for (int i = 1; i <= n; ++i)
            if (selection[size_t(i)] >= 1 && selection[size_t(i)] <= last)
                rows.push_back(selection[size_t(i)]);
    }
    hooks.tripManagerShowFollowing(rows, p ? p->lon : 0.f, p ? p->lat : 0.f);
}

void main::followPointer(GeoPoint p)
{
    dragLast_ = p;
    // The trip manager's position cells go with the pointer.
    showFollowingRows(&p);
    const int n = selectionEntries();
    const int last = lastWaypointIndex();
    const int current = currentWaypointIndex();
    if (last >= 2 && current >= 1 && state_.layers.tripLegs && state_.layers.waypointCirclesEnabled) {
        // The block of consecutive selected waypoints from the current one.
        int blockEnd = current;
        for (int j = 2; j <= n && selection[size_t(j)] == blockEnd + 1; ++j)
            blockEnd = selection[size_t(j)];
        const int after = blockEnd + 1;
        std::vector<PointList> band;
        if (current != 1) {
            const TripWaypoint& a = tripWaypoints[size_t(current - 1)];
            getWay(a.lon, a.lat, p.lon, p.lat, 4.f);
            band.push_back(lastTrackAsLeg());
        }
        if (after <= last) {
            const TripWaypoint& b = tripWaypoints[size_t(after)];
            getWay(p.lon, p.lat, b.lon, b.lat, 4.f);
            band.push_back(lastTrackAsLeg());
        }
        if (measureMode != 1 && !savedPicture_.isNull())
            kart_ = savedPicture_;
        if (!kart_.isNull()) {
            QPainter painter(&kart_);
            PainterSurface surface(painter, kart_.width(), kart_.height());
            drawDragBand(surface, drawInput(mapView, DrawTargetKind::Screen), isGlobe(), band);
        }
    }
    wpMarker_.reset();
    update();
}

void main::dropWaypoints(float x, float y)
{
    GeoPoint q = screenToGeo(x, y);
    const bool onMap = q.lon != offMapLon;
    if (!onMap && dragLast_)
        q = *dragLast_;
    const int n = selectionEntries();
    const int last = lastWaypointIndex();
    // A press on the current waypoint released before the pointer moved is
    // a click, not a drag: the waypoints stay where they are (the press may
    // lie a few pixels beside the waypoint, which on a small scale is many
    // miles).
    const bool plainDrag = wpDragIndex < 1;
    if (plainDrag && !dragLast_) {
        dragLength_.reset();
        showFollowingRows(nullptr);
        placeMarkerOn(currentWaypointIndex(), wpMarkerFilled_);
        return;
    }
    // A plain drag records the lines as they were before it.
    if (plainDrag && hooks.recordUndo)
        hooks.recordUndo(1, indexListText(selection.data() + 1, n));
    if (onMap || dragLast_) {
        const QString defaultName = getDefTxt(DefTxtEntry::WaypointName);
        const bool renaming = getDefTxt(DefTxtEntry::NameAfterGeoName).compare(QLatin1String("X"), Qt::CaseInsensitive) == 0;
        QString nearest;
        int first = last + 1, lastMoved = 0;
        for (int i = 1; i <= n; ++i) {
            const int s = selection[size_t(i)];
            if (s < 1 || s > last)
                continue;
            TripWaypoint& w = tripWaypoints[size_t(s)];
            w.lon = roundSingle(q.lon);
            w.lat = roundSingle(q.lat);
            if (renaming && (w.kind == SeaWaypoint || w.kind == FairwayWaypoint) &&
                w.name.trimmed().startsWith(defaultName.trimmed(), Qt::CaseInsensitive)) {
                if (nearest.isNull() && hooks.nearestGeoNameWithDistance)
                    nearest = hooks.nearestGeoNameWithDistance(q.lon, q.lat);
                if (!nearest.isNull())
                    w.name = defaultName + QStringLiteral(": ") + nearest;
            }
            first = std::min(first, s);
            lastMoved = std::max(lastMoved, s);
            if (hooks.tripManagerShowRow && hooks.tripManagerLoaded && hooks.tripManagerLoaded())
                hooks.tripManagerShowRow(s);
        }
        if (lastMoved >= first)
            changeNotifier().tripEdited(first, lastMoved);
    }
    dragLength_.reset();
    showFollowingRows(nullptr);
    placeMarkerOn(currentWaypointIndex(), wpMarkerFilled_);
}

void main::cancelFollowing()
{
    wpDragActive = 0;
    swallowNextClick_ = true;
    dragLength_.reset();
    dragLast_.reset();
    showFollowingRows(nullptr);
    placeMarkerOn(currentWaypointIndex(), wpMarkerFilled_);
    // The waypoint inserted by the first click of an insertion goes again.
    const bool removing = wpDragIndex > 0;
    if (removing)
        removeWaypoint(wpDragIndex);
    wpDragIndex = 0;
    // The status bar no longer counts the waypoint taken away nor offers
    // the right button: the click that follows a cancel is swallowed and
    // refreshes nothing.
    if (removing && hooks.refreshToolbar)
        hooks.refreshToolbar();
    restatePointerStatus();
}

void main::giveUpFollowing()
{
    if (wpDragActive == 0)
        return;
    cancelFollowing();
    detail(0);
}

void main::removeWaypoint(int index)
{
    const int last = lastWaypointIndex();
    if (index >= 1 && index <= last) {
        tripWaypoints.erase(tripWaypoints.begin() + index);
        tripHeader.count = int16_t(last - 1);
        for (int i = 1; i <= tripHeader.count; ++i)
            tripWaypoints[size_t(i)].number = int16_t(i);
        tripWaypoints.resize(size_t(tripHeader.count) + 3);
    }
    // The insertion is taken back whole: the marks and the current waypoint
    // come back as the user left them, and a trip it found unchanged is
    // unchanged again.
    const InsertionFound& found = insertionFound();
    const bool asFound = tripHeader.count >= 1 && size_t(tripHeader.count) == found.marks.size();
    for (TripWaypoint& w : tripWaypoints)
        w.selected = false;
    for (int i = 1; asFound && i <= tripHeader.count; ++i)
        tripWaypoints[size_t(i)].selected = found.marks[size_t(i - 1)];
    selectionCount = 1;
    selection[1] = asFound ? int16_t(std::clamp<int>(found.current, 1, tripHeader.count))
                           : int16_t(std::max(1, selection[1] - 1));
    tripHeader.modified = wpDragFoundModified;
    taskCom(MapTaskRebuildLegs);
    // The grid is redrawn with the current waypoint current before the
    // other views hear of the change: the trip manager would otherwise hand
    // its old row back as the current waypoint.
    if (hooks.tripManagerLoaded && hooks.tripManagerLoaded()) {
        wpDragIndex = selection[1];
        if (hooks.tripManagerRefresh)
            hooks.tripManagerRefresh();
    }
    changeNotifier().tripEdited(1, tripHeader.count + 1);
    placeMarkerOn(currentWaypointIndex(), wpMarkerFilled_);
}

void main::placeMarkerOn(int waypointIndex, bool filled)
{
    wpMarker_.reset();
    wpMarkerFilled_ = filled;
    if (waypointIndex >= 1 && waypointIndex <= lastWaypointIndex()) {
        const TripWaypoint& w = tripWaypoints[size_t(waypointIndex)];
        if (isGlobe()) {
            if (globeDepth(mapView, w.lon, w.lat) >= 0) {
                const ScreenPoint s = globeGeoToScreen(mapView, w.lon, w.lat, true);
                wpMarker_ = QPointF(s.x, s.y);
            }
        } else {
            const ScreenPoint s = flatGeoToScreen(mapView, w.lon, w.lat);
            wpMarker_ = QPointF(s.x, s.y);
        }
    }
    update();
}

}  // namespace crv
