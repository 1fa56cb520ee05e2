/*
 * Opens, saves, creates, edits and updates the timetable held in the shared timetableHeader and
 * timetableLegs, and works out which of its menu items are enabled. Opening reads a file into
 * separate content first, then locks it and swaps it in; saving formats the current content and
 * exchanges the old lock for a new one. Creating and updating rebuild the legs from the trip and
 * then run the leg wizard, which reports a cancel through a negative timetableHeader.count.
 * Windows are reached through callbacks in timetableWindows(), which are tested before the call
 * because they may be unset.
 */
#include "timetable/timetable_commands.h"

#include "core/rtf.h"
#include "core/def_txt.h"
#include "core/error_report.h"
#include "core/failure.h"
#include "core/file_command_state.h"
#include "core/file_io.h"
#include "core/interaction.h"
#include "core/message.h"
#include "core/message_joint.h"
#include "core/module1_helpers.h"
#include "core/path_identity.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_numbers.h"
#include "timetable/timetable_build.h"
#include "timetable/timetable_document.h"
#include "timetable/timetable_windows.h"
#include "trip/document_lock.h"
#include "trip/file_command_helpers.h"
#include "trip/file_menu.h"
#include "trip/recent_files.h"
#include "trip/safe_file_write.h"
#include "trip/save_prompt.h"
#include "trip/timetable_undo.h"
#include "trip/trip_backup.h"
#include "trip/trip_frame.h"
#include "trip/trip_open.h"
#include "trip/trip_peers.h"
#include "trip/trip_properties.h"
#include "trip/trip_save.h"

#include <QFileInfo>
#include <cmath>

