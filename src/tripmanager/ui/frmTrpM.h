// The trip manager window: the trip as a table of sixteen columns over the
// trip's model, its status bar, the current row that places the map's
// marker, the marking of rows and the command dispatcher tmMdi. Two
// instances exist: the main trip manager (the current trip) and the
// insert-from trip manager (the trip being inserted); the role is fixed when
// the window is made and chooses trip, units, widths and captions.
#pragma once

#include "tripmanager/trip_grid_model.h"
#include "tripmanager/ui/trip_manager_hooks.h"

#include <array>
#include <QTimer>
#include <QWidget>

class QKeyEvent;
class QMouseEvent;

namespace crv {

class TripGridView;
class TripStatusBar;

// Whether a rebuild of the grid whose columns are all too narrow to see
// brings the column chooser.
enum class ColumnChooserOffer : bool { Offer, Hold };

class frmTrpM : public QWidget {
    Q_OBJECT
public:
    // The object name: "frmTrpM" for the main instance, "insertTripManager"
    // for the insert-from instance.
    static QString windowName(TripGridRole role);
    // True for the name of either instance.
    static bool isTripManagerName(const QString& name);

    frmTrpM(TripGridRole role, TripManagerHooks hooks, QWidget* parent = nullptr);
    // What the window asks of the frame, as the start-up plugged it.
    const TripManagerHooks& hooks() const { return hooks_; }
    ~frmTrpM() override;

    // The load: caption, end marker, headers, rows, current row, status.
    void load();
    // The window's trip is being closed by a command that has asked its own
    // save question: the close steps without the window's question, then
    // the window lets go.
    void unloadForTripClose();

    // ---- public methods for the other windows
    // Another window had the focus: the next focus gain refreshes the
    // frame's toolbar again.
    void forgetToolbarRefresh() { toolbarRefreshed_ = false; }
    // Runs one dispatcher code; a row code (100 and above) renders its row
    // and sets the code to 0.
    void tmMdi(int& code);
    void tmMdi(TripManagerCommand command)
    {
        int code = int(command);
        tmMdi(code);
    }
    // Redraws the whole grid; withLanguage renews the status tooltips,
    // withWidths stores the grid's widths first. Columns too narrow to see
    // bring the column chooser unless the caller holds it back (the redraw
    // after the chooser itself, the repaint for new settings).
    void tabRefr(bool withLanguage, bool withWidths, ColumnChooserOffer offer = ColumnChooserOffer::Offer);
    // Makes row rowNew current (clamped to the last row and written back)
    // and places the marker; -999 only places the marker again.
    void enterCellChanhge(int& rowNew);
    // Renders waypoint trpPos again; the current cell becomes (trpPos, 1).
    // A row outside the trip renders nothing.
    void setTabRow(int trpPos);

    // ---- the window's routines
    void buildHeaders(ColumnChooserOffer offer = ColumnChooserOffer::Offer);
    // Widens each shown column narrower than a text of model rows
    // first .. last, or than a piece of its header, to show it whole
    // (columns firstColumn .. lastColumn, all unless given).
    void widenColumnsToTexts(int first, int last, int firstColumn = 0, int lastColumn = tripGridColumnCount - 1);
    void reloadGrid();
    void markAll();
    void unmarkAll();
    void saveColumnWidths();
    void setStatusTips();
    void redrawMapMarks();
    void refreshStatus();
    // Panels 4 and 5: the clipboard's order and the number of records it holds.
    void showClipboard();
    void updateEditButtons();
    void placeMapMarker(bool force);
    void adjustTopRow();
    void renumberRows();

