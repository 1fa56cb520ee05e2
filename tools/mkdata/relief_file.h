// Relief bands (wrc5ex) from the ETOPO5 grid.
#pragma once

#include <QString>

namespace mkdata {

struct ReliefStats {
    int points = 0;
    int bandPoints[6] = {};
    int hiddenCell = 0;  // the cell stored as record 0, which is never drawn
};

ReliefStats writeReliefFile(const QString& etopoPath, const QString& outDir);

}  // namespace mkdata
