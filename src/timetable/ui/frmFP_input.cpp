// The leg wizard's field rules and navigation: the input check that
// enables Berechnen and names what is refused, the keys of the entry fields
// (arrows, Enter, Page Up and Down, digits over a full date field; Escape
// goes on to the window), the selection and colours a field shows when it
// gets the focus, and the exit checks that store what a field holds when
// the focus leaves it.
#include "timetable/ui/frmFP.h"

#include "core/interaction.h"
#include "core/message.h"
#include "core/strings.h"
#include "core/time_shift.h"
#include "core/timetable_state.h"
#include "core/vb_numbers.h"
#include "timetable/leg_fields.h"
#include "timetable/leg_input_check.h"
#include "timetable/leg_parts.h"
#include "timetable/ui/leg_wizard_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>
#include <optional>

namespace crv {

namespace {

// The places a navigation key leads to: fields of the departure (0..6) and
// arrival (10..16) groups, the distance and speed (20, 21), the time shifts
// (30, 31), Berechnen (40), the speed field or else Berechnen (41), nothing
// (-1) and "stays" (-2). Two columns where the mode chooses: by speed, by
// arrival.
struct LegWizNav {
    // Codes from 0 to 31 hold the group in the tens and the field in the units: 14 is arrival
    // field 4. The tens must match the order of LegEntryGroup.
    int up[2];
    int down[2];
    // One value, because the way left is the same in both modes.
    int left;
    int right[2];
};
// 40 and 41 would divide into the group Panel, so navigationTarget has to test them before it
// splits a code.
constexpr int navNone = -1, navStay = -2, navCmdB = 40, navSpeedOrCmdB = 41;
// Rows are indexed by field number and must keep that order. Down from fields 5 and 6 shows the
// mode at work: by speed it leads to the distance (20), by arrival to the first arrival field
// (10).
constexpr LegWizNav legWizNavA[7] = {
    {{31, 31}, {2, 2}, 31, {1, 1}},
    {{navStay, navStay}, {3, 3}, 0, {2, 2}},
    {{0, 0}, {4, 4}, 1, {3, 3}},
    {{1, 1}, {4, 4}, 2, {4, 4}},
    {{2, 2}, {5, 5}, 3, {5, 5}},
    {{4, 4}, {20, 10}, 4, {6, 6}},
    {{4, 4}, {20, 10}, 5, {20, 10}},
};
// Up from fields 5 and 6 leads by speed back to departure field 6, by arrival to arrival field 4.
constexpr LegWizNav legWizNavE[7] = {
    {{31, 31}, {12, 12}, 6, {11, 11}},
    {{navStay, navStay}, {13, 13}, 10, {12, 12}},
    {{10, 10}, {14, 14}, 11, {13, 13}},
    {{11, 11}, {14, 14}, 12, {14, 14}},
    {{12, 12}, {15, 15}, 13, {15, 15}},
    {{6, 14}, {20, 20}, 14, {16, 16}},
    {{6, 14}, {20, 20}, 15, {20, 20}},
};
// Up from the distance goes to departure field 5 by speed and to arrival field 5 by arrival. Left
// and right stay empty, since entryKey looks these keys up for date fields only.
constexpr LegWizNav legWizNavD[2] = {
    {{5, 15}, {navSpeedOrCmdB, navSpeedOrCmdB}, navNone, {navNone, navNone}},
    {{20, 20}, {navCmdB, navCmdB}, navNone, {navNone, navNone}},
};
// Enter in a time shift follows the Down column as well: from the first shift to the second, and
// from there to the first departure field.
constexpr LegWizNav legWizNavZ[2] = {
    {{navNone, navNone}, {31, 31}, navNone, {navNone, navNone}},
    {{30, 30}, {0, 0}, navNone, {navNone, navNone}},
};

}  // namespace

// Collects the texts and modes as they stand on the screen, lets the free function of the same
// name judge them, and turns its answer into the state of Berechnen and the hint. The leg itself
// is not written.
void frmFP::checkLegInput()
{
    // While showLeg fills the window, the fields mix two legs, so the check waits. Code that calls
    // showLeg runs the check afterwards if it needs one.
    if (showing_)
        return;
    if (!hasLegs()) {
        cmdB->setEnabled(false);
        return;
    }
    LegInputTexts t;
    t.shiftFrom = txtZ[0]->text();
    t.shiftTo = txtZ[1]->text();
    for (size_t i = 0; i < 5; ++i) {
        t.departure[i] = txtA[i]->text();
        t.arrival[i] = txtE[i]->text();
    }
    t.distance = txtD[0]->text();
    t.speed = txtD[1]->text();
    t.bySpeed = optB[0]->isChecked();
    t.departureUT = optA[1]->isChecked();
    t.arrivalUT = optE[1]->isChecked();
    // The crv:: is needed: inside the class the plain name would find this method and not the free
    // function.
    const LegInputCheck c = crv::checkLegInput(t, leg().tripSpeed);
    if (c.clearTripSpeed && chkSpeed->isChecked())
        chkSpeed->setChecked(false);
    switch (c.state) {
    case LegInputState::Ready:
        cmdB->setEnabled(true);
        lblH->clear();
        break;
    case LegInputState::Incomplete:
        cmdB->setEnabled(false);
        lblH->clear();
        break;
    case LegInputState::Refused:
        cmdB->setEnabled(false);
        lblH->setText(resText(c.hintId));
        break;
    // Berechnen is locked, but the hint line keeps the text it has, unlike in the other states.
    case LegInputState::Unreadable:
        cmdB->setEnabled(false);
        break;
    }
}

// Sees keys and focus changes of the entry fields before the fields do. Focus events are always
// passed on; for keys, entryKey decides whether the field still gets them.
bool frmFP::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the counter labels ends the highlight: with a tag that is not empty,
    // counterArmed() is false. The click still reaches the label.
    if ((watched == lblP[0] || watched == lblP[1]) && event->type() == QEvent::MouseButtonPress) {
        counterTag_ = QStringLiteral("-");
        counterLight_ = false;
        QPalette p = Picture1->palette();
        p.setColor(QPalette::Window, Qt::black);
        Picture1->setPalette(p);
        return false;
    }
    const auto it = entries_.find(watched);
    if (it == entries_.end())
        return QDialog::eventFilter(watched, event);
    auto* e = static_cast<QLineEdit*>(watched);
    const EntryId id = it->second;
    switch (event->type()) {
    case QEvent::KeyPress:
        return entryKey(e, id, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        entryFocusIn(e, id, static_cast<QFocusEvent*>(event)->reason());
        return false;
    case QEvent::FocusOut: {
        // No exit check while another one runs, since its message box takes the focus, nor while
        // the window closes or showLeg sets the texts.
        if (exitBusy_ || closing_ || showing_ || !hasLegs())
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // With these reasons the user has not left the field for another one: the window was
        // switched, or a popup or menu opened.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            reason == Qt::MenuBarFocusReason)
            return false;
        // Only a move inside the window takes the entry over.
        QWidget* now = QApplication::focusWidget();
        // A message box over the wizard does not count as a move inside it, because isAncestorOf
        // accepts widgets of the same window only.
        if (!now || (now != this && !isAncestorOf(now)))
            return false;
        // The result is not needed here, as runExitCheck itself brings the focus back after a
        // refusal.
        runExitCheck(id);
        return false;
    }
    default:
        return false;
    }
}

// Prepares a field for typing: date fields are selected, time shifts get edit colours, and panel
// field 4 has its value remembered. calculate calls it directly to renew the colours of a time
// shift.
void frmFP::entryFocusIn(QLineEdit* e, const EntryId& id, Qt::FocusReason reason)
{
    switch (id.group) {
    case LegEntryGroup::Departure:
    case LegEntryGroup::Arrival: {
        if (id.index == 4)
            return;
        // The negative length selects backwards from the end, so the whole text is marked and the
        // caret stands at 0.
        const auto select = [e] { e->setSelection(int(e->text().size()), -int(e->text().size())); };
        select();
        // A click places the caret after the focus came: select once it has.
        if (reason == Qt::MouseFocusReason)
            QTimer::singleShot(0, e, [e, select] {
                if (e->hasFocus())
                    select();
            });
        return;
    }
    case LegEntryGroup::TimeShift: {
        QPalette p = e->palette();
        // Black on white while editing; exitTimeShift puts the port's colours back once the entry
        // is settled.
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        e->setPalette(p);
        return;
    }
    case LegEntryGroup::Panel:
        // The leg record is not read for the whole-leg speed, so the value shown on entry is kept
        // for storedText. Unreadable text counts as 0.
        if (id.index == 4)
            totalSpeedOnFocus_ = float(parseInputNumber(e->text()).value_or(0));
        return;
    case LegEntryGroup::DistanceSpeed:
        return;
    }
}

// Turns a key into a widget through the tables: the group gives the table, the field the row, the
// key and the mode the column. Null means there is nowhere to go.
QWidget* frmFP::navigationTarget(const EntryId& id, int key) const
{
    const LegWizNav* row = nullptr;
    switch (id.group) {
    case LegEntryGroup::Departure: row = &legWizNavA[id.index]; break;
    case LegEntryGroup::Arrival: row = &legWizNavE[id.index]; break;
    case LegEntryGroup::DistanceSpeed: row = &legWizNavD[id.index]; break;
    case LegEntryGroup::TimeShift: row = &legWizNavZ[id.index]; break;
    // The panel has no table. Returning here also guarantees that `row` is set for the lookups
    // below.
    case LegEntryGroup::Panel: return nullptr;
    }
    const int mode = optB[0]->isChecked() ? 0 : 1;
    int code = navNone;
    switch (key) {
    case Qt::Key_Up: code = row->up[mode]; break;
    case Qt::Key_Down: code = row->down[mode]; break;
    case Qt::Key_Left: code = row->left; break;
    case Qt::Key_Right: code = row->right[mode]; break;
    default: break;
    }
    if (code == navStay)
        return entry(id.group, id.index);
    if (code == navCmdB)
        return cmdB->isEnabled() ? cmdB : nullptr;
    // The speed field may be disabled; then Berechnen is the target, and if that is disabled too,
    // the key leads nowhere.
    if (code == navSpeedOrCmdB)
        return txtD[1]->isEnabled() ? static_cast<QWidget*>(txtD[1]) : (cmdB->isEnabled() ? cmdB : nullptr);
    if (code < 0)
        return nullptr;
    // For example, 13 splits into group 1 and index 3, the fourth arrival field.
    return entry(LegEntryGroup(code / 10), code % 10);
}

// Moves the focus, which also runs the exit check of the field being left. A caret of 0 means the
// start and 5 the end of the text; -1 leaves it to the field. A null target or the field already
// focused changes nothing.
void frmFP::moveTo(QWidget* target, int caret)
{
    if (!target || target == focusWidget())
        return;
    auto* e = qobject_cast<QLineEdit*>(target);
    if (e && caret == 5)
        e->setCursorPosition(int(e->text().size()));
    target->setFocus(Qt::OtherFocusReason);
    // Set after the focus, because this drops the selection that entryFocusIn has just made.
    if (e && caret == 0)
        e->setCursorPosition(0);
}

// Returns true when the key is used up here and false when the field or the window should still
// handle it.
bool frmFP::entryKey(QLineEdit* e, const EntryId& id, QKeyEvent* k)
{
    const int key = k->key();
    // The focused field gets the key first, so paging is handled here as well as in keyPressEvent.
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        pageKey(key);
        return true;
    }
    // Escape goes on to the window, which asks as its Abbrechen does.
    if (key == Qt::Key_Escape)
        return false;
    const bool dateGroup = id.group == LegEntryGroup::Departure || id.group == LegEntryGroup::Arrival;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (id.group == LegEntryGroup::Panel)
            return false;   // the default button computes
        if (id.group == LegEntryGroup::TimeShift) {
            moveTo(navigationTarget(id, Qt::Key_Down));
            return true;
        }
        enterInField(id);
        return true;
    }
    if (id.group == LegEntryGroup::Panel)
        return false;
    // With Ctrl, Alt or Shift, Left and Right keep their normal meaning in the field, such as
    // selecting text.
    const bool noModifier = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        moveTo(navigationTarget(id, key));
        return true;
    }
    if (key == Qt::Key_Left && noModifier && dateGroup) {
        // Left leaves the field only from its very start and with nothing selected.
        if (e->hasSelectedText() || e->cursorPosition() != 0)
            return false;   // the caret moves inside the field
        QWidget* t = navigationTarget(id, key);
        // Within the group, Left asks for the caret at the end of the text; in another group the
        // target decides for itself.
        const bool sameGroup = t && entries_.count(t) && entries_.at(t).group == id.group;
        moveTo(t, sameGroup ? 5 : -1);
        return true;
    }
    if (key == Qt::Key_Right && noModifier && dateGroup) {
        // Right leaves the field only from its end; before that the caret just moves.
        if (e->cursorPosition() != int(e->text().size()))
            return false;
        QWidget* t = navigationTarget(id, key);
        const bool sameGroup = t && entries_.count(t) && entries_.at(t).group == id.group;
        moveTo(t, sameGroup && id.group == LegEntryGroup::Departure ? 0 : -1);
        return true;
    }
    // At the start of a field there is nothing to delete, so Backspace goes to the field before.
    // Field 0 has none and is left out.
    if (key == Qt::Key_Backspace && dateGroup && id.index >= 1 && e->cursorPosition() == 0) {
        QLineEdit* prev = entry(id.group, id.index - 1);
        moveTo(prev, 5);
        // Repeated after moveTo because gaining the focus selects the text of a date field and
        // moves the caret to 0.
        prev->setCursorPosition(int(prev->text().size()));
        return true;
    }
    // A digit typed into a full date field overwrites.
    const QString text = k->text();
    if (dateGroup && text.size() == 1 && text[0].isDigit()) {
        const LegDateField f = LegDateField(id.index);
        const int caret = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
        const int selection = e->hasSelectedText() ? int(e->selectedText().size()) : 0;
        const QString before = legFieldBeforeDigit(f, e->text(), caret, selection);
        // setText puts the caret at the end, so its place is restored. The digit is not inserted
        // here: returning false lets the field do it at that caret.
        if (before != e->text()) {
            e->setText(before);
            e->setCursorPosition(caret);
        }
        return false;
    }
    return false;
}

