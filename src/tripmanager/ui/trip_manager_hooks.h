// What a trip manager window asks of the main window (set by the frame when
// it creates the window), and the seams through which the editing, printing
// and stretch-saving commands of the trip manager reach the code that does
// them. Unset hooks and seams do nothing.
#pragma once

#include "tripmanager/trip_manager_command.h"

#include <QPoint>
#include <QString>
#include <functional>

class QAction;
class QKeyEvent;
class QModelIndex;

namespace crv {

class frmTrpM;

struct TripManagerHooks {
    // A menu item or toolbar button of the main window; null when it has none.
    std::function<QAction*(const QString& item)> menuItem;
    std::function<QAction*(int button)> toolbarButton;
    // The name of the active document window ("main", "frmTrpM", ...).
    std::function<QString()> activeWindowName;
    // Brings status bar, toolbar and tooltips up to date for the active window.
    std::function<void()> refreshCommandState;
    // The standard arrangement of the child windows.
    std::function<void()> arrangeStandard;
    // Enables the column item of the Extras menu and opens the column chooser.
    std::function<void()> openColumnChooser;
    // Prepares the popup menu for the active window and opens it there.
    std::function<void(const QPoint& globalPos)> showPopup;
    // The window closed for good (not cancelled): the frame lets it go.
    std::function<void(frmTrpM&)> unloaded;
};

// The commands of the trip manager that other parts of the program carry
// out. Each receives the window it was sent to.
struct TripManagerSeams {
    // Delete, cut, copy, paste and reverse (codes 4 .. 8).
    std::function<void(frmTrpM&, TripManagerCommand)> editMarked;
    // The printed waypoint list (code 13).
    std::function<void(frmTrpM&)> printTrip;
    // Saves the marked stretch: 0 as a trip, 1 as a port approach, 2 as a
    // passage (codes -3, -8, -9).
    std::function<void(frmTrpM&, int mode)> saveMarkedStretch;
    // A key typed on the grid's current cell (the cell editor opens with
    // it); true when taken.
    std::function<bool(frmTrpM&, QKeyEvent*)> cellKey;
    // A double click on a cell (the cell editor or the waypoint dialog).
    std::function<void(frmTrpM&, const QModelIndex&)> cellDoubleClicked;
};

// The program's one set of seams.
TripManagerSeams& tripManagerSeams();

}  // namespace crv
