// The waypoints' names of the globe and of the flat map as a user zooms the
// map and prints it: the program started on the delivered data with a trip,
// all its waypoints marked (their circles filled blue, a colour nothing
// else of the page has), the fast globe or the flat map chosen from the map
// menu in the window arranged as asked, the trip centred with the toolbar,
// then zoomed. At each zoom the screen (its names found in a screenshot by
// their letters) and the printed page (read back with pdftotext -bbox and
// looked at with pdftoppm) are judged alike: each name stands beside its
// own circle, nearer to it than to any other; where the circles crowd, a
// name set apart from its circle (two lines and a half at most) is joined
// to it by a line in the names' colour that reaches it, passes no other
// circle closely, runs along no leg and across none, through no other
// name, and is no thicker than half a leg, or it stands stacked on the
// name of a circle merged with its own; no leg runs through a name (all
// read from the pictures' pixels). A port is left out only where the
// circles crowd round it, and then no waypoint at sea is named.
#pragma once

#include "map_names_look.h"
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "map/draw_surface.h"
#include "map/flat_overlays.h"
#include "map/map_projection.h"
#include "map/ui/map_window.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace crvtest {

// How the map window stands: maximised, tiled with the other windows (under
// each other or side by side) or made narrow from side by side with the
// pointer.
enum class MapArrangement { Maximised, TiledUnder, TiledBeside, Narrow };

class MapNamesFixture : public SampleTimetableTest {
protected:
    // Pages are read at this resolution: a window pixel is more than one
    // picture pixel there, so a joining line one window pixel wide shows.
    static constexpr int pageDpi = 300;

    // The program on the trip, every waypoint marked, the waypoint
    // `middle` (1-based) current; with `others`, the timetable and its fuel
    // window open beside the trip manager.
    void startOnTrip(const std::vector<TripPoint>& points, const QString& title, int middle, bool others = false)
    {
        trip_ = points;
        middle_ = middle;
        const QString trip = userFile(QStringLiteral("NAMEN.DAT"));
        writeTrip(trip, points, QString(), title);
        startMaximised(trip);
        ASSERT_EQ(crv::tripHeader.count, int(points.size()));
        if (others) {
            openSampleTimetable(true);
            ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
        }
        // The middle waypoint made current with a click on its row of the
        // trip manager, then every waypoint marked.
        crv::frmTrpM* tm = showMainTripManager();
        ASSERT_TRUE(tm);
        QTableView* names = tm->grid()->frozenView();
        clickAt(names->viewport(), names->visualRect(tm->model()->index(middle - 1, int(crv::TripGridColumn::Name))).center());
        ASSERT_TRUE(waitUntil([middle] { return crv::selection.size() > 1 && crv::selection[1] == middle; }))
            << "the middle waypoint current";
        markEveryWaypoint();
        letRun(200);
    }

    // The map window arranged, then the globe or the flat map chosen from
    // the map menu (where the map then shows its opening zoom).
    void arrangeAndChoose(MapArrangement how, bool flat)
    {
        QMdiSubWindow* sw = mapSubWindow();
        ASSERT_NE(sw, nullptr);
        if (how == MapArrangement::Maximised) {
            chooseMenuItem(QStringLiteral("mnuFenstK"));
            const QRect max = titleBarButton(sw, QStyle::SC_TitleBarMaxButton);
            if (!sw->isMaximized() && !max.isEmpty())
                clickAt(sw, max.center());
            ASSERT_TRUE(waitUntil([sw] { return sw->isMaximized(); }));
        } else {
            if (sw->isMaximized() || (frame->mdiArea()->activeSubWindow() && frame->mdiArea()->activeSubWindow()->isMaximized()))
                clickMaximisedWindowButton(QStyle::SC_MdiNormalButton);
            chooseMenuItem(how == MapArrangement::TiledUnder ? QStringLiteral("mnufenstübei") : QStringLiteral("mnuFenstNeb"));
            ASSERT_TRUE(waitUntil([sw, this] {
                return !sw->isMaximized() &&
                       (sw->width() < frame->mdiArea()->width() || sw->height() < frame->mdiArea()->height());
            }));
        }
        chooseMenuItem(QStringLiteral("mnuFenstK"));
        if (how == MapArrangement::Narrow) {
            // The right edge dragged in until the window is about 300 pixels
            // wide.
            const int width = sw->width();
            const QPoint edge(sw->width() - 2, sw->height() / 2);
            pointerTo(sw, edge);
            buttonDown(1);
            pointerAlong(sw, edge, QPoint(narrowTo_, edge.y()), 6);
            buttonUp(1);
            ASSERT_TRUE(waitUntil([sw, width, this] { return sw->width() < width && sw->width() <= narrowTo_ + 40; }))
                << "the map window made narrow, " << sw->width() << " wide";
            waitUntil([this] { return !frame->resizePending(); });
        }
        chooseMenuItem(flat ? QStringLiteral("mKF") : QStringLiteral("mnuKartEarth"));
        ASSERT_TRUE(waitUntil([flat] { return (crv::flatMapView != 0) == flat; })) << (flat ? "the flat map" : "the globe");
        mapSettled();
    }

