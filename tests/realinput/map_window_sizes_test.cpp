// The map window in the sizes a user gives it, on a trip from Sorel up the
// Richelieu, through Lake Champlain and down the Hudson: maximised, beside
// the trip manager, wide (one above the other with it), tiled side by side
// with the trip manager, the timetable and the fuel window, and narrowed
// further by its frame. The flat map printed from each, on portrait and on
// landscape paper, holds the whole of what the window shows, fitted to the
// page: each waypoint's circle where the window's picture, scaled alike
// both ways, puts it, the legs between them and the ports' names the
// screen shows beside their circles. The globe, after its window grew or
// shrank by an arrangement, by its title-bar button or by its frame, is
// drawn anew for the window's size, its middle kept in the window's middle.
#include "pdf_page.h"
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "map/draw_surface.h"
#include "map/map_projection.h"
#include "map/map_state.h"
#include "map/ui/map_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

// North to south, each waypoint farther south than the one before
// (longitudes west positive).
const TripPoint inlandTrip[] = {
    {"Sorel", 73.12f, 46.04f, DestinationPoint},
    {"Chambly", 73.28f, 45.45f},
    {"Plattsburgh", 73.45f, 44.70f, DestinationPoint},
    {"Whitehall", 73.40f, 43.55f},
    {"Albany", 73.75f, 42.65f, DestinationPoint},
    {"Kingston", 73.98f, 41.93f},
    {"Yonkers", 73.90f, 40.93f, DestinationPoint},
};

constexpr int inlandPageDpi = 300;

// The map's stored view: 114 pixels to the degree, 75.5° W and 47.5° N at
// the window's top left; a globe larger than a narrow window.
MapView inlandView()
{
    MapView v;
    v.scale = 20571;
    v.centralMeridian = 0;
    v.offsetX = roundEven(75.5 / 180.0 * v.scale - v.scale);
    v.offsetY = roundEven(47.5 / 180.0 * v.scale - v.scale / 2.0);
    v.globeRadius = 600;
    return v;
}

QRgb plainRgb(uint32_t colour) { return toQColor(colour).rgb() & 0xFFFFFF; }

// The middles of the patches of pure blue on the page: the circles of the
// marked waypoints, which nothing else of the page is drawn in while the
// chart grid (its degree labels are of that blue) is off.
std::vector<QPointF> blueSpots(const QImage& image)
{
    std::vector<QPointF> spots;
    const int w = image.width();
    std::vector<char> seen(size_t(w) * size_t(image.height()), 0);
    auto blue = [&image](QPoint p) { return (image.pixel(p) & 0xFFFFFF) == 0x0000FF; };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[size_t(y) * size_t(w) + size_t(x)] || !blue(QPoint(x, y)))
                continue;
            std::vector<QPoint> todo{QPoint(x, y)};
            seen[size_t(y) * size_t(w) + size_t(x)] = 1;
            QRect box(x, y, 1, 1);
            double sx = 0, sy = 0;
            int n = 0;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                sx += p.x();
                sy += p.y();
                ++n;
                box |= QRect(p, QSize(1, 1));
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (!image.valid(q))
                        continue;
                    char& s = seen[size_t(q.y()) * size_t(w) + size_t(q.x())];
                    if (!s && blue(q)) {
                        s = 1;
                        todo.push_back(q);
                    }
                }
            }
            if (n >= 2 && box.width() < 40 && box.height() < 40)
                spots.push_back(QPointF(sx / n, sy / n));
        }
    return spots;
}

// Whether a pixel of that colour lies within `reach` of the point.
bool colourNear(const QImage& image, QPointF at, int reach, QRgb colour)
{
    for (int y = int(at.y()) - reach; y <= int(at.y()) + reach; ++y)
        for (int x = int(at.x()) - reach; x <= int(at.x()) + reach; ++x)
            if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == colour)
                return true;
    return false;
}

class MapWindowSizesTest : public SampleTimetableTest {
protected:
    // The program on the trip, every waypoint marked.
    void startOnInlandTrip()
    {
        const QString trip = userFile(QStringLiteral("HUDSON.DAT"));
        writeTrip(trip, std::vector<TripPoint>(std::begin(inlandTrip), std::end(inlandTrip)), QString(),
                  QStringLiteral("Hudson"), QString(), inlandView());
        startMaximised(trip);
        ASSERT_EQ(tripHeader.count, int(std::size(inlandTrip)));
        markEveryWaypoint();
        mapDrawn();
    }

