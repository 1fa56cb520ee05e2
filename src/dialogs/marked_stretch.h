// Saving the marked waypoints of a trip as a file of their own: a plain trip
// (mode 0), a port approach (mode 1) or a passage (mode 2) of the place
// database. The marks are analysed for the port approach's type, the user
// confirms title, description and type in the properties dialog and picks
// the file in a save dialog; the trip itself keeps its waypoints, only the
// saved ones lose their marks once the file is written.
#pragma once

#include "core/module1.h"

#include <QString>
#include <functional>
#include <vector>

namespace crv {

enum class StretchSaveMode { Trip = 0, PortApproach = 1, Passage = 2 };

// True when the text starts with a route type code: its first two
// characters, trimmed, are one of A, E, EA, R, P, C, B (any case).
bool isDbTypeCode(const QString& text);

// What the marks of a trip say about a port approach.
struct MarkAnalysis {
    int marked = 0;         // marked waypoints
    int markedPorts = 0;    // marked waypoints of kind 1
    bool gaps = false;      // an unmarked waypoint lies between two marked ones
    int first = 0;          // the first marked waypoint (0 none)
    int port = 0;           // the first marked port (0 none)
    QString portName;       // its name, trimmed
    // The proposed type: "A" when the marks start at the port, "EA" when they
    // run on past it, "E" otherwise (also without a port).
    QString proposedCode;
};
MarkAnalysis analyseMarks(const DocumentHeader& header, const std::vector<TripWaypoint>& waypoints);

// A name proposed for a new file: every character no file name takes
// (separators, wildcards, quotes, control characters) becomes "_", surrounding
// blanks go, and a name without an extension gets ".dat". Empty stays empty.
QString routeFileNameFrom(const QString& text);

// The question asked when the marks of a port approach leave gaps: the
// unmark command's name in its sentence, one space from the words round it.
QString gapQuestionText();

// What the save asks of the windows around it.
struct StretchSaveHooks {
    // The properties dialog on propertiesHeader; its title "@}\@" is a cancel.
    std::function<void()> editProperties;
    // Nothing marked: the toolbar's delete, cut and copy buttons go off.
    std::function<void()> nothingMarked;
    // The marks changed: the trip manager shows them.
    std::function<void()> marksChanged;
    // A route file was written: the database lists show it.
    std::function<void()> routeFileWritten;
};

// Saves the marked waypoints of the insert-from trip (insertTrip) or of the
// current trip. True when the file was written. Every question refused or
// dialog cancelled leaves marks and disk untouched; the periodic backup
// waits while it runs.
bool saveMarkedStretch(StretchSaveMode mode, bool insertTrip, const StretchSaveHooks& hooks);

}  // namespace crv
