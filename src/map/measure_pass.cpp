// Drawing the measuring band on the flat map and on the globe.
#include "map/measure_pass.h"

#include "map/draw_surface.h"
#include "map/map_draw_input.h"
#include "map/map_projection.h"

#include <cmath>

namespace crv {

std::vector<ScreenRun> flatBandRuns(const MapView& view, std::span<const GeoPoint> track)
{
    std::vector<ScreenRun> runs;
    const double s = view.scale;
    // Pixels per degree: 360 degrees span 2s pixels. With s = 360 and no offset, k is 2 and x0 is
    // 360, so a point 90 degrees west of the central meridian lands at x = 180.
    const double k = s / 180.0;
    const double x0 = s + view.offsetX;
    const double y0 = s / 2.0 + view.offsetY;
    ScreenRun run;
    double previousDl = 0;
    for (const GeoPoint& g : track) {
        double dl = double(g.lon) - view.centralMeridian;
        // Brings the difference back to the -180..180 range the map covers: longitude 170 with the
        // meridian at -30 gives 200, which becomes -160.
        if (dl > 180)
            dl -= 360;
        else if (dl < -180)
            dl += 360;
        QPoint p(roundEven(x0 - k * dl), roundEven(y0 - k * g.lat));
        // A step wider than s, half the map, is taken as a wrap. With s = 360, going from 179 to
        // -179 degrees moves x from 2 to 718, and 716 exceeds 360.
        if (!run.empty() && std::abs(double(p.x()) - run.back().x()) > s) {
            // Across the side edge: this piece ends at the edge it leaves,
            // the next starts at the opposite edge, both at the same height.
            const QPoint& last = run.back();
            const int y = std::max(p.y(), last.y());
            // West is positive and lies to the left, so a positive sign gives the left edge x0 - s
            // and a negative one the right edge x0 + s.
            const double sideLeft = previousDl > 0 ? 1.0 : (previousDl < 0 ? -1.0 : 0.0);
            const double sideNew = dl > 0 ? 1.0 : (dl < 0 ? -1.0 : 0.0);
            run.emplace_back(roundEven(x0 - sideLeft * s), y);
            runs.push_back(std::move(run));
            run = ScreenRun{};
            run.emplace_back(roundEven(x0 - sideNew * s), y);
        } else {
            run.push_back(p);
        }
        previousDl = dl;
    }
    if (run.size() > 1)
        runs.push_back(std::move(run));
    return runs;
}

std::vector<ScreenRun> globeBandRuns(const MapView& view, std::span<const GeoPoint> track)
{
    std::vector<ScreenRun> runs;
    ScreenRun run;
    for (const GeoPoint& g : track) {
        // A depth of zero or less ends the current run, so a track that disappears and returns
        // gives two runs with no line joining them.
        if (globeDepth(view, g.lon, g.lat) <= 0) {
            if (run.size() > 1)
                runs.push_back(std::move(run));
            // Drops a lone point that was not stored, and gives the vector a known empty state
            // after the move.
            run = ScreenRun{};
            continue;
        }
        ScreenPoint p = globeGeoToScreen(view, g.lon, g.lat, true);
        run.emplace_back(roundEven(p.x), roundEven(p.y));
    }
    if (run.size() > 1)
        runs.push_back(std::move(run));
    return runs;
}

void drawMeasureBand(DrawSurface& surface, const MapDrawInput& in, bool globe)
{
    const std::span<const GeoPoint> band = in.scene.measureBand;
    if (band.size() < 2)
        return;
    const std::vector<ScreenRun> runs = globe ? globeBandRuns(in.view, band) : flatBandRuns(in.view, band);
    surface.setPen(Pen{0, 1, LineStyle::Solid, RasterMode::Copy});
    for (const ScreenRun& r : runs)
        surface.polyline(r.data(), int(r.size()));
    // Puts the default pen back so that later drawing does not inherit the band's.
    surface.setPen(Pen{});
}

}  // namespace crv
