// A whole voyage, Hamburg to Singapore, planned as a new user plans it: the
// program started on a fresh program folder with the delivered data, a new
// trip built from the place database (type-ahead), the delivered passages
// and waypoints set on the map, saved, closed and opened again, its leg
// distances checked against GeographicLib, a route calculation whose fuel
// stock runs under its limit undone, a timetable built in the leg wizard
// and checked by hand, a ship type and the fuel calculation, everything
// printed to PDF and exported to a workbook, and the language switched.
// Only the user's edge is scripted: the answers to questions and file
// dialogs, and the dialogs' fields filled in as a user fills them.
#include "frame_fixture.h"
#include "modal_answer.h"
#include "testsupport.h"

#include "core/geo/great_circle.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/time_shift.h"
#include "core/timetable_state.h"
#include "core/vb_numbers.h"
#include "dialogs/ui/FrmEig.h"
#include "dialogs/ui/frmWpEing.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/frmSplash.h"
#include "fuel/ui/frmFuelC.h"
#include "fuel/ui/frmFuelcOpt.h"
#include "map/map_projection.h"
#include "map/ui/map_window.h"
#include "placedb/ui/frmDB.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "settings/ui/frmOption.h"
#include "ships/ui/frmShipS.h"
#include "timetable/ui/frmFP.h"
#include "timetable/ui/frmFpM.h"
#include "trip/trip_undo.h"
#include "tripmanager/ui/frmTrpM.h"

#include <GeographicLib/Geodesic.hpp>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QToolBar>
#include <QMdiArea>
#include <QFileInfo>
#include <cmath>

using namespace crv;
using crvtest::answerNextModal;
using crvtest::script;

