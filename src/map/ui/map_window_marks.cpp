// The marks over the map: places, names and route files shown from the
// database window (view marks), the two pulsing fuel markers of the route
// calculation and the current-waypoint marker.
#include "map/ui/map_window.h"

#include "core/geo/great_circle.h"
#include "core/settings_state.h"
#include "map/map_projection.h"
#include "map/ui/map_kind.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"
#include "trip/trip_file_io.h"

#include <QLocale>

namespace crv {

namespace {

// A marker tag's number (characters from..from+9, a point as separator).
std::optional<float> markerTagNumber(const QString& tag, int from)
{
    // A tag packs several numbers into fields of ten characters, so for "8.5" padded to ten and
    // followed by "53.1", from 0 gives 8.5 and from 10 gives 53.1. Text that does not parse gives
    // no value rather than 0, so that pulseMarker can tell it from a real coordinate.
    bool ok = false;
    const float v = QLocale::c().toFloat(tag.mid(from, 10).trimmed(), &ok);
    return ok ? std::optional<float>(v) : std::nullopt;
}

// The start size of a fuel marker: 60 twips.
constexpr double fuelMarkerStart = 4;

}  // namespace

// Turns a position into a point of the map picture. On the globe a position whose depth is not
// above zero (or is NaN) has no point. The flat map returns a point even when it lies outside the
// picture, so callers that need it visible must check the bounds themselves, as showWpMarker does.
std::optional<QPointF> main::markerPoint(float lon, float lat) const
{
    if (isGlobe()) {
        if (!(globeDepth(mapView, lon, lat) > 0))
            return std::nullopt;
        const ScreenPoint p = globeGeoToScreen(mapView, lon, lat, true);
        return QPointF(p.x, p.y);
    }
    const FlatProjection proj = FlatProjection::of(mapView);
    return QPointF(proj.x(relativeLon(lon, mapView.centralMeridian)), proj.y(lat));
}

// dbP and fileN together choose the source: 0 with no file name takes the position passed in, the
// geographic-name marker takes L as a list index, a positive dbP is a database place, a negative
// one a list place, and 0 with any other name is a route file. An index out of range or an
// unreadable route returns before anything is changed or drawn.
void main::DBViewP(int32_t dbP, const QString& fileN, float L, float B, const QString& Nam, bool dbwViewOpt)
{
    // Hiding only clears the flag; the stored marks stay in state_.
    if (!dbwViewOpt) {
        state_.viewMarksShown = false;
        detail(0);
        return;
    }
    auto showPoint = [this](float lon, float lat, const QString& caption) {
        PointList single;
        single.points = {GeoPoint{lon, lat}};
        state_.viewMarks = {single};
        state_.viewMarkCaption = caption;
        // The view is remembered before the centring, so that the entry holds the view the user
        // came from.
        taskCom(MapTaskRememberView);
        getZentrus(lon, lat);
    };
    if (dbP == 0 && fileN.isEmpty()) {
        showPoint(L, B, Nam);
    } else if (fileN == QLatin1String("###GeoN###") && L > -1) {
        // The index arrives as a float and is rounded: -0.6 passes the test above but becomes -1,
        // which the range check has to catch.
        const int64_t i = std::llround(L);
        if (i < 0 || i >= int64_t(data_.geoNames.size()))
            return;
        const GeoName& g = data_.geoNames[size_t(i)];
        showPoint(g.lon, g.lat, g.name);
    } else if (dbP >= 1) {
        if (dbP > dbPlaceCount || size_t(dbP) >= dbPlaces.size())
            return;
        const PlaceRecord& p = dbPlaces[size_t(dbP)];
        showPoint(p.lon, p.lat,
                  portDatabaseMode != 0 ? p.city : p.city + QStringLiteral(" (") + p.icao + QLatin1Char(')'));
    } else if (dbP <= -1) {
        // The sign is dropped in 64 bits because the smallest 32-bit value has no positive
        // counterpart. A dbP of -3 reads listPlaces[3].
        if (-int64_t(dbP) > listPlaceCount || size_t(-int64_t(dbP)) >= listPlaces.size())
            return;
        const PlaceListRecord& p = listPlaces[size_t(-int64_t(dbP))];
        const QString island = p.desc1.trimmed();
        showPoint(p.lon, p.lat,
                  island.isEmpty() ? p.city : p.city + QStringLiteral(" (") + p.desc1 + QLatin1Char(')'));
    } else {
        // A route file, read aside: a file the reader refuses (it says so
        // itself) leaves the marks as they were.
        DocumentHeader header;
        std::vector<TripWaypoint> wps;
        if (!LoadDat(fileN, header, wps, false, false, false))
            return;
        // Waypoints start at index 1, so the last usable index is one less than the vector's size.
        // A header count of 5 with 4 elements gives 3, and an empty vector gives -1 and ends here.
        const int n = std::min<int>(header.count, int(wps.size()) - 1);
        if (n < 1)
            return;
        if (n == 1) {
            showPoint(wps[1].lon, wps[1].lat, wps[1].name);
        } else {
            // n waypoints make n - 1 legs, stored from element 0: with n = 3 the legs fill
            // elements 0 and 1, and the last two lists stay empty.
            std::vector<PointList> marks(size_t(n) + 1);
            for (int i = 2; i <= n; ++i) {
                const Track t = computeTrack(wps[size_t(i - 1)].lon, wps[size_t(i - 1)].lat, wps[size_t(i)].lon,
                                             wps[size_t(i)].lat, 3.f);
                PointList& leg = marks[size_t(i - 2)];
                leg.points.reserve(t.points.size() + 1);
                // Element 0 of a leg is a filler; the track's points begin at 1, and count leaves
                // the filler out.
                leg.points.push_back(GeoPoint{});
                leg.points.insert(leg.points.end(), t.points.begin(), t.points.end());
                leg.count = int32_t(t.points.size());
            }
            state_.viewMarks = std::move(marks);
            taskCom(MapTaskRememberView);
            getZentrus(wps[1].lon, wps[1].lat);
        }
    }
    state_.viewMarksShown = true;
    detail(0);
}

void main::startFuelMarker(int index)
{
    if (index < 0 || index > 1)
        return;
    fuelMarkerSize_[size_t(index)] = fuelMarkerStart;
    tmrL_[size_t(index)].start();
}

void main::stopFuelMarkers()
{
    // The old rectangle must be queued for repainting before it is reset, otherwise the area to
    // clean is no longer known.
    for (int i = 0; i < 2; ++i) {
        tmrL_[size_t(i)].stop();
        if (shpL_[size_t(i)])
            update(shpL_[size_t(i)]->toAlignedRect().adjusted(-2, -2, 2, 2));
        shpL_[size_t(i)].reset();
    }
}

void main::pulseMarker(int index)
{
    if (index < 0 || index > 1)
        return;
    const size_t i = size_t(index);
    // The timer is stopped here and restarted at the end, so the interval runs from the end of a
    // step, and the early return below leaves the pulse stopped.
    tmrL_[i].stop();
    const QRect before = shpL_[i] ? shpL_[i]->toAlignedRect().adjusted(-2, -2, 2, 2) : QRect();
    const FuelMarker& m = fuelMarkers[i];
    const auto lon = markerTagNumber(m.tag, 0), lat = markerTagNumber(m.tag, 10);
    if (!m.visible || !lon || !lat) {
        // An unreadable tag hides the marker and ends its pulse.
        shpL_[i].reset();
        update(before);
        return;
    }
    const std::optional<QPointF> at = markerPoint(*lon, *lat);
    // A reference, so the stepping below is kept for the next call; the rectangle uses the size
    // from before the step.
    double& size = fuelMarkerSize_[i];
    if (at)
        shpL_[i] = QRectF(at->x() - size / 2, at->y() - size / 2, size, size);
    else
        shpL_[i].reset();
    // With a step of 2 from the start size 4, the drawn sizes are 4, 6, 8, 10, 12; the stored size
    // reached 12 while 10 was drawn, which turned the step to -2. They then fall to 0 and rise
    // again.
    size += pulseSteps_[i];
    if (size > 10)
        pulseSteps_[i] = -2;
    else if (size < 2)
        pulseSteps_[i] = 2;
    // Only the marker's own rectangle is painted again.
    update(before);
    if (shpL_[i])
        update(shpL_[i]->toAlignedRect().adjusted(-2, -2, 2, 2));
    // The timer also goes on when the position has no point on the globe, so the marker returns
    // once the position comes into view.
    tmrL_[i].start();
}

void main::showWpMarker()
{
    // Taken before the marker and its diameter change, since both are needed to find the area the
    // old circle covered.
    const QRect before = wpMarker_ ? QRectF(*wpMarker_ - QPointF(wpMarkerDiameter_, wpMarkerDiameter_),
                                            QSizeF(2 * wpMarkerDiameter_, 2 * wpMarkerDiameter_))
                                         .toAlignedRect()
                                   : QRect();
    wpMarker_.reset();
    // Every exit below goes through this, so the old circle is erased even when no new one is set.
    auto done = [this, before] {
        update(before);
        if (wpMarker_)
            update(QRectF(*wpMarker_ - QPointF(wpMarkerDiameter_, wpMarkerDiameter_),
                          QSizeF(2 * wpMarkerDiameter_, 2 * wpMarkerDiameter_))
                       .toAlignedRect());
    };
    // The marker is the current waypoint's circle: none while the View
    // menu's waypoint circles are unticked.
    if (calcRunning != 0 || !state_.layers.waypointCircles || selectionCount < 1 || tripHeader.count < 1
        || selection.size() < 2 || selection[1] < 1)
        return done();
    // The stored selection itself is corrected to the last waypoint here, not just the local
    // value.
    if (selection[1] > tripHeader.count) {
        selectionCount = 1;
        selection[1] = tripHeader.count;
    }
    const int w = selection[1];
    if (size_t(w) >= tripWaypoints.size())
        return done();
    const std::optional<QPointF> at = markerPoint(tripWaypoints[size_t(w)].lon, tripWaypoints[size_t(w)].lat);
    const int mapW = kart_.isNull() ? width() : kart_.width();
    const int mapH = kart_.isNull() ? height() : kart_.height();
    if (!at || !(at->x() > 0 && at->x() < mapW && at->y() > 0 && at->y() < mapH))
        return done();
    wpMarker_ = *at;
    wpMarkerDiameter_ = 2 * double(screenMapStyle.circleSize) + 2;
    done();
}

}  // namespace crv
