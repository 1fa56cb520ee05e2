// The leg wizard's commands: Berechnen and its failures, Weiter and
// Zurück, the calendar, the time shift from the place database, the ship
// type dialog for the sea part, the extended panel, the options, and Fertig
// (the computed speeds into the trip when asked for) and Abbrechen.
#include "timetable/ui/frmFP.h"

#include "core/interaction.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/rtf.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/time_shift.h"
#include "core/timetable_state.h"
#include "placedb/place_database_state.h"
#include "ships/ui/frmShipS.h"
#include "timetable/leg_calculation.h"
#include "timetable/trip_speed_writer.h"
#include "timetable/ui/FrmCal.h"
#include "timetable/ui/leg_date_messages.h"
#include "timetable/ui/leg_wizard_texts.h"
#include "trip/timetable_fit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

// Runs the ship type dialog on the caller's copy by swapping two of the shared ship dialog hooks
// for the length of the call. The dialog then finds `work` under legIndex and null under other
// indexes, so its choices land in the copy and not in timetableLegs.
bool legWizDefaultChangeConsumption(ScheduleLeg& work, int legIndex, float seaDist, QWidget* parent)
{
    ShipDialogHooks& h = shipDialogHooks();
    const auto keptLeg = h.timetableLeg;
    const auto keptLoaded = h.wizardLoaded;
    // The lambda holds `work` by reference, so it must not stay in the shared hooks after this
    // function returns.
    h.timetableLeg = [&work, legIndex](int k) -> ScheduleLeg* { return k == legIndex ? &work : nullptr; };
    h.wizardLoaded = [] { return true; };
    ShipDialogMode mode = ShipDialogMode::None;
    const bool ok = runShipTypeDialog(mode, parent, [&](frmShipS& d) {
        d.SetValues(work.displacement, work.rpm, work.resistance, work.seaSpeed, legIndex, seaDist);
    });
    // Put back after a confirmed and after a cancelled dialog alike; otherwise the hook would keep
    // pointing at a copy that is gone.
    h.timetableLeg = keptLeg;
    h.wizardLoaded = keptLoaded;
    return ok;
}

// Gives the text number for the hint line. DepartureNotAfterPreviousArrival has no case because
// showFailure handles it before calling here; values without a case get 2239.
int legWizFailureText(LegFailure f)
{
    switch (f) {
    case LegFailure::BadDistance: return 2229;
    case LegFailure::BadTimeShift: return 2230;
    case LegFailure::BadWait: return 2231;
    case LegFailure::BadDeparture: return 2232;
    case LegFailure::BadArrival: return 2233;
    case LegFailure::NoSpeed: return 2234;
    case LegFailure::NoSailingTime: return 2237;
    case LegFailure::NoSeaTime: return 2238;
    default: return 2239;
    }
}

}  // namespace

// Stores a field still being edited, lets state_ compute with the chosen mode and river option,
// then shows the result or the failure. A refused entry ends the call before anything is computed.
void frmFP::calculate()
{
    if (!hasLegs())
        return;
    // Entries still being typed in a time shift or a panel field count.
    QWidget* focused = focusWidget();
    // These three are the panel fields exitPanelField acts on. Enter in one of them presses the
    // default button without moving the focus, so no FocusOut has stored the text yet.
    for (int i : {3, 4, 6}) {
        if (focused == txtSng[size_t(i)] && !runExitCheck({LegEntryGroup::Panel, i}))
            return;
    }
    for (int i = 0; i < 2; ++i) {
        if (focused != txtZ[size_t(i)])
            continue;
        const EntryId id{LegEntryGroup::TimeShift, i};
        if (!runExitCheck(id))
            return;
        // The shift is taken, and the field keeps the focus: it goes on in
        // its edit colours.
        entryFocusIn(txtZ[size_t(i)], id, Qt::OtherFocusReason);
    }
    const LegSwitches sw{optB[0]->isChecked() ? LegMode::BySpeed : LegMode::ByArrival, chkRev->isChecked()};
    const LegResult r = state_->calculate(sw, currentShipFuelPerMile());
    // A failure locks Weiter and returns before the timetable is marked as modified or the result
    // frame is redrawn.
    if (r.failure != LegFailure::None) {
        showFailure(r);
        cmdW->setEnabled(false);
        return;
    }
    timetableHeader.modified = true;
    showResult(leg().sailHours);
    // The question comes up by arrival only, where the mean speed is a result and not something
    // the user typed.
    if (sw.mode == LegMode::ByArrival && r.question != SpeedQuestion::None) {
        const QString speed = legWizNumber(leg().meanSpeed);
        const int answer =
            showMessage(resText(r.question == SpeedQuestion::High ? 2182 : 2185) + speed + resText(2183),
                        QStringLiteral("JJ"), QStringLiteral("NN"), QString(), resText(2184), 1, QStringLiteral("1"), 1);
        // Answer 0 accepts the speed. Other answers are passed to state_ before canGoNext is read
        // below, so Weiter follows the answer, and the focus goes to the first arrival field.
        if (answer != 0) {
            state_->answerSpeedQuestion(false);
            txtE[0]->setFocus();
        }
    }
    cmdW->setEnabled(state_->canGoNext());
    setFinishCaption();
    showDateLineHint(currentLeg);
}