namespace {

constexpr double metresPerMile = 1852.0;

// A waypoint the planner sets on the map and types exactly in the waypoint
// dialog: longitudes west-positive, as the program keeps them.
struct SeaPoint {
    const char* name;
    float lon;
    float lat;
};

class Voyage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        setProgramFolder(home.path());
        StartupOptions options;
        options.installedFiles = QStringLiteral(CRV_DATA_FILES_DIR);
        const StartupResult r = startProgram(options);
        ASSERT_NE(r.frame, nullptr);
        frame = r.frame;
        frame->endProgram = [] {};
        QApplication::processEvents();
    }
    void TearDown() override
    {
        delete frame.data();
        setProgramFolder({});
    }

    MDI1& f() { return *frame; }
    main* map() { return f().mapWindow(); }
    frmDB* database() { return qobject_cast<frmDB*>(f().childWindow(QStringLiteral("frmDB"))); }
    QString homeFile(const QString& name) const { return home.filePath(name); }

    // The questions asked since the last look, by their text.
    QStringList questions()
    {
        QStringList asked;
        for (const auto& c : script().calls())
            asked << (c.kind == ScriptedInteraction::Kind::Message ? c.request.text : c.prompt);
        script().clear();
        return asked;
    }

    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        QTest::keyClicks(box, text);
        QApplication::processEvents();
    }
    static QString number(double v) { return singleToLocaleText(float(v)); }

    // A place of the database found by type-ahead and inserted after the
    // current waypoint; the waypoint dialog confirmed as it comes.
    void insertPlace(const QString& typed)
    {
        frmDB* db = database();
        ASSERT_NE(db, nullptr);
        QTabBar* bar = db->tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        typeInto(db->searchBox(0), typed);
        auto confirmed = answerNextModal<frmWpEing>([](frmWpEing& d) { QTest::mouseClick(d.cmdOk, Qt::LeftButton); });
        const int before = tripHeader.count;
        QTest::mouseClick(db->button(0), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(*confirmed) << typed.toStdString();
        ASSERT_EQ(tripHeader.count, before + 1) << typed.toStdString();
    }

    // A delivered passage (or, on tab 1, port approach) inserted after the
    // current waypoint, in the direction that continues the voyage: inserted as stored, and undone
    // and inserted reversed when its far end lies nearer.
    void insertPassage(const QString& typed, int tab = 2)
    {
        frmDB* db = database();
        ASSERT_NE(db, nullptr);
        QTabBar* bar = db->tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        typeInto(db->searchBox(tab), typed);
        ASSERT_GE(db->currentSourceRow(tab), 0) << typed.toStdString();
        const int at = selection[1];
        const TripWaypoint from = tripWaypoints[size_t(at)];
        const int before = tripHeader.count;
        QTest::mouseClick(db->button(0), Qt::LeftButton);
        QApplication::processEvents();
        const int added = tripHeader.count - before;
        ASSERT_GT(added, 1) << typed.toStdString();
        const auto miles = [&](const TripWaypoint& w) { return getDistance(from.lon, from.lat, w.lon, w.lat); };
        if (miles(tripWaypoints[size_t(at + added)]) < miles(tripWaypoints[size_t(at + 1)])) {
            f().runMenuItem(QStringLiteral("mnuBearbRück"));
            ASSERT_EQ(tripHeader.count, before);
            selection[1] = int16_t(at);
            QTest::mouseClick(db->button(1), Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_EQ(tripHeader.count, before + added);
        }
        // The last waypoint of the route is the current one: the voyage goes on from it.
        EXPECT_EQ(selection[1], at + added) << typed.toStdString();
    }

    // A waypoint set on the map: the edit menu's insertion after the current
    // waypoint, a click where it goes, and its name and exact position typed
    // into the waypoint dialog.
    void setOnMap(const SeaPoint& p)
    {
        main* m = map();
        m->getZentrus(p.lon, p.lat);
        QApplication::processEvents();
        const int before = tripHeader.count;
        f().runMenuItem(QStringLiteral("mnuBearbWPeN"));
        ASSERT_EQ(tripHeader.count, before + 1) << p.name;
        const FlatProjection proj = FlatProjection::of(mapView);
        const QPoint at(int(std::lround(proj.x(relativeLon(p.lon, mapView.centralMeridian)))),
                        int(std::lround(proj.y(p.lat))));
        ASSERT_TRUE(m->rect().contains(at)) << p.name;
        auto typed = answerNextModal<frmWpEing>([p](frmWpEing& d) {
            typeInto(d.txtN, QString::fromUtf8(p.name));
            typeInto(d.txtL, number(p.lon));
            typeInto(d.txtB, number(p.lat));
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        });
        QTest::mouseMove(m, at);
        QTest::mouseClick(m, Qt::LeftButton, {}, at);
        QApplication::processEvents();
        EXPECT_TRUE(*typed) << p.name;
        const TripWaypoint& w = tripWaypoints[size_t(selection[1])];
        EXPECT_EQ(w.name, QString::fromUtf8(p.name));
        EXPECT_NEAR(w.lon, p.lon, 1e-4);
        EXPECT_NEAR(w.lat, p.lat, 1e-4);
    }

    // The port of that name in the trip (-1: none).
    int indexOf(const QString& name) const
    {
        for (int i = 1; i <= tripHeader.count; ++i)
            if (tripWaypoints[size_t(i)].kind == DestinationPoint &&
                tripWaypoints[size_t(i)].name.trimmed().startsWith(name, Qt::CaseInsensitive))
                return i;
        return -1;
    }

    QString printed(const char* item, const QString& pdf)
    {
        script().push(ScriptedInteraction::PrintAnswer{pdf});
        f().runMenuItem(QString::fromLatin1(item));
        return crvtest::pdfText(pdf);
    }

    // The cells of the first sheet of a workbook, as openpyxl reads them,
    // one line per row, cells separated by tabs.
    static QString workbookText(const QString& path)
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import openpyxl,sys\n"
                                "ws=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                "for r in ws.iter_rows(values_only=True):\n"
                                "  print('\\t'.join('' if v is None else str(v) for v in r))\n"),
                 path});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    void activateWindow(const QString& name)
    {
        if (QMdiSubWindow* sw = f().subWindowOf(name))
            f().mdiArea()->setActiveSubWindow(sw);
        QApplication::processEvents();
    }

    QTemporaryDir home;
    QPointer<MDI1> frame;
};

