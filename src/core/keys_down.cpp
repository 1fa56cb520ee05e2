// The keys held on one element, for acting at a release only where the key
// went down.
#include "core/keys_down.h"

#include <QKeyEvent>

namespace crv {

void KeysDown::pressed(const QKeyEvent* event)
{
    if (!event->isAutoRepeat() && !keys_.contains(event->key()))
        keys_.append(event->key());
}

bool KeysDown::released(const QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return false;
    return keys_.removeOne(event->key());
}

}  // namespace crv
