#include "trip/clipboard_commands.h"

#include "core/change_notifier.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/waypoint_clipboard.h"
#include "trip/edit_undo.h"
#include "trip/file_command_helpers.h"
#include "trip/trip_frame.h"
#include "trip/trip_undo.h"
#include "trip/waypoint_insert.h"

#include <algorithm>

namespace crv {

namespace {

// Spare records the trip's array keeps behind its last waypoint.
constexpr size_t kSpareRecords = 3;

int tripCount()
{
    return std::clamp<int>(tripHeader.count, 0, std::max(0, int(tripWaypoints.size()) - 1));
}

// The new current waypoint after removing `removed` from a trip of `count`:
// the nearest kept waypoint in front of the old current one, at its new
// index; the first one when none is in front; 0 for an empty trip.
int currentAfterRemoval(const std::vector<char>& removed, int count, int oldCurrent)
{
    const int front = std::clamp(oldCurrent - 1, 0, count);
    int keptInFront = 0;
    for (int i = 1; i <= front; ++i)
        if (!removed[size_t(i)])
            ++keptInFront;
    const int kept = count - int(std::count(removed.begin() + 1, removed.end(), char(1)));
    if (kept == 0)
        return 0;
    return std::clamp(keptInFront, 1, kept);
}

bool removeSelected(bool intoClipboard)
{
    if (!intoClipboard) {
        // A waypoint still following the pointer is put down first.
        EditUndoHooks& hooks = editUndoHooks();
        if (hooks.placingWaypoint && hooks.placingWaypoint() && hooks.endPlacing)
            hooks.endPlacing();
    }
    const std::vector<int> chosen = selectedTripWaypoints();
    if (chosen.empty())
        return false;
    const int count = tripCount();
    std::vector<char> removed(size_t(count) + 1, 0);
    for (int i : chosen)
        removed[size_t(i)] = 1;
    const int kept = count - int(chosen.size());

    // The trip and the clipboard as they will be, built from the trip as it
    // stands before the change.
    std::vector<TripWaypoint> trip;
    trip.reserve(size_t(kept) + 1 + kSpareRecords);
    trip.push_back(tripWaypoints.empty() ? TripWaypoint{} : tripWaypoints[0]);
    for (int i = 1; i <= count; ++i) {
        if (removed[size_t(i)])
            continue;
        TripWaypoint w = tripWaypoints[size_t(i)];
        w.number = int16_t(trip.size());
        w.selected = false;
        w.hidden = false;
        trip.push_back(std::move(w));
    }
    trip.resize(size_t(kept) + 1 + kSpareRecords);
    std::vector<TripWaypoint> clipboard;
    if (intoClipboard) {
        clipboard.reserve(chosen.size());
        for (int i : chosen)
            clipboard.push_back(clipboardRecord(tripWaypoints[size_t(i)]));
    }
    const int current = currentAfterRemoval(removed, count, selectionCount >= 1 ? selection[1] : 1);

    recordTripEdit(intoClipboard ? UndoAction::Cut : UndoAction::Delete, chosen);
    tripWaypoints.swap(trip);
    tripHeader.count = int16_t(kept);
    tripHeader.modified = true;
    if (intoClipboard)
        replaceWaypointClipboard(std::move(clipboard));
    selectionCount = current > 0 ? 1 : 0;
    selection[1] = int16_t(current);

    // Map, legs, small map and the trip managers follow; the main trip
    // manager makes the new current waypoint its current row.
    wpDragIndex = int16_t(current);
    emit changeNotifier().tripReset();
    wpDragIndex = 0;
    emit changeNotifier().selectionChanged();
    tripFrame().refreshCommandState();
    return true;
}

}  // namespace

std::vector<int> selectedTripWaypoints()
{
    const int count = tripCount();
    const int n = std::clamp<int>(selectionCount, 0, int(selection.size()) - 1);
    std::vector<char> seen(size_t(count) + 1, 0);
    std::vector<int> out;
    out.reserve(size_t(n));
    for (int k = 1; k <= n; ++k) {
        const int i = selection[size_t(k)];
        if (i < 1 || i > count || seen[size_t(i)])
            continue;
        seen[size_t(i)] = 1;
        out.push_back(i);
    }
    return out;
}

void copySelectedWaypoints()
{
    runFileCommand(3601, QString(), [] {
        std::vector<TripWaypoint> clipboard;
        for (int i : selectedTripWaypoints())
            clipboard.push_back(clipboardRecord(tripWaypoints[size_t(i)]));
        replaceWaypointClipboard(std::move(clipboard));
        // The trip managers' status panels show the new clipboard.
        emit changeNotifier().selectionChanged();
        tripFrame().refreshCommandState();
    });
}

bool cutSelectedWaypoints()
{
    bool done = false;
    runFileCommand(3602, QString(), [&] { done = removeSelected(true); });
    return done;
}

bool deleteSelectedWaypoints()
{
    bool done = false;
    runFileCommand(3603, QString(), [&] { done = removeSelected(false); });
    return done;
}

bool pasteAtCurrentWaypoint()
{
    bool done = false;
    runFileCommand(3604, QString(), [&] {
        // Nothing on the clipboard, or no trip to take it.
        if (wpClipboardUBound < 0 || wpClipboard.empty() || tripHeader.count < 0)
            return;
        const int answer = showMessage(resText(1408), resText(1406), resText(1407), QStringLiteral("AA"),
                                       resText(1405), 2, QStringLiteral("1"), 2);
        if (answer != 0 && answer != 1)
            return;   // Cancel, or the question closed
        struct Busy {
            Busy() { tripFrame().setBusy(true); }
            ~Busy() { tripFrame().setBusy(false); }
        } busy;
        done = waypeinF(answer == 0, true, true);
        tripFrame().refreshCommandState();
    });
    return done;
}

}  // namespace crv
