// The map's mouse paths as a user's hand takes them, through the X server:
// the zoom rectangle and distance measuring.
#include "realinput_fixture.h"

#include "core/geo/great_circle.h"
#include "core/program_windows.h"
#include "core/vb_numbers.h"
#include "dialogs/ui/frmWpEing.h"
#include "frame/ui/MDI1.h"
#include "ships/ui/frmShipS.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComplex>
#include <QStyleOptionTitleBar>

using namespace crv;
using namespace crvtest;

namespace {

// Three waypoints on the open Atlantic, two and a half degrees apart.
const std::vector<TripPoint> atlantic = {{"West", 32.5f, 45.0f}, {"Mitte", 30.0f, 45.0f}, {"Ost", 27.5f, 45.0f}};

// A ship type that is not on file: the trip's opening asks about it.
const QString unknownShip = QStringLiteral("Schiff ohne Eintrag");

class MapMouseTest : public RealInputTest {
protected:
    // The program started on the Atlantic trip; the map shows it at a
    // scale where a click finds one waypoint and a pixel is a small step.
    MDI1& startWithTrip(const QString& ship = QString())
    {
        const QString path = userFile(QStringLiteral("ATLANTIK.DAT"));
        writeTrip(path, atlantic, ship);
        MDI1& f = startOnScreen(path);
        EXPECT_EQ(tripHeader.count, 3);
        showTripHere();
        return f;
    }
    void showTripHere()
    {
        mapView.scale = 6000;
        map().getZentrus(30.0f, 45.0f);
        letRun(200);
    }

    // A point of open sea, `dx`, `dy` pixels from the trip's middle.
    QPoint seaBeside(int dx, int dy) const { return mapPixel(30.0f, 45.0f) + QPoint(dx, dy); }

    // The waypoint's position is where the map shows that point (within
    // a pixel's step).
    static void expectAt(int waypoint, QPoint at)
    {
        const GeoPoint p = mapPosition(at);
        const float step = 180.f / float(mapView.scale);
        EXPECT_NEAR(tripWaypoints[size_t(waypoint)].lon, p.lon, 1.5f * step) << "waypoint " << waypoint;
        EXPECT_NEAR(tripWaypoints[size_t(waypoint)].lat, p.lat, 1.5f * step) << "waypoint " << waypoint;
    }

    // The waypoint dialog, once open, is answered by a click on OK or
    // Abbrechen; its title is kept.
    std::shared_ptr<QString> answerWaypointDialog(bool ok)
    {
        auto title = std::make_shared<QString>();
        whenModal([](QWidget* w) { return qobject_cast<frmWpEing*>(w) != nullptr; },
                  [ok, title](QWidget* w) {
                      auto* d = static_cast<frmWpEing*>(w);
                      *title = d->windowTitle();
                      QPushButton* b = ok ? d->cmdOk : d->cmdAbbrechen;
                      clickAt(b, b->rect().center());
                  });
        return title;
    }

    // A menu item chosen with the pointer: its menu opened from the menu
    // bar, then the item clicked.
    void chooseMenuItem(const QString& item)
    {
        QAction* a = frame->action(item);
        ASSERT_NE(a, nullptr) << item.toStdString();
        QMenu* menu = nullptr;
        for (QObject* o : a->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o))
                menu = m;
        ASSERT_NE(menu, nullptr) << item.toStdString();
        QMenuBar* bar = frame->menuBar();
        clickAt(bar, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(waitUntil([menu] { return menu->isVisible(); })) << item.toStdString();
        clickAt(menu, menu->actionGeometry(a).center());
        letRun(100);
    }

    frmTrpM* tripManager() const { return programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::MainTrip)); }
    QString cell(int row, TripGridColumn column) const
    {
        frmTrpM* tm = tripManager();
        return tm ? tm->model()->index(row - 1, int(column)).data().toString() : QString();
    }
};

}  // namespace
// A left drag on the map draws a zoom rectangle; a click inside it zooms to
// it. A double click starts measuring, the band follows the pointer, a
// double click ends it with the distance in a message.
TEST_F(MapMouseTest, ARectangleZoomsAndADoubleClickPairMeasuresTheDistance)
{
    startWithTrip();
    const int scale = mapView.scale;
    const QPoint a = seaBeside(-150, -120), b = seaBeside(-30, -40);
    pointerTo(&map(), a);
    buttonDown(1);
    pointerAlong(&map(), a, b, 5);
    buttonUp(1);
    letRun(100);
    EXPECT_EQ(mapView.scale, scale) << "drawn, not yet applied";
    const GeoPoint middle = mapPosition((a + b) / 2);
    clickAt(&map(), (a + b) / 2);
    ASSERT_TRUE(waitUntil([&] { return mapView.scale > scale; })) << "the click inside zooms";
    // The rectangle's middle is the map's middle now.
    const GeoPoint centre = mapPosition(QPoint(map().width() / 2, map().height() / 2));
    EXPECT_NEAR(centre.lon, middle.lon, 0.5f);
    EXPECT_NEAR(centre.lat, middle.lat, 0.5f);

    showTripHere();
    const QPoint from = seaBeside(-100, 100), to = seaBeside(150, -60);
    doubleClickAt(&map(), from);
    EXPECT_NE(measureMode, 0) << "the double click starts measuring";
    pointerAlong(&map(), from, to, 4);
    EXPECT_TRUE(statusText(1).contains(QStringLiteral("sm"))) << statusText(1).toStdString();
    auto text = std::make_shared<QString>();
    whenModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
              [text](QWidget* w) {
                  *text = static_cast<QMessageBox*>(w)->text();
                  pressKey(QStringLiteral("Return"));
              });
    doubleClickAt(&map(), to);
    ASSERT_TRUE(waitUntil([&] { return !text->isEmpty() && modalTitle().isEmpty(); }));
    EXPECT_EQ(measureMode, 0);
    const GeoPoint p = mapPosition(from), q = mapPosition(to);
    const double miles = getDistance(p.lon, p.lat, q.lon, q.lat);
    const QRegularExpressionMatch shown = QRegularExpression(QStringLiteral("([0-9]+[.,]?[0-9]*)sm")).match(*text);
    ASSERT_TRUE(shown.hasMatch()) << text->toStdString();
    EXPECT_NEAR(shown.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), miles, miles * 0.01)
        << text->toStdString();
}
