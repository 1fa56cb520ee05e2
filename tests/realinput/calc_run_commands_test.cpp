// The commands around a route calculation as a user meets them, through the
// X server: while a run is on, the keys of the items it greys do nothing,
// typed without their menu opened first; a run paused (by its Pause button
// or at its warning point) whose trip is then closed or replaced gives the
// file, calculation and map commands back; nothing replaces the trip of a
// run that steps or waits.
#include "calc_run_fixture.h"
#include "sample_timetable.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/ui/MDI1.h"
#include "placedb/ui/frmDB.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "timetable/timetable_file.h"
#include "timetable/ui/frmFpM.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class CalcRunCommandTest : public CalcRunFixture {
protected:
    static double coastTripSm() { return 50 * 2 * 60 * std::cos(40 * M_PI / 180); }

    // 50 legs of about 9000 miles each, to and fro across the oceans.
    QString writeOceanTrip()
    {
        std::vector<TripPoint> points;
        for (int i = 0; i < 51; ++i)
            points.push_back({i % 2 ? "Ost" : "West", i % 2 ? -80.f : 80.f, 10.f});
        const QString path = userFile(QStringLiteral("ATLANTIK.DAT"));
        writeTrip(path, points);
        return path;
    }

    // A trip of three waypoints to open over the other.
    QString writeShortTrip(const QString& name)
    {
        const QString path = userFile(name);
        writeTrip(path, {{"K1", 20.f, 55.f}, {"K2", 19.f, 55.f}, {"K3", 18.f, 55.f}});
        return path;
    }

    // A run on the ocean trip, started with its Start button and stepping
    // in steps of a thousandth of a mile: it takes long enough (some 10^8
    // steps) to be met while it runs.
    frmberech& startLongRun()
    {
        frmberech& calc = prepareRun([](frmBerechnOpt& d) { typeOver(d.txtDistSchr, QStringLiteral("0.001")); });
        press(calc.cmdStart());
        EXPECT_TRUE(waitUntil([&calc] { return calc.stepping(); }));
        return calc;
    }

    static ScriptedInteraction& script() { return static_cast<ScriptedInteraction&>(userInteraction()); }

    // The title of the modal window that `act` opened, or empty when it
    // opened none; the window is closed again with Escape (or its close box).
    // A window the input opens is open before the input's call returns (its
    // events are taken by then), and answered there: a window still open
    // after it is waited for, none open means none came.
    static QString modalOpenedBy(const std::function<void()>& act)
    {
        auto seen = std::make_shared<QString>();
        auto done = std::make_shared<bool>(false);
        whenModal([done](QWidget*) { return !*done; },
                  [seen](QWidget* w) {
                      *seen = w->windowTitle().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                         : w->windowTitle();
                      QPointer<QWidget> window(w);
                      pressKey(QStringLiteral("Escape"));
                      if (!waitUntil([window] { return !window || !window->isVisible(); }) && window)
                          window->close();
                  });
        act();
        waitUntil([seen] { return !seen->isEmpty() || !QApplication::activeModalWidget(); });
        // The answer above is no longer waiting.
        *done = true;
        return *seen;
    }

    // The items of a menu of the menu bar as the menu draws them when the
    // pointer opens it: the names of those drawn greyed.
    QStringList greyedWhenOpened(const QString& menuName, const QStringList& items)
    {
        QMenu* m = frame->menu(menuName);
        QMenuBar* bar = frame->menuBar();
        clickAt(bar, bar->actionGeometry(m->menuAction()).center());
        EXPECT_TRUE(waitUntil([m] { return m->isVisible(); })) << menuName.toStdString();
        QStringList greyed;
        for (const QString& item : items)
            if (!frame->action(item)->isEnabled())
                greyed << item;
        for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i)
            pressKey(QStringLiteral("Escape"));
        return greyed;
    }

    // Datei > Trip schließen with the pointer, its question about the
    // changes (when the trip has any) answered Nein.
    void closeTripWithoutSaving()
    {
        if (tripHeader.modified)
            answerMessage(1);
        EXPECT_TRUE(chooseNestedItem(QStringLiteral("mnufileClose")));
        EXPECT_TRUE(waitUntil([] { return tripHeader.count == -1; })) << "the trip closed";
        EXPECT_TRUE(modalTitle().isEmpty());
    }

    // After the run's trip went, the calculation and the map are the
    // user's again: Berechnen > Start opens its settings, the map kinds and
    // zooms are offered and a map kind chosen shows its map; and Ctrl+O
    // opens `toOpen` through the open dialog.
    void expectCommandsBack(const QString& toOpen)
    {
        SCOPED_TRACE("the commands after the run's trip went");
        script().push(toOpen);
        const size_t asked = script().calls().size();
        pressKey(QStringLiteral("ctrl+o"));
        EXPECT_TRUE(waitUntil([&] { return tripHeader.filePath == toOpen && tripHeader.count == 3; }))
            << "Ctrl+O opened " << tripHeader.filePath.toStdString();
        ASSERT_GT(script().calls().size(), asked);
        EXPECT_EQ(script().calls()[asked].kind, ScriptedInteraction::Kind::OpenFile);
        EXPECT_EQ(script().calls()[asked].prompt, resText(1469)) << "the open dialog";

        QString settings;
        bool startDrawnEnabled = false;
        settings = modalOpenedBy([&] { startDrawnEnabled = chooseNestedItem(QStringLiteral("mnuBerechStart")); });
        EXPECT_TRUE(startDrawnEnabled) << "Berechnen > Start";
        EXPECT_EQ(settings, resText(1600)) << "the calculation settings";

        const QStringList kinds = {QStringLiteral("mKF"),         QStringLiteral("mnuKartEarth"),
                                   QStringLiteral("mnuKartRelief"), QStringLiteral("mnuKartEarthSlow"),
                                   QStringLiteral("mnuKartZoom"), QStringLiteral("mnuKartVollb")};
        EXPECT_EQ(greyedWhenOpened(QStringLiteral("mnuKart"), kinds).join(QLatin1Char(' ')).toStdString(), "");
        ASSERT_NE(flatMapView, 0);
        EXPECT_TRUE(chooseNestedItem(QStringLiteral("mnuKartEarth")));
        EXPECT_TRUE(waitUntil([] { return flatMapView == 0; })) << "the globe shown";
        EXPECT_TRUE(modalTitle().isEmpty());
    }
};

}  // namespace

