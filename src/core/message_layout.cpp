#include "core/message_layout.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <limits>

namespace crv {

MessageLayout layoutMessage(int kind, int result, bool withIcon, const MessageMeasures& m)
{
    using namespace MessageGeometry;
    MessageLayout l;
    kind = qBound(0, kind, 2);
    l.buttonCount = kind + 1;

    int textLeft = margin;
    int limit;
    if (withIcon) {
        l.icon = QRect(margin, margin, iconSize, iconSize);
        textLeft = margin + iconSize + margin;
        limit = m.screenWidth / 2 - 500 - iconSize;
    } else {
        limit = m.screenWidth / 2 - 400;
    }
    // A screen too narrow for the rule still leaves room for a few words.
    limit = std::max(limit, 2 * buttonWidth);
    // A run that takes no break (a file's name) is shown whole on its line:
    // the text grows to its width, as far as the screen lets it.
    const int chrome = withIcon ? 500 + iconSize : 400;
    const int textRoom = m.screenRoom > 0 ? std::max(int(std::floor((m.screenRoom - chrome) / 1.03)), buttonWidth)
                                          : std::numeric_limits<int>::max();
    limit = std::min(std::max(limit, m.longestWord), textRoom);

    const int labelWidth = std::min(std::max(m.labelWidth, 0), limit);
    const int textWidth = int(std::lround(labelWidth * 1.03));
    const int lines = std::max(1, m.linesAtWidth ? m.linesAtWidth(textWidth) : 1);
    int textHeight = (m.lineHeight + 20) * lines;

    int width;
    if (withIcon) {
        width = textWidth + 500 + iconSize;
        textHeight = std::max(textHeight, iconSize);
    } else {
        width = textWidth + 400;
    }
    l.text = QRect(textLeft, textTop, textWidth, textHeight);

    std::array<int, 3> w;
    for (int i = 0; i < 3; ++i)
        w[i] = std::max(buttonWidth, m.captionWidths[i]);

    // Room for the buttons, 150 apart and from the edges.
    int needed;
    switch (kind) {
    case 0: needed = w[0] + 2 * margin; break;
    case 1: needed = std::max(w[0] + w[1] + 3 * margin, 2 * w[1] + 3 * margin); break;
    default: needed = w[1] + 2 * std::max(w[0], w[2]) + 4 * margin; break;
    }
    width = std::max(width, needed);
    // The title reads whole on the window's title bar, as far as the
    // screen holds it (beyond, the title bar shortens it; the text stays
    // whole).
    width = std::max(width, m.screenRoom > 0 ? std::min(m.titleWidth, m.screenRoom) : m.titleWidth);

    const int height = textHeight + buttonHeight + 500;
    l.client = QSize(width, height);

    const int top = height - buttonHeight - 100;
    const int W = width;
    switch (kind) {
    case 0:
        l.buttons[0] = QRect((W - w[0]) / 2, top, w[0], buttonHeight);
        l.preselected = 0;
        break;
    case 1: {
        const int left0 = (W - w[0] - w[1] - margin) / 2;
        l.buttons[0] = QRect(left0, top, w[0], buttonHeight);
        l.buttons[1] = QRect(left0 + w[0] + margin, top, w[1], buttonHeight);
        l.preselected = qBound(0, result, 1);
        break;
    }
    default:
        l.buttons[1] = QRect(W / 2 - w[1] / 2, top, w[1], buttonHeight);
        l.buttons[0] = QRect(l.buttons[1].left() - margin - w[0], top, w[0], buttonHeight);
        l.buttons[2] = QRect(l.buttons[1].left() + w[1] + margin, top, w[2], buttonHeight);
        l.preselected = qBound(0, result, 2);
        break;
    }
    l.cancelButton = kind;
    return l;
}

}  // namespace crv
