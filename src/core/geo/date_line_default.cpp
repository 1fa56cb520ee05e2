// The built-in course of the International Date Line, used until the map data
// supplies its own line. Vertices run from the north pole to the south pole;
// longitudes are west-positive (170 = 170 W, -170 = 170 E).
//
// The course follows the 180th meridian with the well-known deviations: east
// of Wrangel Island and the Chukchi Peninsula through the Bering Strait between
// the Diomede Islands, west of St. Lawrence and St. Matthew Islands, between
// the Aleutians and the Commander Islands, around Kiribati far to the east,
// between Samoa and American Samoa and east of Tonga, the Kermadec and the
// Chatham Islands. It is drawn with few vertices: small atolls close to a
// bend may fall on the wrong side.
#include "core/geo/date_line.h"

namespace crv {

const std::vector<GeoPoint>& defaultDateLine()
{
    static const std::vector<GeoPoint> line{
        {180.0f, 90.0f},
        {180.0f, 75.0f},
        {168.98f, 65.75f},   // Bering Strait, between the Diomede Islands
        {-170.0f, 52.5f},    // between Attu and the Commander Islands
        {180.0f, 47.5f},
        {180.0f, 5.3f},      // north of the Line Islands, south of Palmyra
        {149.5f, 5.3f},
        {149.5f, -12.0f},    // east of Caroline and Flint
        {171.1f, -12.0f},
        {171.1f, -15.0f},    // between Samoa and American Samoa
        {172.5f, -45.0f},    // east of Tonga, the Kermadec and Chatham Islands
        {180.0f, -51.2f},
        {180.0f, -90.0f},
    };
    return line;
}

}  // namespace crv
