// The trip dialogs reached through the main window: the marked stretch saved
// from the edit menu through the properties dialog, a route trip's Save As,
// the points between two waypoints from the edit menu with its undo, and
// the GPS import opening the trip manager of the trip being inserted.
#include "core/def_txt.h"
#include "core/file_command_state.h"
#include "core/program_windows.h"
#include "core/rtf.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "dialogs/ui/FrmEig.h"
#include "dialogs/ui/frmGps.h"
#include "dialogs/ui/frmMwpE.h"
#include "frame/frame_task.h"
#include "dialogs/points_between.h"
#include "frame/ui/trip_dialog_wiring.h"
#include "frame/ui/trip_manager_windows.h"
#include "frame_fixture.h"
#include "testsupport.h"
#include "trip/document_lock.h"
#include "trip/trip_file_io.h"
#include "trip/save_prompt.h"
#include "trip/trip_save.h"
#include "trip/trip_undo.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_manager_hooks.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <string>

using namespace crv;

namespace {

class FrameTripDialogsTest : public crvtest::FrameTest {
protected:
    void TearDown() override
    {
        insertTripHeader = DocumentHeader{};
        insertTripWaypoints.clear();
        releaseAllDocumentLocks();
        crvtest::FrameTest::TearDown();
    }
    // The main window with the trip dialogs, as the program starts it.
    MDI1& startWithDialogs()
    {
        return start();
    }
    void folders()
    {
        QDir home(homeFile(QString()));
        for (const char* sub : {"Trips", "Approaches", "Passages", "Routes", "GPS"})
            home.mkpath(QLatin1String(sub));
        writeDefTxtFile(homeFile(QStringLiteral("files/DefTxt.fil")), std::vector<QString>(42));
        setDefTxt(DefTxtEntry::TripFolder, homeFile(QStringLiteral("Trips")));
        setDefTxt(DefTxtEntry::GpsFolder, homeFile(QStringLiteral("GPS")));
        setDefTxt(DefTxtEntry::PortApproachFolder, homeFile(QStringLiteral("Approaches")));
        setDefTxt(DefTxtEntry::PassageFolder, homeFile(QStringLiteral("Passages")));
        setDefTxt(DefTxtEntry::OtherRouteFolder, homeFile(QStringLiteral("Routes")));
    }
    static void openTrip(int n, const QString& path)
    {
        tripUndo().clear();
        tripHeader = DocumentHeader{};
        tripHeader.count = int16_t(n);
        tripHeader.title = QStringLiteral("Ostsee");
        tripHeader.filePath = path;
        tripHeader.distUnit = QStringLiteral("sm");
        tripHeader.speedUnit = QStringLiteral("kn");
        tripHeader.fuelUnit = QStringLiteral("t");
        tripWaypoints.assign(size_t(n) + 3, TripWaypoint{});
        for (int i = 1; i <= n; ++i) {
            TripWaypoint& w = tripWaypoints[size_t(i)];
            w.name = QStringLiteral("WP%1").arg(i);
            w.number = int16_t(i);
            w.kind = i == 1 || i == n ? DestinationPoint : SeaWaypoint;
            w.lon = -10.0f - 0.5f * float(i - 1);
            w.lat = 54.5f;
            w.speed = 10;
        }
        selection[1] = 1;
        selectionCount = 1;
    }
    // Answers the next modal dialog of type T when it shows.
    template <typename T>
    static void whenShown(std::function<void(T&)> answer)
    {
        auto* timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [timer, answer] {
            if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                answer(*d);
            }
        });
        timer->start();
    }
    // Bearbeiten > Wegpunkte dazwischen with the map in front: points every
    // 5 sm between the current waypoint and the next.
    void insertPointsEveryFiveSm(MDI1& f)
    {
        activate(f, QStringLiteral("main"));
        whenShown<frmMwpE>([](frmMwpE& d) {
            d.chkOpt1->setChecked(false);
            d.txtD->setText(QStringLiteral("5"));
            d.cmdOK->click();
        });
        f.runMenuItem(QStringLiteral("mnuBearbWPeM"));
    }
};

}  // namespace

