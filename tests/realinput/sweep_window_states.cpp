// The window states the sweep runs in, each reached and brought back as a
// user does.
#include "command_sweep.h"
#include "real_input.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/ui/frmAbf.h"
#include "fuel/ui/frmFuelC.h"
#include "printing/ui/flex_grid_view.h"
#include "timetable/ui/frmFpM.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include <cstdio>

using namespace crv;

namespace crvtest {

void CommandSweepTest::clickRowNumber(frmTrpM& tm, int row)
{
    QHeaderView* h = tm.grid()->verticalHeader();
    clickAt(h->viewport(), QPoint(h->width() / 2, h->sectionViewportPosition(row - 1) + h->sectionSize(row - 1) / 2));
}

State CommandSweepTest::insertTripManagerState(const QString& file)
{
    auto insertFrom = [this, file] {
        scripted().push(file);
        choose(QStringLiteral("mnuBearbEinfD"));
        EXPECT_TRUE(waitUntil([this] {
            return frame->activeDocumentName() == QLatin1String("insertTripManager") && modalTitle().isEmpty();
        }));
        letRun(150);
    };
    insertFrom();
    State st = documentState(QStringLiteral("insert-from trip manager"), OnTop::InsertTripManager, QStringLiteral("mnufenst2"),
                             QStringLiteral("insertTripManager"));
    st.rebuild = [this, insertFrom] {
        // Its manager in front, the changed trip given up without saving:
        // the question its manager asks as it closes is answered No, while
        // the insertion is under way, however long a loaded machine takes.
        chooseMenuItem(QStringLiteral("mnufenst2"));
        auto underWay = std::make_shared<bool>(true);
        whenModal([underWay](QWidget* w) { return *underWay && qobject_cast<frmAbf*>(w) != nullptr; },
                  [](QWidget* w) {
                      QPushButton* no = static_cast<frmAbf*>(w)->cmdF[1];
                      clickAt(no, no->rect().center());
                  },
                  60000);
        insertFrom();
        *underWay = false;
    };
    return st;
}

frmTrpM& CommandSweepTest::openTripManagerByMenu()
{
    chooseMenuItem(QStringLiteral("mnuViewTm"));
    EXPECT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QLatin1String("frmTrpM"); }));
    auto* tm = qobject_cast<frmTrpM*>(frame->childWindow(QStringLiteral("frmTrpM")));
    if (!tm)
        std::abort();
    letRun(100);
    return *tm;
}

State CommandSweepTest::mapState()
{
    State st;
    st.name = QStringLiteral("map");
    st.onTop = OnTop::Map;
    // Fenster > Karte, then a click on the current waypoint gives the map
    // the keyboard.
    st.reassert = [this] {
        if (frame->activeDocumentName() != QLatin1String("main"))
            chooseMenuItem(QStringLiteral("mnuFenstK"));
        if (selectionCount >= 1 && !map().hasFocus() && flatMapView != 0)
            clickInto(&map(), waypointPixel(selection[1]));
        else if (!map().hasFocus())
            clickTitleBar(QStringLiteral("main"));
    };
    st.popupRoot = QStringLiteral("pk");
    st.openPopup = [this] { openPopupAt(&map(), openSeaOnMap()); };
    return st;
}

State CommandSweepTest::plainMapState(const QString& name)
{
    State st = mapState();
    st.name = name;
    st.reassert = [this] {
        if (frame->activeDocumentName() != QLatin1String("main"))
            chooseMenuItem(QStringLiteral("mnuFenstK"));
        if (!map().hasFocus())
            clickTitleBar(QStringLiteral("main"));
    };
    st.openPopup = [this] { openPopupAt(&map(), QPoint(map().width() / 2, map().height() / 3)); };
    return st;
}

State CommandSweepTest::documentState(const QString& name, OnTop onTop, const QString& windowItem, const QString& window)
{
    State st;
    st.name = name;
    st.onTop = onTop;
    st.window = window;
    // Its Window menu item brings it in front again; where it stands in
    // front without the keyboard, a click on its title bar gives it that.
    st.reassert = [this, windowItem, window] {
        if (frame->activeDocumentName() != window)
            chooseMenuItem(windowItem);
        if (look(*frame, documentLog_).focus != window)
            clickTitleBar(window);
    };
    const bool table = onTop == OnTop::Timetable || onTop == OnTop::Fuel;
    st.popupRoot = table ? QStringLiteral("pk1") : QStringLiteral("pk");
    st.openPopup = table ? gridPopup(window) : tripManagerPopup(window);
    return st;
}

