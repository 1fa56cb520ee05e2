/*
 * Keeps the place database in memory and moves it between there and its file. Loading reads the
 * working file and, if that fails, sets a damaged one aside and reads the delivered file instead.
 * Saving writes the whole array back to the working file. Moving a place changes memory only, so
 * it lasts only once savePlaceDatabase has run.
 */
#include "placedb/place_database_state.h"
#include "core/program_wide.h"

#include "core/failure.h"
#include "core/file_io.h"
#include "core/interaction.h"
#include "core/program_folder.h"
#include "core/record_codec.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "placedb/place_hooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace crv {

// Places stand at 1..dbPlaceCount; the two elements are slot 0 and the spare one that loading also
// leaves at the end.
std::vector<PlaceRecord> dbPlaces(2);
int32_t dbPlaceCount = 0;

namespace {

// The program-wide reset empties the database in memory.
const ProgramResetStep placeDatabaseReset(resetPlaceDatabase);

QString databasePath(const QString& name) { return programFile(QStringLiteral("\\files\\") + name); }

PlaceDatabase readDatabaseFile(const QString& path)
{
    RecordReader r(readWholeFile(path), path);
    return readPlaceDatabase(r);
}

// Keeps a working file that could not be read, so that the next save does
// not replace the user's places, and tells the user.
void keepDamagedFile(const QString& path, const Failure& why, const QString& delivered)
{
    // Done before the message, which names the backup; an empty result selects the text without
    // one.
    const QString backup = keepDamagedFileAside(path);
    const QString reason = failureTextForUser(why);
    const QString text = !backup.isEmpty() ? resText(3976).arg(QDir::toNativeSeparators(path), reason,
                                                               QDir::toNativeSeparators(backup), delivered)
                                           : resText(3977).arg(QDir::toNativeSeparators(path), reason, delivered);
    userInteraction().messageBox(text, MsgBox::OkOnly | MsgBox::Exclamation, resText(1785));
}

}  // namespace

// Load and save each ask for the name anew, so after a change of portDatabaseMode the places must
// be loaded before the next save, or they land in the other database's file.
QString placeDatabaseFileName() { return portDatabaseMode != 0 ? QStringLiteral("pln") : QStringLiteral("apln"); }

QString damagedFileBackupName(const QString& path)
{
    QString name = path + QStringLiteral(".damaged");
    // Should all the names be taken, the last one is returned although it exists; QFile then
    // refuses to rename or copy onto it.
    for (int i = 2; QFileInfo::exists(name) && i < 10000; ++i)
        name = path + QStringLiteral(".damaged%1").arg(i);
    return name;
}

QString keepDamagedFileAside(const QString& path)
{
    const QString backup = damagedFileBackupName(path);
    return QFile::rename(path, backup) || QFile::copy(path, backup) ? backup : QString();
}

void loadPlaceDatabase()
{
    const QString name = placeDatabaseFileName();
    PlaceDatabaseHooks& hooks = placeDatabaseHooks();
    if (hooks.getPutHidenObj)
        hooks.getPutHidenObj(true);
    const QString working = databasePath(name);
    PlaceDatabase db;
    try {
        db = readDatabaseFile(working);
    } catch (const Failure& f) {
        // The delivered file's name lacks the last letter: "apln" falls back to "apl", "pln" to
        // "pl".
        const QString delivered = databasePath(name.chopped(1));
        if (QFileInfo::exists(working))
            keepDamagedFile(working, f, QFileInfo(delivered).fileName());
        // A failure here goes on to the caller, with dbPlaces and dbPlaceCount still as they were.
        db = readDatabaseFile(delivered);
    }
    // Room for the places and one spare element; a stored array with more
    // elements is cut to that size.
    db.elements.resize(size_t(db.count) + 2);
    dbPlaces = std::move(db.elements);
    dbPlaceCount = db.count;
    if (hooks.getPutHidenObj)
        hooks.getPutHidenObj(false);
}

void savePlaceDatabase()
{
    PlaceDatabase db;
    db.elements = dbPlaces;
    db.count = dbPlaceCount;
    RecordWriter w;
    writePlaceDatabase(w, db);
    // The records are complete in memory by now, so a failure while encoding them leaves the file
    // untouched.
    writeFileSafely(databasePath(placeDatabaseFileName()), w.data());
}

void resetPlaceDatabase()
{
    dbPlaces.assign(2, PlaceRecord{});
    dbPlaceCount = 0;
}

bool movePlace(int32_t index, float lon, float lat)
{
    // Slot 0 and the spare element are refused, and the size is tested too because the count is
    // kept apart from the vector.
    if (index < 1 || index > dbPlaceCount || size_t(index) >= dbPlaces.size())
        return false;
    dbPlaces[size_t(index)].lon = lon;
    dbPlaces[size_t(index)].lat = lat;
    return true;
}

PlaceDatabaseHooks& placeDatabaseHooks()
{
    return programWideRecord<PlaceDatabaseHooks>();
}

}  // namespace crv