// The miles between two waypoints of the trip along its legs.
double milesBetween(int from, int to)
{
    double miles = 0;
    for (int i = from + 1; i <= to; ++i)
        miles += getDistance(tripWaypoints[size_t(i - 1)].lon, tripWaypoints[size_t(i - 1)].lat,
                             tripWaypoints[size_t(i)].lon, tripWaypoints[size_t(i)].lat);
    return miles;
}

std::vector<TripWaypoint> tripAsItIs()
{
    return std::vector<TripWaypoint>(tripWaypoints.begin() + 1, tripWaypoints.begin() + 1 + tripHeader.count);
}

}  // namespace

TEST_F(Voyage, HamburgToSingapore)
{
    // ---- a new trip from the place database and the map
    script().clear();
    auto named = answerNextModal<FrmEig>([](FrmEig& d) {
        typeInto(d.txtBez1, QStringLiteral("Hamburg - Singapur"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    f().runMenuItem(QStringLiteral("mnufileNew"));
    ASSERT_TRUE(*named);
    ASSERT_EQ(tripHeader.count, 0);
    f().runMenuItem(QStringLiteral("mnuViewDB"));
    ASSERT_NE(database(), nullptr);
    ASSERT_TRUE(database()->isVisible());

    insertPlace(QStringLiteral("Hamburg"));
    insertPlace(QStringLiteral("Rotterdam"));
    insertPassage(QStringLiteral("Strait of Dover"));
    insertPlace(QStringLiteral("Southampton"));
    const SeaPoint toGibraltar[] = {
        {"Ushant", 5.6f, 48.6f}, {"Kap Finisterre", 9.8f, 43.2f}, {"Cabo Sao Vicente", 9.3f, 36.8f}};
    for (const SeaPoint& p : toGibraltar)
        setOnMap(p);
    insertPassage(QStringLiteral("Strait of Gibraltar"));
    const SeaPoint mediterranean[] = {{"Kap Bon", -11.3f, 37.5f}, {"South of Crete", -25.0f, 34.4f}};
    for (const SeaPoint& p : mediterranean)
        setOnMap(p);
    insertPassage(QStringLiteral("Suez Canal"));
    const SeaPoint toColombo[] = {
        {"Bab al-Mandab", -43.4f, 12.5f}, {"Sokotra Nord", -53.5f, 13.2f}, {"Dondra Head West", -80.0f, 5.9f}};
    for (const SeaPoint& p : toColombo)
        setOnMap(p);
    insertPlace(QStringLiteral("Colombo"));
    const SeaPoint toMalacca[] = {{"Dondra Head", -80.6f, 5.7f}, {"Pulau Weh", -95.4f, 6.1f}, {"Port Klang", -101.2f, 2.9f}};
    for (const SeaPoint& p : toMalacca)
        setOnMap(p);
    insertPassage(QStringLiteral("Singapore from the west"), 1);

    // The route files and places came in the trip's own units: nothing was
    // asked about them.
    for (const QString& q : questions())
        ADD_FAILURE() << "asked while building the trip: " << q.toStdString();

    // The ports with their own positions and time shifts.
    struct Port {
        const char* name;
        float lon, lat, shift;
    };
    const Port ports[] = {{"Hamburg", -9.97f, 53.55f, 1},  {"Rotterdam", -4.48f, 51.92f, 1},
                          {"Southampton", 1.40f, 50.90f, 0}, {"Colombo", -79.85f, 6.93f, 5.5f},
                          {"Singapore", -103.85f, 1.29f, 8}};
    QStringList route;
    for (int i = 1; i <= tripHeader.count; ++i)
        route << QStringLiteral("%1 %2").arg(tripWaypoints[size_t(i)].kind).arg(tripWaypoints[size_t(i)].name.trimmed());
    SCOPED_TRACE(route.join(QStringLiteral(" | ")).toStdString());
    int last = 0;
    for (const Port& p : ports) {
        SCOPED_TRACE(p.name);
        const int i = indexOf(QString::fromLatin1(p.name));
        ASSERT_GT(i, last);
        last = i;
        const TripWaypoint& w = tripWaypoints[size_t(i)];
        EXPECT_LT(getDistance(w.lon, w.lat, p.lon, p.lat), 20.0f);
        EXPECT_EQ(readTimeShift(w.timeShift).value_or(-99), double(p.shift));
    }
    // The voyage ends at Singapore, not beyond it and back.
    EXPECT_EQ(indexOf(QStringLiteral("Singapore")), tripHeader.count);
    const int legs = tripHeader.count;

    // ---- saved, closed and opened again: nothing changed
    const QString path = homeFile(QStringLiteral("Trips/HAMSIN.DAT"));
    script().push(path);
    f().runMenuItem(QStringLiteral("mnuFileTrpsave"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_FALSE(tripHeader.modified);
    const std::vector<TripWaypoint> saved = tripAsItIs();
    f().runMenuItem(QStringLiteral("mnufileClose"));
    ASSERT_LT(tripHeader.count, 1);
    script().push(path);
    f().runMenuItem(QStringLiteral("mnuFileTrpOpen"));
    ASSERT_EQ(tripHeader.count, legs);
    EXPECT_EQ(tripAsItIs(), saved);
    EXPECT_FALSE(tripHeader.modified);
    questions();

    // ---- the leg distances beside GeographicLib's on the program's sphere
    f().runMenuItem(QStringLiteral("mnuBerechDist"));
    const GeographicLib::Geodesic sphere(6371221.0, 0.0);
    // Each leg is kept to a tenth of a mile: the legs agree within that
    // rounding, the sum within the roundings of all legs.
    double total = 0;
    for (int i = 2; i <= tripHeader.count; ++i) {
        const TripWaypoint& a = tripWaypoints[size_t(i - 1)];
        const TripWaypoint& b = tripWaypoints[size_t(i)];
        double metres = 0;
        sphere.Inverse(a.lat, -a.lon, b.lat, -b.lon, metres);
        const double leg = metres / metresPerMile;
        total += leg;
        EXPECT_NEAR(double(b.cumDist) - double(a.cumDist), leg, 0.05 + 0.005) << b.name.toStdString();
    }
    EXPECT_NEAR(tripWaypoints[size_t(tripHeader.count)].cumDist, total, 0.05 * (tripHeader.count - 1));
    EXPECT_GT(total, 8000.0);
    EXPECT_LT(total, 9000.0);

    // ---- a route calculation whose stock runs under its limit, undone
    const std::vector<TripWaypoint> beforeRun = tripAsItIs();
    auto settings = answerNextModal<frmBerechnOpt>([](frmBerechnOpt& d) {
        d.optB[0]->click();
        d.chkB->setChecked(true);
        typeInto(d.txtBrennstoffV, number(0.1));      // t per sm
        typeInto(d.txtBsb[0], number(700));           // on board
        typeInto(d.txtBsb[1], number(150));           // the limit: reached after 5500 sm
        d.chkBV->setChecked(true);
        d.chkStopL->setChecked(true);   // a warning point where the stock falls under the limit
        typeInto(d.txtDistSchr, number(20));
        QTest::mouseClick(d.cmdBerechnen, Qt::LeftButton);
    });
    f().runMenuItem(QStringLiteral("mnuBerechStart"));
    ASSERT_TRUE(*settings);
    auto* calc = qobject_cast<frmberech*>(f().childWindow(QStringLiteral("frmberech")));
    ASSERT_NE(calc, nullptr);
    // The run stops at each point it inserts (the warning point, the dead
    // point where the stock is gone); the planner goes on each time.
    for (int starts = 0; starts < 4 && (starts == 0 || calc->runActive()); ++starts) {
        QTest::mouseClick(calc->cmdStart(), Qt::LeftButton);
        crvtest::runEventsWhile([calc] { return calc->stepping(); }, 60000);
    }
    ASSERT_FALSE(calc->runActive());
    int warnings = 0;
    for (int i = 1; i <= tripHeader.count; ++i)
        warnings += tripWaypoints[size_t(i)].kind == WarningPoint;
    EXPECT_GE(warnings, 1);
    EXPECT_TRUE(map()->fuelMarkers[0].visible);
    // The computed track is on the map, and View says so.
    EXPECT_FALSE(calcTrack.empty());
    EXPECT_TRUE(f().action(QStringLiteral("mnuViewBerWay"))->isEnabled());
    EXPECT_TRUE(f().action(QStringLiteral("mnuViewBerWay"))->isChecked());
    EXPECT_TRUE(map()->mapState().layers.computedRoute);
    // Undone step by step from the map: the points the run inserted, then
    // the run.
    activateWindow(QStringLiteral("main"));
    int undos = 0;
    for (; undos < 5 && f().action(QStringLiteral("mnuBearbRück"))->isEnabled(); ++undos) {
        f().runMenuItem(QStringLiteral("mnuBearbRück"));
        if (tripAsItIs().size() == beforeRun.size() && calcTrackValid == 0)
            break;
    }
    EXPECT_LE(undos, 3);
    EXPECT_EQ(tripAsItIs().size(), beforeRun.size());
    for (size_t i = 0; i < beforeRun.size() && i < tripAsItIs().size(); ++i)
        EXPECT_EQ(tripAsItIs()[i].name, beforeRun[i].name);
    EXPECT_FALSE(map()->fuelMarkers[0].visible);
    questions();

    // ---- a timetable through the leg wizard: 10 January 2027, 08:00 local
    // time at Hamburg, 14 knots to Rotterdam, twelve hours there, then on.
    const QString fpl = homeFile(QStringLiteral("Timetables/HAMSIN.FPL"));
    std::vector<QString> wizardProblems;
    auto wizard = answerNextModal<frmFP>([&](frmFP& w) {
        const auto typeField = [](QLineEdit* e, const QString& text) {
            typeInto(e, text);
            QTest::keyClick(e, Qt::Key_Tab);
        };
        typeField(w.txtA[0], QStringLiteral("10"));
        typeField(w.txtA[1], QStringLiteral("01"));
        typeField(w.txtA[4], QStringLiteral("2027"));
        typeField(w.txtA[2], QStringLiteral("08"));
        typeField(w.txtA[3], QStringLiteral("00"));
        const char* speeds[] = {"14", "14", "15", "15"};
        for (int leg = 0; leg < 4; ++leg) {
            typeField(w.txtD[1], QString::fromLatin1(speeds[leg]));
            typeField(w.txtE[5], QStringLiteral("12"));
            typeField(w.txtE[6], QStringLiteral("00"));
            QTest::mouseClick(w.cmdB, Qt::LeftButton);
            if (!w.legComputed())
                wizardProblems.push_back(QStringLiteral("leg %1 not computed").arg(leg + 1));
            if (leg < 3)
                QTest::mouseClick(w.cmdW, Qt::LeftButton);
        }
        script().push(fpl);   // the timetable's save dialog, after the wizard
        QTest::mouseClick(w.cmdF, Qt::LeftButton);
    });
    auto timetableNamed = answerNextModal<FrmEig>([](FrmEig& d) { QTest::mouseClick(d.cmdOK, Qt::LeftButton); });
    script().push(0);   // no speed at Hamburg yet: go on, the wizard asks for the speeds
    f().runMenuItem(QStringLiteral("mnuFpNeu"));
    ASSERT_TRUE(*timetableNamed);
    ASSERT_TRUE(*wizard);
    for (const QString& p : wizardProblems)
        ADD_FAILURE() << p.toStdString();
    ASSERT_EQ(timetableHeader.count, 5);
    EXPECT_TRUE(QFile::exists(fpl));
    // The save dialog proposed the timetables folder.
    for (const auto& c : script().calls()) {
        if (c.kind != ScriptedInteraction::Kind::SaveFile)
            continue;
        const QString proposed = QFileInfo(c.fileRequest.fileName).isAbsolute()
                                     ? c.fileRequest.fileName
                                     : QDir(c.fileRequest.directory).filePath(c.fileRequest.fileName);
        EXPECT_EQ(QFileInfo(proposed).absolutePath(), QFileInfo(homeFile(QStringLiteral("Timetables"))).absoluteFilePath())
            << proposed.toStdString();
    }
    EXPECT_NE(f().childWindow(QStringLiteral("frmFpM")), nullptr);
    // By hand: Hamburg 08:00 LT is 07:00 UT; the miles to Rotterdam at 14
    // knots; Rotterdam's clock is an hour ahead of UT as well.
    const int hamburg = indexOf(QStringLiteral("Hamburg")), rotterdam = indexOf(QStringLiteral("Rotterdam"));
    const double toRotterdam = milesBetween(hamburg, rotterdam);
    const QDateTime departureUt(QDate(2027, 1, 10), QTime(7, 0), Qt::UTC);
    // The arrival is the berthing after the twelve hours' wait in the roads.
    const QDateTime arrivalUt =
        departureUt.addSecs(qint64(std::lround(toRotterdam / 14.0 * 60.0)) * 60 + 12 * 3600);
    const ScheduleLeg& first = timetableLegs[1];
    const QDateTime shownLt(QDate(first.arrYear, first.arrMonth, first.arrDay), QTime(first.arrHour, first.arrMinute),
                            Qt::UTC);
    // Within three minutes: the timetable takes each leg's miles to a tenth
    // and its times to the minute.
    EXPECT_LE(std::abs(shownLt.secsTo(arrivalUt.addSecs(3600))), 180)
        << shownLt.toString(Qt::ISODate).toStdString() << " against " << arrivalUt.toString(Qt::ISODate).toStdString();
    // Colombo, 5.5 hours ahead of UT: the arrival of leg 3 read in UT is the
    // departure from Southampton (UT = LT) plus the miles at 15 knots.
    const int southampton = indexOf(QStringLiteral("Southampton")), colombo = indexOf(QStringLiteral("Colombo"));
    const double milesToColombo = milesBetween(southampton, colombo);
    const ScheduleLeg& third = timetableLegs[3];
    const QDateTime leftSouthampton(QDate(third.depYear, third.depMonth, third.depDay),
                                    QTime(third.depHour, third.depMinute), Qt::UTC);
    const QDateTime atColomboLt(QDate(third.arrYear, third.arrMonth, third.arrDay),
                                QTime(third.arrHour, third.arrMinute), Qt::UTC);
    const QDateTime expectedColomboUt =
        leftSouthampton.addSecs(qint64(std::lround(milesToColombo / 15.0 * 60.0)) * 60 + 12 * 3600);
    EXPECT_LE(std::abs(atColomboLt.addSecs(-5 * 3600 - 1800).secsTo(expectedColomboUt)), 180)
        << atColomboLt.toString(Qt::ISODate).toStdString();
    questions();

    // ---- a ship type, the fuel calculation, its rates in the trip
    auto ship = answerNextModal<frmShipS>([](frmShipS& d) {
        if (d.cmbSn->count() > 1)
            d.cmbSn->setCurrentIndex(1);
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    });
    f().runMenuItem(QStringLiteral("mnuExtraSelectShip"));
    EXPECT_TRUE(*ship);
    questions();
    auto fuelOptions = answerNextModal<frmFuelcOpt>([](frmFuelcOpt& d) { QTest::mouseClick(d.cmdBerechnen, Qt::LeftButton); });
    f().runMenuItem(QStringLiteral("mnuBerechBrennStCalc"));
    ASSERT_TRUE(*fuelOptions);
    ASSERT_NE(f().childWindow(QStringLiteral("frmFuelC")), nullptr);
    EXPECT_GT(tripWaypoints[size_t(hamburg)].aeRate, 0.0f);
    EXPECT_TRUE(tripHeader.modified);
    questions();

    // ---- on paper: the waypoint list, the timetable, the fuel table, the map
    const QString listPdf = homeFile(QStringLiteral("list.pdf"));
    f().runMenuItem(QStringLiteral("mnuViewTm"));
    const QString list = printed("mnuFilePrint", listPdf);
    EXPECT_TRUE(list.contains(QStringLiteral("Southampton"))) << list.left(400).toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Dondra Head")));
    const QString table = printed("mnuFPprint", homeFile(QStringLiteral("timetable.pdf")));
    EXPECT_TRUE(table.contains(QStringLiteral("Rotterdam"))) << table.left(400).toStdString();
    EXPECT_TRUE(table.contains(QStringLiteral("Colombo")));
    activateWindow(QStringLiteral("frmFuelC"));
    script().push(ScriptedInteraction::PrintAnswer{homeFile(QStringLiteral("fuel.pdf"))});
    crvtest::clickToolbarButton(f(), 8);
    const QString fuel = crvtest::pdfText(homeFile(QStringLiteral("fuel.pdf")));
    EXPECT_TRUE(fuel.contains(QStringLiteral("Singapore"))) << fuel.left(400).toStdString();
    activateWindow(QStringLiteral("main"));
    const QString mapPdf = homeFile(QStringLiteral("map.pdf"));
    script().push(ScriptedInteraction::PrintAnswer{mapPdf});
    // The map's print set-up comes first: the options on their printer page.
    auto printSetup = answerNextModal<frmOption>([](frmOption& d) { QTest::mouseClick(d.cmdUeber, Qt::LeftButton); });
    f().runMenuItem(QStringLiteral("mnuKartPrint"));
    EXPECT_TRUE(*printSetup);
    EXPECT_TRUE(QFile::exists(mapPdf));
    EXPECT_GT(QFileInfo(mapPdf).size(), 1000);
    questions();

    // ---- to a workbook: the timetable and the fuel table
    const QString timetableBook = homeFile(QStringLiteral("Fahrplan.xlsx"));
    script().push(timetableBook);
    f().runMenuItem(QStringLiteral("mnuFpToExcel"));
    const QString timetableCells = workbookText(timetableBook);
    EXPECT_TRUE(timetableCells.contains(QStringLiteral("Rotterdam"))) << timetableCells.left(400).toStdString();
    EXPECT_TRUE(timetableCells.contains(QStringLiteral("Singapore")));
    const QString fuelBook = homeFile(QStringLiteral("Brennstoff.xlsx"));
    script().push(fuelBook);
    f().runMenuItem(QStringLiteral("mnuFpFuelCtoExcel"));
    const QString fuelCells = workbookText(fuelBook);
    EXPECT_TRUE(fuelCells.contains(QStringLiteral("Colombo"))) << fuelCells.left(400).toStdString();
    for (const QString& q : questions())
        EXPECT_FALSE(q.contains(QStringLiteral("nicht gefunden"))) << q.toStdString();

    // ---- in English: every window speaks it
    QString germanStart;
    if (auto* calcWindow = qobject_cast<frmberech*>(f().childWindow(QStringLiteral("frmberech"))))
        germanStart = calcWindow->cmdStart()->text();
    auto english = answerNextModal<frmOption>([](frmOption& d) {
        d.OptLang[0]->click();
        QTest::mouseClick(d.cmdUeber, Qt::LeftButton);
    });
    f().runMenuItem(QStringLiteral("mnuExtraOpt"));
    ASSERT_TRUE(*english);
    EXPECT_EQ(languageOffset, 3000);
    EXPECT_EQ(f().action(QStringLiteral("mnuFileTrpOpen"))->text().remove(QLatin1Char('&')), QStringLiteral("Open a Trip"));
    const auto caption = [this](const char* window) {
        QWidget* w = f().childWindow(QString::fromLatin1(window));
        return w ? w->windowTitle() : QString();
    };
    EXPECT_TRUE(caption("frmTrpM").startsWith(QStringLiteral("Trip-Manager"))) << caption("frmTrpM").toStdString();
    EXPECT_TRUE(caption("frmFpM").startsWith(QStringLiteral("Schedule"))) << caption("frmFpM").toStdString();
    EXPECT_TRUE(caption("frmFuelC").startsWith(QStringLiteral("Fuel"))) << caption("frmFuelC").toStdString();
    EXPECT_TRUE(caption("frmDB").startsWith(QStringLiteral("Database"))) << caption("frmDB").toStdString();
    // The calculation window is captioned by its trip; its start button speaks English.
    if (auto* calcWindow = qobject_cast<frmberech*>(f().childWindow(QStringLiteral("frmberech")))) {
        EXPECT_NE(calcWindow->cmdStart()->text(), germanStart);
    }
}
