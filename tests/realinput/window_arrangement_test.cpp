// The frame's windows as a user finds them after the standard arrangement
// and while working, through the X server: the document windows' title-bar
// buttons beside the docked tool windows, the tool windows hidden beside a
// maximised document window and on the screen beside minimised and
// restored ones and while a distance is measured on the map, the
// arrangement after a changed insert-from trip manager was closed, the
// map given the room of a minimised trip manager, and the frame's caption
// across a switch of the language.
#include "realinput_fixture.h"
#include "sample_timetable.h"
#include "screen_glyphs.h"
#include "screen_texts_look.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/strings.h"
#include "core/settings_state.h"
#include "core/timetable_state.h"
#include "core/vb_dates.h"
#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"
#include "placedb/ui/frmInfo.h"
#include "settings/options_rules.h"
#include "ships/ship_file.h"
#include "timetable/timetable_file.h"
#include "timetable/timetable_shift.h"
#include "timetable/ui/frmFpM.h"
#include "trip/trip_text_format.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStringList>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

using namespace crv;
using namespace crvtest;

namespace {

// The Window menu's arrangements: its item, a name to trace.
struct WindowArrangement {
    const char* item;
    const char* name;
    bool standard() const { return std::string(item) == "mnufenstStand"; }
    bool tiled() const { return std::string(item) == "mnuFenstNeb" || std::string(item) == "mnufenst\u00fcbei"; }
};
const WindowArrangement windowArrangements[] = {{"mnufenstStand", "standard"},
                                                {"mnuFenst\u00dcbla", "cascaded"},
                                                {"mnuFenstNeb", "side by side"},
                                                {"mnufenst\u00fcbei", "one above the other"}};

class WindowArrangementTest : public RealInputTest {
protected:
    // The program started on a short trip in the North Atlantic.
    void startWithTrip(QSize size = QSize(1400, 900), const QString& name = QStringLiteral("NORDSEE.DAT"))
    {
        const QString trip = userFile(name);
        writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
        startOnScreen(trip, size);
        ASSERT_EQ(tripHeader.count, 2);
    }

    // A timetable of three ports opened from the Fahrplan menu (its file
    // dialog answered); with its fuel part, the fuel window comes with it.
    void openTimetable(bool withFuel = false)
    {
        const TimetableFileContent c = sampleTimetable(3, withFuel);
        // A file of its own for each start (the one before may still hold
        // its lock).
        const QString path = userFile(QStringLiteral("SOMMER%1.FPL").arg(++timetables_));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatTimetableFile(c));
        file.close();
        static_cast<ScriptedInteraction&>(userInteraction()).push(path);
        chooseMenuItem(QStringLiteral("mnuFpOpen"));
        ASSERT_TRUE(waitUntil([this] {
            QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmFpM"));
            return sw && sw->isVisible();
        }));
        if (withFuel) {
            ASSERT_TRUE(waitUntil([this] {
                QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmFuelC"));
                return sw && sw->isVisible();
            }));
        }
        letRun(300);
    }

    void showMainTripManager()
    {
        chooseMenuItem(QStringLiteral("mnuViewTm"));
        ASSERT_TRUE(waitUntil([this] {
            QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmTrpM"));
            return sw && sw->isVisible();
        }));
        letRun(300);
    }

    // The title-bar buttons of the document windows in view that the user
    // cannot reach, because another window (with `byToolWindowsOnly`, a
    // tool window) stands over them ("window: button under other").
    QStringList coveredTitleButtons(bool byToolWindowsOnly = false) const
    {
        QStringList covered;
        for (QMdiSubWindow* sw : frame->mdiArea()->subWindowList()) {
            const QString name = sw->widget() ? sw->widget()->objectName() : QString();
            if (!sw->isVisible() || sw->isMaximized() || MDI1::isToolWindowName(name))
                continue;
            const struct {
                QStyle::SubControl control;
                const char* name;
            } buttons[] = {{QStyle::SC_TitleBarMinButton, "minimise"},
                           {QStyle::SC_TitleBarMaxButton, "maximise"},
                           {QStyle::SC_TitleBarCloseButton, "close"}};
            for (const auto& b : buttons) {
                const QRect r = titleBarButton(sw, b.control);
                if (!r.isValid())
                    continue;
                QWidget* over = widgetUnder(sw->mapToGlobal(r.center()));
                if (over == sw)
                    continue;
                // Named by the window that stands over it.
                while (over && !qobject_cast<QMdiSubWindow*>(over))
                    over = over->parentWidget();
                QWidget* overWindow = over ? static_cast<QMdiSubWindow*>(over)->widget() : nullptr;
                if (byToolWindowsOnly && overWindow && !MDI1::isToolWindowName(overWindow->objectName()))
                    continue;
                covered << name + QStringLiteral(": ") + QString::fromLatin1(b.name) + QStringLiteral(" under ") +
                               (overWindow ? overWindow->objectName() : QStringLiteral("?"));
            }
        }
        return covered;
    }

    // The captions of the document windows in view that a tool window
    // stands over, in part or whole ("window: caption under tool"): the
    // caption's text as its title bar writes it, in the middle of its
    // label's room (in bold, as wide as it can be written).
    QStringList coveredCaptions() const
    {
        QStringList covered;
        for (QMdiSubWindow* sw : frame->mdiArea()->subWindowList()) {
            const QString name = sw->widget() ? sw->widget()->objectName() : QString();
            if (!sw->isVisible() || sw->isMaximized() || sw->isMinimized() || MDI1::isToolWindowName(name))
                continue;
            const QRect label = titleBarButton(sw, QStyle::SC_TitleBarLabel);
            QFont bold = QApplication::font("QMdiSubWindowTitleBar");
            bold.setBold(true);
            const int width = std::min(QFontMetrics(bold).horizontalAdvance(sw->windowTitle()), label.width());
            QStringList over;
            for (int x = label.center().x() - width / 2; x <= label.center().x() + width / 2; x += 2) {
                QWidget* w = widgetUnder(sw->mapToGlobal(QPoint(x, label.center().y())));
                while (w && !qobject_cast<QMdiSubWindow*>(w))
                    w = w->parentWidget();
                QWidget* overWindow = w && w != sw ? static_cast<QMdiSubWindow*>(w)->widget() : nullptr;
                if (overWindow && MDI1::isToolWindowName(overWindow->objectName()) && !over.contains(overWindow->objectName()))
                    over << overWindow->objectName();
            }
            for (const QString& tool : over)
                covered << name + QStringLiteral(": caption under ") + tool;
        }
        return covered;
    }

    // A click on a title-bar button of a sub-window.
    static void clickTitleButton(QMdiSubWindow* sw, QStyle::SubControl button)
    {
        const QRect r = titleBarButton(sw, button);
        ASSERT_TRUE(r.isValid());
        clickAt(sw, r.center());
        letRun(300);
    }

    // The share of a window's pixels that the screen shows as the window
    // draws itself: near 1 while it is to be seen, near 0 when something
    // else was drawn over it.
    static double shownShare(QWidget* w)
    {
        const QImage screen = screenShotOf(w).convertToFormat(QImage::Format_RGB32);
        QImage own = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (own.size() != screen.size())
            own = own.scaled(screen.size());
        qint64 same = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                same += screen.pixel(x, y) == own.pixel(x, y);
        return double(same) / double(std::max(1, screen.width() * screen.height()));
    }

