// Settings files: every item survives a write and a read, the byte sizes
// match the stored layout, and a short or damaged file gives what it has and
// defaults for the rest.
#include "core/failure.h"
#include "core/file_io.h"
#include "settings/config_file.h"
#include "settings/fuel_file.h"
#include "settings/settings_files.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// Checks the binary form of the settings and fuel records, first in memory and then through files
// in a temporary folder. The sample builders fill a settings object with recognisable values. The
// codec tests encode it, cut or damage the bytes by offset, and decode over an object that already
// holds defaults, so an item that was not read shows up as an untouched default. Offsets written
// as sums rely on the item order and sizes that the layout test pins, so a layout change has to be
// carried into them too. The folder tests then run loading and safe writing on real files.
MapStyle sampleStyle(const QString& font, int seed)
{
    MapStyle s;
    s.backColor = 0x00102030u + seed;
    s.landColor = 0x00405060u;
    s.coastColor = 1;
    s.riverColor = 2;
    s.seaColor = 3;
    s.townColor = 4;
    s.fontColor = 5;
    s.gridColor = 6;
    s.routeColor1 = 0x000000FFu;
    s.routeColor2 = 0x00FF0000u;
    s.fontName = font;
    s.fontBold = -1;
    s.fontItalic = 0;
    s.fontSize = int16_t(9 + seed);
    s.lineWidth = 2.5f;
    s.circleSize = 3.25f;
    s.profileId = int16_t(31000 + seed);
    s.stretchFactor = 1.5f;
    s.labelSpacing = 0.7f;
    return s;
}

// Settings with a non-default value in every item.
ConfigSettings sampleSettings()
{
    ConfigSettings s;
    s.languageOffset = 3000;
    s.portDatabaseMode = 0;
    s.mapView.centralMeridian = -150;
    s.mapView.scale = 123456;
    s.mapView.offsetX = -5000;
    s.mapView.offsetY = -1500;
    s.mapView.fastScroll = -1;
    s.mapView.globeAngleY = 12.5f;
    s.mapView.globeRadius = 16380;
    s.mapView.systemUtcOffset = -5.5f;
    // Nine different numbers, so that a swapped or transposed element would fail the comparison.
    s.mapView.globeMatrix = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    s.screenMapStyle = sampleStyle(QStringLiteral("Arial"), 1);
    s.calcSettings.specCons = 0.03f;
    s.calcSettings.fuelStock = 3000;
    s.calcSettings.fromWp = 2;
    s.calcSettings.toWp = 17;
    s.calcSettings.spare = 77;
    s.calcSettings.scrollTripManager = -1;
    s.recentTrips[0] = QStringLiteral("/home/u/trips/Nordland.DAT");
    // At 300 bytes a path, the 3600 bytes of the list make twelve slots, so indices 0 and 11 are
    // its two ends. The umlaut and the sharp s take the path beyond ASCII.
    s.recentTrips[11] = QStringLiteral("/home/u/trips/Größte Fahrt.TRP");
    // Alternating values make a shift by one switch visible, which a uniform row would hide.
    s.viewSwitches1 = {true, false, true, false, true, false, true, false, true};
    s.printMapStyle = sampleStyle(QStringLiteral("Times new roman"), 2);
    s.unitSettings = UnitSettings{1.0f, 1.852f, 1.852f, QStringLiteral("m3"), 0.991f,
                                  QStringLiteral("km/h"), QStringLiteral("km"), -1};
    s.litmapHeight = 2400;
    s.plotPrintOn = 1;
    s.plotScale = 2;
    s.tripHeader.count = 12;
    s.tripHeader.title = QStringLiteral("Hamburg – Lissabon");
    s.tripHeader.filePath = QStringLiteral("/trips/hl.DAT");
    s.tripHeader.colWidths[0] = 800;
    s.tripHeader.colWidths[30] = 1200;
    s.insertTripHeader.description = QStringLiteral("insert");
    s.timetableHeader.filePath = QStringLiteral("/fpl/a.FPL");
    s.timetableHeader.density = 0.85f;
    s.currentShip.name = QStringLiteral("MS Beispiel");
    s.currentShip.maxPower = 12000;
    s.currentShip.spare = QStringLiteral("x");
    s.currentShip.spareInt3 = -1;
    s.toolbarIconSize = QStringLiteral("G");
    s.viewSwitches2.fill(true);
    s.viewSwitches2[5] = false;
    s.timetableDefaults.portName = QStringLiteral("Default");
    s.timetableDefaults.depHour = 8;
    s.timetableDefaults.arrWait = 1.5f;
    s.timetableDefaults.dateLineTime = 45123.25;
    s.timetableDefaults.option = QStringLiteral("ca.");
    s.timetableDefaults.spare7 = 3;
    s.calcWindowTop = 1200;
    s.calcWindowLeft = 300;
    s.recentTimetables[3] = QStringLiteral("/fpl/b.FPL");
    return s;
}

}  // namespace

