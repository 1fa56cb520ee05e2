// The rules of the entry dialog without its window: the tags its openers
// set and the mode they select, the number boxes' key filter and reading,
// the categories and sizes of geographic names, the description of a list
// place, the texts a place file can hold, and the info window's clock.
#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace crv {

// The tags through which the openers of the entry dialog choose its mode.
// They live as long as the program: the geographic name's index keeps the
// last one changed until an opening for a new name clears it.
struct EntryDialogTags {
    // The main mode (the map popup's "new place" item): "T" a new place at
    // the map position, "I" a geographic name, empty an entry of the places
    // tab. Every opener that sets "T" or "I" empties it when the dialog
    // returns.
    QString newItem;
    // The database window's change button: "E" a new entry, empty a change.
    QString changeButton;
    // The index of the geographic name being changed as decimal text, or
    // empty for a new one.
    QString editGeoName;
};
EntryDialogTags& entryDialogTags();

enum class EntryDialogMode {
    None,             // nothing is filled or stored
    ChangePlace,      // a place of the database
    ChangeListPlace,  // a place of the fixed list
    NewPlace,         // from the database window's new button
    NewPlaceAtMap,    // from the map popup, at the pointer
    NewGeoName,
    ChangeGeoName,
};

// The mode the tags choose, with the database window's current tab and the
// row data of its places grid's current row (> 0 a database place, <= 0
// minus a list place).
EntryDialogMode entryDialogMode(const EntryDialogTags& tags, int tab, int32_t rowData);
bool isPlaceMode(EntryDialogMode m);
bool isDatabasePlaceMode(EntryDialogMode m);
bool isGeoNameMode(EntryDialogMode m);

// ---- the number boxes ----

// The key filter of the longitude, latitude and time-shift boxes: the
// character to insert for `key` typed into a box holding `boxText`, or a
// null QChar when the key is dropped. The other separator becomes the
// locale's; digits, Backspace and Enter pass; one separator; a minus sign
// unless the text already begins with one.
QChar filterNumberKey(QChar key, const QString& boxText, QChar decimalSep, QChar altDecimalSep);

// Reads a box: blanks around it ignored, an optional sign, digits and at
// most one separator of either kind. Exponents, NaN, infinities and every
// other text give nullopt.
std::optional<double> readNumberBox(const QString& text);

// The text a box shows for a stored value: up to seven significant digits,
// no trailing zeros, the locale's separator, never an exponent.
QString numberBoxText(float value);
// The text a coordinate box shows for a position of the map or of a
// geographic name: up to five decimals, the locale's separator, and none
// behind a whole number ("85", never "85,").
QString positionBoxText(float value);

enum class NumberBox { Longitude, Latitude, TimeShift };
// The range a box accepts, bounds included. The time shift takes any value
// while a geographic name is edited.
bool numberBoxAccepts(NumberBox box, double value, bool geoName);

// ---- geographic names ----

// The categories are geoNameCategories; a category's slider 1..3 gives its
// small, middle and big code.
constexpr int islandCategory = 2;
constexpr int oceanCategory = 0;
// Island names have eight sizes: slider 1..8 gives these codes.
const std::array<uint8_t, 8>& islandCodes();

struct GeoNameSize {
    int category = -1;  // index into geoNameCategories, -1 none
    int slider = 3;
    int sliderMax = 3;
    bool fixed = false;  // the ocean's single size
};
// The category and slider of a stored code; a code of no category gives
// category -1 and slider 3.
GeoNameSize geoNameSizeOfCode(int code);
// The code of a category and slider value; 0 for category -1.
int geoNameCode(int category, int slider);

// ---- list places ----

// The description box of a list place: the island and the river joined.
QString joinListDescription(const QString& desc1, const QString& desc2);
// The box's text back into island and river: the text as it was opened
// gives the record's own fields back; otherwise it splits at the first ";"
// (each side trimmed), a text without one being the island alone.
std::pair<QString, QString> splitListDescription(const QString& text, const QString& desc1, const QString& desc2);

// ---- texts of place files ----

// True when a place file can store `text`: cp1252 holds it and its length
// fits the file's 16-bit count.
bool placeFileHolds(const QString& text);

// ---- the info window's clock ----

// The local time at `shiftHours` from UT as "hh:mm:ss": whole hours by the
// floor of the shift, its fraction in minutes rounded to the nearest minute,
// wrapped into one day.
QString localClockText(const QDateTime& utcNow, double shiftHours);

// A place's time shift as the info window writes it: "+" above 0, a point,
// no trailing zeros, then the unit in the chosen language (" Std.", " hrs.").
QString placeShiftText(double hours);

}  // namespace crv
