#include "frame/ui/status_text_panel.h"

#include <QFontMetrics>

#include <algorithm>

namespace crv {

StatusTextPanel::StatusTextPanel(QWidget* parent) : QLabel(parent)
{
    // Names from the user's files (a trip's title, a waypoint's name) are
    // shown as they are written, never as markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

int StatusTextPanel::twoLinesHigh() const
{
    const QMargins m = contentsMargins();
    return 2 * fontMetrics().lineSpacing() + m.top() + m.bottom() + 2 * frameWidth() + 2;
}

QSize StatusTextPanel::sizeHint() const
{
    // The room the label gives its text beside its contents margins: its
    // margin on both sides and the indent it keeps beside a frame.
    const QMargins m = contentsMargins();
    int indentX = indent();
    if (indentX < 0)
        indentX = frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin() : 0;
    int wide = 0;
    for (const QString& line : text().split(QLatin1Char('\n')))
        wide = std::max(wide, fontMetrics().horizontalAdvance(line));
    // One pixel more than the advance: a line exactly as wide as its room
    // may still be broken.
    const int w = wide + 1 + m.left() + m.right() + 2 * margin() + std::max(0, indentX);
    return QSize(w, twoLinesHigh()).expandedTo(minimumSizeHint());
}

QSize StatusTextPanel::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    return QSize(m.left() + m.right(), twoLinesHigh());
}

}  // namespace crv
