// The relief pass of the topographic flat map: six bands of small dots from
// dark to pale blue beneath the land, thinned and sized by scale; the user
// ends it early with Escape.
#include "map/flat_renderer.h"

#include "core/strings.h"
#include "map/map_window_test.h"

#include <QPointF>
#include <cmath>
#include <vector>

namespace crv {

const uint32_t reliefBandColours[6] = {0xE09801, 0xFCAA01, 0xFEBB30, 0xFECA5C, 0xFED37A, 0xFEE1A7};

ReliefDots reliefDots(int32_t s)
{
    if (s < 700)
        return {6, 2};
    if (s < 850)
        return {5, 2};
    if (s < 1050)
        return {4, 2};
    if (s < 1370)
        return {3, 2};
    if (s < 2100)
        return {2, 2};
    if (s < 6000)
        return {1, 3};
    if (s < 8000)
        return {1, 4};
    if (s < 10000)
        return {1, 5};
    return {1, int(std::nearbyint(double(s) / 1200.0 + 6.0))};
}

void drawReliefBands(const FlatDrawState& st, const MapData& data, MapState& state)
{
    if (state.setStatusText)
        state.setStatusText(resText(1210) + QStringLiteral(" ... (press ESC)"));
    const ReliefDots dots = reliefDots(st.scale);
    const int radius = int(std::nearbyint(dots.width / 2.0));
    const VisibleBox& win = st.window;
    std::vector<QPointF> pts;
    const size_t last = std::min<size_t>(data.relief.size(), 288);
    for (size_t r = 1; r < last; ++r) {
        const ReliefRecord& rec = data.relief[r];
        if (!boxVisible(rec.lon1, rec.lat1, rec.lon2, rec.lat2, st.centralMeridian, win))
            continue;
        for (int b = 5; b >= 0; --b) {
            const StoredPointList& band = rec.bands[size_t(b)];
            if (band.count < 0)
                continue;
            pts.clear();
            for (int64_t i = 1; i <= band.count; i += dots.stride) {
                if (!band.points.has(i))
                    break;
                const GeoPoint& g = band.points.at(i);
                float d = relativeLon(g.lon, st.centralMeridian);
                if (!pointVisible(d, g.lat, win))
                    continue;
                pts.push_back(QPointF(st.proj.x(d), st.proj.y(g.lat)));
            }
            uint32_t colour = reliefBandColours[b];
            if (st.toPrinter) {
                st.target->setPen(Pen{colour, 1, LineStyle::Solid, RasterMode::Copy});
                for (const QPointF& p : pts)
                    st.target->circle(p, float(radius), true, colour);
            } else {
                st.target->dots(pts.data(), int(pts.size()), dots.width, colour);
            }
        }
        if (state.escapePressed && state.escapePressed())
            break;
    }
}

}  // namespace crv
