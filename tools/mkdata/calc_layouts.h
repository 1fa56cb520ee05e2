// The two layouts of the calculation window (fBerSets.fil).
#pragma once

#include <QString>

namespace mkdata {

// Writes fBerSets.fil into `outDir`: the full layout, then the compact one.
void writeCalcLayoutsFile(const QString& outDir);

}  // namespace mkdata
