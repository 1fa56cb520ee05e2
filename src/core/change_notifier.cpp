/*
 * Sends an edited row range as a row signal when it fits the trip, otherwise as a whole-trip
 * reset.
 */
#include "core/change_notifier.h"

#include "core/module1.h"

namespace crv {

void ChangeNotifier::tripEdited(int first, int last)
{
    if (first < 1 || last < first || last > tripHeader.count)
        emit tripReset();
    else
        emit tripRowsChanged(first, last);
}

ChangeNotifier& changeNotifier()
{
    static ChangeNotifier notifier;
    return notifier;
}

}  // namespace crv
