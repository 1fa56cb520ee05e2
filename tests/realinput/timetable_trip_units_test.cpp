// A timetable made from a trip kept in km, km/h and t, the whole way a user
// goes through the X server: Fahrplan > Fahrplan erstellen, the properties
// confirmed, each leg's speed typed in knots and computed, Fertig with the
// new speeds taken into the trip. The wizard shows the leg's miles and the
// trip's speed in the sea miles and knots its boxes are labelled with; the
// timetable's table shows its miles under "(sm)"; and the speeds taken
// back stand in the trip manager and on its printed list in km/h, the unit
// their headers name: 14 kn read as 25.93 km/h, not as 14.00 km/h. And the
// noon positions of such a trip's timetable, walked on a river part at the
// trip's own speed, stand where that speed in knots takes the ship.
#include "grid_screen_look.h"
#include "realinput_fixture.h"

#include "core/geo/great_circle.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "core/timetable_state.h"
#include "core/vb_dates.h"
#include "core/vb_numbers.h"
#include "dialogs/ui/FrmEig.h"
#include "ships/ship_file.h"
#include "testsupport.h"
#include "timetable/timetable_file.h"
#include "timetable/timetable_shift.h"
#include "timetable/ui/frmFP.h"
#include "timetable/ui/frmFpM.h"
#include "trip/trip_text_format.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStyle>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>

#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

// Hamburg, Rotterdam and Southampton with open-sea waypoints between them.
const TripPoint kTripUnitsVoyage[] = {
    {"Hamburg", -9.97f, 53.55f, DestinationPoint},
    {"Elbe 1", -8.1f, 54.0f},
    {"Rotterdam", -4.1f, 51.95f, DestinationPoint},
    {"Dover Strait", -1.45f, 51.0f},
    {"Southampton", 1.4f, 50.9f, DestinationPoint},
};
constexpr int kTripUnitsPoints = int(std::size(kTripUnitsVoyage));

// The knots typed for leg 1 and leg 2.
constexpr int kLegKnots[] = {14, 12};

// A figure as the screen shows it, read in the locale it was written in.
double shownFigure(const QString& text)
{
    bool ok = false;
    const double v = QLocale().toDouble(text.trimmed(), &ok);
    return ok ? v : std::nan("");
}

