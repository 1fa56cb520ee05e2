// A small made-up coast and the ports of the two port sources on it, for
// the tests of joining the sources.
#pragma once

#include "place_sources.h"
#include "port_index.h"
#include "shorelines.h"

#include <QString>
#include <vector>

namespace crvtest {

// An island of one degree square (10 to 11 E, 50 to 51 N) in the sea.
inline const std::vector<mkdata::ShorePolygon>& joinTestCoast()
{
    static const std::vector<mkdata::ShorePolygon> coast = [] {
        mkdata::ShorePolygon island;
        island.level = 1;
        island.ring = {{10, 50}, {11, 50}, {11, 51}, {10, 51}};
        return std::vector<mkdata::ShorePolygon>{island};
    }();
    return coast;
}

// A German port of the UN/LOCODE list, with a region and a time zone.
inline mkdata::Port locodePort(const char* code, const char* city, double lon, double lat)
{
    mkdata::Port p;
    p.locode = QString::fromLatin1(code);
    p.city = QString::fromUtf8(city);
    p.province = QStringLiteral("Region of ") + p.city;
    p.country = QStringLiteral("DE");
    p.zone = QStringLiteral("Europe/Berlin");
    p.lon = lon;
    p.lat = lat;
    return p;
}

// A German port of the World Port Index.
inline mkdata::IndexPort indexPort(int number, const char* name, const char* code, double lon, double lat)
{
    mkdata::IndexPort p;
    p.number = QString::number(number);
    p.name = QString::fromLatin1(name);
    p.locode = QString::fromLatin1(code);
    p.country = QStringLiteral("DE");
    p.lon = lon;
    p.lat = lat;
    return p;
}

// The delivered port of that name, nullptr when there is none.
inline const mkdata::Port* deliveredPort(const std::vector<mkdata::Port>& ports, const char* city)
{
    for (const mkdata::Port& p : ports)
        if (p.city == QString::fromUtf8(city))
            return &p;
    return nullptr;
}

}  // namespace crvtest
