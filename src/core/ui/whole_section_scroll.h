// A table that scrolls its cells beneath frozen columns (or rows) stops
// only where a scrolling section starts right at the frozen part's edge, so
// that no figure stands half hidden beneath it: the arrows, the page steps,
// the wheel and the keys move by whole sections, a dragged slider stops at
// the nearest one, and the range reaches the first stop from which the
// last section stands whole (the room behind it stays empty).
#pragma once

#include <QObject>
#include <QPointer>
#include <QScrollBar>

#include <functional>
#include <vector>

class QHeaderView;

namespace crv {

class WholeSectionScroll : public QObject {
public:
    // `bar` scrolls the sections of `header` pixel by pixel; `firstScrolling`
    // names the first section that scrolls (the one shown at the frozen
    // part's edge at value 0), or -1 while nothing is frozen, which leaves
    // the bar as the view sets it.
    // `isStop`, where given, tells whether a section (logical index) may
    // stand at the edge: a row that continues a merged block of the rows
    // above it is none, so that the block scrolls as one.
    WholeSectionScroll(QScrollBar* bar, QHeaderView* header, std::function<int()> firstScrolling, QObject* parent,
                       std::function<bool(int)> isStop = {});

    // Runs the view's own layout (`update`, which sets the bar's range),
    // then reaches the range to the first stop at or past the view's end
    // and keeps the value where it was, at a stop.
    void relayout(const std::function<void()>& update);
    // A bar of another view that shows the same sections at this bar's
    // value (a frozen header part) keeps at least this bar's range.
    void keepRangeOf(QScrollBar* follower);

    // The stop at or below (`up` false) or at or above (`up` true) a value.
    int stop(int value, bool up) const;

private:
    bool active() const;
    void snap(int value);
    void fitRange();

    QScrollBar* bar_;
    QHeaderView* header_;
    std::function<int()> firstScrolling_;
    std::function<bool(int)> isStop_;
    std::vector<QPointer<QScrollBar>> followers_;
    int last_ = 0;
    bool snapping_ = false;
};

}  // namespace crv
