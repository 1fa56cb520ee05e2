// The distance circle command: asks for the radius and puts the circle into
// the shared state.
#include "core/distance_circle.h"
#include "core/program_wide.h"

#include "core/interaction.h"
#include "core/strings.h"

#include <QLocale>
#include <cmath>
#include <optional>
#include <utility>

namespace crv {

namespace {

// The dialog the start-up plugs, program-wide.
struct PluggedRadiusDialog {
    RadiusDialog dialog;
};

RadiusDialog& pluggedRadiusDialog()
{
    return programWideRecord<PluggedRadiusDialog>().dialog;
}

// The radius typed by the user, or nothing when it is no number or out of range.
std::optional<double> parseRadius(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double r = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(r) || r < 0.0 || r > maxCircleRadiusSm)
        return std::nullopt;
    return r;
}

// Asks until a valid radius is given; nothing when the user cancels.
std::optional<double> askRadius(const QString& promptText)
{
    const QString prompt = promptText + QLatin1Char('\n') + resText(3065);
    QString typed = QStringLiteral("100");
    for (;;) {
        const std::optional<QString> answer = userInteraction().inputBox(prompt, resText(3064), typed);
        if (!answer)
            return std::nullopt;
        if (const std::optional<double> r = parseRadius(*answer))
            return r;
        typed = *answer;
        const int choice = userInteraction().messageBox(resText(3801) + QLatin1Char('\n') + resText(3806),
                                                        MsgBox::RetryCancel | MsgBox::Exclamation,
                                                        resText(3800));
        if (choice != static_cast<int>(MsgBoxResult::Retry))
            return std::nullopt;
    }
}

// The current waypoint of a trip, or nothing when the trip has none.
const TripWaypoint* currentWaypoint(const DocumentHeader& header, const std::vector<TripWaypoint>& wps)
{
    if (header.count < 1 || selectionCount < 1)
        return nullptr;
    const int idx = selection[1];
    if (idx < 1 || idx > header.count || static_cast<size_t>(idx) >= wps.size())
        return nullptr;
    return &wps[static_cast<size_t>(idx)];
}

}  // namespace

RadiusDialog plugRadiusDialog(RadiusDialog dialog)
{
    return std::exchange(pluggedRadiusDialog(), std::move(dialog));
}

bool drawDistCircle(int centreKind, GeoPoint pointer)
{
    GeoPoint centre;
    QString promptText;
    if (centreKind == CircleAtPointer) {
        if (pointer.lon == noPointerPosition || !std::isfinite(pointer.lon) || !std::isfinite(pointer.lat))
            return false;
        centre = pointer;
        promptText = resText(1486);
    } else if (centreKind == CircleAtTripWaypoint || centreKind == CircleAtInsertWaypoint) {
        const TripWaypoint* wp = centreKind == CircleAtTripWaypoint
                                     ? currentWaypoint(tripHeader, tripWaypoints)
                                     : currentWaypoint(insertTripHeader, insertTripWaypoints);
        if (!wp)
            return false;
        centre = {wp->lon, wp->lat};
        promptText = resText(1484) + QLatin1Char('\n') + wp->name.trimmed() + resText(1485);
    } else {
        return false;
    }

    std::optional<double> radius;
    if (pluggedRadiusDialog()) {
        TripWaypoint record;
        record.lon = centre.lon;
        record.lat = centre.lat;
        record.name = promptText;
        record.speed = 100;
        record.kind = -999;
        radius = pluggedRadiusDialog()(record);
        if (radius && (!std::isfinite(*radius) || *radius < 0.0 || *radius > maxCircleRadiusSm))
            radius.reset();
    } else {
        radius = askRadius(promptText);
    }
    if (!radius)
        return false;  // the previous circle stays
    distCirclePoints = computeDistanceCircle(centre.lon, centre.lat, *radius);
    return true;
}

}  // namespace crv
