// The document windows with data that makes their texts long, in German
// and in English, each judged on the screen as the user reads it:
// - a voyage round the world of 121 waypoints named with 30 characters
//   (three-digit numbers, five-figure distances and fuel): the
//   calculation window after the run in both its layouts, the trip manager at the
//   trip's start and end, and the info window on a waypoint, in the units
//   a user switches to (km, km/h, kg, m³, l);
// - a timetable of twelve such ports with legs of five-figure distances
//   and fuel: its table, day list and calendar, the fuel table and its
//   chart, each grid's cells and headers found whole on the screen
//   (flex_grid_screen.h), as opened and scrolled to its end, and again
//   in kilometres and kilograms.
// A window the case cannot reach fails it, named.
#include "calc_run_fixture.h"
#include "flex_grid_screen.h"
#include "options_steps.h"
#include "real_input.h"
#include "text_fit.h"
#include "text_fit_fixture.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/strings.h"
#include "core/timetable_state.h"
#include "core/ui/frmAbf.h"
#include "core/vb_dates.h"
#include "fuel/fuel_table.h"
#include "fuel/ui/frmFuelC.h"
#include "placedb/ui/frmInfo.h"
#include "printing/ui/flex_grid_view.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "settings/ui/frmOption.h"
#include "timetable/timetable_file.h"
#include "timetable/timetable_shift.h"
#include "timetable/ui/frmFpM.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

// A name of 30 characters with the number `i` in it: "Ankerplatz 007
// Suedliche Reede", "Containerterminal 007 Westkaje".
QString longDataName(const char* stem, int i, const char* end)
{
    return QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(stem)).arg(i, 3, 10, QLatin1Char('0')).arg(QString::fromLatin1(end));
}

class LongDataWindowsTest : public TextFitFixture {
protected:
    // 121 waypoints round the world, 3 degrees of longitude apart, every
    // tenth a port; some 21600 sea miles.
    void startRoundTheWorld()
    {
        names_.clear();
        for (int i = 0; i <= 120; ++i)
            names_.push_back(longDataName("Ankerplatz", i + 1, "Suedliche Reede").toStdString());
        std::vector<TripPoint> points;
        for (int i = 0; i <= 120; ++i) {
            const float lon = float(std::remainder(177.0 - 3.0 * i, 360.0));
            const float lat = float(12.0 * std::sin(i / 9.0));
            points.push_back({names_[size_t(i)].c_str(), lon, lat, i % 10 == 0 ? DestinationPoint : SeaWaypoint});
        }
        const QString trip = userFile(QStringLiteral("WELTREISE.DAT"));
        writeTrip(trip, points);
        startOnScreen(trip);
        toLanguage();
    }

    static frmTrpM* tripManager() { return programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::MainTrip)); }
    static frmFpM* timetable() { return programObjectAs<frmFpM>(QStringLiteral("frmFpM")); }
    static frmFuelC* fuelWindow() { return programObjectAs<frmFuelC>(frmFuelC::windowName()); }

    // The window brought in front through its Window menu item; a fault
    // named when it does not come.
    bool inFront(const char* item, const QString& window)
    {
        chooseMenuItem(QString::fromLatin1(item));
        if (waitUntil([this, window] { return frame->activeDocumentName() == window; })) {
            letRun(150);
            return true;
        }
        found_ << window + QStringLiteral(": not brought in front by ") + QString::fromLatin1(item);
        return false;
    }

    // A unit chosen on the options dialog (Extras > Optionen) as a user
    // chooses it (options_steps.h).
    void chooseUnit(const std::function<QRadioButton*(frmOption*)>& button, const QString& unit)
    {
        if (!options::chooseUnit([this] { chooseMenuItem(QStringLiteral("mnuExtraOpt")); }, button))
            found_ << unit + QStringLiteral(": not chosen on the options dialog");
    }

    // The grid of a window judged on the screen, under `when`.
    void lookAtGrid(const FlexGridView* grid, const QString& when)
    {
        letRun(150);
        for (const QString& f : flexGridScreenFaults(grid, screenShot()))
            found_ << when + QStringLiteral(": ") + f;
    }

    // A grid scrolled to its end with Ctrl+End on one of its cells, then
    // judged again.
    void lookAtGridEnd(FlexGridView* grid, const QString& when)
    {
        const QRect cells = grid->viewport()->geometry();
        const QPoint cell(cells.left() + grid->fixedWidth() + 6, cells.top() + grid->fixedHeight() + 6);
        if (widgetUnder(grid->mapToGlobal(cell)) != grid->viewport()) {
            found_ << when + QStringLiteral(": no cell of the grid free to click on");
            return;
        }
        clickAt(grid, cell);
        pressKey(QStringLiteral("ctrl+End"));
        QScrollBar* bar = grid->verticalScrollBar();
        if (!waitUntil([bar] { return bar->value() == bar->maximum(); }, 5000)) {
            found_ << when + QStringLiteral(": Ctrl+End did not bring the grid to its end");
            return;
        }
        letRun(300);
        lookAtGrid(grid, when + QStringLiteral(", at its end"));
    }

    std::vector<std::string> names_;
};