// Most failures go to the hint line. A departure not after the previous arrival gets a message
// instead, because its text carries the port name and both times.
void frmFP::showFailure(const LegResult& r)
{
    if (r.failure != LegFailure::DepartureNotAfterPreviousArrival) {
        lblH->setText(resText(legWizFailureText(r.failure)));
        return;
    }
    const QString text = departureBeforeArrivalText(leg().portName, currentLeg, legWizShortDateTime(r.previousArrivalLt),
                                                    legWizShortDateTime(r.departureLt));
    showLegDateMessage(text);
}

// Moves on when state_ allows it, then rebuilds the window from the new currentLeg. If state_
// refuses, Weiter gets its enabled state back and the fields stay untouched.
void frmFP::goNext()
{
    if (!hasLegs())
        return;
    cmdW->setEnabled(false);
    if (!state_->goNext()) {
        cmdW->setEnabled(state_->canGoNext());
        return;
    }
    cmdZ->setEnabled(true);
    setCounter();
    // The fields must be filled before checkLegInput, which reads their text and does nothing
    // while showLeg is still filling them.
    showLeg();
    showRiverOption(currentLeg);
    checkLegInput();
    txtA[0]->setFocus(Qt::OtherFocusReason);
    showDateLineHint(currentLeg);
    cmdW->setEnabled(state_->canGoNext());
    cmdZ->setEnabled(state_->canGoBack());
    setFinishCaption();
}

// The counterpart of goNext, with the same order of filling before checking. It does not send the
// focus to the first departure field.
void frmFP::goBack()
{
    if (!hasLegs())
        return;
    cmdZ->setEnabled(false);
    if (!state_->goBack()) {
        cmdZ->setEnabled(state_->canGoBack());
        return;
    }
    setCounter();
    showLeg();
    showRiverOption(currentLeg);
    checkLegInput();
    showDateLineHint(currentLeg);
    cmdZ->setEnabled(state_->canGoBack());
    cmdW->setEnabled(state_->canGoNext());
}

// Index 0 is the departure date, other values the arrival. The references bind to the leg's own
// fields, so the assignments below write straight into the timetable.
void frmFP::calendar(int index)
{
    if (!hasLegs())
        return;
    ScheduleLeg& l = leg();
    int16_t& day = index == 0 ? l.depDay : l.arrDay;
    int16_t& month = index == 0 ? l.depMonth : l.arrMonth;
    int16_t& year = index == 0 ? l.depYear : l.arrYear;
    // One zero part makes the stored date incomplete, and the calendar then opens on today.
    const QDate start = day == 0 || month == 0 || year == 0 ? QDate::currentDate() : QDate(year, month, day);
    const auto& pick = legWizardHooks().pickDate;
    const QDate chosen = pick ? pick(start, this) : pickLegDate(start, this);
    // A cancelled calendar gives a null date, which is invalid. Years outside 100 to 9999 are
    // dropped the same way and leave the leg unchanged.
    if (!chosen.isValid() || chosen.year() < 100 || chosen.year() > 9999)
        return;
    day = int16_t(chosen.day());
    month = int16_t(chosen.month());
    year = int16_t(chosen.year());
    state_->inputChanged();
    showLeg();
}

