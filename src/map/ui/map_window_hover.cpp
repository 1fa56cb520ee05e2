// Pointer tracking on the map: at every move the pointer's position goes to
// the status bar, the object under it (a waypoint, a fuel marker, a place of
// the fixed list or of the database, a geographic name) is found, named in
// the tooltip and the status bar and handed to the info window, and the
// pointer image is chosen; while a waypoint follows the pointer the status
// bar tells where it is and how long the trip becomes.
#include "map/ui/map_window.h"

#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/route_length.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_numbers.h"
#include "map/map_projection.h"
#include "core/position_text.h"
#include "map/ui/map_kind.h"
#include "map/ui/map_pointer_images.h"
#include "map/ui/map_pointer_rules.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>

namespace crv {

namespace {

// Texts of the status bar and the tooltips.
constexpr int kDragHintSelected = 3887;
constexpr int kDragHintOther = 3888;
constexpr int kLonLabel = 3171;   // "  L: "
constexpr int kLatLabel = 3172;   // "  B: "
constexpr int kFuelStock = 3175;
constexpr int kFuelOut = 3176;

// The last valid element of a 1-based collection with `count` entries.
int lastIndex(int count, size_t size) { return std::min<int>(count, int(size) - 1); }

QString country(const std::function<QString(const QString&)>& name, const QString& code)
{
    return name ? name(code) : code;
}


// An index after one blank, or after its minus sign.
QString indexText(int v) { return v < 0 ? QString::number(v) : QLatin1Char(' ') + QString::number(v); }

}  // namespace

bool main::event(QEvent* e)
{
    // The tooltip is one line of plain text: names never turn into markup,
    // and the line is never wrapped.
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        if (toolTip().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("<p style='white-space:pre'>") + toolTip().toHtmlEscaped() +
                                   QStringLiteral("</p>"),
                               this);
        return true;
    }
    return QWidget::event(e);
}

void main::trackMapPointer(int button, int shift, float& x, float& y)
{
    // A repeated event while a trip manager is the active window changes nothing.
    if (x == pointerX_ && y == pointerY_ && hooks.tripManagerActive && hooks.tripManagerActive())
        return;
    hovered_ = HoveredObject{};
    pointerX_ = x;
    pointerY_ = y;
    if (button == 0 && wpDragActive == 0 && wpDragIndex == 0)
        clickHandled_ = false;
    int chosen = 0;
    trackEdgeAndZoom(x, y, chosen);
    int proposed = (hooks.insertMode ? hooks.insertMode() : mapInsertMode) ? PointerInsert : PointerNormal;
    const GeoPoint p = screenToGeo(x, y);
    const float r0 = isGlobe() ? float(300) * (1.0f / float(std::max<int32_t>(1, mapView.globeRadius)))
                               : float(500) * (1.0f / float(std::max<int32_t>(1, mapView.scale)));
    if (wpDragActive != 0 && chosen == 0)
        chosen = PointerMoving;
    if (p.lon == offMapLon)
        return;  // off the map: the image, status bar and tooltip stay
    pointerLon_ = p.lon;
    pointerLat_ = p.lat;
    if (!positionFrozen_ && hooks.showPointerPosition)
        hooks.showPointerPosition(QLatin1Char(' ') + longitudeText(p.lon, QStringLiteral("##0.#####")),
                                  QLatin1Char(' ') + latitudeText(p.lat, QStringLiteral("##0.#####")));

    hitTest(p, r0, chosen, proposed);
    const bool hit = hovered_.kind != HoverNothing;

    if (hooks.showInInfoWindow)
        hooks.showInInfoWindow(hovered_.index, hovered_.kind, false);
    // While measuring the end follows the pointer; otherwise the label goes.
    followMeasurePointer(x, y);
    if (wpDragActive != 0 && !state_.drawBusy && !tmK_.isActive()) {
        if (measureMode == 0)
            writeDragStatus(p);
        followPointer(p);
    }

    if (!hit && wpDragActive == 0) {
        if (measureMode == 0 && hooks.setStatusText)
            hooks.setStatusText(QString());
        if (zoomToolPressed() && chosen == 0 && shpZ_.width() > 3)
            proposed = PointerZoomTool;
        setToolTip(QString());
    }
    if (wpDragActive != 0 && !hit)
        setToolTip(QString());
    pointerImage_ = chosen != 0 ? chosen : proposed;
    setCursor(mapPointerCursor(pointerImage_));
}

void main::restatePointerStatus()
{
    if (wpDragActive != 0 || measureMode != 0)
        return;
    hovered_ = HoveredObject{};
    const GeoPoint p = screenToGeo(pointerX_, pointerY_);
    if (p.lon != offMapLon) {
        const float r0 = isGlobe() ? float(300) * (1.0f / float(std::max<int32_t>(1, mapView.globeRadius)))
                                   : float(500) * (1.0f / float(std::max<int32_t>(1, mapView.scale)));
        int chosen = 0, proposed = 0;
        hitTest(p, r0, chosen, proposed);
    }
    if (hovered_.kind == HoverNothing) {
        if (hooks.setStatusText)
            hooks.setStatusText(QString());
        setToolTip(QString());
    }
}

