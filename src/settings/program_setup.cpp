#include "settings/program_setup.h"

#include "core/program_folder.h"
#include "core/program_wide.h"
#include "core/strings.h"
#include "settings/settings_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace crv {

namespace {

// What the last preparation of this run found; a program put back to its
// start state (resetProgramWideState) has prepared nothing yet.
struct SetupOutcome {
    bool firstRun = false;
};

// The texts of what could not be prepared.
constexpr int kCannotCreateFolder = 3983;   // the folder
constexpr int kCannotCopy = 3989;           // the file, its target
constexpr int kFolderBusy = 3994;           // the program folder

// Copies every file and folder of `from` into `to` that `to` does not have
// yet; nothing that exists is replaced. A file named `last` in `from` is
// copied after everything else. Returns false on the first failure, which
// `result` then names.
bool copyMissing(const QString& from, const QString& to, ProgramSetupResult& result, const QString& last = {})
{
    if (!QDir().mkpath(to)) {
        result.problemText = kCannotCreateFolder;
        result.problemArgs = {to};
        return false;
    }
    const auto copyOne = [&](const QFileInfo& e) {
        const QString target = QDir(to).filePath(e.fileName());
        if (e.isDir())
            return copyMissing(e.absoluteFilePath(), target, result);
        if (!QFileInfo::exists(target) && !QFile::copy(e.absoluteFilePath(), target)) {
            result.problemText = kCannotCopy;
            result.problemArgs = {e.absoluteFilePath(), target};
            return false;
        }
        return true;
    };
    const QDir src(from);
    QFileInfo lastEntry;
    for (const QFileInfo& e : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!last.isEmpty() && e.fileName().compare(last, Qt::CaseInsensitive) == 0) {
            lastEntry = e;
            continue;
        }
        if (!copyOne(e))
            return false;
    }
    return lastEntry.fileName().isEmpty() || copyOne(lastEntry);
}

// How long a start waits for another one that prepares the same folder.
constexpr int kSetupWaitMs = 120000;

}  // namespace

QString ProgramSetupResult::problem() const
{
    if (problemText == 0)
        return {};
    // All places at once: a folder's name may hold a "%2" of its own.
    const QString text = resText(problemText);
    return problemArgs.size() >= 2 ? text.arg(problemArgs[0], problemArgs[1]) : text.arg(problemArgs.value(0));
}

bool programFolderFirstRun() { return programWideRecord<SetupOutcome>().firstRun; }

ProgramSetupResult prepareProgramFolder(const QString& programFolder, const QString& installedFiles)
{
    ProgramSetupResult r;
    programWideRecord<SetupOutcome>().firstRun = false;
    const QDir home(programFolder);
    const auto settingsFile = [&] { return findPathIgnoringCase(home.filePath(QLatin1String(configFileName))); };
    const bool hadSettings = QFileInfo::exists(settingsFile());

    // Two starts at the same moment on a new program folder: one prepares
    // it, the other waits until it is ready and then finds it whole. (A
    // folder that takes no lock file is prepared without one.)
    QDir().mkpath(programFolder);
    QLockFile lock(home.filePath(QStringLiteral(".setup.lock")));
    lock.setStaleLockTime(0);   // only a lock whose process is gone is stale
    if (!lock.tryLock(kSetupWaitMs) && lock.error() == QLockFile::LockFailedError) {
        r.problemText = kFolderBusy;
        r.problemArgs = {programFolder};
        return r;
    }

    QString files = findPathIgnoringCase(home.filePath(QStringLiteral("files")));
    if (!QFileInfo(files).isDir() && !installedFiles.isEmpty() && QFileInfo(installedFiles).isDir()
        && QFileInfo(installedFiles).canonicalFilePath() != QFileInfo(files).canonicalFilePath()) {
        // The data folder appears whole or not at all: it is copied beside
        // its place and then renamed into it (a start ended midway leaves
        // only the copy, which the next start begins afresh).
        files = home.filePath(QStringLiteral("files"));
        const QString partial = home.filePath(QStringLiteral("files.partial"));
        QDir(partial).removeRecursively();
        if (!copyMissing(installedFiles, partial, r))
            return r;
        if (!QDir().rename(partial, files)) {
            r.problemText = kCannotCreateFolder;
            r.problemArgs = {files};
            return r;
        }
    }
    if (!QFileInfo::exists(settingsFile())) {
        // The settings file comes last: once it is there, so is the rest.
        const QString tmpl = QDir(files).filePath(QLatin1String(deliveredTemplateFolder));
        if (QFileInfo(tmpl).isDir())
            copyMissing(tmpl, programFolder, r, QLatin1String(configFileName));
    }
    // The first run is the one that found no settings, also when another
    // start at the same moment put the delivered ones in place.
    r.firstRun = !hadSettings && QFileInfo::exists(settingsFile());
    programWideRecord<SetupOutcome>().firstRun = r.firstRun;
    return r;
}

}  // namespace crv
