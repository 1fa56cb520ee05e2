// Tab and Shift+Tab through a dialog in the order its controls stand on the
// screen: row by row from the top, left to right within a row, a column of
// controls (a frame's, or boxes stacked beside a taller part) down before
// the next column, and a frame's controls together.
#pragma once

#include <vector>

class QWidget;

namespace crv {

// The controls that take the keyboard by Tab inside `window`, in the order
// they stand on the screen (each frame or other container read as one
// piece where it stands).
std::vector<QWidget*> controlsAsShown(QWidget* window);

// Gives the controls of `window` that order now, and again each time the
// window is shown (its parts are placed by then).
void keepTabOrderAsShown(QWidget* window);

}  // namespace crv
