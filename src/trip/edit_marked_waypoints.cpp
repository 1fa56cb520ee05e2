/*
 * Collects waypoint numbers from the marks or the map's selection, lets one dialog answer for all
 * of them and writes that answer into each. The request fills its fields with values that mean
 * "not entered", and the writer recognises these again, so the two must change together. Waypoint
 * numbers start at 1 and are checked against the trip's end before a record is touched. The undo
 * entry comes before the writing, the notification after it.
 */
#include "trip/edit_marked_waypoints.h"

#include "core/change_notifier.h"
#include "core/strings.h"
#include "trip/trip_undo.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace crv {

namespace {

// The smaller of the header's count and the highest index present: count 7 with four records gives
// 3, and an empty array gives 0, so loops from 1 do not run.
int lastWaypoint() { return std::clamp<int>(tripHeader.count, 0, std::max(0, int(tripWaypoints.size()) - 1)); }

// The waypoint kind of each entry of the dialog's kind list.
constexpr int16_t kKindOfChoice[] = {DestinationPoint, SeaWaypoint, AuxiliaryWaypoint, FairwayWaypoint, NoonPosition};

// The "not entered" values -999 and -10 lie below every lower bound used here, and isfinite keeps
// infinity out even where the upper bound is INFINITY.
bool entered(float value, float low, float high) { return std::isfinite(value) && value >= low && value <= high; }

}  // namespace

std::vector<int> markedWaypointList(int currentRow)
{
    const int n = lastWaypoint();
    std::vector<int> list;
    for (int i = 1; i <= n; ++i)
        if (tripWaypoints[size_t(i)].selected)
            list.push_back(i);
    if (list.empty() && currentRow >= 1 && currentRow <= n)
        list.push_back(currentRow);
    return list;
}

std::vector<int> selectedWaypointList()
{
    const int n = lastWaypoint();
    const int entries = std::clamp<int>(selectionCount, 0, int(selection.size()) - 1);
    std::vector<int> list;
    std::set<int> seen;
    for (int k = 1; k <= entries; ++k) {
        const int i = selection[size_t(k)];
        // The insertion succeeds only the first time a number appears, so 3, 5, 3 gives 3, 5.
        if (i >= 1 && i <= n && seen.insert(i).second)
            list.push_back(i);
    }
    return list;
}

QString severalWaypointsInfo(const std::vector<int>& list)
{
    QStringList numbers;
    for (int i : list)
        numbers << QString::number(i);
    const QString text = numbers.join(QStringLiteral(", "));
    const QChar cr(13);
    // The cut counts characters, not numbers: for waypoints 1 to 20 the text has 69 characters,
    // and the 50 kept end in "14, 15,".
    return resText(1490) + cr + QStringLiteral("     ") + text.left(50).trimmed() +
           (text.size() > 50 ? QStringLiteral("...") : QString()) + cr + cr + resText(1491);
}

TripWaypoint severalWaypointsRequest(const std::vector<int>& list)
{
    TripWaypoint w;
    w.kind = severalWaypointsMode;
    w.name = severalWaypointsInfo(list);
    w.lon = positionNotEntered;
    w.lat = positionNotEntered;
    w.speed = valueNotEntered;
    w.meRate = valueNotEntered;
    w.timeShift = QStringLiteral("-");
    return w;
}

void writeSeveralWaypointValues(const TripWaypoint& answer, const std::vector<int>& list)
{
    const int n = lastWaypoint();
    // An index into the choice list, 0 to 4; both -1 and the request's mode 100 fall outside and
    // leave the kinds alone.
    const bool kind = answer.kind >= 0 && answer.kind < int(std::size(kKindOfChoice));
    const bool name = !answer.name.isEmpty() && answer.name.trimmed() != QLatin1String("-");
    const bool timeShift = answer.timeShift.trimmed() != QLatin1String("-");
    // A position or value the dialog could not have taken is no entry.
    const bool lon = entered(answer.lon, -180, 180);
    const bool lat = entered(answer.lat, -90, 90);
    const bool speed = entered(answer.speed, 0, INFINITY);
    const bool meRate = entered(answer.meRate, 0, INFINITY);
    for (int i : list) {
        if (i < 1 || i > n)
            continue;
        TripWaypoint& w = tripWaypoints[size_t(i)];
        if (kind)
            w.kind = kKindOfChoice[answer.kind];
        if (name)
            w.name = answer.name;
        if (lon)
            w.lon = answer.lon;
        if (lat)
            w.lat = answer.lat;
        if (speed)
            w.speed = answer.speed;
        // The divisor after the slash stays each waypoint's own.
        if (meRate)
            w.meRate = answer.meRate;
        if (timeShift)
            w.setTimeShift(answer.timeShift);
    }
}

bool editSeveralWaypoints(const std::vector<int>& list, const std::function<bool(TripWaypoint&)>& dialog)
{
    if (list.empty() || !dialog)
        return false;
    TripWaypoint answer = severalWaypointsRequest(list);
    if (!dialog(answer) || answer.kind == kindCancelled) {
        actionCancelled = false;
        return false;
    }
    // Must precede the writing, since the entry has to hold the old values.
    recordTripEdit(UndoAction::Change, list);
    writeSeveralWaypointValues(answer, list);
    tripHeader.modified = true;
    const auto [first, last] = std::minmax_element(list.begin(), list.end());
    // The list may name waypoints past the end, which the writer skipped, so the upper end is cut
    // to the trip.
    changeNotifier().tripEdited(*first, std::min(*last, lastWaypoint()));
    return true;
}

}  // namespace crv
