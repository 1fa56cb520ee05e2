/*
 * Builds a modal dialog that edits the shared record timetableDefaults in place. Loading copies
 * the record to a backup and fills the controls from it. Text fields are written back when they
 * lose the focus and again checked on OK, while check boxes and radio buttons are written only on
 * OK. Cancelling copies the backup over the record, which also undoes text that was already taken.
 * The controls must all exist before loading, and the backup must be taken before the first field
 * can be left.
 */
#include "timetable/ui/frmFpSets.h"

#include "core/def_txt.h"
#include "core/settings_state.h"
#include "core/caption_breaks.h"
#include "core/strings.h"
#include "core/ui/filtered_field.h"
#include "core/ui/tab_order.h"
#include "core/vb_numbers.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace crv {

namespace {

// What a field of the defaults takes of arriving text: digits and the
// minus sign (which the field's check refuses with its message), the speed
// also one decimal separator (the other separator turned into it), up to
// the field's length. A paste the field would cut short or thin out is
// refused whole, never taken as another figure.
FieldFilter fpSetsFieldFilter(qsizetype length, bool decimal)
{
    // The separators are read inside the lambda on each call, so a filter built once follows a
    // later change of them. front() needs a non-empty string, hence the two fallbacks.
    return [length, decimal](const QString& remaining, const QString& arriving) {
        const QChar sep = decimalSep.isEmpty() ? QLatin1Char('.') : decimalSep.front();
        const QChar alt = altDecimalSep.isEmpty() ? QLatin1Char(',') : altDecimalSep.front();
        bool hasSep = remaining.contains(sep);
        QString out;
        for (QChar c : arriving) {
            if (decimal && c == alt)
                c = sep;
            // isDigit() also accepts the digits of other scripts; the limit of 128 leaves only 0
            // to 9.
            if ((c.isDigit() && c.unicode() < 128) || c == QLatin1Char('-')) {
                out += c;
            } else if (decimal && c == sep && !hasSep) {
                out += c;
                hasSep = true;
            }
        }
        // With length 7 and 5 characters staying in the field, 2 more fit. The lower bound of 0
        // matters for an overfull field, because left() returns the whole string for a negative
        // count.
        return out.left(std::max<qsizetype>(0, length - remaining.size()));
    };
}

}  // namespace

namespace {

// Index 4 has no field: txtA[4] and txtE[4] stay null, so loops over the arrays go through this
// list.
constexpr int fieldIndexes[] = {0, 1, 2, 3, 5, 6};

// The default branch stands for index 6, but would take any other number too, so pass only values
// from fieldIndexes.
DefaultsField fieldOfIndex(int i)
{
    switch (i) {
    case 0: return DefaultsField::Day;
    case 1: return DefaultsField::Month;
    case 2: return DefaultsField::Hour;
    case 3: return DefaultsField::Minute;
    case 5: return DefaultsField::WaitHours;
    default: return DefaultsField::WaitMinutes;
    }
}

QLabel* separator(const char* text, QWidget* parent) { return new QLabel(QString::fromLatin1(text), parent); }

}  // namespace

