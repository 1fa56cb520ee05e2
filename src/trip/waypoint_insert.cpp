#include "trip/waypoint_insert.h"
#include "core/program_wide.h"

#include "core/change_notifier.h"
#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/waypoint_limit.h"
#include "trip/trip_frame.h"
#include "trip/trip_undo.h"

#include <algorithm>

namespace crv {

namespace {

bool samePosition(const TripWaypoint& a, const TripWaypoint& b) { return a.lon == b.lon && a.lat == b.lat; }

void dropClipboardRecord(size_t k)
{
    wpClipboard.erase(wpClipboard.begin() + qsizetype(k));
    wpClipboardUBound = int16_t(wpClipboardUBound - 1);
}

}  // namespace

WaypointInsertHooks& waypointInsertHooks()
{
    return programWideRecord<WaypointInsertHooks>();
}

int insertionIndex(bool before)
{
    const int n = std::clamp<int>(tripHeader.count, 0, std::max(0, int(tripWaypoints.size()) - 1));
    if (n == 0)
        return 1;
    const int current = std::clamp<int>(selection[1], 1, n);
    return std::max(0, current + (before ? -1 : 0)) + 1;
}

bool waypeinF(bool before, bool recordUndo, bool refresh)
{
    // No trip (count -1) inserts into an empty one.
    const int n = std::clamp<int>(tripHeader.count, 0, std::max(0, int(tripWaypoints.size()) - 1));
    wpClipboardUBound = int16_t(std::min<int>(wpClipboardUBound, int(wpClipboard.size()) - 1));
    if (wpClipboardUBound < 0)
        return false;
    wpClipboard.resize(size_t(wpClipboardUBound) + 1);
    if (!admitWaypointInsertion(n, int64_t(wpClipboardUBound) + 1))
        return false;

    if (selectionCount > 1 && waypointInsertHooks().chooseStackedWaypoint) {
        const auto saved = selection;
        const int16_t savedCount = selectionCount;
        const QString word = resText(before ? 1494 : 1495);
        waypointInsertHooks().chooseStackedWaypoint(QStringLiteral("1") + resText(1496) + word + resText(1497));
        if (selectionCount == 0) {
            selection = saved;
            selectionCount = savedCount;
            return false;
        }
    }
    // The current waypoint kept within the trip.
    if (selection[1] < 1)
        selection[1] = 1;
    const int p = insertionIndex(before) - 1;

    // Records that repeat the neighbours of the insertion point are left out
    // (of the clipboard too), unless a single record is inserted.
    if (wpClipboardUBound > 0) {
        if (p >= 1 && samePosition(tripWaypoints[size_t(p)], wpClipboard.front()))
            dropClipboardRecord(0);
        if (p < n && samePosition(tripWaypoints[size_t(p + 1)], wpClipboard.back())) {
            if (wpClipboardUBound == 0)
                return false;
            dropClipboardRecord(wpClipboard.size() - 1);
        }
    }

    const int k = wpClipboardUBound + 1;
    if (tripWaypoints.empty())
        tripWaypoints.resize(1);   // element 0 is never a waypoint
    std::vector<TripWaypoint> out;
    out.reserve(size_t(n + k) + tripWaypoints.size() - size_t(n));
    out.insert(out.end(), tripWaypoints.begin(), tripWaypoints.begin() + p + 1);
    if (out.empty())
        out.emplace_back();
    std::vector<int> inserted;
    inserted.reserve(size_t(k));
    for (int j = 0; j < k; ++j) {
        TripWaypoint w = wpClipboard[size_t(j)];
        w.hidden = false;
        w.selected = false;
        w.number = int16_t(p + 1 + j);
        out.push_back(std::move(w));
        inserted.push_back(p + 1 + j);
    }
    for (int i = p + 1; i <= n; ++i) {
        TripWaypoint w = tripWaypoints[size_t(i)];
        w.selected = false;
        w.number = int16_t(out.size());
        out.push_back(std::move(w));
    }
    // Spare records behind the trip stay.
    out.insert(out.end(), tripWaypoints.begin() + n + 1, tripWaypoints.end());
    tripWaypoints = std::move(out);
    tripHeader.count = int16_t(n + k);
    tripHeader.modified = true;

    // A waypoint placed by a click on the map is inserted unrecorded and
    // recorded once placed; every insertion that asks is recorded here,
    // while the map inserts by clicks as well (a paste then is undone as
    // any other).
    if (recordUndo)
        recordTripEdit(UndoAction::Paste, inserted);
    if (refresh) {
        // The trip managers make the last inserted waypoint their current row.
        wpDragIndex = int16_t(p + k);
        emit changeNotifier().tripReset();
        wpDragIndex = 0;
        tripFrame().refreshCommandState();
    }
    return true;
}

void reverseClipboard()
{
    const int u = std::min<int>(wpClipboardUBound, int(wpClipboard.size()) - 1);
    if (u >= 0) {
        std::vector<TripWaypoint> copy(wpClipboard.begin(), wpClipboard.begin() + u + 1);
        for (int k = 0; k <= u; ++k) {
            TripWaypoint w = copy[size_t(k)];
            w.selected = false;
            w.hidden = false;
            w.number = int16_t(k);
            wpClipboard[size_t(u - k)] = std::move(w);
        }
    }
    wpClipboardReversed = !wpClipboardReversed;
    emit changeNotifier().selectionChanged();   // the trip managers' status panels
}

}  // namespace crv
