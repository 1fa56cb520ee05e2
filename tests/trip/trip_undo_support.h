// Helpers of the trip undo tests: a fixture with an empty history and the
// recording frame, and edits of the current trip made the way the editing
// commands make them (recorded first, an insertion after).
#pragma once

#include "core/module1.h"
#include "core/strings.h"
#include "trip/trip_text_format.h"
#include "trip/trip_undo.h"
#include "trip_commands_support.h"

#include <algorithm>
#include <random>
#include <set>

namespace triptest {

class UndoTest : public TripCommandTest {
protected:
    void SetUp() override
    {
        TripCommandTest::SetUp();
        crv::tripUndo().clear();
        crv::languageOffset = 0;
    }
    void TearDown() override
    {
        crv::tripUndo().clear();
        crv::languageOffset = 0;
        TripCommandTest::TearDown();
    }

public:
    // A current trip of n waypoints numbered 1..n.
    static void makeTrip(int n, uint32_t seed = 7)
    {
        crv::tripWaypoints = sampleWaypoints(n, seed, false);
        crv::tripHeader = sampleHeader(n);
    }
    // Makes waypoint i the current one, alone in the selection.
    static void current(int i)
    {
        crv::selection[1] = int16_t(i);
        crv::selectionCount = 1;
    }
    // Names of waypoints 1..count shortened as the insertion tests read
    // them: a name starting with `keep` stays, "WP 3 ..." is "3".
    static QStringList shortNames(const QString& keep)
    {
        QStringList s;
        for (const QString& n : names())
            s << (n.startsWith(keep) ? n : n.section(QLatin1Char(' '), 1, 1));
        return s;
    }
    // The trip file's bytes of the current trip.
    static QByteArray tripBytes()
    {
        return crv::formatTripText(crv::tripHeader, crv::tripWaypoints, {}, {}, {});
    }
    // Names as a test reads them: the waypoint names of 1..count.
    static QStringList names()
    {
        QStringList s;
        for (int i = 1; i <= crv::tripHeader.count; ++i)
            s << crv::tripWaypoints[size_t(i)].name;
        return s;
    }
};

// The editing commands as their callers make them; each records its change.
namespace edits {

inline void renumber()
{
    for (int i = 1; i <= crv::tripHeader.count; ++i)
        crv::tripWaypoints[size_t(i)].number = int16_t(i);
}

// Removes the named waypoints (repeats and indices outside the trip allowed).
inline void remove(crv::UndoAction action, const std::vector<int>& named)
{
    crv::recordTripEdit(action, named);
    std::set<int> gone;
    for (int i : named)
        if (i >= 1 && i <= crv::tripHeader.count)
            gone.insert(i);
    std::vector<crv::TripWaypoint> out(1);
    for (int i = 1; i <= crv::tripHeader.count; ++i)
        if (!gone.count(i))
            out.push_back(crv::tripWaypoints[size_t(i)]);
    crv::tripWaypoints = std::move(out);
    crv::tripHeader.count = int16_t(crv::tripWaypoints.size() - 1);
    renumber();
}

// Inserts the records behind waypoint p and records the insertion.
inline void insert(int p, const std::vector<crv::TripWaypoint>& records)
{
    crv::tripWaypoints.insert(crv::tripWaypoints.begin() + p + 1, records.begin(), records.end());
    crv::tripHeader.count = int16_t(crv::tripHeader.count + int(records.size()));
    renumber();
    std::vector<int> idx;
    for (size_t k = 0; k < records.size(); ++k)
        idx.push_back(p + 1 + int(k));
    crv::recordTripEdit(crv::UndoAction::Paste, idx);
}

// Changes values of the named waypoints through `change`.
template <class F>
void change(crv::UndoAction action, const std::vector<int>& named, F change)
{
    crv::recordTripEdit(action, named);
    for (int i : named)
        if (i >= 1 && i <= crv::tripHeader.count)
            change(crv::tripWaypoints[size_t(i)]);
}

}  // namespace edits

}  // namespace triptest
