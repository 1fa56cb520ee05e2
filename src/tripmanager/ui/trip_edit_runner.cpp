// The trip manager's edit commands run in their window.
#include "tripmanager/ui/trip_edit_runner.h"

#include "core/error_report.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "tripmanager/trip_edit_commands.h"

#include <QScopeGuard>

namespace crv {

namespace {

// Each command edits the window's trip through the shared edit functions and then brings the
// window up to date through its callbacks. The model's role picks the trip, and also decides which
// steps belong to the main trip alone, such as the map redraws. The result of an edit steers the
// rest: with nothing to do the helper returns early, otherwise the table learns of the change
// before a row is made current. The busy flag spans the whole run and is dropped before the
// current row moves.
template <typename F, typename... A>
void call(const F& f, A&&... args)
{
    // Calling an empty std::function throws std::bad_function_call, so this test is what makes a
    // callback optional.
    if (f)
        f(std::forward<A>(args)...);
}

constexpr int deleteButton = 18, cutButton = 19, copyButton = 20, pasteButton = 21, reverseButton = 23;

// The operation names of the error report.
int operationText(TripEditCommand command)
{
    switch (command) {
    case TripEditCommand::Copy: return 3601;
    case TripEditCommand::Cut: return 3602;
    case TripEditCommand::Delete: return 3603;
    case TripEditCommand::Paste: return 3604;
    // Reverse has no name of its own here, so a failure in it is reported with 0.
    case TripEditCommand::Reverse: break;
    }
    return 0;
}

bool isMainTrip(const TripEditWindow& w)
{
    return w.model->tripRole() == TripGridRole::MainTrip;
}

TripEditTarget targetOf(const TripEditWindow& w)
{
    return isMainTrip(w) ? mainTripTarget() : insertTripTarget();
}

// The table follows a changed count: the main trip's model hears it from
// the change notifier, the insert-from trip's is told here.
void tableReset(const TripEditWindow& w)
{
    if (!isMainTrip(w))
        w.model->tripReset();
}

void removeMarked(TripEditWindow& w, bool cut)
{
    // Read before the edit, while the row still counts in the old trip.
    const int current = w.currentRow ? w.currentRow() : 1;
    const MarkedEditResult r =
        cut ? cutMarkedWaypoints(targetOf(w), current) : deleteMarkedWaypoints(targetOf(w), current);
    if (r.nothingMarked) {
        call(w.enableButtons, QList<int>{deleteButton, cutButton, copyButton}, false);
        return;
    }
    // Must come before makeCurrent, which clamps the row to the table's count.
    tableReset(w);
    call(w.setGridBusy, false);
    if (r.allRows) {
        call(w.forgetMarkerRow);
        call(w.hideMarker);
        if (isMainTrip(w)) {
            selectionCount = 0;
            call(w.enableInsertItem, false);
        }
        call(w.makeCurrent, 1, false);
    } else {
        // Delete puts the marker on the resulting row in any case; cut only
        // when the row moved.
        call(w.makeCurrent, r.currentRow, !cut);
    }
    call(w.refreshStatus);
}

void copyMarked(TripEditWindow& w)
{
    const MarkedEditResult r = copyMarkedWaypoints(targetOf(w));
    if (r.nothingMarked) {
        call(w.enableButtons, QList<int>{deleteButton, cutButton, copyButton}, false);
        return;
    }
    // Only the marked rows are announced; there is no table reset as after cut or paste.
    w.model->rowsChanged(r.markedRows);
    call(w.setGridBusy, false);
    call(w.makeCurrent, r.currentRow, false);
    call(w.refreshStatus);
    if (isMainTrip(w))
        call(w.redrawMapMarks);
}

void paste(TripEditWindow& w)
{
    const PasteResult r = pasteWaypointClipboard(targetOf(w), w.currentRow ? w.currentRow() : 1);
    switch (r.outcome) {
    case PasteResult::Outcome::EmptyClipboard:
        call(w.enableButtons, QList<int>{pasteButton, reverseButton}, false);
        return;
    case PasteResult::Outcome::OverLimit:
    case PasteResult::Outcome::Cancelled:
        return;
    case PasteResult::Outcome::Pasted:
        break;
    }
    tableReset(w);
    call(w.setGridBusy, false);
    // The first row of a filled trip can have the number that was current before, say 1 and 1.
    // Without forgetting it, makeCurrent would see no move and place no marker.
    if (r.intoEmptyTrip)
        call(w.forgetMarkerRow);
    call(w.makeCurrent, r.currentRow, false);
    call(w.refreshStatus);
}

void reverse(TripEditWindow& w)
{
    // The run's legs are counted by the trip's rows: not under a run.
    if (isMainTrip(w) && calcRunning != 0)
        return;
    if (!reverseMarkedWaypoints(targetOf(w)).reversed)
        return;
    call(w.setGridBusy, false);
    call(w.redrawAll);
    if (isMainTrip(w))
        call(w.redrawMap);
}

}  // namespace

void runTripEditCommand(TripEditWindow& window, TripEditCommand command)
{
    if (!window.model)
        return;
    call(window.setGridBusy, true);
    // Covers the early returns and exceptions. After a successful edit the helper has already
    // cleared the flag, so setGridBusy gets false twice and must not count its calls.
    const auto idle = qScopeGuard([&window] { call(window.setGridBusy, false); });
    try {
        switch (command) {
        case TripEditCommand::Delete: removeMarked(window, false); break;
        case TripEditCommand::Cut: removeMarked(window, true); break;
        case TripEditCommand::Copy: copyMarked(window); break;
        case TripEditCommand::Paste: paste(window); break;
        case TripEditCommand::Reverse: reverse(window); break;
        }
    } catch (...) {
        reportException(std::current_exception(), operationText(command), QString());
        // The exception may have skipped the helper's own refresh.
        call(window.refreshStatus);
    }
}

}  // namespace crv
