// Delete, cut, copy, paste and reverse on a trip manager's trip.
#include "tripmanager/trip_edit_commands.h"

#include "core/change_notifier.h"
#include "core/message.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/waypoint_clipboard.h"
#include "core/waypoint_limit.h"
#include "tripmanager/trip_undo_seam.h"

#include <algorithm>
#include <utility>

namespace crv {

namespace {

// Spare records the array keeps beyond the count.
size_t spareRecords(const TripEditTarget& target)
{
    // The commands size a new array as record 0, the waypoints and these spares: 5 waypoints of
    // the main trip make 1 + 5 + 3 = 9 records.
    return target.mainTrip ? 3 : 2;
}

// The indices come out ascending and without duplicates; the callers rely on this when they take
// the first and last entry as the ends of the marked range.
QList<int> markedIndices(const TripEditTarget& target)
{
    QList<int> marked;
    const int n = editableCount(target);
    for (int i = 1; i <= n; ++i) {
        if (target.waypoints[size_t(i)].selected)
            marked.append(i);
    }
    return marked;
}

// The first step of delete, cut and copy: the marked waypoints.
MarkedEditResult findMarked(const TripEditTarget& target)
{
    MarkedEditResult result;
    result.markedRows = markedIndices(target);
    result.marked = int(result.markedRows.size());
    result.nothingMarked = result.marked == 0;
    return result;
}

// Delete and cut: the unmarked waypoints compacted into a new array, the
// marked ones (for cut) into a new clipboard; then undo, then both in place.
MarkedEditResult removeMarked(const TripEditTarget& target, int currentRow, bool intoClipboard)
{
    // Nothing in the target changes until both new arrays are complete. With waypoints 1 to 5, 2
    // and 4 marked and row 4 current, the trip keeps old 1, 3 and 5 as new 1, 2 and 3.
    MarkedEditResult result = findMarked(target);
    if (result.nothingMarked)
        return result;
    const int count = editableCount(target);
    const int kept = count - result.marked;
    result.allRows = kept == 0;

    std::vector<TripWaypoint> trip;
    trip.reserve(size_t(kept) + 1 + spareRecords(target));
    // Record 0 is carried over so that waypoints keep counting from 1.
    trip.push_back(target.waypoints[0]);
    std::vector<TripWaypoint> clipboard;
    if (intoClipboard)
        clipboard.reserve(size_t(result.marked));
    for (int i = 1; i <= count; ++i) {
        const TripWaypoint& w = target.waypoints[size_t(i)];
        if (w.selected) {
            if (intoClipboard)
                clipboard.push_back(clipboardRecord(w));
            continue;
        }
        TripWaypoint moved = w;
        // Record 0 is already in, so the size before the append is the index the waypoint will
        // get.
        moved.number = int16_t(trip.size());
        moved.selected = false;
        // Delete shows the remaining waypoints again, while cut leaves their hidden flags alone.
        if (!intoClipboard)
            moved.hidden = false;
        trip.push_back(std::move(moved));
    }
    trip.resize(size_t(kept) + 1 + spareRecords(target));

    // The current row: the waypoint that was current, or the one that moved
    // into its place, within the rows that stay.
    const int r = std::clamp(currentRow, 1, std::max(count, 1));
    // Each removed row above the current one moves it up by one. With 2 and 4 removed and row 4
    // current, one lies above, so row 3 becomes current, which is old waypoint 5. The clamp covers
    // a removed last row, and gives 1 for an emptied trip.
    const auto removedBefore = std::count_if(result.markedRows.begin(), result.markedRows.end(),
                                             [r](int i) { return i < r; });
    result.currentRow = std::clamp(r - int(removedBefore), 1, std::max(kept, 1));

    // The entry is recorded while the old array, with its marks, is still in place.
    if (target.mainTrip)
        recordTripUndo(intoClipboard ? TripUndoAction::Cut : TripUndoAction::Delete, QStringLiteral("SEL"));
    // The swap exchanges the contents, so references to the trip's vector stay valid; the old
    // records go away with the local one.
    target.waypoints.swap(trip);
    target.header.count = int16_t(kept);
    target.header.modified = true;
    if (intoClipboard)
        replaceWaypointClipboard(std::move(clipboard));
    // Rows have moved, so the whole trip is announced, and only once array and count agree again.
    if (target.mainTrip)
        changeNotifier().tripReset();
    return result;
}

}  // namespace

MarkedEditResult deleteMarkedWaypoints(const TripEditTarget& target, int currentRow)
{
    return removeMarked(target, currentRow, false);
}

MarkedEditResult cutMarkedWaypoints(const TripEditTarget& target, int currentRow)
{
    return removeMarked(target, currentRow, true);
}

MarkedEditResult copyMarkedWaypoints(const TripEditTarget& target)
{
    MarkedEditResult result = findMarked(target);
    if (result.nothingMarked)
        return result;
    std::vector<TripWaypoint> clipboard;
    clipboard.reserve(size_t(result.marked));
    for (int i : std::as_const(result.markedRows))
        clipboard.push_back(clipboardRecord(target.waypoints[size_t(i)]));
    // The marks are cleared only after the clipboard has its records.
    replaceWaypointClipboard(std::move(clipboard));
    for (int i : std::as_const(result.markedRows))
        target.waypoints[size_t(i)].selected = false;
    result.currentRow = result.markedRows.last();
    // No row moved or changed its data, so only the selection is announced.
    if (target.mainTrip)
        changeNotifier().selectionChanged();
    return result;
}

PasteResult pasteWaypointClipboard(const TripEditTarget& target, int currentRow)
{
    using Outcome = PasteResult::Outcome;
    PasteResult result;
    // The upper bound is the last index counted from 0: a bound of 2 means 3 records, -1 means
    // none. The array's real size limits it.
    const int k = std::min<int>(int(wpClipboardUBound) + 1, int(wpClipboard.size()));
    if (k <= 0)
        return result;
    const int count = editableCount(target);
    // Tested before the question, so the user is not asked for a place when the block cannot go
    // in.
    if (!admitWaypointInsertion(count, k)) {
        result.outcome = Outcome::OverLimit;
        return result;
    }

    // Where the block goes: after waypoint `before`.
    int before = 0;
    const int r = std::clamp(currentRow, 1, std::max(count, 1));
    // An empty trip has no row to ask about; the block then starts at index 1.
    if (count >= 1) {
        const int answer = showMessage(resText(3912), resText(1406), resText(1407), QStringLiteral("AA"),
                                       resText(1405), 2, QStringLiteral("1"), 2);
        if (answer == 0)
            before = r - 1;      // "Davor"
        else if (answer == 1)
            before = r;          // "Danach"
        else {
            result.outcome = Outcome::Cancelled;
            return result;
        }
    }

    // With 4 waypoints, 2 in the clipboard and row 3 current, "Danach" gives before = 3: the block
    // takes 4 and 5, and old 4 becomes 6. "Davor" gives before = 2: the block takes 3 and 4, and
    // old 3 becomes 5.
    std::vector<TripWaypoint> trip;
    trip.reserve(size_t(count + k) + 1 + spareRecords(target));
    trip.push_back(target.waypoints[0]);
    for (int i = 1; i <= before; ++i)
        trip.push_back(target.waypoints[size_t(i)]);
    for (int v = 0; v < k; ++v) {
        // A copy, so the same block can be pasted again.
        TripWaypoint w = wpClipboard[size_t(v)];
        w.selected = false;
        trip.push_back(std::move(w));
    }
    for (int i = before + 1; i <= count; ++i) {
        TripWaypoint w = target.waypoints[size_t(i)];
        w.selected = false;
        if (!target.mainTrip)
            w.hidden = false;
        trip.push_back(std::move(w));
    }
    // Numbered before the spare records are added, so those keep their default number.
    for (size_t i = 1; i < trip.size(); ++i)
        trip[i].number = int16_t(i);
    trip.resize(size_t(count + k) + 1 + spareRecords(target));

    target.waypoints.swap(trip);
    target.header.count = int16_t(count + k);
    target.header.modified = true;
    if (target.mainTrip) {
        // The range names the block's places in the new trip, which exist only after the swap.
        recordTripUndo(TripUndoAction::Insert, undoIndexRange(before + 1, before + k));
        changeNotifier().tripReset();
    }
    result.outcome = Outcome::Pasted;
    result.first = before + 1;
    result.count = k;
    result.intoEmptyTrip = count == 0;
    result.currentRow = count == 0 ? 1 : r;
    return result;
}

ReverseResult reverseMarkedWaypoints(const TripEditTarget& target)
{
    ReverseResult result;
    const QList<int> marked = markedIndices(target);
    if (marked.size() < 2)
        return result;
    const int first = marked.first();
    const int last = marked.last();
    // True when the range has gaps: marks 2, 3 and 6 give 4 > 2 and ask, while 2, 3 and 4 give 2 >
    // 2 and do not.
    if (last - first > int(marked.size()) - 1) {
        const QString text = resText(3913) + QStringLiteral("\\par\\par ") + resText(3914) + QString::number(first)
            + resText(3915) + QString::number(last) + QStringLiteral("\\par\\par ") + resText(3916)
            + QStringLiteral("\\par ") + resText(3917);
        const int answer = showMessage(text, resText(3918), QStringLiteral("AA"), QString(), resText(3918), 1,
                                       QStringLiteral("1"), 1);
        // The box has one button, answer 0; any other answer leaves the trip as it was.
        if (answer != 0)
            return result;
    }

    std::vector<TripWaypoint> stretch(target.waypoints.begin() + first, target.waypoints.begin() + last + 1);
    std::reverse(stretch.begin(), stretch.end());
    // Numbers belong to the place, not the waypoint, so they are set anew after the reversal.
    for (size_t j = 0; j < stretch.size(); ++j)
        stretch[j].number = int16_t(first + int(j));

    // Recorded while the stretch still stands in its old order.
    if (target.mainTrip)
        recordTripUndo(TripUndoAction::Change, undoIndexRange(first, last));
    std::move(stretch.begin(), stretch.end(), target.waypoints.begin() + first);
    target.header.modified = true;
    // The count is unchanged, so announcing the stretch is enough.
    if (target.mainTrip)
        changeNotifier().tripEdited(first, last);
    result = {true, first, last};
    return result;
}

}  // namespace crv
