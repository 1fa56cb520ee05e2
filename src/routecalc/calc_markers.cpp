#include "routecalc/calc_markers.h"

namespace crv {

CalcMarkers& calcMarkers()
{
    static CalcMarkers markers;
    return markers;
}

}  // namespace crv
