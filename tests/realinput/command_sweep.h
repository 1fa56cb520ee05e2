// The command sweep: every command as a user reaches it (each item of the
// main menu and of the window's popup opened with the pointer and clicked,
// each toolbar button clicked, each menu key pressed, through the X server),
// in a window state the user made, each judged against the table of what
// it must do (command_effects.h): enabled or greyed as the state wants, and,
// where enabled, the effect the table names seen (the dialog by its title,
// the document it acts on, and what it made of its target: the rows, marks,
// clipboard, view, file or window, command_targets.h); a greyed one does
// nothing. Between the pairs the sweep brings the state back only as a
// user can.
//
// Its code by job: the pairs run one after another (command_sweep.cpp),
// what the user sees (sweep_look.cpp), the modal windows that come up
// (sweep_modal.cpp), the verdicts (sweep_verdicts.cpp), the way back after
// a pair (sweep_way_back.cpp), what it lets pass: the known faults and the
// lasting changes (sweep_allowances.cpp), the fixture with its menus and
// waits (sweep_fixture.cpp) and the window states (sweep_window_states.cpp).
#pragma once

#include "command_effects.h"
#include "realinput_fixture.h"
#include "sample_timetable.h"
#include "sweep_print_picture.h"

#include "core/settings_records.h"
#include "core/unit_settings.h"
#include "map/map_view_history.h"
#include "map/ui/map_window.h"
#include "placedb/place_records.h"
#include "timetable/ui/frmFpM.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QElapsedTimer>
#include <QHash>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace crvtest {

// How a pair went.
struct SweepRow {
    QString command;     // item name, "button N" or "key K (item)"
    QString surface;     // menu, popup, toolbar, key, typed
    QString look;        // "enabled", "greyed", "hidden", "skipped"
    QString happened;    // what the user saw happen
    QString fault;       // empty when the pair holds
    bool known = false;  // the fault is on the list of known faults
};

// A waypoint as the sweep's verdicts compare it.
struct SeenRow {
    QString name;
    int kind = 0;
    float lon = 0, lat = 0;
    bool marked = false;
    bool hidden = false;   // the trip manager leaves it out
    // What a calculation writes into it: the distances from the trip's
    // start and to the next port, the fuel used, in stock, by the main and
    // the auxiliary engines, and bunkered in port.
    float cumDist = 0, portDist = 0;
    float fuelUsed = 0, fuelStock = 0, meFuel = 0, aeFuel = 0, portFuel = 0;
    float speed = 0;
};

// A trip as the sweep's verdicts compare it: its rows in order, the file it
// stands in, the current row of its trip manager (0 without one).
struct SeenTrip {
    QString title;
    QString path;
    std::vector<SeenRow> rows;
    int managerRow = 0;
};

