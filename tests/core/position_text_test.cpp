// How a position is written for the user: degrees from 0 to 180 and the side
// of the earth, whatever range the figure came in.
#include "core/position_text.h"
#include "core/vb_numbers.h"

#include <gtest/gtest.h>

using namespace crv;

// Longitudes west-positive; a route's steps carry them on past the date
// line (Yokohama reached from the east at 220.4).
TEST(PositionText, LongitudesReadAsTheMeridianTheyStandOn)
{
    const struct {
        float lon;
        double degrees;
        const char* side;
    } cases[] = {
        {220.4f, 139.6, "E"}, {-237.58f, 122.42, "W"}, {-139.6f, 139.6, "E"}, {122.42f, 122.42, "W"},
        {180.f, 180, "W"},    {-180.f, 180, "W"},      {540.f, 180, "W"},     {0.f, 0, "W"},
        {-0.5f, 0.5, "E"},    {359.5f, 0.5, "E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lon);
        EXPECT_EQ(longitudeText(c.lon, QStringLiteral("0.000")).toStdString(),
                  (formatSingle(float(c.degrees), QStringLiteral("0.000")) + QStringLiteral("\u00B0 ") +
                   QString::fromLatin1(c.side))
                      .toStdString());
    }
    EXPECT_EQ(latitudeText(-25.713f, QStringLiteral("0.000")).toStdString(),
              (formatSingle(25.713f, QStringLiteral("0.000")) + QStringLiteral("\u00B0 S")).toStdString());
}
