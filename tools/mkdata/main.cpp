// mkdata: writes the program's data folder (the files in \files) from public
// data sources installed on the build machine. It never downloads anything.
//
//   mkdata --out <folder> --gshhg <folder of binned_*.nc> --etopo <etopo5.cdf>
//          --tables <the project's data folder> [--npm <node_modules>]
//          [--program <program folder>]
//
// The flat map and its rivers and borders come from GSHHG's high resolution,
// the globe from its low one (the globe holds at most 560001 points).
//
// --out is the data folder (\files of the program folder). With --program the
// tool also writes the delivered settings of the program folder itself and
// creates the storage folders that the numbered text settings name, with the
// delivered port approaches and passages in their route folders; it needs
// --npm then, as the approaches' ports take their time shifts from the port
// database.
//
// The same inputs always give byte-identical files. A run that stops (a bad
// table, Ctrl+C, a kill) leaves the output folders as they were and nothing
// beside them; one killed outright leaves its new folder for the next run
// to clear before it starts.
#include "calc_layouts.h"
#include "channels.h"
#include "coast_files.h"
#include "coast_water.h"
#include "geo_names.h"
#include "gshhg_bins.h"
#include "harbour_water.h"
#include "line_files.h"
#include "line_joins.h"
#include "litmap.h"
#include "output.h"
#include "output_stage.h"
#include "places.h"
#include "relief_file.h"
#include "river_lines.h"
#include "route_files.h"
#include "route_water.h"
#include "ship_canals.h"
#include "ship_types.h"
#include "shorelines.h"
#include "text_settings.h"
#include "splash.h"
#include "start_settings.h"
#include "stopped_run.h"
#include "way_lakes.h"

#include "map/map_text_files.h"
#include "placedb/place_records.h"

#include <QGuiApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

using namespace mkdata;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1: %2").arg(path, f.errorString()).toStdString());
    return f.readAll();
}

// Lines of a table under data/: '#' starts a comment, fields are separated by tabs or blanks.
std::vector<QStringList> tableRows(const QString& path, bool tabs)
{
    std::vector<QStringList> rows;
    for (const QByteArray& raw : readAll(path).split('\n')) {
        QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        rows.push_back(tabs ? line.split(u'\t') : line.split(QChar(' '), Qt::SkipEmptyParts));
    }
    return rows;
}

void writeDateLineFile(const QString& tables, const QString& out)
{
    std::vector<crv::GeoPoint> pts;
    for (const QStringList& row : tableRows(QDir(tables).filePath("dateline.txt"), false)) {
        if (row.size() < 2)
            throw std::runtime_error("dateline.txt: a line needs a longitude and a latitude");
        pts.push_back({float(westPositive(row[0].toDouble())), float(row[1].toDouble())});
    }
    writeOutputFile(out, "idl", crv::writeDateLine(pts));
}

// The lines of a listing of the report, each indented by `indent` blanks.
void printLines(const QStringList& lines, int indent)
{
    for (const QString& line : lines)
        std::printf("%*s%s\n", indent, "", qPrintable(line));
}

void addToolOptions(QCommandLineParser& p)
{
    p.addOption({"out", "output folder", "dir"});
    p.addOption({"gshhg", "folder of the binned GSHHG files", "dir", "/usr/share/gmt-gshhg"});
    p.addOption({"etopo", "ETOPO5 netCDF file", "file", "/usr/share/ferret-vis/data/etopo5.cdf"});
    p.addOption({"tables", "the project's data tables", "dir"});
    p.addOption({"npm", "the node_modules folder of the data packages", "dir"});
    p.addOption({"program", "the program folder: delivered settings and storage folders", "dir"});
    p.addOption({"resolution", "GSHHG resolution of the flat map", "c|l|i|h", "h"});
    p.addOption({"globe-resolution", "GSHHG resolution of the globe", "c|l|i|h", "l"});
    p.addHelpOption();
}

