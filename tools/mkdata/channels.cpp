// The project's ship channels.
#include "channels.h"

#include "port_index.h"
#include "route_files.h"

#include <QFile>
#include <QSet>
#include <cmath>
#include <stdexcept>

namespace mkdata {

namespace {

// The river file's level of the permanent major rivers (line_files.h: class 1).
constexpr int largestRiverLevel = 1;

}  // namespace

std::vector<Channel> loadChannelTable(const QString& path)
{
    std::vector<Channel> channels;
    QSet<QString> names;
    int lineNo = 0;
    auto finish = [&] {
        if (!channels.empty() && channels.back().points.size() < 2)
            badTableLine(path, lineNo, QStringLiteral("channel \"%1\" needs at least two points").arg(channels.back().name));
    };
    // A point's rules against the channel's points before it.
    auto checkPoint = [&](const Channel& c, const ChannelPoint& p) {
        for (const ChannelPoint& q : c.points)
            if (q.at.lon == p.at.lon && q.at.lat == p.at.lat)
                badTableLine(path, p.line,
                             QStringLiteral("channel \"%1\": \"%2\" lies where \"%3\" of line %4 does")
                                 .arg(c.name, p.name, q.name)
                                 .arg(q.line));
        if (c.points.empty())
            return;
        const ChannelPoint& q = c.points.back();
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
            finish();
            if (fields.size() != 2)
                badTableLine(path, lineNo, QStringLiteral("a channel line has 2 fields"));
            Channel c{fields[0].mid(1).trimmed(), fields[1].trimmed(), {}};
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
        if (fields.size() != 3)
            badTableLine(path, lineNo, QStringLiteral("a point line has 3 fields"));
        ChannelPoint p;
        p.name = fields[0].trimmed();
        p.at.lat = tableDegrees(fields[1], 90, path, lineNo);
        p.at.lon = tableDegrees(fields[2], 180, path, lineNo);
        p.line = lineNo;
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
        if (coast.kmToWater(start, riverReachKm) == 0 || sourceRivers.kmToLine(start, riverReachKm) <= riverReachKm)
            continue;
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

QStringList channelPointsOffTheWater(const std::vector<Channel>& channels, const CoastWater& coast,
                                     const RiverLines& sourceRivers)
{
    QStringList off;
    for (const Channel& c : channels)
        for (const ChannelPoint& p : c.points) {
            if (coast.kmToWater(p.at, channelPointReachKm) <= channelPointReachKm ||
                sourceRivers.kmToLine(p.at, channelPointReachKm) <= channelPointReachKm)
                continue;
            // How far, for the message.
            constexpr double lookKm = 100;
            auto km = [&](double v) {
                return std::isfinite(v) ? QStringLiteral("%1 km").arg(v, 0, 'f', 1)
                                        : QStringLiteral("more than %1 km").arg(lookKm);
            };
            off << QStringLiteral("line %1: \"%2\" of \"%3\" lies %4 from the coast's water and %5 from a river "
                                  "line, more than the %6 km a channel's point may")
                       .arg(p.line)
                       .arg(p.name, c.name, km(coast.kmToWater(p.at, lookKm)), km(sourceRivers.kmToLine(p.at, lookKm)))
                       .arg(channelPointReachKm);
        }
    return off;
}

}  // namespace mkdata
