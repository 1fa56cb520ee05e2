// The land and coast pass and the inner-water pass of the flat base map:
// polygons built from runs of the open point files, clamped to just outside
// the window, split where they cross the map's outer meridian into the land
// polygon and a far-side polygon, filled, and their shore runs outlined.
#include "map/flat_renderer.h"

#include "map/map_window_test.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <vector>

namespace crv {

namespace {

inline int rnd(float v)
{
    return int(std::lrint(v));
}

// Builds and draws the parts of one index, reused across parts and calls.
//
// A part's points are taken as longitudes relative to the central meridian
// and unwrapped along the outline (no step longer than half the world), so a
// part that runs across the map's outer meridian stays one piece. The piece
// is then drawn once for every copy of the world picture (shifted by a whole
// world width) that meets the window: the portion beyond the outer meridian
// appears at the opposite side of the map, closed along the map edge by the
// window's clipping. Points far outside the window are pinned just beyond
// its edges, which keeps the coordinates small at every zoom.
class OutlineBuilder {
public:
    OutlineBuilder(const FlatDrawState& st) : st_(st), w_(st.target->width()), h_(st.target->height())
    {
        ring_.reserve(4096);
        poly_.reserve(4096);
    }

    void drawPart(const CoastIndexPart& part, const PointFile& file, bool lakes)
    {
        ring_.clear();
        shoreRuns_.clear();
        bool island = false;
        bool havePrev = false;
        float prev = 0;
        const int n = part.firstPoints.count();
        for (int j = 0; j < n; ++j) {
            int64_t first = part.firstPoints.items[size_t(j)];
            int64_t last = part.lastPoints.items[size_t(j)];
            bool cut = part.cutFlags.items[size_t(j)] != 0;
            if (lakes && first < 0) {
                island = true;
                first = -first;
            }
            if (last <= first)
                continue;
            const GeoPoint* pts = file.run(first, last);
            if (!pts)
                continue;  // outside the file: nothing is read
            int step = cut ? 1 : st_.thinStep;
            size_t runStart = ring_.size();
            auto take = [&](int64_t k) {
                // A point no map can show (not a number, beyond any turn)
                // is left out.
                if (!std::isfinite(pts[k].lon) || !std::isfinite(pts[k].lat) || std::fabs(pts[k].lon) > 1e6f)
                    return;
                float d = relativeLon(pts[k].lon, st_.centralMeridian);
                if (havePrev) {
                    float diff = d - prev;
                    if (std::fabs(diff) > 180.f)
                        d -= 360.f * std::nearbyint(diff / 360.f);
                }
                ring_.push_back({d, std::clamp(pts[k].lat, -1000.f, 1000.f)});
                prev = d;
                havePrev = true;
            };
            int64_t k = 0;
            for (; k <= last - first; k += step)
                take(k);
            // A thinned run still ends at its last point, so that the coast
            // line meets the next run and a ring cut at a cell border keeps
            // its shape.
            if (k - step != last - first)
                take(last - first);
            if (!cut)
                shoreRuns_.push_back({runStart, ring_.size()});
        }
        if (ring_.empty())
            return;
        float lo = ring_.front().lon, hi = lo;
        float south = ring_.front().lat, north = south;
        for (const GeoPoint& g : ring_) {
            lo = std::min(lo, g.lon);
            hi = std::max(hi, g.lon);
            south = std::min(south, g.lat);
            north = std::max(north, g.lat);
        }
        const VisibleBox& win = st_.window;
        if (north < win.bottomLat || south > win.topLat)
            return;
        uint32_t fill = lakes ? (island ? st_.landColour : st_.waterColour) : st_.landColour;
        DrawSurface& t = *st_.target;
        for (float shift : {0.f, 360.f, -360.f, 720.f, -720.f}) {
            if (hi + shift < win.rightLon || lo + shift > win.leftLon)
                continue;
            project(shift, 0, ring_.size());
            t.setPen(Pen{fill, 1, LineStyle::Solid, RasterMode::Copy});
            t.polygon(poly_.data(), int(poly_.size()), fill);
            t.setPen(Pen{st_.coastColour, 1, LineStyle::Solid, RasterMode::Copy});
            for (const auto& run : shoreRuns_) {
                project(shift, run.first, run.second);
                t.polyline(poly_.data(), int(poly_.size()));
            }
        }
    }

private:
    void project(float shift, size_t from, size_t to)
    {
        poly_.clear();
        const float xMin = -2.f, xMax = float(w_) + 1.f, yMin = -2.f, yMax = float(h_) + 1.f;
        for (size_t i = from; i < to; ++i) {
            const GeoPoint& g = ring_[i];
            float x = std::clamp(st_.proj.x(g.lon + shift), xMin, xMax);
            float y = std::clamp(st_.proj.y(g.lat), yMin, yMax);
            poly_.push_back(QPoint(rnd(x), rnd(y)));
        }
    }

    const FlatDrawState& st_;
    int w_, h_;
    std::vector<GeoPoint> ring_;  // unwrapped relative longitude, latitude
    std::vector<std::pair<size_t, size_t>> shoreRuns_;
    std::vector<QPoint> poly_;
};

void drawIndex(const FlatDrawState& st, const std::vector<CoastIndexRecord>& index, const PointFile& file, bool lakes)
{
    OutlineBuilder builder(st);
    for (const CoastIndexRecord& rec : index) {
        if (!boxVisible(rec.lon1, rec.lat1, rec.lon2, rec.lat2, st.centralMeridian, st.window))
            continue;
        const auto& parts = rec.parts;
        // Parts are used from index 1.
        for (int32_t k = std::max<int32_t>(1, parts.lowerBound); k <= parts.upperBound(); ++k) {
            const CoastIndexPart& part = parts.at(k);
            if (part.firstPoints.count() == 0)
                continue;
            if (lakes) {
                int64_t first = part.firstPoints.items.front();
                int64_t span = int64_t(part.lastPoints.items.back()) - (first < 0 ? -first : first);
                if (!innerWaterPartShown(span, st.scale))
                    continue;
            }
            builder.drawPart(part, file, lakes);
        }
    }
}

}  // namespace

bool innerWaterPartShown(int64_t span, int32_t scale)
{
    if (scale >= 5500)
        return true;
    if (scale < 1600)
        return span > 600;
    return span > 300;
}

void drawCoastAndLand(const FlatDrawState& st, const MapData& data)
{
    drawIndex(st, data.coastIndex, data.coastPoints, false);
}

void drawInnerWaters(const FlatDrawState& st, const MapData& data)
{
    drawIndex(st, data.lakeIndex, data.lakePoints, true);
}

}  // namespace crv
