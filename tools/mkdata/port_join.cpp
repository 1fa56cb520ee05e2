// Joining the UN/LOCODE ports and the World Port Index.
#include "port_join.h"

#include "cp1252_text.h"
#include "place_sources.h"
#include "port_names.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace mkdata {

namespace {

QString placeText(double lon, double lat)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(std::fabs(lat), 0, 'f', 2)
        .arg(QChar(lat < 0 ? u'S' : u'N'))
        .arg(std::fabs(lon), 0, 'f', 2)
        .arg(QChar(lon < 0 ? u'W' : u'E'));
}

// How far the list looks for the water the map draws.
constexpr double coastTextReachKmForList = 100;

// Half the last unit the Index writes a figure in: its positions are to the
// minute, a few to the second or to decimals of a degree.
double halfUnitOfIndexFigure(double figure)
{
    const double a = std::fabs(figure);
    for (const double unit : {1.0 / 60, 1.0 / 3600})
        if (std::fabs(a / unit - std::round(a / unit)) < 1e-4)
            return unit / 2;
    for (double unit = 0.1; unit > 1e-7; unit /= 10)
        if (std::fabs(a / unit - std::round(a / unit)) < 1e-4)
            return unit / 2;
    return 0;
}

QString indexText(const IndexPort& p)
{
    return QStringLiteral("Index %1 %2 (%3)").arg(p.number, p.name, placeText(p.lon, p.lat));
}

}  // namespace

