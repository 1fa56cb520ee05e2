/*
 * Builds the hint on a leg's date-line crossing from the signed date-line distance, adding the day
 * of the crossing once the leg holds one.
 */
#include "timetable/leg_texts.h"

#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_dates.h"
#include "timetable/timetable_calendar.h"

#include <cstdlib>

namespace crv {

bool hasDateLineDay(const ScheduleLeg& leg)
{
    // The flag counts too, so a crossing time left in an uncalculated leg is not shown.
    return leg.calculated != 0 && isSetCalendarDate(leg.dateLineTime);
}

QString dateLineHintText(const ScheduleLeg& leg)
{
    // The sign only chooses direction and day note; the miles are shown without it.
    const int64_t d = leg.dateLineDist;
    if (d == 0)
        return {};
    const QString direction = resText(d > 0 ? 2261 : 2263);
    const QString dayNote = resText(d > 0 ? 2262 : 2264);
    const QString miles = QString::number(std::llabs(d)) + QStringLiteral(" sm ");
    if (hasDateLineDay(leg)) {
        const QString mask = longDateFormat.isEmpty() ? longDateMask() : longDateFormat;
        return resText(2265) + formatDate(leg.dateLineTime, mask) +
               (leg.arrUT ? QStringLiteral(" UT ") : QStringLiteral(" LT ")) + resText(2266) + direction +
               resText(2266) + miles + dayNote;
    }
    return resText(2268) + direction + resText(2267) + miles + dayNote;
}

}  // namespace crv
