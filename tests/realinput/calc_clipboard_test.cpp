// The waypoint clipboard around a route calculation that inserts its
// warning and dead points, as a user sees it through the X server: rows
// copied in the trip manager stay on the clipboard, and the trip manager's
// status bar counts them throughout.
#include "calc_run_fixture.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QHeaderView>
#include <QPushButton>
#include <cmath>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class CalcClipboardTest : public CalcRunFixture {};

}  // namespace

// Two rows copied in the trip manager, then a run that inserts its warning
// and its dead point: the clipboard is lent to each insertion and given
// back, and the status panel counts the two rows it holds during each pause
// and after the run (it used to count the one point lent, until the next
// click in the grid); the clipboard holds the two rows copied.
TEST_F(CalcClipboardTest, TheTripManagerCountsTheRowsTheClipboardHoldsAroundARun)
{
    // 50 legs of 2 degrees along 40 degrees north; the fuel on board runs
    // below its limit (300 of 1000 t) half way.
    std::vector<TripPoint> points;
    for (int i = 0; i < 51; ++i)
        points.push_back({i % 2 ? "Ost" : "West", i % 2 ? 10.f : 12.f, 40.f});
    const double tripSm = 50 * 2 * 60 * std::cos(40 * M_PI / 180);
    const QString path = userFile(QStringLiteral("ATLANTIK.DAT"));
    writeTrip(path, points);
    startOnScreen(path);
    chooseMenuItem(QStringLiteral("mnuViewTm"));
    frmTrpM* tm = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (tm = programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::MainTrip))) && tm->isVisible();
    }));
    TripStatusBar* status = tm->statusPanels();
    // Rows 2 and 3 marked by a click on each number cell, then Ctrl+C.
    QHeaderView* numbers = tm->grid()->verticalHeader();
    for (int row : {2, 3})
        clickAt(numbers->viewport(), QPoint(numbers->width() / 2, numbers->sectionViewportPosition(row - 1) +
                                                                       numbers->sectionSize(row - 1) / 2));
    ASSERT_TRUE(waitUntil([status] { return status->panelText(3) == QStringLiteral("2"); })) << "two rows marked";
    pressKey(QStringLiteral("ctrl+c"));
    ASSERT_TRUE(waitUntil([status] { return status->panelText(5) == QStringLiteral("2"); })) << "two rows copied";
    const std::vector<TripWaypoint> copied(wpClipboard.begin(), wpClipboard.begin() + 2);

    const QString rate = QString::number(std::round(700 / (tripSm * 0.5) * 1000) / 1000);
    frmberech& calc = prepareRun([rate](frmBerechnOpt& d) {
        typeFuelLimit(d, QStringLiteral("1000"), QStringLiteral("300"), rate, QStringLiteral("1"));
    });
    for (const int kind : {int(WarningPoint), int(DeadPoint)}) {
        SCOPED_TRACE(kind);
        const int before = tripHeader.count;
        press(calc.cmdStart());
        ASSERT_TRUE(waitUntil([&] { return !calc.stepping(); }, 60000));
        ASSERT_TRUE(calc.runActive()) << "the run pauses at its point";
        ASSERT_EQ(tripHeader.count, before + 1);
        EXPECT_EQ(wpClipboardUBound, 1);
        EXPECT_EQ(status->panelText(5).toStdString(), "2") << "during the pause";
    }
    press(calc.cmdStart());
    ASSERT_TRUE(waitUntil([&] { return !calc.runActive(); }, 60000));
    EXPECT_EQ(status->panelText(5).toStdString(), "2") << "after the run";
    ASSERT_EQ(wpClipboardUBound, 1);
    for (int k = 0; k < 2; ++k)
        EXPECT_TRUE(wpClipboard[size_t(k)] == copied[size_t(k)]) << k;
    tripHeader.modified = false;
}
