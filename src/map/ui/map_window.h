// The map window `main`: shows the world map (flat, plain or topographic;
// the globe is drawn through hooks by its own code) with the trip and its
// overlays, owns the map data and the two pictures (the base map and the
// visible map with overlays), and offers the other windows its public
// methods and the numeric command dispatcher taskCom. Self-contained: the
// frame docks it and connects the hooks it needs.
#pragma once

#include "core/keys_down.h"
#include "core/module1.h"
#include "core/route_length.h"
#include "map/globe_geometry.h"
#include "map/globe_renderer.h"
#include "map/hidden_places.h"
#include "map/hovered_object.h"
#include "map/map_data.h"
#include "map/map_draw_input.h"
#include "map/map_state.h"
#include "map/map_view_history.h"
#include "map/placed_names_cache.h"
#include "map/step_timer.h"
#include "placedb/place_hooks.h"
#include "placedb/place_records.h"

#include <QImage>
#include <QRectF>
#include <QLabel>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QLabel;
class QPrinter;

namespace crv {

// The commands of main.taskCom.
enum MapTaskCode : int16_t {
    MapTaskReload = 1,
    MapTaskGlobeRedraw = 2,
    MapTaskRightPress = 3,
    MapTaskPrint = 4,
    MapTaskDoubleClick = 5,
    MapTaskClick = 6,
    MapTaskShowWpMarker = 7,
    MapTaskMeasureLine = 8,
    MapTaskRebuildLegs = 9,
    MapTaskRememberView = 10,
};

// What the map window asks of the rest of the program. Unset hooks do nothing.
struct MapWindowHooks {
    std::function<void()> refreshToolbar;        // toolbar, status bar and tooltips
    std::function<void()> closeTrip;             // the frame's close-trip command
    std::function<void(const QString&)> setStatusText;  // first status-bar panel
    std::function<void()> drawGlobe;             // globe base map (and overlays)
    std::function<void()> drawGlobeOverlays;
    // main.ZoomE: the globe's radius becomes r (1..its ceiling), the position
    // in the window's middle stays there, the globe is drawn again.
    std::function<void(float radius)> zoomGlobe;
    std::function<void()> printFlatMap;
    std::function<void()> printGlobeMap;
    std::function<void()> overviewChanged;       // the overview map's view rectangle and zoom
    std::function<void(int16_t index)> hidePlace;  // key S released over a place
    // A right click that nothing else took: the frame prepares its popup
    // (the items of the pointer's position enabled only when the pointer
    // was last on the map) and shows it at this screen point.
    std::function<void(const QPoint& globalPos, bool pointerOnMap)> showPopup;

    // What the keys and measuring need of other windows.
    std::function<QString()> statusText;         // first status-bar panel
    // A place of the database (kind 1) or of the fixed list (kind 2) as a
    // named point, for measuring; nullopt when there is no such place.
    std::function<std::optional<MeasureEnd>(int kind, int32_t index)> namedPlace;
    std::function<bool()> zoomToolPressed;       // toolbar button "Zoomfunktion"
    // The main window's numbered commands (Ctrl+F1..F3: names and places at
    // the pointer).
    std::function<void(int task)> frameTask;
    // Keys for the route calculation window, and whether its output is shown.
    std::function<void(int keyCode, int shift)> calculationKey;
    std::function<bool()> calculationOutputShown;
    // Moves database place `index` to a position; false when no such place.
    std::function<bool(int32_t index, float lon, float lat)> moveDatabasePlace;
    // Asks for the globe's rotation steps (x, y, z degrees per tick); false
    // when cancelled.
    std::function<bool(std::array<float, 3>& steps)> askRotationSteps;
    // One step of the globe's continuous rotation.
    std::function<void()> stepGlobeRotation;

