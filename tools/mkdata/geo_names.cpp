// Geographic names: the table's rows (code, east-positive longitude,
// latitude, name), kept in table order within each code and sorted by code,
// as the map expects.
#include "geo_names.h"

#include "cp1252_text.h"
#include "output.h"

#include "map/geo_names_file.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <stdexcept>

namespace mkdata {

// Turns the tab-separated name table into the binary wwgeon file and returns how many names it
// wrote. Each row is checked, its name transliterated and its longitude turned west positive
// before the sorted list is encoded. One bad row throws before any output is written.
int writeGeoNamesFile(const QString& tables, const QString& outDir)
{
    const QString path = QDir(tables).filePath("geonames.txt");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1").arg(path).toStdString());
    std::vector<crv::GeoName> names;
    int lineNo = 0;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        // Blank and comment lines count too, so the number in an error matches the text file.
        ++lineNo;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList c = line.split(u'\t');
        bool okCode = false, okLon = false, okLat = false;
        const int code = c.value(0).toInt(&okCode);
        const double lon = c.value(1).toDouble(&okLon), lat = c.value(2).toDouble(&okLat);
        // The size test must precede c[3]; value() above tolerates missing columns by giving an
        // empty string, which fails to convert.
        if (c.size() != 4 || !okCode || !okLon || !okLat || !crv::isGeoNameCode(code) || std::abs(lat) > 90 ||
            std::abs(lon) > 180 || c[3].trimmed().isEmpty())
            throw std::runtime_error(QStringLiteral("%1, line %2: bad entry").arg(path).arg(lineNo).toStdString());
        names.push_back({deliveredName(c[3].trimmed()), float(westPositive(lon)), float(lat), uint8_t(code)});
    }
    // Stable, because rows sharing a code must keep their table order.
    std::stable_sort(names.begin(), names.end(),
                     [](const crv::GeoName& a, const crv::GeoName& b) { return a.code < b.code; });
    crv::RecordWriter w;
    crv::writeGeoNames(w, names);
    writeOutputFile(outDir, "wwgeon", w.data());
    return int(names.size());
}

}  // namespace mkdata
