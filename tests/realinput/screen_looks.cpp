// Looks at the screen from a thread of the test's own, as a user's eye
// does, whatever the program's thread is doing.
#include "real_input.h"

#include <QElapsedTimer>
#include <QRect>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

namespace crvtest {

namespace {

// The part of the root window as the X server shows it now; a null image
// when the server could not give it.
QImage lookAtScreen(xcb_connection_t* c, xcb_window_t root, QRect r)
{
    xcb_get_image_reply_t* reply =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(r.x()), int16_t(r.y()),
                                          uint16_t(r.width()), uint16_t(r.height()), ~0u),
                            nullptr);
    if (!reply)
        return {};
    QImage shot;
    // The test's server has 24-bit colour, four bytes a pixel.
    const int length = xcb_get_image_data_length(reply);
    if (reply->depth == 24 && length >= r.width() * r.height() * 4)
        shot = QImage(xcb_get_image_data(reply), r.width(), r.height(), r.width() * 4, QImage::Format_RGB32).copy();
    free(reply);
    return shot;
}

}  // namespace

std::vector<QImage> screenLooksOf(const QWidget* w, const std::function<bool(const std::vector<QImage>&)>& enough,
                                  int ms)
{
    std::vector<QImage> kinds;
    xcb_connection_t* c = xcb_connect(ownDisplayName().toLocal8Bit().constData(), nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return kinds;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const QRect area = QRect(w->mapToGlobal(QPoint(0, 0)), w->size()) & QRect(0, 0, screen->width_in_pixels,
                                                                                screen->height_in_pixels);
    std::mutex lock;
    std::condition_variable wake;
    bool stop = false;
    std::vector<QImage> seen;
    std::thread eye([&] {
        // Gaps of 20 to 80 ms that differ from look to look.
        std::minstd_rand gaps(7);
        std::unique_lock<std::mutex> held(lock);
        while (!stop) {
            held.unlock();
            QImage shot = lookAtScreen(c, screen->root, area);
            held.lock();
            if (!shot.isNull())
                seen.push_back(std::move(shot));
            wake.wait_for(held, std::chrono::milliseconds(20 + gaps() % 61), [&] { return stop; });
        }
    });
    QElapsedTimer t;
    t.start();
    do {
        letRun(50);
        std::vector<QImage> taken;
        {
            std::lock_guard<std::mutex> held(lock);
            taken.swap(seen);
        }
        for (QImage& shot : taken)
            if (std::find(kinds.begin(), kinds.end(), shot) == kinds.end())
                kinds.push_back(std::move(shot));
    } while (!enough(kinds) && t.elapsed() < ms);
    {
        std::lock_guard<std::mutex> held(lock);
        stop = true;
    }
    wake.notify_all();
    eye.join();
    xcb_disconnect(c);
    return kinds;
}

}  // namespace crvtest
