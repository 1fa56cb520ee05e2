// The waypoint dialog and its special uses.
#include "dialogs/ui/frmWpEing.h"

#include "core/file_command_state.h"
#include "core/interaction.h"
#include "core/module1_helpers.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_numbers.h"
#include "dialogs/ui/dialog_geometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace crv {

namespace {

// The kind a list entry stands for, and the entry of a kind.
constexpr int16_t kindOfEntry[5] = {DestinationPoint, SeaWaypoint, AuxiliaryWaypoint, FairwayWaypoint, NoonPosition};

// The reverse of kindOfEntry; the two must agree with each other and with the order in which build
// fills cmbPort. A kind without an entry of its own falls to 1, the sea waypoint, so callers sort
// out warning and dead points first.
int entryOfKind(int16_t kind)
{
    switch (kind) {
    case DestinationPoint:
        return 0;
    case AuxiliaryWaypoint:
        return 2;
    case FairwayWaypoint:
        return 3;
    case NoonPosition:
        return 4;
    default:
        return 1;
    }
}

// These stand for an empty box when several waypoints are edited at once: -999 in a position, -10
// in speed or consumption. Both are whole numbers a float holds exactly, so isMarker may compare
// with ==.
constexpr float positionMarker = -999;
constexpr float amountMarker = -10;

}  // namespace

