/*
 * Shows the fuel rows of the open timetable in one grid, as a table or as a calendar chart, and
 * handles its keys, pointer, name editor, printing and closing. view_ is the view asked for,
 * gridView_ the view whose cells and widths the grid holds; they part when setView is called and
 * meet again at the next build. Column widths travel both ways between the grid and
 * fuelTableHeader.colWidths, so they have to be taken from the old grid before a new one replaces
 * it. busy_ is raised while the window itself changes the grid, and the resize and selection
 * handlers return at once while it is set. Closing runs through unloadWindow, which lets the
 * timetable window go first, and ends in finishUnload, which empties the fuel table.
 */
#include "fuel/ui/frmFuelC.h"

#include "core/change_notifier.h"
#include "core/def_txt.h"
#include "core/error_report.h"
#include "core/module1_helpers.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/twips.h"
#include "core/print_output.h"
#include "core/ui/tab_to_next_cell.h"
#include "core/ui/window_helpers.h"
#include "core/vb_numbers.h"
#include "fuel/fuel_print.h"
#include "printing/flex_grid_model.h"
#include "printing/output_surface.h"
#include "printing/ui/flex_grid_fit.h"
#include "printing/ui/flex_grid_view.h"
#include "timetable/timetable_windows.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QVBoxLayout>

#include <algorithm>

namespace crv {

namespace {

// For hooks without arguments: calling an empty std::function throws std::bad_function_call, so an
// unset hook has to be skipped. Hooks that take an argument or return a value are tested where
// they are called.
void callHook(const std::function<void()>& f)
{
    if (f)
        f();
}

// The PDF file proposed without a print queue: beside the timetable, named
// after it; else in a folder that exists.
QString fuelPdfPath()
{
    const QString path = timetableHeader.filePath.trimmed();
    // completeBaseName cuts only the last suffix: a timetable north.v2.dat proposes north.v2.pdf.
    // Without a path the proposal is Fuel.pdf.
    const QString stem = path.isEmpty() ? QStringLiteral("Fuel") : QFileInfo(path).completeBaseName();
    return proposedPdfPath(path, stem + QStringLiteral(".pdf"));
}

// Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter; both count.
bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

// Sets up the grid and a single line editor that is laid over a cell while a port is renamed. No
// rows are filled in here; that waits for load or one of the build methods.
frmFuelC::frmFuelC(FuelWindowHooks hooks, QWidget* parent) : QWidget(parent), hooks_(std::move(hooks))
{
    setObjectName(windowName());
    // An accepted close only hides the widget; the object lives on until its owner deletes it,
    // which the unloaded hook gives the occasion for.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(QFont(QStringLiteral("Arial"), 10));
    resize(twipsToPixels(7815), twipsToPixels(5490));
    model_ = new FlexGridModel(this);
    mFP = new FlexGridView(this);
    mFP->setObjectName(QStringLiteral("mFP"));
    mFP->setGridModel(model_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mFP);
    // Lets eventFilter see the grid's keys and focus changes before the grid handles them itself.
    mFP->installEventFilter(this);

    txtEd = new QLineEdit(this);
    txtEd->setObjectName(QStringLiteral("txtEd"));
    txtEd->setFrame(false);
    QPalette pal = txtEd->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::Text, Qt::blue);
    txtEd->setPalette(pal);
    txtEd->hide();
    txtEd->installEventFilter(this);

    connect(mFP, &FlexGridView::cellDoubleClicked, this, [this](int, int) { openEditor(); });
    connect(mFP, &FlexGridView::pointerMoved, this, [this](const QPoint& pos, Qt::MouseButtons) { pointerMoved(pos); });
    connect(mFP, &FlexGridView::pointerReleased, this, &frmFuelC::pointerReleased);
    connect(mFP, &FlexGridView::columnResized, this, &frmFuelC::columnResized);
    // Connected after the model is set: a Qt view gets a new selection model whenever its model is
    // set, and this connection holds only for the present one.
    connect(mFP->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionChanged(); });
    // A rebuild renews the texts in the grid but not the window title, so the title is set
    // separately.
    connect(&changeNotifier(), &ChangeNotifier::languageChanged, this, [this] {
        tabRefrR();
        setWindowTitle(caption());
    });
    registerProgramObject(windowName(), this);
}

