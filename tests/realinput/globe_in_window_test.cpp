// The globe in its window and on its page, on a Baltic trip (Gdańsk,
// Stockholm, Mariehamn, Turku, Oulu, Luleå, every waypoint marked so that
// its circle is filled blue): the program started on the delivered data,
// the fast globe chosen from the map menu, the trip opened with Ctrl+O (its
// stored globe standing off the window, in the upper left of a larger
// window or turned away from the trip), then the windows arranged as a
// user arranges them: the trip manager shown, the timetable opened (the
// standard arrangement), side by side, the map window made narrow with the
// pointer, maximised with its title-bar button, Standard-Anordnung. After
// each the screen is read: the globe's rim found in the picture stands
// round the window's middle and the trip's circles stand whole in the
// window. The page printed from the window at its opening size, maximised,
// tiled and narrow (its globe moved aside with the arrow keys there) is
// read back with pdftoppm and pdftotext: the globe stands whole in the
// middle of the map area below the header, nothing of the map above the
// header's line, the legs on the disc.
// With no trip on the map (a new user's first look, a timetable open
// beside it) the globe stands whole in the window's middle through every
// arrangement, and a globe made smaller for a narrow window, with or
// without a trip, is as large again as it was once the room is back.
#include "pdf_page.h"
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/module1.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "map/draw_surface.h"
#include "map/map_projection.h"
#include "map/map_state.h"
#include "map/ui/map_window.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegion>
#include <QStringList>
#include <QStyle>
#include <algorithm>
#include <array>
#include <ostream>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

// Longitudes west positive.
const TripPoint balticPorts[] = {
    {"Gdańsk", -18.65f, 54.40f, DestinationPoint},  {"Stockholm", -18.07f, 59.33f, DestinationPoint},
    {"Mariehamn", -19.93f, 60.10f, DestinationPoint}, {"Turku", -22.27f, 60.45f, DestinationPoint},
    {"Oulu", -25.47f, 65.01f, DestinationPoint},      {"Luleå", -22.15f, 65.58f, DestinationPoint},
};
constexpr int balticPortCount = int(std::size(balticPorts));

// A circle through points, fitted by least squares and fitted again
// without the points more than a couple of pixels off it (a name or a
// symbol beside the rim).
struct RimCircle {
    bool found = false;
    double cx = 0, cy = 0, r = 0;
    size_t points = 0;
};

RimCircle globeRimFit(std::vector<QPointF> pts)
{
    RimCircle c;
    for (int round = 0; round < 6 && pts.size() >= 12; ++round) {
        // x^2 + y^2 + D x + E y + F = 0, the normal equations solved.
        double a[3][4] = {};
        for (const QPointF& p : pts) {
            const double row[3] = {p.x(), p.y(), 1.0};
            const double rhs = -(p.x() * p.x() + p.y() * p.y());
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j)
                    a[i][j] += row[i] * row[j];
                a[i][3] += row[i] * rhs;
            }
        }
        for (int i = 0; i < 3; ++i) {
            int best = i;
            for (int k = i + 1; k < 3; ++k)
                if (std::abs(a[k][i]) > std::abs(a[best][i]))
                    best = k;
            std::swap(a[i], a[best]);
            if (std::abs(a[i][i]) < 1e-12)
                return c;
            for (int k = 0; k < 3; ++k)
                if (k != i) {
                    const double m = a[k][i] / a[i][i];
                    for (int j = i; j < 4; ++j)
                        a[k][j] -= m * a[i][j];
                }
        }
        const double D = a[0][3] / a[0][0], E = a[1][3] / a[1][1], F = a[2][3] / a[2][2];
        c.cx = -D / 2;
        c.cy = -E / 2;
        const double rr = c.cx * c.cx + c.cy * c.cy - F;
        if (rr <= 0)
            return RimCircle{};
        c.r = std::sqrt(rr);
        c.found = true;
        c.points = pts.size();
        std::vector<QPointF> near;
        for (const QPointF& p : pts)
            if (std::abs(std::hypot(p.x() - c.cx, p.y() - c.cy) - c.r) < 2.5)
                near.push_back(p);
        if (near.size() == pts.size())
            break;
        pts = std::move(near);
    }
    if (pts.size() < 12)
        c.found = false;
    return c;
}

