// The PDF file of a printout: its proposed place and why it cannot be written.
#include "core/print_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace crv {

QString proposedPdfPath(const QString& documentPath, const QString& fileName)
{
    QStringList folders;
    // The folders stand in order of preference, and the first that exists is taken. A document
    // path whose folder has gone simply falls through to the next.
    if (!documentPath.trimmed().isEmpty())
        folders << QFileInfo(documentPath.trimmed()).absolutePath();
    folders << QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) << QDir::homePath();
    for (const QString& folder : folders)
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return QDir(folder).filePath(fileName);
    return QDir::home().filePath(fileName);
}

namespace {

// The failure with its table text followed by the path it concerns, for the
// user to read as it stands.
Failure namingPath(int number, const QString& fallback, const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    Failure f(number, failureTextForUser(number, fallback) + QStringLiteral(": ") + shown, shown);
    f.textForUser();
    return f;
}

}  // namespace

std::optional<Failure> pdfOutputProblem(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    // Tested before the file is opened, so that the message names the missing folder and not the
    // file in it.
    if (!QFileInfo(folder).isDir())
        return namingPath(FailureNo::PathNotFound, QStringLiteral("Path not found"), folder);
    if (file.isDir())
        return namingPath(FailureNo::PathFileAccessError, QStringLiteral("Path/File access error"), path);
    // Noted before the opening, because O_CREAT makes a missing file and the test would then come
    // too late.
    const bool existed = file.exists();
    const QByteArray name = QFile::encodeName(path);
    // Really opening the file lets the system itself decide. Without O_TRUNC an existing file
    // keeps its content.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) {
        // errno is read straight after the failed open, before another call can overwrite it.
        const Failure cause = failureFromErrno(errno, path);
        return namingPath(cause.number(), cause.text(), path);
    }
    ::close(fd);
    // Only a file that this trial made is removed again.
    if (!existed)
        ::unlink(name.constData());
    return std::nullopt;
}

Failure pdfOutputFailure(const QString& path)
{
    // The trial runs after the event, so a cause that has passed meanwhile is not found and the
    // general failure below is given.
    if (std::optional<Failure> problem = pdfOutputProblem(path))
        return *problem;
    return namingPath(FailureNo::PathFileAccessError, QStringLiteral("Path/File access error"), path);
}

Failure printerStartFailure(bool toPdf, const QString& pdfFile)
{
    // Without a file name there is nothing to try out, so even PDF output then gets the general
    // printer failure.
    if (toPdf && !pdfFile.isEmpty())
        return pdfOutputFailure(pdfFile);
    return Failure(FailureNo::DeviceUnavailable, QStringLiteral("The printer cannot be opened"));
}

}  // namespace crv