namespace crv {

namespace {

void showTimetableFormatError(const QString& path)
{
    userInteraction().messageBox(resText(3614) + path + QLatin1Char('\r') + resText(3615), MsgBox::Critical,
                                 resText(3599));
}

// Closes the timetable as its window does: the window's own close (which may
// keep it open), else the lock released and the document emptied.
bool closeOpenTimetable()
{
    TimetableWindows& w = timetableWindows();
    if (w.timetableLoaded()) {
        if (w.close)
            w.close();
        // A window still loaded after its close was kept open, so the document and its lock must
        // stay as they are and the caller has to stop.
        if (w.timetableLoaded())
            return false;
    }
    releaseDocumentLock(timetableHeader.lockFileNo);
    timetableHeader.modified = false;
    dropTimetableBackup();
    clearTimetable();
    return true;
}

// The folder a dialog starts in: the path's folder when it exists, else the
// timetables folder.
QString dialogFolder(const QString& path)
{
    const QString folder = nativeToInternal(getFolder(path));
    if (!folder.trimmed().isEmpty() && pathExists(folder, true, false))
        return folder;
    return nativeToInternal(getDefTxt(DefTxtEntry::TimetableFolder));
}

std::optional<QString> askOpenPath(const QString& proposedPath)
{
    const QString proposed = proposedPath.trimmed().isEmpty() ? timetableHeader.filePath : proposedPath;
    FileDialogRequest req;
    req.title = resText(1444);
    req.directory = dialogFolder(proposed);
    req.fileName = getFileName(proposed);
    req.filters = dialogFilters(resText(1445));
    const std::optional<QString> chosen = userInteraction().openFileName(req);
    if (!chosen || chosen->trimmed().isEmpty())
        return std::nullopt;
    return chosen;
}

// FormatError has been shown to the user already. Failed means the user did not choose to retry.
// NotFound covers any Failure other than a type mismatch when quietMissing is set, not just a
// missing file, and is reported to nobody.
enum class ReadOutcome { Read, FormatError, Failed, NotFound };

// Reads and checks the whole file before anything changes.
ReadOutcome readTimetableFile(const QString& path, float mode, TimetableFileContent& out, bool quietMissing)
{
    for (;;) {
        std::exception_ptr failure;
        try {
            const QByteArray bytes = readWholeFile(path, maxTimetableFileBytes);
            out = readTimetableBytes(bytes, path, mode, timetableHeader);
            return ReadOutcome::Read;
        } catch (const Failure& f) {
            if (f.number() == FailureNo::TypeMismatch) {
                showTimetableFormatError(path);
                return ReadOutcome::FormatError;
            }
            if (quietMissing)
                return ReadOutcome::NotFound;
            // The exception is kept and reported after the handler has ended, because
            // reportException asks the user and a Retry goes round the loop again.
            failure = std::current_exception();
        } catch (...) {
            failure = std::current_exception();
        }
        if (reportException(failure, 3616, path) != ErrorReportResult::Retry)
            return ReadOutcome::Failed;
    }
}

// The timetable's window and its fuel window (and their Window-menu items)
// name the timetable's file.
void showTimetableCaptions()
{
    const QString name = getFileName(timetableHeader.filePath);
    TimetableWindows& w = timetableWindows();
    if (w.setCaption)
        w.setCaption(resText(1342) + name);
    if (w.fuelLoaded() && w.setFuelCaption)
        w.setFuelCaption(resText(3300) + QStringLiteral(": ") + name);
}

void showOpenedWindows(bool hadFuelRows)
{
    TimetableWindows& w = timetableWindows();
    if (w.timetableLoaded()) {
        if (w.refreshView)
            w.refreshView();
    } else if (w.show) {
        w.show();
    }
    if (hadFuelRows && fuelTableHeader.count > 0) {
        if (w.fuelLoaded()) {
            if (w.refreshFuel)
                w.refreshFuel();
        } else if (w.showFuel) {
            w.showFuel();
        }
    }
}

}  // namespace

// The order is: settle the open timetable, find a path, read the file, lock it, swap the content
// in, then bring windows and lists up to date. A snapshot replaces the content in place, so it
// skips the closing, the lock, the undo reset and the recent list. timetableHeader.openMode must
// be set before the call.
TimetableOpenResult openTimetable(const QString& givenPath, const QString& proposedPath)
{
    float mode = timetableHeader.openMode;
    const bool snapshot = mode == OpenSnapshot;
    if (!snapshot) {
        if (timetableWindows().timetableLoaded() && !closeOpenTimetable())
            return TimetableOpenResult::Stopped;
        // closeOpenTimetable asks nothing when no window is loaded and would drop the changes, so
        // the question is put here first.
        if (timetableHeader.count > 0 && timetableChangesUnsaved()) {
            askSaveChanges(PromptTimetable, false);
            if (savePromptStops())
                return TimetableOpenResult::Stopped;
        }
        if (timetableHeader.count >= 0)
            closeOpenTimetable();
        if (mode == OpenLinked && tripHeader.count > 0 && !tripHeader.linkedPath.trimmed().isEmpty())
            timetableHeader.filePath = tripHeader.linkedPath;
    }

    QString path;
    if (mode == OpenLinked || mode == OpenRecovery || snapshot)
        path = timetableHeader.filePath;
    else if (!givenPath.isEmpty())
        path = givenPath;
    // The file is read into this local content, so a file that fails to parse cannot leave a
    // half-filled timetable behind.
    TimetableFileContent content;
    for (;;) {
        if (path.trimmed().isEmpty()) {
            const std::optional<QString> chosen = askOpenPath(proposedPath);
            if (!chosen)
                return TimetableOpenResult::Cancelled;
            path = *chosen;
            // From here the file is the user's own choice: a failed read is now reported, where a
            // linked file would quietly lead back to the dialog.
            mode = mode == OpenLinked ? OpenNormal : mode;
        }
        const bool noDialogMode = mode == OpenLinked;
        const ReadOutcome r = readTimetableFile(path, timetableHeader.openMode, content, noDialogMode);
        if (r == ReadOutcome::Read)
            break;
        if (r == ReadOutcome::NotFound && noDialogMode) {
            // A linked or command-line timetable that cannot be read: the dialog
            // in its folder.
            timetableHeader.openMode = OpenNormal;
            mode = OpenNormal;
            // With an empty proposedPath, askOpenPath takes its folder and file name from this
            // header path; the cleared `path` is what makes the next pass ask.
            timetableHeader.filePath = path;
            path.clear();
            continue;
        }
        // The old timetable was closed above, so a failed open ends with an empty document. A
        // failed snapshot leaves the current one as it is.
        if (!snapshot)
            clearTimetable();
        return TimetableOpenResult::Failed;
    }

    uint8_t lock = 0;
    if (!snapshot) {
        // The lock is taken before the content is swapped in, so a timetable whose lock was
        // refused does not become the open document.
        for (;;) {
            std::exception_ptr failure;
            try {
                lock = lockDocumentFile(path);
                break;
            } catch (...) {
                failure = std::current_exception();
            }
            if (reportException(failure, 3616, path) != ErrorReportResult::Retry) {
                clearTimetable();
                return TimetableOpenResult::Failed;
            }
        }
    }
    // Read now, because the next lines move `content` away.
    const bool hadFuelRows = content.hasFuelPart;
    content.header.lockFileNo = lock;
    takeOverTimetable(std::move(content));
    showOpenedWindows(hadFuelRows);
    // A newly opened file has no undo steps of its own, while a snapshot leaves the undo list as
    // it stands.
    if (!snapshot) {
        clearTimetableUndo();
        if (timetableWindows().arrangeStandard)
            timetableWindows().arrangeStandard();
    }
    // Snapshots and backup copies are working files, not for the recent list.
    if (!snapshot && mode != OpenRecovery)
        pushRecentFile(timetableHeader.filePath, recentTimetables);
    tripFrame().refreshCommandState();
    return TimetableOpenResult::Opened;
}

bool saveTimetable()
{
    const QString path = timetableHeader.filePath;
    // saveTimetableAs calls back into this function once it has put a path in the header.
    if (path.trimmed().isEmpty())
        return saveTimetableAs() == SaveAsResult::Saved;
    // A backup copy is not saved over itself. The original's path is proposed instead, and the
    // copy's path comes back if the dialog is cancelled or the save fails.
    if (isBackupCopyPath(path)) {
        timetableHeader.filePath = backupOriginalPath(path);
        if (saveTimetableAs() == SaveAsResult::Saved)
            return true;
        timetableHeader.filePath = path;
        return false;
    }
    TripFrame& frame = tripFrame();
    frame.setStatusText(resText(1342) + path + resText(1371));
    TimetableWindows& w = timetableWindows();
    if (w.timetableLoaded() && w.storeColumnWidths)
        w.storeColumnWidths();
    for (;;) {
        std::exception_ptr failure;
        try {
            const QByteArray data = formatTimetableFile(currentTimetableContent());
            // The write is given the lock held so far and returns the new one. The old lock is
            // released after that, so a write that throws leaves the lock number, the modified
            // flags and the backup untouched for a retry.
            const uint8_t newLock = writeDocumentFile(path, data, true, timetableHeader.lockFileNo);
            releaseDocumentLock(timetableHeader.lockFileNo);
            timetableHeader.lockFileNo = newLock;
            timetableHeader.modified = false;
            fuelTableHeader.modified = false;
            dropTimetableBackup();
            showTimetableCaptions();
            frame.setStatusText(QString());
            return true;
        } catch (...) {
            failure = std::current_exception();
        }
        if (reportException(failure, 3617, path) != ErrorReportResult::Retry) {
            frame.setStatusText(QString());
            return false;
        }
    }
}

// The chosen path goes into the header before saving because saveTimetable reads its target from
// there; a failed save puts the old path back. Cancelled and Failed are kept apart, though
// saveTimetable treats both as not saved.
SaveAsResult saveTimetableAs()
{
    QString proposed = timetableHeader.filePath;
    if (isBackupCopyPath(proposed))
        proposed = backupOriginalPath(proposed);
    FileDialogRequest req;
    req.title = resText(1455);
    req.directory = dialogFolder(proposed);
    req.fileName = getFileName(proposed);
    req.filters = dialogFilters(resText(1456));
    req.overwritePrompt = true;
    req.defaultSuffix = QStringLiteral("FPL");
    const std::optional<QString> chosen = userInteraction().saveFileName(req);
    if (!chosen || chosen->trimmed().isEmpty())
        return SaveAsResult::Cancelled;
    const QString oldPath = timetableHeader.filePath;
    timetableHeader.filePath = withDefaultSuffix(*chosen, req.defaultSuffix);
    if (!saveTimetable()) {
        timetableHeader.filePath = oldPath;
        return SaveAsResult::Failed;
    }
    return SaveAsResult::Saved;
}

void saveRecoveredTimetable(const QString& proposedPath)
{
    timetableHeader.filePath = proposedPath;
    showTimetableCaptions();
    saveTimetableAs();
}

// Writes a copy and leaves the header alone: the document stays modified and keeps its own lock. A
// Failure gives false without a message; other exceptions pass through to the caller.
bool saveTimetableBackup(const QString& path)
{
    try {
        writeDocumentFile(path, formatTimetableFile(currentTimetableContent()), false, 0);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

// In OpenRecovery mode openTimetable takes its path from the header, not from its argument, so
// both are set first. The former mode is put back whether or not the open succeeded.
bool openTimetableForRecovery(const QString& path)
{
    const float mode = timetableHeader.openMode;
    timetableHeader.openMode = OpenRecovery;
    timetableHeader.filePath = path;
    const bool opened = openTimetable() == TimetableOpenResult::Opened;
    timetableHeader.openMode = mode;
    return opened;
}

void printTimetable()
{
    TimetableWindows& w = timetableWindows();
    if (w.timetableLoaded() && w.print)
        w.print();
}

// The text after the last dot is replaced: "A.B.xyz" becomes "A.B.FPL". A name without a dot is
// kept as it is, with no suffix added.
QString proposedTimetablePath(const QString& tripPath, const QString& folder)
{
    QString name = getFileName(tripPath);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name = name.left(dot) + QStringLiteral(".FPL");
    return joinPath(folder, name);
}

namespace {

// A cancel can also arrive as this marker in the title, so newTimetable tests for it besides the
// dialog's return value.
bool propertiesCancelled(const DocumentHeader& h)
{
    return h.title.compare(QLatin1String("@}\\@"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// The header is filled from the trip, the legs are built, then the properties dialog, the leg
// wizard and the save dialog follow. Stopping at any step before the save empties the timetable;
// cancelling the save keeps it open without a path.
void newTimetable()
{
    runFileCommand(3608, resText(3609), [] {
        if (timetableWindows().timetableLoaded() && !closeOpenTimetable())
            return;
        DocumentHeader& h = timetableHeader;
        h.title = tripHeader.title;
        h.description = tripHeader.description;
        h.filePath = tripHeader.filePath;
        // The timetable's own link names the trip it is made from (the
        // trip's link names a timetable); the leg wizard's caption shows it.
        h.linkedPath = tripHeader.filePath;
        h.openMode = OpenNormal;
        h.fuelUnit = tripHeader.fuelUnit;
        h.speedUnit = tripHeader.speedUnit;
        h.distUnit = tripHeader.distUnit;
        h.density = tripHeader.density;
        h.spare = tripHeader.spare;
        h.modified = false;
        h.lockFileNo = 0;
        tripFrame().setBusy(true);
        const bool built = buildTimetable();
        tripFrame().setBusy(false);
        if (!built) {
            clearTimetable();
            return;
        }
        h.filePath = proposedTimetablePath(tripHeader.filePath, getDefTxt(DefTxtEntry::TimetableFolder));
        propertiesHeader = h;
        if (!tripPeers().editProperties(propertiesHeader) || propertiesCancelled(propertiesHeader)) {
            clearTimetable();
            return;
        }
        // The dialog's copy replaces the whole header, so the leg count from the build is held
        // aside and put back.
        const int16_t count = h.count;
        h = propertiesHeader;
        h.count = count;
        currentLeg = 1;
        if (TimetableWindows& w = timetableWindows(); w.runLegWizard)
            w.runLegWizard();
        // The wizard was cancelled, and the new timetable is dropped before the trip has been
        // marked as changed.
        if (h.count < 0) {
            clearTimetable();
            return;
        }
        // Set again because the dialog's copy has replaced the header since the first assignment.
        h.linkedPath = tripHeader.filePath;
        h.modified = true;
        tripHeader.modified = true;
        // The trip names the file the timetable was saved under; a cancelled
        // save leaves the trip's link as it was.
        if (saveTimetableAs() == SaveAsResult::Saved) {
            tripHeader.linkedPath = h.filePath;
        } else {
            // Without a path the next save asks for a name, and the flag marks the timetable as
            // still unsaved.
            h.filePath.clear();
            h.modified = true;
        }
        TimetableWindows& w = timetableWindows();
        if (w.show)
            w.show();
        if (w.arrangeStandard)
            w.arrangeStandard();
        tripFrame().refreshCommandState();
    });
}

// Runs the wizard on the shared legs from leg 1. On a cancel the header and legs are put back from
// local copies and the snapshot pushed here is taken off the undo list again. Callers learn of the
// cancel from the return value and from actionCancelled, which stays set.
bool editTimetable()
{
    const DocumentHeader header = timetableHeader;
    const std::vector<ScheduleLeg> legs = timetableLegs;
    pushTimetableSnapshot();
    currentLeg = 1;
    if (TimetableWindows& w = timetableWindows(); w.runLegWizard)
        w.runLegWizard();
    if (timetableHeader.count == -1) {
        timetableHeader = header;
        timetableLegs = legs;
        actionCancelled = true;
        popSnapshot(fpUndoFiles(), true);
        return false;
    }
    actionCancelled = false;
    TimetableWindows& w = timetableWindows();
    if (w.timetableLoaded() && w.refreshView)
        w.refreshView();
    return true;
}

namespace {

bool sameFollowingLeg(const std::vector<ScheduleLeg>& a, int ai, int acount, const std::vector<ScheduleLeg>& b,
                      int bi, int bcount)
{
    // The last record has no following leg.
    if (ai >= acount || bi >= bcount)
        return false;
    // A record holds the distance of the leg arriving at its port, so the leg leaving port ai is
    // found in record ai + 1.
    return a[size_t(ai + 1)].legDist == b[size_t(bi + 1)].legDist;
}

// Carries the user's times (and, for an unchanged leg, its computed values)
// from the old records to the rebuilt ones.
void carryOver(std::vector<ScheduleLeg>& fresh, int freshCount, const std::vector<ScheduleLeg>& old, int oldCount)
{
    // Each old record serves one new record at most. With ports A, B, A before and after, the
    // first A takes record 1 and the second finds it used and takes record 3, so the two calls
    // keep their own times.
    std::vector<bool> used(size_t(oldCount) + 1, false);
    for (int i = 1; i <= freshCount; ++i) {
        ScheduleLeg& n = fresh[size_t(i)];
        for (int j = 1; j <= oldCount; ++j) {
            if (used[size_t(j)])
                continue;
            const ScheduleLeg& o = old[size_t(j)];
            const bool sameName = n.portName.trimmed().compare(o.portName.trimmed(), Qt::CaseInsensitive) == 0;
            // A renamed port still keeps its times if it has the same position and the leg after
            // it has the same length.
            const bool samePlace = j == i && sameFollowingLeg(fresh, i, freshCount, old, j, oldCount);
            if (!sameName && !samePlace)
                continue;
            used[size_t(j)] = true;
            n.depYear = o.depYear;
            n.depMonth = o.depMonth;
            n.depDay = o.depDay;
            n.depHour = o.depHour;
            n.depMinute = o.depMinute;
            n.depUT = o.depUT;
            n.depWait = o.depWait;
            n.arrYear = o.arrYear;
            n.arrMonth = o.arrMonth;
            n.arrDay = o.arrDay;
            n.arrHour = o.arrHour;
            n.arrMinute = o.arrMinute;
            n.arrUT = o.arrUT;
            n.arrWait = o.arrWait;
            n.arrivalMode = o.arrivalMode;
            if (i < freshCount && j < oldCount) {
                // Distances are compared in rounded hundredths and speeds in hundredths cut off:
                // 120.251 and 120.254 both give 12025, 14.506 and 14.509 both give 1450. If one of
                // these or the time shift differs, the entered times are still carried over but
                // the computed values are not.
                const double a = roundHalfEven(double(fresh[size_t(i + 1)].legDist) * 100);
                const double b = roundHalfEven(double(old[size_t(j + 1)].legDist) * 100);
                const bool speeds = std::floor(double(n.tripSpeed) * 100) == std::floor(double(o.tripSpeed) * 100);
                if (a == b && speeds && n.timeShift == o.timeShift) {
                    n.sailHours = o.sailHours;
                    n.meanSpeed = o.meanSpeed;
                    n.calculated = o.calculated;
                    // A leg kept as computed keeps its date-line crossing
                    // (the rebuilt record would show it at the zero date).
                    if (n.dateLineDist != 0 && n.dateLineDist == o.dateLineDist)
                        n.dateLineTime = o.dateLineTime;
                }
            }
            break;
        }
    }
}

}  // namespace

QString timetableBaseQuestionText(const QString& tripFileName)
{
    // The text is RTF, in which a backslash or brace in a file name would be read as markup, hence
    // the escape.
    return joinMessage({resText(1426), QStringLiteral(" \\cf1\\b "), rtfEscape(tripFileName), QStringLiteral(" \\cf0\\b0 "),
                        resText(1427)});
}

// Answer 0 rebuilds from the open trip, answer 1 lets the user open another, and 2 or -1 cancels.
// The rebuilt legs take over the old times through carryOver and then go through the wizard. The
// timetable and the trip are linked to each other once the wizard has been completed.
void updateTimetableFromTrip()
{
    if (calcRunning != 0)
        return;
    const QString tripPath = tripHeader.count >= 1 ? tripHeader.filePath : timetableHeader.linkedPath;
    // Taken before the question, while the timetable is unchanged; each exit ahead of the rebuild
    // takes it off again.
    pushTimetableSnapshot();
    const int answer = showMessage(timetableBaseQuestionText(getFileName(tripPath)),
                                   QStringLiteral("JJ"), resText(1306), QStringLiteral("AA"), resText(1428), 2,
                                   QStringLiteral("0"), 2);
    if (answer == 2 || answer == -1) {
        popSnapshot(fpUndoFiles(), true);
        return;
    }
    // With no trip loaded there is nothing to build from, so answer 0 leads to the open dialog as
    // well.
    if (answer == 1 || tripHeader.count < 1) {
        if (tripHeader.modified) {
            closeTrip();
            // A trip still marked as modified after closeTrip was not given up, so it must not be
            // replaced.
            if (tripHeader.modified) {
                popSnapshot(fpUndoFiles(), true);
                return;
            }
        }
        // The dialog starts in the folder of the timetable's trip; a cancel
        // leaves the current trip's own path as it was.
        const QString ownPath = tripHeader.filePath;
        tripHeader.filePath = timetableHeader.linkedPath;
        tripOpenMode = TripOpenMode::Dialog;
        openTrip();
        if (tripOpenCancelled) {
            tripHeader.filePath = ownPath;
            popSnapshot(fpUndoFiles(), true);
            return;
        }
    }
    const DocumentHeader oldHeader = timetableHeader;
    const int oldCount = std::max<int>(0, timetableHeader.count);
    std::vector<ScheduleLeg> oldLegs(timetableLegs.begin(),
                                     timetableLegs.begin() + std::min<size_t>(timetableLegs.size(), size_t(oldCount) + 1));
    // Brought to exactly oldCount + 1 elements, because carryOver indexes 1 to oldCount without
    // checking the size.
    oldLegs.resize(size_t(oldCount) + 1);
    const auto restore = [&] {
        timetableHeader = oldHeader;
        timetableLegs = oldLegs;
        // Leaves five spare records after the last port: an oldCount of 4 gives 10 elements, 0 to
        // 9.
        timetableLegs.resize(size_t(oldCount) + 6);
    };
    // buildTimetable resets timetableLegs before its first check, so the old legs must be put back
    // even when it refuses the trip at once.
    if (!buildTimetable()) {
        restore();
        return;
    }
    carryOver(timetableLegs, timetableHeader.count, oldLegs, oldCount);
    timetableHeader.linkedPath = tripHeader.filePath;
    // On a cancel editTimetable puts back the rebuilt legs it started with; restore() then goes
    // one step further, to the timetable before the update.
    if (!editTimetable()) {
        actionCancelled = false;
        restore();
        return;
    }
    timetableHeader.modified = true;
    tripHeader.linkedPath = timetableHeader.filePath;
    tripHeader.modified = true;
    // The last record is the final port and has no leg to compute, so the loop stops before it. A
    // single uncalculated leg keeps the fuel calculation from starting.
    bool allCalculated = true;
    for (int i = 1; i < timetableHeader.count; ++i)
        allCalculated = allCalculated && timetableLegs[size_t(i)].calculated != 0;
    if (allCalculated && fuelTableHeader.count > 0 && timetableWindows().startFuelCalculation)
        timetableWindows().startFuelCalculation();
    tripFrame().refreshCommandState();
}

void editTimetableProps()
{
    // The file menu's properties command edits the timetable while its window is active.
    TimetableWindows& w = timetableWindows();
    if (!w.timetableLoaded())
        return;
    if (w.bringToFront)
        w.bringToFront();
    tripFrame().setPropertiesEnabled(true);
    editTripProps();
}

void openRecentTimetable(int index)
{
    if (index < 0 || index >= RecentFileList::size)
        return;
    // Copied rather than referenced, because openTimetable hands this same list to pushRecentFile
    // while the path is still in use.
    const QString path = recentTimetables.paths[size_t(index)];
    if (path.trimmed().isEmpty())
        return;
    openTimetable(path);
}

void openLinkedTimetable()
{
    timetableHeader.openMode = OpenLinked;
    const TimetableOpenResult r = openTimetable();
    timetableHeader.openMode = OpenNormal;
    if (r != TimetableOpenResult::Opened)
        return;
    // The dialog may have led to another file than the linked one. The trip's link is changed if
    // the user agrees, and the trip then needs saving.
    if (timetableHeader.count >= 2 &&
        tripHeader.linkedPath.compare(timetableHeader.filePath, Qt::CaseInsensitive) != 0) {
        const int answer = showMessage(resText(1473), QStringLiteral("JJ"), QStringLiteral("NN"), QString(),
                                       resText(1952) + resText(1347), 1, QStringLiteral("0"), 1);
        if (answer == 0) {
            tripHeader.linkedPath = timetableHeader.filePath;
            tripHeader.modified = true;
        }
    }
}

// A negative count means no timetable is open, while 0 still counts as open. Updating needs at
// least two records on both sides, since one port makes no leg.
TimetableMenuState timetableMenuState(bool windowLoaded, bool fuelLoaded, TimetableView view)
{
    TimetableMenuState s;
    const bool open = timetableHeader.count >= 0;
    s.openLinked = !tripHeader.linkedPath.isEmpty() && tripHeader.count > 0;
    s.create = tripHeader.count > 0;
    // Its answer "Trip öffnen" replaces the trip: not under a route
    // calculation, running or waiting.
    s.update = timetableHeader.count >= 2 && tripHeader.count >= 2 && calcRunning == 0;
    s.properties = windowLoaded;
    s.documentItems = open;
    s.exportTimetable = open && view != TimetableView::Graphic;
    s.exportFuel = fuelLoaded;
    return s;
}

}  // namespace crv
