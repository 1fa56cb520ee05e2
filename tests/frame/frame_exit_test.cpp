// The exit: save questions or confirmation, the settings written and read
// back identically by the next start, backups removed, damaged settings
// reported once.
#include "frame_fixture.h"
#include "frame/frame_task.h"

#include "core/file_command_state.h"
#include "core/file_io.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "settings/fuel_file.h"
#include "settings/settings_files.h"
#include "testsupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

namespace {

// Ends a started frame through exitProgram and checks which questions were asked, which files are
// left in the program folder and what the next start reads from them. Answers come from the
// scripted interaction in the order they were pushed, so a test pushes them before the call that
// asks. Settings live in globals such as mapView and unitSettings; the exit writes them to
// config.fil, and readConfig decodes that file for comparison.
ConfigSettings readConfig(const QString& path)
{
    ConfigSettings s = defaultConfigSettings();
    // The decoder fills a record that already holds the defaults. A file that ends early fails the
    // test here, but the record is still returned.
    EXPECT_TRUE(decodeConfig(readWholeFile(path), s).complete());
    return s;
}

}  // namespace

// Nothing is modified in this run, so the exit asks only its confirmation. Both files of settings
// must then exist, and the trip backup must be gone.
TEST_F(FrameTest, ConfirmedExitWritesSettingsAndRemovesBackups)
{
    MDI1& f = start();
    QDir(home.path()).mkpath(QStringLiteral("Temporary"));
    const QString backup = homeFile(QStringLiteral("Temporary/~$voyage.DAT"));
    QFile b(backup);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.close();
    lastTripBackup = backup;
    lastTimetableBackup = homeFile(QStringLiteral("Temporary/~$gone.FPL"));   // already gone: no failure
    // Shown first, so that the check after the exit proves that exitProgram hid it.
    f.action("pknewFinish")->setVisible(true);

    script().push(0);   // "Beenden"
    EXPECT_TRUE(f.exitProgram());
    EXPECT_EQ(endings, 1);
    ASSERT_EQ(script().calls().size(), 1u);
    const auto& ask = script().calls()[0].request;
    EXPECT_EQ(ask.title, QStringLiteral("Beenden"));
    EXPECT_EQ(ask.caption0, QStringLiteral("Beenden"));
    EXPECT_EQ(ask.result, 1);   // the focus on "Abbrechen"
    EXPECT_TRUE(ask.text.contains(QStringLiteral("CORVANTA")));
    EXPECT_FALSE(f.action("pknewFinish")->isVisible());

    EXPECT_TRUE(QFile::exists(homeFile("config.fil")));
    EXPECT_EQ(QFileInfo(homeFile("conFuel.fil")).size(), 132);
    EXPECT_FALSE(QFile::exists(backup));
}

TEST_F(FrameTest, CancelledOrClosedConfirmationKeepsEverything)
{
    MDI1& f = start();
    // 1 is the button "Abbrechen"; -1 is the dialog closed without a button. Both must count as a
    // refusal.
    for (int answer : {1, -1}) {
        // Checked anew in each round, because exitProgram unchecks it even when the user then
        // refuses.
        f.toolbarButton(53)->setChecked(true);
        script().push(answer);
        EXPECT_FALSE(f.exitProgram()) << answer;
        EXPECT_EQ(endings, 0);
        EXPECT_FALSE(f.toolbarButton(53)->isChecked());   // only the first step took effect
        EXPECT_FALSE(QFile::exists(homeFile("config.fil")));
    }
    // Closing the window takes the same road.
    script().push(1);
    // close() asks the same confirmation; the refusal makes it return false, and the window stays
    // open.
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
}

