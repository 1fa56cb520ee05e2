// What the frame tells the map about places: their names for measuring and
// the move of a database place by key, both only for places that exist.
#include "frame_fixture.h"

#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"

#include <gtest/gtest.h>

using namespace crv;
using crvtest::FrameTest;

TEST_F(FrameTest, MapNamesAndMovesOnlyPlacesThatExist)
{
    MDI1& f = start();
    main* map = f.mapWindow();
    ASSERT_NE(map, nullptr);
    dbPlaces.assign(4, PlaceRecord{});
    dbPlaceCount = 2;
    dbPlaces[2].city = QStringLiteral("Kiel");
    dbPlaces[2].lon = -10.1f;
    dbPlaces[2].lat = 54.3f;
    listPlaces.assign(2, PlaceListRecord{});
    listPlaceCount = 1;
    listPlaces[1].city = QStringLiteral("Oslo");
    listPlaces[1].country = QStringLiteral("Norwegen");

    struct Case {
        int kind;
        int32_t index;
        const char* name;  // nullptr: no place
    };
    for (const Case& c : {Case{1, 2, "Kiel"}, Case{1, 3, nullptr}, Case{1, 0, nullptr}, Case{1, -1, nullptr},
                          Case{2, -1, "Oslo (Norwegen)"}, Case{2, 1, nullptr}, Case{2, -2, nullptr},
                          Case{3, 1, nullptr}}) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.index);
        const std::optional<MeasureEnd> e = map->hooks.namedPlace(c.kind, c.index);
        ASSERT_EQ(e.has_value(), c.name != nullptr);
        if (e) {
            EXPECT_EQ(e->name, QString::fromUtf8(c.name));
        }
    }
    EXPECT_EQ(map->hooks.namedPlace(1, 2)->position(), (GeoPoint{-10.1f, 54.3f}));

    // A place armed before the database shrank is not written.
    EXPECT_TRUE(map->hooks.moveDatabasePlace(2, -1.f, 2.f));
    EXPECT_EQ(dbPlaces[2].lon, -1.f);
    EXPECT_EQ(f.tags.movedPlaceIndex, 2);
    dbPlaceCount = 1;
    EXPECT_FALSE(map->hooks.moveDatabasePlace(2, -5.f, 5.f));
    EXPECT_EQ(dbPlaces[2].lon, -1.f);
    resetPlaceDatabase();
}
