// The plugged-in undo recorder of the trip manager's edits.
#include "tripmanager/trip_undo_seam.h"

#include "core/program_wide.h"

#include <utility>

namespace crv {

namespace {

// The recorder the start-up plugs, program-wide.
struct PluggedTripUndoRecorder {
    TripUndoRecorder recorder;
};

TripUndoRecorder& pluggedRecorder()
{
    return programWideRecord<PluggedTripUndoRecorder>().recorder;
}

}  // namespace

TripUndoRecorder plugTripUndoRecorder(TripUndoRecorder recorder)
{
    return std::exchange(pluggedRecorder(), std::move(recorder));
}

void recordTripUndo(TripUndoAction action, const QString& waypoints)
{
    if (pluggedRecorder())
        pluggedRecorder()(action, waypoints);
}

QString undoIndexRange(int first, int last)
{
    QString list;
    for (int i = first; i <= last; ++i)
        list += QString::number(i) + QLatin1Char(';');
    return list;
}

}  // namespace crv
