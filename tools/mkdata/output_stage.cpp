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

OutputStage::OutputStage(const QString& folder)
{
    given_ = absoluteClean(folder);
    // A folder reached through a link is replaced where it lies; the link stays.
    const QFileInfo info(given_);
    folder_ = info.isSymLink() && info.exists() ? info.canonicalFilePath() : given_;
    const QFileInfo at(folder_);
    const QString parent = at.absolutePath();
    staged_ = QDir(parent).filePath(QLatin1Char('.') + at.fileName() + QLatin1String(".new"));
    aside_ = QDir(parent).filePath(QLatin1Char('.') + at.fileName() + QLatin1String(".old"));
    std::error_code ec;
    fs::create_directories(stagePath(parent), ec);
    if (ec)
        stageFailed(QStringLiteral("cannot create %1").arg(parent), ec);
    // A run killed between its two moves left the folder aside.
    if (!fs::exists(stagePath(folder_)) && fs::is_directory(stagePath(aside_))) {
        fs::rename(stagePath(aside_), stagePath(folder_), ec);
        if (ec)
            stageFailed(QStringLiteral("cannot put %1 back in its place").arg(aside_), ec);
    }
    fs::remove_all(stagePath(aside_), ec);
    fs::remove_all(stagePath(staged_), ec);
    if (ec)
        stageFailed(QStringLiteral("cannot remove %1").arg(staged_), ec);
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

StagedFolders::StagedFolders(const QString& outFolder, const QString& programFolder)
{
    // The data folder inside the program folder: the program folder's stage holds both.
    const bool outInProgram = !programFolder.isEmpty() && !stageRelative(programFolder, outFolder).isEmpty() &&
                              stageRelative(outFolder, programFolder).isEmpty();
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
