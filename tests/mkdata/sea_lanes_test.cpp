// Open water where ships go: lines along the fairways of the narrow straits
// and the legs of every delivered route file (read with the program's trip
// reader) cross no land of the delivered coast data. Only legs inside a
// canal, named below, run over land. The delivered routes are in a new
// trip's units, approaches end at their ports, and every route reads
// sensibly either way round.
#include "data_folder.h"
#include "delivered_water.h"

#include "core/def_txt.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "core/time_shift.h"
#include "placedb/place_database_state.h"
#include "placedb/place_insert.h"
#include "placedb/place_records.h"
#include "settings/program_setup.h"
#include "settings/settings_files.h"
#include "testsupport.h"
#include "trip/insert_from_file.h"
#include "trip/trip_file_io.h"

#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

using namespace crvtest;

namespace {

struct LatLon {
    double lat, lon;  // longitude east positive, as nautical descriptions give it
};

struct Box {
    double west, east, south, north;  // west-positive longitudes: west >= east
};

struct LandPart {
    const OutlinePart* part;
    Box box;
};

const std::vector<LandPart>& landParts()
{
    static const std::vector<OutlinePart> parts = loadOutlines("wclR", "wcl5ex", false);
    static const std::vector<LandPart> boxed = [] {
        std::vector<LandPart> out;
        for (const OutlinePart& p : parts) {
            Box b{-1e9, 1e9, 1e9, -1e9};
            for (const crv::GeoPoint& g : p.points) {
                b.west = std::max(b.west, double(g.lon));
                b.east = std::min(b.east, double(g.lon));
                b.south = std::min(b.south, double(g.lat));
                b.north = std::max(b.north, double(g.lat));
            }
            out.push_back({&p, b});
        }
        return out;
    }();
    return boxed;
}

bool segmentsMeet(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy)
{
    const double rx = bx - ax, ry = by - ay, sx = dx - cx, sy = dy - cy;
    const double den = rx * sy - ry * sx;
    if (den == 0)
        return false;
    const double t = ((cx - ax) * sy - (cy - ay) * sx) / den;
    const double u = ((cx - ax) * ry - (cy - ay) * rx) / den;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

// Whether the short straight piece a-b (west-positive degrees) touches land:
// starts inside a land part or crosses an outline.
bool pieceMeetsLand(double aLon, double aLat, double bLon, double bLat)
{
    const Box piece{std::max(aLon, bLon), std::min(aLon, bLon), std::min(aLat, bLat), std::max(aLat, bLat)};
    for (const LandPart& lp : landParts()) {
        if (lp.box.west < piece.east || lp.box.east > piece.west || lp.box.north < piece.south ||
            lp.box.south > piece.north)
            continue;
        const auto& pts = lp.part->points;
        if (inside(pts, aLon, aLat))
            return true;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
            if (segmentsMeet(aLon, aLat, bLon, bLat, pts[j].lon, pts[j].lat, pts[i].lon, pts[i].lat))
                return true;
    }
    return false;
}

// Where the leg from a to b (west-positive degrees), followed along its
// great circle as the map draws it, first touches land; empty when it does not.
std::string firstLandOnLeg(double aLon, double aLat, double bLon, double bLat)
{
    const double r = M_PI / 180.0;
    auto unit = [&](double lon, double lat) {
        return std::array<double, 3>{std::cos(lat * r) * std::cos(lon * r), std::cos(lat * r) * std::sin(lon * r),
                                     std::sin(lat * r)};
    };
    const auto u = unit(aLon, aLat), v = unit(bLon, bLat);
    const double angle = std::acos(std::clamp(u[0] * v[0] + u[1] * v[1] + u[2] * v[2], -1.0, 1.0));
    const int pieces = std::max(1, int(std::ceil(angle / r / 0.01)));  // about a kilometre each
    double lon0 = aLon, lat0 = aLat;
    for (int k = 1; k <= pieces; ++k) {
        const double t = double(k) / pieces;
        double lon = bLon, lat = bLat;
        if (k < pieces && angle > 0) {
            const double s0 = std::sin((1 - t) * angle) / std::sin(angle), s1 = std::sin(t * angle) / std::sin(angle);
            const double x = s0 * u[0] + s1 * v[0], y = s0 * u[1] + s1 * v[1], z = s0 * u[2] + s1 * v[2];
            lat = std::atan2(z, std::hypot(x, y)) / r;
            lon = std::atan2(y, x) / r;
        }
        if (pieceMeetsLand(lon0, lat0, lon, lat))
            return QStringLiteral("%1 N %2 E").arg(lat0, 0, 'f', 3).arg(-lon0, 0, 'f', 3).toStdString();
        lon0 = lon;
        lat0 = lat;
    }
    return {};
}

}  // namespace

TEST(SeaLanes, NarrowStraitsAreOpenWater)
{
    // Fairway positions after sailing directions and the traffic separation
    // schemes (degrees, east positive).
    const struct {
        const char* strait;
        std::vector<LatLon> fairway;
    } straits[] = {
        {"Bosporus",
         {{41.2250, 29.1200}, {41.1950, 29.1050}, {41.1800, 29.0820}, {41.1530, 29.0642}, {41.1311, 29.0679},
          {41.1200, 29.0750}, {41.0926, 29.0589}, {41.0850, 29.0610}, {41.0720, 29.0520}, {41.0600, 29.0470},
          {41.0460, 29.0340}, {41.0310, 29.0130}, {41.0150, 29.0000}, {40.9800, 28.9900}}},
        {"Dardanelles",
         {{40.4200, 26.7400}, {40.3806, 26.6892}, {40.3250, 26.6290}, {40.2620, 26.5100}, {40.2100, 26.3950},
          {40.1534, 26.3879}, {40.1430, 26.3808}, {40.1007, 26.3582}, {40.0200, 26.2000}}},
        {"Oresund",
         {{56.1000, 12.5500}, {56.0400, 12.6550}, {55.9600, 12.6200}, {55.9000, 12.6300}, {55.7800, 12.6600},
          {55.7000, 12.7000}, {55.6000, 12.7100}, {55.5300, 12.7200}}},
        {"Strait of Dover", {{50.7500, 1.0500}, {50.9300, 1.3700}, {51.0000, 1.5000}, {51.1600, 1.8000}}},
        {"Strait of Gibraltar",
         {{35.8500, -6.1000}, {35.8900, -5.7500}, {35.9500, -5.6000}, {35.9600, -5.4500}, {36.0200, -5.3000}}},
        {"Strait of Messina",
         {{38.3500, 15.6000}, {38.2750, 15.6700}, {38.2400, 15.6300}, {38.1900, 15.5900}, {38.1100, 15.6000},
          {37.9500, 15.5500}}},
        {"Singapore Strait",
         {{1.2800, 104.4500}, {1.2500, 104.1000}, {1.2100, 103.9500}, {1.1900, 103.8300}, {1.1500, 103.7400},
          {1.1400, 103.6000}}},
        {"Strait of Hormuz", {{26.0000, 57.0000}, {26.5500, 56.6000}, {26.6000, 56.3000}, {26.4500, 55.9000}}},
        {"Bab-el-Mandeb", {{12.4000, 43.5500}, {12.5800, 43.3400}, {12.8000, 43.1800}, {13.1000, 42.9500}}},
        {"Great Belt",
         {{55.7500, 10.8000}, {55.5500, 10.9700}, {55.3300, 11.0500}, {55.2200, 11.0300}, {54.9500, 10.9500},
          {54.7726, 10.9560}}},
    };
    ASSERT_FALSE(landParts().empty());
    for (const auto& s : straits) {
        SCOPED_TRACE(s.strait);
        for (size_t i = 0; i + 1 < s.fairway.size(); ++i) {
            const LatLon& a = s.fairway[i];
            const LatLon& b = s.fairway[i + 1];
            EXPECT_EQ(firstLandOnLeg(-a.lon, a.lat, -b.lon, b.lat), "") << "leg " << i + 1;
        }
    }
    // The check itself finds land: a line from the North Sea across Jutland.
    EXPECT_NE(firstLandOnLeg(-7.0, 56.0, -11.0, 56.0), "");
}

TEST(SeaLanes, DeliveredRoutesKeepToOpenWater)
{
    // The delivered program folder as the program prepares it on its first run.
    QTemporaryDir home;
    ASSERT_TRUE(crv::prepareProgramFolder(home.path(), QStringLiteral(CRV_DATA_FILES_DIR)).problem().isEmpty());
    crv::setProgramFolder(home.path());

    // Legs inside a canal, from the waypoint that enters it to the one that
    // leaves it.
    const struct {
        const char* route;
        const char* from;
        const char* to;
    } canals[] = {
        {"Kiel Canal", "Brunsbüttel lock entrance", "Kiel-Holtenau lock entrance"},
        {"Suez Canal", "Port Said entrance", "Port Tewfik"},
        {"Panama Canal", "Cristóbal breakwater", "Balboa"},
    };
    const struct {
        crv::DefTxtEntry folder;
        QStringList codes;
        QStringList required;
    } folders[] = {
        {crv::DefTxtEntry::PortApproachFolder, {"E  ", "A  ", "EA "},
         {"Hamburg by the Elbe", "Rotterdam", "Antwerp by the Scheldt", "Bremerhaven by the Weser",
          "London by the Thames", "Le Havre", "New York", "Singapore from the east", "Singapore from the west",
          "Shanghai by the Yangtze"}},
        {crv::DefTxtEntry::PassageFolder, {"R  ", "P  ", "C  ", "B  "},
         {"Kiel Canal", "Strait of Dover", "Strait of Gibraltar", "Suez Canal", "Panama Canal",
          "Bosporus and Dardanelles", "Singapore Strait", QString::fromUtf8("Øresund"), "Great Belt",
          "Strait of Messina"}},
    };
    int canalLegs = 0;
    for (const auto& f : folders) {
        const QString folder = crv::getDefTxt(f.folder);
        const QStringList files = QDir(folder).entryList({"*.dat"}, QDir::Files, QDir::Name);
        EXPECT_GE(files.size(), 10) << folder.toStdString();
        QStringList titles;
        for (const QString& file : files) {
            SCOPED_TRACE(file.toStdString());
            crv::ioTripHeader = crv::DocumentHeader{};
            crv::ioTripHeader.filePath = QDir(folder).filePath(file);
            ASSERT_TRUE(crv::LoadDat(false, false, false));
            const crv::DocumentHeader h = crv::ioTripHeader;
            const std::vector<crv::TripWaypoint> wps = crv::ioTripWaypoints;
            titles << h.title;
            // The type line: the type code heads the description, the route's
            // folder stands in place of a timetable.
            EXPECT_TRUE(f.codes.contains(h.description.left(3))) << h.description.toStdString();
            EXPECT_GT(h.description.size(), 3);
            EXPECT_EQ(h.linkedPath, crv::addBackslash(folder));
            ASSERT_GE(h.count, 2);
            bool inCanal = false;
            for (int i = 1; i < h.count; ++i) {
                const crv::TripWaypoint& a = wps[size_t(i)];
                const crv::TripWaypoint& b = wps[size_t(i + 1)];
                EXPECT_LE(std::fabs(a.lon), 180.f);
                EXPECT_GT(b.cumDist, a.cumDist);
                for (const auto& c : canals)
                    if (h.title == QString::fromUtf8(c.route) && a.name == QString::fromUtf8(c.from))
                        inCanal = true;
                if (inCanal)
                    ++canalLegs;
                else
                    EXPECT_EQ(firstLandOnLeg(a.lon, a.lat, b.lon, b.lat), "")
                        << (a.name + " -> " + b.name).toStdString();
                for (const auto& c : canals)
                    if (h.title == QString::fromUtf8(c.route) && b.name == QString::fromUtf8(c.to))
                        inCanal = false;
            }
        }
        for (const QString& t : f.required)
            EXPECT_TRUE(titles.contains(t)) << t.toStdString();
    }
    EXPECT_GE(canalLegs, 20);
    // Longitudes are west positive: New York lies at 74 W.
    crv::ioTripHeader = crv::DocumentHeader{};
    crv::ioTripHeader.filePath =
        QDir(crv::getDefTxt(crv::DefTxtEntry::PortApproachFolder)).filePath(QStringLiteral("New York.dat"));
    ASSERT_TRUE(crv::LoadDat(false, false, false));
    EXPECT_NEAR(crv::ioTripWaypoints[1].lon, 73.8, 0.2);
    EXPECT_TRUE(crvtest::script().calls().empty());
    crv::setProgramFolder(QString());
}

#include "output.h"
#include "port_shifts.h"
#include "route_files.h"
#include "ship_types.h"

#include <QFile>

TEST(SeaLanes, RouteTableRefusesBadLines)
{
    const QByteArray head = "= passage\tP\tx\tA strait\tfrom here to there\n";
    const QByteArray two = "One\t50.0\t1.0\t0\nTwo\t50.5\t1.5\t0\n";
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"an approach with a passage's type", "= approach\tP\tx\tA port\tin\n" + two},
        {"an unknown folder", "= canal\tC\tx\tA canal\tthrough\n" + two},
        {"a single waypoint", head + "One\t50.0\t1.0\t0\n"},
        {"a latitude beyond the pole", head + "One\t95.0\t1.0\t0\nTwo\t50.5\t1.5\t0\n"},
        {"a position that is no number", head + "One\t50.0\teast\t0\nTwo\t50.5\t1.5\t0\n"},
        {"a comma in a name", head + "One, two\t50.0\t1.0\t0\nTwo\t50.5\t1.5\t0\n"},
        {"an unknown waypoint kind", head + "One\t50.0\t1.0\t3\nTwo\t50.5\t1.5\t0\n"},
        {"an approach that does not end at its port", "= approach\tEA\tx\tA port\tin\n" + two},
        {"an approach with its port halfway", "= approach\tEA\tx\tA port\tin\nOne\t50.0\t1.0\t1\nTwo\t50.5\t1.5\t1\n"},
        {"a passage with a port", head + "One\t50.0\t1.0\t0\nTwo\t50.5\t1.5\t1\n"},
        {"the same file twice", head + two + head + two},
        {"a waypoint before any route", two + head + two},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("routes.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        EXPECT_THROW(mkdata::loadRouteTable(path), std::runtime_error);
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(head + two);
    f.close();
    const auto routes = mkdata::loadRouteTable(path);
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].waypoints.size(), 2u);
    EXPECT_EQ(routes[0].typeCode, QStringLiteral("P"));
}