// The places where a pixel of one kind meets one of the other, across and
// down, both left out where `skip` holds for either.
template <class Kind, class Skip>
std::vector<QPointF> globeRimPoints(const QImage& image, Kind&& kind, Skip&& skip)
{
    std::vector<QPointF> pts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (skip(x, y))
                continue;
            const bool k = kind(image.pixel(x, y));
            if (x + 1 < image.width() && !skip(x + 1, y) && kind(image.pixel(x + 1, y)) != k)
                pts.push_back(QPointF(x + 0.5, y));
            if (y + 1 < image.height() && !skip(x, y + 1) && kind(image.pixel(x, y + 1)) != k)
                pts.push_back(QPointF(x, y + 0.5));
        }
    return pts;
}

// The patches of one colour: their boxes (of at least `least` pixels).
std::vector<QRect> globeColourPatches(const QImage& image, QRgb colour, int least)
{
    std::vector<QRect> out;
    const int w = image.width(), h = image.height();
    std::vector<char> seen(size_t(w) * size_t(h), 0);
    auto is = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[size_t(y) * size_t(w) + size_t(x)] || !is(x, y))
                continue;
            std::vector<QPoint> todo{QPoint(x, y)};
            seen[size_t(y) * size_t(w) + size_t(x)] = 1;
            QRect box(x, y, 1, 1);
            int n = 0;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                ++n;
                box |= QRect(p, QSize(1, 1));
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h)
                        continue;
                    char& s = seen[size_t(q.y()) * size_t(w) + size_t(q.x())];
                    if (!s && is(q.x(), q.y())) {
                        s = 1;
                        todo.push_back(q);
                    }
                }
            }
            if (n >= least)
                out.push_back(box);
        }
    return out;
}

class GlobeInWindowTest : public SampleTimetableTest {
protected:
    ScriptedInteraction& scripted() { return static_cast<ScriptedInteraction&>(userInteraction()); }

    void settle()
    {
        waitUntil([this] { return !frame->resizePending() && !map().mapState().drawBusy; });
        letRun(300);
        waitUntil([this] { return !frame->resizePending() && !map().mapState().drawBusy; });
    }

    // The program started on another trip; the globe chosen (unless the
    // trip is to be opened on the flat map); then the Baltic trip opened
    // with Ctrl+O, its stored globe of radius 300 turned to face `facing`
    // and its centre at `centre`; every waypoint marked.
    void openBalticTrip(QPoint centre, GeoPoint facing, bool onFlatMap = false)
    {
        openTripOnGlobe(std::vector<TripPoint>(std::begin(balticPorts), std::end(balticPorts)),
                        QStringLiteral("OSTSEE.DAT"), QStringLiteral("Ostsee"), centre, facing, onFlatMap);
    }

    void openTripOnGlobe(const std::vector<TripPoint>& points, const QString& file, const QString& title,
                         QPoint centre, GeoPoint facing, bool onFlatMap = false)
    {
        const QString first = userFile(QStringLiteral("NORDSEE.DAT"));
        writeTrip(first, {{"Nordsee 1", -3.f, 55.f}, {"Nordsee 2", -5.f, 56.f}});
        startMaximised(first);
        if (!onFlatMap) {
            chooseMenuItem(QStringLiteral("mnuKartEarth"));
            ASSERT_TRUE(waitUntil([] { return flatMapView == 0; })) << "the globe is shown";
        }
        settle();
        MapView v = mapView;
        v.globeRadius = 300;
        centreGlobeView(v, facing.lon, facing.lat, 800, 600);
        v.globeCenterX = centre.x();
        v.globeCenterY = centre.y();
        const QString path = userFile(file);
        writeTrip(path, points, QString(), title, QString(), v);
        scripted().push(path);
        pressKey(QStringLiteral("ctrl+o"));
        const int count = int(points.size());
        ASSERT_TRUE(waitUntil([&] { return tripHeader.filePath == path && tripHeader.count == count; }))
            << "the trip opened";
        settle();
        markEveryWaypoint();
        if (onFlatMap) {
            chooseMenuItem(QStringLiteral("mnuKartEarth"));
            ASSERT_TRUE(waitUntil([] { return flatMapView == 0; })) << "the globe is shown";
        }
        settle();
    }

    // What of the map window the user sees: not where another window
    // stands over it (the small map, the info window).
    QRegion mapSeen() const
    {
        QRegion seen(map().rect());
        bool above = false;
        for (QMdiSubWindow* s : frame->mdiArea()->subWindowList(QMdiArea::StackingOrder)) {
            if (above && s->isVisible() && !s->isMinimized())
                seen -= QRect(map().mapFrom(frame->mdiArea()->viewport(), s->pos()), s->size());
            above = above || s == mapSubWindow();
        }
        return seen;
    }