    // A trip file in kilometres: opened beside a trip in nautical miles it
    // is converted on the user's word, and so comes in changed.
    QString writeKilometreTrip()
    {
        DocumentHeader h;
        h.count = 3;
        h.title = QStringLiteral("Ostsee");
        h.distUnit = QStringLiteral("km");
        h.speedUnit = QStringLiteral("kn");
        h.fuelUnit = QStringLiteral("t");
        h.density = 0.95f;
        const int widths[] = {384, 1956, 924, 876, 780, 708, 588, 588, 840, 588, 840, 840, 732, 624, 624, 492};
        for (size_t c = 0; c < std::size(widths); ++c)
            h.colWidths[c] = int16_t(widths[c]);
        std::vector<TripWaypoint> wps(4);
        for (int i = 1; i <= 3; ++i) {
            wps[size_t(i)].name = QStringLiteral("B%1").arg(i);
            wps[size_t(i)].number = int16_t(i);
            wps[size_t(i)].lon = float(-10 - i);
            wps[size_t(i)].lat = 55.f;
            wps[size_t(i)].kind = SeaWaypoint;
            wps[size_t(i)].cumDist = 100;
            wps[size_t(i)].speed = 20;
        }
        const std::vector<ShipRecord> ships = readShipFile(QStringLiteral(CRV_DATA_FILES_DIR "/Ships.Fil"));
        const QString path = userFile(QStringLiteral("OSTSEE.DAT"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatTripText(h, wps, CalcSettings{}, ships.empty() ? ShipRecord{} : ships.front(), MapView{}));
        return path;
    }

    // Bearbeiten > Einfügen aus > "Einfügen aus Datei" with the pointer, the
    // file dialog answered with that trip and its units converted.
    void insertFromFile(const QString& path)
    {
        static_cast<ScriptedInteraction&>(userInteraction()).push(path);
        answerMessage(0);
        QAction* sub = frame->action(QStringLiteral("mnuBearbE"));
        QAction* item = frame->action(QStringLiteral("mnuBearbEinfD"));
        ASSERT_TRUE(sub && item && sub->menu());
        QMenu* edit = nullptr;
        for (QObject* o : sub->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o))
                edit = m;
        ASSERT_NE(edit, nullptr);
        QMenuBar* bar = frame->menuBar();
        clickAt(bar, bar->actionGeometry(edit->menuAction()).center());
        ASSERT_TRUE(waitUntil([edit] { return edit->isVisible(); }));
        clickAt(edit, edit->actionGeometry(sub).center());
        QMenu* menu = sub->menu();
        ASSERT_TRUE(waitUntil([menu] { return menu->isVisible(); }));
        clickAt(menu, menu->actionGeometry(item).center());
        ASSERT_TRUE(waitUntil([this] {
            QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("insertTripManager"));
            return sw && sw->isVisible() && modalTitle().isEmpty();
        }));
        letRun(300);
    }

    // The trip manager over the whole height at the left, the map beside
    // it: the arrangement of the trip manager alone.
    void expectTripManagerBesideTheMap() const
    {
        QMdiSubWindow* tm = frame->subWindowOf(QStringLiteral("frmTrpM"));
        ASSERT_NE(tm, nullptr);
        const QSize area = frame->mdiArea()->viewport()->size();
        EXPECT_EQ(tm->geometry(), QRect(0, 0, tm->width(), area.height()));
        EXPECT_EQ(mapSubWindow()->geometry(), QRect(tm->width(), 0, area.width() - tm->width(), area.height()));
    }

private:
    int timetables_ = 0;
};

}  // namespace

// After the standard arrangement every document window can be minimised,
// maximised and closed with its own title-bar buttons: the info window and
// the other tool windows docked at the right stand below them, and the
// database window, shown before or after the document windows, stands
// clear of their buttons. The info window used to stand at the very top of
// the right edge, over the buttons of the window at the top (the map beside
// the trip manager, the timetable), from the first start on; the database
// window shown before the trip manager was ever shown covered the trip
// manager's buttons once it came up, as it did when shown after it.
TEST_F(WindowArrangementTest, TheDocumentWindowsTitleBarButtonsStayReachable)
{
    // The database window shown before the document windows, after them, or not.
    enum DatabaseWindow { NoDatabase, DatabaseFirst, DatabaseAfter };
    const struct {
        const char* arrangement;
        QSize frameSize;
        DatabaseWindow database;
        bool tripManager;
        bool timetable;
        const char* clicked;      // the window whose button the user clicks
        QStyle::SubControl button;
    } cases[] = {
        // The database window first, at the start (the frame's size not
        // yet changed by an earlier start in the same program folder).
        {"database window, then the trip manager", QSize(1400, 900), DatabaseFirst, true, false, "frmTrpM",
         QStyle::SC_TitleBarMaxButton},
        {"trip manager, then the database window", QSize(1400, 900), DatabaseAfter, true, false, "frmTrpM",
         QStyle::SC_TitleBarCloseButton},
        {"database window, then the timetable", QSize(1400, 900), DatabaseFirst, false, true, "frmFpM",
         QStyle::SC_TitleBarMinButton},
        {"trip manager and map", QSize(1400, 900), NoDatabase, true, false, "main", QStyle::SC_TitleBarMaxButton},
        {"timetable above the map", QSize(1400, 900), NoDatabase, false, true, "frmFpM", QStyle::SC_TitleBarMinButton},
        {"timetable, trip manager and map in a small frame", QSize(1024, 700), NoDatabase, true, true, "main",
         QStyle::SC_TitleBarMaxButton},
        {"database window, then the trip manager in a small frame", QSize(1024, 700), DatabaseFirst, true, false,
         "frmTrpM", QStyle::SC_TitleBarCloseButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arrangement);
        startWithTrip(c.frameSize, QString::fromLatin1(c.arrangement).left(8).remove(QLatin1Char(' ')) + QStringLiteral(".DAT"));
        QMdiSubWindow* info = frame->subWindowOf(QStringLiteral("frmInfo"));
        ASSERT_TRUE(info && info->isVisible()) << "the first start shows the info window";
        auto showDatabase = [this] {
            chooseMenuItem(QStringLiteral("mnuViewDB"));
            QMdiSubWindow* db = frame->subWindowOf(QStringLiteral("frmDB"));
            ASSERT_TRUE(waitUntil([db] { return db && db->isVisible(); }));
            letRun(300);
        };
        if (c.database == DatabaseFirst)
            showDatabase();
        if (c.tripManager)
            showMainTripManager();
        if (c.timetable)
            openTimetable();
        if (c.database == DatabaseAfter)
            showDatabase();
        EXPECT_EQ(coveredTitleButtons().join(QStringLiteral(", ")).toStdString(), "");
        EXPECT_TRUE(info->isVisible());
        EXPECT_EQ(info->x() + info->width(), frame->mdiArea()->viewport()->width()) << "still at the right edge";

        QMdiSubWindow* sw = frame->subWindowOf(QString::fromLatin1(c.clicked));
        ASSERT_NE(sw, nullptr);
        // Closed, the window may go at once.
        const QPointer<QMdiSubWindow> clicked(sw);
        clickTitleButton(sw, c.button);
        if (c.button == QStyle::SC_TitleBarMaxButton)
            EXPECT_TRUE(waitUntil([sw] { return sw->isMaximized(); })) << "the click maximises " << c.clicked;
        else if (c.button == QStyle::SC_TitleBarCloseButton)
            EXPECT_TRUE(waitUntil([clicked] { return !clicked || !clicked->isVisible(); }))
                << "the click closes " << c.clicked;
        else
            EXPECT_TRUE(waitUntil([sw] { return sw->isMinimized(); })) << "the click minimises " << c.clicked;
        delete frame.data();
        letRun(100);
    }
}

// A trip manager maximised with its title-bar button hides the small map
// and the info window, and the View menu keeps both ticked; the database
// window stays in front of it, ticked, and F7 takes it away at the first
// press and brings it back at the second. F8 takes the small map's tick
// away at its first press and brings it back over the maximised window at
// its second, and it stays there while the window resizes with the frame.
// The maximised trip manager closed from the menu bar gives the info
// window back on the map; a timetable minimised and restored with its
// title-bar buttons leaves all of them in front. The maximised trip
// manager used to leave the small map over its status panels with the
// info window in front of its grid, and later hid them with their ticks.
TEST_F(WindowArrangementTest, AMaximisedTripManagerHidesTheSmallMapAndTheInfoWindowKeepingTheirTicks)
{
    startWithTrip();
    chooseMenuItem(QStringLiteral("mnuViewDB"));
    // Put on the map, clear of the trip manager's title bar to come.
    QMdiSubWindow* db = frame->subWindowOf(QStringLiteral("frmDB"));
    ASSERT_TRUE(db && db->isVisible());
    dragByTitle(db, QPoint(420, 300));
    struct Tool {
        const char* window;
        const char* item;
    };
    const Tool info{"frmInfo", "mnuViewInfo"}, small{"litmap", "mnuViewLitmap"}, database{"frmDB", "mnuViewDB"};
    // Each tool window on the screen or not, and its View item ticked or
    // not: shown ones are ticked.
    auto expectTools = [&](const char* when, std::initializer_list<Tool> shown, std::initializer_list<Tool> hiddenTicked,
                           std::initializer_list<Tool> hiddenUnticked = {}) {
        letRun(400);
        for (const Tool& t : shown) {
            QMdiSubWindow* sw = frame->subWindowOf(QString::fromLatin1(t.window));
            EXPECT_TRUE(frame->action(QString::fromLatin1(t.item))->isChecked()) << t.item << " ticked " << when;
            if (!sw || !sw->isVisible()) {
                ADD_FAILURE() << t.window << " hidden " << when;
                continue;
            }
            EXPECT_GT(shownShare(sw), 0.9) << t.window << " on the screen " << when;
        }
        for (const bool ticked : {true, false})
            for (const Tool& t : ticked ? hiddenTicked : hiddenUnticked) {
                QMdiSubWindow* sw = frame->subWindowOf(QString::fromLatin1(t.window));
                EXPECT_EQ(frame->action(QString::fromLatin1(t.item))->isChecked(), ticked) << t.item << " " << when;
                EXPECT_FALSE(sw && sw->isVisible()) << t.window << " shown " << when;
            }
    };
    expectTools("at start", {info, small, database}, {});
    showMainTripManager();
    QMdiSubWindow* tm = frame->subWindowOf(QStringLiteral("frmTrpM"));
    ASSERT_NE(tm, nullptr);
    clickTitleButton(tm, QStyle::SC_TitleBarMaxButton);
    ASSERT_TRUE(waitUntil([tm] { return tm->isMaximized(); }));
    expectTools("beside the maximised trip manager", {database}, {info, small});
    pressKey(QStringLiteral("F7"));
    EXPECT_TRUE(waitUntil([db] { return !db->isVisible(); })) << "the first F7 takes the database window away";
    EXPECT_FALSE(frame->action(QStringLiteral("mnuViewDB"))->isChecked());
    pressKey(QStringLiteral("F7"));
    EXPECT_TRUE(waitUntil([db] { return db->isVisible(); })) << "the second F7 brings it back";
    expectTools("after F7 twice", {database}, {info, small});
    pressKey(QStringLiteral("F8"));
    expectTools("after F8 once", {database}, {info}, {small});
    pressKey(QStringLiteral("F8"));
    expectTools("after F8 twice", {database, small}, {info});
    frame->resize(frame->width() - 60, frame->height() - 40);
    waitUntil([this] { return !frame->resizePending(); });
    ASSERT_TRUE(tm->isMaximized());
    expectTools("after the frame's resize", {database, small}, {info});

    // The maximised trip manager closed with the close box in the menu bar.
    clickMaximisedWindowButton(QStyle::SC_MdiCloseButton);
    ASSERT_TRUE(waitUntil([this] { return !frame->subWindowOf(QStringLiteral("frmTrpM")); }));
    expectTools("on the map after the trip manager closed", {info, small, database}, {});

    // A timetable minimised and restored with its title-bar buttons.
    openTimetable();
    QMdiSubWindow* timetable = frame->subWindowOf(QStringLiteral("frmFpM"));
    ASSERT_NE(timetable, nullptr);
    clickTitleButton(timetable, QStyle::SC_TitleBarMinButton);
    ASSERT_TRUE(waitUntil([timetable] { return timetable->isMinimized(); }));
    expectTools("beside the minimised timetable", {info, small, database}, {});
    clickTitleButton(timetable, QStyle::SC_TitleBarNormalButton);
    ASSERT_TRUE(waitUntil([timetable] { return !timetable->isMinimized(); }));
    expectTools("over the restored timetable", {info, small, database}, {});
}

