// The trip manager's keys and pointer: marking rows by the number cell, by
// dragging and by Shift ranges in the mode of the toolbar's two marking
// buttons, the keys "+" and "-" that mark the current row and step on,
// Shift+Insert, Z for auto-centring, the header and consumption tooltips,
// the popup on a right-button release and the grid's focus.
#include "tripmanager/ui/frmTrpM.h"

#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_numbers.h"
#include "map/ui/map_window.h"
#include "tripmanager/trip_grid_rows.h"
#include "tripmanager/ui/trip_grid_view.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

namespace crv {

namespace {

// The header tooltip of a column: its string (0 for none) and the units it
// names after the text.
QString headerTip(int column, const QString& d, const QString& v, const QString& f)
{
    switch (column) {
    case 0: return resText(2893);
    case 1: return resText(2894);
    case 2: return resText(2895);
    case 3: return resText(2896);
    case 4: return resText(2897) + d;
    case 5: return resText(2904) + d;
    case 6: return resText(2898) + v;
    case 7: return resText(2899) + f + QLatin1Char('/') + d;
    case 11: return resText(2900) + f;
    case 12: return resText(2901) + f;
    case 14: return resText(2902) + f;
    case 15: return resText(2903);
    default: return {};
    }
}

bool isMarkingKey(int key) { return key == Qt::Key_Plus || key == Qt::Key_Minus; }

}  // namespace

bool frmTrpM::positiveMode() const
{
    QAction* positive = toolbarButton(13);
    return positive && positive->isChecked();
}

void frmTrpM::setModeButtons(bool positivePressed, bool negativePressed)
{
    if (QAction* negative = toolbarButton(14))
        negative->setChecked(negativePressed);
    if (QAction* positive = toolbarButton(13))
        positive->setChecked(positivePressed);
}

void frmTrpM::markRows(int first, int last)
{
    const bool marked = positiveMode();
    gridBusy_ = true;
    model_->rowsChanged(setMarks(header(), waypoints(), first, last, marked));
    gridBusy_ = false;
}

void frmTrpM::toggleRowMark(int row)
{
    const auto& array = waypoints();
    const bool marked = row >= 1 && row <= header().count && size_t(row) < array.size() && array[size_t(row)].selected;
    if (marked)
        setModeButtons(false, isInsertFromView() ? toolbarButton(14) && toolbarButton(14)->isChecked() : true);
    else
        setModeButtons(true, false);
    markRows(row, row);
}

// The units of the instance for the tooltips.
QStringList frmTrpM::unitTexts() const
{
    if (isInsertFromView())
        return {insertTripHeader.distUnit, insertTripHeader.speedUnit, insertTripHeader.fuelUnit};
    return {unitSettings.distUnit, unitSettings.speedUnit, unitSettings.fuelUnit};
}

void frmTrpM::pointerOverHeader(QWidget* header, int column)
{
    if (column < 0)
        return;
    const QStringList u = unitTexts();
    header->setToolTip(headerTip(column, u[0], u[1], u[2]));
}

void frmTrpM::pointerOverCell(QWidget* viewport, int row, int column)
{
    if (column != int(TripGridColumn::MeRate)) {
        viewport->setToolTip(QString());
        return;
    }
    const auto& array = waypoints();
    if (row < 1 || row > header().count || size_t(row) >= array.size()) {
        viewport->setToolTip(QString());
        return;
    }
    const TripWaypoint& w = array[size_t(row)];
    if (!(w.meRate > 0)) {
        viewport->setToolTip(QString());
        return;
    }
    if (w.rateDist == 0)
        return;   // no rate per distance unit: the tooltip stays
    const QStringList u = unitTexts();
    viewport->setToolTip(formatSingle(w.meRate / w.rateDist, QStringLiteral("0.#######")) + QLatin1Char(' ') + u[2]
                         + QLatin1Char('/') + u[0]);
}

// ------------------------------------------------------------ pointer

bool frmTrpM::gridMouse(QObject* watched, QMouseEvent* event)
{
    QWidget* frozenPort = grid_->frozenView()->viewport();
    QWidget* numberPort = grid_->verticalHeader()->viewport();
    const bool onNumbers = watched == numberPort;
    const QPoint pos = event->position().toPoint();
    int row = -1;
    int column = 1;
    if (onNumbers) {
        row = grid_->verticalHeader()->logicalIndexAt(pos.y()) + 1;
        column = 0;
    } else if (watched == frozenPort) {
        row = grid_->frozenView()->rowAt(pos.y()) + 1;
        column = int(TripGridColumn::Name);
    } else {
        row = grid_->rowAt(pos.y()) + 1;
        column = grid_->columnAt(pos.x());
    }
    const int rows = model_->rowCount();

    if (event->type() == QEvent::MouseMove) {
        if (!tmrSelection_.isActive())
            tmrSelection_.start();
        if (stb_->panelText(2).size())
            stb_->setPanelText(2, QString());
        if (!(event->buttons() & Qt::LeftButton) || !rangeMarking_ || pressRow_ < 1) {
            if (!onNumbers)
                pointerOverCell(static_cast<QWidget*>(watched), row, column);
            return false;
        }
        // Dragging: the range from the press row to the row under the pointer.
        if (row < 1)
            row = pos.y() < 0 ? std::max(1, grid_->topRow() + 1) : rows;
        row = std::clamp(row, 1, rows);
        if (row != pressRow_ || rangeMarkedThisPress_) {
            markRows(pressRow_, row);
            rangeMarkedThisPress_ = true;
            setCurrentCell(row, std::max(currentColumn(), 1));
            placeMapMarker(false);
            grid_->scrollTo(model_->index(row - 1, currentColumn()));
        }
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (row < 1 || row > rows)
            return false;
        if (event->button() != Qt::LeftButton)
            return false;
        grid_->setFocus();
        rangeMarking_ = true;
        mouseSelecting_ = true;
        rangeMarkedThisPress_ = false;
        pressOnNumber_ = onNumbers;
        const int from = currentRow();
        if ((event->modifiers() & Qt::ShiftModifier) && from >= 1 && from != row) {
            // Shift+click: the range from the current row to this one.
            markRows(from, row);
            rangeMarkedThisPress_ = true;
            pressRow_ = from;
            refreshStatus();
            redrawMapMarks();
        } else {
            pressRow_ = row;
        }
        setCurrentCell(row, onNumbers ? std::max(currentColumn(), 1) : column);
        placeMapMarker(false);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (event->button() == Qt::RightButton) {
            if (!rangeMarking_ && header().count > 0 && row >= 1) {
                int r = row;
                enterCellChanhge(r);
                grid_->setFocus();
                if (hooks_.showPopup)
                    hooks_.showPopup(event->globalPosition().toPoint());
            }
            return true;
        }
        if (event->button() != Qt::LeftButton)
            return false;
        // A press on a number cell without a drag toggles that row's mark.
        if (rangeMarking_ && !rangeMarkedThisPress_ && pressOnNumber_ && pressRow_ >= 1)
            toggleRowMark(pressRow_);
        const bool marked = rangeMarking_;
        // Every release ends the press's marking.
        rangeMarking_ = false;
        rangeMarkedThisPress_ = false;
        mouseSelecting_ = false;
        pressOnNumber_ = false;
        pressRow_ = 0;
        if (marked) {
            refreshStatus();
            redrawMapMarks();
        }
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (row >= 1 && tripManagerSeams().cellDoubleClicked) {
            tripManagerSeams().cellDoubleClicked(*this, model_->index(row - 1, column));
            return true;
        }
        return onNumbers;
    }
    return false;
}

// ------------------------------------------------------------ keys

bool frmTrpM::gridKeyDown(QKeyEvent* event)
{
    // Z switches auto-centring at its release, with Shift or without; a Z
    // typed with Ctrl or Alt is a command's shortcut (Ctrl+Z undoes), and
    // its release switches nothing.
    if (event->key() == Qt::Key_Z && !event->isAutoRepeat())
        zDownAlone_ = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (keyBusy_ || gridBusy_)
        return false;
    keyBusy_ = true;
    keyHeld_ = true;
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    bool taken = false;
    if (key == Qt::Key_Insert && mods == Qt::ShiftModifier) {
        // The paste button's state is the one the toolbar refresh keeps up
        // to date for this window; the edit menu's item is brought up to
        // date only when the menu opens.
        QAction* paste = toolbarButton(21);
        if (paste && paste->isEnabled())
            tmMdi(TripManagerCommand::PasteClipboard);
        taken = true;
    } else if (isMarkingKey(key)) {
        stepMark(key == Qt::Key_Plus, (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier));
        taken = true;
    } else if (key == Qt::Key_Shift) {
        shiftDown_ = true;
    } else if (mods == Qt::ShiftModifier) {
        taken = shiftMove(key);
    }
    keyBusy_ = false;
    if (!taken && tripManagerSeams().cellKey)
        taken = tripManagerSeams().cellKey(*this, event);
    return taken;
}

// "+" marks, "-" unmarks the current row and the current row steps on: down,
// with Ctrl up; at the first or last row it stays.
void frmTrpM::stepMark(bool positive, bool upwards)
{
    setModeButtons(positive, !positive);
    stepMarking_ = true;
    shiftDown_ = true;
    const int row = std::max(currentRow(), 1);
    markRows(row, row);
    const int next = std::clamp(upwards ? row - 1 : row + 1, 1, model_->rowCount());
    setCurrentCell(next, currentColumn());
    placeMapMarker(false);
    grid_->scrollTo(model_->index(next - 1, currentColumn()));
    shiftDown_ = false;
    stepMarking_ = false;
}

// Shift with a move key: the rows from the current one to the new one are
// marked in the present mode and the new row becomes current.
bool frmTrpM::shiftMove(int key)
{
    const int row = currentRow();
    const int rows = model_->rowCount();
    if (row < 1)
        return false;
    const int page = std::max(1, grid_->viewport()->height() / std::max(1, grid_->plainRowHeight()) - 1);
    int next = row;
    auto stepOver = [&](int from, int dir, int steps) {
        int r = from;
        while (steps > 0 && r + dir >= 1 && r + dir <= rows) {
            r += dir;
            if (!grid_->isRowHidden(r - 1))
                --steps;
        }
        return r;
    };
    switch (key) {
    case Qt::Key_Down: next = stepOver(row, 1, 1); break;
    case Qt::Key_Up: next = stepOver(row, -1, 1); break;
    case Qt::Key_PageDown: next = stepOver(row, 1, page); break;
    case Qt::Key_PageUp: next = stepOver(row, -1, page); break;
    default: return false;
    }
    shiftDown_ = true;
    keySelecting_ = true;
    if (next != row)
        markRows(row, next);
    setCurrentCell(next, currentColumn());
    placeMapMarker(false);
    grid_->scrollTo(model_->index(next - 1, currentColumn()));
    keySelecting_ = false;
    return true;
}

void frmTrpM::gridKeyUp(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    const int key = event->key();
    if (key == Qt::Key_Z) {
        // Only a Z that went down here, without Ctrl or Alt.
        if (std::exchange(zDownAlone_, false))
            setAutoCentring(!autoCentring());
    } else if (key == Qt::Key_Shift) {
        shiftDown_ = false;
        refreshStatus();
        if (!isInsertFromView())
            if (auto* map = programObjectAs<main>(WindowName::map))
                map->detail(0);
    } else if (isMarkingKey(key)) {
        keyHeld_ = false;
        refreshStatus();
        redrawMapMarks();
    }
}

void frmTrpM::gridFocusOut()
{
    // A pending marking ends when another kind of window takes over.
    if (hooks_.activeWindowName && isTripManagerName(hooks_.activeWindowName()))
        return;
    if (rangeMarking_) {
        rangeMarking_ = false;
        rangeMarkedThisPress_ = false;
        tabRefr(false, true);
    }
    if (shiftDown_) {
        shiftDown_ = false;
        refreshStatus();
        if (!isInsertFromView())
            if (auto* map = programObjectAs<main>(WindowName::map))
                map->detail(0);
    }
}

void frmTrpM::endKeyMarking() { keyHeld_ = false; }

void frmTrpM::clearRangeMarking()
{
    rangeMarking_ = false;
    rangeMarkedThisPress_ = false;
}

bool frmTrpM::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (watched == grid_) {
        if (t == QEvent::FocusIn)
            gridFocusIn(static_cast<QFocusEvent*>(event)->reason());
        else if (t == QEvent::FocusOut)
            gridFocusOut();
        else if (t == QEvent::EnabledChange && grid_->isEnabled() && loaded_)
            // A row made current while the window was busy (a trip opened,
            // say) gets its mark and the map's marker now.
            placeMapMarker(false);
        else if ((t == QEvent::KeyPress || t == QEvent::KeyRelease) && !keyPreview_)
            return true;   // the cell editor's keys, which its table ignores
        else if (t == QEvent::KeyPress)
            return gridKeyDown(static_cast<QKeyEvent*>(event));
        else if (t == QEvent::KeyRelease)
            gridKeyUp(static_cast<QKeyEvent*>(event));
        return false;
    }
    QWidget* frozenPort = grid_->frozenView()->viewport();
    QWidget* numberPort = grid_->verticalHeader()->viewport();
    QWidget* headerPort = grid_->horizontalHeader()->viewport();
    QWidget* frozenHeaderPort = grid_->frozenView()->horizontalHeader()->viewport();
    if ((watched == headerPort || watched == frozenHeaderPort) && t == QEvent::MouseMove) {
        auto* me = static_cast<QMouseEvent*>(event);
        QHeaderView* h = watched == headerPort ? grid_->horizontalHeader() : grid_->frozenView()->horizontalHeader();
        pointerOverHeader(static_cast<QWidget*>(watched), h->logicalIndexAt(me->position().toPoint().x()));
        return false;
    }
    if (watched == numberPort && t == QEvent::MouseMove && !(static_cast<QMouseEvent*>(event)->buttons())) {
        static_cast<QWidget*>(watched)->setToolTip(headerTip(0, {}, {}, {}));
    }
    if ((watched == grid_->viewport() || watched == frozenPort || watched == numberPort)
        && (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseMove
            || t == QEvent::MouseButtonDblClick))
        return gridMouse(watched, static_cast<QMouseEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

}  // namespace crv
