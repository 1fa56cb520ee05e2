// What the sweep's files share: the time a step of it took, the geographic
// names' items.
#pragma once

#include <QElapsedTimer>

namespace crvtest {

// Adds the time from its making to its end to a sum.
class TimeSpent {
public:
    explicit TimeSpent(qint64& sum) : sum_(sum) { clock_.start(); }
    ~TimeSpent() { sum_ += clock_.elapsed(); }

private:
    qint64& sum_;
    QElapsedTimer clock_;
};

// The View menu's items of the geographic names.
inline constexpr const char* kGeoNames[] = {"mnuViewOceans",  "mnuViewSeas",           "mnuViewIslandNames", "mnuViewStreats",
                                            "mnuViewChannels", "mnuViewMarineChannels", "mnuViewGulfs",       "mnuViewFjords",
                                            "mnuViewBays",     "mnuViewNotes"};

}  // namespace crvtest
