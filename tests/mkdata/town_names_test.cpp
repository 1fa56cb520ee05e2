// The check of a place's town or region name against the towns: a name of a
// distant capital or first-order seat in another division belongs to
// another place; a near town of that name, a seat of the place's own
// division or a name that is no seat passes.
#include "town_names.h"

#include <gtest/gtest.h>

using namespace mkdata;

namespace {

// Arguments run longitude before latitude, in degrees with east and north positive; both are
// doubles, so a swapped pair would still compile.
City town(const char* name, const char* country, const char* feature, const char* division, double lon, double lat)
{
    City c;
    // Names such as "Valparaíso" hold non-ASCII letters and need UTF-8 decoding; the codes below
    // are plain ASCII.
    c.name = QString::fromUtf8(name);
    c.country = QString::fromLatin1(country);
    c.featureCode = QString::fromLatin1(feature);
    c.adminCode = QString::fromLatin1(division);
    c.lon = lon;
    c.lat = lat;
    return c;
}

// The table is built on the first call and then shared, so the returned reference stays valid
// between cases.
const TownNames& towns()
{
    // The lookup gets no division for the place, so the small towns matter too: Nakhodka (59),
    // about 15 km from Vostochnyy, sets that port apart from Moscow (48), while Hanga Roa shares
    // division 01 with Valparaíso.
    static const TownNames t({
        town("Moscow", "RU", "PPLC", "48", 37.616, 55.752),
        town("Nakhodka", "RU", "PPL", "59", 132.873, 42.814),
        town("Murmansk", "RU", "PPLA", "49", 33.083, 68.967),
        town("Dikson", "RU", "PPL", "91", 80.546, 73.507),
        town("Valparaíso", "CL", "PPLA", "01", -71.627, -33.039),
        town("Hanga Roa", "CL", "PPLA2", "01", -109.424, -27.153),
        town("Buenos Aires", "AR", "PPLC", "07", -58.377, -34.613),
        town("Bahía Blanca", "AR", "PPLA2", "01", -62.272, -38.719),
        town("Eagle", "US", "PPL", "ID", -116.354, 43.696),
        town("Anchorage", "US", "PPLA2", "AK", -149.900, 61.218),
    });
    return t;
}

}  // namespace

TEST(TownNames, ADistantSeatOfAnotherDivisionBelongsToAnotherPlace)
{
    const struct {
        const char* what;
        const char* country;
        const char* name;
        // km is the reach within which a seat still counts as near. Buenos Aires lies roughly 570
        // km from Bahía Blanca in another division, so only the 1000 km limit lets that case pass.
        double lon, lat, km;
        bool elsewhere;
    } cases[] = {
        {"port Vostochnyy under the region Moscow", "RU", "Moscow", 133.05, 42.77, 1000, true},
        {"the same name, as the source may spell it", "RU", " moscow ", 133.05, 42.77, 1000, true},
        {"a port by Moscow", "RU", "Moscow", 37.9, 55.8, 1000, false},
        {"airport Nagurskoye under the town Murmansk", "RU", "Murmansk", 47.664, 80.803, 300, true},
        {"Easter Island, 3700 km from Valparaíso and in its region", "CL", "Valparaíso", -109.43, -27.15, 1000,
         false},
        {"Bahía Blanca in the province of Buenos Aires, within the region's reach", "AR", "Buenos Aires", -62.27,
         -38.72, 1000, false},
        {"a town of that name that is no seat cannot be checked", "US", "Eagle", -141.2, 64.79, 300, false},
        {"a name no town of the country bears", "RU", "Primorsky Krai", 133.05, 42.77, 1000, false},
        {"a seat of another country", "US", "Moscow", -116.99, 46.73, 300, false},
    };
    for (const auto& c : cases) {
        // EXPECT_EQ does not stop the loop, so the trace tells which case failed.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(towns().namesDistantSeat(QString::fromLatin1(c.country), QString::fromUtf8(c.name), c.lon, c.lat,
                                           c.km),
                  c.elsewhere);
    }
}