    // The map window's screenshot and its globe's rim found in it (where
    // the user sees the window).
    RimCircle readGlobeRim(const QString& when, QImage& shot, QRegion& seen)
    {
        settle();
        shot = screenShotOf(&map()).convertToFormat(QImage::Format_RGB32);
        if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
            shot.save(QDir(dir).filePath(QStringLiteral("globe in window %1.png").arg(when)));
        seen = mapSeen();
        const QRgb back = toQColor(screenMapStyle.backColor).rgb() & 0xFFFFFF;
        const QRegion& s = seen;
        return globeRimFit(globeRimPoints(
            shot, [back](QRgb p) { return (p & 0xFFFFFF) == back; },
            [&s](int x, int y) { return !s.contains(QPoint(x, y)); }));
    }

    // The rim read as above, found and round the window's middle (within
    // 3 pixels); not found: radius 0.
    struct GlobeShot {
        QImage shot;
        QRegion seen;
        RimCircle rim;
    };
    GlobeShot readCentredGlobeRim(const QString& when)
    {
        GlobeShot g;
        g.rim = readGlobeRim(when, g.shot, g.seen);
        EXPECT_TRUE(g.rim.found) << "the globe's rim is seen in the window " << g.shot.width() << " x " << g.shot.height();
        if (g.rim.found)
            expectCentred(g.rim, g.shot);
        return g;
    }

    static void expectCentred(const RimCircle& rim, const QImage& shot)
    {
        const double midX = shot.width() / 2.0, midY = shot.height() / 2.0;
        EXPECT_LE(std::abs(rim.cx - midX), 3) << "the globe's middle at " << rim.cx << ", " << rim.cy << " (radius "
                                              << rim.r << "), the window's at " << midX << ", " << midY;
        EXPECT_LE(std::abs(rim.cy - midY), 3) << "the globe's middle at " << rim.cx << ", " << rim.cy << " (radius "
                                              << rim.r << "), the window's at " << midX << ", " << midY;
    }

    // The screen read where the globe stands: its rim in the window's
    // middle, the trip's `circles` circles whole in the window. The rim
    // found (not found: radius 0).
    RimCircle expectGlobeInTheMiddle(const QString& when, int circleCount = balticPortCount)
    {
        SCOPED_TRACE(when.toStdString());
        const auto [shot, seen, rim] = readCentredGlobeRim(when);
        if (!rim.found)
            return {};
        // (What stands wholly under a tool window, its buttons among it, is
        // not the map's.)
        std::vector<QRect> circles = globeColourPatches(shot, qRgb(0, 0, 255), 6);
        std::erase_if(circles, [&seen](const QRect& c) { return seen.intersected(c).isEmpty(); });
        QStringList faults;
        for (const QRect& c : circles)
            if (!QRect(2, 2, shot.width() - 4, shot.height() - 4).contains(c) || !seen.contains(c))
                faults << QStringLiteral("a circle at %1, %2 cut by the window's edge").arg(c.center().x()).arg(c.center().y());
        EXPECT_EQ(int(circles.size()), circleCount) << "the trip's circles seen in the window";
        EXPECT_EQ(faults.join(QStringLiteral("; ")).toStdString(), "");
        return rim;
    }

    // The screen read with no trip on the map: the globe's rim round the
    // window's middle and the globe whole, the plain background just
    // outside its rim and the globe just inside, all round where the user
    // sees the window (nothing of it beyond the window's edge). The rim
    // found (not found: radius 0).
    RimCircle expectWholeGlobeInTheMiddle(const QString& when)
    {
        SCOPED_TRACE(when.toStdString());
        const auto [shot, seen, rim] = readCentredGlobeRim(when);
        if (!rim.found)
            return {};
        const QRgb back = toQColor(screenMapStyle.backColor).rgb() & 0xFFFFFF;
        int looked = 0, cut = 0;
        for (int a = 0; a < 360; ++a) {
            const double t = a * 3.14159265358979 / 180;
            const QPoint out(int(std::lround(rim.cx + (rim.r + 4) * std::cos(t))),
                             int(std::lround(rim.cy + (rim.r + 4) * std::sin(t))));
            const QPoint in(int(std::lround(rim.cx + (rim.r - 4) * std::cos(t))),
                            int(std::lround(rim.cy + (rim.r - 4) * std::sin(t))));
            if (!shot.valid(out) || !shot.valid(in)) {
                ++looked;
                ++cut;
                continue;
            }
            if (!seen.contains(out) || !seen.contains(in))
                continue;  // under a tool window
            ++looked;
            cut += (shot.pixel(out) & 0xFFFFFF) != back || (shot.pixel(in) & 0xFFFFFF) == back;
        }
        EXPECT_GE(looked, 240) << "of 360 points round the rim seen";
        EXPECT_LE(cut, 8) << "of " << looked << " points round the rim (middle " << rim.cx << ", " << rim.cy
                          << ", radius " << rim.r << " in a window of " << shot.width() << " x " << shot.height()
                          << ") not on a whole globe";
        return rim;
    }