TEST_F(FrameTripDialogsTest, TheEditMenuSavesTheMarkedStretchThroughThePropertiesDialog)
{
    MDI1& f = startWithDialogs();
    folders();
    openTrip(4, homeFile(QStringLiteral("Trips/ostsee.dat")));
    f.taskCom(ShowTripManager, 0);
    activate(f, QStringLiteral("frmTrpM"));
    ASSERT_EQ(f.activeDocumentName(), QStringLiteral("frmTrpM"));
    tripWaypoints[1].selected = tripWaypoints[2].selected = true;
    crvtest::script().clear();
    crvtest::script().push(homeFile(QStringLiteral("Approaches/WP1-A.dat")));
    QString caption;
    whenShown<FrmEig>([&](FrmEig& d) {
        caption = d.windowTitle();
        d.txtBez2->setText(QStringLiteral("Hafenausfahrt"));
        d.cmdOK->click();
    });
    f.runMenuItem(QStringLiteral("mnuBearbSavePort"));
    EXPECT_EQ(caption, resText(1987));
    DocumentHeader back;
    std::vector<TripWaypoint> wps;
    ASSERT_TRUE(LoadDat(homeFile(QStringLiteral("Approaches/WP1-A.dat")), back, wps, false, false, false));
    EXPECT_EQ(back.count, 2);
    EXPECT_EQ(back.title, QStringLiteral("WP1"));
    EXPECT_EQ(back.description, QStringLiteral("A  Hafenausfahrt"));
    EXPECT_FALSE(tripWaypoints[1].selected);
    EXPECT_FALSE(tripHeader.modified);

    // Cancelled: nothing written, marks kept.
    tripWaypoints[3].selected = true;
    crvtest::script().clear();
    whenShown<FrmEig>([](FrmEig& d) { d.cmdAbbrechen->click(); });
    f.runMenuItem(QStringLiteral("mnuBearbSaveAs"));
    EXPECT_TRUE(tripWaypoints[3].selected);
    EXPECT_TRUE(QDir(homeFile(QStringLiteral("Routes"))).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(tripBufferInUse);
}

TEST_F(FrameTripDialogsTest, SaveAsOfARouteTripWritesTheWholeTripAsThatRoute)
{
    MDI1& f = startWithDialogs();
    folders();
    openTrip(3, homeFile(QStringLiteral("Passages/nok.dat")));
    tripHeader.modified = true;
    f.taskCom(ShowTripManager, 0);
    crvtest::script().clear();
    crvtest::script().push(homeFile(QStringLiteral("Passages/nok2.dat")));
    whenShown<FrmEig>([](FrmEig& d) {
        d.txtBez1->setText(QStringLiteral("Nord-Ostsee-Kanal"));
        d.cmbType->setCurrentIndex(2);
        d.cmdOK->click();
    });
    EXPECT_TRUE(saveTripAsTarget(SaveTarget::Trip));

    DocumentHeader back;
    std::vector<TripWaypoint> wps;
    ASSERT_TRUE(LoadDat(homeFile(QStringLiteral("Passages/nok2.dat")), back, wps, false, false, false));
    EXPECT_EQ(back.count, 3);
    EXPECT_TRUE(back.description.startsWith(QStringLiteral("C  ")));
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(tripWaypoints[size_t(i)].selected);
    EXPECT_FALSE(tripHeader.modified);
}

// A trip saved into a route folder by hand has no type code before its
// description: the properties show it whole, and OK keeps it whole.
TEST_F(FrameTripDialogsTest, ARouteFolderTripWithoutATypeCodeKeepsItsWholeDescription)
{
    MDI1& f = startWithDialogs();
    folders();
    for (const char* file : {"Passages/plain.dat", "Approaches/plain.dat"}) {
        SCOPED_TRACE(file);
        openTrip(3, homeFile(QLatin1String(file)));
        tripHeader.description = QStringLiteral("Nord-Ostsee-Kanal bei Nacht");
        activate(f, QStringLiteral("main"));
        QString shown;
        int type = -2;
        whenShown<FrmEig>([&](FrmEig& d) {
            shown = d.txtBez2->text();
            type = d.cmbType->currentIndex();
            d.cmdOK->click();
        });
        f.runMenuItem(QStringLiteral("mnuFileEig"));
        EXPECT_EQ(shown, QStringLiteral("Nord-Ostsee-Kanal bei Nacht"));
        EXPECT_EQ(type, -1);
        EXPECT_EQ(tripHeader.description, QStringLiteral("Nord-Ostsee-Kanal bei Nacht"));
    }
    // With its code the route's description shows without it and keeps it.
    openTrip(3, homeFile(QStringLiteral("Passages/nok.dat")));
    tripHeader.description = QStringLiteral("C  Nord-Ostsee-Kanal");
    QString shown;
    whenShown<FrmEig>([&](FrmEig& d) {
        shown = d.txtBez2->text();
        d.cmdOK->click();
    });
    f.runMenuItem(QStringLiteral("mnuFileEig"));
    EXPECT_EQ(shown, QStringLiteral("Nord-Ostsee-Kanal"));
    EXPECT_EQ(tripHeader.description, QStringLiteral("C  Nord-Ostsee-Kanal"));
}

// Datei > Eigenschaften confirmed with OK marks the trip modified also when
// nothing was changed there, in each window it is reached from, so that
// Trip schließen asks whether to save it; Abbrechen leaves the flag alone.
// OK without a change used to leave the trip unmodified.
TEST_F(FrameTripDialogsTest, TripPropertiesConfirmedUnchangedMarkTheTripModified)
{
    MDI1& f = startWithDialogs();
    folders();
    const QString path = homeFile(QStringLiteral("Trips/ostsee.dat"));
    openTrip(3, path);
    ASSERT_TRUE(saveTripTarget(SaveTarget::Trip));
    f.taskCom(ShowTripManager, 0);
    for (const char* window : {"main", "frmTrpM"}) {
        activate(f, QLatin1String(window));
        for (bool confirm : {false, true}) {
            SCOPED_TRACE(std::string(window) + (confirm ? ", OK" : ", Abbrechen"));
            tripHeader.modified = false;
            const DocumentHeader before = tripHeader;
            bool shown = false;
            whenShown<FrmEig>([&](FrmEig& d) {
                shown = true;
                (confirm ? d.cmdOK : d.cmdAbbrechen)->click();
            });
            f.runMenuItem(QStringLiteral("mnuFileEig"));
            ASSERT_TRUE(shown);
            EXPECT_EQ(tripHeader.modified, confirm);
            DocumentHeader after = tripHeader;
            after.modified = before.modified;
            EXPECT_TRUE(after == before) << "the header itself stays as it was";
        }
    }
    // Trip schließen asks about the trip confirmed unchanged; Nein closes it.
    crvtest::script().clear();
    crvtest::script().push(1);
    f.runMenuItem(QStringLiteral("mnufileClose"));
    const auto& calls = crvtest::script().calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].request.title, resText(1517));
    EXPECT_EQ(tripHeader.count, -1);
}

