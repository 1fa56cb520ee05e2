// The fuel window: the fuel table of the open timetable in one grid, either
// as the table of ports and legs with totals and marking sums or as the
// calendar chart of running times. F11 and F12 switch the view, plus and
// minus widen and narrow the chart's days, a double click renames a port,
// the right button opens the main window's popup, and the window prints its
// grid. It lives together with the timetable window: closing either closes
// the other, and closing it discards the fuel table.
#pragma once

#include "fuel/fuel_chart.h"
#include "fuel/fuel_table.h"

#include <QPoint>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPrinter;

namespace crv {

class FlexGridModel;
class FlexGridView;

// What the fuel window asks of the main window. Unset hooks do nothing.
struct FuelWindowHooks {
    // Status-bar panel 1.
    std::function<void(const QString&)> setStatusText;
    // Toolbar, status bar and tooltips for the active window.
    std::function<void()> refreshCommandState;
    // A pending insertion of waypoints from the map ends.
    std::function<void()> endMapInsertion;
    // An undo snapshot of the timetable with its fuel table.
    std::function<void()> pushUndoSnapshot;
    // The view items' check marks set, then the popup shown there.
    std::function<void(const QPoint& globalPos)> showPopup;
    // The name of the active document window, and this window brought to
    // the front.
    std::function<QString()> activeWindowName;
    std::function<void()> bringToFront;
    // The map window out of its maximised state.
    std::function<void()> restoreMap;
    // The Window menu's item of the fuel window: shown with a caption, or
    // hidden (empty caption).
    std::function<void(const QString& caption)> setMenuItem;
    // The standard arrangement of the remaining child windows.
    std::function<void()> arrangeStandard;
    // The window closed for good: the frame lets it go.
    std::function<void()> unloaded;
};

class frmFuelC : public QWidget {
    Q_OBJECT
public:
    static QString windowName() { return QStringLiteral("frmFuelC"); }

    explicit frmFuelC(FuelWindowHooks hooks, QWidget* parent = nullptr);
    // What the window asks of the frame, as the start-up plugged it.
    const FuelWindowHooks& hooks() const { return hooks_; }
    ~frmFuelC() override;

    // The load: the table view, widths, caption, status text.
    void load();
    // Rebuilds the view the view code names.
    void tabRefrR();
    // Prints the grid after the printer dialog.
    void fpPrint();
    // The close as the close box does it: the timetable window first (its
    // save question may keep both open); false when the window stays. While
    // the timetable window closes, it is not asked again.
    bool unloadWindow(bool timetableClosing = false);

    // The view code ("T" table, any other the chart); the popup's view items
    // set it before they ask for tabRefrR.
    FuelView view() const { return view_; }
    void setView(FuelView v) { view_ = v; }

    void buildTable();
    void buildChart();
    void fillTableRow(int port);
    void ensureColumnWidths();
    void storeColumnWidths();
    QString caption() const;
    // The day-width keys (chart view only).
    void dayWidthKey(bool plus);

    // ---- for the frame and tests
    FlexGridView* grid() const { return mFP; }
    FlexGridModel* model() const { return model_; }
    QLineEdit* editor() const { return txtEd; }
    // The view whose widths the grid holds.
    FuelView gridView() const { return gridView_; }
    const CalendarLayout& chartCalendar() const { return chartCalendar_; }
    bool busy() const { return busy_; }
    // Prints into a printer already set up (the dialog's answer).
    void printFuelTable(QPrinter& printer, const QString& title, const QString& description);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void setGrid(FlexGrid grid);
    void gotFocus();
    void statusHint();
    void pointerMoved(const QPoint& pos);
    void pointerReleased(const QPoint& pos, Qt::MouseButton button);
    void columnResized(int col, int twips);
    void openEditor();
    void takeEdit();
    void selectionChanged();
    std::vector<int32_t> shownWidths() const;
    void finishUnload();
    // The table's name column as wide as its longest name (never narrower
    // than it was); the fuel table keeps that width. True when it grew.
    bool widenNameColumn(FlexGrid& g);

    FuelWindowHooks hooks_;
    FlexGridModel* model_ = nullptr;
    FlexGridView* mFP = nullptr;
    QLineEdit* txtEd = nullptr;
    FuelView view_ = FuelView::Table;
    FuelView gridView_ = FuelView::Table;
    bool gridBuilt_ = false;
    CalendarLayout chartCalendar_;
    bool busy_ = false;
    bool keyBusy_ = false;
    bool closing_ = false;
    bool unloaded_ = false;
    bool editDropped_ = false;
    int editRow_ = 0;
    int editCol_ = 0;
    int editPort_ = 0;
    FuelMarking marking_;
};

}  // namespace crv
