#include "timetable/ui/frmFpVers.h"

#include "core/interaction.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/twips.h"
#include "core/ui/filtered_field.h"
#include "core/vb_dates.h"
#include "core/vb_numbers.h"
#include "timetable/timetable_shift.h"
#include "timetable/ui/leg_date_messages.h"
#include "trip/timetable_undo.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <vector>

namespace crv {

namespace {

QRect twipRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

QString dateCell(double t)
{
    if (t == emptyDate)
        return {};
    return formatDate(t, shortDateFormat + QLatin1Char(' ') + timeFormat);
}

// The check's messages give local times: a time stored in UT is shown
// with its own port's shift.
// `legs` holds the times as the shift would leave them.
void showDateProblem(LegDateProblem problem, int k, const std::vector<ScheduleLeg>& legs)
{
    if (problem != LegDateProblem::ArrivalNotAfterDeparture && problem != LegDateProblem::NextDepartureNotAfterArrival)
        return;
    if (k < 1 || size_t(k + 1) >= legs.size())
        return;
    const ScheduleLeg& leg = legs[size_t(k)];
    const ScheduleLeg& next = legs[size_t(k + 1)];
    const auto local = [](double t, bool ut, const ScheduleLeg& port) {
        return dateCell(ut ? addSpanHours(t, double(port.timeShift)) : t);
    };
    const QString departure = local(legDeparture(leg), leg.depUT, leg);
    const QString arrival = local(legArrival(leg), leg.arrUT, next);
    const QString text =
        problem == LegDateProblem::ArrivalNotAfterDeparture
            ? arrivalBeforeDepartureText(leg.portName, k, departure, next.portName, k + 1, arrival)
            : departureBeforeArrivalText(next.portName, k + 1, arrival, local(legDeparture(next), next.depUT, next));
    showLegDateMessage(text);
}

}  // namespace

frmFpVers::frmFpVers(int startPort, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFpVers"));
    setModal(true);
    setWindowTitle(resText(2290));
    setFixedSize(twipsToPixels(5010), twipsToPixels(3105));

    auto* label1 = new QLabel(resText(2291), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(twipRect(195, 165, 2025, 570));
    label1->setWordWrap(true);
    QFont bold(QStringLiteral("Arial"), 9);
    bold.setBold(true);
    label1->setFont(bold);
    QPalette darkBlue = label1->palette();
    darkBlue.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label1->setPalette(darkBlue);

    // The port list: port, arrival, departure.
    const int n = std::max<int>(timetableHeader.count, 0);
    auto* model = new QStandardItemModel(n, 3, this);
    for (int i = 1; i <= n && size_t(i) < timetableLegs.size(); ++i) {
        model->setItem(i - 1, 0, new QStandardItem(timetableLegs[size_t(i)].portName));
        // The dates right-aligned: their times stand one under the other
        // whether a day has one figure or two.
        const auto date = [](double t) {
            auto* item = new QStandardItem(dateCell(t));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return item;
        };
        if (i > 1)
            model->setItem(i - 1, 1, date(legArrival(timetableLegs[size_t(i - 1)])));
        if (i < n)
            model->setItem(i - 1, 2, date(legDeparture(timetableLegs[size_t(i)])));
    }
    cmbPort = new QComboBox(this);
    cmbPort->setObjectName(QStringLiteral("cmbPort"));
    auto* view = new QTableView(cmbPort);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    cmbPort->setModel(model);
    cmbPort->setView(view);
    view->resizeColumnsToContents();
    view->setMinimumWidth(std::max(400, view->horizontalHeader()->length() + 24));
    cmbPort->setGeometry(twipRect(2130, 225, 2490, 375));
    cmbPort->setCurrentIndex(shiftStartPort(startPort, n) - 1);
    // The closed field shows the chosen port's name whole: the field grows
    // to the longest name, and the window with it.
    cmbPort->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    if (const int grow = cmbPort->sizeHint().width() - cmbPort->width(); grow > 0) {
        cmbPort->resize(cmbPort->width() + grow, cmbPort->height());
        setFixedWidth(width() + grow);
    }

    auto* frame2 = new QGroupBox(resText(2292), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setFont(bold);
    frame2->setGeometry(twipRect(165, 795, 2295, 1590));
    const ShiftSettings& last = lastShiftSettings();
    shiftDays = last.days;
    shiftHours = last.hours;
    shiftMinutes = last.minutes;
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(resText(2293 + i), frame2);
        l->setFont(font());
        l->setGeometry(twipRect(120, 285 + 300 * i, 1000, 255));
        txtS[size_t(i)] = new QLineEdit(QString::number(*committed(i)), frame2);
        txtS[size_t(i)]->setObjectName(QStringLiteral("txtS(%1)").arg(i));
        txtS[size_t(i)]->setGeometry(twipRect(1200, 255 + 300 * i, 765, 315));
        txtS[size_t(i)]->setFont(bold);
        txtS[size_t(i)]->installEventFilter(this);
        filterEveryInput(txtS[size_t(i)], keepDigitsAndMinus);
    }

    auto* frame1 = new QGroupBox(resText(2296), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(twipRect(2625, 810, 2175, 615));
    optDirect[0] = new QRadioButton(resText(2297), frame1);
    optDirect[1] = new QRadioButton(resText(2298), frame1);
    optDirect[last.forward ? 0 : 1]->setChecked(true);

    auto* frame3 = new QGroupBox(resText(2299), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    frame3->setGeometry(twipRect(2625, 1560, 2175, 825));
    optStart[0] = new QRadioButton(resText(2339), frame3);
    optStart[1] = new QRadioButton(resText(2341), frame3);
    optStart[0]->setGeometry(twipRect(120, 240, 1900, 270));
    optStart[1]->setGeometry(twipRect(120, 510, 1900, 270));
    placeDirections(frame1, frame3, frame2->geometry().right());
    optStart[last.fromArrival ? 0 : 1]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        optDirect[size_t(i)]->setObjectName(QStringLiteral("optDirect(%1)").arg(i));
        optStart[size_t(i)]->setObjectName(QStringLiteral("optStart(%1)").arg(i));
    }

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(twipRect(120, 2535, 4770, 30));
    cmdOK = new QPushButton(resText(1324), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twipRect(1995, 2685, 1275, 360));
    cmdOK->setDefault(true);
    cmdAbbrechen = new QPushButton(resText(1323), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    cmdAbbrechen->setGeometry(twipRect(3495, 2685, 1320, 360));
    // A window grown for a long name or a language's texts keeps its
    // separator across it and its buttons at its right edge.
    if (const int grown = width() - twipsToPixels(5010); grown > 0) {
        line->resize(line->width() + grown, line->height());
        for (QPushButton* b : {cmdOK, cmdAbbrechen})
            b->move(b->x() + grown, b->y());
    }
    connect(cmdOK, &QPushButton::clicked, this, &frmFpVers::pressOk);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFpVers::placeDirections(QWidget* frame1, QWidget* frame3, int leftLimit)
{
    // The two directions side by side, each as wide as its text, the second
    // at its designed place or after the first. When a language needs more
    // room, the two frames on the right grow to the left, up to the frame
    // beside them, and then the window grows.
    const QRect first = twipRect(120, 255, 1000, 285);
    const QRect second = twipRect(1140, 255, 1000, 285);
    const int w0 = std::max(first.width(), optDirect[0]->sizeHint().width());
    const int w1 = std::max(second.width(), optDirect[1]->sizeHint().width());
    const int x1 = std::max(second.x(), first.x() + w0 + 4);
    const int needed = x1 + w1 + first.x() / 2;
    const int grow = std::max(0, needed - frame1->width());
    const int toLeft = std::min(grow, std::max(0, frame1->x() - leftLimit - 6));
    if (grow > toLeft)
        setFixedWidth(width() + grow - toLeft);
    for (QWidget* f : {frame1, frame3})
        f->setGeometry(f->x() - toLeft, f->y(), f->width() + grow, f->height());
    optDirect[0]->setGeometry(first.x(), first.y(), w0, first.height());
    optDirect[1]->setGeometry(x1, second.y(), w1, second.height());
}

bool frmFpVers::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Digits only, no decimal separator; a minus sign stands for the
        // check to refuse ("-1", "1-2" never stand as 1 or 12).
        if (!text.isEmpty() && text[0].isPrint() && !text[0].isDigit() && text[0] != QLatin1Char('-'))
            return true;
    }
    if (e && event->type() == QEvent::FocusOut && !committing_ && isVisible()) {
        for (int i = 0; i < 3; ++i) {
            if (e == txtS[size_t(i)] && !commitEntry(i))
                QTimer::singleShot(0, e, [e] { e->setFocus(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmFpVers::commitEntry(int i)
{
    QLineEdit* e = txtS[size_t(i)];
    int& old = *committed(i);
    committing_ = true;
    bool ok = true;
    const QString text = e->text().trimmed();
    if (text.isEmpty()) {
        e->setText(QString::number(old));
    } else if (const std::optional<double> v = parseInputNumber(text); !v || *v < 0 || *v > 32767) {
        // Refused with a message that says why, so that the focus staying
        // in the entry is understood: Retry keeps the text, Cancel puts the
        // committed value back.
        const QString why = !v ? (text.contains(QLatin1Char('-')) ? resText(3801) + QLatin1Char('\r') + resText(3805)
                                                                   : resText(3925).arg(text))
                               : resText(3801) + QLatin1Char('\r') + (*v < 0 ? resText(3805) : resText(3808).arg(0).arg(32767));
        const int answer = userInteraction().messageBox(why, MsgBox::RetryCancel | MsgBox::Exclamation, resText(3800));
        if (answer == int(MsgBoxResult::Retry))
            ok = false;
        else
            e->setText(QString::number(old));
    } else {
        old = int(roundHalfEven(*v));
    }
    committing_ = false;
    if (!ok)
        refused_ = e;
    else if (refused_ == e)
        refused_ = nullptr;
    return ok;
}

void frmFpVers::pressOk()
{
    // Enter runs OK with the focus still in an entry: take its value first.
    for (int i = 0; i < 3; ++i) {
        if (focusWidget() == txtS[size_t(i)] && !commitEntry(i)) {
            txtS[size_t(i)]->setFocus();
            return;
        }
    }
    if (refused_) {
        refused_->setFocus();
        return;
    }
    ShiftSettings s;
    s.forward = optDirect[0]->isChecked();
    s.fromArrival = optStart[0]->isChecked();
    s.days = shiftDays;
    s.hours = shiftHours;
    s.minutes = shiftMinutes;
    const int count = timetableHeader.count;
    const int port = cmbPort->currentIndex() + 1;
    std::vector<ScheduleLeg> legs = timetableLegs;
    const ShiftResult r = shiftTimetableLegs(legs, count, port, s);
    if (!r.applied) {
        // Refused, the timetable as it was and the window open for other
        // values: a time out of the calendar, or times out of order (the
        // date check's message shows them as the shift would have left them).
        if (r.refusedLegs.empty())
            userInteraction().messageBox(resText(2289), MsgBox::OkOnly | MsgBox::Exclamation, resText(2290));
        else
            showDateProblem(r.problem, r.recomputedLeg, r.refusedLegs);
        return;
    }
    lastShiftSettings() = s;
    // A shift that moves no time and computes no figure anew (the last
    // port's departure, which it has not, or nothing to shift) leaves the
    // timetable as it stands: nothing to undo, nothing to save.
    if (legs == timetableLegs) {
        accept();
        return;
    }
    pushTimetableSnapshot();
    timetableLegs = std::move(legs);
    timetableHeader.modified = true;
    showDateProblem(r.problem, r.recomputedLeg, timetableLegs);
    accept();
}

void runShiftDialog(int startPort, QWidget* parent)
{
    frmFpVers dialog(startPort, parent);
    dialog.exec();
}

}  // namespace crv
