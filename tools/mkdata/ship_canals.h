// The ship canals the river file carries as canals or lesser rivers (the
// Welland, Suez, Kiel and Corinth canals, the Volga-Don, the Göta and
// Trollhätte canals): a ship's way from one water to another, which the map
// draws as it draws the ship channels, a line of the largest rivers seen at
// every scale, and not as a minor line seen only when zoomed in to a town.
// data/ship_canals.txt gives each canal's course by the river file's line
// of it (channels.h's table lines, the "=" lines without the bridge).
#pragma once

#include "channels.h"
#include "coast_water.h"
#include "gshhg_bins.h"

#include <QStringList>
#include <vector>

namespace mkdata {

// How near a canal's course the river file's line of it runs: the course's
// points lie on the line's bends.
constexpr double canalCourseKm = 0.5;

// The river file's lines of the ship canals: the runs of two points or more
// of a permanent river's or a canal's line (not an intermittent river's,
// which no ship takes) that lie within canalCourseKm of a canal's course
// take the level of the largest rivers; the rest of the line keeps its
// own. Returns how many kilometres of line each canal took, by the table's
// order.
std::vector<double> raiseShipCanals(const std::vector<Channel>& canals, BinnedFile& rivers);

// The river file's own lines of the largest rivers that run beside a ship's
// way: lines joined end to end that come within canalCourseKm of the
// ship canals' courses and channels (`ways`) at two places or more (5 km
// apart), but neither end at a way (which then leads on from there: the
// Seine's line at Tancarville, at its channel's head) nor come within
// riverReachKm of water the map draws at every scale (`waterShores`, by
// the shore numbers of `coast`; way_lakes.h). Drawn as the largest rivers
// they would show a second ship's way beside the first, leading on into
// land (the Sacramento's, from Shasta Lake down past the Port of West
// Sacramento, the ship channel's head, to a stub 1 km below Rio Vista).
// Such a line stays one of the largest rivers only along the shortest way
// between the places where it comes by a way; the rest of it is drawn as
// the additional major rivers. Call it after raiseShipCanals and before
// the channels join the file: the lines along a course from end to end
// are the canal's own. Returns, for each, how much was lowered and where
// it comes by a way.
QStringList lowerDryLargestRivers(const std::vector<std::vector<LonLat>>& ways, const std::vector<bool>& waterShores,
                                  const CoastWater& coast, BinnedFile& rivers);

// The stretches of a canal's course the map draws no way along: neither a
// line of the largest rivers (the canal's own, a channel's, a river's)
// within canalCourseKm nor the coast's water. Each names the canal, the
// points of the table the stretch lies between and how long it is.
QStringList shipCanalGaps(const std::vector<Channel>& canals, const BinnedFile& rivers, const CoastWater& coast);

// How far from a canal's end the lines that lead on from it are followed
// to the water.
constexpr double canalEndSearchKm = 100;

// The ends of the canals that lead nowhere: a canal joins one water to
// another, so each end of its course lies on the coast's water (the sea or
// a lake the flat map holds, within riverReachKm) or at a line of the
// largest rivers (a river, a channel, another canal, not a line along its
// own course) that leads to that water within canalEndSearchKm. Each
// names the canal, its end and the table's line of it, and how far the end
// lies off the water.
QStringList shipCanalEndsOffTheWater(const std::vector<Channel>& canals, const BinnedFile& rivers,
                                     const CoastWater& coast);

}  // namespace mkdata
