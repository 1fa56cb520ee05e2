// The noon positions of the voyage: for each leg of the open timetable,
// where the ship stands at each 12:00 between departure and arrival,
// walking the trip's waypoints from the leg's port at the leg's mean speed;
// each becomes a waypoint of kind 6.
#include "core/change_notifier.h"
#include "core/def_txt.h"
#include "core/geo/great_circle.h"
#include "core/geo/sphere_vector.h"
#include "core/interaction.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/units.h"
#include "core/vb_dates.h"
#include "routecalc/calc_commands.h"
#include "routecalc/calc_trip_values.h"
#include "routecalc/leg_stepper.h"
#include "trip/clipboard_loan.h"
#include "trip/timetable_fit.h"
#include "trip/trip_undo.h"
#include "trip/waypoint_insert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace crv {

namespace {

using calc::tripCount;

const TripWaypoint& wp(int i) { return tripWaypoints[size_t(i)]; }

// Whole minutes on a straight time line; the date value keeps the fields.
int64_t minutesOf(int y, int mo, int d, int h, int mi)
{
    return dateToMsecs(dateTimeSerial(y, mo, d, h, mi)) / 60000;
}

double dateOfMinutes(int64_t minutes) { return msecsToDate(minutes * 60000); }

// The point `sm` sea miles from waypoint k along the great circle to k + 1.
GeoPoint pointAlong(int k, double sm)
{
    LegStepper leg;
    leg.reset({wp(k).lon, wp(k).lat}, {wp(k + 1).lon, wp(k + 1).lat});
    if (sm <= 0)
        return {wp(k).lon, wp(k).lat};
    leg.advance(sm, false);
    return leg.position();
}

// Knots per unit of the trip's speeds: the waypoints hold their speeds in
// the trip's unit, the walk goes in knots along sea miles. A speed unit that
// cannot be converted counts as knots; the trip's other units play no part.
double knotsPerTripSpeedUnit()
{
    const std::optional<UnitFactors> f =
        unitFactors(1, QStringLiteral("kn"), tripHeader.speedUnit, QStringLiteral("sm"), QStringLiteral("sm"),
                    QStringLiteral("t"), QStringLiteral("t"));
    return f && std::isfinite(f->speed) && f->speed > 0 ? double(f->speed) : 1.0;
}

// Removes the noon positions of the trip, recorded for undo as a deletion.
void deleteNoonPositions()
{
    const int n = tripCount();
    std::vector<int> gone;
    for (int i = 1; i <= n; ++i)
        if (wp(i).kind == NoonPosition)
            gone.push_back(i);
    if (gone.empty())
        return;
    recordTripEdit(UndoAction::Delete, gone);
    std::vector<TripWaypoint> kept;
    kept.reserve(tripWaypoints.size());
    kept.push_back(tripWaypoints.front());
    for (int i = 1; i <= n; ++i)
        if (wp(i).kind != NoonPosition)
            kept.push_back(wp(i));
    const int m = int(kept.size()) - 1;
    kept.insert(kept.end(), tripWaypoints.begin() + n + 1, tripWaypoints.end());
    tripWaypoints = std::move(kept);
    for (int i = 1; i <= m; ++i)
        tripWaypoints[size_t(i)].number = int16_t(i);
    tripHeader.count = int16_t(m);
    tripHeader.modified = true;
    selectionCount = std::min<int16_t>(selectionCount, 1);
    if (selection[1] > m)
        selection[1] = int16_t(std::max(m, 1));
    emit changeNotifier().tripReset();
}

}  // namespace