class TimetableTripUnitsTest : public RealInputTest {
protected:
    // The points as a trip file in km, km/h and t, `firstSpeed` km/h at the
    // first, every column of the trip manager shown.
    static void writeKmTrip(const QString& path, const std::vector<TripPoint>& points, float firstSpeed)
    {
        DocumentHeader h;
        h.count = int16_t(points.size());
        h.title = QStringLiteral("Kanal");
        h.fuelUnit = QStringLiteral("t");
        h.speedUnit = QStringLiteral("km/h");
        h.distUnit = QStringLiteral("km");
        h.density = 0.95f;
        const int widths[] = {384, 1956, 924, 876, 780, 708, 588, 588, 840, 588, 840, 840, 732, 624, 624, 492};
        for (size_t c = 0; c < std::size(widths); ++c)
            h.colWidths[c] = int16_t(widths[c]);
        std::vector<TripWaypoint> wps(points.size() + 1);
        for (size_t i = 0; i < points.size(); ++i) {
            TripWaypoint& w = wps[i + 1];
            w.name = QString::fromUtf8(points[i].name);
            w.number = int16_t(i + 1);
            w.lon = points[i].lon;
            w.lat = points[i].lat;
            w.kind = points[i].kind;
        }
        wps[1].speed = firstSpeed;
        const std::vector<ShipRecord> ships = readShipFile(QStringLiteral(CRV_DATA_FILES_DIR "/Ships.Fil"));
        ASSERT_FALSE(ships.empty());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatTripText(h, wps, CalcSettings{}, ships.front(), MapView{}));
    }

    // Sea miles of leg 1 (Hamburg to Rotterdam) and leg 2.
    static double legMiles(int leg)
    {
        const int from = leg == 1 ? 0 : 2;
        double sum = 0;
        for (int i = from + 1; i <= from + 2; ++i)
            sum += getDistance(kTripUnitsVoyage[i - 1].lon, kTripUnitsVoyage[i - 1].lat, kTripUnitsVoyage[i].lon,
                               kTripUnitsVoyage[i].lat);
        return sum;
    }

    // Empty when the screen shows the line edit's text whole in it, else
    // what is not seen.
    static QString notOnScreen(const QLineEdit* e)
    {
        const QRect room(e->mapToGlobal(QPoint(0, 0)), e->size());
        return missingLine(screenShot(), room, {e->text()}, e->font(), e->logicalDpiY());
    }

    // A field of the wizard typed over and left with Tab.
    static void typeField(QLineEdit* e, const QString& text)
    {
        typeOver(e, text);
        pressKey(QStringLiteral("Tab"));
        programTookInput();
    }

    // What the wizard showed and met.
    struct WizardSeen {
        QString miles, knots;            // leg 1's boxes as they came
        QString seaMiles, seaKnots;      // and the extended panel's sea part
        QStringList notShown;            // what of them the screen did not show
        QStringList problems;
        bool done = false;
    };

    // Leg 1's boxes read as they come; the start typed (10 January 2027,
    // 08:00), each leg's knots with no waits, Berechnen, Weiter, and Fertig
    // with the new speeds taken into the trip (its box ticked, as it comes).
    static void timeTheLegs(frmFP* d, WizardSeen& seen)
    {
        if (!waitUntil([] { return currentLeg == 1; }, 20000)) {
            seen.problems << QStringLiteral("the wizard did not come to leg 1");
            return;
        }
        letRun(200);
        seen.miles = d->txtD[0]->text();
        seen.knots = d->txtD[1]->text();
        // The extended panel opened and closed again with its button.
        clickAt(d->cmdErw, d->cmdErw->rect().center());
        if (!waitUntil([d] { return d->extended() && d->txtSng[2]->isVisible(); })) {
            seen.problems << QStringLiteral("the extended panel did not open");
            return;
        }
        letRun(200);
        seen.seaMiles = d->txtSng[2]->text();
        seen.seaKnots = d->txtSng[3]->text();
        for (const QLineEdit* e : {d->txtD[0], d->txtD[1], d->txtSng[2], d->txtSng[3]})
            if (const QString missing = notOnScreen(e); !missing.isEmpty())
                seen.notShown << e->objectName() + QStringLiteral(": ") + missing;
        clickAt(d->cmdErw, d->cmdErw->rect().center());
        waitUntil([d] { return !d->extended(); });
        if (!d->chkSpeedUeber->isChecked())
            seen.problems << QStringLiteral("the speeds are not to be taken into the trip");
        typeField(d->txtA[0], QStringLiteral("10"));
        typeField(d->txtA[1], QStringLiteral("01"));
        typeField(d->txtA[4], QStringLiteral("2027"));
        typeField(d->txtA[2], QStringLiteral("08"));
        typeField(d->txtA[3], QStringLiteral("00"));
        for (int leg = 1; leg <= 2; ++leg) {
            if (!waitUntil([leg] { return currentLeg == leg; }, 20000)) {
                seen.problems << QStringLiteral("the wizard did not come to leg %1").arg(leg);
                break;
            }
            for (QLineEdit* wait : {d->txtA[5], d->txtA[6], d->txtE[5], d->txtE[6]})
                typeField(wait, QStringLiteral("0"));
            typeField(d->txtD[1], QString::number(kLegKnots[leg - 1]));
            clickAt(d->cmdB, d->cmdB->rect().center());
            if (!waitUntil([d] { return d->legComputed(); }, 20000)) {
                seen.problems << QStringLiteral("leg %1 was not computed").arg(leg);
                break;
            }
            QPushButton* on = leg < 2 ? d->cmdW : d->cmdF;
            if (!waitUntil([on] { return on->isEnabled(); }, 20000)) {
                seen.problems << QStringLiteral("%1 stayed greyed after leg %2").arg(on->objectName()).arg(leg);
                break;
            }
            clickAt(on, on->rect().center());
            if (leg == 2)
                seen.done = true;
        }
        if (!seen.done) {
            answerMessage(0);
            clickAt(d->cmdA, d->cmdA->rect().center());
        }
    }

    // The trip manager shown and maximised with its title bar's button, so
    // that every column is in view.
    void maximisedTripManager(frmTrpM*& tm)
    {
        tm = showMainTripManager();
        ASSERT_TRUE(tm);
        QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmTrpM"));
        ASSERT_NE(sw, nullptr);
        clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarMaxButton).center());
        ASSERT_TRUE(waitUntil([sw] { return sw->isMaximized(); }));
        letRun(300);
    }
};

}  // namespace