frmFpSets::frmFpSets(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFpSets"));
    setModal(true);
    setWindowTitle(resText(2280));
    auto* layout = new QVBoxLayout(this);
    auto* label1 = new QLabel(resText(2281), this);
    label1->setWordWrap(true);
    layout->addWidget(label1);

    // Makes the departure or the arrival box. The arrays are bound by reference, so the new
    // widgets land in the members that load and pressOk use later.
    const auto group = [this](bool departure) {
        auto* box = new QGroupBox(resText(departure ? 2125 : 2127).trimmed(), this);
        box->setObjectName(QLatin1String(departure ? "fraA" : "fraE"));
        auto* g = new QGridLayout(box);
        std::array<QLineEdit*, 7>& t = departure ? txtA : txtE;
        const char* prefix = departure ? "txtA" : "txtE";
        for (int i : fieldIndexes) {
            t[size_t(i)] = new QLineEdit(box);
            t[size_t(i)]->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(prefix)).arg(i));
            filterEveryInput(t[size_t(i)], fpSetsFieldFilter(2, false));
            t[size_t(i)]->setFixedWidth(34);
            t[size_t(i)]->setAlignment(Qt::AlignCenter);
            t[size_t(i)]->installEventFilter(this);
        }
        // Each row gives a caption's resource number and the indexes of its two fields: {2135, 2,
        // 3} puts fields 2 and 3 on either side of a colon. Only the first row is parted by a
        // point.
        const int rows[3][3] = {{2137, 0, 1}, {2135, 2, 3}, {2139, 5, 6}};
        for (int r = 0; r < 3; ++r) {
            g->addWidget(new QLabel(resText(rows[r][0]), box), r, 0);
            g->addWidget(t[size_t(rows[r][1])], r, 1);
            g->addWidget(separator(r == 0 ? "." : ":", box), r, 2);
            g->addWidget(t[size_t(rows[r][2])], r, 3);
        }
        // Radio buttons with the same parent exclude each other, so having the box as parent keeps
        // the departure choice independent of the arrival choice.
        std::array<QRadioButton*, 2>& o = departure ? optA : optE;
        o[0] = new QRadioButton(QStringLiteral("LT"), box);
        o[0]->setToolTip(QStringLiteral("Local Time"));
        o[1] = new QRadioButton(QStringLiteral("UT"), box);
        o[1]->setToolTip(QStringLiteral("Universal Time"));
        o[0]->setObjectName(QStringLiteral("%1(0)").arg(QLatin1String(departure ? "optA" : "optE")));
        o[1]->setObjectName(QStringLiteral("%1(1)").arg(QLatin1String(departure ? "optA" : "optE")));
        g->addWidget(o[0], 1, 4);
        g->addWidget(o[1], 1, 5);
        g->setColumnStretch(6, 1);
        return box;
    };
    auto* times = new QHBoxLayout;
    times->addWidget(group(true));
    times->addWidget(group(false));
    layout->addLayout(times);

    auto* middle = new QHBoxLayout;
    auto* fraOpt = new QGroupBox(resText(1640), this);
    fraOpt->setObjectName(QStringLiteral("fraOpt"));
    auto* optLayout = new QVBoxLayout(fraOpt);
    chkOpt[0] = new QCheckBox(resText(2155), fraOpt);
    chkOpt[1] = new QCheckBox(resText(2156), fraOpt);
    chkOpt[0]->setObjectName(QStringLiteral("chkOpt(0)"));
    chkOpt[1]->setObjectName(QStringLiteral("chkOpt(1)"));
    optLayout->addWidget(chkOpt[0]);
    optLayout->addWidget(chkOpt[1]);
    middle->addWidget(fraOpt);
    auto* modes = new QGroupBox(this);
    auto* modesLayout = new QVBoxLayout(modes);
    optB[0] = new QRadioButton(captionWithSoftBreaks(resText(2160)), modes);
    optB[1] = new QRadioButton(captionWithSoftBreaks(resText(2162)), modes);
    optB[0]->setObjectName(QStringLiteral("optB(0)"));
    optB[1]->setObjectName(QStringLiteral("optB(1)"));
    modesLayout->addWidget(optB[0]);
    modesLayout->addWidget(optB[1]);
    middle->addWidget(modes);
    auto* fraDG = new QGroupBox(this);
    fraDG->setObjectName(QStringLiteral("fraDG"));
    auto* dg = new QGridLayout(fraDG);
    dg->addWidget(new QLabel(captionWithSoftBreaks(resText(2143)), fraDG), 0, 0);
    txtS0 = new QLineEdit(fraDG);
    txtS0->setObjectName(QStringLiteral("txtS(0)"));
    filterEveryInput(txtS0, fpSetsFieldFilter(7, true));
    txtS0->setFixedWidth(70);
    txtS0->installEventFilter(this);
    dg->addWidget(txtS0, 0, 1);
    dg->addWidget(new QLabel(QStringLiteral("kn"), fraDG), 0, 2);
    chkSpeed = new QCheckBox(resText(2123), fraDG);
    chkSpeed->setObjectName(QStringLiteral("chkSpeed"));
    dg->addWidget(chkSpeed, 1, 0, 1, 3);
    middle->addWidget(fraDG, 1);
    layout->addLayout(middle);

    chkRev = new QCheckBox(resText(2159), this);
    chkRev->setObjectName(QStringLiteral("chkRev"));
    Check2 = new QCheckBox(resText(2161), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    chkUsage = new QCheckBox(resText(2282), this);
    chkUsage->setObjectName(QStringLiteral("chkUsage"));
    QFont bold = chkUsage->font();
    bold.setBold(true);
    chkUsage->setFont(bold);
    layout->addWidget(chkRev);
    auto* indent = new QHBoxLayout;
    indent->addSpacing(20);
    indent->addWidget(Check2);
    layout->addLayout(indent);
    connect(chkRev, &QCheckBox::toggled, Check2, &QWidget::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkUsage);
    buttons->addStretch();
    cmdOK = new QPushButton(resText(1324), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdAbbrechen = new QPushButton(resText(1323), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    // Enter in a field presses OK while the focus stays in that field, so no focus loss has stored
    // its text yet; pressOk does that itself.
    cmdOK->setDefault(true);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdAbbrechen);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmFpSets::pressOk);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmFpSets::reject);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    load();
    keepTabOrderAsShown(this);
}