// Twelve ports of long names and long legs: five-figure distances, sailing
// times of weeks, fuel in five figures; the fuel part computed as the
// program computes it.
TimetableFileContent longVoyageTimetable()
{
    const int ports = 12;
    TimetableFileContent c;
    c.header.count = int16_t(ports);
    c.header.title = QStringLiteral("Weltreise");
    c.legs.assign(size_t(ports + 1), ScheduleLeg{});
    double t = dateSerial(2007, 3, 1) + timeSerial(12, 0, 0);
    for (int i = 1; i <= ports; ++i) {
        ScheduleLeg& l = c.legs[size_t(i)];
        l.portName = longDataName("Containerterminal", i, "Westkaje");
        l.timeShift = float(i % 5) - 2.f;
        l.calculated = -1;
        if (i > 1)
            l.legDist = l.seaDist = float(10000 + 1234.5 * i);
        if (i == ports)
            break;
        const double hours = (10000 + 1234.5 * (i + 1)) / 18.5;
        setLegDeparture(l, t);
        setLegArrival(l, t + hours / 24);
        l.meanSpeed = l.tripSpeed = l.seaSpeed = 18.5f;
        l.sailHours = float(hours);
        t += hours / 24 + 1.5;
    }
    addSampleFuelPart(c);
    return c;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Language, LongDataWindowsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "English" : "German"; });

TEST_P(LongDataWindowsTest, ARunRoundTheWorldInTheCalculationTripManagerAndInfoWindowInEveryUnit)
{
    startRoundTheWorld();
    ASSERT_NE(showMainTripManager(), nullptr);
    frmberech& calc = bringUpCalculationWindow([](frmBerechnOpt& d) {
        CalcRunFixture::typeFuelLimit(d, QStringLiteral("99999"), QStringLiteral("12345"), QStringLiteral("0.75"),
                                      QStringLiteral("60"));
    });
    letRun(200);
    clickAt(calc.cmdStart(), calc.cmdStart()->rect().center());
    ASSERT_TRUE(waitUntil([&calc] { return !calc.runActive() && !calc.stepping(); }, 120000)) << "the run's end";
    EXPECT_EQ(calc.label(QStringLiteral("lblnach"))->text(), QString::fromStdString(names_.back()));

    frmTrpM* tm = tripManager();
    ASSERT_NE(tm, nullptr);
    QWidget* info = frame->childWindow(QStringLiteral("frmInfo"));
    ASSERT_NE(info, nullptr);
    if (!info->isVisible())
        chooseMenuItem(QStringLiteral("mnuViewInfo"));
    ASSERT_TRUE(waitUntil([info] { return info->isVisible(); })) << "the info window";

    // Each look: the calculation window in both layouts, the trip manager
    // at the trip's end, the info window on a port of a three-digit number.
    auto lookAtAll = [&](const QString& when) {
        for (int i = 0; i < 2; ++i) {
            const QString layout = when + (calc.firstLayout() ? QStringLiteral(", full layout") : QStringLiteral(", small layout"));
            lookAtDocuments(layout);
            // A figure shortened with dots reads as another figure.
            for (const QLabel* l : calc.findChildren<QLabel*>())
                if (l->isVisible() && (l->text().contains(QChar(0x2026)) || l->text().contains(QLatin1String("..."))))
                    found_ << layout + QStringLiteral(", calculation window: %1 '%2' is shortened").arg(l->objectName(), l->text());
            const bool first = calc.firstLayout();
            QLabel* cs = calc.label(QStringLiteral("lblChange"));
            clickAt(cs, cs->rect().center());
            if (!waitUntil([&calc, first] { return calc.firstLayout() != first; }))
                found_ << when + QStringLiteral(": the calculation window's other layout not reached with CS");
        }
        if (inFront("mnuFenst1", tm->objectName())) {
            // On a cell no tool window stands over, then Ctrl+End.
            QTableView* g = tm->grid();
            QPoint cell;
            for (int y = g->viewport()->height() - 8; y > 0 && cell.isNull(); y -= 16)
                for (int x = g->viewport()->width() - 12; x > 0 && cell.isNull(); x -= 24)
                    if (const QPoint at(x, y); widgetUnder(g->viewport()->mapToGlobal(at)) == g->viewport())
                        cell = at;
            QScrollBar* bar = g->verticalScrollBar();
            if (cell.isNull())
                found_ << when + QStringLiteral(": no cell of the trip manager free to click on");
            else {
                clickAt(g->viewport(), cell);
                pressKey(QStringLiteral("ctrl+End"));
                if (!waitUntil([bar] { return bar->value() == bar->maximum(); }, 5000))
                    found_ << when + QStringLiteral(": Ctrl+End did not bring the trip manager to the trip's end");
                else
                    lookAtDocuments(when + QStringLiteral(", the trip manager at the trip's end"));
            }
        }
        // A waypoint of a three-digit number the map shows, a port first.
        inFront("mnuFenstK", QStringLiteral("main"));
        int wp = 0;
        for (int i : {121, 111, 101, 120, 119, 118, 117, 116, 115, 114, 113, 112, 110, 109, 108, 107, 106, 105, 104, 103, 102, 100})
            if (!wp && map().rect().adjusted(10, 10, -10, -10).contains(waypointPixel(i))
                && widgetUnder(map().mapToGlobal(waypointPixel(i))) == &map())
                wp = i;
        if (!wp) {
            found_ << when + QStringLiteral(": no waypoint of a three-digit number to be seen on the map");
            return;
        }
        pointerTo(&map(), waypointPixel(wp));
        const QString on = QStringLiteral(", the info window on waypoint %1: ").arg(wp);
        if (!waitUntil([info] { return qobject_cast<frmInfo*>(info)->display() == frmInfo::Display::Waypoint; }, 10000))
            found_ << when + on + QStringLiteral("it does not show the waypoint under the pointer");
        else
            for (const QString& f : unwholeTexts(info))
                found_ << when + on + f;
    };
    lookAtAll(QStringLiteral("sm, t"));
    chooseUnit([](frmOption* o) { return o->optD[0]; }, QStringLiteral("km"));
    chooseUnit([](frmOption* o) { return o->optSpd[0]; }, QStringLiteral("km/h"));
    chooseUnit([](frmOption* o) { return o->optBV[0]; }, QStringLiteral("kg"));
    lookAtAll(QStringLiteral("km, km/h, kg"));
    chooseUnit([](frmOption* o) { return o->optBV[3]; }, QStringLiteral("m³"));
    lookAtAll(QStringLiteral("km, km/h, m³"));
    chooseUnit([](frmOption* o) { return o->optBV[4]; }, QStringLiteral("l"));
    lookAtAll(QStringLiteral("km, km/h, l"));
    EXPECT_TRUE(found_.isEmpty()) << report();
    tripHeader.modified = false;
}

