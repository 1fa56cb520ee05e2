// Reading the World Port Index table.
#include "port_index.h"

#include "place_sources.h"
#include "port_names.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace mkdata {

namespace {

// Rows closer than this that give agreeing names are one port listed
// twice ("Seydhisfjordhur" and "Seydisfjordur"); under other names they
// are kept, so that each name can be found ("Budir" and "Faskrudsfjordur").
constexpr double sameIndexPortKm = 2;
// A port lies in the territory whose land lies this near when it lies in
// neither the Index's country nor its code's.
constexpr double territoryReachKm = 30;

// Walks the line once, and quoted tells whether a comma parts fields or belongs to the text. The
// line a,"b, c", gives three fields: a, then b, c as one, then an empty one. Fields are not
// trimmed; the caller does that.
QStringList csvFields(const QString& line)
{
    QStringList out;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // Must come before the test for a closing quote: inside quotes two quotes in a row
            // stand for one, and the second is stepped over.
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            out << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // No comma follows the last field, so it is added here, even when empty.
    out << field;
    return out;
}

// A UN/LOCODE as the Index writes it ("IS KEV", "ISKEV"); empty when the
// field holds none.
QString locodeOf(const QString& field)
{
    // Digits run from 2 to 9 only, so a code with 0 or 1, or in lower case, counts as none.
    static const QRegularExpression code(QStringLiteral("^[A-Z]{2}[A-Z2-9]{3}$"));
    QString c = field;
    c.remove(u' ');
    return code.match(c).hasMatch() ? c : QString();
}

// The country a UN/LOCODE names: its first two letters, an old prefix
// mapped to today's code.
QString locodeCountry(const Countries& c, const QString& locode)
{
    const QString prefix = locode.left(2);
    return c.codeByName.value("locode:" + prefix.toLower(), prefix);
}

}  // namespace

// Haversine formula on a sphere of 6371 km radius; one degree of latitude gives about 111.2 km.
// Points on both sides of the 180 degree meridian come out right, since the squared sine is the
// same for a difference of 359 degrees as for 1.
double kmBetweenPorts(double lon1, double lat1, double lon2, double lat2)
{
    const double r = M_PI / 180.0;
    const double a = std::sin((lat2 - lat1) * r / 2), b = std::sin((lon2 - lon1) * r / 2);
    const double h = a * a + std::cos(lat1 * r) * std::cos(lat2 * r) * b * b;
    // Rounding can lift the root slightly above 1 for opposite points, where asin would give NaN.
    return 2 * 6371.0 * std::asin(std::min(1.0, std::sqrt(h)));
}

// Lines are split before quotes are looked at, so a quoted field cannot hold a line break. Blank
// lines are dropped, and row numbers in later messages do not count them.
std::vector<QStringList> readCsvRows(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1").arg(path).toStdString());
    std::vector<QStringList> rows;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty())
            rows.push_back(csvFields(line));
    }
    return rows;
}

