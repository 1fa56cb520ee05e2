// The options dialog's live controls: colours and fonts of both map styles,
// the number fields with their filters and leave checks, and the printer
// profiles of the printer tab.
#include "settings/ui/frmOption.h"

#include "core/interaction.h"
#include "core/message.h"
#include "core/program_folder.h"
#include "core/rtf.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_numbers.h"
#include "settings/printer_questions.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

namespace crv {

namespace {

// The helpers split the packed value into channels, so the style's byte order stays out of the
// callers.
QColor qColorOf(uint32_t c)
{
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

// Works on a copy of the label's own palette and sets it back, so other roles keep their colours.
// Without a text colour the present one stays, which is what the plain colour samples use.
void paintSample(QLabel* sample, uint32_t background, std::optional<uint32_t> text = std::nullopt)
{
    QPalette p = sample->palette();
    p.setColor(QPalette::Window, qColorOf(background));
    if (text)
        p.setColor(QPalette::WindowText, qColorOf(*text));
    sample->setPalette(p);
    sample->update();
}

}  // namespace

// ---------------------------------------------------------------- colours

void frmOption::refreshColorSamples()
{
    // Both styles are painted on each call. Set 1 is the print style, as showPrintStyle relies on;
    // the other set is 0.
    for (int set = 0; set < 2; ++set) {
        const int row = lstkartFarb[size_t(set)]->currentRow();
        // A list without a selection reports row -1; its sample then keeps the colour it last had.
        if (row >= 0)
            paintSample(picKartBspl[size_t(set)], mapColorAt(styleOf(set), row));
    }
}

// Builds the font anew from the style's fields, so it has to be called after each change to font,
// font colour or land colour. The land colour is the sample's background.
void frmOption::showFontSample(int set)
{
    const MapStyle& s = styleOf(set);
    QFont f(s.fontName);
    // Qt refuses a point size of 0 or less, so such a style shows in the default size of the font.
    if (s.fontSize > 0)
        f.setPointSize(s.fontSize);
    f.setItalic(s.fontItalic != 0);
    f.setBold(s.fontBold != 0);
    lblBspl[size_t(set)]->setFont(f);
    paintSample(lblBspl[size_t(set)], s.landColor, s.fontColor);
}

// The selected row is also the index of the colour in the style. The new colour goes straight into
// the live style; without a selection or after a cancelled chooser nothing changes.
void frmOption::changeMapColor(int set)
{
    const int row = lstkartFarb[size_t(set)]->currentRow();
    if (row < 0)
        return;
    const std::optional<uint32_t> c =
        userInteraction().chooseColor(mapColorAt(styleOf(set), row), lstkartFarb[size_t(set)]->item(row)->text());
    if (!c)
        return;
    // Only the lower 24 bits are kept, so a top byte from the chooser never reaches the style.
    setMapColorAt(styleOf(set), row, *c & 0xFFFFFF);
    refreshColorSamples();
    // The changed row may be the land colour, which is the background of the font sample too.
    showFontSample(set);
}

// The chooser starts from the style's present font and carries the button's caption as its title,
// without the mnemonic sign. The reference s writes into the live style, and a cancelled chooser
// returns before the first write.
void frmOption::changeFont(int set)
{
    MapStyle& s = styleOf(set);
    const FontChoice start{s.fontName, double(s.fontSize), s.fontBold != 0, s.fontItalic != 0};
    const std::optional<FontChoice> f = userInteraction().chooseFont(start, cmdSchr[size_t(set)]->text().remove('&'));
    if (!f)
        return;
    // True is stored as -1, not 1. Readers here test for nonzero, so keep to that rather than
    // comparing with 1.
    s.fontBold = f->bold ? -1 : 0;
    s.fontItalic = f->italic ? -1 : 0;
    s.fontSize = storedFontSize(f->pointSize);
    s.fontName = f->family;
    showFontSample(set);
}

// A cancelled chooser leaves the colour as it is; the sample is then just redrawn with the same
// values.
void frmOption::changeFontColor(int set)
{
    MapStyle& s = styleOf(set);
    if (const std::optional<uint32_t> c = userInteraction().chooseColor(s.fontColor, cmdSchrFarb[size_t(set)]->text().remove('&')))
        s.fontColor = *c & 0xFFFFFF;
    showFontSample(set);
}

// ---------------------------------------------------------------- fields

bool frmOption::isNumberField(const QObject* o) const
{
    // Membership is by pointer. A box listed here gets the key filter and the leave check from
    // eventFilter; a new one also needs its place in storedValue and storeValue, and in fieldKind
    // unless it takes positive numbers.
    for (const QLineEdit* e : {txtE[0], txtE[1], txtE[2], txtE[4], txtE[5], txtE[6], txtLZV, txtSpezD, txtWinkel})
        if (o == e)
            return true;
    return false;
}

// The kind selects the characters filterKey lets in, the check in leaveField and the range text of
// its message. Line widths, circle sizes and stretch factors share the last kind.
OptionsField frmOption::fieldKind(const QLineEdit* box) const
{
    if (box == txtLZV)
        return OptionsField::UtcOffset;
    if (box == txtSpezD)
        return OptionsField::Density;
    if (box == txtWinkel)
        return OptionsField::Angle;
    return OptionsField::Positive;
}

// Gives the live setting behind a box, the value that Escape and Cancel put back. The pairs of box
// and setting must match those in storeValue.
float frmOption::storedValue(const QLineEdit* box) const
{
    if (box == txtLZV)
        return mapView.systemUtcOffset;
    if (box == txtSpezD)
        return fuelDensity;
    if (box == txtE[1])
        return printMapStyle.lineWidth;
    if (box == txtE[2])
        return printMapStyle.circleSize;
    if (box == txtE[0])
        return printMapStyle.stretchFactor;
    if (box == txtE[5])
        return screenMapStyle.lineWidth;
    if (box == txtE[4])
        return screenMapStyle.circleSize;
    if (box == txtE[6])
        return screenMapStyle.stretchFactor;
    // The angle box has no setting behind it, so 10 serves as its stored value: cancelling a wrong
    // angle writes 10 into the box.
    return 10;
}

// Writes to the live setting at once. A box without a setting, such as the angle, matches no
// branch and is left alone.
void frmOption::storeValue(QLineEdit* box, float v)
{
    // Only a changed value is written, so an unchanged field keeps every bit.
    auto put = [v](float& field) {
        if (field != v)
            field = v;
    };
    if (box == txtLZV)
        put(mapView.systemUtcOffset);
    else if (box == txtSpezD)
        put(fuelDensity);
    else if (box == txtE[1])
        put(printMapStyle.lineWidth);
    else if (box == txtE[2])
        put(printMapStyle.circleSize);
    else if (box == txtE[0])
        put(printMapStyle.stretchFactor);
    else if (box == txtE[5])
        put(screenMapStyle.lineWidth);
    else if (box == txtE[4])
        put(screenMapStyle.circleSize);
    else if (box == txtE[6])
        put(screenMapStyle.stretchFactor);
}

// The call is queued, since setting the focus while a focus change is still under way would be
// undone by the widget that is just receiving it. The guarded pointer covers a box destroyed
// before the timer fires.
void frmOption::refocus(QLineEdit* box)
{
    QPointer<QLineEdit> target(box);
    QTimer::singleShot(0, this, [target] {
        if (target)
            target->setFocus(Qt::OtherFocusReason);
    });
}

// Checks the text of a box that loses the focus, and stores, restores or asks. False means the
// user wants to correct the entry, and the focus is already on its way back. True means the box
// may be left.
bool frmOption::leaveField(QLineEdit* box)
{
    // The message boxes below take the focus themselves and can cause another focus-out; the flag
    // keeps that from starting a second check. While the dialog closes nothing is checked.
    if (inLeave_ || closing_)
        return true;
    inLeave_ = true;
    const float stored = storedValue(box);
    OptionsLeave r = checkOptionsField(fieldKind(box), box->text(), stored);
    bool ok = true;
    // A text that reads back to the stored value keeps it exactly.
    const bool unchanged = box->text() == optionsNumberText(stored);
    switch (r.kind) {
    case OptionsLeave::Accept:
        if (r.text != box->text())
            box->setText(r.text);
        // The text of the angle may be tidied above, but there is no setting to store it in.
        if (box == txtWinkel)
            break;
        if (!unchanged)
            storeValue(box, r.value);
        break;
    case OptionsLeave::Unreadable: {
        // Named, so that the field taking the focus back is understood; Cancel
        // puts the stored value back.
        const int answer = userInteraction().messageBox(resText(3925).arg(trimBlanks(box->text())),
                                                        MsgBox::RetryCancel | MsgBox::Exclamation, resText(3800));
        if (answer == int(MsgBoxResult::Retry))
            ok = false;
        else
            box->setText(optionsNumberText(stored));
        break;
    }
    // The message joins a general line with the range text for this kind of field. Retry keeps the
    // typed text for correction, Cancel brings back the stored number.
    case OptionsLeave::OutOfRange: {
        const QString cr(QChar(13));
        const int answer = userInteraction().messageBox(resText(3801) + cr + resText(optionsRangeTextId(fieldKind(box))),
                                                        MsgBox::RetryCancel | MsgBox::Exclamation, resText(3800));
        if (answer == int(MsgBoxResult::Retry))
            ok = false;
        else
            box->setText(optionsNumberText(stored));
        break;
    }
    // The density is unusual but may be meant, so the user decides. Yes stores it; any other
    // answer sends the focus back with the typed text still in the box, unlike Cancel above.
    case OptionsLeave::AskLow:
    case OptionsLeave::AskHigh: {
        const QString cr(QChar(13));
        const QString text = resText(2755) + cr + resText(r.kind == OptionsLeave::AskLow ? 2756 : 2759)
                             + trimBlanks(box->text()) + QStringLiteral(" kg/dm³)!") + cr + cr + resText(2757);
        const int answer = userInteraction().messageBox(text, MsgBox::YesNo | MsgBox::Question, resText(2758));
        if (answer == int(MsgBoxResult::Yes)) {
            if (!unchanged)
                storeValue(box, r.value);
        } else {
            ok = false;
        }
        break;
    }
    }
    if (!ok)
        refocus(box);
    // Cleared before the queued refocus runs, so the next time the box is left it is checked
    // again.
    inLeave_ = false;
    return ok;
}

// Returns true when the key is used up here and must not reach the box, false when it should take
// its normal way.
bool frmOption::filterKey(QLineEdit* box, QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape is swallowed in the angle box, so it neither restores a number nor cancels the
        // dialog from there.
        if (box == txtWinkel)
            return true;
        // The first Escape puts the stored value back; a second one cancels.
        const QString shown = optionsNumberText(storedValue(box));
        if (box->text() != shown) {
            box->setText(shown);
            return true;
        }
        return false;
    }
    const QString typed = event->text();
    // Arrow keys and the like carry no text, and Ctrl or Meta combinations are commands, so the
    // line edit handles them itself.
    if (typed.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const QChar c = typed[0];
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
        return false;  // Backspace, Enter, Tab pass
    // The filter is given the text as it will stand once the selection is replaced. With the
    // separator in "1.5" selected, it sees "15" and not the old separator.
    QString rest = box->text();
    if (box->hasSelectedText())
        rest.remove(box->selectionStart(), box->selectedText().size());
    // A character the field refuses changes nothing, a selection stays.
    const QString accepted = filterOptionsInput(fieldKind(box), rest, typed, localeDecimalSep(), localeAltDecimalSep());
    if (!accepted.isEmpty())
        box->insert(accepted);
    // Used up even when refused; otherwise the line edit would insert the character on its own.
    return true;
}

bool frmOption::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* box = qobject_cast<QLineEdit*>(watched); box && isNumberField(box)) {
        if (event->type() == QEvent::KeyPress)
            return filterKey(box, static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusOut && !closing_ && !loading_) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching to another window or opening a popup such as the context menu does not
            // count as leaving the field, so a half-typed number raises no message then.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                leaveField(box);
        }
    }
    // A focus-out goes on to the box after the check, so the line edit can still finish its own
    // handling of it.
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- profiles

