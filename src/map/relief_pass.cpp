// The relief pass of the topographic flat map: six bands from dark to pale
// blue beneath the land, painted from the relief grid; the user ends it
// early with Escape.
#include "map/flat_renderer.h"

#include "core/strings.h"
#include "map/relief_raster.h"

namespace crv {

void drawReliefBands(const FlatDrawState& st, const MapData& data)
{
    const MapDrawInput& in = *st.input;
    if (in.showStatus)
        in.showStatus(resText(1210) + resText(3907));
    const ReliefView view{st.target->width(), st.target->height(), st.centralMeridian, st.proj, st.window};
    bool complete = false;
    // A printed page is painted once; the screen's picture is kept for the
    // next redraw of the same view.
    const QImage picture = data.relief.picture(view, in.escapePressed, complete, !st.toPrinter);
    st.target->image(QPoint(0, 0), picture);
}

}  // namespace crv