// Each row passes a chain of checks and either becomes a port or ends in one list of counts:
// noNumber, repeatedNumbers, noPosition, leftOut or twice. Only codesOfOtherCountries notes a row
// that goes on. A new check that drops rows should keep to this, so that the lists still account
// for every row read.
std::vector<IndexPort> loadPortIndex(const Countries& c, const QString& tables, IndexCounts& counts)
{
    const QString path = QDir(tables).filePath(QStringLiteral("world_port_index.csv"));
    const std::vector<QStringList> rows = readCsvRows(path);
    if (rows.empty())
        throw std::runtime_error(QStringLiteral("%1 is empty").arg(path).toStdString());
    const QStringList& head = rows.front();
    // Columns are found by their exact header text, so their order in the table is free.
    auto column = [&](const char* name) {
        const qsizetype i = head.indexOf(QLatin1String(name));
        if (i < 0)
            throw std::runtime_error(QStringLiteral("%1: no column %2").arg(path, QLatin1String(name)).toStdString());
        return i;
    };
    const qsizetype number = column("wpi"), name = column("name"), alternate = column("alternate"),
                    locode = column("unlocode"), country = column("country"), type = column("harbor_type"),
                    lat = column("lat"), lon = column("lon");
    // The highest index used plus one: if the last needed column has index 9, a row needs 10
    // fields. The optional size column stays out of this and is tested for each row.
    const qsizetype needed = std::max({number, name, alternate, locode, country, type, lat, lon}) + 1;
    const qsizetype size = head.indexOf(QLatin1String("harbor_size"));  // optional

    std::vector<IndexPort> out;
    // Holds indexes into out, not pointers, because out moves its elements as it grows.
    QHash<QString, std::vector<size_t>> byCountry;
    QHash<QString, QString> rowOfNumber;  // number -> "row 31 400 Seydhisfjordhur (Iceland)"
    // Accepts "400" and "49454.5" but not "12a" or ".5". Numbers are compared as text later, so
    // "400" and "400.0" would be two ports.
    static const QRegularExpression numberForm(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    for (size_t r = 1; r < rows.size(); ++r) {
        const QStringList& f = rows[r];
        // A short row stops the whole load, unlike the faults below, which cost only the row
        // itself.
        if (f.size() < needed)
            throw std::runtime_error(
                QStringLiteral("%1: row %2 has %3 fields where it needs at least %4")
                    .arg(path)
                    .arg(r + 1)
                    .arg(f.size())
                    .arg(needed)
                    .toStdString());
        ++counts.read;
        IndexPort p;
        p.number = f[number].trimmed();
        p.name = f[name].trimmed();
        for (const QString& a : f[alternate].split(u';', Qt::SkipEmptyParts))
            if (!a.trimmed().isEmpty())
                p.alternates << a.trimmed();
        p.locode = locodeOf(f[locode]);
        p.harbourType = f[type].trimmed();
        if (size >= 0 && size < f.size())
            p.harbourSize = f[size].trimmed();
        const QString rowText = QStringLiteral("row %1 %2 (%3)").arg(r + 1).arg(p.name, f[country].trimmed());
        if (!numberForm.match(p.number).hasMatch()) {
            counts.noNumber << rowText + (p.number.isEmpty()
                                              ? QStringLiteral(": no Index number")
                                              : QStringLiteral(": Index number \"%1\" is no number").arg(p.number));
            continue;
        }
        if (const auto earlier = rowOfNumber.constFind(p.number); earlier != rowOfNumber.constEnd()) {
            counts.repeatedNumbers << QStringLiteral("row %1 %2 %3 (%4) repeats the number of %5")
                                          .arg(r + 1)
                                          .arg(p.number, p.name, f[country].trimmed(), *earlier);
            continue;
        }
        // Entered before the position is checked, so a row dropped further down still holds its
        // number against later rows.
        rowOfNumber.insert(p.number, QStringLiteral("row %1 %2 %3 (%4)").arg(r + 1).arg(p.number, p.name,
                                                                                       f[country].trimmed()));
        bool okLat = false, okLon = false;
        p.lat = f[lat].toDouble(&okLat);
        p.lon = f[lon].toDouble(&okLon);
        // Not folded onto the globe: a longitude of -1000 is a fault of the
        // row, not a port 80 degrees east.
        if (!okLat || !okLon || !std::isfinite(p.lat) || !std::isfinite(p.lon) || std::fabs(p.lat) > 90 ||
            std::fabs(p.lon) > 180) {
            counts.noPosition << QStringLiteral("%1 %2 (%3): %4 %5")
                                     .arg(p.number, p.name, f[country].trimmed(), f[lat].trimmed(), f[lon].trimmed());
            continue;
        }
        const QString listed = c.codeByName.value(f[country].trimmed().toLower());
        const QString coded = p.locode.isEmpty() ? QString() : locodeCountry(c, p.locode);
        // Works on copies of the position, so the check cannot move the port. Only the result Kept
        // counts as lying in the country.
        auto fits = [&](const QString& code) {
            double x = p.lon, y = p.lat;
            return c.germanByCode.contains(code) && checkPlaceInCountry(c.land, code, x, y, false) == PlaceCheck::Kept;
        };
        // The listed country where the position lies in it, else the code's,
        // else the land's.
        if (!listed.isEmpty() && fits(listed))
            p.country = listed;
        else if (!coded.isEmpty() && fits(coded))
            p.country = coded;
        else
            p.country = c.land.otherLandWithin(QString(), p.lon, p.lat, territoryReachKm);
        // Compares the mapped country of the code, not its raw prefix. The port itself stays; only
        // its code is cleared.
        if (!p.locode.isEmpty() && coded != p.country) {
            counts.codesOfOtherCountries << QStringLiteral("%1 %2 (%3): %4").arg(p.number, p.name, p.country, p.locode);
            p.locode.clear();
        }
        // The test matters most for a country chosen by nearby land, which has not been through
        // fits yet.
        if (p.name.isEmpty() || !fits(p.country)) {
            counts.leftOut << QStringLiteral("%1 %2 (%3)").arg(f[number], p.name,
                                                               f[country].isEmpty() ? coded : f[country]);
            continue;
        }
        // A port the Index lists twice.
        const PortNameForms forms = portNameForms(p.name, p.alternates);
        // Only ports already kept in the same country are compared, so the earlier row wins. The
        // pointer stays valid because out does not grow until after its last use.
        const IndexPort* twice = nullptr;
        for (size_t i : byCountry.value(p.country)) {
            const IndexPort& q = out[i];
            if (kmBetweenPorts(p.lon, p.lat, q.lon, q.lat) <= sameIndexPortKm &&
                portNamesAgree(forms, portNameForms(q.name, q.alternates), NameSpelling::LettersApart)) {
                twice = &q;
                break;
            }
        }
        if (twice) {
            counts.twice << QStringLiteral("%1 %2 as %3 %4").arg(p.number, p.name, twice->number, twice->name);
            continue;
        }
        // Taken before the push, the size is the index the port is about to get.
        byCountry[p.country].push_back(out.size());
        out.push_back(p);
    }
    return out;
}

}  // namespace mkdata