    // The map window's right edge dragged in until it is about `to` pixels
    // wide.
    void makeMapNarrow(int to) { dragMapEdgeTo(to); }

    // The map window's right edge dragged with the pointer until the window
    // is about `to` pixels wide (narrower or wider).
    void dragMapEdgeTo(int to)
    {
        QMdiSubWindow* sw = mapSubWindow();
        const int width = sw->width();
        const QPoint edge(sw->width() - 2, sw->height() / 2);
        ASSERT_TRUE(dragFrameOf(sw, edge, QPoint(to, edge.y()), 6)) << "no resize cursor on the map window's edge";
        ASSERT_TRUE(waitUntil([sw, width, to] {
            return to < width ? sw->width() < width && sw->width() <= to + 40 : sw->width() > width && sw->width() >= to - 40;
        })) << "the map window's edge dragged, " << sw->width() << " wide";
        settle();
    }

    // A key held down on the map until `done` holds, then let go.
    void holdKeyUntil(const QString& key, const std::function<bool()>& done)
    {
        ASSERT_TRUE(xdotool({QStringLiteral("keydown"), key}));
        const bool reached = waitUntil(done);
        xdotool({QStringLiteral("keyup"), key});
        settle();
        ASSERT_TRUE(reached) << key.toStdString() << " held";
    }

    // The map window brought in front through the Fenster menu.
    void bringMapToFront()
    {
        chooseMenuItem(QStringLiteral("mnuFenstK"));
        ASSERT_TRUE(waitUntil([this] { return frame->mdiArea()->activeSubWindow() == mapSubWindow(); }))
            << "the map window in front";
        settle();
    }

    void maximiseMap()
    {
        QMdiSubWindow* sw = mapSubWindow();
        const QRect max = titleBarButton(sw, QStyle::SC_TitleBarMaxButton);
        ASSERT_TRUE(max.isValid());
        clickAt(sw, max.center());
        ASSERT_TRUE(waitUntil([sw] { return sw->isMaximized(); })) << "the map window maximised";
        settle();
    }

    // The trip manager shown, the timetable opened (the standard
    // arrangement), then side by side.
    void arrangeBesideTheTimetable()
    {
        ASSERT_TRUE(showMainTripManager());
        openSampleTimetable(true);
        ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
        settle();
    }

