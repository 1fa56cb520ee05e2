// The distance circle's points on the sphere.
#include "core/geo/distance_circle.h"

#include "core/geo/sphere_vector.h"

#include <cmath>

namespace crv {

using namespace sphere;

std::vector<GeoPoint> computeDistanceCircle(float lon, float lat, double radiusSm)
{
    const double rho = radiusSm / circleEarthRadiusSm;  // angular radius, radians
    const Vec3 centre = toVector(lon, lat);
    const Vec3 north = northAt(lon, lat);
    const Vec3 east = eastAt(lon);

    std::vector<GeoPoint> points(361);
    for (int i = 0; i < 360; ++i) {
        // Point i lies at the course i - 90 degrees from the centre: west,
        // north, east, south at 0, 90, 180, 270.
        const double course = (i - 90) * degToRad;
        const Vec3 heading = std::cos(course) * north + std::sin(course) * east;
        points[static_cast<size_t>(i)] = toGeoPoint(std::cos(rho) * centre + std::sin(rho) * heading);
    }
    points[360] = points[0];
    return points;
}

}  // namespace crv