// A timetable and its fuel window minimised with their title-bar buttons
// stay minimised through Überlappen, Nebeneinander and Übereinander: each
// stays a title bar at the area's foot, while the trip manager and the map
// share the area. Tiling used to bring the minimised timetable back as a
// window of its own among the tiled ones.
TEST_F(WindowArrangementTest, CascadeAndTilingKeepAMinimisedTimetableMinimised)
{
    startWithTrip();
    showMainTripManager();
    openTimetable(true);
    const char* minimised[] = {"frmFpM", "frmFuelC"};
    for (const char* name : minimised) {
        QMdiSubWindow* sw = frame->subWindowOf(QString::fromLatin1(name));
        ASSERT_NE(sw, nullptr) << name;
        chooseMenuItem(QString::fromUtf8(std::string(name) == "frmFpM" ? "mnufenst3" : "mnuFenst4"));
        ASSERT_TRUE(waitUntil([this, sw] { return frame->mdiArea()->activeSubWindow() == sw; })) << name;
        letRun(200);
        clickTitleButton(sw, QStyle::SC_TitleBarMinButton);
        ASSERT_TRUE(waitUntil([sw] { return sw->isMinimized(); })) << name;
    }
    for (const WindowArrangement& a : windowArrangements) {
        if (a.standard())
            continue;
        SCOPED_TRACE(a.name);
        chooseMenuItem(QString::fromUtf8(a.item));
        waitUntil([this] { return !frame->resizePending(); });
        letRun(400);
        const int area = frame->mdiArea()->viewport()->height();
        for (const char* name : minimised) {
            QMdiSubWindow* sw = frame->subWindowOf(QString::fromLatin1(name));
            ASSERT_NE(sw, nullptr) << name;
            // What the user sees of it: a title bar at the area's foot.
            EXPECT_TRUE(sw->isMinimized()) << name << " restored";
            EXPECT_LT(sw->height(), 3 * sw->contentsMargins().top() + 8) << name << " stands " << sw->height() << " high";
            EXPECT_GT(sw->geometry().center().y(), area / 2) << name << " stands at " << sw->y();
        }
        for (const char* name : {"frmTrpM", "main"}) {
            QMdiSubWindow* sw = frame->subWindowOf(QString::fromLatin1(name));
            ASSERT_NE(sw, nullptr) << name;
            EXPECT_FALSE(sw->isMinimized() || sw->isMaximized()) << name;
        }
    }
}

// Measuring a distance on the zoomed map (Page Up held, Left, then a double
// click, the pointer moved, a double click that ends it) leaves the info
// window and the small map on the screen where they stand. The label that
// follows the pointer used to make the map draw itself straight over them:
// they vanished from the screen, while the View menu still ticked them.
TEST_F(WindowArrangementTest, MeasuringOnTheMapLeavesTheToolWindowsOnTheScreen)
{
    startWithTrip();
    QMdiSubWindow* info = frame->subWindowOf(QStringLiteral("frmInfo"));
    QMdiSubWindow* small = frame->subWindowOf(QStringLiteral("litmap"));
    ASSERT_TRUE(info && info->isVisible() && small && small->isVisible());
    auto expectShown = [&](const char* when) {
        letRun(400);
        EXPECT_GT(shownShare(info), 0.9) << "the info window " << when;
        EXPECT_GT(shownShare(small), 0.9) << "the small map " << when;
    };
    expectShown("at start");
    // The info window follows clicks only: what the pointer passes over
    // while measuring does not draw it anew.
    auto* infoWindow = qobject_cast<frmInfo*>(info->widget());
    ASSERT_NE(infoWindow, nullptr);
    QCheckBox* onClick = infoWindow->chkOnlyOnMouseClick;
    clickAt(onClick, QPoint(8, onClick->height() / 2));
    ASSERT_TRUE(waitUntil([onClick] { return onClick->isChecked(); }));

    clickAt(&map(), QPoint(300, 300));
    letRun(200);
    const int scale = mapView.scale;
    for (int i = 0; i < 2; ++i) {
        const int before = mapView.scale;
        pressKey(QStringLiteral("Prior"));
        ASSERT_TRUE(waitUntil([&] { return mapView.scale > before; })) << "Page Up zooms";
        letRun(300);
    }
    ASSERT_GT(mapView.scale, scale);
    const float offset = mapView.offsetX;
    pressKey(QStringLiteral("Left"));
    ASSERT_TRUE(waitUntil([&] { return mapView.offsetX != offset; })) << "Left moves the map";
    letRun(300);

    const QPoint from(400, 420), to(620, 470);
    for (int i = 1; i <= tripHeader.count; ++i) {
        ASSERT_GT((waypointPixel(i) - from).manhattanLength(), 40) << "measured off the waypoints";
        ASSERT_GT((waypointPixel(i) - to).manhattanLength(), 40) << "measured off the waypoints";
    }
    doubleClickAt(&map(), from);
    ASSERT_TRUE(waitUntil([] { return measureMode != 0; })) << "the double click starts measuring";
    // There and back.
    for (int sweep = 0; sweep < 2; ++sweep) {
        SCOPED_TRACE(sweep);
        pointerAlong(&map(), sweep % 2 ? to : from, sweep % 2 ? from : to, 8);
        expectShown("while the band follows the pointer");
    }

    whenModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
              [](QWidget*) { pressKey(QStringLiteral("Return")); });
    doubleClickAt(&map(), to);
    ASSERT_TRUE(waitUntil([] { return measureMode == 0 && modalTitle().isEmpty(); }));
    expectShown("after the measured distance was shown");
    EXPECT_TRUE(frame->action(QStringLiteral("mnuViewInfo"))->isChecked());
    EXPECT_TRUE(frame->action(QStringLiteral("mnuViewLitmap"))->isChecked());
}

