// The frame's first status panel: the status texts of every window (a
// dragged waypoint with its name, place and the trip's length, a hovered
// place, the running calculation, the saving notice ...). A text longer
// than one line of the panel goes on over a second line, broken at its
// blanks; the bar always stands two lines high, so that a long text never
// changes the height of the windows above it (a map resized in the middle
// of a drag).
#pragma once

#include <QLabel>

namespace crv {

class StatusTextPanel : public QLabel {
public:
    explicit StatusTextPanel(QWidget* parent = nullptr);

    // As wide as the text on one line, two lines high.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The height is the bar's, whatever the text: the layout never asks
    // the panel's height for its width.
    bool hasHeightForWidth() const override { return false; }
    int heightForWidth(int) const override { return -1; }

private:
    int twoLinesHigh() const;
};

}  // namespace crv
