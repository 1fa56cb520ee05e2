// The calculation window: a small tool window over the map that runs the
// route calculation. Its Start, Pause and Cancel buttons, the colour button
// and its keys steer the step engine (routecalc/route_engine.h), which the
// window drives in short slices from a zero-interval timer, so the program
// stays responsive and no event loop is ever entered from inside a run. It
// shows the run's figures at the end of every slice, blinks the target
// marker, and switches between a full and a compact layout (files/
// fBerSets.fil) with its "CS" button.
#pragma once

#include "core/geo/geo_point.h"
#include "core/keys_down.h"
#include "routecalc/calc_window_layouts.h"

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace crv {

// What the window asks of the frame and the map. Unset members do nothing.
struct CalcWindowHooks {
    // Panel 1 of the main window's status bar.
    std::function<void(const QString&)> statusText;
    // The toolbar, status bar and menus follow the run's state.
    std::function<void()> refreshCommandState;
    // Hides the window into the frame and clears its View menu tick.
    std::function<void()> hideWindow;
    // Enables or disables the map's zoom item while a run steps.
    std::function<void(bool)> enableMapZoom;
    // Places the current-waypoint marker again.
    std::function<void()> placeWaypointMarker;
    // Keys the window does not use go on to the map (key up, code, shift).
    std::function<void(bool, int, int)> mapKey;
    // The target marker on the map: its position (none: hidden) and colour.
    std::function<void(std::optional<GeoPoint>, bool red)> targetMarker;
    // Resets the trip's results before a restarted run.
    std::function<void()> resetTripResults;
    // Computes every waypoint's specific consumption without the ship dialog.
    std::function<void()> specificConsumption;
    // The frame's area the window lies in (pixels).
    std::function<QSize()> frameArea;
    // The window docked in the frame has taken this size: its frame around
    // it follows, and keeps its place unless it would now reach past the
    // frame's right or bottom edge. Unset: the window keeps itself inside
    // frameArea.
    std::function<void(const QSize&)> placeWindow;
    // Renders a trip manager row without the run's colour.
    std::function<void(int row)> renderRow;
    // The run's current row (its start, then each leg's end) in the trip manager.
    std::function<void(int row)> markRow;
};

class frmberech : public QWidget {
    Q_OBJECT
    // Which layout is shown: the first (full) or the second (compact); the
    // settings writer stores it at exit.
    Q_PROPERTY(bool firstLayout READ firstLayout WRITE setFirstLayout)
public:
    explicit frmberech(QWidget* parent = nullptr);
    ~frmberech() override;

    CalcWindowHooks hooks;

    // The layouts file; unset: files/fBerSets.fil of the program folder.
    static QString layoutsPath();
    bool firstLayout() const { return firstLayout_; }
    void setFirstLayout(bool first);
    // The "CS" button: the other layout, read from the file.
    void toggleLayout();
    void setCalcCaptions();

    // Prepares the window for a run (the start and continue commands).
    void startroutine();
    // The buttons.
    void startCalculation();
    void pauseCalculation();
    void cancelCalculation();
    void swapTrackColor();
    // Keys handed over by the map and the frame (VB key codes; -87 applies
    // the captions again).
    void frmKeyDown(int keyCode, int shift);
    void handleKeyDown(int keyCode, int shift);
    void handleKeyUp(int keyCode, int shift);

    // Whether a run is on (stepping or paused) and whether slices are due.
    bool runActive() const;
    bool stepping() const { return slices_.isActive(); }
    // The element of a layout key ("cmdStart", "lblFuelc1"); null for a line
    // or an unknown key.
    QWidget* element(const QString& key) const;
    QPushButton* cmdStart() const { return cmdStart_; }
    QPushButton* cmdPause() const { return cmdPause_; }
    QPushButton* cmdAbbrechen() const { return cmdAbbrechen_; }
    QPushButton* cmdFarbstr() const { return cmdFarbstr_; }
    QLabel* label(const QString& key) const;
    bool blinking() const { return tmrZ_.isActive(); }
    // The row the run coloured last in the trip manager.
    int markedRow() const { return markedRow_; }

    // Budget of one slice of the run.
    static constexpr int sliceMilliseconds = 8;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void applyLayout(const CalcWindowLayout& layout);
    void runSlice();
    void showFigures(uint32_t groups);
    void runEnded();
    void stopBlinker();
    void installEngineHooks();
    void rerenderMarkedRow();
    // A fuel figure (used, on board) into its label, with as many of its
    // three decimals as the label has room for; again at a layout change.
    void showFuel(const char* key, double value);
    void fitFuelLabels();
    // The names of the leg (lblVon, lblnach) are shown whole: a name longer
    // than its label's line wraps over as many lines as it needs, and what
    // stands below it, and the window, move down by the lines it adds.
    void showNames(const QString& from, const QString& to);
    // The names the window keeps room for while a run is prepared or on,
    // so that the window and its buttons stay put from leg to leg.
    void reserveRoomForNames(const QStringList& names);
    // Places the elements where the layout puts them, moved down for the
    // names' extra lines, and gives the window its size.
    void arrange();
    // The lines a name takes in the label `key` of the layout shown.
    int nameLines(const QString& key, const QString& name) const;
    void countReservedLines();
    void setWindowSize(const QSize& wanted);

    std::array<QWidget*, calcWindowElementCount> elements_{};
    std::array<std::optional<QLine>, calcWindowElementCount> lines_{};
    // Where the layout shown puts each element and line, and its window
    // size (pixels), before the names' extra lines move them.
    std::array<std::optional<QRect>, calcWindowElementCount> layoutPlaces_{};
    std::array<std::optional<QLine>, calcWindowElementCount> layoutLines_{};
    QSize layoutSize_;
    QStringList reservedNames_;
    std::array<int, 2> reservedLines_{1, 1};
    // The names of the leg shown, as they are (the labels hold them broken).
    std::array<QString, 2> names_;
    QPushButton* cmdStart_ = nullptr;
    QPushButton* cmdPause_ = nullptr;
    QPushButton* cmdAbbrechen_ = nullptr;
    QPushButton* cmdFarbstr_ = nullptr;
    QLabel* lblChange_ = nullptr;
    QTimer slices_;
    QTimer tmrZ_;
    bool blinkRed_ = true;
    std::optional<GeoPoint> blinkAt_;
    bool firstLayout_ = true;
    bool continueRun_ = false;   // the Start button's "W"
    // The keys that went down on this window: only their release acts here
    // or is handed on to the map, not Escape that closed a menu or a
    // dialog and comes up here.
    KeysDown keysDown_;
    int markedRow_ = 0;
    // The window shows the figures of a run (begun since the last
    // preparation), not those of the preparation.
    bool showsRunFigures_ = false;
    bool closingFrame_ = false;
    // The fuel figures the two fuel labels show (used, on board), and the
    // unit they were shown in.
    std::array<std::optional<double>, 2> fuelShown_{};
    QString fuelShownUnit_;
};

}  // namespace crv