    // Ansicht > Gradnetz chosen with the pointer until it is unticked.
    void chartGridOff()
    {
        QAction* grid = frame->action(QStringLiteral("mnuViewNet"));
        ASSERT_NE(grid, nullptr);
        if (grid->isChecked())
            chooseMenuItem(QStringLiteral("mnuViewNet"));
        ASSERT_TRUE(waitUntil([grid] { return !grid->isChecked(); }));
        mapDrawn();
    }

    void mapDrawn()
    {
        waitUntil([this] { return !frame->resizePending() && !map().mapState().drawBusy; });
        letRun(300);
        waitUntil([this] { return !map().mapState().drawBusy; });
    }

    QMdiSubWindow* mapFrame() const { return mapSubWindow(); }

    // A click on a button of the map window's title bar.
    void clickMapTitleButton(QStyle::SubControl button)
    {
        QMdiSubWindow* sw = mapFrame();
        const QRect r = titleBarButton(sw, button);
        ASSERT_TRUE(r.isValid());
        clickAt(sw, r.center());
        mapDrawn();
    }

    // The map window's frame dragged at a point of its border.
    void dragMapFrame(QPoint from, QPoint by)
    {
        QMdiSubWindow* sw = mapFrame();
        const QSize before = sw->size();
        // On the screen: the window's corner moves along with the edge.
        const QPoint at = sw->mapToGlobal(from);
        pointerTo(nullptr, at);
        buttonDown(1);
        pointerAlong(nullptr, at, at + by, 6);
        buttonUp(1);
        EXPECT_TRUE(waitUntil([sw, before] { return sw->size() != before; })) << "the drag resizes the window";
        mapDrawn();
    }

