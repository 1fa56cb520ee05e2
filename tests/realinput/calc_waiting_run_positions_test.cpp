// A run that waits, at its warning point or in the stop mode after one
// step, and the user's ways of moving a waypoint of the trip it steps along,
// through the X server: a position cell of the trip manager double-clicked
// and typed into, the Space key on a position cell, a double click on the
// row's number (the waypoint dialog), and the waypoint dragged on the map.
// Each is refused while the run is on (no editor, no dialog, no drag, the
// main window's status bar says that the calculation runs) and the
// waypoint stays where the run found it, so that the run goes on to its end
// with every leg right (checked against an independent geodesic library on
// the program's sphere). The name cell still opens; once the run has ended
// the position cells open again. Berechnen > Weiter Rechnen, which sets up
// a new run from the last leg, is greyed while the run waits.
#include "calc_voyage_fixture.h"
#include "real_input.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "map/ui/map_window.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "tripmanager/trip_cell_edit.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/trip_grid_model.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class CalcWaitingRunPositionsTest : public CalcVoyageFixture {
protected:
    QLineEdit* cellEditor(frmTrpM* tm) const { return tm->findChild<QLineEdit*>(QStringLiteral("txtEd")); }

    // The centre of a cell of the trip manager's grid, scrolled into view.
    static QPoint cellCentre(frmTrpM* tm, int row, TripGridColumn column)
    {
        QTableView* g = tm->grid();
        const QModelIndex index = tm->model()->index(row - 1, int(column));
        g->scrollTo(index);
        return g->visualRect(index).center();
    }

    // The calculation window moved by its title bar off the trip manager's
    // cells and the voyage on the map, over southern Africa.
    void moveCalculationAside()
    {
        dragByTitle(frame->subWindowOf(QStringLiteral("frmberech")), QPoint(560, 420));
    }

    // Nothing stands over point `at` of `w`.
    static bool inSight(QWidget* w, QPoint at) { return widgetUnder(w->mapToGlobal(at)) == w; }

    // Keyboard and pointer into the trip manager, on one of its cells.
    void clickCell(frmTrpM* tm, int row, TripGridColumn column)
    {
        clickAt(tm->grid()->viewport(), cellCentre(tm, row, column));
        ASSERT_TRUE(waitUntil([tm] { return serverKeyboardIn(tm->grid()); }));
    }

    // Every way of moving waypoint `row` refused while the run waits: the
    // trip keeps every position, and the run still waits.
    void expectMovingRefused(frmTrpM* tm, frmberech& calc, int row)
    {
        const std::vector<std::pair<float, float>> before = positions();
        for (const TripGridColumn column : {TripGridColumn::Lon, TripGridColumn::Lat}) {
            SCOPED_TRACE(column == TripGridColumn::Lon ? "the longitude cell" : "the latitude cell");
            {
                SCOPED_TRACE("double click, a figure typed and Enter");
                frame->statusPanel(1)->clear();
                const QPoint at = cellCentre(tm, row, column);
                ASSERT_TRUE(inSight(tm->grid()->viewport(), at));
                doubleClickAt(tm->grid()->viewport(), at);
                letRun(300);
                EXPECT_FALSE(cellEditor(tm)->isVisible()) << "the editor opened";
                EXPECT_EQ(statusText(1).toStdString(), "Berechnung läuft...") << "the status bar says why";
                for (const char* key : {"1", "2", "Return"})
                    pressKey(QString::fromLatin1(key));
                letRun(200);
                EXPECT_TRUE(modalTitle().isEmpty()) << modalTitle().toStdString();
                EXPECT_EQ(positions(), before);
            }
            {
                SCOPED_TRACE("Space");
                clickCell(tm, row, column);
                pressKey(QStringLiteral("space"));
                letRun(300);
                EXPECT_FALSE(cellEditor(tm)->isVisible()) << "the editor opened";
                pressKey(QStringLiteral("Escape"));
            }
        }
        {
            SCOPED_TRACE("double click on the row's number: the waypoint dialog");
            const std::shared_ptr<QString> dialog = answerWaypointDialog(false);
            QHeaderView* numbers = tm->grid()->verticalHeader();
            const QPoint at(numbers->width() / 2,
                            numbers->sectionViewportPosition(row - 1) + numbers->sectionSize(row - 1) / 2);
            ASSERT_TRUE(inSight(numbers->viewport(), at));
            doubleClickAt(numbers->viewport(), at);
            letRun(500);
            EXPECT_TRUE(dialog->isEmpty()) << "the dialog opened: " << dialog->toStdString();
            EXPECT_EQ(positions(), before);
        }
        {
            SCOPED_TRACE("the waypoint dragged on the map");
            QMdiSubWindow* sw = mapSubWindow();
            clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarLabel).center());
            ASSERT_TRUE(waitUntil([this] { return map().hasFocus(); }));
            const QPoint at = waypointPixel(row);
            ASSERT_TRUE(inSight(&map(), at)) << "the waypoint is in sight";
            clickAt(&map(), at);
            ASSERT_TRUE(waitUntil([row] { return selection[1] == row; })) << "the waypoint is the current one";
            pointerTo(&map(), at + QPoint(1, 0));
            buttonDown(1);
            pointerAlong(&map(), at + QPoint(1, 0), at + QPoint(60, 40), 4);
            letRun(200);
            EXPECT_EQ(wpDragActive, 0) << "the waypoint follows the pointer";
            buttonUp(1);
            letRun(300);
            // Whatever the press started, a right click ends it.
            if (wpDragActive != 0)
                clickAt(&map(), at + QPoint(60, 40), 3);
            EXPECT_EQ(positions(), before);
        }
        {
            // Continuing from the last leg (a new set-up that cuts the track
            // back and takes warning points out) is for a run that is over:
            // drawn greyed, and no settings come up.
            SCOPED_TRACE("Berechnen > Weiter Rechnen");
            auto asked = std::make_shared<bool>(false);
            whenModal([](QWidget* w) { return qobject_cast<frmBerechnOpt*>(w) != nullptr; },
                      [asked](QWidget* w) {
                          *asked = true;
                          QPushButton* cancel = static_cast<frmBerechnOpt*>(w)->cmdAbbrechen;
                          clickAt(cancel, cancel->rect().center());
                      });
            const int track = calcTrackCount;
            EXPECT_FALSE(chooseNestedItem(QStringLiteral("mnuBerechWeiter"))) << "drawn enabled";
            letRun(300);
            EXPECT_FALSE(*asked) << "the settings came up";
            EXPECT_EQ(calcTrackCount, track);
            EXPECT_EQ(positions(), before);
        }
        EXPECT_TRUE(calc.runActive() && !calc.stepping()) << "the run waits";
    }

    // The name cell opens its editor under a run; Escape closes it.
    void expectNameOpens(frmTrpM* tm, int row)
    {
        QTableView* names = tm->grid()->frozenView();
        const QPoint at = names->visualRect(tm->model()->index(row - 1, int(TripGridColumn::Name))).center();
        ASSERT_TRUE(inSight(names->viewport(), at));
        doubleClickAt(names->viewport(), at);
        EXPECT_TRUE(waitUntil([this, tm] { return cellEditor(tm)->isVisible(); })) << "the name's editor";
        pressKey(QStringLiteral("Escape"));
        EXPECT_TRUE(waitUntil([this, tm] { return !cellEditor(tm)->isVisible(); }));
    }

    // Once the run is over the position cells open again.
    void expectPositionOpens(frmTrpM* tm, int row)
    {
        const QPoint at = cellCentre(tm, row, TripGridColumn::Lat);
        ASSERT_TRUE(inSight(tm->grid()->viewport(), at));
        doubleClickAt(tm->grid()->viewport(), at);
        EXPECT_TRUE(waitUntil([this, tm] { return cellEditor(tm)->isVisible(); })) << "the latitude's editor";
        pressKey(QStringLiteral("Escape"));
        EXPECT_TRUE(waitUntil([this, tm] { return !cellEditor(tm)->isVisible(); }));
    }

    static std::vector<std::pair<float, float>> positions()
    {
        std::vector<std::pair<float, float>> p;
        for (int i = 1; i <= tripHeader.count; ++i)
            p.emplace_back(tripWaypoints[size_t(i)].lon, tripWaypoints[size_t(i)].lat);
        return p;
    }
};

}  // namespace