TEST(ConfigFile, EveryItemSurvivesWriteAndRead)
{
    const ConfigSettings written = sampleSettings();
    // Starts from defaults and not from the sample, so a field the decoder skips stays different
    // from what was written.
    ConfigSettings read = defaultConfigSettings();
    const ConfigReadResult r = decodeConfig(encodeConfig(written), read);
    EXPECT_TRUE(r.complete()) << r.problem.toStdString();
    EXPECT_EQ(r.itemsRead, configItemCount);
    EXPECT_EQ(read, written);
}

TEST(ConfigFile, RecordSizesFollowTheStoredLayout)
{
    // Runs one record writer against a fresh RecordWriter and returns the byte count, so no size
    // includes bytes of an earlier record.
    auto size = [](auto write) { RecordWriter w; write(w); return w.size(); };
    EXPECT_EQ(size([](RecordWriter& w) { writeMapView(w, MapView{}); }), 92);
    EXPECT_EQ(size([](RecordWriter& w) { writeCalcSettings(w, CalcSettings{}); }), 52);
    EXPECT_EQ(size([](RecordWriter& w) { writeFuelOptions(w, FuelOptions{}); }), 66);
    // With an empty font name: ten colours of 4 bytes, a 2-byte text length, four 2-byte numbers
    // and four 4-byte floats, 40 + 2 + 8 + 16 = 66. The name's own bytes come on top, hence 71 for
    // the five letters of Arial.
    EXPECT_EQ(size([](RecordWriter& w) { writeMapStyle(w, MapStyle{}); }), 66);
    MapStyle arial;
    arial.fontName = QStringLiteral("Arial");
    EXPECT_EQ(size([&](RecordWriter& w) { writeMapStyle(w, arial); }), 71);
    EXPECT_EQ(size([](RecordWriter& w) { writeScheduleLeg(w, ScheduleLeg{}); }), 137);
    EXPECT_EQ(size([](RecordWriter& w) { writeUnitSettings(w, UnitSettings{}); }), 24);

    ConfigSettings empty;
    // The icon choice has a fixed width: even when cleared it takes the single byte counted as 1
    // in the sum below.
    empty.toolbarIconSize.clear();
    empty.screenMapStyle.fontName.clear();
    // 2+2+92+66+52+3600+18+66+24+4+8+3*91+86+1+28+137+8+3600
    EXPECT_EQ(encodeConfig(empty).size(), 8067);
}

