// The Escape poll of a long drawing pass runs nothing of the event loop:
// input, timers and queued calls wait until the pass has ended, so that no
// paint, resize or redraw comes in the middle of a drawing. Off an X server
// it finds no Escape.
#include "map/ui/escape_watch.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace crv;

namespace {
class KeyCounter : public QWidget {
public:
    std::vector<int> pressed;

protected:
    void keyPressEvent(QKeyEvent* e) override { pressed.push_back(e->key()); }
};
}  // namespace

TEST(EscapePoll, RunsNoEventsTimersOrQueuedCalls)
{
    KeyCounter w;
    int fired = 0, queued = 0;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });
    timer.start();
    QMetaObject::invokeMethod(&w, [&] { ++queued; }, Qt::QueuedConnection);
    QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(escapeHeldDown());
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(queued, 0);
    EXPECT_TRUE(w.pressed.empty());
    // All of it comes once the pass has ended.
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(queued, 1);
    ASSERT_EQ(w.pressed.size(), 1u);
    EXPECT_EQ(w.pressed[0], Qt::Key_Escape);
}