State CommandSweepTest::tripManagerState()
{
    return documentState(QStringLiteral("trip manager"), OnTop::TripManager, QStringLiteral("mnuFenst1"), QStringLiteral("frmTrpM"));
}

// A point of the map that the user sees, away from the waypoints and from
// the map's scrolling border: open sea north of the islands while the map
// shows it, else the first such point of the window (an arrangement may
// have made the map smaller or put a window over that part).
QPoint CommandSweepTest::openSeaOnMap()
{
    auto free = [this](QPoint p) {
        // Clear of the border where a press scrolls the map.
        if (!map().rect().adjusted(40, 40, -40, -40).contains(p))
            return false;
        if (widgetUnder(map().mapToGlobal(p)) != &map())
            return false;
        for (int i = 1; i <= tripHeader.count; ++i)
            if ((waypointPixel(i) - p).manhattanLength() < 40)
                return false;
        return true;
    };
    const QPoint sea = mapPixel(-6.5f, 54.3f);
    if (free(sea))
        return sea;
    for (int y = 30; y < map().height(); y += 25)
        for (int x = 30; x < map().width(); x += 25)
            if (free(QPoint(x, y)))
                return QPoint(x, y);
    return sea;
}

namespace {

// A point of a widget that the user sees (no window over it), near `at`
// where that one is covered.
QPoint seenPointOf(QWidget* w, QPoint at)
{
    auto seen = [w](QPoint p) {
        QWidget* under = widgetUnder(w->mapToGlobal(p));
        return under && (under == w || w->isAncestorOf(under));
    };
    if (seen(at))
        return at;
    for (int y = at.y() % 20 + 4; y < w->height() - 4; y += 20)
        for (int x = 10; x < w->width() - 10; x += 30)
            if (seen(QPoint(x, y)))
                return QPoint(x, y);
    return at;
}

}  // namespace

std::function<void()> CommandSweepTest::tripManagerPopup(const QString& window)
{
    return [this, window] {
        auto* tm = qobject_cast<frmTrpM*>(frame->childWindow(window));
        if (!tm) {
            ADD_FAILURE() << "no trip manager " << window.toStdString() << " for its popup";
            return;
        }
        // On the current row, so that opening the popup moves nothing.
        QTableView* g = tm->grid();
        const int row = g->currentIndex().isValid() ? g->currentIndex().row() : 1;
        openPopupAt(g->viewport(), seenPointOf(g->viewport(), g->visualRect(g->model()->index(row, 3)).center()));
    };
}

std::function<void()> CommandSweepTest::gridPopup(const QString& window)
{
    return [this, window] {
        FlexGridView* g = nullptr;
        if (auto* w = qobject_cast<frmFpM*>(frame->childWindow(window)))
            g = w->grid();
        else if (auto* w = qobject_cast<frmFuelC*>(frame->childWindow(window)))
            g = w->grid();
        if (g)
            openPopupAt(g->viewport(), seenPointOf(g->viewport(), g->viewport()->rect().center()));
    };
}

void CommandSweepTest::choose(const QString& item)
{
    State none;
    choosePopupItem(none, item);
}

void CommandSweepTest::choosePopupItem(const State& st, const QString& item)
{
    QAction* a = frame->action(item);
    ASSERT_NE(a, nullptr);
    QString t;
    bool enabled = false;
    ASSERT_TRUE(openTo(a, st, &t, &enabled)) << item.toStdString() << ": " << t.toStdString();
    ASSERT_TRUE(enabled) << item.toStdString();
    QMenu* holder = menuChain(a).back();
    clickAt(holder, holder->actionGeometry(a).center());
    letRun(200);
}

State CommandSweepTest::timetableState(const QString& name)
{
    return documentState(name, OnTop::Timetable, QStringLiteral("mnufenst3"), QStringLiteral("frmFpM"));
}

State CommandSweepTest::fuelState(const QString& name)
{
    return documentState(name, OnTop::Fuel, QStringLiteral("mnuFenst4"), QStringLiteral("frmFuelC"));
}

State CommandSweepTest::toolState(const QString& name, const QString& window, const std::function<void()>& clickIntoIt)
{
    State st;
    st.name = name;
    st.onTop = OnTop::ToolWindow;
    st.tool = window;
    st.reassert = clickIntoIt;
    st.lost = [this, window] {
        QWidget* w = frame->childWindow(window);
        return !w || !w->isVisible();
    };
    return st;
}

}  // namespace crvtest
