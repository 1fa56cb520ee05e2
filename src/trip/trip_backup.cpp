#include "trip/trip_backup.h"

#include "core/path_identity.h"
#include "core/program_wide.h"
#include "core/def_txt.h"
#include "core/file_command_state.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "core/record_codec.h"
#include "core/rtf.h"
#include "core/strings.h"
#include "core/vb_dates.h"
#include "trip/document_lock.h"
#include "trip/file_command_helpers.h"
#include "trip/snapshot_file.h"
#include "trip/trip_file_io.h"
#include "trip/trip_frame.h"
#include "trip/trip_peers.h"
#include "trip/trip_open.h"
#include "trip/trip_save.h"
#include "trip/trip_text_format.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTime>
#include <optional>

namespace crv {

namespace {

// The lock on the trip's backup copy while this instance holds one.
struct TripBackupLock {
    uint8_t number = 0;
};

uint8_t& tripBackupLock() { return programWideRecord<TripBackupLock>().number; }

struct BackupClock {
    std::function<double()> timeOfDay;   // empty: the system's clock
};

QString inFolder(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }

// An instance's copy carries "~" + its number before the extension.
const QRegularExpression& instanceNumber()
{
    static const QRegularExpression re(QStringLiteral("~\\d+(\\.[^.]*)?$"));
    return re;
}

// The backup file name of a document named `name` for the k-th running
// instance: "~$" + name for the first, "~$" + name with "~k" before its
// extension for the others. A name that already ends like an instance's copy
// ("Route~2.dat") carries "~1" too, so that recovery takes off exactly what
// was added here and finds the document's own name again.
QString backupNameFor(const QString& name, int k)
{
    if (k == 1 && !instanceNumber().match(name).hasMatch())
        return QStringLiteral("~$") + name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString ext = dot < 0 ? QString() : name.mid(dot);
    return QStringLiteral("~$") + base + QStringLiteral("~%1").arg(k) + ext;
}

// The backup path for a document named `name`, unless another instance holds
// that copy locked.
QString tripBackupPath(const QString& folder, const QString& name)
{
    for (int k = 1;; ++k) {
        const QString candidate = inFolder(folder, backupNameFor(name, k));
        if (samePath(candidate, lastTripBackup) || !isFileLockedByOther(candidate))
            return candidate;
    }
}

// Deletes the previous backup when the new one has another name.
void keepBook(QString& last, const QString& current, bool isTrip)
{
    if (!last.trimmed().isEmpty() && !samePath(last, current)) {
        if (isTrip && samePath(documentLockPath(tripBackupLock()), last))
            releaseDocumentLock(tripBackupLock());
        QFile::remove(last);
        last.clear();
    }
    if (!current.trimmed().isEmpty())
        last = current;
}

void backupTrip(const QString& folder)
{
    QString path;
    if (tripHeader.count >= 2) {
        tripBufferInUse = true;
        // A recovered trip not saved yet keeps the name it is proposed under.
        QString name = documentFileName(tripHeader);
        if (name.trimmed().isEmpty())
            name = getTempFileName(0);
        path = tripBackupPath(folder, name);
        DocumentHeader copy = tripHeader;
        copy.filePath = path;
        copy.lockFileNo = 0;
        const bool written = SaveDat(path, copy, tripWaypoints, &tripBackupLock(), true);
        tripBufferInUse = false;
        if (!written)
            return;   // the previous backup stays
    }
    keepBook(lastTripBackup, path, true);
}

void backupTimetable(const QString& folder)
{
    TripFrame& frame = tripFrame();
    const DocumentHeader copy = timetableHeader;
    QString path;
    if (frame.isTimetableWindowLoaded()) {
        QString name = getFileName(timetableHeader.filePath);
        if (name.trimmed().isEmpty())
            name = getTempFileName(1);
        path = inFolder(folder, backupNameFor(name, 1));
        timetableHeader.filePath = path;
        const bool written = tripPeers().saveTimetableBackup(path);
        timetableHeader = copy;
        if (!written)
            return;
    }
    timetableHeader = copy;
    keepBook(lastTimetableBackup, path, false);
}

enum class BackupKind { Trip, Timetable, Unknown };

// What a backup copy holds. Trip copies are always written in the current
// trip format, timetable copies in the binary timetable format; both begin
// with the program's magic, so the kind does not depend on the name the
// user gave the document ("Ostsee", "Plan.txt"). A file without either
// magic is judged by its extension.
BackupKind kindOfBackup(const QString& path)
{
    QFile file(path);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly))
        head = file.read(64);
    // A trip whose texts leave cp1252 is written as UTF-8 behind its mark.
    if (head.startsWith(utf8Mark))
        head.remove(0, 3);
    const qsizetype lineEnd = head.indexOf('\n');
    const QString firstLine = QString::fromLatin1(lineEnd < 0 ? head : head.left(lineEnd)).trimmed();
    if (firstLine.compare(tripFileMagic, Qt::CaseInsensitive) == 0)
        return BackupKind::Trip;
    if (head.startsWith("MERIDIANSCRIBER "))
        return BackupKind::Timetable;
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QStringLiteral("dat"), Qt::CaseInsensitive) == 0 ||
        suffix.compare(QStringLiteral("trp"), Qt::CaseInsensitive) == 0)
        return BackupKind::Trip;
    if (suffix.compare(QStringLiteral("fpl"), Qt::CaseInsensitive) == 0)
        return BackupKind::Timetable;
    return BackupKind::Unknown;
}

