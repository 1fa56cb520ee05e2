// The frame after start-up: menus in German, child windows docked, the
// dispatcher's codes, the command line.
#include "frame_fixture.h"
#include "modal_answer.h"
#include "dialogs/ui/FrmEig.h"
#include <QPushButton>

#include <QProgressBar>
#include "testsupport.h"
using crvtest::script;

#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/frame_task.h"
#include "timetable/timetable_file.h"

#include <cmath>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "map/map_projection.h"

using namespace crv;
using crvtest::FrameTest;

TEST_F(FrameTest, StartsWithGermanMenusAndDockedToolWindows)
{
    MDI1& f = start();
    QStringList titles;
    for (QAction* a : f.menuBar()->actions())
        titles << a->text();
    // The whole list is compared, so the order and the number of the menus count as well as their
    // captions. The ampersands are Qt's mnemonic marks and belong to the text.
    EXPECT_EQ(titles, (QStringList{"&Datei", "Be&arbeiten", "&Ansicht", "Be&rechnen", "Fahr&plan", "&Karte",
                                   "&Extras", "&Fenster", "&Hilfe"}));
    EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Corvanta v40")));
    EXPECT_EQ(f.action("mnuFileTrpOpen")->text(), QStringLiteral("Trip &öffnen"));
    // Caption and shortcut are compared separately: a caption that carried the key after a tab
    // would already fail the line above.
    EXPECT_EQ(f.action("mnuFileTrpOpen")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_FALSE(f.action("mnuFileTrpsave")->isEnabled());
    EXPECT_TRUE(f.action("mKF")->isChecked());
    EXPECT_FALSE(f.action("mnuBearbSuch")->isVisible());
    EXPECT_EQ(f.action("mnuBearbDelDef")->text(), QStringLiteral("&Löschen..."));
    EXPECT_EQ(f.action("mnuBearbSelectI(4)")->text(), QStringLiteral("Alle Wegpunkt (See)"));
    EXPECT_EQ(f.action("mnuFenstK")->text(), QStringLiteral("Karte: [leer]"));
    EXPECT_FALSE(f.action("mnuFenst1")->isVisible());
    EXPECT_EQ(f.action("mnuFenst1")->text(), QStringLiteral("mnuFtrp"));
    EXPECT_EQ(f.statusPanel(3)->text(), QStringLiteral("Länge"));

    // The map is maximised; the tool windows are children of the frame.
    ASSERT_NE(f.subWindowOf("main"), nullptr);
    EXPECT_TRUE(f.subWindowOf("main")->isMaximized());
    for (const char* tool : {"litmap", "frmberech", "frmDB"}) {
        // The assertion leaves the test on a null pointer, which the next line would dereference.
        ASSERT_NE(f.subWindowOf(tool), nullptr) << tool;
        EXPECT_FALSE(f.subWindowOf(tool)->isMaximized()) << tool;
    }
    EXPECT_FALSE(f.subWindowOf("frmberech")->isVisible());
    EXPECT_FALSE(f.subWindowOf("frmDB")->isVisible());
    // No document after start-up.
    EXPECT_EQ(tripHeader.count, -1);
    // A count of -1 stands for no document at all. It differs from 0, which a newly created trip
    // without waypoints has.
    EXPECT_EQ(timetableHeader.count, -1);
    EXPECT_EQ(calcSettings.limitMonitoring, -1);
}

TEST_F(FrameTest, FirstStartShowsInfoAndSmallMapWithDefaults)
{
    MDI1& f = start();
    // These flags are numbers with -1 for set, so they are compared with -1; a flag holding 1
    // would fail here.
    EXPECT_EQ(firstStart, -1);
    EXPECT_TRUE(f.action("mnuViewInfo")->isChecked());
    EXPECT_TRUE(f.action("mnuViewLitmap")->isChecked());
    EXPECT_EQ(tripHeader.title, QStringLiteral("Erster Trip"));  // in the language of the start
    // 0.2 has no exact binary form; this comparison allows a few units in the last place.
    EXPECT_FLOAT_EQ(calcSettings.distStep, 0.2f);
    EXPECT_FLOAT_EQ(calcSettings.fuelStock, 3000);
    EXPECT_EQ(calcSettings.forward, -1);

    // Once the frame is shown the map is centred on 22.5 E, 45 N at 1.2
    // times the width of its drawing surface.
    QWidget* map = f.childWindow(QStringLiteral("main"));
    ASSERT_NE(map, nullptr);
    // The centring happens only after the frame is shown, so the event loop has to run before the
    // view is read.
    QTest::qWait(300);
    // A drawing surface 1000 pixels wide, for example, has to give a scale of 1200, within 1.
    EXPECT_NEAR(mapView.scale, map->width() * 1.2, 1.0);
    const GeoPoint centre = flatScreenToGeo(mapView, map->width() / 2.0f, map->height() / 2.0f);
    // Longitudes east of Greenwich are negative in the map's coordinates, so 22.5 E is expected as
    // -22.5.
    EXPECT_NEAR(centre.lon, -22.5, 0.5);
    // 45 N in the centre, unless that would bring the space beyond the pole
    // into the window: then the pole stands at the top edge.
    const float topLat = flatScreenToGeo(mapView, map->width() / 2.0f, 0).lat;
    // Which of the two holds depends on the size the map window got, so either one is accepted,
    // and both latitudes are printed if neither does.
    EXPECT_TRUE(std::fabs(centre.lat - 45) < 0.5 || std::fabs(topLat - 90) < 0.5)
        << centre.lat << " " << topLat;
}

TEST_F(FrameTest, ClosedToolWindowIsHiddenNotDestroyed)
{
    MDI1& f = start();
    f.action("mnuViewDB")->trigger();
    QMdiSubWindow* db = f.subWindowOf("frmDB");
    ASSERT_TRUE(db->isVisible());
    EXPECT_TRUE(f.action("mnuViewDB")->isChecked());
    db->close();
    EXPECT_FALSE(db->isVisible());
    // The same pointer comes back, so closing neither destroys nor replaces the sub-window. The
    // remaining checks on db rely on that.
    EXPECT_EQ(f.subWindowOf("frmDB"), db);
    // The window was closed directly and not through its menu item, yet the tick has to follow.
    EXPECT_FALSE(f.action("mnuViewDB")->isChecked());
    // The dispatcher's toggle starts from the hidden state here, so it has to show the window and
    // set the tick again.
    f.taskCom(ToggleDatabase, 0);
    EXPECT_TRUE(db->isVisible());
    EXPECT_TRUE(f.action("mnuViewDB")->isChecked());
}

TEST_F(FrameTest, DispatcherCodes)
{
    MDI1& f = start();
    int rebuilt = 0;
    // The counter takes the place of the command's normal handler, so a dispatcher code that
    // redraws the overlays shows up as a count above 0.
    f.commands.install(Command::DrawOverlays, [&] { ++rebuilt; });
    for (int code : {0, -1, 4, 96})
        f.taskCom(code, 0);   // nothing happens
    EXPECT_EQ(rebuilt, 0);

    // The first slot of one list and the last slot of the other are filled, so clearing only one
    // list, or stopping short of index 11, is noticed.
    recentTrips.paths[0] = QStringLiteral("/a.DAT");
    recentTimetables.paths[11] = QStringLiteral("/b.FPL");
    f.taskCom(ClearRecentLists, 0);
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(recentTrips.paths[size_t(i)].isEmpty());
        EXPECT_TRUE(recentTimetables.paths[size_t(i)].isEmpty());
    }
    // Clearing the lists does not write the settings. This has to be checked before SaveSettings
    // below, which creates the same file.
    EXPECT_FALSE(QFile::exists(homeFile("config.fil")));

    // The second argument works the opposite way to a visibility flag: 0 shows the bar and 1 hides
    // it.
    f.taskCom(ProgressBar, 0);
    EXPECT_TRUE(f.progressBar()->isVisible());
    f.taskCom(ProgressBar, 1);
    EXPECT_FALSE(f.progressBar()->isVisible());

    f.taskCom(SaveSettings, 0);
    EXPECT_TRUE(QFile::exists(homeFile("config.fil")));
    EXPECT_FALSE(QFile::exists(homeFile("conFuel.fil")));
    f.taskCom(SaveStandardSettings, 0);
    EXPECT_TRUE(QFile::exists(homeFile("TD_stnd.fil")));
}

