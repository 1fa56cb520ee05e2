/*
 * Hands callers a reference to the CalcMarkers record held through programWideRecord.
 */
#include "routecalc/calc_markers.h"

#include "core/program_wide.h"

namespace crv {

CalcMarkers& calcMarkers() { return programWideRecord<CalcMarkers>(); }

}  // namespace crv
