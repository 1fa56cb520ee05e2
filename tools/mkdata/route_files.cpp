// Route files from data/routes.txt, written with the program's own trip
// file writer, so that the place database lists and inserts them like the
// routes a user saves: the description starts with the 3-character type
// code, and the settings line names the route's folder (with the
// program-folder macro and a trailing backslash) in place of a timetable.
#include "route_files.h"

#include "output.h"
#include "port_shifts.h"
#include "start_settings.h"
#include "text_settings.h"

#include "core/geo/great_circle.h"
#include "core/time_shift.h"
#include "trip/trip_text_format.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mkdata {

namespace {

// Indexes into the texts loadTextSettings returns. writeRouteFiles uses each for the folder on
// disk and for the path inside the route file, so both must come from the same number.
constexpr int approachFolderEntry = 24;
constexpr int passageFolderEntry = 25;

}  // namespace

// Each line is trimmed as a whole before it is split, which takes off a carriage return but also a
// tab at the end: a route line with an empty description arrives with 4 fields, not 5. The fields
// themselves are not trimmed, so `take` has to do that.
int readTableLines(const QString& path, const std::function<void(int, const QString&, const QStringList&)>& take)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1").arg(path).toStdString());
    int lineNo = 0;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        ++lineNo;
        // A name of bytes that are no UTF-8 would reach the map as
        // replacement characters.
        QStringDecoder utf8(QStringDecoder::Utf8);
        // decode() does its work when its result is turned into the QString, so hasError() can be
        // asked after this line, not before.
        const QString line = QString(utf8.decode(raw)).trimmed();
        if (utf8.hasError())
            badTableLine(path, lineNo, QStringLiteral("the line is no valid UTF-8 text"));
        if (!line.isEmpty() && !line.startsWith(u'#'))
            take(lineNo, line, line.split(u'\t'));
    }
    return lineNo;
}

// Callers count on this not returning: after a failed check they go on to use the value with no
// branch of their own.
void badTableLine(const QString& path, int line, const QString& what)
{
    throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(what).toStdString());
}

// Too many fields are as bad as too few. A route line of 4 fields gives "a route line has 4 fields
// separated by tabs where it needs 5".
void needTableFields(const QString& path, int line, const QStringList& fields, int needed, const QString& kind)
{
    if (fields.size() != needed)
        badTableLine(path, line,
                     QStringLiteral("a %1 line has %2 separated by tabs where it needs %3")
                         .arg(kind,
                              fields.size() == 1 ? QStringLiteral("1 field")
                                                 : QStringLiteral("%1 fields").arg(fields.size()))
                         .arg(needed));
}

double tableDegrees(const QString& text, double limit, const QString& path, int line)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > limit)
        badTableLine(path, line, QStringLiteral("\"%1\" is no position").arg(text.trimmed()));
    return v;
}

// A route line opens an entry and the waypoint lines after it go to the last entry, so the order
// of the table's lines matters. An entry is complete when the next route line or the end of the
// table comes; `finish` checks it then, and names the line reached by that time.
std::vector<RouteEntry> loadRouteTable(const QString& path)
{
    std::vector<RouteEntry> routes;
    QSet<QString> files;
    int lineNo = 0;
    // An approach ends at its port, the only waypoint of kind port; a passage has none.
    auto finish = [&] {
        if (routes.empty())
            return;
        const RouteEntry& r = routes.back();
        if (r.waypoints.size() < 2)
            badTableLine(path, lineNo, QStringLiteral("route \"%1\" needs at least two waypoints").arg(r.title));
        const auto ports = std::count_if(r.waypoints.begin(), r.waypoints.end(),
                                         [](const RouteWaypoint& w) { return w.kind == crv::DestinationPoint; });
        // Counting alone is not enough for an approach: the kinds 0, 1, 0 hold one port but do not
        // end at it. writeRouteFiles relies on this when it takes the last waypoint as the port.
        if (r.approach ? ports != 1 || r.waypoints.back().kind != crv::DestinationPoint : ports != 0)
            badTableLine(path, lineNo, r.approach ? QStringLiteral("approach \"%1\" must end at its port (kind 1)").arg(r.title)
                                         : QStringLiteral("passage \"%1\" has a port (kind 1)").arg(r.title));
    };
    readTableLines(path, [&](int n, const QString& line, const QStringList& fields) {
        lineNo = n;
        if (line.startsWith(u'=')) {
            // Must come before the push_back below, as `finish` looks at the last entry. At the
            // first route line there is none, and it returns at once.
            finish();
            needTableFields(path, lineNo, fields, 5, QStringLiteral("route"));
            RouteEntry r;
            const QString folder = fields[0].mid(1).trimmed();
            if (folder != QLatin1String("approach") && folder != QLatin1String("passage"))
                badTableLine(path, lineNo, QStringLiteral("the folder is \"approach\" or \"passage\""));
            r.approach = folder == QLatin1String("approach");
            r.typeCode = fields[1].trimmed();
            const QStringList codes = r.approach ? QStringList{"E", "A", "EA"} : QStringList{"R", "P", "C", "B"};
            if (!codes.contains(r.typeCode))
                badTableLine(path, lineNo, QStringLiteral("type code \"%1\" is not one of %2").arg(r.typeCode, codes.join(u' ')));
            r.fileName = fields[2].trimmed();
            r.title = fields[3].trimmed();
            r.description = fields[4].trimmed();
            if (line.contains(u','))
                badTableLine(path, lineNo, QStringLiteral("a comma, which the trip file cannot keep"));
            // Without a slash or backslash the name cannot lead out of its route folder.
            if (r.fileName.isEmpty() || r.fileName.contains(u'/') || r.fileName.contains(u'\\') || r.title.isEmpty())
                badTableLine(path, lineNo, QStringLiteral("a route needs a plain file name and a title"));
            // Compared in lower case, as names that differ in case alone are one file on Windows.
            // The set covers approaches and passages together, though they go to different
            // folders.
            if (files.contains(r.fileName.toLower()))
                badTableLine(path, lineNo, QStringLiteral("file name \"%1\" twice").arg(r.fileName));
            files.insert(r.fileName.toLower());
            routes.push_back(r);
            return;
        }
        if (routes.empty())
            badTableLine(path, lineNo, QStringLiteral("a waypoint before the first route line"));
        needTableFields(path, lineNo, fields, 4, QStringLiteral("waypoint"));
        if (line.contains(u','))
            badTableLine(path, lineNo, QStringLiteral("a comma, which the trip file cannot keep"));
        RouteWaypoint w;
        w.name = fields[0].trimmed();
        w.lat = tableDegrees(fields[1], 90, path, lineNo);
        w.lon = tableDegrees(fields[2], 180, path, lineNo);
        bool ok = false;
        w.kind = fields[3].trimmed().toInt(&ok);
        if (!ok || (w.kind != crv::SeaWaypoint && w.kind != crv::FairwayWaypoint && w.kind != crv::DestinationPoint))
            badTableLine(path, lineNo, QStringLiteral("the kind is 0 (sea), 5 (fairway) or 1 (port)"));
        routes.back().waypoints.push_back(w);
    });
    // The last route has no route line after it to set off its check.
    finish();
    return routes;
}