// Enter in a date, distance or speed field stores the entry and computes at once. While Berechnen
// is disabled it does nothing.
void frmFP::enterInField(const EntryId& id)
{
    if (!cmdB->isEnabled())
        return;
    QLineEdit* e = entry(id.group, id.index);
    if (!runExitCheck(id))
        return;
    // Tested again because storing the entry can run checkLegInput and lock Berechnen.
    if (cmdB->isEnabled())
        calculate();
    // A message or a speed question may have taken the focus away, so it returns to the field the
    // user was typing in.
    if (e && e->isEnabled() && isVisible())
        e->setFocus();
}

// Gives the text of the value last stored for a field, used to undo an empty or refused entry. The
// distance and the arrival port's shift come from the next record, the rest from the shown leg.
QString frmFP::storedText(const EntryId& id)
{
    if (!hasLegs())
        return {};
    const ScheduleLeg& l = leg();
    const ScheduleLeg& next = nextRecord();
    switch (id.group) {
    case LegEntryGroup::Departure:
    case LegEntryGroup::Arrival:
        return legFieldStoredText(l, id.group == LegEntryGroup::Arrival, LegDateField(id.index));
    case LegEntryGroup::DistanceSpeed:
        return id.index == 0 ? legWizWhole(next.legDist) : legWizNumber(l.meanSpeed);
    case LegEntryGroup::TimeShift:
        return legWizNumber(id.index == 0 ? l.timeShift : next.timeShift);
    case LegEntryGroup::Panel:
        if (id.index == 3)
            return legWizNumber(l.seaSpeed);
        if (id.index == 4)
            return legWizNumber(totalSpeedOnFocus_);
        return legWizNumber(l.seaFuel);
    }
    return {};
}