    // The flat map printed from the window as it stands now, judged.
    void printAndJudge(const QString& situation, bool landscape)
    {
        SCOPED_TRACE(situation.toStdString());
        const QSize window = map().size();
        // The waypoints the window shows, north to south, and the ports'
        // names it shows.
        std::vector<QPointF> shown;
        for (int i = 1; i <= tripHeader.count; ++i) {
            const QPoint p = waypointPixel(i);
            if (map().rect().adjusted(2, 2, -2, -2).contains(p))
                shown.push_back(QPointF(p));
            else
                break;
        }
        ASSERT_GE(shown.size(), 3u) << "the window " << window.width() << " x " << window.height()
                                    << " shows the trip's north end; Sorel at " << waypointPixel(1).x() << ", "
                                    << waypointPixel(1).y();
        QStringList portsNamed;
        for (const PlacedLabel& l : map().mapState().labels)
            if (l.ownerKind == 30 && l.ownerIndex >= 1 && l.ownerIndex <= int(shown.size())
                && tripWaypoints[size_t(l.ownerIndex)].kind == DestinationPoint)
                portsNamed << tripWaypoints[size_t(l.ownerIndex)].name;

        const QString name = QStringLiteral("%1 %2.pdf").arg(situation, landscape ? "landscape" : "portrait");
        const QString pdf = userFile(name);
        printMapTo(pdf, landscape);
        if (const QString shots = qEnvironmentVariable("CRV_SHOT_DIR"); !shots.isEmpty())
            QFile::copy(pdf, QDir(shots).filePath(name));
        const PdfPage page = readPdfPage(pdf, inlandPageDpi);
        ASSERT_FALSE(page.image.isNull());
        ASSERT_EQ(page.image.width() > page.image.height(), landscape) << "the paper's orientation";

        // The circles north to south: the window's waypoints first (the
        // page may show more of the map below or beside the window's).
        std::vector<QPointF> spots = blueSpots(page.image);
        std::sort(spots.begin(), spots.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
        ASSERT_GE(spots.size(), shown.size()) << "a circle on the page for each waypoint the window shows";
        // The window's picture on the page: one scale both ways, from the
        // first and the last of them.
        const size_t last = shown.size() - 1;
        const double scale = QLineF(spots[0], spots[last]).length() / QLineF(shown[0], shown[last]).length();
        const QPointF origin = spots[0] - scale * shown[0];
        auto onPage = [&](QPointF p) { return origin + scale * p; };
        QStringList faults;
        for (size_t i = 0; i < shown.size(); ++i)
            if (QLineF(onPage(shown[i]), spots[i]).length() > 4)
                faults << QStringLiteral("%1's circle at %2,%3, not at %4,%5")
                              .arg(tripWaypoints[i + 1].name)
                              .arg(spots[i].x(), 0, 'f', 0)
                              .arg(spots[i].y(), 0, 'f', 0)
                              .arg(onPage(shown[i]).x(), 0, 'f', 0)
                              .arg(onPage(shown[i]).y(), 0, 'f', 0);
        // The whole window on the paper, as large as the paper allows one way.
        const QRectF view(onPage(QPointF(0, 0)), onPage(QPointF(window.width(), window.height())));
        if (!QRectF(page.image.rect()).adjusted(-3, -3, 3, 3).contains(view))
            faults << QStringLiteral("the window's view %1,%2 to %3,%4 runs off the paper %5 x %6")
                          .arg(view.left(), 0, 'f', 0)
                          .arg(view.top(), 0, 'f', 0)
                          .arg(view.right(), 0, 'f', 0)
                          .arg(view.bottom(), 0, 'f', 0)
                          .arg(page.image.width())
                          .arg(page.image.height());
        const double fill = std::max(view.width() / page.image.width(), view.height() / page.image.height());
        if (fill < 0.75)
            faults << QStringLiteral("the window's view fills %1 of the paper").arg(fill, 0, 'f', 2);
        // Each leg between the window's waypoints, at its middle.
        const QRgb leg = plainRgb(printMapStyle.routeColor1);
        for (size_t i = 0; i + 1 < shown.size(); ++i)
            if (!colourNear(page.image, onPage((shown[i] + shown[i + 1]) / 2), 3, leg))
                faults << QStringLiteral("no leg from %1 to %2").arg(tripWaypoints[i + 1].name, tripWaypoints[i + 2].name);
        // The ports' names the screen shows, each beside its circle.
        for (const QString& port : portsNamed) {
            size_t index = 0;
            while (tripWaypoints[index + 1].name != port)
                ++index;
            const auto word = std::find_if(page.words.begin(), page.words.end(),
                                           [&port](const PdfWord& w) { return w.text == port; });
            if (word == page.words.end())
                faults << port + QStringLiteral(" not named on the page");
            else if (QLineF(word->box.center(), spots[index]).length() > 4 * word->box.height() + word->box.width())
                faults << port + QStringLiteral(" named away from its circle");
        }
        EXPECT_EQ(faults.join(QStringLiteral("; ")).toStdString(), "")
            << "the window " << window.width() << " x " << window.height();
    }

    // The globe as the screen shows it: the disc of the view's radius
    // round its centre, the plain background beyond it, over the whole
    // window (where no tool window stands over the map), and the centre in
    // the window's middle.
    void expectGlobeFillsTheWindow(const char* when)
    {
        SCOPED_TRACE(when);
        mapDrawn();
        crv::main& m = map();
        EXPECT_LE(std::abs(mapView.globeCenterX - m.width() / 2), 1) << "the globe's middle across";
        EXPECT_LE(std::abs(mapView.globeCenterY - m.height() / 2), 1) << "the globe's middle down";
        const QImage shot = screenShotOf(&m).convertToFormat(QImage::Format_RGB32);
        if (const QString shots = qEnvironmentVariable("CRV_SHOT_DIR"); !shots.isEmpty())
            shot.save(QDir(shots).filePath(QStringLiteral("globe %1.png").arg(QString::fromUtf8(when))));
        const QRgb back = plainRgb(screenMapStyle.backColor);
        const double cx = mapView.globeCenterX, cy = mapView.globeCenterY, r = mapView.globeRadius;
        int inside = 0, insidePlain = 0, outside = 0, outsideDrawn = 0;
        for (int y = 2; y < m.height() - 2; y += 7)
            for (int x = 2; x < m.width() - 2; x += 7) {
                if (widgetUnder(m.mapToGlobal(QPoint(x, y))) != &m)
                    continue;
                const double d = std::hypot(x - cx, y - cy);
                const bool plain = (shot.pixel(x, y) & 0xFFFFFF) == back;
                if (d < r - 4) {
                    ++inside;
                    insidePlain += plain;
                } else if (d > r + 4) {
                    ++outside;
                    outsideDrawn += !plain;
                }
            }
        ASSERT_GT(inside, 100);
        EXPECT_LE(insidePlain, inside / 100) << "points of the globe shown as plain background, of " << inside;
        EXPECT_LE(outsideDrawn, outside / 50 + 1) << "points beside the globe drawn over, of " << outside;
    }
};

// The paper (landscape or not) and the window sizes printed from: the
// maximised, beside and wide windows, or the tiled and narrowed ones, each
// from a start of its own so that none runs long on a busy machine.
class MapWindowSizesPrintTest : public MapWindowSizesTest, public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

}  // namespace