    // The map printed into a PDF and read back (in `page`); the header's
    // line (the trip's title and its file name) in `header`. Above that
    // line the page shows only the line's words: nothing of the map.
    void printAndReadHeader(const QString& name, bool landscape, PdfPage& page, QRectF& header)
    {
        settle();
        const QString pdf = userFile(name);
        printMapTo(pdf, landscape);
        settle();
        if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
            QFile::copy(pdf, QDir(dir).filePath(name));
        page = readPdfPage(pdf, 150);
        ASSERT_FALSE(page.image.isNull());
        const QImage& img = page.image;
        ASSERT_EQ(img.width() > img.height(), landscape) << "the paper's orientation";
        for (const PdfWord& w : page.words)
            if (w.text == QLatin1String("Ostsee") || w.text == QLatin1String("OSTSEE.DAT"))
                header |= w.box;
        ASSERT_TRUE(header.isValid()) << "the header names the trip";
        ASSERT_LT(header.top(), img.height() / 6.0) << "the header at the page's top";
        const WordMask inWord(page);
        int mapAbove = 0;
        QPoint firstAbove;
        for (int y = 0; y < int(header.bottom()); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (!globePaper(img.pixel(x, y)) && !inWord(x, y) && mapAbove++ == 0)
                    firstAbove = QPoint(x, y);
        EXPECT_EQ(mapAbove, 0) << "map pixels above the header's line, the first at " << firstAbove.x() << ", "
                               << firstAbove.y();
    }
    static bool globePaper(QRgb p) { return (p & 0xFFFFFF) == 0xFFFFFF; }
    // Where the page's words stand (their boxes and two pixels round them).
    struct WordMask {
        int width = 0;
        std::vector<char> on;
        explicit WordMask(const PdfPage& page)
            : width(page.image.width()), on(size_t(page.image.width()) * size_t(std::max(0, page.image.height())), 0)
        {
            for (const PdfWord& w : page.words) {
                const QRect r = w.box.adjusted(-2, -2, 2, 2).toAlignedRect() & page.image.rect();
                for (int y = r.top(); y <= r.bottom(); ++y)
                    std::fill_n(on.begin() + ptrdiff_t(y) * width + r.left(), r.width(), char(1));
            }
        }
        bool operator()(int x, int y) const { return on[size_t(y) * size_t(width) + size_t(x)] != 0; }
    };

    // The globe printed and read: nothing of the map above the header's
    // line, the globe whole in the middle of the map area below it, the
    // legs on the disc.
    void printAndJudge(const QString& situation, bool landscape)
    {
        SCOPED_TRACE(situation.toStdString());
        PdfPage page;
        QRectF header;
        printAndReadHeader(QStringLiteral("globe page %1 %2.pdf").arg(situation, landscape ? "landscape" : "portrait"),
                           landscape, page, header);
        if (HasFatalFailure())
            return;
        const QImage& img = page.image;
        const WordMask inWord(page);
        const auto paper = [](QRgb p) { return globePaper(p); };

        // The disc: where the paper meets the map, below the header.
        const int top = int(std::ceil(header.bottom()));
        const RimCircle disc = globeRimFit(globeRimPoints(
            img, paper, [&](int x, int y) { return y < top || inWord(x, y); }));
        ASSERT_TRUE(disc.found) << "the globe's rim on the page";
        // Whole: paper all round it just outside, map just inside.
        int cut = 0;
        for (int a = 0; a < 360; ++a) {
            const double t = a * 3.14159265358979 / 180;
            const int ox = int(std::lround(disc.cx + (disc.r + 5) * std::cos(t)));
            const int oy = int(std::lround(disc.cy + (disc.r + 5) * std::sin(t)));
            const int ix = int(std::lround(disc.cx + (disc.r - 5) * std::cos(t)));
            const int iy = int(std::lround(disc.cy + (disc.r - 5) * std::sin(t)));
            const bool outsidePaper = img.valid(ox, oy) && oy >= top && (paper(img.pixel(ox, oy)) || inWord(ox, oy));
            const bool insideMap = img.valid(ix, iy) && iy >= top && !paper(img.pixel(ix, iy));
            cut += !(outsidePaper && insideMap);
        }
        EXPECT_LE(cut, 10) << "of 360 points round the globe's rim (middle " << disc.cx << ", " << disc.cy
                           << ", radius " << disc.r << " on a page of " << img.width() << " x " << img.height()
                           << ", the header's line ending at " << header.bottom() << ") not on a whole disc";
        EXPECT_GT(disc.cy - disc.r, header.bottom()) << "the globe below the header's line";
        // In the middle of the map area, as large as the area lets it be.
        EXPECT_NEAR(disc.cx, img.width() / 2.0, img.width() * 0.02) << "the globe's middle across";
        EXPECT_NEAR(disc.cy, (header.bottom() + img.height()) / 2.0, img.height() * 0.04) << "the globe's middle down";
        EXPECT_GT(2 * disc.r, 0.75 * std::min<double>(img.width(), img.height() - header.bottom()))
            << "the globe as large as the page lets it be";

        // The legs in the trip's colour, on the disc; the six circles.
        const QRgb leg = toQColor(printMapStyle.routeColor1).rgb() & 0xFFFFFF;
        int legPixels = 0, offDisc = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == leg) {
                    ++legPixels;
                    offDisc += std::hypot(x - disc.cx, y - disc.cy) > disc.r;
                }
        EXPECT_GT(legPixels, 30) << "the legs on the page";
        EXPECT_EQ(offDisc, 0) << "pixels of the legs off the disc";
        const std::vector<QRect> circles = globeColourPatches(img, qRgb(0, 0, 255), 4);
        EXPECT_EQ(int(circles.size()), balticPortCount) << "the trip's circles on the page";
        for (const QRect& c : circles)
            EXPECT_LT(std::hypot(c.center().x() - disc.cx, c.center().y() - disc.cy), disc.r) << "a circle off the disc";
    }
};

// Where the trip's stored globe stands, and whether it is opened on the
// globe or on the flat map (the globe chosen afterwards).
struct StoredGlobe {
    const char* name;
    QPoint centre;
    GeoPoint facing;
    bool onFlatMap;
};