void frmFP::restoreStored(const EntryId& id)
{
    if (QLineEdit* e = entry(id.group, id.index))
        e->setText(storedText(id));
}

void frmFP::refocusLater(QLineEdit* e)
{
    // Waits for the event loop, since the focus change that led here is still under way. The field
    // is the timer's context, so the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, e, [this, e] {
        if (!isVisible() || closing_)
            return;
        // Keeps the field that loses the focus through this move from being checked too, which
        // could send the focus back and forth.
        exitBusy_ = true;
        e->setFocus(Qt::OtherFocusReason);
        exitBusy_ = false;
    });
}

// True means the user wants to correct the entry, so callers return false to keep the typed text
// and the focus. On Cancel they restore the stored value and report success.
bool frmFP::retryOrCancel(int rangeTextId)
{
    const int answer = userInteraction().messageBox(resText(3801) + QLatin1Char('\r') + resText(rangeTextId),
                                                    MsgBox::RetryCancel | MsgBox::Exclamation, resText(3800));
    return answer == int(MsgBoxResult::Retry);
}

// Picks the check for the field and returns false if the entry was refused. It returns true
// without checking when another check is running or there is no leg.
bool frmFP::runExitCheck(const EntryId& id)
{
    if (exitBusy_ || !hasLegs())
        return true;
    exitBusy_ = true;
    bool ok = true;
    switch (id.group) {
    case LegEntryGroup::Departure: ok = exitDateField(false, id.index); break;
    case LegEntryGroup::Arrival: ok = exitDateField(true, id.index); break;
    case LegEntryGroup::DistanceSpeed: ok = exitDistanceSpeed(id.index); break;
    case LegEntryGroup::TimeShift: ok = exitTimeShift(id.index); break;
    case LegEntryGroup::Panel: ok = exitPanelField(id.index); break;
    }
    exitBusy_ = false;
    if (!ok)
        refocusLater(entry(id.group, id.index));
    return ok;
}

