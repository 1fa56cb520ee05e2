// A press on a document or tool window's title bar or frame is taken for
// the part under the pointer at the press: its maximise, minimise, restore
// or close button, its caption (a move) or its edge (a resize), whether or
// not the window saw the pointer come there. The window otherwise acts on
// the part it last saw the pointer over, and the pointer can come to rest
// on a button unseen: while a modal window (a print dialog closed with
// Enter) held the input, or while a window stood over the button until
// the press. The first click there then did nothing.
#pragma once

class QWidget;

namespace crv {

// Watches the frame's windows for as long as `mainWindow` lives.
void takeTitleBarPressesWherePressed(QWidget& mainWindow);

}  // namespace crv
