// The width a combo box's open list needs for its rows.
#pragma once

class QComboBox;

namespace crv {

// The width of the widest row of `box`'s open list as its delegate draws
// it, icon and margins included, frame and scroll bar not. The list's own
// size hint is no help here: the menu-like rows of some styles are sized
// from the room they are given, not from their texts.
int comboRowsWidth(const QComboBox& box);

}  // namespace crv