int frmOption::profileEntryOf(int id) const
{
    // Looks at the id kept as item data, because the list is sorted by name and its positions say
    // nothing about the order of the profiles.
    for (int i = 0; i < cmbPrinter->count(); ++i)
        if (cmbPrinter->itemData(i).toInt() == id)
            return i;
    return -1;
}

// Reads the profile file, fills the list sorted by name and selects the profile the print style
// belongs to. If that id is not found, nothing is selected and the print style stays untouched.
void frmOption::loadPrinterProfiles()
{
    const PrinterProfileCopy::LoadReport report =
        profiles.load(programFile(QStringLiteral("\\files\\printers.fil")));
    // The problem text is escaped because the message is RTF, where backslashes and braces would
    // act as markup.
    if (report.state != PrinterProfileCopy::LoadState::Read)
        showMessage(resText(3923) + rtfEscape(report.problem), QStringLiteral("OO"), QString(), QString(),
                    resText(2580), 0, QStringLiteral("0"), 3);
    else if (!report.renumbered.isEmpty())
        showMessage(resText(3924) + rtfEscape(report.renumbered.join(QStringLiteral(", "))),
                    QStringLiteral("OO"), QString(), QString(), resText(2580), 0, QStringLiteral("0"), 1);
    {
        // Adding the first item to an empty combo box selects it and emits a signal. Blocking
        // keeps handlers from running before the ids are set.
        const QSignalBlocker b(cmbPrinter);
        cmbPrinter->clear();
        QStringList names;
        for (const PrinterProfile& p : profiles.profiles())
            names << p.name;
        names.sort(Qt::CaseInsensitive);
        for (const QString& n : names)
            cmbPrinter->addItem(n);
        setProfileIds();
        cmbPrinter->setCurrentIndex(-1);
    }
    // A negative index tells switchProfile that no profile is being left, so it asks nothing about
    // saving.
    shownProfileIndex = -1;
    const int entry = profileEntryOf(printMapStyle.profileId);
    if (entry >= 0 && profiles.indexOfId(printMapStyle.profileId)) {
        cmbPrinter->setCurrentIndex(entry);
        switchProfile(entry);
    }
}