// Works in three stages: the tables are read and checked and the port shifts settled, then the old
// files go, then the new ones are written. A check that can reject the table belongs in the first
// stage, because after the second the earlier files are gone.
int writeRouteFiles(const QString& tables, const QString& programDir, const std::vector<crv::ShipRecord>& ships,
                    const std::vector<crv::PlaceRecord>& ports)
{
    const std::vector<QString> entries = loadTextSettings(QDir(tables).filePath("deftxt.txt"));
    const crv::ConfigSettings config = deliveredConfig(ships);
    const std::vector<RouteEntry> routes = loadRouteTable(QDir(tables).filePath("routes.txt"));
    // Every port's time shift is settled before a file is touched: a port
    // without one stops the tool and leaves the route folders as they were.
    std::vector<QString> portShifts(routes.size());
    // portShifts runs parallel to routes. A passage's text stays empty and is not read, since
    // loadRouteTable lets no port into a passage.
    for (size_t i = 0; i < routes.size(); ++i)
        if (routes[i].approach)
            portShifts[i] = crv::waypointTimeShiftText(
                approachPortShift(routes[i].title, routes[i].waypoints.back(), ports));
    // The route folders hold only what the table names: a route taken out
    // of the table or renamed does not stay behind from an earlier run.
    for (int entry : {approachFolderEntry, passageFolderEntry}) {
        QDir folder(QDir(programDir).filePath(programSubfolder(entries, entry)));
        for (const QString& old : folder.entryList({QStringLiteral("*.dat")}, QDir::Files))
            if (!folder.remove(old))
                throw std::runtime_error(QStringLiteral("cannot remove %1").arg(folder.filePath(old)).toStdString());
    }
    int written = 0;
    for (size_t n = 0; n < routes.size(); ++n) {
        const RouteEntry& r = routes[n];
        const int entry = r.approach ? approachFolderEntry : passageFolderEntry;
        const QString folder = programSubfolder(entries, entry);
        // In the units a new trip has, so that inserting a route asks no unit question.
        crv::DocumentHeader h;
        h.fuelUnit = config.unitSettings.fuelUnit;
        h.speedUnit = config.unitSettings.speedUnit;
        h.distUnit = config.unitSettings.distUnit;
        h.density = config.unitSettings.density;
        std::copy(crv::defaultTripColumnWidths.begin(), crv::defaultTripColumnWidths.end(), h.colWidths.begin());
        h.count = int16_t(r.waypoints.size());
        h.title = r.title;
        // The codes have one or two letters, so "E" gets two spaces and "EA" one, and the
        // description starts at the fourth character.
        h.description = r.typeCode.leftJustified(3, u' ') + r.description;
        h.linkedPath = entries[size_t(entry)];
        if (!h.linkedPath.endsWith(u'\\'))
            h.linkedPath += u'\\';
        // Slot 0 is left as made: waypoint i goes to wps[i + 1], so in the loop below wps[i] is
        // the waypoint before it.
        std::vector<crv::TripWaypoint> wps(r.waypoints.size() + 1);
        float dist = 0;
        for (size_t i = 0; i < r.waypoints.size(); ++i) {
            const RouteWaypoint& w = r.waypoints[i];
            crv::TripWaypoint& t = wps[i + 1];
            t.number = int16_t(i + 1);
            t.kind = int16_t(w.kind);
            t.name = w.name;
            t.lon = float(westPositive(w.lon));
            t.lat = float(w.lat);
            // Measured between the positions as the trip holds them, after the change to float and
            // west positive. `dist` is a running total: legs of 10 and 5 give 0, 10 and 15.
            if (i > 0)
                dist += crv::getDistance(wps[i].lon, wps[i].lat, t.lon, t.lat);
            t.cumDist = dist;
            t.rateDist = 1;
            if (w.kind == crv::DestinationPoint)
                t.setTimeShift(portShifts[n]);
        }
        const QByteArray bytes = crv::formatTripText(h, wps, config.calcSettings, config.currentShip, config.mapView);
        writeOutputFile(QDir(programDir).filePath(folder), r.fileName + QStringLiteral(".dat"), bytes);
        ++written;
    }
    return written;
}

}  // namespace mkdata
