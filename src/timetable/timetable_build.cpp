#include "timetable/timetable_build.h"

#include "core/change_notifier.h"
#include "core/def_txt.h"
#include "core/failure.h"
#include "core/geo/date_line.h"
#include "core/geo/great_circle.h"
#include "core/interaction.h"
#include "core/message.h"
#include "core/settings_state.h"
#include "core/shared_geometry.h"
#include "core/strings.h"
#include "core/time_shift.h"
#include "core/units.h"
#include "core/vb_numbers.h"
#include "timetable/timetable_windows.h"

#include <cmath>
#include <limits>

namespace crv {

namespace {

bool isPort(const TripWaypoint& w) { return w.kind == DestinationPoint; }

// A segment into `to` is a river segment when it runs along fairway points
// or between a fairway point and a port or sea point after it.
bool isRiverSegment(const TripWaypoint& from, const TripWaypoint& to)
{
    if (to.kind == FairwayWaypoint)
        return from.kind == DestinationPoint || from.kind == FairwayWaypoint;
    if (to.kind == DestinationPoint || to.kind == SeaWaypoint)
        return from.kind == FairwayWaypoint;
    return false;
}

// Whether the great-circle arc between two positions reaches beyond 160
// degrees east or west: a minor arc runs through the longitudes between its
// ends the short way round, so only the ends' longitudes matter; an arc
// between opposite meridians (over a pole) counts as near.
bool arcComesNearDateLine(float lon1, float lon2)
{
    const auto wrap = [](double lon) { return std::remainder(double(lon), 360.0); };
    const double a = wrap(lon1);
    double delta = wrap(double(lon2) - a);
    if (std::fabs(delta) >= 179.999)
        return true;
    if (std::fabs(a) > 160 || std::fabs(wrap(a + delta)) > 160)
        return true;
    // Crossing the 180th meridian on the way means passing beyond 160 as well.
    return std::fabs(a + delta) > 180;
}

// Length and speed of one stretch over which one speed held (0 = none given).
struct SpeedRun {
    double length = 0;
    double speed = 0;
};

// Distance over time: each stretch's time is its length by its speed, a
// stretch without a speed taking `portSpeed`. 0 when any time is unknown.
double timeAdditiveSpeed(double distance, double knownHours, double lengthWithoutSpeed, double portSpeed)
{
    if (!(distance > 0))
        return 0;
    double hours = knownHours;
    if (lengthWithoutSpeed > 0) {
        if (!(portSpeed > 0))
            return 0;
        hours += lengthWithoutSpeed / portSpeed;
    }
    return hours > 0 ? distance / hours : 0;
}

double meanOfRuns(const std::vector<SpeedRun>& runs, double legDist, double portSpeed)
{
    double known = 0, unknownLength = 0;
    for (const SpeedRun& r : runs) {
        if (!(r.length > 0))
            continue;
        if (r.speed > 0)
            known += r.length / r.speed;
        else
            unknownLength += r.length;
    }
    return timeAdditiveSpeed(legDist, known, unknownLength, portSpeed);
}

// The sea miles of the track points before the numbered one (point 1 is the start).
double arcMinutesToSeaMiles(int trackPointNumber)
{
    return std::max(0, trackPointNumber - 1) * seaMilesPerRadian() * (M_PI / (180.0 * 60.0));
}

void applyTemplate(ScheduleLeg& leg, const ScheduleLeg& t)
{
    leg.depHour = t.depHour;
    leg.depMinute = t.depMinute;
    leg.depWait = t.depWait;
    leg.depUT = t.depUT;
    leg.arrHour = t.arrHour;
    leg.arrMinute = t.arrMinute;
    leg.arrWait = t.arrWait;
    leg.arrUT = t.arrUT;
    leg.arrivalMode = t.arrivalMode;
    leg.option = t.option;
    leg.riverParts = t.riverParts;
    if (t.meanSpeed > 0)
        leg.meanSpeed = t.meanSpeed;
}

// River and sea sums of the leg in progress.
struct PartSums {
    double dist = 0, fuel = 0, knownHours = 0, lengthWithoutSpeed = 0;
    void add(double d, double f, double s)
    {
        dist += d;
        fuel += f;
        if (s > 0)
            knownHours += d / s;
        else
            lengthWithoutSpeed += d;
    }
};

}  // namespace

std::vector<ScheduleLeg> buildTimetableLegs(const TimetableBuildInput& in)
{
    std::vector<const TripWaypoint*> W{nullptr};
    for (int k = 1; k <= in.count && size_t(k) < in.waypoints->size(); ++k) {
        const TripWaypoint& w = (*in.waypoints)[size_t(k)];
        if (w.kind != WarningPoint && w.kind != DeadPoint)
            W.push_back(&w);
    }
    const int n = int(W.size()) - 1;
    int ports = 0;
    for (int p = 1; p <= n; ++p)
        ports += isPort(*W[size_t(p)]) ? 1 : 0;
    if (n < 2 || ports < 2)
        return {};

    std::vector<double> d(size_t(n) + 1, 0.0), v(size_t(n) + 1, 0.0), f(size_t(n) + 1, 0.0);
    for (int p = 1; p <= n; ++p) {
        const TripWaypoint& w = *W[size_t(p)];
        v[size_t(p)] = w.speed > 0 ? double(w.speed) * in.speedFactor : 0.0;
        if (p >= 2) {
            const TripWaypoint& a = *W[size_t(p - 1)];
            d[size_t(p)] = getDistance(a.lon, a.lat, w.lon, w.lat);
            f[size_t(p)] = (double(w.meFuel) - double(a.meFuel)) * in.fuelFactor;
        }
    }

    std::vector<ScheduleLeg> legs(size_t(ports) + 1);
    const DateLineRegion dateLine(in.dateLine ? *in.dateLine : defaultDateLine());
    const double degreesPerSeaMile = 180.0 / M_PI / seaMilesPerRadian();

    // Legs, distances, mean speeds and the date line.
    double s = v[1];
    int i = 0;
    std::vector<SpeedRun> runs{SpeedRun{}};
    double legSoFar = 0;
    struct Crossing {
        double dist;
        int sign;
    };
    std::vector<Crossing> crossings;
    for (int p = 1; p <= n; ++p) {
        const TripWaypoint& w = *W[size_t(p)];
        if (p >= 2) {
            runs.back().length += d[size_t(p)];
            legSoFar += d[size_t(p)];
            if (v[size_t(p)] > 0) {
                runs.back().speed = s;
                runs.push_back(SpeedRun{});
                s = v[size_t(p)];
            }
        }
        if (isPort(w)) {
            ++i;
            if (i > 1) {
                ScheduleLeg& prev = legs[size_t(i - 1)];
                double legDist = 0;
                for (const SpeedRun& r : runs)
                    legDist += r.length;
                legs[size_t(i)].legDist = float(legDist);
                prev.meanSpeed = float(meanOfRuns(runs, legDist, s));
                prev.tripSpeed = prev.meanSpeed;
                if (crossings.size() % 2 == 1) {
                    const Crossing& last = crossings.back();
                    prev.dateLineDist = int32_t(roundHalfEven(last.dist * last.sign));
                }
                runs.assign(1, SpeedRun{});
                legSoFar = 0;
                crossings.clear();
            }
            ScheduleLeg& rec = legs[size_t(i)];
            rec.portNumber = int16_t(i);
            rec.portName = w.name;
            const std::optional<double> shift = readTimeShift(w.timeShift);
            rec.timeShift = float(shift ? *shift : val(w.timeShift.trimmed()));
        }
        if (p < n) {
            const TripWaypoint& next = *W[size_t(p + 1)];
            const double segment = d[size_t(p + 1)];
            // The track is drawn only for a stretch that can meet the line:
            // its length bounds how far it strays from its ends' latitudes.
            if (arcComesNearDateLine(w.lon, next.lon) &&
                dateLine.mayCross({w.lon, w.lat}, {next.lon, next.lat}, segment * degreesPerSeaMile * 1.01)) {
                const Track track = computeTrack(w.lon, w.lat, next.lon, next.lat, everyArcMinute);
                for (const DateLineCrossing& c : dateLine.crossings(track.points))
                    crossings.push_back({legSoFar + std::min(arcMinutesToSeaMiles(c.position), segment), c.direction});
            }
        }
    }

    // River and sea parts of each leg.
    s = v[1];
    PartSums river, sea;
    int k = 1;
    for (int p = 2; p <= n; ++p) {
        const TripWaypoint& w = *W[size_t(p)];
        (isRiverSegment(*W[size_t(p - 1)], w) ? river : sea).add(d[size_t(p)], f[size_t(p)], s);
        if (v[size_t(p)] > 0)
            s = v[size_t(p)];
        if (isPort(w)) {
            ++k;
            ScheduleLeg& prev = legs[size_t(k - 1)];
            prev.riverSpeed = float(timeAdditiveSpeed(river.dist, river.knownHours, river.lengthWithoutSpeed, s));
            prev.seaSpeed = float(timeAdditiveSpeed(sea.dist, sea.knownHours, sea.lengthWithoutSpeed, s));
            if (in.fuelPreCalculation) {
                prev.seaFuelPerNm = sea.dist > 0 ? float(sea.fuel / sea.dist) : 0.0f;
                prev.riverFuel = float(river.fuel);
                prev.seaFuel = float(sea.fuel);
            }
            legs[size_t(k)].seaDist = float(sea.dist);
            river = PartSums{};
            sea = PartSums{};
        }
    }

    if (in.defaults && in.defaults->dateLineDist == 1) {
        for (int r = 1; r <= ports; ++r)
            applyTemplate(legs[size_t(r)], *in.defaults);
    }
    return legs;
}

namespace {

bool continueDespite(int textId)
{
    return showMessage(resText(textId), resText(1312), QStringLiteral("AA"), QString(), resText(1437), 1,
                       QStringLiteral("1"), 3) == 0;
}

}  // namespace

bool buildTimetable()
{
    timetableLegs.assign(11, ScheduleLeg{});
    if (tripHeader.count < 2 || tripWaypoints.size() < 3) {
        userInteraction().messageBox(resText(1435) + QLatin1Char('\r') + resText(1436), MsgBox::Exclamation,
                                     resText(1437));
        return false;
    }
    const int count = std::min<int>(tripHeader.count, int(tripWaypoints.size()) - 1);
    if (tripWaypoints[1].kind != DestinationPoint) {
        tripWaypoints[1].kind = DestinationPoint;
        tripHeader.modified = true;
        changeNotifier().tripEdited(1, 1);
    }
    int ports = 0;
    for (int k = 1; k <= count; ++k)
        ports += tripWaypoints[size_t(k)].kind == DestinationPoint ? 1 : 0;
    if (ports < 2) {
        userInteraction().messageBox(resText(1439), MsgBox::Exclamation, resText(1437));
        return false;
    }
    const bool preCalc = getDefTxt(DefTxtEntry::FuelPreCalculation).compare(QLatin1String("1"), Qt::CaseInsensitive) == 0;
    if (tripWaypoints[1].speed == 0 && !continueDespite(1440))
        return false;
    if (preCalc && tripWaypoints[1].meRate == 0 && !continueDespite(1441))
        return false;
    if (preCalc && tripWaypoints[2].meFuel == 0 && !continueDespite(1442))
        return false;

    TimetableBuildInput in;
    in.waypoints = &tripWaypoints;
    in.count = count;
    in.fuelPreCalculation = preCalc;
    in.defaults = &timetableDefaults;
    in.dateLine = &activeDateLine();
    try {
        const float density = tripHeader.density > 0 ? tripHeader.density : 1.0f;
        getUmrFak(density, density, QStringLiteral("kn"), tripHeader.speedUnit, QStringLiteral("sm"),
                  tripHeader.distUnit, QStringLiteral("t"), tripHeader.fuelUnit);
        in.speedFactor = unitSettings.speedFactor;
        in.fuelFactor = unitSettings.fuelFactor;
    } catch (const Failure&) {
        in.speedFactor = in.fuelFactor = 1;
    }
    std::vector<ScheduleLeg> legs = buildTimetableLegs(in);
    if (legs.size() < 3)
        return false;
    timetableHeader.count = int16_t(legs.size() - 1);
    legs.resize(legs.size() + 9);
    timetableLegs = std::move(legs);
    if (timetableWindows().redrawMapOverlays)
        timetableWindows().redrawMapOverlays();
    return true;
}

}  // namespace crv