// The kind in the record on entry decides the dialog's mode. Edits go into the copy work_, and
// pressOk carries them to the caller's record_ or circlePoints_, both of which must outlive the
// dialog. initial_ keeps the record as it came, for done to restore after a cancelled single edit.
frmWpEing::frmWpEing(TripWaypoint& record, std::vector<GeoPoint>* circlePoints, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      record_(record), circlePoints_(circlePoints), mode_(waypointDialogMode(record.kind)), initial_(record),
      work_(record)
{
    setObjectName(QStringLiteral("frmWpEing"));
    setModal(true);
    build();
}

frmWpEing::~frmWpEing()
{
    // No focus change of a box being destroyed reaches this dialog.
    closing_ = true;
    for (QLineEdit* box : {txtN, txtL, txtB, txtS, txtBS, txtZV})
        box->removeEventFilter(this);
}

// Places the controls by fixed twips, then fills them for a single waypoint or hands over to
// layoutSpecialUse. The label numbers do not follow the rows: 0 belongs to the name, 5 to
// longitude, 4 to latitude, 3 to speed, 2 to consumption, 1 to the time shift and 6 to the kind.
void frmWpEing::build()
{
    const int textIds[7] = {3022, 3024, 3026, 3028, 3030, 3032, 3034};
    for (int i = 0; i < 7; ++i) {
        labels_[i] = new QLabel(resText(textIds[i]), this);
        labels_[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }
    labels_[0]->setGeometry(twipsRect(228, 132, 1188, 252));
    labels_[5]->setGeometry(twipsRect(216, 480, 2100, 252));
    labels_[4]->setGeometry(twipsRect(216, 876, 2100, 252));
    labels_[3]->setGeometry(twipsRect(216, 1248, 2100, 252));
    labels_[2]->setGeometry(twipsRect(216, 1608, 2100, 252));
    labels_[1]->setGeometry(twipsRect(216, 1968, 2100, 252));
    labels_[6]->setGeometry(twipsRect(204, 2316, 2100, 252));

    auto box = [this](const char* name, QRect r) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(r);
        e->installEventFilter(this);
        return e;
    };
    txtN = box("txtN", twipsRect(1452, 120, 3528, 288));
    txtL = box("txtL", twipsRect(2340, 480, 1488, 288));
    txtB = box("txtB", twipsRect(2340, 840, 1488, 288));
    txtS = box("txtS", twipsRect(2340, 1188, 1488, 288));
    txtBS = box("txtBS", twipsRect(2340, 1560, 1488, 288));
    txtZV = box("txtZV", twipsRect(2352, 1920, 1488, 288));
    cmbPort = new QComboBox(this);
    cmbPort->setObjectName(QStringLiteral("cmbPort"));
    cmbPort->setGeometry(twipsRect(2352, 2280, 2556, 300));
    // The order matters: storeKind looks up the entry's position in kindOfEntry, so a text moved
    // here would store another kind.
    for (int id : {3050, 3051, 3052, 3053, 1454})
        cmbPort->addItem(resText(id));

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(twipsRect(0, 2715, 5220, 30));

    Check1 = new QCheckBox(resText(3020), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(twipsRect(192, 2880, 2124, 408));
    cmdOk = new QPushButton(resText(1324), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(twipsRect(2496, 2892, 1212, 372));
    cmdAbbrechen = new QPushButton(resText(1323), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    cmdAbbrechen->setGeometry(twipsRect(3816, 2892, 1212, 372));
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &frmWpEing::pressOk);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    lblT = new QLabel(this);
    lblT->setObjectName(QStringLiteral("lblT"));
    lblT->setGeometry(twipsRect(168, 72, 4932, 1020));
    lblT->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblT->setWordWrap(true);
    lblT->hide();

    setTabOrder(txtN, txtL);
    setTabOrder(txtL, txtB);
    setTabOrder(txtB, txtS);
    setTabOrder(txtS, txtBS);
    setTabOrder(txtBS, txtZV);
    setTabOrder(txtZV, cmbPort);
    setTabOrder(cmbPort, Check1);
    setTabOrder(Check1, cmdOk);
    setTabOrder(cmdOk, cmdAbbrechen);

    setFixedSize(twipsToPixels(5220), twipsToPixels(3405));

    // The choice not to show the dialog again: offered when the caller asks.
    Check1->setVisible(mapInsertDialog == MapInsertDialog::OfferSkip);
    // Reset as soon as it has been read, so an OfferSkip counts for this one dialog. done writes
    // the user's answer into the same variable.
    mapInsertDialog = MapInsertDialog::Show;

    if (mode_ == WaypointDialogMode::Single) {
        // These two kinds have no list entry. The list is disabled and left without a choice, and
        // storeKind takes the disabled state as the sign to keep the kind.
        if (record_.kind == WarningPoint || record_.kind == DeadPoint) {
            cmbPort->setEnabled(false);
            labels_[6]->setEnabled(false);
            cmbPort->setCurrentIndex(-1);
        } else {
            cmbPort->setCurrentIndex(entryOfKind(record_.kind));
        }
        txtN->setText(work_.name);
        txtL->setText(singleToLocaleText(work_.lon));
        txtB->setText(singleToLocaleText(work_.lat));
        txtS->setText(singleToLocaleText(work_.speed));
        txtZV->setText(shownTimeShift(work_.timeShift, localeDecimalSep()));
        txtBS->setText(consumptionText(work_.meRate, work_.rateDist));
        setWindowTitle(QStringLiteral("WP: ") + QString::number(record_.number) + resText(3076));
        labels_[3]->setText(resText(3028) + QStringLiteral(" (") + unitSettings.speedUnit + QStringLiteral("):"));
        labels_[2]->setText(resText(3026) + QStringLiteral(" (") + unitSettings.fuelUnit + QLatin1Char('/') +
                            unitSettings.distUnit + QStringLiteral("):"));
        txtN->setFocus();
    } else {
        layoutSpecialUse();
    }
    // Comes last, because it measures the final label texts and skips what layoutSpecialUse has
    // hidden.
    fitTexts();
}

void frmWpEing::fitTexts()
{
    // Texts longer than the layout's columns (another language, a larger
    // font) widen the label column and the window instead of being cut.
    int need = 0;
    // Asks isHidden and not isVisible: the dialog is not shown yet, so isVisible would be false
    // for the controls that are going to appear as well.
    for (int i = 1; i < 7; ++i)
        if (!labels_[i]->isHidden())
            need = std::max(need, labels_[i]->sizeHint().width());
    const int labelLeft = labels_[5]->x();
    // The missing width in pixels, never negative: labels at 15 needing 150 plus a gap of 6 reach
    // 171, so boxes starting at 156 move right by 15.
    const int delta = std::max(0, labelLeft + need + twipsToPixels(90) - txtL->x());
    for (int i = 1; i < 7; ++i)
        labels_[i]->resize(std::max(labels_[i]->width(), need), labels_[i]->height());
    for (QWidget* w : {static_cast<QWidget*>(txtL), static_cast<QWidget*>(txtB), static_cast<QWidget*>(txtS),
                       static_cast<QWidget*>(txtBS), static_cast<QWidget*>(txtZV), static_cast<QWidget*>(cmbPort)})
        w->move(w->x() + delta, w->y());
    txtN->resize(txtN->width() + delta, txtN->height());
    // The buttons move at least as far as the boxes, and further when the check box with its full
    // text would otherwise run into cmdOk.
    int buttonShift = delta;
    if (!Check1->isHidden()) {
        Check1->resize(Check1->sizeHint().width(), Check1->height());
        buttonShift = std::max(buttonShift, Check1->x() + Check1->width() + twipsToPixels(120) - cmdOk->x());
    }
    for (QPushButton* b : {cmdOk, cmdAbbrechen})
        b->move(b->x() + buttonShift, b->y());
    const int grow = std::max(delta, buttonShift);
    if (grow == 0)
        return;
    if (auto* line = findChild<QFrame*>(QStringLiteral("Line1")))
        line->resize(line->width() + grow, line->height());
    lblT->resize(lblT->width() + grow, lblT->height());
    setFixedSize(width() + grow, height());
}

// In the special uses the record's name arrives as the header text for lblT, with carriage returns
// as line breaks. Editing several waypoints keeps the whole form under that header; the other two
// uses keep three boxes and give them new places and partly new captions.
void frmWpEing::layoutSpecialUse()
{
    lblT->setText(QString(record_.name).replace(QChar(13), QLatin1Char('\n')));
    lblT->show();
    if (mode_ == WaypointDialogMode::SeveralWaypoints) {
        // Everything moves down under the header.
        const int shift = lblT->height() + twipsToPixels(50);
        // children() also returns objects that are not widgets, hence the cast. The header itself
        // stays at the top.
        for (QObject* o : children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w != lblT)
                w->move(w->x(), w->y() + shift);
        }
        setFixedSize(width(), height() + shift);
        // The header text must not remain as a waypoint name. Both copies get "-", the same text
        // checkName stores for an empty box.
        record_.name = QStringLiteral("-");
        work_.name = record_.name;
        setWindowTitle(resText(3070));
        labels_[3]->setText(resText(3028) + QLatin1Char('(') + unitSettings.speedUnit + QStringLiteral("):"));
        labels_[2]->setText(resText(3026) + QLatin1Char('(') + unitSettings.fuelUnit + QLatin1Char('/') +
                            unitSettings.distUnit + QStringLiteral("):"));
        // The list and the boxes stay empty here; a list left alone makes storeKind store -1.
        cmbPort->setCurrentIndex(-1);
        txtN->setFocus();
        return;
    }
    const bool radius = mode_ == WaypointDialogMode::DistanceRadius;
    setWindowTitle(resText(radius ? 3064 : 3055));
    for (QWidget* w : {static_cast<QWidget*>(txtN), static_cast<QWidget*>(txtBS), static_cast<QWidget*>(txtZV),
                       static_cast<QWidget*>(cmbPort), static_cast<QWidget*>(labels_[0]),
                       static_cast<QWidget*>(labels_[2]), static_cast<QWidget*>(labels_[1]),
                       static_cast<QWidget*>(labels_[6])})
        w->hide();
    // Each move uses a position whose owner has not moved yet. If txtS went first, txtL would
    // follow it to the place of txtZV. The result is longitude, latitude and speed in the former
    // rows of speed, consumption and time shift; the labels below follow the same pattern.
    txtL->move(txtS->pos());
    txtS->move(txtZV->pos());
    txtB->move(txtBS->pos());
    labels_[5]->move(labels_[3]->pos());
    labels_[3]->move(labels_[1]->pos());
    labels_[4]->move(labels_[2]->pos());
    if (radius) {
        labels_[3]->setText(resText(3065));
    } else {
        labels_[5]->setText(resText(3056));
        labels_[4]->setText(resText(3057));
        labels_[3]->setText(resText(3058));
    }
    txtL->setText(singleToLocaleText(work_.lon));
    txtB->setText(singleToLocaleText(work_.lat));
    txtS->setText(singleToLocaleText(work_.speed));
    txtL->setFocus();
}

// The time shift is kept as text and has no float, so it yields nullptr. checkNumber must branch
// off for it before using the pointer.
float* frmWpEing::fieldOf(WaypointBox which)
{
    switch (which) {
    case WaypointBox::Longitude:
        return &work_.lon;
    case WaypointBox::Latitude:
        return &work_.lat;
    case WaypointBox::Speed:
        return &work_.speed;
    case WaypointBox::Consumption:
        return &work_.meRate;
    case WaypointBox::TimeShift:
        break;
    }
    return nullptr;
}

// Tells whether a field stands for an empty box. Outside the edit of several waypoints the answer
// is false, so a -10 or -999 there is an ordinary number.
bool frmWpEing::isMarker(WaypointBox which) const
{
    if (mode_ != WaypointDialogMode::SeveralWaypoints)
        return false;
    switch (which) {
    case WaypointBox::Longitude:
        return work_.lon == positionMarker;
    case WaypointBox::Latitude:
        return work_.lat == positionMarker;
    case WaypointBox::Speed:
        return work_.speed == amountMarker;
    case WaypointBox::Consumption:
        return work_.meRate == amountMarker;
    case WaypointBox::TimeShift:
        return trimBlanks(work_.timeShift) == QLatin1String("-");
    }
    return false;
}

// What a box shows for the value now in work_. checkNumber uses it to put back a rejected entry
// and to recognise an untouched one; a marker gives an empty text.
QString frmWpEing::lastAcceptedText(WaypointBox which) const
{
    if (isMarker(which))
        return {};
    switch (which) {
    case WaypointBox::Longitude:
        return singleToLocaleText(work_.lon);
    case WaypointBox::Latitude:
        return singleToLocaleText(work_.lat);
    case WaypointBox::Speed:
        return singleToLocaleText(work_.speed);
    case WaypointBox::Consumption:
        return singleToLocaleText(work_.meRate);
    case WaypointBox::TimeShift:
        return shownTimeShift(trimBlanks(work_.timeShift), localeDecimalSep());
    }
    return {};
}

// Retry gives true and sends the user back to the box. Any other answer gives false, and the
// callers then restore the last accepted value.
bool frmWpEing::rangeMessage(int rangeTextId)
{
    const QString prompt = resText(3801) + QChar(13) + resText(rangeTextId);
    const int answer =
        userInteraction().messageBox(prompt, MsgBox::RetryCancel | MsgBox::Exclamation, resText(3800));
    return answer == int(MsgBoxResult::Retry);
}

// Moves a box's text into work_. False means the entry was refused and the focus is back in the
// box; true means the caller may go on, also when an out-of-range entry was given up and replaced
// by the last accepted value.
bool frmWpEing::checkNumber(QLineEdit* box, WaypointBox which)
{
    const bool several = mode_ == WaypointDialogMode::SeveralWaypoints;
    QString text = box->text();
    if (text.trimmed().isEmpty()) {
        if (which == WaypointBox::TimeShift) {
            // No time shift; in the several-waypoints edit a really empty box
            // leaves the field as it was.
            if (!several || !text.isEmpty())
                work_.setTimeShift(QString());
            return true;
        }
        // With several waypoints an empty box is a valid answer and is stored as its marker. For
        // the other uses the last value returns: a cleared speed of 12 shows 12 again and passes
        // the comparison below unchanged.
        if (several) {
            *fieldOf(which) = which == WaypointBox::Speed ? amountMarker : positionMarker;
            return true;
        }
        text = lastAcceptedText(which);
        box->setText(text);
    }
    // A text as shown keeps the stored value exactly (seven digits on the
    // screen need not give back the same float).
    if (!isMarker(which) && text == lastAcceptedText(which))
        return true;
    const BoxReading r = readBox(which, mode_, text);
    if (r.outcome == BoxReading::Unreadable) {
        box->setFocus();
        return false;
    }
    if (r.outcome == BoxReading::OutOfRange) {
        if (rangeMessage(r.rangeTextId)) {
            box->setFocus();
            return false;
        }
        // When the field holds a marker, the text put back is empty, so the box returns to its
        // blank state.
        box->setText(lastAcceptedText(which));
        return true;
    }
    if (which == WaypointBox::TimeShift)
        work_.setTimeShift(waypointTimeShiftText(r.value));
    else
        *fieldOf(which) = float(r.value);
    return true;
}

// Kept apart from checkNumber because one text here yields two fields, the rate and the distance
// it refers to. They are stored together at the end, so a refused text changes neither.
bool frmWpEing::checkConsumption()
{
    QString text = txtBS->text();
    if (text.trimmed().isEmpty()) {
        if (mode_ == WaypointDialogMode::SeveralWaypoints) {
            work_.meRate = amountMarker;
            return true;
        }
        text = lastAcceptedText(WaypointBox::Consumption);
        txtBS->setText(text);
    }
    const ConsumptionReading r = readConsumption(text, work_.meRate);
    if (r.outcome == ConsumptionReading::Unreadable) {
        txtBS->setFocus();
        return false;
    }
    if (r.outcome == ConsumptionReading::Negative) {
        if (rangeMessage(3805)) {
            txtBS->setFocus();
            return false;
        }
        txtBS->setText(lastAcceptedText(WaypointBox::Consumption));
        return true;
    }
    work_.meRate = r.rate;
    work_.rateDist = r.distance;
    return true;
}

// With several waypoints an empty box and one holding just blanks must stay distinguishable, so
// they become "-" and a single blank. Other names are cut to 30 characters; no name is refused.
void frmWpEing::checkName()
{
    const QString text = txtN->text();
    if (mode_ == WaypointDialogMode::SeveralWaypoints && text.isEmpty()) {
        work_.name = QStringLiteral("-");
        return;
    }
    if (mode_ == WaypointDialogMode::SeveralWaypoints && text.trimmed().isEmpty()) {
        work_.name = QStringLiteral(" ");
        return;
    }
    work_.name = text.left(30);
}

// Sends a box to its check. The range message runs its own event loop, in which a delayed check
// from a focus change may arrive; checking_ lets that one return at once instead of opening a
// second message.
bool frmWpEing::leaveBox(QLineEdit* box)
{
    if (checking_)
        return true;
    checking_ = true;
    bool ok = true;
    if (box == txtL)
        ok = checkNumber(txtL, WaypointBox::Longitude);
    else if (box == txtB)
        ok = checkNumber(txtB, WaypointBox::Latitude);
    else if (box == txtS)
        ok = checkNumber(txtS, WaypointBox::Speed);
    else if (box == txtZV)
        ok = checkNumber(txtZV, WaypointBox::TimeShift);
    else if (box == txtBS)
        ok = checkConsumption();
    else if (box == txtN)
        checkName();
    checking_ = false;
    return ok;
}

// For several waypoints the kind field receives the raw list position, with -1 for no choice, and
// not a waypoint kind. A single waypoint gets its kind through kindOfEntry: position 2 stores
// AuxiliaryWaypoint.
void frmWpEing::storeKind()
{
    if (mode_ == WaypointDialogMode::SeveralWaypoints) {
        work_.kind = int16_t(cmbPort->currentIndex());
        return;
    }
    if (!cmbPort->isEnabled())
        return;
    const int entry = cmbPort->currentIndex();
    work_.kind = entry >= 0 && entry < 5 ? kindOfEntry[entry] : int16_t(SeaWaypoint);
}

// Checks the boxes again in a fixed order and stops at the first refusal. This is needed because a
// focus change to cmdOk skips the usual check, so the box left last may still be unread.
void frmWpEing::pressOk()
{
    // A refused entry keeps the dialog open with the focus in its box.
    std::vector<QLineEdit*> boxes = {txtL, txtB, txtS};
    // The other two uses hide these three boxes, so their contents are not checked.
    if (mode_ == WaypointDialogMode::Single || mode_ == WaypointDialogMode::SeveralWaypoints)
        boxes.insert(boxes.end(), {txtZV, txtBS, txtN});
    for (QLineEdit* b : boxes)
        if (!leaveBox(b))
            return;
    switch (mode_) {
    case WaypointDialogMode::Single:
    case WaypointDialogMode::SeveralWaypoints:
        storeKind();
        record_ = work_;
        break;
    case WaypointDialogMode::DistanceRadius:
        // The radius is typed into the speed box and handed back as the longitude of the first of
        // three points. The record stays untouched, and without a vector the value goes nowhere.
        if (circlePoints_) {
            circlePoints_->assign(3, GeoPoint{});
            (*circlePoints_)[0].lon = work_.speed;
        }
        break;
    case WaypointDialogMode::RotationSteps:
        // Three zeros mean no rotation at all and are treated as a cancel.
        if (work_.lon == 0 && work_.lat == 0 && work_.speed == 0) {
            reject();
            return;
        }
        record_.lon = work_.lon;
        record_.lat = work_.lat;
        record_.speed = work_.speed;
        break;
    }
    // Must be set before accept, which runs into done: there a missing okClosed_ means cancelled.
    okClosed_ = true;
    accept();
}

// The common end of OK, Cancel and closing the window. closing_ lets it run once and also silences
// focus checks still waiting. After a cancel a single waypoint gets its initial values back and
// actionCancelled is set; the other uses report it through the record's kind.
void frmWpEing::done(int result)
{
    if (closing_)
        return;
    closing_ = true;
    if (!okClosed_) {
        if (mode_ == WaypointDialogMode::Single) {
            record_ = initial_;
            actionCancelled = true;
        } else {
            record_.kind = cancelledDialogKind;
        }
    }
    // Read before QDialog::done hides the window, since isVisible would be false afterwards. The
    // user's tick counts after a cancel too.
    mapInsertDialog = Check1->isVisible() && Check1->isChecked() ? MapInsertDialog::Skip : MapInsertDialog::Show;
    QDialog::done(result);
}

// Goes through reject, and so through done, to leave the same cancel marks as the button.
void frmWpEing::closeEvent(QCloseEvent* event)
{
    reject();
    event->accept();
}

bool frmWpEing::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || closing_)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn && box == txtZV) {
        txtZV->setText(txtZV->text().trimmed());
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Tab and mouse are moves by the user. Focus changes with other reasons, such as setFocus
        // from the checks or a switch to another window, start no check.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) {
            // Checked once the focus has moved: not inside the focus change,
            // and not when it went to OK (which checks) or Cancel.
            QTimer::singleShot(0, this, [this, box] {
                QWidget* now = QApplication::focusWidget();
                // Looks at where the focus is now, not where it was going when the event came.
                if (!closing_ && now != cmdOk && now != cmdAbbrechen)
                    leaveBox(box);
            });
        }
    } else if (event->type() == QEvent::KeyPress && box != txtN) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString typed = key->text();
        // Keys without a single printable character, such as arrows, Enter, Escape and Tab, are
        // left to the box and the dialog.
        if (typed.size() != 1 || !typed[0].isPrint() || key->key() == Qt::Key_Backspace || typed[0] == QChar(13) ||
            typed[0] == QChar(27) || typed[0] == QChar(9))
            return false;
        const QChar sep = localeDecimalSep();
        QChar c = typed[0];
        // The alternative separator is turned into the one in use: if that is a comma and the
        // other a point, typing 12.5 puts 12,5 into the box.
        if (c == localeAltDecimalSep())
            c = sep;
        const WaypointBox which = box == txtL    ? WaypointBox::Longitude
                                  : box == txtB  ? WaypointBox::Latitude
                                  : box == txtS  ? WaypointBox::Speed
                                  : box == txtZV ? WaypointBox::TimeShift
                                                 : WaypointBox::Consumption;
        // The character replaces the selected text: the rules look at what
        // stays of the box's text.
        QString staying = box->text();
        // With ",5" selected in "12,5" the rules see "12", so a new separator is judged as if the
        // old one were already gone.
        if (box->hasSelectedText())
            staying.remove(box->selectionStart(), box->selectedText().size());
        if (boxAdmits(which, mode_, staying, c, sep))
            box->insert(QString(c));
        // The key is used up whether the character was admitted or not; passed on, it would be
        // entered twice or slip past the rules.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The record is both input and output, and its kind must be set beforehand because it selects the
// form. The call blocks until the dialog closes. For a distance radius the result is in
// circlePoints and not in the record.
bool runWaypointEntryDialog(TripWaypoint& record, std::vector<GeoPoint>* circlePoints, QWidget* parent)
{
    frmWpEing dialog(record, circlePoints, parent);
    dialog.exec();
    return dialog.accepted();
}

}  // namespace crv
