// Every page of every dialog and window with pages, in German and in
// English, over data that makes texts long: a trip of 120 waypoints (two-
// and three-digit numbers) with names of 30 characters, stored under a
// file name of 120 characters, results of five figures (a distance of
// over 10000 sm, a fuel stock of 25000 t), a timetable of twelve ports
// under a name as long, and the units switched on the options dialog's
// units page as a user switches them, through every unit it offers.
// Each window is opened as a user opens it (its menu item chosen with the
// pointer, a button clicked) and each of its tabs clicked in turn
// (page_walk.h); the leg wizard goes through its legs with Weiter and
// shows its extended panel. A window, page or button that cannot be
// reached fails the case, naming it.
#include "combo_walk.h"
#include "page_walk.h"
#include "program_dialogs.h"
#include "real_input.h"
#include "sample_timetable.h"

#include "core/geo/great_circle.h"
#include "core/interaction.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/ui/frmAbf.h"
#include "core/ui/frmOpen.h"
#include "core/vb_dates.h"
#include "dialogs/ui/FrmEig.h"
#include "frame/ui/MDI1.h"
#include "fuel/fuel_computation.h"
#include "fuel/ui/frmFuelCset.h"
#include "fuel/ui/frmFuelcOpt.h"
#include "placedb/ui/frmDB.h"
#include "placedb/ui/frmDBn.h"
#include "placedb/ui/frmInfo.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"
#include "map/geo_names_file.h"
#include "map/ui/map_window.h"
#include "core/program_windows.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "settings/options_rules.h"
#include "settings/ui/frmOption.h"
#include "ships/ship_file.h"
#include "ships/ui/frmShipS.h"
#include "timetable/timetable_file.h"
#include "timetable/timetable_shift.h"
#include "timetable/ui/FrmCal.h"
#include "timetable/ui/frmFP.h"
#include "timetable/ui/frmFpM.h"
#include "timetable/ui/frmFpSets.h"
#include "trip/trip_text_format.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMdiArea>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

// The units of one run, as the options dialog's buttons choose them
// (distance: 0 km, 1 sm, 3 nm; speed: 0 km/h, 1 kn; fuel: 0 kg, 1 t,
// 3 m³, 4 l) and as the settings then hold them.
struct PagesUnits {
    const char* name;
    int distance, speed, fuel;
    const char* distUnit;
    const char* speedUnit;
    const char* fuelUnit;
};

const PagesUnits pagesUnitSets[] = {
    {"sm_kn_t", 1, 1, 1, "sm", "kn", "t"},
    {"km_kmh_m3", 0, 0, 3, "km", "km/h", "m3"},
    {"nm_kn_kg", 3, 1, 0, "nm", "kn", "kg"},
    {"km_kmh_l", 0, 0, 4, "km", "km/h", "l"},
};

// A file name of `length` characters with its ending, of words joined by
// underscores, as a user names files.
QString pagesLongFileName(int length, const QString& ending)
{
    QString name;
    const char* words[] = {"Rundreise", "Nordatlantik", "Winterfahrplan", "Hamburg", "Montevideo", "Valparaiso"};
    for (int i = 0; name.size() < length - ending.size(); ++i)
        name += QString::fromLatin1(words[i % 6]) + u'_';
    name.truncate(length - int(ending.size()));
    return name + ending;
}

// A waypoint name of 30 characters ending in its number.
QString pagesWaypointName(int i)
{
    return QStringLiteral("Wilhelmshavener Reede Nord %1").arg(i, 3, 10, QLatin1Char('0'));
}

constexpr int pagesWaypoints = 120;
constexpr int pagesPortEvery = 11;   // waypoints 1, 12, 23, ... 111 and 120 are ports

// The language (English when true) and the units of a case.
class TextFitPagesTest : public SampleTimetableTest, public ::testing::WithParamInterface<std::tuple<bool, int>> {
protected:
    bool english() const { return std::get<0>(GetParam()); }
    const PagesUnits& units() const { return pagesUnitSets[size_t(std::get<1>(GetParam()))]; }

    // The program in the test's language.
    void toLanguage()
    {
        if (english())
            switchLanguage();
    }

