// The trip manager's in-cell editor txtEd: a borderless line edit laid over
// a cell of the table, its numeric key filter, and the ending that writes
// the value (or keeps the editor on wrong input, or asks Retry/Cancel out of
// range). Every ending gives the window its keys and the table its row
// highlight back. Also the road from a row to the waypoint dialog.
#pragma once

#include "tripmanager/trip_cell_edit.h"

#include <QObject>

#include <optional>
#include <QPalette>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <functional>

class QKeyEvent;

class QModelIndex;
class QTableView;

namespace crv {

class TripGridModel;

class TripCellEditor : public QObject {
    Q_OBJECT
public:
    // What the editor asks of its window. Unset functions do nothing.
    struct Host {
        // The window's own key handling (its key preview) on or off.
        std::function<void(bool on)> setKeyPreview;
        // The hint panel of the status bar.
        std::function<void(const QString& text)> setHint;
        // A cell or row a route calculation holds was asked for: the
        // frame's status bar says that the calculation runs.
        std::function<void()> runHolds;
        // The window's busy flag while the editor is placed and focused.
        std::function<void(bool busy)> setGridBusy;
        // Places the map marker on the current row (without forcing).
        std::function<void()> placeMarker;
        // A waypoint's position changed: legs, map and marker anew.
        std::function<void()> positionChanged;
        // A waypoint changed otherwise through the dialog: the map's overlays anew.
        std::function<void()> overlaysChanged;
        // The edit menu's delete item on or off.
        std::function<void(bool on)> setDeleteEnabled;
        // A pending range marking is dropped.
        std::function<void()> clearRangeMarking;
        // Toolbar and status bar brought up to date.
        std::function<void()> refreshCommandState;
        // Renders row `row` again after a write (its height may change);
        // unset, the model announces the row.
        std::function<void(int row)> renderRow;
        // Where a cell is shown, in the table's own coordinates (a frozen
        // column lies over the scrolled ones); unset, the cell's place in
        // the table's viewport.
        std::function<QRect(const QModelIndex& cell)> cellRect;
    };

    TripCellEditor(QTableView* grid, TripGridModel* model, Host host, QObject* parent = nullptr);
    // What the editor asks of its window, as the frame plugged it.
    const Host& host() const { return host_; }
    ~TripCellEditor() override;

    // The editor widget ("txtEd"), a child of the table laid over the cell;
    // it follows the cell when the table scrolls.
    QLineEdit* lineEdit() const { return txtEd_; }
    bool isEditing() const { return editing_; }
    int editRow() const { return editRow_; }
    int editColumn() const { return editCol_; }

    // Opens the editor on (row, column) of the table (1-based row, model
    // column): the cell becomes current. Nothing for the number column,
    // a hidden column or a row outside the trip. True when it opened.
    bool openEditor(int row, int column);
    // Ends the edit as the loss of focus does: tests and writes the text.
    void finishEdit();
    // Closes the editor without writing (Escape).
    void cancelEdit();

    // The waypoint dialog on `row`; `fromKeyboard` (Enter in the table) is
    // refused while a route calculation runs and gives the table the focus
    // back afterwards.
    void openRowDialog(int row, bool fromKeyboard);

    // Space opens the editor on the current cell, Enter the dialog on the
    // current row; true when the key was taken.
    bool tableKeyPressed(int key);
    // A double click on a data cell: the dialog on the number column, the
    // editor elsewhere.
    void cellDoubleClicked(int row, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TripEditTarget target() const;
    void placeOverCell();
    void takeFocus();
    bool filterKey(QKeyEvent* event);
    // Back to hidden: keys, highlight and hint restored, the edited cell current.
    void close();
    void showRowAgain(int row);

    QTableView* grid_;
    TripGridModel* model_;
    Host host_;
    QPointer<QLineEdit> txtEd_;
    // The same widget seen as a plain object: events that reach the filter
    // while the line edit is being destroyed are told apart without a cast.
    const QObject* txtEdObject_ = nullptr;
    bool editing_ = false;
    bool ending_ = false;
    // Where the user had scrolled the table sideways when the edit began to
    // end (a click on the scroll bar's arrow ends it and scrolls).
    std::optional<int> scrolledTo_;
    int editRow_ = 0;
    int editCol_ = 0;
    // The trip's waypoint count when the editor opened: rows put in or
    // taken out under it (a warning point of a run, the warning points
    // reset from the menu) close it, since its row then holds another
    // waypoint.
    int openCount_ = 0;
    QString openingText_;
    QPalette gridPalette_;
    bool highlightHidden_ = false;
};

}  // namespace crv
