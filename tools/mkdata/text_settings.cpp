// Numbered text settings: the table's entries written with the program's
// own settings file writer.
#include "text_settings.h"

#include "cp1252_text.h"
#include "place_sources.h"

#include "core/def_txt.h"
#include "core/failure.h"
#include "core/program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <stdexcept>

namespace mkdata {

namespace {

// Reads the numbered table into a vector whose index is the entry number, and derives folders from
// entries 20 to 39. Both the file writer and the folder creator load deftxt.txt anew and pass it
// through programSubfolders, so a bad folder entry stops either one before it touches the disk.
constexpr int firstFolderEntry = 20;
constexpr int lastFolderEntry = 39;
constexpr int lastEntryInUse = 41;

}  // namespace

std::vector<QString> loadTextSettings(const QString& path)
{
    // Entries 0 to 41 exist even when the table omits them, as empty strings; a listed 50 grows
    // the vector to 51.
    std::vector<QString> entries(lastEntryInUse + 1);
    std::vector<bool> seen(entries.size());
    for (const QString& line : tableLines(path)) {
        const qsizetype tab = line.indexOf(u'\t');
        bool ok = false;
        // A line without a tab is all number and gives an empty entry.
        const int index = (tab < 0 ? line : line.left(tab)).trimmed().toInt(&ok);
        if (!ok || index < 0 || index > 32766)
            throw std::runtime_error(QStringLiteral("%1: bad entry number in \"%2\"").arg(path, line).toStdString());
        if (size_t(index) >= entries.size()) {
            entries.resize(size_t(index) + 1);
            // Must grow along with entries, as both are indexed by the same number.
            seen.resize(entries.size());
        }
        if (seen[size_t(index)])
            throw std::runtime_error(QStringLiteral("%1: entry %2 is there twice").arg(path).arg(index).toStdString());
        seen[size_t(index)] = true;
        entries[size_t(index)] = tab < 0 ? QString() : cp1252Text(line.mid(tab + 1).trimmed());
        // Entries 0 to 19 hold at most 2 characters, later ones 500, counted after conversion and
        // trimming.
        const int size = index < 20 ? 2 : 500;
        if (entries[size_t(index)].size() > size)
            throw std::runtime_error(
                QStringLiteral("%1: entry %2 is longer than %3 characters").arg(path).arg(index).arg(size).toStdString());
    }
    return entries;
}

QStringList programSubfolders(const std::vector<QString>& entries)
{
    const QString macro = QLatin1String(crv::appPathMacro);
    QStringList folders;
    for (int i = firstFolderEntry; i <= lastFolderEntry && size_t(i) < entries.size(); ++i) {
        const QString& e = entries[size_t(i)];
        // Entries not starting with the macro, empty ones included, are skipped, so a position in
        // the result does not give the entry number.
        if (!e.startsWith(macro, Qt::CaseInsensitive))
            continue;
        QString rel = crv::nativeToInternal(e.mid(macro.size()));
        // Leading slashes go so that the path stays relative: "/Routes/Passages" becomes
        // "Routes/Passages".
        while (rel.startsWith(u'/'))
            rel.remove(0, 1);
        // Whole path components are compared, so "a..b" passes while "a/../b" is refused.
        if (rel.isEmpty() || rel.split(u'/').contains(QStringLiteral("..")))
            throw std::runtime_error(QStringLiteral("folder entry %1 names no folder inside the program folder: %2")
                                         .arg(i)
                                         .arg(e)
                                         .toStdString());
        folders << rel;
    }
    return folders;
}

QString programSubfolder(const std::vector<QString>& entries, int entry)
{
    // A same-sized list with just this entry filled reuses the checks above, keeps the entry's
    // number in their messages, and lets faults in other entries pass.
    std::vector<QString> only(entries.size());
    if (entry < firstFolderEntry || entry > lastFolderEntry || size_t(entry) >= entries.size() ||
        entries[size_t(entry)].isEmpty())
        throw std::runtime_error(QStringLiteral("folder entry %1 is empty").arg(entry).toStdString());
    only[size_t(entry)] = entries[size_t(entry)];
    const QStringList folders = programSubfolders(only);
    // The list is empty when the entry does not start with the macro.
    if (folders.size() != 1)
        throw std::runtime_error(QStringLiteral("folder entry %1 names no folder inside the program folder").arg(entry).toStdString());
    return folders.front();
}

int writeTextSettingsFile(const QString& tables, const QString& outDir)
{
    const std::vector<QString> entries = loadTextSettings(QDir(tables).filePath("deftxt.txt"));
    programSubfolders(entries);  // every folder entry must be sound before anything is written
    QDir().mkpath(outDir);
    const QString path = QDir(outDir).filePath("DefTxt.fil");
    try {
        crv::writeDefTxtFile(path, entries);
    } catch (const crv::Failure& f) {
        throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, f.text()).toStdString());
    }
    std::printf("  %-14s %10lld bytes\n", "DefTxt.fil", static_cast<long long>(QFileInfo(path).size()));
    // Counts unlisted empty entries too, so it is at least 42.
    return int(entries.size());
}

int createStorageFolders(const QString& tables, const QString& programDir)
{
    const QStringList folders = programSubfolders(loadTextSettings(QDir(tables).filePath("deftxt.txt")));
    // mkpath also creates missing parents and succeeds on existing folders, so repeating the call
    // does no harm; a failure leaves the folders made before it.
    for (const QString& rel : folders)
        if (!QDir(programDir).mkpath(rel))
            throw std::runtime_error(QStringLiteral("cannot create %1").arg(QDir(programDir).filePath(rel)).toStdString());
    return int(folders.size());
}

}  // namespace mkdata
