// The trip manager windows' cell editor and edit commands, reached through
// the windows' seams.
#include "frame/ui/trip_edit_wiring.h"

#include "core/program_windows.h"
#include "frame/frame_command.h"
#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"
#include "trip/trip_peers.h"
#include "tripmanager/trip_cell_edit.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_cell_editor.h"
#include "tripmanager/ui/trip_edit_runner.h"
#include "tripmanager/ui/trip_grid_view.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

namespace crv {

namespace {

// Finds the editor by its object name among the window's direct children, so the name must stay
// the one attachTripCellEditor sets. Null means that no editor is attached yet; the callers test
// for it.
TripCellEditor* editorOf(frmTrpM& window)
{
    return window.findChild<TripCellEditor*>(QStringLiteral("tripCellEditor"), Qt::FindDirectChildrenOnly);
}

// The place of a cell in the table's coordinates: the frozen Name column
// lies over the scrolled one.
QRect cellPlace(TripGridView* grid, const QModelIndex& cell)
{
    QTableView* frozen = grid->frozenView();
    // visualRect answers in the coordinates of the view's own viewport, so each branch adds that
    // viewport's offset within the grid. With a grid viewport at (40, 24), a cell at (10, 0) is
    // placed at (50, 24). A hidden frozen view is passed over, as the Name cell then shows in the
    // grid itself.
    if (cell.column() == int(TripGridColumn::Name) && frozen->isVisible())
        return frozen->visualRect(cell).translated(frozen->viewport()->mapTo(grid, QPoint(0, 0)));
    return grid->visualRect(cell).translated(grid->viewport()->pos());
}

void redrawOverlays()
{
    // The map is looked up at each call because its window may not be open; then there is nothing
    // to redraw.
    if (auto* map = programObjectAs<main>(WindowName::map))
        map->detail(0);
}

// Maps the five codes that edit waypoints; any other code, such as PrintTrip, gives nullopt, and
// editMarked then does nothing.
std::optional<TripEditCommand> editCommand(TripManagerCommand c)
{
    switch (c) {
    case TripManagerCommand::DeleteMarked: return TripEditCommand::Delete;
    case TripManagerCommand::CutMarked: return TripEditCommand::Cut;
    case TripManagerCommand::CopyMarked: return TripEditCommand::Copy;
    case TripManagerCommand::PasteClipboard: return TripEditCommand::Paste;
    case TripManagerCommand::ReverseMarked: return TripEditCommand::Reverse;
    default: return std::nullopt;
    }
}

void runEditCommand(MDI1& f, frmTrpM& tm, TripEditCommand command)
{
    // An open edit ends first; one that stays open (wrong input) keeps the trip as it is.
    if (TripCellEditor* editor = editorOf(tm)) {
        editor->finishEdit();
        if (editor->isEditing())
            return;
    }
    // Lives for this one command: the lambdas in `w` refer to it, so `w` must not be kept beyond
    // this call.
    bool placeAnew = false;
    TripEditWindow w = tripEditWindowFor(f, tm, placeAnew);
    runTripEditCommand(w, command);
}

}  // namespace

// Builds the callbacks through which an edit command reaches its window and frame. They hold
// references to `f`, `tm` and `placeAnew`, so all three must outlive the returned object.
TripEditWindow tripEditWindowFor(MDI1& f, frmTrpM& tm, bool& placeAnew)
{
    TripEditWindow w;
    w.model = tm.model();
    w.currentRow = [&tm] { return tm.currentRow(); };
    w.makeCurrent = [&tm, &placeAnew](int row, bool force) {
        tm.enterCellChanhge(row);
        // The marker is placed when the caller forces it or forgetMarkerRow ran before. After
        // forgetMarkerRow, makeCurrent(5, false) places it and clears the flag, so a following
        // makeCurrent(6, false) does not ask for it again.
        if (force || placeAnew)
            tm.placeMapMarker(true);
        placeAnew = false;
    };
    w.forgetMarkerRow = [&placeAnew] { placeAnew = true; };
    w.hideMarker = [&f] { f.commands.run(Command::HideWaypointMarker); };
    w.setGridBusy = [&tm](bool busy) { tm.setGridBusy(busy); };
    w.refreshStatus = [&tm] { tm.refreshStatus(); };
    w.redrawAll = [&tm] { tm.tabRefr(false, true); };
    w.redrawMap = [&f] { f.kartN(false, false); };
    w.redrawMapMarks = [&tm] { tm.redrawMapMarks(); };
    w.enableButtons = [&f](const QList<int>& buttons, bool on) {
        for (int b : buttons)
            if (QAction* a = f.toolbarButton(b))
                a->setEnabled(on);
    };
    w.enableInsertItem = [&f](bool on) {
        if (QAction* a = f.action(QStringLiteral("mnuBearbWPe")))
            a->setEnabled(on);
    };
    return w;
}

void attachTripCellEditor(MDI1& frame, frmTrpM& window)
{
    // A second editor would also connect a second toggle to the headers, and one double click
    // would then freeze the column and release it at once.
    if (editorOf(window))
        return;
    MDI1* f = &frame;
    frmTrpM* tm = &window;
    TripGridView* grid = window.grid();
    TripCellEditor::Host host;
    host.setKeyPreview = [tm](bool on) { tm->setKeyPreview(on); };
    host.clearRangeMarking = [tm] { tm->clearRangeMarking(); };
    host.setHint = [tm](const QString& text) { tm->statusPanels()->setPanelText(2, text); };
    // The frame's first panel, where the calculation tells that it runs:
    // the trip manager's hint panel holds no word as long.
    host.runHolds = [f] {
        if (QLabel* panel = f->statusPanel(1))
            panel->setText(runHoldsCellHint());
    };
    host.setGridBusy = [tm](bool busy) { tm->setGridBusy(busy); };
    host.placeMarker = [tm] { tm->placeMapMarker(false); };
    host.positionChanged = [f, tm] {
        f->kartN(true, false);
        tm->placeMapMarker(true);
    };
    host.overlaysChanged = [] { redrawOverlays(); };
    host.setDeleteEnabled = [f](bool on) {
        if (QAction* a = f->action(QStringLiteral("mnuBearbDel")))
            a->setEnabled(on);
    };
    host.refreshCommandState = [f] { f->tlbC(); };
    host.renderRow = [tm](int row) { tm->setTabRow(row); };
    host.cellRect = [grid](const QModelIndex& cell) { return cellPlace(grid, cell); };
    // The editor is a child of the window and goes with it, so the plain `tm` and `grid` pointers
    // in the host serve for as long as the editor lives. The frame has to outlive it too.
    auto* editor = new TripCellEditor(grid, window.model(), host, &window);
    editor->setObjectName(QStringLiteral("tripCellEditor"));

    // A double click on the Name header freezes the column or releases it.
    auto toggleName = [tm, grid](int section) {
        if (section != int(TripGridColumn::Name))
            return;
        grid->setNameFrozen(!grid->nameFrozen());
        tm->tabRefr(false, true);
    };
    // The frozen view has a header of its own, so both are connected; otherwise a double click on
    // one of them would do nothing. With the editor as context object, the connections end when it
    // is destroyed.
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, editor, toggleName);
    QObject::connect(grid->frozenView()->horizontalHeader(), &QHeaderView::sectionDoubleClicked, editor, toggleName);
}

