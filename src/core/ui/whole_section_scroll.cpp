#include "core/ui/whole_section_scroll.h"

#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace crv {

namespace {

// Where the section at visual index `vi` or the first shown one after it
// starts; -1 past the last shown section. Hidden and empty sections are
// no stops, nor those `isStop` refuses.
int shownStartFrom(const QHeaderView* h, int vi, const std::function<bool(int)>& isStop)
{
    for (; vi < h->count(); ++vi) {
        const int logical = h->logicalIndex(vi);
        if (!h->isSectionHidden(logical) && h->sectionSize(logical) > 0 && (!isStop || isStop(logical)))
            return h->sectionPosition(logical);
    }
    return -1;
}

}  // namespace

WholeSectionScroll::WholeSectionScroll(QScrollBar* bar, QHeaderView* header, std::function<int()> firstScrolling,
                                       QObject* parent, std::function<bool(int)> isStop)
    : QObject(parent), bar_(bar), header_(header), firstScrolling_(std::move(firstScrolling)), isStop_(std::move(isStop))
{
    last_ = bar_->value();
    connect(bar_, &QScrollBar::valueChanged, this, &WholeSectionScroll::snap);
    // An arrow moves by one section, however narrow or wide it is.
    connect(bar_, &QScrollBar::actionTriggered, this, [this](int action) {
        if (!active())
            return;
        if (action == QAbstractSlider::SliderSingleStepAdd)
            bar_->setSliderPosition(std::min(stop(bar_->value() + 1, true), bar_->maximum()));
        else if (action == QAbstractSlider::SliderSingleStepSub)
            bar_->setSliderPosition(std::max(stop(bar_->value() - 1, false), bar_->minimum()));
    });
}

int WholeSectionScroll::stop(int value, bool up) const
{
    const int first = firstScrolling_ ? firstScrolling_() : -1;
    if (first < 0 || first >= header_->count())
        return value;
    const int v0 = header_->visualIndex(first);
    const int base = shownStartFrom(header_, v0, isStop_);
    if (v0 < 0 || base < 0)
        return value;
    const int p = value + base;
    // The stops rise with the visual index: the last one at or below p, and
    // the one after it.
    int lo = v0, hi = header_->count() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        const int at = shownStartFrom(header_, mid, isStop_);
        if (at >= 0 && at <= p)
            lo = mid;
        else
            hi = mid - 1;
    }
    const int below = shownStartFrom(header_, lo, isStop_);
    if (!up || below == p)
        return below - base;
    // Past the last section's start: that start is the last stop.
    const int above = shownStartFrom(header_, lo + 1, isStop_);
    return (above >= 0 ? above : below) - base;
}

void WholeSectionScroll::snap(int value)
{
    if (snapping_ || !active()) {
        last_ = bar_->value();
        return;
    }
    int target;
    if (bar_->isSliderDown()) {
        // A dragged slider stops at the nearer stop, so that it does not
        // jump back and forth as the pointer moves on.
        const int down = stop(value, false), up = stop(value, true);
        target = value - down <= up - value ? down : up;
    } else {
        target = stop(value, value > last_);
    }
    target = std::clamp(target, bar_->minimum(), bar_->maximum());
    if (target != value) {
        snapping_ = true;
        bar_->setValue(target);
        snapping_ = false;
    }
    last_ = bar_->value();
}

bool WholeSectionScroll::active() const { return firstScrolling_ && firstScrolling_() >= 0; }

void WholeSectionScroll::relayout(const std::function<void()>& update)
{
    const int before = bar_->value();
    // The view sets its own range first, which may pull the value back
    // for a moment: that is no move of the user's.
    snapping_ = true;
    update();
    snapping_ = false;
    fitRange();
    if (active()) {
        const int target = std::clamp(stop(std::min(before, bar_->maximum()), false), bar_->minimum(), bar_->maximum());
        snapping_ = true;
        bar_->setValue(target);
        snapping_ = false;
    }
    last_ = bar_->value();
}

void WholeSectionScroll::fitRange()
{
    if (!active())
        return;
    const int natural = bar_->maximum();
    if (natural > 0) {
        // A last section wider than the room stands at the edge, cut at its end.
        const int wanted = stop(natural, true);
        if (wanted != natural) {
            snapping_ = true;
            bar_->setMaximum(wanted);
            snapping_ = false;
        }
    }
    for (const QPointer<QScrollBar>& f : followers_)
        if (f && f->maximum() < bar_->maximum()) {
            f->setMaximum(bar_->maximum());
            f->setValue(bar_->value());
        }
}

void WholeSectionScroll::keepRangeOf(QScrollBar* follower)
{
    followers_.push_back(follower);
    connect(follower, &QScrollBar::rangeChanged, this, [this, f = QPointer<QScrollBar>(follower)] {
        if (f && f->maximum() < bar_->maximum()) {
            f->setMaximum(bar_->maximum());
            f->setValue(bar_->value());
        }
    });
}

}  // namespace crv