// Stores one part of a date or time in the leg. An emptied field first gets its stored text back,
// and a refused text leaves the focus in the field without a message.
bool frmFP::exitDateField(bool arrival, int i)
{
    QLineEdit* e = (arrival ? txtE : txtA)[size_t(i)];
    const LegDateField f = LegDateField(i);
    if (e->text().trimmed().isEmpty())
        e->setText(legFieldStoredText(leg(), arrival, f));
    const std::optional<QString> shown = storeLegField(leg(), arrival, f, e->text());
    if (!shown)
        return false;
    // Equal text is not set again, since setText would move the caret and drop the selection.
    if (*shown != e->text())
        e->setText(*shown);
    state_->inputChanged();
    checkLegInput();
    return true;
}

// Field 0 is the distance, field 1 the speed. An emptied field falls back to the stored value and
// then passes through the same checks.
bool frmFP::exitDistanceSpeed(int i)
{
    QLineEdit* e = txtD[size_t(i)];
    const EntryId id{LegEntryGroup::DistanceSpeed, i};
    if (e->text().trimmed().isEmpty())
        e->setText(storedText(id));
    const std::optional<double> v = parseInputNumber(e->text());
    // Tested as a float, the type the leg stores: 1e39 is a valid double but becomes infinite
    // there, so it is refused.
    if (!v || !std::isfinite(float(*v)))
        return false;
    if (!(*v > 0)) {
        if (retryOrCancel(3805))
            return false;
        e->setText(storedText(id));
        return true;
    }
    // A speed of exactly 40 passes; 45 is asked about, and anything but answer 0 sends the user
    // back to the field.
    if (i == 1 && *v > 40) {
        const int answer = showMessage(resText(2182) + e->text().trimmed() + resText(2183), QStringLiteral("JJ"),
                                       QStringLiteral("NN"), QString(), resText(2184), 1, QStringLiteral("1"), 1);
        if (answer != 0)
            return false;
    }
    ScheduleLeg& l = leg();
    if (i == 1) {
        const float old = l.meanSpeed;
        l.meanSpeed = float(*v);
        // Compares to four decimals, so small differences do not count as a change: 12.50004
        // against 12.5 gives 125000 on both sides and keeps the chkSpeed tick, while 12.51 gives
        // 125100 and clears it.
        if (!std::isfinite(old) || vbInt(*v * 10000) != vbInt(double(old) * 10000)) {
            chkSpeed->setChecked(false);
            checkLegInput();
        }
    } else {
        ScheduleLeg& next = nextRecord();
        // Distances are whole numbers, with halves going to the even neighbour: 100.5 becomes 100
        // and 101.5 becomes 102.
        const float typed = float(roundHalfEven(*v));
        // Must run before legDist is overwritten, because the new sea part is worked out from the
        // old distance.
        next.seaDist = seaDistForTypedDistance(next.legDist, next.seaDist, typed);
        next.legDist = typed;
        showPanel();
    }
    state_->inputChanged();
    return true;
}

