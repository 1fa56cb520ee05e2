// Small readings of the trip and the unit settings shared by the steps of
// the route calculation.
#pragma once

#include "core/module1.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace crv::calc {

// The number of waypoints the trip holds: the header's count, kept within
// the stored records.
inline int tripCount()
{
    return std::clamp<int>(tripHeader.count, 0, std::max(0, int(tripWaypoints.size()) - 1));
}

// A value read from the trip or the settings: no number counts 0.
inline double usable(float v)
{
    return std::isfinite(v) ? double(v) : 0.0;
}

inline bool isKm(const QString& unit)
{
    return unit.compare(QStringLiteral("km"), Qt::CaseInsensitive) == 0;
}

}  // namespace crv::calc
