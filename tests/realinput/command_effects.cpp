// The table of the commands: for each, when it is enabled in the state the
// user made and what it must be seen to do there. The enabled states follow
// the rules the menus and the toolbar refresh themselves by (the File menu
// as it opens, the Edit menu by the window on top, the toolbar by the window
// kind); where such a rule would leave an item as an earlier window set it,
// the item is enabled exactly when choosing it acts, since that is what the
// user meets.
#include "command_effects.h"

#include <functional>
#include <map>

namespace crvtest {

namespace {

// ---- the state, in the terms of the rules

bool tripManagerOnTop(const Facts& f) { return f.onTop == OnTop::TripManager || f.onTop == OnTop::InsertTripManager; }
bool tableOnTop(const Facts& f) { return f.onTop == OnTop::Timetable || f.onTop == OnTop::Fuel; }
// The map and the tool windows: the map's rules.
bool mapCase(const Facts& f) { return !tripManagerOnTop(f) && !tableOnTop(f); }
// A route calculation running or paused: the edits and the view stay locked.
bool locked(const Facts& f) { return f.calc != Calc::None; }
bool insertOnTop(const Facts& f) { return f.onTop == OnTop::InsertTripManager; }
// The marks and the kinds of the trip the window on top shows.
int marksHere(const Facts& f) { return insertOnTop(f) ? f.insertMarked : f.marked; }
int rowsHere(const Facts& f) { return insertOnTop(f) ? f.insertTrip : f.trip; }
bool hasKindHere(const Facts& f, int group)
{
    return (insertOnTop(f) ? f.insertKindGroups : f.kindGroups).count(group) > 0;
}

Look on(bool b) { return b ? Look::Enabled : Look::Greyed; }
QString t(const Facts& f, const char* de, const char* en) { return QString::fromUtf8(f.english ? en : de); }

Mark dialog(const QString& title) { return {Sign::Dialog, title}; }
Mark message(const QString& title) { return {Sign::Message, title}; }
// A message known by its title and its text.
Mark message(const QString& title, const QString& text)
{
    Mark m{Sign::Message, title};
    m.shows << text;
    return m;
}
Mark askFile(const QString& title) { return {Sign::AskFile, title}; }
Mark sign(Sign s, const QString& arg = {}) { return {s, arg}; }
Mark passingBy(Mark m)
{
    m.mayPass = true;
    return m;
}

Want want(Look look, std::vector<Mark> all)
{
    Want w;
    w.look = look;
    w.does.all = std::move(all);
    w.listed = true;
    return w;
}
Want quietWant(Look look, const QString& why)
{
    Want w;
    w.look = look;
    w.does.quiet = why;
    w.listed = true;
    return w;
}

// ---- shared parts of several rows

// The printouts, each answered into a PDF file and known by what it alone
// shows there, and by what only another document would show. The heading
// each shows alone: the waypoint list's, the timetable's views' own, the
// fuel table's in its table or its chart.
QString tripListHeading() { return QStringLiteral("TRIP: "); }
QString timetableText(const Facts& f, char view)
{
    return view == 'S'   ? t(f, "Tag Hafen an ab", "Day Port arr dep")
           : view == 'G' ? t(f, "Einlaufen Auslaufen Speed Distanz", "Arrival Departure Speed Distance")
                         : t(f, "Wartezeiten (h)", "Waiting Time (h)");
}
QString fuelTableText(const Facts& f, char view)
{
    return view == 'G' ? t(f, "Laufzeiten M/E", "Running time M/E") : t(f, "Hauptmaschine (M/E)", "Main Engine (M/E)");
}
// The waypoint list: its trip's title and the names of the waypoints the
// list shows (the trip being inserted over its own manager), word by word:
// a long name goes on two lines of its cell. Neither the other trip's title
// nor any table's heading.
Mark tripListPrint(const Facts& f)
{
    const bool inserted = insertOnTop(f);
    Mark m{Sign::AskPrinter, inserted ? t(f, "Drucken (Einfügen aus)", "Print (Insert from)")
                                      : t(f, "Drucken (Trip-Manager)", "Print (Trip-Manager)")};
    const QString title = inserted ? f.insertTitle : f.tripTitle, other = inserted ? f.tripTitle : f.insertTitle;
    m.shows << tripListHeading() + title;
    for (const QString& name : inserted ? f.insertNames : f.tripNames)
        m.shows += name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    m.shows.removeDuplicates();
    if ((inserted ? f.trip : f.insertTrip) >= 0 && !other.trimmed().isEmpty() && !title.startsWith(other.trimmed()))
        m.lacks << tripListHeading() + other;
    m.lacks << t(f, "Fahrplan: ", "Schedule: ") << timetableText(f, 'T') << fuelTableText(f, 'T') << fuelTableText(f, 'G');
    return m;
}
// The timetable, in the view its window shows: its title, its ports and
// the view's headings; nothing of the fuel table (whose chart has the
// graphic table's headings and ports), of its other views nor of the
// waypoint list.
Mark timetablePrint(const Facts& f)
{
    Mark m{Sign::AskPrinter, t(f, "Fahrplan drucken", "Print Schedule")};
    m.shows << t(f, "Fahrplan: ", "Schedule: ") + f.timetableTitle;
    m.shows += f.portNames;
    m.shows << timetableText(f, f.timetableView);
    for (char view : {'T', 'S', 'G'})
        if (view != f.timetableView)
            m.lacks << timetableText(f, view);
    m.lacks << fuelTableText(f, 'T') << fuelTableText(f, 'G') << tripListHeading();
    if (f.timetableView == 'G')
        m.picture = QStringLiteral("frmFpM");
    return m;
}
// The fuel table, in the view its window shows: the timetable's title and
// ports, and the view's own headings; neither its other view's nor the
// timetable's table and day list's, nor the waypoint list's.
Mark fuelPrint(const Facts& f)
{
    Mark m{Sign::AskPrinter, t(f, "Fahrplan drucken", "Print Schedule")};
    m.shows << t(f, "Fahrplan: ", "Schedule: ") + f.timetableTitle;
    m.shows += f.portNames;
    m.shows << fuelTableText(f, f.fuelView);
    m.lacks << fuelTableText(f, f.fuelView == 'G' ? 'T' : 'G') << timetableText(f, 'T') << timetableText(f, 'S') << tripListHeading();
    if (f.fuelView == 'G')
        m.picture = QStringLiteral("frmFuelC");
    return m;
}

// The save question before the trip (or the trip being inserted) is given
// up, naming its file (an unnamed one as unknown); Escape answers it with
// Cancel, so nothing more follows. The English question opens by what it
// asks about ("The File: ", "The Trip: ", "The Schedule: "), the German
// question too where it names the timetable.
Mark saveQuestionOf(const Facts& f, const QString& title, const QString& file, const char* deOpening = "Wollen Sie die Änderungen in ",
                    const char* enOpening = "The File: ")
{
    Mark m = message(title);
    m.shows << t(f, deOpening, enOpening) + (file.isEmpty() ? t(f, "UNBEKANNT", "UNKNOWN") : file)
            + t(f, " speichern?", " has been modified. Do you want to save the changes?");
    return m;
}
Mark saveQuestion(const Facts& f) { return saveQuestionOf(f, t(f, "Speichern (Trip-Manager)", "Save (Trip-Manager)"), f.tripFile); }
Mark insertSaveQuestion(const Facts& f)
{
    return saveQuestionOf(f, t(f, "Speichern (Einfügen aus Datei)", "Save (Insert from file)"), f.insertFile);
}
// The inserted trip's manager asks its own question as it closes, under a
// plain title.
Mark insertManagerSaveQuestion(const Facts& f)
{
    return saveQuestionOf(f, t(f, "Speichern", "Save"), f.insertFile, "Wollen Sie die Änderungen in ", "The Trip: ");
}
// The timetable's window asks as it closes with unsaved changes.
Mark timetableSaveQuestion(const Facts& f)
{
    return saveQuestionOf(f, t(f, "Speichern (Fahrplan)", "Save (Schedule)"), f.timetableFile, "Wollen Sie die Änderungen im Fahrplan ",
                          "The Schedule: ");
}

// The question about a ship type the ship type file does not hold (or
// holds otherwise), before the ship type dialog: its title names the trip's
// file in capitals, its text the file the ship type was read from as it is
// spelt (the timetable's where one is open, as the dialog takes it; the
// trip's as it is opened).
Mark shipQuestion(const Facts& f, const QString& tripFile, const QString& readFrom)
{
    Mark m = message(t(f, "Schiffstyp aus ", "Ship type from ") + tripFile.toUpper());
    m.shows << t(f, "Der Schiffstyp aus dem Trip ", "The ship type of ") + readFrom
                   + t(f, " wurde in der Schiffstypendatenbank entweder nicht gefunden oder ist dort in modifizierterter Form "
                          "gespeichert. Wollen Sie den aktuellen Typ neu erstellen bzw. überschreiben oder ein anderen "
                          "Schiffstyp auswählen? (Wenn Sie abbrechen wählen wird dieser Schiffstyp nicht in die Datenbank "
                          "aufgenommen!)",
                       " either can't be found in the ship type database or it is stored there in modified way. Do you "
                       "want to create/overwrite the current ship type or do you want to select another one? (If you "
                       "cancel this ship type won't be taken over to the database!)");
    return m;
}
// Asked by the ship type dialog over the documents as they stand.
Mark shipQuestion(const Facts& f) { return shipQuestion(f, f.tripFile, f.timetable > 0 ? f.timetableFile : f.tripFile); }
// The options dialog, on the page it opens on: the general page, the
// screen map's, or for the map's printout the printer's.
enum class OptionsFirstPage { General, Map, Printer };
Mark optionsDialog(const Facts& f, OptionsFirstPage page)
{
    Mark m = dialog(t(f, "Optionen", "Options"));
    m.shows << (page == OptionsFirstPage::Map       ? t(f, "Karte", "Chart")
                : page == OptionsFirstPage::Printer ? t(f, "Drucker", "Printer")
                                               : t(f, "Allgemein", "General"));
    return m;
}

Mark shipDialog(const Facts& f) { return dialog(t(f, "Schiffs-Type auswählen / bearbeiten", "Select / Edit Ship Type")); }

// A calculation over the timetable that was not made from the trip, under
// the calculation's title: a timetable not computed through is reported
// as such; else the message names what differs. Where the ports differ in
// number, it gives both counts; where they agree, it names the first leg
// whose distance differs from the trip's, with both distances as the
// program sums them along the trip: that the sweep would have to compute
// as the program does, so there the message is known by its title alone
// (no state of the sweep has a trip with as many ports as its timetable).
Mark timetableUnfit(const Facts& f, const QString& title)
{
    if (!f.timetableComputed)
        return message(title, t(f, "Bevor Sie diese Funktion durchführen, müssen Sie den Fahrplan komplett durchrechnen!",
                                "Before you carry out this function, you have to calculate the complete schedule!"));
    if (f.ports == f.timetable)
        return message(title);
    return message(title, t(f, "Der Fahrplan passt nicht zum gegöffneten Trip und somit kann keine ",
                            "The current schedule doesn't fit with the current trip and so the ")
                              + title
                              + t(f, " durchgeführt werden! D.h. Sie müssen entweder den passenden Fahrplan öffnen oder den "
                                     "geöffneten Fahrplan aktualisieren, da Sie den Trip modifiziert haben! Änderung: "
                                     "Häfen/Städte im Trip: %1 Häfen/Städte im Fahrplan: %2",
                                  " can't be carried out! I. e. you have either to open the correct schedule or you should "
                                  "actualize the current schedule, if you modified your trip! Modifications: Ports/Cities in "
                                  "the Trip: %1 Ports/Cities in the Schedule: %2")
                                    .arg(f.ports)
                                    .arg(f.timetable));
}

// A command that gives the trip up for another: the save question while
// it holds unsaved changes, else `then`.
std::vector<Mark> afterSaveQuestion(const Facts& f, std::vector<Mark> then)
{
    if (f.tripModified)
        return {saveQuestion(f)};
    return then;
}

// The calculation's settings dialog; as it opens it ends the map's
// inserting by clicks, whatever it is answered.
std::vector<Mark> calcSettingsOpened(const Facts& f)
{
    std::vector<Mark> m{dialog(t(f, "Berechnungs-Einstellungen", "Calculation-Settings"))};
    if (f.insertMode)
        m.push_back(sign(Sign::Tick, QStringLiteral("button 53")));
    return m;
}

// Trip öffnen: the save question first, then the file dialog. It ends the
// map's inserting by clicks before either, whatever they are answered.
std::vector<Mark> tripOpenAsked(const Facts& f)
{
    std::vector<Mark> m = afterSaveQuestion(f, {askFile(t(f, "Trip öffnen", "Open Trip"))});
    if (f.insertMode)
        m.push_back(sign(Sign::Tick, QStringLiteral("button 53")));
    return m;
}

// Whether the map may edit at the current waypoint (with the option
// "edit only inside the marked range" the current one must carry a mark).
bool mapMayEdit(const Facts& f) { return f.sel >= 1 && (!f.editSelectedOnly || f.selectionMarked); }

// The edit buttons and their items: delete, cut, copy.
Look editLook(const Facts& f, bool lockedWhileRunning)
{
    if (tableOnTop(f))
        return Look::Greyed;
    if (lockedWhileRunning && locked(f))
        return Look::Greyed;
    if (tripManagerOnTop(f))
        return on(marksHere(f) > 0);
    return on(mapMayEdit(f));
}
Look pasteLook(const Facts& f)
{
    if (tableOnTop(f) || locked(f))
        return Look::Greyed;
    // Over the map a paste needs a trip to go into.
    if (mapCase(f))
        return on(f.clip > 0 && f.trip >= 0 && (!f.editSelectedOnly || f.selectionMarked));
    return on(f.clip > 0);
}
Look reverseLook(const Facts& f)
{
    if (tableOnTop(f))
        return Look::Greyed;
    return on(f.clip > 0 || (tripManagerOnTop(f) && marksHere(f) > 0));
}
// Undo and redo follow the history of the window on top: the trip's in the
// main trip manager and on the map, the timetable's over the tables, none
// in the trip manager of the trip being inserted and in the tool windows.
Look historyLook(const Facts& f, bool redo)
{
    if (locked(f))
        return Look::Greyed;
    switch (f.onTop) {
    case OnTop::TripManager:
    case OnTop::Map:
        return on(redo ? f.redo : f.undo);
    case OnTop::Timetable:
    case OnTop::Fuel:
        return on(redo ? f.fpRedo : f.fpUndo);
    default:
        return Look::Greyed;
    }
}
Want history(const Facts& f, bool redo)
{
    const Look l = historyLook(f, redo);
    if (tableOnTop(f))
        return want(l, {sign(Sign::Timetable)});
    return want(l, {sign(Sign::TripRows)});
}

// What delete, cut and copy take: the marked rows in a trip manager, the
// waypoints the map's selection names elsewhere.
Mark takenRows(const Facts& f)
{
    if (tripManagerOnTop(f))
        return sign(insertOnTop(f) ? Sign::InsertRows : Sign::TripRows, QStringLiteral("without the marked rows"));
    return sign(Sign::TripRows, QStringLiteral("without the chosen waypoints"));
}
Mark takenToClipboard(const Facts& f)
{
    if (tripManagerOnTop(f))
        return sign(Sign::Clipboard, insertOnTop(f) ? QStringLiteral("the inserted trip's marked rows") : QStringLiteral("the marked rows"));
    return sign(Sign::Clipboard, QStringLiteral("the chosen waypoints"));
}

std::vector<Mark> cut(const Facts& f) { return {takenRows(f), takenToClipboard(f)}; }

// Paste asks whether before or after the current row (the trip manager's)
// or waypoint (the map's); the sweep answers as the toolbar's Davor and
// Danach buttons stand, and the clipboard goes there.
std::vector<Mark> paste(const Facts& f)
{
    // Where no trip of waypoints is open, pasting would make one from the
    // clipboard, which the sweep could not take back: it cancels the
    // question there.
    const Mark question = tripManagerOnTop(f)
        ? message(t(f, "Einfügen", "Paste"), t(f, "Soll die Zwischenablage vor oder nach der aktuellen Tabellenposition eingefügt werden?",
                                                "Do you want to paste the Clipboard before or after actual Grid Position?"))
        : message(t(f, "Einfügen", "Paste"), t(f, "Soll die Zwischenablage vor oder nach dem aktuellen Wegpunkt eingefügt werden?",
                                                "Do you want to paste the Clipboard before or after the actual Waypoint?"));
    if (!tripManagerOnTop(f) && f.trip < 1)
        return {question};
    const QString where = QStringLiteral("the clipboard %1 the current %2")
                              .arg(f.before ? QStringLiteral("before") : QStringLiteral("after"),
                                   tripManagerOnTop(f) ? QStringLiteral("row") : QStringLiteral("waypoint"));
    return {question, sign(insertOnTop(f) ? Sign::InsertRows : Sign::TripRows, where)};
}

// A copy of the current waypoint inserted next to it on the map, following
// the pointer until a click places it.
Mark newWaypoint(bool before)
{
    return sign(Sign::TripRows, before ? QStringLiteral("a new waypoint before the current waypoint")
                                       : QStringLiteral("a new waypoint after the current waypoint"));
}

// What the map shows after a command that moves it. The flat map stops at
// the world's northern and southern edges (the sweep's world view stands
// at the northern one): a position near one comes as near to the middle
// as the edge lets it, which the verdict allows where the view stands at
// that edge after the command.
Mark viewMark(const char* target) { return sign(Sign::MapView, QString::fromUtf8(target)); }

// The map centred on the current waypoint: in a trip manager the one of its
// current row, elsewhere the map's.
Mark centredOnCurrent(const Facts& f)
{
    if (insertOnTop(f))
        return viewMark("centred on the inserted trip's current row");
    return viewMark(tripManagerOnTop(f) ? "centred on the current row" : "centred on the current waypoint");
}

// The place database window brought up, or given the keyboard where it
// stands already.
std::vector<Mark> toDatabase(const Facts& f)
{
    if (f.database)
        return {sign(Sign::Keyboard, QStringLiteral("frmDB"))};
    return {sign(Sign::Shown, QStringLiteral("frmDB")), sign(Sign::Tick, QStringLiteral("mnuViewDB"))};
}
Want databaseWant(const Facts& f, Look look)
{
    if (f.database && f.onTop == OnTop::ToolWindow && f.tool == QLatin1String("frmDB"))
        return quietWant(look, QStringLiteral("the database window has the keyboard already"));
    return want(look, toDatabase(f));
}

// A window brought in front, quiet where it stands there already.
Want front(const Facts& f, const QString& window, bool itsOwnState)
{
    if (itsOwnState)
        return quietWant(Look::Enabled, QStringLiteral("it stands in front already"));
    (void)f;
    return want(Look::Enabled, {sign(Sign::Front, window)});
}
bool onTopIs(const Facts& f, const QString& window)
{
    switch (f.onTop) {
    case OnTop::Map:
        return window == QLatin1String("main") && f.tool != QLatin1String("litmap") ? true
               : window == QLatin1String("main");
    case OnTop::TripManager:
        return window == QLatin1String("frmTrpM");
    case OnTop::InsertTripManager:
        return window == QLatin1String("insertTripManager");
    case OnTop::Timetable:
        return window == QLatin1String("frmFpM");
    case OnTop::Fuel:
        return window == QLatin1String("frmFuelC");
    case OnTop::ToolWindow:
        return false;
    }
    return false;
}

// The document window behind the tool window on top is a trip manager.
bool behindIsTripManager(const Facts& f)
{
    return f.behindTool == QLatin1String("frmTrpM") || f.behindTool == QLatin1String("insertTripManager");
}

// The File menu's document items as the menu sets them when it opens.
struct FileItems {
    bool close, save, saveAs, print, properties;
};
FileItems fileItems(const Facts& f)
{
    if (f.onTop == OnTop::Timetable)
        return {true, false, false, false, true};
    if (insertOnTop(f))
        return {true, true, true, true, true};
    if (f.trip <= 0)
        return {false, false, false, false, false};
    return {true, true, true, true, true};
}

QString propertiesTitle(const Facts& f)
{
    const QString file = tableOnTop(f) ? f.timetableFile : insertOnTop(f) ? f.insertFile : f.tripFile;
    return t(f, "Eigenschaftenseite von ", "Properties of ") + file;
}

// The Timetable menu's items as it sets them when it opens.
bool timetableOpen(const Facts& f) { return f.timetable >= 0; }

// The map kinds, the zoom tool and the whole map are locked while the
// route calculation runs or the map measures.
bool mapKindsLocked(const Facts& f) { return locked(f) || f.measuring; }

// Where the commands that insert waypoints reach the trip.
bool insertsHere(const Facts& f) { return f.trip >= 0 && !tableOnTop(f) && !insertOnTop(f) && !locked(f); }

// The waypoint dialog of the waypoint inserted next to the current one.
QString waypointDialog(const Facts& f, int number)
{
    return t(f, "WP: %1 bearbeiten", "WP: %1 (Edit)").arg(number);
}
// The same where the row it stands for follows where the popup opened.
QString anyWaypointDialog(const Facts& f) { return t(f, "^WP: \\d+ bearbeiten$", "^WP: \\d+ \\(Edit\\)$"); }

using RowFn = std::function<Want(const Facts&)>;

// ---- the table, one row per command

const std::map<QString, RowFn>& rows()
{
    static const std::map<QString, RowFn> table = [] {
        std::map<QString, RowFn> r;
        auto add = [&r](const char* name, RowFn fn) { r.emplace(QString::fromUtf8(name), std::move(fn)); };

        // ---- File
        // The new trip, empty, replaces the trip before its properties
        // dialog comes (where the trip was an empty new one already, its
        // rows read the same).
        add("mnufileNew", [](const Facts& f) {
            return want(on(!locked(f)), afterSaveQuestion(f, {dialog(t(f, "Neuer Trip erstellen", "Create new Trip")),
                                                              passingBy(sign(Sign::TripRows))}));
        });
        add("mnuFileTrpOpen", [](const Facts& f) { return want(on(!locked(f)), tripOpenAsked(f)); });
        // The recent trips' submenu is greyed while a calculation runs.
        add("mnuFileLastNone", [](const Facts& f) {
            return want(f.recentTrip && !locked(f) ? Look::Hidden : Look::Greyed, {});
        });
        add("mnuFileLastF(0)", [](const Facts& f) {
            if (locked(f))
                return want(Look::Greyed, {});
            if (!f.recentTrip)
                return want(Look::Hidden, {});
            // The trip of the list (the one shown) opened again: its file
            // read afresh, its undo history emptied. A trip saved with a
            // ship type the file does not hold asks about it as it opens;
            // the question cancelled (the sweep's Escape), the ship dialog
            // it was asked for closes by itself 40 ms after it is shown, so
            // that a busy machine may never put it on the screen.
            // Over a table, with no trip manager to show it in, the trip
            // opened again comes in front on the map. The ship type the
            // question is about is the one saved in the trip's file.
            if (f.recentIsShown && !f.tripModified && !f.undo && !f.redo && f.recentTripShipKnown && f.trip >= 0 && tableOnTop(f)
                && !f.tripManager)
                return want(on(!locked(f)), {sign(Sign::Front, QStringLiteral("main"))});
            // The trip opened again is the one shown, unchanged: read from
            // its file again, it shows the view stored there (a step of the
            // map's undo), and nothing else changes.
            if (f.recentIsShown && !f.tripModified && !f.undo && !f.redo && f.recentTripShipKnown && f.trip >= 0)
                return want(on(!locked(f)), {passingBy(sign(Sign::MapView))});
            std::vector<Mark> then{sign(f.recentIsShown ? Sign::History : Sign::TripRows)};
            if (!f.recentTripShipKnown)
                then = {shipQuestion(f, f.recentTripFile, f.recentTripFile), passingBy(shipDialog(f))};
            return want(on(!locked(f)), afterSaveQuestion(f, then));
        });
        add("mnuFileOpenConTrip", [](const Facts& f) {
            return want(on(f.timetableLinked && f.timetable > 0),
                        afterSaveQuestion(f, {sign(Sign::TripRows)}));
        });
        // Over the trip being inserted it saves that trip, as it does where
        // no trip of the program's own is open beside it.
        add("mnuFileTrpsave", [](const Facts& f) {
            const bool inserted = insertOnTop(f) || (f.trip < 0 && f.insertTrip >= 0);
            return want(on(fileItems(f).save), {sign(Sign::Written, inserted ? QStringLiteral("inserted trip") : QStringLiteral("trip"))});
        });
        // Answered with a new file, the trip of the window on top is
        // written into it.
        add("mnuFileTrpsaveas", [](const Facts& f) {
            std::vector<Mark> m{askFile(insertOnTop(f) ? t(f, "Trip(Einfügen aus) speichern unter", "Save Trip(Insert from) as")
                                                       : t(f, "Trip speichern unter", "Save Trip as"))};
            if (f.saveAsAnswered)
                m.push_back(sign(Sign::Written, insertOnTop(f) ? QStringLiteral("inserted trip") : QStringLiteral("trip")));
            return want(on(fileItems(f).saveAs), m);
        });
        add("mnufileClose", [](const Facts& f) {
            const Look l = on(fileItems(f).close);
            if (insertOnTop(f))
                return want(l, f.insertModified ? std::vector<Mark>{insertSaveQuestion(f)}
                                                : std::vector<Mark>{sign(Sign::InsertRows, QStringLiteral("closed"))});
            // The trip closes, whichever window stands in front.
            return want(l, afterSaveQuestion(f, {sign(Sign::TripRows, QStringLiteral("closed"))}));
        });
        add("mnuFileEig", [](const Facts& f) { return want(on(fileItems(f).properties), {dialog(propertiesTitle(f))}); });
        add("mnuFilePrint", [](const Facts& f) {
            std::vector<Mark> m{tripListPrint(f)};
            // The list is the trip manager's: it comes up where it was not.
            if (!f.tripManager)
                m.push_back(sign(Sign::Shown, QStringLiteral("frmTrpM")));
            return want(on(fileItems(f).print), m);
        });

        // ---- Edit
        add("mnuBearbRück", [](const Facts& f) { return history(f, false); });
        add("mnuBearbWieder", [](const Facts& f) { return history(f, true); });
        add("mnuBearbCut", [](const Facts& f) { return want(editLook(f, true), cut(f)); });
        // A trip manager's copy goes through the marked rows and leaves the
        // last of them its current row.
        add("mnuBearbCopy", [](const Facts& f) {
            std::vector<Mark> m{takenToClipboard(f)};
            if (tripManagerOnTop(f) && marksHere(f) > 0)
                m.push_back(sign(Sign::Selection, insertOnTop(f) ? QStringLiteral("the inserted trip's last marked row")
                                                                 : QStringLiteral("the last marked row")));
            return want(editLook(f, false), m);
        });
        add("mnuBearbEinf", [](const Facts& f) { return want(pasteLook(f), paste(f)); });
        add("mnuBearbDel", [](const Facts& f) {
            Look l = editLook(f, true);
            if (f.cellEditing)
                l = Look::Greyed;
            return want(l, {takenRows(f)});
        });
        // Find, find next and replace: kept hidden, with their keys.
        for (const char* item : {"mnuBearbSuch", "mnuBearbWeiter", "mnuBearbErset"})
            add(item, [](const Facts&) { return want(Look::Hidden, {}); });
        // Items without a command, hidden in every state: the previous map
        // setting, the Extras menu's and the help's search. Each is judged
        // on its own where it is the first of its menu a slice of the sweep
        // opens.
        for (const char* item : {"mnuKartPrev", "mnuExtraTS", "mnuHelpSearch"})
            add(item, [](const Facts&) { return want(Look::Hidden, {}); });
        // As the toolbar's reverse: the marked rows in a trip manager, else
        // the clipboard.
        add("mnuBearbInv", [](const Facts& f) { return wantOf(f, QStringLiteral("button 23")); });
        add("mnuBearbAll", [](const Facts& f) {
            // Marking all is offered in every trip manager, one whose trip
            // has no waypoint too, and on the map where a trip with
            // waypoints is shown (it marks in the trip).
            const Look l = on(tripManagerOnTop(f) || (!tableOnTop(f) && rowsHere(f) > 0));
            // Without a row it marks nothing, but leaves the marking
            // buttons as after every marking of all: "-" pressed.
            if (rowsHere(f) <= 0 && tripManagerOnTop(f))
                return want(l, {sign(Sign::Tick, QStringLiteral("button 13|button 14"))});
            if (rowsHere(f) <= 0)
                return quietWant(l, QStringLiteral("no waypoint to mark"));
            if (marksHere(f) == rowsHere(f))
                return quietWant(l, QStringLiteral("every waypoint carries its mark already"));
            // The marks are the trip manager's: it comes up where it was not.
            // Marking all leaves "-" pressed, as without a row.
            std::vector<Mark> m{sign(insertOnTop(f) ? Sign::InsertMarks : Sign::Marks, QStringLiteral("all")),
                                sign(Sign::Tick, QStringLiteral("all ticked: button 14"))};
            if (!f.tripManagerShown)
                m.push_back(sign(Sign::Shown, QStringLiteral("frmTrpM")));
            return want(l, m);
        });
        add("mnuBearbAllnot", [](const Facts& f) {
            // Clearing the marks acts where a waypoint carries one.
            const Look l = on(!tableOnTop(f) && marksHere(f) > 0);
            return want(l, {sign(insertOnTop(f) ? Sign::InsertMarks : Sign::Marks, QStringLiteral("none"))});
        });
        // The marked stretch saved: as a trip its properties first; as a
        // passage its place in the database. Either trip manager saves its
        // own marked rows.
        const std::pair<const char*, std::pair<const char*, const char*>> stretches[] = {
            {"mnuBearbSaveAs", {"^Eigenschaftenseite von", "^Properties of"}},
            {"mnuBearbSavePassage", {"Passage in DB speichern", "Save Passage in DB"}}};
        for (const auto& [item, title] : stretches)
            add(item, [title](const Facts& f) {
                return want(on(tripManagerOnTop(f) && marksHere(f) > 0), {dialog(t(f, title.first, title.second))});
            });
        // As a port approach the marks are questioned first: several ports
        // in them, else a gap between them, else no port at all. The
        // sweep's Escape stops the save there.
        add("mnuBearbSavePort", [](const Facts& f) {
            const Look l = on(tripManagerOnTop(f) && marksHere(f) > 0);
            const int ports = insertOnTop(f) ? f.insertMarkedPorts : f.markedPorts;
            const bool gapped = insertOnTop(f) ? f.insertMarksGapped : f.marksGapped;
            if (ports > 1)
                return want(l, {message(t(f, "Markierung speichern", "Save Selection"),
                                        t(f, "In Ihrem markiertem Bereich befinden sich mehrere Häfen! Wollen Sie mit dem "
                                             "Speichern fortfahren?",
                                          "There are several ports in your selected range! Do you want to continue saving?"))});
            // The menu item's name stands in the sentence one space from
            // the words round it, in either language.
            if (gapped)
                return want(l, {message(t(f, "Markierung speichern", "Save Selection"),
                                        t(f, "In Ihrem markiertem Bereich sind sich Lücken! Wollen Sie mit dem Speichern "
                                             "fortfahren? (Mit Ctrl+Q bzw. können Sie Alle Markierungen aufheben)",
                                          "There are gaps in your selected range! Do you want to continue saving? (You can "
                                          "Cancel all Selections by press Ctrl+Q)"))});
            if (ports == 0)
                return want(l, {message(t(f, "Hafen-Anfahrt speichern", "Save Port-Approach"),
                                        t(f, "Ihr markierter Bereich enthält kein Hafen! Wollen Sie die Hafenanfahrt trotzdem "
                                             "speichern?",
                                          "Your selected range contains no port! Do you want to save the port approach all "
                                          "the same?"))});
            // One port in an unbroken stretch: straight to its place in the
            // database.
            return want(l, {dialog(t(f, "Hafenanfahrt in DB speichern", "Save Port Approach in DB"))});
        });
        add("mnuBearbEinfD", [](const Facts& f) {
            const Look l = on(f.trip >= 0 && !tableOnTop(f));
            // Over a changed inserted trip its manager is closed first: its
            // own question, under the plain title its close box asks with.
            if (insertOnTop(f) && f.insertModified)
                return want(l, {insertManagerSaveQuestion(f)});
            // Over the trip being inserted, that one is closed before the
            // file is asked for.
            if (insertOnTop(f))
                return want(l, {sign(Sign::InsertRows, QStringLiteral("closed")), askFile(t(f, "Einfügen aus", "Insert from"))});
            return want(l, {askFile(t(f, "Einfügen aus", "Insert from"))});
        });
        add("mnuBearbeGPS", [](const Facts& f) {
            return want(on(f.trip >= 0 && !tableOnTop(f)), {askFile(t(f, "GPS-Daten öffnen", "Open GPS Data"))});
        });
        // It brings the database window up, also before a trip is open.
        add("mnuBearbEinfDB", [](const Facts& f) { return databaseWant(f, on(!tableOnTop(f))); });
        add("mnuBearbWPeSlVo", [](const Facts& f) { return databaseWant(f, on(insertsHere(f))); });
        add("mnuBearbWPeMM", [](const Facts& f) {
            const Look l = on(mapCase(f) && f.trip >= 0 && !locked(f));
            if (f.insertMode)
                return quietWant(l, QStringLiteral("the map inserts by clicks already"));
            return want(l, {sign(Sign::Tick, QStringLiteral("button 53"))});
        });
        add("mnuBearbWPeM", [](const Facts& f) {
            return want(on(insertsHere(f) && f.trip >= 2),
                        {dialog(t(f, "Mehrere Wegpunkte einfügen", "Insert Points between 2 Waypoints"))});
        });
        // Before and after the current waypoint: on the map the waypoint is
        // placed at once, in the trip manager its dialog asks for it.
        add("mnuBearbWPeV", [](const Facts& f) {
            if (f.onTop == OnTop::TripManager || (f.onTop == OnTop::ToolWindow && f.behindTool == QLatin1String("frmTrpM")))
                return want(on(insertsHere(f)), {dialog(waypointDialog(f, std::max(1, f.current)))});
            return want(on(insertsHere(f)), {newWaypoint(true)});
        });
        add("mnuBearbWPeN", [](const Facts& f) {
            if (f.onTop == OnTop::TripManager || (f.onTop == OnTop::ToolWindow && f.behindTool == QLatin1String("frmTrpM")))
                return want(on(insertsHere(f)), {dialog(waypointDialog(f, f.current + 1))});
            return want(on(insertsHere(f)), {newWaypoint(false)});
        });

        // ---- View
        add("mnuViewTm", [](const Facts& f) {
            return want(on(f.trip >= 0 && !f.tripManager), {sign(Sign::Front, QStringLiteral("frmTrpM"))});
        });
        add("mnuViewFP", [](const Facts& f) {
            return want(on((f.timetable > 0 && !f.timetableWindow) || (f.tripLinked && f.trip > 1)),
                        {sign(Sign::Front, QStringLiteral("frmFpM"))});
        });
        add("mnuViewBerstat", [](const Facts& f) {
            return want(on(f.trackValid), {sign(Sign::Tick, QStringLiteral("mnuViewBerstat")),
                                           sign(f.calcWindow ? Sign::Hidden : Sign::Shown, QStringLiteral("frmberech"))});
        });
        add("mnuViewDB", [](const Facts& f) {
            return want(Look::Enabled, {sign(Sign::Tick, QStringLiteral("mnuViewDB")),
                                        sign(f.database ? Sign::Hidden : Sign::Shown, QStringLiteral("frmDB"))});
        });
        // Ticked but hidden beside a maximised trip manager, timetable or
        // fuel window: the tick goes, and the window stays hidden.
        add("mnuViewLitmap", [](const Facts& f) {
            if (!f.smallMap && f.smallMapTicked)
                return want(Look::Enabled, {sign(Sign::Tick, QStringLiteral("mnuViewLitmap"))});
            return want(Look::Enabled, {sign(Sign::Tick, QStringLiteral("mnuViewLitmap")),
                                        sign(f.smallMap ? Sign::Hidden : Sign::Shown, QStringLiteral("litmap"))});
        });
        add("mnuViewInfo", [](const Facts& f) {
            if (!f.info && f.infoTicked)
                return want(Look::Enabled, {sign(Sign::Tick, QStringLiteral("mnuViewInfo"))});
            return want(Look::Enabled, {sign(Sign::Tick, QStringLiteral("mnuViewInfo")),
                                        sign(f.info ? Sign::Hidden : Sign::Shown, QStringLiteral("frmInfo"))});
        });
        // The trip's layers: enabled while a trip is open.
        for (const char* item : {"mnuViewWaypCircle", "mnuViewWaypCaption", "mnuViewWaypMP", "mnuViewWay"})
            add(item, [item](const Facts& f) {
                return want(on(f.trip >= 0), {sign(Sign::Tick, QString::fromUtf8(item))});
            });
        add("mnuViewWaypOpt", [](const Facts& f) { return want(Look::Enabled, {optionsDialog(f, OptionsFirstPage::General)}); });
        add("mnuViewBerWay", [](const Facts& f) {
            return want(on(f.trackValid), {sign(Sign::Tick, QStringLiteral("mnuViewBerWay"))});
        });
        add("mnuViewDC", [](const Facts& f) { return want(on(f.circle), {sign(Sign::Tick, QStringLiteral("mnuViewDC"))}); });
        // The map's own layers: always there.
        for (const char* item : {"mnuViewNet", "mnuViewWPc", "mnuViewRiver", "mnuViewBorder", "mnuViewTownAll",
                                 "mnuViewTownAllP", "mnuViewTownImP", "mnuViewTownAir", "mnuViewTownAirAll",
                                 "mnuViewOceans", "mnuViewSeas", "mnuViewIslandNames", "mnuViewStreats",
                                 "mnuViewChannels", "mnuViewMarineChannels", "mnuViewGulfs", "mnuViewFjords",
                                 "mnuViewBays", "mnuViewNotes"})
            add(item, [item](const Facts&) { return want(Look::Enabled, {sign(Sign::Tick, QString::fromUtf8(item))}); });
        add("mnuViewTownAllHiden", [](const Facts&) {
            // The sweep hides no place.
            return want(Look::Greyed, {sign(Sign::MapView)});
        });
        // The ten kinds of geographic names, all ticked or none.
        const QString geoNames = QStringLiteral("mnuViewOceans|mnuViewSeas|mnuViewIslandNames|mnuViewStreats|mnuViewChannels|"
                                                "mnuViewMarineChannels|mnuViewGulfs|mnuViewFjords|mnuViewBays|mnuViewNotes");
        add("mnuViewGeonall(0)", [geoNames](const Facts& f) {
            if (f.geoNamesTicked == 10)
                return quietWant(Look::Enabled, QStringLiteral("every kind of name is ticked already"));
            return want(Look::Enabled, {sign(Sign::Tick, QStringLiteral("all ticked: ") + geoNames)});
        });
        add("mnuViewGeonall(1)", [geoNames](const Facts& f) {
            if (f.geoNamesTicked == 0)
                return quietWant(Look::Enabled, QStringLiteral("no kind of name is ticked"));
            return want(Look::Enabled, {sign(Sign::Tick, QStringLiteral("none ticked: ") + geoNames)});
        });

        // ---- Calculation
        add("mnuBerechStart", [](const Facts& f) {
            return want(on(f.trip >= 2 && !locked(f)), calcSettingsOpened(f));
        });
        add("mnuBerechWeiter", [](const Facts& f) {
            // Only a run that is over is continued from its last leg.
            return want(on(f.trackValid && !locked(f)), {dialog(t(f, "Weiter Rechnen", "Continue Calculation"))});
        });
        // The legs' distances written into the trip: they replace a
        // calculation's results, and computed once they come out the same.
        add("mnuBerechDist", [](const Facts& f) {
            const Look l = on(f.trip >= 2 && !locked(f));
            if (!f.trackValid && !f.resultsEmpty)
                return quietWant(l, QStringLiteral("the legs' distances stand computed already"));
            return want(l, {sign(Sign::TripRows, QStringLiteral("the legs' distances"))});
        });
        add("mnuBerechFuelC", [](const Facts& f) {
            std::vector<Mark> m;
            if (!f.shipKnown)
                m.push_back(shipQuestion(f));
            m.push_back(dialog(t(f, "Berechnung des Brennstoffverbrauchs / Schiffs-Type auswählen",
                                 "Fuel Consumption Calculation / Select Ship Type")));
            return want(on(f.trip >= 2 && !locked(f)), m);
        });
        // The trip's results reset (Trip zurücksetzen).
        // It ends the map's inserting by clicks as well.
        add("mnuKartNeu", [](const Facts& f) {
            if (f.resultsEmpty && f.insertMode)
                return want(on(!locked(f)), {sign(Sign::Tick, QStringLiteral("button 53"))});
            if (f.resultsEmpty)
                return quietWant(on(!locked(f)), QStringLiteral("the trip holds no results to reset"));
            return want(on(!locked(f)), {sign(Sign::TripRows, QStringLiteral("the results reset"))});
        });
        add("mnuBerechResetWarnP", [](const Facts& f) {
            if (f.calc == Calc::AtWarning)
                return want(on(f.trip >= 0), {sign(Sign::TripRows)});
            return quietWant(on(f.trip >= 0), QStringLiteral("no warning point is set"));
        });
        add("mnuBerechBrennStCalc", [](const Facts& f) {
            const Look l = on(f.trip >= 1 && f.timetable >= 1);
            const QString title = t(f, "Brennstoffvebrauchs-Berechnung", "Fuel Consumption Calculation");
            if (!f.timetableFitsTrip)
                return want(l, {timetableUnfit(f, title)});
            return want(l, {dialog(title)});
        });
        add("mnuBerechGetMP", [](const Facts& f) {
            // Greyed under a run: the positions would go in among its rows.
            const Look l = on(f.trip >= 1 && f.timetable >= 1 && !locked(f));
            const QString title = t(f, "Berechnung der Mittagspositionen", "Calculation of Noon Positions");
            if (!f.timetableFitsTrip)
                return want(l, {timetableUnfit(f, title)});
            return want(l, {dialog(title)});
        });

        // ---- Timetable
        // The timetable made from the trip. The open one is closed first
        // (a changed one asks to be saved, which the sweep cancels: then
        // nothing more happens); the first waypoint becomes a port; then
        // the build reports what keeps it from a timetable (fewer than two
        // ports), or asks whether to go on without what it cannot account
        // for (the first waypoint's speed). The sweep cancels that question
        // as a user who stops there: no timetable is left open. The
        // timetable the build makes when the user goes on (its legs from
        // the trip's ports) is not judged here: going on leads through the
        // properties dialog and the leg wizard, which the sweep cancels as
        // every dialog, and the wizard cancelled leaves no timetable either.
        // TimetableFromTripTest (timetable_from_trip_test.cpp) goes on the
        // whole way and judges the timetable the window then shows.
        add("mnuFpNeu", [](const Facts& f) {
            const Look l = on(f.trip > 0);
            const QString title = t(f, "Fahrplan erstellen", "Create/Actualize Schedule");
            if (f.timetableWindow && f.timetableModified)
                return want(l, {message(t(f, "Speichern (Fahrplan)", "Save (Schedule)"))});
            std::vector<Mark> m;
            if (!f.firstIsPort)
                m.push_back(sign(Sign::TripRows, QStringLiteral("the first waypoint a port")));
            const int ports = f.ports + (f.firstIsPort ? 0 : 1);
            if (f.trip >= 2 && ports < 2)
                m.push_back(message(title, t(f, "Sie haben keinen Wegpunkt als Zielpunkt definiert, der Fahrplan kann nur von "
                                                "Zielpunkt zu Zielpunkt Berechnet werden!",
                                             "There is now or only one destination point in your trip! To create or to actualize "
                                             "a Schedule you need at least tow waypoints, which are defined as Destination Points!")));
            else if (f.trip >= 2 && f.firstSpeedless)
                m.push_back(message(title, t(f, "Um einen Fahrplan korrekt erstellen zukönnen, sollte der erste Wegpunkt eine "
                                                "Geschwindigkeit enthalten. Wollen Sie trotzdem fortfahren?",
                                             "To create a schedule correctly you have to enter a speed value at the first "
                                             "waypoint. Do you still want to continue?")));
            else
                m.push_back(message(title));
            m.push_back(sign(Sign::Timetable, QStringLiteral("none")));
            return want(l, m);
        });
        add("mnuFPakt", [](const Facts& f) {
            // It asks first whether the trip, named by its file, is to be the
            // ground of the update; its answer "Trip öffnen" replaces the
            // trip, so a run, stepping or waiting, greys it.
            return want(on(f.timetable >= 2 && f.trip >= 2 && !locked(f)),
                        {message(t(f, "Fahrplan aktualisieren", "Actualize Schedule"),
                                 t(f, "Wollen Sie den Trip %1 als Grundlage für die Aktualisierung nehmen?",
                                   "Do you want to take the Trip %1 as base for the actualization?")
                                     .arg(f.tripFile))});
        });
        add("mnuFpVersch", [](const Facts& f) {
            return want(on(timetableOpen(f)), {dialog(t(f, "Fahrplan verschieben", "Shift Schedule"))});
        });
        add("mnuFpOpen", [](const Facts& f) {
            return want(Look::Enabled, {askFile(t(f, "Fahrplan öffnen", "Open Schedule"))});
        });
        add("mnuFpLastNone", [](const Facts& f) { return want(f.recentTimetable ? Look::Hidden : Look::Greyed, {}); });
        add("mnuFpOPenConFP", [](const Facts& f) {
            const Look l = on(f.tripLinked && f.trip > 0);
            // A changed timetable open is closed first: its question,
            // cancelled, keeps it.
            if (f.timetableWindow && f.timetableModified)
                return want(l, {timetableSaveQuestion(f)});
            // A file the trip names that is gone: the open dialog asks for
            // another.
            if (!f.linkedTimetableFound)
                return want(l, {askFile(t(f, "Fahrplan öffnen", "Open Schedule"))});
            // The timetable read from the file the trip names comes up, as
            // a recent one does: its fuel table over it where the file has
            // one; where that window stood in front already, it has the
            // keyboard.
            const QString window = f.linkedTimetableFuel ? QStringLiteral("frmFuelC") : QStringLiteral("frmFpM");
            return want(l, {sign(Sign::Timetable, QStringLiteral("read from ") + f.tripLinkedPath),
                            sign(onTopIs(f, window) ? Sign::Keyboard : Sign::Front, window)});
        });
        add("mnuFPbearb", [](const Facts& f) {
            // The leg wizard over the timetable's first leg.
            return want(on(timetableOpen(f)), {dialog(t(f, "^Fahrplan (aus|erstellen)", "^Create (Schedule out of|a new Schedule)"))});
        });
        add("mnuFPsave", [](const Facts& f) {
            return want(on(timetableOpen(f)), {sign(Sign::Written, QStringLiteral("timetable"))});
        });
        add("mnuFPsaveas", [](const Facts& f) {
            return want(on(timetableOpen(f)), {askFile(t(f, "Fahrplan speichern unter", "Save Schedule as"))});
        });
        add("mnuFpToExcel", [](const Facts& f) {
            // The workbook holds the timetable's ports and none of the fuel
            // table's headings.
            Mark m = askFile(t(f, "Fahrplan in Excel exportieren", "Export Schedule into Excel"));
            m.shows = f.portNames;
            m.lacks << fuelTableText(f, 'T') << fuelTableText(f, 'G');
            return want(on(timetableOpen(f) && (f.timetableView == 'T' || f.timetableView == 'S')), {m});
        });
        add("mnuFpFuelCtoExcel", [](const Facts& f) {
            // The workbook holds the fuel table, its ports and headings,
            // whichever view the window shows; nothing of the chart.
            Mark m = askFile(t(f, "Brennstoffkalkulation in Excel exportieren", "Export Fuel Consumption Calculation into Excel"));
            m.shows = f.portNames;
            m.shows << fuelTableText(f, 'T');
            m.lacks << fuelTableText(f, 'G');
            return want(on(f.fuelWindow), {m});
        });
        add("mnuFPprint", [](const Facts& f) {
            return want(on(timetableOpen(f)), {timetablePrint(f)});
        });
        // The views: each brings the timetable in front showing it.
        const std::pair<const char*, char> views[] = {{"mnuFpViewTab", 'T'}, {"mnuFpViewTabS", 'S'}, {"mnuFpViewGraf", 'G'}};
        for (const auto& [item, view] : views)
            add(item, [item, view](const Facts& f) {
                std::vector<Mark> m;
                if (f.timetableView != view)
                    m.push_back(sign(Sign::Tick, QString::fromUtf8(item)));
                if (f.onTop != OnTop::Timetable)
                    m.push_back(sign(Sign::Front, QStringLiteral("frmFpM")));
                if (m.empty())
                    return quietWant(on(timetableOpen(f)), QStringLiteral("the timetable shows that view already"));
                return want(on(timetableOpen(f)), m);
            });
        // The properties are the timetable window's: it comes in front
        // where another stood there.
        add("mnuFpEig", [](const Facts& f) {
            std::vector<Mark> m{dialog(t(f, "Eigenschaftenseite von ", "Properties of ") + f.timetableFile)};
            if (f.timetableWindow && f.onTop != OnTop::Timetable)
                m.push_back(sign(Sign::Front, QStringLiteral("frmFpM")));
            return want(on(f.timetableWindow), m);
        });
        add("mnuFpProperties", [](const Facts& f) {
            return want(Look::Enabled, {dialog(t(f, "Fahrplan Vorgaben", "Schedule Default Values"))});
        });

        // ---- Map
        // A map kind: its tick, and the view where it changes between the
        // flat map and the globe; the kind shown chosen again is read anew
        // and looks the same. Each ends the map's inserting by clicks.
        for (const char* item : {"mKF", "mnuKartEarth", "mnuKartEarthSlow"})
            add(item, [item](const Facts& f) {
                const QString kind = QString::fromUtf8(item);
                const Look l = on(!mapKindsLocked(f));
                if (f.mapKind == kind && f.insertMode)
                    return want(l, {sign(Sign::Tick, QStringLiteral("button 53"))});
                if (f.mapKind == kind)
                    return quietWant(l, QStringLiteral("that map kind is shown already"));
                // The kind chosen ticked alone, and the map it shows.
                QStringList others;
                for (const char* k : {"mKF", "mnuKartRelief", "mnuKartEarth", "mnuKartEarthSlow"})
                    if (kind != QLatin1String(k))
                        others << QString::fromLatin1(k);
                std::vector<Mark> m{sign(Sign::Tick, QStringLiteral("all ticked: ") + kind),
                                    sign(Sign::Tick, QStringLiteral("none ticked: ") + others.join(QLatin1Char('|')))};
                if ((kind == QLatin1String("mKF")) != !f.globe)
                    m.push_back(viewMark(kind == QLatin1String("mKF") ? "the flat map" : "the globe"));
                if (f.insertMode)
                    m.push_back(sign(Sign::Tick, QStringLiteral("button 53")));
                return want(l, m);
            });
        add("mnuKartRelief", [](const Facts& f) {
            return want(on(!mapKindsLocked(f)),
                        {message(t(f, "Flache Karte (topographisch)", "Flat Chart-Projection (topographic)"),
                                 t(f, "Diese Funktion kann mehrere Minuten dauern. Wollen sie den Vorgang fortsetzen?",
                                   "This function may take a few minutes. Do you want to continue?"))});
        });
        add("mnuExtraMakeBitmap", [](const Facts& f) {
            return want(Look::Enabled, {askFile(t(f, "Bild speichern unter", "Save Chart-Picture as"))});
        });
        // The map's printout asks for its printer settings first.
        add("mnuKartPrint", [](const Facts& f) { return want(Look::Enabled, {optionsDialog(f, OptionsFirstPage::Printer)}); });
        // It asks for the angles of the turning first.
        add("mnuKartRotat", [](const Facts& f) { return want(on(f.globe), {dialog(t(f, "Kugel-Rotation", "Sphere-Rotation"))}); });
        add("mnuKartZoom", [](const Facts& f) {
            return want(on(!mapKindsLocked(f)), {sign(Sign::Tick, QStringLiteral("button 37"))});
        });
        add("mnuKartVollb", [](const Facts& f) {
            if (f.wholeMap)
                return quietWant(on(!mapKindsLocked(f)), QStringLiteral("the whole map is shown already"));
            return want(on(!mapKindsLocked(f)), {sign(Sign::MapView, QStringLiteral("the whole map"))});
        });
        add("mnuKartSL", [](const Facts& f) { return databaseWant(f, Look::Enabled); });
        add("mnuKartOpt", [](const Facts& f) { return want(Look::Enabled, {optionsDialog(f, OptionsFirstPage::Map)}); });

        // ---- Extras
        // The trip manager's rows and columns: while the trip manager is loaded
        // (shown once; a trip opened from the command line alone greys them).
        add("mnuExtraTmAll", [](const Facts& f) {
            if (f.hiddenRows == 0)
                return quietWant(on(f.tripManager), QStringLiteral("every waypoint is shown already"));
            return want(on(f.tripManager), {sign(Sign::TripRows, QStringLiteral("every row shown"))});
        });
        add("mnuExtraTmOnlyP", [](const Facts& f) {
            if (f.trip <= 0)
                return quietWant(on(f.tripManager), QStringLiteral("the trip has no waypoint to hide"));
            return want(on(f.tripManager), {sign(Sign::TripRows, QStringLiteral("only the ports shown"))});
        });
        add("mnuExtraTmAllSel", [](const Facts& f) {
            if (f.marked == 0 && f.hiddenRows == 0)
                return quietWant(on(f.tripManager), QStringLiteral("no waypoint is marked to be hidden and none is hidden"));
            // The marked rows hidden, the rest shown, and the marks gone.
            return want(on(f.tripManager), {sign(Sign::TripRows, QStringLiteral("the marked rows hidden"))});
        });
        add("mnuExtraTmC", [](const Facts& f) {
            return want(on(f.tripManager), {dialog(t(f, "Spalten-Auswahl", "Columns Selection"))});
        });
        add("mnuExtraCal", [](const Facts& f) { return want(Look::Enabled, {dialog(t(f, "Kalender", "Calendar"))}); });
        add("mnuExtraSelectShip", [](const Facts& f) {
            if (!f.shipKnown)
                return want(Look::Enabled, {shipQuestion(f), shipDialog(f)});
            return want(Look::Enabled, {shipDialog(f)});
        });
        // The places read again from their file: where it was changed since
        // the program read it, the database window shows the place changed.
        add("mnuExtraDBneu", [](const Facts& f) {
            if (!f.placeChangedOnDisk)
                return quietWant(Look::Enabled, QStringLiteral("the place database is read again from the same files"));
            return want(Look::Enabled, {sign(Sign::Places)});
        });
        add("mnuExtraOpt", [](const Facts& f) { return want(Look::Enabled, {optionsDialog(f, OptionsFirstPage::General)}); });

        // ---- Window
        const std::pair<const char*, const char*> arrangements[] = {{"mnufenstStand", "standard"},
                                                                    {"mnuFenstÜbla", "cascaded"},
                                                                    {"mnuFenstNeb", "side by side"},
                                                                    {"mnufenstübei", "one above the other"}};
        for (const auto& [item, how] : arrangements)
            add(item, [item, how](const Facts& f) {
                return want(Look::Enabled, {sign(Sign::Arranged, QString::fromUtf8(how))});
            });
        const std::pair<const char*, const char*> windows[] = {{"mnuFenstK", "main"},
                                                               {"mnuFenst1", "frmTrpM"},
                                                               {"mnufenst2", "insertTripManager"},
                                                               {"mnufenst3", "frmFpM"},
                                                               {"mnuFenst4", "frmFuelC"}};
        for (const auto& [item, window] : windows)
            add(item, [window](const Facts& f) {
                const QString w = QString::fromLatin1(window);
                const bool there = w == QLatin1String("main")                ? true
                                   : w == QLatin1String("frmTrpM")           ? f.tripManager
                                   : w == QLatin1String("insertTripManager") ? f.insertTrip >= 0
                                   : w == QLatin1String("frmFpM")            ? f.timetableWindow
                                                                             : f.fuelWindow;
                if (!there)
                    return want(Look::Hidden, {});
                return front(f, w, onTopIs(f, w));
            });

        // ---- Help: the guide of the program's language opened with the
        // desktop's program, the web items each at its own section of it.
        const std::pair<const char*, const char*> guides[] = {{"mnuHelpIndex", ""},
                                                              {"mnuHelpShortInstruction", nullptr},
                                                              {"mnuHelpHome", "#maker"},
                                                              {"mnuHelpProduct", "#product"},
                                                              {"mnuHelpSupport", "#support"}};
        for (const auto& [item, section] : guides)
            add(item, [section](const Facts& f) {
                const QString document = section ? t(f, "help/index.html", "help/index_en.html") + QString::fromLatin1(section)
                                                 : t(f, "CRV40-Kurzanleitung.pdf", "CRV40-ShortDescription.pdf");
                return want(Look::Enabled, {sign(Sign::Document, document)});
            });
        add("mnuHelpAbout", [](const Facts& f) { return want(Look::Enabled, {dialog(t(f, "Corvanta - Info", "Corvanta - About"))}); });

        // ---- Popups: the map's and the trip managers' (pk), the tables' (pk1).
        add("pkViewTm", [](const Facts& f) {
            if (!(f.trip >= 0 && !f.tripManager))
                return want(Look::Hidden, {});
            return want(Look::Enabled, {sign(Sign::Front, QStringLiteral("frmTrpM"))});
        });
        add("pkBerechStart", [](const Facts& f) {
            if (!(f.trip >= 2 && !locked(f)))
                return want(Look::Hidden, {});
            return want(Look::Enabled, calcSettingsOpened(f));
        });
        add("pkZoom", [](const Facts& f) {
            if (!mapCase(f))
                return want(Look::Hidden, {});
            return want(on(!mapKindsLocked(f)), {sign(Sign::Tick, QStringLiteral("button 37"))});
        });
        add("pknewFinish", [](const Facts& f) {
            if (!f.insertMode)
                return want(Look::Hidden, {});
            return want(Look::Enabled, {sign(Sign::Tick, QStringLiteral("button 53"))});
        });
        add("pknewAb", [](const Facts&) { return want(Look::Hidden, {}); });
        for (const auto& [pk, item] : std::vector<std::pair<const char*, const char*>>{
                 {"pkCut", "mnuBearbCut"}, {"pkCopy", "mnuBearbCopy"}, {"pkEinf", "mnuBearbEinf"}, {"pkDel", "mnuBearbDel"},
                 {"pkWPeSlVo", "mnuBearbWPeSlVo"}, {"pkWPeM", "mnuBearbWPeM"}, {"pkWPeV", "mnuBearbWPeV"},
                 {"pkWPeN", "mnuBearbWPeN"}, {"pKBearbSelAll", "mnuBearbAll"}, {"pkBearbAllNot", "mnuBearbAllnot"}})
            add(pk, [item](const Facts& f) {
                // The right button on a row of the trip manager makes it the
                // current one: the waypoint dialogs follow it.
                Want w = wantOf(f, QString::fromUtf8(item));
                for (Mark& m : w.does.all)
                    if (m.sign == Sign::Dialog && m.arg.startsWith(t(f, "WP: ", "WP: ")))
                        m.arg = anyWaypointDialog(f);
                return w;
            });
        // As Bearbeiten's item: where the map inserts by clicks already (a
        // new trip starts so), it leaves it so.
        add("pkWPeMM", [](const Facts& f) {
            const Look l = on(mapCase(f) && f.trip >= 0 && !locked(f));
            if (f.insertMode)
                return quietWant(l, QStringLiteral("the map inserts by clicks already"));
            return want(l, {sign(Sign::Tick, QStringLiteral("button 53"))});
        });
        // The map's own items: hidden over the trip managers.
        add("pkaktPkd", [](const Facts& f) {
            if (!mapCase(f))
                return want(Look::Hidden, {});
            return want(Look::Enabled, {sign(Sign::MapMode)});
        });
        add("pkaktPCircle", [](const Facts& f) {
            if (!mapCase(f))
                return want(Look::Hidden, {});
            return want(Look::Enabled, {dialog(t(f, "Distanz - Radius", "Distance - Radius"))});
        });
        add("pkAktPnewDB", [](const Facts& f) {
            if (!mapCase(f))
                return want(Look::Hidden, {});
            return want(Look::Enabled, {dialog(t(f, "Eintragung Einfügen", "Insert a new Item"))});
        });
        add("pkAktPnewGeoN", [](const Facts& f) {
            if (!mapCase(f))
                return want(Look::Hidden, {});
            return want(Look::Enabled, {dialog(t(f, "Eintragung Einfügen", "Insert a new Item"))});
        });
        add("pkAktPeditGeoN", [](const Facts& f) {
            if (!mapCase(f))
                return want(Look::Hidden, {});
            // Where the popup opens (open sea, away from the waypoints) no
            // geographic name stands.
            return want(Look::Greyed, {dialog(t(f, "Eintragung Ändern", "Modify Item"))});
        });
        add("pkAktPZent", [](const Facts& f) {
            if (!mapCase(f))
                return want(Look::Hidden, {});
            return want(Look::Enabled, {viewMark("centred at the pointer")});
        });
        // The current waypoint's submenu: enabled with a waypoint in hand.
        add("pkaktWPkd", [](const Facts& f) {
            if (!mapCase(f))
                return want(Look::Hidden, {});
            return want(on(f.sel >= 1), {sign(Sign::MapMode), sign(Sign::Status)});
        });
        add("pkaktWpCircle", [](const Facts& f) {
            return want(on(tripManagerOnTop(f) || f.sel >= 1), {dialog(t(f, "Distanz - Radius", "Distance - Radius"))});
        });
        add("pkaktWPZent", [](const Facts& f) {
            if (f.centred)
                return quietWant(on(tripManagerOnTop(f) || f.sel >= 1), QStringLiteral("the map is centred on it already"));
            return want(on(tripManagerOnTop(f) || f.sel >= 1), {centredOnCurrent(f)});
        });
        add("pkTmEig", [](const Facts& f) {
            if (insertOnTop(f))
                return want(Look::Hidden, {});
            // With rows marked in the trip manager, the dialog of the marked
            // waypoints.
            const QString title = f.onTop == OnTop::TripManager && f.marked > 0 ? t(f, "Wegpunkte bearbeiten", "Edit Waypoints")
                                                                                : anyWaypointDialog(f);
            return want(on(!locked(f) && (f.onTop == OnTop::TripManager || f.sel > 0)), {dialog(title)});
        });
        for (const auto& [item, view] : std::vector<std::pair<const char*, char>>{{"pkViewTab", 'T'}, {"pkViewTabS", 'S'}, {"pkViewGraf", 'G'}})
            add(item, [view](const Facts& f) {
                // The fuel table has no day list.
                if (view == 'S' && f.onTop == OnTop::Fuel)
                    return want(Look::Hidden, {});
                const char shown = f.onTop == OnTop::Fuel ? f.fuelView : f.timetableView;
                if (shown == view)
                    return quietWant(Look::Enabled, QStringLiteral("the table shows that view already"));
                // The view of the table on top.
                const QString tick = (f.onTop == OnTop::Fuel ? QStringLiteral("fuelView") : QStringLiteral("mnuFpView"))
                    + viewTickSuffix(view);
                return want(Look::Enabled, {sign(Sign::Tick, tick)});
            });

        // ---- Toolbar
        add("button 2", [](const Facts& f) {
            const Look l = on(!locked(f));
            if (tableOnTop(f))
                return want(l, {askFile(t(f, "Fahrplan öffnen", "Open Schedule"))});
            return want(l, tripOpenAsked(f));
        });
        // Like the File menu's items: a trip without waypoints is not saved.
        add("button 3", [](const Facts& f) {
            return want(tableOnTop(f) ? Look::Enabled : on(f.trip > 0 && !insertOnTop(f)),
                        {sign(Sign::Written, tableOnTop(f) ? QStringLiteral("timetable") : QStringLiteral("trip"))});
        });
        add("button 4", [](const Facts& f) {
            if (tableOnTop(f))
                return want(Look::Enabled, {askFile(t(f, "Fahrplan speichern unter", "Save Schedule as"))});
            std::vector<Mark> m{askFile(t(f, "Trip speichern unter", "Save Trip as"))};
            if (f.saveAsAnswered)
                m.push_back(sign(Sign::Written, QStringLiteral("trip")));
            return want(on(f.trip > 0 && !insertOnTop(f)), m);
        });
        add("button 8", [](const Facts& f) {
            if (tripManagerOnTop(f))
                return want(Look::Enabled, {tripListPrint(f)});
            if (f.onTop == OnTop::Timetable)
                return want(Look::Enabled, {timetablePrint(f)});
            if (f.onTop == OnTop::Fuel)
                return want(Look::Enabled, {fuelPrint(f)});
            // Over the map the map's printout, its printer settings first.
            return want(Look::Enabled, {optionsDialog(f, OptionsFirstPage::Printer)});
        });
        // The selection mode's pair: the one clicked pressed, the other
        // released. Over a tool window the buttons keep the look the
        // document window behind it gave them, and a click acts as over the
        // map: only the pair changes.
        for (int b : {13, 14})
            add(b == 13 ? "button 13" : "button 14", [b](const Facts& f) {
                const Look l = on(f.onTop == OnTop::ToolWindow ? behindIsTripManager(f) : tripManagerOnTop(f));
                const bool pressed = b == 13 ? f.plus : !f.plus;
                if (pressed)
                    return quietWant(l, QStringLiteral("the button is pressed already"));
                return want(l, {sign(Sign::Tick, QStringLiteral("all ticked: button %1").arg(b)),
                                sign(Sign::Tick, QStringLiteral("none ticked: button %1").arg(b == 13 ? 14 : 13))});
            });
        add("button 18", [](const Facts& f) { return wantOf(f, QStringLiteral("mnuBearbDel")); });
        add("button 19", [](const Facts& f) { return wantOf(f, QStringLiteral("mnuBearbCut")); });
        add("button 20", [](const Facts& f) { return wantOf(f, QStringLiteral("mnuBearbCopy")); });
        add("button 21", [](const Facts& f) { return wantOf(f, QStringLiteral("mnuBearbEinf")); });
        add("button 23", [](const Facts& f) {
            if (tripManagerOnTop(f) && marksHere(f) > 0)
                return want(reverseLook(f), {sign(insertOnTop(f) ? Sign::InsertRows : Sign::TripRows, QStringLiteral("the marked stretch reversed"))});
            return want(reverseLook(f), {sign(Sign::Clipboard, QStringLiteral("reversed"))});
        });
        add("button 26", [](const Facts& f) { return history(f, false); });
        add("button 27", [](const Facts& f) { return history(f, true); });
        add("button 30", [](const Facts& f) {
            return want(on(f.trip >= 2 && !tableOnTop(f) && !insertOnTop(f) && !locked(f)),
                        calcSettingsOpened(f));
        });
        add("button 31", [](const Facts& f) {
            const Look l = on(f.trip >= 0 && !insertOnTop(f));
            if (f.onTop == OnTop::TripManager)
                return quietWant(l, QStringLiteral("the trip manager stands in front already"));
            return want(l, {sign(Sign::Front, QStringLiteral("frmTrpM"))});
        });
        add("button 32", [](const Facts& f) {
            if (f.timetableWindow && f.timetable >= 1) {
                if (f.onTop == OnTop::Timetable)
                    return quietWant(Look::Enabled, QStringLiteral("the timetable stands in front already"));
                return want(Look::Enabled, {sign(Sign::Front, QStringLiteral("frmFpM"))});
            }
            return want(Look::Enabled, {askFile(t(f, "Fahrplan öffnen", "Open Schedule"))});
        });
        // The zoom tool pressed or released; over a tool window it keeps the
        // look the document window behind gave it (the map's: enabled).
        add("button 37", [](const Facts& f) {
            const bool mapBehind = f.onTop == OnTop::ToolWindow && f.behindTool == QLatin1String("main");
            const Look l = on((f.onTop == OnTop::Map || mapBehind) && !locked(f));
            return want(l, {sign(Sign::Tick, (f.zoomTool ? QStringLiteral("none ticked: ") : QStringLiteral("all ticked: "))
                                                 + QStringLiteral("button 37"))});
        });
        add("button 39", [](const Facts& f) {
            return want(on(f.onTop == OnTop::Map), {viewMark("zoomed in")});
        });
        add("button 40", [](const Facts& f) {
            return want(on(f.onTop == OnTop::Map), {viewMark("zoomed out")});
        });
        add("button 42", [](const Facts& f) {
            const Look l = on(tripManagerOnTop(f) || (mapCase(f) && f.sel >= 1));
            if (f.centred)
                return quietWant(l, QStringLiteral("the map is centred on it already"));
            return want(l, {centredOnCurrent(f)});
        });
        // The map-view undo and redo: one step back to the view before the
        // last change of the view, one forward to the view undone last.
        add("button 43", [](const Facts& f) {
            return want(on(f.onTop == OnTop::Map && f.mapUndo), {viewMark("the view before the last view change")});
        });
        add("button 44", [](const Facts& f) {
            return want(on(f.onTop == OnTop::Map && f.mapRedo), {viewMark("the view undone last")});
        });
        for (int b : {46, 47})
            add(b == 46 ? "button 46" : "button 47", [b](const Facts& f) {
                const bool pressed = b == 46 ? f.before : !f.before;
                if (pressed)
                    return quietWant(Look::Enabled, QStringLiteral("the button is pressed already"));
                return want(Look::Enabled, {sign(Sign::Tick, QStringLiteral("button %1").arg(b))});
            });
        add("button 50", [](const Facts& f) {
            if (f.onTop == OnTop::TripManager || (f.onTop == OnTop::ToolWindow && f.behindTool == QLatin1String("frmTrpM")))
                return want(on(insertsHere(f)),
                            {dialog(waypointDialog(f, f.before ? std::max(1, f.current) : f.current + 1))});
            // Before or after as the toolbar's Davor and Danach buttons stand.
            return want(on(insertsHere(f)), {newWaypoint(f.before)});
        });
        add("button 51", [](const Facts& f) { return databaseWant(f, on(insertsHere(f))); });
        add("button 52", [](const Facts& f) {
            return want(on(insertsHere(f) && f.trip >= 2),
                        {dialog(t(f, "Mehrere Wegpunkte einfügen", "Insert Points between 2 Waypoints"))});
        });
        add("button 53", [](const Facts& f) {
            return want(on(mapCase(f) && f.trip >= 0 && !locked(f)), {sign(Sign::Tick, QStringLiteral("button 53"))});
        });
        return r;
    }();
    return table;
}

// The items of a numbered group: the seven kind groups, the recent files,
// the two ends of the geographic names.
bool indexed(const QString& command, const char* prefix, int* index)
{
    const QString p = QString::fromLatin1(prefix);
    if (!command.startsWith(p) || !command.endsWith(QLatin1Char(')')))
        return false;
    bool ok = false;
    *index = command.mid(p.size(), command.size() - p.size() - 1).toInt(&ok);
    return ok;
}

// An item of the recent timetables: shown where the list holds a file at
// its place. The timetable read from that file comes up, whichever the
// list holds beside it, and its fuel table over it where the file has one
// (shown after it); where that window stood in front already, it has the
// keyboard.
Want recentTimetableWant(const Facts& f, int index)
{
    const QString path = f.recentTimetablePaths.value(index);
    if (path.isEmpty())
        return want(Look::Hidden, {});
    const bool fuel = size_t(index) < f.recentTimetableFuel.size() && f.recentTimetableFuel[size_t(index)];
    const QString window = fuel ? QStringLiteral("frmFuelC") : QStringLiteral("frmFpM");
    return want(Look::Enabled, {sign(Sign::Timetable, QStringLiteral("read from ") + path),
                                sign(onTopIs(f, window) ? Sign::Keyboard : Sign::Front, window)});
}

}  // namespace

Want wantOf(const Facts& f, const QString& command)
{
    int i = 0;
    // Select and delete by kind: enabled where the trip shown holds a
    // waypoint of the group; each brings the trip manager up, but marking
    // over the map where it is loaded already (it marks there and the map
    // stays in front).
    if (indexed(command, "mnuBearbSelectI(", &i) || indexed(command, "pkBearbSelectI(", &i)) {
        const Look l = on(!tableOnTop(f) && hasKindHere(f, i));
        std::vector<Mark> m{sign(insertOnTop(f) ? Sign::InsertMarks : Sign::Marks, QStringLiteral("kind %1").arg(i))};
        if (!tripManagerOnTop(f) && !f.tripManager)
            m.push_back(sign(Sign::Keyboard, QStringLiteral("frmTrpM")));
        return want(l, m);
    }
    if (indexed(command, "mnuBearbDelDefI(", &i)) {
        const Look l = on(!tableOnTop(f) && hasKindHere(f, i) && !locked(f));
        std::vector<Mark> m{sign(insertOnTop(f) ? Sign::InsertRows : Sign::TripRows, QStringLiteral("without kind %1").arg(i))};
        if (!tripManagerOnTop(f))
            m.push_back(sign(Sign::Keyboard, QStringLiteral("frmTrpM")));
        return want(l, m);
    }
    if (indexed(command, "mnuFileLastF(", &i) && i > 0)
        return want(locked(f) ? Look::Greyed : Look::Hidden, {});
    if (indexed(command, "mnuFpLastF(", &i))
        return recentTimetableWant(f, i);
    const auto& table = rows();
    const auto it = table.find(command);
    if (it == table.end())
        return {};
    return it->second(f);
}

QString viewTickSuffix(char view)
{
    return view == 'G' ? QStringLiteral("Graf") : view == 'S' ? QStringLiteral("TabS") : QStringLiteral("Tab");
}

}  // namespace crvtest
