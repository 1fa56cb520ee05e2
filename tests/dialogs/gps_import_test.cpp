// The GPS import: RMC sentences as receivers and logging tools write them,
// the bad ones skipped and counted, the line ends, unreadable files, the
// import into the trip being inserted, the dialog, and seeded mutations of
// the decoder's and the splitter's input.
#include "core/def_txt.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_dates.h"
#include "dialogs/gps_import.h"
#include "dialogs/nmea_log.h"
#include "dialogs/ui/frmGps.h"
#include "dialog_test_folders.h"
#include "dialog_fixture.h"
#include "testsupport.h"
#include "trip/trip_frame.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <random>

#include "byte_mutation.h"

using namespace crv;

namespace {

// Takes the body from the address on, without the dollar sign, and gives a sentence whose checksum
// fits. There is no line end: callers add the one they want to test.
QByteArray sentence(const QByteArray& body)
{
    return nmeaSentence(body);
}

RmcStatus decode(const QByteArray& line, RmcFix& fix)
{
    return decodeRmc(line, fix);
}

// A frame that records what the import asks of it.
class GpsTestFrame : public TripFrame {
public:
    // The answer to isInsertTripManagerLoaded; a close that goes through clears it.
    bool insertLoaded = false;
    bool keepOnClose = false;   // the save question was cancelled
    int closes = 0;
    bool isInsertTripManagerLoaded() const override { return insertLoaded; }
    // Plays both outcomes of closing. When it goes through, the manager is gone and the count of
    // -1 says that no trip is being inserted. With keepOnClose nothing changes, and the import has
    // to notice from the still loaded manager that it may not go on. The call is counted either
    // way.
    void closeInsertTripManager() override
    {
        ++closes;
        if (!keepOnClose) {
            insertLoaded = false;
            insertTripHeader.count = -1;
        }
    }
};

}  // namespace

TEST(RmcDecoding, TheWorkedExampleDecodesExactly)
{
    RmcFix f;
    ASSERT_EQ(decode("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", f), RmcStatus::Fix);
    // The field is degrees and minutes run together: 4807.038 is 48 degrees and 7.038 minutes, so
    // 48.1173. The last two digits before the point belong to the minutes.
    EXPECT_FLOAT_EQ(f.lat, float(48 + 7.038 / 60));
    // West is positive in this program, so an E position comes out negative: -11.5167.
    EXPECT_FLOAT_EQ(f.lon, float(-(11 + 31.000 / 60)));
    EXPECT_FLOAT_EQ(f.speed, 22.4f);
    EXPECT_FLOAT_EQ(f.course, 84.4f);
    EXPECT_FLOAT_EQ(f.variation, 3.1f);
    // Date and time are one number, the sum of the day and the part of the day. 230394 is day,
    // month, year, with 94 read as 1994.
    EXPECT_EQ(f.utc, dateSerial(1994, 3, 23) + timeSerial(12, 35, 19));
}

