// The land and coast pass and the inner-water pass of the flat base map:
// polygons built from runs of the open point files, clamped to just outside
// the window, split where they cross the map's outer meridian into the land
// polygon and a far-side polygon, filled, and their shore runs outlined.
#include "map/flat_renderer.h"

#include "map/map_window_test.h"

#include <QPoint>
#include <cmath>
#include <vector>

namespace crv {

namespace {

constexpr float seamDegrees = 164.f;

inline int rnd(float v)
{
    return int(std::lrint(v));
}

// Builds and draws the parts of one index, reused across parts and calls.
class OutlineBuilder {
public:
    OutlineBuilder(const FlatDrawState& st) : st_(st), w_(st.target->width()), h_(st.target->height())
    {
        poly_.reserve(4096);
        far_.reserve(1024);
    }

    // One part; returns whether any run had a negative first point (island).
    void drawPart(const CoastIndexPart& part, const PointFile& file, bool lakes)
    {
        poly_.clear();
        far_.clear();
        for (auto& r : runs_)
            r.clear();
        usedRuns_ = 0;
        wrapped_ = false;
        p_ = 0;
        bool island = false;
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
            std::vector<QPoint>* shore = nullptr;
            if (!cut) {
                if (usedRuns_ == runs_.size())
                    runs_.emplace_back();
                shore = &runs_[usedRuns_++];
            }
            for (int64_t k = 0; k <= last - first; k += step) {
                addPoint(pts[k]);
                if (shore && !poly_.empty())
                    shore->push_back(poly_.back());
            }
        }
        uint32_t fill = lakes ? (island ? st_.landColour : st_.waterColour) : st_.landColour;
        DrawSurface& t = *st_.target;
        t.setPen(Pen{fill, 1, LineStyle::Solid, RasterMode::Copy});
        if (!poly_.empty())
            t.polygon(poly_.data(), int(poly_.size()), fill);
        if (far_.size() > 1)
            t.polygon(far_.data(), int(far_.size()), fill);
        t.setPen(Pen{st_.coastColour, 1, LineStyle::Solid, RasterMode::Copy});
        for (size_t i = 0; i < usedRuns_; ++i)
            t.polyline(runs_[i].data(), int(runs_[i].size()));
    }

private:
    int edgeX(float v) const
    {
        float sign = v > 0 ? 1.f : (v < 0 ? -1.f : 0.f);
        return rnd(st_.proj.meridianX - sign * float(st_.scale));
    }

    void addPoint(const GeoPoint& g)
    {
        const VisibleBox& win = st_.window;
        int y = g.lat < win.bottomLat ? h_ : (g.lat > win.topLat ? -1 : rnd(st_.proj.y(g.lat)));
        float d = relativeLon(g.lon, st_.centralMeridian);
        poly_.push_back(QPoint(0, y));
        if (d < win.rightLon) {
            if (p_ > seamDegrees && d < -seamDegrees) {
                poly_.back().setX(-1);
                d = p_;  // jumped across the map edge: stays on the side it came from
            } else {
                poly_.back().setX(w_);
            }
        } else if (d > win.leftLon) {
            if (d > seamDegrees && p_ < -seamDegrees) {
                poly_.back().setX(w_);
                d = p_;
            } else {
                poly_.back().setX(-1);
            }
        } else {
            bool crossing = (d > seamDegrees && p_ < -seamDegrees) || (p_ > seamDegrees && d < -seamDegrees);
            if (crossing && !wrapped_) {
                wrapped_ = true;
                poly_.back().setX(edgeX(p_));
                far_.push_back(QPoint(edgeX(d), y));
                poly_.push_back(QPoint(0, y));
            } else if (crossing && wrapped_) {
                wrapped_ = false;
                far_.push_back(QPoint(edgeX(p_), y));
                poly_.back().setX(edgeX(d));
                poly_.push_back(QPoint(0, y));
            }
            int x = rnd(st_.proj.x(d));
            if (wrapped_) {
                far_.push_back(QPoint(x, y));
                poly_.pop_back();
            } else {
                poly_.back().setX(x);
            }
        }
        p_ = d;
    }

    const FlatDrawState& st_;
    int w_, h_;
    std::vector<QPoint> poly_;
    std::vector<QPoint> far_;
    std::vector<std::vector<QPoint>> runs_;
    size_t usedRuns_ = 0;
    bool wrapped_ = false;
    float p_ = 0;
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