// A changed insert-from trip manager closed with its close box: the save
// question comes, and once it is answered and the window has gone the
// trip manager and the map take the room again, as after an unchanged one.
// Cancelled, the close rearranges nothing. The arrangement used to run
// while the question was still open, with the window still there, and so
// left an empty area where it had stood.
TEST_F(WindowArrangementTest, ClosingAChangedInsertTripManagerRearrangesOnceItHasGone)
{
    startWithTrip();
    const QString path = writeKilometreTrip();
    insertFromFile(path);
    ASSERT_TRUE(insertTripHeader.modified) << "converted to the trip's units";
    QMdiSubWindow* insert = frame->subWindowOf(QStringLiteral("insertTripManager"));
    ASSERT_NE(insert, nullptr);
    const QSize area = frame->mdiArea()->viewport()->size();
    ASSERT_EQ(insert->geometry(), QRect(area.width() / 2, 0, area.width() / 2, area.height() / 2))
        << "beside the trip manager, the map below both";

    // Moved by the user, then its close cancelled: it stays where it was put.
    const QRect moved = insert->geometry().translated(-80, 220);
    insert->setGeometry(moved);
    letRun(200);
    answerMessage(2);
    clickTitleButton(insert, QStyle::SC_TitleBarCloseButton);
    ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
    letRun(300);
    EXPECT_TRUE(insertTripHeader.modified);
    EXPECT_EQ(insert->geometry(), moved) << "a cancelled close arranges nothing";

    // "Nein": not saved, the window goes, the windows are arranged anew.
    answerMessage(1);
    clickTitleButton(insert, QStyle::SC_TitleBarCloseButton);
    ASSERT_TRUE(waitUntil([this] { return !frame->subWindowOf(QStringLiteral("insertTripManager")); }));
    letRun(300);
    EXPECT_EQ(insertTripHeader.count, -1);
    expectTripManagerBesideTheMap();

    // An unchanged one closes without a question and arranges the same.
    insertFromFile(path);
    insertTripHeader.modified = false;
    insert = frame->subWindowOf(QStringLiteral("insertTripManager"));
    ASSERT_NE(insert, nullptr);
    clickTitleButton(insert, QStyle::SC_TitleBarCloseButton);
    ASSERT_TRUE(waitUntil([this] { return !frame->subWindowOf(QStringLiteral("insertTripManager")); }));
    letRun(300);
    expectTripManagerBesideTheMap();
}

// The frame's caption names the product and its version at start and after
// every switch of the language (a double click right of the status bar's
// last panel), in German and in English alike, followed by the caption of
// the map with no trip in the language shown. After a switch it used to
// lose the version.
TEST_F(WindowArrangementTest, TheCaptionKeepsItsFormAcrossALanguageSwitch)
{
    startOnScreen();
    const QString atStart = frame->windowTitle();
    EXPECT_EQ(atStart.toStdString(), "Corvanta v40 - [leer]");
    QStatusBar* bar = frame->statusBar();
    const struct {
        int language;
        const char* caption;
    } switches[] = {{3000, "Corvanta v40 - [empty]"}, {0, "Corvanta v40 - [leer]"}, {3000, "Corvanta v40 - [empty]"}};
    for (const auto& s : switches) {
        SCOPED_TRACE(s.language);
        doubleClickAt(bar, QPoint(bar->width() - 20, bar->height() / 2));
        const int language = s.language;
        ASSERT_TRUE(waitUntil([language] { return languageOffset == language; }));
        letRun(300);
        EXPECT_EQ(frame->windowTitle().toStdString(), s.caption);
    }
}

