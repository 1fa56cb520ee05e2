/*
 * Puts the global trips and clipboard into a known state and captures what the commands send to
 * the undo recorder. SetUp plugs in a recorder that stores the main trip's names and marks at the
 * moment of each call, which lets a test tell whether an entry came before or after the change;
 * TearDown plugs the earlier recorder back in. The trips are written directly and nothing is
 * announced, so a table model has to be created or reset afterwards.
 */
#include "trip_edit_fixture.h"

#include <QLocale>

using namespace crv;

namespace crvtest {

void TripEditTest::SetUp()
{
    // A fixed locale keeps number formatting independent of the machine the tests run on.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    previousRecorder_ = plugTripUndoRecorder([this](TripUndoAction action, const QString& list) {
        RecordedUndo r{action, list, mainNames(), {}};
        for (int i = 1; i <= tripHeader.count; ++i)
            if (tripWaypoints[size_t(i)].selected)
                r.markedAtCall.append(i);
        undo.push_back(r);
    });
}

void TripEditTest::TearDown()
{
    plugTripUndoRecorder(previousRecorder_);
    QLocale::setDefault(QLocale::system());
}

void TripEditTest::makeTrip(DocumentHeader& header, std::vector<TripWaypoint>& waypoints, int n)
{
    header.count = int16_t(n);
    header.modified = false;
    // Index 0 and two spare elements come on top of the n waypoints, so even an empty trip has
    // storage. Assigning fresh records also wipes old marks and hidden flags.
    waypoints.assign(size_t(n) + 3, TripWaypoint{});
    for (int i = 1; i <= n; ++i) {
        waypoints[size_t(i)].name = QString::number(i);
        waypoints[size_t(i)].number = int16_t(i);
    }
}

void TripEditTest::mark(std::vector<TripWaypoint>& waypoints, std::initializer_list<int> indices)
{
    for (int i : indices)
        waypoints[size_t(i)].selected = true;
}

QStringList TripEditTest::names(const DocumentHeader& header, const std::vector<TripWaypoint>& waypoints)
{
    QStringList list;
    for (int i = 1; i <= header.count; ++i)
        list << waypoints[size_t(i)].name;
    return list;
}

void TripEditTest::setClipboard(const QStringList& list)
{
    wpClipboard.clear();
    for (const QString& name : list) {
        TripWaypoint w;
        w.name = name;
        wpClipboard.push_back(w);
    }
    // An empty list gives -1, the upper index of an empty clipboard.
    wpClipboardUBound = int16_t(list.size() - 1);
}

bool TripEditTest::numbered(const DocumentHeader& header, const std::vector<TripWaypoint>& waypoints)
{
    // Tested before the loop so that it cannot read past the vector. A count equal to the size is
    // already too large, because index 0 takes one element.
    if (header.count < 0 || size_t(header.count) >= waypoints.size())
        return false;
    for (int i = 1; i <= header.count; ++i)
        if (waypoints[size_t(i)].number != i)
            return false;
    return true;
}

}  // namespace crvtest