namespace {

struct DeliveredRoute {
    bool approach = false;
    crv::DocumentHeader header;
    std::vector<crv::TripWaypoint> waypoints;  // 1 to header.count
};

// Every delivered route file, read with the program's trip reader from the
// program folder as the program prepares it on its first run.
std::vector<DeliveredRoute> deliveredRoutes(const QString& home)
{
    EXPECT_TRUE(crv::prepareProgramFolder(home, QStringLiteral(CRV_DATA_FILES_DIR)).problem().isEmpty());
    crv::setProgramFolder(home);
    std::vector<DeliveredRoute> out;
    for (crv::DefTxtEntry entry : {crv::DefTxtEntry::PortApproachFolder, crv::DefTxtEntry::PassageFolder}) {
        const QString folder = crv::getDefTxt(entry);
        for (const QString& file : QDir(folder).entryList({"*.dat"}, QDir::Files, QDir::Name)) {
            crv::ioTripHeader = crv::DocumentHeader{};
            crv::ioTripHeader.filePath = QDir(folder).filePath(file);
            EXPECT_TRUE(crv::LoadDat(false, false, false)) << file.toStdString();
            out.push_back({entry == crv::DefTxtEntry::PortApproachFolder, crv::ioTripHeader, crv::ioTripWaypoints});
        }
    }
    crv::setProgramFolder(QString());
    return out;
}

double kmBetween(double lon1, double lat1, double lon2, double lat2)
{
    const double k = std::cos((lat1 + lat2) / 2 * M_PI / 180.0);
    return std::hypot(std::remainder(lon1 - lon2, 360.0) * k, lat1 - lat2) * 111.2;
}

// The point a fraction t along the great circle from a to b (degrees,
// west positive), as the map draws a leg.
std::pair<double, double> alongGreatCircle(double aLon, double aLat, double bLon, double bLat, double t)
{
    const double r = M_PI / 180.0;
    auto unit = [&](double lon, double lat) {
        return std::array<double, 3>{std::cos(lat * r) * std::cos(lon * r), std::cos(lat * r) * std::sin(lon * r),
                                     std::sin(lat * r)};
    };
    const auto u = unit(aLon, aLat), v = unit(bLon, bLat);
    const double angle = std::acos(std::clamp(u[0] * v[0] + u[1] * v[1] + u[2] * v[2], -1.0, 1.0));
    if (angle < 1e-12)
        return {aLon, aLat};
    const double s0 = std::sin((1 - t) * angle) / std::sin(angle), s1 = std::sin(t * angle) / std::sin(angle);
    const double x = s0 * u[0] + s1 * v[0], y = s0 * u[1] + s1 * v[1], z = s0 * u[2] + s1 * v[2];
    return {std::atan2(y, x) / r, std::atan2(z, std::hypot(x, y)) / r};
}

// Course from a to b in degrees (any consistent sense will do for turns).
double course(const crv::TripWaypoint& a, const crv::TripWaypoint& b)
{
    const double k = std::cos((a.lat + b.lat) / 2 * M_PI / 180.0);
    return std::atan2(std::remainder(double(b.lon) - a.lon, 360.0) * k, double(b.lat) - a.lat) * 180 / M_PI;
}

// The port of each approach, by UN/LOCODE in the delivered port database.
const std::map<QString, QString> portOf = {
    {"Hamburg by the Elbe", "DEHAM"}, {"Rotterdam", "NLRTM"}, {"Antwerp by the Scheldt", "BEANR"},
    {"Bremerhaven by the Weser", "DEBRV"}, {"London by the Thames", "GBLON"}, {"Le Havre", "FRLEH"},
    {"New York", "USNYC"}, {"Singapore from the east", "SGSIN"}, {"Singapore from the west", "SGSIN"},
    {"Shanghai by the Yangtze", "CNSHA"}, {"Algeciras", "ESALG"}, {"Piraeus", "GRPIR"},
    {"Hong Kong", "HKHKG"}, {"Port Louis", "MUPLU"}, {"Cape Town", "ZACPT"}, {"Dublin", "IEDUB"},
    {"Tokyo", "JPTYO"}, {"Odesa", "UAODS"}, {"Oran", "DZORN"}, {"Volos", "GRVOL"}, {"Keelung", "TWKEL"},
    {"Weihai", "CNWEI"}, {"Melbourne", "AUMEL"}, {"Dalian", "CNDLC"}, {"La Habana", "CUHAV"},
    {"Willemstad", "ANWIL"}, {"Bremerton", "USPWT"},
    {"Ponce", "PRPSE"}, {"Guayanilla", "PRGUY"}, {"Hualien", "TWHUN"}, {"Chaozhou", "CNCOZ"}, {"Wenzhou", "CNWNZ"}, {"Stockholm", "SESTO"}};

crv::PlaceDatabase deliveredPorts()
{
    crv::RecordReader r(readDataFile("pl"), "pl");
    return crv::readPlaceDatabase(r);
}

// The index of the port of that UN/LOCODE (or "World Port Index <number>",
// for a port without one) in the port database, 0 when none.
int32_t portIndex(const crv::PlaceDatabase& ports, const QString& locode)
{
    const QString index = QStringLiteral("World Port Index ");
    for (int32_t i = 1; i <= ports.count; ++i)
        if (locode.startsWith(index) ? indexNumberOf(ports.elements[size_t(i)]) == locode.mid(index.size())
                                     : describesLocode(ports.elements[size_t(i)], locode))
            return i;
    return 0;
}

}  // namespace