TEST_F(FrameTripDialogsTest, PointsBetweenFromTheEditMenuAndTheirUndo)
{
    MDI1& f = startWithDialogs();
    folders();
    openTrip(3, homeFile(QStringLiteral("Trips/ostsee.dat")));
    insertPointsEveryFiveSm(f);
    // 1 degree of longitude at 54.5 N is about 34.9 sm: 6 points of 5 sm.
    ASSERT_EQ(tripHeader.count, 9);
    EXPECT_EQ(tripWaypoints[2].name, QStringLiteral("Wegpunkt 1"));
    EXPECT_EQ(tripWaypoints[9].name, QStringLiteral("WP3"));
    EXPECT_EQ(selection[1], 1);
    f.runMenuItem(QStringLiteral("mnuBearbRück"));
    EXPECT_EQ(tripHeader.count, 3);
    EXPECT_EQ(tripWaypoints[2].name, QStringLiteral("WP2"));

    // Cancel changes nothing and gives the selection back.
    whenShown<frmMwpE>([](frmMwpE& d) { d.cmdAbbrechen->click(); });
    f.runMenuItem(QStringLiteral("mnuBearbWPeM"));
    EXPECT_EQ(tripHeader.count, 3);
    EXPECT_EQ(selectionCount, 1);
}

