// The numbered text settings in \files\DefTxt.fil: a 16-bit entry count,
// then entries 0..19 of 2 characters and entries 20.. of 500 characters,
// blank-padded. Each read opens and reads the file, each write rewrites one
// entry, so a change is seen by the next reader at once. Folder entries
// (20..39) store the program folder as "$$(AppPathTD)$$".
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace crv {

// The entries in use.
enum class DefTxtEntry : int16_t {
    CalcLayout = 1,            // "1"/"0": calculation window layout
    CheckShipType = 2,         // "1"/"0": check the ship type on opening a trip
    ExtendedShipModel = 3,     // "1"/"0": extended ship type window and model
    FuelPreCalculation = 4,    // "1"/"0": fuel pre-calculation with the timetable
    TimetableOrientation = 5,  // "1" portrait / "2" landscape
    FuelTableOrientation = 6,
    TripManagerOrientation = 7,
    MapOrientation = 8,
    NameAfterGeoName = 9,      // "X" or empty
    TripFolder = 20,
    TimetableFolder = 21,
    MapPictureFolder = 22,
    GpsFolder = 23,
    PortApproachFolder = 24,
    PassageFolder = 25,
    OtherRouteFolder = 26,
    WaypointName = 40,         // default name of an inserted waypoint
    NoonPositionName = 41,
};

// The settings file of the program folder.
QString defTxtPath();

// Entry index as text without surrounding blanks, folder entries expanded;
// "" for an index outside the file's entries. A file that cannot be read is
// reported through the error report (Retry reads again); the result is then "".
QString getDefTxt(int16_t index);
inline QString getDefTxt(DefTxtEntry entry) { return getDefTxt(int16_t(entry)); }

// The two default names (of a new waypoint, entry 40, and of an inserted
// noon position, entry 41) as the language in use reads them: an entry that
// holds the built-in name of the other language, as the delivered file does,
// is the built-in name of this one; any other text is the user's and stays.
// getDefTxt gives these entries so.
QString defaultNameInLanguage(int16_t index, const QString& text);

// Replaces entry index with text, blank-padded to its field (folder entries
// collapsed); no other byte of the file changes, and the file is replaced
// safely. An index outside the file's entries changes nothing. A missing or
// unreadable file, one that cannot be written, or a text its field cannot
// hold whole (never cut) is reported through the error report (Retry tries
// again) and the file stays as it was; a missing file is never created.
void setDefTxt(int16_t index, const QString& text);
inline void setDefTxt(DefTxtEntry entry, const QString& text) { setDefTxt(int16_t(entry), text); }

// The bytes of a whole settings file with entries 0 to entries.size() - 1,
// each text in its stored form (folder entries already with the macro),
// blank-padded to its field. Throws Failure when there are more entries than
// the count can hold or a text is longer than its field: nothing is cut.
QByteArray serializeDefTxt(const std::vector<QString>& entries);
// Writes a whole settings file to `path` safely (temporary file, then
// rename). Throws Failure; the file then stays as it was.
void writeDefTxtFile(const QString& path, const std::vector<QString>& entries);

}  // namespace crv