// The frame maximised with its title-bar button, the windows arranged in
// it, one of them maximised or none, then the frame restored with the same
// button: every window stands inside the smaller area, its title-bar
// buttons in reach, and a maximised one fills it. They used to keep the
// size and place the maximised frame gave them, running past its new edge,
// with no scroll bar to reach them.
TEST_F(WindowArrangementTest, RestoredFromMaximisedTheFrameKeepsEveryWindowInsideItsArea)
{
    ASSERT_TRUE(windowManagerRuns());
    const struct {
        const char* arrangement;
        bool timetable;
        const char* maximised;   // the document maximised with its title-bar button, or none
        const char* windowItem;  // the Window menu's arrangement chosen afterwards, or none
    } cases[] = {
        {"trip manager and map", false, nullptr, nullptr},
        {"timetable, trip manager and map", true, nullptr, nullptr},
        {"the map maximised beside the trip manager", false, "main", nullptr},
        {"the trip manager maximised", true, "frmTrpM", nullptr},
        {"cascaded", true, nullptr, "mnuFenst\u00dcbla"},
        {"side by side", true, nullptr, "mnuFenstNeb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arrangement);
        startWithTrip(QSize(1200, 800), QString::fromLatin1(c.arrangement).left(8).remove(QLatin1Char(' ')) + QStringLiteral(".DAT"));
        MDI1& f = *frame;
        const QSize normal = f.size();
        clickAt(nullptr, frameButton(&f, FrameButton::Maximise).center());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        ASSERT_TRUE(waitUntil([&] { return f.isMaximized() && f.width() == screen.width(); }));
        waitUntil([&f] { return !f.resizePending(); });
        showMainTripManager();
        if (c.timetable)
            openTimetable();
        QMdiSubWindow* maximised = c.maximised ? f.subWindowOf(QString::fromLatin1(c.maximised)) : nullptr;
        if (maximised) {
            clickTitleButton(maximised, QStyle::SC_TitleBarMaxButton);
            ASSERT_TRUE(waitUntil([maximised] { return maximised->isMaximized(); }));
        }
        if (c.windowItem) {
            chooseMenuItem(QString::fromUtf8(c.windowItem));
            letRun(300);
        }
        const QSize large = f.mdiArea()->viewport()->size();

        clickAt(nullptr, frameButton(&f, FrameButton::Maximise).center());
        ASSERT_TRUE(waitUntil([&] { return !f.isMaximized() && f.size() == normal; }))
            << "restored: " << f.width() << " x " << f.height();
        waitUntil([&f] { return !f.resizePending(); });
        letRun(300);
        const QSize area = f.mdiArea()->viewport()->size();
        ASSERT_LT(area.width(), large.width());
        QStringList outside;
        for (QMdiSubWindow* sw : f.mdiArea()->subWindowList()) {
            if (!sw->isVisible() || sw->isMinimized())
                continue;
            const QString name = sw->widget() ? sw->widget()->objectName() : QString();
            const QRect r = sw->geometry();
            if (!QRect(QPoint(0, 0), area).contains(r) || (sw->isMaximized() && r.size() != area))
                outside << QStringLiteral("%1 at %2,%3 %4x%5").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        }
        EXPECT_EQ(outside.join(QStringLiteral(", ")).toStdString(), "")
            << "the area is " << area.width() << " x " << area.height();
        // A maximised document stays so; otherwise the title-bar buttons of
        // the documents are in reach.
        if (maximised) {
            EXPECT_TRUE(maximised->isMaximized());
        } else {
            EXPECT_EQ(coveredTitleButtons().join(QStringLiteral(", ")).toStdString(), "");
        }
        delete frame.data();
        letRun(100);
    }
}

// Every arrangement of the Window menu, chosen with the pointer while one
// document window is maximised (by a double click on its title bar, after
// its Window item brought it to the front), for each document window in turn:
// the map, the trip manager, the trip being inserted, the timetable and
// the fuel window. Afterwards no window is maximised (the menu bar holds
// no window buttons), each stands inside the frame's area, the one that
// was maximised shows its title bar, and side by side, one above the
// other and cascaded every window shows its title bar. The timetable and
// the fuel window used to stay maximised through cascading and tiling:
// given a share of the area, they stood without a title bar and ran past
// the right edge with no scroll bar; the trip being inserted stayed
// maximised over the standard arrangement.
TEST_F(WindowArrangementTest, EveryArrangementFromAMaximisedDocumentRestoresItFirst)
{
    startWithTrip();
    showMainTripManager();
    insertFromFile(writeKilometreTrip());
    openTimetable(true);
    MDI1& f = *frame;
    const struct {
        const char* window;
        const char* item;  // its Window menu item
    } documents[] = {{"main", "mnuFenstK"},
                     {"frmTrpM", "mnuFenst1"},
                     {"insertTripManager", "mnufenst2"},
                     {"frmFpM", "mnufenst3"},
                     {"frmFuelC", "mnuFenst4"}};
    auto onScreen = [&f] {
        QList<QMdiSubWindow*> docs;
        for (QMdiSubWindow* sw : f.mdiArea()->subWindowList())
            if (sw->isVisible() && sw->widget() && !MDI1::isToolWindowName(sw->widget()->objectName()))
                docs << sw;
        return docs;
    };
    // Whether the user sees some of the window's title bar: a point of it
    // where the window, not another one over it, is found.
    auto titleSeen = [](QMdiSubWindow* sw) {
        const int bar = sw->contentsMargins().top();
        if (sw->isMaximized() || sw->isMinimized() || bar < 8)
            return false;
        for (int x = 4; x < sw->width() - 4; x += 4)
            if (widgetUnder(sw->mapToGlobal(QPoint(x, bar / 2))) == sw)
                return true;
        return false;
    };
    ASSERT_EQ(onScreen().size(), 5);
    for (const auto& d : documents) {
        for (const WindowArrangement& a : windowArrangements) {
            SCOPED_TRACE(std::string(d.window) + " maximised, then " + a.name);
            // A window another arrangement left maximised is restored first.
            for (QMdiSubWindow* sw : onScreen())
                if (sw->isMaximized()) {
                    clickMaximisedWindowButton(QStyle::SC_MdiNormalButton);
                    ASSERT_TRUE(waitUntil([sw] { return !sw->isMaximized(); }));
                }
            QMdiSubWindow* sw = f.subWindowOf(QString::fromLatin1(d.window));
            ASSERT_NE(sw, nullptr);
            chooseMenuItem(QString::fromUtf8(d.item));
            ASSERT_TRUE(waitUntil([&f, sw] { return f.mdiArea()->activeSubWindow() == sw; }));
            letRun(200);
            // A double click on its caption (the trip being inserted, left
            // in its place by the standard arrangement, may leave a tool
            // window over the buttons).
            doubleClickAt(sw, QPoint(40, sw->contentsMargins().top() / 2));
            ASSERT_TRUE(waitUntil([sw] { return sw->isMaximized(); }));
            chooseMenuItem(QString::fromUtf8(a.item));
            waitUntil([&f] { return !f.resizePending(); });
            letRun(400);

            const QRect area(QPoint(0, 0), f.mdiArea()->viewport()->size());
            QWidget* corner = f.menuBar()->cornerWidget(Qt::TopRightCorner);
            EXPECT_FALSE(corner && corner->isVisible()) << "window buttons in the menu bar";
            QStringList faults;
            for (QMdiSubWindow* s : onScreen()) {
                const QString name = s->widget()->objectName();
                const QRect r = s->geometry();
                if (s->isMaximized())
                    faults << name + QStringLiteral(" maximised");
                if (!area.contains(r))
                    faults << QStringLiteral("%1 at %2,%3 %4x%5").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
                // Every title bar but after the standard arrangement.
                if ((!a.standard() || s == sw) && !titleSeen(s))
                    faults << name + QStringLiteral(" shows no title bar");
            }
            EXPECT_EQ(faults.join(QStringLiteral(", ")).toStdString(), "")
                << "the area is " << area.width() << " x " << area.height();
        }
    }
}

namespace {

// The Window menu's arrangements with one to five document windows (the
// map; the trip manager; the trip manager closed with its close box, then a
// timetable with its fuel window; the trip manager again; a trip being
// inserted), each with the small map shown and then hidden, with the
// database and the calculation window shown too.
class SmallMapCornerTest : public WindowArrangementTest {
protected:
    // What the user finds wrong after an arrangement: a document window
    // (of the map window, its title bar) under the small map, a title-bar button out of reach (after the
    // standard arrangement, under a tool window), the small map
    // off its corner; with the small map hidden, a tiled arrangement that
    // leaves its corner empty.
    QStringList faultsAfter(bool smallMapShown, bool tiled, bool standard) const
    {
        // The standard arrangement leaves a window it does not place where
        // it stood, and may place others over it.
        QStringList faults = coveredTitleButtons(standard);
        const QSize area = frame->mdiArea()->viewport()->size();
        QMdiSubWindow* small = frame->subWindowOf(QStringLiteral("litmap"));
        if (!small)
            return faults << QStringLiteral("no small map");
        if (small->isVisible() != smallMapShown)
            faults << QStringLiteral("small map shown: %1").arg(int(small->isVisible()));
        if (smallMapShown && small->geometry().bottomRight() != QPoint(area.width() - 1, area.height() - 1))
            faults << QStringLiteral("small map off its corner");
        bool cornerUsed = false;
        for (QMdiSubWindow* sw : frame->mdiArea()->subWindowList()) {
            const QString name = sw->widget() ? sw->widget()->objectName() : QString();
            if (!sw->isVisible() || sw->isMinimized() || MDI1::isToolWindowName(name))
                continue;
            const QRect r = sw->geometry();
            // The map window may stand under its overview, its title bar
            // not.
            const QRect kept = name == QLatin1String("main")
                                   ? QRect(r.topLeft(), QSize(r.width(), sw->contentsMargins().top()))
                                   : r;
            if (smallMapShown && !sw->isMaximized() && kept.intersects(small->geometry()))
                faults << QStringLiteral("%1 at %2,%3 %4x%5 under the small map")
                              .arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            cornerUsed = cornerUsed || r.contains(QPoint(area.width() - 1, area.height() - 1));
        }
        if (!smallMapShown && tiled && !cornerUsed)
            faults << QStringLiteral("the corner left empty");
        return faults;
    }

    void checkEveryArrangement(int documents)
    {
        // The calculation window, which opening a document takes away,
        // shown again (F9).
        if (QAction* calc = frame->action(QStringLiteral("mnuViewBerstat")); calc->isEnabled() && !calc->isChecked()) {
            chooseMenuItem(QStringLiteral("mnuViewBerstat"));
            EXPECT_TRUE(waitUntil([calc] { return calc->isChecked(); }));
        }
        for (bool shown : {true, false}) {
            if (frame->action(QStringLiteral("mnuViewLitmap"))->isChecked() != shown) {
                chooseMenuItem(QStringLiteral("mnuViewLitmap"));
                letRun(200);
            }
            for (const WindowArrangement& a : windowArrangements) {
                SCOPED_TRACE(QStringLiteral("%1 windows %2, the small map %3")
                                 .arg(documents)
                                 .arg(QString::fromLatin1(a.name), QString::fromLatin1(shown ? "shown" : "hidden"))
                                 .toStdString());
                chooseMenuItem(QString::fromUtf8(a.item));
                waitUntil([this] { return !frame->resizePending(); });
                letRun(300);
                // With CRV_SHOT_DIR set the screens are kept to be looked at.
                if (const QString shots = qEnvironmentVariable("CRV_SHOT_DIR"); !shots.isEmpty())
                    screenShot().save(QStringLiteral("%1/corner %2 %3 %4.png")
                                          .arg(shots)
                                          .arg(documents)
                                          .arg(QString::fromLatin1(a.name),
                                               QString::fromLatin1(shown ? "shown" : "hidden")));
                EXPECT_EQ(faultsAfter(shown, a.tiled(), a.standard()).join(QStringLiteral(", ")).toStdString(), "")
                    << "the area is " << frame->mdiArea()->viewport()->width() << " x "
                    << frame->mdiArea()->viewport()->height();
            }
        }
        chooseMenuItem(QStringLiteral("mnuViewLitmap"));
        letRun(200);
    }

    // The document window whose title-bar buttons stand nearest the small
    // map.
    QMdiSubWindow* nearestTheCorner() const
    {
        QMdiSubWindow* nearest = nullptr;
        const auto key = [](const QMdiSubWindow* sw) { return std::pair(sw->y(), sw->x() + sw->width()); };
        for (QMdiSubWindow* sw : frame->mdiArea()->subWindowList())
            if (sw->isVisible() && sw->widget() && !MDI1::isToolWindowName(sw->widget()->objectName()) &&
                (!nearest || key(sw) > key(nearest)))
                nearest = sw;
        return nearest;
    }

    // With `databaseToFive` the database window stays shown with five
    // windows too; otherwise it is closed before the fifth comes.
    void runEveryCount(bool databaseToFive)
    {
        chooseMenuItem(QStringLiteral("mnuViewDB"));
        bringUpCalculationWindow();
        ASSERT_TRUE(waitUntil([] { return calcRunning == 0; }));
        letRun(300);
        checkEveryArrangement(1);
        showMainTripManager();
        checkEveryArrangement(2);
        // Its close box, in reach, closes it.
        QMdiSubWindow* tm = frame->subWindowOf(QStringLiteral("frmTrpM"));
        ASSERT_NE(tm, nullptr);
        const QPointer<QMdiSubWindow> closed(tm);
        clickTitleButton(tm, QStyle::SC_TitleBarCloseButton);
        ASSERT_TRUE(waitUntil([closed] { return !closed || !closed->isVisible(); })) << "the close box closes it";
        openTimetable(true);
        checkEveryArrangement(3);
        showMainTripManager();
        checkEveryArrangement(4);
        if (!databaseToFive) {
            chooseMenuItem(QStringLiteral("mnuViewDB"));
            ASSERT_TRUE(waitUntil([this] { return !frame->subWindowOf(QStringLiteral("frmDB"))->isVisible(); }));
        }
        insertFromFile(writeKilometreTrip());
        checkEveryArrangement(5);
        // Tiled one above the other, the window nearest the small map
        // maximises with its own button.
        chooseMenuItem(QString::fromUtf8("mnufenst\u00fcbei"));
        letRun(300);
        QMdiSubWindow* sw = nearestTheCorner();
        ASSERT_NE(sw, nullptr);
        clickTitleButton(sw, QStyle::SC_TitleBarMaxButton);
        EXPECT_TRUE(waitUntil([sw] { return sw->isMaximized(); })) << "the click maximises it";
    }
};

}  // namespace

// Every arrangement of the Window menu in the maximised frame: no document
// window goes under the small map, which keeps its corner, and every
// title-bar button stays in reach; with the small map hidden the tiled
// windows take its corner too. Tiled in two lines or one above another, the
// windows of the bottom line used to run under the small map, their close
// and maximise buttons beneath it.
TEST_F(SmallMapCornerTest, TheArrangementsInTheMaximisedFrameKeepClearOfTheSmallMap)
{
    const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
    writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
    startMaximised(trip);
    ASSERT_EQ(tripHeader.count, 2);
    runEveryCount(true);
}

// The same in a smaller frame, where the small map takes more of the area.
// The database window, shown with them, moves beside a column of title-bar
// buttons where none of its height is free of them, as with windows tiled
// one above another. (Five windows side by side stand in three lines here,
// with no room the database window's height and width could take clear of
// every button: it is closed before the fifth window comes.) The database
// and the info window used to stay over the buttons of the windows below
// the top.
TEST_F(SmallMapCornerTest, TheArrangementsInASmallFrameKeepClearOfTheSmallMap)
{
    startWithTrip(QSize(1024, 700));
    runEveryCount(false);
}

// Each arrangement of the Window menu made with the small map hidden, then
// F8 brings the small map back: it takes its corner, and the windows that
// reached into the corner are cut back out of it, in their places, so that
// no title bar and none of its buttons stands under it (of the map
// window, which may stand under its overview, the title bar alone); every other window keeps
// its place and size. The small map used to come back over the title-bar
// buttons of the windows tiled into its corner.
TEST_F(SmallMapCornerTest, F8BringsTheSmallMapBackClearOfTheArrangedWindows)
{
    startWithTrip(QSize(1024, 700));
    showMainTripManager();
    openTimetable(true);
    QMdiSubWindow* small = frame->subWindowOf(QStringLiteral("litmap"));
    ASSERT_NE(small, nullptr);
    QAction* smallMapItem = frame->action(QStringLiteral("mnuViewLitmap"));
    auto documents = [this] {
        QHash<QString, QRect> places;
        for (QMdiSubWindow* sw : frame->mdiArea()->subWindowList())
            if (sw->isVisible() && !sw->isMinimized() && sw->widget() && !MDI1::isToolWindowName(sw->widget()->objectName()))
                places.insert(sw->widget()->objectName(), sw->geometry());
        return places;
    };
    for (const WindowArrangement& a : windowArrangements) {
        SCOPED_TRACE(a.name);
        if (smallMapItem->isChecked()) {
            pressKey(QStringLiteral("F8"));
            ASSERT_TRUE(waitUntil([&] { return !smallMapItem->isChecked() && !small->isVisible(); }));
        }
        chooseMenuItem(QString::fromUtf8(a.item));
        waitUntil([this] { return !frame->resizePending(); });
        letRun(300);
        const QHash<QString, QRect> before = documents();
        ASSERT_EQ(before.size(), 4) << "the map, the trip manager, the timetable and the fuel window";

        pressKey(QStringLiteral("F8"));
        ASSERT_TRUE(waitUntil([&] { return smallMapItem->isChecked() && small->isVisible(); }));
        waitUntil([this] { return !frame->resizePending(); });
        letRun(300);
        if (const QString shots = qEnvironmentVariable("CRV_SHOT_DIR"); !shots.isEmpty())
            screenShot().save(QStringLiteral("%1/F8 after %2.png").arg(shots, QString::fromLatin1(a.name)));
        const QSize area = frame->mdiArea()->viewport()->size();
        const QRect corner = small->geometry();
        EXPECT_EQ(corner.bottomRight(), QPoint(area.width() - 1, area.height() - 1)) << "the small map in its corner";
        QStringList faults = coveredTitleButtons();
        const QHash<QString, QRect> after = documents();
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const QString& name = it.key();
            const QRect was = it.value(), now = after.value(name);
            const auto text = [](const QRect& r) {
                return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            };
            QMdiSubWindow* sw = frame->subWindowOf(name);
            const int bar = sw->contentsMargins().top();
            const bool isMap = name == QLatin1String("main");
            const QRect kept = isMap ? QRect(was.topLeft(), QSize(was.width(), bar)) : was;
            if (!kept.intersects(corner)) {
                if (now != was)
                    faults << name + QStringLiteral(" changed from ") + text(was) + QStringLiteral(" to ") + text(now);
                continue;
            }
            if (now.topLeft() != was.topLeft() || !was.contains(now))
                faults << name + QStringLiteral(" not cut back in its place: ") + text(was) + QStringLiteral(" to ") + text(now);
            const QRect keptNow = isMap ? QRect(now.topLeft(), QSize(now.width(), bar)) : now;
            if (keptNow.intersects(corner))
                faults << name + QStringLiteral(" at ") + text(now) + QStringLiteral(" under the small map");
        }
        EXPECT_EQ(faults.join(QStringLiteral(", ")).toStdString(), "") << "the small map at " << corner.x() << ","
                                                                       << corner.y();
    }
    // The window nearest the small map maximises with its own button.
    QMdiSubWindow* sw = nearestTheCorner();
    ASSERT_NE(sw, nullptr);
    clickTitleButton(sw, QStyle::SC_TitleBarMaxButton);
    EXPECT_TRUE(waitUntil([sw] { return sw->isMaximized(); })) << "the click maximises it";
}

