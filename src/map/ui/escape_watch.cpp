// Escape polling for long drawing passes.
#include "map/ui/escape_watch.h"

#include <QGuiApplication>

#if defined(CRV_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace crv {

#if defined(CRV_HAVE_XCB) && QT_CONFIG(xcb)

namespace {

constexpr xcb_keysym_t escapeKeysym = 0xff1b;

// The key code of Escape on this server's keyboard; 0 where it has none.
xcb_keycode_t escapeKeycode(xcb_connection_t* c)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, xcb_keycode_t(first), uint8_t(count)), nullptr);
    if (!map)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    const int perCode = map->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    for (int k = 0; k < count && !found; ++k)
        for (int s = 0; s < perCode; ++s)
            if (syms[k * perCode + s] == escapeKeysym) {
                found = xcb_keycode_t(first + k);
                break;
            }
    std::free(map);
    return found;
}

}  // namespace

bool escapeHeldDown()
{
    // Only while the keyboard is the program's: Escape held in another
    // program's window is none of its business.
    if (!qGuiApp || !QGuiApplication::focusWindow())
        return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    static xcb_connection_t* keycodeOf = nullptr;
    static xcb_keycode_t escape = 0;
    if (keycodeOf != c) {
        keycodeOf = c;
        escape = escapeKeycode(c);
    }
    if (!escape)
        return false;
    xcb_query_keymap_reply_t* keys = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    if (!keys)
        return false;
    const bool down = (keys->keys[escape / 8] >> (escape % 8)) & 1;
    std::free(keys);
    return down;
}

#else

bool escapeHeldDown() { return false; }

#endif

}  // namespace crv
