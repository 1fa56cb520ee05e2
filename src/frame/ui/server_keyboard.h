// Where the X server has the keyboard: on one of the program's windows, on
// none, or with another program, which the program must leave it to.
#pragma once

namespace crv {

enum class ServerKeyboard {
    Unknown,    // not on X, or the server did not answer
    Ours,       // on one of the program's windows
    Nobody,     // on no window, on the pointer's window or on the root
    Elsewhere,  // on another program's window
};

ServerKeyboard serverKeyboard();

}  // namespace crv
