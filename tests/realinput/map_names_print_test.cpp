// The waypoints' names of the globe and of the flat map as a user zooms
// the map and prints it: the program started on the delivered data with a
// trip along the coast from the Dover Strait to Texel (five ports, each
// between waypoints at sea), all its waypoints marked (their circles filled
// blue, a colour nothing else of the page has), the fast globe or the flat
// map chosen from the map menu, the trip centred with the toolbar, then
// zoomed with the zoom tool and the toolbar's "+", the map window maximised
// and tiled under the trip manager. At each zoom the screen (the names the
// map window drew, and the screen's pixels under them) and the printed page
// (read back with pdftotext -bbox and looked at with pdftoppm) name the
// ports first, each name beside its own circle, the page every port the
// screen names; where the circles crowd, a name set apart from its circle
// is joined to it by a line, or stands stacked on the name of a circle
// merged with its own.
#include "pdf_page.h"
#include "realinput_fixture.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "map/flat_overlays.h"
#include "map/map_projection.h"
#include "map/ui/map_window.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineF>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

const TripPoint coastTrip[] = {
    {"Sandettie", -1.80f, 51.16f},
    {"Dunkerque", -2.36f, 51.06f, DestinationPoint},
    {"Dyck", -2.05f, 51.12f},
    {"Zeebrugge", -3.18f, 51.34f, DestinationPoint},
    {"Wandelaar", -3.03f, 51.39f},
    {"Vlissingen", -3.58f, 51.44f, DestinationPoint},
    {"Westkapelle", -3.40f, 51.55f},
    {"Rotterdam", -4.05f, 51.95f, DestinationPoint},
    {"Maas Center", -3.92f, 52.01f},
    {"IJmuiden", -4.58f, 52.46f, DestinationPoint},
    {"Texel", -4.40f, 53.05f},
};

constexpr int globeNamesDpi = 300;

using GlobePageWord = PdfWord;
using GlobePage = PdfPage;

GlobePage readGlobePage(const QString& pdf) { return readPdfPage(pdf, globeNamesDpi); }

// The distance from a box to a point (0 inside).
double boxDistance(const QRectF& box, QPointF p)
{
    const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
    return std::hypot(dx, dy);
}

// A pixel of text drawn in `colour` (its edges blend into the map).
bool closeColour(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
}

// Whether the box holds a pixel of exactly that colour.
bool holdsColour(const QImage& image, const QRectF& box, QRgb colour)
{
    for (int y = int(box.top()); y <= int(box.bottom()); ++y)
        for (int x = int(box.left()); x <= int(box.right()); ++x)
            if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

// The distance from a point to the middle line of a box: a name is read as
// the name of the circle beside its middle, the nearest to its ends.
double middleDistance(const QRectF& box, QPointF p)
{
    const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    return std::hypot(dx, p.y() - box.center().y());
}

// The waypoint whose circle (of `radius`) the name in `box` is read as
// belonging to: the one nearest to its middle line. A circle overlapping
// waypoint `own`'s counts as `own`'s, as the eye cannot tell them apart.
int circleOfName(const QRectF& box, const std::vector<QPointF>& centres, double radius, int own)
{
    int best = 0;
    double bestDistance = 1e18;
    for (size_t i = 1; i < centres.size(); ++i) {
        const double d = middleDistance(box, centres[i]);
        if (d < bestDistance - 1e-9) {
            bestDistance = d;
            best = int(i);
        }
    }
    if (best != own && QLineF(centres[size_t(best)], centres[size_t(own)]).length() < 2 * radius)
        return own;
    return best;
}

// The distance from a point to the segment a-b.
double segmentDistance(QPointF p, QPointF a, QPointF b)
{
    const QPointF v = b - a;
    const double len2 = QPointF::dotProduct(v, v);
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, v) / len2, 0.0, 1.0) : 0.0;
    return QLineF(a + t * v, p).length();
}

// How a name set apart is seen joined to its circle: the points looked at
// along the way from the circle's rim (`rim` from `centre`) to a little
// short of the name's box, and those of them with no pixel of the names'
// colour within `spread`. Points near a leg (of the trip's points
// `centres`, in their order) or inside a circle are left out: the legs and
// the circles' rims are drawn in nearly the names' colour.
struct JoinLook {
    int looked = 0;
    int missed = 0;
};

