/*
 * Encodes the calculation window's delivered layouts in memory, then hands the bytes to
 * writeOutputFile.
 */
#include "calc_layouts.h"

#include "output.h"
#include "routecalc/calc_window_layouts.h"

namespace mkdata {

void writeCalcLayoutsFile(const QString& outDir)
{
    writeOutputFile(outDir, QStringLiteral("fBerSets.fil"), crv::encodeCalcLayouts(crv::deliveredCalcLayouts()));
}

}  // namespace mkdata