TEST_F(FrameTest, TownItemsTickAtMostOne)
{
    MDI1& f = start();
    f.action("mnuViewTownAll")->trigger();
    f.action("mnuViewTownImP")->trigger();
    EXPECT_FALSE(f.action("mnuViewTownAll")->isChecked());
    EXPECT_TRUE(f.action("mnuViewTownImP")->isChecked());
    // Triggering the ticked item again unticks it, so all four can be off. An exclusive action
    // group in its default form would keep one ticked.
    f.action("mnuViewTownImP")->trigger();
    for (const char* n : {"mnuViewTownAll", "mnuViewTownAllP", "mnuViewTownImP", "mnuViewTownAir"})
        EXPECT_FALSE(f.action(n)->isChecked()) << n;
    // The index chooses the state: item 0 ticks the fjords and item 1 takes the tick away.
    f.action("mnuViewGeonall(0)")->trigger();
    EXPECT_TRUE(f.action("mnuViewFjords")->isChecked());
    f.action("mnuViewGeonall(1)")->trigger();
    EXPECT_FALSE(f.action("mnuViewFjords")->isChecked());
}

// A trip or a timetable named on the command line (blanks around it) opens
// with the program; other files and missing ones open nothing.
TEST_F(FrameTest, CommandLineOpensTripsAndTimetablesOnly)
{
    enum class Opens { Trip, Timetable, Nothing };
    struct Case {
        const char* file;
        Opens opens;
    };
    // The two cases that open nothing fail for different reasons: notes.txt exists but has a
    // foreign extension, while missing.DAT has a trip's extension but is never written.
    const Case cases[] = {
        {"voyage.DAT", Opens::Trip}, {"voyage.trp", Opens::Trip}, {"plan.fpl", Opens::Timetable},
        {"notes.txt", Opens::Nothing}, {"missing.DAT", Opens::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = homeFile(QString::fromLatin1(c.file));
        if (c.opens == Opens::Trip) {
            writeKielOsloTrip(path);
        } else if (c.opens == Opens::Timetable) {
            TimetableFileContent t;
            t.header.count = 2;
            t.header.title = QStringLiteral("Kiel - Oslo");
            // Legs count from 1: two ports need three elements, and index 0 keeps its default
            // values.
            t.legs.assign(3, ScheduleLeg{});
            t.legs[1].portName = QStringLiteral("Kiel");
            t.legs[2].portName = QStringLiteral("Oslo");
            // The file object ends with this block, which flushes and closes it before start()
            // reads the path.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(formatTimetableFile(t));
        } else if (QString::fromLatin1(c.file) == QStringLiteral("notes.txt")) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("Kiel - Oslo\n");
        }
        script().clear();
        // Two blanks in front and one behind; the stored file path is compared with the bare path
        // below, so they must have been removed.
        start(QStringLiteral("  ") + path + QStringLiteral(" "));
        if (c.opens == Opens::Trip) {
            EXPECT_EQ(tripHeader.filePath, path);
            EXPECT_EQ(tripHeader.count, 2);
        } else {
            EXPECT_LT(tripHeader.count, 0);
        }
        if (c.opens == Opens::Timetable) {
            EXPECT_EQ(timetableHeader.filePath, path);
            EXPECT_EQ(timetableHeader.count, 2);
            EXPECT_NE(frame->subWindowOf(QStringLiteral("frmFpM")), nullptr);
        } else {
            EXPECT_EQ(frame->subWindowOf(QStringLiteral("frmFpM")), nullptr);
        }
        // The open modes have to be back at their resting values after every case, including those
        // that opened nothing.
        EXPECT_EQ(tripOpenMode, TripOpenMode::Dialog);
        EXPECT_EQ(timetableHeader.openMode, 0);
        // The globals outlive the frame, so each case ends by dropping the frame and then
        // resetting them. The program folder is set last, so the reset cannot undo it.
        frame.reset();
        resetModule1();
        setProgramFolder(home.path());
    }
}

