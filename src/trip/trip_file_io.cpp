#include "trip/trip_file_io.h"

#include "core/error_report.h"
#include "core/interaction.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "trip/document_lock.h"
#include "trip/safe_file_write.h"
#include "trip/trip_frame.h"
#include "trip/trip_save.h"
#include "trip/trip_text_format.h"
#include "trip/waypoint_line.h"

#include <QFile>
#include <optional>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

QByteArray readFileCapped(const QString& path, qint64 maxBytes)
{
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw failureFromErrno(errno, path);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        throw failureFromErrno(err, path);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw Failure(FailureNo::PathFileAccessError, QStringLiteral("Path/File access error"), path);
    }
    QByteArray out;
    const qint64 cap = maxBytes + 1;   // one byte more tells "too large"
    out.resize(qsizetype(qMin<qint64>(qMax<qint64>(st.st_size, 0), cap)));
    qsizetype got = 0;
    for (;;) {
        if (got == out.size()) {
            if (out.size() >= cap)
                break;
            out.resize(qMin<qsizetype>(qsizetype(cap), out.size() + 65536));
        }
        ssize_t r = ::read(fd, out.data() + got, size_t(out.size() - got));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            int err = errno;
            ::close(fd);
            throw failureFromErrno(err, path);
        }
        if (r == 0)
            break;
        got += r;
    }
    ::close(fd);
    out.truncate(got);
    return out;
}

bool LoadDat(bool TrpInfB, bool withMApData, bool withShipData)
{
    const QString path = ioTripHeader.filePath;
    for (;;) {
        std::exception_ptr failure;
        try {
            ParsedTrip p = parseTripText(readFileCapped(path, maxTripFileBytes), ioTripHeader, path);
            p.header.linkedPath = loadedLinkedPath(p.header.linkedPath);

            // Everything read; now take it over.
            ioTripHeader = std::move(p.header);
            ioTripWaypoints = std::move(p.waypoints);
            if (TrpInfB && p.hasCalcValues) {
                calcSettings.fuelStock = p.fuelStock;
                calcSettings.stockLimit = p.stockLimit;
                calcSettings.specCons = p.specCons;
            }
            if (withShipData)
                applyInfoFields(p.infoFields, &currentShip, nullptr);
            if (withMApData) {
                if (p.infoFields.size() >= 7)   // the line carries a map view
                    tripFrame().rememberMapView();
                applyInfoFields(p.infoFields, nullptr, &mapView);
                tripFrame().redrawMapBase(flatMapView != 0);
            }
            return true;
        } catch (const Failure& f) {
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

namespace {

// Writes the buffer to `path`; with `lock` the new file is locked and its
// number returned. Reports failures; nullopt when the write was given up.
std::optional<uint8_t> writeBuffer(const QString& path, bool lock, uint8_t ownLock)
{
    for (;;) {
        std::exception_ptr failure;
        try {
            if (ioTripHeader.count < 1 || ioTripHeader.count > maxTripWaypoints ||
                size_t(ioTripHeader.count) >= ioTripWaypoints.size())
                throw Failure(FailureNo::InvalidCall,
                              QStringLiteral("A trip file needs 1 to %1 waypoints").arg(maxTripWaypoints), path);
            DocumentHeader stored = ioTripHeader;
            stored.linkedPath = storedLinkedPath(ioTripHeader.linkedPath);
            const QByteArray data = formatTripText(stored, ioTripWaypoints, calcSettings, currentShip, mapView);
            return writeDocumentFile(path, data, lock, ownLock);
        } catch (...) {
            failure = std::current_exception();
        }
        if (reportException(failure, 3610, path) != ErrorReportResult::Retry)
            return std::nullopt;
    }
}

}  // namespace

bool SaveDat(bool SaveAsBackup)
{
    if (!SaveAsBackup && ioTripHeader.filePath.trimmed().isEmpty()) {
        saveTripAs();
        return false;
    }
    const std::optional<uint8_t> lock =
        writeBuffer(ioTripHeader.filePath, !SaveAsBackup, SaveAsBackup ? 0 : ioTripHeader.lockFileNo);
    if (!lock)
        return false;
    if (!SaveAsBackup) {
        releaseDocumentLock(ioTripHeader.lockFileNo);
        ioTripHeader.lockFileNo = *lock;
    }
    ioTripWaypoints.assign(2, TripWaypoint{});
    return true;
}

bool saveTripBufferAsBackup(uint8_t& backupLock)
{
    const std::optional<uint8_t> lock = writeBuffer(ioTripHeader.filePath, true, backupLock);
    if (!lock)
        return false;
    releaseDocumentLock(backupLock);
    backupLock = *lock;
    ioTripWaypoints.assign(2, TripWaypoint{});
    return true;
}

QString setSavedDatP(bool IniiF, int ctF)
{
    const std::vector<TripWaypoint>& w = IniiF ? insertTripWaypoints : tripWaypoints;
    if (ctF < 0 || size_t(ctF) >= w.size())
        return {};
    return formatWaypointLine(w[size_t(ctF)]);
}

}  // namespace crv