JoinLook lookForJoin(const QImage& image, QPointF centre, double rim, const QRectF& box,
                     const std::vector<QPointF>& centres, double keep, int spread,
                     const std::function<bool(const QColor&)>& isNameColour)
{
    JoinLook look;
    const QPointF q(std::clamp(centre.x(), box.left(), box.right()), std::clamp(centre.y(), box.top(), box.bottom()));
    const double d = QLineF(centre, q).length();
    const QPointF dir = (q - centre) / d;
    const double from = rim + keep / 2, to = d - box.height() / 8 - spread;
    for (int k = 0; k <= 6 && to > from; ++k) {
        const QPointF p = centre + dir * (from + (to - from) * k / 6.0);
        bool offLegs = true;
        for (size_t i = 1; i < centres.size(); ++i) {
            if (QLineF(p, centres[i]).length() < rim + keep)
                offLegs = false;
            if (i + 1 < centres.size() && segmentDistance(p, centres[i], centres[i + 1]) < keep)
                offLegs = false;
        }
        if (!offLegs)
            continue;
        ++look.looked;
        bool seen = false;
        for (int dy = -spread; dy <= spread && !seen; ++dy)
            for (int dx = -spread; dx <= spread && !seen; ++dx) {
                const QPoint at(int(std::lround(p.x())) + dx, int(std::lround(p.y())) + dy);
                seen = image.valid(at) && isNameColour(image.pixelColor(at));
            }
        if (!seen)
            ++look.missed;
    }
    return look;
}

// How the name in `box` reads as the name of waypoint `own`'s circle (of
// `room`, the room names keep round it, at `centres[own]`): its circle is
// the one nearest the name's middle line, and set apart from it (farther
// than the circle's nearest corners, a circle and a half and a quarter
// line), the name is joined to it by a line in the names' colour, or
// stands right above or below the name of a circle merged with its own
// (one of `names`, by owner), as the names of one merged circle stack.
// Empty where it reads so, else what the eye reads instead.
std::string nameReading(const QImage& image, const QRectF& box, const std::vector<QPointF>& centres, int own, double room,
                        double keep, int spread, const std::vector<std::pair<int, QRectF>>& names,
                        const std::function<bool(const QColor&)>& isNameColour)
{
    const int read = circleOfName(box, centres, room, own);
    if (read != own)
        return "stands beside " + tripWaypoints[size_t(read)].name.toStdString() + "'s circle";
    // (A pixel or two to spare: the box read back is not the box placed.)
    const double d = boxDistance(box, centres[size_t(own)]);
    if (d <= 1.5 * room + box.height() / 4 + 2)
        return "";
    for (const auto& [k, other] : names) {
        if (k == own || QLineF(centres[size_t(k)], centres[size_t(own)]).length() >= 2 * room)
            continue;
        const double apart = std::max(box.top() - other.bottom(), other.top() - box.bottom());
        const double common = std::min(box.right(), other.right()) - std::max(box.left(), other.left());
        if (apart >= -1 && apart <= box.height() / 2 && 2 * common >= std::min(box.width(), other.width()))
            return "";
    }
    const JoinLook look = lookForJoin(image, centres[size_t(own)], room, box, centres, keep, spread, isNameColour);
    if (look.missed == 0)
        return "";
    return "stands " + std::to_string(d) + " from its circle, not joined to it nor stacked on a merged circle's name (" +
           std::to_string(look.missed) + " of " + std::to_string(look.looked) + " points along the way)";
}

bool isPort(int i) { return coastTrip[i - 1].kind == DestinationPoint; }

