// Which keys are held down, for long loops (the map's drawing) that poll the
// Escape key while they let pending events run. An application-wide event
// filter follows key presses and releases; the state is kept per classic
// virtual-key code (27 Escape, 13 Enter, 16 Shift, 65 "A", ...).
#pragma once

#include <QObject>

namespace crv {

namespace VirtualKey {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18;   // Alt
constexpr int Escape = 27;
constexpr int Space = 32;
}  // namespace VirtualKey

// The virtual-key code of a Qt key, or 0 when it has none.
int virtualKeyOf(int qtKey);

// True while the key with that virtual-key code is held down.
bool isKeyDown(int virtualKey);
// Records a key's state (the event filter calls it; tests may too).
void setKeyDown(int virtualKey, bool down);
// Forgets every held key.
void clearKeyState();

// Installs the event filter on the running application (once; later calls do
// nothing). Keys are forgotten when the application loses the focus, since
// their releases would not arrive.
void installKeyStateTracker();

}  // namespace crv
