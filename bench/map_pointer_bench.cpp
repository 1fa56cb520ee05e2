// Speed of the pointer on the map: the median time of one pointer move that
// finds the object under the pointer over a trip of 20000 waypoints with the
// delivered places and geographic names, and of one move of a dragged
// waypoint (status, band and picture), each beside a floor: copying the map
// picture and drawing two polylines of 200 points with a bare QPainter.
//   map_pointer_bench [program folder] [moves]
// The program folder holds \files (the data tool writes build/files, so the
// default is build). The last line is `ratio: R`, the larger of the two
// ratios to the floor (limit 2; the exit status is 1 above it).
#include "bench_support.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "map/map_projection.h"
#include "map/ui/map_window.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"
#include "settings/settings_files.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

using namespace crv;

namespace {

void sendMove(QWidget& w, QPointF at, Qt::MouseButtons held)
{
    QMouseEvent e(QEvent::MouseMove, at, w.mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

void sendButton(QWidget& w, QEvent::Type type, QPointF at)
{
    QMouseEvent e(type, at, w.mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build");
    const int moves = argc > 2 ? std::max(20, atoi(argv[2])) : 400;
    resetModule1();
    takeSharedSettings(defaultConfigSettings());
    setProgramFolder(folder);
    try {
        loadPlaceList(QDir(folder).filePath(QStringLiteral("files/sln")));
        loadPlaceDatabase();
    } catch (...) {
        std::fprintf(stderr, "the places of %s cannot be read\n", qPrintable(folder));
        return 2;
    }
    crv::main w;
    w.setDataFolder(QDir(folder).filePath(QStringLiteral("files")));
    w.resize(1200, 700);
    w.show();
    w.load();
    w.mapState().layers.waypointCircles = true;
    w.mapState().layers.waypointCirclesEnabled = true;
    w.mapState().layers.tripLegs = true;

    // A trip of 20000 waypoints along a winding line round the world, so
    // that most pointer positions lie beside it and every hit test runs
    // through the whole trip, the places and the names.
    tripHeader.count = int16_t(maxTripWaypoints);
    tripWaypoints.assign(size_t(maxTripWaypoints) + 1, TripWaypoint{});
    for (int i = 1; i <= maxTripWaypoints; ++i) {
        const double t = double(i) / maxTripWaypoints;
        TripWaypoint& wp = tripWaypoints[size_t(i)];
        wp.lon = float(-175 + 350 * t);
        wp.lat = float(35 * std::sin(t * 40 * 3.14159265358979));
        wp.name = QStringLiteral("WP %1").arg(i);
        wp.number = int16_t(i);
    }
    tripLegs.assign(size_t(maxTripWaypoints) + 1, PointList{});
    w.detail(0);
    std::printf("places %d + %d, geographic names %zu, waypoints %d\n", int(listPlaceCount), int(dbPlaceCount),
                w.mapData().geoNames.size(), int(tripHeader.count));

    // The floor: the map picture copied and two polylines of 200 points
    // drawn on it, timed between the moves so that both meet the same load.
    const QImage picture = w.picture().copy();
    std::vector<QPoint> line1(200), line2(200);
    for (int i = 0; i < 200; ++i) {
        line1[size_t(i)] = QPoint(100 + i * 2, 100 + (i * 7) % 300);
        line2[size_t(i)] = QPoint(700 + i, 600 - (i * 5) % 250);
    }
    std::vector<double> floor;
    auto timeFloor = [&] {
        QElapsedTimer ft;
        ft.start();
        QImage target = picture;
        {
            QPainter p(&target);
            p.setPen(QPen(Qt::red, 1));
            p.drawPolyline(line1.data(), int(line1.size()));
            p.drawPolyline(line2.data(), int(line2.size()));
        }
        floor.push_back(double(ft.nsecsElapsed()) / 1e6);
    };

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> xD(20.f, 1180.f), yD(20.f, 680.f);
    QElapsedTimer t;
    std::vector<double> hover;
    for (int i = 0; i < moves; ++i) {
        const QPointF at(xD(rng), yD(rng));
        t.start();
        sendMove(w, at, Qt::NoButton);
        hover.push_back(double(t.nsecsElapsed()) / 1e6);
        timeFloor();
    }

    // Drag waypoint 10000 (current) about the middle of the window.
    selectionCount = 1;
    selection[1] = 10000;
    tripWaypoints[10000].lon = w.screenToGeo(600, 350).lon;
    tripWaypoints[10000].lat = w.screenToGeo(600, 350).lat;
    sendMove(w, QPointF(600, 350), Qt::NoButton);
    sendButton(w, QEvent::MouseButtonPress, QPointF(600, 350));
    if (wpDragActive == 0) {
        std::fprintf(stderr, "the drag did not start\n");
        return 1;
    }
    std::uniform_real_distribution<float> dx(300.f, 900.f), dy(200.f, 500.f);
    std::vector<double> drag;
    for (int i = 0; i < moves; ++i) {
        const QPointF at(dx(rng), dy(rng));
        t.start();
        sendMove(w, at, Qt::LeftButton);
        drag.push_back(double(t.nsecsElapsed()) / 1e6);
        timeFloor();
    }
    sendButton(w, QEvent::MouseButtonRelease, QPointF(600, 350));

    const double h = crvbench::median(hover), d = crvbench::median(drag), f = std::max(1e-6, crvbench::median(floor));
    std::printf("hover move: %.3f ms (median of %d moves)\n", h, moves);
    std::printf("drag move: %.3f ms\n", d);
    std::printf("floor (picture copy and two 200-point polylines): %.3f ms\n", f);
    std::printf("hover / floor: %.2f\ndrag / floor: %.2f\n", h / f, d / f);
    const double ratio = std::max(h, d) / f;
    std::printf("ratio: %.2f\n", ratio);
    return ratio <= 2.0 ? 0 : 1;
}
