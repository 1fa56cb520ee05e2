// The main window: the multiple-document frame with its menus, toolbar and
// status bar, the hosted child windows, the start-up load, the command
// dispatcher taskCom, the map redraw kartN, the docking of tool windows and
// the exit with its save questions and the settings written.
#pragma once

#include "core/twips.h"
#include "frame/exit_flow.h"
#include "frame/frame_command.h"
#include "frame/ui/toolbar_buttons.h"
#include "frame/window_tags.h"
#include "settings/config_file.h"

#include <QHash>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QTimer;

namespace crv {
class FrameTripBridge;
class MenuChoiceGuard;
class main;
}
class QToolBar;

namespace crv {

// The active child window as the command state refresh tells it: the two
// trip managers by instance, tool windows count as "other".
enum class RefreshWindowKind { TripManager, InsertTripManager, Timetable, Fuel, Map, Other, None };

// Whether a waypoint of the trip (1) or of the trip being inserted (2) is
// marked; stops at the first one.
bool anyWaypointMarked(int which);
// Whether a waypoint of the trip among the selection's entries is marked.
bool selectionMarked();
// Whether the selection's current entry names a waypoint of the trip (an
// empty trip may keep a selection that names none).
bool selectionNamesWaypoint();

class MDI1 : public QMainWindow, public ExitHost {
    Q_OBJECT
public:
    struct Options {
        QString commandLine;           // the whole argument text
        bool otherInstanceRunning = false;
    };

    explicit MDI1(Options options, QWidget* parent = nullptr);
    ~MDI1() override;

    // The load: settings, child windows, captions, command line, first start.
    // `progress` receives the stage texts while the splash shows them.
    void load(const std::function<void(const QString&)>& progress = {});

    void taskCom(int task, int typf);
    // Reverses the order of the waypoint clipboard (the reverse button
    // without marked waypoints); unset until its command exists.
    std::function<void()> reverseClipboard;
    void kartN(bool litmapShow, bool neuKarte);
    // Hides a tool window and keeps it inside the frame.
    void KillDOCK(QWidget* toolWindow);
    void applyLanguage();
    void arrangeStandard();
    // A trip manager closed or unloaded: the standard arrangement follows
    // once it is gone.
    void tripManagerClosed();
    // Runs the exit; true when the program ends.
    bool exitProgram();
    // Writes the settings file (or the standard file), at exit also the fuel
    // options file.
    void saveSettings(bool atExit, bool asStandard);
    // What saveSettings writes, gathered from memory and the menus.
    ConfigSettings currentSettings() const;
    // The first group of View-menu ticks that the settings file keeps.
    void setViewSwitches1(const std::array<bool, 9>& ticks);

