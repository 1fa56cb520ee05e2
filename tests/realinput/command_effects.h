// What each command of the main window must do, and whether it is enabled,
// in the state a user made: the table the command sweep holds every pair
// against. A command is named by its menu item, "button N" for a toolbar
// button; a key pair is judged by its item.
#pragma once

#include <QString>
#include <QStringList>
#include <set>
#include <vector>

namespace crvtest {

// The kind of window on top, as the commands tell windows apart.
enum class OnTop { Map, TripManager, InsertTripManager, Timetable, Fuel, ToolWindow };

// How an item shows: Either where the state it shows is carried over from
// an earlier window and both are right (the reason stands in the table).
enum class Look { Either, Enabled, Greyed, Hidden };

// The route calculation as the user left it.
enum class Calc { None, Running, Paused, AtWarning };

// What the sweep knows of the state before a command: the window and the
// calculation as the test made them, the documents and windows as they
// stand.
struct Facts {
    OnTop onTop = OnTop::Map;
    QString tool;              // the tool window clicked into (frmDB, litmap, frmInfo, frmberech)
    QString behindTool;        // the document window active behind it
    bool english = false;
    Calc calc = Calc::None;
    bool timetableFitsTrip = false;   // the open timetable was made from this trip

    int trip = -1;             // waypoints of the trip, -1 none
    bool tripModified = false;
    bool tripLinked = false;   // the trip names its timetable
    QString tripLinkedPath;    // the timetable file it names
    bool linkedTimetableFound = false;   // that file stands on disk
    bool linkedTimetableFuel = false;    // and holds a fuel table
    QString tripFile, insertFile, timetableFile;   // file names
    int marked = 0;            // marked waypoints of the trip
    int markedPorts = 0;       // destination points among them
    bool marksGapped = false;  // an unmarked waypoint stands between two marked ones
    int hiddenRows = 0;        // waypoints the trip manager hides
    std::set<int> kindGroups;  // kind groups of the trip's waypoints
    int ports = 0;             // its destination points
    bool resultsEmpty = true;  // no distance, time or fuel written into its waypoints
    bool firstIsPort = false;
    bool firstSpeedless = false;   // the trip's first waypoint has no speed
    bool shipKnown = true;     // the trip's ship type stands in the ship type file as it is
    int insertTrip = -1;       // waypoints of the trip being inserted, -1 none
    int insertMarked = 0;
    int insertMarkedPorts = 0;
    bool insertMarksGapped = false;
    std::set<int> insertKindGroups;
    bool insertModified = false;
    int clip = 0;              // waypoints on the clipboard
    int sel = 0;               // waypoints selected on the map
    int current = 0;           // the current waypoint (the trip manager's current row there)
    bool marker = false;       // the map's current-waypoint marker is shown
    bool editSelectedOnly = false;
    bool selectionMarked = false;

    int timetable = -1;        // legs of the timetable, -1 none
    int fuel = -1;             // rows of the fuel table, -1 none
    bool timetableLinked = false;
    bool timetableModified = false;
    bool timetableComputed = true;   // every leg but the last carries its dates and was computed
    char timetableView = 'T';  // T table, S day list, G graphic
    char fuelView = 'T';       // T table, G graphic
    bool timetableWindow = false, fuelWindow = false;

    bool tripManager = false;  // the trip manager is loaded
    bool tripManagerShown = false;   // and shown (not closed with its close box)
    bool database = false, smallMap = false, info = false, calcWindow = false;   // shown
    // Ticked in the View menu, also while a maximised trip manager,
    // timetable or fuel window hides them.
    bool smallMapTicked = false, infoTicked = false;
    bool trackValid = false;   // a computed route exists
    bool circle = false;       // a distance circle was drawn
    bool undo = false, redo = false;        // the trip's history
    bool fpUndo = false, fpRedo = false;    // the timetable's history
    bool mapUndo = false, mapRedo = false;  // the map's view history
    bool globe = false;
    QString mapKind;           // the ticked map kind's item
    bool wholeMap = false;     // the map shows the whole world as "Gesamte Karte" makes it
    bool centred = false;      // the current waypoint stands in the middle of the map
    int documents = 0;         // document windows shown (the map, trip managers, tables)
    bool zoomTool = false, insertMode = false;   // buttons 37 and 53 pressed
    bool plus = true;          // button 13 pressed (14 released)
    bool before = false;       // button 46 pressed (47 released)
    int geoNamesTicked = 0;    // of the ten kinds of geographic names
    bool measuring = false;
    bool recentTrip = false, recentTimetable = false;
    bool recentIsShown = false;   // the first recent trip is the one shown
    QString recentTripFile;       // the first recent trip's file name
    bool recentTripShipKnown = true;   // the ship type saved in it stands in the ship type file as it is
    // The recent timetables' files as the Fahrplan menu lists them (an
    // empty one: no item), and which of them hold a fuel table.
    QStringList recentTimetablePaths;
    std::vector<bool> recentTimetableFuel;
    bool cellEditing = false;
    bool saveAsAnswered = false;   // a trip's Save As dialog is answered with a new file

