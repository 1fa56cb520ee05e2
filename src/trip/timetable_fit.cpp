/*
 * Compares the timetable's records with the trip's waypoints in three stages and stops at the
 * first mismatch, so the user gets one explanation per call. The order matters: the distance walk
 * pairs records with stretches between ports by position alone, so the port counts must agree
 * first. Trip and timetable header come from program-wide state and are only read here.
 */
#include "trip/timetable_fit.h"

#include "core/geo/great_circle.h"
#include "core/interaction.h"
#include "core/message.h"
#include "core/message_joint.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_numbers.h"

namespace crv {

namespace {

void explain(const QString& message, const QString& text)
{
    if (message.isEmpty()) {
        userInteraction().messageBox(resText(1532), MsgBox::Critical, QString());
        return;
    }
    showMessage(text, resText(1324), QString(), QString(), message, 0, QStringLiteral("0"), 3);
}

// Leaves RTF bold switched on, so the text joined after it has to begin with \b0.
QString head(const QString& message)
{
    return resText(1450) + message + resText(1451) + QStringLiteral("\\par\\par\\b ") + resText(1366);
}

}  // namespace

bool isEqualTrpFp(const QString& message, const std::vector<ScheduleLeg>& legs)
{
    const int count = timetableHeader.count;
    // An index outside the vector yields a blank record, whose zero dates fail the first check
    // instead of reading out of bounds.
    auto leg = [&](int i) -> ScheduleLeg {
        return i >= 0 && size_t(i) < legs.size() ? legs[size_t(i)] : ScheduleLeg{};
    };
    // The last record is exempt: with a count of 3, only records 1 and 2 need dates and the
    // calculated mark.
    for (int i = 1; i <= count - 1; ++i) {
        const ScheduleLeg l = leg(i);
        if (!l.depYear || !l.depMonth || !l.depDay || !l.arrYear || !l.arrMonth || !l.arrDay || !l.calculated) {
            userInteraction().messageBox(resText(1531), MsgBox::Critical, message);
            return false;
        }
    }

    // Waypoints are 1-based like the records, so the last usable index is one less than the size,
    // whatever the header claims.
    const int n = qMin<int>(tripHeader.count, int(tripWaypoints.size()) - 1);
    int ports = 0;
    for (int k = 1; k <= n; ++k)
        if (tripWaypoints[size_t(k)].kind == DestinationPoint)
            ++ports;
    if (ports != count) {
        explain(message, joinMessage({head(message), QStringLiteral(" \\b0\\par "), resText(1724), resText(1367),
                                      resText(1344), QStringLiteral("\\tx2500\\tab "), QString::number(ports),
                                      QStringLiteral("\\par "), resText(1724), resText(1367), resText(1342),
                                      QStringLiteral("\\tab "), QString::number(count)}));
        return false;
    }

    // j is the waypoint where the current stretch starts. With ports at waypoints 1, 4 and 6,
    // record 2 is measured over 1 to 4 and record 3 over 4 to 6.
    int j = 1;
    for (int i = 2; i <= count; ++i) {
        if (j >= n)
            return true;
        double sum = 0;
        int k = j;
        while (k < n) {
            ++k;
            const TripWaypoint& a = tripWaypoints[size_t(k - 1)];
            const TripWaypoint& b = tripWaypoints[size_t(k)];
            sum += getDistance(a.lon, a.lat, b.lon, b.lat);
            if (b.kind == DestinationPoint)
                break;
        }
        const float legDist = leg(i).legDist;
        // Both limits are inclusive and narrowed to float like legDist: a sum of 100 accepts 98 to
        // 102.
        if (float(sum - 2) <= legDist && legDist <= float(sum + 2)) {
            j = k;
            continue;
        }
        const QString endName =
            tripWaypoints[size_t(k)].kind == DestinationPoint ? tripWaypoints[size_t(k)].name.trimmed() : QString();
        explain(message, joinMessage({head(message), QStringLiteral(" \\b0  "), resText(2344), resText(1368),
                                      QStringLiteral("\\cf1 "), tripWaypoints[size_t(j)].name.trimmed(),
                                      QStringLiteral("\\cf0 "), resText(1369), QStringLiteral("\\cf1 "), endName,
                                      QStringLiteral(" \\cf0\\par "), resText(2344), resText(1367), resText(1344),
                                      QStringLiteral("\\tx2500\\tab "), formatNumber(sum, QStringLiteral("0.00")),
                                      QStringLiteral(" sm  \\par "), resText(2344), resText(1367), resText(1342),
                                      QStringLiteral("\\tab "), formatNumber(legDist, QStringLiteral("0.00")),
                                      QStringLiteral(" sm")}));
        return false;
    }
    return true;
}

}  // namespace crv