void PrintTo(const StoredGlobe& g, std::ostream* os) { *os << g.name; }

const StoredGlobe storedGlobes[] = {
    {"OffTheWindowsTopLeft", QPoint(-150, -100), GeoPoint{-21.f, 60.f}, false},
    {"InTheUpperLeftOfASmallerWindow", QPoint(400, 300), GeoPoint{-21.f, 60.f}, false},
    {"TurnedAwayFromTheTrip", QPoint(400, 300), GeoPoint{150.f, -20.f}, false},
    {"TurnedAwayOpenedOnTheFlatMap", QPoint(400, 300), GeoPoint{150.f, -20.f}, true},
};

class GlobeInWindowArrangementTest : public GlobeInWindowTest, public ::testing::WithParamInterface<StoredGlobe> {};

// The paper, and the window states printed from: the opening size and
// maximised, or tiled side by side and narrow.
class GlobeInWindowPageTest : public GlobeInWindowTest, public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

}  // namespace

// The trip opened with the globe shown: the globe used to stand where its
// stored centre put it for another window (off the window's top left, a
// quarter of it in view and the trip out of sight; in the upper left of a
// maximised window) and to keep that place through every resize and
// arrangement; a trip the window showed went out of a narrow one. Now it
// stands in the window's middle showing the trip after the open and after
// each change of the window's size.
TEST_P(GlobeInWindowArrangementTest, TheGlobeStandsInTheWindowsMiddleShowingTheTrip)
{
    const StoredGlobe& stored = GetParam();
    openBalticTrip(stored.centre, stored.facing, stored.onFlatMap);
    if (HasFatalFailure())
        return;
    expectGlobeInTheMiddle(QStringLiteral("opened"));
    arrangeBesideTheTimetable();
    expectGlobeInTheMiddle(QStringLiteral("beside the timetable"));
    chooseMenuItem(QStringLiteral("mnuFenstNeb"));
    settle();
    expectGlobeInTheMiddle(QStringLiteral("side by side"));
    makeMapNarrow(300);
    // Tiled, the map stands at the right, under the small map and the info
    // window, which would hide the globe's rim above and below: moved to
    // the left by its title bar.
    dragByTitle(mapSubWindow(), QPoint(0, mapSubWindow()->y()));
    settle();
    expectGlobeInTheMiddle(QStringLiteral("narrow"));
    maximiseMap();
    expectGlobeInTheMiddle(QStringLiteral("maximised"));
    chooseMenuItem(QStringLiteral("mnufenstStand"));
    settle();
    expectGlobeInTheMiddle(QStringLiteral("standard arrangement"));
}

INSTANTIATE_TEST_SUITE_P(Stored, GlobeInWindowArrangementTest, ::testing::ValuesIn(storedGlobes),
                         [](const ::testing::TestParamInfo<StoredGlobe>& info) { return std::string(info.param.name); });

// The globe printed from its window: whole, in the middle of the map area
// below the header, with its legs, from every size of the window. From a
// narrow window whose globe was moved aside the page used to show the
// window's corner of the globe, a quarter of it cut at the page's edge and
// the route off the page; every page carried a thin line of the map above
// its header.
TEST_P(GlobeInWindowPageTest, ThePageHoldsTheWholeGlobeBelowItsHeader)
{
    const auto [landscape, tiled] = GetParam();
    openBalticTrip(QPoint(-150, -100), GeoPoint{-21.f, 60.f});
    if (HasFatalFailure())
        return;
    if (!tiled) {
        printAndJudge(QStringLiteral("opening size"), landscape);
        maximiseMap();
        printAndJudge(QStringLiteral("maximised"), landscape);
        // Zoomed in with "+" until the globe is far larger than the
        // window: the page shows the window's view, over the whole map
        // area, and nothing of it above the header's line.
        while (mapView.globeRadius < 3 * map().width() / 2) {
            const int before = mapView.globeRadius;
            clickToolbar(39);
            ASSERT_TRUE(waitUntil([before] { return mapView.globeRadius > before; })) << "a click on +";
        }
        settle();
        SCOPED_TRACE("zoomed in");
        PdfPage page;
        QRectF header;
        printAndReadHeader(QStringLiteral("globe page zoomed in %1.pdf").arg(landscape ? "landscape" : "portrait"),
                           landscape, page, header);
    } else {
        arrangeBesideTheTimetable();
        chooseMenuItem(QStringLiteral("mnuFenstNeb"));
        settle();
        printAndJudge(QStringLiteral("tiled"), landscape);
        // (So narrow that a header placed ten window pixels down on the
        // page would stand below its band, over the globe.)
        makeMapNarrow(200);
        printAndJudge(QStringLiteral("narrow"), landscape);
        // The globe moved towards the window's top left with the arrow
        // keys, each held until its middle stands there.
        clickAt(&map(), QPoint(map().width() / 2, 20));
        holdKeyUntil(QStringLiteral("Right"), [this] { return mapView.globeCenterX < 10; });
        holdKeyUntil(QStringLiteral("Down"), [this] { return mapView.globeCenterY < map().height() / 5; });
        printAndJudge(QStringLiteral("narrow moved aside"), landscape);
    }
    // The flat map's page from the same window: nothing of the map above
    // its header's line either.
    chooseMenuItem(QStringLiteral("mKF"));
    ASSERT_TRUE(waitUntil([] { return flatMapView != 0; })) << "the flat map";
    PdfPage page;
    QRectF header;
    SCOPED_TRACE("the flat map");
    printAndReadHeader(QStringLiteral("flat page %1.pdf").arg(landscape ? "landscape" : "portrait"), landscape, page, header);
}