    // ---- what the pointer on the map asks of other windows ----
    // Status panels 4 and 6: the pointer's longitude and latitude.
    std::function<void(const QString& lon, const QString& lat)> showPointerPosition;
    // The map insert mode's finish item is shown (clicks insert waypoints).
    std::function<bool()> insertMode;
    // A trip manager window (either one) is the frame's active child window.
    std::function<bool()> tripManagerActive;
    // The default trip manager is loaded.
    std::function<bool()> tripManagerLoaded;
    // The default trip manager makes this row current (clamped to its rows).
    std::function<void(int row)> tripManagerEnterRow;
    // The default trip manager redraws its whole grid (with wpDragIndex as
    // the row made current while it is set).
    std::function<void()> tripManagerRefresh;
    // The default trip manager redraws one row.
    std::function<void(int row)> tripManagerShowRow;
    // The default trip manager shows these rows at the pointer's position
    // while their waypoints follow it; no rows: their stored positions again.
    std::function<void(const std::vector<int>& rows, float lon, float lat)> tripManagerShowFollowing;
    // The info window shows an object (clicked or hovered).
    std::function<void(int32_t index, int16_t kind, bool clicked)> showInInfoWindow;
    // The database window: the country's name in the program's language
    // (unchanged when unknown), whether it is shown, and selecting a place.
    std::function<QString(const QString& country)> countryName;
    std::function<bool()> databaseWindowShown;
    std::function<void(int index)> selectDatabaseRow;
    // The insert commands of the edit menu: toolbar button 46 pressed means
    // before the current waypoint. They set wpDragIndex, selection(1) and
    // wpDragActive on success.
    std::function<bool()> insertBeforeCurrent;
    std::function<void(bool before)> insertWaypoint;
    // The menu item "Wegpunkte einfügen" is enabled after a selection; the
    // view items of the trip (circles, legs, trip manager) before an insert.
    std::function<void()> enableInsertMenu;
    std::function<void()> enableTripViews;
    // One undo entry of an action for the waypoint indices ("3;4;").
    std::function<void(int action, const QString& indices)> recordUndo;
    // The choice among stacked waypoints: works on selection(1..count),
    // leaves the chosen ones there, a count of 0 when cancelled.
    std::function<void(const QString& prompt, bool exactlyOne)> chooseWaypoints;
    // The waypoint dialog on a record: OK writes the record, Cancel sets
    // actionCancelled (read at once, then cleared). It reads and writes
    // mapInsertDialog.
    std::function<void(TripWaypoint& record)> waypointDialog;
    // The nearest geographic name followed by its distance and unit.
    std::function<QString(float lon, float lat)> nearestGeoNameWithDistance;
    // The overview map rebuilds itself (trip and view).
    std::function<void()> rebuildOverview;
    // A geographic name was stored: the database window's names grid keeps
    // its header only, the info window shows nothing.
    std::function<void()> geoNamesChanged;
    // Presses or releases the zoom tool (toolbar button 37).
    std::function<void(bool pressed)> setZoomTool;
};

// The fuel markers the route calculation shows on the map: visible, and
// their position (longitude in characters 1-10, latitude in 11-20, the
// stock's figure in the last ten characters of the first marker).
struct FuelMarker {
    bool visible = false;
    QString tag;
};

// The calculation's position text read back: lon in characters 1-10, lat
// in 11-20; nothing for an empty or unreadable text.
std::optional<GeoPoint> blinkPositionOf(const QString& tag);

class main : public QWidget {
    Q_OBJECT
public:
    explicit main(QWidget* parent = nullptr);
    ~main() override;

    // The folder of the map data (the program's \files). Set before load().
    void setDataFolder(const QString& folder) { filesDir_ = folder; }
    MapWindowHooks hooks;

    // Reads the date line and the map data, draws the first map and empties
    // the view history.
    void load();
    void loadMapData();

    // Public methods of the map window.
    void mapn(int16_t newKart);
    void detail(int16_t onlyWPCircle);
    void getZentrus(float lon, float lat);
    void ZoomE(float radius)
    {
        if (hooks.zoomGlobe)
            hooks.zoomGlobe(radius);
    }
    QString getAMP(int16_t kartZentrum) const;
    void frmKeyDo(bool keyUp, int16_t keyCode, int16_t shift);
    bool getUndoRedoMapState(int16_t bType) const;
    // The views the toolbar's map-view undo and redo step through.
    const MapViewHistory& viewHistory() const { return history_; }
    void redoUndoMap(int16_t bType);
    void taskCom(int16_t taskIndex);
    // A waypoint that follows the pointer given up as the right button gives
    // it up (a new one removed, a dragged one back in its place), for when
    // the user turned to another window; nothing else of a press is done.
    void giveUpFollowing();

    void rememberMapView();
    GeoPoint screenToGeo(float x, float y) const;

    // A trip file's view was taken (its waypoints' positions given): the
    // globe stands in the window's middle showing the trip (map/
    // globe_placement.h). The globe shown is placed now, for its caller to
    // draw; behind the flat map, when the globe is next chosen.
    void placeGlobeForTrip(std::vector<GeoPoint> trip);

