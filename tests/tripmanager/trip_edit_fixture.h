// Shared fixture of the trip manager's editing tests: trips of named
// waypoints, a clipboard, and an undo recorder that keeps what it received
// together with the marks and names of the main trip at the moment of the call.
#pragma once

#include "core/module1.h"
#include "core/settings_state.h"
#include "tripmanager/trip_undo_seam.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace crvtest {

struct RecordedUndo {
    crv::TripUndoAction action;
    QString waypoints;
    QStringList namesAtCall;   // the main trip's names when the entry was recorded
    QList<int> markedAtCall;   // its marked indices then
};

class TripEditTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A trip of `n` sea waypoints named "1" .. "n", numbered.
    static void makeTrip(crv::DocumentHeader& header, std::vector<crv::TripWaypoint>& waypoints, int n);
    static void makeMainTrip(int n) { makeTrip(crv::tripHeader, crv::tripWaypoints, n); }
    static void makeInsertTrip(int n) { makeTrip(crv::insertTripHeader, crv::insertTripWaypoints, n); }
    // Marks the given waypoints of the main trip.
    static void mark(std::vector<crv::TripWaypoint>& waypoints, std::initializer_list<int> indices);
    // The names of waypoints 1 .. count.
    static QStringList names(const crv::DocumentHeader& header, const std::vector<crv::TripWaypoint>& waypoints);
    static QStringList mainNames() { return names(crv::tripHeader, crv::tripWaypoints); }
    // Fills the clipboard with waypoints named as given.
    static void setClipboard(const QStringList& names);
    // Every number equals its index.
    static bool numbered(const crv::DocumentHeader& header, const std::vector<crv::TripWaypoint>& waypoints);

    std::vector<RecordedUndo> undo;

private:
    crv::TripUndoRecorder previousRecorder_;
};

}  // namespace crvtest