    // Access for the other windows and for tests.
    QAction* action(const QString& name) const { return actions_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    QLabel* statusPanel(int number) const;   // 1 to 6
    QAction* toolbarButton(int button) const { return toolButtons_.value(button); }
    QList<int> toolbarButtonNumbers() const { return toolButtons_.keys(); }
    // A click on a toolbar button (toolbar_dispatch.cpp), the kind of window
    // it is dispatched by, and the routines it runs.
    void tlbMButtonClick(int index);
    ActiveWindowKind activeWindowKind() const;
    ToolbarRoutines toolbarRoutines;
    // The toolbar's picture lists, large (24 pixels) and small (16), one
    // picture per image index 1 to 29; setToolbarImages gives each button
    // its picture from the list of the chosen size.
    std::array<QList<QPixmap>, 2> imlG;
    void setToolbarImages();
    QMdiArea* mdiArea() const { return mdi_; }
    QWidget* childWindow(const QString& name) const;
    QMdiSubWindow* subWindowOf(const QString& name) const;
    bool hasEnded() const { return ended_; }
    QString windowCaption() const;
    // The name of the active document window (map, trip managers, timetable,
    // fuel table); tool windows do not count. "main" when none is active.
    QString activeDocumentName() const;
    static bool isToolWindowName(const QString& name);
    // Brings the shown tool windows (small map, calculation output, database,
    // info window) in front of the document windows again.
    void raiseToolWindows();
    // The info window moved where it covers neither the small map nor a
    // document window's title-bar buttons, where it stands over one (after
    // it grew taller for what it shows).
    void keepInfoWindowClear();
    // A maximised trip manager, timetable or fuel table hides the small map
    // and the info window, their View ticks kept; once none is maximised any
    // more, those it hid come back, and with `showTicked` every ticked one
    // is shown.
    void followMaximisedDocument(bool showTicked = true);
    // Whether a trip manager, timetable or fuel table stands maximised.
    bool reportingDocumentMaximised() const;
    void followMaximisedDocumentSoon(bool showTicked);
    // True while a resize of the frame waits to place the small map and the
    // tool windows.
    bool resizePending() const;
    // Shows a tool window the program brings up for looking at (small map,
    // info window) beside the window the user works in, which stays active.
    void showToolWindowBeside(QMdiSubWindow* tool);
    // True for the document windows whose resizing shows or hides the small
    // map and the info window (trip managers, timetable, fuel table).
    static bool reportsWindowState(const QString& name);

    // Commands of other windows and subsystems; one not installed yet is
    // reported as not available (not_yet_available.h).
    CommandSet commands;
    // Runs a menu item's command as its Click does, also while the item is
    // disabled; an item without a command yet is reported as not available.
    void runMenuItem(const QString& item);
    // Installs the command of a menu item (an empty one removes it). A name
    // the menu tree does not have stops the program at once.
    void setMenuHandler(const QString& item, std::function<void()> handler);
    // True when the menu item has a command.
    bool hasMenuHandler(const QString& item) const { return handlers_.contains(item); }
    // Tells the user that what the menu item asks for is not available yet
    // (a command whose dialog or window is still missing).
    void reportNotAvailable(const QString& menuItem);
    // The map window, once loaded.
    main* mapWindow() const;
    // Opening a trip (the trip document's open unless replaced) or a
    // timetable whose path stands in its header.
    std::function<void()> openTripCommand;
    std::function<void()> openTimetableCommand;
    // Ends the program after a completed exit (the application's quit).
    std::function<void()> endProgram;

    // ExitHost
    void finishInsertMode() override;
    bool insertTripManagerLoaded() const override;
    int askSaveChanges(int kind, bool clearSelection) override;
    void saveSettingsAtExit() override { saveSettings(true, false); }
    void deleteBackups() override;

    // The File menu's state and recent items, brought up to date.
    void refreshFileMenu();
    // The status panels 1 and 2, the toolbar's states and tooltips, the edit
    // menu's undo and redo captions and the database window's insert buttons
    // brought up to date from the documents and the active window.
    void tlbC();
    RefreshWindowKind refreshWindowKind() const;

    // Small values that windows hand each other through the frame.
    WindowTags tags;
    bool firstRunViewPending_ = false;  // the first run's map view waits for the shown frame
    bool arrangePending_ = false;       // windows opened from the command line wait for the shown frame

    // mdi1_map_extras.cpp: commands of the Map and Extras menus.
    void prepareMapMenu();
    void chooseMapKind(const QString& item);
    void showWholeMap();
    void toggleZoomTool();
    // The map print command (printer check, set-up, dialog, the page).
    void printMap();
    void showOptions();

    // The status bar's progress bar (shown by FrameTask ProgressBar).
    void setProgressValue(int percent);
    QProgressBar* progressBar() const { return progressBar_; }

    // mdi1_popup.cpp: the map's popup at a screen point, prepared first; the
    // items of the pointer's position are enabled when the pointer was last
    // on the map.
    void showMapPopup(const QPoint& at, bool pointerOnMap);
    // The popup's own commands.
    void centreOnPointer();
    void centreOnWaypoint();
    void drawDistanceCircle(int centreKind);
    void switchTableView(Command view);
    // A document window that no arrangement places (the trip being
    // inserted, which the standard arrangement leaves where the window area
    // put it) cut back out of the small map's corner where it reaches into
    // it.
    void keepOffSmallMap(QMdiSubWindow& sw);

signals:
    void languageApplied();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the info window was last closed (kept while the program runs).
    std::optional<QPoint> infoWindowPlace_;
    // Where the info window was put at the right edge (its top right
    // corner, which stays where its contents make it wider or taller),
    // while it stands there: it follows the edge when the frame changes its
    // size (the window manager gives the frame its size some time after the
    // start).
    std::optional<QPoint> infoAtRightEdge_;
    bool documentMaximised_ = false;   // as last seen by followMaximisedDocument
    bool followPending_ = false;
    bool followShowsTicked_ = false;
    void placeInfoAtRightEdge();
    // mdi1_menus.cpp
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void applyToolbarTooltips();
    void installToolbarRoutines();
    void registerMenuIcons(bool add);
    void applyMenuTexts();
    void applyWindowList();
    void runCommand(Command c) { commands.run(c); }
    void reportNotAvailable(Command c);
    void showNotAvailable(const QString& what);
    // mdi1_handlers.cpp
    void installHandlers();
    void prepareViewMenu();
    void prepareExtrasMenu();
    void preparePopupMenus();
    void setViewMenuChecks();
    void toggleTick(const QString& name);
    void toggleToolWindow(const QString& item, const QString& window);
    void toggleSmallMap();
    void toggleInfoWindow();
    void toggleDatabase();
    void toggleCalcWindow();
    void showTripManager();
    void cascadeOrTile(int how);
    void cascadeDocuments(const QList<QMdiSubWindow*>& docs);
    // A tool window docked over a document window's title-bar buttons or
    // caption moves off them (below them where there is room), so that
    // every document window can still be told by its caption and
    // minimised, maximised and closed.
    void keepOffTitleButtons(QMdiSubWindow* tool);
    // A document window on the screen, or loaded and not yet shown (the
    // arrangement places it before its first showing).
    bool shownOrComing(const QMdiSubWindow& sw) const;
    void keepToolWindowsOffTitleButtons();
    void stopMapKeyRepeat();
    void bringToFront(const QString& window);
    void showHelpContents();
    void openShortGuide();
    void openWebPage(int which);
    void showAbout();
    void switchLanguage();
    void speedTest();
    void showProgressBar(bool on);
    void placeSmallMap();
    // The room the small map takes at the window area's lower right while
    // it is shown (or comes back once a maximised window is restored);
    // empty while it is hidden. The arrangements keep the document windows
    // out of it.
    QRect smallMapCorner() const;
    // `place` of a document window cut back out of the small map's corner.
    // The map window may stand under the small map (its overview, which
    // stands over the maximised map too) as long as its title bar stays
    // clear of it.
    QRect clearOfSmallMap(const QMdiSubWindow& sw, const QRect& place) const;
    // The document windows that reach into the small map's corner cut back
    // out of it in their places, as the arrangements cut them; the others
    // stay as they are.
    void keepDocumentsOffSmallMap();
    // `sw` cut back out of the small map's corner; whether it changed.
    bool cutOutOfSmallMap(QMdiSubWindow& sw);
    void keepWindowsInsideArea();
    QSize fittedArea_;   // the window area's size when the windows were last kept inside it
    // The document windows in view with their places, as the standard
    // arrangement left them.
    QHash<QString, QRect> documentPlaces() const;
    QHash<QString, QRect> arrangedPlaces_;
    void reloadDatabase();
    // MDI1.cpp
    QMdiSubWindow* addChild(QWidget* window, bool tool);
    void readSettings(const std::function<void(const QString&)>& progress);
    void applyFrameSettings(const ConfigSettings& s);
    void openCommandLine();

    Options options_;
    QMdiArea* mdi_ = nullptr;
    QToolBar* tlbM = nullptr;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<int, QAction*> toolButtons_;
    QHash<QString, std::function<void()>> handlers_;
    QActionGroup* mapKindGroup_ = nullptr;
    MenuChoiceGuard* menuChoice_ = nullptr;
    QList<QLabel*> panels_;
    QWidget* statusFreeArea_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QTimer* tmResize = nullptr;
    QTimer* tResize = nullptr;
    QTimer* tmBackupSavings = nullptr;
    std::unique_ptr<FrameTripBridge> tripBridge_;
    bool menusHooked_ = false;
    bool tickedByMenu_ = false;
    bool ended_ = false;
    bool loaded_ = false;
    bool firstActivationSeen_ = false;   // the frame was active once after its load
    // The document window worked in last becomes the active child again
    // where a tool window is.
    void activateDocumentOverToolWindow();
    // The frame's caption: the product name and its version, in either
    // language and after every switch of the language.
    static QString frameCaption();
    int statusPointerX_ = 0;              // the pointer's last x over the status bar
    bool statusReleaseAfterDouble_ = false;  // the next release ends a double click: no click
    ConfigSettings settings_;             // the items the frame keeps itself
    int appliedLitmapHeightPx_ = -1;
    QPoint appliedCalcPosPx_{-1, -1};
    QString mapKindItem_ = QStringLiteral("mKF");   // the map kind chosen last
};

}  // namespace crv