TEST(RmcDecoding, WhatReceiversWriteAndWhatIsSkipped)
{
    // Position and second are compared for status Fix alone, so the skipped cases leave them at
    // their defaults.
    struct Case {
        const char* what;
        QByteArray line;
        RmcStatus status;
        float lat = 0, lon = 0;
        int second = -1;
    };
    // Cases about a field are built with sentence(), so their checksum fits and the status comes
    // from the field. Those about the checksum are written out by hand. A missing checksum is
    // accepted, while one that is wrong, cut or not hexadecimal is refused.
    const Case cases[] = {
        {"GN talker, NMEA 2.3 mode field", sentence("GNRMC,083559.00,A,5321.6802,N,00630.3372,W,0.02,31.66,280511,,,A"),
         RmcStatus::Fix, float(53 + 21.6802 / 60), float(6 + 30.3372 / 60), 59},
        {"GL talker, NMEA 4.1 status field",
         sentence("GLRMC,235959.999,A,0000.0001,S,17959.9999,E,,,311299,,,D,V"), RmcStatus::Fix,
         float(-0.0001 / 60), float(-(179 + 59.9999 / 60)), 59},
        {"lower case id and hemispheres", sentence("gprmc,000000,A,1000.000,s,01000.000,e,1.5,0,010100,1.0,e"),
         RmcStatus::Fix, -float(10.0), -float(10.0), 0},
        {"no checksum is taken", "$GPRMC,120000,A,4500.000,N,00100.000,W,5,90,150620,,", RmcStatus::Fix, 45.0f, 1.0f,
         0},
        {"a wrong checksum", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B",
         RmcStatus::BadChecksum},
        {"a checksum of no hex digits", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*G1",
         RmcStatus::BadChecksum},
        {"a cut checksum", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6",
         RmcStatus::BadChecksum},
        {"void fix", sentence("GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"), RmcStatus::NoFix},
        {"no fix, empty fields", sentence("GPRMC,,V,,,,,,,,,,N"), RmcStatus::NoFix},
        {"empty position with status A", sentence("GPRMC,123519,A,,,,,022.4,084.4,230394,003.1,W"),
         RmcStatus::Unreadable},
        {"minutes of 60", sentence("GPRMC,123519,A,4860.000,N,01131.000,E,022.4,084.4,230394,003.1,W"),
         RmcStatus::Unreadable},
        {"latitude beyond 90", sentence("GPRMC,123519,A,9100.000,N,01131.000,E,022.4,084.4,230394,003.1,W"),
         RmcStatus::Unreadable},
        {"longitude beyond 180", sentence("GPRMC,123519,A,4807.038,N,18100.000,E,022.4,084.4,230394,003.1,W"),
         RmcStatus::Unreadable},
        {"31 February", sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,310299,003.1,W"),
         RmcStatus::Unreadable},
        {"hour 24", sentence("GPRMC,243519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"),
         RmcStatus::Unreadable},
        {"short field list", sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4"), RmcStatus::Unreadable},
        {"position without a point", sentence("GPRMC,123519,A,4807,N,01131.000,E,022.4,084.4,230394,003.1,W"),
         RmcStatus::Unreadable},
        {"position with a sign", sentence("GPRMC,123519,A,-4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"),
         RmcStatus::Unreadable},
        {"junk speed", sentence("GPRMC,123519,A,4807.038,N,01131.000,E,fast,084.4,230394,003.1,W"),
         RmcStatus::Unreadable},
        {"hemisphere X", sentence("GPRMC,123519,A,4807.038,X,01131.000,E,022.4,084.4,230394,003.1,W"),
         RmcStatus::Unreadable},
        {"address too short", sentence("GPRM,123519,A,4807.038,N"), RmcStatus::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fix for each case, so that no value of the case before can pass for a decoded one.
        RmcFix f;
        EXPECT_EQ(decode(c.line, f), c.status);
        if (c.status == RmcStatus::Fix) {
            // Floats near 180 lie about 1.5e-5 apart, so at 179 degrees 59.9999 minutes this
            // tolerance lets only the same float through.
            EXPECT_NEAR(f.lat, c.lat, 1e-5);
            EXPECT_NEAR(f.lon, c.lon, 1e-5);
            // 235959.999 must give second 59: rounding up would move the fix to midnight of the
            // next day.
            EXPECT_EQ(dateSecond(f.utc), c.second) << "fractions of a second dropped";
        }
    }
}

// Degree fields of many digits: the count is checked before the digits are
// converted (converting them first overflowed), and such a sentence stays
// unreadable, on either field.
TEST(RmcDecoding, DegreeFieldsOfManyDigitsAreUnreadable)
{
    NmeaLog log;
    ASSERT_TRUE(readNmeaLog(crvtest::dataPath(QStringLiteral("reader-faults/nmea_degrees_overflow.nmea")), log));
    // The line still shows up in the log: being unreadable costs it its fix, not its place among
    // the lines.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.fixes.empty());
    EXPECT_EQ(log.unreadable, 1);

    // None has a checksum, so the refusal comes from the fields. The last two digits before the
    // point are minutes, the rest degrees: 2147483647000.0 has 21474836470 degrees, ten times the
    // largest 32-bit int. In 0000100.0 the degrees are 00001, a harmless value of 1, but five
    // digits are too many.
    const QByteArray lines[] = {
        "$GPRMC,000000,A,0000.0,N,9999999999900.0,E,0,0,010100,,",
        "$GPRMC,000000,A,99999999999999999999900.5,S,0000.0,W,0,0,010100,,",
        "$GPRMC,000000,A,0000.0,N,2147483647000.0,E,0,0,010100,,",
        "$GPRMC,000000,A,0100.0,N,0000100.0,E,0,0,010100,,",
    };
    for (const QByteArray& line : lines) {
        SCOPED_TRACE(line.toStdString());
        RmcFix f;
        EXPECT_EQ(decode(line, f), RmcStatus::Unreadable);
    }
}

TEST(NmeaLines, LinesEndAtCrLfCrOrLf)
{
    // Spans hold offset and length into the bytes, not text, so the lines are cut out of the same
    // bytes here to compare them.
    const auto texts = [](const QByteArray& bytes) {
        QStringList out;
        for (const NmeaLineSpan& s : splitNmeaLines(bytes))
            out << QString::fromLatin1(bytes.mid(qsizetype(s.offset), s.length));
        return out;
    };
    // No bytes give no line, whereas a lone line end, in the last check, gives one empty line. A
    // line end closes a line and does not open another after it.
    EXPECT_EQ(texts(""), QStringList{});
    EXPECT_EQ(texts("a"), QStringList{"a"});
    EXPECT_EQ(texts("a\r\nb\r\n"), (QStringList{"a", "b"}));
    EXPECT_EQ(texts("a\nb\nc"), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(texts("a\rb\r"), (QStringList{"a", "b"}));
    // Mixed ends: LF closes a, CR LF together close an empty line, CR closes b, and the second CR
    // closes another empty line. CR and LF count as one end only when the LF follows directly.
    EXPECT_EQ(texts("a\n\r\nb\r\r"), (QStringList{"a", "", "b", ""}));
    EXPECT_EQ(texts("\r\n"), QStringList{""});
}

TEST(NmeaFiles, ALogAsLoggingToolsWriteItShowsEveryLineAndCountsTheBadOnes)
{
    QTemporaryDir dir;
    QByteArray bytes;
    bytes += "# gpsd-style log: receiver test, values our own\n";
    bytes += "# Date: 2026-03-01\r\n";
    bytes += sentence("GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,") + "\r\n";
    bytes += sentence("GPRMC,092750.000,A,5321.6802,N,00630.3372,W,0.02,31.66,280511,,,A") + "\r\n";
    bytes += "!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C\r\n";
    bytes += sentence("GNRMC,092751.000,A,5321.6803,N,00630.3373,W,0.03,31.70,280511,,,A") + "\n";
    bytes += sentence("GPRMC,092752.000,V,,,,,,,280511,,,N") + "\n";
    bytes += "$GPRMC,092753.000,A,5321.6804,N,00630.3374,W,0.02,31.66,280511,,,A*00\n";
    // The checksum fits, but the latitude field has 99.6804 minutes, so this is the unreadable
    // one.
    bytes += sentence("GPRMC,092754.000,A,5399.6804,N,00630.3374,W,0.02,31.66,280511,,,A") + "\n";
    // The length is passed because the bytes start with a NUL, at which a plain C string would
    // end.
    bytes += QByteArray("\x00\x01\xff\xfe binary", 12) + "\n";
    bytes += QByteArray(3 * 1024 * 1024, 'x') + "\n";
    // The last line has no line end and must count all the same.
    bytes += sentence("GPGSV,3,1,11,10,63,137,17,07,61,098,15,05,59,290,20,08,54,157,30");
    const QString path = QDir(dir.path()).filePath(QStringLiteral("day.nmea"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing writes out what the file object still buffers, before the reader opens the same
    // path.
    f.close();

    NmeaLog log;
    ASSERT_TRUE(readNmeaLog(path, log));
    // The five RMC lines split into two fixes and one each of bad checksum, no fix and unreadable.
    // The other seven are kept as lines but enter no count.
    ASSERT_EQ(log.lines.size(), 12u);
    ASSERT_EQ(log.fixes.size(), 2u);
    EXPECT_EQ(log.fixes[0].line, 3);
    EXPECT_EQ(log.fixes[1].line, 5);
    EXPECT_EQ(log.badChecksum, 1);
    EXPECT_EQ(log.noFix, 1);
    EXPECT_EQ(log.unreadable, 1);
    EXPECT_EQ(log.talker(3), QStringLiteral("GP"));
    EXPECT_EQ(log.sentenceId(5), QStringLiteral("RMC"));
    EXPECT_EQ(log.lineText(10).size(), nmeaLineShownLength) << "a line of megabytes is cut for showing";
    EXPECT_FALSE(log.lineText(9).contains(QChar(0)));

    RmcFixModel fixes;
    fixes.setLog(&log);
    ASSERT_EQ(fixes.rowCount(), 2);
    // The column titles are one text parted by bars; the first character of a part is not shown,
    // hence mid(1).
    EXPECT_EQ(fixes.headerData(2, Qt::Horizontal).toString(), resText(2463).split('|')[2].mid(1));
    // Fixes store the line from 0, the tables show it from 1: index 5 appears as 6, and row 11 of
    // the line table below as 12.
    EXPECT_EQ(fixes.data(fixes.index(1, 1)).toInt(), 6);
    NmeaLinesModel lines;
    lines.setLog(&log);
    EXPECT_EQ(lines.rowCount(), 12);
    EXPECT_EQ(lines.headerData(11, Qt::Vertical).toInt(), 12);

    // LF-only files are lines too.
    NmeaLog lf;
    // Speed and course are empty here, which still makes a fix; an empty position does not.
    parseNmeaLog(sentence("GPRMC,000001,A,0100.000,N,00100.000,W,,,010120,,") + "\n" +
                     sentence("GPRMC,000002,A,0100.000,N,00100.000,W,,,010120,,") + "\n",
                 lf);
    EXPECT_EQ(lf.fixes.size(), 2u);
    NmeaLog empty;
    parseNmeaLog({}, empty);
    EXPECT_TRUE(empty.lines.empty());
}

using GpsImport = crvtest::GermanDialogTest;

TEST_F(GpsImport, FixesBecomeTheTripBeingInserted)
{
    GpsTestFrame frame;
    // The frame lives on this test's stack and is registered globally, so it has to be taken out
    // again at the end.
    setTripFrame(&frame);
    // Units other than the usual ones, so that the header checks below can tell the display
    // settings from fixed values. The speed unit is left as the fixture has it.
    unitSettings.fuelUnit = QStringLiteral("m3");
    unitSettings.distUnit = QStringLiteral("km");
    unitSettings.density = 0.8f;
    NmeaLog log;
    parseNmeaLog("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n" +
                     sentence("GPRMC,123520,A,4807.040,N,01131.010,E,022.5,084.4,230394,003.1,W") + "\r\n",
                 log);
    ASSERT_EQ(log.fixes.size(), 2u);
    insertTripHeader = DocumentHeader{};
    // -1 means that no trip is being inserted. The old title is there to prove that the import
    // starts from a clean header.
    insertTripHeader.count = -1;
    insertTripHeader.title = QStringLiteral("old");
    ASSERT_EQ(importGpsFixes(log), GpsImportResult::Imported);
    EXPECT_EQ(insertTripHeader.count, 2);
    EXPECT_TRUE(insertTripHeader.title.isEmpty());
    EXPECT_TRUE(insertTripHeader.filePath.isEmpty());
    EXPECT_TRUE(insertTripHeader.modified);
    EXPECT_EQ(insertTripHeader.speedUnit, QStringLiteral("kn"));
    EXPECT_EQ(insertTripHeader.distUnit, QStringLiteral("km"));
    EXPECT_EQ(insertTripHeader.fuelUnit, QStringLiteral("m3"));
    // Fix 0 of the log becomes waypoint 1, as waypoints count from 1.
    const TripWaypoint& w = insertTripWaypoints[1];
    // The name is the waypoint's number and the fix's date and time, written as the program writes
    // dates.
    EXPECT_EQ(w.name, QStringLiteral("WP 1: ") + formatGeneralDate(dateSerial(1994, 3, 23) + timeSerial(12, 35, 19)));
    EXPECT_FLOAT_EQ(w.lat, float(48 + 7.038 / 60));
    EXPECT_FLOAT_EQ(w.speed, 22.4f);
    EXPECT_EQ(w.kind, SeaWaypoint);
    EXPECT_EQ(insertTripWaypoints[2].name.left(6), QStringLiteral("WP 2: "));

    // An open insert-from trip whose save question was cancelled stays.
    frame.insertLoaded = true;
    // The import asks once for the close, finds the manager still loaded and gives up before it
    // touches the trip: the count stays at 2.
    frame.keepOnClose = true;
    EXPECT_EQ(importGpsFixes(log), GpsImportResult::KeptOpen);
    EXPECT_EQ(frame.closes, 1);
    EXPECT_EQ(insertTripHeader.count, 2);
    // Now the close goes through; the frame sets the count to -1 and the import fills the trip
    // anew.
    frame.keepOnClose = false;
    insertTripHeader.count = 2;
    EXPECT_EQ(importGpsFixes(log), GpsImportResult::Imported);

    // More fixes than a trip takes: refused with the limit message.
    NmeaLog many;
    // One more than the limit, the smallest number refused. Blank fixes will do, since the number
    // alone decides.
    many.fixes.resize(size_t(maxTripWaypoints) + 1);
    frame.insertLoaded = false;
    insertTripHeader.count = -1;
    crvtest::script().clear();
    // Answers the message box of the refusal. The single recorded call below shows that nothing
    // else was asked.
    crvtest::script().push(int(MsgBoxResult::Ok));
    EXPECT_EQ(importGpsFixes(many), GpsImportResult::TooMany);
    EXPECT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_EQ(insertTripHeader.count, -1);
    setTripFrame(nullptr);
}

// Speeds over ground come in knots; the trip being inserted holds them in
// the display speed unit, as it holds its other values, so that pasting its
// waypoints into the trip keeps their true speed.
TEST_F(GpsImport, SpeedsOverGroundAreTakenInTheDisplaySpeedUnit)
{
    GpsTestFrame frame;
    setTripFrame(&frame);
    NmeaLog log;
    parseNmeaLog(sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W") + "\r\n", log);
    ASSERT_EQ(log.fixes.size(), 1u);
    // Knots times 1.852 are km/h, so 22.4 becomes about 41.485. An empty display unit is taken as
    // knots, and the header then says kn.
    const struct {
        const char* display;
        const char* unit;
        float speed;
    } cases[] = {{"kn", "kn", 22.4f}, {"km/h", "km/h", 22.4f * 1.852f}, {"", "kn", 22.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        unitSettings.speedUnit = QString::fromLatin1(c.display);
        // A value that fits no unit: an import that used it would give 156.8 for 22.4 knots, and
        // one that computed the factors anew would overwrite it.
        unitSettings.speedFactor = 7;   // the last computed factors stay
        insertTripHeader = DocumentHeader{};
        insertTripHeader.count = -1;
        ASSERT_EQ(importGpsFixes(log), GpsImportResult::Imported);
        EXPECT_EQ(insertTripHeader.speedUnit, QString::fromLatin1(c.unit));
        EXPECT_NEAR(insertTripWaypoints[1].speed, c.speed, 1e-4);
        EXPECT_EQ(unitSettings.speedFactor, 7.0f);
    }
    unitSettings.speedUnit = QStringLiteral("kn");
    setTripFrame(nullptr);
}

TEST_F(GpsImport, TheDialogReadsRereadsAndRefusesUnreadableFiles)
{
    GpsTestFrame frame;
    setTripFrame(&frame);
    QTemporaryDir dir;
    crvtest::makeDialogProgramFolder(dir.path());
    setDefTxt(DefTxtEntry::GpsFolder, dir.path());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("log.txt"));
    // Replaces the whole file, and closes it when the lambda returns, so each read that follows
    // sees the new content only.
    const auto write = [&](const QByteArray& b) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    };
    write(sentence("GPRMC,120000,A,4500.000,N,00100.000,W,5,90,150620,,") + "\r\n" +
          sentence("GPRMC,120001,V,,,,,,,150620,,") + "\r\n");
    crvtest::script().clear();
    {
        SCOPED_TRACE("a file that cannot be read: a message naming it");
        // Answers are used in the order they are queued: first the file dialog gets the path of a
        // file that does not exist, then the message box gets its OK.
        crvtest::script().push(QDir(dir.path()).filePath(QStringLiteral("missing.txt")));
        crvtest::script().push(int(MsgBoxResult::Ok));
        frmGps d;
        EXPECT_FALSE(d.chooseAndRead());
        // Call 0 is the file dialog and call 1 the message, which has to name the file.
        ASSERT_EQ(crvtest::script().calls().size(), 2u);
        EXPECT_TRUE(crvtest::script().calls()[1].prompt.contains(QStringLiteral("missing.txt")))
            << crvtest::script().calls()[1].prompt.toStdString();
        EXPECT_EQ(d.linesModel()->rowCount(), 0);
    }
    {
        SCOPED_TRACE("the file dialog cancelled");
        crvtest::script().clear();
        // An empty answer cancels the file dialog. No OK is queued after it, since cancelling
        // brings up no message.
        crvtest::script().push(std::monostate{});
        frmGps d;
        EXPECT_FALSE(d.chooseAndRead());
    }
    crvtest::script().clear();
    crvtest::script().push(path);
    frmGps d;
    ASSERT_TRUE(d.chooseAndRead());
    EXPECT_EQ(crvtest::script().calls()[0].fileRequest.title, resText(2448));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.windowTitle(), resText(2415));
    EXPECT_EQ(d.linesModel()->rowCount(), 2);
    EXPECT_EQ(d.fixModel()->rowCount(), 1);
    // A label counts as visible only inside a shown window, so this check has to come after show.
    EXPECT_TRUE(d.lblSkipped->isVisible());
    // The middle 1 is the sentence with status V; neither a bad checksum nor an unreadable
    // sentence was in the file.
    EXPECT_EQ(d.lblSkipped->text(), resText(3979).arg(0).arg(1).arg(0));

    // F12 reads the file again.
    write(sentence("GPRMC,120000,A,4500.000,N,00100.000,W,5,90,150620,,") + "\n" +
          sentence("GPRMC,120001,A,4500.000,N,00100.100,W,5,90,150620,,") + "\n" + "third line\n");
    // No answer is queued, as F12 goes back to the path chosen before without asking. The third
    // line is no sentence: it adds a line but neither a fix nor a skipped one, so the label goes
    // away.
    QTest::keyClick(&d, Qt::Key_F12);
    EXPECT_EQ(d.linesModel()->rowCount(), 3);
    EXPECT_EQ(d.fixModel()->rowCount(), 2);
    // The 2 is the number of fixes, not of the three lines.
    EXPECT_EQ(d.windowTitle(), resText(2460) + QStringLiteral("2)"));
    EXPECT_FALSE(d.lblSkipped->isVisible());
    // A re-read that fails keeps what the tables showed.
    QFile::remove(path);
    crvtest::script().clear();
    // The only answer is for the message box: with the file gone, F12 reports the failure and does
    // not ask for another file.
    crvtest::script().push(int(MsgBoxResult::Ok));
    QTest::keyClick(&d, Qt::Key_F12);
    EXPECT_EQ(d.fixModel()->rowCount(), 2);
    EXPECT_EQ(crvtest::script().calls().size(), 1u);

    insertTripHeader.count = -1;
    // The file no longer exists, so the import works from the log the dialog still holds.
    d.cmdImport->click();
    EXPECT_TRUE(d.imported());
    EXPECT_EQ(insertTripHeader.count, 2);
    setTripFrame(nullptr);
}

TEST(NmeaLoop, MutatedSentencesAndBytesNeverBreakTheDecoderOrTheSplitter)
{
    // A fixed seed repeats the same inputs from run to run, so a failure can be brought back.
    std::mt19937 rng(4711);
    const QByteArray seeds[] = {
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
        sentence("GNRMC,083559.00,A,5321.6802,N,00630.3372,W,0.02,31.66,280511,,,A"),
        sentence("GPRMC,235959,A,8959.9999,S,17959.9999,W,999.9,359.9,311299,180.0,E,A,V"),
        sentence("GPRMC,,V,,,,,,,,,,N"),
    };
    // Digits, separators and the letters that have a meaning in the sentences, with line ends, NUL
    // and 0xff. sizeof counts the closing NUL of the literal too, so the last index to pick is
    // sizeof - 2, the 0xff.
    const char alphabet[] = "0123456789.,*$ANSEWVnsewav-+\r\n\t\x00\xff";
    std::uniform_int_distribution<int> pick(0, int(sizeof(alphabet)) - 2);
    for (int round = 0; round < 20000; ++round) {
        QByteArray s = seeds[size_t(round) % 4];
        // Seeds go round by 4 and edits by 5, so each seed meets each number of edits from 1 to 5,
        // a thousand times per pair.
        const int edits = 1 + round % 5;
        // The check for empty guards the distribution below, whose range would run from 0 to -1.
        for (int e = 0; e < edits && !s.isEmpty(); ++e) {
            std::uniform_int_distribution<int> at(0, int(s.size()) - 1);
            // Replace a byte, insert one, take out one to three, or cut the sentence off.
            switch (rng() % 4) {
            case 0: s[at(rng)] = alphabet[pick(rng)]; break;
            case 1: s.insert(at(rng), alphabet[pick(rng)]); break;
            case 2: s.remove(at(rng), 1 + int(rng() % 3)); break;
            case 3: s.truncate(at(rng)); break;
            }
        }
        RmcFix f;
        const RmcStatus st = decodeRmc(s, f);
        // Each status is accepted for a mutated sentence; the rule is that whatever is reported as
        // a fix has usable values.
        if (st == RmcStatus::Fix) {
            ASSERT_TRUE(std::isfinite(f.lat) && std::abs(f.lat) <= 90.0f) << s.toStdString();
            ASSERT_TRUE(std::isfinite(f.lon) && std::abs(f.lon) <= 180.0f) << s.toStdString();
            // NaN fails each of these comparisons, so it cannot slip through as a speed or course.
            ASSERT_TRUE(f.speed >= 0 && f.course >= 0 && f.course <= 360);
            ASSERT_TRUE(std::isfinite(f.utc));
        }
    }
    // Random bytes: the spans cover the file in order, ends excluded.
    for (int round = 0; round < 500; ++round) {
        QByteArray b(int(rng() % 400), '\0');
        // About a quarter of the bytes are line ends, so that empty lines and CR LF pairs come up
        // often among at most 399 bytes.
        for (char& c : b)
            c = (rng() % 4 == 0) ? "\r\n"[rng() % 2] : char(rng());
        const auto spans = splitNmeaLines(b);
        int64_t next = 0;
        for (const NmeaLineSpan& s : spans) {
            // next is the end of the span before: starting at or after it means the spans are in
            // order and do not overlap. The gap between them is left to the line ends.
            ASSERT_GE(s.offset, next);
            ASSERT_LE(s.offset + s.length, b.size());
            for (int i = 0; i < s.length; ++i)
                ASSERT_TRUE(b[qsizetype(s.offset + i)] != '\r' && b[qsizetype(s.offset + i)] != '\n');
            next = s.offset + s.length;
        }
        NmeaLog log;
        parseNmeaLog(b, log);
        // The parser must keep one line for each span, even when the line is no sentence.
        ASSERT_EQ(log.lines.size(), spans.size());
    }
}

// Whole logs as receivers write them, mutated: the reader takes each without
// a fault (it writes nothing back); every fix it keeps is a position on the
// globe, and each RMC line is counted once.
TEST(NmeaLoop, MutatedLogsAreReadWithoutFault)
{
    QByteArray log;
    for (int i = 0; i < 6; ++i)
        log += sentence(QByteArray("GPRMC,0927") + QByteArray::number(10 + i) +
                        ".000,A,5321.6802,N,00630.3372,W,0.02,31.66,280511,,,A") + "\r\n";
    // The last two lines end in LF and in CR alone, so the mutated log mixes all three line ends.
    log += sentence("GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,") + "\n";
    log += sentence("GPRMC,092752.000,V,,,,,,,280511,,,N") + "\r";
    const QByteArray seeds[] = {log, crvtest::readerFaultFile(QStringLiteral("nmea_degrees_overflow.nmea"))};
    // Pieces that matter to the reader: separators, a sentence start, a long run of digits, line
    // ends. The NUL needs its length given, or it would become an empty array.
    static const QByteArray tokens[] = {",", "*", "$GPRMC,", ".", "99999999999", "\r\n", "\n", "A", "V",
                                        QByteArray("\x00", 1), "\xff"};
    crvtest::ByteMutation how;
    how.tokens = tokens;
    how.randomBytes = true;
    std::mt19937 rng(183);
    int fixes = 0;
    for (int round = 0; round < 3000; ++round) {
        NmeaLog read;
        parseNmeaLog(crvtest::mutateBytes(seeds[round % 2], rng, how), read);
        // The id is compared without regard to case, since the decoder takes lower case sentences
        // as well.
        int rmcLines = 0;
        for (int i = 0; i < int(read.lines.size()); ++i)
            rmcLines += read.sentenceId(i).compare(QLatin1String("RMC"), Qt::CaseInsensitive) == 0;
        // At most, not exactly: the sum may not exceed the number of RMC lines, which would mean
        // that one was counted twice.
        ASSERT_LE(int(read.fixes.size()) + read.badChecksum + read.noFix + read.unreadable, rmcLines) << round;
        for (const RmcFix& f : read.fixes) {
            ASSERT_TRUE(std::isfinite(f.lat) && std::abs(f.lat) <= 90.0f) << round;
            ASSERT_TRUE(std::isfinite(f.lon) && std::abs(f.lon) <= 180.0f) << round;
        }
        fixes += int(read.fixes.size());
    }
    // Guards the loop itself. Half of the 3000 rounds start from the log with six fixes, 9000 if
    // none were damaged; with next to no fixes left, the position checks above would hardly have
    // run.
    EXPECT_GT(fixes, 1000);
}
