// The popup menus' commands with logic of their own: centring the map on the
// pointer or on the current waypoint, the distance circle around either, and
// the view switches of the timetable and fuel table popup.
#include "frame/ui/MDI1.h"
#include "frame/ui/timetable_window_wiring.h"

#include "core/distance_circle.h"
#include "core/interaction.h"
#include "core/module1.h"
#include "core/program_windows.h"
#include "frame/frame_task.h"
#include "frame/ui/child_windows.h"
#include "frame/ui/fuel_window_wiring.h"
#include "frame/ui/trip_manager_windows.h"
#include "tripmanager/ui/frmTrpM.h"
#include "map/map_projection.h"

#include <QAction>
#include <QMenu>
#include <cmath>

namespace crv {

main* MDI1::mapWindow() const { return qobject_cast<main*>(childWindow(QStringLiteral("main"))); }

void MDI1::showMapPopup(const QPoint& at, bool pointerOnMap)
{
    action(QStringLiteral("pkAktP"))->setEnabled(pointerOnMap);
    taskCom(PreparePopupMenus, 0);
    userInteraction().popupMenu(menu(QStringLiteral("pk")), at);
}

void MDI1::centreOnPointer()
{
    main* map = mapWindow();
    if (!map)
        return;
    map->taskCom(MapTaskRememberView);
    const GeoPoint p = parsePositionText(map->getAMP(0));
    if (p.lon == noPointerPosition || !std::isfinite(p.lon) || !std::isfinite(p.lat))
        return;
    map->getZentrus(p.lon, p.lat);
}

void MDI1::centreOnWaypoint()
{
    main* map = mapWindow();
    if (!map)
        return;
    // In a trip manager the waypoint of its current row, read from that
    // manager's trip; elsewhere the current waypoint of the selection.
    const frmTrpM* tm = activeTripManager(*this);
    const bool insertTrip = activeDocumentName() == QLatin1String("insertTripManager");
    const DocumentHeader& header = tm ? tm->header() : tripHeader;
    const std::vector<TripWaypoint>& waypoints = tm ? tm->waypoints() : tripWaypoints;
    const int index = tm ? tm->currentRow() : selectionCount >= 1 ? selection[1] : 0;
    // No such waypoint (an empty trip, a stale selection): the map stays.
    if (index < 1 || index > header.count || size_t(index) >= waypoints.size())
        return;
    map->taskCom(MapTaskRememberView);
    map->getZentrus(waypoints[size_t(index)].lon, waypoints[size_t(index)].lat);
    // The insert-from trip manager places the current-waypoint marker again.
    if (insertTrip)
        map->taskCom(MapTaskShowWpMarker);
}

void MDI1::drawDistanceCircle(int centreKind)
{
    GeoPoint pointer{noPointerPosition, 0.0f};
    if (main* map = mapWindow())
        pointer = parsePositionText(map->getAMP(0));
    // The selection stays as it was, whatever the dialog does.
    const int16_t countBefore = selectionCount;
    const int16_t currentBefore = selection[1];
    const bool drawn = crv::drawDistCircle(centreKind, pointer);
    selectionCount = countBefore;
    selection[1] = currentBefore;
    if (!drawn)
        return;
    QAction* item = action(QStringLiteral("mnuViewDC"));
    item->setEnabled(true);
    item->setChecked(true);
    kartN(false, false);
}

void MDI1::switchTableView(Command view)
{
    const QString active = activeDocumentName();
    if (isFormLoaded(QStringLiteral("frmFuelC")) && active.compare(QLatin1String("frmFuelC"), Qt::CaseInsensitive) == 0) {
        // The fuel table has no day list.
        if (view != Command::ShowDayListView)
            switchFuelView(*this, view == Command::ShowGraphicView);
        setViewMenuChecks();
        return;
    }
    if (isFormLoaded(QStringLiteral("frmFpM")) && active.compare(QLatin1String("frmFpM"), Qt::CaseInsensitive) == 0)
        showTimetableView(*this, view == Command::ShowDayListView ? TimetableView::DayList
                                 : view == Command::ShowGraphicView ? TimetableView::Graphic
                                                                     : TimetableView::Table);
    // The item chosen toggled its own tick: the view shown is ticked again,
    // also where it was shown already.
    setViewMenuChecks();
}

}  // namespace crv