class MapNamesPrintTest : public RealInputTest {
protected:
    // The program on the coast trip, every waypoint marked, the fast globe
    // shown.
    void startOnCoastTrip()
    {
        const QString trip = userFile(QStringLiteral("KUESTE.DAT"));
        writeTrip(trip, std::vector<TripPoint>(std::begin(coastTrip), std::end(coastTrip)), QString(),
                  QStringLiteral("Kanalküste"));
        startMaximised(trip);
        ASSERT_EQ(tripHeader.count, int(std::size(coastTrip)));
        chooseMenuItem(QStringLiteral("mnuKartEarth"));
        ASSERT_TRUE(waitUntil([] { return flatMapView == 0; })) << "the globe is shown";
        letRun(200);
        // Westkapelle, in the trip's middle, made the current waypoint with a
        // click on its row of the trip manager, then every waypoint marked.
        frmTrpM* tm = showMainTripManager();
        ASSERT_TRUE(tm);
        QTableView* names = tm->grid()->frozenView();
        clickAt(names->viewport(), names->visualRect(tm->model()->index(6, int(TripGridColumn::Name))).center());
        ASSERT_TRUE(waitUntil([] { return selection.size() > 1 && selection[1] == 7; })) << "Westkapelle current";
        markEveryWaypoint();
        letRun(200);
    }

    // Where the map window shows a position, on the globe or the flat map.
    static QPointF shownAt(float lon, float lat)
    {
        if (flatMapView != 0) {
            const FlatProjection proj = FlatProjection::of(mapView);
            return QPointF(proj.x(relativeLon(lon, mapView.centralMeridian)), proj.y(lat));
        }
        const ScreenPoint p = globeGeoToScreen(mapView, lon, lat, true);
        return QPointF(p.x, p.y);
    }
    // The zoom of the map shown: the globe's radius or the flat map's scale.
    static int zoomNow() { return flatMapView != 0 ? int(mapView.scale) : int(mapView.globeRadius); }

    // The map's drawing done: the same labels at two looks a moment apart.
    void mapSettled()
    {
        auto boxes = [this] {
            QStringList b;
            for (const PlacedLabel& l : map().mapState().labels)
                b << QStringLiteral("%1 %2 %3 %4 %5").arg(l.ownerIndex).arg(l.box.x()).arg(l.box.y()).arg(l.box.width()).arg(l.box.height());
            return b.join(u';');
        };
        QString last = boxes();
        for (int i = 0; i < 100; ++i) {
            letRun(150);
            const QString now = boxes();
            if (now == last && !map().mapState().drawBusy)
                return;
            last = now;
        }
    }

    // The trip's middle (Westkapelle, the current waypoint) brought into
    // the window's middle with the toolbar, as a user centres the trip.
    void centreTheTrip()
    {
        ASSERT_TRUE(selection.size() > 1 && selection[1] == 7);
        clickToolbar(42);
        // (The whole flat map fills the window and cannot move.)
        if (flatMapView != 0 && mapView.scale <= map().width() / 2) {
            mapSettled();
            return;
        }
        ASSERT_TRUE(waitUntil([this] {
            const QPointF p = shownAt(coastTrip[6].lon, coastTrip[6].lat);
            return std::abs(p.x() - map().width() / 2.f) < 3 && std::abs(p.y() - map().height() / 2.f) < 3;
        })) << "the trip's middle in the window's middle";
        mapSettled();
    }

    // The map zoomed with the zoom tool to about `zoom` (the globe's radius
    // or the flat map's scale): a frame of the window's shape drawn around
    // the trip's middle, then clicked into.
    void zoomToolTo(int zoom)
    {
        const double W = map().width(), H = map().height();
        const double w = std::max(6.0, std::round(W * zoomNow() / zoom));
        const QPointF mid = shownAt(coastTrip[6].lon, coastTrip[6].lat);
        const QPoint from(int(std::lround(mid.x() - w / 2)), int(std::lround(mid.y() - (H / W) * w / 2)));
        const QPoint to(int(std::lround(mid.x() + w / 2)), int(std::lround(mid.y() + (H / W) * w / 2)));
        if (!frame->toolbarButton(37)->isChecked())
            clickToolbar(37);
        ASSERT_TRUE(waitUntil([this] { return frame->toolbarButton(37)->isChecked(); }));
        pointerTo(&map(), from);
        buttonDown();
        pointerAlong(&map(), from, to, 8);
        buttonUp();
        programTookInput();
        const int before = zoomNow();
        clickAt(&map(), mid.toPoint());
        ASSERT_TRUE(waitUntil([before] { return zoomNow() != before; })) << "the zoom frame clicked into";
        mapSettled();
    }