TEST(ConfigFile, StoredFormOfRecentListsHeadersAndIconChoice)
{
    ConfigSettings s;
    s.recentTrips[0] = QString(301, QLatin1Char('a'));   // cannot be held whole: left out
    s.recentTrips[1] = QStringLiteral("    ");             // blanks = no path
    s.recentTrips[2] = QString(300, QLatin1Char('b'));   // fills its field
    // Characters cp1252 lacks take the mark and UTF-8: 99 of two bytes fit
    // the field, 149 do not.
    s.recentTrips[3] = QString(99, QChar(u'Ж'));
    // 149 letters of two bytes are 298, and the three-byte mark makes 301, one more than the field
    // holds. The path is then dropped whole, as a shortened one would name another file.
    s.recentTrips[4] = QString(149, QChar(u'Ж'));
    // This flag and the lock number below are set only to show that they do not survive: both read
    // back as false and 0.
    s.tripHeader.modified = true;
    s.tripHeader.lockFileNo = 7;
    s.toolbarIconSize.clear();
    const QByteArray bytes = encodeConfig(s);

    ConfigSettings back;
    ASSERT_TRUE(decodeConfig(bytes, back).complete());
    EXPECT_EQ(back.recentTrips[0], QString());
    EXPECT_EQ(back.recentTrips[1], QString());
    EXPECT_EQ(back.recentTrips[2], s.recentTrips[2]);
    EXPECT_EQ(back.recentTrips[3], s.recentTrips[3]);
    EXPECT_EQ(back.recentTrips[4], QString());
    EXPECT_FALSE(back.tripHeader.modified);
    EXPECT_EQ(back.tripHeader.lockFileNo, 0);
    // An empty choice is stored as a blank and comes back as one, so empty and blank cannot be
    // told apart after a read.
    EXPECT_EQ(back.toolbarIconSize, QStringLiteral(" "));
    // With no recent files, item 18 (the file's tail) is 3600 blanks.
    EXPECT_EQ(bytes.right(3600), QByteArray(3600, ' '));
}

// A recent path of bytes behind the UTF-8 mark that are no UTF-8 (an older
// cp1252 path beginning with "ï»¿"): it reads as that text and is written back
// byte for byte; read as replacement characters it was cut at every exit.
TEST(ConfigFile, RecentPathReadsBackAsItWasWritten)
{
    const QByteArray file = crvtest::readerFaultFile(QStringLiteral("config_recent_path_cut.fil"));
    ConfigSettings read = defaultConfigSettings();
    ASSERT_TRUE(decodeConfig(file, read).complete());
    EXPECT_TRUE(read.recentTrips[0].startsWith(QString::fromUtf8("ï»¿ÿÿÿ"))) << read.recentTrips[0].toStdString();
    // The second round trip shows that the form is stable: reading and writing again changes
    // neither the values nor a byte.
    const QByteArray written = encodeConfig(read);
    ConfigSettings again = defaultConfigSettings();
    ASSERT_TRUE(decodeConfig(written, again).complete());
    EXPECT_EQ(again, read);
    EXPECT_EQ(encodeConfig(again), written);
    const qsizetype recentAt = file.indexOf("\xEF\xBB\xBF");
    // indexOf gives -1 when the mark is absent, and the slot comparison below would then start at
    // a meaningless place.
    ASSERT_GT(recentAt, 0);
    EXPECT_EQ(written.mid(recentAt, recentPathWidth), file.mid(recentAt, recentPathWidth));
}

TEST(ConfigFile, ShortFileKeepsWhatItHasAndDefaultsForTheRest)
{
    const ConfigSettings written = sampleSettings();
    const QByteArray full = encodeConfig(written);
    const ConfigSettings defaults = defaultConfigSettings();

    // Cut inside item 6 (the recent trips begin at 2+2+92+71+52 = 219).
    ConfigSettings read = defaults;
    // The cut falls 100 bytes into the first 300-byte path, so five items are whole and the sixth
    // is not.
    const ConfigReadResult r = decodeConfig(full.left(219 + 100), read);
    EXPECT_FALSE(r.complete());
    EXPECT_EQ(r.itemsRead, 5);
    EXPECT_EQ(read.languageOffset, written.languageOffset);
    EXPECT_EQ(read.mapView, written.mapView);
    EXPECT_EQ(read.calcSettings, written.calcSettings);
    // A list counts as one item: none of its entries is taken unless all of its bytes are there.
    EXPECT_EQ(read.recentTrips, defaults.recentTrips);
    EXPECT_EQ(read.unitSettings, defaults.unitSettings);
    EXPECT_EQ(read.timetableDefaults, defaults.timetableDefaults);

    // Every cut leaves the file's later items at their defaults, never zeros.
    for (int cut : {0, 1, 3, 50, 300, 4000, 5000, int(full.size()) - 1}) {
        // Each cut needs its own fresh defaults, or values read at a longer cut could hide a fault
        // at a later one.
        ConfigSettings part = defaults;
        const ConfigReadResult pr = decodeConfig(full.left(cut), part);
        EXPECT_FALSE(pr.complete()) << cut;
        // The recent timetables are the last item, so even a file short of a single byte loses the
        // whole list.
        EXPECT_EQ(part.recentTimetables, defaults.recentTimetables) << cut;
        // The units are item 9 and hold the file's values once nine items are read. The cut at
        // 300, for example, lies in item 6 and leaves the count at 5, so there the defaults must
        // still stand.
        if (pr.itemsRead < 9) {
            EXPECT_EQ(part.unitSettings, defaults.unitSettings) << cut;
        }
    }
}

