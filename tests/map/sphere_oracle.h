// The independent measure of distances for the tests: GeographicLib on the
// sphere of 6371 km, with the program's west-positive longitudes.
#pragma once

#include "core/geo/geo_point.h"

#include <GeographicLib/Geodesic.hpp>

namespace crvtest {

inline double oracleKm(crv::GeoPoint a, crv::GeoPoint b)
{
    static const GeographicLib::Geodesic sphere(6371000, 0);
    double s12 = 0;
    sphere.Inverse(a.lat, -a.lon, b.lat, -b.lon, s12);
    return s12 / 1000.0;
}

inline double oracleSm(crv::GeoPoint a, crv::GeoPoint b)
{
    return oracleKm(a, b) / 1.852;
}

}  // namespace crvtest