// Index 0 stores the shift in the shown leg, index 1 in the next record. The port colours return
// only when the check ends well; after a refusal the field keeps its edit colours along with the
// focus.
bool frmFP::exitTimeShift(int i)
{
    QLineEdit* e = txtZ[size_t(i)];
    const EntryId id{LegEntryGroup::TimeShift, i};
    // A minus on its own counts as an empty field and so brings the stored shift back.
    if (e->text().trimmed() == QLatin1String("-"))
        e->clear();
    // Looks at both fields, not just the one being left. A minus that is not in front, as in 5-,
    // puts the hint for that field on the hint line.
    for (int j = 0; j < 2; ++j) {
        const QString t = txtZ[size_t(j)]->text();
        if (t.contains(QLatin1Char('-')) && !t.trimmed().startsWith(QLatin1Char('-')))
            lblH->setText(resText(j == 0 ? 2206 : 2208));
    }
    if (e->text().trimmed().isEmpty())
        e->setText(storedText(id));
    const auto portColours = [this, e, i] {
        QPalette p = e->palette();
        // The background is taken from the port label beside the field, so the two match whatever
        // colour the label has.
        p.setColor(QPalette::Base, lblD[i == 0 ? 0 : 5]->palette().color(QPalette::Window));
        p.setColor(QPalette::Text, Qt::white);
        e->setPalette(p);
    };
    const std::optional<double> v = readTimeShift(e->text());
    if (!v)
        return false;
    if (!timeShiftInRange(*v)) {
        if (retryOrCancel(3804))
            return false;
        e->setText(storedText(id));
        portColours();
        return true;
    }
    (i == 0 ? leg() : nextRecord()).timeShift = float(*v);
    portColours();
    state_->inputChanged();
    return true;
}