TEST_F(TimetableTripUnitsTest, SpeedsTakenIntoAKmTripStandInItsUnits)
{
    const QString trip = userFile(QStringLiteral("KANAL.DAT"));
    // 14 kn (25.928 km/h) from Hamburg.
    writeKmTrip(trip, std::vector<TripPoint>(std::begin(kTripUnitsVoyage), std::end(kTripUnitsVoyage)), 25.928f);
    if (HasFatalFailure())
        return;
    startOnScreen(trip);
    ASSERT_EQ(unitSettings.speedUnit, QStringLiteral("km/h")) << "the trip's units are shown";

    auto seen = std::make_shared<WizardSeen>();
    goOnPastTheBuildsQuestions();
    whenModal([](QWidget* w) { return qobject_cast<FrmEig*>(w) != nullptr; },
              [](QWidget* w) {
                  auto* d = static_cast<FrmEig*>(w);
                  clickAt(d->cmdOK, d->cmdOK->rect().center());
              });
    whenModal([](QWidget* w) { return qobject_cast<frmFP*>(w) != nullptr; },
              [seen](QWidget* w) { timeTheLegs(static_cast<frmFP*>(w), *seen); });
    static_cast<ScriptedInteraction&>(userInteraction()).push(userFile(QStringLiteral("KANAL.FPL")));
    chooseMenuItem(QStringLiteral("mnuFpNeu"));
    ASSERT_TRUE(waitUntil([seen] { return seen->done && !QApplication::activeModalWidget(); }, 60000))
        << seen->problems.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(seen->problems.isEmpty()) << seen->problems.join(QStringLiteral("; ")).toStdString();

    // The wizard's boxes, labelled sm and kn (and the extended panel's sea
    // part likewise), held sea miles and knots: the trip's 25.928 km/h as
    // 14 kn.
    EXPECT_TRUE(seen->notShown.isEmpty()) << seen->notShown.join(QLatin1Char('\n')).toStdString();
    EXPECT_NEAR(shownFigure(seen->miles), legMiles(1), 0.51) << seen->miles.toStdString();
    EXPECT_NEAR(shownFigure(seen->knots), 14, 0.005) << seen->knots.toStdString();
    EXPECT_NEAR(shownFigure(seen->seaMiles), legMiles(1), 0.51) << seen->seaMiles.toStdString();
    EXPECT_NEAR(shownFigure(seen->seaKnots), 14, 0.005) << seen->seaKnots.toStdString();

    // The timetable's table: the miles of each leg under "(sm)".
    frmFpM* fp = nullptr;
    ASSERT_TRUE(waitUntil([&fp] { return (fp = programObjectAs<frmFpM>(QStringLiteral("frmFpM"))) && fp->isVisible(); }));
    letRun(200);
    {
        const auto& m = fp->model();
        EXPECT_EQ(m.index(1, 6).data().toString().trimmed(), QStringLiteral("(sm)"));
        int leg = 0;
        for (int r = m.grid().fixedRows(); r < m.rowCount() && leg < 2; ++r)
            if (m.grid().rowData(r) > 0) {
                ++leg;
                const QString miles = m.index(r, 6).data().toString();
                EXPECT_NEAR(shownFigure(miles), legMiles(leg), 0.51) << "leg " << leg << ": " << miles.toStdString();
            }
    }

    // The trip manager, maximised so that its speeds are in view: the
    // speeds taken over in km/h, under "(km/h)".
    frmTrpM* tm = nullptr;
    ASSERT_NO_FATAL_FAILURE(maximisedTripManager(tm));
    TripGridView* grid = tm->grid();
    const int speed = int(TripGridColumn::Speed);
    const QString header = grid->model()->headerData(speed, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_TRUE(header.simplified().endsWith(QStringLiteral("(km/h)"))) << header.toStdString();
    // Waypoints 1 and 2 run leg 1, 3 and 4 leg 2 (the last keeps its own).
    const double kmh[] = {14 * 1.852, 14 * 1.852, 12 * 1.852, 12 * 1.852};
    QStringList shownSpeeds;
    for (int row = 0; row < 4; ++row) {
        const QString text = grid->model()->index(row, speed).data().toString();
        shownSpeeds << text;
        EXPECT_NEAR(shownFigure(text), kmh[row], 0.006) << "waypoint " << row + 1 << ": " << text.toStdString();
    }
    const QImage screen = screenShot();
    if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
        screen.save(QDir(dir).filePath(QStringLiteral("timetable_trip_units.png")));
    QStringList faults = tripGridScreenFaults(grid, screen);
    // Each speed stands in its cell on the screen (the check above passes
    // over cells out of view).
    for (int row = 0; row < 4; ++row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, speed));
        const QRect onScreen(grid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
        if (!grid->viewport()->rect().contains(cell))
            faults << QStringLiteral("the speed of waypoint %1 is out of view").arg(row + 1);
        else if (const QString missing = missingLine(screen, onScreen, {shownSpeeds[row].trimmed()}, grid->font(),
                                                     grid->logicalDpiY());
                 !missing.isEmpty())
            faults << QStringLiteral("speed of waypoint %1: %2").arg(row + 1).arg(missing);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();

    // The printed waypoint list: the same figures under the same unit.
    const QString pdf = userFile(QStringLiteral("kanal.pdf"));
    static_cast<ScriptedInteraction&>(userInteraction()).push(ScriptedInteraction::PrintAnswer{pdf});
    clickToolbar(8);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(pdf) && QFileInfo(pdf).size() > 0 && !QApplication::activeModalWidget(); }));
    letRun(200);
    if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
        QFile::copy(pdf, QDir(dir).filePath(QStringLiteral("timetable_trip_units.pdf")));
    const QString printed = pdfText(pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("km/h"))) << printed.toStdString();
    for (const QString& s : shownSpeeds)
        EXPECT_TRUE(printed.contains(s.trimmed())) << s.toStdString() << " in\n" << printed.toStdString();
}

