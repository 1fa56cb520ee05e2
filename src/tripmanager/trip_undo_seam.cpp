// The plugged-in undo recorder of the trip manager's edits.
#include "tripmanager/trip_undo_seam.h"

#include <utility>

namespace crv {

namespace {

TripUndoRecorder& plugged()
{
    static TripUndoRecorder recorder;
    return recorder;
}

}  // namespace

TripUndoRecorder plugTripUndoRecorder(TripUndoRecorder recorder)
{
    return std::exchange(plugged(), std::move(recorder));
}

void recordTripUndo(TripUndoAction action, const QString& waypoints)
{
    if (plugged())
        plugged()(action, waypoints);
}

QString undoIndexRange(int first, int last)
{
    QString list;
    for (int i = first; i <= last; ++i)
        list += QString::number(i) + QLatin1Char(';');
    return list;
}

}  // namespace crv
