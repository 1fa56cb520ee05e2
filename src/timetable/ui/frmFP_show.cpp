// The leg wizard showing its leg: the fields, options and labels of the
// shown leg, the river and sea panel, the result frame, the date-line hint,
// which inputs the mode and the river part leave open, and the blinking of
// the hint and the counter.
#include "timetable/ui/frmFP.h"

#include "core/def_txt.h"
#include "core/module1_helpers.h"
#include "core/strings.h"
#include "core/time_shift.h"
#include "core/timetable_state.h"
#include "core/vb_dates.h"
#include "timetable/leg_calculation.h"
#include "timetable/leg_fields.h"
#include "timetable/leg_parts.h"
#include "timetable/leg_texts.h"
#include "timetable/timetable_shift.h"
#include "timetable/ui/leg_wizard_texts.h"

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace crv {

// Fills the wizard from two records: the shown leg holds departure, arrival and speeds, while the
// distance, the sea part and the arrival port with its time shift stand in the next record.
// showing_ stays true while the fields are being set and drops again before checkLegInput runs on
// the finished fields. With no legs nothing is touched.
void frmFP::showLeg()
{
    if (!hasLegs())
        return;
    showing_ = true;
    ScheduleLeg& l = leg();
    const ScheduleLeg& next = nextRecord();

    const QString option = l.option.trimmed();
    chkOpt[0]->setChecked(option.compare(QStringLiteral("ca."), Qt::CaseInsensitive) == 0);
    chkOpt[1]->setChecked(option.compare(QStringLiteral("R"), Qt::CaseInsensitive) == 0);

    // A year of 0 counts as not entered and is replaced in the record itself, so merely showing a
    // leg can change its data.
    const int thisYear = QDate::currentDate().year();
    if (l.arrYear == 0)
        l.arrYear = int16_t(thisYear);
    if (l.depYear == 0)
        l.depYear = int16_t(thisYear);

    // The first pass fills the departure fields, the second the arrival fields. Day, month and
    // times go through toInt, so a stored text that is no number comes out as 0; year and waiting
    // hours are shown as stored.
    for (int g = 0; g < 2; ++g) {
        const bool arrival = g == 1;
        std::array<QLineEdit*, 7>& t = arrival ? txtE : txtA;
        for (int i = 0; i < 7; ++i) {
            const LegDateField f = LegDateField(i);
            const QString stored = legFieldStoredText(l, arrival, f);
            if (f == LegDateField::Year || f == LegDateField::WaitHours)
                t[size_t(i)]->setText(stored);
            else
                t[size_t(i)]->setText(legWizTwo(stored.toInt()));
        }
    }
    txtZ[0]->setText(legWizNumber(l.timeShift));
    txtZ[1]->setText(legWizNumber(next.timeShift));
    txtD[0]->setText(legWizWhole(next.legDist));
    txtD[1]->setText(legWizNumber(l.meanSpeed));
    showPanel();
    // The check box is derived by exact comparison, so the smallest difference from the trip speed
    // leaves it off.
    chkSpeed->setChecked(l.meanSpeed == l.tripSpeed);
    optB[0]->setChecked(l.arrivalMode == 0);
    optB[1]->setChecked(l.arrivalMode != 0);
    // Has to follow the two option buttons above, since it reads optB[0] to decide which inputs
    // open.
    applyModeEnables();

    lblD[0]->setText(QString::number(l.portNumber) + QStringLiteral("  ") + l.portName);
    lblD[5]->setText(QString::number(next.portNumber) + QStringLiteral("  ") + next.portName);
    const auto frameCaption = [this](QGroupBox* f, int id, const QString& name) {
        // Leaves 8 pixels free on either side: a frame 200 wide gives the caption 184.
        const double width = f->width() - 2.0 * 8;
        f->setTitle(fitText(f->font(), this, resText(id) + name.trimmed(), width, true));
    };
    frameCaption(fraA, 2125, l.portName);
    frameCaption(fraE, 2127, next.portName);

    (l.depUT ? optA[1] : optA[0])->setChecked(true);
    (l.arrUT ? optE[1] : optE[0])->setChecked(true);

    // Cleared first, so a missing or invalid previous arrival leaves both labels blank and not
    // with another leg's times.
    lblD[2]->clear();
    lblD[4]->clear();
    if (hasPrevious()) {
        const ScheduleLeg& prev = timetableLegs[size_t(currentLeg - 1)];
        if (legArrivalValid(prev) && timeShiftInRange(l.timeShift)) {
            const double a = legArrival(prev);
            // The previous leg ends at this leg's port, so this leg's shift converts its arrival:
            // local time is UT plus the shift. With a shift of 2, an arrival stored as 10:00 local
            // is 08:00 UT.
            const double lt = prev.arrUT ? addSpanHours(a, l.timeShift) : a;
            const double ut = prev.arrUT ? a : addSpanHours(a, -double(l.timeShift));
            if (legWizInstantShown(lt) && legWizInstantShown(ut)) {
                legWizSetFitted(lblD[2], legWizLongDateTime(lt), font());
                lblD[4]->setText(legWizShortDateTime(ut));
            }
        }
    }
    if (l.calculated != 0) {
        showResult(l.sailHours);
    } else {
        for (QLabel* e : lblE)
            e->clear();
    }
    showing_ = false;
    checkLegInput();
}

void frmFP::showPanel()
{
    const ScheduleLeg& l = leg();
    const ScheduleLeg& next = nextRecord();
    const double d = next.legDist, s = next.seaDist;
    // The river part is not stored but is what remains of the distance: 120 in all with 100 at sea
    // shows 20.
    txtSng[0]->setText(legWizWhole(d - s));
    txtSng[1]->setText(legWizThousandths(l.riverSpeed));
    txtSng[2]->setText(legWizWhole(s));
    txtSng[3]->setText(legWizNumber(l.seaSpeed));
    const double whole = wholeLegMeanSpeed(next.legDist, next.seaDist, l.riverSpeed, l.seaSpeed);
    // A mean speed of 0 or less leaves the field empty.
    txtSng[4]->setText(whole > 0 ? legWizThousandths(whole) : QString());
    txtSng[5]->setText(legWizNumber(l.riverFuel));
    txtSng[6]->setText(legWizNumber(l.seaFuel));
    txtSng[7]->setText(legWizNumber(double(l.riverFuel) + double(l.seaFuel)));
}

// The hours passed in feed only the duration labels; dates and speed come from the record, which
// must be up to date before the call.
void frmFP::showResult(double hours)
{
    if (!hasLegs())
        return;
    const ScheduleLeg& l = leg();
    const ScheduleLeg& next = nextRecord();
    for (QLabel* e : lblE)
        e->clear();
    if (legDepartureValid(l) && timeShiftInRange(l.timeShift)) {
        const double d = legDeparture(l);
        const double lt = l.depUT ? addSpanHours(d, l.timeShift) : d;
        if (legWizInstantShown(lt))
            legWizSetFitted(lblE[0], legWizLongDateTime(lt), font());
    }
    const SailTimeParts p = sailTimeParts(hours);
    lblE[1]->setText(QString::number(p.days));
    lblE[2]->setText(QString::number(p.hours));
    lblE[3]->setText(QString::number(p.minutes));
    lblE[4]->setText(QString::number(p.totalHours) + resText(3908) + QString::number(p.minutes) +
                     QStringLiteral(" min"));
    // The arrival is converted with the next port's shift, the departure above with this port's
    // own.
    if (legArrivalValid(l) && timeShiftInRange(next.timeShift)) {
        const double a = legArrival(l);
        const double ut = l.arrUT ? a : addSpanHours(a, -double(next.timeShift));
        const double lt = l.arrUT ? addSpanHours(a, next.timeShift) : a;
        if (legWizInstantShown(lt) && legWizInstantShown(ut)) {
            legWizSetFitted(lblE[6], legWizLongDateTime(lt), font());
            legWizSetFitted(lblE[8], legWizLongDateTime(ut), font());
        }
    }
    lblE[9]->setText(legWizNumber(l.meanSpeed));
    // The arrival fields are rewritten only when the arrival follows from the speed; in the other
    // mode they hold the user's own input.
    if (optB[0]->isChecked()) {
        txtE[0]->setText(legWizTwo(l.arrDay));
        txtE[1]->setText(legWizTwo(l.arrMonth));
        txtE[2]->setText(legWizTwo(l.arrHour));
        txtE[3]->setText(legWizTwo(l.arrMinute));
        txtE[4]->setText(QString::number(l.arrYear));
    }
    txtD[1]->setText(legWizNumber(l.meanSpeed));
    showPanel();
}

void frmFP::showDateLineHint(int legIndex)
{
    // An index outside the legs leaves the hint as it is, while an empty text hides it.
    if (legIndex < 1 || size_t(legIndex) >= timetableLegs.size())
        return;
    const QString text = dateLineHintText(timetableLegs[size_t(legIndex)]);
    if (text.isEmpty()) {
        lblIDL->hide();
        return;
    }
    lblIDL->setText(text);
    lblIDL->show();
}

void frmFP::enableArrivalInput(bool enabled)
{
    // Covers day, month, hour, minute and year; the last two of the seven arrival fields keep
    // their state.
    for (int i = 0; i < 5; ++i)
        txtE[size_t(i)]->setEnabled(enabled);
    for (int i : {3, 2, 0})
        label2_[size_t(i)]->setEnabled(enabled);
    optE[0]->setEnabled(enabled);
    optE[1]->setEnabled(enabled);
    cmdKal[1]->setEnabled(enabled);
}

void frmFP::applyModeEnables()
{
    // Speed and arrival are alternative inputs, so opening one closes the other.
    const bool bySpeed = optB[0]->isChecked();
    txtD[1]->setEnabled(bySpeed && !chkRev->isChecked());
    enableArrivalInput(!bySpeed);
}

void frmFP::applyRiverEnables()
{
    const bool r = chkRev->isChecked();
    const bool f = getDefTxt(DefTxtEntry::FuelPreCalculation).trimmed() == QLatin1String("1");
    // Labels from index 8 on belong with the fuel input and need both the river part and the
    // setting "1".
    for (size_t i = 0; i < lblErw.size(); ++i)
        lblErw[i]->setEnabled(i >= 8 ? (f && r) : r);
    txtSng[3]->setEnabled(r);
    txtSng[4]->setEnabled(r);
    txtSng[6]->setEnabled(f && r);
    cmdChangeConsumption->setEnabled(r);
    fraDG->setEnabled(!r);
    chkSpeed->setEnabled(!r);
    if (!r)
        txtD[1]->setEnabled(optB[0]->isChecked());
}

void frmFP::blinkTick()
{
    QFont f = Frame1->font();
    // Toggles only while lblH has text; without it the frame font stays bold.
    f.setBold(lblH->text().trimmed().isEmpty() ? true : !f.bold());
    Frame1->setFont(f);
    QString shown = lblP[0]->text();
    // The last character is cut off before comparing, so "7/" matches "7".
    shown.chop(1);
    const bool last = lblP[1]->text().trimmed() == shown.trimmed();
    // Light and dark alternate only on the last count and with an empty tag. A tag holds the
    // blinking back until the counter has left the last count, where it is cleared below.
    counterLight_ = counterTag_.isEmpty() && last && !counterLight_;
    QPalette p = Picture1->palette();
    p.setColor(QPalette::Window, counterLight_ ? QColor(171, 171, 171) : QColor(Qt::black));
    Picture1->setPalette(p);
    if (!last)
        counterTag_.clear();
}

}  // namespace crv
