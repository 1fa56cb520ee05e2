// The project's ship channels.
#include "channels.h"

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
        off << QStringLiteral("\"%1\" starts at \"%2\", %3 km from the coast's water and %4 km from a river line")
                   .arg(c.name, c.points.front().name)
                   .arg(coastKm, 0, 'f', 1)
                   .arg(lineKm, 0, 'f', 1);
    }
    return off;
}

}  // namespace mkdata
