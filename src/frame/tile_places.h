// Where the document windows stand when the Window menu tiles them side by
// side or one above another.
#pragma once

#include <QRect>
#include <QSize>

#include <vector>

namespace crv {

// The lengths `total` pixels are shared out in among windows in a line
// that are no shorter than `least`: an even share each, and a window that
// needs more than that its least, the rest shared evenly among the others.
// Even shares where the leasts together need more than there is.
std::vector<int> tileShares(int total, const std::vector<int>& least);

// The places of windows of the least sizes `least`, in that order, tiled
// in `area` side by side (`sideBySide`) or one above another. They stand
// in one line where their leasts fit it; otherwise in the fewest lines of
// nearly even counts (the first lines holding one more) in which every
// window has its least, the lines sharing the area evenly the other way.
// In one line, with even shares, where no number of lines gives every
// window its least.
std::vector<QRect> tilePlaces(QSize area, const std::vector<QSize>& least, bool sideBySide);

// The place `place` cut back to keep clear of `corner` (the room the small
// map takes at the area's lower right): narrowed to end left of it or
// shortened to end above it, whichever keeps more of the window and leaves
// it no smaller than `least`. Unchanged where it does not reach the corner
// or where neither cut leaves it its least.
QRect clearOfCorner(const QRect& place, const QRect& corner, QSize least);

}  // namespace crv
