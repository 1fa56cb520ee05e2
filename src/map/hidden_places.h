// The places the user hid on the map: one flag per place of the database
// (dbVisible, element i for record i) and of the fixed list (listVisible),
// true = drawn. Their file (HidenObjSP.fil for the port and city database,
// HidenObjAP.fil for the airports) holds the two flag arrays as dynamic
// arrays; a file that cannot be read counts as one without flags.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace crv {

struct HiddenPlaces {
    std::vector<bool> dbVisible;    // 0..dbPlaceCount
    std::vector<bool> listVisible;  // 0..listPlaceCount
    friend bool operator==(const HiddenPlaces&, const HiddenPlaces&) = default;
};

// The file name of the flags of a database ("HidenObjSP.fil" when
// `portDatabase`, else "HidenObjAP.fil").
QString hiddenPlacesFileName(bool portDatabase);

QByteArray encodeHiddenPlaces(const HiddenPlaces& h);
// The flags of a file; anything that is not a well-formed pair of flag
// arrays (wrong dimension count, counts beyond the file, cut short) gives
// no flags at all, and `ok` (when given) false.
HiddenPlaces decodeHiddenPlaces(const QByteArray& bytes, bool* ok = nullptr);

// Fits both arrays to 0..dbCount and 0..listCount: flags beyond are dropped,
// missing ones added as drawn.
void fitHiddenPlaces(HiddenPlaces& h, int32_t dbCount, int32_t listCount);

// Removes the flag of a deleted place (1 or more a database record, 0 or
// less a list record negated) and fits to the lowered counts. An index
// outside the arrays changes nothing (false).
bool removeHiddenPlace(HiddenPlaces& h, int32_t place, int32_t dbCount, int32_t listCount);

// Hides one place by its number; false (nothing changed) when there is no
// such flag.
bool hidePlaceFlag(HiddenPlaces& h, int32_t place);

// Whether a place by its number is drawn (true when it has no flag).
bool placeShown(const HiddenPlaces& h, int32_t place);

// Whether any flag of either array is cleared.
bool anyPlaceHidden(const HiddenPlaces& h);
void showAllPlaces(HiddenPlaces& h);

}  // namespace crv
