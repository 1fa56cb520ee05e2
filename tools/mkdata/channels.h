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

// The most a channel may bridge of what the coast data leaves out of a
// river's water, up to a harbour; the farthest point of the table, the
// Houston Ship Channel's Turning Basin, lies 27.9 km from the water of
// Galveston Bay.
constexpr double channelPointReachKm = 35;

struct ChannelPoint {
    QString name;  // the reach, bend or place beside it: "Erith", "Thames bend"
    LonLat at;  // east positive
    int line = 0;  // of the table
};

struct Channel {
    QString name;  // "Thames: Tilbury to the Pool of London"
    QString description;  // where it runs from and what it leads to
    std::vector<ChannelPoint> points;  // from the water it leaves upward
    // The farthest its points lie off the drawn water: the stretch of its
    // river, canal or fjord the coast data leaves out (the Houston Ship
    // Channel's 28 km up the Buffalo Bayou, a few hundred metres for most).
    double bridgeKm = channelPointReachKm;
    int line = 0;  // of the table's "=" line
};

// The longest edge of a channel. A channel follows its river's bends and
// bridges a few kilometres the coast data leaves out; the longest edge of
// the table is the Hudson's 11.2 km above Weehawken. A longer edge is a
// point typed wrong or two channels run together, and would be drawn
// across land.
constexpr double channelEdgeLimitKm = 30;

// The table's channels: a line "= <name> <description> <bridge km>" opens
// one, then one line per point "<name> <latitude> <longitude>" (north and
// east positive), fields separated by tabs. Throws std::runtime_error
// naming the file and line of a bad one: a field missing, a position off
// the globe, a bridge that is no number above 0 and up to
// channelPointReachKm, a channel of fewer than two points or a name given
// twice, a point the channel has already, an edge across the date line
// (the map would draw it round the globe) or longer than
// channelEdgeLimitKm.
// The ship canal table (ship_canals.h) has the same lines, its "=" lines
// without the bridge.
enum class ChannelTableKind { Channels, ShipCanals };
std::vector<Channel> loadChannelTable(const QString& path, ChannelTableKind kind = ChannelTableKind::Channels);

// The channels as river file segments of the largest rivers' level, for
// the map's river file and the lines the water checks look at.
void addChannelsToRiverFile(const std::vector<Channel>& channels, BinnedFile& rivers);

// The channels whose first point lies neither on the coast's water nor
// within riverReachKm of a line of `sourceRivers` (the river file's own
// lines): each names the channel and how far its start lies off.
QStringList channelsStartingOffTheWater(const std::vector<Channel>& channels, const CoastWater& coast,
                                        const RiverLines& sourceRivers);

// How much farther off the drawn water a channel's point may lie than a
// point beyond it on the way to the channel's farthest point: a channel
// that follows its river's bends comes a little nearer the water and goes
// off again.
constexpr double channelBendSlackKm = 1;

// The points of the channels off their channel's way, by how far they lie
// off the drawn water (the coast's water and the lines of `sourceRivers`):
// - farther than their channel's bridgeKm;
// - off the rise and fall of their channel: between two points at the
//   drawn water (within riverReachKm) a channel bridges one stretch the
//   coast data leaves out, its points going farther off up to its
//   farthest and nearer again beyond it, so a point that lies more than
//   channelBendSlackKm farther off than a point beyond it on the way to
//   that farthest point (a point typed 25 km inland of a channel that
//   runs by the water) is off the way.
// Each names the table's line, the channel, the point and how far off it
// lies.
QStringList channelPointsOffTheWater(const std::vector<Channel>& channels, const CoastWater& coast,
                                     const RiverLines& sourceRivers);

}  // namespace mkdata
