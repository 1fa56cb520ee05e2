// Test helpers for the generated data folder.
#include "data_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <cstdlib>

namespace crvtest {

// Prefixes the folder compiled in as CRV_DATA_FILES_DIR; the readers below reach their files
// through this path.
QString dataFile(const QString& name)
{
    return QDir(QStringLiteral(CRV_DATA_FILES_DIR)).filePath(name);
}

// A file that cannot be opened fails the running test but does not stop it: the caller goes on
// with empty bytes.
QByteArray readDataFile(const QString& name)
{
    QFile f(dataFile(name));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing " << name.toStdString();
        return {};
    }
    return f.readAll();
}

// Compares whole parts, so "DEHA" does not match "UN/LOCODE DEHAM" as a substring search would.
bool describesLocode(const crv::PlaceRecord& port, const QString& locode)
{
    const QString code = QStringLiteral("UN/LOCODE ") + locode;
    for (const QString& part : port.description.split(QStringLiteral(", ")))
        if (part == code)
            return true;
    return false;
}

QString indexNumberOf(const crv::PlaceRecord& port)
{
    const QString key = QStringLiteral("World Port Index ");
    const qsizetype at = port.description.indexOf(key);
    return at < 0 ? QString() : port.description.mid(at + key.size()).section(QLatin1Char(','), 0, 0);
}

const crv::PlaceDatabase& deliveredPortDatabase()
{
    // The static runs the lambda on the first call only; a missing file is therefore reported in
    // whichever test asks first.
    static const crv::PlaceDatabase ports = [] {
        crv::RecordReader r(readDataFile("pl"), "pl");
        return crv::readPlaceDatabase(r);
    }();
    return ports;
}

std::vector<OutlinePart> loadOutlines(const QString& indexName, const QString& pointName, bool lakes)
{
    crv::RecordReader ri(readDataFile(indexName), indexName);
    auto records = crv::readCoastIndex(ri);
    EXPECT_TRUE(ri.atEnd());
    crv::RecordReader rp(readDataFile(pointName), pointName);
    auto points = crv::readPointFile(rp);
    crv::checkCoastIndexPoints(records, int64_t(points.size()), lakes, indexName, pointName);
    std::vector<OutlinePart> out;
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& parts = records[i].parts;
        for (int32_t k = parts.lowerBound; k <= parts.upperBound(); ++k) {
            const crv::CoastIndexPart& p = parts.at(k);
            OutlinePart op;
            op.record = int(i) + 1;
            // Runs count points from 1 with both ends included, and all runs of a part join into
            // one ring. A negative first point marks the whole part as an island: -5 to 8 copies
            // points[4] to points[7]. The sign has to go before the comparison with last.
            for (int32_t j = 0; j < p.firstPoints.count(); ++j) {
                int32_t first = p.firstPoints.items[size_t(j)];
                int32_t last = p.lastPoints.items[size_t(j)];
                if (first < 0) {
                    op.island = true;
                    first = -first;
                }
                if (last <= first)
                    continue;  // skipped by the renderers
                for (int32_t n = first; n <= last; ++n)
                    op.points.push_back(points[size_t(n - 1)]);
            }
            out.push_back(std::move(op));
        }
    }
    return out;
}

bool inside(const std::vector<crv::GeoPoint>& poly, double lon, double lat)
{
    // Each edge that crosses the latitude east or west of the point on one fixed side flips the
    // answer. The strict test on both ends counts a shared corner once and leaves out level edges,
    // which would divide by zero. An empty ring gives false.
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const double xi = poly[i].lon, yi = poly[i].lat, xj = poly[j].lon, yj = poly[j].lat;
        if ((yi > lat) != (yj > lat) && lon < (xj - xi) * (lat - yi) / (yj - yi) + xi)
            in = !in;
    }
    return in;
}

}  // namespace crvtest
