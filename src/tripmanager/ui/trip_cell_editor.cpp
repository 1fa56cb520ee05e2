// The in-cell editor of the trip manager's table and its road to the
// waypoint dialog.
#include "tripmanager/ui/trip_cell_editor.h"

#include "core/settings_state.h"
#include "core/strings.h"
#include "core/ui/tab_to_next_cell.h"
#include "tripmanager/trip_cell_parse.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/trip_grid_model.h"
#include "tripmanager/trip_cell_edit.h"
#include "tripmanager/trip_row_dialog.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolTip>

namespace crv {

namespace {

template <typename F, typename... A>
void callIfSet(const F& f, A&&... args)
{
    if (f)
        f(std::forward<A>(args)...);
}

}  // namespace

TripCellEditor::TripCellEditor(QTableView* grid, TripGridModel* model, Host host, QObject* parent)
    : QObject(parent), grid_(grid), model_(model), host_(std::move(host)), txtEd_(new QLineEdit(grid))
{
    txtEdObject_ = txtEd_.data();
    txtEd_->setObjectName(QStringLiteral("txtEd"));
    txtEd_->setFrame(false);
    QPalette p = txtEd_->palette();
    p.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, QColor(0, 0, 255));
    txtEd_->setPalette(p);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    txtEd_->setFont(f);
    txtEd_->hide();
    txtEd_->installEventFilter(this);
    auto follow = [this] {
        if (editing_)
            placeOverCell();
    };
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
    // The table shows the rows anew: where rows came or went the open edit
    // is dropped, not written into the waypoint that now stands there.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        if (editing_ && !ending_ && model_->waypointCount() != openCount_)
            cancelEdit();
    });
}

// The line edit belongs to the table, which may go first; an event filter
// is dropped by Qt when its object goes.
TripCellEditor::~TripCellEditor() = default;

TripEditTarget TripCellEditor::target() const
{
    return model_->tripRole() == TripGridRole::MainTrip ? mainTripTarget() : insertTripTarget();
}

void TripCellEditor::placeOverCell()
{
    const QModelIndex index = model_->index(editRow_ - 1, editCol_);
    if (host_.cellRect)
        txtEd_->setGeometry(host_.cellRect(index));
    else
        txtEd_->setGeometry(grid_->visualRect(index).translated(grid_->viewport()->pos()));
}

bool TripCellEditor::openEditor(int row, int column)
{
    if (editing_)
        finishEdit();
    if (editing_)
        return false;   // the open edit stays (wrong input or Retry)
    if (row < 1 || row > editableCount(target()) || !isEditableTripColumn(column) || grid_->isColumnHidden(column)
        || grid_->columnWidth(column) <= 0)
        return false;
    if (cellHeldByRun(target(), column)) {
        // The run steps along these values: the cell stays as it is, and
        // the status bar says why.
        callIfSet(host_.runHolds);
        return false;
    }
    const QModelIndex index = model_->index(row - 1, column);
    grid_->setCurrentIndex(index);
    callIfSet(host_.placeMarker);
    callIfSet(host_.setGridBusy, true);
    editRow_ = row;
    editCol_ = column;
    openCount_ = model_->waypointCount();
    grid_->scrollTo(index);
    placeOverCell();
    txtEd_->setText(cellEditorText(target(), row, column));
    openingText_ = txtEd_->text();
    QFont font = grid_->font();
    const QVariant cellFont = model_->data(index, Qt::FontRole);
    if (cellFont.canConvert<QFont>())
        font.setFamily(cellFont.value<QFont>().family());
    txtEd_->setFont(font);
    editing_ = true;
    txtEd_->show();
    txtEd_->raise();

    // The editor takes the keys: no row highlight, no delete, no window keys.
    if (!highlightHidden_) {
        gridPalette_ = grid_->palette();
        QPalette plain = gridPalette_;
        plain.setColor(QPalette::Highlight, gridPalette_.color(QPalette::Base));
        plain.setColor(QPalette::HighlightedText, gridPalette_.color(QPalette::Text));
        grid_->setPalette(plain);
        highlightHidden_ = true;
    }
    callIfSet(host_.setDeleteEnabled, false);
    callIfSet(host_.setKeyPreview, false);
    callIfSet(host_.clearRangeMarking);
    txtEd_->selectAll();
    callIfSet(host_.refreshCommandState);
    txtEd_->setFocus(Qt::OtherFocusReason);
    callIfSet(host_.setGridBusy, false);
    return true;
}

void TripCellEditor::takeFocus()
{
    txtEd_->show();
    QTimer::singleShot(0, txtEd_, [this] {
        if (editing_)
            txtEd_->setFocus(Qt::OtherFocusReason);
    });
}

void TripCellEditor::showRowAgain(int row)
{
    if (host_.renderRow)
        host_.renderRow(row);
    else
        model_->setTabRow(row);
}

