// What the desktop's window manager does with the main window, as a user
// does it: maximised, restored and minimised with the buttons of the title
// bar the window manager draws, and brought back from the task bar with the
// keyboard in it.
#include "realinput_fixture.h"

#include "core/module1.h"
#include "frame/ui/MDI1.h"

#include <QGuiApplication>
#include <QScreen>

using namespace crv;
using namespace crvtest;

namespace {

class WindowManagerTest : public RealInputTest {};

}  // namespace

// The maximise button makes the frame fill the screen and the map grows
// with it; a second click gives the frame its size again; the minimise
// button takes it off the screen; brought back as a task bar does, it shows
// and takes the keys: Left moves the map.
TEST_F(WindowManagerTest, TheFrameIsMaximisedRestoredAndMinimisedByItsTitleBarButtons)
{
    ASSERT_TRUE(windowManagerRuns());
    const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
    writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Mitte", 31.0f, 45.0f}, {"Ost", 30.0f, 45.0f}});
    MDI1& f = startOnScreen(trip, QSize(1200, 800));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize normal = f.size();
    const QSize mapNormal = mapSubWindow()->size();
    ASSERT_LT(normal.width(), screen.width());

    const QRect maximise = frameButton(&f, FrameButton::Maximise);
    ASSERT_FALSE(maximise.isEmpty()) << "the window manager draws a maximise button";
    clickAt(nullptr, maximise.center());
    EXPECT_TRUE(waitUntil([&] { return f.isMaximized() && f.width() == screen.width(); }))
        << "maximised: " << f.width() << " x " << f.height();
    EXPECT_TRUE(waitUntil([&] { return mapSubWindow()->width() > mapNormal.width(); })) << "the map grows with the frame";

    clickAt(nullptr, frameButton(&f, FrameButton::Maximise).center());
    EXPECT_TRUE(waitUntil([&] { return !f.isMaximized() && f.size() == normal; }))
        << "restored: " << f.width() << " x " << f.height();

    const QRect minimise = frameButton(&f, FrameButton::Minimise);
    ASSERT_FALSE(minimise.isEmpty()) << "the window manager draws a minimise button";
    clickAt(nullptr, minimise.center());
    EXPECT_TRUE(waitUntil([&] { return f.isMinimized() && !viewableOnServer(&f); })) << "minimised";

    activateAsTaskBar(&f);
    ASSERT_TRUE(waitUntil([&] { return !f.isMinimized() && viewableOnServer(&f) && serverKeyboardIn(&f); }))
        << "back on the screen with the keyboard";
    EXPECT_EQ(f.size(), normal);
    ASSERT_EQ(f.activeDocumentName(), QStringLiteral("main"));
    const auto before = mapView.offsetX;
    pressKey(QStringLiteral("Left"));
    EXPECT_TRUE(waitUntil([&] { return mapView.offsetX != before; })) << "Left moves the map";
}
