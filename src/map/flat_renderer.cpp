// The frame of the flat base map: colours, view normalisation, thinning step,
// sea, visible window and the order of the passes.
#include "map/flat_renderer.h"

#include "core/settings_state.h"
#include "map/map_window_test.h"

#include <algorithm>
#include <cmath>

namespace crv {

int thinningStep(int32_t scale, bool toPrinter, float plotPrintOn, float plotScale, int cap)
{
    if (scale < 1)
        return 1;
    // Computed wide, so that small scales (S = 1 gives 50000) cap instead of
    // overflowing.
    int64_t step = roundEven(50000.0 / double(scale));
    if (toPrinter && plotPrintOn == 0.f)
        step *= 2;
    if (step > cap)
        step = cap;
    if (toPrinter && step > 1 && plotPrintOn == 1.0f)
        step = int64_t(std::floor(float(step) * plotScale));
    if (step < 1)
        step = 1;
    return int(step);
}

namespace {

uint32_t resolve(int32_t& colour, uint32_t styleValue)
{
    if (colour == styleColour)
        colour = int32_t(styleValue);
    return uint32_t(colour) & 0xFFFFFF;
}

}  // namespace

void drawFlatBaseMap(DrawSurface& target, const MapData& data, MapState& state, MapView& view, int32_t& landColour,
                     int32_t& waterColour, int32_t& coastColour, float topOffset)
{
    BusyGuard busy(state.drawBusy);
    FlatDrawState st;
    st.target = &target;
    st.landColour = resolve(landColour, screenMapStyle.landColor);
    st.coastColour = resolve(coastColour, screenMapStyle.coastColor);
    st.waterColour = resolve(waterColour, screenMapStyle.seaColor);

    const int w = target.width();
    const int h = target.height();
    if (view.scale < 1)
        view.scale = 1;
    snapCentralMeridian(view);
    normalizeFlatView(view, w, h, topOffset);
    if (state.layers.relief && view.scale < 10000) {
        waterColour = int32_t(topoWaterColour);
        st.waterColour = topoWaterColour;
    }

    st.toPrinter = target.isPrinter() && printerReady != 0;
    st.thinStep = thinningStep(view.scale, st.toPrinter, plotPrintOn, plotScale, 45);
    st.centralMeridian = view.centralMeridian;
    st.scale = view.scale;
    st.proj = FlatProjection::of(view);

    // Beyond the picture the back colour shows (screen only).
    if (!target.isPrinter())
        target.fillRect(QRect(0, 0, w, h), screenMapStyle.backColor);
    int64_t seaW = std::min<int64_t>(2 * int64_t(view.scale), w);
    int64_t seaH = std::min<int64_t>(view.scale, h);
    int seaTop = std::max(0, int(view.offsetY));
    target.fillRect(QRect(std::max(0, view.offsetX), seaTop, int(seaW), int(std::min<int64_t>(seaH, h - seaTop))),
                    st.waterColour);

    st.window = computeVisibleBox(view, w, h, topOffset);
    state.visibleBox = st.window;
    state.labels.clear();

    target.setPen(Pen{st.coastColour, 1, LineStyle::Solid, RasterMode::Copy});
    bool reliefWanted = state.layers.relief &&
                        ((!st.toPrinter && view.scale < 10000) || (st.toPrinter && view.scale < 70000));
    if (reliefWanted)
        drawReliefBands(st, data, state);
    drawCoastAndLand(st, data);
    drawInnerWaters(st, data);
    target.setPen(Pen{});
}

}  // namespace crv