INSTANTIATE_TEST_SUITE_P(Paper, GlobeInWindowPageTest, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                             return std::string(std::get<0>(info.param) ? "Landscape" : "Portrait")
                                 + (std::get<1>(info.param) ? "TiledAndNarrow" : "OpeningSizeAndMaximised");
                         });

// With no trip on the map: a new user opens a timetable, the map window
// short beneath it, and chooses the globe. The globe used to stand where
// the settings kept it for another window, left of the window's middle and
// cut at the bottom, and to stay so through F2 and the arrangements. Now it
// stands whole in the window's middle after each, as large as it was where
// the window has room for that; made smaller for a narrow window, it is as
// large again once the window is widened, and no larger.
TEST_F(GlobeInWindowTest, WithNoTripTheGlobeStandsWholeInTheWindowsMiddle)
{
    startMaximised();
    openSampleTimetable(false);
    settle();
    // The globe's size the delivered settings keep.
    const int32_t kept = mapView.globeRadius;
    chooseMenuItem(QStringLiteral("mnuKartEarth"));
    ASSERT_TRUE(waitUntil([] { return flatMapView == 0; })) << "the globe is shown";
    expectWholeGlobeInTheMiddle(QStringLiteral("empty chosen beneath the timetable"));
    pressKey(QStringLiteral("F2"));
    settle();
    expectWholeGlobeInTheMiddle(QStringLiteral("empty after F2"));
    for (const char* arrangement : {"mnufenstStand", "mnuFenstÜbla", "mnufenstübei", "mnuFenstNeb"}) {
        chooseMenuItem(QString::fromUtf8(arrangement));
        settle();
        // (Cascaded, the map is looked at in front, as a user brings it.)
        if (QByteArray(arrangement) == "mnuFenstÜbla")
            bringMapToFront();
        expectWholeGlobeInTheMiddle(QStringLiteral("empty after %1").arg(QString::fromUtf8(arrangement)));
    }
    QMdiSubWindow* sw = mapSubWindow();
    const int tiledWidth = sw->width();
    const RimCircle tiled = expectWholeGlobeInTheMiddle(QStringLiteral("empty tiled"));
    makeMapNarrow(tiledWidth / 3);
    const RimCircle narrow = expectWholeGlobeInTheMiddle(QStringLiteral("empty narrow"));
    EXPECT_LT(narrow.r, tiled.r - 10) << "the globe made smaller for the narrow window";
    dragMapEdgeTo(tiledWidth - 20);
    const RimCircle widened = expectWholeGlobeInTheMiddle(QStringLiteral("empty widened again"));
    EXPECT_NEAR(widened.r, tiled.r, 2) << "the globe as large again as it was before the window was narrowed";
    maximiseMap();
    const RimCircle maximised = expectWholeGlobeInTheMiddle(QStringLiteral("empty maximised"));
    EXPECT_NEAR(maximised.r, kept, 2) << "the globe as large as the settings kept it, no larger";
    chooseMenuItem(QStringLiteral("mnufenstStand"));
    settle();
    expectWholeGlobeInTheMiddle(QStringLiteral("empty standard arrangement after maximised"));
}