// While a run steps or waits paused, the map shows the run's target instead
// of the current waypoint's marker. Marking still acts on the trip: Ctrl+A
// typed on the map at once marks every row, and Alles markieren and
// Markieren... are offered; Löschen... is greyed, as the toolbar's delete
// is, since deleting waypoints under the run would end it. Alles markieren
// used to keep the state an earlier opening of the menu had left (greyed
// after the start, so that Ctrl+A did nothing), and Löschen... followed it.
TEST_F(CalcRunCommandTest, DuringARunMarkingIsOfferedAndDeletingByKindIsNot)
{
    startOnScreen(writeOceanTrip());
    frmberech& calc = startLongRun();
    ASSERT_TRUE(calc.stepping());
    auto marked = [] {
        int n = 0;
        for (int i = 1; i <= tripHeader.count; ++i)
            n += tripWaypoints[size_t(i)].selected ? 1 : 0;
        return n;
    };
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        if (paused) {
            press(calc.cmdPause());
            ASSERT_TRUE(waitUntil([&calc] { return !calc.stepping(); }));
        }
        ASSERT_TRUE(calc.runActive());
        // The map in front, with the keyboard.
        chooseMenuItem(QStringLiteral("mnuFenstK"));
        QMdiSubWindow* mapWindow = mapSubWindow();
        clickAt(mapWindow, titleBarButton(mapWindow, QStyle::SC_TitleBarLabel).center());
        ASSERT_TRUE(waitUntil([this] { return map().hasFocus(); }));
        pressKey(QStringLiteral("ctrl+a"));
        EXPECT_TRUE(waitUntil([&] { return marked() == tripHeader.count; })) << "Ctrl+A marks every row";
        pressKey(QStringLiteral("ctrl+q"));
        EXPECT_TRUE(waitUntil([&] { return marked() == 0; })) << "Ctrl+Q takes the marks away";
        chooseMenuItem(QStringLiteral("mnuFenstK"));
        EXPECT_EQ(greyedWhenOpened(QStringLiteral("mnuBearb"), {QStringLiteral("mnuBearbAll"), QStringLiteral("mnuBearbselect"),
                                                                 QStringLiteral("mnuBearbDelDef")}),
                  QStringList{QStringLiteral("mnuBearbDelDef")});
        EXPECT_TRUE(calc.runActive()) << "the run goes on";
    }
}