// Has to run after the list is filled or an entry is added, as switching, storing and searching go
// by these ids. Entries are matched to profiles by name.
void frmOption::setProfileIds()
{
    for (int i = 0; i < cmbPrinter->count(); ++i)
        if (const auto p = profiles.indexOfName(cmbPrinter->itemText(i)))
            cmbPrinter->setItemData(i, int(profiles.profiles()[size_t(*p)].style.profileId));
}

void frmOption::showPrintStyle()
{
    refreshColorSamples();
    showFontSample(1);
    // This copy is the baseline for askSaveProfileChanges. Calling this method therefore also
    // marks the present print style as unchanged.
    shownProfile = printMapStyle;
    {
        const QSignalBlocker b(slrGeoN[1]);
        // The slider counts tenths: a spacing of 1.5 becomes 15, and 0.25 becomes 2, because
        // halves go to the even number.
        slrGeoN[1]->setValue(int(roundHalfEven(double(printMapStyle.labelSpacing) * 10.0)));
    }
    txtE[0]->setText(optionsNumberText(printMapStyle.stretchFactor));
    txtE[1]->setText(optionsNumberText(printMapStyle.lineWidth));
    txtE[2]->setText(optionsNumberText(printMapStyle.circleSize));
}

// True only if the style differs from the baseline and the user gave answer 0. The caller does the
// storing.
bool frmOption::askSaveProfileChanges()
{
    if (sameEditedStyle(printMapStyle, shownProfile))
        return false;
    const QString name = shownProfileIndex >= 0 && shownProfileIndex < cmbPrinter->count()
                             ? trimBlanks(cmbPrinter->itemText(shownProfileIndex))
                             : QString();
    const int answer = showMessage(printerChangesQuestionText(name), resText(1328),
                                   QStringLiteral("AA"), QString(), resText(2779), 1, QStringLiteral("1"), 0);
    return answer == 0;
}