// The noon positions of a timetable whose leg starts up a river, over a trip
// kept in km/h, through Berechnen > Mittagspositionen eintragen: the river
// part is walked at the port's 18.52 km/h, that is 10 kn, so the noon half
// an hour after the departure at 11:30 stands 5 sea miles north of the port
// (50.083° N), in the trip manager and on its printed list; not 9.26 sea
// miles on, where 18.52 taken for knots would put it.
TEST_F(TimetableTripUnitsTest, NoonOnTheRiverOfAKmTripStandsWhereItsKnotsTakeIt)
{
    const std::vector<TripPoint> river = {{"Flusshafen", -10.0f, 50.0f, DestinationPoint},
                                          {"Mündung", -10.0f, 50.5f, FairwayWaypoint},
                                          {"Seehafen", -10.0f, 52.0f, DestinationPoint}};
    const QString trip = userFile(QStringLiteral("FLUSS.DAT"));
    writeKmTrip(trip, river, 18.52f);
    if (HasFatalFailure())
        return;

    // The timetable of the one leg, timed at 10 kn from 1 March 2027, 11:30.
    TimetableFileContent c;
    c.header.count = 2;
    c.header.title = QStringLiteral("Fluss");
    c.legs.assign(3, ScheduleLeg{});
    for (int i = 1; i <= 2; ++i) {
        c.legs[size_t(i)].portName = QString::fromUtf8(river[i == 1 ? 0 : 2].name);
        c.legs[size_t(i)].portNumber = int16_t(i);
    }
    ScheduleLeg& leg = c.legs[1];
    const double miles = getDistance(river[0].lon, river[0].lat, river[1].lon, river[1].lat)
                         + getDistance(river[1].lon, river[1].lat, river[2].lon, river[2].lat);
    setLegDeparture(leg, dateSerial(2027, 3, 1) + timeSerial(11, 30, 0));
    setLegArrival(leg, dateSerial(2027, 3, 1) + timeSerial(11, 30, 0) + miles / 10 / 24);
    leg.meanSpeed = leg.tripSpeed = leg.riverSpeed = leg.seaSpeed = 10;
    leg.riverParts = -1;
    leg.sailHours = float(miles / 10);
    leg.calculated = -1;
    c.legs[2].legDist = float(miles);
    c.legs[2].seaDist = float(getDistance(river[1].lon, river[1].lat, river[2].lon, river[2].lat));
    const QString timetable = userFile(QStringLiteral("FLUSS.FPL"));
    {
        QFile file(timetable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatTimetableFile(c));
    }

    startOnScreen(trip);
    static_cast<ScriptedInteraction&>(userInteraction()).push(timetable);
    chooseMenuItem(QStringLiteral("mnuFpOpen"));
    ASSERT_TRUE(waitUntil([] {
        auto* w = programObjectAs<frmFpM>(QStringLiteral("frmFpM"));
        return w && w->isVisible() && !QApplication::activeModalWidget();
    }));
    letRun(200);
    chooseMenuItem(QStringLiteral("mnuBerechGetMP"));
    ASSERT_TRUE(waitUntil([] { return tripHeader.count == 4 && !QApplication::activeModalWidget(); }))
        << tripHeader.count << " waypoints";

    frmTrpM* tm = nullptr;
    ASSERT_NO_FATAL_FAILURE(maximisedTripManager(tm));
    TripGridView* grid = tm->grid();
    // The noon position follows the first port.
    const QModelIndex name = grid->model()->index(1, int(TripGridColumn::Name));
    const QModelIndex lat = grid->model()->index(1, int(TripGridColumn::Lat));
    EXPECT_EQ(tripWaypoints[2].kind, NoonPosition) << name.data().toString().toStdString();
    const QString shownLat = lat.data().toString();
    EXPECT_NEAR(shownFigure(shownLat), 50.0 + 5.0 / 60.0, 0.003) << shownLat.toStdString();
    const QImage screen = screenShot();
    if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
        screen.save(QDir(dir).filePath(QStringLiteral("noon_river_km.png")));
    const QRect cell = grid->visualRect(lat);
    EXPECT_EQ(missingLine(screen, QRect(grid->viewport()->mapToGlobal(cell.topLeft()), cell.size()),
                          {shownLat.trimmed()}, grid->font(), grid->logicalDpiY()),
              QString());

    // The printed list shows the same latitude.
    const QString pdf = userFile(QStringLiteral("fluss.pdf"));
    static_cast<ScriptedInteraction&>(userInteraction()).push(ScriptedInteraction::PrintAnswer{pdf});
    clickToolbar(8);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(pdf) && QFileInfo(pdf).size() > 0 && !QApplication::activeModalWidget(); }));
    letRun(200);
    const QString printed = pdfText(pdf);
    EXPECT_TRUE(printed.contains(shownLat.trimmed())) << shownLat.toStdString() << " in\n" << printed.toStdString();
}
