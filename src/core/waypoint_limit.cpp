// The trip's waypoint limit and its message.
#include "core/waypoint_limit.h"

#include "core/interaction.h"
#include "core/module1.h"
#include "core/strings.h"

namespace crv {

bool waypointInsertionFits(int64_t count, int64_t k)
{
    if (k < 0)
        return false;
    if (count < 0)
        count = 0;
    // Subtracting on the right avoids forming count + k, which a huge k could overflow; the first
    // test keeps that difference from going negative.
    return count <= maxTripWaypoints && k <= maxTripWaypoints - count;
}

void showWaypointLimitMessage()
{
    const QString limit = QString::number(maxTripWaypoints);
    const QString br = QStringLiteral("\r");
    QString text;
    // With offset 0 the limit appears in both of the first two texts, otherwise only in the
    // second.
    if (languageOffset == 0)
        text = resText(1501) + limit + QStringLiteral(".") + br + resText(1502) + limit + QStringLiteral(")") + br
            + resText(1503);
    else
        text = resText(1501) + br + resText(1502) + limit + QStringLiteral(".") + br + resText(1503);
    userInteraction().messageBox(text, MsgBox::OkOnly | MsgBox::Exclamation, resText(1500));
}

bool admitWaypointInsertion(int64_t count, int64_t k)
{
    if (waypointInsertionFits(count, k))
        return true;
    showWaypointLimitMessage();
    return false;
}

void prepareTripForInsertion()
{
    // A count of zero or below drops whatever records remain, so stale waypoints cannot surface in
    // the newly opened trip.
    if (tripHeader.count < 1) {
        tripHeader.count = 0;
        tripWaypoints.assign(6, TripWaypoint{});
        selection[1] = 0;
    }
    if (selectionCount < 1)
        selectionCount = 1;
}

}  // namespace crv
