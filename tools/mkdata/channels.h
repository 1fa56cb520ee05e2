// The ship channels the map draws where neither the coast data holds the
// water of a river, canal or channel nor its river file a line of it: the
// Houston Ship Channel, the Delaware above its bay, the tidal Thames to the
// Pool of London. Each runs from the coast's water, or from a river line
// the map draws, up to the harbours on it (data/channels.txt), and is drawn
// as a line of the largest rivers, which every scale shows.
#pragma once

#include "coast_water.h"
#include "gshhg_bins.h"
#include "river_lines.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace mkdata {

struct ChannelPoint {
    QString name;  // the reach, bend or place beside it: "Erith", "Thames bend"
    LonLat at;  // east positive
    int line = 0;  // of the table
};

struct Channel {
    QString name;  // "Thames: Tilbury to the Pool of London"
    QString description;  // where it runs from and what it leads to
    std::vector<ChannelPoint> points;  // from the water it leaves upward
};

// The longest edge of a channel. A channel follows its river's bends and
// bridges a few kilometres the coast data leaves out; the longest edge of
// the table is the Hudson's 11.2 km above Weehawken. A longer edge is a
// point typed wrong or two channels run together, and would be drawn
// across land.
constexpr double channelEdgeLimitKm = 30;

// The table's channels: a line "= <name> <description>" opens one, then one
// line per point "<name> <latitude> <longitude>" (north and east positive),
// fields separated by tabs. Throws std::runtime_error naming the file and
// line of a bad one: a field missing, a position off the globe, a channel
// of fewer than two points or a name given twice, a point the channel has
// already, an edge across the date line (the map would draw it round the
// globe) or longer than channelEdgeLimitKm.
std::vector<Channel> loadChannelTable(const QString& path);

// The channels as river file segments of the largest rivers' level, for
// the map's river file and the lines the water checks look at.
void addChannelsToRiverFile(const std::vector<Channel>& channels, BinnedFile& rivers);

// The channels whose first point lies neither on the coast's water nor
// within riverReachKm of a line of `sourceRivers` (the river file's own
// lines): each names the channel and how far its start lies off.
QStringList channelsStartingOffTheWater(const std::vector<Channel>& channels, const CoastWater& coast,
                                        const RiverLines& sourceRivers);

// How far a channel's point may lie from the coast's water and from the
// river file's lines: a channel bridges what the coast data leaves out of
// a river's water, up to a harbour; the farthest point of the table, the
// Houston Ship Channel's Turning Basin, lies 27.9 km from the water of
// Galveston Bay. Farther off a point is typed wrong.
constexpr double channelPointReachKm = 35;

// The points of the channels that lie farther than channelPointReachKm from
// the coast's water and from every line of `sourceRivers`: each names the
// table's line, the channel and the point.
QStringList channelPointsOffTheWater(const std::vector<Channel>& channels, const CoastWater& coast,
                                     const RiverLines& sourceRivers);

}  // namespace mkdata