// A trip across the Atlantic from Lisbon by the Azores and Halifax to New
// York, side by side with the timetable: in a narrow window the globe is
// made smaller to keep the trip in view, and widened again it used to keep
// the smaller size. Now it is as large again as it was, no larger, and
// stays in the middle showing the trip after a printout, a switch to
// English and maximised; after the trip's close it stands whole, and
// maximised again as large as it was.
TEST_F(GlobeInWindowTest, AGlobeMadeSmallerForANarrowWindowIsAsLargeAgainWithTheRoom)
{
    const std::vector<TripPoint> atlantic = {
        {"Lisboa", 9.14f, 38.72f, DestinationPoint}, {"Ponta Delgada", 25.67f, 37.74f, DestinationPoint},
        {"Halifax", 63.57f, 44.65f, DestinationPoint}, {"New York", 74.0f, 40.7f, DestinationPoint}};
    const int ports = int(atlantic.size());
    openTripOnGlobe(atlantic, QStringLiteral("ATLANTIK.DAT"), QStringLiteral("Atlantik"), QPoint(400, 300),
                    GeoPoint{41.f, 41.f});
    if (HasFatalFailure())
        return;
    arrangeBesideTheTimetable();
    chooseMenuItem(QStringLiteral("mnuFenstNeb"));
    settle();
    QMdiSubWindow* sw = mapSubWindow();
    const int tiledWidth = sw->width();
    const RimCircle tiled = expectGlobeInTheMiddle(QStringLiteral("trip side by side"), ports);
    makeMapNarrow(200);
    const RimCircle narrow = expectGlobeInTheMiddle(QStringLiteral("trip narrow"), ports);
    EXPECT_LT(narrow.r, tiled.r - 10) << "the globe made smaller to keep the trip in the narrow window";
    dragMapEdgeTo(tiledWidth - 20);
    const RimCircle widened = expectGlobeInTheMiddle(QStringLiteral("trip widened again"), ports);
    EXPECT_NEAR(widened.r, tiled.r, 2) << "the globe as large again as it was before the window was narrowed";
    printMapTo(userFile(QStringLiteral("atlantik.pdf")));
    expectGlobeInTheMiddle(QStringLiteral("trip after printing"), ports);
    switchLanguage();
    expectGlobeInTheMiddle(QStringLiteral("trip in English"), ports);
    maximiseMap();
    const RimCircle maximised = expectGlobeInTheMiddle(QStringLiteral("trip maximised"), ports);
    EXPECT_LE(maximised.r, tiled.r + 2) << "the globe no larger than the user had it";
    chooseMenuItem(QStringLiteral("mnufileClose"));
    ASSERT_TRUE(waitUntil([] { return tripHeader.count < 0; })) << "the trip closed";
    settle();
    bringMapToFront();
    expectWholeGlobeInTheMiddle(QStringLiteral("trip closed"));
    maximiseMap();
    const RimCircle closedMaximised = expectWholeGlobeInTheMiddle(QStringLiteral("trip closed maximised"));
    EXPECT_NEAR(closedMaximised.r, maximised.r, 2) << "the globe as large as it was with the trip";
}

// Ganze Karte on the globe in a map window narrower than it is tall: the
// whole globe in view, in the window's middle. In the narrow window the globe used to take half the window's
// height as its radius, wider than the window and cut at both sides.
TEST_F(GlobeInWindowTest, GanzeKarteShowsTheWholeGlobeInANarrowWindow)
{
    startMaximised();
    openSampleTimetable(false);
    settle();
    chooseMenuItem(QStringLiteral("mnuKartEarth"));
    ASSERT_TRUE(waitUntil([] { return flatMapView == 0; })) << "the globe is shown";
    chooseMenuItem(QStringLiteral("mnuFenstNeb"));
    settle();
    QMdiSubWindow* sw = mapSubWindow();
    const int tiledWidth = sw->width();
    // Side by side the map window is tall and narrow; Ganze Karte asked in
    // it and narrowed further.
    const struct {
        const char* window;
        int width;
    } windows[] = {{"side by side", 0}, {"narrowed", tiledWidth / 2}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        if (w.width > 0)
            dragMapEdgeTo(w.width);
        chooseMenuItem(QStringLiteral("mnuKartVollb"));
        settle();
        const RimCircle rim = expectWholeGlobeInTheMiddle(QStringLiteral("whole map %1").arg(QString::fromLatin1(w.window)));
        // As large as the window holds it: its rim a few pixels from the
        // nearer pair of edges.
        const QSize seen = map().size();
        EXPECT_NEAR(rim.r, std::min(seen.width(), seen.height()) / 2.0, 14)
            << "the globe as large as the window holds it, in a window of " << seen.width() << " x " << seen.height();
    }
}
