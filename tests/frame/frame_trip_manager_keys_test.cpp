// The trip manager's keys as the user types them into the started program:
// the keys go to the main window through the window system, so that the
// edit menu's shortcuts and the grid's own keys meet as they do for a user.
#include "frame_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/frame_task.h"
#include "testsupport.h"
#include "trip/trip_open.h"
#include "trip/trip_text_format.h"
#include "trip/trip_undo.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWindow>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

namespace {

class FrameTripManagerKeysTest : public FrameTest {
protected:
    // The program with a trip of the waypoints A, B, C, ... opened from its
    // file, and its trip manager active with the keyboard on its grid.
    frmTrpM& openTripManager(int n)
    {
        MDI1& f = start();
        DocumentHeader h;
        h.count = int16_t(n);
        std::vector<TripWaypoint> w(size_t(n) + 1);
        for (int i = 1; i <= n; ++i) {
            w[size_t(i)].name = QString(QChar(u'A' + i - 1));
            w[size_t(i)].lon = float(-10 - i);
            w[size_t(i)].lat = float(54 + i);
            w[size_t(i)].kind = SeaWaypoint;
        }
        const QString path = homeFile(QStringLiteral("FUENF.DAT"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatTripText(h, w, CalcSettings{}, ShipRecord{}, mapView));
        file.close();
        openTripPath(path);
        EXPECT_EQ(tripHeader.count, n);
        f.taskCom(ShowTripManager, 0);
        activate(f, QStringLiteral("frmTrpM"));
        auto* tm = qobject_cast<frmTrpM*>(f.childWindow(QStringLiteral("frmTrpM")));
        if (!tm) {
            ADD_FAILURE() << "no trip manager";
            std::abort();
        }
        tm->grid()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(f.activeDocumentName(), QStringLiteral("frmTrpM"));
        tripUndo().clear();
        return *tm;
    }
    // A key typed on the main window, delivered as the window system
    // delivers it (shortcuts first, then the widget with the focus).
    void type(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(frame->windowHandle(), key, mods);
        QApplication::processEvents();
    }
    static QString names()
    {
        QString s;
        for (int i = 1; i <= tripHeader.count; ++i)
            s += tripWaypoints[size_t(i)].name;
        return s;
    }
};

}  // namespace

// Shift+Insert pastes exactly while the toolbar's paste button is enabled,
// whether or not the edit menu has been opened since the clipboard changed.
TEST_F(FrameTripManagerKeysTest, ShiftInsertPastesWhileThePasteButtonIsEnabled)
{
    frmTrpM& tm = openTripManager(5);
    MDI1& f = *frame;
    wpClipboard.clear();
    wpClipboardUBound = -1;
    f.tlbC();

    {
        SCOPED_TRACE("an empty clipboard: nothing asked, nothing pasted");
        ASSERT_FALSE(f.toolbarButton(21)->isEnabled());
        script().clear();
        tm.setCurrentCell(4, 1);
        type(Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_TRUE(script().calls().empty());
        EXPECT_EQ(names(), QStringLiteral("ABCDE"));
    }

    // Rows 2 and 3 marked with Shift+Down and copied with Ctrl+C.
    tm.setCurrentCell(2, 1);
    type(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_TRUE(tripWaypoints[2].selected && tripWaypoints[3].selected);
    type(Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(wpClipboardUBound, 1);
    EXPECT_EQ(wpClipboard[0].name, QStringLiteral("B"));
    ASSERT_TRUE(f.toolbarButton(21)->isEnabled());

    {
        SCOPED_TRACE("Insert alone and with Ctrl as well: nothing pasted");
        script().clear();
        tm.setCurrentCell(4, 1);
        type(Qt::Key_Insert);
        type(Qt::Key_Insert, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_TRUE(script().calls().empty());
        EXPECT_EQ(names(), QStringLiteral("ABCDE"));
    }
    {
        SCOPED_TRACE("Shift+Insert on row 4, answered \"after\"");
        script().clear();
        script().push(1);
        tm.setCurrentCell(4, 1);
        type(Qt::Key_Insert, Qt::ShiftModifier);
        ASSERT_EQ(script().calls().size(), 1u) << "the paste question";
        EXPECT_EQ(names(), QStringLiteral("ABCDBCE"));
        EXPECT_FALSE(tripUndo().undoStack().isEmpty());
    }
}
