#include "core/position_text.h"

#include "core/strings.h"
#include "core/vb_numbers.h"

#include <cmath>

namespace crv {

namespace {

QString sideText(float v, const QString& pattern, QChar positive, QChar negative)
{
    const float amount = std::fabs(v);
    const QString number = pattern.isEmpty() ? singleToLocaleText(amount) : formatSingle(amount, pattern);
    return number + QStringLiteral("° ") + (v >= 0 ? positive : negative);
}

}  // namespace

QString longitudeText(float lon, const QString& pattern)
{
    // A longitude carried on past the date line (as a route's steps are)
    // reads as the meridian it stands on.
    double wrapped = std::fmod(double(lon), 360.0);
    if (wrapped > 180)
        wrapped -= 360;
    else if (wrapped <= -180)
        wrapped += 360;
    return sideText(std::isfinite(wrapped) ? float(wrapped) : lon, pattern, u'W', u'E');
}

QString latitudeText(float lat, const QString& pattern) { return sideText(lat, pattern, u'N', u'S'); }

QString positionName(GeoPoint p)
{
    const QString pattern = QStringLiteral("0.###");
    return resText(3213) + longitudeText(p.lon, pattern) + resText(3214) + latitudeText(p.lat, pattern);
}

}  // namespace crv