frmFuelC::~frmFuelC()
{
    // Covers a window that is destroyed without having gone through finishUnload, which also takes
    // the name out.
    unregisterProgramObject(windowName(), this);
}

QString frmFuelC::caption() const
{
    return resText(3300) + QStringLiteral(": ") + getFileName(timetableHeader.filePath);
}

void frmFuelC::load()
{
    // Set first, because ensureColumnWidths passes view_ on to choose which view's widths to
    // complete.
    view_ = FuelView::Table;
    ensureColumnWidths();
    callHook(hooks_.restoreMap);
    buildTable();
    const QString c = caption();
    setWindowTitle(c);
    if (hooks_.setMenuItem)
        hooks_.setMenuItem(c);
    if (hooks_.setStatusText)
        hooks_.setStatusText(resText(2322));
}

// Goes by view_, not gridView_: this is how a view chosen with setView alone reaches the grid.
void frmFuelC::tabRefrR()
{
    if (view_ == FuelView::Table)
        buildTable();
    else
        buildChart();
}

// ---------------------------------------------------------------- widths

void frmFuelC::ensureColumnWidths() { ensureFuelColumnWidths(fuelTableHeader.colWidths, view_, twipsPerPixel); }

// The widths as they stand on the screen, in twips, one entry per column, so columns dragged by
// the user are included.
std::vector<int32_t> frmFuelC::shownWidths() const
{
    // The lower bound keeps a negative column count from turning into a huge size_t; the list is
    // then empty.
    std::vector<int32_t> widths(size_t(std::max(0, model_->grid().cols())));
    for (size_t c = 0; c < widths.size(); ++c)
        widths[c] = mFP->columnWidthTwips(int(c));
    return widths;
}

// Files the widths under gridView_, the view they were shown in. Under view_ they could land in
// the other view's entries, since view_ may already name the next view.
void frmFuelC::storeColumnWidths()
{
    // Before the first build the grid has no widths of its own, and storing them would overwrite
    // those kept in the fuel table.
    if (gridBuilt_)
        storeFuelColumnWidths(fuelTableHeader.colWidths, gridView_, shownWidths(), model_->grid().fixedCols(),
                              twipsPerPixel);
    ensureColumnWidths();
}

// ---------------------------------------------------------------- views

void frmFuelC::setGrid(FlexGrid grid)
{
    // The callers set gridView_ before they hand over the grid, because the selection mode follows
    // from it: blocks of cells can be marked in the table, while the chart hides its selection.
    const bool table = gridView_ == FuelView::Table;
    mFP->setSelectionMode(table ? QAbstractItemView::ContiguousSelection : QAbstractItemView::SingleSelection);
    mFP->setSelectionVisible(table);
    model_->setGrid(std::move(grid));
    gridBuilt_ = true;
}

// Runs in a fixed order: the old grid's widths are stored while gridView_ still names its view,
// then both view codes change, then the new grid is built from the stored widths.
void frmFuelC::buildTable()
{
    storeColumnWidths();
    view_ = FuelView::Table;
    // Replacing the grid can raise resize and selection signals; the handlers must not take them
    // for actions of the user.
    busy_ = true;
    ensureColumnWidths();
    gridView_ = FuelView::Table;
    FlexGrid g = buildFuelTable(currentFuelViewInput(), fuelTableHeader.colWidths);
    // Every word of a header whole on its line; the fuel table keeps the
    // widths that grew for it.
    widenColumnsToHeaderWords(g);
    // Keeps the larger of the two widths: 900 stored and 1100 in the grid gives 1100, while a grid
    // column narrower than its stored width changes nothing. The next build then starts from the
    // grown widths.
    for (int c = 0; c < fuelTableCols; ++c)
        fuelTableHeader.colWidths[size_t(c)] = int16_t(std::max<int>(fuelTableHeader.colWidths[size_t(c)], g.colWidth(c)));
    // Stores its own growth, so it can follow the loop above.
    widenNameColumn(g);
    setGrid(std::move(g));
    busy_ = false;
}

