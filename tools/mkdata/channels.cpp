// The project's ship channels.
#include "channels.h"

#include "port_index.h"
#include "route_files.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mkdata {

namespace {

// The river file's level of the permanent major rivers (line_files.h: class 1).
constexpr int largestRiverLevel = 1;

}  // namespace

// Reads the table in one pass: an "=" line closes the channel before it and opens the next, and
// other lines add points to the newest one. The checks rely on badTableLine throwing, as the code
// after them goes on without a guard.
std::vector<Channel> loadChannelTable(const QString& path, ChannelTableKind kind)
{
    const bool bridged = kind == ChannelTableKind::Channels;
    std::vector<Channel> channels;
    QSet<QString> names;
    int lineNo = 0;
    // Runs when the next "=" line arrives and once after the last line, because a channel's point
    // count is settled only then. The line it names is therefore the last one read, not the
    // channel's own.
    auto finish = [&] {
        if (!channels.empty() && channels.back().points.size() < 2)
            badTableLine(path, lineNo, QStringLiteral("channel \"%1\" needs at least two points").arg(channels.back().name));
    };
    // A point's rules against the channel's points before it.
    auto checkPoint = [&](const Channel& c, const ChannelPoint& p) {
        // Looks at all earlier points, not just the last, so a channel can't return to its start;
        // only exactly equal coordinates count as the same place.
        for (const ChannelPoint& q : c.points)
            if (q.at.lon == p.at.lon && q.at.lat == p.at.lat)
                badTableLine(path, p.line,
                             QStringLiteral("channel \"%1\": \"%2\" lies where \"%3\" of line %4 does")
                                 .arg(c.name, p.name, q.name)
                                 .arg(q.line));
        if (c.points.empty())
            return;
        const ChannelPoint& q = c.points.back();
        // Longitudes jump at the date line: 179.5 and -179.5 differ by 359 though the places are 1
        // degree apart.
        if (std::fabs(p.at.lon - q.at.lon) > 180)
            badTableLine(path, p.line,
                         QStringLiteral("channel \"%1\": the edge from \"%2\" to \"%3\" crosses the date line; "
                                        "a channel there ends at it and another goes on from its other side")
                             .arg(c.name, q.name, p.name));
        const double km = kmBetweenPorts(q.at.lon, q.at.lat, p.at.lon, p.at.lat);
        if (km > channelEdgeLimitKm)
            badTableLine(path, p.line,
                         QStringLiteral("channel \"%1\": the edge from \"%2\" to \"%3\" is %4 km long, more than "
                                        "the %5 km a channel's edge may have")
                             .arg(c.name, q.name, p.name)
                             .arg(km, 0, 'f', 1)
                             .arg(channelEdgeLimitKm));
    };
    readTableLines(path, [&](int n, const QString& line, const QStringList& fields) {
        lineNo = n;
        if (line.startsWith(u'=')) {
            // Must come before the new channel is added, as finish looks at the last one in the
            // list.
            finish();
            needTableFields(path, lineNo, fields, bridged ? 3 : 2,
                            bridged ? QStringLiteral("channel") : QStringLiteral("canal"));
            Channel c{fields[0].mid(1).trimmed(), fields[1].trimmed(), {}};
            bool number = !bridged;
            if (bridged)
                c.bridgeKm = fields[2].trimmed().toDouble(&number);
            // A canal line passes here, since number starts true and bridgeKm keeps its default of
            // channelPointReachKm; so fields[2], which it need not have, is not read. The negated
            // range test also refuses a NaN, which fails both comparisons.
            if (!number || !(c.bridgeKm > 0 && c.bridgeKm <= channelPointReachKm))
                badTableLine(path, lineNo,
                             QStringLiteral("channel \"%1\": \"%2\" is no bridge of more than 0 and up to %3 km")
                                 .arg(c.name, fields[2].trimmed())
                                 .arg(channelPointReachKm));
            c.line = lineNo;
            if (c.name.isEmpty())
                badTableLine(path, lineNo, QStringLiteral("a channel needs a name"));
            if (names.contains(c.name))
                badTableLine(path, lineNo, QStringLiteral("channel \"%1\" twice").arg(c.name));
            names.insert(c.name);
            channels.push_back(c);
            return;
        }
        if (channels.empty())
            badTableLine(path, lineNo, QStringLiteral("a point before the first channel line"));
        needTableFields(path, lineNo, fields, 3, QStringLiteral("point"));
        ChannelPoint p;
        p.name = fields[0].trimmed();
        p.at.lat = tableDegrees(fields[1], 90, path, lineNo);
        p.at.lon = tableDegrees(fields[2], 180, path, lineNo);
        p.line = lineNo;
        // Checked before it is added, or the point would meet itself in the list and be refused as
        // a duplicate.
        checkPoint(channels.back(), p);
        channels.back().points.push_back(p);
    });
    finish();
    return channels;
}

