// The message dialog's arrangement: width for the buttons, wrapping at half
// the screen, the icon's height and the preselected and cancel buttons.
#include "core/message_layout.h"

#include <gtest/gtest.h>

using namespace crv;

namespace {
MessageMeasures oneLine(int labelWidth = 1000)
{
    MessageMeasures m;
    m.labelWidth = labelWidth;
    m.lineHeight = 225;
    m.screenWidth = 19200;  // 1280 pixels
    m.linesAtWidth = [](int) { return 1; };
    return m;
}
}  // namespace

TEST(MessageLayout, TwoButtonsSitSymmetricallyAroundTheMiddle)
{
    const MessageLayout l = layoutMessage(1, 0, true, oneLine());
    EXPECT_GE(l.client.width(), 2994);
    const QRect b0 = l.buttons[0], b1 = l.buttons[1];
    EXPECT_EQ(b0.size(), QSize(1272, 324));
    EXPECT_EQ(b1.left() - (b0.left() + b0.width()), 150);
    EXPECT_LE(std::abs((b0.left() + b1.left() + b1.width()) - l.client.width()), 1);  // centred
    EXPECT_EQ(b0.top(), l.client.height() - 324 - 100);
    // A one-line text beside the icon is as high as the icon.
    EXPECT_EQ(l.text.height(), 480);
    EXPECT_EQ(l.icon, QRect(150, 150, 480, 480));
    EXPECT_EQ(l.text.left(), 780);
    EXPECT_EQ(l.cancelButton, 1);
}

TEST(MessageLayout, WideTextWrapsAtHalfTheScreen)
{
    MessageMeasures m = oneLine(30000);
    int askedWidth = 0;
    m.linesAtWidth = [&](int w) { askedWidth = w; return 4; };
    const MessageLayout l = layoutMessage(0, 0, false, m);
    const int limit = 19200 / 2 - 400;
    EXPECT_EQ(l.text.width(), qRound(limit * 1.03));
    EXPECT_EQ(askedWidth, l.text.width());
    EXPECT_EQ(l.text.height(), (225 + 20) * 4);
    EXPECT_EQ(l.client.width(), l.text.width() + 400);
    EXPECT_EQ(l.client.height(), l.text.height() + 324 + 500);
    EXPECT_EQ(l.buttons[0].left(), (l.client.width() - 1272) / 2);

    // With an icon the limit leaves room for it.
    const MessageLayout li = layoutMessage(0, 0, true, m);
    EXPECT_EQ(li.text.width(), qRound((19200 / 2 - 500 - 480) * 1.03));
    EXPECT_EQ(li.client.width(), li.text.width() + 500 + 480);
}

TEST(MessageLayout, ThreeButtonsAroundTheMiddleOne)
{
    const MessageLayout l = layoutMessage(2, 1, false, oneLine());
    const int W = l.client.width();
    EXPECT_GE(W, (1272 + 150) * 3 + 150);
    EXPECT_EQ(l.buttons[1].left(), W / 2 - 636);
    EXPECT_EQ(l.buttons[0].left(), W / 2 - 636 - 150 - 1272);
    EXPECT_EQ(l.buttons[2].left(), W / 2 + 636 + 150);
    EXPECT_GE(l.buttons[0].left(), 150);
    EXPECT_LE(l.buttons[2].right() + 1, W - 150);
    EXPECT_EQ(l.cancelButton, 2);
    EXPECT_EQ(l.buttonCount, 3);
}

TEST(MessageLayout, PreselectedButtonIsClamped)
{
    struct Case { int kind, result, preselected; };
    const Case cases[] = {{0, 2, 0}, {0, -1, 0}, {1, 5, 1}, {1, -2, 0}, {1, 1, 1},
                          {2, -3, 0}, {2, 7, 2}, {2, 1, 1}, {5, 9, 2}, {-1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.result);
        EXPECT_EQ(layoutMessage(c.kind, c.result, false, oneLine()).preselected, c.preselected);
    }
}

TEST(MessageLayout, LongCaptionsWidenTheirButtonsNotOverlap)
{
    MessageMeasures m = oneLine();
    m.captionWidths = {0, 3000, 0};
    const MessageLayout l = layoutMessage(2, 0, false, m);
    EXPECT_EQ(l.buttons[1].width(), 3000);
    EXPECT_EQ(l.buttons[1].left() - l.buttons[0].right() - 1, 150);
    EXPECT_EQ(l.buttons[2].left() - l.buttons[1].right() - 1, 150);
    EXPECT_GE(l.buttons[0].left(), 150);
}

// A title longer than the text and the buttons ask for widens the window
// (its title bar then shows it whole); the buttons stay centred.
TEST(MessageLayout, TheTitleWidensTheWindow)
{
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        const MessageLayout narrow = layoutMessage(kind, 0, false, oneLine());
        MessageMeasures m = oneLine();
        m.titleWidth = narrow.client.width() + 1500;
        const MessageLayout wide = layoutMessage(kind, 0, false, m);
        EXPECT_EQ(wide.client.width(), m.titleWidth);
        EXPECT_EQ(wide.text, narrow.text);
        const int left = wide.buttons[0].left();
        const int right = wide.buttons[size_t(kind)].right() + 1;
        EXPECT_LE(std::abs(left - (wide.client.width() - right)), 1) << "the buttons centred";
        // A title that fits leaves the width alone.
        m.titleWidth = narrow.client.width() - 10;
        EXPECT_EQ(layoutMessage(kind, 0, false, m).client.width(), narrow.client.width());
    }
}
