// The map's kinds switched from the Map menu as a user switches them, with
// a trip open: what the map window shows after each switch (the globe on
// its ground, or the flat map filling the window) and which item of
// the menu carries the tick.
#include "realinput_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "map/ui/escape_watch.h"
#include "map/ui/map_window.h"

#include <QAction>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <utility>

using namespace crv;
using namespace crvtest;

namespace {

const char* const kindItems[] = {"mKF", "mnuKartRelief", "mnuKartEarth", "mnuKartEarthSlow"};

class MapKindTest : public RealInputTest {
protected:
    // The part of the map's picture that differs from the ground colour.
    static QRect drawnOn(const QImage& img, QRgb ground)
    {
        QRect r;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2)
                if (img.pixel(x, y) != ground)
                    r |= QRect(x, y, 1, 1);
        return r;
    }
    // The globe's disc: along the window's middle row and middle column
    // the longest stretch off the ground colour (names beside the disc are
    // short stretches of their own).
    static QRect discOn(const QImage& img, QRgb ground)
    {
        const auto longest = [&](int n, auto at) {
            int bestFrom = 0, bestLength = 0, from = -1;
            for (int i = 0; i <= n; ++i) {
                const bool off = i < n && img.pixel(at(i)) != ground;
                if (off && from < 0)
                    from = i;
                if (!off && from >= 0) {
                    if (i - from > bestLength) {
                        bestFrom = from;
                        bestLength = i - from;
                    }
                    from = -1;
                }
            }
            return std::pair{bestFrom, bestLength};
        };
        const auto [left, width] = longest(img.width(), [&](int x) { return QPoint(x, img.height() / 2); });
        const auto [top, height] = longest(img.height(), [&](int y) { return QPoint(img.width() / 2, y); });
        return QRect(left, top, width, height);
    }
};

}  // namespace

// Each switch shows its kind: the globe as a whole disc in the middle of
// the window on its ground, the first time as any later time (the trip
// stores no globe, which is read as a small one around the window's top
// left corner); the flat map over the whole window, also right after the
// slow globe, time after time. Exactly the chosen item carries the tick.
// The globe used to stand in the window's top left corner, mostly cut off.
TEST_F(MapKindTest, EachSwitchShowsTheChosenKind)
{
    const QString path = userFile(QStringLiteral("ATLANTIK.DAT"));
    writeTrip(path, {{"West", 32.5f, 45.0f}, {"Mitte", 30.0f, 45.0f}, {"Ost", 27.5f, 45.0f}});
    startOnScreen(path);
    ASSERT_EQ(tripHeader.count, 3);
    const struct Step {
        const char* item;
        bool globe;
    } steps[] = {
        {"mnuKartEarth", true}, {"mKF", false},          {"mnuKartEarth", true}, {"mnuKartEarthSlow", true},
        {"mKF", false},         {"mKF", false},          {"mKF", false},         {"mnuKartEarthSlow", true},
        {"mnuKartEarth", true}, {"mKF", false},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "switch " << ++n << " to " << s.item);
        ASSERT_TRUE(chooseNestedItem(QString::fromLatin1(s.item))) << "the item is offered";
        ASSERT_TRUE(waitUntil([&] { return (flatMapView == 0) == s.globe; }));
        letRun(300);
        for (const char* item : kindItems)
            EXPECT_EQ(frame->action(QString::fromLatin1(item))->isChecked(), qstrcmp(item, s.item) == 0)
                << "the tick of " << item;
        const QImage shown = map().grab().toImage();
        ASSERT_FALSE(shown.isNull());
        const QRect inner = shown.rect().adjusted(2, 2, -2, -2);
        const QPoint corners[] = {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()};
        // The globe stands on one ground colour, which the corners show;
        // the flat map shows the world there.
        const QRgb ground = shown.pixel(inner.topLeft());
        int groundCorners = 0;
        for (const QPoint c : corners)
            groundCorners += shown.pixel(c) == ground ? 1 : 0;
        if (s.globe) {
            EXPECT_EQ(groundCorners, 4) << "the globe's ground in the four corners";
            const QRect disc = discOn(shown, ground);
            EXPECT_NEAR(disc.center().x(), shown.width() / 2, 6) << "the disc in the middle";
            EXPECT_NEAR(disc.center().y(), shown.height() / 2, 6) << "the disc in the middle";
            EXPECT_NEAR(disc.height(), 2 * mapView.globeRadius, 4) << "the whole disc";
            EXPECT_EQ(mapView.globeRadius, 100) << "the trip's globe keeps its size";
        } else {
            const QRect drawn = drawnOn(shown, ground);
            EXPECT_GT(drawn.width(), shown.width() * 9 / 10) << "the flat map over the whole window";
            EXPECT_GT(drawn.height(), shown.height() * 9 / 10) << "the flat map over the whole window";
        }
    }
}

// The topographic map chosen tells the user that Escape ends the relief
// bands only at a scale where they are drawn; zoomed in beyond it the map
// is drawn without them and the status bar says nothing of Escape.
TEST_F(MapKindTest, TheTopographicMapOffersEscapeOnlyWhereItsReliefIsDrawn)
{
    const QString path = userFile(QStringLiteral("ELBE.DAT"));
    writeTrip(path, {{"Elbe off Brunsbüttel", -9.1f, 53.88f}, {"Elbe 1", -8.1f, 54.0f}});
    startOnScreen(path);
    const struct Case {
        int32_t scale;
        bool reliefDrawn;
    } cases[] = {{20000, false}, {3000, true}, {12000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        chooseNestedItem(QStringLiteral("mKF"));
        mapView.scale = c.scale;
        map().getZentrus(-8.6f, 53.95f);
        letRun(200);
        // The pointer off the map, so that it writes nothing of its own.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("1550"), QStringLiteral("980")});
        frame->statusPanel(1)->clear();
        answerMessage(0);
        ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuKartRelief")));
        ASSERT_TRUE(waitUntil([this] { return frame->action(QStringLiteral("mnuKartRelief"))->isChecked() && modalTitle().isEmpty(); }));
        letRun(300);
        EXPECT_EQ(statusText(1).contains(QStringLiteral("(Abbruch mit ESC)")), c.reliefDrawn) << statusText(1).toStdString();
    }
}

// Escape held down on the keyboard is what the relief pass asks the X
// server about between its records (it lets no event run while it draws):
// seen while the key is held, no more once it is let go.
TEST_F(MapKindTest, TheReliefPassSeesEscapeHeldDownOnTheKeyboard)
{
    startOnScreen();
    ASSERT_TRUE(waitUntil([this] { return serverKeyboardIn(frame); }));
    EXPECT_FALSE(escapeHeldDown());
    xdotool({QStringLiteral("keydown"), QStringLiteral("Escape")});
    EXPECT_TRUE(waitUntil([] { return escapeHeldDown(); }, 5000)) << "Escape held down";
    xdotool({QStringLiteral("keyup"), QStringLiteral("Escape")});
    EXPECT_TRUE(waitUntil([] { return !escapeHeldDown(); }, 5000)) << "Escape let go";
}