    // Where the map window shows a position, on the globe or the flat map.
    static QPointF shownAt(float lon, float lat)
    {
        using namespace crv;
        if (flatMapView != 0) {
            const FlatProjection proj = FlatProjection::of(mapView);
            return QPointF(proj.x(relativeLon(lon, mapView.centralMeridian)), proj.y(lat));
        }
        const ScreenPoint p = globeGeoToScreen(mapView, lon, lat, true);
        return QPointF(p.x, p.y);
    }
    static QPointF shownAt(int i) { return shownAt(crv::tripWaypoints[size_t(i)].lon, crv::tripWaypoints[size_t(i)].lat); }
    // The zoom of the map shown: the globe's radius or the flat map's scale.
    static int zoomNow() { return crv::flatMapView != 0 ? int(crv::mapView.scale) : int(crv::mapView.globeRadius); }

    // Whether every waypoint stands in the window (on the globe's near side).
    bool tripInWindow() const
    {
        for (int i = 1; i <= crv::tripHeader.count; ++i) {
            if (crv::flatMapView == 0 &&
                crv::globeDepth(crv::mapView, crv::tripWaypoints[size_t(i)].lon, crv::tripWaypoints[size_t(i)].lat) <= 0)
                return false;
            if (!QRectF(map().rect()).adjusted(4, 4, -4, -4).contains(shownAt(i)))
                return false;
        }
        return true;
    }

