/*
 * Turns the program's settings into one binary record and back. The encoder writes the fields in a
 * fixed sequence, and the decoder walks the same sequence as a table of items, so the two must
 * change together. Decoding goes item by item: each is read completely before it is stored in the
 * caller's settings, and the first failure ends the walk with the earlier items kept. Small
 * helpers shared by both directions handle the recent-file lists, the switches and the document
 * headers.
 */
#include "settings/config_file.h"

#include "core/failure.h"
#include "core/ship_record.h"

#include <functional>

namespace crv {

namespace {

// Each entry takes its field even when it is dropped, so the later entries keep their slots and
// the fields after the list keep their place.
void writeRecent(RecordWriter& w, const std::array<QString, recentFileCount>& list)
{
    for (const QString& p : list) {
        // A path of blanks only counts as no path; so does one the field
        // cannot hold whole, which cut would name another file.
        const bool keep = !p.trimmed().isEmpty() && fixedTextFits(p, recentPathWidth);
        w.fixedText(keep ? p : QString(), recentPathWidth);
    }
}

// Trimming makes a field of blanks come back as an empty string, the form the writer gives a
// dropped path.
std::array<QString, recentFileCount> readRecent(RecordReader& r)
{
    std::array<QString, recentFileCount> list;
    for (QString& p : list)
        p = r.fixedText(recentPathWidth).trimmed();
    return list;
}

// No count is written with the flags, so the reader has to ask for the same N.
template <size_t N>
void writeSwitches(RecordWriter& w, const std::array<bool, N>& s)
{
    for (bool b : s)
        w.flag(b);
}

// N can't be deduced from the reader, so the caller names it; the later assignment compiles only
// if it equals the size of the settings' array.
template <size_t N>
std::array<bool, N> readSwitches(RecordReader& r)
{
    std::array<bool, N> s{};
    for (bool& b : s)
        b = r.flag();
    return s;
}

// Takes the header by value, so clearing the flags for storage leaves the caller's open document
// as it was.
DocumentHeader storedHeader(DocumentHeader h)
{
    h.modified = false;
    h.lockFileNo = 0;
    return h;
}

}  // namespace

QByteArray encodeConfig(const ConfigSettings& s)
{
    RecordWriter w;
    w.int16(s.languageOffset);
    w.int16(s.portDatabaseMode);
    writeMapView(w, s.mapView);
    writeMapStyle(w, s.screenMapStyle);
    writeCalcSettings(w, s.calcSettings);
    writeRecent(w, s.recentTrips);
    writeSwitches(w, s.viewSwitches1);
    writeMapStyle(w, s.printMapStyle);
    writeUnitSettings(w, s.unitSettings);
    w.single(s.litmapHeight);
    w.single(s.plotPrintOn);
    w.single(s.plotScale);
    writeDocumentHeader(w, storedHeader(s.tripHeader));
    writeDocumentHeader(w, storedHeader(s.insertTripHeader));
    writeDocumentHeader(w, storedHeader(s.timetableHeader));
    writeShipRecord(w, s.currentShip);
    // Only the first character is stored, matching the one-character read in decodeConfig.
    w.fixedText(s.toolbarIconSize.left(1), 1);
    writeSwitches(w, s.viewSwitches2);
    writeScheduleLeg(w, s.timetableDefaults);
    w.single(s.calcWindowTop);
    w.single(s.calcWindowLeft);
    writeRecent(w, s.recentTimetables);
    return w.data();
}

ConfigReadResult decodeConfig(const QByteArray& data, ConfigSettings& s, int maxItems,
                              const QString& source)
{
    RecordReader r(data, source);
    // Each step reads one item into temporaries and returns the commit.
    using Commit = std::function<void()>;
    // The position in this table is the item's number and must follow the write order in
    // encodeConfig. The commits capture their values by copy because the reading lambda's locals
    // are gone when they run.
    const std::array<std::function<Commit()>, configItemCount> items = {
        [&]() -> Commit { auto v = r.int16(); return [&s, v] { s.languageOffset = v; }; },
        [&]() -> Commit { auto v = r.int16(); return [&s, v] { s.portDatabaseMode = v; }; },
        [&]() -> Commit { auto v = readMapView(r); return [&s, v] { s.mapView = v; }; },
        [&]() -> Commit { auto v = readMapStyle(r); return [&s, v] { s.screenMapStyle = v; }; },
        [&]() -> Commit { auto v = readCalcSettings(r); return [&s, v] { s.calcSettings = v; }; },
        [&]() -> Commit { auto v = readRecent(r); return [&s, v] { s.recentTrips = v; }; },
        [&]() -> Commit { auto v = readSwitches<9>(r); return [&s, v] { s.viewSwitches1 = v; }; },
        [&]() -> Commit { auto v = readMapStyle(r); return [&s, v] { s.printMapStyle = v; }; },
        [&]() -> Commit { auto v = readUnitSettings(r); return [&s, v] { s.unitSettings = v; }; },
        [&]() -> Commit { auto v = r.single(); return [&s, v] { s.litmapHeight = v; }; },
        [&]() -> Commit {
            // Two fields form one item: if the second read fails, neither is stored. Separate
            // statements fix the read order.
            auto on = r.single();
            auto scale = r.single();
            return [&s, on, scale] { s.plotPrintOn = on; s.plotScale = scale; };
        },
        [&]() -> Commit {
            // The flags of an open document are never stored: read as the
            // writer writes them.
            auto a = storedHeader(readDocumentHeader(r));
            auto b = storedHeader(readDocumentHeader(r));
            auto c = storedHeader(readDocumentHeader(r));
            return [&s, a, b, c] { s.tripHeader = a; s.insertTripHeader = b; s.timetableHeader = c; };
        },
        [&]() -> Commit { auto v = readShipRecord(r); return [&s, v] { s.currentShip = v; }; },
        [&]() -> Commit { auto v = r.fixedText(1); return [&s, v] { s.toolbarIconSize = v; }; },
        [&]() -> Commit { auto v = readSwitches<14>(r); return [&s, v] { s.viewSwitches2 = v; }; },
        [&]() -> Commit { auto v = readScheduleLeg(r); return [&s, v] { s.timetableDefaults = v; }; },
        [&]() -> Commit {
            auto top = r.single();
            auto left = r.single();
            return [&s, top, left] { s.calcWindowTop = top; s.calcWindowLeft = left; };
        },
        [&]() -> Commit { auto v = readRecent(r); return [&s, v] { s.recentTimetables = v; }; },
    };

    ConfigReadResult result;
    // A limit below zero reads nothing, and one above the table's size reads all items.
    const int n = std::clamp(maxItems, 0, configItemCount);
    for (int i = 0; i < n; ++i) {
        try {
            // The first call reads, the second commits. If reading item 11 throws a Failure, items
            // 1 to 10 stay applied, itemsRead is 10 and the problem text names item 11.
            items[size_t(i)]()();
            result.itemsRead = i + 1;
        } catch (const Failure& f) {
            result.problem = QStringLiteral("item %1: %2").arg(i + 1).arg(f.text());
            result.failureNo = f.number();
            // Items have no markers to resume at, so nothing after a failed one can be located.
            break;
        }
    }
    return result;
}

}  // namespace crv
