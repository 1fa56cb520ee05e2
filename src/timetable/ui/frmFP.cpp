// The leg wizard's window: its parts built at their places in the design,
// the captions in the program's language, the layout of the extended panel
// and of the row below it, the handlers of its buttons and options, the load
// on the timetable's current leg, and running it modally.
#include "timetable/ui/frmFP.h"
#include "core/program_wide.h"

#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/timetable_state.h"
#include "core/twips.h"
#include "core/ui/title_bar.h"
#include "core/ui/tab_order.h"
#include "core/vb_numbers.h"
#include "timetable/leg_fields.h"
#include "timetable/ui/leg_wizard_texts.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace crv {

// Returned by reference, so what a caller sets here goes into the shared record itself and not
// into a copy.
LegWizardHooks& legWizardHooks()
{
    return programWideRecord<LegWizardHooks>();
}

namespace {

// Takes pixels relative to the parent widget. Only the window's own size starts from twips, so
// twips must be converted before they get here.
void legWizPlace(QWidget* w, int x, int y, int width, int height)
{
    w->setGeometry(x, y, width, height);
}

// Captions written for a wrapping label: a hyphen and a blank break the line.
QString legWizBroken(const QString& text)
{
    QString s = text;
    // The blank is swallowed with the break: "river- and" becomes "river-" over "and". A hyphen
    // inside a word has no blank after it and stays as it is.
    s.replace(QStringLiteral("- "), QStringLiteral("-\n"));
    return s;
}

// A long caption of a check box in two lines, broken at the blank nearest
// its middle (a check box does not wrap its text itself).
QString legWizTwoLines(const QString& text)
{
    const QString s = legWizBroken(text);
    // A caption that already got its break at a hyphen, or one under 20 characters, is left alone,
    // so no third line arises here.
    if (s.contains(QLatin1Char('\n')) || s.size() < 20)
        return s;
    const int middle = int(s.size()) / 2;
    int best = -1;
    // The strict comparison keeps the left one of two equally near blanks. "Use trip speed for
    // this leg" has 27 characters, so middle is 13; the blank at 14 is nearest and the lines
    // become "Use trip speed" and "for this leg".
    for (int i = 0; i < s.size(); ++i)
        if (s[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
            best = i;
    // One long word without a blank cannot be broken and keeps its single line.
    if (best < 0)
        return s;
    QString out = s;
    out[best] = QLatin1Char('\n');
    return out;
}

// Digits only, typed or pasted.
class LegWizDigitsValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Empty text passes, since the loop then finds nothing to refuse, so a field can be cleared.
    // Text is either taken or refused outright; there is no intermediate state.
    State validate(QString& input, int&) const override
    {
        for (const QChar c : input)
            if (!c.isDigit())
                return Invalid;
        return Acceptable;
    }
};

// Digits and one decimal separator (either separator is typed as the
// locale's own), with one minus sign anywhere when `minus`.
class LegWizNumberValidator : public QValidator {
public:
    LegWizNumberValidator(bool minus, QObject* parent) : QValidator(parent), minus_(minus) {}
    // Works on the text in place, so the user sees the separator change as it is typed. An empty
    // field, a lone minus or a lone separator is accepted as well, so whoever reads the field must
    // cope with text that is no number yet.
    State validate(QString& input, int&) const override
    {
        const QChar sep = localeDecimalSep();
        const QChar alt = localeAltDecimalSep();
        // Must come before the counting: with both separators turned into one, "1.5,2" counts two
        // of them and is refused.
        input.replace(alt, sep);
        int seps = 0, minuses = 0;
        for (const QChar c : input) {
            if (c == sep)
                ++seps;
            else if (c == QLatin1Char('-') && minus_)
                ++minuses;
            else if (!c.isDigit())
                return Invalid;
        }
        return seps <= 1 && minuses <= 1 ? Acceptable : Invalid;
    }

private:
    // True for the time shifts, which may be negative; false for distance, speed and the panel's
    // fields, where a minus then fails the digit test.
    bool minus_;
};

// The window's font, Arial of 8 points; bold where asked.
QFont legWizFont(bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8);
    if (bold)
        f.setBold(true);
    return f;
}

// One of the design's labels, shown at its place in `parent`.
QLabel* legWizShow(QLabel* l, QWidget* parent, int x, int y, int w, int h)
{
    l->setParent(parent);
    legWizPlace(l, x, y, w, h);
    // Needed because these labels were hidden when they were made, and moving a widget to another
    // parent hides it too.
    l->show();
    return l;
}

QLabel* legWizLabel(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    legWizPlace(l, x, y, w, h);
    return l;
}

}  // namespace

// ---------------------------------------------------------------- building

frmFP::frmFP(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFP"));
    setModal(true);
    // Reads the object name set above. The destructor unregisters under the same name written out,
    // so the two must stay equal.
    registerProgramObject(objectName(), this);
    // Both widths must be known before the window is built: the panel, the trip choices and the
    // separator lines are placed from them. At 15 twips to the pixel they would be 596 and 1170 -
    // 390 = 780 pixels.
    normalWidth_ = twipsToPixels(8940);
    extendedWidth_ = twipsToPixels(11700);
    buildWindow();
    // Connected before the load, so a text that changes while the leg is being filled in already
    // runs checkLegInput. load() makes state_ before it touches any field for that reason.
    connectHandlers();
    load();
    keepTabOrderAsShown(this);
}

frmFP::~frmFP()
{
    unregisterProgramObject(QStringLiteral("frmFP"), this);
}