TEST(SeaLanes, DeliveredRoutesEndAtTheirPortsAndReadBothWays)
{
    QTemporaryDir home;
    const std::vector<DeliveredRoute> routes = deliveredRoutes(home.path());
    ASSERT_GE(routes.size(), 20u);

    const crv::PlaceDatabase ports = deliveredPorts();
    auto port = [&](const QString& locode) -> const crv::PlaceRecord* {
        const int32_t i = portIndex(ports, locode);
        return i > 0 ? &ports.elements[size_t(i)] : nullptr;
    };

    // A new trip's units: inserting a delivered route asks no unit question.
    const crv::UnitSettings saved = crv::unitSettings;
    crv::unitSettings = crv::defaultConfigSettings().unitSettings;
    for (const DeliveredRoute& route : routes) {
        const crv::DocumentHeader& h = route.header;
        SCOPED_TRACE(h.title.toStdString());
        EXPECT_TRUE(crv::hasDisplayUnits(h)) << h.fuelUnit.toStdString() << " " << h.speedUnit.toStdString() << " "
                                             << h.distUnit.toStdString() << " density " << h.density;
        const auto& w = route.waypoints;
        // No leg doubles back on the one before, whichever way the route is read.
        for (int i = 2; i < h.count; ++i) {
            const double turn = std::fabs(std::remainder(course(w[size_t(i)], w[size_t(i + 1)]) -
                                                             course(w[size_t(i - 1)], w[size_t(i)]),
                                                         360.0));
            EXPECT_LT(turn, 120) << "at " << w[size_t(i)].name.toStdString();
        }
        if (!route.approach) {
            for (int i = 1; i <= h.count; ++i)
                EXPECT_NE(w[size_t(i)].kind, crv::DestinationPoint) << w[size_t(i)].name.toStdString();
            continue;
        }
        // An approach ends at its port: the only port waypoint, near the port's place.
        ASSERT_TRUE(portOf.count(h.title));
        const crv::PlaceRecord* p = port(portOf.at(h.title));
        ASSERT_NE(p, nullptr);
        const crv::TripWaypoint& end = w[size_t(h.count)];
        EXPECT_EQ(end.kind, crv::DestinationPoint) << end.name.toStdString();
        for (int i = 1; i < h.count; ++i)
            EXPECT_NE(w[size_t(i)].kind, crv::DestinationPoint) << w[size_t(i)].name.toStdString();
        EXPECT_LT(kmBetween(end.lon, end.lat, p->lon, p->lat), 35) << end.name.toStdString();
    }
    crv::unitSettings = saved;

    // A passage that leads past a port with an approach: from either end of
    // the passage the port is reached by an approach without passing it, so
    // an approach starts there or open water leads from there to the start
    // of one. (Entering Singapore from the Malacca Strait by the strait
    // passage reversed ran east past the port and back.)
    int ledPast = 0;
    for (const DeliveredRoute& passage : routes) {
        if (passage.approach)
            continue;
        for (const auto& [title, locode] : portOf) {
            const crv::PlaceRecord* p = port(locode);
            ASSERT_NE(p, nullptr);
            const auto& pw = passage.waypoints;
            bool past = false;
            for (int i = 1; i <= passage.header.count; ++i)
                past |= kmBetween(pw[size_t(i)].lon, pw[size_t(i)].lat, p->lon, p->lat) < 30;
            if (!past)
                continue;
            ++ledPast;
            for (const crv::TripWaypoint& e : {pw[1], pw[size_t(passage.header.count)]}) {
                bool reached = false;
                for (const DeliveredRoute& approach : routes)
                    if (approach.approach && portOf.at(approach.header.title) == locode) {
                        const crv::TripWaypoint& start = approach.waypoints[1];
                        reached |= kmBetween(e.lon, e.lat, start.lon, start.lat) < 1 ||
                                   firstLandOnLeg(e.lon, e.lat, start.lon, start.lat).empty();
                    }
                EXPECT_TRUE(reached) << passage.header.title.toStdString() << " from " << e.name.toStdString()
                                     << " to " << locode.toStdString();
            }
        }
    }
    EXPECT_GE(ledPast, 2);  // the Singapore Strait and the Strait of Gibraltar
}