void addChannelsToRiverFile(const std::vector<Channel>& channels, BinnedFile& rivers)
{
    for (const Channel& c : channels) {
        BinSegment seg;
        seg.level = largestRiverLevel;
        seg.entry = seg.exit = 4;
        for (const ChannelPoint& p : c.points)
            seg.points.push_back(p.at);
        rivers.segments.push_back(std::move(seg));
    }
}

QStringList channelsStartingOffTheWater(const std::vector<Channel>& channels, const CoastWater& coast,
                                        const RiverLines& sourceRivers)
{
    QStringList off;
    for (const Channel& c : channels) {
        const LonLat start = c.points.front().at;
        // The start must lie right on the coast's water, while a river line may be up to
        // riverReachKm away. Taking the front point needs a channel that isn't empty, which
        // loadChannelTable ensures.
        if (coast.kmToWater(start, riverReachKm) == 0 || sourceRivers.kmToLine(start, riverReachKm) <= riverReachKm)
            continue;
        // Measured again with a wider limit than the test above; these numbers serve only the
        // message.
        const double coastKm = coast.kmToWater(start, 100);
        const double lineKm = sourceRivers.kmToLine(start, 100);
        off << QStringLiteral("\"%1\" starts at \"%2\", %3 km from the coast's water and %4 km from a river line "
                              "(line %5)")
                   .arg(c.name, c.points.front().name)
                   .arg(coastKm, 0, 'f', 1)
                   .arg(lineKm, 0, 'f', 1)
                   .arg(c.points.front().line);
    }
    return off;
}

// Takes one distance per point, to the nearer of coast water and river line, and makes two passes:
// first the channel's bridge limit, then the rise and fall within each stretch. A point refused by
// the first isn't reported again by the second, yet still counts there as a possible peak and in
// the comparisons.
QStringList channelPointsOffTheWater(const std::vector<Channel>& channels, const CoastWater& coast,
                                     const RiverLines& sourceRivers)
{
    // How far a point is looked at off the water, for the message.
    constexpr double lookKm = 100;
    auto kmText = [&](double v) {
        return std::isfinite(v) ? QStringLiteral("%1 km").arg(v, 0, 'f', 1) : QStringLiteral("more than %1 km").arg(lookKm);
    };
    QStringList off;
    for (const Channel& c : channels) {
        const size_t n = c.points.size();
        std::vector<double> km(n);
        for (size_t k = 0; k < n; ++k)
            km[k] = std::min(coast.kmToWater(c.points[k].at, lookKm), sourceRivers.kmToLine(c.points[k].at, lookKm));
        std::vector<bool> refused(n, false);
        for (size_t k = 0; k < n; ++k) {
            if (km[k] <= c.bridgeKm)
                continue;
            refused[k] = true;
            off << QStringLiteral("line %1: \"%2\" of \"%3\" lies %4 off the drawn water (the coast's water and the "
                                  "river lines), more than the %5 km the channel bridges")
                       .arg(c.points[k].line)
                       .arg(c.points[k].name, c.name, kmText(km[k]))
                       .arg(c.bridgeKm);
        }
        // Each stretch between points at the drawn water rises to its
        // farthest point and falls beyond it.
        for (size_t from = 0; from < n;) {
            // Starting one past from makes each round advance. The stretch runs to the next point
            // within riverReachKm, which also opens the stretch after it, or to the channel's end.
            size_t to = from + 1;
            while (to < n && km[to] > riverReachKm)
                ++to;
            const size_t last = std::min(to, n - 1);
            size_t peak = from;
            for (size_t k = from; k <= last; ++k)
                if (km[k] > km[peak])
                    peak = k;
            // With distances 0, 4, 12, 6, 20 and a riverReachKm below 4, the peak is the 20: the
            // 12 is refused since 12 > 6 + 1, while the 4 stays.
            for (size_t k = from; k <= last; ++k) {
                if (refused[k])
                    continue;
                // The points beyond it on the way to the farthest one.
                const size_t a = k < peak ? k + 1 : peak, b = k < peak ? peak : k - 1;
                // Points past the peak are compared back towards it. The peak itself must skip the
                // loop: at index 0 its b wraps to the largest size_t, which only the k != peak
                // test stops.
                for (size_t j = a; k != peak && j <= b; ++j)
                    if (km[k] > km[j] + channelBendSlackKm) {
                        refused[k] = true;
                        off << QStringLiteral("line %1: \"%2\" of \"%3\" lies %4 off the drawn water, farther than "
                                              "\"%5\" (line %6, %7) beyond it on the way to the channel's farthest "
                                              "point: off the channel's way")
                                   .arg(c.points[k].line)
                                   .arg(c.points[k].name, c.name, kmText(km[k]), c.points[j].name)
                                   .arg(c.points[j].line)
                                   .arg(kmText(km[j]));
                        break;
                    }
            }
            from = to;
        }
    }
    return off;
}

}  // namespace mkdata
