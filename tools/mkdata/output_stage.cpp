// The data tool's output folders, written beside them and swapped in whole.
#include "output_stage.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <utility>
#include <stdexcept>
#include <system_error>

namespace mkdata {

namespace fs = std::filesystem;

namespace {

fs::path stagePath(const QString& path) { return fs::path(path.toStdString()); }

QString absoluteClean(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

[[noreturn]] void stageFailed(const QString& what, const std::error_code& ec)
{
    throw std::runtime_error(
        QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(ec.message().c_str())).toStdString());
}

// Where a folder that exists lies, through any links; else the path as given.
QString stageCanonical(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? absoluteClean(path) : canonical;
}

// `path` relative to `folder` when it lies inside it (or is it), else empty;
// looked at as given and where links lead.
QString stageRelative(const QString& folder, const QString& path)
{
    for (const auto& [f, p] : {std::pair{absoluteClean(folder), absoluteClean(path)},
                                std::pair{stageCanonical(folder), stageCanonical(path)}}) {
        const QString rel = QDir(f).relativeFilePath(p);
        if (rel == QLatin1String("..") || rel.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(rel))
            continue;
        return rel.isEmpty() ? QStringLiteral(".") : rel;
    }
    return {};
}

}  // namespace

StageNames::StageNames(const QString& folder)
{
    given = absoluteClean(folder);
    // A folder reached through a link is replaced where it lies; the link stays.
    const QFileInfo info(given);
    this->folder = info.isSymLink() && info.exists() ? info.canonicalFilePath() : given;
    const QFileInfo at(this->folder);
    parent = at.absolutePath();
    staged = QDir(parent).filePath(QLatin1Char('.') + at.fileName() + QLatin1String(".new"));
    aside = QDir(parent).filePath(QLatin1Char('.') + at.fileName() + QLatin1String(".old"));
}

void clearStageLeftovers(const QString& folder)
{
    const StageNames names(folder);
    std::error_code ec;
    // A run killed between its two moves left the folder aside.
    if (!fs::exists(stagePath(names.folder)) && fs::is_directory(stagePath(names.aside))) {
        fs::rename(stagePath(names.aside), stagePath(names.folder), ec);
        if (ec)
            stageFailed(QStringLiteral("cannot put %1 back in its place").arg(names.aside), ec);
    }
    fs::remove_all(stagePath(names.aside), ec);
    fs::remove_all(stagePath(names.staged), ec);
    if (ec)
        stageFailed(QStringLiteral("cannot remove %1").arg(names.staged), ec);
}

OutputStage::OutputStage(const QString& folder)
{
    const StageNames names(folder);
    given_ = names.given;
    folder_ = names.folder;
    staged_ = names.staged;
    aside_ = names.aside;
    std::error_code ec;
    fs::create_directories(stagePath(names.parent), ec);
    if (ec)
        stageFailed(QStringLiteral("cannot create %1").arg(names.parent), ec);
    clearStageLeftovers(folder);
    if (!fs::exists(stagePath(folder_))) {
        fs::create_directories(stagePath(staged_), ec);
        if (ec)
            stageFailed(QStringLiteral("cannot create %1").arg(staged_), ec);
        return;
    }
    if (!fs::is_directory(stagePath(folder_)))
        throw std::runtime_error(QStringLiteral("%1 is no folder").arg(folder_).toStdString());
    // A copy, not links to the files: a file written in place in the new
    // folder would change the folder's own.
    fs::copy(stagePath(folder_), stagePath(staged_), fs::copy_options::recursive | fs::copy_options::copy_symlinks,
             ec);
    if (ec) {
        std::error_code ignored;
        fs::remove_all(stagePath(staged_), ignored);
        stageFailed(QStringLiteral("cannot copy %1 to %2").arg(folder_, staged_), ec);
    }
}

OutputStage::~OutputStage()
{
    if (committed_)
        return;
    std::error_code ec;
    fs::remove_all(stagePath(staged_), ec);
}

void OutputStage::commit()
{
    std::error_code ec;
    const bool had = fs::exists(stagePath(folder_));
    if (had) {
        fs::rename(stagePath(folder_), stagePath(aside_), ec);
        if (ec)
            stageFailed(QStringLiteral("cannot move %1 aside").arg(folder_), ec);
    }
    fs::rename(stagePath(staged_), stagePath(folder_), ec);
    if (ec) {
        std::error_code back;
        if (had)
            fs::rename(stagePath(aside_), stagePath(folder_), back);
        stageFailed(QStringLiteral("cannot move %1 to %2").arg(staged_, folder_), ec);
    }
    committed_ = true;
    fs::remove_all(stagePath(aside_), ec);
}

QString pathInStage(const OutputStage& stage, const QString& path)
{
    const QString rel = stageRelative(stage.givenFolder(), path);
    return rel.isEmpty() ? QString() : QDir::cleanPath(QDir(stage.path()).filePath(rel));
}

namespace {

// Whether the data folder lies inside the program folder: the program
// folder's stage holds both then.
bool outInProgramFolder(const QString& outFolder, const QString& programFolder)
{
    return !programFolder.isEmpty() && !stageRelative(programFolder, outFolder).isEmpty() &&
           stageRelative(outFolder, programFolder).isEmpty();
}

}  // namespace

void clearStagedFoldersLeftovers(const QString& outFolder, const QString& programFolder)
{
    // The outer folder first: the inner one lies in it.
    const bool outInProgram = outInProgramFolder(outFolder, programFolder);
    clearStageLeftovers(outInProgram ? programFolder : outFolder);
    const QString other = outInProgram ? outFolder : programFolder;
    if (!other.isEmpty())
        clearStageLeftovers(other);
}

StagedFolders::StagedFolders(const QString& outFolder, const QString& programFolder)
{
    const bool outInProgram = outInProgramFolder(outFolder, programFolder);
    outer_.emplace(outInProgram ? programFolder : outFolder);
    out = outInProgram ? pathInStage(*outer_, outFolder) : outer_->path();
    if (programFolder.isEmpty())
        return;
    program = pathInStage(*outer_, programFolder);
    if (program.isEmpty()) {
        other_.emplace(programFolder);
        program = other_->path();
    }
}

void StagedFolders::commit()
{
    if (other_)
        other_->commit();
    outer_->commit();
}

}  // namespace mkdata
