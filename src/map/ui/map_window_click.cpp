// A click on the map: the object under the pointer goes to the database
// and info windows; a click on waypoints makes them current (the user
// chooses among stacked ones); in insert mode a click elsewhere inserts a
// copy of the current waypoint that follows the pointer until the next
// click, which names it, opens the waypoint dialog and keeps or removes it;
// after a waypoint moved the legs beside it are computed again.
#include "map/ui/map_window.h"

#include "core/change_notifier.h"
#include "core/def_txt.h"
#include "core/file_command_state.h"
#include "core/message.h"
#include "core/module1_helpers.h"
#include "core/rtf.h"
#include "core/settings_state.h"
#include "core/shared_geometry.h"
#include "core/strings.h"
#include "core/vb_numbers.h"
#include "core/waypoint_limit.h"
#include "map/map_projection.h"
#include "map/ui/map_kind.h"
#include "map/ui/map_pointer_rules.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"
#include "placedb/place_questions.h"

namespace crv {

namespace {

QString countryOf(const MapWindowHooks& hooks, const QString& code)
{
    return hooks.countryName ? hooks.countryName(code) : code;
}

// The question "Soll ... eingefügt werden?" about the place under the
// pointer.
QString placeQuestionText(const MapWindowHooks& hooks, const HoveredObject& h)
{
    if (h.kind == HoverDatabasePlace) {
        const PlaceRecord& pr = dbPlaces[size_t(h.index)];
        return placeInsertQuestionText(portDatabaseMode != 0 ? 3890 : 3891, pr.city.trimmed().toUpper(),
                                       countryOf(hooks, pr.country).trimmed());
    }
    const PlaceListRecord& pl = listPlaces[size_t(-h.index)];
    const bool port = pl.typeCode.contains(QLatin1Char('H'), Qt::CaseInsensitive);
    const QString city = port ? pl.city.trimmed() : pl.city.trimmed().toUpper();
    return placeInsertQuestionText(port ? 3890 : 3892, city, countryOf(hooks, pl.country.trimmed()).trimmed());
}

// The hovered place still exists in its collection.
bool placeExists(const HoveredObject& h)
{
    if (h.kind == HoverDatabasePlace)
        return h.index >= 1 && h.index <= std::min<int>(dbPlaceCount, int(dbPlaces.size()) - 1);
    if (h.kind == HoverListPlace)
        return -h.index >= 1 && -h.index <= std::min<int>(listPlaceCount, int(listPlaces.size()) - 1);
    return false;
}

void ensureLegSlots()
{
    if (tripLegs.size() < size_t(std::max<int>(tripHeader.count, 0)) + 2)
        tripLegs.resize(size_t(std::max<int>(tripHeader.count, 0)) + 2);
}

}  // namespace

void main::clickMap()
{
    const bool inserting = hooks.insertMode ? hooks.insertMode() : mapInsertMode;
    if (hovered_.isPlace() && hooks.selectDatabaseRow &&
        ((hooks.databaseWindowShown && hooks.databaseWindowShown()) || inserting))
        hooks.selectDatabaseRow(hovered_.index);
    if (hooks.showInInfoWindow)
        hooks.showInInfoWindow(hovered_.index, hovered_.kind, true);
    if (wpDragActive != 0) {
        finishMovedLegs(completeInsertion());
        // The hint to cancel with the right button goes with the drop.
        restatePointerStatus();
        return;
    }
    if (state_.layers.waypointCircles && !clickHandled_) {
        const bool tripManager = hooks.tripManagerLoaded && hooks.tripManagerLoaded();
        if (!tripManager && mapView.editSelectedOnly != 0)
            return;
        if (selectByClick())
            return;
    }
    if (!inserting || clickHandled_)
        return;
    if (insertByClick())
        finishMovedLegs(completeInsertion());
}

bool main::selectByClick()
{
    const GeoPoint p = screenToGeo(pointerX_, pointerY_);
    if (p.lon == offMapLon)
        return false;
    const float t = isGlobe() ? 300.f / float(std::max<int32_t>(1, mapView.globeRadius))
                              : 500.f / float(std::max<int32_t>(1, mapView.scale));
    const auto saved = selection;
    const int16_t savedCount = selectionCount;
    const int capacity = int(selection.size()) - 1;
    int n = 0;
    const int last = lastWaypointIndex();
    for (int i = 1; i <= last && n < capacity; ++i) {
        const TripWaypoint& w = tripWaypoints[size_t(i)];
        if (!inHitBox(w.lon, w.lat, p, t))
            continue;
        if (mapView.editSelectedOnly != 0 && !w.selected)
            continue;
        selection[size_t(++n)] = int16_t(i);
    }
    if (n == 0)
        return false;
    selectionCount = int16_t(n);
    if (n > 1) {
        const QString prompt = resText(3200) + QString::number(n) + resText(3201) + QChar(13) + resText(3202);
        if (hooks.chooseWaypoints)
            hooks.chooseWaypoints(prompt, false);
        if (selectionCount < 1) {
            selection = saved;
            selectionCount = savedCount;
            return true;
        }
    }
    if (hooks.enableInsertMenu)
        hooks.enableInsertMenu();
    if (hooks.tripManagerLoaded && hooks.tripManagerLoaded() && hooks.tripManagerEnterRow)
        hooks.tripManagerEnterRow(selection[1]);
    placeMarkerOn(currentWaypointIndex(), true);
    clickHandled_ = true;
    emit changeNotifier().selectionChanged();
    return false;
}

bool main::insertByClick()
{
    if (hooks.enableTripViews)
        hooks.enableTripViews();
    prepareTripForInsertion();
    bool insertPlace = false;
    const HoveredObject place = hovered_;
    if (place.isPlace() && placeExists(place)) {
        const int answer = showMessage(placeQuestionText(hooks, place), QStringLiteral("JJ"), QStringLiteral("NN"), QStringLiteral("AA"),
                                       resText(1282), 2, QStringLiteral("0"), 2);
        if (answer == 0)
            insertPlace = true;
        else if (answer != 1)
            return false;
    }
    // One more waypoint must fit into the trip.
    if (!admitWaypointInsertion(tripHeader.count, 1))
        return false;
    const bool before = hooks.insertBeforeCurrent && hooks.insertBeforeCurrent();
    if (hooks.insertWaypoint)
        hooks.insertWaypoint(before);
    const int current = currentWaypointIndex();
    if (wpDragActive != 0 && insertPlace && current >= 1) {
        TripWaypoint& w = tripWaypoints[size_t(current)];
        if (place.kind == HoverDatabasePlace) {
            const PlaceRecord& pr = dbPlaces[size_t(place.index)];
            w.lat = roundSingle(pr.lat);
            w.name = pr.city;
            w.lon = roundSingle(pr.lon);
            w.setTimeShift(singleToLocaleText(pr.timeShift));
        } else {
            const PlaceListRecord& pl = listPlaces[size_t(-place.index)];
            w.lat = roundSingle(pl.lat);
            w.name = pl.city;
            w.lon = roundSingle(pl.lon);
            w.setTimeShift(QString::number(pl.timeShift));
        }
        w.kind = DestinationPoint;
        w.bunker = 0;
    }
    if (selection[1] > tripHeader.count)
        selection[1] = tripHeader.count;
    if (wpDragActive != 0 && tripHeader.count == 1 && !insertPlace) {
        // The first waypoint of a trip stands where the click was.
        tripWaypoints[1].lon = pointerLon_;
        tripWaypoints[1].lat = pointerLat_;
        return true;
    }
    if (wpDragActive != 0 && insertPlace) {
        clickHandled_ = true;
        return true;
    }
    return false;
}

bool main::completeInsertion()
{
    wpDragActive = 0;
    if (wpDragIndex <= 0) {
        // The click after a drag: the trip has changed, unless the pointer
        // never moved between the press and the release.
        if (dragLast_)
            tripHeader.modified = true;
        return false;
    }
    const int index = std::min<int>(wpDragIndex, lastWaypointIndex());
    if (index < 1) {
        wpDragIndex = 0;
        return false;
    }
    TripWaypoint record = tripWaypoints[size_t(index)];
    record.number = int16_t(index);
    const QString defaultName = getDefTxt(DefTxtEntry::WaypointName);
    if (getDefTxt(DefTxtEntry::NameAfterGeoName).compare(QLatin1String("X"), Qt::CaseInsensitive) == 0 &&
        record.name.trimmed().startsWith(defaultName.trimmed(), Qt::CaseInsensitive) && hooks.nearestGeoNameWithDistance)
        record.name = defaultName + QStringLiteral(": ") + hooks.nearestGeoNameWithDistance(record.lon, record.lat);
    // The dialog's answer is taken here and goes no further.
    bool cancelled = false;
    if (mapInsertDialog != MapInsertDialog::Skip) {
        mapInsertDialog = MapInsertDialog::OfferSkip;
        actionCancelled = false;
        if (hooks.waypointDialog)
            hooks.waypointDialog(record);
        cancelled = actionCancelled;
        actionCancelled = false;
        if (mapInsertDialog == MapInsertDialog::OfferSkip)
            mapInsertDialog = MapInsertDialog::Show;
    }
    if (cancelled) {
        removeWaypoint(index);
    } else {
        // Undoing the insertion removes the new waypoint.
        if (hooks.recordUndo)
            hooks.recordUndo(4, QString::number(index) + QLatin1Char(';'));
        tripWaypoints[size_t(index)] = record;
        // The new waypoint is the current one: the trip manager shows its
        // row and makes it its current row, red number and map marker
        // included, so that the next insertion follows it.
        if (hooks.tripManagerLoaded && hooks.tripManagerLoaded()) {
            if (hooks.tripManagerShowRow)
                hooks.tripManagerShowRow(index);
            if (hooks.tripManagerEnterRow)
                hooks.tripManagerEnterRow(index);
        }
        changeNotifier().tripEdited(index, index);
        const bool filled = wpMarkerFilled_;
        placeMarkerOn(index, filled);
    }
    wpDragIndex = 0;
    return cancelled;
}

void main::finishMovedLegs(bool legsRebuilt)
{
    // A removal has rebuilt all legs.
    if (!legsRebuilt) {
        ensureLegSlots();
        const int n = selectionEntries();
        const int last = lastWaypointIndex();
        for (int j = 1; j <= n; ++j) {
            const int s = selection[size_t(j)];
            if (s < 1 || s > last)
                continue;
            if (s != 1) {
                const TripWaypoint& a = tripWaypoints[size_t(s - 1)];
                const TripWaypoint& b = tripWaypoints[size_t(s)];
                getWay(a.lon, a.lat, b.lon, b.lat, 3.f);
                tripLegs[size_t(s)] = lastTrackAsLeg();
            }
            if (s + 1 > last)
                break;
            const TripWaypoint& a = tripWaypoints[size_t(s)];
            const TripWaypoint& b = tripWaypoints[size_t(s + 1)];
            getWay(a.lon, a.lat, b.lon, b.lat, 3.f);
            tripLegs[size_t(s + 1)] = lastTrackAsLeg();
        }
    }
    detail(0);
    if (hooks.rebuildOverview)
        hooks.rebuildOverview();
}

}  // namespace crv
