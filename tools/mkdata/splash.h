// The splash and about-box picture (bm.jpg), drawn from the globe coast list.
#pragma once

#include <QString>

namespace mkdata {

void writeSplashPicture(const QString& outDir);

}  // namespace mkdata
