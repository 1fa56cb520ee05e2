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
};

struct Channel {
    QString name;  // "Thames: Tilbury to the Pool of London"
    QString description;  // where it runs from and what it leads to
    std::vector<ChannelPoint> points;  // from the water it leaves upward
};

// The table's channels: a line "= <name> <description>" opens one, then one
// line per point "<name> <latitude> <longitude>" (north and east positive),
// fields separated by tabs. Throws std::runtime_error naming the file and
// line of a bad one: a field missing, a position off the globe, a channel
// of fewer than two points or a name given twice.
std::vector<Channel> loadChannelTable(const QString& path);

// The channels as river file segments of the largest rivers' level, for
// the map's river file and the lines the water checks look at.
void addChannelsToRiverFile(const std::vector<Channel>& channels, BinnedFile& rivers);

// The channels whose first point lies neither on the coast's water nor
// within riverReachKm of a line of `sourceRivers` (the river file's own
// lines): each names the channel and how far its start lies off.
QStringList channelsStartingOffTheWater(const std::vector<Channel>& channels, const CoastWater& coast,
                                        const RiverLines& sourceRivers);

}  // namespace mkdata
