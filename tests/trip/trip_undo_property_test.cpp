// Seeded random sequences of recorded edits: undoing them one by one gives
// back, byte for byte, the trip file as it stood before each edit, redoing
// them the file after each; only the newest 21 edits can be undone. A fuzz
// loop then applies random, damaged entries: each is applied or refused, the
// trip never breaks (run the binary of the sanitizer build too).
#include "core/settings_state.h"
#include "trip/edit_undo.h"
#include "trip/undo_state.h"
#include "trip_undo_support.h"

using namespace crv;
using namespace triptest;

namespace {

int pick(std::mt19937& rng, int from, int to) { return from + int(rng() % uint32_t(to - from + 1)); }

// A selection as callers hand it over: indices of the trip, some named twice,
// now and then one outside the trip.
std::vector<int> someIndices(std::mt19937& rng, int count, int most)
{
    std::vector<int> v;
    const int k = pick(rng, 1, most);
    for (int i = 0; i < k; ++i) {
        const int r = pick(rng, 0, 20);
        v.push_back(r == 0 ? count + 1 : r == 1 && !v.empty() ? v.back() : pick(rng, 1, std::max(count, 1)));
    }
    return v;
}

// One random recorded edit of the current trip; false when none was made
// (an insertion into a full trip).
bool randomEdit(std::mt19937& rng)
{
    const int n = tripHeader.count;
    switch (n == 0 ? 0 : pick(rng, 0, 7)) {
    case 0: {   // paste / insertion
        const int k = pick(rng, 1, n >= maxTripWaypoints - 60 ? 1 : 60);
        if (n + k > maxTripWaypoints)
            return false;
        std::vector<TripWaypoint> w = sampleWaypoints(k, rng(), false);
        w.erase(w.begin());
        edits::insert(pick(rng, 0, n), w);
        break;
    }
    case 1: edits::remove(UndoAction::Cut, someIndices(rng, n, 12)); break;
    case 2: edits::remove(UndoAction::Delete, someIndices(rng, n, 3)); break;
    case 3: {
        const float v = float(pick(rng, 1, 300)) / 8;
        edits::change(UndoAction::Change, someIndices(rng, n, 2), [&](TripWaypoint& w) {
            w.speed = v;
            w.name += QStringLiteral(",x");
        });
        break;
    }
    case 4: {   // several waypoints edited together
        const int kind = pick(rng, 0, 6);
        edits::change(UndoAction::Change, someIndices(rng, n, 40), [&](TripWaypoint& w) {
            w.kind = int16_t(kind);
            w.setTimeShift(QStringLiteral("-2,5"));
            w.rateDist = 0;
        });
        break;
    }
    case 5: {   // a change recorded wide, then trimmed to what changed
        std::vector<int> named;
        for (int i = pick(rng, 1, n); i <= n && named.size() < 6; i += pick(rng, 1, 3))
            named.push_back(i);
        recordTripEdit(UndoAction::Change, named);
        std::vector<int> drop;
        for (size_t k = 0; k < named.size(); ++k) {
            if (k % 2 == 0)
                tripWaypoints[size_t(named[k])].lon += 1;
            else
                drop.push_back(int(k));
        }
        tripUndo().trimLast(drop);
        break;
    }
    case 6:   // a calculation
        recordTripEdit(UndoAction::Calculation, {});
        for (int i = 1; i <= n; ++i) {
            tripWaypoints[size_t(i)].fuelStock = float(pick(rng, 0, 9000));
            tripWaypoints[size_t(i)].cumDist += 1;
        }
        break;
    case 7:   // noon positions that inserted nothing
        recordTripEdit(UndoAction::Paste, {});
        break;
    }
    return true;
}

void checkSequence(std::mt19937& rng, int waypoints, int editsWanted)
{
    UndoTest::makeTrip(waypoints, rng());
    tripUndo().clear();
    std::vector<QByteArray> files{UndoTest::tripBytes()};
    while (int(files.size()) <= editsWanted)
        if (randomEdit(rng))
            files.push_back(UndoTest::tripBytes());
    const int k = editsWanted;
    const int undoable = std::min(k, 21);
    for (int j = 1; j <= undoable; ++j) {
        ASSERT_FALSE(tripUndo().undoStack().isEmpty()) << "undo " << j;
        undoTrip();
        ASSERT_EQ(UndoTest::tripBytes(), files[size_t(k - j)]) << "after undo " << j;
    }
    // Undo stops at edit k - 21.
    EXPECT_TRUE(tripUndo().undoStack().isEmpty());
    undoTrip();
    EXPECT_EQ(UndoTest::tripBytes(), files[size_t(k - undoable)]);
    for (int j = undoable - 1; j >= 0; --j) {
        redoTrip();
        ASSERT_EQ(UndoTest::tripBytes(), files[size_t(k - j)]) << "after redo to edit " << k - j;
    }
    EXPECT_TRUE(tripUndo().redoStack().isEmpty());
}

}  // namespace

