/*
 * Reduces each path to one spelling and compares those spellings. The file system is asked on
 * every call, so an answer can change once a file or link appears.
 */
#include "core/path_identity.h"

#include "core/program_folder.h"
#include "core/strings.h"

#include <QDir>
#include <QFileInfo>

namespace crv {

QString pathIdentity(const QString& path)
{
    const QString p = nativeToInternal(path.trimmed());
    if (p.isEmpty())
        return {};
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(p));
    const QFileInfo info(absolute);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // A file not there (yet): its folder resolved, its name as given.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty() || info.fileName().isEmpty())
        return absolute;
    // The root already ends with "/", so a second one is not added: "/" and "a" give "/a".
    return folder == QLatin1String("/") ? folder + info.fileName() : folder + QLatin1Char('/') + info.fileName();
}

bool samePath(const QString& a, const QString& b)
{
    const QString x = pathIdentity(a);
    // Two blank paths both give "", which must not count as the same file.
    return !x.isEmpty() && x == pathIdentity(b);
}

bool isInFolder(const QString& path, const QString& folder)
{
    const QString f = pathIdentity(folder);
    const QString p = pathIdentity(path);
    if (f.isEmpty() || p.isEmpty())
        return false;
    return pathIdentity(QFileInfo(p).absolutePath()) == f;
}

}  // namespace crv