// The state a command may change, as far as a user sees it.
struct Seen {
    QString ticks;            // every ticked item and pressed button
    QString windows;          // the shown windows, where and how
    QStringList shown;        // the names of the shown windows, bottom to top
    QString active;           // the window on top
    QString focus;            // the window that has the keyboard
    QString trip;             // the trip's waypoints
    QString marks;            // which of them carry a mark
    QString results;          // what a calculation wrote into them
    QString insertTrip;       // the trip being inserted
    QString insertMarks;
    QString history;          // the trip's undo and redo stacks: their steps and what each holds
    QString timetableHistory; // the timetable's undo and redo snapshots: how many, and what each holds
    int undoSteps = 0, redoSteps = 0;       // the steps the trip's stacks hold
    int fpUndoSteps = 0, fpRedoSteps = 0;   // the snapshots the timetable's stacks hold
    QString clipboard;        // what the clipboard holds
    QString selection;        // the current waypoint and the selection
    bool marker = false;      // the map marks the current waypoint
    QString timetable;        // the timetable (its legs' ports and times) and the fuel table
    QString mapShown;         // the map's view
    QString caption;          // the frame's caption
    QString status;           // status panel 1
    QStringList asks;         // the file and print dialogs asked so far (kind and title)
    QStringList documents;    // the documents opened with the desktop's program so far
    QString files;            // the trips' and the timetable's files as stored
    QString mode;             // the map's modes: measuring, zoom rectangle, turning globe
    QString tabs;             // the database window's tab
    // The same, as the verdicts on a command's target compare it.
    SeenTrip mainTrip, inserted;
    std::vector<SeenRow> clip;   // the clipboard's waypoints in order
    bool clipReversed = false;
    std::vector<int> chosen;     // the waypoints the map's selection names, the current one first
    int current = 0;             // the map's current waypoint as the selection holds it
    crv::MapView view;           // the map's view record
    // The views the map-view undo and redo bring back, the next one last.
    std::vector<crv::MapViewEntry> viewUndos, viewRedos;
    QSize mapSize;               // the map's picture
    // The globe's edges as the screen shows them on the map window's middle
    // row and column (pixels into the map's picture): the first pixel from
    // each side that is not the plain background; -1 where the line meets
    // only background, -2 where another window covers that end.
    int globeLeft = -1, globeRight = -1, globeTop = -1, globeBottom = -1;
    QSize area;                  // the window area the document windows stand in
    bool flat = true;
    QMap<QString, QString> fileStamps;   // the documents' files by path: size and time written
    QString timetablePath;
    QStringList timetablePorts;  // the timetable's legs by their ports
    QStringList recentTimetables;   // the files the Fahrplan menu lists as opened last, in order
    QString places;           // the place its list has in hand, as the list shows it
    QString views;            // the timetable's and the fuel table's views (T, S, G; - where not open)
    // Every grid of the windows shown, by its window: its current row and
    // the row at its top; and the size of the window it stands in.
    struct GridRows {
        int current = -1, top = -1;
        QSize window;
    };
    QMap<QString, GridRows> grids;
    QString buttons;          // the windows' own toggle buttons pressed (the toolbar's are among the ticks)
    // The settings as the program holds them, each kind by its name: the
    // units, the calculation's settings, the maps' styles and the plot
    // printing, the timetable's defaults, the fuel options, the place
    // database's kind, the language.
    struct Settings {
        crv::UnitSettings units;
        crv::CalcSettings calc;
        crv::MapStyle screenMap, printMap;
        float plotPrint = 0, plotScale = 0;
        crv::ScheduleLeg timetableDefaults;
        crv::FuelOptions generators, boiler;
        int placeKind = 0, language = 0;
    } settings;
    QStringList recentTrips;  // the files the Datei menu lists as opened last, in order
    QString placeFileStamp;   // the place file and the ship type file as stored: size and time written
    QString shipFileStamp;
};

Seen look(crv::MDI1& f, const QString& documentLog);

// The place file the program reads.
QString sweepPlaceFile();

// What a mark means, in words.
QString markText(const Mark& m);

// A menu key as the X server names it ("ctrl+o", "shift+F2", "Delete").
QString keyName(const QKeySequence& key);

// What changed between two looks, in the user's words; `strong` tells
// whether a change a command makes is among them (the status text alone,
// the keyboard alone are weak signs).
QStringList changes(const Seen& a, const Seen& b, bool* strong);

// A modal window, as the catcher saw it: its kind (message, file, print,
// dialog) and title.
struct SeenDialog {
    QString kind;
    QString title;
    QString text;   // a message's text (its first kShownText characters), a dialog's page
};
// How much of a message's text the sweep keeps and compares: the longest
// the table names (the ship type question, the report of a timetable made
// for another trip with both counts of ports) whole.
inline constexpr qsizetype kShownText = 400;

// Every modal window that comes up while the sweep clicks is noted and
// cancelled as a user does: Escape; a window that stays open on Escape is
// noted as such and closed with its cancelling button. The paste question
// alone is answered, before or after as the toolbar's buttons stand, so
// that the paste is seen to put the rows where it should.
class ModalCatcher : public QObject {
public:
    ModalCatcher();
    // What came up since the last call.
    std::vector<SeenDialog> take();
    bool busy() const { return !handling_.isEmpty() || QApplication::activeModalWidget() != nullptr; }
    // Windows the test answers itself while the predicate is set.
    void leaveTo(std::function<bool(QWidget*)> test) { leave_ = std::move(test); }
    // The windows that did not close on Escape since the last call.
    QStringList stuck() { return std::exchange(stuck_, {}); }

private:
    void poll(int depth);

    std::vector<std::unique_ptr<QTimer>> timers_;
    QElapsedTimer clock_;
    QList<QWidget*> handling_;
    QHash<QWidget*, qint64> firstSeen_;
    QHash<QWidget*, int> escapes_;   // the Escapes each window was given and the program took
    std::vector<SeenDialog> seen_;
    QStringList stuck_;
    std::function<bool(QWidget*)> leave_;
};

