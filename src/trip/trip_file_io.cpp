/*
 * Reads trip files into a document and writes documents back, keeping a stamp of a file's state on
 * disk so that a later save can notice a foreign change. A load parses into temporaries, records
 * the stamp, then fills the caller's document and, as the flags ask, the shared settings, ship and
 * map view. A save compares stamps, formats the text, writes it, swaps the lock and stamps the
 * result. The full forms of both start over while the error report answers Retry; the short forms
 * hand them the shared ioTrip buffer.
 */
#include "trip/trip_file_io.h"

#include "core/error_report.h"
#include "core/file_io.h"
#include "core/interaction.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/path_identity.h"
#include "core/program_wide.h"
#include "core/program_folder.h"
#include "core/rtf.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "trip/document_lock.h"
#include "trip/safe_file_write.h"
#include "trip/trip_frame.h"
#include "trip/trip_save.h"
#include "trip/trip_text_format.h"
#include "trip/waypoint_line.h"

#include <QFile>
#include <QHash>
#include <optional>
#include <vector>
#include <sys/stat.h>

namespace crv {

namespace {

// The linked path as the program uses it / as the file stores it.
QString loadedLinkedPath(const QString& stored) { return expandAppPath(stored); }
QString storedLinkedPath(const QString& path) { return collapseAppPath(path); }

void showWrongFormat(const QString& path)
{
    userInteraction().messageBox(resText(3614) + path + QLatin1Char('\r') + resText(3615),
                                 MsgBox::Critical, resText(3599));
}

// What this program last read or wrote at a path: the file's size,
// modification time and identity on disk.
struct FileStamp {
    qint64 size = -1;
    qint64 modifiedNs = 0;
    quint64 device = 0, inode = 0;
    // All four fields count, so a file swapped in by rename differs through its inode even when
    // size and time match.
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

std::optional<FileStamp> stampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(nativeToInternal(path.trimmed())).constData(), &st) != 0)
        return std::nullopt;
    // The cast comes before the multiplication so that it runs in 64 bits: 5 s and 20 ns give
    // 5000000020.
    return FileStamp{qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     quint64(st.st_dev), quint64(st.st_ino)};
}

QHash<QString, FileStamp>& knownStamps() { return programWideRecord<QHash<QString, FileStamp>>(); }

void rememberFileStamp(const QString& path)
{
    // When stat fails, an earlier entry for this path stays in the table.
    if (const auto s = stampOf(path))
        knownStamps().insert(pathIdentity(path), *s);
}

// Asks whether a file changed by another program is to be replaced.
bool confirmReplacingChangedFile(const QString& path)
{
    // The message is RTF, so the path is escaped; its backslashes would otherwise read as control
    // words. Only answer 0 counts as consent.
    const int16_t answer = showMessage(resText(3968) + QStringLiteral("\\b ") + rtfEscape(path) +
                                           QStringLiteral("\\b0 ") + resText(3969),
                                       QStringLiteral("JJ"), QStringLiteral("NN"), QString(), resText(1000), 1,
                                       QStringLiteral("1"), 3);
    return answer == 0;
}

}  // namespace

bool tripFileChangedOnDisk(const QString& path)
{
    const auto known = knownStamps().constFind(pathIdentity(path));
    if (known == knownStamps().cend())
        return false;
    const auto now = stampOf(path);
    return now && !(*now == *known);
}