// Every delivered route keeps to the water the map shows: each waypoint,
// and each leg looked at every 250 m along its great circle, lies on the
// delivered coast data's water or within 500 m of a river or canal line
// the delivered river file draws (the canals and the rivers above the
// coast's water). The legs that leave it are listed.
TEST(SeaLanes, DeliveredRoutesKeepToTheWaterTheMapShows)
{
    QTemporaryDir home;
    const std::vector<DeliveredRoute> routes = deliveredRoutes(home.path());
    ASSERT_GE(routes.size(), 20u);
    auto onWater = [](double lon, double lat) { return liesOnWater(lon, lat) || drawnLineKm(lon, lat, 0.5) <= 0.5; };
    // The check itself finds land: Jutland, and the Kiel Canal's line 2 km off.
    ASSERT_FALSE(onWater(-9.0, 56.0));
    ASSERT_TRUE(onWater(-9.45888f, 54.17749f));
    ASSERT_FALSE(onWater(-9.45888f, 54.19549f));

    QStringList off;
    int legs = 0;
    for (const DeliveredRoute& route : routes) {
        const auto& w = route.waypoints;
        for (int i = 1; i <= route.header.count; ++i)
            if (!onWater(w[size_t(i)].lon, w[size_t(i)].lat))
                off << QStringLiteral("%1: waypoint %2").arg(route.header.title, w[size_t(i)].name);
        for (int i = 1; i < route.header.count; ++i) {
            ++legs;
            const crv::TripWaypoint& a = w[size_t(i)];
            const crv::TripWaypoint& b = w[size_t(i + 1)];
            const double km = kmBetween(a.lon, a.lat, b.lon, b.lat);
            const int pieces = std::max(1, int(std::ceil(km / 0.25)));
            int offPieces = 0;
            for (int k = 0; k <= pieces; ++k) {
                const auto [lon, lat] = alongGreatCircle(a.lon, a.lat, b.lon, b.lat, double(k) / pieces);
                offPieces += !onWater(lon, lat);
            }
            if (offPieces > 0)
                off << QStringLiteral("%1: leg %2 -> %3, %4 of %5 points off the water")
                           .arg(route.header.title, a.name, b.name)
                           .arg(offPieces)
                           .arg(pieces + 1);
        }
    }
    EXPECT_GT(legs, 150);
    EXPECT_TRUE(off.isEmpty()) << off.join(QStringLiteral("\n")).toStdString();
}

