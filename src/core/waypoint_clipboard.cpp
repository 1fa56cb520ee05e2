/*
 * Prepares waypoint records for the clipboard and swaps a whole new set in, updating upper bound
 * and order flag before listeners are told.
 */
#include "core/waypoint_clipboard.h"

#include "core/change_notifier.h"
#include "core/settings_state.h"

namespace crv {

TripWaypoint clipboardRecord(TripWaypoint w)
{
    w.selected = false;
    w.hidden = false;
    return w;
}

void replaceWaypointClipboard(std::vector<TripWaypoint>&& records)
{
    wpClipboard = std::move(records);
    wpClipboardUBound = int16_t(int(wpClipboard.size()) - 1);
    wpClipboardReversed = false;
    emit changeNotifier().clipboardChanged();
}

}  // namespace crv