// The first backup of that kind in the working folder that no other running
// instance holds; "" when there is none.
QString firstBackup(BackupKind kind)
{
    const QStringList names = QDir(workingFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& n : names) {
        if (!n.startsWith(QStringLiteral("~$")))
            continue;
        const QString full = inFolder(workingFolder(), n);
        if (samePath(full, lastTripBackup) || samePath(full, lastTimetableBackup) || isFileLockedByOther(full))
            continue;
        if (kindOfBackup(full) == kind)
            return n;
    }
    return {};
}

// The document's file when it was written after its backup copy: of the
// files with the document's name in the recent list and in the document
// folder, the newest one that is newer than the copy. Such a file holds
// later work (saved by another run, or saved after the tick by a run that
// then ended abnormally), and the copy is never put over it.
struct NewerFile {
    QString path;
    QDateTime fileTime;
    QDateTime copyTime;
};

std::optional<NewerFile> newerDocumentFile(const QString& copyPath, const QString& name, const RecentFileList& recent,
                                           const QString& folder)
{
    const QDateTime copyTime = QFileInfo(copyPath).lastModified();
    QStringList candidates;
    for (const QString& p : recent.paths)
        if (!p.trimmed().isEmpty() && getFileName(p.trimmed()).compare(name, Qt::CaseInsensitive) == 0)
            candidates << p.trimmed();
    if (!folder.trimmed().isEmpty())
        candidates << addBackslash(folder.trimmed()) + name;
    std::optional<NewerFile> newest;
    for (const QString& c : candidates) {
        const QFileInfo info(findPathIgnoringCase(c));
        if (!info.isFile())
            continue;
        const QDateTime t = info.lastModified();
        if (t > copyTime && (!newest || t > newest->fileTime))
            newest = NewerFile{info.filePath(), t, copyTime};
    }
    return newest;
}

// The folder of trips or timetables where the settings name it; "" without
// a settings file (which is reported only when a recovered document is
// saved, not before the question).
QString documentFolderIfSet(DefTxtEntry entry) { return QFile::exists(defTxtPath()) ? getDefTxt(entry) : QString(); }

// A name in `folder` that no file has yet, made from `name`: "Ostsee (2).dat",
// "Ostsee (3).dat", ...
QString freeNameBeside(const QString& folder, const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot <= 0 ? name : name.left(dot);
    const QString ext = dot <= 0 ? QString() : name.mid(dot);
    for (int n = 2;; ++n) {
        const QString candidate = base + QStringLiteral(" (%1)").arg(n) + ext;
        if (!QFileInfo::exists(addBackslash(folder) + candidate))
            return candidate;
    }
}

// A file's time as the program shows dates, to the second.
QString fileTimeText(const QDateTime& t)
{
    const QString date = shortDateFormat.isEmpty() ? shortDateMask() : shortDateFormat;
    return formatDate(dateFromDateTime(t), date + QStringLiteral(" hh:nn:ss"));
}