// A run paused by its Pause button, and one stopped at its warning point,
// then Datei > Trip schließen answered Nein: Neuer Trip, Trip öffnen and
// Letzter Trip work again from the menu, the toolbar and their keys, and
// the calculation and the map kinds are offered. The closed trip used to
// leave the run on for good: the items stayed greyed and their keys did
// nothing until the program was started again.
TEST_F(CalcRunCommandTest, ClosingThePausedRunsTripGivesTheCommandsBack)
{
    const struct Case {
        const char* name;
        bool atWarningPoint;
    } cases[] = {{"paused by its button", false}, {"stopped at its warning point", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.atWarningPoint ? writeCoastTrip() : writeOceanTrip();
        const QString other = writeShortTrip(QStringLiteral("OSTSEE.DAT"));
        startOnScreen(path);
        frmberech* calc = nullptr;
        if (c.atWarningPoint) {
            // 1000 t on board run below their limit of 300 t half way.
            const QString rate = QString::number(std::round(700 / (coastTripSm() * 0.5) * 1000) / 1000);
            calc = &prepareRun([rate](frmBerechnOpt& d) {
                typeFuelLimit(d, QStringLiteral("1000"), QStringLiteral("300"), rate, QStringLiteral("1"));
            });
            press(calc->cmdStart());
        } else {
            calc = &startLongRun();
            ASSERT_TRUE(calc->stepping());
            press(calc->cmdPause());
        }
        ASSERT_TRUE(waitUntil([calc] { return !calc->stepping(); }, 60000));
        ASSERT_TRUE(calc->runActive()) << "the run waits";
        if (c.atWarningPoint) {
            ASSERT_TRUE(std::any_of(tripWaypoints.begin() + 1, tripWaypoints.begin() + tripHeader.count + 1,
                                    [](const TripWaypoint& w) { return w.kind == WarningPoint; }));
        }
        closeTripWithoutSaving();
        EXPECT_TRUE(frame->toolbarButton(2)->isEnabled()) << "the toolbar's Open";

        // Each way in, the first from no trip and with the File menu last
        // opened during the run: a new trip twice, then `other` opened and
        // closed again each time.
        enum class Effect { NewTrip, OpenDialog, Recent };
        const struct Way {
            const char* name;
            const char* item;  // chosen with the pointer
            const char* key;   // else pressed
            int button;        // else a toolbar button clicked
            Effect effect;
        } ways[] = {
            {"Ctrl+N", nullptr, "ctrl+n", 0, Effect::NewTrip},
            {"Datei > Neuer Trip", "mnufileNew", nullptr, 0, Effect::NewTrip},
            {"Datei > Trip öffnen", "mnuFileTrpOpen", nullptr, 0, Effect::OpenDialog},
            {"the toolbar's Open", nullptr, nullptr, 2, Effect::OpenDialog},
            {"Ctrl+O", nullptr, "ctrl+o", 0, Effect::OpenDialog},
            {"Datei > Letzter Trip", "mnuFileLastF(0)", nullptr, 0, Effect::Recent},
        };
        for (const Way& w : ways) {
            SCOPED_TRACE(w.name);
            if (w.effect == Effect::OpenDialog)
                script().push(other);
            const size_t asked = script().calls().size();
            bool drawnEnabled = true;
            const QString opened = modalOpenedBy([&] {
                if (w.item)
                    drawnEnabled = chooseNestedItem(QString::fromUtf8(w.item));
                else if (w.key)
                    pressKey(QString::fromLatin1(w.key));
                else
                    clickToolbar(w.button);
            });
            EXPECT_TRUE(drawnEnabled);
            if (w.effect == Effect::NewTrip) {
                EXPECT_EQ(opened, resText(1985)) << "the new trip's properties";
                EXPECT_EQ(tripHeader.count, 0) << "a new trip";
                continue;
            }
            EXPECT_TRUE(opened.isEmpty()) << opened.toStdString();
            EXPECT_TRUE(waitUntil([&] { return tripHeader.filePath == other && tripHeader.count == 3; }))
                << "opened: " << tripHeader.filePath.toStdString();
            if (w.effect == Effect::OpenDialog) {
                ASSERT_GT(script().calls().size(), asked) << "no open dialog";
                EXPECT_EQ(script().calls()[asked].prompt, resText(1469)) << "the open dialog";
            }
            script().clear();
            if (tripHeader.count != 3)
                return;
            closeTripWithoutSaving();
        }
        expectCommandsBack(other);
        tripHeader.modified = false;
        delete frame.data();
        letRun(50);
    }
}

// While a run steps and while it waits paused, the commands that would put
// another trip in place of the run's are greyed and do nothing when
// clicked with the pointer: Datei > Trip öffnen (aus Fahrplan), Fahrplan >
// Fahrplan aktualisieren (whose answer "Trip öffnen" opens another trip)
// and the database's Bearbeiten of a route list. The run and its trip stay.
// Once the run is ended, all three are offered again and the first opens
// the timetable's trip. The first used to stay offered and, after the save
// question, replace the trip and end the run without a word.
TEST_F(CalcRunCommandTest, NothingReplacesTheTripOfARunningOrWaitingRun)
{
    const QString path = writeOceanTrip();
    const QString linked = writeShortTrip(QStringLiteral("OSTSEE.DAT"));
    TimetableFileContent c = sampleTimetable(3);
    c.header.linkedPath = linked;
    const QString timetable = userFile(QStringLiteral("SOMMER.FPL"));
    {
        QFile file(timetable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatTimetableFile(c));
    }
    MDI1& f = startOnScreen(path);
    script().push(timetable);
    chooseMenuItem(QStringLiteral("mnuFpOpen"));
    ASSERT_TRUE(waitUntil([] { return timetableHeader.count == 3 && isFormLoaded(QStringLiteral("frmFpM")); }));
    ASSERT_EQ(timetableHeader.linkedPath, linked);
    // The database on its tab of passages, one of them current.
    frmDB* db = nullptr;
    QWidget* info = nullptr;
    openDatabaseAndInfo(db, info);
    QTabBar* tabs = db->tabs()->tabBar();
    clickAt(tabs, tabs->tabRect(2).center());
    ASSERT_TRUE(waitUntil([db] { return db->currentTab() == 2; }));
    QPushButton* edit = db->button(3);
    ASSERT_TRUE(waitUntil([edit] { return edit->isEnabled(); })) << "Bearbeiten offered without a run";
    chooseMenuItem(QStringLiteral("mnuFenstK"));

    frmberech& calc = startLongRun();
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "stepping");
        if (paused) {
            press(calc.cmdPause());
            ASSERT_TRUE(waitUntil([&calc] { return !calc.stepping(); }));
        } else {
            ASSERT_TRUE(calc.stepping());
        }
        // A changed trip: a question about it would come first.
        tripHeader.modified = true;
        EXPECT_EQ(greyedWhenOpened(QStringLiteral("mnuFile"), {QStringLiteral("mnuFileOpenConTrip")}),
                  QStringList{QStringLiteral("mnuFileOpenConTrip")});
        EXPECT_EQ(greyedWhenOpened(QStringLiteral("mnuFp"), {QStringLiteral("mnuFPakt")}),
                  QStringList{QStringLiteral("mnuFPakt")});
        script().clear();
        const struct Way {
            const char* name;
            std::function<bool()> take;   // whether it was shown enabled
        } ways[] = {
            {"Datei > Trip öffnen (aus Fahrplan)", [this] { return chooseNestedItem(QStringLiteral("mnuFileOpenConTrip")); }},
            {"Fahrplan > Fahrplan aktualisieren", [this] { return chooseNestedItem(QStringLiteral("mnuFPakt")); }},
            {"the database's Bearbeiten",
             [&] {
                 const bool shown = edit->isEnabled();
                 clickAt(edit, edit->rect().center());
                 return shown;
             }},
        };
        for (const Way& w : ways) {
            SCOPED_TRACE(w.name);
            bool shownEnabled = true;
            const QString opened = modalOpenedBy([&] { shownEnabled = w.take(); });
            EXPECT_FALSE(shownEnabled) << "offered";
            EXPECT_TRUE(opened.isEmpty()) << "opened " << opened.toStdString();
            EXPECT_TRUE(script().calls().empty()) << "a file dialog";
            EXPECT_EQ(tripHeader.filePath, path);
            EXPECT_EQ(tripHeader.count, 51);
            EXPECT_TRUE(calc.runActive()) << "the run goes on";
            EXPECT_EQ(calc.stepping(), !paused);
        }
    }
    press(calc.cmdAbbrechen());
    ASSERT_TRUE(waitUntil([&calc] { return !calc.runActive(); }));
    tripHeader.modified = false;

    // Without the run the three are the user's again.
    EXPECT_TRUE(waitUntil([edit] { return edit->isEnabled(); })) << "Bearbeiten";
    EXPECT_EQ(greyedWhenOpened(QStringLiteral("mnuFp"), {QStringLiteral("mnuFPakt")}), QStringList{});
    EXPECT_TRUE(chooseNestedItem(QStringLiteral("mnuFileOpenConTrip")));
    EXPECT_TRUE(waitUntil([&] { return tripHeader.filePath == linked && tripHeader.count == 3; }))
        << "opened: " << tripHeader.filePath.toStdString();
    EXPECT_TRUE(f.toolbarButton(2)->isEnabled()) << "the toolbar's Open";
}