// The flat map printed from the window maximised, beside the trip manager,
// wide, tiled narrow and narrowed by its frame. From the tiled window (about
// 400 x 850 pixels) the page used to keep the window's width across the
// paper and so only the top of its view: on landscape paper two of its
// eight degrees, with none of the legs further south and none of the ports.
TEST_P(MapWindowSizesPrintTest, ThePageHoldsTheWindowsWholeView)
{
    const auto [landscape, tiled] = GetParam();
    startOnInlandTrip();
    chartGridOff();
    ASSERT_TRUE(showMainTripManager());
    mapDrawn();
    if (tiled) {
        openSampleTimetable(true);
        ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
        chooseMenuItem(QStringLiteral("mnuFenstNeb"));
        mapDrawn();
        ASSERT_LT(3 * map().width(), 2 * map().height()) << "tiled narrow";
        printAndJudge(QStringLiteral("tiled"), landscape);

        // (The left edge: the tool windows stand at the area's right.)
        QMdiSubWindow* sw = mapFrame();
        dragMapFrame(QPoint(2, sw->height() / 2), QPoint(sw->width() - 320, 0));
        printAndJudge(QStringLiteral("narrowed"), landscape);
        return;
    }
    printAndJudge(QStringLiteral("beside the trip manager"), landscape);

    clickMapTitleButton(QStyle::SC_TitleBarMaxButton);
    ASSERT_TRUE(waitUntil([this] { return mapFrame()->isMaximized(); }));
    mapDrawn();
    printAndJudge(QStringLiteral("maximised"), landscape);
    clickMaximisedWindowButton(QStyle::SC_MdiNormalButton);
    ASSERT_TRUE(waitUntil([this] { return !mapFrame()->isMaximized(); }));

    chooseMenuItem(QString::fromUtf8("mnufenst\u00fcbei"));
    mapDrawn();
    ASSERT_GT(map().width(), 2 * map().height()) << "wide";
    printAndJudge(QStringLiteral("wide"), landscape);
}

INSTANTIATE_TEST_SUITE_P(Paper, MapWindowSizesPrintTest, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                             return std::string(std::get<0>(info.param) ? "Landscape" : "Portrait")
                                 + (std::get<1>(info.param) ? "TiledAndNarrowed" : "BesideMaximisedAndWide");
                         });

// The globe at a radius larger than a narrow window, its window made
// smaller and larger: by the standard arrangement (the trip manager shown,
// the timetable opened), side by side, the trip manager closed and shown
// again with F2; and from the standard arrangement by the title bar's
// maximise button and the menu bar's restore button, and its frame dragged
// narrower and wider. After each the screen shows the globe over the
// window's whole size, in its middle. The globe used to keep the picture of
// the window's size before: grown from the tiled window, it stood in a strip
// of that width with the plain background beside it.
TEST_F(MapWindowSizesTest, TheGlobeIsDrawnForEachNewSizeOfItsWindowByTheArrangements)
{
    startOnInlandTrip();
    chooseMenuItem(QStringLiteral("mnuKartEarth"));
    ASSERT_TRUE(waitUntil([] { return flatMapView == 0; })) << "the globe is shown";
    expectGlobeFillsTheWindow("maximised");

    showMainTripManager();
    expectGlobeFillsTheWindow("beside the trip manager");
    openSampleTimetable(true);
    ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
    expectGlobeFillsTheWindow("under the timetable and the fuel window");
    chooseMenuItem(QStringLiteral("mnuFenstNeb"));
    expectGlobeFillsTheWindow("side by side");
    const int narrow = map().width();

    // The trip manager closed with its close box: the windows are arranged
    // anew, the map across the whole width.
    QMdiSubWindow* tm = frame->subWindowOf(QStringLiteral("frmTrpM"));
    ASSERT_NE(tm, nullptr);
    clickAt(tm, titleBarButton(tm, QStyle::SC_TitleBarCloseButton).center());
    ASSERT_TRUE(waitUntil([this, narrow] { return map().width() > 2 * narrow; })) << "the map arranged wider";
    expectGlobeFillsTheWindow("after the trip manager closed");
    // F2 shows it again, and the windows are arranged anew.
    const QSize wide = map().size();
    pressKey(QStringLiteral("F2"));
    ASSERT_TRUE(waitUntil([this, wide] { return map().size() != wide; })) << "F2 arranges the windows";
    expectGlobeFillsTheWindow("after F2");
}