// Through a canal's locks and cuts the legs follow the canal's line the
// map draws, from the water the canal leaves: every point, looked at every
// 100 m, lies within 500 m of a drawn line. (The Panama passage's legs from
// the Cristóbal breakwater ran along the shore of Limón Bay, with no line
// of the canal before the Gatún locks.)
TEST(SeaLanes, CanalLegsFollowTheCanalsDrawnLines)
{
    QTemporaryDir home;
    const std::vector<DeliveredRoute> routes = deliveredRoutes(home.path());
    const struct {
        const char* route;
        const char* from;  // the waypoint where the canal's line starts
        const char* to;  // ... and ends
    } canals[] = {
        {"Kiel Canal", "Brunsbüttel locks", "Levensau bridge"},
        {"Panama Canal", "Cristóbal breakwater", "Gatún locks south"},
    };
    for (const auto& c : canals) {
        SCOPED_TRACE(c.route);
        const auto route = std::find_if(routes.begin(), routes.end(),
                                        [&](const DeliveredRoute& r) { return r.header.title == QString::fromUtf8(c.route); });
        ASSERT_NE(route, routes.end());
        const auto& w = route->waypoints;
        int first = 0, last = 0;
        for (int i = 1; i <= route->header.count; ++i) {
            if (w[size_t(i)].name == QString::fromUtf8(c.from))
                first = i;
            if (w[size_t(i)].name == QString::fromUtf8(c.to))
                last = i;
        }
        ASSERT_GT(first, 0);
        ASSERT_GT(last, first);
        QStringList off;
        for (int i = first; i < last; ++i) {
            const crv::TripWaypoint& a = w[size_t(i)];
            const crv::TripWaypoint& b = w[size_t(i + 1)];
            const int pieces = std::max(1, int(std::ceil(kmBetween(a.lon, a.lat, b.lon, b.lat) / 0.1)));
            int offPieces = 0;
            for (int k = 0; k <= pieces; ++k) {
                const auto [lon, lat] = alongGreatCircle(a.lon, a.lat, b.lon, b.lat, double(k) / pieces);
                offPieces += drawnLineKm(lon, lat, 0.5) > 0.5;
            }
            if (offPieces > 0)
                off << QStringLiteral("%1 -> %2: %3 of %4 points").arg(a.name, b.name).arg(offPieces).arg(pieces + 1);
        }
        EXPECT_TRUE(off.isEmpty()) << off.join(QStringLiteral("; ")).toStdString();
    }
}

