// Pictures of the entry dialog's four layouts and of the info window on a
// port, an airport, a list place, a warning point and a geographic name,
// German and English, for looking at. Run only when CRV_SHOT_DIR names a
// folder to write them to.
#include "db_window_support.h"

#include "placedb/entry_rules.h"
#include "placedb/ui/frmDBn.h"
#include "placedb/ui/frmInfo.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTimeZone>

using namespace crv;
using namespace dbtest;

namespace {

// The three stripes are each six rows high but start five rows apart, so each one paints over the
// last row of the stripe above it. Rows 0-4 end black, 5-9 red and 10-15 gold, which covers the 16
// rows of an image that starts out uninitialised.
QByteArray flagPng()
{
    QImage img(24, 16, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, 24, 6, Qt::black);
    p.fillRect(0, 5, 24, 6, Qt::red);
    p.fillRect(0, 10, 24, 6, QColor(255, 204, 0));
    p.end();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

}  // namespace

TEST_F(DbWindowTest, EntryAndInfoScreenshots)
{
    // The check comes before the test touches the flag file, the tables or the clock, so a skipped
    // run leaves them alone.
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    RecordWriter f;
    writeFlagFile(f, {flagPng()});
    writeFile(home.filePath(QStringLiteral("files/wwFl.fil")), f.data());
    dbPlaces[1].name = QStringLiteral("Hafen");
    dbPlaces[1].description = QStringLiteral("Elbe, Containerhafen");
    dbPlaces[1].timeShift = 1;
    // Hamburg lies about 10 degrees east, so east longitudes are negative in these records.
    dbPlaces[1].lon = -9.98765f;
    dbPlaces[1].lat = 53.54321f;
    dbPlaces[1].icao = QStringLiteral("EDDH");
    listPlaces[1].name = QStringLiteral("Hamburg");
    listPlaces[1].desc1 = QStringLiteral("");
    listPlaces[1].desc2 = QStringLiteral("Elbe");
    listPlaces[1].timeShift = 1;
    // The answer is a 480-character line of blanks with its fields at fixed columns: type at 0,
    // name at 100, numbers from 400 on. Each replace removes as many characters as it inserts, for
    // example 16 for "Golf von Biskaya", because a different length would shift the columns behind
    // it. The language is looked up at each call, so one hook serves both passes.
    placeDatabaseHooks().getPosInfoX = [](int32_t) {
        QString s(480, u' ');
        s.replace(0, 5, languageOffset ? QStringLiteral("Gulf:") : QStringLiteral("Golf:"));
        s.replace(100, 16, QStringLiteral("Golf von Biskaya"));
        s.replace(400, 5, QStringLiteral("5,125"));
        s.replace(430, 4, QStringLiteral("45,5"));
        s.replace(460, 2, QStringLiteral("38"));
        s.replace(470, 2, QStringLiteral("17"));
        return s;
    };
    tripHeader.count = 2;
    // Waypoints count from 1, so a count of 2 needs three elements.
    tripWaypoints.assign(3, TripWaypoint{});
    tripWaypoints[2].name = QStringLiteral("Warnung: Brennstoff knapp");
    tripWaypoints[2].kind = 3;
    tripWaypoints[2].setTimeShift(QStringLiteral("5.5"));
    unitSettings.dbListOption = -1;
    frmDB& w = open();
    // A fixed time gives the same clock readings in the pictures on each run.
    frmInfo::utcClock() = [] { return QDateTime(QDate(2026, 7, 1), QTime(9, 41, 7), QTimeZone::utc()); };
    for (int offset : {0, 3000}) {
        languageOffset = offset;
        w.DBneu(-1);
        const QString lang = offset ? QStringLiteral("en") : QStringLiteral("de");
        auto shot = [&](const QString& name) {
            entryDialogRunner() = [&](frmDBn& d) {
                d.show();
                QApplication::processEvents();
                d.grab().save(QDir(dir).filePath(QStringLiteral("entry_%1_%2.png").arg(name, lang)));
            };
        };
        EntryDialogTags& tags = entryDialogTags();
        tags = {};
        // Row 1 is used for both kinds: -1 opens it as a port, 0 as an airport.
        for (int port : {-1, 0}) {
            portDatabaseMode = port;
            w.setRow(1, 0, false, false);
            shot(port ? QStringLiteral("port") : QStringLiteral("airport"));
            w.cmdEinfClick(3);
        }
        // Back to the port database; the negative row stands for a place of the list instead of
        // the database.
        portDatabaseMode = -1;
        w.setRow(-1, 0, false, false);
        shot(QStringLiteral("listplace"));
        w.cmdEinfClick(3);
        // The tags are set before the dialog is run directly, without a selected row; 17 is also
        // the number the hook returns at column 470.
        tags.newItem = QStringLiteral("I");
        tags.editGeoName = QStringLiteral("17");
        shot(QStringLiteral("geoname"));
        runEntryDialog(w, nullptr);
        tags = {};
        // The runner holds references to locals of this pass, such as lang, so it is dropped
        // before they go out of scope.
        entryDialogRunner() = {};

        frmInfo info;
        info.hooks.countries = [&w] { return &w.countries(); };
        info.show();
        auto infoShot = [&](const QString& name, int32_t index, int16_t kind) {
            info.actualizeMe(index, kind, true, false);
            // The waypoint clock is ticked by hand, as the test does not wait for its timer.
            info.tickWaypointClock();
            QApplication::processEvents();
            info.grab().save(QDir(dir).filePath(QStringLiteral("info_%1_%2.png").arg(name, lang)));
        };
        infoShot(QStringLiteral("port"), 1, 1);
        infoShot(QStringLiteral("list"), -1, 2);
        infoShot(QStringLiteral("warning"), 2, 3);
        infoShot(QStringLiteral("geoname"), 17, 8);
        portDatabaseMode = 0;
        // An airport shows its description as the runway. The port's text is put back afterwards
        // because the English pass photographs the port again.
        dbPlaces[1].description = QStringLiteral("12000 ft");
        infoShot(QStringLiteral("airport"), 1, 1);
        portDatabaseMode = -1;
        dbPlaces[1].description = QStringLiteral("Elbe, Containerhafen");
        info.actualizeMe(0, 0, false, true);
        QApplication::processEvents();
        info.grab().save(QDir(dir).filePath(QStringLiteral("info_prompt_%1.png").arg(lang)));
    }
    // Clock and trip are global, so they are put back for the tests that run after this one in the
    // same program.
    frmInfo::utcClock() = [] { return QDateTime::currentDateTimeUtc(); };
    tripHeader.count = -1;
    tripWaypoints.clear();
}