bool calcNoonPositions(const std::vector<ScheduleLeg>& legs)
{
    const QString title = resText(1453);
    if (!isEqualTrpFp(title, legs))
        return false;
    if (std::any_of(tripWaypoints.begin() + 1, tripWaypoints.begin() + 1 + tripCount(),
                    [](const TripWaypoint& w) { return w.kind == NoonPosition; })) {
        if (showMessage(resText(1447), resText(1333), QStringLiteral("AA"), QString(), title, 1, QStringLiteral("0"), 1) != 0)
            return false;
        deleteNoonPositions();
    }
    if (tripCount() < 1 || !(wp(1).speed > 0)) {
        userInteraction().messageBox(resText(1452), MsgBox::Information | MsgBox::OkOnly, title);
        return false;
    }

    // The clipboard and the selection are lent to the insertions and put back
    // on every way out; the windows that count the clipboard count the
    // user's records again.
    ClipboardLoan clipboard;
    struct Lent {
        std::array<int16_t, 301> sel = selection;
        int16_t selCount = selectionCount;
        ~Lent()
        {
            selection = sel;
            selectionCount = selCount;
        }
    } lent;

    std::optional<QString> baseName;   // read when the first position is named
    std::vector<int> inserted;
    int k = 1;
    int loaded = 0;
    double speed = 0, legDist = 0;
    const double knotsPerSpeedUnit = knotsPerTripSpeedUnit();
    bool stop = false;
    const int legCount = std::min<int>(timetableHeader.count - 1, int(legs.size()) - 1);
    for (int i = 1; i <= legCount && !stop; ++i) {
        const ScheduleLeg& L = legs[size_t(i)];
        const int legStart = k;
        const int64_t dep = minutesOf(L.depYear, L.depMonth, L.depDay, L.depHour, L.depMinute);
        const int64_t arr = minutesOf(L.arrYear, L.arrMonth, L.arrDay, L.arrHour, L.arrMinute);
        int64_t t0 = dep;
        const int64_t minuteOfDay = ((dep % 1440) + 1440) % 1440;
        int64_t noon = dep - minuteOfDay + 720 + (minuteOfDay >= 720 ? 1440 : 0);
        bool fresh = true;
        bool legDone = false;
        while (arr > noon && !legDone && !stop) {
            double hours = double(noon - t0) / 60.0;
            for (;;) {
                if (loaded != k) {
                    if (k - 1 != legStart && !fresh && k > 1 && wp(k - 1).kind == DestinationPoint) {
                        legDone = true;
                        break;
                    }
                    loaded = k;
                    fresh = false;
                    speed = L.meanSpeed;
                    if (k + 1 > tripCount()) {
                        legDone = true;
                        break;
                    }
                    legDist = getDistance(wp(k).lon, wp(k).lat, wp(k + 1).lon, wp(k + 1).lat);
                    if (L.riverSpeed > 0
                        && (wp(k).kind == FairwayWaypoint
                            || (wp(k).kind == DestinationPoint && wp(k + 1).kind == FairwayWaypoint))) {
                        speed = L.meanSpeed;
                        for (int j = k; j >= 1; --j)
                            if (wp(j).speed != 0 && std::isfinite(wp(j).speed)) {
                                speed = double(wp(j).speed) * knotsPerSpeedUnit;
                                break;
                            }
                    }
                }
                // A leg without a usable speed cannot be walked.
                if (!(speed > 0) || !std::isfinite(speed)) {
                    legDone = true;
                    break;
                }
                if (float(hours * speed) > float(legDist)) {
                    hours -= legDist / speed;
                    ++k;
                    continue;
                }
                const double d = hours * speed;
                TripWaypoint w;
                const GeoPoint p = pointAlong(k, d);
                w.lon = p.lon;
                w.lat = p.lat;
                w.kind = NoonPosition;
                w.rateDist = 1;
                if (!baseName)
                    baseName = getDefTxt(DefTxtEntry::NoonPositionName).trimmed();
                w.name = *baseName + QStringLiteral(" ") + formatDate(dateOfMinutes(noon), shortDateFormat);
                wpClipboard.assign(1, w);
                wpClipboardUBound = 0;
                wpClipboardReversed = false;
                selectionCount = 1;
                selection[1] = int16_t(k);
                if (!waypeinF(false, false, false)) {
                    // Refused (the trip's limit): the walk stops here.
                    stop = true;
                    break;
                }
                inserted.push_back(k + 1);
                t0 = noon;
                noon = t0 + 1440;
                ++k;
                break;
            }
        }
        // k goes to the port where the next leg starts.
        if (k - 1 != legStart && k > 1 && wp(k - 1).kind == DestinationPoint) {
            --k;
        } else if (k != legStart && k <= tripCount() && wp(k).kind == DestinationPoint) {
        } else if (k < tripCount()) {
            for (int j = k + 1; j <= tripCount(); ++j)
                if (wp(j).kind == DestinationPoint) {
                    k = j;
                    break;
                }
        }
    }
    recordTripEdit(UndoAction::Paste, inserted);
    emit changeNotifier().tripReset();
    return true;
}

}  // namespace crv