// The port of an inserted approach keeps local time: its time shift is the
// text the same port gets when inserted from the port database. (The ports
// once came without one, and the timetable showed them in UT.)
TEST(SeaLanes, DeliveredApproachPortsCarryTheirTimeShifts)
{
    QTemporaryDir home;
    const std::vector<DeliveredRoute> routes = deliveredRoutes(home.path());
    crv::PlaceDatabase ports = deliveredPorts();
    ports.elements.resize(size_t(ports.count) + 2);
    crv::dbPlaces = ports.elements;
    crv::dbPlaceCount = ports.count;

    // Shifts known from the ports' standard time, whatever the database says.
    const std::map<QString, double> known = {
        {"Singapore from the west", 8}, {"Singapore from the east", 8}, {"Hamburg by the Elbe", 1},
        {"Shanghai by the Yangtze", 8}, {"New York", -5},               {"London by the Thames", 0},
        {"Piraeus", 2},                 {"Algeciras", 1},
        {"Hong Kong", 8},               {"Port Louis", 4},
        {"Cape Town", 2},               {"Tokyo", 9},
        {"Melbourne", 10}};
    int approaches = 0, checkedKnown = 0;
    for (const DeliveredRoute& route : routes) {
        if (!route.approach)
            continue;
        ++approaches;
        const QString& title = route.header.title;
        SCOPED_TRACE(title.toStdString());
        ASSERT_TRUE(portOf.count(title));
        const int32_t index = portIndex(ports, portOf.at(title));
        ASSERT_GT(index, 0);
        crv::TripWaypoint inserted;
        ASSERT_TRUE(crv::placeWaypoint(index, inserted));
        const crv::TripWaypoint& end = route.waypoints[size_t(route.header.count)];
        EXPECT_EQ(end.timeShift.toStdString(), inserted.timeShift.toStdString()) << end.name.toStdString();
        const std::optional<double> shift = crv::readTimeShift(end.timeShift);
        ASSERT_TRUE(shift.has_value()) << "\"" << end.timeShift.toStdString() << "\"";
        EXPECT_EQ(*shift, double(ports.elements[size_t(index)].timeShift));
        if (known.count(title)) {
            EXPECT_EQ(*shift, known.at(title));
            ++checkedKnown;
        }
        // Only the port carries a shift; the waypoints at sea keep the trip's own.
        for (int i = 1; i < route.header.count; ++i)
            EXPECT_FALSE(crv::readTimeShift(route.waypoints[size_t(i)].timeShift).has_value())
                << route.waypoints[size_t(i)].name.toStdString();
    }
    crv::resetPlaceDatabase();
    EXPECT_EQ(approaches, int(portOf.size()));
    EXPECT_EQ(checkedKnown, int(known.size()));
}