TEST_P(LongDataWindowsTest, ALongVoyagesTimetableAndFuelTableOnTheScreen)
{
    const QString trip = userFile(QStringLiteral("KIEL.DAT"));
    writeTrip(trip, {{"Kiel", -10.15f, 54.33f, DestinationPoint}, {"Riga", -24.1f, 57.0f, DestinationPoint}});
    startOnScreen(trip);
    toLanguage();
    openTimetableFile(QStringLiteral("WELTREISE.FPL"), longVoyageTimetable());
    ASSERT_TRUE(waitUntil([] { return fuelWindow() != nullptr && fuelWindow()->isVisible(); })) << "the fuel window";

    auto timetableViews = [&](const QString& when) {
        const std::pair<const char*, TimetableView> views[] = {{"mnuFpViewTab", TimetableView::Table},
                                                               {"mnuFpViewTabS", TimetableView::DayList},
                                                               {"mnuFpViewGraf", TimetableView::Graphic}};
        for (const auto& [item, view] : views) {
            const QString name = when + QStringLiteral(", timetable ") + QString::fromLatin1(item);
            if (!inFront("mnufenst3", QStringLiteral("frmFpM")))
                continue;
            frmFpM* fp = timetable();
            if (!chooseNestedItem(QString::fromLatin1(item)) || !waitUntil([fp, v = view] { return fp->view() == v; })) {
                found_ << name + QStringLiteral(": the view not reached");
                continue;
            }
            letRun(200);
            lookAtDocuments(name);
            lookAtGrid(fp->grid(), name);
            lookAtGridEnd(fp->grid(), name);
        }
    };
    auto fuelViews = [&](const QString& when) {
        const std::pair<const char*, FuelView> views[] = {{"pkViewTab", FuelView::Table}, {"pkViewGraf", FuelView::Chart}};
        for (const auto& [item, view] : views) {
            const QString name = when + QStringLiteral(", fuel window ") + QString::fromLatin1(item);
            if (!inFront("mnuFenst4", QStringLiteral("frmFuelC")))
                continue;
            frmFuelC* fuel = fuelWindow();
            if (fuel->view() != view) {
                QWidget* cells = fuel->grid()->viewport();
                clickAt(cells, QPoint(cells->width() / 3, cells->height() / 3), 3);
                QAction* a = frame->action(QString::fromLatin1(item));
                if (!a || !clickThrough(menusTo(a), a) || !waitUntil([fuel, v = view] { return fuel->view() == v; })) {
                    found_ << name + QStringLiteral(": the view not reached from the grid's popup");
                    continue;
                }
                letRun(200);
            }
            lookAtDocuments(name);
            lookAtGrid(fuel->grid(), name);
            lookAtGridEnd(fuel->grid(), name);
        }
    };
    timetableViews(QStringLiteral("sm, t"));
    fuelViews(QStringLiteral("sm, t"));
    chooseUnit([](frmOption* o) { return o->optD[0]; }, QStringLiteral("km"));
    chooseUnit([](frmOption* o) { return o->optBV[0]; }, QStringLiteral("kg"));
    timetableViews(QStringLiteral("km, kg"));
    fuelViews(QStringLiteral("km, kg"));
    EXPECT_TRUE(found_.isEmpty()) << report();
}