TEST(ConfigFile, DamagedTextLengthStopsAtThatItem)
{
    ConfigSettings s = sampleSettings();
    QByteArray bytes = encodeConfig(s);
    // The font-name length of the screen style sits right after its ten colours.
    const int lenPos = 2 + 2 + 92 + 40;
    // Taken low byte first, the two bytes give 0x7FFF, a length of 32767 and far more than the
    // file holds. Since later items are found only by reading past this text, decoding has to stop
    // here.
    bytes[lenPos] = char(0xFF);
    bytes[lenPos + 1] = char(0x7F);
    ConfigSettings read = defaultConfigSettings();
    const ConfigReadResult r = decodeConfig(bytes, read);
    EXPECT_EQ(r.itemsRead, 3);
    EXPECT_FALSE(r.complete());
    // The ten colours before the bad length were readable, yet the style stays wholly at its
    // defaults: an item is taken entire or not at all.
    EXPECT_EQ(read.screenMapStyle, defaultConfigSettings().screenMapStyle);
}

TEST(ConfigFile, HeadReadsOnlyTheRequestedItems)
{
    const ConfigSettings written = sampleSettings();
    ConfigSettings read = defaultConfigSettings();
    const ConfigReadResult r = decodeConfig(encodeConfig(written), read, 3);
    // Completeness is measured against the three items asked for, not against the whole file.
    EXPECT_TRUE(r.complete());
    EXPECT_EQ(r.itemsRead, 3);
    EXPECT_EQ(read.mapView, written.mapView);
    EXPECT_EQ(read.screenMapStyle, defaultConfigSettings().screenMapStyle);
}

TEST(MapStyleRecord, EditedFieldsIgnoreProfileAndFontCase)
{
    MapStyle a = sampleStyle(QStringLiteral("Arial"), 1);
    MapStyle b = a;
    b.profileId = 5;
    b.fontName = QStringLiteral("ARIAL");
    EXPECT_TRUE(sameEditedStyle(a, b));
    // A single edited field is enough to make the styles differ, even while the ignored ones are
    // still unequal.
    b.labelSpacing = 0.8f;
    EXPECT_FALSE(sameEditedStyle(a, b));
}

TEST(FuelFile, WholeRecordsAreTakenAndAWrongSizeIsReported)
{
    FuelOptions g, b;
    defaultFuelOptions(g, b);
    // One changed field in each record, and a different one, so that exchanged generator and
    // boiler records would be noticed.
    g.reeferPower = 4.5f;
    b.heatingValue = 42700;
    const QByteArray bytes = encodeFuelFile(g, b);
    ASSERT_EQ(bytes.size(), 132);

    FuelOptions g2, b2;
    ASSERT_TRUE(decodeFuelFile(bytes, g2, b2));
    EXPECT_EQ(g2, g);
    EXPECT_EQ(b2, b);

    // What the data holds whole is taken; the rest keeps the value passed in
    // (the default), so the exit never writes defaults over a stored record.
    FuelOptions dg, db;
    // Modes 3 and 1 tell the passed-in records apart from each other, so a kept record can be
    // traced to its own argument.
    dg.mode = 3;
    db.mode = 1;
    const struct {
        QByteArray data;
        bool generatorRead;
        bool boilerRead;
    } cases[] = {
        {QByteArray(), false, false},
        {bytes.left(65), false, false},
        {bytes.left(66), true, false},
        {bytes.left(131), true, false},
        {bytes + QByteArray(1, '\0'), true, true},
    };
    for (const auto& c : cases) {
        FuelOptions g3 = dg, b3 = db;
        QString problem;
        // False means the size is not exactly 132, not that nothing was read: with 133 bytes both
        // records are filled and the call still reports a problem.
        EXPECT_FALSE(decodeFuelFile(c.data, g3, b3, &problem)) << c.data.size();
        EXPECT_FALSE(problem.isEmpty()) << c.data.size();
        EXPECT_EQ(g3, c.generatorRead ? g : dg) << c.data.size();
        EXPECT_EQ(b3, c.boilerRead ? b : db) << c.data.size();
    }
}