// An approach's port takes the shift of the database port it is named
// after, else the one shift of the ports around it; a port that neither
// settles stops the tool with the route's name.
TEST(SeaLanes, ApproachPortShiftFromThePortDatabase)
{
    auto place = [](const char* city, double eastLon, double lat, float shift) {
        crv::PlaceRecord p;
        p.city = QString::fromUtf8(city);
        p.lon = float(mkdata::westPositive(eastLon));
        p.lat = float(lat);
        p.timeShift = shift;
        return p;
    };
    // Around the port at 53.56 N 9.77 E: one place 1.6 sea miles off, one
    // 7 sea miles off, one 5 sea miles off across a pretended border, one
    // of the port's name 300 sea miles away.
    const crv::PlaceRecord wedel = place("Wedel", 9.73, 53.58, 1), hamburg = place("Hamburg", 9.97, 53.54, 1),
                           border = place("Grenzhafen", 9.77, 53.64, 2), farAway = place("Hamburg", 9.77, 48.56, 3);
    const struct {
        const char* what;
        const char* name;
        std::vector<crv::PlaceRecord> places;
        double shift;  // nan: refused
    } cases[] = {
        {"the place it is named after, not the nearer one", "Hamburg port limit", {{}, wedel, border, hamburg}, 1},
        {"its name in any case", "port of HAMBURG", {{}, border, hamburg}, 1},
        {"the one shift of all places around it", "Tinsdal", {{}, wedel, hamburg}, 1},
        {"a name only as part of a word", "Hamburger Hafen", {{}, border, hamburg}, NAN},
        {"places around it of different shifts", "Tinsdal", {{}, wedel, border}, NAN},
        {"its name only out of reach", "Hamburg port limit", {{}, farAway}, NAN},
        {"an empty database", "Hamburg port limit", {{}}, NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const mkdata::RouteWaypoint port{QString::fromUtf8(c.name), 53.5609, 9.7727, crv::DestinationPoint};
        if (std::isnan(c.shift)) {
            try {
                mkdata::approachPortShift(QStringLiteral("Up the river"), port, c.places);
                ADD_FAILURE() << "no refusal";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("Up the river"), std::string::npos) << e.what();
            }
        } else {
            EXPECT_EQ(mkdata::approachPortShift(QStringLiteral("Up the river"), port, c.places), c.shift);
        }
    }
}

