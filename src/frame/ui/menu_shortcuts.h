// The keys of the menu bar's items (Ctrl+O, Ctrl+X, F6, ...) set their
// menus' item states first, as opening the menus does: a key typed right
// after the state changed acts exactly when its item, had the menu been
// opened, would be drawn enabled, and on the documents as they are when it
// is pressed.
#pragma once

namespace crv {

class MDI1;

void installMenuShortcuts(MDI1& frame);

}  // namespace crv
