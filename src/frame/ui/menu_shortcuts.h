// The edit menu's shortcuts (Ctrl+X, Ctrl+C, Ctrl+V, Del, ...) set the menu's
// item states first, as opening the menu does, so that a shortcut acts on
// the selection and clipboard as they are when it is pressed.
#pragma once

namespace crv {

class MDI1;

void installEditMenuShortcuts(MDI1& frame);

}  // namespace crv
