// The ten categories of geographic names: their View-menu items, caption
// and word texts and the codes that stand for each of their sizes. Shared by
// the map's name list and the entry dialog that stores a name.
#pragma once

#include <array>
#include <cstdint>

namespace crv {

// One category of names: its View-menu item, the caption and word texts
// (string ids without the language offset) and its codes, the biggest size
// first (0 ends the list).
struct GeoNameCategory {
    const char* menuItem;
    int captionId;
    int wordId;
    std::array<uint8_t, 8> codes;
};

// Oceans, seas, islands, gulfs, straits, channels, shipping channels,
// fjords, bays and notes, in the order the database window's category
// list compares their captions.
extern const std::array<GeoNameCategory, 10> geoNameCategories;

}  // namespace crv
