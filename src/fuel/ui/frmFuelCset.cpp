/*
 * Edits the fuel constants directly in the shared generatorOptions and boilerOptions while the
 * dialog is open. A changed box is checked and stored when the focus leaves it: eventFilter calls
 * leaveBox, which stores the value, puts the old one back or refuses to let go. shown_ holds the
 * text last shown or accepted, which tells typed boxes from untouched ones, and refused_ holds the
 * box that still needs correcting. OK checks what is left and closes; Cancel writes back the
 * copies taken at opening. checking_ and ending_ silence the focus events that the check and the
 * closing themselves cause.
 */
#include "fuel/ui/frmFuelCset.h"

#include "core/interaction.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/twips.h"
#include "core/ui/tab_order.h"
#include "fuel/fuel_options_rules.h"
#include "fuel/fuel_transfer.h"
#include "fuel/ui/fuel_dialog_parts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace crv {

namespace {

// Places one constant's label, box and unit. The label is kept as a string number, so setCaptions
// can look up its text; the unit is fixed text.
struct ConstantPlace {
    int frame;          // 0 fuel, 1 reefer, 2 boiler, 3 generators
    int labelId;
    const char* unit;
    int top;            // within the frame, twips
    int labelHeight;
};
// Boxes 0..6 in the order of FuelConstant.
constexpr ConstantPlace constantPlaces[fuelConstantCount] = {
    {0, 3442, "kJ/kg", 300, 600}, {2, 3446, "%", 300, 300},  {2, 3447, "kJ/kg", 660, 1020},
    {3, 3446, "%", 300, 300},     {3, 3451, "", 660, 600},   {1, 3444, "kW", 300, 600},
    {3, 3452, "", 1320, 900},
};

}  // namespace

frmFuelCset::frmFuelCset(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFuelCset"));
    setModal(true);
    setFixedSize(twipsToPixels(7380), twipsToPixels(4335));
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    // Needs the fixed size set above, since rect().center() is half of it.
    if (parent)
        move(parent->geometry().center() - rect().center());

    // In the order of ConstantPlace::frame, so the index there picks the rectangle and the group
    // box. The object names count from 1, as setCaptions expects.
    const QRect frames[] = {fuelTwipRect(60, 30, 3600, 1110), fuelTwipRect(3720, 30, 3600, 1110),
                            fuelTwipRect(60, 1170, 3600, 2580), fuelTwipRect(3720, 1170, 3600, 2580)};
    const char* frameNames[] = {"Frame1", "Frame2", "Frame3", "Frame4"};
    std::array<QGroupBox*, 4> frame{};
    for (int k = 0; k < 4; ++k) {
        frame[size_t(k)] = new QGroupBox(this);
        frame[size_t(k)]->setObjectName(QString::fromLatin1(frameNames[k]));
        frame[size_t(k)]->setGeometry(frames[k]);
    }
    for (int i = 0; i < fuelConstantCount; ++i) {
        const ConstantPlace& p = constantPlaces[i];
        QGroupBox* f = frame[size_t(p.frame)];
        auto* label = new QLabel(f);
        label->setObjectName(QStringLiteral("lblS(%1)").arg(i));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(fuelTwipRect(90, p.top + 30, 2100, p.labelHeight));
        txtS[size_t(i)] = new QLineEdit(f);
        txtS[size_t(i)]->setObjectName(QStringLiteral("txtS(%1)").arg(i));
        txtS[size_t(i)]->setAlignment(Qt::AlignCenter);
        txtS[size_t(i)]->setGeometry(fuelTwipRect(2220, p.top, 780, 300));
        txtS[size_t(i)]->setValidator(new FuelNumberValidator(fuelBoxMaxValue, txtS[size_t(i)], true));
        // The filter sees both Enter and the loss of focus, on which the checking of the box
        // rests.
        txtS[size_t(i)]->installEventFilter(this);
        auto* unit = new QLabel(QString::fromUtf8(p.unit), f);
        unit->setGeometry(fuelTwipRect(3060, p.top + 30, 520, 255));
    }
    auto* example = new QLabel(frame[2]);
    example->setObjectName(QStringLiteral("lblExample"));
    QFont underlined = font();
    underlined.setUnderline(true);
    example->setFont(underlined);
    example->setGeometry(fuelTwipRect(90, 1710, 3000, 255));
    auto* exampleText = new QLabel(frame[2]);
    exampleText->setObjectName(QStringLiteral("lblExampleText"));
    exampleText->setWordWrap(true);
    exampleText->setGeometry(fuelTwipRect(90, 1950, 3420, 600));

    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(fuelTwipRect(4560, 3870, 1275, 375));
    cmdAbbrechen = new QPushButton(this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    cmdAbbrechen->setGeometry(fuelTwipRect(5940, 3870, 1380, 375));
    // Buttons in a QDialog are auto-default, and Enter in a box would press one of them; here
    // Enter is to move the focus to OK instead.
    for (QPushButton* b : {cmdOK, cmdAbbrechen})
        b->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmFuelCset::pressOk);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmFuelCset::cancelDialog);

    setCaptions();
    keepTabOrderAsShown(this);
    // Copied before the user can change anything, as boxes store into the shared options long
    // before OK is pressed.
    savedGenerator_ = generatorOptions;
    savedBoiler_ = boilerOptions;
    for (int i = 0; i < fuelConstantCount; ++i)
        showValue(i, true);
}

