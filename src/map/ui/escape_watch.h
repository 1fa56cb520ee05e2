// Lets a long drawing pass learn that the user holds Escape down: the pass
// asks between its parts. Nothing of the event loop runs meanwhile (no
// input, no paint, no resize: drawing never re-enters); the key's own
// press reaches its window afterwards, as every other input does.
#pragma once

namespace crv {

// Whether the Escape key is down now, as the X server has the keyboard,
// while one of the program's windows has it. False off X.
bool escapeHeldDown();

}  // namespace crv
