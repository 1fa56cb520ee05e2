#include "trip/trip_save.h"

#include "core/path_identity.h"
#include "core/def_txt.h"
#include "core/error_report.h"
#include "core/file_command_state.h"
#include "core/interaction.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_folder.h"
#include "core/strings.h"

#include <QFileInfo>
#include "trip/document_lock.h"
#include "trip/trip_backup.h"
#include "trip/file_command_helpers.h"
#include "trip/recent_files.h"
#include "trip/trip_file_io.h"
#include "trip/trip_frame.h"
#include "trip/trip_peers.h"

namespace crv {

namespace {

DocumentHeader& headerOf(SaveTarget t) { return t == SaveTarget::Trip ? tripHeader : insertTripHeader; }
std::vector<TripWaypoint>& waypointsOf(SaveTarget t)
{
    return t == SaveTarget::Trip ? tripWaypoints : insertTripWaypoints;
}

// Keeps the backup away from the trip file buffer while a save uses it, and
// puts the previous state back on every way out.
class BufferGuard {
public:
    BufferGuard() : previous_(tripBufferInUse) { tripBufferInUse = true; }
    ~BufferGuard() { tripBufferInUse = previous_; }

private:
    bool previous_;
};

// Writes the target to its own file; true when the file was written.
bool writeTarget(SaveTarget target)
{
    DocumentHeader& h = headerOf(target);
    std::vector<TripWaypoint>& w = waypointsOf(target);
    TripFrame& frame = tripFrame();
    frame.setStatusText(resText(1344) + h.filePath + resText(1371));
    tripPeers().storeColumnWidths(target == SaveTarget::InsertTrip, h);
    for (int16_t& c : h.colWidths)
        c = qMin<int16_t>(c, 30000);

    BufferGuard guard;
    uint8_t lock = h.lockFileNo;
    if (!SaveDat(h.filePath, h, w, &lock, false)) {
        frame.setStatusText(QString());   // not saved: the saving notice goes
        return false;
    }
    h.modified = false;
    h.lockFileNo = lock;
    if (target == SaveTarget::Trip)
        dropTripBackup();

    if (target == SaveTarget::Trip &&
        (isInRouteFolder(h.filePath, 24) || isInRouteFolder(h.filePath, 25) || isInRouteFolder(h.filePath, 26))) {
        releaseDocumentLock(h.lockFileNo);   // route files are not kept locked
        tripPeers().refreshDatabaseLists();
    }
    frame.refreshCommandState();
    frame.setStatusText(QString());
    return true;
}

// A trip without waypoints cannot be saved: says so and returns false,
// before any dialog.
bool refuseEmptyTrip(const DocumentHeader& h)
{
    if (h.count >= 1)
        return true;
    userInteraction().messageBox(resText(3967), MsgBox::OkOnly | MsgBox::Exclamation, resText(1000));
    return false;
}

// The name the dialog proposes: when the folder holds a file whose name
// differs from it only in case (and none of exactly that name), that file's
// own name, so that saving replaces it instead of adding a second file.
QString existingSpelling(const QString& path)
{
    if (path.trimmed().isEmpty() || QFileInfo::exists(nativeToInternal(path.trimmed())))
        return path;
    const QString onDisk = findPathIgnoringCase(path.trimmed());
    return QFileInfo(onDisk).isFile() ? onDisk : path;
}

}  // namespace

bool isBackupCopyPath(const QString& path)
{
    return getFileName(path).startsWith(QStringLiteral("~$")) &&
           isInFolder(path, addBackslash(programFolder()) + QStringLiteral("Temporary"));
}

QString backupOriginalPath(const QString& path)
{
    return joinPath(programFolder(), getFileName(path).mid(2));
}

bool isInRouteFolder(const QString& path, int entry)
{
    const QString folder = getDefTxt(int16_t(entry)).trimmed();
    if (folder.isEmpty())
        return false;
    return isInFolder(path, folder);
}

SaveTarget saveCommandTarget()
{
    TripFrame& frame = tripFrame();
    if (frame.isInsertTripManagerActive() && insertTripHeader.count >= 0)
        return SaveTarget::InsertTrip;
    if (tripHeader.count < 0 && frame.isInsertTripManagerLoaded() && insertTripHeader.count >= 0)
        return SaveTarget::InsertTrip;
    return SaveTarget::Trip;
}

SaveTarget saveAsCommandTarget()
{
    // The inserted trip while it is open and its trip manager is the active
    // window (or the insert-from save mode is on): Save As acts on the
    // document the user works in, as the save command does.
    if (insertTripHeader.count >= 0 && (insertSaveMode || tripFrame().isInsertTripManagerActive()))
        return SaveTarget::InsertTrip;
    return SaveTarget::Trip;
}

bool saveTripTarget(SaveTarget target)
{
    // What is typed into a cell belongs to the trip that is saved.
    if (!tripPeers().takeOpenEdits())
        return false;
    endMapInsertMode();
    BufferGuard guard;
    DocumentHeader& h = headerOf(target);
    if (h.count < 0)
        return false;   // nothing open to save
    if (!refuseEmptyTrip(h))
        return false;
    if (h.filePath.trimmed().isEmpty())
        return saveTripAsTarget(target);
    if (target == SaveTarget::Trip && isBackupCopyPath(h.filePath))
        return saveTripAsTarget(target);
    return writeTarget(target);
}

void saveTrip()
{
    runFileCommand(3610, ioTripHeader.filePath, [] { saveTripTarget(saveCommandTarget()); });
}

bool saveTripAsTarget(SaveTarget target, const QString& proposedPath)
{
    if (!tripPeers().takeOpenEdits())
        return false;
    endMapInsertMode();
    DocumentHeader& h = headerOf(target);
    if (h.count < 0 || !refuseEmptyTrip(h))
        return false;
    TripFrame& frame = tripFrame();
    if (target == SaveTarget::Trip) {
        for (int entry : {25, 24}) {
            if (isInRouteFolder(h.filePath, entry)) {
                // The changes count as saved only when the route file was
                // written; a cancelled or failed route save keeps them marked.
                if (!tripPeers().saveWholeTripAsRoute(entry))
                    return false;
                tripHeader.modified = false;
                return true;
            }
        }
    }

    // Propose the path; a trip recovered from a backup copy, which has no
    // file yet, its own proposal; a restored backup copy its original name
    // in the program folder. Nothing changes until a file has been chosen.
    QString proposed = !proposedPath.isEmpty()   ? proposedPath
                       : !h.filePath.isEmpty()   ? h.filePath
                                                 : h.proposedPath;
    if (target == SaveTarget::Trip && isBackupCopyPath(proposed))
        proposed = backupOriginalPath(proposed);
    proposed = existingSpelling(proposed);

    FileDialogRequest req;
    req.title = resText(target == SaveTarget::Trip ? 1474 : 1475);
    req.directory = getFolder(proposed);
    if (req.directory.trimmed().isEmpty())
        req.directory = programFolder();
    if (!pathExists(req.directory, true, false))
        req.directory = getDefTxt(DefTxtEntry::TripFolder);
    req.fileName = getFileName(proposed);
    req.filters = dialogFilters(resText(1476));
    req.overwritePrompt = true;
    req.defaultSuffix = QStringLiteral("dat");
    const std::optional<QString> chosen = userInteraction().saveFileName(req);
    if (!chosen || chosen->trimmed().isEmpty())
        return false;

    const QString oldPath = h.filePath;
    h.filePath = withDefaultSuffix(*chosen, req.defaultSuffix);
    if (!writeTarget(target)) {
        h.filePath = oldPath;   // the trip keeps its own file (and lock)
        return false;
    }
    h.proposedPath.clear();   // the trip has its file now
    const QString name = getFileName(h.filePath);
    if (target == SaveTarget::InsertTrip) {
        frame.setInsertTripManagerCaption(resText(1341) + name);
        return true;
    }
    frame.setMapCaption(h.filePath);
    if (frame.isTripManagerLoaded())
        frame.showTripManagerCaption(resText(1345) + name);
    frame.tripOpenedMenus();
    pushRecentFile(h.filePath, recentTrips);
    frame.refreshCommandState();
    return true;
}

void saveTripAs()
{
    runFileCommand(3610, QString(), [] { saveTripAsTarget(saveAsCommandTarget()); });
}

}  // namespace crv
