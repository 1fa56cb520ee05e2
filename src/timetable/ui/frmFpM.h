// The timetable window: the open timetable in one grid, as a table, a day
// list or a calendar. It exists while a timetable is open; closing it (after
// its save question) closes the timetable, the fuel window and the file's
// lock. Port names, time shifts and options are edited in the grid.
#pragma once

#include "core/timetable_state.h"
#include "printing/flex_grid_model.h"
#include "timetable/timetable_grid.h"

#include <QWidget>
#include <functional>

class QLineEdit;

namespace crv {

class FlexGridView;

// What the window asks of the main window around it.
struct FrmFpMHooks {
    // The view code the main window keeps (its menus tick it).
    std::function<TimetableView()> view;
    std::function<void(TimetableView)> setView;
    // The main window's numbered tasks: 10 save, 12 undo snapshot, 19 view
    // ticks of the popup, 25 standard arrangement, 26 timetable undo cleared.
    std::function<void(int task)> taskCom;
    // The toolbar and status bar refreshed for the active window.
    std::function<void()> refreshCommandState;
    std::function<void(const QString&)> setStatusText;
    // On gaining the focus: the popup's finish item hidden, the map's
    // insert button released.
    std::function<void()> focusGained;
    // The trip managers refresh the toolbar when next activated.
    std::function<void()> clearTripManagerMarkers;
    // The main window's popup pk1 at a screen point.
    std::function<void(const QPoint&)> showPopup;
    // Whether this window is the main window's active child; activate it.
    std::function<bool()> isActive;
    std::function<void()> activate;
    // The window menu's item: shown with this caption; hidden.
    std::function<void(const QString&)> showWindowMenuItem;
    std::function<void()> hideWindowMenuItem;
    // The fuel window closed (when loaded).
    std::function<void()> unloadFuel;
    // The map window set to normal size when maximised.
    std::function<void()> restoreMap;
    // A command that is not available (yet), by its menu item.
    std::function<void(const QString& menuItem)> notAvailable;
};

class frmFpM : public QWidget {
    Q_OBJECT
public:
    explicit frmFpM(FrmFpMHooks hooks, QWidget* parent = nullptr);
    // What the window asks of the frame, as the start-up plugged it.
    const FrmFpMHooks& hooks() const { return hooks_; }
    ~frmFpM() override;

    // The first showing: table view, caption, window menu item, status.
    // False when it failed (the window is to be closed).
    bool load();

    // Stores the widths (getcolW not 0), switches to the view `refType`
    // ("T", "S", anything else the calendar) and builds it; with getcolW
    // not 0 and an empty refType only the widths are stored.
    void tabRefrR(int getcolW, const QString& refType);
    void buildTableView();
    void buildDayListView();
    void buildGraphicView();
    void storeColumnWidths();
    void fpPrint();
    // The caption with the file name, in the current language.
    void applyCaption();

    // The grid's current row data (a header row gives nothing).
    std::optional<int> currentRowData() const;

    FlexGridView* grid() const { return mFP; }
    FlexGridModel& model() { return model_; }
    QLineEdit* editor() const { return txtEd; }
    TimetableView view() const;
    bool building() const { return building_; }
    double calendarStart() const { return calendarStart_; }

    // The double-click action on the current cell.
    void doubleClickAction();
    // The in-grid editor's commit (also run when it loses the focus).
    void commitEdit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setView(TimetableView v);
    void showGrid(FlexGrid g);
    std::vector<int> shownWidths() const;
    void keyDown(QKeyEvent* e);
    void keyUp(QKeyEvent* e);
    bool editorKey(QKeyEvent* e);
    void pointerMoved(const QPoint& pos);
    // The day list's caption pairs split into their cells or merged again.
    void splitCaptionPairs(bool split);
    // The day list's title and description rows fitted to their text.
    void fitDayListTitleRows();
    void pointerReleased(const QPoint& pos, Qt::MouseButton button);
    void columnResized(int col, int twips);
    QString calendarToolTip(int r, int c) const;
    void gotFocus();
    void lostFocus();
    void showStatusHint();
    void refillRow(int row, int leg);
    // The table's or the day list's name column as wide as its longest
    // name (never narrower than it was); the timetable keeps that width.
    // True when it grew.
    bool widenNameColumn(FlexGrid& g);
    // The editor laid over its cell as the grid shows it now.
    void placeEditor();
    bool askToClose();

    FrmFpMHooks hooks_;
    FlexGridModel model_;
    FlexGridView* mFP = nullptr;
    QLineEdit* txtEd = nullptr;
    TimetableGridState state_;
    bool building_ = false;
    bool keyBusy_ = false;
    bool mouseMoveBusy_ = false;
    bool committing_ = false;
    bool closing_ = false;
    int editRow_ = 0;
    int editCol_ = 0;
    int editLeg_ = 0;
    double dayWidthSeen_ = 0;
    double calendarStart_ = 0;
    bool hasCalendarStart_ = false;
    bool captionsSplit_ = false;
};

// The cycle of a port's option: empty, "R", "ca.", empty (any case).
QString nextTimetableOption(const QString& option);

}  // namespace crv
