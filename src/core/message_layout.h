// The arrangement of the message dialog, in twips: the text box sized to the
// text (wrapped at half the screen's width, or as wide as a run that takes
// no break needs, never wider than the screen), the icon at the top left,
// one to three buttons centred at the bottom. Pure arithmetic on measured values, so
// the window only measures and places.
#pragma once

#include <QRect>
#include <array>
#include <cstdint>
#include <functional>

namespace crv {

namespace MessageGeometry {
constexpr int buttonWidth = 1272;
constexpr int buttonHeight = 324;
constexpr int iconSize = 480;     // a 32-pixel picture
constexpr int margin = 150;
constexpr int textTop = 200;
}  // namespace MessageGeometry

struct MessageMeasures {
    int labelWidth = 0;       // width of the widest line of the plain text, bold
    int lineHeight = 0;       // height of one text line of the window's font
    int screenWidth = 0;
    // Displayed lines of the text in a text box of the given width.
    std::function<int(int width)> linesAtWidth;
    // Widths the buttons need for their captions (0 = the standard width).
    std::array<int, 3> captionWidths{};
    // Width the window's title needs on its title bar, beside the bar's
    // buttons (0 = none asked for).
    int titleWidth = 0;
    // Width of the longest run of the text that takes no line break (a
    // file name between its folders' separators), bold.
    int longestWord = 0;
    // The widest the window may stand on the screen, its frame left out
    // (0 = no limit).
    int screenRoom = 0;
};

struct MessageLayout {
    QRect text;               // the text box
    QRect icon;               // empty without icon
    QSize client;             // the window's inner size
    int buttonCount = 1;
    std::array<QRect, 3> buttons{};
    int preselected = 0;      // the default button
    int cancelButton = 0;     // the button Escape presses
};

// `kind` is the number of buttons minus one (clamped to 0..2), `result` the
// requested preselected index (clamped to the buttons shown).
MessageLayout layoutMessage(int kind, int result, bool withIcon, const MessageMeasures& m);

}  // namespace crv
