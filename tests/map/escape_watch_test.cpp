// Escape during a long drawing pass: seen by the poll, and no other input is
// lost (held back and delivered once the pass ends).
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
    std::vector<int> pressed, released;

protected:
    void keyPressEvent(QKeyEvent* e) override { pressed.push_back(e->key()); }
    void keyReleaseEvent(QKeyEvent* e) override { released.push_back(e->key()); }
};
}  // namespace

TEST(EscapeWatch, SeesEscapeAndHoldsOtherKeysUntilTheEnd)
{
    KeyCounter w;
    {
        EscapeWatch watch;
        EXPECT_FALSE(watch.poll());
        QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier));
        EXPECT_FALSE(watch.poll());
        EXPECT_TRUE(w.released.empty());  // held back while the pass runs
        QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        EXPECT_TRUE(watch.poll());
        EXPECT_TRUE(w.pressed.empty());
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(w.released.size(), 1u);  // the key release is not lost
    EXPECT_EQ(w.released[0], Qt::Key_Left);
    ASSERT_EQ(w.pressed.size(), 1u);
    EXPECT_EQ(w.pressed[0], Qt::Key_Escape);
}

TEST(EscapeWatch, TimersWaitForTheEndOfThePass)
{
    int fired = 0;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });
    timer.start();
    {
        EscapeWatch watch;
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(watch.poll());
        EXPECT_EQ(fired, 0);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1);
}