void frmFpSets::load()
{
    // The whole record is copied before any field can change it; reject relies on this copy.
    defaultsBackup = timetableDefaults;
    const ScheduleLeg& t = timetableDefaults;
    for (int i : fieldIndexes) {
        txtA[size_t(i)]->setText(defaultsFieldText(t, true, fieldOfIndex(i)));
        txtE[size_t(i)]->setText(defaultsFieldText(t, false, fieldOfIndex(i)));
    }
    // The comparison is case-sensitive, and a text other than these two leaves both boxes clear.
    const QString option = t.option.trimmed();
    chkOpt[0]->setChecked(option == QLatin1String("ca."));
    chkOpt[1]->setChecked(option == QLatin1String("R"));
    // Only -1 selects the second button, whereas for depUT and arrUT below any value but 0 selects
    // UT. OK writes back just -1 or 0.
    optB[t.arrivalMode == -1 ? 1 : 0]->setChecked(true);
    optA[t.depUT == 0 ? 0 : 1]->setChecked(true);
    optE[t.arrUT == 0 ? 0 : 1]->setChecked(true);
    // tripSpeed, dateLineDist and riverParts serve as switches in this record: they are shown as
    // check boxes here and written as fixed values by pressOk.
    chkSpeed->setChecked(roundHalfEven(t.tripSpeed) != 0);
    txtS0->setText(singleToLocaleText(t.meanSpeed));
    chkUsage->setChecked(t.dateLineDist != 0);
    chkRev->setChecked(t.riverParts != 0);
    // toggled is not emitted when setChecked changes nothing, so with chkRev clear from the start
    // the connection alone would leave Check2 enabled.
    Check2->setEnabled(chkRev->isChecked());
    // This switch lives outside the record, so the backup does not cover it; it needs no undoing
    // because only pressOk writes it.
    Check2->setChecked(val(getDefTxt(DefTxtEntry::FuelPreCalculation)) != 0);
}

bool frmFpSets::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && event->type() == QEvent::KeyPress) {
        // Escape goes on to the window, which closes as its Abbrechen does.
        auto* k = static_cast<QKeyEvent*>(event);
        const QString text = k->text();
        // Backspace, Tab, Enter and the like carry no printable text and pass through. Returning
        // true below swallows a key, returning false hands it to the field.
        if (!text.isEmpty() && text[0].isPrint()) {
            if (e == txtS0) {
                QString typed = text;
                if (typed == altDecimalSep)
                    typed = decimalSep;
                // One separator in the figure: one in the selection the
                // typed one replaces does not count.
                QString rest = e->text();
                // In "12.5" with ".5" selected, the rest is "12" and a typed point is taken; with
                // nothing selected the same point is swallowed.
                if (e->hasSelectedText())
                    rest.remove(e->selectionStart(), e->selectedText().size());
                if (typed == decimalSep && !rest.contains(decimalSep)) {
                    // The separator is inserted here because the key pressed may have been the
                    // other one. Returning true keeps the field from adding the key's own
                    // character as well.
                    e->insert(decimalSep);
                    return true;
                }
                return !typed[0].isDigit() && typed[0] != QLatin1Char('-');
            }
            // A minus sign stands, for the field's check to refuse.
            return !text[0].isDigit() && text[0] != QLatin1Char('-');
        }
    }
    // committing_ is set while leaveEntry runs, so a focus loss during a check does not start a
    // second one.
    if (e && event->type() == QEvent::FocusOut && !committing_) {
        // Leaving for the window's Cancel, for a popup or for another
        // window takes nothing: OK checks every field again.
        auto* f = static_cast<QFocusEvent*>(event);
        const bool toCancel = QApplication::focusWidget() == cmdAbbrechen;
        // leaveEntry stands last in the condition, so nothing is stored unless the other tests
        // pass. The focus is set back through a zero timer, after the current focus change has
        // finished, and the timer lapses if the field is destroyed first.
        if (f->reason() != Qt::PopupFocusReason && f->reason() != Qt::ActiveWindowFocusReason && !toCancel &&
            isVisible() && !leaveEntry(e))
            QTimer::singleShot(0, e, [e] { e->setFocus(); });
    }
    return QDialog::eventFilter(watched, event);
}