// The edited style has to be stored before printMapStyle is overwritten with the new profile. An
// entry outside the list loads nothing, and the present style is shown again.
void frmOption::switchProfile(int entry)
{
    // The index must still point at the entry being left, so code that changes the list makes it
    // negative first.
    if (shownProfileIndex >= 0 && shownProfileIndex < cmbPrinter->count() && askSaveProfileChanges())
        profiles.storeStyle(cmbPrinter->itemData(shownProfileIndex).toInt(), printMapStyle);
    if (entry >= 0 && entry < cmbPrinter->count()) {
        if (const auto p = profiles.indexOfId(cmbPrinter->itemData(entry).toInt()))
            printMapStyle = profiles.profiles()[size_t(*p)].style;
    }
    shownProfileIndex = entry;
    showPrintStyle();
}

// Asks until the name is accepted, the user gives up or the name comes out empty. The profile is
// renamed first and the list entry after it; the id does not change.
void frmOption::renameProfile()
{
    const std::optional<int> self = profiles.indexOfId(printMapStyle.profileId);
    if (!self)
        return;
    const QString present = profiles.profiles()[size_t(*self)].name;
    for (;;) {
        const std::optional<QString> typed = userInteraction().inputBox(resText(2770), resText(2771), present);
        if (!typed || PrinterProfileCopy::storedName(*typed).isEmpty())
            return;
        const auto result = profiles.rename(printMapStyle.profileId, *typed);
        if (result == PrinterProfileCopy::NameResult::Done) {
            const int entry = cmbPrinter->currentIndex();
            if (entry >= 0)
                cmbPrinter->setItemText(entry, PrinterProfileCopy::storedName(*typed));
            showPrintStyle();
            return;
        }
        if (result != PrinterProfileCopy::NameResult::Taken)
            return;
        const int answer = userInteraction().messageBox(resText(2772), MsgBox::OkCancel, resText(2771));
        if (answer != int(MsgBoxResult::Ok))
            return;
    }
}