// Datei > Trip schließen while a run steps (the way to end the run with its
// trip, beside the paused run's above), its question about the changes
// answered Nein: the trip closes, the run ends with it and the window of
// the calculation goes; Trip öffnen and Neuer Trip are offered again.
TEST_F(CalcRunCommandTest, ClosingTheTripOfASteppingRunEndsTheRun)
{
    startOnScreen(writeOceanTrip());
    frmberech& calc = startLongRun();
    ASSERT_TRUE(calc.stepping());
    QPointer<frmberech> window(&calc);
    tripHeader.modified = true;
    closeTripWithoutSaving();
    EXPECT_TRUE(waitUntil([] { return calcRunning == 0; })) << "the run ended";
    EXPECT_TRUE(waitUntil([window] { return !window || !window->isVisible(); })) << "the calculation window went";
    EXPECT_EQ(greyedWhenOpened(QStringLiteral("mnuFile"), {QStringLiteral("mnufileNew"), QStringLiteral("mnuFileTrpOpen")}),
              QStringList{});
}

// While a run steps, the keys of the items it greys do nothing, pressed
// without their menu opened since the run began, as the toolbar and the
// menus show them: Ctrl+O and Ctrl+N ask no question and open no trip, F6
// opens no second calculation, Shift+F4 leaves the map as it is. Ctrl+O
// used to ask about the changes and open another trip under the run, F6 to
// open the calculation settings. The save key, enabled, saves.
TEST_F(CalcRunCommandTest, TheKeysOfTheItemsARunGreysDoNothingWhileItRuns)
{
    const QString path = writeOceanTrip();
    const QString other = writeShortTrip(QStringLiteral("OSTSEE.DAT"));
    MDI1& f = startOnScreen(path);
    frmberech& calc = startLongRun();
    ASSERT_TRUE(calc.stepping());
    EXPECT_FALSE(f.toolbarButton(2)->isEnabled()) << "the toolbar's Open greyed";

    const struct Key {
        const char* key;
        const char* item;
    } keys[] = {{"ctrl+o", "mnuFileTrpOpen"}, {"ctrl+n", "mnufileNew"}, {"F6", "mnuBerechStart"}, {"shift+F4", "mnuKartVollb"}};
    auto view = [] {
        return QStringLiteral("%1 %2 %3 %4").arg(mapView.centralMeridian).arg(mapView.scale).arg(mapView.offsetX).arg(mapView.offsetY);
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.key);
        // An answer for a file dialog, which must not come.
        script().clear();
        script().push(other);
        const QString before = view();
        const QString opened = modalOpenedBy([&] { pressKey(QString::fromLatin1(k.key)); });
        EXPECT_TRUE(opened.isEmpty()) << "opened " << opened.toStdString();
        EXPECT_TRUE(script().calls().empty()) << "a file dialog";
        EXPECT_EQ(tripHeader.filePath, path);
        EXPECT_EQ(tripHeader.count, 51);
        EXPECT_EQ(view(), before) << "the map moved";
        ASSERT_TRUE(calc.runActive());
    }
    EXPECT_TRUE(calc.stepping()) << "the keys were pressed while the run stepped";
    // The menus show the keys' items greyed.
    for (const Key& k : keys)
        EXPECT_FALSE(chooseNestedItem(QString::fromLatin1(k.item))) << k.item << " drawn enabled";

    // Ctrl+S, enabled, writes the trip under the run.
    const QDateTime written = QFileInfo(path).lastModified();
    script().clear();
    const QString asked = modalOpenedBy([] { pressKey(QStringLiteral("ctrl+s")); });
    EXPECT_TRUE(asked.isEmpty()) << asked.toStdString();
    EXPECT_TRUE(waitUntil([&] { return QFileInfo(path).lastModified() != written; })) << "saved";
    EXPECT_TRUE(calc.runActive());

    press(calc.cmdAbbrechen());
    EXPECT_TRUE(waitUntil([&calc] { return !calc.runActive(); }));
}