    // The map's drawing done: the same labels at two looks a moment apart.
    void mapSettled()
    {
        auto boxes = [this] {
            QStringList b;
            for (const crv::PlacedLabel& l : map().mapState().labels)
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

    // The trip's middle waypoint (the current one) brought into the
    // window's middle with the toolbar, as a user centres the trip.
    void centreTheTrip()
    {
        ASSERT_TRUE(crv::selection.size() > 1 && crv::selection[1] == middle_);
        clickToolbar(42);
        // (The whole flat map fills the window and cannot move.)
        if (crv::flatMapView != 0 && crv::mapView.scale <= map().width() / 2) {
            mapSettled();
            return;
        }
        // (A flat map lower than the window stands at its top and moves
        // sideways only.)
        const bool across = crv::flatMapView != 0 && crv::mapView.scale <= map().height();
        ASSERT_TRUE(waitUntil([this, across] {
            const QPointF p = shownAt(middle_);
            return std::abs(p.x() - map().width() / 2.f) < 3 && (across || std::abs(p.y() - map().height() / 2.f) < 3);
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
        const QPointF mid = shownAt(middle_);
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

    // One click on the toolbar's "+".
    void plusOnce()
    {
        const int before = zoomNow();
        clickToolbar(39);
        ASSERT_TRUE(waitUntil([before] { return zoomNow() > before; }));
        mapSettled();
    }

    bool isPort(int i) const { return trip_[size_t(i - 1)].kind == crv::DestinationPoint; }

    // The font the screen writes waypoint `i`'s name in.
    QFont screenNameFont(int i) const
    {
        const crv::MapStyle& st = crv::screenMapStyle;
        QFont font(st.fontName.isEmpty() ? QStringLiteral("Arial") : st.fontName);
        font.setItalic(crv::flatMapView != 0);
        font.setBold(isPort(i));
        font.setPointSizeF(std::max(1.0, double(st.fontSize)));
        return font;
    }

    // The page printed from the map menu into a PDF, written to its end.
    QString printPage(const QString& name)
    {
        const QString pdf = userFile(name);
        printMapTo(pdf);
        // The page written to its end before it is read.
        EXPECT_TRUE(waitUntil([&pdf] {
            QFile f(pdf);
            return f.open(QIODevice::ReadOnly) && f.size() > 16 && f.seek(f.size() - 16) && f.read(16).contains("%%EOF");
        })) << "the PDF ends";
        mapSettled();
        if (const QString shots = qEnvironmentVariable("CRV_SHOT_DIR"); !shots.isEmpty())
            QFile::copy(pdf, QDir(shots).filePath(name));
        return pdf;
    }

    // The trip (the waypoint `middle` current, with `others` the timetable
    // and its fuel window open) in the window arranged so, the globe or the
    // flat map chosen, from the zoom it opens with (or, with `worldView`,
    // from Ganze Karte), the trip centred: at every click on "+" while the
    // trip fits in the window (centred again where it leaves it), up to
    // `last`, the steps from `first` judged.
    void plusSteps(const std::vector<TripPoint>& trip, const QString& title, int middle, bool others, bool worldView,
                   MapArrangement how, bool flat, int first, int last)
    {
        startOnTrip(trip, title, middle, others);
        arrangeAndChoose(how, flat);
        if (worldView) {
            chooseMenuItem(QStringLiteral("mnuKartVollb"));
            mapSettled();
        }
        centreTheTrip();
        ASSERT_TRUE(tripInWindow()) << "the voyage in the window at the first zoom";
        const char* arrangement = how == MapArrangement::Maximised    ? "maximised"
                                  : how == MapArrangement::TiledBeside ? "tiled"
                                  : how == MapArrangement::TiledUnder  ? "tiled under"
                                                                       : "narrow";
        int click = 0;
        for (;; ++click) {
            SCOPED_TRACE("after " + std::to_string(click) + " clicks on +, zoom " + std::to_string(zoomNow()) + " in a window " +
                         std::to_string(map().width()) + " x " + std::to_string(map().height()));
            if (click >= first)
                judgeNames(QStringLiteral("%1 %2 %3 plus %4").arg(title, flat ? "flat" : "globe", arrangement).arg(click));
            if (click == last)
                break;
            plusOnce();
            // Where it leaves the window, the user brings it back.
            if (!tripInWindow()) {
                clickToolbar(42);
                mapSettled();
            }
            if (!tripInWindow())
                break;
        }
        EXPECT_GE(click, first) << "the voyage left the window before the first step to judge";
    }

    // What the screen and the page show at the zoom of now.
    void judgeNames(const QString& situation);
    // The names of one picture of `picture`'s size (the screen's or the
    // page's, `where`) as the eye reads them; a line of its names is about
    // `lineFallback` high.
    // `page` is the picture's whole page (the screen's or the page's, in
    // the picture's pixels: a page's picture may show only a part of it).
    void judgeLook(const std::string& where, NamesLook& look, const QRectF& page, double lineFallback);

    // Where the page put the window's points on the page before (the page
    // pixel of the window's point (0, 0) and the page pixels a window pixel
    // takes), and whether that held on the last page: the next page is then
    // drawn only where the trip stands, and wholly again where its circles
    // turn out to stand elsewhere.
    struct PagePlacement {
        QPointF origin;
        double scale = 0;
    };
    std::optional<PagePlacement> pagePlacement_;
    bool placementHeld_ = false;

    std::vector<TripPoint> trip_;
    int middle_ = 1;
    // Where the narrow window's right edge is dragged to.
    int narrowTo_ = 300;
};

}  // namespace crvtest