// Looks the port up by name and, after a confirmation, takes its time shift. The comparison
// ignores case and outer blanks, and the first match wins.
void frmFP::timeShiftFromDatabase(int index)
{
    if (!hasLegs())
        return;
    // The port of the clicked row: the shown leg's or the next record.
    ScheduleLeg& port = index == 0 ? leg() : nextRecord();
    const QString name = port.portName.trimmed();
    const QString title = cmdTS[size_t(index)]->toolTip();
    // Bounded by the counter and by the array, so a counter of 500 with 300 records stops at 299.
    // An empty array gives -1 and the loop does not run. Record 0 is not searched.
    const int32_t last = std::min<int32_t>(dbPlaceCount, int32_t(dbPlaces.size()) - 1);
    const PlaceRecord* found = nullptr;
    // An empty port name skips the search, so it ends in the not-found message and cannot match a
    // record with an empty city.
    for (int32_t k = 1; k <= last && !name.isEmpty(); ++k) {
        if (dbPlaces[size_t(k)].city.trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            found = &dbPlaces[size_t(k)];
            break;
        }
    }
    if (!found) {
        showMessage(QStringLiteral("\\cf1 ") + rtfEscape(name) + resText(2236), QStringLiteral("OO"), QString(), QString(), title,
                    0, QStringLiteral("0"), 0);
        return;
    }
    const float shift = found->timeShift;
    const QString text = legWizNumber(shift);
    // The name is escaped because the message text is RTF. A positive shift gets a plus sign, so 2
    // reads +2, while a negative one already carries its minus.
    const int answer = showMessage(QStringLiteral("\\cf1 ") + rtfEscape(name) + resText(2235) +
                                       (shift > 0 ? QStringLiteral("+") : QString()) + text + QStringLiteral("\\b0 ."),
                                   QStringLiteral("OO"), QStringLiteral("AA"), QString(), title, 1, QStringLiteral("0"),
                                   0);
    if (answer != 0)
        return;
    // The stored shift must meet the same range as a typed one. There is no typed text to correct
    // here, so the box offers no retry.
    if (!timeShiftInRange(shift)) {
        userInteraction().messageBox(resText(3801) + QLatin1Char('\r') + resText(3804),
                                     MsgBox::OkOnly | MsgBox::Exclamation, resText(3800));
        return;
    }
    txtZ[size_t(index)]->setText(text);
    port.timeShift = shift;
    state_->inputChanged();
}

// Lets the dialog change a copy and writes it back on confirmation. Where a previous leg exists,
// its displacement, resistance and rpm are the starting point instead of the leg's own.
void frmFP::changeConsumption()
{
    if (!hasLegs())
        return;
    ScheduleLeg work = leg();
    if (hasPrevious()) {
        const ScheduleLeg& prev = timetableLegs[size_t(currentLeg - 1)];
        work.displacement = prev.displacement;
        work.resistance = prev.resistance;
        work.rpm = prev.rpm;
    }
    // A leg's distances are kept in the record after it, the one of the arrival port.
    const float seaDist = nextRecord().seaDist;
    const auto& hook = legWizardHooks().changeConsumption;
    const bool ok = hook ? hook(work, currentLeg, seaDist, this)
                         : legWizDefaultChangeConsumption(work, currentLeg, seaDist, this);
    if (!ok)
        return;   // cancelled: the leg stays as it was
    // Sea distance times consumption per mile: 200 at 0.5 gives 100. A product that is not finite
    // is stored as 0.
    const float fuel = seaDist * work.seaFuelPerNm;
    work.seaFuel = std::isfinite(fuel) ? fuel : 0.0f;
    leg() = work;
    state_->inputChanged();
    showLeg();
}

// Flips the tag that extended() reads, then fits width, panel and bottom row to it.
void frmFP::toggleExtended()
{
    const bool open = cmdErwTag_.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
    cmdErwTag_ = open ? QStringLiteral("E") : QStringLiteral("N");
    // The width does not go below what the title needs: with a normal width of 600 and a title
    // width of 650, the closed window is 650 wide.
    setFixedWidth(std::max(open ? extendedWidth_ : normalWidth_, titleWidth_));
    fraErw->setVisible(open);
    shiftBottomRow(open ? panelShift_ : 0);
    // calculate reads chkRev even when the panel is hidden, so closing the panel has to switch the
    // river split off.
    if (!open)
        chkRev->setChecked(false);
    // The width has changed, so the window is centred again across the screen; its height on the
    // screen stays. With a screen from 0 to 1920 and a frame of 800, the left edge goes to 560.
    if (const QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        move(r.left() + r.width() / 2 - frameGeometry().width() / 2, y());
    }
}

// Ticks the river option from the leg's stored river parts. A leg without them unticks the option
// but leaves an open panel open. An index outside the legs changes nothing.
void frmFP::showRiverOption(int legIndex)
{
    if (legIndex < 1 || size_t(legIndex) >= timetableLegs.size())
        return;
    if (timetableLegs[size_t(legIndex)].riverParts != 0) {
        // toggleExtended flips the state, so without this test an open panel would be closed.
        if (!extended())
            toggleExtended();
        chkRev->setChecked(true);
    } else {
        chkRev->setChecked(false);
    }
}