    // The screen's names of the waypoints: owner index to box.
    std::vector<std::pair<int, QRect>> screenNames() const
    {
        std::vector<std::pair<int, QRect>> names;
        for (const PlacedLabel& l : map().mapState().labels)
            if (l.ownerKind == 30 && l.ownerIndex >= 1 && l.ownerIndex <= tripHeader.count)
                names.push_back({l.ownerIndex, l.box});
        return names;
    }

    GlobePage printPage(const QString& name)
    {
        const QString pdf = userFile(name);
        printMapTo(pdf);
        mapSettled();
        letRun(300);
        if (const QString shots = qEnvironmentVariable("CRV_SHOT_DIR"); !shots.isEmpty())
            QFile::copy(pdf, QDir(shots).filePath(name));
        return readGlobePage(pdf);
    }

    // What the screen and the page show at the radius of now.
    void judgeNames(const QString& situation)
    {
        const int n = tripHeader.count;
        std::vector<QPointF> onScreen(size_t(n) + 1);
        for (int i = 1; i <= n; ++i) {
            onScreen[size_t(i)] = shownAt(tripWaypoints[size_t(i)].lon, tripWaypoints[size_t(i)].lat);
            if (flatMapView == 0) {
                ASSERT_GT(globeDepth(mapView, tripWaypoints[size_t(i)].lon, tripWaypoints[size_t(i)].lat), 0);
            }
            ASSERT_TRUE(QRectF(map().rect()).contains(onScreen[size_t(i)])) << "waypoint " << i << " in the window";
        }
        // The screen: every port named, each name beside its own circle and
        // drawn there in the names' colour.
        const QImage shot = screenShotOf(&map());
        // Kept for a look where CRV_SHOT_DIR names a folder.
        const QString shots = qEnvironmentVariable("CRV_SHOT_DIR");
        if (!shots.isEmpty()) {
            QRectF around;
            for (int i = 1; i <= n; ++i)
                around |= QRectF(onScreen[size_t(i)], QSizeF(1, 1));
            shot.copy(around.adjusted(-120, -80, 120, 80).toRect()).scaled(QSize(1200, 900), Qt::KeepAspectRatio)
                .save(QDir(shots).filePath(situation + QStringLiteral(".png")));
        }
        const QColor nameColour = toQColor(waypointNameColour(screenMapStyle.routeColor1));
        QStringList screenPorts;
        int screenOthers = 0;
        std::vector<std::pair<int, QRectF>> shownNames;
        for (const auto& [i, box] : screenNames())
            shownNames.push_back({i, QRectF(box)});
        for (const auto& [i, box] : screenNames()) {
            const double d = boxDistance(QRectF(box), onScreen[size_t(i)]);
            // (Two lines out, a third where the circles crowd into one.)
            EXPECT_LE(d, screenMapStyle.circleSize + 3 * box.height())
                << "the screen's " << tripWaypoints[size_t(i)].name.toStdString() << " stands " << d
                << " pixels from its circle";
            EXPECT_EQ(nameReading(shot, QRectF(box), onScreen, i, screenMapStyle.circleSize, 4, 1, shownNames,
                                  [&](const QColor& c) { return closeColour(c, nameColour); }),
                      "")
                << "the screen's " << tripWaypoints[size_t(i)].name.toStdString();
            bool drawn = false;
            for (int y = box.top(); y <= box.bottom() && !drawn; ++y)
                for (int x = box.left(); x <= box.right() && !drawn; ++x)
                    drawn = shot.valid(x, y) && closeColour(shot.pixelColor(x, y), nameColour);
            EXPECT_TRUE(drawn) << "the screen shows " << tripWaypoints[size_t(i)].name.toStdString();
            if (isPort(i))
                screenPorts << tripWaypoints[size_t(i)].name;
            else
                ++screenOthers;
        }
        screenPorts.sort();
        // Every port, on the globe and the flat map, at every zoom.
        EXPECT_EQ(screenPorts.join(u' ').toStdString(), "Dunkerque IJmuiden Rotterdam Vlissingen Zeebrugge")
            << "the screen names every port";
        if (screenPorts.size() < 5) {
            EXPECT_EQ(screenOthers, 0) << "the screen names a waypoint at sea and leaves out a port";
        }

        // The page: the blue of the marked circles gives where the window's
        // points stand on it (one scale; the globe's circles of 1.7 window
        // pixels, the flat map's of 1.4).
        const GlobePage page = printPage(situation + QStringLiteral(".pdf"));
        ASSERT_FALSE(page.image.isNull());
        int bx0 = page.image.width(), by0 = page.image.height(), bx1 = -1, by1 = -1;
        // (The flat page's degree labels are blue as well: a circle's blue
        // lies inside its outline in the trip's colour.)
        const QRgb outline = toQColor(printMapStyle.routeColor1).rgb() & 0xFFFFFF;
        auto nearOutline = [&](int x, int y) {
            for (int dy = -8; dy <= 8; ++dy)
                for (int dx = -8; dx <= 8; ++dx)
                    if (page.image.valid(x + dx, y + dy) && (page.image.pixel(x + dx, y + dy) & 0xFFFFFF) == outline)
                        return true;
            return false;
        };
        for (int y = 0; y < page.image.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(page.image.constScanLine(y));
            for (int x = 0; x < page.image.width(); ++x)
                if ((line[x] & 0xFFFFFF) == 0x0000FF && nearOutline(x, y)) {
                    bx0 = std::min(bx0, x), bx1 = std::max(bx1, x);
                    by0 = std::min(by0, y), by1 = std::max(by1, y);
                }
        }
        ASSERT_GE(bx1, 0) << "the circles are on the page";
        double sx0 = 1e9, sx1 = -1e9, sy0 = 1e9, sy1 = -1e9;
        for (int i = 1; i <= n; ++i) {
            sx0 = std::min(sx0, onScreen[size_t(i)].x()), sx1 = std::max(sx1, onScreen[size_t(i)].x());
            sy0 = std::min(sy0, onScreen[size_t(i)].y()), sy1 = std::max(sy1, onScreen[size_t(i)].y());
        }
        const double circle = flatMapView != 0 ? 1.4 : 1.7;
        const double scale = (double(bx1 - bx0 + 1) + double(by1 - by0 + 1)) / (sx1 - sx0 + sy1 - sy0 + 4 * circle);
        const double r = circle * scale;
        if (!shots.isEmpty())
            page.image.copy(QRect(QPoint(bx0, by0), QPoint(bx1, by1)).adjusted(-500, -300, 500, 300))
                .save(QDir(shots).filePath(situation + QStringLiteral(" page.png")));
        auto pagePoint = [&](int i) {
            return QPointF(bx0 + r + scale * (onScreen[size_t(i)].x() - sx0), by0 + r + scale * (onScreen[size_t(i)].y() - sy0));
        };
        const QRgb pageNameColour = toQColor(waypointNameColour(printMapStyle.routeColor1)).rgb();
        QStringList pagePorts;
        std::vector<std::pair<int, QRectF>> pageNames;
        for (int i = 1; i <= n; ++i) {
            if (!isPort(i))
                continue;
            const QString name = tripWaypoints[size_t(i)].name;
            // The name beside its circle, in the names' colour (a town of
            // the same name is printed in another).
            double nearest = 1e9;
            const GlobePageWord* printed = nullptr;
            for (const GlobePageWord& w : page.words)
                if (w.text == name && holdsColour(page.image, w.box, pageNameColour) &&
                    boxDistance(w.box, pagePoint(i)) / w.box.height() < nearest) {
                    nearest = boxDistance(w.box, pagePoint(i)) / w.box.height();
                    printed = &w;
                }
            if (printed) {
                pageNames.push_back({i, printed->box});
                pagePorts << name;
                EXPECT_LE(nearest, 3.5) << "the page's " << name.toStdString() << " stands " << nearest
                                        << " lines from its circle";
            }
        }
        std::vector<QPointF> onPage(size_t(n) + 1);
        for (int k = 1; k <= n; ++k)
            onPage[size_t(k)] = pagePoint(k);
        // Circles the screen shows overlapping are told apart on neither.
        for (const auto& [i, box] : pageNames)
            EXPECT_EQ(nameReading(page.image, box, onPage, i, screenMapStyle.circleSize * scale, 4 * scale,
                                  std::max(2, int(std::lround(scale))), pageNames,
                                  [&](const QColor& c) { return (c.rgb() & 0xFFFFFF) == (pageNameColour & 0xFFFFFF); }),
                      "")
                << "the page's " << tripWaypoints[size_t(i)].name.toStdString();
        pagePorts.sort();
        EXPECT_EQ(pagePorts.join(u' ').toStdString(), "Dunkerque IJmuiden Rotterdam Vlissingen Zeebrugge")
            << "the page names every port";
        if (pagePorts.size() < 5) {
            QStringList others;
            for (const GlobePageWord& w : page.words)
                for (int i = 1; i <= n; ++i)
                    if (!isPort(i) && tripWaypoints[size_t(i)].name.split(u' ').contains(w.text) &&
                        holdsColour(page.image, w.box, pageNameColour))
                        others << w.text;
            EXPECT_EQ(others.join(u' ').toStdString(), "") << "the page names waypoints at sea and leaves out a port";
        }
    }

