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
    // Within -180..180 a longitude is its own remainder; only a value
    // beyond needs the (slow) division.
    const auto wrap = [](double lon) { return std::fabs(lon) <= 180 ? lon : std::remainder(lon, 360.0); };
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
    // Warning and dead points take no part; the rest is walked once, each
    // segment when its end is reached.
    const int count = std::min<int>(in.count, int(in.waypoints->size()) - 1);
    const auto takesPart = [](const TripWaypoint& w) { return w.kind != WarningPoint && w.kind != DeadPoint; };
    int n = 0, ports = 0;
    for (int k = 1; k <= count; ++k) {
        const TripWaypoint& w = (*in.waypoints)[size_t(k)];
        if (takesPart(w)) {
            ++n;
            ports += isPort(w) ? 1 : 0;
        }
    }
    if (n < 2 || ports < 2)
        return {};

    std::vector<ScheduleLeg> legs(size_t(ports) + 1);
    const DateLineRegion dateLine(in.dateLine ? *in.dateLine : defaultDateLine());
    const double degreesPerSeaMile = 180.0 / M_PI / seaMilesPerRadian();
    const auto speedOf = [&](const TripWaypoint& w) { return w.speed > 0 ? double(w.speed) * in.speedFactor : 0.0; };

    // The leg in progress: its stretches of one speed, its river and sea
    // sums and the date-line crossings on it so far.
    std::vector<SpeedRun> runs{SpeedRun{}};
    double legSoFar = 0;
    PartSums river, sea;
    struct Crossing {
        double dist;
        int sign;
    };
    std::vector<Crossing> crossings;
    double s = 0;   // the speed in effect
    int i = 0;      // ports so far
    const TripWaypoint* a = nullptr;   // the waypoint before
    DistanceWalk walk;
    for (int k = 1; k <= count; ++k) {
        const TripWaypoint& w = (*in.waypoints)[size_t(k)];
        if (!takesPart(w))
            continue;
        const double v = speedOf(w);
        const double segment = walk.to(w.lon, w.lat);
        if (!a) {
            s = v;
        } else {
            // The track is drawn only for a stretch that can meet the line:
            // its length bounds how far it strays from its ends' latitudes.
            if (arcComesNearDateLine(a->lon, w.lon) &&
                dateLine.mayCross({a->lon, a->lat}, {w.lon, w.lat}, segment * degreesPerSeaMile * 1.01)) {
                const Track track = computeTrack(a->lon, a->lat, w.lon, w.lat, everyArcMinute);
                for (const DateLineCrossing& c : dateLine.crossings(track.points))
                    crossings.push_back({legSoFar + std::min(arcMinutesToSeaMiles(c.position), segment), c.direction});
            }
            runs.back().length += segment;
            legSoFar += segment;
            const double fuel = (double(w.meFuel) - double(a->meFuel)) * in.fuelFactor;
            (isRiverSegment(*a, w) ? river : sea).add(segment, fuel, s);
            if (v > 0) {
                runs.back().speed = s;
                runs.push_back(SpeedRun{});
                s = v;
            }
        }
        a = &w;
        if (!isPort(w))
            continue;
        ++i;
        if (i > 1) {
            ScheduleLeg& prev = legs[size_t(i - 1)];
            ScheduleLeg& rec = legs[size_t(i)];
            double legDist = 0;
            for (const SpeedRun& r : runs)
                legDist += r.length;
            rec.legDist = float(legDist);
            prev.meanSpeed = float(meanOfRuns(runs, legDist, s));
            prev.tripSpeed = prev.meanSpeed;
            if (crossings.size() % 2 == 1) {
                const Crossing& last = crossings.back();
                prev.dateLineDist = int32_t(roundHalfEven(last.dist * last.sign));
            }
            prev.riverSpeed = float(timeAdditiveSpeed(river.dist, river.knownHours, river.lengthWithoutSpeed, s));
            prev.seaSpeed = float(timeAdditiveSpeed(sea.dist, sea.knownHours, sea.lengthWithoutSpeed, s));
            if (in.fuelPreCalculation) {
                prev.seaFuelPerNm = sea.dist > 0 ? float(sea.fuel / sea.dist) : 0.0f;
                prev.riverFuel = float(river.fuel);
                prev.seaFuel = float(sea.fuel);
            }
            rec.seaDist = float(sea.dist);
        }
        // What lies before the first port belongs to no leg.
        runs.assign(1, SpeedRun{});
        legSoFar = 0;
        crossings.clear();
        river = PartSums{};
        sea = PartSums{};
        ScheduleLeg& rec = legs[size_t(i)];
        rec.portNumber = int16_t(i);
        rec.portName = w.name;
        const std::optional<double> shift = readTimeShift(w.timeShift);
        rec.timeShift = float(shift ? *shift : val(w.timeShift.trimmed()));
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
