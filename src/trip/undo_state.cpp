/*
 * Turns the history that belongs to the active window into the enabled state and tooltip of the
 * undo and redo buttons. The window selects a context, the context a pair of stacks, and each
 * stack becomes one button state. The stacks are only read, so a state must be fetched again after
 * they change.
 */
#include "trip/undo_state.h"

#include "core/strings.h"
#include "trip/trip_frame.h"

namespace crv {

namespace {

// " (3 Aktionen)" / " (1 Aktion)"
QString counted(int n) { return QStringLiteral(" (") + QString::number(n) + resText(n == 1 ? 1507 : 1506); }

UndoButtonState tripButton(const TripUndoStack& s, int prefixId)
{
    // An empty stack still yields its placeholder entry, whose code -10 fails the test for at
    // least 1.
    UndoButtonState b;
    b.enabled = s.top().aktion >= 1;
    const QString name = getUndoActionName(s.top().aktion);
    // An empty stack also counts 1, so the number appears only beside a real name.
    if (name == resText(1504))
        b.tooltip = resText(prefixId) + name;
    else
        b.tooltip = resText(prefixId) + resText(1348) + QLatin1Char(' ') + name + counted(s.count());
    return b;
}

UndoButtonState snapshotButton(const SnapshotStack& s, int prefixId)
{
    // Here count() works as a highest index: 0 enables the button and shows as 1, a negative value
    // disables it.
    UndoButtonState b;
    b.enabled = s.count() >= 0;
    if (!b.enabled)
        b.tooltip = resText(prefixId) + resText(1504);
    else
        b.tooltip = resText(prefixId) + resText(1347) + QLatin1Char(' ') + resText(1524) + counted(s.count() + 1);
    return b;
}

}  // namespace

UndoContext getUndoContext()
{
    switch (tripFrame().activeWindow()) {
    case ActiveWindow::Map:
    case ActiveWindow::TripManager:
    case ActiveWindow::InsertTripManager: return UndoContext::Trip;
    case ActiveWindow::Timetable:
    case ActiveWindow::FuelTable: return UndoContext::Timetable;
    case ActiveWindow::Other: break;
    }
    return UndoContext::None;
}

UndoButtons undoButtons(UndoContext context, const TripUndoHistory& trip, const SnapshotStack& fpUndo,
                        const SnapshotStack& fpRedo)
{
    switch (context) {
    case UndoContext::Trip: return {tripButton(trip.undoStack(), 1505), tripButton(trip.redoStack(), 1508)};
    case UndoContext::Timetable: return {snapshotButton(fpUndo, 1505), snapshotButton(fpRedo, 1508)};
    case UndoContext::None: break;
    }
    return {{false, resText(1505) + resText(1504)}, {false, resText(1508) + resText(1504)}};
}

UndoButtons currentUndoButtons() { return undoButtons(getUndoContext(), tripUndo(), fpUndoFiles(), fpRedoFiles()); }

}  // namespace crv
