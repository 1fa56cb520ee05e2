// The port database from its two sources: the UN/LOCODE ports (npm
// sea-ports), whose points are often their towns' centres and now and then
// in another province, and the World Port Index, whose positions are the
// harbours themselves.
//
// A UN/LOCODE port that the Index lists takes the Index's position and
// keeps its own name, region and code. The Index lists it under the same
// UN/LOCODE, or under another code or none, with an agreeing name within
// `sourcesAgreeKm` in the same country. Where the two positions of one code
// lie farther apart, neither wins by default: the names decide. Agreeing
// names make one port at the Index's position (the UN/LOCODE point lay in
// another province: Honfleur in the Ain, Yantian in Fujian), unless a port
// of the Index by the UN/LOCODE point has the same name, which is then
// the port, or the Index's position of a coastal harbour lies inland and
// the UN/LOCODE point by the water (the Index puts Wakkanai two degrees
// of latitude south of its harbour); names that disagree make two ports (the Index gives the code of
// Puerto Morelos to Puerto Morro Redondo, 2970 km away). A port of the
// Index far from the UN/LOCODE port of its code that is not that port
// comes without the code, which stays with the port the UN/LOCODE list
// names. Each such case is reported with what was chosen.
//
// A port only the UN/LOCODE list holds keeps its point where that lies on
// the water of the coast data or within `quayReachKm` of it; otherwise it
// is left out and reported. No point is moved to a shore.
//
// A large or medium harbour stands within drawnWaterReachKm of the water
// the map draws at its closest scale: where the Index's position lies
// farther off, it takes the water the sea reaches nearest to it within the
// rounding of the Index's figures (widened by the coast data's resolution),
// else another source's point by the drawn water (below), or is decided one
// by one; the rest are reported with their distances.
//
// A port at the Index's position that lies off the water (harbour_water.h)
// takes a position at its harbour from the other sources where one lies at
// the water: its UN/LOCODE point, else the port row of a delivered approach
// named after it within `quayReachKm` of the Index's position (an approach
// that ends farther off, at a port limit, ends short of the harbour). One
// left off the water stays at the Index's position. Each such port is
// reported with what was done and why, never moved to the nearest shore.
// A port whose position is decided one by one (harbour_decisions.h) takes
// the point its decision names, which must lie on the water the map shows
// within `sourcesAgreeKm` of the Index's position, or stays, and is
// reported with the reason. A port at the Index's position farther than
// `quayReachKm` from the coast's water that lies by a river or canal line
// the map draws is reported as at the water.
//
// Two UN/LOCODE ports of one name that take the same Index port's position
// are one port, the first, which names both codes (Port::otherCodes).
//
// The ports of the Index that no UN/LOCODE port took come under the
// Index's name, with its UN/LOCODE where it gives one (of the port's
// country, and not one the UN/LOCODE list gives another port far away).
#pragma once

#include "harbour_decisions.h"
#include "harbour_water.h"
#include "port_index.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace mkdata {

struct Port;

constexpr double sourcesAgreeKm = 20;
// A port farther than this from the coast's water and from any drawn line
// is far from where it is, unless decided one by one.
constexpr double farOffKm = 10;
// How far from a river harbour the drawn lines are followed to the coast's
// water: St. Louis lies 1,700 km up the Mississippi. The walk stops at the
// nearest water along them, so only lines that lead nowhere are followed
// this far.
constexpr double linesSearchKm = 2000;

struct PortJoinReport {
    int byCode = 0;  // UN/LOCODE ports the Index lists under their code
    int byName = 0;  // ... under another code or none, by name and country
    int onlyLocode = 0;  // UN/LOCODE ports the Index does not list, kept at their points
    int onlyIndex = 0;  // ports of the Index no UN/LOCODE port took
    // Codes whose two positions lie farther apart than sourcesAgreeKm:
    int sameByName = 0;  // one port by name
    int locodePointKept = 0;  // ... of them at the UN/LOCODE point: the Index's lies inland
    int nearerByName = 0;  // the port an Index port by the UN/LOCODE point of an agreeing name (of `byName`)
    int differentByName = 0;  // two ports by name
    int codesLeftOff = 0;  // Index ports delivered without the code the UN/LOCODE list gives another port
    QStringList farApart;  // each such code (and each far Index port of a code) with the choice
    QStringList leftOut;  // UN/LOCODE ports off the water, as "UN/LOCODE name (km from the water)"
    // Ports whose Index position lies off the water, farther than
    // quayReachKm from the coast's water, or whose position is decided one
    // by one, each with its distances to the water and what was done: taken
    // to another source's position, at the water by a river or canal line,
    // or left and why.
    QStringList offTheWater;
    int takenToTheWater = 0;  // taken to another source's position, the decided ones among them
    int decided = 0;  // ports decided one by one
    int byRiverLine = 0;  // farther from the coast's water, by a river or canal line
    int coastalLeft = 0;  // left off the water: the Index's coastal harbours (and roadsteads)
    int inlandLeft = 0;  // ... its river, canal and lake harbours
    // The large and medium river, canal and lake harbours among them, with
    // their distances and why no other source brought them to drawn water;
    // and those at a drawn line that leads to no coast's water.
    QStringList largeInlandLeft;
    // The large and medium river, canal and lake harbours farther than a
    // kilometre from the coast's water, at drawn lines that lead to it:
    // where and how far along them.
    QStringList largeInlandAlongLines;
    // The large and medium ports (by their Index numbers, or taken to
    // another source's position) whose water the sea does not reach over drawn water (SeaReach): none
    // within quayReachKm of open water nor within riverReachKm of a drawn
    // line the sea reaches; each with its distances, and the reason where
    // it is decided one by one.
    QStringList notReachedFromTheSea;
    int notReachedDecided = 0;  // ... of them decided one by one
    // UN/LOCODE ports whose name agrees with an Index port's only through a
    // part after its first ("Howard Beach/Queens/New York"), farther than
    // quayReachKm from it: not joined (ports decided one by one aside).
    QStringList notJoinedFar;
    // Delivered ports farther than farOffKm from the coast's water and any
    // drawn line, and ports at sea farther than quayReachKm from the shore,
    // each with its distances ("; decided one by one" where it is).
    QStringList farOff, atSea;
    // The large and medium harbours farther than drawnWaterReachKm from the
    // water the map draws, each with its distance ("; decided one by one"
    // and the reason where it is), and how many are not decided.
    QStringList largeOffDrawnWater;
    int largeOffDrawnWaterUndecided = 0;
    int roundedOntoTheWater = 0;  // taken to the water within the rounding of the Index's position
    int twoCodes = 0;  // UN/LOCODE ports delivered as the code of another of one name and position
    QStringList sameWithTwoCodes;  // each such port with its two codes
};

// The delivered ports: the UN/LOCODE ports in their order (those left out
// aside), then the Index's ports that no UN/LOCODE port took, in the
// Index's order. Every port taken from the Index or joined with it carries
// its number (Port::indexNumber), wherever it stands. A UN/LOCODE port moved farther than sourcesAgreeKm
// to the Index's position loses its source's time zone and region, which
// belonged to the wrong place ("Ain" for Honfleur). Throws
// std::runtime_error when a decision names a point off the water or far
// from the Index's position, or a port of the Index that is not delivered.
std::vector<Port> joinPortSources(const std::vector<Port>& locodePorts, const std::vector<IndexPort>& index,
                                  const HarbourWater& water, const std::vector<ApproachPort>& approachPorts,
                                  const std::vector<HarbourDecision>& decisions, PortJoinReport& report);

}  // namespace mkdata