// The tool writes the route files only when every port's shift is settled:
// a refusal leaves the files of the run before as they were.
TEST(SeaLanes, RouteFilesStayWholeWhenAPortHasNoShift)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    const QString tables = QStringLiteral(CRV_DATA_TABLES);
    const auto ships = mkdata::loadShipTable(QDir(tables).filePath("ships.txt"));
    crv::PlaceDatabase ports = deliveredPorts();
    ports.elements.resize(size_t(ports.count) + 1);
    const int written = mkdata::writeRouteFiles(tables, program.path(), ships, ports.elements);
    ASSERT_GE(written, 20);
    auto snapshot = [&] {
        std::map<QString, QByteArray> files;
        QDirIterator it(program.path(), {"*.dat"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            files[f.fileName()] = f.readAll();
        }
        return files;
    };
    const auto before = snapshot();
    EXPECT_EQ(int(before.size()), written);
    // Without the port database no approach's port has a shift.
    try {
        mkdata::writeRouteFiles(tables, program.path(), ships, {crv::PlaceRecord{}});
        ADD_FAILURE() << "no refusal";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_TRUE(std::any_of(portOf.begin(), portOf.end(),
                                [&](const auto& p) { return what.find(p.first.toStdString()) != std::string::npos; }))
            << what;
    }
    EXPECT_EQ(snapshot(), before);
}