TEST_F(FrameTest, ModifiedDocumentsAreAskedInOrderAndCancelStops)
{
    MDI1& f = start();
    // The save questions asked, by their titles.
    const auto asked = [] {
        // Other kinds of interaction are left out here, so the total number of calls is checked
        // separately below.
        QStringList titles;
        for (const auto& c : script().calls())
            if (c.kind == ScriptedInteraction::Kind::Message)
                titles << c.request.title;
        return titles;
    };
    // The order matters: the timetable is asked before the trip.
    const QStringList timetableThenTrip = {resText(1519), resText(1517)};
    tripHeader.modified = true;
    timetableHeader.modified = true;
    insertTripHeader.modified = true;   // its trip manager is not loaded: no question

    script().clear();
    script().pushAll({1, 2});   // timetable "Nein", trip "Abbrechen"
    EXPECT_FALSE(f.exitProgram());
    EXPECT_EQ(asked(), timetableThenTrip);
    EXPECT_FALSE(QFile::exists(homeFile("config.fil")));

    script().clear();
    // The timetable is asked again although it got "Nein" in the cancelled round: that answer did
    // not clear its modified flag.
    script().pushAll({1, 1});   // "Nein" twice: no confirmation, settings written
    EXPECT_TRUE(f.exitProgram());
    EXPECT_EQ(asked(), timetableThenTrip);
    // A confirmation after the two save questions would make a third call.
    EXPECT_EQ(script().calls().size(), 2u);
    EXPECT_TRUE(QFile::exists(homeFile("config.fil")));
}

// Two runs share one program folder. The values set in the first must reach the second through the
// files alone, since the globals are reset in between.
TEST_F(FrameTest, NextStartReadsBackWhatTheExitWrote)
{
    // First run: change settings the way the menus and windows do.
    {
        MDI1& f = start();
        f.action("mnuViewNet")->trigger();
        f.action("mnuViewBorder")->trigger();
        f.action("mnuViewFjords")->trigger();
        recentTrips.paths[0] = QStringLiteral("/trips/Nordsee.DAT");
        recentTimetables.paths[2] = QStringLiteral("/plans/Nordsee.FPL");
        mapView.centralMeridian = -30;
        mapView.scale = 4321;
        screenMapStyle.fontName = QStringLiteral("Times new roman");
        unitSettings.distUnit = QStringLiteral("km");
        calcSettings.toWp = 9;
        currentShip.name = QStringLiteral("MS Probe");
        timetableDefaults.portName = QStringLiteral("Vorgabe");
        generatorOptions.reeferPower = 4.5f;
        tripHeader.title = QStringLiteral("Nordsee");
        tripHeader.colWidths[3] = 1234;
        languageOffset = 3000;
        f.taskCom(ApplyLanguage, 0);
        script().push(0);
        ASSERT_TRUE(f.exitProgram());
        // The first window goes before the globals are reset for the second run.
        frame.reset();
    }
    const QString configPath = homeFile("config.fil");
    // The raw bytes are kept beside the decoded record for the comparison after the second exit.
    const QByteArray first = readWholeFile(configPath);
    const ConfigSettings written = readConfig(configPath);
    EXPECT_EQ(written.languageOffset, 3000);
    EXPECT_EQ(written.recentTrips[0], QStringLiteral("/trips/Nordsee.DAT"));
    EXPECT_EQ(written.currentShip.name, QStringLiteral("MS Probe"));

    // Second run: everything comes back; its exit writes the same file.
    resetModule1();
    // Set again after the reset and before start(), so that the second run reads the folder the
    // first one wrote.
    setProgramFolder(home.path());
    MDI1& g = start();
    EXPECT_EQ(firstStart, 0);
    EXPECT_EQ(g.currentSettings(), written);
    EXPECT_EQ(languageOffset, 3000);
    EXPECT_EQ(g.action("mnuFileEnd")->text(), QStringLiteral("&Exit"));
    EXPECT_TRUE(g.action("mnuViewFjords")->isChecked());
    EXPECT_EQ(mapView.scale, 4321);
    EXPECT_FLOAT_EQ(generatorOptions.reeferPower, 4.5f);
    EXPECT_EQ(tripHeader.count, -1);
    script().push(0);
    ASSERT_TRUE(g.exitProgram());
    EXPECT_EQ(readConfig(configPath), written);
    // Stricter than comparing records: it also catches a difference in the bytes that decoding
    // would not show.
    EXPECT_EQ(readWholeFile(configPath), first);
}

