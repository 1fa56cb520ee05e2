// The overview map's world picture (litmap.bmp), drawn from the generated
// outline files.
#pragma once

#include <QString>

namespace mkdata {

void writeLitmapPicture(const QString& outDir);

}  // namespace mkdata
