/*
 * Names the possible duplicates in rich text and, before an insert, compares the new place with
 * two waypoints of the trip, asking the user only when one of them matches.
 */
#include "placedb/duplicate_check.h"

#include "core/message.h"
#include "core/message_joint.h"
#include "core/module1.h"
#include "core/rtf.h"
#include "core/strings.h"
#include "placedb/place_collation.h"

namespace crv {

namespace {

bool samePlaceAt(int64_t i, const QString& name, float lon, float lat)
{
    // The vector's size is checked besides the count, since the two are separate values.
    if (i < 1 || i > tripHeader.count || i >= int64_t(tripWaypoints.size()))
        return false;
    const TripWaypoint& w = tripWaypoints[size_t(i)];
    return w.lon == lon && w.lat == lat && placeTextEquals(w.name, name);
}

}  // namespace

QString duplicateDatabasePlace(const QString& kind, const QString& city)
{
    return joinMessage({resText(1849), kind, QStringLiteral(" "), rtfEscape(city)});
}

QString duplicateListTown(const QString& city) { return joinMessage({resText(1850), rtfEscape(city)}); }

QString duplicateGeoName(const QString& name) { return joinMessage({resText(1852), rtfEscape(name)}); }

QString duplicateInsertQuestionText(const QString& what) { return joinMessage({resText(1843), what, resText(1844)}); }

bool confirmDuplicateInsert(const QString& text, const QString& titleHead, int32_t index, int16_t& offset,
                            const QString& name, float lon, float lat)
{
    if (offset == 0)
        offset = -1;
    // The subtraction is done in 64 bits so that it cannot overflow. Index 4 with offset -1 looks
    // at waypoints 4 and 5, with offset 1 at 4 and 3.
    if (!samePlaceAt(index, name, lon, lat) && !samePlaceAt(int64_t(index) - offset, name, lon, lat))
        return true;
    const QString title = titleHead.trimmed() + QLatin1Char(' ') + resText(1846).trimmed();
    // Result 0 is the Yes answer.
    return showMessage(duplicateInsertQuestionText(text), QStringLiteral("JJ"), QStringLiteral("NN"), {}, title, 1,
                       QStringLiteral("0"), 1) == 0;
}

}  // namespace crv
