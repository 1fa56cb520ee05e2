// The frame of the flat base map: colours, view normalisation, thinning step,
// sea, visible window and the order of the passes.
#include "map/flat_renderer.h"

#include "map/visible_box.h"

#include <algorithm>
#include <cmath>

namespace crv {

int thinningStep(int32_t scale, bool toPrinter, float plotOn, float plotFactor, int cap)
{
    if (scale < 1)
        return 1;
    // Computed wide, so that small scales (S = 1 gives 50000) cap instead of
    // overflowing.
    int64_t step = roundEven(50000.0 / double(scale));
    if (toPrinter && plotOn == 0.f)
        step *= 2;
    if (step > cap)
        step = cap;
    if (toPrinter && step > 1 && plotOn == 1.0f)
        step = int64_t(std::floor(float(step) * plotFactor));
    if (step < 1)
        step = 1;
    return int(step);
}

int thinningStep(int32_t scale, const DrawTarget& target, int cap)
{
    return thinningStep(scale, target.toPrinter(), target.plotPrinting ? 1.0f : 0.f, target.plotFactor, cap);
}

BaseMapResult drawFlatBaseMap(DrawSurface& target, const MapData& data, const MapDrawInput& in)
{
    BaseMapResult out;
    MapView& view = out.view;
    view = in.view;
    FlatDrawState st;
    st.target = &target;
    st.input = &in;
    st.colours = {in.style.landColor & 0xFFFFFF, in.style.seaColor & 0xFFFFFF, in.style.coastColor & 0xFFFFFF};

    const int w = target.width();
    const int h = target.height();
    const float topOffset = in.target.topOffset;
    if (view.scale < 1)
        view.scale = 1;
    snapCentralMeridian(view);
    // A page shows the window's view grown by its page factor, so its
    // ceiling grows with it.
    const double grown = double(flatZoomCeiling) * std::max(1.0, double(in.target.pageFactor));
    const int32_t ceiling = in.target.isPage() ? int32_t(std::min(grown, 1.0e8)) : flatZoomCeiling;
    normalizeFlatView(view, w, h, topOffset, ceiling);
    if (in.layers.relief && view.scale < 10000)
        st.colours.water = topoWaterColour;

    st.toPrinter = in.target.toPrinter();
    st.thinStep = thinningStep(view.scale, in.target, 45);
    st.centralMeridian = view.centralMeridian;
    st.scale = view.scale;
    st.proj = FlatProjection::of(view);

    // Beyond the picture the back colour shows (not on a page).
    if (!in.target.isPage())
        target.fillRect(QRect(0, 0, w, h), in.style.backColor);
    int64_t seaW = std::min<int64_t>(2 * int64_t(view.scale), w);
    int64_t seaH = std::min<int64_t>(view.scale, h);
    int seaTop = std::max(0, int(view.offsetY));
    target.fillRect(QRect(std::max(0, view.offsetX), seaTop, int(seaW), int(std::min<int64_t>(seaH, h - seaTop))),
                    st.colours.water);

    st.window = computeVisibleBox(view, w, h, topOffset);
    out.window = st.window;
    out.colours = st.colours;

    target.setPen(Pen{st.colours.coast, 1, LineStyle::Solid, RasterMode::Copy});
    bool reliefWanted = in.layers.relief &&
                        ((!st.toPrinter && view.scale < 10000) || (st.toPrinter && view.scale < 70000));
    if (reliefWanted)
        drawReliefBands(st, data);
    drawCoastAndLand(st, data);
    drawInnerWaters(st, data);
    target.setPen(Pen{});
    return out;
}

}  // namespace crv