// Waiting at its warning point between Djibouti and Salalah: Salalah, the
// end of the leg the run goes on with, keeps its position whichever way the
// user tries to move it; the run then ends with every leg right.
TEST_F(CalcWaitingRunPositionsTest, AtTheWarningPointNoWaypointMoves)
{
    startOnVoyage();
    frmTrpM* tm = showMainTripManager();
    ASSERT_NE(tm, nullptr);
    frmberech& calc = runToTheWarningPoint();
    ASSERT_EQ(tripWaypoints[6].name.toStdString(), "Salalah");
    moveCalculationAside();

    expectMovingRefused(tm, calc, 6);
    expectNameOpens(tm, 6);

    press(calc.cmdStart());
    ASSERT_TRUE(waitUntil([&calc] { return !calc.runActive(); }, 60000));
    expectPositionOpens(tm, 6);
    EXPECT_TRUE(chooseNestedItem(QStringLiteral("mnuBerechResetWarnP")));
    expectEveryLegRight();
    tripHeader.modified = false;
}

// In the stop mode the run waits after its first step, on its way from
// Piraeus to Suez: Suez, the end of that leg, keeps its position; with the
// stop mode off again the run ends with every leg right.
TEST_F(CalcWaitingRunPositionsTest, InTheStopModeNoWaypointMoves)
{
    startOnVoyage();
    frmTrpM* tm = showMainTripManager();
    ASSERT_NE(tm, nullptr);
    frmberech& calc = prepareRun();
    moveCalculationAside();
    clickAt(&calc, backgroundOf(&calc));
    ASSERT_TRUE(waitUntil([&calc] { return serverKeyboardIn(&calc); }));
    pressKey(QStringLiteral("F11"));
    ASSERT_TRUE(waitUntil([] { return calcSettings.stopMode != 0; })) << "the stop mode on";
    press(calc.cmdStart());
    ASSERT_TRUE(waitUntil([&calc] { return calc.runActive() && !calc.stepping() && calcTrackCount >= 1; }));
    ASSERT_EQ(tripHeader.count, 6);

    expectMovingRefused(tm, calc, 2);
    expectNameOpens(tm, 2);

    clickAt(&calc, backgroundOf(&calc));
    ASSERT_TRUE(waitUntil([&calc] { return serverKeyboardIn(&calc); }));
    pressKey(QStringLiteral("F11"));
    ASSERT_TRUE(waitUntil([] { return calcSettings.stopMode == 0; })) << "the stop mode off";
    press(calc.cmdStart());
    ASSERT_TRUE(waitUntil([&calc] { return !calc.runActive(); }, 60000));
    expectPositionOpens(tm, 2);
    expectEveryLegRight();
    tripHeader.modified = false;
}

