// The edit menu's clipboard commands in the frame with the map active: a
// waypoint selected by a click on the map, cut with Ctrl+X, the undo item's
// caption, Ctrl+Z; paste with Ctrl+V and its question; the toolbar buttons
// reaching the same commands.
#include "frame_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/frame_task.h"
#include "frame/ui/edit_menu_commands.h"
#include "core/ui/frmAbf.h"
#include "map/map_projection.h"
#include "map/ui/map_window.h"
#include "trip/trip_open.h"
#include "trip/trip_undo.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_status_bar.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTest>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

namespace {

struct Spot {
    const char* name;
    float lon, lat;
};
// Far apart, so that a click never hits two of them.
constexpr Spot kTrip[] = {{"Kiel", -10.f, 54.f}, {"Dakar", 17.f, 15.f}, {"Recife", 35.f, -8.f},
                          {"Halifax", 63.f, 44.f}};

class FrameClipboardTest : public FrameTest {
protected:
    MDI1& openOnTheMap()
    {
        MDI1& f = start();
        f.resize(1200, 800);
        DocumentHeader h;
        h.count = int16_t(std::size(kTrip));
        std::vector<TripWaypoint> w(std::size(kTrip) + 1);
        for (size_t i = 0; i < std::size(kTrip); ++i) {
            w[i + 1].name = QString::fromLatin1(kTrip[i].name);
            w[i + 1].lon = kTrip[i].lon;
            w[i + 1].lat = kTrip[i].lat;
            w[i + 1].kind = DestinationPoint;
        }
        const QString path = homeFile(QStringLiteral("NORD.DAT"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatTripText(h, w, CalcSettings{}, ShipRecord{}, mapView));
        file.close();
        openTripPath(path);
        EXPECT_EQ(tripHeader.count, 4);
        f.taskCom(ShowTripManager, 0);
        if (!f.action(QStringLiteral("mnuViewWaypCircle"))->isChecked())
            f.action(QStringLiteral("mnuViewWaypCircle"))->trigger();
        f.mdiArea()->setActiveSubWindow(f.subWindowOf(QStringLiteral("main")));
        QApplication::setActiveWindow(&f);
        f.mapWindow()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(f.activeDocumentName(), QStringLiteral("main"));
        tripUndo().clear();
        f.tlbC();
        return f;
    }
    static void clickOn(main* map, int waypoint)
    {
        const TripWaypoint& w = tripWaypoints[size_t(waypoint)];
        const ScreenPoint p = flatGeoToScreen(mapView, w.lon, w.lat);
        const QPointF at(p.x, p.y);
        for (auto [type, button, held] : {std::tuple{QEvent::MouseMove, Qt::NoButton, Qt::NoButton},
                                          std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton},
                                          std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton}}) {
            QMouseEvent e(type, at, map->mapToGlobal(at), button, held, Qt::NoModifier);
            QCoreApplication::sendEvent(map, &e);
        }
    }
    static QStringList names()
    {
        QStringList list;
        for (int i = 1; i <= tripHeader.count; ++i)
            list << tripWaypoints[size_t(i)].name;
        return list;
    }
};

}  // namespace

