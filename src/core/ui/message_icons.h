// The four 32 x 32 pictures of the message dialog: information (speech bubble
// with a blue "i"), question (speech bubble with a blue "?"), warning (yellow
// triangle with "!") and error (red disc with a white cross).
#pragma once

#include <QPixmap>

namespace crv {

// icon 1 information, 2 question, 3 warning, 4 error; a null pixmap otherwise.
QPixmap messageIcon(int icon);

}  // namespace crv