// Asks about a backup; 0 yes, 1 no, -1 closed. A copy older than its
// document's file says so, with both times, and that it is kept under
// another name.
int16_t askRecover(int textId, const QString& name, const std::optional<NewerFile>& newer)
{
    const QString tail = newer ? resText(3991).arg(rtfEscape(QDir::toNativeSeparators(newer->path)),
                                                   fileTimeText(newer->copyTime), fileTimeText(newer->fileTime))
                               : resText(1434);
    return showMessage(resText(textId) + rtfEscape(name) + tail, QStringLiteral("JJ"), QStringLiteral("NN"), QString(),
                       resText(1430), 1, QStringLiteral("0"), 3);
}

void offerTripBackup()
{
    const QString f = firstBackup(BackupKind::Trip);
    if (f.isEmpty())
        return;
    const QString path = inFolder(workingFolder(), f);
    const QString name = originalNameOfBackup(f);
    const std::optional<NewerFile> newer =
        newerDocumentFile(path, name, recentTrips, documentFolderIfSet(DefTxtEntry::TripFolder));
    const int16_t answer = askRecover(1431, f, newer);
    if (answer == 1) {
        QFile::remove(path);
        return;
    }
    if (answer != 0)
        return;   // closed without an answer: the backup stays for the next start
    tripHeader.modified = false;
    const TripOpenMode previousMode = tripOpenMode;
    tripOpenMode = TripOpenMode::GivenPathNoRecent;
    openTripPath(path);
    tripOpenMode = previousMode;
    if (!samePath(tripHeader.filePath, path))
        return;   // not read: the copy stays where it is
    releaseDocumentLock(tripHeader.lockFileNo);
    QFile::remove(path);
    if (tripHeader.count > 0)
        tripHeader.modified = true;
    // The recovered trip has no file of its own until it is saved (the copy
    // is gone); its captions and questions name it by the name it is
    // proposed under. Save As proposes its original name
    // in the trips folder, or, when the trip's file is newer than the copy,
    // a name of its own beside it; a cancelled dialog leaves that proposal
    // to the next Save and to the save question at the exit.
    tripHeader.filePath.clear();
    const QString folder = getDefTxt(DefTxtEntry::TripFolder);
    tripHeader.proposedPath = addBackslash(folder) + (newer ? freeNameBeside(folder, name) : name);
    TripFrame& frame = tripFrame();
    frame.setMapCaption(tripHeader.proposedPath);
    if (frame.isTripManagerLoaded())
        frame.showTripManagerCaption(tripManagerCaption());
    saveTripAsTarget(SaveTarget::Trip);
}

void offerTimetableBackup()
{
    const QString f = firstBackup(BackupKind::Timetable);
    if (f.isEmpty())
        return;
    const QString path = inFolder(workingFolder(), f);
    const QString name = originalNameOfBackup(f);
    const std::optional<NewerFile> newer =
        newerDocumentFile(path, name, recentTimetables, documentFolderIfSet(DefTxtEntry::TimetableFolder));
    const int16_t answer = askRecover(1432, f, newer);
    if (answer == 1) {
        QFile::remove(path);
        return;
    }
    if (answer != 0)
        return;
    TripFrame& frame = tripFrame();
    const QString previousPath = timetableHeader.filePath;
    timetableHeader.modified = false;
    timetableHeader.openMode = -202;
    timetableHeader.filePath = path;
    const bool opened = tripPeers().openTimetableForRecovery(path);
    timetableHeader.openMode = 0;
    if (!opened) {
        timetableHeader.filePath = previousPath;
        return;   // not read: the copy stays for the next start
    }
    QFile::remove(path);
    if (frame.isTimetableWindowLoaded())
        timetableHeader.modified = true;
    // The timetable's own name in the timetables folder; a name of its own
    // beside it when its file is newer than the copy, so that neither Save
    // As nor a later Save writes the older copy over it. Its windows name it
    // so from now on, whether or not Save As writes it (the copy is gone).
    const QString folder = getDefTxt(DefTxtEntry::TimetableFolder);
    tripPeers().saveRecoveredTimetable(addBackslash(folder) + (newer ? freeNameBeside(folder, name) : name));
}