// The two options exclude each other, but both may be off. Ticking one clears the other, and the
// result is stored as a text of three characters, blanks when neither is ticked.
void frmFP::optionClicked(int k)
{
    if (!hasLegs())
        return;
    if (k == 1 && chkOpt[1]->isChecked())
        chkOpt[0]->setChecked(false);
    if (k == 0 && chkOpt[0]->isChecked())
        chkOpt[1]->setChecked(false);
    const QString option = chkOpt[0]->isChecked()   ? QStringLiteral("ca.")
                           : chkOpt[1]->isChecked() ? QStringLiteral("R  ")
                                                    : QStringLiteral("   ");
    state_->setOption(option);
}

// Writes the speeds into the trip if asked, then closes. A missing trip, a trip that does not fit
// or a failed writing skips the transfer but still ends the wizard.
void frmFP::finish()
{
    if (hasLegs() && chkSpeedUeber->isChecked()) {
        bool take = true;
        const bool all = state_->allCalculated();
        if (!all) {
            const int answer = showMessage(resText(2195), QStringLiteral("JJ"), QStringLiteral("NN"),
                                           QStringLiteral("AA"), resText(2194), 2, QStringLiteral("1"), 3);
            // With legs not yet calculated, 0 goes on with the transfer and 1 finishes without it.
            if (answer == 1)
                take = false;
            else if (answer != 0)
                return;   // Abbrechen or closed: the wizard stays open
        }
        if (take) {
            if (tripHeader.count <= 0) {
                showMessage(resText(2196), resText(1324), QString(), QString(), resText(2194), 0, QStringLiteral("0"),
                            3);
            } else {
                // The trip must fit the timetable's ports and distances; after
                // "Ja" the legs not yet calculated are left out of the writing,
                // so they need not be complete for the check either.
                std::vector<ScheduleLeg> fit = timetableLegs;
                if (!all) {
                    for (int i = 1; i <= count_ - 1; ++i) {
                        ScheduleLeg& l = fit[size_t(i)];
                        // These changes touch the copy `fit` alone. The writer below gets the
                        // unchanged timetableLegs, so the filler dates of 1 do not reach the trip.
                        l.calculated = -1;
                        for (int16_t* f : {&l.depYear, &l.depMonth, &l.depDay, &l.arrYear, &l.arrMonth, &l.arrDay})
                            if (*f == 0)
                                *f = 1;
                    }
                }
                if (isEqualTrpFp(resText(1533), fit)) {
                    const std::optional<std::vector<TripWaypoint>> written = tripWithTimetableSpeeds(
                        timetableLegs, count_, tripWaypoints, tripHeader.count, chkSpeedRev->isChecked(),
                        tripUnitFactors(tripHeader));
                    // The writer returns a complete new list or nothing, so the waypoints are
                    // replaced as a whole and stay as they were when it fails.
                    if (written) {
                        tripWaypoints = *written;
                        tripHeader.modified = true;
                        if (legWizardHooks().tripSpeedsWritten)
                            legWizardHooks().tripSpeedsWritten();
                    } else {
                        userInteraction().messageBox(resText(2240), MsgBox::OkOnly | MsgBox::Exclamation,
                                                     resText(2194));
                    }
                }
            }
        }
    }
    if (state_)
        state_->finish();
    // Set before done, so that closeEvent and reject let the closing through without the cancel
    // question, and fields losing the focus skip their exit checks.
    closing_ = true;
    tmrBlinkHint->stop();
    QDialog::done(QDialog::Accepted);
}

// Asks first, and closes only on answer 0. The count of -1 is how the caller recognises the
// cancel.
void frmFP::cancel()
{
    const int answer = showMessage(resText(2199), resText(1324), resText(1323), QString(), windowTitle(), 1,
                                   QStringLiteral("1"), 3);
    if (answer != 0)
        return;
    timetableHeader.count = -1;
    closing_ = true;
    tmrBlinkHint->stop();
    QDialog::done(QDialog::Rejected);
}

// Before a confirmed end this asks through cancel, which closes with done and so does not come
// back here.
void frmFP::reject()
{
    if (closing_) {
        QDialog::reject();
        return;
    }
    cancel();
}

void frmFP::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->accept();
        return;
    }
    // The close request is refused first; if the user confirms, cancel closes the window itself.
    event->ignore();
    cancel();
}

// Makes the file's own hook swapping available outside, with the same behaviour as the fallback in
// changeConsumption.
bool changeLegConsumption(ScheduleLeg& work, int leg, float seaDist, QWidget* parent)
{
    return legWizDefaultChangeConsumption(work, leg, seaDist, parent);
}

}  // namespace crv
