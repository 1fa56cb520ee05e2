// A seeded random run of what a user does in the two trip managers of the
// frame: marking by number cells, "+" and "-", Shift ranges, mark and unmark
// all, cell edits with any text, the row filters, delete, cut, copy, paste
// and reverse with every answer to their questions, on trips of 0, 1, 2 and
// 500 waypoints. After every step the table has one row per waypoint (one for
// an empty trip), each row's number is its index, status panel 3 counts the
// marks, the clipboard holds only unmarked and unhidden records and the trip
// stays within the limit.
#include "frame_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "frame/ui/trip_manager_windows.h"
#include "testsupport.h"
#include "trip_fixture.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/trip_grid_rows.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <random>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

namespace {

// Checks what must hold after every step; the first failure is enough.
void expectSound(const frmTrpM& tm)
{
    const DocumentHeader& h = tm.header();
    const std::vector<TripWaypoint>& w = tm.waypoints();
    ASSERT_GE(h.count, 0);
    ASSERT_LE(h.count, maxTripWaypoints);
    ASSERT_GT(w.size(), size_t(h.count));
    const TripGridModel& model = *tm.model();
    ASSERT_EQ(model.rowCount(), std::max<int>(1, h.count));
    for (int i = 1; i <= h.count; ++i) {
        ASSERT_EQ(w[size_t(i)].number, i);
        ASSERT_EQ(model.headerData(i - 1, Qt::Vertical).toString(), QString::number(i));
    }
    ASSERT_EQ(tm.statusPanels()->panelText(3), QString::number(countMarked(h, w)));
    ASSERT_EQ(int(wpClipboard.size()), wpClipboardUBound + 1);
    for (const TripWaypoint& c : wpClipboard) {
        ASSERT_FALSE(c.selected);
        ASSERT_FALSE(c.hidden);
    }
}

// A point inside a row's number cell, after scrolling the row into view.
QPoint numberCell(frmTrpM& tm, int row)
{
    TripGridView* grid = tm.grid();
    grid->scrollTo(tm.model()->index(row - 1, int(TripGridColumn::Name)));
    return {grid->verticalHeader()->width() / 2, grid->rowViewportPosition(row - 1) + grid->rowHeight(row - 1) / 2};
}

TEST_F(FrameTest, RandomUseOfBothTripManagersKeepsTableStatusAndTripInStep)
{
    MDI1& f = start();
    QApplication::setActiveWindow(&f);
    std::mt19937 rng(1406);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const QString texts[] = {QStringLiteral("12"),    QStringLiteral("-3,5"), QStringLiteral("abc"),
                             QStringLiteral("181"),   QStringLiteral("2/10"), QStringLiteral("nan"),
                             QStringLiteral("1e5"),   QString(),              QStringLiteral("5.75"),
                             QStringLiteral("Zeebrugge+Z"), QStringLiteral("/5"), QStringLiteral("14,25")};
    int commands = 0, marksSeen = 0;
    for (int size : {0, 1, 2, 500}) {
        for (TripGridRole role : {TripGridRole::MainTrip, TripGridRole::InsertFromTrip}) {
            SCOPED_TRACE(testing::Message() << size << (role == TripGridRole::MainTrip ? " main" : " insert-from"));
            crvtest::makeNamedTrip(tripHeader, tripWaypoints, size, homeFile("KIEL.DAT"));
            crvtest::makeNamedTrip(insertTripHeader, insertTripWaypoints, size, homeFile("OSLO.DAT"));
            wpClipboard.clear();
            wpClipboardUBound = -1;
            frmTrpM* tm = openTripManager(f, role);
            ASSERT_NE(tm, nullptr);
            tm->tabRefr(false, false);
            f.mdiArea()->setActiveSubWindow(f.subWindowOf(tm->objectName()));
            TripGridView* grid = tm->grid();
            grid->setFocus();
            QApplication::processEvents();
            auto* editor = tm->findChild<QLineEdit*>(QStringLiteral("txtEd"));
            ASSERT_NE(editor, nullptr);
            for (int step = 0; step < 120; ++step) {
                SCOPED_TRACE(step);
                const int rows = tm->model()->rowCount();
                script().clear();
                for (int a = 0; a < 3; ++a)
                    script().push(pick(-1, 5));
                switch (pick(0, 9)) {
                case 0:   // a click on a number cell
                    QTest::mouseClick(grid->verticalHeader()->viewport(), Qt::LeftButton, {},
                                      numberCell(*tm, pick(1, rows)));
                    break;
                case 1: {   // "+" or "-", with Ctrl upwards
                    tm->setCurrentCell(pick(1, rows), int(TripGridColumn::Name));
                    const Qt::KeyboardModifiers mods = pick(0, 1) ? Qt::ControlModifier : Qt::NoModifier;
                    QTest::keyClick(grid, pick(0, 1) ? Qt::Key_Plus : Qt::Key_Minus, mods);
                    break;
                }
                case 2:   // a Shift range
                    tm->setCurrentCell(pick(1, rows), int(TripGridColumn::Name));
                    QTest::keyPress(grid, Qt::Key_Shift);
                    for (int k = pick(1, 3); k > 0; --k)
                        QTest::keyClick(grid, pick(0, 1) ? Qt::Key_Down : Qt::Key_Up, Qt::ShiftModifier);
                    QTest::keyRelease(grid, Qt::Key_Shift, Qt::ShiftModifier);
                    break;
                case 3:   // mark or unmark all
                    f.runMenuItem(pick(0, 1) ? QStringLiteral("mnuBearbAll") : QStringLiteral("mnuBearbAllnot"));
                    break;
                case 4: {   // a cell edit with any text
                    tm->setCurrentCell(pick(1, rows), pick(1, tripGridColumnCount - 1));
                    QTest::keyClick(grid, Qt::Key_Space);
                    if (editor->isVisible()) {
                        editor->selectAll();
                        // A letter is refused with a message; its Cancel
                        // drops the edit, and the hand stops typing there.
                        for (const QChar ch : texts[pick(0, int(std::size(texts)) - 1)])
                            if (editor->isVisible())
                                QTest::keyClicks(editor, QString(ch));
                        if (editor->isVisible())
                            QTest::keyClick(editor, Qt::Key_Return);
                        for (int k = 0; k < 3 && editor->isVisible(); ++k)
                            QTest::keyClick(editor, Qt::Key_Escape);
                        ASSERT_FALSE(editor->isVisible());
                    }
                    break;
                }
                case 5:   // the row filters of the main trip
                    if (role == TripGridRole::MainTrip)
                        f.runMenuItem(pick(0, 1) ? QStringLiteral("mnuExtraTmAll") : QStringLiteral("mnuExtraTmOnlyP"));
                    break;
                default: {   // delete, cut, copy, paste, reverse
                    tm->setCurrentCell(pick(1, rows), int(TripGridColumn::Name));
                    int code = pick(4, 8);
                    tm->tmMdi(code);
                    ++commands;
                    break;
                }
                }
                QApplication::processEvents();
                marksSeen += tm->markedCount() > 0;
                expectSound(*tm);
                if (testing::Test::HasFatalFailure())
                    return;
            }
            f.subWindowOf(tm->objectName())->close();
            QApplication::processEvents();
        }
    }
    EXPECT_GT(commands, 300);
    EXPECT_GT(marksSeen, 150);
    wpClipboard.clear();
    wpClipboardUBound = -1;
}

}  // namespace