TEST_F(MapWindowSizesTest, TheGlobeIsDrawnForEachNewSizeOfItsWindowByItsTitleBarAndFrame)
{
    startOnInlandTrip();
    chooseMenuItem(QStringLiteral("mnuKartEarth"));
    ASSERT_TRUE(waitUntil([] { return flatMapView == 0; })) << "the globe is shown";
    showMainTripManager();
    openSampleTimetable(true);
    ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
    expectGlobeFillsTheWindow("in the standard arrangement");

    clickMapTitleButton(QStyle::SC_TitleBarMaxButton);
    ASSERT_TRUE(waitUntil([this] { return mapFrame()->isMaximized(); }));
    expectGlobeFillsTheWindow("maximised with its title-bar button");
    clickMaximisedWindowButton(QStyle::SC_MdiNormalButton);
    ASSERT_TRUE(waitUntil([this] { return !mapFrame()->isMaximized(); }));
    expectGlobeFillsTheWindow("restored");

    // (Its left and top edges: the tool windows stand at the area's right.)
    QMdiSubWindow* sw = mapFrame();
    dragMapFrame(QPoint(2, sw->height() / 2), QPoint(250, 0));
    expectGlobeFillsTheWindow("its left edge dragged in");
    dragMapFrame(QPoint(sw->width() / 2, 1), QPoint(0, -200));
    expectGlobeFillsTheWindow("its top edge dragged up");
}

// The topographic map with the trip manager, the timetable and the fuel
// window, arranged side by side, one above the other, cascaded and side by
// side again: where no window stands (cascaded; tiled, the windows fill
// the area), the frame's area shows its own plain background, and nothing
// of the map's picture at its size before. The
// relief pass used to let the window system's events run in the middle of
// its drawing: pieces of the old map and of its title bar stayed on the
// screen beside the new places of the windows.
TEST_F(MapWindowSizesTest, TilingTheTopographicMapLeavesNoPieceOfTheOldPicture)
{
    const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
    writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
    startMaximised(trip);
    // Its question whether to go on (the relief takes its time) answered Ja.
    answerMessage(0);
    chooseMenuItem(QStringLiteral("mnuKartRelief"));
    ASSERT_TRUE(waitUntil([this] { return frame->action(QStringLiteral("mnuKartRelief"))->isChecked() && modalTitle().isEmpty(); }));
    mapDrawn();
    showMainTripManager();
    openSampleTimetable(true);
    mapDrawn();
    QWidget* area = frame->mdiArea()->viewport();
    for (const char* item : {"mnuFenstNeb", "mnufenst\u00fcbei", "mnuFenst\u00dcbla", "mnuFenstNeb"}) {
        SCOPED_TRACE(item);
        chooseMenuItem(QString::fromUtf8(item));
        mapDrawn();
        const QImage shot = screenShot().convertToFormat(QImage::Format_RGB32);
        // The colours of the area where no window stands.
        QHash<QRgb, int> colours;
        int points = 0;
        for (int y = 1; y < area->height() - 1; y += 3)
            for (int x = 1; x < area->width() - 1; x += 3) {
                const QPoint at = area->mapToGlobal(QPoint(x, y));
                if (widgetUnder(at) != area || !shot.valid(at))
                    continue;
                ++colours[shot.pixel(at) & 0xFFFFFF];
                ++points;
            }
        // Tiled, the windows fill the area but for the round top corners
        // of their title bars.
        const bool cascaded = std::string(item) == "mnuFenst\u00dcbla";
        ASSERT_GT(points, cascaded ? 200 : 0) << "the arrangement leaves the area free in places";
        int plain = 0;
        for (int n : colours)
            plain = std::max(plain, n);
        EXPECT_GE(plain, points - points / 200) << points - plain << " points of the free area, of " << points
                                                 << ", show something other than its background";
        if (const QString shots = qEnvironmentVariable("CRV_SHOT_DIR"); !shots.isEmpty())
            shot.save(QDir(shots).filePath(QStringLiteral("relief arranged %1.png").arg(QString::fromUtf8(item))));
    }
}