// GoogleTest builds a new fixture for each test, so each gets its own empty folder, which
// QTemporaryDir removes at the end.
class SettingsFolder : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    // Returns void because ASSERT_TRUE needs that; a failed open leaves only this helper, not the
    // calling test. The file closes when f goes out of scope, so the data is written out before
    // the test loads it.
    void put(const char* name, const QByteArray& data)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
};

TEST_F(SettingsFolder, EmptyFolderIsAFirstStartWithoutComplaint)
{
    ConfigSettings c = defaultConfigSettings();
    FuelOptions g, b;
    defaultFuelOptions(g, b);
    const SettingsLoadReport r = loadSettingsFiles(dir.path(), c, g, b);
    // With neither file present nothing is reported. The next test shows that a missing fuel file
    // does count once the settings file exists.
    EXPECT_FALSE(r.configFound);
    EXPECT_TRUE(r.problems.isEmpty());
    EXPECT_EQ(c, defaultConfigSettings());
}

TEST_F(SettingsFolder, MissingFuelFileStillReadsTheSettings)
{
    const ConfigSettings written = sampleSettings();
    put(configFileName, encodeConfig(written));
    ConfigSettings c = defaultConfigSettings();
    FuelOptions g, b, g0, b0;
    defaultFuelOptions(g, b);
    defaultFuelOptions(g0, b0);
    const SettingsLoadReport r = loadSettingsFiles(dir.path(), c, g, b);
    EXPECT_TRUE(r.configFound);
    EXPECT_EQ(r.configItemsRead, configItemCount);
    EXPECT_EQ(r.problems.size(), 1);   // the fuel file, once
    EXPECT_EQ(c, written);
    EXPECT_EQ(g, g0);
    EXPECT_EQ(b, b0);
}

TEST_F(SettingsFolder, DamagedFilesAreReportedAndDefaulted)
{
    // 1000 bytes end inside the recent trips, which run from about byte 219 for 3600 bytes, so the
    // later items must be defaults.
    put(configFileName, encodeConfig(sampleSettings()).left(1000));
    // 40 bytes are less than one 66-byte record, so not even the generator's can be taken.
    put(fuelFileName, QByteArray(40, '\x01'));
    ConfigSettings c = defaultConfigSettings();
    FuelOptions g, b, g0, b0;
    defaultFuelOptions(g, b);
    defaultFuelOptions(g0, b0);
    const SettingsLoadReport r = loadSettingsFiles(dir.path(), c, g, b);
    EXPECT_EQ(r.problems.size(), 2);
    EXPECT_EQ(g, g0);
    EXPECT_EQ(c.recentTimetables, defaultConfigSettings().recentTimetables);
}

TEST_F(SettingsFolder, SafeWriteReplacesWholeAndShrinks)
{
    // The old content is longer than the new, so writing over it in place without shortening would
    // leave a tail of x that the comparison catches.
    put(configFileName, QByteArray(9000, 'x'));
    const QByteArray data = encodeConfig(sampleSettings());
    writeFileSafely(path(configFileName), data);
    QFile f(path(configFileName));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), data);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}
