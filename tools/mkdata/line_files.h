// Rivers (wr4ex) and national borders (wbex) from the binned GSHHG lines.
#pragma once

#include "gshhg_bins.h"

#include <QString>

namespace mkdata {

struct LineStats {
    int features = 0, parts = 0, points = 0;
};

// The class the map draws a river line of this source level in (1 the
// largest rivers to 5 the least), 0 for a level the map leaves out.
int riverClass(int level);

LineStats writeRiverFile(const BinnedFile& rivers, const QString& outDir);
LineStats writeBorderFile(const BinnedFile& borders, const QString& outDir);

}  // namespace mkdata