#include "core/file_command_state.h"
#include "core/settings_state.h"
#include "trip/trip_text_format.h"

TEST_F(FrameTest, CommandLineTripIsLoadedAndPutOnTopOfTheRecentList)
{
    const QString path = homeFile(QStringLiteral("KIELOSLO.DAT"));
    // A fatal assertion inside the helper returns only from the helper; this wrapper ends the test
    // too, instead of starting without a usable file.
    ASSERT_NO_FATAL_FAILURE(writeKielOsloTrip(path));

    MDI1& f = start(path);
    EXPECT_EQ(tripHeader.count, 2);
    EXPECT_EQ(tripHeader.title, QStringLiteral("Kiel - Oslo"));
    // Waypoints count from 1, so index 2 is the last of the two.
    EXPECT_EQ(tripWaypoints[2].name, QStringLiteral("Oslo"));
    EXPECT_EQ(recentTrips.paths[0], path);
    EXPECT_EQ(tripOpenMode, TripOpenMode::Dialog);
    EXPECT_TRUE(script().calls().empty()) << "no file dialog, no question";
    EXPECT_TRUE(f.action("mnuFenstK")->text().startsWith(QStringLiteral("Karte: ")));
    EXPECT_TRUE(f.action("mnufileClose")->isEnabled());
}