// The points between go in through the waypoint clipboard, which the
// command lends and gives back: the trip manager's clipboard panel counts
// the two waypoints the user copied again afterwards, not the points the
// insertion used.
TEST_F(FrameTripDialogsTest, PointsBetweenLeaveTheClipboardPanelCountingWhatTheClipboardHolds)
{
    MDI1& f = startWithDialogs();
    folders();
    openTrip(3, homeFile(QStringLiteral("Trips/ostsee.dat")));
    frmTrpM* tm = openTripManager(f, TripGridRole::MainTrip);
    ASSERT_NE(tm, nullptr);
    tripWaypoints[2].selected = tripWaypoints[3].selected = true;
    f.runMenuItem(QStringLiteral("mnuBearbCopy"));
    ASSERT_EQ(wpClipboardUBound, 1);
    ASSERT_EQ(tm->statusPanels()->panelText(5), QStringLiteral("2"));
    tripWaypoints[2].selected = tripWaypoints[3].selected = false;
    selection[1] = 1;
    selectionCount = 1;
    insertPointsEveryFiveSm(f);
    ASSERT_EQ(tripHeader.count, 9);
    QApplication::processEvents();
    EXPECT_EQ(wpClipboardUBound, 1);
    EXPECT_EQ(wpClipboard[0].name, QStringLiteral("WP2"));
    EXPECT_EQ(tm->statusPanels()->panelText(5), QStringLiteral("2"));
}

TEST_F(FrameTripDialogsTest, GpsFixesOpenTheTripManagerOfTheTripBeingInserted)
{
    MDI1& f = startWithDialogs();
    folders();
    const QString log = homeFile(QStringLiteral("GPS/track.nmea"));
    {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"
                   "$GPRMC,123520,A,4807.040,N,01131.010,E,022.5,084.4,230394,003.1,W\r\n");
    }
    crvtest::script().clear();
    crvtest::script().push(log);
    whenShown<frmGps>([](frmGps& d) { d.cmdImport->click(); });
    f.runMenuItem(QStringLiteral("mnuBearbeGPS"));
    EXPECT_EQ(insertTripHeader.count, 2);
    ASSERT_TRUE(isFormLoaded(QStringLiteral("insertTripManager")));
    EXPECT_EQ(f.childWindow(QStringLiteral("insertTripManager"))->windowTitle(), resText(1400));
    EXPECT_TRUE(f.action(QStringLiteral("mnufenst2"))->isVisible());
    EXPECT_TRUE(insertTripWaypoints[1].name.startsWith(QStringLiteral("WP 1: ")));

    // Cancel in the file dialog: nothing.
    crvtest::script().clear();
    crvtest::script().push(std::monostate{});
    const DocumentHeader before = insertTripHeader;
    f.runMenuItem(QStringLiteral("mnuBearbeGPS"));
    EXPECT_EQ(insertTripHeader, before);
}

