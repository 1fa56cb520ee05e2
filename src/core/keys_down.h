// The keys that went down on one element and are still held: a key acts at
// its release only where it went down. A key whose press closed a menu or a
// dialog comes up on the window below, which must not take the release for
// a keystroke of its own.
#pragma once

#include <QList>

class QKeyEvent;

namespace crv {

class KeysDown {
public:
    // A press on the element (the keyboard's own repeats change nothing).
    void pressed(const QKeyEvent* event);
    // A release on the element: true when its key went down here (it is no
    // longer held then); false for the keyboard's own repeats and for a key
    // that went down elsewhere.
    bool released(const QKeyEvent* event);
    // The element lost the keyboard: what it holds now comes up elsewhere.
    void clear() { keys_.clear(); }

private:
    QList<int> keys_;
};

}  // namespace crv