#include "trip/file_menu.h"

TEST_F(FrameTest, RecentTripItemsShowTheirPathShortenedToTheScreen)
{
    MDI1& f = start();
    const QString longPath = QStringLiteral("/") + QString(300, u'd') + QStringLiteral("/Ostsee & Belte.dat");
    recentTrips.paths[0] = QStringLiteral("/trips/Kiel.dat");
    recentTrips.paths[1] = longPath;
    // The list was changed directly, so the menu has to be told to take over the new paths.
    f.refreshFileMenu();
    EXPECT_EQ(f.action("mnuFileLastF(0)")->text(), QStringLiteral("/trips/Kiel.dat"));
    const QString shown = f.action("mnuFileLastF(1)")->text();
    EXPECT_LT(shown.size(), longPath.size());
    // The file name survives whole behind the dots. Its ampersand is doubled because Qt would take
    // a single one as a mnemonic mark and not display it.
    EXPECT_TRUE(shown.endsWith(QStringLiteral(".../Ostsee && Belte.dat"))) << shown.toStdString();
    EXPECT_TRUE(f.action("mnuFileLastF(1)")->isVisible());
    EXPECT_FALSE(f.action("mnuFileLastNone")->isVisible());
}


TEST_F(FrameTest, NewTripNamesTheMapUnknown)
{
    MDI1& f = start();
    ASSERT_EQ(tripHeader.count, -1);
    // The new trip's properties, confirmed as they come.
    auto named = crvtest::answerNextModal<FrmEig>([](FrmEig& d) { QTest::mouseClick(d.cmdOK, Qt::LeftButton); });
    // The answer has to be arranged before this call, because the modal dialog opens within it.
    f.runMenuItem(QStringLiteral("mnufileNew"));
    EXPECT_TRUE(*named);
    EXPECT_EQ(tripHeader.count, 0);
    EXPECT_EQ(f.childWindow(QStringLiteral("main"))->windowTitle(), QStringLiteral("Unbekannt"));
    EXPECT_EQ(f.action("mnuFenstK")->text(), QStringLiteral("Karte: Unbekannt"));
    EXPECT_TRUE(f.action("pknewFinish")->isVisible());
    // The rebuilt caption must take the map's name from the current trip and not fall back to the
    // "[leer]" of the start.
    f.applyLanguage();   // the menu captions are built anew
    EXPECT_EQ(f.action("mnuFenstK")->text(), QStringLiteral("Karte: Unbekannt"));
}

#include "core/scripted_interaction.h"
#include "placedb/place_database_state.h"

TEST_F(FrameTest, MissingPlaceDatabaseIsReportedAndTheLoadGoesOn)
{
    // The file has to go before start(), since the places are read while the program loads.
    QFile::remove(homeFile("files/pl"));
    MDI1& f = start();
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].kind, ScriptedInteraction::Kind::MessageBox);
    EXPECT_EQ(script().calls()[0].prompt, QStringLiteral("Ungültige Standardwerte! (Beim Laden des Programms)"));
    EXPECT_NE(f.subWindowOf("main"), nullptr);
    EXPECT_EQ(dbPlaceCount, 0);
}

#include "core/record_codec.h"

