// Lending the waypoint clipboard to an insertion that puts its own records
// there (a warning point of the route calculation, a copy of the current
// waypoint, a place from the database): the user's records come back when
// the loan ends, on every way out, and the windows that show the clipboard
// are told, so that they count what it holds again.
#pragma once

#include "core/module1.h"

#include <cstdint>
#include <vector>

namespace crv {

class ClipboardLoan {
public:
    ClipboardLoan();
    // Gives the records back, if that has not been done yet.
    ~ClipboardLoan();
    // Gives the records back now, before the loan ends.
    void giveBack();
    ClipboardLoan(const ClipboardLoan&) = delete;
    ClipboardLoan& operator=(const ClipboardLoan&) = delete;

private:
    std::vector<TripWaypoint> records_;
    int16_t bound_;
    bool reversed_;
    bool given_ = false;
};

}  // namespace crv