// Compares texts, not figures: the same value written differently counts as a difference and is
// simply committed again.
bool frmFpSets::entryDiffers(QLineEdit* e) const
{
    if (e == txtS0)
        return e->text() != singleToLocaleText(timetableDefaults.meanSpeed);
    for (int i : fieldIndexes) {
        const bool departure = e == txtA[size_t(i)];
        if (departure || e == txtE[size_t(i)])
            return e->text() != defaultsFieldText(timetableDefaults, departure, fieldOfIndex(i));
    }
    return false;
}

bool frmFpSets::leaveEntry(QLineEdit* e)
{
    // Every path below must reach the reset at the end, so refusals set ok and break instead of
    // returning; a flag left set would switch off the check on leaving.
    committing_ = true;
    bool ok = true;
    if (e == txtS0) {
        switch (commitDefaultsSpeed(timetableDefaults, e->text())) {
        case DefaultsCommit::Stored: break;
        case DefaultsCommit::Restored: e->setText(singleToLocaleText(timetableDefaults.meanSpeed)); break;
        case DefaultsCommit::Refused: ok = false; break;
        }
    } else {
        for (int i : fieldIndexes) {
            const bool departure = e == txtA[size_t(i)];
            if (!departure && e != txtE[size_t(i)])
                continue;
            // On a refusal the typed text stays in the field for correction; otherwise it is
            // replaced by the stored value.
            if (commitDefaultsField(timetableDefaults, departure, fieldOfIndex(i), e->text()) ==
                DefaultsCommit::Refused) {
                ok = false;
                break;
            }
            // The field shows what is stored; a wait's carried minutes show in both fields.
            e->setText(defaultsFieldText(timetableDefaults, departure, fieldOfIndex(i)));
            // If the partner field kept its old text, pressOk would see it as changed and commit
            // it over the new wait.
            if (i == 5 || i == 6) {
                std::array<QLineEdit*, 7>& t = departure ? txtA : txtE;
                t[5]->setText(defaultsFieldText(timetableDefaults, departure, DefaultsField::WaitHours));
                t[6]->setText(defaultsFieldText(timetableDefaults, departure, DefaultsField::WaitMinutes));
            }
        }
    }
    committing_ = false;
    return ok;
}

void frmFpSets::pressOk()
{
    // Every entry whose text is not what the template holds is taken, the
    // one with the focus first; one that is refused (and has said why)
    // keeps the window open with the focus in it.
    std::vector<QLineEdit*> entries;
    // The cast gives null when a button has the focus. A focused field is listed twice, but once
    // stored it no longer differs and is passed over.
    if (auto* e = qobject_cast<QLineEdit*>(focusWidget()))
        entries.push_back(e);
    for (int i : fieldIndexes)
        entries.insert(entries.end(), {txtA[size_t(i)], txtE[size_t(i)]});
    entries.push_back(txtS0);
    for (QLineEdit* e : entries) {
        // Entries accepted before a refused one stay in the record, and the switches below are not
        // written yet; cancelling still restores everything.
        if (entryDiffers(e) && !leaveEntry(e)) {
            e->setFocus();
            return;
        }
    }
    ScheduleLeg& t = timetableDefaults;
    t.option = defaultsOptionText(chkOpt[0]->isChecked(), chkOpt[1]->isChecked());
    t.depUT = optA[1]->isChecked() ? -1 : 0;
    t.arrUT = optE[1]->isChecked() ? -1 : 0;
    t.arrivalMode = optB[1]->isChecked() ? -1 : 0;
    t.tripSpeed = chkSpeed->isChecked() ? 1.0f : 0.0f;
    t.dateLineDist = chkUsage->isChecked() ? 1 : 0;
    t.riverParts = chkRev->isChecked() ? -1 : 0;
    // A tick in a disabled Check2 is stored as "0", so clearing chkRev also turns this switch off.
    setDefTxt(DefTxtEntry::FuelPreCalculation,
              Check2->isEnabled() && Check2->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    accept();
}

// Cancel, Escape and the close box all arrive here. The record is restored before the base class
// ends the dialog, so code reacting to the rejection finds the old values.
void frmFpSets::reject()
{
    timetableDefaults = defaultsBackup;
    QDialog::reject();
}

// The result of exec() is not needed: after OK the changes are already in timetableDefaults, after
// a cancel the old values are back.
void runDefaultsDialog(QWidget* parent)
{
    frmFpSets dialog(parent);
    dialog.exec();
    if (parent)
        parent->activateWindow();
}

}  // namespace crv