std::vector<Port> joinPortSources(const std::vector<Port>& locodePorts, const std::vector<IndexPort>& index,
                                  const HarbourWater& water, const std::vector<ApproachPort>& approachPorts,
                                  const std::vector<HarbourDecision>& decisions, PortJoinReport& report)
{
    std::vector<PortNameForms> indexForms;
    indexForms.reserve(index.size());
    QHash<QString, std::vector<size_t>> byCode, byCountry;
    for (size_t i = 0; i < index.size(); ++i) {
        indexForms.push_back(portNameForms(index[i].name, index[i].alternates));
        if (!index[i].locode.isEmpty())
            byCode[index[i].locode].push_back(i);
        byCountry[index[i].country].push_back(i);
    }
    QSet<QString> decidedNumbers;
    for (const HarbourDecision& d : decisions)
        decidedNumbers.insert(d.indexNumber);
    std::vector<bool> taken(index.size(), false), codeLeftOff(index.size(), false);
    constexpr long notJoined = -1, keptAtPoint = -2;  // else the Index port's index
    std::vector<long> joined(locodePorts.size(), notJoined);
    std::vector<long> keptAtPointOf(locodePorts.size(), -1);  // the Index port of a port kept at its point
    auto join = [&](size_t u, size_t i) {
        joined[u] = long(i);
        taken[i] = true;
    };
    // A large or medium harbour lies within largeHarbourReachKm of the
    // water, the others within a quay's reach.
    auto reachOf = [](const IndexPort& ip) {
        return ip.harbourSize == QLatin1String("Large") || ip.harbourSize == QLatin1String("Medium")
                   ? largeHarbourReachKm
                   : quayReachKm;
    };
    auto offTheWater = [&](const IndexPort& ip) { return !water.atTheWater({ip.lon, ip.lat}, reachOf(ip)); };
    auto largeOrMedium = [&](const IndexPort& ip) { return reachOf(ip) == largeHarbourReachKm; };
    // Whether the port needs a position other than the Index's: a large or
    // medium harbour farther than drawnWaterReachKm from the water the map
    // draws, another farther than its reach.
    auto needsAnotherPosition = [&](const IndexPort& ip) {
        return largeOrMedium(ip) ? !water.byDrawnWater({ip.lon, ip.lat}) : offTheWater(ip);
    };
    // The reach of another source's point that takes the port: that of the
    // harbour where the Index's position lies within a quay's reach of the
    // water (a large harbour 1 to 3 km off takes a point within 1 km), a
    // quay's reach where it lies farther off.
    auto sourceReachOf = [&](const IndexPort& ip) {
        return water.atTheWater({ip.lon, ip.lat}, quayReachKm) ? reachOf(ip) : quayReachKm;
    };
    // The Index's harbours on rivers, lakes and canals, else coastal ones and roadsteads.
    auto inlandHarbour = [](const IndexPort& ip) {
        return ip.harbourType.startsWith(QLatin1String("River")) || ip.harbourType.contains(QLatin1String("Lake")) ||
               ip.harbourType.contains(QLatin1String("Canal"));
    };
    // Its large and medium ones, which lie at water a voyage reaches; one
    // left off it is listed with its distances and why.
    auto largeInland = [&](const IndexPort& ip) { return inlandHarbour(ip) && reachOf(ip) == largeHarbourReachKm; };
    auto listLargeInlandLeft = [&](const IndexPort& ip, const QString& why) {
        report.largeInlandLeft << QStringLiteral("%1 %2 (%3): %4; %5")
                                      .arg(ip.number, ip.name, ip.harbourSize, water.distanceText({ip.lon, ip.lat}), why);
    };
    // The nearest port of the Index in the port's country within reach
    // whose name agrees; without a code to tie them the spellings must
    // agree closely. -1 when there is none.
    auto nearestByName = [&](const Port& p, const PortNameForms& forms, NameSpelling spelling) {
        long best = -1;
        double bestKm = sourcesAgreeKm;
        for (size_t i : byCountry.value(p.country)) {
            const double km = kmBetweenPorts(p.lon, p.lat, index[i].lon, index[i].lat);
            if (km <= bestKm && portNamesAgree(forms, indexForms[i], spelling)) {
                best = long(i);
                bestKm = km;
            }
        }
        return best;
    };

    // By code: the Index's port of that code whose name agrees, the nearest
    // such; else the nearest within reach. Far off (another province),
    // a port of the Index by the UN/LOCODE point of the same name is the
    // port (the Index gives the code of Chiwan by Shenzhen to a Chiwan on
    // Hainan, and lists Shenzhen's under Shekou).
    for (size_t u = 0; u < locodePorts.size(); ++u) {
        const Port& p = locodePorts[u];
        const auto it = byCode.constFind(p.locode);
        if (it == byCode.constEnd())
            continue;
        const PortNameForms forms = portNameForms(p.city);
        long best = -1;
        bool bestAgrees = false;
        double bestKm = 0;
        std::vector<std::pair<double, bool>> seen;  // per candidate: km, names agree
        for (size_t i : *it) {
            const double km = kmBetweenPorts(p.lon, p.lat, index[i].lon, index[i].lat);
            const bool agrees = portNamesAgree(forms, indexForms[i], NameSpelling::LettersApart);
            seen.emplace_back(km, agrees);
            if (best < 0 || (agrees && !bestAgrees) || (agrees == bestAgrees && km < bestKm)) {
                best = long(i);
                bestAgrees = agrees;
                bestKm = km;
            }
        }
        const QString locodeText =
            QStringLiteral("UN/LOCODE %1 %2 (%3)").arg(p.locode, p.city, placeText(p.lon, p.lat));
        const QString apart = QStringLiteral("%1 and %2, %3 km apart: ")
                                  .arg(locodeText, indexText(index[size_t(best)]))
                                  .arg(std::lround(bestKm));
        if (bestKm <= sourcesAgreeKm) {
            join(u, size_t(best));
            ++report.byCode;
        } else if (const long near = nearestByName(p, forms, NameSpelling::Whole); near >= 0) {
            join(u, size_t(near));
            ++report.byName;
            ++report.nearerByName;
            report.farApart << apart
                                   + QStringLiteral("the port is %1 by the UN/LOCODE point, under its name")
                                         .arg(indexText(index[size_t(near)]));
        } else if (bestAgrees && offTheWater(index[size_t(best)]) && water.atTheWater({p.lon, p.lat})) {
            // One port, but the Index's position lies inland (Wakkanai two
            // degrees of latitude south of its harbour): the point on the
            // water is the harbour.
            taken[size_t(best)] = true;
            joined[u] = keptAtPoint;
            keptAtPointOf[u] = best;
            ++report.sameByName;
            ++report.locodePointKept;
            report.farApart << apart
                                   + QStringLiteral(
                                         "one port by name, at the UN/LOCODE point: the Index's position lies %1")
                                         .arg(water.distanceText({index[size_t(best)].lon, index[size_t(best)].lat}));
        } else if (bestAgrees) {
            join(u, size_t(best));
            ++report.byCode;
            ++report.sameByName;
            report.farApart << apart + QStringLiteral("one port by name, at the Index's position");
        } else {
            ++report.differentByName;
            report.farApart << apart + QStringLiteral("two ports by name");
        }
        // The Index's ports of this code that lie far off and are not the
        // port: the code names the port the UN/LOCODE list gives.
        for (size_t k = 0; k < it->size(); ++k) {
            const size_t i = (*it)[k];
            if (long(i) == joined[u] || seen[k].first <= sourcesAgreeKm
                || (joined[u] == keptAtPoint && long(i) == best))
                continue;
            codeLeftOff[i] = true;
            ++report.codesLeftOff;
            if (i != size_t(best))
                report.farApart << QStringLiteral("%1 and %2, %3 km apart: two ports by name")
                                       .arg(locodeText, indexText(index[i]))
                                       .arg(std::lround(seen[k].first));
        }
    }

    // By name, under another code or none.
    for (size_t u = 0; u < locodePorts.size(); ++u) {
        if (joined[u] != notJoined)
            continue;
        const Port& p = locodePorts[u];
        long best = nearestByName(p, portNameForms(p.city), NameSpelling::Exact);
        // A name that agrees only through a part after its first ("Howard
        // Beach/Queens/New York" with the Index's New York City at the
        // Battery, 16 km off) names the port's own place by its first part:
        // the Index's port is another, unless it lies at hand. A port
        // decided one by one keeps the terminal its decision names.
        if (best >= 0 && !decidedNumbers.contains(index[size_t(best)].number)) {
            static const QRegularExpression partEnd(QStringLiteral("[/,]"));
            const QString first = p.city.section(partEnd, 0, 0).trimmed();
            const double km = kmBetweenPorts(p.lon, p.lat, index[size_t(best)].lon, index[size_t(best)].lat);
            if (first != p.city.trimmed() && km > quayReachKm &&
                !portNamesAgree(portNameForms(first), indexForms[size_t(best)], NameSpelling::Exact)) {
                report.notJoinedFar << QStringLiteral("UN/LOCODE %1 %2 (%3) and %4, %5 km apart")
                                           .arg(p.locode, p.city, placeText(p.lon, p.lat),
                                                indexText(index[size_t(best)]))
                                           .arg(km, 0, 'f', 1);
                best = -1;
            }
        }
        if (best >= 0) {
            join(u, size_t(best));
            ++report.byName;
        }
    }

    // The start of a port's line in the list: the Index's port, the kind of
    // harbour and the distances of the Index's position from the water.
    auto listLine = [&](const Port& p, const IndexPort& ip) {
        return QStringLiteral("%1 (%2%3): %4")
            .arg(indexText(ip), p.locode.isEmpty() ? QString() : p.locode + QStringLiteral(", "),
                 inlandHarbour(ip) ? QStringLiteral("river, canal or lake harbour") : QStringLiteral("coastal harbour"),
                 water.distanceText({ip.lon, ip.lat}));
    };
    // A port at an Index position off the water: a large or medium one at
    // the water the sea reaches within the rounding of the Index's figures,
    // else at its UN/LOCODE point (when it has one) or an approach's port
    // row where that lies at the water (for a large or medium harbour, by
    // the drawn water where one does); true when it was taken there, else it
    // stays and is reported. The port keeps the Index's number.
    auto takenToTheWater = [&](Port& p, const IndexPort& ip, const Port* locodePoint) {
        const LonLat at{ip.lon, ip.lat};
        const QString line = listLine(p, ip);
        if (largeOrMedium(ip)) {
            // The Index gives its harbour to the minute (some to the second):
            // the harbour lies within half of that of its figures, and the
            // drawn shore within the coast data's resolution of the real one.
            const double widen = drawnWaterReachKm / 111.2;
            const double halfLat = halfUnitOfIndexFigure(ip.lat) + widen;
            const double halfLon =
                halfUnitOfIndexFigure(ip.lon) + widen / std::max(0.05, std::cos(ip.lat * M_PI / 180.0));
            if (const std::optional<LonLat> near = water.openWaterWithin(at, halfLon, halfLat)) {
                p.lon = near->lon;
                p.lat = near->lat;
                report.offTheWater << line + QStringLiteral("; at the water the sea reaches within the rounding of "
                                                            "the Index's position, %1 km away")
                                                 .arg(kmBetweenPorts(at.lon, at.lat, p.lon, p.lat), 0, 'f', 2);
                ++report.takenToTheWater;
                ++report.roundedOntoTheWater;
                return true;
            }
        }
        // Another source's point: by the drawn water first for a large or
        // medium harbour, then within the reach of its kind.
        const auto locodeAtTheWater = [&](bool drawn) {
            return locodePoint && (drawn ? water.byDrawnWater({locodePoint->lon, locodePoint->lat})
                                         : water.atTheWater({locodePoint->lon, locodePoint->lat}, sourceReachOf(ip)));
        };
        const auto approachAtTheWater = [&](const ApproachPort& a, bool drawn) {
            return (namesCity(a.name, p.city) || namesCity(a.name, deliveredName(ip.name))) &&
                   kmBetweenPorts(at.lon, at.lat, a.at.lon, a.at.lat) <= quayReachKm &&
                   (drawn ? water.byDrawnWater(a.at) : water.atTheWater(a.at, sourceReachOf(ip)));
        };
        bool drawnFirst = largeOrMedium(ip);
        if (drawnFirst && !locodeAtTheWater(true) &&
            std::none_of(approachPorts.begin(), approachPorts.end(),
                         [&](const ApproachPort& a) { return approachAtTheWater(a, true); })) {
            // None by the drawn water: one within the reach, where the Index's
            // position lies farther off than that; else it stays.
            if (!offTheWater(ip)) {
                report.offTheWater << line + QStringLiteral("; stays: no other source gives a point by the water "
                                                            "the map draws");
                return false;
            }
            drawnFirst = false;
        }
        if (locodeAtTheWater(drawnFirst)) {
            p.lon = locodePoint->lon;
            p.lat = locodePoint->lat;
            report.offTheWater << line + QStringLiteral("; at the UN/LOCODE point %1, %2 km away")
                                             .arg(placeText(p.lon, p.lat))
                                             .arg(kmBetweenPorts(at.lon, at.lat, p.lon, p.lat), 0, 'f', 1);
            ++report.takenToTheWater;
            return true;
        }
        QStringList why;
        if (locodePoint)
            why << QStringLiteral("its UN/LOCODE point %1 lies %2")
                       .arg(placeText(locodePoint->lon, locodePoint->lat),
                            water.distanceText({locodePoint->lon, locodePoint->lat}));
        for (const ApproachPort& a : approachPorts) {
            if (!namesCity(a.name, p.city) && !namesCity(a.name, deliveredName(ip.name)))
                continue;
            const double km = kmBetweenPorts(at.lon, at.lat, a.at.lon, a.at.lat);
            if (approachAtTheWater(a, drawnFirst)) {
                p.lon = a.at.lon;
                p.lat = a.at.lat;
                report.offTheWater << line + QStringLiteral("; at the port of the approach \"%1\", %2 km away")
                                                 .arg(a.route)
                                                 .arg(km, 0, 'f', 1);
                ++report.takenToTheWater;
                return true;
            }
            if (km <= sourcesAgreeKm)
                why << QStringLiteral("the approach \"%1\" ends %2 km away, short of the harbour")
                           .arg(a.route)
                           .arg(km, 0, 'f', 1);
        }
        if (why.isEmpty())
            why << QStringLiteral("no other source gives its harbour");
        report.offTheWater << line + QStringLiteral("; left: ") + why.join(QStringLiteral("; "));
        ++(inlandHarbour(ip) ? report.inlandLeft : report.coastalLeft);
        if (largeInland(ip))
            listLargeInlandLeft(ip, why.join(QStringLiteral("; ")));
        return false;
    };

    // A port decided one by one: at the point its decision names, or at the
    // Index's position for the reason the decision gives.
    QHash<QString, const HarbourDecision*> decisionOf;
    for (const HarbourDecision& d : decisions)
        decisionOf.insert(d.indexNumber, &d);
    QSet<QString> decided;
    enum class Decision { None, Stays, Moved };
    auto decide = [&](Port& p, const IndexPort& ip, const Port* locodePoint) {
        const HarbourDecision* d = decisionOf.value(ip.number);
        if (!d)
            return Decision::None;
        decided.insert(ip.number);
        ++report.decided;
        if (d->byRule) {
            report.offTheWater << listLine(p, ip) + QStringLiteral("; decided one by one to take the point the rule "
                                                                   "gives: ") + d->why;
            return Decision::None;
        }
        QString line = listLine(p, ip);
        if (locodePoint && kmBetweenPorts(locodePoint->lon, locodePoint->lat, ip.lon, ip.lat) > 0.1)
            line += QStringLiteral("; its UN/LOCODE point %1 lies %2")
                        .arg(placeText(locodePoint->lon, locodePoint->lat),
                             water.distanceText({locodePoint->lon, locodePoint->lat}));
        line += QStringLiteral("; decided one by one: ");
        std::optional<LonLat> to = d->at;
        QString source = d->source;
        bool ownFigure = false;
        if (d->mendedAxis) {
            // The Index's own figure with one wrong digit mended: the
            // figures, written as the Index writes them (six decimals), differ
            // in one digit and nowhere else.
            const double had = d->mendedAxis == 'y' ? ip.lat : ip.lon;
            const QString was = QString::number(had, 'f', 6), now = QString::number(d->mendedFigure.toDouble(), 'f', 6);
            int differ = was.size() == now.size() ? 0 : 2;
            for (qsizetype k = 0; differ < 2 && k < was.size(); ++k)
                differ += was[k] != now[k] && was[k].isDigit() && now[k].isDigit() ? 1 : was[k] != now[k] ? 2 : 0;
            if (differ != 1)
                throw std::runtime_error(QStringLiteral("harbours.txt: %1: %2 is no mend of one digit of %3")
                                             .arg(indexText(ip), now, was)
                                             .toStdString());
            to = d->mendedAxis == 'y' ? LonLat{ip.lon, now.toDouble()} : LonLat{now.toDouble(), ip.lat};
            source = QStringLiteral("the Index's position with its %1 %2 mended to %3, one wrong digit")
                         .arg(d->mendedAxis == 'y' ? QStringLiteral("latitude") : QStringLiteral("longitude"), was, now);
            ownFigure = true;
        }
        if (d->toDrawnLine) {
            to = water.rivers().nearestPoint({ip.lon, ip.lat}, quayReachKm);
            if (!to)
                throw std::runtime_error(QStringLiteral("harbours.txt: %1 is to lie on the nearest river or canal "
                                                        "line the map draws, but none lies within %2 km")
                                             .arg(indexText(ip))
                                             .arg(quayReachKm)
                                             .toStdString());
            source = QStringLiteral("the nearest point of the river or canal line the map draws");
        }
        if (!to) {
            p.lon = ip.lon;
            p.lat = ip.lat;
            p.indexNumber = ip.number;
            report.offTheWater << line + QStringLiteral("stays at the Index's position: ") + d->why;
            if (offTheWater(ip)) {
                ++(inlandHarbour(ip) ? report.inlandLeft : report.coastalLeft);
                if (largeInland(ip))
                    listLargeInlandLeft(ip, QStringLiteral("decided one by one: ") + d->why);
            }
            return Decision::Stays;
        }
        const double km = kmBetweenPorts(ip.lon, ip.lat, to->lon, to->lat);
        if ((km > sourcesAgreeKm && !ownFigure) || !water.onTheWater(*to))
            throw std::runtime_error(
                QStringLiteral("harbours.txt: %1 is to lie at %2 (%3), %4 km from the Index's position: %5")
                    .arg(indexText(ip), source, placeText(to->lon, to->lat))
                    .arg(km, 0, 'f', 1)
                    .arg(!water.onTheWater(*to) ? QStringLiteral("not on the water, ") + water.distanceText(*to)
                                                : QStringLiteral("too far"))
                    .toStdString());
        p.lon = to->lon;
        p.lat = to->lat;
        report.offTheWater << line + QStringLiteral("at %1 (%2), %3 km away: %4")
                                         .arg(source, placeText(p.lon, p.lat))
                                         .arg(km, 0, 'f', 1)
                                         .arg(d->why);
        ++report.takenToTheWater;
        return Decision::Moved;
    };
    // A port at the Index's position beyond a quay's reach of the coast's
    // water, by a river or canal line the map draws.
    auto noteRiverLine = [&](const Port& p, const IndexPort& ip) {
        const LonLat at{ip.lon, ip.lat};
        if (water.rivers().kmToLine(at, riverReachKm) > riverReachKm ||
            water.coast().kmToWater(at, quayReachKm) <= quayReachKm)
            return;
        report.offTheWater << listLine(p, ip) + QStringLiteral("; at the water by a river or canal line the map draws");
        ++report.byRiverLine;
    };

    std::vector<Port> out;
    // One port per harbour of the Index: the UN/LOCODE list gives one port
    // under two codes, with one name or two (Dalian as CNDAL and CNDLC, Oulu
    // as FIOLU and "Oulu (Uleaborg)" FIOUL), and both join the same Index
    // port. The first is the port and names the other code too.
    QHash<long, size_t> firstOfJoin;  // Index row -> index in out
    for (size_t u = 0; u < locodePorts.size(); ++u) {
        Port p = locodePorts[u];
        if (joined[u] >= 0) {
            const long joinKey = joined[u];
            if (const auto had = firstOfJoin.constFind(joinKey); had != firstOfJoin.constEnd()) {
                Port& first = out[*had];
                first.otherCodes << p.locode;
                if (first.province.isEmpty())
                    first.province = p.province;
                ++report.twoCodes;
                report.sameWithTwoCodes << QStringLiteral("%1 %2 (%3): UN/LOCODE %4 and %5")
                                               .arg(first.city, placeText(first.lon, first.lat),
                                                    indexText(index[size_t(joined[u])]), first.locode, p.locode);
                continue;
            }
            firstOfJoin.insert(joinKey, out.size());
            const IndexPort& ip = index[size_t(joined[u])];
            const Decision d = decide(p, ip, &locodePorts[u]);
            if (d == Decision::Moved ||
                (d == Decision::None && needsAnotherPosition(ip) && takenToTheWater(p, ip, &locodePorts[u]))) {
                // The source's time zone and region belong to its own point.
                if (kmBetweenPorts(locodePorts[u].lon, locodePorts[u].lat, p.lon, p.lat) > sourcesAgreeKm) {
                    p.zone.clear();
                    p.province.clear();
                }
                p.indexNumber = ip.number;
                out.push_back(p);
                continue;
            }
            if (d == Decision::None)
                noteRiverLine(p, ip);
            if (kmBetweenPorts(locodePorts[u].lon, locodePorts[u].lat, ip.lon, ip.lat) > sourcesAgreeKm) {
                p.zone.clear();
                p.province.clear();
            }
            p.lon = ip.lon;
            p.lat = ip.lat;
            p.indexNumber = ip.number;
            out.push_back(p);
            continue;
        }
        if (joined[u] == keptAtPoint) {  // at the water, as the join found
            ++report.onlyLocode;
            p.indexNumber = index[size_t(keptAtPointOf[u])].number;
            out.push_back(p);
            continue;
        }
        const double km = water.coast().kmToWater({p.lon, p.lat}, 2 * quayReachKm);
        if (km > quayReachKm) {
            report.leftOut << QStringLiteral("UN/LOCODE %1 %2 (%3), %4")
                                  .arg(p.locode, p.city, placeText(p.lon, p.lat),
                                       std::isinf(km)
                                           ? QStringLiteral("more than %1 km from the water").arg(2 * quayReachKm)
                                           : QStringLiteral("%1 km from the water").arg(km, 0, 'f', 1));
            continue;
        }
        ++report.onlyLocode;
        out.push_back(p);
    }
    for (size_t i = 0; i < index.size(); ++i) {
        if (taken[i])
            continue;
        const IndexPort& ip = index[i];
        Port p;
        p.locode = codeLeftOff[i] ? QString() : ip.locode;
        p.city = deliveredName(ip.name);
        p.country = ip.country;
        p.lon = ip.lon;
        p.lat = ip.lat;
        p.indexNumber = ip.number;
        // A port moved by its decision or taken to another source's point
        // keeps its number.
        const Decision d = decide(p, ip, nullptr);
        if (d == Decision::None && !(needsAnotherPosition(ip) && takenToTheWater(p, ip, nullptr)))
            noteRiverLine(p, ip);
        ++report.onlyIndex;
        out.push_back(p);
    }
    // A large or medium river, canal or lake harbour at a drawn line is at
    // water a voyage reaches when the lines lead to the coast's water.
    QHash<QString, const IndexPort*> indexByNumber;
    for (const IndexPort& ip : index)
        indexByNumber.insert(ip.number, &ip);
    for (const Port& p : out) {
        const IndexPort* ip = indexByNumber.value(p.indexNumber);
        const LonLat at{p.lon, p.lat};
        if (!ip || !largeInland(*ip) ||
            water.coast().kmToWater(at, largeHarbourReachKm) <= largeHarbourReachKm ||
            water.rivers().kmToLine(at, riverReachKm) > riverReachKm)
            continue;
        const QString name = QStringLiteral("%1 %2 (%3) at %4").arg(ip->number, ip->name, ip->harbourSize, placeText(p.lon, p.lat));
        const auto reached = water.reach().waterAlongLines(at, linesSearchKm);
        if (reached)
            report.largeInlandAlongLines << name + QStringLiteral(": the lines reach the coast's water at %1, %2 km along them")
                                                         .arg(placeText(reached->at.lon, reached->at.lat))
                                                         .arg(reached->alongKm, 0, 'f', 1);
        else
            report.largeInlandLeft << name + QStringLiteral(": at a drawn line, but the lines there lead to no coast's "
                                                            "water within %1 km")
                                                 .arg(linesSearchKm);
    }
    // Every large and medium port lies at water the sea reaches, or is
    // decided one by one (a landlocked sea whose canal the map does not draw).
    std::vector<std::pair<const IndexPort*, LonLat>> largePorts;
    for (const Port& p : out)
        if (const IndexPort* ip = indexByNumber.value(p.indexNumber))
            largePorts.push_back({ip, {p.lon, p.lat}});
    for (const auto& [ip, at] : largePorts) {
        if (reachOf(*ip) != largeHarbourReachKm || water.reach().reachedFromTheSea(at, quayReachKm))
            continue;
        QString line = QStringLiteral("%1 %2 (%3) at %4: %5")
                           .arg(ip->number, ip->name, ip->harbourSize, placeText(at.lon, at.lat), water.distanceText(at));
        if (const HarbourDecision* d = decisionOf.value(ip->number)) {
            line += QStringLiteral("; decided one by one: ") + d->why;
            ++report.notReachedDecided;
        }
        report.notReachedFromTheSea << line;
    }
    // Every large and medium harbour stands by the water the map draws at
    // its closest scale, or is decided one by one.
    for (const auto& [ip, at] : largePorts) {
        if (!largeOrMedium(*ip) || water.byDrawnWater(at))
            continue;
        QString line = QStringLiteral("%1 %2 (%3) at %4: %5 km from the water the map draws")
                           .arg(ip->number, ip->name, ip->harbourSize, placeText(at.lon, at.lat))
                           .arg(water.kmToDrawnWater(at, coastTextReachKmForList), 0, 'f', 2);
        if (const HarbourDecision* d = decisionOf.value(ip->number))
            line += QStringLiteral("; decided one by one: ") + d->why;
        else
            ++report.largeOffDrawnWaterUndecided;
        report.largeOffDrawnWater << line;
    }
    // Every port farther than farOffKm from the coast's water and from any
    // drawn line, and every port at sea farther than quayReachKm from the
    // shore, is listed; the decided ones say so.
    for (const Port& p : out) {
        const LonLat at{p.lon, p.lat};
        const bool isDecided = !p.indexNumber.isEmpty() && decidedNumbers.contains(p.indexNumber);
        const QString name = QStringLiteral("%1 %2 (%3)").arg(p.locode.isEmpty() ? QStringLiteral("Index ") + p.indexNumber : p.locode, p.city, placeText(p.lon, p.lat));
        if (water.coast().kmToWater(at, farOffKm) > farOffKm && water.rivers().kmToLine(at, farOffKm) > farOffKm) {
            report.farOff << name + ": " + water.distanceText(at) + (isDecided ? QStringLiteral("; decided one by one") : QString());
            continue;
        }
        bool onWater = false;
        double shoreKm = 0;
        if (water.coast().sideOfShore(at, onWater, shoreKm) && onWater && shoreKm > quayReachKm)
            report.atSea << name + QStringLiteral(": %1 km from the shore").arg(shoreKm, 0, 'f', 1) +
                                (isDecided ? QStringLiteral("; decided one by one") : QString());
    }
    for (const HarbourDecision& d : decisions)
        if (!decided.contains(d.indexNumber))
            throw std::runtime_error(
                QStringLiteral("harbours.txt: Index %1 is no port of the database").arg(d.indexNumber).toStdString());
    return out;
}

}  // namespace mkdata
