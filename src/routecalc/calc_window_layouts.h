// The two arrangements of the calculation window, kept in files/fBerSets.fil
// of the program folder: two blocks of 47 records of 116 bytes, the first and
// the second layout. A block holds one record per element of the window (any
// order, matched by key) and a closing record with the window's size. The
// file is read whole and checked before anything is applied, so a missing,
// short or lying file leaves the window as it is.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace crv {

// One record: left, top, width, height in twips (for a line X1, Y1, X2, Y2;
// the window's width and height in the closing record), and the element's
// key: its name followed by its index when it is one of an array of like
// elements ("lblFuelc1", "Line17").
struct FormLayoutEntry {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    QString key;
    friend bool operator==(const FormLayoutEntry&, const FormLayoutEntry&) = default;
};

inline constexpr int formLayoutEntryBytes = 116;
inline constexpr int calcWindowElementCount = 46;
inline constexpr int calcLayoutBlockRecords = calcWindowElementCount + 1;
// A window size, position or element size beyond this (about 2.7 m at 96
// dpi) either way is a lying record.
inline constexpr int32_t maxLayoutTwips = 32767 * 15;

// The keys of the window's elements, in the window's own order.
const std::array<QString, calcWindowElementCount>& calcWindowElementKeys();
// Whether a key names a line (Line1 0 .. 7).
bool isLineKey(const QString& key);
// The element a record's key names (blanks around it and case ignored);
// -1 for a key the window does not have.
int calcWindowElementIndex(const QString& key);

// One layout: the element records in file order and the window's size.
struct CalcWindowLayout {
    std::vector<FormLayoutEntry> records;
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    friend bool operator==(const CalcWindowLayout&, const CalcWindowLayout&) = default;
};

// Both blocks, or nullopt when the data holds fewer than two blocks, a
// block's window size is not above 0 (or absurdly large), or a record's
// position or size lies beyond maxLayoutTwips either way.
std::optional<std::array<CalcWindowLayout, 2>> decodeCalcLayouts(const QByteArray& data);
QByteArray encodeCalcLayouts(const std::array<CalcWindowLayout, 2>& layouts);

// Where each element goes (twips, indexed like calcWindowElementKeys), for
// the elements the layout names: records of unknown elements are passed
// over, a later record of the same element wins, and an element with a
// negative width or height keeps its place.
std::array<std::optional<QRect>, calcWindowElementCount> placementsOf(const CalcWindowLayout& layout);

// The delivered layouts: the full window first, the compact one second.
std::array<CalcWindowLayout, 2> deliveredCalcLayouts();

// The window's place inside the frame's client area (pixels): pushed left
// and up until it fits, never beyond the left or top edge. It keeps its size,
// also when that is larger than the area (it then starts at the left or top
// edge); only a window larger than `screen` is cut to it.
QRect keepInsideFrame(const QRect& window, const QSize& area, const QSize& screen);

}  // namespace crv
