// The room the window manager's title bar takes for a window's title.
#pragma once

#include <QString>

namespace crv {

// How wide a window must be for the title bar drawn over it to show this
// title whole, beside the bar's icon and buttons.
int titleBarWidth(const QString& title);

}  // namespace crv
