// Ports of the World Port Index whose position is decided one by one
// (data/harbours.txt): where the Index's position lies on land beside a
// basin the coast data draws narrower or shorter than it is, so that a
// voyage's last leg to it crosses land, and where the map has no water
// at all by the harbour. A decision names another source's point for the
// port (a waypoint of a delivered route, the point of a UN/LOCODE port),
// never a position of its own, or keeps the Index's position and says why.
#pragma once

#include "gshhg_bins.h"

#include <QString>
#include <optional>
#include <vector>

namespace mkdata {

struct IndexPort;
struct Port;
struct RouteEntry;

struct HarbourDecision {
    QString indexNumber;  // the Index's number of the port
    // Where the port goes instead of the Index's position, and which source
    // gives it: "the waypoint \"Kiel-Holtenau lock entrance\" of the
    // delivered route \"Kiel Canal\"". None: the port stays at the Index's
    // position.
    std::optional<LonLat> at;
    QString source;
    QString why;  // the reason, as the table gives it
    // "digit": the Index's own figure of the latitude ('y') or longitude
    // ('x') with one wrong digit mended; `at` is then set by the join.
    char mendedAxis = 0;
    QString mendedFigure;
    // "line": the nearest point of the river or canal line the map draws
    // beside the Index's position, within a quay's reach; `at` is then set
    // by the join.
    bool toDrawnLine = false;
    // "rule": the port takes the point the rule gives (harbour_water.h, port_join.h),
    // which lies off the water the map draws for the reason given.
    bool byRule = false;
};

// The decisions of the table's lines, fields separated by tabs:
//   <Index number> <decision> <why>
// where the decision is "route <route title>|<waypoint name>" (a waypoint of
// `routes`), "locode <UN/LOCODE>" (the point of that port of `locodePorts`),
// "index <number>" (the position of another port of the Index, of which
// the port is a terminal),
// "digit lat <figure>" or "digit lon <figure>" (the Index's own figure with
// one wrong digit mended: the join checks that the figures differ in one
// digit), "line" (the nearest point of the river or canal line the map
// draws, for a harbour on a river the map draws as a line), "rule" (the
// point the join's rule gives, off the drawn water for the reason given) or
// "stays". Throws std::runtime_error naming the line of a bad one: a
// field missing, an unknown decision, route, waypoint or code, a number
// decided twice.
std::vector<HarbourDecision> readHarbourDecisions(const QStringList& lines, const std::vector<RouteEntry>& routes,
                                                  const std::vector<Port>& locodePorts,
                                                  const std::vector<IndexPort>& index);

}  // namespace mkdata