bool LoadDat(const QString& path, DocumentHeader& header, std::vector<TripWaypoint>& waypoints, bool TrpInfB,
             bool withMApData, bool withShipData)
{
    for (;;) {
        std::exception_ptr failure;
        try {
            // Parsing works on a copy, so a failed parse leaves the caller's header untouched for
            // the next try.
            DocumentHeader base = header;
            base.filePath = path;
            ParsedTrip p = parseTripText(readWholeFile(path, maxTripFileBytes), base, path);
            p.header.linkedPath = loadedLinkedPath(p.header.linkedPath);

            // Everything read; now take it over.
            rememberFileStamp(path);
            header = std::move(p.header);
            waypoints = std::move(p.waypoints);
            if (TrpInfB && p.hasCalcValues) {
                calcSettings.fuelStock = p.fuelStock;
                calcSettings.stockLimit = p.stockLimit;
                calcSettings.specCons = p.specCons;
            }
            if (withShipData)
                applyInfoFields(p.infoFields, &currentShip, nullptr);
            if (withMApData) {
                // This must run before the mapView fields are overwritten below, or the view to
                // remember would be gone.
                if (p.infoFields.size() >= 7)   // the line carries a map view
                    tripFrame().rememberMapView();
                applyInfoFields(p.infoFields, nullptr, &mapView);
                std::vector<GeoPoint> trip;
                // Waypoints start at index 1 but trip at 0, so trip.size() is the index of the
                // last waypoint copied: with count 3, trip[2] is waypoints[3].
                for (int i = 1; i <= header.count && size_t(i) < waypoints.size(); ++i)
                    trip.push_back({waypoints[size_t(i)].lon, waypoints[size_t(i)].lat});
                // (An empty last waypoint, at 0/0 and not a port, is dropped
                // when the trip is taken over.)
                if (!trip.empty() && trip.back().lon == 0 && trip.back().lat == 0
                    && waypoints[trip.size()].kind != DestinationPoint)
                    trip.pop_back();
                tripFrame().redrawMapBase(flatMapView != 0, std::move(trip));
            }
            return true;
        } catch (const Failure& f) {
            // Content that does not parse as a trip would fail again, so this case offers no
            // retry.
            if (f.number() == FailureNo::TypeMismatch) {
                showWrongFormat(path);
                tripFrame().redrawMapAfterFailedRead();
                return false;
            }
            failure = std::current_exception();
        } catch (...) {
            failure = std::current_exception();
        }
        if (reportException(failure, 3600, path) != ErrorReportResult::Retry) {
            tripFrame().redrawMapAfterFailedRead();
            return false;
        }
    }
}

bool LoadDat(bool TrpInfB, bool withMApData, bool withShipData)
{
    // The path argument refers to ioTripHeader.filePath itself, so taking over the header in the
    // full form also replaces the string behind it.
    return LoadDat(ioTripHeader.filePath, ioTripHeader, ioTripWaypoints, TrpInfB, withMApData, withShipData);
}

bool SaveDat(const QString& path, const DocumentHeader& header, const std::vector<TripWaypoint>& waypoints,
             uint8_t* lock, bool asBackup)
{
    // The question stands before the loop, so a retry after a failed write does not ask again.
    if (!asBackup && tripFileChangedOnDisk(path) && !confirmReplacingChangedFile(path))
        return false;
    for (;;) {
        std::exception_ptr failure;
        try {
            // Index 0 is unused, so count 3 needs at least 4 entries.
            if (header.count < 1 || header.count > maxTripWaypoints || size_t(header.count) >= waypoints.size())
                throw Failure(FailureNo::InvalidCall,
                              QStringLiteral("A trip file needs 1 to %1 waypoints").arg(maxTripWaypoints), path);
            DocumentHeader stored = header;
            stored.linkedPath = storedLinkedPath(header.linkedPath);
            // The whole text is built in memory first; a formatting failure never reaches the
            // file.
            const QByteArray data = formatTripText(stored, waypoints, calcSettings, currentShip, mapView);
            const uint8_t newLock = writeDocumentFile(path, data, lock != nullptr, lock ? *lock : 0);
            if (lock) {
                // Reached only after the write succeeded; if it throws, *lock still holds the old
                // lock.
                releaseDocumentLock(*lock);
                *lock = newLock;
            }
            if (!asBackup)
                rememberFileStamp(path);
            return true;
        } catch (...) {
            failure = std::current_exception();
        }
        if (reportException(failure, 3610, path) != ErrorReportResult::Retry)
            return false;
    }
}

bool SaveDat(bool SaveAsBackup)
{
    if (!SaveAsBackup && ioTripHeader.filePath.trimmed().isEmpty()) {
        saveTripAs();
        // False means only that this call wrote nothing; how Save As ended is not passed on.
        return false;
    }
    if (!SaveDat(ioTripHeader.filePath, ioTripHeader, ioTripWaypoints,
                 SaveAsBackup ? nullptr : &ioTripHeader.lockFileNo, SaveAsBackup))
        return false;
    // The header keeps its count, so the buffer must be refilled before the next save: with count
    // 3, the two entries left here fail the size check.
    ioTripWaypoints.assign(2, TripWaypoint{});
    return true;
}

QString setSavedDatP(bool IniiF, int ctF)
{
    const std::vector<TripWaypoint>& w = IniiF ? insertTripWaypoints : tripWaypoints;
    // The check is against the vector's size, not the trip's count, so index 0 and spare entries
    // behind the last waypoint are formatted too.
    if (ctF < 0 || size_t(ctF) >= w.size())
        return {};
    return formatWaypointLine(w[size_t(ctF)]);
}

}  // namespace crv
