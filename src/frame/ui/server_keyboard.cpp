/*
 * Asks the X server which window holds the keyboard and sorts the answer into the values of
 * ServerKeyboard. The query is a round trip that waits for the reply. Builds without XCB, and runs
 * on another platform, where no connection is found, report Unknown.
 */
#include "frame/ui/server_keyboard.h"

#include <QGuiApplication>
#include <QWindow>

#if defined(CRV_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace crv {

#if defined(CRV_HAVE_XCB) && QT_CONFIG(xcb)

namespace {

xcb_connection_t* serverKeyboardConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The window that has the keyboard on the server, or none when it did not
// answer.
bool serverKeyboardHolder(xcb_connection_t* c, xcb_window_t& holder)
{
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!r)
        return false;
    // The reply is allocated by xcb and belongs to the caller, so the focus is copied out before
    // it is freed.
    holder = r->focus;
    std::free(r);
    return true;
}

ServerKeyboard serverKeyboardOwner(xcb_connection_t* c, xcb_window_t holder)
{
    if (holder == XCB_NONE || holder == XCB_INPUT_FOCUS_POINTER_ROOT)
        return ServerKeyboard::Nobody;
    // A display can have several screens, each with its own root window.
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
        if (it.data->root == holder)
            return ServerKeyboard::Nobody;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && xcb_window_t(w->winId()) == holder)
            return ServerKeyboard::Ours;
    return ServerKeyboard::Elsewhere;
}

}  // namespace

ServerKeyboard serverKeyboard()
{
    xcb_connection_t* c = serverKeyboardConnection();
    xcb_window_t holder = XCB_NONE;
    if (!c || !serverKeyboardHolder(c, holder))
        return ServerKeyboard::Unknown;
    return serverKeyboardOwner(c, holder);
}

#else

ServerKeyboard serverKeyboard()
{
    return ServerKeyboard::Unknown;
}

#endif

}  // namespace crv