    // The trip of 120 waypoints once around the world near 45° N (legs
    // of about 125 sm, over 10000 sm in all), every eleventh and the
    // last a port; its timetable of the twelve ports with its fuel part,
    // of a large ship (five-figure tonnes). Both under names of 120
    // characters; the program started on the trip in the test's language
    // and the timetable opened from the Fahrplan menu. The trip is also
    // laid into the three route folders of the database window.
    void startWithLongData()
    {
        tripPath_ = userFile(pagesLongFileName(120, QStringLiteral(".DAT")));
        timetablePath_ = userFile(pagesLongFileName(120, QStringLiteral(".FPL")));
        std::vector<TripWaypoint> wps(pagesWaypoints + 1);
        double cum = 0;
        for (int i = 1; i <= pagesWaypoints; ++i) {
            TripWaypoint& w = wps[size_t(i)];
            w.name = pagesWaypointName(i);
            w.number = int16_t(i);
            w.lon = float(-170.0 + 2.9 * (i - 1));
            w.lat = float(45.0 + 8.0 * std::sin(i / 9.0));
            w.kind = (i - 1) % pagesPortEvery == 0 || i == pagesWaypoints ? DestinationPoint : SeaWaypoint;
            if (i > 1)
                cum += getDistance(wps[size_t(i - 1)].lon, wps[size_t(i - 1)].lat, w.lon, w.lat);
            w.cumDist = float(cum);
            w.speed = 14.5f;
            w.fuelStock = float(25000 - i * 11.5);
            w.fuelUsed = float(i * 11.5);
            w.meFuel = 10.25f;
            w.setTimeShift(QStringLiteral("+10:30"));
        }
        DocumentHeader h;
        h.count = int16_t(pagesWaypoints);
        h.title = QStringLiteral("Weltreise mit Containerschiffen");
        h.description = QStringLiteral("Einmal um die Welt am 45. Breitengrad, mit zwölf Häfen und 120 Wegpunkten");
        h.linkedPath = timetablePath_;
        const int widths[] = {384, 1956, 924, 876, 780, 708, 588, 588, 840, 588, 840, 840, 732, 624, 624, 492};
        for (size_t c = 0; c < std::size(widths); ++c)
            h.colWidths[c] = int16_t(widths[c]);
        CalcSettings calc;
        calc.fuelStock = 25000;
        calc.stockLimit = 12500;
        calc.specCons = 0.1375f;
        calc.distStep = 10;
        calc.limitMonitoring = -1;
        calc.forward = -1;
        calc.fromWp = 1;
        calc.toWp = int16_t(pagesWaypoints);
        const std::vector<ShipRecord> delivered = readShipFile(QStringLiteral(CRV_DATA_FILES_DIR "/Ships.Fil"));
        ASSERT_FALSE(delivered.empty());
        {
            QFile file(tripPath_);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << tripPath_.toStdString();
            file.write(formatTripText(h, wps, calc, delivered.front(), MapView{}));
        }
        // The route folders of the program folder hold the trip as a port
        // approach, a passage and a route of its own, under the long name
        // (the program adds the delivered routes at its start).
        const char* routeFolders[] = {"Port approaches", "Passages", "Other routes"};
        const char* routeTypes[] = {"EA ", "P  ", ""};
        for (int r = 0; r < 3; ++r) {
            const QString folder = homeFile(QStringLiteral("Routes/") + QLatin1String(routeFolders[r]));
            ASSERT_TRUE(QDir().mkpath(folder));
            DocumentHeader route = h;
            route.linkedPath.clear();
            route.description = QLatin1String(routeTypes[r]) + h.description;
            QFile file(QDir(folder).filePath(QFileInfo(tripPath_).fileName()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
            file.write(formatTripText(route, wps, calc, delivered.front(), MapView{}));
        }
        writeLongTimetable(wps, delivered.front());
        startOnScreen(tripPath_);
        toLanguage();
        static_cast<ScriptedInteraction&>(userInteraction()).push(timetablePath_);
        chooseMenuItem(QStringLiteral("mnuFpOpen"));
        ASSERT_TRUE(waitUntil([this] {
            auto* w = programObjectAs<frmFpM>(QStringLiteral("frmFpM"));
            return w && w->isVisible() && timetableHeader.filePath == timetablePath_ && !QApplication::activeModalWidget();
        })) << "the timetable opened";
        letRun(200);
    }

    // The timetable of the trip's ports: each leg as long as the trip
    // between its ports, at 15 kn, twelve hours in each port; its fuel part
    // for the trip's ship with large generators and boilers.
    void writeLongTimetable(const std::vector<TripWaypoint>& wps, const ShipRecord& ship)
    {
        std::vector<int> ports;
        for (int i = 1; i <= pagesWaypoints; ++i)
            if (wps[size_t(i)].kind == DestinationPoint)
                ports.push_back(i);
        const int count = int(ports.size());
        TimetableFileContent c;
        c.header.count = int16_t(count);
        c.header.title = QStringLiteral("Winterfahrplan Weltumrundung Nord");
        c.header.description = QStringLiteral("Zwölf Häfen, elf Reisen, mehr als zehntausend Seemeilen");
        c.header.linkedPath = tripPath_;
        c.legs.assign(size_t(count + 1), ScheduleLeg{});
        double t = dateSerial(2027, 1, 3) + timeSerial(8, 0, 0);
        for (int p = 1; p <= count; ++p) {
            ScheduleLeg& l = c.legs[size_t(p)];
            l.portName = wps[size_t(ports[size_t(p - 1)])].name;
            l.timeShift = 10.5f;
            l.calculated = -1;
            if (p > 1)
                l.legDist = l.seaDist = wps[size_t(ports[size_t(p - 1)])].cumDist - wps[size_t(ports[size_t(p - 2)])].cumDist;
        }
        for (int p = 1; p < count; ++p) {
            ScheduleLeg& l = c.legs[size_t(p)];
            const double hours = c.legs[size_t(p + 1)].legDist / 15.0;
            setLegDeparture(l, t);
            setLegArrival(l, t + hours / 24.0);
            l.meanSpeed = l.tripSpeed = l.seaSpeed = 15.f;
            l.sailHours = float(hours);
            t += hours / 24.0 + 0.5;
        }
        FuelCalculationInput in;
        in.legs = c.legs;
        in.count = count;
        in.ship = ship;
        in.generator.power = 4000;
        in.generator.seaPower = 3000;
        in.generator.efficiency = 0.9f;
        in.generator.specificConsumption = 210e-6f;
        in.boiler.fuelRate = 1.5f;
        in.cells.assign(size_t(count + 1), ReeferCells{});
        c.hasFuelPart = true;
        c.fuelRows = computeFuelRows(in);
        c.fuelHeader.count = int16_t(count);
        c.generatorOptions = in.generator;
        c.boilerOptions = in.boiler;
        c.ship = in.ship;
        QFile file(timetablePath_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatTimetableFile(c));
    }

    // The units of the run chosen on the options dialog's units page, as
    // a user chooses them: each button clicked on its mark, Übernehmen,
    // and each question that follows (whether to convert the trip's
    // figures) answered with its first button.
    void switchUnits(const PagesUnits& units)
    {
        auto applied = std::make_shared<bool>(false);
        auto answering = std::make_shared<bool>(true);
        whenModal([](QWidget* w) { return qobject_cast<frmOption*>(w) != nullptr; }, [units, applied, answering](QWidget* w) {
            auto* o = static_cast<frmOption*>(w);
            QTabBar* tabs = o->SSTab1->tabBar();
            const int page = int(OptionsTab::Units);
            clickAt(tabs, tabs->tabRect(page).center());
            waitUntil([o, page] { return o->SSTab1->currentIndex() == page; }, 5000);
            for (QRadioButton* b : {o->optD[size_t(units.distance)], o->optSpd[size_t(units.speed)],
                                    o->optBV[size_t(units.fuel)]}) {
                // On the button's mark: the row right of its text takes no click.
                clickAt(b, QPoint(8, b->height() / 2));
                waitUntil([b] { return b->isChecked(); }, 3000);
            }
            answerQuestions(answering);
            clickAt(o->cmdUeber, o->cmdUeber->rect().center());
            *applied = true;
        });
        ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuExtraOpt"))) << "Extras > Optionen is offered";
        ASSERT_TRUE(waitUntil([applied] { return *applied && !QApplication::activeModalWidget(); }, 30000))
            << "the options dialog took the units and closed";
        *answering = false;
        letRun(200);
        EXPECT_EQ(unitSettings.distUnit, QLatin1String(units.distUnit));
        EXPECT_EQ(unitSettings.speedUnit, QLatin1String(units.speedUnit));
        EXPECT_EQ(unitSettings.fuelUnit, QLatin1String(units.fuelUnit));
    }

    // Every message of the program that comes up while `on` holds, on
    // the way to a window or over it, is a fault naming its text; it is
    // closed with Escape. Not while a question is expected on the way
    // (questionOnTheWay_): the case answers that one itself.
    void noteMessages(const QString& what, const std::shared_ptr<bool>& on)
    {
        whenModal([this, on](QWidget* w) {
                      return *on && !questionOnTheWay_ && qobject_cast<frmAbf*>(w) && !w->property("pagesNoted").toBool();
                  },
                  [this, what, on](QWidget* w) {
                      w->setProperty("pagesNoted", true);
                      auto* box = static_cast<frmAbf*>(w);
                      found_ << QStringLiteral("%1: the message '%2' came up: %3")
                                    .arg(what, w->windowTitle(), box->rTxt ? box->rTxt->toPlainText().simplified() : QString());
                      noteMessages(what, on);
                      // Closed as it offers: Escape, else its first button.
                      QPointer<QWidget> guard(w);
                      pressKey(QStringLiteral("Escape"));
                      if (!waitUntil([guard] { return !guard || !guard->isVisible(); }, 2000) && guard && box->cmdF[0])
                          clickAt(box->cmdF[0], box->cmdF[0]->rect().center());
                  },
                  60000);
    }

    // The program's questions that come up while `on` holds answered
    // with their first button (Ja). Armed before the click that brings
    // them: the click's own handler waits under the question.
    static void answerQuestions(const std::shared_ptr<bool>& on)
    {
        whenModal([on](QWidget* w) { return *on && qobject_cast<frmAbf*>(w) && !w->property("pagesAnswered").toBool(); },
                  [on](QWidget* w) {
                      w->setProperty("pagesAnswered", true);
                      answerQuestions(on);
                      QPushButton* first = static_cast<frmAbf*>(w)->cmdF[0];
                      if (first && first->isVisible())
                          clickAt(first, first->rect().center());
                      else
                          pressKey(QStringLiteral("Escape"));
                  },
                  20000);
    }

    // A modal window closed as a user closes it: Escape, or its Abbrechen
    // where Escape left it open; its question whether to drop what was
    // changed answered with Ja. Whether it closed.
    static bool closeModal(QWidget* w)
    {
        QPointer<QWidget> guard(w);
        const auto closed = [guard] { return !guard || !guard->isVisible(); };
        auto answering = std::make_shared<bool>(true);
        answerQuestions(answering);
        pressKey(QStringLiteral("Escape"));
        for (int i = 0; i < 4 && !waitUntil(closed, 2500); ++i) {
            QPushButton* cancel = nullptr;
            if (guard && QApplication::activeModalWidget() == guard)
                for (QPushButton* b : guard->findChildren<QPushButton*>()) {
                    const QString t = b->text().remove(QLatin1Char('&'));
                    if (b->isVisible() && b->isEnabled() && (t == QLatin1String("Abbrechen") || t == QLatin1String("Cancel")))
                        cancel = b;
                }
            if (cancel)
                clickAt(cancel, cancel->rect().center());
        }
        const bool gone = waitUntil(closed, 2500);
        *answering = false;
        return gone;
    }

    // The modal window `isIt` knows, brought up by `open` (a menu item
    // chosen, a button clicked; false when it was greyed): each of its
    // pages judged (unless `judgePages` is false: a window only passed
    // through), `visit` then done on it, and the window closed. What could
    // not be reached is a fault.
    void walkModal(const QString& what, const std::function<bool(QWidget*)>& isIt, const std::function<bool()>& open,
                   const std::function<void(QWidget*)>& visit = {}, bool judgePages = true,
                   const std::function<bool(const QTabWidget*, int)>& offered = {})
    {
        auto done = std::make_shared<bool>(false);
        auto watching = std::make_shared<bool>(true);
        QWidget* below = QApplication::activeModalWidget();
        noteMessages(what, watching);
        whenModal(isIt, [this, what, visit, done, watching, judgePages, offered](QWidget* w) {
            waitUntil([w] { return viewableOnServer(w); }, 10000);
            letRun(250);
            if (judgePages)
                found_ << pageFaults(w, what, pages_, offered);
            if (visit)
                visit(w);
            *watching = false;
            if (!closeModal(w))
                found_ << what + QStringLiteral(": it does not close");
            *done = true;
        });
        if (!open())
            found_ << what + QStringLiteral(": what opens it is greyed, the window cannot be reached");
        if (!waitUntil([done, below] { return *done && QApplication::activeModalWidget() == below; }, 30000)) {
            QWidget* other = QApplication::activeModalWidget();
            found_ << what + QStringLiteral(": the window did not come (or stayed open)") +
                          (other && other != below ? QStringLiteral("; '%1' stands in its way").arg(other->windowTitle())
                                                   : QString());
            if (other && other != below)
                closeModal(other);
        }
        letRun(150);
    }

    // The window opened from its menu item.
    void walkMenuDialog(const QString& what, const char* item, const std::function<bool(QWidget*)>& isIt,
                        const std::function<void(QWidget*)>& visit = {}, bool judgePages = true)
    {
        walkModal(what, isIt, [this, item] { return chooseNestedItem(QString::fromLatin1(item)); }, visit, judgePages);
    }

    // The window opened by a click on a button of another.
    void walkButtonDialog(const QString& what, QPushButton* button, const std::function<bool(QWidget*)>& isIt,
                          const std::function<void(QWidget*)>& visit = {},
                          const std::function<bool(const QTabWidget*, int)>& offered = {})
    {
        walkModal(what, isIt, [button] {
            const bool enabled = button->isVisible() && button->isEnabled();
            clickAt(button, button->rect().center());
            return enabled;
        }, visit, true, offered);
    }

    // The leg wizard, through every leg with Weiter, each leg judged with
    // its extended panel open; a leg Weiter cannot reach is a fault.
    void walkLegWizard(QWidget* w, const QString& what)
    {
        auto* fp = static_cast<frmFP*>(w);
        if (!fp->cmdErw->isEnabled()) {
            found_ << what + QStringLiteral(": the extended panel's button is greyed");
        } else {
            clickAt(fp->cmdErw, fp->cmdErw->rect().center());
            if (!waitUntil([fp] { return fp->extended(); }, 5000))
                found_ << what + QStringLiteral(": the extended panel does not open");
        }
        const int legs = timetableHeader.count - 1;
        for (int leg = 1; leg <= legs; ++leg) {
            const QString where = what + QStringLiteral(", leg %1 of %2").arg(leg).arg(legs);
            pages_ << where;
            found_ << shownPageFaults(fp, where);
            if (leg == legs)
                break;
            if (!fp->cmdW->isEnabled()) {
                found_ << what + QStringLiteral(": Weiter is greyed on leg %1, the legs after it cannot be reached").arg(leg);
                break;
            }
            const int before = currentLeg;
            clickAt(fp->cmdW, fp->cmdW->rect().center());
            if (!waitUntil([before] { return currentLeg == before + 1; }, 5000)) {
                found_ << what + QStringLiteral(": Weiter on leg %1 does not go on").arg(leg);
                break;
            }
        }
    }

    // The pointer rested on each point of `candidates` on the map (where
    // the map itself is under it) until the info window shows `want`;
    // whether it came.
    bool hoverUntilShown(frmInfo* info, const std::vector<QPoint>& candidates, frmInfo::Display want)
    {
        int tried = 0;
        for (const QPoint at : candidates) {
            if (!map().rect().adjusted(4, 4, -4, -4).contains(at) ||
                widgetUnder(map().mapToGlobal(at)) != &map())
                continue;
            pointerTo(&map(), at);
            if (waitUntil([info, want] { return info->display() == want; }, 1500))
                return true;
            if (++tried == 12)
                break;
        }
        return false;
    }

    // The info window's panels as the pointer on the map brings them up: a
    // waypoint of the trip, a port of the database and a geographic name.
    // A panel of the window none of them brought up is a fault.
    void walkInfoPanels()
    {
        auto* info = qobject_cast<frmInfo*>(frame->childWindow(WindowName::info));
        ASSERT_NE(info, nullptr);
        if (!info->isVisible())
            chooseMenuItem(WindowName::viewInfoItem);
        ASSERT_TRUE(waitUntil([info] { return info->isVisible(); })) << "the info window";
        std::vector<QWidget*> judged;
        const auto judge = [&](const QString& what) {
            judged.push_back(info->panels->currentWidget());
            pages_ << what;
            found_ << shownPageFaults(info, what);
        };
        std::vector<QPoint> points;
        for (int i = 1; i <= tripHeader.count; ++i)
            points.push_back(waypointPixel(i));
        if (hoverUntilShown(info, points, frmInfo::Display::Waypoint))
            judge(QStringLiteral("the info window on a waypoint"));
        else
            found_ << QStringLiteral("the info window: no waypoint of the trip brought up its waypoint panel");
        points.clear();
        for (int i = 1; i <= dbPlaceCount; ++i)
            points.push_back(mapPixel(dbPlaces[size_t(i)].lon, dbPlaces[size_t(i)].lat));
        if (hoverUntilShown(info, points, frmInfo::Display::Place))
            judge(QStringLiteral("the info window on a port"));
        else
            found_ << QStringLiteral("the info window: no port of the database brought up its place panel");
        // A geographic name on the map with no place near it (a place
        // under the pointer comes first).
        points.clear();
        const auto nearPlace = [](QPoint at) {
            for (int i = 1; i <= dbPlaceCount; ++i)
                if ((mapPixel(dbPlaces[size_t(i)].lon, dbPlaces[size_t(i)].lat) - at).manhattanLength() < 40)
                    return true;
            for (int i = 1; i <= listPlaceCount; ++i)
                if ((mapPixel(listPlaces[size_t(i)].lon, listPlaces[size_t(i)].lat) - at).manhattanLength() < 40)
                    return true;
            return false;
        };
        for (const GeoName& g : map().mapData().geoNames) {
            const QPoint at = mapPixel(g.lon, g.lat);
            if (map().rect().adjusted(20, 20, -20, -20).contains(at) && !nearPlace(at))
                points.push_back(at);
        }
        if (hoverUntilShown(info, points, frmInfo::Display::GeoName))
            judge(QStringLiteral("the info window on a geographic name"));
        else
            found_ << QStringLiteral("the info window: no geographic name on the map brought up its panel");
        for (int i = 0; i < info->panels->count(); ++i)
            if (std::find(judged.begin(), judged.end(), info->panels->widget(i)) == judged.end())
                found_ << QStringLiteral("the info window: its panel %1 (%2) was not reached")
                              .arg(i)
                              .arg(info->panels->widget(i)->objectName());
    }

    // The faults found, one a line, each once, and the pages looked at.
    std::string report()
    {
        found_.removeDuplicates();
        return found_.join(QLatin1Char('\n')).toStdString() + "\npages looked at: " +
               pages_.join(QStringLiteral(" | ")).toStdString();
    }

    QString tripPath_, timetablePath_;
    QStringList found_, pages_, unreached_;
    bool questionOnTheWay_ = false;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Units, TextFitPagesTest, ::testing::Combine(::testing::Values(false, true), ::testing::Range(0, 4)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, int>>& info) {
                             return std::string(std::get<0>(info.param) ? "English_" : "German_") +
                                    pagesUnitSets[size_t(std::get<1>(info.param))].name;
                         });

// The dialogs of the menus with every page, in the units of the case: the
// options, the trip's and the timetable's properties (their paths of 120
// characters), the timetable defaults, the ship types, the route
// calculation's settings, the leg wizard through its eleven legs, and the
// fuel calculation with its constants.
TEST_P(TextFitPagesTest, EveryPageOfTheDialogsInTheUnits)
{
    ASSERT_NO_FATAL_FAILURE(startWithLongData());
    ASSERT_NO_FATAL_FAILURE(switchUnits(units()));
    walkMenuDialog(QStringLiteral("the options"), "mnuExtraOpt", isDialogOf<frmOption>);
    walkMenuDialog(QStringLiteral("the trip's properties"), "mnuFileEig", isDialogOf<FrmEig>);
    walkMenuDialog(QStringLiteral("the timetable's properties"), "mnuFpEig", isDialogOf<FrmEig>);
    walkMenuDialog(QStringLiteral("the timetable defaults"), "mnuFpProperties", isDialogOf<frmFpSets>);
    walkMenuDialog(QStringLiteral("the ship types"), "mnuExtraSelectShip", isDialogOf<frmShipS>);
    walkMenuDialog(QStringLiteral("the route calculation's settings"), "mnuBerechStart", isDialogOf<frmBerechnOpt>);
    walkMenuDialog(QStringLiteral("the leg wizard"), "mnuFPbearb", isDialogOf<frmFP>,
                   [this](QWidget* w) { walkLegWizard(w, QStringLiteral("the leg wizard")); });
    walkMenuDialog(QStringLiteral("the fuel calculation"), "mnuBerechBrennStCalc", isDialogOf<frmFuelcOpt>,
                   [this](QWidget* w) {
                       walkButtonDialog(QStringLiteral("the fuel constants"), static_cast<frmFuelcOpt*>(w)->cmdE,
                                        isDialogOf<frmFuelCset>);
                   });
    EXPECT_TRUE(found_.isEmpty()) << report();
}

// The database window in the language of the case.
class TextFitDatabasePagesTest : public TextFitPagesTest {};

INSTANTIATE_TEST_SUITE_P(Language, TextFitDatabasePagesTest, ::testing::Combine(::testing::Values(false, true), ::testing::Values(0)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, int>>& info) {
                             return std::get<0>(info.param) ? "English" : "German";
                         });

// The database window opened from the View menu, each of its tabs clicked
// (the route tabs listing the trip under its long name), and the place
// dialogs its buttons open: a port changed, a new port, a geographic name
// found and changed.
TEST_P(TextFitDatabasePagesTest, EveryTabOfTheDatabaseWindowAndItsPlaceDialogs)
{
    ASSERT_NO_FATAL_FAILURE(startWithLongData());
    frmDB& db = showDatabaseWindow();
    letRun(300);
    found_ << pageFaults(&db, QStringLiteral("the database window"), pages_);
    const auto toTab = [&db](int tab) {
        QTabBar* bar = db.tabs()->tabBar();
        clickAt(bar, bar->tabRect(tab).center());
        return waitUntil([&db, tab] { return db.currentTab() == tab; }, 5000);
    };
    ASSERT_TRUE(toTab(0)) << "the places' tab";
    ASSERT_TRUE(waitUntil([&db] { return db.visibleRows(0) > 3; })) << "places listed";
    QTableView* places = db.grid(0);
    clickAt(places->viewport(), places->visualRect(db.proxy(0)->index(3, 0)).center());
    ASSERT_TRUE(waitUntil([&db] { return db.currentSourceRow(0) >= 0; }));
    walkButtonDialog(QStringLiteral("a port changed"), db.button(3), isDialogOf<frmDBn>);
    walkButtonDialog(QStringLiteral("a new port"), db.button(4), isDialogOf<frmDBn>);
    ASSERT_TRUE(toTab(4)) << "the geographic names' tab";
    QLineEdit* search = db.searchBox(4);
    clickAt(search, search->rect().center());
    xdotool({QStringLiteral("type"), QStringLiteral("--"), QStringLiteral("Nord")});
    waitUntil([search] { return search->text() == QLatin1String("Nord"); }, 5000);
    pressKey(QStringLiteral("Return"));
    if (!waitUntil([&db] { return db.visibleRows(4) > 0; }, 10000)) {
        found_ << QStringLiteral("the database window: no geographic name found for 'Nord', its dialog cannot be reached");
    } else {
        QTableView* names = db.grid(4);
        clickAt(names->viewport(), names->visualRect(db.proxy(4)->index(0, 0)).center());
        walkButtonDialog(QStringLiteral("a geographic name changed"), db.button(3), isDialogOf<frmDBn>);
        ASSERT_NO_FATAL_FAILURE(walkInfoPanels());
    }
    EXPECT_TRUE(found_.isEmpty()) << report();
}

// The program's own file dialogs, folder chooser and colour and font choices.
class RealFileAndFolderDialogs : public RealFileDialogsInteraction {
public:
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override
    {
        return real_.chooseFolder(title, startFolder);
    }
    std::optional<uint32_t> chooseColor(uint32_t initial, const QString& title) override
    {
        return real_.chooseColor(initial, title);
    }
    std::optional<crv::FontChoice> chooseFont(const crv::FontChoice& initial, const QString& title) override
    {
        return real_.chooseFont(initial, title);
    }
};

// The dialogs that only another dialog opens, in the language of the case.
class TextFitDialogsOfDialogsTest : public TextFitPagesTest {};

INSTANTIATE_TEST_SUITE_P(Language, TextFitDialogsOfDialogsTest, ::testing::Combine(::testing::Values(false, true), ::testing::Values(0)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, int>>& info) {
                             return std::get<0>(info.param) ? "English" : "German";
                         });

// Each dialog a button of another dialog opens, reached as a user reaches
// it: the outer dialog opened from its menu, the steps that offer the
// button done with the pointer, the button clicked. Every page of the inner
// dialog is judged, and each combo box it shows walked (combo_walk.h): the
// leg wizard's calendar and its ship type (of a river leg), the ship type
// of the calculation's "?", the options for the trip's units, the names
// asked for a ship type and a printer profile, the file dialog of the
// trip's timetable (with the question before it), the options' font and
// colour choosers and their folder chooser. A ship type of a name of 30
// characters is on file.
TEST_P(TextFitDialogsOfDialogsTest, EveryPageAndComboOfTheDialogsOpenedFromDialogs)
{
    ASSERT_NO_FATAL_FAILURE(startWithLongData());
    // From here the file dialogs, the folder chooser and the colour and font
    // choices are the program's own.
    crv::setUserInteraction(std::make_unique<RealFileAndFolderDialogs>());
    // A ship type of a name of 30 characters on file beside the delivered ones.
    {
        const QString ships = programFile(QStringLiteral("\\files\\Ships.Fil"));
        std::vector<ShipRecord> list = readShipFile(ships);
        ASSERT_FALSE(list.empty()) << ships.toStdString();
        ShipRecord longName = list.front();
        longName.name = QStringLiteral("Mehrzweckfrachter Nordatlantik");
        list.push_back(longName);
        writeShipFile(ships, list);
    }
    const auto click = [](QWidget* b) {
        if (b && b->isVisible() && b->isEnabled())
            clickAt(b, b->rect().center());
    };
    const auto toTab = [this](frmOption* o, OptionsTab tab) {
        QTabBar* bar = o->SSTab1->tabBar();
        clickAt(bar, bar->tabRect(int(tab)).center());
        if (!waitUntil([o, tab] { return o->SSTab1->currentIndex() == int(tab); }, 5000))
            found_ << QStringLiteral("the options: the page %1 cannot be reached").arg(int(tab));
    };
    struct Case {
        const char* what;
        const char* menuItem;                      // opens the outer dialog
        std::function<bool(QWidget*)> outer;
        std::function<QPushButton*(QWidget*)> button;   // the steps that offer it done, the button
        std::function<bool(QWidget*)> inner;
        std::function<bool(const QTabWidget*, int)> offered = {};   // its pages in this form, where not all
        int question = -1;   // the button that answers the program's question on the way, where it asks one
    };
    const std::vector<Case> cases = {
        {"the leg wizard's calendar", "mnuFPbearb", isDialogOf<frmFP>,
         [](QWidget* w) { return static_cast<frmFP*>(w)->cmdKal[0]; }, isDialogOf<FrmCal>},
        // The ship type of a river leg: the extended panel opened, the leg
        // marked as a river's.
        {"the leg wizard's ship type", "mnuFPbearb", isDialogOf<frmFP>,
         [click](QWidget* w) {
             auto* fp = static_cast<frmFP*>(w);
             click(fp->cmdErw);
             waitUntil([fp] { return fp->extended(); }, 5000);
             if (!fp->chkRev->isChecked())
                 click(fp->chkRev);
             waitUntil([fp] { return fp->cmdChangeConsumption->isEnabled(); }, 5000);
             return fp->cmdChangeConsumption;
         },
         isDialogOf<frmShipS>},
        {"the ship type of the calculation's settings", "mnuBerechStart", isDialogOf<frmBerechnOpt>,
         [](QWidget* w) { return static_cast<frmBerechnOpt*>(w)->cmdBrennstoffVausDiag; }, isDialogOf<frmShipS>},
        {"the options for the trip's units", "mnuFileEig", isDialogOf<FrmEig>,
         [](QWidget* w) { return static_cast<FrmEig*>(w)->cmdE; }, isDialogOf<frmOption>,
         // The units, the default texts and the folders.
         [](const QTabWidget*, int tab) {
             return tab == int(OptionsTab::Units) || tab == int(OptionsTab::DefaultTexts) || tab == int(OptionsTab::Folders);
         }},
        {"the ship type's new name", "mnuExtraSelectShip", isDialogOf<frmShipS>,
         [](QWidget* w) { return static_cast<frmShipS*>(w)->cmdBa[0]; }, isDialogOf<QInputDialog>},
        {"the printer profile's new name", "mnuExtraOpt", isDialogOf<frmOption>,
         [toTab](QWidget* w) {
             auto* o = static_cast<frmOption*>(w);
             toTab(o, OptionsTab::Printer);
             return o->cmdBa[0];
         },
         isDialogOf<QInputDialog>},
        // The trip's timetable chosen from a file: the program first asks
        // whether to take the timetable open (its second button chooses a
        // file).
        {"the file dialog of the trip's timetable", "mnuFileEig", isDialogOf<FrmEig>,
         [](QWidget* w) { return static_cast<FrmEig*>(w)->cmdC; },
         [](QWidget* w) { return qobject_cast<QFileDialog*>(w) && !qobject_cast<frmOpen*>(w); }, {}, 1},
        {"the map's font chooser", "mnuExtraOpt", isDialogOf<frmOption>,
         [toTab](QWidget* w) {
             auto* o = static_cast<frmOption*>(w);
             toTab(o, OptionsTab::Map);
             return o->cmdSchr[0];
         },
         isDialogOf<QFontDialog>},
        {"the map's font colour chooser", "mnuExtraOpt", isDialogOf<frmOption>,
         [toTab](QWidget* w) {
             auto* o = static_cast<frmOption*>(w);
             toTab(o, OptionsTab::Map);
             return o->cmdSchrFarb[0];
         },
         isDialogOf<QColorDialog>},
        {"the options' folder chooser", "mnuExtraOpt", isDialogOf<frmOption>,
         [toTab](QWidget* w) {
             auto* o = static_cast<frmOption*>(w);
             toTab(o, OptionsTab::Folders);
             // The chooser changes the folder of the row marked.
             QTableWidget* rows = o->mfgVerz;
             clickAt(rows->viewport(), rows->visualItemRect(rows->item(0, 0)).center());
             waitUntil([rows] { return rows->currentRow() == 0; }, 5000);
             return o->cmdCH;
         },
         isDialogOf<frmOpen>},
    };
    for (const Case& c : cases) {
        const QString what = QString::fromLatin1(c.what);
        // The map in front: the trip's properties are those of the window in front.
        frame->mdiArea()->setActiveSubWindow(mapSubWindow());
        letRun(100);
        walkMenuDialog(
            what + QStringLiteral(" (its way)"), c.menuItem, c.outer,
            [this, &c, what](QWidget* outer) {
                QPushButton* b = c.button(outer);
                if (!b) {
                    found_ << what + QStringLiteral(": the dialog it comes from shows no button for it");
                    return;
                }
                if (c.question >= 0) {
                    // The question on the way judged, then answered with its button.
                    questionOnTheWay_ = true;
                    const QString asked = what + QStringLiteral(", the question on its way");
                    const int button = c.question;
                    whenModal([](QWidget* q) { return qobject_cast<frmAbf*>(q) && !q->property("pagesNoted").toBool(); },
                              [this, asked, button](QWidget* q) {
                                  q->setProperty("pagesNoted", true);
                                  waitUntil([q] { return viewableOnServer(q); }, 10000);
                                  pages_ << asked;
                                  found_ << shownPageFaults(q, asked);
                                  QPushButton* answer = static_cast<frmAbf*>(q)->cmdF[size_t(button)];
                                  if (answer && answer->isVisible())
                                      clickAt(answer, answer->rect().center());
                                  else
                                      found_ << asked + QStringLiteral(": it offers no button %1").arg(button + 1);
                              },
                              30000);
                }
                walkButtonDialog(
                    what, b, c.inner, [this, what](QWidget* inner) { found_ << combosWalkFaults(inner, what, unreached_, {QStringLiteral("fileTypeCombo")}); },
                    c.offered);
                questionOnTheWay_ = false;
            },
            false);
    }
    unreached_.removeDuplicates();
    found_ << unreached_;
    EXPECT_TRUE(found_.isEmpty()) << report();
}