TEST_F(FrameClipboardTest, ACutOnTheMapIsUndoneWithCtrlZ)
{
    MDI1& f = openOnTheMap();
    main* map = f.mapWindow();
    clickOn(map, 2);
    ASSERT_EQ(selectionCount, 1);
    ASSERT_EQ(selection[1], 2);

    // The shortcut works without the menu having been opened.
    QTest::keyClick(map, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(names(), QStringList({"Kiel", "Recife", "Halifax"}));
    ASSERT_EQ(wpClipboardUBound, 0);
    EXPECT_EQ(wpClipboard[0].name, QStringLiteral("Dakar"));
    EXPECT_TRUE(tripHeader.modified);
    EXPECT_EQ(selection[1], 1);   // the waypoint in front of the cut one
    QAction* undo = f.action(QStringLiteral("mnuBearbRück"));
    EXPECT_EQ(undo->text(), QStringLiteral("Rückgängig: Trip Ausschneiden (1 Aktion)"));
    EXPECT_EQ(f.toolbarButton(26)->toolTip(), undo->text());
    // The trip manager shows the shorter trip.
    auto* tm = qobject_cast<frmTrpM*>(f.childWindow(QStringLiteral("frmTrpM")));
    ASSERT_NE(tm, nullptr);
    EXPECT_EQ(tm->model()->rowCount(), 3);
    EXPECT_EQ(tm->statusPanels()->panelText(5), QStringLiteral("1"));

    QTest::keyClick(map, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(names(), QStringList({"Kiel", "Dakar", "Recife", "Halifax"}));
    EXPECT_EQ(tm->model()->rowCount(), 4);
    EXPECT_EQ(undo->text(), QStringLiteral("Rückgängig: nicht möglich"));
    EXPECT_EQ(f.action(QStringLiteral("mnuBearbWieder"))->text(),
              QStringLiteral("Wiederholen: Trip Ausschneiden (1 Aktion)"));
}

TEST_F(FrameClipboardTest, PasteOnTheMapAsksAndTheToolbarReachesTheSameCommands)
{
    MDI1& f = openOnTheMap();
    main* map = f.mapWindow();
    clickOn(map, 4);
    ASSERT_EQ(selection[1], 4);
    // The buttons follow their menu items, set here by the edit menu's rules.
    updateEditMenu(f);
    ASSERT_EQ(f.activeDocumentName(), QStringLiteral("main"));
    f.toolbarButton(20)->trigger();   // copy
    ASSERT_EQ(wpClipboardUBound, 0);
    EXPECT_EQ(tripUndo().undoStack().isEmpty(), true);
    // The trip manager's status bar counts the clipboard.
    auto* tm = qobject_cast<frmTrpM*>(f.childWindow(QStringLiteral("frmTrpM")));
    ASSERT_NE(tm, nullptr);
    EXPECT_EQ(tm->statusPanels()->panelText(5), QStringLiteral("1"));

    clickOn(map, 1);
    ASSERT_EQ(selection[1], 1);
    // Closing the question pastes nothing.
    script().clear();
    script().push(-1);
    QTest::keyClick(map, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].request.text, resText(1408));
    EXPECT_EQ(tripHeader.count, 4);
    // "Danach".
    script().push(1);
    QTest::keyClick(map, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(names(), QStringList({"Kiel", "Halifax", "Dakar", "Recife", "Halifax"}));
    EXPECT_EQ(f.action(QStringLiteral("mnuBearbRück"))->text(), QStringLiteral("Rückgängig: Trip Einfügen (1 Aktion)"));

    // Delete with the toolbar: the current waypoint goes.
    clickOn(map, 3);
    ASSERT_EQ(selection[1], 3);
    updateEditMenu(f);
    f.toolbarButton(18)->trigger();
    EXPECT_EQ(names(), QStringList({"Kiel", "Halifax", "Recife", "Halifax"}));
    EXPECT_EQ(f.action(QStringLiteral("mnuBearbRück"))->text(),
              QStringLiteral("Rückgängig: Trip Löschen (2 Aktionen)"));
}

// The paste question in both languages, for looking at. Runs only when
// CRV_SHOT_DIR names a folder to write the pictures to.
TEST_F(FrameClipboardTest, PasteQuestionScreenshots)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    MDI1& f = openOnTheMap();
    clickOn(f.mapWindow(), 2);
    f.runMenuItem(QStringLiteral("mnuBearbCopy"));
    for (int offset : {0, 3000}) {
        languageOffset = offset;
        script().clear();
        script().push(-1);
        f.runMenuItem(QStringLiteral("mnuBearbEinf"));
        ASSERT_EQ(script().calls().size(), 1u);
        frmAbf question(script().calls()[0].request);
        question.show();
        QApplication::processEvents();
        EXPECT_TRUE(question.grab().save(
            QDir(dir).filePath(QStringLiteral("paste_question_%1.png").arg(offset ? "en" : "de"))));
    }
    languageOffset = 0;
}