void frmFuelCset::setCaptions()
{
    setWindowTitle(resText(3440));
    cmdOK->setText(resText(1324));
    cmdAbbrechen->setText(resText(1323));
    const int frameIds[] = {3441, 3443, 3445, 3450};
    // Finds the widgets by the object names given in the constructor; both places have to agree,
    // for findChild returns null for an unknown name.
    for (int k = 0; k < 4; ++k)
        findChild<QGroupBox*>(QStringLiteral("Frame%1").arg(k + 1))->setTitle(resText(frameIds[k]));
    for (int i = 0; i < fuelConstantCount; ++i)
        findChild<QLabel*>(QStringLiteral("lblS(%1)").arg(i))->setText(resText(constantPlaces[i].labelId));
    findChild<QLabel*>(QStringLiteral("lblExample"))->setText(resText(3448));
    // Its units stay whole on a line: never "kJ/" over "kg".
    QString example = resText(3449);
    // U+2060 is the word joiner: it has no width and forbids a line break on its side of the
    // slash.
    example.replace(QLatin1Char('/'), QStringLiteral("\u2060/\u2060"));
    findChild<QLabel*>(QStringLiteral("lblExampleText"))->setText(example);
}

void frmFuelCset::showValue(int box, bool opening)
{
    // Remembered together with the display: a box whose text equals shown_ counts as untouched and
    // is not checked.
    shown_[size_t(box)] = fuelConstantText(FuelConstant(box), generatorOptions, boilerOptions, opening);
    txtS[size_t(box)]->setText(shown_[size_t(box)]);
}

// Returns false when the box must keep the focus. The outcome is one of three: Store takes the
// value, Restore shows the stored one again, Stay leaves the text for correction.
bool frmFuelCset::leaveBox(int box)
{
    const FuelConstant c = FuelConstant(box);
    QLineEdit* e = txtS[size_t(box)];
    // If the check itself takes the focus away, for instance with a message, the FocusOut must not
    // start a second check.
    checking_ = true;
    double value = 0;
    const FuelBoxLeave leave = leaveFuelBox(e->text(), fuelConstantRefusesZero(c), value);
    checking_ = false;
    if (leave == FuelBoxLeave::Store) {
        storeFuelConstant(c, value, generatorOptions, boilerOptions);
        // The accepted text becomes the shown one, so leaving the box again without typing does
        // not store it again.
        shown_[size_t(box)] = e->text();
    } else if (leave == FuelBoxLeave::Restore) {
        showValue(box, false);
    }
    // refused_ is cleared only by the box that set it; another box that passes leaves the open
    // refusal standing.
    const bool ok = leave != FuelBoxLeave::Stay;
    if (!ok)
        refused_ = e;
    else if (refused_ == e)
        refused_ = nullptr;
    return ok;
}

bool frmFuelCset::eventFilter(QObject* watched, QEvent* event)
{
    const auto it = std::find(txtS.begin(), txtS.end(), watched);
    if (it == txtS.end())
        return QDialog::eventFilter(watched, event);
    const int box = int(it - txtS.begin());
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter does not confirm the dialog. It moves the focus to OK, and that move sends the box
        // through its check.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdOK->setFocus(Qt::OtherFocusReason);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && !checking_ && !ending_) {
        // Only what the user typed is checked: a box left as it was shown
        // keeps its stored value, whatever that is, and leaving for Cancel
        // checks nothing, since Cancel puts every value back.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const bool untouched = txtS[size_t(box)]->text() == shown_[size_t(box)];
        // Qt has already switched focusWidget to the new widget when FocusOut arrives, so a move
        // to Cancel can be told here.
        const bool toCancel = QApplication::focusWidget() == cmdAbbrechen;
        // Switching to another window or opening a popup such as the context menu does not count
        // as leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !untouched && !toCancel &&
            !leaveBox(box)) {
            QLineEdit* e = txtS[size_t(box)];
            // The focus change is still under way here, so the return waits for the event loop.
            // With the box as context the timer is dropped if the box is destroyed first.
            QTimer::singleShot(0, e, [e] { e->setFocus(Qt::OtherFocusReason); });
        }
    }
    return false;
}

void frmFuelCset::pressOk()
{
    // Takes the focus from the box being edited, so its check runs before refused_ is looked at.
    cmdOK->setFocus(Qt::OtherFocusReason);
    if (refused_) {
        refused_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Catches boxes whose typed text has not been checked yet, such as one left by switching
    // windows. The first that fails gets the focus and the dialog stays open.
    for (int i = 0; i < fuelConstantCount; ++i) {
        if (txtS[size_t(i)]->text() != shown_[size_t(i)] && !leaveBox(i)) {
            txtS[size_t(i)]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Set before closing, because the focus moves once more and must not trigger a check.
    ending_ = true;
    accept();
    if (fuelCalculationHooks().raiseMainWindow)
        fuelCalculationHooks().raiseMainWindow();
}

void frmFuelCset::cancelDialog()
{
    ending_ = true;
    // Puts back both records whole, and with them every value that the boxes stored on being left.
    generatorOptions = savedGenerator_;
    boilerOptions = savedBoiler_;
    // The base class is called by name; the override below would only lead back here.
    QDialog::reject();
    if (fuelCalculationHooks().raiseMainWindow)
        fuelCalculationHooks().raiseMainWindow();
}

// Escape and the close box arrive here and act as Cancel; ending_ keeps a dialog that is already
// ending from being cancelled.
void frmFuelCset::reject()
{
    if (!ending_)
        cancelDialog();
}

}  // namespace crv