    // What the printouts show: the trips' titles and the names of the
    // waypoints their lists show, the timetable's title and ports.
    QString tripTitle, insertTitle, timetableTitle;
    QStringList tripNames, insertNames, portNames;

    // The place the database window's list has in hand stands otherwise in
    // the place file on disk than in the program (the file was changed
    // elsewhere since the program read it).
    bool placeChangedOnDisk = false;
};

// One thing a command must be seen to do. Where the argument names a
// target (command_targets.h), what the command made of it is judged from
// the looks before and after it; without one, that the thing changed.
enum class Sign {
    Dialog,       // a dialog of this title (no message box)
    Message,      // a message box of this title (and the text the mark shows): a question or a report
    AskFile,      // the file dialog of this title
    AskPrinter,   // the print dialog of this title, answered: the PDF printed shows the mark's texts
    // The trip's waypoints, by their names in order: "without the marked
    // rows", "without the chosen waypoints" (the map's selection), "without
    // kind N", "the marked stretch reversed", "the clipboard before|after
    // the current row|waypoint" (the trip manager's row, the map's
    // waypoint), "a new waypoint before|after the current waypoint"; the
    // rows the trip manager hides: "every row shown", "only the ports
    // shown", "the marked rows hidden"; what a calculation wrote into them:
    // "the legs' distances", "the results reset"; "closed": no trip open.
    TripRows,
    InsertRows,   // the same of the trip being inserted ("closed": it stands open no more)
    Marks,        // the marks of the trip's waypoints: "all", "none", "kind N"
    InsertMarks,  // the same of the trip being inserted
    // What the clipboard holds, in order: "the marked rows", "the inserted
    // trip's marked rows", "the chosen waypoints", "reversed".
    Clipboard,
    Selection,    // the current waypoint
    // The tick of this item or the pressed state of "button N" toggled (of
    // one of "a|b"); every one of them ticked or none: "all ticked: a|b",
    // "none ticked: a|b".
    Tick,
    Shown,        // this window shown
    Hidden,       // this window hidden
    // These windows ("a|b"): one in front with the keyboard, where none
    // stood so before.
    Front,
    Keyboard,     // this window given the keyboard
    // What the map shows: "zoomed in", "zoomed out" (by a step of the zoom
    // buttons, the middle kept), "centred on the current waypoint|row",
    // "centred on the inserted trip's current row", "centred at the
    // pointer" (where the popup opened), "the whole map". The flat map
    // stops at the world's northern and southern edges: where it stands at
    // one, a position near it comes as near to the middle as the edge lets.
    MapView,
    MapMode,      // measuring, the zoom rectangle, a turning globe
    Timetable,    // the timetable's legs: "read from PATH" (its file and legs as there)
    // The file of this document ("trip", "inserted trip", "timetable")
    // written, read back holding it; the other documents' files untouched.
    Written,
    // The document windows arranged: "standard", "cascaded", "side by
    // side", "one above the other".
    Arranged,
    Document,     // this document opened with the desktop's program (its path ends so)
    Status,       // the status bar's text
    Caption,      // the frame's caption
    History,      // the trip's undo history
    Places,       // the place the database window's list has in hand, as it shows it
};

struct Mark {
    Sign sign;
    QString arg;
    // A window that may close before it was ever on the screen: it is no
    // fault to see it, nor to miss it.
    bool mayPass = false;
    // A print's texts: the document printed, as the PDF read back shows it,
    // and what only another document would show there. A dialog's: the
    // page it opens on. A message's: its text, as it reads.
    QStringList shows{}, lacks{};
    // A print's picture: the window whose bars, lines and coloured names
    // the page must show as well (empty: the page is judged by its text).
    QString picture{};
};

// What a command must do: every mark seen; or, where nothing can be seen
// in that state, nothing strong and the reason.
struct Effect {
    std::vector<Mark> all;
    QString quiet;
};

struct Want {
    Look look = Look::Either;
    QString lookWhy;   // why Either
    Effect does;
    bool listed = false;   // the table holds the command
};

// The end of the tick the sweep reads for a view (T table, S day list, G
// graphic): the timetable's view is "mnuFpView" and it, the fuel table's
// "fuelView" and it.
QString viewTickSuffix(char view);

// The command's row of the table for the state.
Want wantOf(const Facts& f, const QString& command);

}  // namespace crvtest
