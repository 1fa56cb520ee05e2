// Where the X server has the keyboard, and handing it to one of the
// program's windows. Qt learns that one of its windows has the keyboard only
// from the focus events the server sends; when the server already has the
// keyboard on a window Qt no longer counts as active, asking for that
// window again changes nothing on the server, so no event comes and Qt never
// learns it. The hand-back here makes the server tell it.
#pragma once

class QWindow;

namespace crv {

enum class ServerKeyboard {
    Unknown,    // not on X, or the server did not answer
    Ours,       // on one of the program's windows
    Nobody,     // on no window, on the pointer's window or on the root
    Elsewhere,  // on another program's window
};

ServerKeyboard serverKeyboard();

// Hands the server's keyboard to `window` when it is on one of the
// program's windows or on nobody, never when another program has it.
// Returns where the keyboard was; Unknown when nothing was done here.
ServerKeyboard giveServerKeyboardTo(QWindow& window);

}  // namespace crv
