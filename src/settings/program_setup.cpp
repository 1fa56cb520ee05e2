#include "settings/program_setup.h"

#include "core/program_folder.h"
#include "settings/settings_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace crv {

namespace {

bool firstRunFlag = false;

// Copies every file and folder of `from` into `to` that `to` does not have
// yet; nothing that exists is replaced. Returns false on the first failure.
bool copyMissing(const QString& from, const QString& to, QString& problem)
{
    if (!QDir().mkpath(to)) {
        problem = QStringLiteral("Cannot create the folder %1").arg(to);
        return false;
    }
    const QDir src(from);
    for (const QFileInfo& e : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(e.fileName());
        if (e.isDir()) {
            if (!copyMissing(e.absoluteFilePath(), target, problem))
                return false;
        } else if (!QFileInfo::exists(target) && !QFile::copy(e.absoluteFilePath(), target)) {
            problem = QStringLiteral("Cannot copy %1 to %2").arg(e.absoluteFilePath(), target);
            return false;
        }
    }
    return true;
}

}  // namespace

bool programFolderFirstRun() { return firstRunFlag; }

ProgramSetupResult prepareProgramFolder(const QString& programFolder, const QString& installedFiles)
{
    ProgramSetupResult r;
    const QDir home(programFolder);
    QString files = findPathIgnoringCase(home.filePath(QStringLiteral("files")));
    if (!QFileInfo(files).isDir() && !installedFiles.isEmpty() && QFileInfo(installedFiles).isDir()
        && QFileInfo(installedFiles).canonicalFilePath() != QFileInfo(files).canonicalFilePath()) {
        files = home.filePath(QStringLiteral("files"));
        if (!copyMissing(installedFiles, files, r.problem))
            return r;
    }
    const QString config = findPathIgnoringCase(home.filePath(QLatin1String(configFileName)));
    if (!QFileInfo::exists(config)) {
        const QString tmpl = QDir(files).filePath(QLatin1String(deliveredTemplateFolder));
        if (QFileInfo(tmpl).isDir() && copyMissing(tmpl, programFolder, r.problem))
            r.firstRun = true;
    }
    firstRunFlag = r.firstRun;
    return r;
}

}  // namespace crv