// Field 3 is the sea speed, 4 the whole-leg speed and 6 the sea fuel; the others are not checked.
// The new value is worked into a copy of the leg, which replaces the leg only if that succeeds.
bool frmFP::exitPanelField(int i)
{
    if (i != 3 && i != 4 && i != 6)
        return true;
    QLineEdit* e = txtSng[size_t(i)];
    const EntryId id{LegEntryGroup::Panel, i};
    if (e->text().trimmed().isEmpty()) {
        e->setText(storedText(id));
        return true;
    }
    const std::optional<double> v = parseInputNumber(e->text());
    if (!v || !std::isfinite(float(*v)))
        return false;
    // Zero is let through for the whole-leg speed only; sea speed and sea fuel must be above it.
    const bool refused = i == 4 ? *v < 0 : !(*v > 0);
    if (refused) {
        if (retryOrCancel(3805))
            return false;
        e->setText(storedText(id));
        return true;
    }
    const ScheduleLeg& next = nextRecord();
    const LegPartField field =
        i == 3 ? LegPartField::SeaSpeed : (i == 4 ? LegPartField::WholeLegSpeed : LegPartField::SeaFuel);
    // No sea part to derive from: the focus goes back without a message.
    if (i != 3 && !(next.seaDist > 0))
        return false;
    const std::optional<ScheduleLeg> changed =
        withPanelEntry(leg(), next.legDist, next.seaDist, field, float(*v), currentShipPartModel());
    if (!changed) {
        // A whole-leg speed that leaves no time for the sea part.
        if (retryOrCancel(3805))
            return false;
        e->setText(storedText(id));
        return true;
    }
    leg() = *changed;
    state_->inputChanged();
    // One entry can change the other derived values of the leg, so the whole window is filled
    // again.
    showLeg();
    return true;
}

// Catches the page keys when the focus is on a button or an option. Other keys go to QDialog,
// where Escape leads to reject.
void frmFP::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        pageKey(event->key());
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmFP::pageKey(int key)
{
    if (key == Qt::Key_PageUp && cmdZ->isEnabled()) {
        // The focus moves before the leg does, so the exit check of the field being left still
        // stores into the old leg.
        cmdZ->setFocus(Qt::OtherFocusReason);
        goBack();
    } else if (key == Qt::Key_PageDown && cmdW->isEnabled()) {
        cmdW->setFocus(Qt::OtherFocusReason);
        goNext();
    }
}

}  // namespace crv
