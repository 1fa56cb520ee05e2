// The start-up picture `\files\bm.jpg` of the program folder, scaled to a
// size; when the file is missing, a plain painted sea picture of that size.
#pragma once

#include <QPixmap>

namespace crv {

QPixmap splashPicture(const QSize& size);

}  // namespace crv