TEST_F(FrameTest, ReloadDatabaseReadsTheChosenKindAgain)
{
    MDI1& f = start();
    // Three elements go with a count of one: the place sits at index 1, and index 0 is not a
    // place.
    PlaceDatabase db{{PlaceRecord{}, PlaceRecord{}, PlaceRecord{}}, 1};
    db.elements[1].city = QStringLiteral("Bremerhaven");
    RecordWriter w;
    writePlaceDatabase(w, db);
    QFile file(homeFile("files/pln"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(w.data());
    // The file object lives until the end of the test, so without this close the written bytes
    // could still be buffered when the menu item reads the file.
    file.close();
    f.action("mnuExtraDBneu")->trigger();
    EXPECT_EQ(dbPlaceCount, 1);
    EXPECT_EQ(dbPlaces[1].city, QStringLiteral("Bremerhaven"));

    // Neither file readable: nothing is asked and the places stay.
    QFile::remove(homeFile("files/pln"));
    QFile::remove(homeFile("files/pl"));
    f.action("mnuExtraDBneu")->trigger();
    // The count is still that of the reload above: a failed reload must not empty the list first.
    EXPECT_EQ(dbPlaceCount, 1);
    EXPECT_TRUE(script().calls().empty());
    // The map must also be usable after a reload that found nothing to read.
    EXPECT_TRUE(f.childWindow("main")->isEnabled());
}

#include "timetable/timetable_file.h"

#include <QScreen>

// A timetable named on the command line is opened while the frame is still
// hidden; once the frame is up, the timetable lies beside the map instead of
// under the maximised map.
TEST_F(FrameTest, CommandLineTimetableIsArrangedBesideTheMapOnceShown)
{
    TimetableFileContent c;
    c.header.count = 2;
    c.header.title = QStringLiteral("Kiel - Oslo");
    c.legs.assign(3, ScheduleLeg{});
    c.legs[1].portName = QStringLiteral("Kiel");
    c.legs[2].portName = QStringLiteral("Oslo");
    const QString path = homeFile(QStringLiteral("KIELOSLO.FPL"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatTimetableFile(c));
    }

    // As the program starts: loaded first, shown afterwards.
    start(path);
    // The arranging follows the showing of the frame, so events have to be processed before the
    // geometry is read.
    QTest::qWait(300);

    ASSERT_EQ(timetableHeader.count, 2);
    QMdiSubWindow* table = frame->subWindowOf(QStringLiteral("frmFpM"));
    QMdiSubWindow* map = frame->subWindowOf(QStringLiteral("main"));
    ASSERT_NE(table, nullptr);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(table->isVisible());
    // A maximised map would fill the whole area and cover the timetable, so it has to give up that
    // state first.
    EXPECT_FALSE(map->isMaximized());
    EXPECT_FALSE(table->geometry().intersects(map->geometry()));
    const int areaHeight = frame->mdiArea()->viewport()->height();
    // With an area 600 pixels high, for example, the timetable has to be at least 200 high.
    EXPECT_GE(table->height(), areaHeight / 3);
}

#include "core/scripted_interaction.h"

#include <QApplication>
#include <QDir>

// The questions of the start-up (here the recovery of a backup left by a
// crash) come over the main window, which is on the screen by then.
TEST_F(FrameTest, StartUpQuestionsComeOverTheShownMainWindow)
{
    // Notes for each message whether a main window is visible at that moment, then hands the
    // request to the base class, which gives the scripted answer.
    class Probe : public ScriptedInteraction {
    public:
        std::vector<bool> frameShown;
        int showMessage(const MessageRequest& request) override
        {
            bool shown = false;
            for (QWidget* w : QApplication::topLevelWidgets())
                shown = shown || (qobject_cast<MDI1*>(w) && w->isVisible());
            frameShown.push_back(shown);
            return ScriptedInteraction::showMessage(request);
        }
    };
    auto owned = std::make_unique<Probe>();
    // Ownership moves away in the next statement; this plain pointer stays valid as long as the
    // probe is installed or held by back.
    Probe* probe = owned.get();
    std::unique_ptr<UserInteraction> previous = setUserInteraction(std::move(owned));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Temporary")));
    ASSERT_NO_FATAL_FAILURE(writeKielOsloTrip(homeFile(QStringLiteral("Temporary/~$KIELOSLO.DAT"))));
    // The answer must be queued before start(), which asks the question while it runs.
    probe->push(1);   // No: the copy goes
    start();
    const std::vector<bool> shown = probe->frameShown;
    // The earlier interaction is put back before the checks, so a failing one cannot leave the
    // probe installed for later tests.
    const std::unique_ptr<UserInteraction> back = setUserInteraction(std::move(previous));
    // Comparing the whole list demands exactly one question, asked with the frame visible; none or
    // a second one fails too.
    EXPECT_EQ(shown, std::vector<bool>{true});
    EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("Temporary/~$KIELOSLO.DAT"))));
}
