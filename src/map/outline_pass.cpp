// The land and coast pass and the inner-water pass of the flat base map:
// polygons built from runs of the open point files, pinned just outside the
// window, drawn on both sides of the map's outer meridian where they cross
// it, filled, and their shore runs outlined.
#include "map/flat_renderer.h"

#include "map/visible_box.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace crv {

namespace {

// The fewest pieces a thinned run of the outline is drawn in.
constexpr int64_t kShortRunSegments = 4;

// To the nearest whole pixel, halves to even (the processor's rounding).
inline int rnd(float v)
{
#if defined(__SSE__)
    return _mm_cvt_ss2si(_mm_set_ss(v));
#else
    return int(std::lrint(v));
#endif
}

inline bool usable(const GeoPoint& g)
{
    return std::isfinite(g.lon) && std::isfinite(g.lat) && std::fabs(g.lon) <= 1e6f;
}

// Where a part lies against the window, from its extent taken at load:
// outside, no larger than a pixel (a speck), or to be drawn in the copies of
// the world picture (shifted by whole turns) that meet the window.
struct PartFit {
    enum Kind { Outside, Speck, Draw } kind = Outside;
    QPointF speck;
    float shifts[3] = {0, 0, 0};
    int shiftCount = 0;
};

PartFit fitPart(const FlatDrawState& st, const PartBox& b)
{
    PartFit fit;
    const VisibleBox& win = st.window;
    if (b.empty || b.latMax < win.bottomLat || b.latMin > win.topLat)
        return fit;
    const float rel = relativeLon(b.lon0, st.centralMeridian);
    const float lo = rel + b.dMin, hi = rel + b.dMax;
    for (float shift : {0.f, 360.f, -360.f})
        if (hi + shift >= win.rightLon && lo + shift <= win.leftLon)
            fit.shifts[fit.shiftCount++] = shift;
    if (fit.shiftCount == 0)
        return fit;
    const float ppd = st.proj.pxPerDegree;
    if ((hi - lo) * ppd < 1.f && (b.latMax - b.latMin) * ppd < 1.f) {
        fit.kind = PartFit::Speck;
        fit.speck = QPointF(rnd(st.proj.x((lo + hi) / 2 + fit.shifts[0])), rnd(st.proj.y((b.latMin + b.latMax) / 2)));
        return fit;
    }
    fit.kind = PartFit::Draw;
    return fit;
}

// Builds and draws the parts of one index, reusing its buffers.
//
// A part's points are taken as longitudes relative to the central meridian
// and unwrapped along the outline (no step longer than half the world), so a
// part that runs across the map's outer meridian stays one piece; it is
// drawn once for every copy of the world picture that meets the window, and
// the portion beyond the outer meridian so appears at the opposite side of
// the map, closed along the map edge by the window's clipping. Points far
// outside the window are pinned just beyond its edges, which keeps the
// coordinates small at every zoom; consecutive points on the same pixel are
// drawn once.
class OutlineBuilder {
public:
    explicit OutlineBuilder(const FlatDrawState& st)
        : st_(st), xMax_(float(st.target->width()) + 1.f), yMax_(float(st.target->height()) + 1.f)
    {
        poly_.reserve(4096);
    }

    void drawPart(const CoastIndexPart& part, const PointFile& file, bool lakes, const PartBox& box,
                  const PartFit& fit)
    {
        const uint32_t fill = lakes ? (box.island ? st_.colours.land : st_.colours.water) : st_.colours.land;
        const float base = relativeLon(box.lon0, st_.centralMeridian) - box.lon0;
        DrawSurface& t = *st_.target;
        for (int s = 0; s < fit.shiftCount; ++s) {
            build(part, file, lakes, base + fit.shifts[s]);
            if (poly_.empty())
                continue;
            if (poly_.size() == 1) {
                addSpeck(QPointF(poly_.front()), shoreRuns_.empty() ? fill : st_.colours.coast);
                continue;
            }
            t.setPen(Pen{fill, 1, LineStyle::Solid, RasterMode::Copy});
            t.polygon(poly_.data(), int(poly_.size()), fill);
            t.setPen(Pen{st_.colours.coast, 1, LineStyle::Solid, RasterMode::Copy});
            for (const auto& [from, to] : shoreRuns_)
                t.polyline(poly_.data() + from, int(to - from));
        }
    }

    void addSpeck(QPointF p, uint32_t colour) { specks_[colour].push_back(p); }