TEST_F(UndoTest, UndoAllAndRedoAllGiveBackTheFilesOfEveryStep)
{
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        const int waypoints = seed % 10 == 0 ? 0 : seed % 10 == 1 ? 1 : pick(rng, 2, 300);
        checkSequence(rng, waypoints, pick(rng, 1, 30));
        if (HasFatalFailure())
            return;
    }
}

TEST_F(UndoTest, UndoAllAndRedoAllOnFullTrips)
{
    for (uint32_t seed : {101u, 202u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        checkSequence(rng, seed == 101 ? maxTripWaypoints : maxTripWaypoints - 30, 23);
        if (HasFatalFailure())
            return;
    }
}

TEST_F(UndoTest, RandomDamagedEntriesAreAppliedOrRefusedNeverBreakTheTrip)
{
    std::mt19937 rng(4711);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const int n = pick(rng, 0, 40);
        makeTrip(n, rng());
        tripUndo().clear();
        crvtest::script().clear();
        // Entries as a damaged history could hold them: any code, indices
        // anywhere, repeated, the number field at its extremes.
        const int entries = pick(rng, 1, 5);
        for (int e = 0; e < entries; ++e) {
            TripUndoEntry entry;
            const int codes[] = {1, 2, 3, 4, 5, 6, 0, -10, 7, -1, 32767};
            entry.aktion = codes[rng() % std::size(codes)];
            const int lines = pick(rng, 0, 8);
            for (int l = 0; l < lines; ++l) {
                TripWaypoint w = sampleWaypoints(1, rng(), true)[1];
                const int16_t numbers[] = {0, -1, 1, int16_t(n), int16_t(n + 1), int16_t(n + lines), 32767, -32768};
                w.number = rng() % 3 == 0 ? numbers[rng() % std::size(numbers)] : int16_t(pick(rng, 1, n + 3));
                entry.lines.push_back(w);
            }
            tripUndo().pushUndoForTest(entry);
        }
        for (int step = 0; step < 12; ++step) {
            const QByteArray before = tripBytes();
            const int countBefore = tripHeader.count;
            const size_t messagesBefore = crvtest::script().calls().size();
            if (rng() % 2)
                undoTrip();
            else
                redoTrip();
            ASSERT_GE(tripHeader.count, 0);
            ASSERT_LE(tripHeader.count, maxTripWaypoints);
            ASSERT_GE(int(tripWaypoints.size()), tripHeader.count + 1);
            for (int i = 1; i <= tripHeader.count; ++i)
                ASSERT_EQ(tripWaypoints[size_t(i)].number, i);
            if (crvtest::script().calls().size() > messagesBefore) {
                // Refused: the trip as it was, the history gone.
                EXPECT_EQ(tripBytes(), before);
                EXPECT_EQ(tripHeader.count, countBefore);
                EXPECT_TRUE(tripUndo().undoStack().isEmpty());
                EXPECT_TRUE(tripUndo().redoStack().isEmpty());
            }
        }
    }
}