// If the chart is already the wanted view, the grid's widths are not read back: dayWidthKey and
// columnResized have just put the new day width into fuelTableHeader.colWidths, and the build has
// to start from it.
void frmFuelC::buildChart()
{
    busy_ = true;
    // A chart scale of nought or less draws as 1 kW a cell (the chart's
    // own rule); the options keep what the user gave them.
    if (view_ == FuelView::Table) {
        // Leaving the table: its widths are kept, the day width stays.
        const int16_t dayWidth = fuelTableHeader.colWidths[fuelDayWidthEntry];
        storeColumnWidths();
        // storeColumnWidths works on the whole array, the day width's entry included, so the value
        // saved before is put back.
        fuelTableHeader.colWidths[fuelDayWidthEntry] = dayWidth;
    }
    view_ = FuelView::Chart;
    ensureColumnWidths();
    FuelChart chart = buildFuelChart(currentFuelViewInput(), fuelTableHeader.colWidths, twipsPerPixel);
    // The labels and the ports' names stand whole in their column.
    widenColumnToTexts(chart.grid, 0);
    // Kept for pointerMoved: the tooltips need the calendar that belongs to exactly this grid.
    chartCalendar_ = chart.calendar;
    gridView_ = FuelView::Chart;
    setGrid(std::move(chart.grid));
    busy_ = false;
}

// Writes one port anew in the standing table, without a rebuild, so selection and scroll position
// need not be set up again. While the grid holds the chart there is no such row and nothing
// happens.
void frmFuelC::fillTableRow(int port)
{
    if (gridView_ != FuelView::Table)
        return;
    // The earlier state is restored at the end rather than cleared, so a caller that is itself
    // busy stays so.
    const bool wasBusy = busy_;
    busy_ = true;
    fillFuelTableRow(model_->edit(), currentFuelViewInput(), port);
    // Announces the port's row and the row below it.
    model_->rowsChanged(fuelPortRow(port), fuelPortRow(port) + 1);
    if (widenNameColumn(model_->edit()))
        mFP->applyColumnWidths();
    busy_ = wasBusy;
}

bool frmFuelC::widenNameColumn(FlexGrid& g)
{
    constexpr int nameCol = 1;
    const int before = g.colWidth(nameCol);
    // A column that is hidden or has no width stays that way; widening it to its names would bring
    // it into view.
    if (g.colHidden(nameCol) || before <= 0)
        return false;
    // The names of the ports whose rows are not written yet.
    QStringList names;
    // Ports count from 1, entry 0 of the rows is passed over, and the size test ends the loop
    // early when the count is larger than the rows held. A count below 1 gives no names.
    const FuelViewInput in = currentFuelViewInput();
    for (int p = 1; p <= in.count && size_t(p) < in.rows.size(); ++p)
        if (g.rowDeferred(fuelPortRow(p)))
            names << in.rows[size_t(p)].portName;
    widenColumnToTexts(g, nameCol, names);
    // With 1500 twips before, a longest name needing 1820 stores 1820 and returns true; one
    // needing 1200 leaves 1500 and returns false.
    if (g.colWidth(nameCol) <= before)
        return false;
    fuelTableHeader.colWidths[size_t(nameCol)] = int16_t(g.colWidth(nameCol));
    return true;
}

void frmFuelC::dayWidthKey(bool plus)
{
    // keyBusy_ drops a key that arrives while an earlier one is still rebuilding the chart.
    if (keyBusy_ || busy_ || view_ != FuelView::Chart)
        return;
    keyBusy_ = true;
    // A reference into the fuel table: the assignment below is what buildChart reads as the new
    // day width.
    int16_t& stored = fuelTableHeader.colWidths[fuelDayWidthEntry];
    const int w = plus ? dayWidthPlus(stored, twipsPerPixel) : dayWidthMinus(stored, twipsPerPixel);
    if (w != stored) {
        // The entry has 16 bits: a width of 32800 is kept as 32767, where a plain cast would make
        // it -32736.
        stored = int16_t(std::min(w, 32767));
        buildChart();
    }
    keyBusy_ = false;
}

