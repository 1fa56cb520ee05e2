// Reading the ports decided one by one.
#include "harbour_decisions.h"

#include "place_sources.h"
#include "port_index.h"
#include "route_files.h"

#include <QSet>
#include <QStringList>
#include <stdexcept>

namespace mkdata {

namespace {

// Ends the whole read: the exception leaves readHarbourDecisions, so a caller never gets part of a
// table. As it does not return, code after a failed check may rely on what was checked, such as
// names[1] or a filled `d.at`.
[[noreturn]] void badDecision(int line, const QString& what)
{
    throw std::runtime_error(QStringLiteral("harbours.txt, decision %1: %2").arg(line).arg(what).toStdString());
}

}  // namespace

// Gives one decision per line, in the order of the table. A blank line is not skipped: it splits
// into one field and is refused, so the caller must leave blank lines out.
std::vector<HarbourDecision> readHarbourDecisions(const QStringList& lines, const std::vector<RouteEntry>& routes,
                                                  const std::vector<Port>& locodePorts,
                                                  const std::vector<IndexPort>& index)
{
    std::vector<HarbourDecision> out;
    QSet<QString> seen;
    for (int n = 0; n < lines.size(); ++n) {
        const int line = n + 1;
        const QStringList f = lines[n].split(u'\t');
        // An empty decision field passes here and is refused by the last branch of the chain
        // below, which quotes it.
        if (f.size() != 3 || f[0].trimmed().isEmpty() || f[2].trimmed().isEmpty())
            badDecision(line, QStringLiteral("a decision has an Index number, a decision and a reason"));
        HarbourDecision d;
        d.indexNumber = f[0].trimmed();
        d.why = f[2].trimmed();
        if (seen.contains(d.indexNumber))
            badDecision(line, QStringLiteral("Index %1 is decided twice").arg(d.indexNumber));
        seen.insert(d.indexNumber);
        const QString decision = f[1].trimmed();
        // The space belongs to the prefix, so a bare "route" is an unknown decision; mid(6) then
        // drops exactly these six characters.
        if (decision.startsWith(QLatin1String("route "))) {
            const QStringList names = decision.mid(6).split(u'|');
            // A further "|" inside a title or waypoint name gives three parts and is refused.
            if (names.size() != 2)
                badDecision(line, QStringLiteral("a route decision reads \"route <title>|<waypoint>\""));
            // The first match in the order of `routes` wins. Where two routes share a title, the
            // search goes on into the second if the first lacks the waypoint.
            for (const RouteEntry& r : routes)
                if (r.title == names[0].trimmed())
                    for (const RouteWaypoint& w : r.waypoints)
                        if (w.name == names[1].trimmed() && !d.at) {
                            d.at = LonLat{w.lon, w.lat};
                            d.source = QStringLiteral("the waypoint \"%1\" of the delivered route \"%2\"")
                                           .arg(w.name, r.title);
                        }
            if (!d.at)
                badDecision(line, QStringLiteral("no delivered route \"%1\" with a waypoint \"%2\"")
                                      .arg(names[0].trimmed(), names[1].trimmed()));
        } else if (decision.startsWith(QLatin1String("locode "))) {
            const QString code = decision.mid(7).trimmed();
            for (const Port& p : locodePorts)
                if (p.locode == code && !d.at) {
                    d.at = LonLat{p.lon, p.lat};
                    d.source = QStringLiteral("the UN/LOCODE point of %1 %2").arg(p.locode, p.city);
                }
            if (!d.at)
                badDecision(line, QStringLiteral("the UN/LOCODE list has no port %1").arg(code));
        } else if (decision.startsWith(QLatin1String("index "))) {
            const QString number = decision.mid(6).trimmed();
            // Numbers are compared as text, so leading zeros count. A port that names itself finds
            // nothing and is refused, for that would only repeat its own position.
            for (const IndexPort& p : index)
                if (p.number == number && number != d.indexNumber && !d.at) {
                    d.at = LonLat{p.lon, p.lat};
                    d.source = QStringLiteral("the Index position of %1 %2").arg(p.number, p.name);
                }
            if (!d.at)
                badDecision(line, QStringLiteral("the Index has no other port %1").arg(number));
        } else if (decision.startsWith(QLatin1String("digit "))) {
            const QStringList g = decision.split(u' ', Qt::SkipEmptyParts);
            bool ok = false;
            // The conversion only tests that the figure is a number. The text itself is kept,
            // since a double would lose its trailing zeros and the join compares digits.
            if (g.size() == 3 && (g[1] == QLatin1String("lat") || g[1] == QLatin1String("lon")))
                g[2].toDouble(&ok);
            if (!ok)
                badDecision(line, QStringLiteral("a digit decision reads \"digit lat <figure>\" or \"digit lon <figure>\""));
            // `ok` is true only for "lat" or "lon", so whatever is not "lat" here is "lon".
            d.mendedAxis = g[1] == QLatin1String("lat") ? 'y' : 'x';
            d.mendedFigure = g[2];
        } else if (decision == QLatin1String("line")) {
            d.toDrawnLine = true;
        } else if (decision == QLatin1String("rule")) {
            d.byRule = true;
        } else if (decision != QLatin1String("stays")) {
            // Only "stays" gets past the chain with nothing set: no `at`, no axis, both flags
            // false.
            badDecision(
                line, QStringLiteral("\"%1\" is no decision: route, locode, index, digit, line, rule or stays").arg(decision));
        }
        out.push_back(d);
    }
    return out;
}

}  // namespace mkdata
