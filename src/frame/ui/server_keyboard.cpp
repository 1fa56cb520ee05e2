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
    holder = r->focus;
    std::free(r);
    return true;
}

ServerKeyboard serverKeyboardOwner(xcb_connection_t* c, xcb_window_t holder)
{
    if (holder == XCB_NONE || holder == XCB_INPUT_FOCUS_POINTER_ROOT)
        return ServerKeyboard::Nobody;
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

ServerKeyboard giveServerKeyboardTo(QWindow& window)
{
    xcb_connection_t* c = serverKeyboardConnection();
    xcb_window_t holder = XCB_NONE;
    if (!c || !window.handle() || !serverKeyboardHolder(c, holder))
        return ServerKeyboard::Unknown;
    const ServerKeyboard owner = serverKeyboardOwner(c, holder);
    if (owner == ServerKeyboard::Elsewhere)
        return owner;
    const auto to = xcb_window_t(window.winId());
    // Already there: the server changes nothing and tells nobody, so it
    // takes the keyboard off first, and the window gets it anew with the
    // focus events Qt goes by. The current time, not that of the last event
    // Qt saw: the server ignores a request older than its last change of the
    // keyboard, which the closing window made.
    if (holder == to)
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_NONE, XCB_CURRENT_TIME);
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, to, XCB_CURRENT_TIME);
    xcb_flush(c);
    return owner;
}

#else

ServerKeyboard serverKeyboard()
{
    return ServerKeyboard::Unknown;
}

ServerKeyboard giveServerKeyboardTo(QWindow&)
{
    return ServerKeyboard::Unknown;
}

#endif

}  // namespace crv