// The sweep's scripted answers: a print dialog is answered with the PDF
// file the pair names (none named: cancelled), so that the printout can be
// read back; the rest as the real-input tests answer it.
class PrintingInteraction : public UserEdgeInteraction {
public:
    QString pdf;
    // The workbook an export to a spreadsheet writes: its save dialog is
    // answered with this file (empty: cancelled, as every other one is).
    QString sheet;
    bool choosePrinter(crv::PrintDialogRequest& request, QPrinter& printer) override
    {
        if (!pdf.isEmpty() && pendingAnswers() == 0)
            push(PrintAnswer{pdf});
        return ScriptedInteraction::choosePrinter(request, printer);
    }
    // The file a trip's Save As dialog is answered with (empty: cancelled).
    QString tripAs;
    std::optional<QString> saveFileName(const crv::FileDialogRequest& request) override
    {
        if (!sheet.isEmpty() && pendingAnswers() == 0 && request.title.contains(QLatin1String("Excel")))
            push(sheet);
        if (!tripAs.isEmpty() && pendingAnswers() == 0 && request.title.contains(QLatin1String("Trip"))
            && (request.title.contains(QLatin1String("speichern unter")) || request.title.startsWith(QLatin1String("Save"))))
            push(tripAs);
        return ScriptedInteraction::saveFileName(request);
    }
};

// One window state of the sweep.
struct State {
    QString name;
    OnTop onTop = OnTop::Map;
    QString tool;                 // the tool window clicked into
    QString window;               // the document window on top (empty: the map, a tool window)
    // The zoom tool (button 37) pressed over the map before the state's
    // tool window was clicked into: the tool window leaves it pressed, the
    // pairs are judged with it on, and where a command or the way back
    // itself released it, the way back reaches the state again with
    // `reassert`, which presses it first.
    bool zoomTool = false;
    Calc calc = Calc::None;
    bool timetableFitsTrip = false;
    // Brings the state back after a command moved the user elsewhere.
    std::function<void()> reassert;
    // True when a command took the state's window away (hid it).
    std::function<bool()> lost;
    // Makes the state anew where a command changed what a user cannot
    // take back (the trip being inserted keeps no history; an edit undone
    // leaves itself on the redo stack in place of the state's own steps).
    std::function<void()> rebuild;
    // Brings the map's view back where its own undo cannot (the globe keeps
    // no history of its views; unset: the view is left to the map's undo).
    std::function<void()> viewAgain;
    // Marks the rows again as the state had them, where a command changed
    // the marks (unset: the state has none).
    std::function<void()> markAgain;
    // Hides the trip manager's rows again as the state had them, where a
    // command showed or hid others (unset: the state hides none, and
    // Alle Wegpunkte einblenden shows them all again).
    std::function<void()> hideAgain;
    // The pairs the state runs (unset: all): by surface ("menu", "popup",
    // "toolbar", "key", "typed") and command.
    std::function<bool(const QString& surface, const QString& command)> runs;
    // A trip's Save As is answered with a new file (else cancelled), so
    // that the file it writes is read back.
    bool savesAs = false;
    // Where a command that replaces the timetable opened another one (or
    // one where the state had none open), the way back opens the state's
    // own again with its item of the recent timetables (the first of the
    // list, then closes it), which leaves the list as it was (unset: after
    // such a command the state is another one, and the next pairs are
    // judged on it as it stands).
    bool reopensTimetable = false;
    // Opens the window's popup menu (none when unset).
    std::function<void()> openPopup;
    QString popupRoot;   // "pk" or "pk1"
    // A state with a history the user made: the document the state's undo
    // acts on (the trip; over the timetable and the fuel table the
    // timetable), as the look shows it (`Seen::trip`, `Seen::timetable`)
    // after each step, the oldest first; the state stands at one of them.
    // Undo must bring back the step before, redo the step after, the other
    // document left as it was. The way back takes a step back with the
    // opposite command; a history left otherwise is made anew (`rebuild`)
    // or fails the pair.
    std::vector<QString> steps;
};

