/*
 * Settles which folder the program's files live in and maps stored paths onto a file system that
 * tells upper from lower case. programFolder fills a cached text from resolveProgramFolder when it
 * is empty, and setProgramFolder replaces or empties it. programFile, expandAppPath and
 * collapseAppPath ask for that folder on each call, so a change shows in their next result.
 */
#include "core/program_folder.h"

#include "core/vb_numbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace crv {

namespace {

// An empty text means "not resolved yet".
QString& cachedFolder()
{
    static QString folder;
    return folder;
}

QString withoutClosingSeparator(QString path)
{
    // The size test keeps the root: "/opt/app//" becomes "/opt/app", but "/" stays "/".
    while (path.size() > 1 && isPathSeparator(path.back()))
        path.chop(1);
    return path;
}

}  // namespace

QString resolveProgramFolder()
{
    // The variable wins without a test that the folder exists. A relative value is made absolute
    // from the current folder of that moment.
    const QString home = qEnvironmentVariable("CORVANTA_HOME");
    if (!home.isEmpty())
        return withoutClosingSeparator(QDir(nativeToInternal(home)).absolutePath());
    // The executable's folder is known only through the application object. Before that object
    // exists this step is skipped, and programFolder would then keep the per-user folder.
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        const QFileInfo files(findPathIgnoringCase(exeDir + QStringLiteral("/files")));
        if (files.isDir() && QFileInfo(exeDir).isWritable())
            return withoutClosingSeparator(exeDir);
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return withoutClosingSeparator(data);
}

QString programFolder()
{
    QString& folder = cachedFolder();
    if (folder.isEmpty())
        folder = resolveProgramFolder();
    return folder;
}

void setProgramFolder(const QString& folder)
{
    cachedFolder() = folder.isEmpty() ? QString() : withoutClosingSeparator(nativeToInternal(folder));
}

bool isPathSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

QChar pathSeparatorOf(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isPathSeparator(path[i]))
            return path[i];
    return QLatin1Char('/');
}

QString nativeToInternal(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString joinPath(const QString& folder, const QString& name)
{
    QString f = nativeToInternal(folder);
    if (f.isEmpty())
        return name;
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f + name;
}

QString findPathIgnoringCase(const QString& path)
{
    const QString p = nativeToInternal(path);
    // A path that exists as spelt is returned at once, so an exact match wins over a name that
    // differs only in case, and no folder has to be listed.
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;
    const bool absolute = p.startsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    // Walks down one name at a time, with current holding the part already found. For
    // "/srv/Files/A.TXT" with files/a.txt on disk, "/srv" exists as given, "Files" is found as
    // "files", and "A.TXT" is then looked up in "/srv/files".
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString base = current.isEmpty() || current.endsWith(QLatin1Char('/')) ? current
                                                                                     : current + QLatin1Char('/');
        QString next = base + part;
        // "." and ".." are left out of the listing below, so they are taken as they stand.
        if (!QFileInfo::exists(next) && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
            QString found;
            const QStringList entries =
                dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    found = e;
                    break;
                }
            }
            if (found.isEmpty()) {
                // The rest does not exist: keep it as given.
                QString rest = base + parts.mid(i).join(QLatin1Char('/'));
                if (p.endsWith(QLatin1Char('/')))
                    rest += QLatin1Char('/');
                return rest;
            }
            next = base + found;
        }
        current = next;
    }
    // The split dropped the closing separator, so it is put back.
    if (p.endsWith(QLatin1Char('/')) && !current.endsWith(QLatin1Char('/')))
        current += QLatin1Char('/');
    return current;
}

QString programFile(const QString& relative)
{
    QString rel = nativeToInternal(relative);
    // Stored names often begin with a separator, and the join below adds its own: "\files\a.fil"
    // becomes "files/a.fil" first.
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return findPathIgnoringCase(programFolder() + QLatin1Char('/') + rel);
}

QString expandAppPath(const QString& text)
{
    const QString t = trimBlanks(text);
    const QString macro = QLatin1String(appPathMacro);
    if (!t.startsWith(macro, Qt::CaseInsensitive))
        return t;
    // No separator is put in: the rest brings its own, as in "$$(AppPathTD)$$\maps\a.map", which
    // becomes the folder followed by "/maps/a.map".
    return programFolder() + nativeToInternal(t.mid(macro.size()));
}

QString collapseAppPath(const QString& text)
{
    const QString t = trimBlanks(text);
    const QString folder = programFolder();
    if (folder.isEmpty() || t.size() < folder.size())
        return t;
    // Compared character by character so that "\" matches "/". With the folder "/opt/app",
    // "\Opt\App\maps" becomes the macro followed by "\maps". "/opt/app2" matches too and becomes
    // the macro followed by "2", which expandAppPath turns back into the same path.
    for (qsizetype i = 0; i < folder.size(); ++i) {
        const QChar a = t[i], b = folder[i];
        if (isPathSeparator(a) && isPathSeparator(b))
            continue;
        if (a.toCaseFolded() != b.toCaseFolded())
            return t;
    }
    return QLatin1String(appPathMacro) + t.mid(folder.size());
}

}  // namespace crv