// While a run steps with the map clicked into, on the globe and on the flat
// map, the keys of the items greyed there do nothing: as the menus' keys
// they open nothing and leave the trip as it is, and as letters on the map
// they are not the map's own keys (Ctrl+N does not hatch the globe, Ctrl+R
// turns no globe, Ctrl+Z does not centre the map). The map's N alone still
// hatches the globe during the run.
TEST_F(CalcRunCommandTest, GreyedMenuKeysOnTheMapDoNothingWhileARunSteps)
{
    const QString path = writeOceanTrip();
    const QString other = writeShortTrip(QStringLiteral("OSTSEE.DAT"));
    startOnScreen(path);
    auto view = [] {
        return QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(mapView.centralMeridian)
            .arg(mapView.scale)
            .arg(mapView.offsetX)
            .arg(mapView.offsetY)
            .arg(mapView.globeCenterX)
            .arg(mapView.globeCenterY);
    };
    // The keys and their items; each item greyed while the run steps.
    const struct Key {
        const char* key;
        const char* item;
    } keys[] = {{"ctrl+n", "mnufileNew"},   {"ctrl+o", "mnuFileTrpOpen"}, {"F6", "mnuBerechStart"},
                {"shift+F4", "mnuKartVollb"}, {"shift+F2", "mnuKartZoom"}, {"ctrl+z", "mnuBearbRück"},
                {"ctrl+x", "mnuBearbCut"},   {"Delete", "mnuBearbDel"}};
    for (const bool globe : {true, false}) {
        SCOPED_TRACE(globe ? "the globe" : "the flat map");
        ASSERT_TRUE(chooseNestedItem(globe ? QStringLiteral("mnuKartEarth") : QStringLiteral("mKF")));
        ASSERT_TRUE(waitUntil([globe] { return (flatMapView == 0) == globe && modalTitle().isEmpty(); }, 5000));
        letRun(300);
        frmberech& calc = startLongRun();
        ASSERT_TRUE(calc.stepping());
        clickAt(&map(), QPoint(map().width() / 2 + 37, map().height() / 2 + 11));
        letRun(300);
        ASSERT_TRUE(waitUntil([this] { return map().hasFocus(); })) << "the keyboard on the map";
        for (const Key& k : keys) {
            SCOPED_TRACE(k.key);
            script().clear();
            script().push(other);
            const QString before = view();
            const bool hatch = map().globeHatch();
            const QString opened = modalOpenedBy([&] { pressKey(QString::fromLatin1(k.key)); });
            EXPECT_TRUE(opened.isEmpty()) << "opened " << opened.toStdString();
            EXPECT_TRUE(script().calls().empty()) << "a file dialog";
            EXPECT_EQ(tripHeader.filePath, path);
            EXPECT_EQ(tripHeader.count, 51);
            EXPECT_EQ(view().toStdString(), before.toStdString()) << "the map moved";
            EXPECT_EQ(map().globeHatch(), hatch) << "the globe's hatching";
            EXPECT_FALSE(map().globeRotating());
            EXPECT_TRUE(calc.runActive());
        }
        EXPECT_TRUE(calc.stepping()) << "the keys were pressed while the run stepped";
        for (const Key& k : keys)
            EXPECT_FALSE(chooseNestedItem(QString::fromUtf8(k.item))) << k.item << " drawn enabled";
        if (globe) {
            // The globe's own letter, typed on it.
            clickAt(&map(), QPoint(map().width() / 2 + 37, map().height() / 2 + 11));
            const bool hatch = map().globeHatch();
            pressKey(QStringLiteral("n"));
            EXPECT_TRUE(waitUntil([&] { return map().globeHatch() != hatch; }, 2000)) << "N hatches the globe";
        }
        press(calc.cmdAbbrechen());
        ASSERT_TRUE(waitUntil([&calc] { return !calc.runActive(); }));
        letRun(300);
    }
}
