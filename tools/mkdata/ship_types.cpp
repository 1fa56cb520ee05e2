// Ship types: one line of data/ships.txt per type, written with the
// program's own ship type file writer.
#include "ship_types.h"

#include "cp1252_text.h"
#include "place_sources.h"

#include "core/failure.h"
#include "ships/ship_file.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <stdexcept>

namespace mkdata {

namespace {

// The name and thirteen numbers. A new column needs this count raised and its own assignment from
// `v` in loadShipTable.
constexpr int fieldCount = 14;

std::runtime_error badLine(const QString& path, int row, const QString& what)
{
    return std::runtime_error(QStringLiteral("%1, type %2: %3").arg(path).arg(row).arg(what).toStdString());
}

}  // namespace

std::vector<crv::ShipRecord> loadShipTable(const QString& path)
{
    std::vector<crv::ShipRecord> ships;
    for (const QString& line : tableLines(path)) {
        // Each earlier line either added a type or threw, so the count so far plus one is this
        // line's place among the table's lines, from 1.
        const int row = int(ships.size()) + 1;
        const QStringList f = line.split(u'\t');
        // The split keeps empty fields, so a column left blank still counts here and is refused
        // below as no number.
        if (f.size() != fieldCount)
            throw badLine(path, row, QStringLiteral("%1 fields instead of %2").arg(f.size()).arg(fieldCount));
        float v[fieldCount] = {};
        // Slot 0 stays unused, since field 0 is the name; the message counts from 1, so a bad
        // `v[1]` is reported as field 2.
        for (int i = 1; i < fieldCount; ++i) {
            bool ok = false;
            // toFloat reads the C locale's form whatever the system's settings: "1.5" passes,
            // "1,5" does not.
            v[i] = f[i].trimmed().toFloat(&ok);
            if (!ok)
                throw badLine(path, row, QStringLiteral("field %1 is no number").arg(i + 1));
        }
        crv::ShipRecord s;
        s.name = cp1252Text(f[0].trimmed());
        s.sfc = v[1];
        s.maxPower = v[2];
        s.maxSpeed = v[3];
        s.cylOilFeed = v[4];
        s.minPower = v[5];
        s.maxDisplacement = v[6];
        s.maxRpm = v[7];
        s.powerExponent = v[8];
        s.speedChange = v[9];
        s.wpDisplacement = v[10];
        s.wpRpm = v[11];
        s.wpResistance = v[12];
        s.wpSpeed = v[13];
        // The figures the models divide by, and the ranges of the dialog's sliders.
        if (s.name.isEmpty() || s.sfc <= 0 || s.maxPower <= 0 || s.maxSpeed <= 0 || s.maxDisplacement <= 0 ||
            s.maxRpm <= 0 || s.minPower < 0 || s.minPower >= s.maxPower || s.cylOilFeed < 0)
            throw badLine(path, row, QStringLiteral("a name and positive engine and hull figures are needed"));
        // The bounds themselves are allowed: an exponent of 0 or 100 passes, 100.5 does not.
        if (s.powerExponent < 0 || s.powerExponent > 100 || s.speedChange < -50 || s.speedChange > 50 ||
            s.wpResistance < -100 || s.wpResistance > 100)
            throw badLine(path, row, QStringLiteral("a model setting is out of its range"));
        // Each working figure must be above zero and may equal its maximum.
        if (s.wpDisplacement <= 0 || s.wpDisplacement > s.maxDisplacement || s.wpRpm <= 0 || s.wpRpm > s.maxRpm ||
            s.wpSpeed <= 0 || s.wpSpeed > s.maxSpeed)
            throw badLine(path, row, QStringLiteral("the working point lies outside the ship's maxima"));
        // Case is ignored, so "Alpha" after "ALPHA" is refused; names are compared as cp1252Text
        // returned them.
        for (const crv::ShipRecord& other : ships)
            if (other.name.compare(s.name, Qt::CaseInsensitive) == 0)
                throw badLine(path, row, QStringLiteral("the name %1 is there twice").arg(s.name));
        ships.push_back(s);
    }
    if (ships.empty())
        throw std::runtime_error(QStringLiteral("%1 holds no ship type").arg(path).toStdString());
    return ships;
}

int writeShipTypesFile(const QString& tables, const QString& outDir)
{
    // The whole table is read and checked before the output is touched, so a bad line throws with
    // an earlier Ships.Fil still in place.
    const std::vector<crv::ShipRecord> ships = loadShipTable(QDir(tables).filePath("ships.txt"));
    QDir().mkpath(outDir);
    const QString path = QDir(outDir).filePath("Ships.Fil");
    try {
        crv::writeShipFile(path, ships);
    } catch (const crv::Failure& f) {
        // Rethrown as the type loadShipTable throws, so a caller can catch both alike. The
        // two-argument arg() fills both places at once, so a "%2" within the path stays as it is.
        throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, f.text()).toStdString());
    }
    std::printf("  %-14s %10lld bytes\n", "Ships.Fil", static_cast<long long>(QFileInfo(path).size()));
    return int(ships.size());
}

}  // namespace mkdata