// The calculation window shown with the document windows (the map, the
// trip manager, a timetable and, in the maximised frame, its fuel window),
// in the maximised frame and in a small one: after each arrangement of the
// Window menu no document window's caption or title-bar button stands
// under it or under another tool window. It used to stand over the
// captions of windows tiled beside it or below it, moved only off their
// buttons. (In the small frame the standard arrangement of four document
// windows leaves no room of the calculation window's size clear of every
// title bar: there it keeps off the buttons alone.)
TEST_F(SmallMapCornerTest, TheCalculationWindowLeavesTheCaptionsInView)
{
    for (const bool maximised : {true, false}) {
        SCOPED_TRACE(maximised ? "maximised frame" : "small frame");
        const QString trip = userFile(maximised ? QStringLiteral("MAXI.DAT") : QStringLiteral("SMALL.DAT"));
        writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
        if (maximised)
            startMaximised(trip);
        else
            startOnScreen(trip, QSize(1024, 700));
        showMainTripManager();
        openTimetable(maximised);
        bringUpCalculationWindow();
        ASSERT_TRUE(waitUntil([] { return calcRunning == 0; }));
        QMdiSubWindow* calc = frame->subWindowOf(QStringLiteral("frmberech"));
        ASSERT_TRUE(calc && calc->isVisible());
        for (const WindowArrangement& a : windowArrangements) {
            SCOPED_TRACE(a.name);
            chooseMenuItem(QString::fromUtf8(a.item));
            waitUntil([this] { return !frame->resizePending(); });
            letRun(300);
            if (const QString shots = qEnvironmentVariable("CRV_SHOT_DIR"); !shots.isEmpty())
                screenShot().save(QStringLiteral("%1/calc %2 %3.png")
                                      .arg(shots, QString::fromLatin1(maximised ? "maximised" : "small"),
                                           QString::fromLatin1(a.name)));
            EXPECT_TRUE(calc->isVisible());
            EXPECT_EQ((coveredCaptions() + coveredTitleButtons(true)).join(QStringLiteral(", ")).toStdString(), "");
        }
        delete frame.data();
        letRun(100);
    }
}

// With the trip manager minimised by its title-bar button, Überlappen,
// Nebeneinander and Übereinander leave it a title bar at the area's foot
// and give the map, the one window shown, the room: judged by the share of
// the window area that the screen shows in the map's sea and land colours.
// Each arrangement used to bring the trip manager back and give the map
// half the room (or, cascaded, the strip the trip manager left of it).
TEST_F(WindowArrangementTest, TheArrangementsGiveTheMapTheRoomOfAMinimisedTripManager)
{
    startWithTrip();
    showMainTripManager();
    QMdiSubWindow* tm = frame->subWindowOf(QStringLiteral("frmTrpM"));
    ASSERT_NE(tm, nullptr);
    // The share of the window area's pixels in the map's sea or land colour.
    const auto mapShare = [this] {
        const QWidget* area = frame->mdiArea()->viewport();
        const QImage shot = screenShotOf(area).convertToFormat(QImage::Format_RGB32);
        const auto rgb = [](uint32_t c) { return QColor(redOf(c), greenOf(c), blueOf(c)); };
        const QColor colours[] = {rgb(screenMapStyle.seaColor), rgb(screenMapStyle.landColor)};
        qint64 map = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                for (const QColor& m : colours)
                    if (std::abs(c.red() - m.red()) + std::abs(c.green() - m.green()) + std::abs(c.blue() - m.blue()) <= 6) {
                        ++map;
                        break;
                    }
            }
        return double(map) / double(std::max(1, shot.width() * shot.height()));
    };
    // The least share of the area the map shows: tiled, the whole area but
    // the small map's corner and its names and lines; cascaded, three
    // quarters of each side.
    const struct {
        const char* item;
        const char* name;
        double least;
    } arrangements[] = {{"mnuFenst\u00dcbla", "cascaded", 0.4},
                        {"mnuFenstNeb", "side by side", 0.6},
                        {"mnufenst\u00fcbei", "one above the other", 0.6}};
    for (const auto& a : arrangements) {
        SCOPED_TRACE(a.name);
        clickTitleButton(tm, QStyle::SC_TitleBarMinButton);
        ASSERT_TRUE(waitUntil([tm] { return tm->isMinimized(); }));
        letRun(300);
        chooseMenuItem(QString::fromUtf8(a.item));
        waitUntil([this] { return !frame->resizePending(); });
        letRun(600);
        const double share = mapShare();
        EXPECT_GE(share, a.least) << "the map shows in " << share << " of the area";
        EXPECT_TRUE(tm->isMinimized()) << "the trip manager restored";
        // The trip manager brought back for the next arrangement.
        if (tm->isMinimized()) {
            clickTitleButton(tm, QStyle::SC_TitleBarNormalButton);
            ASSERT_TRUE(waitUntil([tm] { return !tm->isMinimized(); }));
        }
        chooseMenuItem(QStringLiteral("mnufenstStand"));
        letRun(300);
    }
}