void TripCellEditor::finishEdit()
{
    if (!editing_ || ending_)
        return;
    ending_ = true;
    // The row drawn again and the edited cell made current again bring that
    // cell into view; the table stays where the user scrolled it.
    scrolledTo_ = grid_->horizontalScrollBar()->value();
    const CellEditEnd end = endCellEdit(target(), editRow_, editCol_, txtEd_->text(), openingText_);
    ending_ = false;
    using Kind = CellEditEnd::Kind;
    switch (end.kind) {
    case Kind::WrongInput:
        scrolledTo_.reset();
        callIfSet(host_.setHint, resText(wrongInputHint));
        takeFocus();
        return;
    case Kind::Retry:
        scrolledTo_.reset();
        grid_->setCurrentIndex(model_->index(editRow_ - 1, editCol_));
        takeFocus();
        return;
    case Kind::Written:
        showRowAgain(editRow_);
        // A moved waypoint takes its legs along; a new name or kind shows
        // on the map at once.
        callIfSet(end.positionChanged ? host_.positionChanged : host_.overlaysChanged);
        break;
    case Kind::NothingWritten:
    case Kind::Cancelled:
        break;
    }
    close();
}

void TripCellEditor::cancelEdit()
{
    if (editing_)
        close();
}

void TripCellEditor::close()
{
    editing_ = false;
    const int scrolled = scrolledTo_.value_or(grid_->horizontalScrollBar()->value());
    scrolledTo_.reset();
    // The table takes the focus before the editor goes, so that the focus
    // does not wander (and scroll the table sideways).
    if (txtEd_->hasFocus())
        grid_->setFocus(Qt::OtherFocusReason);
    txtEd_->hide();
    if (highlightHidden_) {
        grid_->setPalette(gridPalette_);
        highlightHidden_ = false;
    }
    callIfSet(host_.setKeyPreview, true);
    callIfSet(host_.setHint, QString());
    const QModelIndex index = model_->index(std::max(editRow_, 1) - 1, editCol_);
    if (index.isValid())
        grid_->setCurrentIndex(index);
    grid_->horizontalScrollBar()->setValue(scrolled);
    callIfSet(host_.refreshCommandState);
}

bool TripCellEditor::filterKey(QKeyEvent* event)
{
    const QString typed = event->text();
    if (typed.size() != 1 || typed[0].unicode() < 0x20 || typed[0].unicode() == 0x7f
        || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;   // editing keys, Backspace and shortcuts pass
    QString rest = txtEd_->text();
    if (txtEd_->hasSelectedText())
        rest.remove(txtEd_->selectionStart(), txtEd_->selectedText().size());
    const std::optional<QChar> passed = filterCellKey(editCol_, rest, typed[0]);
    if (!passed) {
        // A letter is no part of a number: the user is told, as the
        // dialogs tell it, with the text the key would have made. Retry
        // goes on with the text as it was, Cancel drops the edit.
        if (refusedAsNoNumber(editCol_, typed[0])) {
            QString wouldBe = rest;
            wouldBe.insert(txtEd_->hasSelectedText() ? txtEd_->selectionStart() : txtEd_->cursorPosition(), typed[0]);
            if (!askNotANumberRetry(wouldBe))
                cancelEdit();
        }
        return true;
    }
    if (*passed == typed[0])
        return false;
    txtEd_->insert(QString(*passed));
    return true;
}

bool TripCellEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (!editing_ || watched != txtEdObject_)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down:
            finishEdit();
            return true;
        case Qt::Key_Escape:
            cancelEdit();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            finishEdit();
            if (!editing_)
                stepToNextCell(grid_, key, 1);
            return true;
        default:
            break;
        }
        if (editCol_ == int(TripGridColumn::Name))
            return false;
        return filterKey(key);
    }
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !ending_)
            QTimer::singleShot(0, this, [this] {
                if (editing_ && !txtEd_->hasFocus())
                    finishEdit();
            });
    }
    return QObject::eventFilter(watched, event);
}

void TripCellEditor::openRowDialog(int row, bool fromKeyboard)
{
    // Under a run the waypoint's position and kind stay as the run found
    // them, whether Enter or a double click asks for the dialog.
    if (rowHeldByRun(target())) {
        if (!fromKeyboard)
            callIfSet(host_.runHolds);
        return;
    }
    if (editing_)
        finishEdit();
    if (editing_)
        return;
    const RowDialogEnd end = editRowInDialog(target(), row);
    if (end.written) {
        showRowAgain(row);
        callIfSet(end.positionChanged ? host_.positionChanged : host_.overlaysChanged);
    }
    if (fromKeyboard)
        grid_->setFocus(Qt::OtherFocusReason);
}

bool TripCellEditor::tableKeyPressed(int key)
{
    const QModelIndex current = grid_->currentIndex();
    switch (key) {
    case Qt::Key_Space:
        if (current.isValid() && current.column() >= 1)
            openEditor(current.row() + 1, current.column());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current.isValid())
            openRowDialog(current.row() + 1, true);
        return true;
    default:
        return false;
    }
}

void TripCellEditor::cellDoubleClicked(int row, int column)
{
    if (column == int(TripGridColumn::Number))
        openRowDialog(row, false);
    else
        openEditor(row, column);
}

}  // namespace crv
