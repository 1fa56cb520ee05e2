// The trip's undo history: two stacks of recorded changes, each change the
// kind of edit and the waypoints it concerned as they stood. Every command
// that changes waypoints of the current trip records the change before it
// makes it (an insertion after it, with the new waypoints); undo and redo put
// the recorded waypoints back.
//
// The API for editing commands:
//   recordTripEdit(UndoAction::Cut, indices);                 // current trip
//   tripUndo().record(action, indices, waypoints, count);     // any array
// Indices are 1-based indices into the trip; each is recorded once, indices
// outside the trip are passed over. An empty index list records an entry
// without waypoints (it counts, and undoing it changes nothing).
#pragma once

#include "core/module1.h"

#include <QString>
#include <deque>
#include <span>
#include <vector>

namespace crv {

// The kind of a recorded change; the names are string ids 1523 + code.
enum class UndoAction : int {
    Empty = -10,        // the empty entry that stands for an empty stack
    Change = 1,         // values changed: the waypoints before the change
    Cut = 2,            // the waypoints before they were cut, at their indices then
    Delete = 3,         // the same for deletion
    Paste = 4,          // inserted waypoints after the insertion, at their new indices
    Calculation = 5,    // every waypoint of the trip before the change
    Properties = 6,     // recorded by no command
};

// One recorded change.
struct TripUndoEntry {
    int aktion = int(UndoAction::Empty);
    // One record per waypoint, in the order of recording: the waypoint as it
    // stood, its number set to its index at that moment, unmarked and shown.
    // The records are kept whole, so a waypoint put back equals the recorded
    // one in every field.
    std::vector<TripWaypoint> lines;
    // The records are the whole trip, waypoints 1..lines.size(): applying
    // the entry puts them in place of the trip, however many rows it has
    // then, and keeps the trip it replaced for the other direction.
    bool wholeTrip = false;

    bool isEmpty() const { return aktion == int(UndoAction::Empty); }
    // Record k as the trip file writes it; its first field is the index.
    QString line(size_t k) const;
};

// A stack of entries, newest first. It is never empty: with no change held
// it holds the empty entry alone.
class TripUndoStack {
public:
    // The number of entries; the empty entry alone counts 1.
    int count() const { return e_.empty() ? 1 : int(e_.size()); }
    // True when only the empty entry stands on the stack.
    bool isEmpty() const { return e_.empty(); }
    // Entry i, 0 the newest.
    const TripUndoEntry& at(int i) const;
    const TripUndoEntry& top() const { return at(0); }

private:
    friend class TripUndoHistory;
    void push(TripUndoEntry e, size_t bound);
    TripUndoEntry pop();
    std::deque<TripUndoEntry> e_;   // back = newest
};

// What applying an entry did.
enum class UndoResult {
    NothingToDo,   // the stack was empty; stacks and trip as they were
    Applied,       // the entry moved to the other stack and was applied
    Refused,       // the entry does not fit the trip: trip unchanged, history cleared
};

class TripUndoHistory {
public:
    // Entries the undo stack holds at most.
    static constexpr size_t maxEntries = 21;

    const TripUndoStack& undoStack() const { return undo_; }
    const TripUndoStack& redoStack() const { return redo_; }

    // Records a change of the waypoints `indices` of `waypoints` (waypoints
    // 1..count used) as they stand now; empties the redo stack. The trip is
    // not changed.
    void record(UndoAction action, std::span<const int> indices, const std::vector<TripWaypoint>& waypoints,
                int count);
    // The same for any code (the entry's code is kept as given).
    void record(int aktion, std::span<const int> indices, const std::vector<TripWaypoint>& waypoints, int count);
    // Records the whole trip (waypoints 1..count) as one step that undo
    // brings back whole, also when the change took rows out or put rows in.
    void recordWholeTrip(UndoAction action, const std::vector<TripWaypoint>& waypoints, int count);

    // Takes the newest undo entry back into the trip (waypoints 1..count),
    // moving it to the redo stack; redo is the mirror. An entry whose
    // waypoints do not fit the trip (indices outside it or named twice) is
    // refused: the trip stays as it is and both stacks are emptied, as the
    // history no longer describes the trip. `applied` receives the code of the
    // entry that moved.
    UndoResult undo(std::vector<TripWaypoint>& waypoints, int16_t& count, int* applied = nullptr);
    UndoResult redo(std::vector<TripWaypoint>& waypoints, int16_t& count, int* applied = nullptr);

    // Drops the records at the given 0-based positions from the newest undo
    // entry; an entry never loses its last record (then it stays whole), and
    // an entry of the whole trip keeps all of them.
    void trimLast(std::span<const int> positions);

    // Takes away, unapplied, the newest undo entries that would change
    // nothing in `waypoints` (1..count): exchange entries whose records stand
    // in the trip as they are, marks aside. Undo then never offers a step
    // without a change. The redo stack stays. Returns how many went.
    int dropUnchangingUndo(const std::vector<TripWaypoint>& waypoints, int count);

    // Both stacks empty.
    void clear();

    // Test access: puts an entry on the undo stack as it is.
    void pushUndoForTest(TripUndoEntry e) { undo_.push(std::move(e), maxEntries); }

private:
    UndoResult step(TripUndoStack& from, TripUndoStack& to, bool undoing, std::vector<TripWaypoint>& waypoints,
                    int16_t& count, int* applied);
    TripUndoStack undo_;
    TripUndoStack redo_;
};

// The program's one history of the current trip.
TripUndoHistory& tripUndo();

// After a change of the current trip that records no entry (a route
// calculation's results written or reset), the undo steps that no longer
// change it go; the commands' state follows when any went.
int dropTripUndoThatChangesNothing();

// Records a change of the current trip (tripWaypoints, tripHeader.count) and
// refreshes the toolbar's undo state. A calculation records every waypoint
// of the trip whatever indices are given.
void recordTripEdit(UndoAction action, std::span<const int> indices);

// The recorder with a text list: indices as decimal text each followed by
// ";" (the last ";" may be missing), "SEL" in any case for the marked
// waypoints in trip order, and with code 5 any other text for every waypoint.
void undoR(int aktion, const QString& wps);

// The text list of elements 1..anz of `datF` ("3;5;"); empty for anz < 1.
QString getWPs(std::span<const int16_t> datF, int anz);

// The name of a code in the current language; "nicht möglich" for codes
// without a name.
QString getUndoActionName(int aktion);

// Trims the newest undo entry by the drop list that the caller wrote into
// selection(0)..selection(selectionCount): 0-based positions of records.
void trimLastUndo();

// Both stacks empty (a trip was created, opened or closed) and the toolbar
// refreshed.
void resetTripUndo();

}  // namespace crv