// Waiting at its warning point, with Salalah's name open in its editor,
// Berechnen > Warn-Positionen zurücksetzen takes the warning point out and
// the rows behind it move up: the editor, which stood over a row that now
// holds another waypoint, closes, and what is typed then is written into
// no waypoint. It used to stay over the row, and Enter renamed Jebel Ali.
TEST_F(CalcWaitingRunPositionsTest, ANameOpenWhenTheWarningPointGoesIsWrittenIntoNoOtherWaypoint)
{
    startOnVoyage();
    frmTrpM* tm = showMainTripManager();
    ASSERT_NE(tm, nullptr);
    frmberech& calc = runToTheWarningPoint();
    moveCalculationAside();
    QTableView* names = tm->grid()->frozenView();
    const QPoint at = names->visualRect(tm->model()->index(5, int(TripGridColumn::Name))).center();
    ASSERT_TRUE(inSight(names->viewport(), at));
    doubleClickAt(names->viewport(), at);
    ASSERT_TRUE(waitUntil([this, tm] { return cellEditor(tm)->isVisible(); }));
    ASSERT_EQ(cellEditor(tm)->text().toStdString(), "Salalah");

    EXPECT_TRUE(chooseNestedItem(QStringLiteral("mnuBerechResetWarnP")));
    ASSERT_EQ(tripHeader.count, 6);
    xdotool({QStringLiteral("type"), QStringLiteral("Mukalla")});
    pressKey(QStringLiteral("Return"));
    letRun(300);
    EXPECT_TRUE(modalTitle().isEmpty()) << modalTitle().toStdString();
    QStringList expected, shown;
    for (const TripPoint& p : voyage())
        expected << QString::fromUtf8(p.name);
    for (const QString& name : rowNames())
        shown << name;
    EXPECT_EQ(shown.join(QStringLiteral(", ")).toStdString(), expected.join(QStringLiteral(", ")).toStdString());
    EXPECT_TRUE(calc.runActive() && !calc.stepping()) << "the run waits";

    press(calc.cmdStart());
    ASSERT_TRUE(waitUntil([&calc] { return !calc.runActive(); }, 60000));
    expectEveryLegRight();
    tripHeader.modified = false;
}