// Dragging one calendar column sets the width of the days as a whole, so the chart is rebuilt from
// it. Drags of the fixed columns are left to the next storeColumnWidths.
void frmFuelC::columnResized(int col, int twips)
{
    if (gridView_ != FuelView::Chart || col < fuelChartFixedCols || busy_)
        return;
    // Has to come before the day width is written, since storing the grid's widths afterwards
    // could replace the value set here.
    storeColumnWidths();
    // Held between 1 and fuelMaxDayWidth: a column dragged shut is stored as 1, not 0.
    fuelTableHeader.colWidths[fuelDayWidthEntry] = int16_t(std::clamp(twips, 1, fuelMaxDayWidth));
    buildChart();
}

// ---------------------------------------------------------------- status, pointer, focus

void frmFuelC::statusHint()
{
    if (hooks_.setStatusText)
        hooks_.setStatusText(resText(2322) + (view_ == FuelView::Chart ? resText(2320) : QString()));
}

// Reached by two ways, the window's own focusInEvent and the FocusIn of the grid in eventFilter.
void frmFuelC::gotFocus()
{
    callHook(hooks_.endMapInsertion);
    callHook(hooks_.refreshCommandState);
    statusHint();
}

void frmFuelC::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    gotFocus();
}

void frmFuelC::pointerMoved(const QPoint& pos)
{
    statusHint();
    if (gridView_ == FuelView::Table) {
        // Clears a tip that the chart may have left on the grid.
        mFP->setToolTip(QString());
        return;
    }
    const auto [row, col] = mFP->cellAtPoint(pos);
    const QString tip = fuelChartToolTip(model_->grid(), chartCalendar_, row, col);
    if (row == 0 && col >= fuelChartFixedCols && tip.isEmpty())
        return;   // a week title too short to name a week
    mFP->setToolTip(tip);
}

void frmFuelC::pointerReleased(const QPoint& pos, Qt::MouseButton button)
{
    // The window comes to the front before the popup opens. Without an activeWindowName hook the
    // question is skipped and the popup still opens.
    if (hooks_.activeWindowName && hooks_.activeWindowName() != windowName())
        callHook(hooks_.bringToFront);
    if (button == Qt::RightButton && hooks_.showPopup)
        hooks_.showPopup(mFP->mapToGlobal(pos));
}

// ---------------------------------------------------------------- name editor

void frmFuelC::openEditor()
{
    // Both codes must say table: after setView the grid may still show the chart, whose cells have
    // no port names to edit.
    if (view_ != FuelView::Table || gridView_ != FuelView::Table)
        return;
    busy_ = true;
    const QModelIndex current = mFP->currentIndex();
    const int row = current.row();
    const int col = current.column();
    const FlexGrid& g = model_->grid();
    // Only the name column of a port's row can be edited; there rowData holds the port number, and
    // a row with 0 or less is no port.
    if (current.isValid() && col == 1 && row >= g.fixedRows() && g.rowData(row) > 0) {
        // Remembered because the current cell may have moved on by the time takeEdit runs.
        editRow_ = row;
        editCol_ = col;
        editPort_ = g.rowData(row);
        const QRect cell = mFP->cellRect(row, col);
        // The editor is a child of the window, not of the grid, so the cell's rectangle is shifted
        // by the grid's position.
        txtEd->setGeometry(cell.translated(mFP->pos()));
        txtEd->setText(g.text(row, col));
        // Clears the mark of an earlier Escape, which would otherwise make takeEdit discard this
        // edit too.
        editDropped_ = false;
        txtEd->show();
        txtEd->raise();
        txtEd->setFocus(Qt::OtherFocusReason);
    }
    busy_ = false;
}

