// Measuring great-circle distances: segments, vertices, total and texts.
#include "map/measuring.h"
#include "core/position_text.h"

#include "core/geo/great_circle.h"
#include "core/geo/sphere_vector.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_numbers.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace crv {

namespace {

// Kilometres per degree of arc on the program's sphere, and per sea mile.
constexpr double kmPerDegree = 111.19878383672518;
constexpr double kmPerSm = 1.852;
// The band keeps a track point about every 40 sea miles.
constexpr float bandDensity = 4.0f;

QString trimmed(const QString& s)
{
    return trimBlanks(s);
}

void resetBand(MapState& s)
{
    s.measurePoints.assign(1, PointList{});
    s.measureVertices.clear();
    s.measureSegmentSm.clear();
    s.measureDistance = 0;
}

}  // namespace

MeasureLength measureLength(GeoPoint from, GeoPoint to)
{
    MeasureLength len;
    if (from == to)
        return len;
    if (!std::isfinite(from.lon) || !std::isfinite(from.lat) || !std::isfinite(to.lon) || !std::isfinite(to.lat))
        return len;
    using namespace sphere;
    const Vec3 a = toVector(from.lon, from.lat);
    const Vec3 b = toVector(to.lon, to.lat);
    // The angle from the cross and dot products: exact for short and for
    // nearly antipodal segments alike.
    const double angle = std::atan2(norm(cross(a, b)), dot(a, b));
    len.km = angle / degToRad * kmPerDegree;
    len.sm = len.km / kmPerSm;
    return len;
}

QString measurePositionName(GeoPoint p) { return positionName(p); }

void startMeasure(MapState& s, MeasureModeValue mode, const MeasureEnd& start)
{
    measureMode = mode;
    resetBand(s);
    s.measureFrom = start;
    s.measureTo = start;
}

void setMeasureEnd(MapState& s, const MeasureEnd& end)
{
    s.measureTo = end;
}

const PointList& updateMeasureBand(MapState& s)
{
    if (s.measurePoints.empty())
        s.measurePoints.emplace_back();
    Track t = computeTrack(s.measureFrom.lon, s.measureFrom.lat, s.measureTo.lon, s.measureTo.lat, bandDensity);
    PointList& band = s.measurePoints.back();
    band.count = int32_t(t.points.size());
    band.points.resize(t.points.size() + 1);
    band.points[0] = GeoPoint{};
    std::copy(t.points.begin(), t.points.end(), band.points.begin() + 1);
    return band;
}

bool addMeasureVertex(MapState& s)
{
    if (measureMode != MeasureFromPoint)
        return false;
    if (s.measurePoints.empty())
        s.measurePoints.emplace_back();
    // The band just drawn stays as a finished segment (with its track even
    // when the pointer did not move since the last draw).
    updateMeasureBand(s);
    s.measurePoints.emplace_back();
    s.measureVertices.push_back(s.measureFrom.position());
    s.measureSegmentSm.push_back(measureLength(s.measureFrom.position(), s.measureTo.position()).sm);
    s.measureDistance = std::accumulate(s.measureSegmentSm.begin(), s.measureSegmentSm.end(), 0.0);
    // The next segment starts where this one ended; the name stays that of
    // the start.
    s.measureFrom.lon = s.measureTo.lon;
    s.measureFrom.lat = s.measureTo.lat;
    return true;
}

bool removeMeasureVertex(MapState& s)
{
    if (measureMode != MeasureFromPoint || s.measureVertices.empty() || s.measurePoints.size() < 2)
        return false;
    s.measurePoints.pop_back();
    s.measurePoints.back() = PointList{};
    const GeoPoint previous = s.measureVertices.back();
    s.measureVertices.pop_back();
    s.measureSegmentSm.pop_back();
    s.measureDistance = std::accumulate(s.measureSegmentSm.begin(), s.measureSegmentSm.end(), 0.0);
    s.measureFrom.lon = previous.lon;
    s.measureFrom.lat = previous.lat;
    return true;
}

MeasureTotal finishMeasure(MapState& s)
{
    MeasureTotal total;
    total.fromName = trimmed(s.measureFrom.name);
    total.toName = trimmed(s.measureTo.name);
    total.sm = measureLength(s.measureFrom.position(), s.measureTo.position()).sm + s.measureDistance;
    measureMode = MeasureOff;
    s.measureFrom.name.clear();
    s.measureTo.name.clear();
    s.measureDistance = 0;
    s.measureVertices.clear();
    s.measureSegmentSm.clear();
    return total;
}

void cancelMeasure(MapState& s)
{
    measureMode = MeasureOff;
    s.measureFrom.lon = 0;
    s.measureFrom.lat = 0;
    resetBand(s);
}

QString measureStatusText(const MapState& s, const MeasureLength& segment)
{
    const double sm = segment.sm + s.measureDistance;
    const double km = s.measureDistance * kmPerSm + segment.km;
    return resText(3700) + trimmed(s.measureFrom.name) + resText(3701) + trimmed(s.measureTo.name) + resText(3702) +
           formatNumber(sm, QStringLiteral("0.##")) + QStringLiteral("sm (") + formatNumber(km, QStringLiteral("0.##")) +
           QStringLiteral("km)");
}

QString measureLabelText(const MapState& s, const MeasureLength& segment)
{
    return formatNumber(segment.sm + s.measureDistance, QStringLiteral("0.##")) + QStringLiteral(" sm");
}

QString measureEndMessage(const MeasureTotal& total)
{
    const QString cr(QLatin1Char('\n'));
    const QString tab(QLatin1Char('\t'));
    return resText(3704) + cr + resText(3705) + tab + total.fromName + cr + resText(3706) + tab + total.toName + cr + cr +
           resText(3707) + formatNumber(total.sm, QStringLiteral("0.###")) + QStringLiteral("sm (") +
           formatNumber(total.sm * kmPerSm, QStringLiteral("0.###")) + QStringLiteral("km).");
}

QString measureEndTitle()
{
    return resText(3703);
}

QPoint measureLabelPosition(QPointF pointer, QSize label, QSize area)
{
    const double x = pointer.x(), y = pointer.y();
    const double top = (y - label.height() - 5 > 0) ? y + 5 - label.height() : y - 4;
    const double left = (label.width() + x + 10 > area.width()) ? x - 10 - label.width() : x + 10;
    // Near an edge of the map (and on a map narrower than the label and
    // its gap) the label is moved back inside it, whole: past the edge the
    // map cut it.
    const auto inside = [](double at, int size, int room) {
        return int(std::lround(std::clamp(at, 0.0, std::max(0.0, double(room - size)))));
    };
    return QPoint(inside(left, label.width(), area.width()), inside(top, label.height(), area.height()));
}

}  // namespace crv
