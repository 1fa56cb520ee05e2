// Rivers (wr4ex) and national borders (wbex) from the binned GSHHG lines.
#pragma once

#include "gshhg_bins.h"

#include <QString>

namespace mkdata {

struct LineStats {
    int features = 0, parts = 0, points = 0;
};

LineStats writeRiverFile(const BinnedFile& rivers, const QString& outDir);
LineStats writeBorderFile(const BinnedFile& borders, const QString& outDir);

}  // namespace mkdata
