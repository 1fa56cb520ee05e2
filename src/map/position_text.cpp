/*
 * Turns longitudes and latitudes into degree texts with a hemisphere letter, and joins both into
 * one position label.
 */
#include "map/position_text.h"

#include "core/strings.h"
#include "core/vb_numbers.h"

#include <cmath>

namespace crv {

namespace {

QString sideText(float v, const QString& pattern, QChar positive, QChar negative)
{
    const float amount = std::fabs(v);
    const QString number = pattern.isEmpty() ? singleToLocaleText(amount) : formatSingle(amount, pattern);
    // The sign survives only as the letter: a longitude of -12.5 ends in E. Zero takes the
    // positive letter, W or N.
    return number + QStringLiteral("° ") + (v >= 0 ? positive : negative);
}

}  // namespace

QString longitudeText(float lon, const QString& pattern) { return sideText(lon, pattern, u'W', u'E'); }

QString latitudeText(float lat, const QString& pattern) { return sideText(lat, pattern, u'N', u'S'); }

QString positionName(GeoPoint p)
{
    const QString pattern = QStringLiteral("0.###");
    return resText(3213) + longitudeText(p.lon, pattern) + resText(3214) + latitudeText(p.lat, pattern);
}

}  // namespace crv
