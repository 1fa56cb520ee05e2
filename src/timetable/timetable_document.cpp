/*
 * Moves the open timetable between the shared globals and a self-contained content value, which
 * the file format code can write or fill. Gathering copies the globals into such a value; reading
 * builds one from bytes, and a separate step then moves it into the globals. The undo uses both
 * directions: its writer gathers and formats, its reader parses, takes over and then refreshes the
 * loaded windows. Legs and fuel rows start at index 1, with record 0 as a filler.
 */
#include "timetable/timetable_document.h"

#include "core/failure.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "timetable/timetable_old_text.h"
#include "timetable/timetable_windows.h"
#include "trip/timetable_undo.h"

namespace crv {

TimetableFileContent currentTimetableContent()
{
    TimetableFileContent c;
    c.header = timetableHeader;
    // Collapsed in the copy only, so the shared header keeps its expanded path.
    c.header.linkedPath = collapseAppPath(timetableHeader.linkedPath);
    const int count = std::max<int>(timetableHeader.count, 0);
    c.legs.assign(size_t(count) + 1, ScheduleLeg{});
    // If the shared list is shorter than the count, the legs it lacks stay blank.
    for (int i = 1; i <= count && size_t(i) < timetableLegs.size(); ++i)
        c.legs[size_t(i)] = timetableLegs[size_t(i)];
    // With no timetable open the shared count is -1; it goes out as 0, since formatTimetableFile
    // throws on a negative count.
    c.header.count = int16_t(count);
    c.hasFuelPart = fuelTableHeader.count > -1;
    if (c.hasFuelPart) {
        c.fuelHeader = fuelTableHeader;
        const int rows = fuelTableHeader.count;
        c.fuelRows.assign(size_t(rows) + 1, FuelRow{});
        for (int i = 1; i <= rows && size_t(i) < fuelRows.size(); ++i)
            c.fuelRows[size_t(i)] = fuelRows[size_t(i)];
        c.generatorOptions = generatorOptions;
        c.boilerOptions = boilerOptions;
        c.ship = currentShip;
    }
    return c;
}

TimetableFileContent readTimetableBytes(const QByteArray& bytes, const QString& path, float openMode,
                                        const DocumentHeader& base)
{
    TimetableFileContent c;
    switch (timetableFormatOf(bytes)) {
    case TimetableFormat::Version41:
        c = parseTimetableBinary(bytes, false, path);
        break;
    case TimetableFormat::Version40:
        c = parseTimetableBinary(bytes, true, path);
        c.header.colWidths = movedVersion40Widths(c.header.colWidths);
        break;
    case TimetableFormat::OldText: {
        OldTimetableText old = parseOldTimetableText(bytes, base, path);
        c.header = std::move(old.header);
        c.legs = std::move(old.legs);
        break;
    }
    }
    // Set after the switch because each branch replaces the whole header, and earlier values would
    // be lost.
    c.header.filePath = path;
    // A file read is unchanged, its fuel table too (the file keeps the flag
    // the table had when it was saved).
    c.header.modified = false;
    c.fuelHeader.modified = false;
    c.header.openMode = openMode;
    c.header.lockFileNo = 0;
    c.header.linkedPath = expandAppPath(c.header.linkedPath);
    return c;
}

void takeOverTimetable(TimetableFileContent content)
{
    timetableHeader = std::move(content.header);
    timetableLegs = std::move(content.legs);
    // Keeps record 1 in place even for a timetable without legs.
    if (timetableLegs.size() < 2)
        timetableLegs.resize(2);
    if (content.hasFuelPart) {
        fuelTableHeader = std::move(content.fuelHeader);
        fuelRows = std::move(content.fuelRows);
        if (fuelRows.size() < 2)
            fuelRows.resize(2);
        generatorOptions = content.generatorOptions;
        boilerOptions = content.boilerOptions;
        currentShip = std::move(content.ship);
    }
}

// The header's other members, such as path and lock number, and the fuel globals are left alone.
void clearTimetable()
{
    timetableHeader.count = -1;
    timetableLegs.assign(2, ScheduleLeg{});
}

void installTimetableSnapshots()
{
    TimetableSnapshotIo& io = timetableSnapshotIo();
    // A Failure, for instance from a count that does not match its records, becomes an empty
    // result instead of passing into the undo.
    io.save = []() -> std::optional<QByteArray> {
        try {
            return formatTimetableFile(currentTimetableContent());
        } catch (const Failure&) {
            return std::nullopt;
        }
    };
    io.load = [](const QByteArray& bytes) {
        try {
            TimetableFileContent c = readTimetableBytes(bytes, timetableHeader.filePath, timetableHeader.openMode,
                                                        timetableHeader);
            // The snapshot replaces the content; the document keeps its file and lock.
            c.header.lockFileNo = timetableHeader.lockFileNo;
            // Must follow the read, which clears the flag; a restored snapshot counts as a change.
            c.header.modified = true;
            // Reached only after the parse has succeeded, so a snapshot that throws is never taken
            // over.
            takeOverTimetable(std::move(c));
        } catch (const Failure&) {
            return false;
        }
        TimetableWindows& w = timetableWindows();
        if (w.timetableLoaded() && w.refreshView)
            w.refreshView();
        if (w.fuelLoaded() && w.refreshFuel)
            w.refreshFuel();
        return true;
    };
}

}  // namespace crv