void main::hitTest(GeoPoint p, float r0, int& chosen, int& proposed)
{
    const bool quiet = wpDragActive != 0 || measureMode != 0;
    auto statusText = [&](const QString& text) {
        if (!quiet && hooks.setStatusText)
            hooks.setStatusText(text);
    };

    // a. Waypoints, while the waypoint circles can be shown.
    if (state_.layers.waypointCirclesEnabled) {
        const int last = lastWaypointIndex();
        for (int i = 1; i <= last; ++i) {
            const TripWaypoint& w = tripWaypoints[size_t(i)];
            if (!inHitBox(w.lon, w.lat, p, r0))
                continue;
            hovered_ = {i, HoverWaypoint};
            const int n = selectionEntries();
            const bool selected = std::find(selection.begin() + 1, selection.begin() + 1 + n, i) != selection.begin() + 1 + n;
            const QString tip = QStringLiteral("WP ") + QString::number(i) + QStringLiteral(": ") + w.name.trimmed() +
                                QStringLiteral("   ") + resText(kLonLabel) + longitudeText(w.lon, {}) +
                                resText(kLatLabel) + latitudeText(w.lat, {});
            setToolTip(tip);
            if (chosen == 0)
                chosen = selected ? PointerMoving : PointerOverWaypoint;
            statusText(tip + QStringLiteral("  (") + resText(selected ? kDragHintSelected : kDragHintOther) +
                       QLatin1Char(')'));
            break;
        }
    }

    // b. The fuel markers of the route calculation.
    for (int m = 0; m < 2 && hovered_.kind == HoverNothing; ++m) {
        const FuelMarker& marker = fuelMarkers[size_t(m)];
        if (!marker.visible)
            continue;
        const GeoPoint at{float(val(marker.tag.mid(0, 10))), float(val(marker.tag.mid(10, 10)))};
        if (!inHitBox(at.lon, at.lat, p, r0))
            continue;
        hovered_ = {0, m == 0 ? HoverFuelStock : HoverFuelOut};
        const QString tip = m == 0 ? resText(kFuelStock) + marker.tag.right(10).trimmed() + unitSettings.fuelUnit
                                   : resText(kFuelOut);
        setToolTip(tip);
        if (chosen == 0)
            proposed = PointerOverWaypoint;
        statusText(tip);
    }

    // c. Places and geographic names, unless the map scrolls at its edge.
    if (hovered_.kind != HoverNothing || edgeScrolling_)
        return;
    const float r1 = r0 * 0.8f;
    const int lastList = lastIndex(listPlaceCount, listPlaces.size());
    for (int i = 1; i <= lastList; ++i) {
        const PlaceListRecord& pl = listPlaces[size_t(i)];
        if (inHitBox(pl.lon, pl.lat, p, r1)) {
            hovered_ = {-i, HoverListPlace};
            setToolTip(pl.city.trimmed() + QLatin1Char(' ') + country(hooks.countryName, pl.country).trimmed());
            break;
        }
    }
    const float r2 = r1 * 0.9f;
    if (hovered_.kind == HoverNothing) {
        const int lastDb = std::min<int>(dbPlaceCount, int(dbPlaces.size()) - 1);
        for (int i = 1; i <= lastDb; ++i) {
            const PlaceRecord& pr = dbPlaces[size_t(i)];
            if (!inHitBox(pr.lon, pr.lat, p, r2))
                continue;
            hovered_ = {i, HoverDatabasePlace};
            const QString land = country(hooks.countryName, pr.country).trimmed();
            if (portDatabaseMode != 0)
                setToolTip(pr.city.trimmed() + QStringLiteral("  ") + land);
            else
                setToolTip(pr.city.trimmed() + QLatin1Char('/') + pr.name.trimmed() + QLatin1Char('(') +
                           pr.icao.trimmed() + QStringLiteral(")  ") + land);
            break;
        }
    }
    if (hovered_.kind == HoverNothing) {
        const float r3 = r2 * 1.6f;
        const auto& names = data_.geoNames;
        for (size_t i = 0; i < names.size(); ++i) {
            if (inHitBox(names[i].lon, names[i].lat, p, r3)) {
                hovered_ = {int32_t(i), HoverGeoName};
                break;
            }
        }
    }
    statusText(toolTip());
    if (hovered_.kind != HoverNothing && chosen == 0)
        chosen = PointerOverPlace;
}

void main::writeDragStatus(GeoPoint p)
{
    const int n = selectionEntries();
    if (n < 1)
        return;
    QString numbers;
    if (n > 1) {
        for (int j = 1; j <= n; ++j) {
            if (j > 1)
                numbers += QStringLiteral(", ");
            numbers += indexText(selection[size_t(j)]);
        }
        numbers += resText(3881);
    } else {
        numbers = indexText(selection[1]) + resText(3882);
    }
    const int current = selection[1];
    const QString name = current >= 1 && current < int(tripWaypoints.size()) && current <= tripHeader.count
                             ? tripWaypoints[size_t(current)].name.trimmed()
                             : QString();
    // The length with the moving waypoints at the pointer; the stored
    // positions change only when they are dropped.
    const QString length = dragLength_.text(tripHeader.count, n,
                                            std::span<const int16_t>(selection.data(), size_t(n) + 1), p, true,
                                            QStringLiteral("0.0"));
    const QString text = resText(3880) + numbers + resText(3883) + name + resText(3884) +
                         longitudeText(p.lon, QStringLiteral("##0.###")) + resText(3885) +
                         latitudeText(p.lat, QStringLiteral("##0.###")) + QStringLiteral("; Tot. Trip Dist.: ") +
                         length + resText(3886);
    if (hooks.setStatusText)
        hooks.setStatusText(text);
}

}  // namespace crv