// The order matters: the label arrays must be filled before the parts, which fetch their labels
// from them by index, and enrolEntries comes last because it needs the pointer of each entry
// field. The window's font is set first and passes on to children that set none of their own.
void frmFP::buildWindow()
{
    setFont(legWizFont(false));
    setFixedSize(normalWidth_, twipsToPixels(6600));
    // The design's labels are made at once; each part places its own.
    for (size_t i = 0; i < label1_.size(); ++i) {
        label1_[i] = new QLabel(this);
        label1_[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        // Stays hidden until a part places it through label1(), so an index that no part uses
        // never shows up in the window's corner.
        label1_[i]->hide();
    }
    for (size_t i = 0; i < label2_.size(); ++i) {
        label2_[i] = new QLabel(this);
        label2_[i]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        label2_[i]->hide();
    }
    buildPortRows();
    fraA = buildDateFrame(false);
    fraE = buildDateFrame(true);
    buildDistanceAndMode();
    buildOptionsAndHint();
    buildResultFrame();
    buildExtendedPanel();
    buildBottomRow();
    enrolEntries();
}

// Moves the ready-made label into the given parent, with x and y counted from there; label1(9,
// fraERG, ...) takes it out of the window and into the result frame. The label is returned so that
// font or alignment can be set in the same statement. The index is not checked.
QLabel* frmFP::label1(int i, QWidget* parent, int x, int y, int w, int h)
{
    return legWizShow(label1_[size_t(i)], parent, x, y, w, h);
}

QLabel* frmFP::label2(int i, QWidget* parent, int x, int y, int w, int h)
{
    return legWizShow(label2_[size_t(i)], parent, x, y, w, h);
}

// The window becomes the field's event filter here, but the filter can only tell which field it
// has once enrolEntries has entered it in entries_. A new field therefore needs both: this
// function and an array that is enrolled.
QLineEdit* frmFP::newEntry(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    legWizPlace(e, x, y, w, h);
    e->installEventFilter(this);
    return e;
}

// The two ports with their time shifts, the arrival at the departure port.
void frmFP::buildPortRows()
{
    const QFont bold = legWizFont(true);
    label1(13, this, 300, 3, 76, 14)->setAlignment(Qt::AlignCenter);
    label1(0, this, 8, 21, 38, 18);
    label1(1, this, 8, 45, 38, 18);
    // i is the index in lblD and z the one in txtZ and cmdTS: 0 gives the upper row with z = 0,
    // and 5 gives the row at y = 44 with z = 1.
    for (int i : {0, 5}) {
        const int y = i == 0 ? 20 : 44;
        lblD[size_t(i)] = legWizLabel(this, QStringLiteral("lblD(%1)").arg(i), 48, y, 248, 20);
        // A label does not paint its own background unless told to; without this the white text
        // would stand on the dialog's plain colour.
        lblD[size_t(i)]->setAutoFillBackground(true);
        QPalette p = lblD[size_t(i)]->palette();
        p.setColor(QPalette::Window, i == 0 ? QColor(0, 0, 128) : QColor(128, 0, 0));
        p.setColor(QPalette::WindowText, Qt::white);
        // The label draws with Window and WindowText, a line edit with Base and Text. Setting both
        // pairs lets the same palette serve the time shift field beside it.
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        p.setColor(QPalette::Text, Qt::white);
        lblD[size_t(i)]->setPalette(p);
        lblD[size_t(i)]->setFont(bold);
        lblD[size_t(i)]->setIndent(4);
        const int z = i == 0 ? 0 : 1;
        txtZ[size_t(z)] = newEntry(this, QStringLiteral("txtZ(%1)").arg(z), 300, y, 50, 20);
        txtZ[size_t(z)]->setAlignment(Qt::AlignCenter);
        txtZ[size_t(z)]->setFont(bold);
        txtZ[size_t(z)]->setValidator(new LegWizNumberValidator(true, txtZ[size_t(z)]));
        txtZ[size_t(z)]->setPalette(p);   // white on the port's colour
        cmdTS[size_t(z)] = new QPushButton(QStringLiteral("DB"), this);
        cmdTS[size_t(z)]->setObjectName(QStringLiteral("cmdTS(%1)").arg(z));
        legWizPlace(cmdTS[size_t(z)], 352, y, 24, 20);
        // Tab reaches it; a click leaves the keyboard where it is.
        cmdTS[size_t(z)]->setFocusPolicy(Qt::TabFocus);
    }
    label1(5, this, 384, 3, 126, 14);
    label1(4, this, 510, 3, 78, 14)->setAlignment(Qt::AlignRight);
    lblD[2] = legWizLabel(this, QStringLiteral("lblD(2)"), 384, 18, 204, 18);
    label1(12, this, 384, 38, 204, 14);
    lblD[4] = legWizLabel(this, QStringLiteral("lblD(4)"), 384, 52, 204, 18);
    for (int i : {2, 4}) {
        lblD[size_t(i)]->setFrameShape(QFrame::Panel);
        lblD[size_t(i)]->setFrameShadow(QFrame::Sunken);
        lblD[size_t(i)]->setIndent(3);
    }
    // These two indexes have no widget, so code that walks through lblD must test for null.
    lblD[1] = lblD[3] = nullptr;

    lblIDL = legWizLabel(this, QStringLiteral("lblIDL"), 8, 71, 580, 26);
    {
        QPalette p = lblIDL->palette();
        p.setColor(QPalette::WindowText, QColor(192, 0, 0));
        lblIDL->setPalette(p);
        lblIDL->setWordWrap(true);
        lblIDL->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Hidden from the start, since a child made before the window is shown would otherwise
        // appear with it.
        lblIDL->hide();
    }
}

// The departure's or the arrival's frame: the date, the time, the wait,
// LT or UT and the calendar.
QGroupBox* frmFP::buildDateFrame(bool arrival)
{
    const QFont base = legWizFont(false);
    const QFont bold = legWizFont(true);
    auto* f = new QGroupBox(this);
    f->setObjectName(arrival ? QStringLiteral("fraE") : QStringLiteral("fraA"));
    // A group box passes its font on to its children, so the labels, entries, options and the
    // button set the base font themselves. The three separators do not and stay bold.
    f->setFont(bold);
    legWizPlace(f, arrival ? 298 : 8, 100, arrival ? 290 : 282, 88);
    // References to the arrays of one side let the same code build both frames; the index of a
    // field means the same in txtA and txtE.
    std::array<QLineEdit*, 7>& t = arrival ? txtE : txtA;
    const QString name = arrival ? QStringLiteral("txtE(%1)") : QStringLiteral("txtA(%1)");
    label2(arrival ? 3 : 7, f, 8, 16, 84, 14)->setFont(base);
    label2(arrival ? 2 : 8, f, 96, 16, 92, 14)->setFont(base);
    label2(arrival ? 0 : 1, f, 192, 16, 50, 14)->setFont(base);
    label2(arrival ? 16 : 5, f, 8, 62, 118, 14)->setFont(base);
    // The fields stand in pairs, 0 with 1, 2 with 3 and 5 with 6, while field 4 stands alone and
    // is wider. Each pair leaves a gap of 8 pixels for its separator: field 0 ends at 8 + 26 = 34
    // and field 1 begins at 42.
    const int xs[7] = {8, 42, 96, 130, 192, 128, 162};
    const int ys[7] = {32, 32, 32, 32, 32, 60, 60};
    for (int i = 0; i < 7; ++i) {
        t[size_t(i)] = newEntry(f, name.arg(i), xs[i], ys[i], i == 4 ? 42 : 26, 20);
        // The loop index is cast to LegDateField, so the order of the positions above must follow
        // the order of that enumeration, or a field gets another one's limit.
        t[size_t(i)]->setMaxLength(legFieldLimit(LegDateField(i)));
        t[size_t(i)]->setAlignment(Qt::AlignCenter);
        t[size_t(i)]->setFont(base);
        t[size_t(i)]->setValidator(new LegWizDigitsValidator(t[size_t(i)]));
    }
    // Each pair holds the number in the Label3 name and the x position. The numbers differ between
    // the frames (0, 1, 2 at the departure, 4, 5, 3 at the arrival), so that no name occurs twice.
    const int sepIndex[3][2] = {{arrival ? 4 : 0, 34}, {arrival ? 5 : 1, 122}, {arrival ? 3 : 2, 154}};
    const QString sepText[3] = {QStringLiteral(" . "), QStringLiteral(" : "), QStringLiteral(" : ")};
    for (int s = 0; s < 3; ++s) {
        auto* l = legWizLabel(f, QStringLiteral("Label3(%1)").arg(sepIndex[s][0]), sepIndex[s][1], s == 2 ? 62 : 34,
                              8, 16);
        l->setText(sepText[s].trimmed());
        l->setAlignment(Qt::AlignCenter);
    }
    std::array<QRadioButton*, 2>& o = arrival ? optE : optA;
    for (int i = 0; i < 2; ++i) {
        // Radio buttons exclude each other within one parent. With the frame as parent, the LT/UT
        // choice of the departure is independent of the arrival's and of the mode's.
        o[size_t(i)] = new QRadioButton(i == 0 ? QStringLiteral("LT") : QStringLiteral("UT"), f);
        o[size_t(i)]->setObjectName((arrival ? QStringLiteral("optE(%1)") : QStringLiteral("optA(%1)")).arg(i));
        o[size_t(i)]->setToolTip(i == 0 ? QStringLiteral("Local Time") : QStringLiteral("Universal Time"));
        o[size_t(i)]->setFont(base);
        legWizPlace(o[size_t(i)], 196 + 44 * i, 60, 42, 20);
    }
    const int k = arrival ? 1 : 0;
    cmdKal[size_t(k)] = new QPushButton(f);
    cmdKal[size_t(k)]->setObjectName(QStringLiteral("cmdKal(%1)").arg(k));
    cmdKal[size_t(k)]->setFont(base);
    legWizPlace(cmdKal[size_t(k)], 240, 31, arrival ? 42 : 36, 22);
    return f;
}

// Distance and speed, and the mode the leg is computed in.
void frmFP::buildDistanceAndMode()
{
    fraDG = new QGroupBox(this);
    fraDG->setObjectName(QStringLiteral("fraDG"));
    legWizPlace(fraDG, 8, 192, 156, 80);
    label2(6, fraDG, 8, 12, 64, 20);
    txtD[0] = newEntry(fraDG, QStringLiteral("txtD(0)"), 72, 12, 54, 20);
    // The units are set here and not in setCaptions because they are the same in each language.
    label2(9, fraDG, 130, 12, 24, 20)->setText(QStringLiteral("sm"));
    label2(10, fraDG, 8, 36, 62, 42)->setWordWrap(true);
    txtD[1] = newEntry(fraDG, QStringLiteral("txtD(1)"), 72, 44, 54, 20);
    label2(11, fraDG, 130, 44, 24, 20)->setText(QStringLiteral("kn"));
    for (QLineEdit* e : txtD) {
        e->setMaxLength(7);
        e->setAlignment(Qt::AlignRight);
        // Without a minus, so a negative distance or speed cannot be entered. The seven characters
        // allowed above include the separator.
        e->setValidator(new LegWizNumberValidator(false, e));
    }
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    legWizPlace(Frame2, 168, 192, 122, 80);
    for (int i = 0; i < 2; ++i) {
        optB[size_t(i)] = new QRadioButton(Frame2);
        optB[size_t(i)]->setObjectName(QStringLiteral("optB(%1)").arg(i));
        legWizPlace(optB[size_t(i)], 4, 8 + 36 * i, 116, 32);
    }
    chkSpeed = new QCheckBox(this);
    chkSpeed->setObjectName(QStringLiteral("chkSpeed"));
    legWizPlace(chkSpeed, 10, 274, 280, 30);
}

// The options of the port and the hint.
void frmFP::buildOptionsAndHint()
{
    const QFont base = legWizFont(false);
    const QFont bold = legWizFont(true);
    fraOpt = new QGroupBox(this);
    fraOpt->setObjectName(QStringLiteral("fraOpt"));
    fraOpt->setFont(bold);
    legWizPlace(fraOpt, 8, 318, 282, 50);
    for (int i = 0; i < 2; ++i) {
        chkOpt[size_t(i)] = new QCheckBox(fraOpt);
        chkOpt[size_t(i)]->setObjectName(QStringLiteral("chkOpt(%1)").arg(i));
        chkOpt[size_t(i)]->setFont(base);
        legWizPlace(chkOpt[size_t(i)], 10 + 136 * i, 22, 130, 20);
    }
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(bold);
    legWizPlace(Frame1, 298, 326, 290, 44);
    // Height 28 is the design's value only; fitHintBox enlarges the label and its frame once the
    // language is known.
    lblH = legWizLabel(Frame1, QStringLiteral("lblH"), 8, 14, 276, 28);
    lblH->setWordWrap(true);
    lblH->setFont(base);
    {
        QPalette p = lblH->palette();
        p.setColor(QPalette::WindowText, QColor(192, 0, 0));
        lblH->setPalette(p);
    }
}

// The result of the computation.
void frmFP::buildResultFrame()
{
    const QFont base = legWizFont(false);
    const QFont bold = legWizFont(true);
    fraERG = new QGroupBox(this);
    fraERG->setObjectName(QStringLiteral("fraERG"));
    fraERG->setFont(bold);
    legWizPlace(fraERG, 298, 192, 290, 130);
    for (size_t i = 0; i < lblE.size(); ++i) {
        // Made with a dummy rectangle; the lines below give each label its real place.
        lblE[i] = legWizLabel(fraERG, QStringLiteral("lblE(%1)").arg(i), 0, 0, 10, 10);
        lblE[i]->setFont(i == 9 ? bold : base);
    }
    label1(9, fraERG, 8, 16, 100, 16)->setFont(base);
    legWizPlace(lblE[0], 110, 16, 176, 16);
    label1(8, fraERG, 8, 34, 100, 16)->setFont(base);
    label2(12, fraERG, 110, 34, 44, 16)->setFont(base);
    legWizPlace(lblE[1], 154, 34, 22, 16);
    label2(14, fraERG, 176, 34, 48, 16)->setFont(base);
    legWizPlace(lblE[2], 224, 34, 20, 16);
    label2(15, fraERG, 110, 50, 48, 16)->setFont(base);
    legWizPlace(lblE[3], 158, 50, 22, 16);
    label2(13, fraERG, 8, 66, 100, 16)->setFont(base);
    legWizPlace(lblE[4], 110, 66, 176, 16);
    label1(7, fraERG, 8, 82, 100, 16)->setFont(base);
    legWizPlace(lblE[6], 110, 82, 176, 16);
    label1(3, fraERG, 8, 98, 100, 16)->setFont(base);
    legWizPlace(lblE[8], 110, 98, 176, 16);
    label1(2, fraERG, 8, 112, 140, 16)->setFont(base);
    legWizPlace(lblE[9], 150, 112, 80, 16);
    label2(4, fraERG, 232, 112, 30, 16)->setText(QStringLiteral("kn"));
    label2_[4]->setFont(base);
    // Indexes 5 and 7 get no place in the frame and would otherwise show at their dummy rectangle
    // in its corner.
    lblE[5]->hide();
    lblE[7]->hide();
}

// The extended panel of the river and sea parts, and the two choices for
// the trip below it.
void frmFP::buildExtendedPanel()
{
    const QFont bold = legWizFont(true);
    fraErw = new QGroupBox(this);
    fraErw->setObjectName(QStringLiteral("fraErw"));
    // Lies to the right of the normal width, so it can only be seen when the window is widened as
    // well as the panel shown. With widths of 596 and 780 the frame is 174 wide, just what a row
    // needs: the field at 122 plus its 52.
    legWizPlace(fraErw, normalWidth_ + 2, 4, extendedWidth_ - normalWidth_ - 10, 300);
    chkRev = new QCheckBox(fraErw);
    chkRev->setObjectName(QStringLiteral("chkRev"));
    chkRev->setFont(bold);
    legWizPlace(chkRev, 8, 4, 170, 30);
    // Indexed like txtSng, while the label colours below are indexed like lblErw. The two must
    // match the pairs that layoutExtendedPanel puts in one row: label 8 stands beside field 5 and
    // so takes colours[5].
    const QColor colours[8] = {QColor(0, 128, 0),   QColor(0, 128, 0),   QColor(0, 0, 255),  QColor(0, 0, 255),
                               QColor(160, 87, 71), QColor(0, 128, 0),   QColor(0, 0, 255), QColor(168, 118, 62)};
    // Each label in the colour of its part: river, sea, whole leg, fuel.
    const QColor labelColours[11] = {colours[0], colours[1], colours[2], colours[3], colours[4],   colours[0],
                                     colours[2], colours[4], colours[5], colours[6], colours[7]};
    for (size_t i = 0; i < lblErw.size(); ++i) {
        lblErw[i] = legWizLabel(fraErw, QStringLiteral("lblErw(%1)").arg(i), 0, 0, 10, 10);
        lblErw[i]->setWordWrap(true);
        QPalette p = lblErw[i]->palette();
        p.setColor(QPalette::Active, QPalette::WindowText, labelColours[i]);
        p.setColor(QPalette::Inactive, QPalette::WindowText, labelColours[i]);
        lblErw[i]->setPalette(p);   // greyed while disabled
    }
    for (size_t i = 0; i < txtSng.size(); ++i) {
        txtSng[i] = newEntry(fraErw, QStringLiteral("txtSng(%1)").arg(i), 0, 0, 10, 10);
        txtSng[i]->setAlignment(Qt::AlignRight);
        txtSng[i]->setEnabled(false);
        QPalette p = txtSng[i]->palette();
        p.setColor(QPalette::Text, colours[i]);
        // Unlike the labels, the fields keep their part's colour while disabled, so a value shown
        // there stays readable.
        p.setColor(QPalette::Disabled, QPalette::Text, colours[i]);
        txtSng[i]->setPalette(p);
        txtSng[i]->setValidator(new LegWizNumberValidator(false, txtSng[i]));
    }
    // These three are the headings. They get a fixed height of 16 in the layout, so they must not
    // wrap.
    for (int label : {5, 6, 7}) {
        lblErw[size_t(label)]->setFont(bold);
        lblErw[size_t(label)]->setWordWrap(false);
    }
    cmdChangeConsumption = new QPushButton(fraErw);
    cmdChangeConsumption->setObjectName(QStringLiteral("cmdChangeConsumption"));
    for (QLabel* l : lblErw)
        l->setEnabled(false);
    cmdChangeConsumption->setEnabled(false);
    fraErw->hide();

    // Child of the window and not of the panel, so hiding the panel does not hide it. The place
    // given here is provisional; layoutExtendedPanel sets the final one below the panel.
    chkSpeedUeber = new QCheckBox(this);
    chkSpeedUeber->setObjectName(QStringLiteral("chkSpeedUeber"));
    legWizPlace(chkSpeedUeber, normalWidth_ + 8, 314, extendedWidth_ - normalWidth_ - 16, 30);
    chkSpeedRev = new QCheckBox(this);
    chkSpeedRev->setObjectName(QStringLiteral("chkSpeedRev"));
    legWizPlace(chkSpeedRev, normalWidth_ + 8, 344, extendedWidth_ - normalWidth_ - 16, 30);
    chkSpeedUeber->setChecked(true);
    chkSpeedRev->setChecked(false);
    chkSpeedRev->setEnabled(false);
}

// The separator line, the counter, the buttons and the blink timer.
void frmFP::buildBottomRow()
{
    const QFont bold = legWizFont(true);
    for (int i = 0; i < 2; ++i) {
        auto* line = new QFrame(this);
        line->setObjectName(i == 0 ? QStringLiteral("Line1") : QStringLiteral("Line4"));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(i == 0 ? QFrame::Sunken : QFrame::Raised);
        // The first line's y must equal separatorY, because shiftBottomRow finds the bottom row by
        // that value. The lines run to the extended width, so they need no change when the panel
        // opens.
        legWizPlace(line, 4, 376 + i, extendedWidth_ - 8, 2);
    }
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1(8)"));
    Picture1->setAutoFillBackground(true);
    legWizPlace(Picture1, 8, 392, 56, 26);
    for (int i = 0; i < 2; ++i) {
        // The left label is right-aligned and the right one left-aligned, so the two texts meet in
        // the middle and read as one, such as "3/12".
        lblP[size_t(i)] = legWizLabel(Picture1, QStringLiteral("lblP(%1)").arg(i), i == 0 ? 2 : 30, 4, i == 0 ? 28 : 24, 18);
        lblP[size_t(i)]->setAlignment(i == 0 ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
        lblP[size_t(i)]->setFont(bold);
        QPalette p = lblP[size_t(i)]->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        lblP[size_t(i)]->setPalette(p);
        lblP[size_t(i)]->installEventFilter(this);
    }
    {
        QPalette p = Picture1->palette();
        p.setColor(QPalette::Window, Qt::black);
        Picture1->setPalette(p);
    }
    // Takes the member pointer by reference and fills it, so the calls below need only name, x and
    // width; y and height are common to the whole row.
    const auto button = [&](QPushButton*& b, const char* name, int x, int w) {
        b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        legWizPlace(b, x, 392, w, 26);
    };
    button(cmdB, "cmdB", 72, 84);
    button(cmdErw, "cmdErw", 160, 80);
    button(cmdZ, "cmdZ", 244, 80);
    button(cmdW, "cmdW", 328, 80);
    button(cmdF, "cmdF", 412, 84);
    button(cmdA, "cmdA", 500, 88);
    // QDialog clicks the default button on an Enter that reaches it while no other button has the
    // focus, so Enter calculates.
    cmdB->setDefault(true);
    cmdB->setFont(bold);
    cmdErw->setEnabled(false);
    cmdZ->setEnabled(false);
    cmdW->setEnabled(false);

    // Only created here. load() starts it at its very end, so it never ticks in a window without
    // legs.
    tmrBlinkHint = new QTimer(this);
    tmrBlinkHint->setObjectName(QStringLiteral("tmrBlinkHint"));
    tmrBlinkHint->setInterval(800);
}

// The entry fields whose keys and exit checks the window handles, and the
// tab order.
void frmFP::enrolEntries()
{
    // Written for any array, since the groups differ in length. The position in the array becomes
    // the stored index, so txtE[3] is entered as Arrival, 3; entry() goes the other way, from
    // group and index to the field.
    const auto enrol = [&](const auto& fields, LegEntryGroup g) {
        for (size_t i = 0; i < fields.size(); ++i)
            entries_[fields[i]] = EntryId{g, int(i)};
    };
    enrol(txtA, LegEntryGroup::Departure);
    enrol(txtE, LegEntryGroup::Arrival);
    enrol(txtD, LegEntryGroup::DistanceSpeed);
    enrol(txtZ, LegEntryGroup::TimeShift);
    enrol(txtSng, LegEntryGroup::Panel);
}

// Needs all widgets built. The two layout calls at the end measure the texts, so each caption must
// be set before them. The title set here is replaced by load() when there is a leg.
void frmFP::setCaptions()
{
    // A tip of 0 means that the label gets no tooltip.
    const auto set1 = [&](int i, int id, int tip = 0) {
        label1_[size_t(i)]->setText(resText(id));
        if (tip)
            label1_[size_t(i)]->setToolTip(resText(tip));
    };
    // Takes a list because the departure and the arrival frame share their captions: {7, 3} gives
    // one text to a label in each.
    const auto set2 = [&](std::initializer_list<int> idx, int id) {
        for (int i : idx)
            label2_[size_t(i)]->setText(resText(id));
    };
    setWindowTitle(resText(2100));
    set1(0, 2101);
    set1(1, 2103);
    set1(13, 2121, 2122);
    for (QPushButton* b : cmdTS)
        b->setToolTip(resText(2124));
    set1(5, 2111, 2112);
    set1(4, 2109, 2110);
    set1(12, 2119, 2120);
    fraA->setTitle(resText(2125));
    fraE->setTitle(resText(2127));
    set2({7, 3}, 2137);
    set2({8, 2}, 2135);
    set2({1, 0}, 2133);
    set2({5, 16}, 2139);
    for (QPushButton* b : cmdKal) {
        b->setText(resText(2153));
        b->setToolTip(resText(1383));
    }
    set2({6}, 2141);
    set2({10}, 2143);
    chkSpeed->setText(legWizTwoLines(resText(2123)));
    fraOpt->setTitle(resText(1640));
    chkOpt[0]->setText(resText(2155));
    chkOpt[1]->setText(resText(2156));
    Frame1->setTitle(resText(2131));
    optB[0]->setText(legWizTwoLines(resText(2160)));
    optB[1]->setText(legWizTwoLines(resText(2162)));
    fraERG->setTitle(resText(2129));
    set1(9, 2117);
    set1(8, 2115);
    set2({12}, 2145);
    set2({14}, 2149);
    set2({15}, 2151);
    set2({13}, 2147);
    set1(7, 2113);
    set1(3, 2107);
    set1(2, 2144);
    cmdB->setText(resText(1322));
    cmdErw->setText(resText(1334));
    cmdZ->setText(resText(1327));
    cmdW->setText(resText(1326));
    cmdF->setText(resText(1325));
    cmdA->setText(resText(1323));
    chkRev->setText(legWizTwoLines(resText(2159)));
    lblErw[5]->setText(resText(2169));
    lblErw[6]->setText(resText(2170));
    lblErw[7]->setText(resText(2171));
    lblErw[0]->setText(resText(2166));
    lblErw[2]->setText(resText(2166));
    lblErw[1]->setText(resText(2165));
    lblErw[3]->setText(resText(2167));
    lblErw[4]->setText(resText(2168));
    // Plain labels wrap by themselves, so only the break after a hyphen is put in by hand.
    for (int i : {8, 9, 10})
        lblErw[size_t(i)]->setText(legWizBroken(resText(2172)));
    cmdChangeConsumption->setText(resText(1335));
    chkSpeedUeber->setText(legWizTwoLines(resText(2157)));
    chkSpeedRev->setText(legWizTwoLines(resText(2158)));
    // Must come before layoutExtendedPanel, which ends in shiftBottomRow and there uses the
    // hintShift_ found here.
    fitHintBox();
    layoutExtendedPanel();
}

namespace {
// Where the separator above the bottom row stands in the window's design.
constexpr int separatorY = 376;
// The hints the leg's checks and its calculation show in the hint box.
constexpr int legWizHints[] = {2206, 2208, 2210, 2212, 2214, 2216, 2218, 2220, 2221, 2222, 2224,
                               2226, 2228, 2229, 2230, 2231, 2232, 2233, 2234, 2237, 2238, 2239};
// The hint box's height in the window's design.
constexpr int hintBoxHeight = 28;
}  // namespace

void frmFP::fitHintBox()
{
    // The longest hint stands whole: the box, its frame and the bottom row
    // below them move down by what it needs beyond the design's two lines.
    QLabel probe;
    probe.setFont(lblH->font());
    probe.setWordWrap(true);
    // Starts at the design's height, so short texts never make the box smaller and hintShift_
    // never becomes negative.
    int needed = hintBoxHeight;
    // Measures all the hints and not just the one on show, so the window keeps its height when the
    // hint changes.
    for (int id : legWizHints) {
        probe.setText(resText(id));
        needed = std::max(needed, probe.heightForWidth(lblH->width()));
    }
    // If the longest hint needs 42 pixels, the shift is 14 and the frame becomes 14 + 42 + 2 = 58
    // high instead of 44. Nothing below moves yet; shiftBottomRow applies the shift.
    hintShift_ = needed - hintBoxHeight;
    lblH->resize(lblH->width(), needed);
    Frame1->resize(Frame1->width(), lblH->y() + needed + 2);
}

void frmFP::layoutExtendedPanel()
{
    // Rows stacked by their labels' heights in the language shown, so that
    // a label that wraps never runs into the row below it.
    int y = 36;
    const auto heading = [&](int label) {
        legWizPlace(lblErw[size_t(label)], 4, y, 170, 16);
        y += 16;
    };
    // Centres the field on its label and moves y on. A label 30 high at y = 52 puts its field at
    // 57 and the next row at 83; a one-line label still takes 22, room for the field of 20.
    const auto row = [&](int label, int field) {
        QLabel* l = lblErw[size_t(label)];
        const int h = std::max(22, l->heightForWidth(112));
        legWizPlace(l, 8, y, 112, h);
        legWizPlace(txtSng[size_t(field)], 122, y + (h - 20) / 2, 52, 20);
        y += h + 1;
    };
    // Each call advances y, so the order of the calls is the order on the screen. A row takes the
    // label's index first and the field's second; from number 8 on they differ.
    heading(5);
    row(0, 0);
    row(1, 1);
    row(8, 5);
    y += 2;
    heading(6);
    row(2, 2);
    row(3, 3);
    row(9, 6);
    legWizPlace(cmdChangeConsumption, 104, y, 70, 20);
    y += 22;
    heading(7);
    row(4, 4);
    row(10, 7);
    // Must precede the reading of the frame's geometry below, which places the two choices under
    // the new height.
    fraErw->setFixedHeight(y + 2);
    // The two choices for the trip below the panel. Where they would reach
    // the separator, the separator, the counter and the buttons move down and
    // the window grows by as much while the panel is open.
    const int width = extendedWidth_ - normalWidth_ - 16;
    // The size hint depends on the caption, which may have two lines, so the texts must be set
    // already.
    const int h0 = std::max(24, chkSpeedUeber->sizeHint().height());
    const int h1 = std::max(24, chkSpeedRev->sizeHint().height());
    // bottom() is the last row inside the frame, y + height - 1: a panel at y = 4 and 300 high
    // gives 303 and so a top of 307.
    const int top = fraErw->geometry().bottom() + 4;
    legWizPlace(chkSpeedUeber, normalWidth_ + 8, top, width, h0);
    legWizPlace(chkSpeedRev, normalWidth_ + 8, top + h0, width, h1);
    // With top at 330 and two boxes of 28 the choices end at 386; with the margin of 2 that is 12
    // beyond 376, so the row has to go down by 12. Zero when they fit.
    panelShift_ = std::max(0, top + h0 + h1 + 2 - separatorY);
    // isVisibleTo asks whether the panel would show along with the window. isVisible would be
    // false while the window itself is not yet on the screen, as during the load.
    shiftBottomRow(fraErw->isVisibleTo(this) ? panelShift_ : 0);
}

// The shift is the total distance from the design and not a step, so repeated calls do not add up.
// It is never less than the hint box needs, even with the panel closed.
void frmFP::shiftBottomRow(int shift)
{
    shift = std::max(shift, hintShift_);
    if (shift == bottomShift_)
        return;
    // Only direct children move; what lies in a frame goes with it. The limit includes the present
    // shift because the row already stands there: going from 12 to 5 takes the widgets from y =
    // 388 on and moves them up by 7.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->y() >= separatorY + bottomShift_ && !w->isWindow())
            w->move(w->x(), w->y() + shift - bottomShift_);
    // Computed from the design's height each time, so no rounding or old shift builds up.
    setFixedHeight(twipsToPixels(6600) + shift);
    bottomShift_ = shift;
}

// clicked comes only from the user, while toggled and textChanged also come when the program sets
// a value. The handlers that write an option into the leg therefore use clicked: showing a leg by
// setting its options does not mark it as changed.
void frmFP::connectHandlers()
{
    connect(cmdB, &QPushButton::clicked, this, [this] { calculate(); });
    connect(cmdW, &QPushButton::clicked, this, [this] { goNext(); });
    connect(cmdZ, &QPushButton::clicked, this, [this] { goBack(); });
    connect(cmdF, &QPushButton::clicked, this, [this] { finish(); });
    connect(cmdA, &QPushButton::clicked, this, [this] { cancel(); });
    connect(cmdErw, &QPushButton::clicked, this, [this] { toggleExtended(); });
    connect(cmdChangeConsumption, &QPushButton::clicked, this, [this] { changeConsumption(); });
    for (int i = 0; i < 2; ++i) {
        // i is captured by value because the handler runs long after the loop has ended.
        connect(cmdKal[size_t(i)], &QPushButton::clicked, this, [this, i] { calendar(i); });
        connect(cmdTS[size_t(i)], &QPushButton::clicked, this, [this, i] { timeShiftFromDatabase(i); });
        connect(chkOpt[size_t(i)], &QCheckBox::clicked, this, [this, i] { optionClicked(i); });
        // The LT/UT choices change the leg's inputs: its result is stale.
        connect(optA[size_t(i)], &QRadioButton::clicked, this, [this] {
            // Without legs load() disables only push buttons, so the options can still be clicked;
            // leg() would then index a record that is not there.
            if (!hasLegs())
                return;
            // LT is stored as 0 and UT as -1. Both buttons of the pair run this, and the new
            // choice is already set when clicked arrives, so asking the first button is enough.
            leg().depUT = optA[0]->isChecked() ? 0 : -1;
            state_->inputChanged();
            checkLegInput();
        });
        connect(optE[size_t(i)], &QRadioButton::clicked, this, [this] {
            if (!hasLegs())
                return;
            leg().arrUT = optE[0]->isChecked() ? 0 : -1;
            state_->inputChanged();
            checkLegInput();
        });
        connect(optB[size_t(i)], &QRadioButton::clicked, this, [this] {
            if (!hasLegs())
                return;
            // The first mode is stored as 0, the second as -1. The enabled fields are brought into
            // line before the input is checked.
            leg().arrivalMode = optB[0]->isChecked() ? 0 : -1;
            applyModeEnables();
            state_->inputChanged();
            checkLegInput();
        });
    }
    connect(chkSpeed, &QCheckBox::clicked, this, [this] {
        if (!hasLegs())
            return;
        // Ticking copies the trip's speed into the field and into the leg. Unticking leaves both
        // as they are and only repeats the check.
        if (chkSpeed->isChecked()) {
            txtD[1]->setText(legWizNumber(leg().tripSpeed));
            leg().meanSpeed = leg().tripSpeed;
            state_->inputChanged();
        }
        checkLegInput();
    });
    // Two connections on purpose of their signals: the enabled state follows each change, also one
    // made by the program, whereas the result is marked as outdated only after a click.
    connect(chkRev, &QCheckBox::toggled, this, [this] { applyRiverEnables(); });
    connect(chkRev, &QCheckBox::clicked, this, [this] {
        if (hasLegs())
            state_->inputChanged();
    });
    // Ticking enables chkSpeedRev and unticking disables it; its own tick is not touched.
    connect(chkSpeedUeber, &QCheckBox::toggled, chkSpeedRev, &QWidget::setEnabled);
    // The loop copies arrays of pointers, so the connections still go to the real fields.
    for (const auto& group : {txtA, txtE}) {
        for (QLineEdit* e : group)
            connect(e, &QLineEdit::textChanged, this, [this] { checkLegInput(); });
    }
    for (QLineEdit* e : {txtD[0], txtD[1], txtZ[0], txtZ[1]})
        connect(e, &QLineEdit::textChanged, this, [this] { checkLegInput(); });
    connect(tmrBlinkHint, &QTimer::timeout, this, [this] { blinkTick(); });
}

// ---------------------------------------------------------------- load

void frmFP::load()
{
    count_ = timetableHeader.count;
    state_ = std::make_unique<LegWizardState>(timetableLegs, count_, currentLeg);
    // Before the test for legs, so that an empty window has its captions too.
    setCaptions();
    if (!state_->hasLegs()) {
        // Nothing to show: only Abbrechen works.
        for (QWidget* w : findChildren<QWidget*>())
            if (w != cmdA && qobject_cast<QPushButton*>(w))
                w->setEnabled(false);
        // Leaves before anything reads leg() and before the timer starts.
        return;
    }
    cmdErw->setEnabled(true);
    // A timetable of no trip (or of one whose name is gone) says so rather
    // than end its caption at "aus".
    const QString trip = getFileName(timetableHeader.linkedPath);
    setWindowTitle(resText(2190) + (trip.trimmed().isEmpty() ? resText(1374) : trip));
    // Never narrower than the title over it (a trip of a long name), as
    // far as the screen has room.
    titleWidth_ = titleBarWidth(windowTitle());
    // The title's width is capped at the screen's free width less the window's borders and 8
    // pixels: 1024 with borders of 16 in all leaves 1000.
    if (const QScreen* s = screen())
        titleWidth_ = std::min(titleWidth_, s->availableGeometry().width() - (frameGeometry().width() - width()) - 8);
    setFixedWidth(std::max(width(), titleWidth_));
    cmdW->setEnabled(state_->canGoNext());
    cmdZ->setEnabled(state_->canGoBack());
    showDateLineHint(currentLeg);
    setFinishCaption();
    // The legs are numbered from 1 to count_ - 1, so a count of 6 shows "/5".
    lblP[1]->setText(QString::number(count_ - 1));
    setCounter();
    showLeg();
    showRiverOption(currentLeg);
    checkLegInput();
    tmrBlinkHint->start();
}

// A reference into the timetable itself, so the handlers' writes change the record at once. Valid
// only while there are legs, since the index is not checked, and not to be kept across a change of
// the vector's size.
ScheduleLeg& frmFP::leg()
{
    return timetableLegs[size_t(currentLeg)];
}

// For the last leg this is the record at index count, one past the legs. It exists because
// runLegWizard insists on a vector longer than the count.
ScheduleLeg& frmFP::nextRecord()
{
    return timetableLegs[size_t(currentLeg + 1)];
}

// Leg 1 is the first, so only from 2 on is there one before it.
bool frmFP::hasPrevious() const
{
    return currentLeg >= 2;
}

void frmFP::setCounter()
{
    lblP[0]->setText(QStringLiteral(" ") + QString::number(currentLeg) + QStringLiteral("/"));
}

void frmFP::setFinishCaption()
{
    // Copes with a state_ that is not made yet and then takes the caption for legs not all
    // calculated.
    cmdF->setText(resText(state_ && state_->allCalculated() ? 1325 : 1307));
}

QLineEdit* frmFP::entry(LegEntryGroup group, int index) const
{
    const auto pick = [index](const auto& a) -> QLineEdit* {
        // An index outside the array, such as 7 for the seven departure fields, gives null, so
        // callers must test the result.
        return index >= 0 && size_t(index) < a.size() ? a[size_t(index)] : nullptr;
    };
    switch (group) {
    case LegEntryGroup::Departure: return pick(txtA);
    case LegEntryGroup::Arrival: return pick(txtE);
    case LegEntryGroup::DistanceSpeed: return pick(txtD);
    case LegEntryGroup::TimeShift: return pick(txtZ);
    case LegEntryGroup::Panel: return pick(txtSng);
    }
    return nullptr;
}

void runLegWizard(QWidget* parent)
{
    // A timetable without a leg: nothing to show, nothing changes.
    if (timetableHeader.count < 2 || size_t(timetableHeader.count) >= timetableLegs.size())
        return;
    {
        // The block ends the wizard's life, and with it its registration, before the parent is
        // brought to the front.
        frmFP wizard(parent);
        wizard.exec();
    }
    if (parent) {
        parent->raise();
        parent->activateWindow();
    }
}

}  // namespace crv