void frmOption::deleteProfile()
{
    const QString name = trimBlanks(cmbPrinter->currentText());
    const int answer = showMessage(printerDeleteQuestionText(name), resText(1085), resText(1323),
                                   QString(), resText(2775), 1, QStringLiteral("1"), 2);
    if (answer != 0)
        return;
    // The last profile is never deleted, so there is still one to switch to.
    if (profiles.count() < 2) {
        showMessage(resText(2776), resText(1324), QString(), QString(), resText(2775), 0, QStringLiteral("0"), 3);
        return;
    }
    profiles.remove(printMapStyle.profileId);
    {
        const QSignalBlocker b(cmbPrinter);
        const int entry = cmbPrinter->currentIndex();
        if (entry >= 0)
            cmbPrinter->removeItem(entry);
        setProfileIds();
        cmbPrinter->setCurrentIndex(-1);
    }
    // Negative, so that switchProfile does not offer to save the edits of the deleted profile
    // under the entry that has moved into its place.
    shownProfileIndex = -2;
    if (cmbPrinter->count() > 0) {
        cmbPrinter->setCurrentIndex(0);
        switchProfile(0);
    }
    showPrintStyle();
}

// Saves a copy of the present print style under a new name, or over an existing profile if the
// user agrees. Open edits to the selected profile are offered for saving first.
void frmOption::createProfile()
{
    const int selected = cmbPrinter->currentIndex();
    if (selected >= 0 && askSaveProfileChanges())
        profiles.storeStyle(cmbPrinter->itemData(selected).toInt(), printMapStyle);
    QString proposal;
    if (const auto p = profiles.indexOfId(printMapStyle.profileId))
        proposal = profiles.profiles()[size_t(*p)].name;
    for (;;) {
        const std::optional<QString> typed = userInteraction().inputBox(resText(2770), resText(2771), proposal);
        if (!typed || PrinterProfileCopy::storedName(*typed).isEmpty())
            return;
        // If the user declines to replace a profile, the next question starts with the name just
        // typed.
        proposal = *typed;
        if (const auto existing = profiles.indexOfName(*typed)) {
            const QString cut = PrinterProfileCopy::storedName(*typed);
            const int answer = showMessage(printerReplaceQuestionText(cut), resText(1319),
                                           QStringLiteral("AA"), QString(), resText(2779), 1, QStringLiteral("1"), 2);
            if (answer == 0) {
                profiles.storeStyle(profiles.profiles()[size_t(*existing)].style.profileId, printMapStyle);
                showPrintStyle();
                return;
            }
            continue;
        }
        int id = 0;
        cmbPrinter->setEnabled(false);
        if (profiles.create(*typed, printMapStyle, &id) != PrinterProfileCopy::NameResult::Done) {
            cmbPrinter->setEnabled(true);
            return;
        }
        int entry = -1;
        {
            const QSignalBlocker b(cmbPrinter);
            const QString name = PrinterProfileCopy::storedName(*typed);
            // The list stays sorted: the new name goes to its place.
            entry = 0;
            // With Alpha and Delta in the list, Beta stops at entry 1, before Delta. Case does not
            // matter, as in the sort on loading.
            while (entry < cmbPrinter->count() && cmbPrinter->itemText(entry).compare(name, Qt::CaseInsensitive) < 0)
                ++entry;
            cmbPrinter->insertItem(entry, name);
            setProfileIds();
            cmbPrinter->setCurrentIndex(entry);
        }
        // Edits were dealt with at the start, so no second question is wanted. The switch then
        // reads the new profile back, id included, into printMapStyle.
        shownProfileIndex = -1;
        switchProfile(entry);
        cmbPrinter->setEnabled(true);
        showPrintStyle();
        return;
    }
}

}  // namespace crv