    // ---- state
    TripGridRole role() const { return model_->tripRole(); }
    bool isInsertFromView() const { return role() == TripGridRole::InsertFromTrip; }
    DocumentHeader& header() const;
    std::vector<TripWaypoint>& waypoints() const;
    TripGridModel* model() const { return model_; }
    TripGridView* grid() const { return grid_; }
    TripStatusBar* statusPanels() const { return stb_; }
    bool gridBusy() const { return gridBusy_; }
    void setGridBusy(bool busy) { gridBusy_ = busy; }
    bool mouseSelecting() const { return mouseSelecting_; }
    bool keySelecting() const { return keySelecting_; }
    int markerRow() const { return markerRow_; }
    int markedCount() const { return markedCount_; }
    bool autoCentring() const;
    void setAutoCentring(bool on);
    // The current row (1-based; 0 without one) and column.
    int currentRow() const;
    // The map or the timetable lost the focus: a held key's marking is over.
    void endKeyMarking();
    // A key of the window went down and no marking key was released since.
    bool keyHeld() const { return keyHeld_; }
    bool shiftDown() const { return shiftDown_; }
    bool rangeMarking() const { return rangeMarking_; }
    // A pending range marking is dropped (the cell editor opens).
    void clearRangeMarking();
    // The window's own key handling (its key preview); off while the cell
    // editor edits, so that keys reach the editor alone.
    void setKeyPreview(bool on) { keyPreview_ = on; }
    bool keyPreview() const { return keyPreview_; }
    int currentColumn() const;
    // Makes (row, column) the current cell without placing the marker.
    void setCurrentCell(int row, int column);
    // The header row's height in plain rows (1 or 2).
    int headerLines() const { return headerLines_; }
    // The widths the columns have now, in twips (column 0 the numbers).
    int columnWidthTwips(int column) const;
    void setColumnWidthTwips(int column, int twips);

    QSize sizeHint() const override;
    // The width at which the status bar shows each of its hints whole.
    int hintsWidth() const;

signals:
    // The close went through: the window is done.
    void unloaded();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Loaded and still registered under its name (not let go of).
    bool isLive() const;
    void setAllMarks(bool marked);
    // Marking (frmTrpM_input.cpp).
    bool positiveMode() const;
    void setModeButtons(bool positivePressed, bool negativePressed);
    void markRows(int first, int last);
    void toggleRowMark(int row);
    void stepMark(bool positive, bool upwards);
    bool shiftMove(int key);
    QStringList unitTexts() const;
    void pointerOverHeader(QWidget* header, int column);
    void pointerOverCell(QWidget* viewport, int row, int column);
    bool gridMouse(QObject* watched, QMouseEvent* event);
    bool gridKeyDown(QKeyEvent* event);
    void gridKeyUp(QKeyEvent* event);
    void gridFocusOut();
    // The unload; false when it was cancelled (the window stays). Without
    // `ask` a modified insert-from trip is discarded without the question.
    bool unload(bool ask);
    // The window is done: it follows nothing more and lets go.
    void letGo();
    void layoutGrid();
    // `reason`: how the grid got the focus (a click's is read after it).
    void gridFocusIn(Qt::FocusReason reason);
    void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void setMenuEnabled(const QString& item, bool on) const;
    void setMenuVisible(const QString& item, bool on) const;
    QAction* menuItem(const QString& item) const;
    QAction* toolbarButton(int button) const;
    void refreshCommandState();
    void followChanges();
    void showMarker(std::optional<QPointF> at);
    void runEditSeam(TripManagerCommand command);
    void selectionTick();
    void statusPointerMoved(int x);
    void statusPanelClicked(int panel);
    void statusPanelDoubleClicked(int panel);

    TripManagerHooks hooks_;
    TripGridModel* model_;
    TripGridView* grid_;
    TripStatusBar* stb_;
    QTimer tmrSelection_;
    QTimer tSel_;
    bool loaded_ = false;
    bool gridBusy_ = false;
    bool mouseSelecting_ = false;
    bool keySelecting_ = false;
    bool placingMarker_ = false;
    // While a click gives the grid the focus: the rows stay as they are.
    bool keepRowsForClick_ = false;
    bool shiftDown_ = false;
    bool stepMarking_ = false;
    bool rangeMarking_ = false;
    bool keyBusy_ = false;
    bool keyPreview_ = true;
    // The frame's toolbar has been brought up to date for this window.
    bool toolbarRefreshed_ = false;
    // A key of the window went down and no marking key was released since.
    bool keyHeld_ = false;
    // A Z went down on the grid without Ctrl or Alt and is not up yet.
    bool zDownAlone_ = false;
    // A range marking ran during the present press.
    bool rangeMarkedThisPress_ = false;
    bool blinkDark_ = false;
    bool pressOnNumber_ = false;
    int pressRow_ = 0;
    int markerRow_ = 0;
    int markedCount_ = 0;
    int headerLines_ = 1;
    // The width (pixels) each column's texts need, as last measured.
    std::array<int, tripGridColumnCount> textsNeed_{};
};

}  // namespace crv
