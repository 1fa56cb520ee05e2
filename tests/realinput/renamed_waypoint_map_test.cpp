// A waypoint renamed in the trip manager, in its Name cell or in the
// waypoint dialog, shows its new name on the map at once, on the flat map
// and on the globe: the map on the screen writes the new name and no longer
// the old one, with nothing else done to redraw it.
#include "realinput_fixture.h"
#include "map_names_look.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "dialogs/ui/frmWpEing.h"
#include "map/draw_surface.h"
#include "map/flat_overlays.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

using namespace crv;
using namespace crvtest;

namespace {

class RenamedWaypointMapTest : public RealInputTest {
protected:
    // The font the map writes a port's name in.
    static QFont portNameFont()
    {
        const MapStyle& st = screenMapStyle;
        QFont font(st.fontName.isEmpty() ? QStringLiteral("Arial") : st.fontName);
        font.setItalic(flatMapView != 0);
        font.setBold(true);
        font.setPointSizeF(std::max(1.0, double(st.fontSize)));
        return font;
    }

    // Whether the map window, as the screen shows it, writes `name`.
    bool mapWrites(const QString& name)
    {
        const QRect room = QRect(map().mapToGlobal(QPoint()), map().size()).intersected(QRect(QPoint(), screenShot().size()));
        const QImage shot = screenShot().copy(room);
        const QColor colour = toQColor(waypointNameColour(screenMapStyle.routeColor1));
        return !findWrittenName(shot, name, portNameFont(), colour).empty();
    }

    // The new name shown on the map and the old one gone, waited for;
    // a fault under `how` when not.
    void expectRenamedOnMap(const QString& before, const QString& after, const char* how)
    {
        programTookInput();
        const bool shown = waitUntil([&] { return mapWrites(after) && !mapWrites(before); }, 5000);
        EXPECT_TRUE(shown) << how << ": the map writes '" << before.toStdString() << "': " << mapWrites(before)
                           << ", '" << after.toStdString() << "': " << mapWrites(after);
    }

    // The second waypoint's name typed into its Name cell and taken with
    // Enter.
    void renameInCell(frmTrpM* tm, const QString& name)
    {
        TripGridView* grid = tm->grid();
        QTableView* names = grid->frozenView()->isVisible() ? grid->frozenView() : grid;
        const QModelIndex cell = tm->model()->index(1, int(TripGridColumn::Name));
        letRun(QApplication::doubleClickInterval() + 100);
        doubleClickAt(names->viewport(), names->visualRect(cell).center());
        auto* editor = grid->findChild<QLineEdit*>(QStringLiteral("txtEd"));
        ASSERT_TRUE(editor && waitUntil([editor] { return editor->isVisible() && editor->hasFocus(); }, 10000))
            << "no editor on the name cell";
        typeOver(editor, name);
        pressKey(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([editor, name] { return !editor->isVisible() && tripWaypoints[2].name == name; }))
            << "the name taken";
    }
};

}  // namespace

TEST_F(RenamedWaypointMapTest, TheMapShowsTheNewNameAtOnce)
{
    const QString trip = userFile(QStringLiteral("ATLANTIK.DAT"));
    writeTrip(trip, {{"New York", 74.0f, 40.7f, DestinationPoint},
                     {"Lissabon", 9.1f, 38.7f, DestinationPoint},
                     {"Kapstadt", -18.4f, -33.9f, DestinationPoint}});
    startMaximised(trip);
    frmTrpM* tm = showMainTripManager();
    ASSERT_NE(tm, nullptr);
    for (const char* item : {"mnuViewLitmap", "mnuViewInfo"})
        if (frame->action(QString::fromLatin1(item))->isChecked())
            chooseMenuItem(QString::fromLatin1(item));
    chooseMenuItem(QStringLiteral("mnufenstübei"));
    letRun(300);
    ASSERT_TRUE(waitUntil([this] { return mapWrites(QStringLiteral("Lissabon")); }, 5000))
        << "the map writes the waypoint's name to begin with";

    renameInCell(tm, QStringLiteral("Porto Santo"));
    expectRenamedOnMap(QStringLiteral("Lissabon"), QStringLiteral("Porto Santo"), "renamed in its Name cell");

    // Enter on the row opens the waypoint dialog: the name typed there, OK.
    whenModal([](QWidget* w) { return qobject_cast<frmWpEing*>(w) != nullptr; },
              [](QWidget* w) {
                  auto* d = static_cast<frmWpEing*>(w);
                  typeOver(d->txtN, QStringLiteral("Funchal"));
                  clickAt(d->cmdOk, d->cmdOk->rect().center());
              });
    pressKey(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([] { return tripWaypoints[2].name == QStringLiteral("Funchal") && modalTitle().isEmpty(); }, 10000))
        << "the name taken from the dialog";
    expectRenamedOnMap(QStringLiteral("Porto Santo"), QStringLiteral("Funchal"), "renamed in the waypoint dialog");

    // The globe, the same.
    chooseMenuItem(QStringLiteral("mnuKartEarth"));
    ASSERT_TRUE(waitUntil([] { return flatMapView == 0; })) << "the globe";
    ASSERT_TRUE(waitUntil([this] { return mapWrites(QStringLiteral("Funchal")); }, 5000)) << "the globe writes the name";
    renameInCell(tm, QStringLiteral("Madeira"));
    expectRenamedOnMap(QStringLiteral("Funchal"), QStringLiteral("Madeira"), "renamed in its Name cell, on the globe");
    tripHeader.modified = false;
}