void installTripEditing(MDI1& frame)
{
    MDI1* f = &frame;
    // The seams are shared by the trip manager windows, so each handler takes the window it acts
    // on as an argument and finds that window's editor afresh.
    TripManagerSeams& seams = tripManagerSeams();
    seams.editMarked = [f](frmTrpM& tm, TripManagerCommand code) {
        if (const auto command = editCommand(code))
            runEditCommand(*f, tm, *command);
    };
    seams.cellKey = [](frmTrpM& tm, QKeyEvent* event) {
        TripCellEditor* editor = editorOf(tm);
        // Only Shift, Ctrl and Alt keep a key from the editor. The keypad flag is masked out, so a
        // 5 from the keypad still reaches it while Ctrl+5 gives false, as does a window without an
        // editor.
        const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        return editor && mods == Qt::NoModifier && editor->tableKeyPressed(event->key());
    };
    seams.cellDoubleClicked = [](frmTrpM& tm, const QModelIndex& cell) {
        if (TripCellEditor* editor = editorOf(tm); editor && cell.isValid())
            editor->cellDoubleClicked(cell.row() + 1, cell.column());
    };
    // Ends the open edits of both trip managers, the main trip's first. A window that is not
    // loaded, or has no edit open, is passed over, so with nothing open the answer is true.
    tripPeers().handlers.takeOpenEdits = [] {
        for (TripGridRole role : {TripGridRole::MainTrip, TripGridRole::InsertFromTrip}) {
            auto* tm = programObjectAs<frmTrpM>(frmTrpM::windowName(role));
            TripCellEditor* editor = tm ? editorOf(*tm) : nullptr;
            if (!editor || !editor->isEditing())
                continue;
            editor->finishEdit();
            // An edit still open after finishEdit was not taken. The answer is then false at once,
            // and an edit in the window after it is left untouched.
            if (editor->isEditing())
                return false;
        }
        return true;
    };
}

}  // namespace crv
