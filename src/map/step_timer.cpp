/*
 * Arms either a QTimer or an outside clock; both lead to fire(), which disarms before it runs the
 * handler.
 */
#include "map/step_timer.h"

namespace crv {

StepTimer::StepTimer()
{
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
}

StepTimer::~StepTimer()
{
    if (clock_ && armed_)
        clock_->stopped(*this);
}

void StepTimer::setClock(StepClock* clock)
{
    const bool running = isActive();
    // Must come before the clock changes, so that the old clock is the one told of the stop.
    stop();
    clock_ = clock;
    // A running timer goes on at once on the new clock.
    if (running)
        start(0);
}

void StepTimer::start(int ms)
{
    if (clock_) {
        armed_ = true;
        clock_->started(*this, ms);
        return;
    }
    timer_.start(ms);
}

void StepTimer::stop()
{
    timer_.stop();
    if (clock_ && armed_) {
        armed_ = false;
        clock_->stopped(*this);
    }
}

bool StepTimer::isActive() const { return clock_ ? armed_ : timer_.isActive(); }

void StepTimer::fire()
{
    if (clock_ && !armed_)
        return;   // stopped meanwhile
    // Disarmed first, so that a start() made by the handler for the next step stays in force.
    timer_.stop();
    armed_ = false;
    if (handler_)
        handler_();
}

}  // namespace crv