// A timetable and its fuel table open, the trip closed, then
// Standard-Anordnung from the Fenster menu: with no waypoint to show, the
// fuel table takes the upper half and the timetable the lower half, both
// seen whole, and the map window stays behind them, none of it on the
// screen. With the trip open the three share the height, the map at the
// bottom in view.
TEST_F(WindowArrangementTest, StandardArrangementAfterTheTripsCloseShowsTheTimetableAndFuelTable)
{
    startWithTrip();
    openTimetable(true);
    QMdiSubWindow* fuel = frame->subWindowOf(QStringLiteral("frmFuelC"));
    QMdiSubWindow* timetable = frame->subWindowOf(QStringLiteral("frmFpM"));
    ASSERT_TRUE(fuel && timetable);
    const QSize area = frame->mdiArea()->viewport()->size();
    // Which document window the screen shows at a point of the frame's
    // window area (its own pixels there, as it draws itself).
    auto shownAt = [this](QMdiSubWindow* sw) { return sw->isVisible() && !sw->isMinimized() ? shownShare(sw) : 0.0; };
    for (const bool tripOpen : {true, false}) {
        SCOPED_TRACE(tripOpen ? "trip open" : "trip closed");
        if (!tripOpen) {
            chooseMenuItem(QStringLiteral("mnufileClose"));
            ASSERT_TRUE(waitUntil([] { return tripHeader.count < 0; })) << "the trip closed";
            letRun(300);
        }
        chooseMenuItem(QStringLiteral("mnufenstStand"));
        letRun(500);
        const int rows = tripOpen ? 3 : 2;
        const int strip = tripOpen ? int(0.333 * area.height()) : area.height() / 2;
        EXPECT_EQ(fuel->y(), 0) << "the fuel table at the top";
        EXPECT_NEAR(timetable->y(), strip, 1) << "the timetable below it";
        EXPECT_NEAR(fuel->height(), strip, 1);
        EXPECT_NEAR(timetable->height(), strip, 1);
        EXPECT_GT(shownAt(fuel), 0.8) << "the fuel table seen";
        EXPECT_GT(shownAt(timetable), 0.8) << "the timetable seen";
        if (rows == 3) {
            EXPECT_NEAR(mapSubWindow()->y(), int(0.666 * area.height()), 1) << "the map at the bottom";
            EXPECT_GT(shownAt(mapSubWindow()), 0.8) << "the map seen";
        } else {
            EXPECT_LT(shownAt(mapSubWindow()), 0.2) << "the map behind the timetable and the fuel table";
        }
    }
}

namespace {

// The frame maximised on a laptop's screen and on the large one, a trip
// whose first waypoint has a name of 150 letters that the info window
// wraps over several lines, growing taller for it.
class LaptopWindowsTest : public WindowArrangementTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    static QString longName()
    {
        return QStringLiteral("Ansteuerungstonne Golf von Mexiko West vor dem Wartepunkt der Lotsen an der "
                              "Reede von Veracruz und dem Fahrwasser zum Containerterminal Nord");
    }

    void startMaximisedWithTrip()
    {
        const QString trip = userFile(QStringLiteral("LANG.DAT"));
        const QByteArray name = longName().toUtf8();
        writeTrip(trip, {{name.constData(), 100.f, 40.f}, {"Ost", 88.f, 33.f}});
        startMaximised(trip);
        ASSERT_EQ(tripHeader.count, 2);
        ASSERT_EQ(tripWaypoints[1].name, longName());
        info_ = qobject_cast<frmInfo*>(frame->childWindow(QStringLiteral("frmInfo")));
        ASSERT_TRUE(info_ && info_->isVisible()) << "the first start shows the info window";
    }

    // The pointer comes onto waypoint i from the sea below it; the info
    // window shows it once the frame has placed it anew.
    void pointOnWaypoint(int i)
    {
        const QPoint at = waypointPixel(i);
        ASSERT_EQ(widgetUnder(map().mapToGlobal(at)), &map()) << "waypoint " << i << " is to be seen on the map";
        pointerTo(&map(), at + QPoint(0, 40));
        pointerAlong(&map(), at + QPoint(0, 40), at, 3);
        const QString name = tripWaypoints[size_t(i)].name;
        ASSERT_TRUE(waitUntil([this, name] {
            return info_->display() == frmInfo::Display::Waypoint && info_->LblWpN->text() == name;
        })) << "the info window shows waypoint " << i;
        programTookInput();
        waitUntil([this] { return !frame->resizePending(); });
        letRun(300);
    }

    // What the user cannot use of the info window's buttons and check box:
    // a point of one where the screen shows another window, a caption not
    // seen whole in it.
    QStringList infoControlFaults(const QImage& screen) const
    {
        QStringList faults;
        const std::pair<QWidget*, QString> controls[] = {{info_->cmdB[0], info_->cmdB[0]->text()},
                                                         {info_->cmdB[1], info_->cmdB[1]->text()},
                                                         {info_->cmdHide, QString()},
                                                         {info_->chkOnlyOnMouseClick, QString()}};
        for (const auto& [w, text] : controls) {
            const QRect r = w->rect().adjusted(2, 2, -3, -3);
            for (const QPoint p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center()}) {
                QWidget* under = widgetUnder(w->mapToGlobal(p));
                if (under != w && !w->isAncestorOf(under)) {
                    faults << QStringLiteral("%1 under %2").arg(w->objectName(), under ? widgetName(under) : QStringLiteral("?"));
                    break;
                }
            }
            if (text.isEmpty())
                continue;
            const ScreenInk ink(screen, QRect(w->mapToGlobal(QPoint()), w->size()));
            QString shown = text;
            shown.remove(QLatin1Char('&'));
            const TextOnScreen found = findTextOnScreen(ink, shown, w->font(), w->logicalDpiY(), false);
            if (!found.missing.isEmpty())
                faults << QStringLiteral("'%1' not seen whole").arg(shown);
        }
        return faults;
    }

    // What is wrong with the small map on the screen: hidden, off its
    // corner, another window over it.
    QStringList smallMapFaults() const
    {
        QMdiSubWindow* small = frame->subWindowOf(QStringLiteral("litmap"));
        if (!small || !small->isVisible())
            return {QStringLiteral("the small map is not shown")};
        QStringList faults;
        const QSize area = frame->mdiArea()->viewport()->size();
        if (small->geometry().bottomRight() != QPoint(area.width() - 1, area.height() - 1))
            faults << QStringLiteral("the small map off its corner");
        if (const double share = shownShare(small); share < 0.9)
            faults << QStringLiteral("%1 of the small map seen").arg(share, 0, 'f', 2);
        return faults;
    }

    frmInfo* info_ = nullptr;
};

QString placeText(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

}  // namespace

// Fenster > Standard-Anordnung chosen with the pointer on a laptop's screen
// and on the large one, with the trip manager beside the map, and with a
// timetable and its fuel window above them, the info window grown taller
// for the long name of the waypoint under the pointer before the
// arrangement, or after it: the info window's buttons and check box are
// seen whole and take the pointer, the small map is seen whole in its
// corner, and every document window's title-bar buttons stay in reach.
// Moved down below the rows of title bars, the grown info window used to
// reach under the small map, which covered its buttons.
TEST_P(LaptopWindowsTest, TheArrangedInfoWindowKeepsItsButtonsClearOfTheSmallMap)
{
    if (ranOnItsOwnScreen(GetParam().size))
        return;
    const struct {
        const char* name;
        bool timetable;
        bool grownBefore;
    } states[] = {
        {"trip manager, the info window grown before", false, true},
        {"trip manager, the info window grown after", false, false},
        {"timetable, fuel window and trip manager, the info window grown before", true, true},
        {"timetable, fuel window and trip manager, the info window grown after", true, false},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        startMaximisedWithTrip();
        QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmInfo"));
        const int shortHeight = sw->height();
        // The long name, or the short one to begin with.
        pointOnWaypoint(state.grownBefore ? 1 : 2);
        showMainTripManager();
        if (state.timetable)
            openTimetable(true);
        chooseMenuItem(QStringLiteral("mnufenstStand"));
        waitUntil([this] { return !frame->resizePending(); });
        letRun(300);
        if (!state.grownBefore)
            pointOnWaypoint(1);
        EXPECT_GT(sw->height(), shortHeight + 30) << "the info window grew for the long name";
        const QImage screen = screenShot();
        if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
            screen.save(QStringLiteral("%1/info-arranged-%2-%3.png").arg(dir, QString::fromLatin1(GetParam().name)).arg(int(&state - states)));
        EXPECT_EQ(infoControlFaults(screen).join(QStringLiteral(", ")).toStdString(), "")
            << "the info window at " << placeText(sw->geometry()).toStdString();
        EXPECT_EQ(smallMapFaults().join(QStringLiteral(", ")).toStdString(), "");
        EXPECT_EQ(coveredTitleButtons().join(QStringLiteral(", ")).toStdString(), "");
        delete frame.data();
        letRun(100);
    }
}

