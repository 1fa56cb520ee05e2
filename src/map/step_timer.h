// The single-shot timer that paces a series of steps (the map's held keys
// and edge scrolling). It runs on the event loop's timers, or on a clock set
// with setClock: the clock learns when the timer is started or stopped and
// fires it when its time has come. The series then keeps the pace the
// program sets whatever else the machine is doing (the tests step such a
// clock by hand).
#pragma once

#include <QTimer>
#include <functional>

namespace crv {

class StepTimer;

class StepClock {
public:
    virtual ~StepClock() = default;
    // The timer is to fire `ms` milliseconds from now (a restart replaces
    // the earlier time).
    virtual void started(StepTimer& timer, int ms) = 0;
    virtual void stopped(StepTimer& timer) = 0;
};

class StepTimer {
public:
    StepTimer();
    ~StepTimer();
    StepTimer(const StepTimer&) = delete;
    StepTimer& operator=(const StepTimer&) = delete;

    // What runs when the timer fires.
    void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }
    // nullptr: the event loop's timers. A running timer moves to the clock.
    void setClock(StepClock* clock);

    void start(int ms);
    void stop();
    bool isActive() const;

    // The clock's call when the time has come: the timer stops and its
    // handler runs.
    void fire();

private:
    QTimer timer_;
    StepClock* clock_ = nullptr;
    bool armed_ = false;   // started on the clock
    std::function<void()> handler_;
};

}  // namespace crv