    // The zooms a user goes through in one window, on the globe or the flat
    // map: the map as Ganze Karte shows it, then frames of the zoom tool to
    // the table's zooms (the globe's radii 500, 900, 1800 and 3600, the flat
    // map's scales 3000 to 20000, 1415 % among them on this desktop), then
    // Ganze Karte again and six clicks on "+".
    void sweepZooms(bool tiled, bool flat)
    {
        QMdiSubWindow* sw = mapSubWindow();
        ASSERT_NE(sw, nullptr);
        if (tiled) {
            chooseMenuItem(QStringLiteral("mnufenstübei"));
            ASSERT_TRUE(waitUntil([sw] { return !sw->isMaximized(); }));
        } else {
            chooseMenuItem(QStringLiteral("mnuFenstK"));
            const QRect max = titleBarButton(sw, QStyle::SC_TitleBarMaxButton);
            if (!sw->isMaximized() && !max.isEmpty())
                clickAt(sw, max.center());
            ASSERT_TRUE(waitUntil([sw] { return sw->isMaximized(); }));
        }
        chooseMenuItem(QStringLiteral("mnuFenstK"));
        if (flat) {
            chooseMenuItem(QStringLiteral("mKF"));
            ASSERT_TRUE(waitUntil([] { return flatMapView != 0; })) << "the flat map is shown";
        }
        const QString where = QStringLiteral("%1 %2").arg(flat ? "flat" : "globe", tiled ? "tiled" : "maximised");
        chooseMenuItem(QStringLiteral("mnuKartVollb"));
        mapSettled();
        centreTheTrip();
        const std::vector<int> zooms = flat ? std::vector<int>{3000, 6000, 11320, 20000} : std::vector<int>{500, 900, 1800, 3600};
        for (const int zoom : zooms) {
            zoomToolTo(zoom);
            SCOPED_TRACE("zoomed to " + std::to_string(zoomNow()));
            judgeNames(QStringLiteral("%1 zoom %2").arg(where).arg(zoom));
        }
        chooseMenuItem(QStringLiteral("mnuKartVollb"));
        mapSettled();
        centreTheTrip();
        for (int click = 0; click <= 6; ++click) {
            if (click > 0) {
                const int before = zoomNow();
                clickToolbar(39);
                ASSERT_TRUE(waitUntil([before] { return zoomNow() > before; }));
                mapSettled();
            }
            SCOPED_TRACE("after " + std::to_string(click) + " clicks on +, zoom " + std::to_string(zoomNow()));
            judgeNames(QStringLiteral("%1 plus %2").arg(where).arg(click));
        }
    }
};

}  // namespace

TEST_F(MapNamesPrintTest, GlobeMaximised)
{
    startOnCoastTrip();
    sweepZooms(false, false);
}

TEST_F(MapNamesPrintTest, GlobeTiledUnderTheTripManager)
{
    startOnCoastTrip();
    sweepZooms(true, false);
}

TEST_F(MapNamesPrintTest, FlatMapMaximised)
{
    startOnCoastTrip();
    sweepZooms(false, true);
}

TEST_F(MapNamesPrintTest, FlatMapTiledUnderTheTripManager)
{
    startOnCoastTrip();
    sweepZooms(true, true);
}
