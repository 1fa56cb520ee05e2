/*
 * Records waypoints around a trip edit and replays them to undo or redo it. The free functions at
 * the end work on the program's current trip and pass it to one shared history, then refresh the
 * frame's command state. Recording pushes an entry on the undo stack and empties the redo stack. A
 * step takes the newest entry from one stack, applies it to the waypoint array and pushes it on
 * the other. Where the step replaces waypoints, the entry takes over what was replaced, so the
 * same entry serves both directions.
 */
#include "trip/trip_undo.h"
#include "core/program_wide.h"

#include "core/strings.h"
#include "trip/trip_frame.h"
#include "trip/trip_number_form.h"
#include "trip/waypoint_line.h"

#include <algorithm>

namespace crv {

namespace {

// Shared stand-by for TripUndoStack::at, which returns a reference and so needs an entry that
// outlives the call.
const TripUndoEntry& emptyEntry()
{
    static const TripUndoEntry e;
    return e;
}

// The record as an entry keeps it: number = index, no marks.
TripWaypoint recorded(const TripWaypoint& wp, int index)
{
    // Clearing the marks here means that a waypoint put back by an undo or redo comes out shown
    // and unselected, whatever it was when recorded.
    TripWaypoint r = wp;
    r.number = int16_t(index);
    r.selected = false;
    r.hidden = false;
    return r;
}

// The array grown or shrunk to hold waypoints 1..newCount, keeping any spare
// elements it had behind the trip.
size_t arraySize(const std::vector<TripWaypoint>& w, int oldCount, int newCount)
{
    // Index 0 is not a waypoint, hence the extra 1 on both lines. With 8 elements and 5 waypoints,
    // spare is 8 - 5 - 1 = 2, and a new count of 3 gives 3 + 1 + 2 = 6 elements.
    const long long spare = std::max<long long>(0, (long long)w.size() - oldCount - 1);
    return size_t(newCount + 1 + spare);
}

// True when every record's index lies in 1..limit and no index comes twice.
bool indicesFit(const std::vector<TripWaypoint>& lines, int limit)
{
    // Tested before the allocation, where a negative limit would turn into a huge size.
    if (limit < 0)
        return false;
    std::vector<char> seen(size_t(limit) + 1, 0);
    for (const TripWaypoint& r : lines) {
        const int i = r.number;
        if (i < 1 || i > limit || seen[size_t(i)])
            return false;
        seen[size_t(i)] = 1;
    }
    return true;
}

// Puts the records back at their indices; the trip's waypoints fill the
// other places in their order. Every waypoint is numbered by its index.
void putBack(const std::vector<TripWaypoint>& lines, std::vector<TripWaypoint>& w, int16_t& count)
{
    // The records must have distinct indices in 1..total, which step checks beforehand; the free
    // places then number exactly n, and next never runs past the trip. Example: B and D were cut
    // from A B C D with indices 2 and 4. The trip A C has n = 2, total is 4, places 2 and 4 come
    // from the records, and places 1 and 3 take A and C in turn.
    const int n = count;
    const int total = n + int(lines.size());
    // Maps each index of the new trip to its record; -1 marks a place that the existing waypoints
    // fill.
    std::vector<int> slot(size_t(total) + 1, -1);
    for (size_t k = 0; k < lines.size(); ++k)
        slot[size_t(lines[k].number)] = int(k);
    std::vector<TripWaypoint> out(arraySize(w, n, total));
    if (!w.empty())
        out[0] = std::move(w[0]);
    int next = 1;
    for (int i = 1; i <= total; ++i) {
        if (slot[size_t(i)] >= 0)
            out[size_t(i)] = recorded(lines[size_t(slot[size_t(i)])], i);
        else
            out[size_t(i)] = std::move(w[size_t(next++)]);
        out[size_t(i)].number = int16_t(i);
    }
    // Carries over the spare elements, which start behind the old count in w and behind the new
    // one in out.
    for (size_t i = size_t(total) + 1, j = size_t(n) + 1; i < out.size() && j < w.size(); ++i, ++j)
        out[i] = std::move(w[j]);
    w = std::move(out);
    count = int16_t(total);
}

// Removes the waypoints the records name; the others close up.
void takeOut(const std::vector<TripWaypoint>& lines, std::vector<TripWaypoint>& w, int16_t& count)
{
    const int n = count;
    std::vector<char> drop(size_t(n) + 1, 0);
    for (const TripWaypoint& r : lines)
        drop[size_t(r.number)] = 1;
    // Counts records, not marked rows, so a duplicate index would make the new array too short for
    // the waypoints kept. The indicesFit check in step rules that out.
    const int total = n - int(lines.size());
    std::vector<TripWaypoint> out(arraySize(w, n, total));
    if (!w.empty())
        out[0] = std::move(w[0]);
    int k = 1;
    for (int i = 1; i <= n; ++i) {
        if (drop[size_t(i)])
            continue;
        out[size_t(k)] = std::move(w[size_t(i)]);
        out[size_t(k)].number = int16_t(k);
        ++k;
    }
    for (size_t i = size_t(total) + 1, j = size_t(n) + 1; i < out.size() && j < w.size(); ++i, ++j)
        out[i] = std::move(w[j]);
    w = std::move(out);
    count = int16_t(total);
}

// Exchanges each record with the waypoint at its index, so the entry then
// holds what the other direction puts back.
void exchange(std::vector<TripWaypoint>& lines, std::vector<TripWaypoint>& w)
{
    // The count stays the same and each row is swapped on its own, so the order of the records
    // doesn't matter.
    for (TripWaypoint& r : lines) {
        const int i = r.number;
        TripWaypoint now = recorded(w[size_t(i)], i);
        w[size_t(i)] = recorded(r, i);
        r = std::move(now);
    }
}

// Puts the whole trip of the records in place of waypoints 1..count; the
// records then hold the trip that was replaced.
void exchangeWholeTrip(std::vector<TripWaypoint>& lines, std::vector<TripWaypoint>& w, int16_t& count)
{
    const int n = count;
    const int total = int(lines.size());
    std::vector<TripWaypoint> replaced;
    replaced.reserve(size_t(n));
    // The old trip is copied out before anything is moved from w, because it becomes the entry's
    // content for the opposite step.
    for (int i = 1; i <= n; ++i)
        replaced.push_back(recorded(w[size_t(i)], i));
    std::vector<TripWaypoint> out(arraySize(w, n, total));
    if (!w.empty())
        out[0] = std::move(w[0]);
    // Records are placed by their position in the list, not by their number; the two lengths may
    // differ, and the count follows the records.
    for (int i = 1; i <= total; ++i)
        out[size_t(i)] = recorded(lines[size_t(i - 1)], i);
    for (size_t i = size_t(total) + 1, j = size_t(n) + 1; i < out.size() && j < w.size(); ++i, ++j)
        out[i] = std::move(w[j]);
    w = std::move(out);
    lines = std::move(replaced);
    count = int16_t(total);
}

// For these actions undo inserts the records and redo removes them again; Paste works the other
// way round in step.
bool isPutBackOnUndo(int aktion) { return aktion == int(UndoAction::Cut) || aktion == int(UndoAction::Delete); }
bool isExchange(int aktion) { return aktion == int(UndoAction::Change) || aktion == int(UndoAction::Calculation); }

// Whether applying an exchange entry leaves the trip as it is: each record
// is what its row holds (the row's mark aside; a hidden row would be shown).
bool changesNothing(const TripUndoEntry& e, const std::vector<TripWaypoint>& w, int n)
{
    // Put-back and take-out entries with records always alter the count, so they are never
    // reported here. A whole-trip entry of another length would alter it too.
    if (!isExchange(e.aktion) || e.lines.empty() || (e.wholeTrip && int(e.lines.size()) != n))
        return false;
    for (const TripWaypoint& r : e.lines) {
        const int i = r.number;
        if (i < 1 || i > n)
            return false;
        TripWaypoint now = w[size_t(i)];
        now.number = int16_t(i);
        now.selected = false;
        if (!(recorded(r, i) == now))
            return false;
    }
    return true;
}

}  // namespace

QString TripUndoEntry::line(size_t k) const { return k < lines.size() ? formatWaypointLine(lines[k]) : QString(); }

const TripUndoEntry& TripUndoStack::at(int i) const
{
    // Position 0 is the newest entry: with three entries, at(0) is e_[2] and at(2) is e_[0].
    if (e_.empty() || i < 0 || i >= int(e_.size()))
        return emptyEntry();
    return e_[e_.size() - 1 - size_t(i)];
}

void TripUndoStack::push(TripUndoEntry e, size_t bound)
{
    // The new entry goes in first, then the oldest ones fall off the front until the bound is met.
    e_.push_back(std::move(e));
    while (e_.size() > bound)
        e_.pop_front();
}

TripUndoEntry TripUndoStack::pop()
{
    // The stack must not be empty; the callers here test isEmpty first.
    TripUndoEntry e = std::move(e_.back());
    e_.pop_back();
    return e;
}

void TripUndoHistory::record(UndoAction action, std::span<const int> indices,
                             const std::vector<TripWaypoint>& waypoints, int count)
{
    record(int(action), indices, waypoints, count);
}

void TripUndoHistory::record(int aktion, std::span<const int> indices, const std::vector<TripWaypoint>& waypoints,
                             int count)
{
    // Redo entries name rows of the trip as it was before this edit, so they can't be applied
    // after it.
    redo_.e_.clear();
    TripUndoEntry e;
    e.aktion = aktion;
    // The records are copied from the array as it stands now. A cut, delete or change therefore
    // has to be recorded before the trip is altered, but a paste after it, when the pasted rows
    // exist at the indices given.
    const int n = std::clamp(count, 0, int(waypoints.empty() ? 0 : waypoints.size() - 1));
    std::vector<char> seen(size_t(n) + 1, 0);
    e.lines.reserve(std::min(indices.size(), size_t(n)));
    for (int i : indices) {
        if (i < 1 || i > n || seen[size_t(i)])
            continue;   // outside the trip, or named before
        seen[size_t(i)] = 1;
        e.lines.push_back(recorded(waypoints[size_t(i)], i));
    }
    undo_.push(std::move(e), maxEntries);
}

void TripUndoHistory::recordWholeTrip(UndoAction action, const std::vector<TripWaypoint>& waypoints, int count)
{
    const int n = std::clamp(count, 0, int(waypoints.empty() ? 0 : waypoints.size() - 1));
    std::vector<int> every(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i)
        every[size_t(i - 1)] = i;
    // record pushes its entry at the back of the undo stack, which is why the flag can be set
    // there afterwards.
    record(int(action), every, waypoints, n);
    undo_.e_.back().wholeTrip = true;
}

UndoResult TripUndoHistory::undo(std::vector<TripWaypoint>& waypoints, int16_t& count, int* applied)
{
    return step(undo_, redo_, true, waypoints, count, applied);
}

UndoResult TripUndoHistory::redo(std::vector<TripWaypoint>& waypoints, int16_t& count, int* applied)
{
    return step(redo_, undo_, false, waypoints, count, applied);
}

UndoResult TripUndoHistory::step(TripUndoStack& from, TripUndoStack& to, bool undoing,
                                 std::vector<TripWaypoint>& waypoints, int16_t& count, int* applied)
{
    if (from.isEmpty())
        return UndoResult::NothingToDo;
    const int n = std::clamp<int>(count, 0, int(waypoints.empty() ? 0 : waypoints.size() - 1));
    const TripUndoEntry& e = from.top();
    const int L = int(e.lines.size());
    // Which way the entry works: put back, take out, exchange, the whole trip
    // in place of the trip, or nothing.
    enum { PutBack, TakeOut, Exchange, WholeTrip, Nothing } how = Nothing;
    // The wholeTrip flag is tested first because such an entry also carries an ordinary action
    // number. An action that matches no case stays Nothing: its entry still changes stacks and
    // counts as applied, but the trip is left alone.
    if (e.wholeTrip)
        how = WholeTrip;
    else if (isExchange(e.aktion))
        how = Exchange;
    else if (isPutBackOnUndo(e.aktion))
        how = undoing ? PutBack : TakeOut;
    else if (e.aktion == int(UndoAction::Paste))
        how = undoing ? TakeOut : PutBack;
    // A put-back is checked against the grown trip, the other ways against the present one. With
    // 10 waypoints and 3 records, a put-back accepts indices up to 13, an exchange only up to 10.
    const bool fits = L == 0 || how == Nothing || how == WholeTrip ||
                      (how == PutBack ? n + L <= maxTripWaypoints && indicesFit(e.lines, n + L)
                                      : indicesFit(e.lines, n));
    if (!fits) {
        // An entry that doesn't fit shows that the history and the trip have parted, so both
        // stacks are dropped and the waypoints stay untouched.
        clear();
        return UndoResult::Refused;
    }
    // L and how were worked out above because e refers to the entry inside the stack and must not
    // be used after this pop.
    TripUndoEntry moved = from.pop();
    // The helpers index the array by count, so they need the value clamped to the array's size.
    count = int16_t(n);
    // An empty whole-trip entry still has to run, since it stands for a trip without waypoints.
    if (L > 0 || how == WholeTrip) {
        switch (how) {
        case PutBack: putBack(moved.lines, waypoints, count); break;
        case TakeOut: takeOut(moved.lines, waypoints, count); break;
        case Exchange: exchange(moved.lines, waypoints); break;
        case WholeTrip: exchangeWholeTrip(moved.lines, waypoints, count); break;
        case Nothing: break;
        }
    }
    if (applied)
        *applied = moved.aktion;
    // The bound is the largest size_t, so moving an entry across never discards an older one.
    to.push(std::move(moved), size_t(-1));
    return UndoResult::Applied;
}

int TripUndoHistory::dropUnchangingUndo(const std::vector<TripWaypoint>& waypoints, int count)
{
    const int n = std::clamp<int>(count, 0, int(waypoints.empty() ? 0 : waypoints.size() - 1));
    int dropped = 0;
    // Stops at the first entry that would alter something. Dropping one leaves the trip as it is,
    // so the next entry is compared with the same waypoints.
    while (!undo_.isEmpty() && changesNothing(undo_.top(), waypoints, n)) {
        undo_.pop();
        ++dropped;
    }
    return dropped;
}

void TripUndoHistory::trimLast(std::span<const int> positions)
{
    // Whole-trip records are placed by position, so removing one would shift all those behind it.
    if (undo_.isEmpty() || undo_.e_.back().wholeTrip)
        return;
    std::vector<TripWaypoint>& lines = undo_.e_.back().lines;
    std::vector<char> drop(lines.size(), 0);
    size_t dropped = 0;
    // Positions count from 0 within the entry's records and are not waypoint indices. For four
    // records, positions 1, 1 and 9 drop just the second record.
    for (int p : positions)
        if (p >= 0 && size_t(p) < lines.size() && !drop[size_t(p)]) {
            drop[size_t(p)] = 1;
            ++dropped;
        }
    if (dropped == 0 || dropped == lines.size())
        return;   // an entry never loses its last record
    size_t k = 0;
    for (size_t a = 0; a < lines.size(); ++a)
        if (!drop[a])
            lines[k++] = std::move(lines[a]);
    lines.resize(k);
}

void TripUndoHistory::clear()
{
    undo_.e_.clear();
    redo_.e_.clear();
}

TripUndoHistory& tripUndo()
{
    return programWideRecord<TripUndoHistory>();
}

int dropTripUndoThatChangesNothing()
{
    const int dropped = tripUndo().dropUnchangingUndo(tripWaypoints, tripHeader.count);
    if (dropped > 0)
        tripFrame().refreshCommandState();
    return dropped;
}

void recordTripEdit(UndoAction action, std::span<const int> indices)
{
    // The indices given are ignored here: with an empty text, undoR records every waypoint for a
    // calculation.
    if (action == UndoAction::Calculation) {
        undoR(int(action), QString());
        return;
    }
    tripUndo().record(action, indices, tripWaypoints, tripHeader.count);
    tripFrame().refreshCommandState();
}

void undoR(int aktion, const QString& wps)
{
    const int n = std::clamp<int>(tripHeader.count, 0, int(tripWaypoints.empty() ? 0 : tripWaypoints.size() - 1));
    std::vector<int> indices;
    const QString list = wps.trimmed();
    // Tested before the action, so "SEL" limits even a calculation to the selected rows.
    if (list.compare(QLatin1String("SEL"), Qt::CaseInsensitive) == 0) {
        for (int i = 1; i <= n; ++i)
            if (tripWaypoints[size_t(i)].selected)
                indices.push_back(i);
    } else if (aktion == int(UndoAction::Calculation)) {
        indices.resize(size_t(n));
        for (int i = 1; i <= n; ++i)
            indices[size_t(i - 1)] = i;
    } else {
        // Each piece before a ";" is read as its leading number; a piece
        // without one is passed over.
        for (QStringView piece : QStringView(list).split(u';')) {
            bool found = false;
            const double v = leadingNumber(piece, &found);
            // The range is tested before the conversion to an integer. With five waypoints, "3;7;"
            // records only waypoint 3.
            if (found && v >= 1 && v <= n)
                indices.push_back(leadingInt32(piece));
        }
    }
    tripUndo().record(aktion, indices, tripWaypoints, n);
    tripFrame().refreshCommandState();
}

QString getWPs(std::span<const int16_t> datF, int anz)
{
    QString s;
    // Element 0 is skipped: 0, 3, 7 with anz 2 gives "3;7;", a list undoR can read.
    for (int i = 1; i <= anz && i < int(datF.size()); ++i)
        s += QString::number(datF[size_t(i)]) + QLatin1Char(';');
    return s;
}

QString getUndoActionName(int aktion)
{
    // Actions 1 to 6 map to texts 1524 to 1529; any other number gets text 1504.
    if (aktion >= 1 && aktion <= 6)
        return resText(1523 + aktion);
    return resText(1504);
}

void trimLastUndo()
{
    // selectionCount is used as the last index to read, so 2 covers three elements, and -1 or an
    // empty selection gives none.
    const int last = std::clamp<int>(selectionCount, -1, int(selection.size()) - 1);
    std::vector<int> drop;
    for (int i = 0; i <= last; ++i)
        drop.push_back(selection[size_t(i)]);
    tripUndo().trimLast(drop);
    tripFrame().refreshCommandState();
}

void resetTripUndo()
{
    tripUndo().clear();
    tripFrame().refreshCommandState();
}

}  // namespace crv