// The save questions as the message dialog shows them, in both languages:
// each names its document (a trip from GPS data has no file name yet) and
// its sentences stay apart.
TEST_F(FrameTripDialogsTest, SaveQuestionsNameTheirTripAndReadAsSentences)
{
    MDI1& f = startWithDialogs();
    folders();
    openTrip(3, homeFile(QStringLiteral("Trips/ostsee.dat")));
    tripHeader.modified = true;
    const QString log = homeFile(QStringLiteral("GPS/track.nmea"));
    {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n");
    }
    crvtest::script().clear();
    crvtest::script().push(log);
    whenShown<frmGps>([](frmGps& d) { d.cmdImport->click(); });
    f.runMenuItem(QStringLiteral("mnuBearbeGPS"));
    ASSERT_EQ(insertTripHeader.count, 1);
    ASSERT_TRUE(insertTripHeader.modified);

    const auto shown = [] {
        const auto& calls = crvtest::script().calls();
        return calls.empty() ? QString()
                             : rtfToPlainText(getRtfFrame(-1) + calls.back().request.text + getRtfFrame(0));
    };
    const QRegularExpression joined(QStringLiteral("[.?!][[:alpha:]]"));
    struct Question {
        const char* what;
        std::function<void()> ask;
        QString name;
    };
    const Question questions[] = {
        {"the trip", [] { askSaveChanges(PromptTrip, true); }, QStringLiteral("ostsee.dat")},
        {"the trip being inserted", [] { askSaveChanges(PromptInsertTrip, true); }, QString()},
        {"closing its trip manager",
         [&f] {
             f.childWindow(QStringLiteral("insertTripManager"))->close();
             QApplication::processEvents();
         },
         QString()},
    };
    for (const int offset : {0, 3000}) {
        languageOffset = offset;
        for (const Question& q : questions) {
            SCOPED_TRACE(std::string(q.what) + (offset ? " (English)" : " (German)"));
            crvtest::script().clear();
            crvtest::script().push(2);   // Cancel: everything stays
            q.ask();
            QString text = shown();
            const QString name = q.name.isEmpty() ? resText(1374) : q.name;
            EXPECT_TRUE(text.contains(name)) << text.toStdString();
            EXPECT_FALSE(text.remove(name).contains(joined)) << text.toStdString();
        }
        EXPECT_TRUE(isFormLoaded(QStringLiteral("insertTripManager")));
        EXPECT_EQ(insertTripHeader.count, 1);
    }
    languageOffset = 0;
}

// The properties dialog opens with the description at the start of its
// text, as it is read, for the trip and for a route file, and the ports
// filled in by the P button show their first port: a long description used
// to show only its last words.
TEST_F(FrameTripDialogsTest, ThePropertiesDialogShowsTheStartOfALongDescription)
{
    MDI1& f = startWithDialogs();
    folders();
    const QString longText = QStringLiteral(
        "Piraeus - Suez - Jeddah - Djibouti - Salalah - Jebel Ali, mit Bunkern in Jeddah und Salalah, Winterfahrplan");
    QStringList ports;
    const struct Case {
        const char* file;
        bool portsButton;
    } cases[] = {{"Trips/lang.dat", false}, {"Trips/lang.dat", true}, {"Passages/lang.dat", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.portsButton ? ", after the P button" : ", as opened"));
        openTrip(12, homeFile(QLatin1String(c.file)));
        tripHeader.description = longText;
        ports.clear();
        for (int i = 1; i <= 12; ++i) {
            tripWaypoints[size_t(i)].kind = DestinationPoint;
            tripWaypoints[size_t(i)].name = QStringLiteral("Hafen Nummer %1").arg(i);
            ports << tripWaypoints[size_t(i)].name;
        }
        activate(f, QStringLiteral("main"));
        bool shown = false;
        whenShown<FrmEig>([&](FrmEig& d) {
            shown = true;
            QApplication::processEvents();
            if (c.portsButton)
                d.cmdPorts->click();
            QLineEdit* description = d.txtBez2;
            EXPECT_EQ(description->text(), c.portsButton ? ports.join(QLatin1Char('-')) : longText);
            EXPECT_EQ(description->cursorPosition(), 0);
            const QRect cursor = description->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            EXPECT_LT(cursor.left(), 8) << "the box shows its text from " << cursor.left();
            d.cmdAbbrechen->click();
        });
        f.runMenuItem(QStringLiteral("mnuFileEig"));
        EXPECT_TRUE(shown);
    }
}
