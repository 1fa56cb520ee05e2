// The properties dialog's rules without widgets: which document the exchange
// block propertiesHeader stands for (and so how the dialog lays itself out),
// the route type a database entry starts with, and the port names the Ports
// button writes into the description.
#pragma once

#include "core/module1.h"

#include <QString>
#include <QStringList>

namespace crv {

enum class PropertiesLayout {
    StretchTrip,      // a new trip from a marked stretch ("/F4/?name")
    PortApproach,     // a route file of the port approaches ("/F8/?P" new)
    Passage,          // a route file of the passages ("/F8/?W" new)
    InsertTrip,       // the trip being inserted
    Timetable,        // the timetable shown in its window
    NewTimetable,     // a timetable not shown yet
    Trip,             // the current trip
    Unmatched,        // a path none of the documents has
};

// The windows whose state the layout depends on.
struct PropertiesContext {
    bool insertTripManagerLoaded = false;
    bool timetableWindowLoaded = false;
};

PropertiesLayout propertiesLayoutOf(const QString& filePath, const PropertiesContext& context);
inline bool isDatabaseLayout(PropertiesLayout l)
{
    return l == PropertiesLayout::PortApproach || l == PropertiesLayout::Passage;
}
// A new route file (the block came with a "/F8/?" marker).
bool isNewRouteFile(const QString& filePath);

// The type list's entry a database entry starts with, or -1 for none: a new
// port approach from its proposed code (in linkedPath), an edited one from
// its description's first two characters; a new passage 0, an edited one by
// its description's code.
int presetRouteType(PropertiesLayout layout, bool isNew, const DocumentHeader& block);

// The description of an edited route file as the dialog shows it: without
// the three-character type prefix it is stored with ("E  ", "A  ", "EA " for
// port approaches, "R  ", "P  ", "C  ", "B  " for passages). A description
// that does not start with one (a trip saved into the folder by hand) is
// shown whole.
QString routeDescriptionText(PropertiesLayout layout, const QString& description);

// The names of the ports (kind 1) of waypoints 1..count, trimmed.
QStringList portNamesOf(const DocumentHeader& header, const std::vector<TripWaypoint>& waypoints);

// The document whose units the options dialog's units page changes while the
// properties dialog is open: "trp" the trip, "efd" the trip being inserted,
// empty neither. Set by the properties dialog's layout.
extern QString unitsPageTarget;

}  // namespace crv
