// Loading the flat map data from the data folder.
#include "map/map_data.h"

#include "core/failure.h"
#include "map/map_text_files.h"

#include <QDir>
#include <QFile>

namespace crv {

namespace {

// The path of `name` in `dir`; names are matched ignoring case.
QString dataPath(const QString& dir, const QString& name)
{
    QDir d(dir);
    if (d.exists(name))
        return d.filePath(name);
    const QStringList entries = d.entryList(QDir::Files);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return d.filePath(e);
    return d.filePath(name);
}

QByteArray readWhole(const QString& path)
{
    QFile f(path);
    if (!f.exists())
        throw Failure(FailureNo::FileNotFound, QStringLiteral("File not found"), path);
    if (!f.open(QIODevice::ReadOnly))
        throw Failure(FailureNo::PathFileAccessError, f.errorString(), path);
    return f.readAll();
}

template <typename T, typename Read>
T readFile(const QString& path, Read read)
{
    RecordReader r(readWhole(path), path);
    return read(r);
}

}  // namespace

void loadFlatMapData(MapData& data, const QString& filesDir, bool withRelief)
{
    auto rivers = readFile<LineFeatureSet>(dataPath(filesDir, "wr4ex"), readLineFeatureSet);
    auto borders = readFile<LineFeatureSet>(dataPath(filesDir, "wbex"), readLineFeatureSet);
    auto coast = readFile<std::vector<CoastIndexRecord>>(dataPath(filesDir, "wclR"), readCoastIndex);
    auto names = readFile<std::vector<GeoName>>(dataPath(filesDir, "wwgeon"), readGeoNames);
    auto lakes = readFile<std::vector<CoastIndexRecord>>(dataPath(filesDir, "wlR"), readCoastIndex);
    std::vector<ReliefRecord> relief;
    if (withRelief)
        relief = readFile<std::vector<ReliefRecord>>(dataPath(filesDir, "wrc5ex"), readRelief);

    // Open the point files aside and check every run of the indexes against
    // them before anything is replaced.
    PointFile coastPoints, lakePoints;
    QString coastPath = dataPath(filesDir, "wcl5ex");
    QString lakePath = dataPath(filesDir, "wl5ex");
    coastPoints.open(coastPath);
    lakePoints.open(lakePath);
    checkCoastIndexPoints(coast, coastPoints.count(), false, dataPath(filesDir, "wclR"));
    checkCoastIndexPoints(lakes, lakePoints.count(), true, dataPath(filesDir, "wlR"));

    data.rivers = std::move(rivers);
    data.borders = std::move(borders);
    data.coastIndex = std::move(coast);
    data.lakeIndex = std::move(lakes);
    data.relief = std::move(relief);
    if (int large = firstLargeScaleName(names); large >= 0)
        data.firstLargeScaleName = large;
    data.geoNames = std::move(names);
    data.coastPoints.swap(coastPoints);
    data.lakePoints.swap(lakePoints);
}

std::vector<GeoPoint> loadDateLineFile(const QString& filesDir)
{
    QFile f(dataPath(filesDir, "idl"));
    std::vector<GeoPoint> points;
    if (f.open(QIODevice::ReadOnly))
        points = readDateLine(f.readAll());
    return points;
}

}  // namespace crv