    // Places the current-waypoint marker on the current waypoint (hidden
    // without a selection, while a calculation runs or outside the window).
    void showWpMarker();
    void hideWpMarker();
    // Places the marker with its middle at `centre` (map pixels) and the
    // given diameter, or hides it (nothing).
    void setWpMarker(std::optional<QPointF> centre, double diameter);
    double waypointMarkerDiameter() const { return wpMarkerDiameter_; }
    std::optional<QPointF> waypointMarker() const { return wpMarker_; }
    std::optional<QPointF> calculationMarker() const { return blinkMarker_; }
    bool calculationMarkerRed() const { return blinkRed_; }
    // The route calculation's target marker at a position (none: hidden), red
    // or white; the map redraws only the marker.
    void setCalculationMarker(std::optional<GeoPoint> at, bool red);
    // A piece of the computed track, from the point drawn before (none: the
    // run's first point, nothing to join) to `to`, drawn straight onto the
    // flat map's picture in the track's colour, split at the map's edge; a
    // running calculation adds its track so without redrawing the overlays
    // (their next redraw draws the whole track). Nothing on the globe.
    // The pieces of one stretch of the run are painted together when the
    // run hands control back to the event loop (or when the picture is
    // asked for first); `trackIndex` is `to`'s place in the computed route,
    // and a piece whose point the route no longer holds then (a reset in
    // between) is left out.
    void drawCalculationPiece(std::optional<GeoPoint> from, GeoPoint to, uint32_t colour, int32_t trackIndex);

    // The flat map with its overlays as a picture of another size (saving
    // the map as a picture): what the window shows, grown to the picture's
    // width with fonts, lines and circles, around the same middle; the
    // window's view is unchanged. A null picture while the map is drawing.
    QImage renderPicture(const QSize& size);
    // "Save map as picture": asks for the file and writes the picture;
    // false when the dialog was cancelled.
    bool saveAsPicture();
    // Draws the saved picture in place of renderPicture when set (tests).
    std::function<QImage(const QSize&)> pictureRenderer;

    // ---- geographic names, hidden places and pointer queries ----
    // Stores a name (gSize 0..255 its code; insertPO -10 new, -20 delete the
    // name editedGeoName holds, 0..U replace that one) and rewrites the names
    // file, or lists names (gSize -2000 those containing gName, -1000 those
    // of the category whose menu caption is gName; the rows are returned).
    std::vector<GeoNameRow> setNewGeoN(const QString& gName, int16_t gSize, float gL, float gB, int32_t insertPO);
    // The name the entry dialog is editing (-1: it creates a new one).
    int32_t editedGeoName = -1;
    // The database place (typePort: its index as text) or the geographic
    // name nearest to a position; withDist adds " (19km)". Empty when there
    // is none.
    QString getNearestGeoN(float wpLong, float wpLat, bool typePort, bool withDist) const;
    // onlyType: the hovered kind as text (" 8"); else the 480-column line of
    // name geonI (-1: the hovered one, and geonI becomes its index).
    QString getPosInfoX(bool onlyType, int32_t& geonI) const;
    // The label and position of what lies under the pointer (or of the
    // pointer's own position).
    PlaceListRecord getHoveredPlace() const;
    // The hidden places: save (true) or read and fit (false) for the
    // current database; remove a deleted place's flag and save; report
    // whether any is hidden (true) or show them all (false); hide one.
    HiddenPlaces hiddenPlaces;
    void getPutHidenObj(bool saveProc);
    void killHidenObj(int32_t objNr);
    bool viewAllHidenObj(bool setOnlyMnuButton);
    void hidePlace(int32_t place);

    // The globe (map_window_globe.cpp): the coast of the chosen globe, its
    // projection for the current view, and the continuous rotation's step.
    const GlobeCoast& globeCoast() const { return globeCoast_; }
    const GlobeOutline& globeOutline() const { return globeOutline_; }
    void stepGlobeRotation();
    // Prints the map (main.taskCom 4: the plot question, then the flat or
    // the globe page) on a printer the caller has set up. The screen's view
    // and picture stay as they are.
    void printMap(QPrinter& printer);