    // Draws the specks collected since the last call.
    void flushSpecks()
    {
        for (auto& [colour, points] : specks_)
            if (!points.empty()) {
                st_.target->dots(points.data(), int(points.size()), 1, colour);
                points.clear();
            }
    }

private:
    // The part's projected outline into poly_, its shore runs as ranges of it.
    // `offset` turns a stored longitude into the unwrapped relative one.
    void build(const CoastIndexPart& part, const PointFile& file, bool lakes, float offset)
    {
        poly_.clear();
        shoreRuns_.clear();
        const FlatProjection& pr = st_.proj;
        bool havePrev = false;
        float prev = 0;
        const int n = part.firstPoints.count();
        for (int j = 0; j < n; ++j) {
            int64_t first = part.firstPoints.items[size_t(j)];
            int64_t last = part.lastPoints.items[size_t(j)];
            const bool cut = part.cutFlags.items[size_t(j)] != 0;
            if (lakes && first < 0)
                first = -first;
            if (last <= first)
                continue;
            const GeoPoint* pts = file.run(first, last);
            if (!pts)
                continue;  // outside the file: nothing is read
            // A short run keeps a few points whatever the thinning: a small
            // island (or its piece cut at a cell border) thinned to its two
            // ends would show as a straight line, along the border where
            // it was cut.
            const int64_t step = cut ? 1 : std::clamp<int64_t>((last - first) / kShortRunSegments, 1, st_.thinStep);
            size_t runStart = poly_.size();
            bool runFirst = true;
            auto take = [&](int64_t k) {
                const GeoPoint& g = pts[k];
                if (!usable(g))
                    return;
                float d = g.lon + offset;
                if (havePrev) {
                    float diff = d - prev;
                    if (std::fabs(diff) > 180.f)
                        d -= 360.f * std::nearbyint(diff / 360.f);
                }
                prev = d;
                havePrev = true;
                QPoint q(rnd(std::clamp(pr.x(d), -2.f, xMax_)), rnd(std::clamp(pr.y(g.lat), -2.f, yMax_)));
                if (!poly_.empty() && poly_.back() == q) {
                    if (runFirst && !cut)
                        runStart = poly_.size() - 1;  // the run starts on the pixel before
                } else {
                    poly_.push_back(q);
                }
                runFirst = false;
            };
            int64_t k = 0;
            for (; k <= last - first; k += step)
                take(k);
            // A thinned run still ends at its last point, so that the coast
            // line meets the next run and a ring cut at a cell border keeps
            // its shape.
            if (k - step != last - first)
                take(last - first);
            if (!cut && poly_.size() > runStart + 1)
                shoreRuns_.push_back({runStart, poly_.size()});
        }
    }

    const FlatDrawState& st_;
    float xMax_, yMax_;
    std::vector<QPoint> poly_;
    std::vector<std::pair<size_t, size_t>> shoreRuns_;
    std::map<uint32_t, std::vector<QPointF>> specks_;
};

void drawIndex(const FlatDrawState& st, const std::vector<CoastIndexRecord>& index,
               const std::vector<std::vector<PartBox>>& boxes, const PointFile& file, bool lakes)
{
    OutlineBuilder builder(st);
    for (size_t r = 0; r < index.size() && r < boxes.size(); ++r) {
        const CoastIndexRecord& rec = index[r];
        if (!boxVisible(rec.lon1, rec.lat1, rec.lon2, rec.lat2, st.centralMeridian, st.window))
            continue;
        const auto& parts = rec.parts;
        if (boxes[r].size() != size_t(parts.count()))
            continue;
        // Parts are used from index 1.
        for (int32_t k = std::max<int32_t>(1, parts.lowerBound); k <= parts.upperBound(); ++k) {
            const CoastIndexPart& part = parts.at(k);
            if (part.firstPoints.count() == 0)
                continue;
            if (lakes && !innerWaterPartShown(innerWaterSpan(part), st.scale))
                continue;
            const PartBox& box = boxes[r][size_t(k - parts.lowerBound)];
            PartFit fit = fitPart(st, box);
            if (fit.kind == PartFit::Outside)
                continue;
            if (fit.kind == PartFit::Speck) {
                uint32_t fill = lakes ? (box.island ? st.colours.land : st.colours.water) : st.colours.land;
                builder.addSpeck(fit.speck, box.hasShore ? st.colours.coast : fill);
                continue;
            }
            builder.drawPart(part, file, lakes, box, fit);
        }
    }
    builder.flushSpecks();
}

}  // namespace

int64_t innerWaterSpan(const CoastIndexPart& part)
{
    if (part.firstPoints.items.empty() || part.lastPoints.items.empty())
        return 0;
    const int64_t first = part.firstPoints.items.front();
    return int64_t(part.lastPoints.items.back()) - (first < 0 ? -first : first);
}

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
    drawIndex(st, data.coastIndex, data.coastBoxes, data.coastPoints, false);
}

void drawInnerWaters(const FlatDrawState& st, const MapData& data)
{
    drawIndex(st, data.lakeIndex, data.lakeBoxes, data.lakePoints, true);
}

}  // namespace crv
