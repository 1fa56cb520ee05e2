// The table of the geographic names' categories.
#include "placedb/geo_name_categories.h"

namespace crv {

// A row's position is its category number, and oceanCategory and islandCategory are fixed indexes
// into this table, so rows must keep their places. Lists with fewer than eight codes are filled
// with zeros.
const std::array<GeoNameCategory, 10> geoNameCategories = {{
    {"mnuViewOceans", 1148, 3235, {2}},
    {"mnuViewSeas", 1149, 3236, {4, 30, 50}},
    {"mnuViewIslandNames", 1153, 3237, {10, 11, 34, 35, 36, 54, 55, 56}},
    {"mnuViewGulfs", 1155, 3238, {14, 38, 58}},
    {"mnuViewStreats", 1151, 3239, {16, 40, 60}},
    {"mnuViewChannels", 1150, 3240, {18, 42, 62}},
    {"mnuViewMarineChannels", 1152, 3241, {19, 43, 63}},
    {"mnuViewFjords", 1154, 3242, {20, 44, 64}},
    {"mnuViewBays", 1147, 3243, {22, 46, 66}},
    {"mnuViewNotes", 1156, 3244, {24, 48, 68}},
}};

}  // namespace crv