// At start-up every snapshot nobody holds (left by a run that did not end
// normally); otherwise this instance's own. Snapshots that another running
// instance holds always stay.
void deleteSnapshots(bool atStartUp)
{
    if (atStartUp)
        deleteUnheldSnapshotFiles();
    else
        deleteHeldSnapshotFiles();
}

}  // namespace

QString workingFolder() { return QDir(programFolder()).filePath(QStringLiteral("Temporary")); }

QString getTempFileName(int kind)
{
    QString prefix, ext;
    switch (kind) {
    case 0: prefix = QStringLiteral("TRP"); ext = QStringLiteral(".dat"); break;
    case 1: prefix = QStringLiteral("FPL"); ext = QStringLiteral(".fpl"); break;
    case 2: return QFileInfo(reserveSnapshotFile()).fileName();
    default: return QStringLiteral("UnknownValue");
    }
    const QString folder = workingFolder();
    for (int n = 1;; ++n) {
        const QString name = prefix + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) + ext;
        if (!QFileInfo::exists(inFolder(folder, name)))
            return name;
    }
}

QString originalNameOfBackup(const QString& backupFileName)
{
    QString name = backupFileName.startsWith(QStringLiteral("~$")) ? backupFileName.mid(2) : backupFileName;
    const QRegularExpressionMatch m = instanceNumber().match(name);
    if (m.hasMatch())
        name = name.left(m.capturedStart()) + m.captured(1);
    return name;
}

void runBackup(double nowSeconds)
{
    double elapsed = nowSeconds - lastBackupTime;
    if (elapsed < 0)
        elapsed += 86400;   // across midnight
    if (elapsed < backupInterval)
        return;
    if (tripBufferInUse) {
        backupInterval = 30;
        lastBackupTime = nowSeconds;
        tripFrame().setStatusText(resText(3894));
        return;
    }
    try {
        const QString folder = workingFolder();
        if (pathExists(folder, true, true)) {
            backupTrip(folder);
            backupTimetable(folder);
        }
    } catch (...) {
        tripBufferInUse = false;
        return;   // the next tick tries again
    }
    backupInterval = 300;
    lastBackupTime = nowSeconds;
}

void setBackupClock(std::function<double()> timeOfDay) { programWideRecord<BackupClock>().timeOfDay = std::move(timeOfDay); }

void runBackupTick()
{
    try {
        const BackupClock& clock = programWideRecord<BackupClock>();
        runBackup(clock.timeOfDay ? clock.timeOfDay() : QTime(0, 0).secsTo(QTime::currentTime()));
    } catch (...) {
        // a failing tick ends quietly; the next one tries again
    }
}

void recoverBackups(int cleanUpOnly)
{
    if (recoveryRunning)
        return;
    recoveryRunning = true;
    try {
        if (cleanUpOnly == 0) {
            offerTripBackup();
            offerTimetableBackup();
        }
        deleteSnapshots(cleanUpOnly == 0);
    } catch (...) {
        tripOpenMode = TripOpenMode::Dialog;
        timetableHeader.openMode = 0;
    }
    recoveryRunning = false;
}

void dropTripBackup()
{
    if (lastTripBackup.trimmed().isEmpty())
        return;
    if (samePath(documentLockPath(tripBackupLock()), lastTripBackup))
        releaseDocumentLock(tripBackupLock());
    QFile::remove(lastTripBackup);
    lastTripBackup.clear();
}

void dropTimetableBackup()
{
    if (lastTimetableBackup.trimmed().isEmpty())
        return;
    QFile::remove(lastTimetableBackup);
    lastTimetableBackup.clear();
}

void deleteBackupCopies()
{
    releaseDocumentLock(tripBackupLock());
    if (!lastTripBackup.trimmed().isEmpty())
        QFile::remove(lastTripBackup);
    if (!lastTimetableBackup.trimmed().isEmpty())
        QFile::remove(lastTimetableBackup);
    lastTripBackup.clear();
    lastTimetableBackup.clear();
}

}  // namespace crv
