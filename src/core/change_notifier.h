// What changed in the program's documents and settings, announced once to
// every window that shows it. The code that changes something emits the
// matching signal; the map, the trip managers, the small map and the info
// window connect to the signals they show, instead of each changer knowing
// every window.
#pragma once

#include <QObject>

namespace crv {

class ChangeNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The common end of a trip edit: the rows first..last (1-based waypoint
    // indexes) changed in place; a changed count or a new trip announces
    // the whole trip instead.
    void tripEdited(int first, int last);

signals:
    // Waypoints first..last of the trip changed; the number of waypoints did not.
    void tripRowsChanged(int first, int last);
    // The whole trip changed: opened, closed, new, or waypoints added or removed.
    void tripReset();
    // The current waypoint or the marks changed.
    void selectionChanged();
    // The waypoint clipboard changed: filled by copy or cut, or given back
    // after an insertion borrowed it.
    void clipboardChanged();
    // The map's view changed (scale, centre, map kind) and the small map follows.
    void viewChanged();
    // Display units, database kind or other options changed.
    void settingsChanged();
    // The language changed: every window re-captions itself.
    void languageChanged();
};

// The program's one notifier.
ChangeNotifier& changeNotifier();

}  // namespace crv
