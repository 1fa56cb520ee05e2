// The place files: country table and flags, the port and airport databases
// and the fixed place list, from the npm data packages in node_modules and
// the World Port Index of the project's data folder.
#pragma once

#include "place_sources.h"
#include "port_join.h"

#include <QString>
#include <QStringList>

namespace mkdata {

struct PlaceStats {
    int written = 0;
    int skipped = 0;
};

// The places of the three databases, read and checked once: the ports of
// the UN/LOCODE list and the World Port Index joined (port_join.h), the
// airports, and the time shifts of both (assignTimeShifts).
struct PlaceSources {
    std::vector<Port> ports;
    std::vector<Airport> airports;
    TimeShiftResolver shifts;  // for places of other sources
    SourceCounts locodeCounts, airportCounts;
    IndexCounts indexCounts;
    PortJoinReport join;
    ShiftReport shiftReport;  // places outside every zone's outline, sources' zones that disagree
};

// The ports lie at the water of `water` or at the Index's positions; the
// port rows of the approaches in the tables' routes.txt are the other
// source of a harbour's position (port_join.h).
PlaceSources loadPlaceSources(const Countries& c, const QString& nodeModules, const QString& tables,
                              const HarbourWater& water);

PlaceStats writeCountryFiles(const Countries& c, const QString& outDir);
// The description of a port tells its sources: "UN/LOCODE DEHAM, World
// Port Index 30780", "UN/LOCODE ESMLN", "World Port Index 56740"; a port of
// two codes names both: "UN/LOCODE CNDAL, UN/LOCODE CNDLC, World Port Index 60250".
QString portDescription(const Port& p);
PlaceStats writePortDatabase(const PlaceSources& s, const QString& outDir);
PlaceStats writeAirportDatabase(const PlaceSources& s, const QString& outDir);
PlaceStats writePlaceListFile(const Countries& c, const PlaceSources& s, const QString& tables, const QString& outDir);

}  // namespace mkdata
