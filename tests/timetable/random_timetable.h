// Random timetables from the values bad input brings: all-zero dates,
// month 13 and day 0, years 0 to 99 and 9999, arrivals before departures,
// NaN, infinite and huge distances, speeds and hours, date-line distances at
// the ends of 32 bits, widths negative, 0 and 32767, counts 0 and 1, long
// names with CR, LF and tabs, options of any length. Seeded, so a failing
// case can be run again.
#pragma once

#include "core/module1.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace timetabletest {

struct RandomTimetable {
    crv::DocumentHeader header;
    std::vector<crv::ScheduleLeg> legs;   // element 0 unused
};

class RandomTimetableMaker {
public:
    explicit RandomTimetableMaker(uint32_t seed) : rng_(seed) {}

    int pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
    bool chance(int percent) { return pick(100) < percent; }

    float badFloat()
    {
        const float values[] = {0.0f, -1.0f, 12.5f, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                0.5f, 240.0f};
        return values[pick(10)];
    }
    int16_t year()
    {
        const int16_t values[] = {0, 7, 29, 30, 99, 2007, 2008, 2020, 9999, 100};
        return values[pick(10)];
    }
    QString name()
    {
        switch (pick(5)) {
        case 0: return QString();
        case 1: return QString(400, QLatin1Char('x')) + QStringLiteral("\r\n\tEnde");
        case 2: return QStringLiteral("A\rB\nC\tD");
        default: return QStringLiteral("Hafen %1").arg(pick(1000));
        }
    }
    QString option()
    {
        const char* values[] = {"", "R", "ca.", "   ", "R  ", "lang genug"};
        return QString::fromLatin1(values[pick(6)]);
    }

    // A timetable whose dates run on from a start in steps of hours to days,
    // now and then spoilt.
    RandomTimetable make()
    {
        RandomTimetable t;
        const int counts[] = {0, 1, 2, 3, 5, 12, 40};
        int count = counts[pick(7)];
        t.header.count = int16_t(count);
        t.header.title = name();
        t.header.description = name();
        for (int16_t& w : t.header.colWidths) {
            const int16_t values[] = {-5, 0, 1, 15, 276, 400, 1824, 20000, 32767};
            w = chance(70) ? int16_t(0) : values[pick(9)];
        }
        // Now and then fewer records than the count says.
        const size_t records = chance(10) ? size_t(std::max(1, count / 2)) : size_t(count) + 1;
        t.legs.resize(std::max<size_t>(records, 2));
        int y = year(), mo = 1 + pick(12), d = 1 + pick(28), h = pick(24);
        for (size_t i = 1; i < t.legs.size(); ++i) {
            crv::ScheduleLeg& l = t.legs[i];
            l.portName = name();
            l.option = option();
            const bool zero = chance(10);
            l.depYear = int16_t(zero ? 0 : y), l.depMonth = int16_t(zero ? 0 : (chance(5) ? 13 : mo));
            l.depDay = int16_t(zero ? 0 : (chance(5) ? 0 : d)), l.depHour = int16_t(zero ? 0 : h);
            l.depMinute = int16_t(zero ? 0 : pick(60));
            d += pick(3);
            h = pick(24);
            if (d > 28) {
                d -= 28;
                ++mo;
            }
            const bool noArrival = chance(8);
            const bool before = chance(5);
            l.arrYear = int16_t(noArrival ? 0 : y), l.arrMonth = int16_t(noArrival ? 0 : mo);
            l.arrDay = int16_t(noArrival ? 0 : (before ? std::max(1, d - 5) : d));
            l.arrHour = int16_t(noArrival ? 0 : h), l.arrMinute = int16_t(noArrival ? 0 : pick(60));
            l.depUT = int16_t(pick(2)), l.arrUT = int16_t(pick(2));
            l.legDist = badFloat(), l.seaDist = badFloat(), l.meanSpeed = badFloat(), l.tripSpeed = badFloat();
            l.seaSpeed = badFloat(), l.riverSpeed = badFloat(), l.sailHours = badFloat();
            l.depWait = badFloat(), l.arrWait = badFloat(), l.timeShift = badFloat();
            l.calculated = int16_t(chance(50) ? -1 : 0);
            const int32_t dl[] = {0, 0, 0, -300, 500, std::numeric_limits<int32_t>::min(),
                                  std::numeric_limits<int32_t>::max()};
            l.dateLineDist = dl[pick(7)];
            const double dt[] = {0, 39150.5, 39160.25, std::nan(""), 1e30, -1e30, 1e7, -5};
            l.dateLineTime = dt[pick(8)];
        }
        return t;
    }

private:
    std::mt19937 rng_;
};

}  // namespace timetabletest