    // The database window's marks: a position labelled Nam (dbP 0, no
    // file), geographic name L (fileN "###GeoN###"), database place dbP
    // (1 or more) or list place -dbP, or the legs of the route file fileN;
    // dbwViewOpt false hides them. The map centres on what is shown.
    void DBViewP(int32_t dbP, const QString& fileN, float L, float B, const QString& Nam, bool dbwViewOpt);
    // The fuel markers pulse from their tags while their timers run (0
    // stock low every 50 ms, 1 fuel out every 5 ms); the tick moves the
    // marker with the map, grows and shrinks it between 1 and 11 pixels.
    void startFuelMarker(int index);
    void stopFuelMarkers();
    void pulseMarker(int index);
    std::optional<QRectF> fuelMarkerShape(int index) const { return shpL_[size_t(index & 1)]; }
    bool fuelMarkerPulsing(int index) const { return tmrL_[size_t(index & 1)].isActive(); }

    // For the map's other parts and the tests.
    MapData& mapData() { return data_; }
    MapState& mapState() { return state_; }
    // The last placement of the waypoints' names, reused while nothing it read changed.
    PlacedNamesCache& placedNames() { return placedNames_; }
    // (The computed route's pieces handed over count as drawn: any still
    // waiting are painted first.)
    const QImage& picture() const
    {
        const_cast<main*>(this)->paintPendingTrack();
        return kart_;
    }
    const QImage& basePicture() const { return basePic_; }
    bool keyRepeatRunning() const { return tmK_.isActive(); }
    // The clock that paces held keys and edge scrolling (nullptr: the event
    // loop's timers).
    void setKeyRepeatClock(StepClock* clock) { tmK_.setClock(clock); }
    // "AUS" (the pointer moved over the frame's toolbar or status bar): a
    // running key repeat ends after its current step; without one nothing.
    void requestKeyRepeatStop();
    // Remembers a pointer position on the map window (pixels) and, when it
    // lies on the map, its geographic position.
    void setPointer(float x, float y);

    // ---- the pointer on the map ----
    const HoveredObject& hovered() const { return hovered_; }
    int pointerImage() const { return pointerImage_; }
    bool eventGuard() const { return eventGuard_; }
    bool clickHandled() const { return clickHandled_; }
    // A cancel on the map or its popup swallows the release and the click
    // of the gesture it happened in (the map's own rule: a cancel elsewhere,
    // in a dialog, leaves the map's next click alone; the next press starts
    // afresh).
    bool swallowingNextClick() const { return swallowNextClick_; }
    QPointF pointerPixel() const { return {pointerX_, pointerY_}; }
    GeoPoint pointerPosition() const { return {pointerLon_, pointerLat_}; }
    // The fuel markers of the route calculation (0 stock low, 1 fuel out).
    std::array<FuelMarker, 2> fuelMarkers;
    // The floating label beside the pointer (measuring); moves over it are
    // moves over the map beneath.
    QLabel* measureLabel() const { return lblWp_; }
    // The zoom rectangle: shown, its place, and whether it is being drawn.
    bool zoomRectShown() const { return shpZVisible_; }
    QRectF zoomRect() const { return shpZ_; }
    bool zoomDrawing() const { return zoomDrawing_; }
    void hideZoomRect();
    // The zoom tool pressed (image 15) or released (image 5, no rectangle).
    void showZoomToolImage(bool pressed);
    bool edgeScrolling() const { return edgeScrolling_; }
    // The current-waypoint marker is filled (the waypoint was chosen on the map).
    bool waypointMarkerFilled() const { return wpMarkerFilled_; }

    // The key-down and key-up parts that start and end held-key scrolling
    // and zooming (VB key codes). A key-down starts a series with its first
    // step; the keyboard's own repeats only renew the key of a running one.
    void handleMapKeyDown(int keyCode, int shift, bool autoRepeat = false);
    void handleMapKeyUp(int keyCode, int shift);
    // One step of the key repeat (the timer's handler).
    void repeatMapKey();

    // Keys: the position display is frozen while H is held; the globe's
    // hatching; the continuous rotation; the database place that waits to be
    // moved by releasing M (0 none).
    bool positionDisplayFrozen() const { return positionFrozen_; }
    bool globeHatch() const { return globeHatch_; }
    bool globeRotating() const { return tmR_.isActive(); }
    const std::array<float, 3>& rotationSteps() const { return rotationSteps_; }
    int32_t placeMoveIndex() const { return placeMoveIndex_; }
    void clearPlaceMove() { placeMoveIndex_ = 0; }