// Ends the edit and stores the name if it changed. A key can call it and the loss of focus can
// call it again; the second call finds the editor hidden and stores nothing, so there is one undo
// step per rename.
void frmFuelC::takeEdit()
{
    // Compared exactly: a change of letter case is a rename like any other.
    if (txtEd->isVisible() && !editDropped_ && txtEd->text() != model_->grid().text(editRow_, editCol_)) {
        // Taken before anything changes, so that undo finds the old name.
        callHook(hooks_.pushUndoSnapshot);
        fuelTableHeader.modified = true;
        // The port number dates from the opening of the editor, so it is checked against the rows
        // as they are now.
        if (editCol_ == 1 && editPort_ >= 1 && size_t(editPort_) < fuelRows.size())
            fuelRows[size_t(editPort_)].portName = trimBlanks(txtEd->text());
        // Shows the name as stored, without the blanks typed around it.
        fillTableRow(editPort_);
    }
    txtEd->hide();
}

// ---------------------------------------------------------------- marking

void frmFuelC::selectionChanged()
{
    if (busy_ || gridView_ != FuelView::Table || view_ != FuelView::Table)
        return;
    const QItemSelection sel = mFP->selectionModel()->selection();
    // With nothing selected the current row alone is marked; without a current cell both bounds
    // are -1.
    int top = mFP->currentIndex().row();
    int bottom = top;
    if (!sel.isEmpty()) {
        top = sel.first().top();
        bottom = sel.first().bottom();
    }
    // Marking writes into the grid, and signals from that must not start another marking.
    busy_ = true;
    // marking_ carries the marking from one call to the next. If something changed, the rows below
    // the header are announced as a whole, not just top to bottom.
    if (markFuelTableRows(model_->edit(), currentFuelViewInput(), marking_, top, bottom))
        model_->rowsChanged(fuelTableFixedRows, model_->grid().rows() - 1);
    busy_ = false;
}

// ---------------------------------------------------------------- keys

