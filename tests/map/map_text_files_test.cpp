// The text map files: field and number reading, globe list and date line.
#include "map/map_text_files.h"

#include <gtest/gtest.h>

using namespace crv;

// Checks the readers of the map's text files on short literals, and the two writers by reading
// their output back. Reading is lenient: a number ends at the first character that cannot continue
// it, blanks between digits are skipped, and text without a number gives 0.
TEST(MapTextFiles, LeadingNumberReadsLikeTheProgramsTextFiles)
{
    struct Case { const char* text; double value; };
    for (const Case& c : {Case{"12.5", 12.5}, {"  -7.25abc", -7.25}, {"1 2.5", 12.5}, {"+3", 3},
                          {"1e2x", 100}, {"1.5e", 1.5}, {"abc", 0}, {"", 0}, {"-", 0}, {"4.5.6", 4.5},
                          {"12,5", 12}}) {
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    }
}

TEST(MapTextFiles, FieldsSkipLeadingBlanksAndEndAtComma)
{
    // Each line yields one field: "rest" after the comma is dropped, while quotes protect a comma
    // and end the field, dropping " c".
    auto f = textFileFields("  \t12.5 x,rest\r\n\"a,b\" c\nlast");
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0], "12.5 x");
    EXPECT_EQ(f[1], "a,b");
    EXPECT_EQ(f[2], "last");
}

TEST(MapTextFiles, GlobeTextRoundTripAndMarkers)
{
    // Longitudes such as 999, 850 and 997 lie off the globe but must come back as ordinary
    // entries, in their places.
    std::vector<GeoPoint> pts{{-179.1234f, -89.5f}, {12.f, 0.f}, {999, 0}, {850, 10}, {997, 0}};
    QByteArray text = writeGlobeText(pts);
    auto back = readGlobeText(text);
    ASSERT_EQ(back.size(), pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        EXPECT_NEAR(back[i].lon, pts[i].lon, 1e-4);
        EXPECT_NEAR(back[i].lat, pts[i].lat, 1e-4);
    }
    // The end marker stops reading; nothing after it is loaded.
    EXPECT_TRUE(readGlobeText("1000         0\r\n5            5\r\n").empty());
    EXPECT_EQ(readGlobeText("  888\r\n").size(), 0u);
    // Lat is read from the field's characters 14 to 23.
    auto one = readGlobeText("   10.5         -20.25\r\n");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0].lon, 10.5f);
    EXPECT_FLOAT_EQ(one[0].lat, -20.25f);
}

TEST(MapTextFiles, DateLineRoundTrip)
{
    // Both -180 and 180 must keep their sign, though they name the same meridian.
    std::vector<GeoPoint> pts{{-180, 90}, {-172.5f, 65.5f}, {180, -90}};
    auto back = readDateLine(writeDateLine(pts));
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(back[i].lon, pts[i].lon);
        EXPECT_FLOAT_EQ(back[i].lat, pts[i].lat);
    }
}