    // Measuring (map_window_measure.cpp). toggleMeasure starts from the
    // object or position under the pointer, or ends the running measurement
    // with its message; measureFromWaypoint is F5.
    void toggleMeasure();
    void measureFromWaypoint();
    // A pointer move while measuring: the end follows, the band and the
    // label are drawn; without a measurement the label is hidden.
    void followMeasurePointer(float x, float y);
    // A vertex at the end of the segment in progress (Space), and the last
    // vertex removed (Backspace); false when nothing happened.
    bool addMeasureVertexHere();
    bool removeLastMeasureVertex();
    // Esc or a right press: ended without a message; the next click is
    // swallowed.
    void cancelMeasurement();
    // Redraws the band over the saved picture and updates the texts.
    void drawMeasureLine();

protected:
    bool event(QEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    MapViewEntry currentMapView() const;
    void applyMapView(const MapViewEntry& e);
    void drawBase();
    void drawOverlays(bool onlyWPCircle);
    void drawOverlaysNow(bool onlyWPCircle);
    bool escapeDuringRelief();
    // The drawing input of the window for `view`.
    MapDrawInput drawInput(const MapView& view, DrawTargetKind kind);
    // Drawing never re-enters: a redraw asked for while one runs is noted
    // (true returned) and done once when it ends (finishDrawing).
    bool deferWhileDrawing();
    void finishDrawing();
    // Keeps the view covering the window and redraws (a resize).
    void fitViewAndRedraw();
    void fitGlobeAndRedraw();
    // The globe placed for the trip's positions, or whole in the middle
    // where there are none (map/globe_placement.h).
    void placeGlobeAround(std::span<const GeoPoint> trip);
    // The positions of the trip's waypoints.
    std::vector<GeoPoint> tripPositions() const;

    // The pointer's handlers, one per event (buttons 1 left, 2 right, 4
    // middle; shift 1 Shift, 2 Ctrl, 4 Alt). The toolkit's events call them:
    // a press, its release and then the click; the second press of a double
    // click is the double click, and its release brings no click.
    void kartMouseDown(int button, int shift, float x, float y);
    void kartMouseMove(int button, int shift, float x, float y);
    void kartMouseUp(int button, int shift, float x, float y);
    void kartClick();
    // The click's work under the guard, then the toolbar's refresh.
    void runClick();
    void kartDblClick();
    void pressMap(int button, int shift, float x, float y);
    void releaseMap(int button, int shift, float x, float y);
    void openMapPopup();
    // Pointer tracking: position, status bar, the object under the pointer,
    // tooltip and pointer image; the steps of dragging and measuring.
    void trackMapPointer(int button, int shift, float& x, float& y);
    void hitTest(GeoPoint p, float r0, int& chosenImage, int& proposedImage);
    void writeDragStatus(GeoPoint p);
    // The status bar and the tooltip as the next move would leave them, once
    // no waypoint follows the pointer any more.
    void restatePointerStatus();
    // Clicks: the object to the other windows, selection, insertion by
    // click, completion and the legs.
    void clickMap();
    bool selectByClick();
    bool insertByClick();
    // The second click of an insertion (or the click after a drag): true
    // when the new waypoint was cancelled in its dialog and removed.
    bool completeInsertion();
    // The legs beside the moved waypoints, unless a removal rebuilt them all.
    void finishMovedLegs(bool legsRebuilt);
    // A waypoint following the pointer: the drag start, the band, the drop
    // and the cancel.
    bool startDrag(float x, float y);
    void followPointer(GeoPoint p);
    // The trip manager's rows of the following waypoints at p (none: at
    // their stored positions again).
    void showFollowingRows(const GeoPoint* p);
    void dropWaypoints(float x, float y);
    void cancelFollowing();
    void removeWaypoint(int index);
    void placeMarkerOn(int waypointIndex, bool filled);
    // The edge zone and the zoom rectangle.
    bool zoomToolPressed() const;
    void releaseZoomTool();
    void startEdgeRepeat();
    void trackEdgeAndZoom(float& x, float& y, int& chosen);
    bool pressEdge(int button, float x, float y);
    void cancelZoom();
    void pressZoom(float x, float y);
    bool releaseEdge();
    // True when the release lay inside a drawn rectangle and zoomed to it.
    bool releaseZoom(int button, float x, float y);
    void applyZoomRect();
    // The rectangle from its anchor to (x, y), shown; after a redraw of the
    // base map its fixed corner goes back onto its map position.
    void placeZoomRect(float x, float y);
    void reanchorZoomRect();

    // The globe: the coast loaded for the chosen globe (fast or slow), the
    // base map and overlays of the current view, the zoom around the
    // window's middle.
    bool loadGlobeCoast();
    void drawGlobeNow();
    void drawGlobeOverlaysNow();
    void zoomGlobeNow(float radius);
    GlobeDrawOptions globeDrawOptions() const;
    // The page of the flat map or of the globe on the printer of printMap.
    void printFlatPage();
    void printGlobePage();
    QPrinter* pagePrinter_ = nullptr;
    GlobeCoast globeCoast_;
    GlobeOutline globeOutline_;
    bool globeCoastSlow_ = false;
    bool globeCoastLoaded_ = false;
    // The positions of a trip opened behind the flat map, whose view the
    // globe has not shown yet.
    std::optional<std::vector<GeoPoint>> globeTripPending_;
    // The last map drawn was the globe (a switch from the flat map is not).
    bool globeShown_ = false;
    // A resize made the globe's radius smaller than the user had it: the
    // radius they had and the one it was made (0: none). A radius changed
    // since is the user's own.
    int32_t globeRadiusWanted_ = 0;
    int32_t globeRadiusMade_ = 0;

    QString filesDir_;
    MapData data_;
    MapState state_;
    PlacedNamesCache placedNames_;
    MapViewHistory history_;
    QImage basePic_;   // kartpic: the base map without overlays
    QImage kart_;      // the visible map
    QImage savedPicture_;
    // Pieces of the computed route waiting to be painted: runs of joined
    // points in one colour, with the route's index of each run's last point.
    struct PendingTrack {
        std::vector<GeoPoint> points;
        uint32_t colour = 0;
        int32_t lastIndex = 0;
    };
    std::vector<PendingTrack> pendingTrack_;
    void paintPendingTrack();
    StepTimer tmK_;
    int scrollKey_ = 0;
    bool shiftHeld_ = false;
    int repeatCount_ = 0;
    bool keyboardSeries_ = false;
    bool stopAfterStep_ = false;
    float pointerX_ = 0, pointerY_ = 0;
    float pointerLon_ = 0, pointerLat_ = 0;
    bool eventGuard_ = false;
    // Keys and measuring.
    void stepCurrentWaypoint(int keyCode, int shift);
    void toggleGlobeRotation();
    // Ends the continuous rotation and takes its note off the status bar.
    void stopGlobeRotation();
    MeasureEnd placeUnderPointer() const;
    QLabel* lblWp_ = nullptr;
    QTimer tmR_;
    std::array<float, 3> rotationSteps_{};
    bool positionFrozen_ = false;
    bool globeHatch_ = false;
    int32_t placeMoveIndex_ = 0;
    // The letters whose press the map took as its own keys (bit 0 for A):
    // only their release runs a letter's release command.
    uint32_t lettersDown_ = 0;
    // The keys that went down on the map itself: the release of another
    // (Escape that closed a menu or a dialog) is no keystroke of the map's.
    KeysDown keysDown_;
    bool clickHandled_ = false;
    bool edgeScrolling_ = false;
    bool edgePointerShown_ = false;
    bool zoomDrawing_ = false;
    bool zoomAnchorInPixels_ = false;
    QPointF zoomAnchor_;   // longitude and latitude, or pixels
    QRectF shpZ_;
    bool shpZVisible_ = false;
    bool noClickAfterRelease_ = false;
    bool swallowNextClick_ = false;
    HoveredObject hovered_;
    int pointerImage_ = 5;
    // The last map position a waypoint following the pointer passed.
    std::optional<GeoPoint> dragLast_;
    // The trip's length shown while waypoints follow the pointer (the trip
    // itself is changed only by the drop).
    DraggedRouteLength dragLength_;
    bool wpMarkerFilled_ = false;
    bool redrawPending_ = false;
    // A fast scroll redrew the base map without its overlays.
    bool overlaysLeftOut_ = false;
    std::optional<QPointF> wpMarker_;
    double wpMarkerDiameter_ = 14;
    // The database the hidden places were read for (nullopt: not yet read).
    std::optional<bool> hiddenPlacesPortMode_;
    // Where a marker goes on the map (flat or globe); nullopt on the far side.
    std::optional<QPointF> markerPoint(float lon, float lat) const;
    std::array<QTimer, 2> tmrL_;
    std::array<std::optional<QRectF>, 2> shpL_;
    std::array<double, 2> fuelMarkerSize_{4, 4};
    std::array<int, 2> pulseSteps_{1, 1};
    std::optional<QPointF> blinkMarker_;
    bool blinkRed_ = true;
};

}  // namespace crv