bool frmFuelC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mFP) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            if (isEnterKey(k->key()) && !txtEd->isVisible()) {
                openEditor();
                return true;
            }
            // Swallowed in the table view as well, where dayWidthKey returns without doing
            // anything.
            if (k->key() == Qt::Key_Plus || k->key() == Qt::Key_Minus) {
                dayWidthKey(k->key() == Qt::Key_Plus);
                return true;
            }
            break;
        }
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(event);
            // A key held down sends repeated releases marked as auto-repeat; skipping them builds
            // the view once, when the key is really let go.
            if (k->key() == Qt::Key_F11 && !k->isAutoRepeat()) {
                buildTable();
                return true;
            }
            if (k->key() == Qt::Key_F12 && !k->isAutoRepeat()) {
                buildChart();
                return true;
            }
            break;
        }
        case QEvent::FocusIn: gotFocus(); break;
        case QEvent::FocusOut:
            // While the editor is open the focus has only moved inside the window, so the status
            // text stays.
            if (!txtEd->isVisible() && hooks_.setStatusText)
                hooks_.setStatusText(QString());
            break;
        default: break;
        }
        return false;
    }
    if (watched == txtEd) {
        switch (event->type()) {
        case QEvent::FocusIn:
            txtEd->setText(trimBlanks(txtEd->text()));
            callHook(hooks_.refreshCommandState);
            break;
        // Clicking elsewhere therefore stores the name just as Enter does; Escape is the way to
        // drop it.
        case QEvent::FocusOut: takeEdit(); break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (isEnterKey(key) || key == Qt::Key_Up || key == Qt::Key_Down) {
                // Back to the grid, which ends the edit.
                takeEdit();
                mFP->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (key == Qt::Key_Escape) {
                // Set before hiding, because the editor then loses the focus and takeEdit runs;
                // the flag keeps it from storing the text.
                editDropped_ = true;
                txtEd->hide();
                mFP->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (isTabKey(static_cast<QKeyEvent*>(event))) {
                // The name is stored before the current cell moves on.
                takeEdit();
                stepToNextCell(mFP, static_cast<QKeyEvent*>(event), model_->grid().fixedCols());
                return true;
            }
            break;
        }
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- printing

void frmFuelC::fpPrint()
{
    // Any result but 0 ends the printing before the dialog is shown.
    if (checkPrinter() != 0)
        return;
    PrintDialogRequest request;
    request.title = resText(2390);
    // "1" means portrait; any other entry, an empty one included, gives landscape.
    request.landscape = getDefTxt(DefTxtEntry::FuelTableOrientation).trimmed() != QLatin1String("1");
    request.pdfPath = fuelPdfPath();
    QPrinter printer(QPrinter::HighResolution);
    if (!askForPrinter(printer, request))
        return;
    // Stored only once the dialog is confirmed, so cancelling keeps the former orientation.
    setDefTxt(DefTxtEntry::FuelTableOrientation, request.landscape ? QStringLiteral("2") : QStringLiteral("1"));
    if (hooks_.setStatusText)
        hooks_.setStatusText(resText(2391));
    printFuelTable(printer, timetableHeader.title, timetableHeader.description);
    if (hooks_.setStatusText)
        hooks_.setStatusText(QString());
}

void frmFuelC::printFuelTable(QPrinter& printer, const QString& title, const QString& description)
{
    // The grid stays still while it is copied; it and its current cell come
    // back on every way out.
    struct Restore {
        FlexGridView* grid;
        QModelIndex current;
        ~Restore()
        {
            grid->setUpdatesEnabled(true);
            // An invalid index means there was no current cell to go back to.
            if (current.isValid())
                grid->setCurrentIndex(current);
            grid->update();
        }
    } restore{mFP, mFP->currentIndex()};
    mFP->setUpdatesEnabled(false);

    FuelPrintJob job;
    job.title = title;
    job.description = description;
    job.colWidths = shownWidths();
    // The output surface is created inside the block, so each run of the block starts with a fresh
    // one.
    runWithRetry(3631, resText(3633), [&] {
        OutputSurface out(printer);
        // Device pixels into twips: 4800 pixels at 600 dpi are 8 inches, or 11520 twips. The lower
        // bound of 1 avoids a division by zero.
        job.pageWidth = printer.width() * 1440.0 / std::max(1, printer.logicalDpiX());
        try {
            // A printout that cannot begin says why, not nothing.
            if (!out.begin())
                throw printerStartFailure(printer.outputFormat() == QPrinter::PdfFormat, printer.outputFileName());
            printFuelGrid(model_->grid(), job, out);
            out.end();
        } catch (...) {
            // The pages drawn so far are discarded.
            out.end();
            printer.abort();
            // Passed on so that runWithRetry learns of the failure.
            throw;
        }
    });
}

// ---------------------------------------------------------------- closing

void frmFuelC::closeEvent(QCloseEvent* event)
{
    if (unloadWindow())
        event->accept();
    else
        event->ignore();
}

bool frmFuelC::unloadWindow(bool timetableClosing)
{
    // Closing the timetable window may call back into this method; closing_ lets that inner call
    // return at once, and the outer one finishes the work.
    if (closing_ || unloaded_)
        return true;
    closing_ = true;
    TimetableWindows& w = timetableWindows();
    // Skipped when the timetable window is the one that is closing, is not loaded, or has no close
    // function; the fuel window then goes directly.
    if (!timetableClosing && w.timetableLoaded() && w.close) {
        w.close();
        if (w.timetableLoaded()) {
            // The user kept the timetable window (its save question was
            // cancelled): both windows stay.
            closing_ = false;
            return false;
        }
    }
    finishUnload();
    return true;
}

void frmFuelC::finishUnload()
{
    if (unloaded_)
        return;
    // Set before the hooks run, so one that leads back here finds the work done.
    unloaded_ = true;
    if (hooks_.setMenuItem)
        hooks_.setMenuItem(QString());
    fuelTableHeader.modified = false;
    fuelTableHeader.count = -1;
    // Entry 0 and one empty row remain, so fuelRows[1] can still be read.
    fuelRows.assign(2, FuelRow{});
    unregisterProgramObject(windowName());
    callHook(hooks_.arrangeStandard);
    // Comes last: the frame lets the window go here, so no member may be used after it.
    callHook(hooks_.unloaded);
}

}  // namespace crv