// The trip manager maximised with its title-bar button, then the map
// brought back from the Fenster menu, all with the pointer: the map comes
// maximised in front, the trip manager restored behind it, and the small
// map and the info window, hidden beside the maximised trip manager with
// their View ticks kept, stand on the screen again over the map, which
// keeps the keyboard; the frame's title bar reads the map's name where it
// read the trip manager's. The map used to come up beside the still maximised trip
// manager, the small map and the info window hidden and unticked, and the
// title bar named the trip manager.
TEST_P(LaptopWindowsTest, TheMapBroughtBackOverAMaximisedTripManagerTakesItsPlace)
{
    if (ranOnItsOwnScreen(GetParam().size))
        return;
    startMaximisedWithTrip();
    showMainTripManager();
    QMdiSubWindow* tm = frame->subWindowOf(QStringLiteral("frmTrpM"));
    QMdiSubWindow* mapWindow = mapSubWindow();
    QMdiSubWindow* small = frame->subWindowOf(QStringLiteral("litmap"));
    QMdiSubWindow* info = frame->subWindowOf(QStringLiteral("frmInfo"));
    ASSERT_TRUE(tm && small && info);
    // The title bar as the window manager draws it, read on the screen.
    const auto titleOnScreen = [this](const QString& title) {
        const QRect room = frameTitleRoom(frame);
        if (room.isEmpty())
            return QStringLiteral("no title bar");
        // The window manager's title font here (its Arial, 8 pt), in
        // either weight.
        const ScreenInk ink(screenShot(), room);
        QString missing;
        for (const bool bold : {false, true}) {
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPointSize(8);
            font.setBold(bold);
            missing = findTextOnScreen(ink, title, font, frame->logicalDpiY(), false).missing;
            if (missing.isEmpty())
                break;
        }
        return missing;
    };
    const auto ticks = [this] {
        return std::pair(frame->action(QStringLiteral("mnuViewLitmap"))->isChecked(),
                         frame->action(QStringLiteral("mnuViewInfo"))->isChecked());
    };

    clickTitleButton(tm, QStyle::SC_TitleBarMaxButton);
    ASSERT_TRUE(waitUntil([tm] { return tm->isMaximized(); }));
    EXPECT_TRUE(waitUntil([&] { return !small->isVisible() && !info->isVisible(); }))
        << "the maximised trip manager hides the small map and the info window";
    EXPECT_EQ(ticks(), std::pair(true, true)) << "their View ticks stay";
    const QString tripManagerTitle = QStringLiteral("Corvanta v40 - [") + tm->windowTitle() + QLatin1Char(']');
    EXPECT_TRUE(waitUntil([&] { return titleOnScreen(tripManagerTitle).isEmpty(); }))
        << "the title bar does not read '" << tripManagerTitle.toStdString() << "': "
        << titleOnScreen(tripManagerTitle).toStdString();

    chooseMenuItem(QStringLiteral("mnuFenstK"));
    EXPECT_TRUE(waitUntil([&] { return mapWindow->isMaximized() && !tm->isMaximized(); }))
        << "the map maximised " << mapWindow->isMaximized() << ", the trip manager maximised " << tm->isMaximized();
    waitUntil([this] { return !frame->resizePending(); });
    letRun(500);
    if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
        screenShot().save(QStringLiteral("%1/map-back-%2.png").arg(dir, QString::fromLatin1(GetParam().name)));
    EXPECT_EQ(ticks(), std::pair(true, true)) << "the View ticks of the small map and the info window";
    EXPECT_EQ(smallMapFaults().join(QStringLiteral(", ")).toStdString(), "");
    EXPECT_TRUE(info->isVisible() && shownShare(info) > 0.9) << "the info window is not seen over the map";
    EXPECT_GT(shownShare(mapWindow->widget()), 0.5) << "the map is not seen";
    EXPECT_TRUE(waitUntil([&] {
        QWidget* keys = QApplication::focusWidget();
        return frame->mdiArea()->activeSubWindow() == mapWindow && keys && mapWindow->isAncestorOf(keys);
    })) << "the keyboard is not with the map";
    const QString mapTitle = QStringLiteral("Corvanta v40 - [") + mapWindow->windowTitle() + QLatin1Char(']');
    EXPECT_TRUE(waitUntil([&] { return titleOnScreen(mapTitle).isEmpty(); }))
        << "the title bar does not read '" << mapTitle.toStdString() << "' but '" << frame->windowTitle().toStdString()
        << "'";

    // The trip manager brought back the same way takes the maximised state
    // again, and hides the two once more, their ticks kept.
    chooseMenuItem(QStringLiteral("mnuFenst1"));
    EXPECT_TRUE(waitUntil([&] { return tm->isMaximized() && !mapWindow->isMaximized(); }));
    EXPECT_TRUE(waitUntil([&] { return !small->isVisible() && !info->isVisible(); }));
    EXPECT_EQ(ticks(), std::pair(true, true));
    EXPECT_TRUE(waitUntil([&] { return titleOnScreen(tripManagerTitle).isEmpty(); }))
        << "the title bar reads '" << frame->windowTitle().toStdString() << "'";
}

// Fenster > Nebeneinander and Übereinander chosen with the pointer on a
// laptop's screen and on the large one, with the map and the trip manager,
// then with a timetable and its fuel window as well, the small map shown:
// the tiled windows and the small map cover the whole window area, none of
// the frame's grey background to be seen between them, and the small map
// stands whole in its corner. Side by side, the trip manager used to stand
// in the small map's column, cut short above it, with the frame's grey
// left bare beneath it.
TEST_P(LaptopWindowsTest, TiledWindowsFillTheAreaBesideTheSmallMap)
{
    if (ranOnItsOwnScreen(GetParam().size))
        return;
    startMaximisedWithTrip();
    const QColor grey = frame->mdiArea()->background().color();
    // The share of the window area where the screen shows the frame's grey
    // over a patch of 4 x 4 pixels (no window draws so much of it).
    const auto bareShare = [this, grey] {
        const QImage shot = screenShotOf(frame->mdiArea()->viewport()).convertToFormat(QImage::Format_RGB32);
        const QRgb bare = grey.rgb();
        int patches = 0, bareOnes = 0;
        for (int y = 0; y + 4 <= shot.height(); y += 2)
            for (int x = 0; x + 4 <= shot.width(); x += 2) {
                ++patches;
                bool all = true;
                for (int dy = 0; dy < 4 && all; ++dy)
                    for (int dx = 0; dx < 4 && all; ++dx)
                        all = (shot.pixel(x + dx, y + dy) & 0xffffff) == (bare & 0xffffff);
                bareOnes += all;
            }
        return double(bareOnes) / std::max(1, patches);
    };
    const WindowArrangement tilings[] = {windowArrangements[2], windowArrangements[3]};
    for (const bool timetable : {false, true}) {
        if (timetable)
            openTimetable(true);
        else
            showMainTripManager();
        for (const WindowArrangement& a : tilings) {
            SCOPED_TRACE(std::string(a.name) + (timetable ? ", four windows" : ", the map and the trip manager"));
            chooseMenuItem(QString::fromUtf8(a.item));
            waitUntil([this] { return !frame->resizePending(); });
            letRun(300);
            if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
                screenShot().save(QStringLiteral("%1/tiled-%2-%3-%4.png")
                                      .arg(dir, QString::fromLatin1(GetParam().name), QString::fromLatin1(a.name))
                                      .arg(int(timetable)));
            QStringList places;
            for (QMdiSubWindow* sw : frame->mdiArea()->subWindowList())
                if (sw->isVisible() && sw->widget())
                    places << sw->widget()->objectName() + QLatin1Char(' ') + placeText(sw->geometry());
            EXPECT_EQ(bareShare(), 0.0) << "the frame's grey between the windows: "
                                         << places.join(QStringLiteral(", ")).toStdString();
            EXPECT_EQ(smallMapFaults().join(QStringLiteral(", ")).toStdString(), "");
            EXPECT_EQ(coveredTitleButtons().join(QStringLiteral(", ")).toStdString(), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screen, LaptopWindowsTest, ::testing::ValuesIn(laptopAndLargeScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.name); });