TEST_F(FrameTest, DamagedSettingsAreReportedOnceAndDefaulted)
{
    QFile c(homeFile("config.fil"));
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    ConfigSettings s = defaultConfigSettings();
    s.mapView.scale = 777;
    // Only the first 500 bytes are kept. The map scale lies before the cut, the recent timetables
    // after it.
    c.write(encodeConfig(s).left(500));
    c.close();
    // No fuel file at all.

    MDI1& f = start();
    // One report in all, although the fuel file is missing as well.
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].prompt, QStringLiteral("Ungültige Standardwerte! (Beim Laden des Programms)"));
    EXPECT_EQ(mapView.scale, 777);   // read before the damage
    EXPECT_EQ(f.currentSettings().recentTimetables, defaultConfigSettings().recentTimetables);
    FuelOptions g, b;
    defaultFuelOptions(g, b);
    EXPECT_EQ(generatorOptions, g);

    // The exit writes a whole file, never the zeros of the missing part.
    script().push(0);
    ASSERT_TRUE(f.exitProgram());
    // readConfig also expects a complete decode, so this shows that the cut file was replaced by a
    // whole one.
    const ConfigSettings back = readConfig(homeFile("config.fil"));
    EXPECT_EQ(back.unitSettings, defaultConfigSettings().unitSettings);
    EXPECT_EQ(QFileInfo(homeFile("conFuel.fil")).size(), 132);
}

TEST_F(FrameTest, SettingsFolderWithoutWriteAccessIsReportedAndSkipsTheRest)
{
    // Started before the folder is made, so that only the exit meets it.
    MDI1& f = start();
    // A folder in place of the settings file makes its write fail.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("config.fil")));
    script().pushAll({0, 2});   // "Beenden", then Cancel in the error report
    // A failed write does not hold the program back: the exit still succeeds.
    EXPECT_TRUE(f.exitProgram());
    ASSERT_EQ(script().calls().size(), 2u);
    EXPECT_TRUE(script().calls()[1].prompt.contains(homeFile("config.fil")));
    // The fuel file is written after config.fil, so Cancel in the report leaves it out.
    EXPECT_FALSE(QFile::exists(homeFile("conFuel.fil")));
}

#include "core/def_txt.h"
#include "core/record_codec.h"

TEST_F(FrameTest, ExitStoresTheCalculationLayoutAndTheShipCheck)
{
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("files")));
    RecordWriter w;
    w.int16(42);
    // Entries 0 to 19 are 2 characters wide, entries 20 to 41 are 500. Only entry 1, the layout,
    // and entry 2, the ship check, hold text.
    for (int i = 0; i < 42; ++i)
        w.fixedText(i == 1 ? QStringLiteral("0") : i == 2 ? QStringLiteral("1") : QString(), i < 20 ? 2 : 500);
    writeFileSafely(homeFile("files/DefTxt.fil"), w.data());

    MDI1& f = start();
    QWidget* calc = f.childWindow(QStringLiteral("frmberech"));
    ASSERT_NE(calc, nullptr);
    EXPECT_TRUE(calc->property("firstLayout").toBool());   // "0": the first layout
    EXPECT_EQ(shipCheckSwitch, QStringLiteral("1"));
    // Both values are turned round, so that the stored entries can only come from this exit.
    calc->setProperty("firstLayout", false);
    shipCheckSwitch = QStringLiteral("0");
    script().push(0);
    ASSERT_TRUE(f.exitProgram());
    EXPECT_EQ(getDefTxt(DefTxtEntry::CalcLayout), QStringLiteral("1"));   // the second layout
    EXPECT_EQ(getDefTxt(DefTxtEntry::CheckShipType), QStringLiteral("0"));
    // The count takes 2 bytes, the 20 short entries 40 and the 22 long ones 11000: 11042 in all,
    // the size of the file written above.
    EXPECT_EQ(QFileInfo(homeFile("files/DefTxt.fil")).size(), 2 + 40 + 22 * 500);
}