class CommandSweepTest : public SampleTimetableTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Six waypoints across the North Sea, the map showing them (the view
    // stored in the trip's file), naming the timetable file given.
    crv::MDI1& startWithTrip(const QString& timetable = QString());
    static std::vector<TripPoint> northSea();
    static crv::ScriptedInteraction& scripted() { return static_cast<crv::ScriptedInteraction&>(crv::userInteraction()); }

    // ---- reaching a window
    void clickTitleBar(const QString& window);
    void clickInto(QWidget* w, QPoint at);
    void openPopupAt(QWidget* w, QPoint at) { clickAt(w, at, 3); }

    // ---- menus
    std::vector<QMenu*> menuChain(QAction* item) const;
    // The menu of the menu bar (or the popup) an item stands in ("mnuBearb", ...).
    QString menuOf(const QString& item) const;
    void closeMenus();
    bool openTo(QAction* item, const State& st, QString* lookText, bool* enabled);
    // An item chosen with the pointer (false when it could not be reached
    // or is greyed).
    bool chooseWithPointer(QAction* item, const State& st);

    // ---- the sweep
    Facts factsNow(const State& st) const;
    void settleAfterCommand();
    struct Outcome {
        Seen after;
        std::vector<SeenDialog> dialogs;
        QStringList happened;
        bool strong = false;
    };
    Outcome outcomeSince(const Seen& shown, const Want& w, bool meantToAct);
    bool seenMark(const Mark& m, const Seen& before, const Outcome& o) const;
    // The pair's printout: a fresh PDF file named for it before the command,
    // none after it; the text of what was printed into it (empty: nothing);
    // what is wrong with that for the print's mark (a text it names missing,
    // one it rules out there), empty when nothing is.
    void printsInto(bool pair);
    // The place file the program reads; whether the place the database
    // window's list has in hand stands otherwise there than in the program.
    static QString placeFile();
    bool placeChangedOnDisk() const;
    QString printedText() const;
    QString printFault(const Mark& print) const;
    // What is wrong with the workbook the pair's export wrote for the
    // export's mark (not written, a text it names missing, one it rules
    // out there), empty when nothing is.
    QString sheetFault(const Mark& save) const;
    void untilStill();
    // The state's window in front again (unless a command took it away)
    // and the program still.
    void backInState(const State& st);
    void restore(const Seen& before, const State& st, const std::function<void()>& again, const QString& command);
    QString judge(const State& st, const QString& command, const QString& lookText, const Want& w, const Seen& before,
                  const Outcome& o);
    void record(const State& st, SweepRow row);
    void freshClipboard(const State& st, const QString& command, const Want& w);
    void copyAsBefore(const State& st);
    // The state's own window is still there to be brought in front.
    bool stateWindowShown(const State& st) const;
    void keepForRestore();
    // A change the restore after `command` could not take back: a fault of
    // the pair unless the table of lasting changes says why it stays.
    void notBroughtBack(const State& st, const QString& command, const QString& change);
    // After the way back: the trip's results and the clipboard compared
    // with the state's, put back or failed (`tripChanged`: the command had
    // changed the trip's rows).
    void leftChanged(const Seen& before, const State& st, const QString& command, bool tripChanged);
    // The timetable (its legs and times, the tables' views), the documents'
    // files and the windows (which are shown, where, over which, the one in
    // front) compared with the state's after the way back: put back as a
    // user does, or failed.
    void leftTimetable(const Seen& before, const State& st, const QString& command);
    // The state's timetable opened again from the recent list (State::reopensTimetable).
    void timetableAgain(const Seen& before, const State& st, const QString& command);
    void leftFiles(const Seen& before, const State& st, const QString& command);
    void leftWindows(const Seen& before, const State& st, const QString& command);
    void windowsUnasked(const Seen& before, const Seen& after, const State& st, const QString& command);
    void putBehind(const State& st, const QString& command);
    // What is wrong with an undo or redo in a state with a history of steps
    // (State::steps): the step it brought, the other document; empty when
    // it took one step the right way, or is no undo or redo.
    QString historyMissed(const State& st, const QString& command, const Seen& before, const Seen& after) const;
    // The way back along the history (State::steps): the steps an undo or
    // a redo took, taken back with the opposite command (true: another
    // window was brought in front for it); after the way back, a history
    // left otherwise made anew (State::rebuild) or failed.
    bool historyBack(const Seen& before, const State& st);
    void historyKept(const Seen& before, const State& st, const QString& command);
    void sweepItem(const State& st, QAction* item, const QString& surface);
    void sweepButton(const State& st, int number);
    // `last`: a key that ends the state (Ctrl+N), typed after all other pairs.
    void sweepKey(const State& st, QAction* item, bool typed, bool last = false);
    void sweep(const State& st);
    // The tool windows as the View menu ticks them: each ticked one shown
    // and not hidden under a document window; empty when they are.
    QString toolWindowFault() const;
    void printRow(const SweepRow& r);
    void printTable(const State& st);

    // ---- the window states
    QPoint openSeaOnMap();
    // A row's mark turned over by a click on its number cell.
    void clickRowNumber(crv::frmTrpM& tm, int row);
    // Ansicht > Trip-Manager.
    crv::frmTrpM& openTripManagerByMenu();
    State mapState();
    // The map's state with the map showing a view of its own (no waypoint
    // to click, the popup opened in the middle of the map).
    State plainMapState(const QString& name);
    // A document window (a trip manager, the timetable, the fuel table),
    // brought back with its Window menu item.
    State documentState(const QString& name, OnTop onTop, const QString& windowItem, const QString& window);
    State tripManagerState();
    // The insert-from trip manager, as Bearbeiten > Einfügen aus > Datei
    // brings it up with the trip of `file` (its file dialog answered);
    // where a command changed the trip being inserted, which keeps no
    // history, it is inserted from its file again.
    State insertTripManagerState(const QString& file);
    State timetableState(const QString& name);
    State fuelState(const QString& name);
    // A tool window clicked into; the commands keep working on the map.
    State toolState(const QString& name, const QString& window, const std::function<void()>& clickIntoIt);
    std::function<void()> tripManagerPopup(const QString& window);
    std::function<void()> gridPopup(const QString& window);
    // An item of the main menu, or of the window's popup, chosen with the
    // pointer.
    void choose(const QString& item);
    void choosePopupItem(const State& st, const QString& item);

    std::unique_ptr<ModalCatcher> catcher_;
    std::vector<SweepRow> rows_;
    QStringList notes_;
    QElapsedTimer clock_;
    QElapsedTimer rowClock_;
    QString documentLog_;     // where the desktop's program notes the documents it opened
    QStringList done_;        // items whose look was read with another item's menu
    std::set<QAction*> sweepList_;   // the items the sweep goes through
    QElapsedTimer stateClock_;
    int savedCurrent_ = 0;    // the current waypoint before the command, for restore
    QString toolFault_;       // the tool windows' fault as the state stands (see toolWindowFault)
    bool replacing_ = false;  // the commands that replace the trip run
    bool behind_ = false;     // the state's window was put behind another for the pair
    // The windows as the state had them before the pair put its window
    // behind another (unset: it did not).
    std::optional<Seen> unprepared_;
    Want pairWant_;           // what the pair's command must do, for the way back after it
    qint64 restoreMs_ = 0, prepareMs_ = 0;    // the time spent bringing the state back and preparing pairs
    int settleBefore_ = 30;
    QPoint popupAt_;          // where the map's popup opened last
    bool titleSide_ = false;
    int slice_ = 0, slices_ = 1;   // the slice of the state's pairs this start runs, of how many
    int prints_ = 0;          // the pairs given a PDF file so far
    QString pdf_;             // the PDF file the current pair prints into
    QString sheet_;           // the workbook the current pair exports into
    bool savesAs_ = false;    // the state answers a trip's Save As with a new file
    mutable QString printed_, printedStamp_;   // its text as read back, and the file's size and time then
    mutable HueShares printedPicture_;         // its colours, and the file's size and time they were read at
    mutable QString pictureStamp_;
    // The place file as last read from disk, and its path, size and time then.
    mutable crv::PlaceDatabase placesOnDisk_;
    mutable QString placesStamp_;
};

// The fixture of the tests that sweep window states.
class SweepStates : public CommandSweepTest {};

// The fixture of the tests that sweep a window state in `N` slices, each
// from a program start of its own (one CTest entry each, so that none
// takes long even on a busy machine): the test's parameter names its
// slice, `slices()` lists them. `Base` is the fixture the states are
// reached with.
template <int N, class Base = SweepStates>
class SlicedSweep : public Base, public ::testing::WithParamInterface<int> {
public:
    static auto slices() { return ::testing::Range(0, N); }

protected:
    void SetUp() override
    {
        Base::SetUp();
        this->slice_ = this->GetParam();
        this->slices_ = N;
    }
};

}  // namespace crvtest