int runTool(int argc, char** argv)
{
    // Flags are drawn with QtSvg, which wants a GUI application; no screen needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser p;
    addToolOptions(p);
    p.process(app);
    if (!p.isSet("out") || !p.isSet("tables")) {
        std::fprintf(stderr, "mkdata: --out and --tables are required\n");
        return 2;
    }
    if (p.isSet("program") && !p.isSet("npm")) {
        std::fprintf(stderr, "mkdata: --program needs --npm: the port approaches take their ports' time shifts from "
                             "the port database\n");
        return 2;
    }
    const QString gshhg = p.value("gshhg"), tables = p.value("tables");
    const QString res = p.value("resolution");
    QElapsedTimer timer;
    timer.start();
    try {
        // The run writes new folders beside the output folders and puts them
        // in place at its end; a run that stops leaves them as they were.
        StagedFolders staged(p.value("out"), p.isSet("program") ? p.value("program") : QString());
        const QString out = staged.out;
        const QString program = staged.program;
        QStringList warnings;
        const auto polygons =
            assembleShorelines(readBinnedFile(QDir(gshhg).filePath("binned_GSHHS_" + res + ".nc")), warnings);
        const QString globeRes = p.value("globe-resolution");
        const auto globePolygons =
            globeRes == res ? polygons
                            : assembleShorelines(
                                  readBinnedFile(QDir(gshhg).filePath("binned_GSHHS_" + globeRes + ".nc")), warnings);
        // The water of the flat map's coast data.
        const CoastWater coast(polygons);
        // The project's ship channels and the ship canals the river file
        // carries as lesser lines, drawn at every scale as a ship's way,
        // with the lakes they lead into.
        const std::vector<Channel> channels = loadChannelTable(QDir(tables).filePath("channels.txt"));
        const std::vector<Channel> canals =
            loadChannelTable(QDir(tables).filePath("ship_canals.txt"), ChannelTableKind::ShipCanals);
        std::vector<std::vector<LonLat>> shipWays;
        for (const std::vector<Channel>* table : {&channels, &canals})
            for (const Channel& c : *table) {
                shipWays.emplace_back();
                for (const ChannelPoint& p : c.points)
                    shipWays.back().push_back(p.at);
            }
        const std::vector<bool> wayLakes = lakesOnShipWays(polygons, coast, shipWays);
        const CoastStats cs = writeCoastFiles(polygons, globePolygons, out, wayLakes);
        std::printf("lakes on the ship canals' and channels' ways, drawn at every scale: %lld\n",
                    (long long)std::count(wayLakes.begin(), wayLakes.end(), true));
        for (size_t i = 0; i < wayLakes.size(); ++i)
            if (wayLakes[i])
                std::printf("  the lake of %.1f km² by %.3f N %.3f E\n", areaKm2(polygons[i].ring),
                            polygons[i].ring.front().lat, polygons[i].ring.front().lon);
        std::printf("land: %d records, %d parts, %d points; inner waters: %d records, %d parts, %d points\n",
                    cs.landRecords, cs.landParts, cs.landPoints, cs.lakeRecords, cs.lakeParts, cs.lakePoints);
        std::printf("globe: %d points (slow), %d points (fast)\n", cs.globeSlowPoints, cs.globeFastPoints);

        writeSplashPicture(out);

        // The map draws the ship channels and canals with the source's rivers.
        BinnedFile riverFile = readBinnedFile(QDir(gshhg).filePath("binned_river_" + res + ".nc"));
        const std::vector<double> canalKm = raiseShipCanals(canals, riverFile);
        for (size_t c = 0; c < canals.size(); ++c)
            if (canalKm[c] <= 0)
                throw std::runtime_error(QStringLiteral("ship_canals.txt:%1: the river file has no line of \"%2\" "
                                                        "along its course")
                                             .arg(canals[c].line)
                                             .arg(canals[c].name)
                                             .toStdString());
        // A line of the largest rivers beside a ship's way that leads to no
        // water is drawn so only between the places it comes by the way.
        const QStringList beside =
            lowerDryLargestRivers(shipWays, shoresOfWaterDrawnAtEveryScale(polygons, coast, wayLakes), coast, riverFile);
        std::printf("lines of the largest rivers beside the ship canals and channels that lead to no water the map "
                    "draws at every scale, drawn so only between the ways: %lld\n",
                    (long long)beside.size());
        for (const QString& d : beside)
            std::printf("  %s\n", d.toUtf8().constData());
        const std::vector<std::vector<LonLat>> sourceRiverLines = drawnRiverLines(riverFile);
        addChannelsToRiverFile(channels, riverFile);
        // A line that ends within the reach of the water or of another
        // line is drawn on to it.
        const LineJoinStats joined = joinLineEnds(riverFile, coast);
        const LineStats rs = writeRiverFile(riverFile, out);
        std::printf("rivers: %d features, %d parts, %d points, with %zu ship channels and %zu ship canals drawn as "
                    "the largest rivers; %d line ends drawn on to the coast's water and %d on to another line\n",
                    rs.features, rs.parts, rs.points, channels.size(), canals.size(), joined.toShores,
                    joined.toLines);
        const LineStats bs = writeBorderFile(readBinnedFile(QDir(gshhg).filePath("binned_border_" + res + ".nc")), out);
        std::printf("borders: %d features, %d parts, %d points\n", bs.features, bs.parts, bs.points);

        writeDateLineFile(tables, out);
        std::printf("geographic names: %d\n", writeGeoNamesFile(tables, out));
        writeLitmapPicture(out);
        std::printf("ship types: %d\n", writeShipTypesFile(tables, out));
        std::printf("numbered text settings: %d\n", writeTextSettingsFile(tables, out));
        writePrinterProfiles(out);
        writeCalcLayoutsFile(out);
        if (p.isSet("program")) {
            std::printf("storage folders: %d\n", createStorageFolders(tables, program));
            const auto ships = loadShipTable(QDir(tables).filePath("ships.txt"));
            writeStartSettings(ships, program);
        }

        // The water the map shows, where the ports and the delivered routes must lie.
        std::optional<RiverLines> rivers;
        std::optional<HarbourWater> water;
        if (p.isSet("npm")) {
            rivers.emplace(drawnRiverLines(riverFile));
            water.emplace(coast, *rivers);
            // A channel leads up from the water a voyage reaches.
            const RiverLines sourceRivers(sourceRiverLines);
            const QStringList offStart = channelsStartingOffTheWater(channels, coast, sourceRivers);
            if (!offStart.isEmpty())
                throw std::runtime_error(QStringLiteral("channels.txt: channels start off the coast's water and the "
                                                        "river lines:\n  %1")
                                             .arg(offStart.join(QStringLiteral("\n  ")))
                                             .toStdString());
            // ... and runs by the water the coast data leaves out.
            const QStringList offPoints = channelPointsOffTheWater(channels, coast, sourceRivers);
            if (!offPoints.isEmpty())
                throw std::runtime_error(QStringLiteral("channels.txt: channel points lie off their channel's way:\n  %1")
                                             .arg(offPoints.join(QStringLiteral("\n  ")))
                                             .toStdString());
            // A ship canal is a way from one water to another.
            const QStringList canalGaps = shipCanalGaps(canals, riverFile, coast);
            if (!canalGaps.isEmpty())
                throw std::runtime_error(QStringLiteral("ship_canals.txt: ship canals run where the map draws no way:"
                                                        "\n  %1")
                                             .arg(canalGaps.join(QStringLiteral("\n  ")))
                                             .toStdString());
            // ... which reaches the water at both ends.
            const QStringList canalEnds = shipCanalEndsOffTheWater(canals, riverFile, coast);
            if (!canalEnds.isEmpty())
                throw std::runtime_error(QStringLiteral("ship_canals.txt: ship canals end off the water:\n  %1")
                                             .arg(canalEnds.join(QStringLiteral("\n  ")))
                                             .toStdString());
        }

        const ReliefStats rl = writeReliefFile(p.value("etopo"), out);
        std::printf("relief: %d dots (bands %d %d %d %d %d %d), cell %d stored as the hidden record 0\n", rl.points,
                    rl.bandPoints[0], rl.bandPoints[1], rl.bandPoints[2], rl.bandPoints[3], rl.bandPoints[4],
                    rl.bandPoints[5], rl.hiddenCell);
        if (p.isSet("npm")) {
            const QString npm = p.value("npm");
            const Countries countries = loadCountries(npm, tables);
            const PlaceStats cf = writeCountryFiles(countries, out);
            std::printf("countries: %zu records, %d flags\n", countries.records.size(), cf.written);
            // The flags of the options dialog's language buttons.
            for (const auto& [code, name] : {std::pair{"gb", "flag_en.svg"}, std::pair{"de", "flag_de.svg"}}) {
                QFile svg(QDir(npm).filePath(QStringLiteral("flag-icons/flags/4x3/%1.svg").arg(QLatin1String(code))));
                if (!svg.open(QIODevice::ReadOnly))
                    throw std::runtime_error("cannot read the flag " + std::string(code));
                writeOutputFile(out, QString::fromLatin1(name), svg.readAll());
            }
            // The ports lie at their harbours: at the water of the flat map
            // or where the World Port Index puts them.
            const PlaceSources places = loadPlaceSources(countries, npm, tables, *water);
            const PortJoinReport& join = places.join;
            const SourceCounts& lc = places.locodeCounts;
            const IndexCounts& ic = places.indexCounts;
            const PlaceStats ps = writePortDatabase(places, out);
            std::printf("ports: %d; of the UN/LOCODE list %d at the World Port Index's positions (%d by code, %d by "
                        "name), %d at their own points, %lld left out off the water; of the Index %d more\n",
                        ps.written, join.byCode + join.byName, join.byCode, join.byName, join.onlyLocode,
                        (long long)join.leftOut.size(), join.onlyIndex);
            std::printf("UN/LOCODE list: %d left out (no country or position), %d not in their country left out, "
                        "%d positions mended, %d regions of other places left out\n",
                        lc.skipped, lc.dropped, lc.mended, lc.namesLeftOut);
            std::printf("World Port Index: %d rows, %lld left out (not in their country):\n", ic.read,
                        (long long)ic.leftOut.size());
            printLines(ic.leftOut, 2);
            std::printf("  rows without a position on the globe: %lld\n", (long long)ic.noPosition.size());
            printLines(ic.noPosition, 4);
            std::printf("  rows without an Index number or with one that is no number: %lld\n",
                        (long long)ic.noNumber.size());
            printLines(ic.noNumber, 4);
            std::printf("  rows that repeat an earlier row's Index number, refused: %lld\n",
                        (long long)ic.repeatedNumbers.size());
            printLines(ic.repeatedNumbers, 4);
            std::printf("  rows of a port an earlier row gives: %lld\n", (long long)ic.twice.size());
            printLines(ic.twice, 4);
            std::printf("  UN/LOCODEs of another country than the port's, left off: %lld\n",
                        (long long)ic.codesOfOtherCountries.size());
            printLines(ic.codesOfOtherCountries, 4);
            std::printf("UN/LOCODE and Index positions of one code more than %g km apart: %d codes (one port by name "
                        "%d, %d of them at the UN/LOCODE point; the port an Index port of the same name by the "
                        "UN/LOCODE point %d; two ports %d), %d ports of the Index without the code:\n",
                        sourcesAgreeKm, join.sameByName + join.nearerByName + join.differentByName, join.sameByName,
                        join.locodePointKept, join.nearerByName, join.differentByName, join.codesLeftOff);
            printLines(join.farApart, 2);
            std::printf("UN/LOCODE ports whose name agrees with an Index port's only through a later part, more than "
                        "%g km apart, not joined: %lld\n",
                        quayReachKm, (long long)join.notJoinedFar.size());
            printLines(join.notJoinedFar, 2);
            std::printf("large and medium river, canal and lake harbours off the water the map draws (the coast "
                        "data has no water of their river, canal or lake there, and the map draws no line of it "
                        "within %g km that leads to the coast's water): %lld\n",
                        riverReachKm, (long long)join.largeInlandLeft.size());
            printLines(join.largeInlandLeft, 2);
            std::printf("large and medium river, canal and lake harbours more than %g km from the coast's water, at "
                        "drawn lines that lead to it: %lld\n",
                        largeHarbourReachKm, (long long)join.largeInlandAlongLines.size());
            printLines(join.largeInlandAlongLines, 2);
            std::printf("large and medium ports the sea does not reach over the water and the lines the map draws "
                        "(nothing of it within %g km, no line of it within %g km): %lld, %d of them decided one by "
                        "one\n",
                        quayReachKm, riverReachKm, (long long)join.notReachedFromTheSea.size(),
                        join.notReachedDecided);
            printLines(join.notReachedFromTheSea, 2);
            std::printf("large and medium harbours more than %g km from the water the map draws at its closest "
                        "scale: %lld, %d of them not decided one by one (%d taken onto the water within the "
                        "rounding of the Index's position)\n",
                        drawnWaterReachKm, (long long)join.largeOffDrawnWater.size(),
                        join.largeOffDrawnWaterUndecided, join.roundedOntoTheWater);
            printLines(join.largeOffDrawnWater, 2);
            std::printf("ports more than %g km from the coast's water and from any river or canal line the map "
                        "draws: %lld\n",
                        farOffKm, (long long)join.farOff.size());
            printLines(join.farOff, 2);
            std::printf("ports at sea more than %g km from the shore: %lld\n", quayReachKm,
                        (long long)join.atSea.size());
            printLines(join.atSea, 2);
            std::printf("ports of one name and position under two UN/LOCODEs, delivered as one naming both: %d\n",
                        join.twoCodes);
            printLines(join.sameWithTwoCodes, 2);
            std::printf("UN/LOCODE ports the Index does not list, left out more than %g km from the water: %lld\n",
                        quayReachKm, (long long)join.leftOut.size());
            printLines(join.leftOut, 2);
            std::printf("ports of the World Port Index more than %g km from the coast's water or decided one by one "
                        "(data/harbours.txt): %lld; %d at the water by a river or canal line the map draws (within %g "
                        "km), %d decided one by one, %d taken to another source's position at the water, %d coastal "
                        "harbours and %d river, canal and lake harbours left off the water:\n",
                        quayReachKm, (long long)join.offTheWater.size(), join.byRiverLine, riverReachKm, join.decided,
                        join.takenToTheWater, join.coastalLeft, join.inlandLeft);
            printLines(join.offTheWater, 2);
            const ShiftReport& sr = places.shiftReport;
            std::printf("time shifts of ports and airports: the standard time of the zones their positions lie in "
                        "(npm geo-tz); %lld whose source names a zone of another offset:\n",
                        (long long)sr.disagreeing.size());
            printLines(sr.disagreeing, 2);
            std::printf("  outside the outlines of their countries' zones: %d (%d shifts mended by their neighbours); "
                        "across a border %lld:\n",
                        sr.outsideOutlines, sr.mended, (long long)sr.acrossBorders.size());
            printLines(sr.acrossBorders, 4);
            const PlaceStats as = writeAirportDatabase(places, out);
            const SourceCounts& ac = places.airportCounts;
            std::printf("airports: %d (%d left out; %d not in their country left out, %d positions mended, "
                        "%d towns of other places left out)\n",
                        as.written, ac.skipped, ac.dropped, ac.mended, ac.namesLeftOut);
            const PlaceStats ls = writePlaceListFile(countries, places, tables, out);
            std::printf("list places: %d (%d capitals or ports not found)\n", ls.written, ls.skipped);
        }
        if (p.isSet("program")) {
            // The approaches' ports take their time shifts from the port database just written.
            crv::RecordReader pl(readAll(QDir(out).filePath("pl")), QStringLiteral("pl"));
            crv::PlaceDatabase ports = crv::readPlaceDatabase(pl);
            ports.elements.resize(size_t(ports.count) + 1);
            const auto ships = loadShipTable(QDir(tables).filePath("ships.txt"));
            const QStringList offTheWater =
                routesOffTheWater(loadRouteTable(QDir(tables).filePath("routes.txt")), *water);
            if (!offTheWater.isEmpty())
                throw std::runtime_error(
                    QStringLiteral("routes.txt: routes leave the water the map shows (the coast data's water, or "
                                   "%1 km about a river or canal line it draws):\n  %2")
                        .arg(riverReachKm)
                        .arg(offTheWater.join(QStringLiteral("\n  ")))
                        .toStdString());
            std::printf("port approaches and passages: %d, on the water the map shows\n",
                        writeRouteFiles(tables, program, ships, ports.elements));
        }
        for (const QString& w : warnings)
            std::printf("warning: %s\n", qPrintable(w));
        staged.commit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdata: %s\n", e.what());
        return 1;
    }
    std::printf("data folder written in %.1f s\n", timer.elapsed() / 1000.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // A run stopped with Ctrl+C or killed leaves no new folder beside the
    // output folders, which stay as they were.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser p;
    addToolOptions(p);
    if (!p.parse(args) || !p.isSet("out"))
        return runTool(argc, argv);
    const QString out = p.value("out"), program = p.isSet("program") ? p.value("program") : QString();
    return runStoppable([&] { return runTool(argc, argv); },
                        [&] { clearStagedFoldersLeftovers(out, program); });
}
