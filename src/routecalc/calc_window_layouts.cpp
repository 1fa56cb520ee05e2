/*
 * Keeps the calculation window's built-in full and compact arrangements and converts layouts
 * between file bytes, twip records and rectangles. The designs table fixes the element numbering:
 * its row order gives the index used by the key list, calcWindowElementIndex and the slots of
 * placementsOf. decodeCalcLayouts and deliveredCalcLayouts both yield a pair with the full layout
 * first, and placementsOf turns either one into rectangles. encodeCalcLayouts writes the field and
 * record order that decodeCalcLayouts reads, so the two must change together.
 */
#include "routecalc/calc_window_layouts.h"

#include "core/record_codec.h"
#include "core/twips.h"

#include <algorithm>

namespace crv {

namespace {

// The delivered arrangements in pixels: the full layout, then the compact
// one; a compact x below 0 puts the element beyond the compact window's
// right edge. For a line the four numbers are its two ends.
struct Design {
    const char* key;
    // The full layout. Line17's 180, 188, 180, 210 is a vertical line from (180, 188) to (180,
    // 210), not a box 180 wide.
    int x, y, w, h;
    // The compact layout. Where cx is -1, cy and the size still serve a box parked outside the
    // window, while a line's remaining numbers go unused.
    int cx, cy, cw, ch;
};

constexpr int fullWidth = 372, fullHeight = 284;
constexpr int compactWidth = 300, compactHeight = 170;

// clang-format off
constexpr Design designs[calcWindowElementCount] = {
    {"lblChange",    344,   4,  24,  18,   272,   4,  24,  18},
    {"cmdFarbstr",   340, 258,  28,  22,   268, 144,  28,  22},
    {"cmdabbrechen", 172, 258,  80,  22,   172, 144,  80,  22},
    {"cmdPause",      88, 258,  80,  22,    88, 144,  80,  22},
    {"cmdStart",       4, 258,  80,  22,     4, 144,  80,  22},
    {"lblFuelc1",    184, 192, 184,  16,   150, 122, 146,  16},
    {"lblDsm",       226,  42, 114,  16,   198,  42,  98,  16},
    {"lblTD1sm",      66, 114, 110,  15,    -1,   0, 110,  15},
    {"lblTD1km",      66, 129, 110,  15,    -1,   0, 110,  15},
    {"lblGD1sm",     246, 114, 122,  15,    -1,   0, 122,  15},
    {"lblGD1km",     246, 129, 122,  15,    -1,   0, 122,  15},
    {"Label14",        4,  88,  44,  16,    -1,   0,  44,  16},
    {"lblStartW",     50,  88, 100,  16,    -1,   0, 100,  16},
    {"Label32",      184,  42,  40,  16,   150,  42,  46,  16},
    {"Label31",        4,  42,  44,  16,     4,  42,  46,  16},
    {"lblGD2km",     246, 167, 122,  15,    -1,   0, 122,  15},
    {"lblGD2sm",     246, 152, 122,  15,   212,  88,  84,  15},
    {"lblTD2km",      66, 167, 110,  15,    -1,   0, 110,  15},
    {"lblTD2sm",      66, 152, 110,  15,    66,  88,  78,  15},
    {"Label60",      184, 114,  60,  30,    -1,   0,  60,  30},
    {"Line17",       180, 188, 180, 210,    -1,   0,  -1,   0},
    {"Line16",         4, 252, 368, 252,    -1,   0,  -1,   0},
    {"Label50",        4, 114,  60,  30,    -1,   0,  60,  30},
    {"lblAirc",       90, 232, 160,  16,    -1,   0, 160,  16},
    {"lblFuelc0",     90, 192,  86,  16,    52, 122,  90,  16},
    {"Label13",        4, 232,  84,  16,    -1,   0,  70,  16},
    {"Label12",        4, 192,  84,  16,     4, 122,  46,  16},
    {"Line15",       180,  64, 180, 106,   146,  64, 146,  84},
    {"Line14",       180, 112, 180, 184,   146,  86, 146, 116},
    {"Line13",         4, 186, 368, 186,     4, 118, 296, 118},
    {"Line12",         4, 148, 368, 148,    -1,   0,  -1,   0},
    {"lblBreite",    226,  68, 100,  16,   198,  66,  98,  16},
    {"lblLänge",      50,  68, 100,  16,    52,  66,  90,  16},
    {"Label11",      184,  68,  40,  16,   150,  66,  46,  16},
    {"Label10",        4,  68,  44,  16,     4,  66,  46,  16},
    {"Line11",         4, 108, 368, 108,     4,  84, 296,  84},
    {"Line10",         4,  62, 368,  62,     4,  62, 296,  62},
    {"lblanz",        50,  42,  60,  16,    52,  42,  60,  16},
    {"Label4",         4,  22,  44,  16,     4,  22,  46,  16},
    {"Label16",        4,   4,  44,  16,     4,   4,  46,  16},
    {"lblnach",       50,  22, 318,  16,    52,  22, 244,  16},
    {"lblVon",        50,   4, 290,  16,    52,   4, 216,  16},
    {"lblFuelc2",     90, 212, 160,  16,    -1,   0, 160,  16},
    {"Label15",        4, 212,  84,  16,    -1,   0,  70,  16},
    {"Label61",      184, 152,  60,  30,   150,  88,  60,  28},
    {"Label51",        4, 152,  60,  30,     4,  88,  60,  28},
};
// clang-format on

int tw(int px) { return pixelsToTwips(px); }

// A record whose position or size lies beyond any window is a lying record:
// each of its four numbers within maxLayoutTwips either way, so that an
// element's far edge is a number too.
bool withinLayoutRange(const FormLayoutEntry& e)
{
    for (int32_t v : {e.left, e.top, e.width, e.height})
        if (v < -maxLayoutTwips || v > maxLayoutTwips)
            return false;
    return true;
}

}  // namespace

const std::array<QString, calcWindowElementCount>& calcWindowElementKeys()
{
    // Built once, on the first call, and handed out by reference afterwards. The keys are read as
    // UTF-8 because "lblLänge" holds a letter outside ASCII.
    static const std::array<QString, calcWindowElementCount> keys = [] {
        std::array<QString, calcWindowElementCount> k;
        for (int i = 0; i < calcWindowElementCount; ++i)
            k[size_t(i)] = QString::fromUtf8(designs[i].key);
        return k;
    }();
    return keys;
}

// The prefix alone decides, and it fits Line10 to Line17 in the table. A new key starting with
// "Line1" would have its four numbers taken as two ends.
bool isLineKey(const QString& key) { return key.startsWith(QLatin1String("Line1"), Qt::CaseInsensitive); }

int calcWindowElementIndex(const QString& key)
{
    // Blanks around the key and its letter case are ignored, so a record still finds its row when
    // it differs only in these. The result is -1 for an unknown key, which placementsOf skips.
    const QString k = key.trimmed();
    const auto& keys = calcWindowElementKeys();
    for (int i = 0; i < calcWindowElementCount; ++i)
        if (keys[size_t(i)].compare(k, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::optional<std::array<CalcWindowLayout, 2>> decodeCalcLayouts(const QByteArray& data)
{
    // Both blocks must be there in full; bytes beyond them are ignored.
    if (data.size() < 2 * calcLayoutBlockRecords * formLayoutEntryBytes)
        return std::nullopt;
    std::array<CalcWindowLayout, 2> out;
    RecordReader r(data, QStringLiteral("fBerSets.fil"));
    // The result is all or nothing: an exception while reading, like a number out of range,
    // rejects both layouts, so a caller never gets a half-filled pair.
    try {
        for (CalcWindowLayout& block : out) {
            for (int i = 0; i < calcLayoutBlockRecords; ++i) {
                FormLayoutEntry e;
                e.left = r.int32();
                e.top = r.int32();
                e.width = r.int32();
                e.height = r.int32();
                e.key = r.fixedText(100).trimmed();
                // The element records come first in a block. What follows them carries the
                // window's size in its width and height; its other fields are read only to move
                // the reader on. Keys are not checked here, so an unknown one stays in the
                // records.
                if (i < calcWindowElementCount) {
                    if (!withinLayoutRange(e))
                        return std::nullopt;
                    block.records.push_back(std::move(e));
                } else {
                    block.windowWidth = e.width;
                    block.windowHeight = e.height;
                }
            }
            // The window's size needs its own check, as withinLayoutRange sees only the element
            // records and would let zero and negative sizes through.
            if (block.windowWidth <= 0 || block.windowHeight <= 0 || block.windowWidth > maxLayoutTwips
                || block.windowHeight > maxLayoutTwips)
                return std::nullopt;
        }
    } catch (...) {
        return std::nullopt;
    }
    return out;
}

QByteArray encodeCalcLayouts(const std::array<CalcWindowLayout, 2>& layouts)
{
    RecordWriter w;
    auto record = [&w](const FormLayoutEntry& e) {
        w.int32(e.left);
        w.int32(e.top);
        w.int32(e.width);
        w.int32(e.height);
        w.fixedText(e.key, 100);
    };
    for (const CalcWindowLayout& block : layouts) {
        // A block has a fixed number of records. Missing ones are filled with a default entry and
        // surplus ones dropped, so that the size record lands where decodeCalcLayouts expects it.
        for (int i = 0; i < calcWindowElementCount; ++i)
            record(size_t(i) < block.records.size() ? block.records[size_t(i)] : FormLayoutEntry{});
        record({0, 0, block.windowWidth, block.windowHeight, QString()});
    }
    return w.data();
}

// Slots follow the designs order, whatever the order of the records, and stay empty where no
// usable record names the element. If a key occurs twice, the later usable record wins.
std::array<std::optional<QRect>, calcWindowElementCount> placementsOf(const CalcWindowLayout& layout)
{
    std::array<std::optional<QRect>, calcWindowElementCount> out;
    for (const FormLayoutEntry& e : layout.records) {
        const int i = calcWindowElementIndex(e.key);
        if (i < 0)
            continue;
        // A line keeps its two ends in the four numbers.
        if (isLineKey(e.key)) {
            // Qt keeps the two corners as given, so topLeft() and bottomRight() return the line's
            // ends; width() and height() would be one more than the difference. This branch comes
            // before the size test because a line's numbers are coordinates, which may be
            // negative.
            out[size_t(i)] = QRect(QPoint(e.left, e.top), QPoint(e.width, e.height));
            continue;
        }
        if (e.width < 0 || e.height < 0)
            continue;
        out[size_t(i)] = QRect(e.left, e.top, e.width, e.height);
    }
    return out;
}

std::array<CalcWindowLayout, 2> deliveredCalcLayouts()
{
    std::array<CalcWindowLayout, 2> out;
    out[0].windowWidth = tw(fullWidth);
    out[0].windowHeight = tw(fullHeight);
    out[1].windowWidth = tw(compactWidth);
    out[1].windowHeight = tw(compactHeight);
    for (const Design& d : designs) {
        const QString key = QString::fromUtf8(d.key);
        out[0].records.push_back({tw(d.x), tw(d.y), tw(d.w), tw(d.h), key});
        // Every element gets a record in the compact layout too, so both blocks hold the same keys
        // in the same order.
        if (d.cx >= 0) {
            out[1].records.push_back({tw(d.cx), tw(d.cy), tw(d.cw), tw(d.ch), key});
        } else if (isLineKey(key)) {
            // Beyond the compact window: both ends to the right of it.
            out[1].records.push_back({tw(compactWidth + 50), 0, tw(compactWidth + 50), 0, key});
        } else {
            // Parked at 300 + 50 = 350 pixels, past the compact window's right edge, with its own
            // height position and size kept.
            out[1].records.push_back({tw(compactWidth + 50), tw(d.cy), tw(d.cw), tw(d.ch), key});
        }
    }
    return out;
}

QRect keepInsideFrame(const QRect& window, const QSize& area, const QSize& screen)
{
    QRect r = window;
    // The layout keeps its size; only what would not fit on the screen is cut.
    r.setWidth(std::clamp(r.width(), 1, std::max(screen.width(), 1)));
    // The inner max keeps the upper bound at 1 or more, since std::clamp is undefined when its
    // bounds are reversed, as an empty screen size would make them.
    r.setHeight(std::clamp(r.height(), 1, std::max(screen.height(), 1)));
    // QRect::right() is left + width - 1, hence the + 1. A window 372 wide at 900 in an area of
    // 1000 would end at 1272 and moves to 628.
    if (r.right() + 1 > area.width())
        r.moveLeft(area.width() - r.width());
    if (r.bottom() + 1 > area.height())
        r.moveTop(area.height() - r.height());
    // The left and top edges are settled last so that they win when the area is smaller than the
    // window: in an area 300 wide, a window of 372 is first moved to -72, then back to 0, and
    // sticks out on the right instead.
    if (r.left() < 0)
        r.moveLeft(0);
    if (r.top() < 0)
        r.moveTop(0);
    return r;
}

}  // namespace crv
