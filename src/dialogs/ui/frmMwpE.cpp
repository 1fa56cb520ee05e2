// The dialog that puts several waypoints between two waypoints.
#include "dialogs/ui/frmMwpE.h"

#include "core/settings_state.h"
#include "core/strings.h"
#include "core/ui/filtered_field.h"
#include "dialogs/ui/dialog_geometry.h"
#include "trip/file_command_helpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace crv {

namespace {

// Divides the stretch from the current waypoint to a bound before or after it, so that new points
// can be put on it. The constructor takes the waypoint from selection[1]; findStretch turns
// current_, direction_ and the first check box into bounds_ and distance_. From distance_,
// checkDivision derives the count from the step or the step from the count, depending on the radio
// buttons, and enables or greys OK. pressOk hands the stretch to insertPointsAlongStretch inside
// runFileCommand, while a cancel puts -1 into the global selectionCount. Once finished_ is set,
// checkDivision and the key filter stand still.
void paintValueLabel(QLabel* l, const QColor& background)
{
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    setBoldFont(l);
    l->setFrameShape(QFrame::Box);
    l->setTextFormat(Qt::PlainText);
}

}  // namespace

frmMwpE::frmMwpE(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMwpE"));
    setModal(true);
    current_ = selection[1];
    // build has to come before the first text: setText on txtA already fires the textChanged
    // connection, and checkDivision then reads the radio buttons and switches cmdOK.
    build();
    direction_ = 1;
    bounds_ = {0, 0};
    // The dialog opens with a division by two. For a distance of 101.4, findStretch finds txtD
    // still empty and writes floor(50.7) = 50 there as the step.
    txtA->setText(QStringLiteral("2"));
    findStretch();
    if (bounds_.none())
        cmdOK->setEnabled(false);
    else if (const std::optional<int> count = readDivisionBox(txtA->text()); count && *count != 0)
        writeBox(txtD, int(std::floor(distance_ / float(*count))));
    txtD->setFocus();
}

// The child boxes are deleted by the base class, after this part of the object is gone. The
// filters are therefore taken off here, and finished_ stops checkDivision from acting on a late
// signal.
frmMwpE::~frmMwpE()
{
    finished_ = true;
    txtD->removeEventFilter(this);
    txtA->removeEventFilter(this);
}

void frmMwpE::build()
{
    setWindowTitle(resText(2490));
    auto* top = new QGridLayout;
    auto caption = [&](int row, int textId) { top->addWidget(new QLabel(resText(textId), this), row, 0); };
    auto value = [&](int row, const char* name, const QColor& background) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        paintValueLabel(l, background);
        l->setMinimumHeight(twipsToPixels(264));
        top->addWidget(l, row, 1, Qt::AlignLeft);
        return l;
    };
    caption(0, 2492);
    lblN0 = value(0, "lblN0", QColor(0x80, 0, 0));
    caption(1, 2494);
    lblN1 = value(1, "lblN1", QColor(0, 0, 0x80));
    caption(2, 2497);
    lblD = value(2, "lblD", QColor(0, 0, 0x80));
    lblD->setAlignment(Qt::AlignCenter);
    lblN0->setFixedWidth(twipsToPixels(3000));
    lblN1->setFixedWidth(twipsToPixels(3000));
    lblD->setFixedWidth(twipsToPixels(1524));
    cmdW = new QPushButton(resText(2511), this);
    cmdW->setObjectName(QStringLiteral("cmdW"));
    cmdW->setMinimumHeight(twipsToPixels(576));
    // Wide enough for either direction's caption with either word.
    int widest = 0;
    // Two directions times two words give four captions. findStretch and pressDirection switch
    // between them while the dialog is open, so the widest one sets the width from the start.
    for (int start : {2550, 2551})
        for (int word : {2530, 2532})
            widest = std::max(widest, cmdW->fontMetrics().horizontalAdvance(resText(start) + resText(word)));
    cmdW->setMinimumWidth(std::max(twipsToPixels(1500), widest + 24));
    top->addWidget(cmdW, 0, 2, 2, 1, Qt::AlignTop);
    top->setColumnStretch(1, 1);

    auto* frame0 = new QGroupBox(resText(2513), this);
    setBoldFont(frame0);
    optE0 = new QRadioButton(resText(2502), frame0);
    optE0->setObjectName(QStringLiteral("optE0"));
    optE1 = new QRadioButton(resText(2504), frame0);
    optE1->setObjectName(QStringLiteral("optE1"));
    // Children inherit the bold font of their group box, so the radio buttons here and the text
    // boxes below are set back to normal.
    setBoldFont(optE0, false);
    setBoldFont(optE1, false);
    optE0->setChecked(true);
    txtD = new QLineEdit(frame0);
    txtD->setObjectName(QStringLiteral("txtD"));
    txtA = new QLineEdit(frame0);
    txtA->setObjectName(QStringLiteral("txtA"));
    txtA->setEnabled(false);
    for (QLineEdit* e : {txtD, txtA}) {
        setBoldFont(e, false);
        e->setFixedWidth(twipsToPixels(984));
        e->installEventFilter(this);
        filterEveryInput(e, keepDigitsAndMinus);
    }
    auto* division = new QGridLayout(frame0);
    division->addWidget(optE0, 0, 0);
    division->addWidget(txtD, 0, 1);
    division->addWidget(optE1, 1, 0);
    division->addWidget(txtA, 1, 1);

    auto* frame1 = new QGroupBox(resText(2515), this);
    setBoldFont(frame1);
    chkOpt0 = new QCheckBox(resText(2507), frame1);
    chkOpt0->setObjectName(QStringLiteral("chkOpt0"));
    // The auxiliary choice's caption is long: it breaks after its hyphen.
    chkOpt1 = new QCheckBox(resText(2509).replace(QStringLiteral("- "), QStringLiteral("-\n")), frame1);
    chkOpt1->setObjectName(QStringLiteral("chkOpt1"));
    auto* options = new QVBoxLayout(frame1);
    for (QCheckBox* c : {chkOpt0, chkOpt1}) {
        setBoldFont(c, false);
        c->setChecked(true);
        options->addWidget(c);
    }
    auto* frames = new QHBoxLayout;
    frames->addWidget(frame0);
    frames->addWidget(frame1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    cmdOK = new QPushButton(resText(1324), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdAbbrechen = new QPushButton(resText(1323), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    for (QPushButton* b : {cmdW, cmdOK, cmdAbbrechen}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    for (QPushButton* b : {cmdOK, cmdAbbrechen}) {
        setBoldFont(b);
        b->setMinimumWidth(twipsToPixels(1212));
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addSpacing(twipsToPixels(300));
    buttons->addWidget(cmdAbbrechen);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addSpacing(twipsToPixels(120));
    outer->addLayout(frames);
    outer->addWidget(line);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // Either box runs the same check, which may write the other box and so fire its signal too.
    // The chain ends when writeBox finds the text it is about to write already there.
    connect(txtD, &QLineEdit::textChanged, this, [this] { checkDivision(); });
    connect(txtA, &QLineEdit::textChanged, this, [this] { checkDivision(); });
    connect(optE0, &QRadioButton::clicked, this, [this] {
        txtD->setEnabled(true);
        txtA->setEnabled(false);
        checkDivision();
    });
    connect(optE1, &QRadioButton::clicked, this, [this] {
        txtD->setEnabled(false);
        txtA->setEnabled(true);
        checkDivision();
    });
    // Uses clicked and not toggled: setChecked does not emit clicked, so findStretch can clear
    // this box itself without being entered a second time.
    connect(chkOpt0, &QCheckBox::clicked, this, [this] { findStretch(); });
    connect(cmdW, &QPushButton::clicked, this, &frmMwpE::pressDirection);
    connect(cmdOK, &QPushButton::clicked, this, &frmMwpE::pressOk);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmMwpE::reject);
}

QString frmMwpE::boundWord() const
{
    return resText(chkOpt0->isChecked() ? 2530 : 2532);
}

// Negative numbers stand flush and others get a leading blank in the sign's place: index 5 named
// "Kap" gives " 5 Kap", index -1 gives "-1 ". An index outside tripWaypoints yields an empty name
// instead of an access past the end.
QString frmMwpE::shownWaypoint(int index) const
{
    const QString name = index >= 0 && size_t(index) < tripWaypoints.size() ? tripWaypoints[size_t(index)].name : QString();
    return (index < 0 ? QString::number(index) : QLatin1Char(' ') + QString::number(index)) + QLatin1Char(' ') + name;
}

// Compares texts and not numbers, so "07" is replaced by "7". Leaving an equal text alone also
// keeps the cursor in place, which setText would move to the end.
void frmMwpE::writeBox(QLineEdit* box, int value)
{
    const QString text = QString::number(value);
    if (box->text() != text)
        box->setText(text);
}

// Brings captions, distance and both boxes in line with the chosen direction and kind of bound. It
// runs at the start, after a click on chkOpt0 and after pressDirection; once bounds_ is none,
// later calls return at once.
void frmMwpE::findStretch()
{
    if (bounds_.none())
        return;
    // Runs at most twice: the second pass has chkOpt0 cleared, so the condition for another round
    // can no longer hold.
    for (;;) {
        bounds_ = findStretchBounds(current_, chkOpt0->isChecked(), tripHeader, tripWaypoints);
        if (chkOpt0->isChecked() && bounds_.none()) {
            // No destination point either way: the neighbours for good.
            chkOpt0->setChecked(false);
            chkOpt0->setEnabled(false);
            continue;
        }
        break;
    }
    if (bounds_.none())
        return;
    // Read after the loop, because the loop may have cleared chkOpt0 and the word depends on it.
    const QString word = boundWord();
    lblN0->setText(shownWaypoint(current_));
    // A negative bound means there is nothing on that side. The other direction is then forced and
    // the button disabled, whatever direction_ was before.
    if (bounds_.prev < 0) {
        cmdW->setEnabled(false);
        cmdW->setText(resText(2550) + word);
        direction_ = 1;
    } else if (bounds_.next < 0) {
        cmdW->setEnabled(false);
        cmdW->setText(resText(2551) + word);
        direction_ = -1;
    } else {
        cmdW->setEnabled(true);
        cmdW->setText(resText(direction_ == 1 ? 2550 : 2551) + word);
    }
    // The distance is taken in trip order either way: from current_ to next going forward, from
    // prev to current_ going backward.
    if (direction_ == 1) {
        lblN1->setText(shownWaypoint(bounds_.next));
        distance_ = stretchDistance(current_, bounds_.next, tripWaypoints);
    } else {
        lblN1->setText(shownWaypoint(bounds_.prev));
        distance_ = stretchDistance(bounds_.prev, current_, tripWaypoints);
    }
    // The label shows whole units, 101.4 as 101, while distance_ keeps its fraction for the
    // divisions below.
    lblD->setText(QString::number(std::floor(double(distance_)), 'f', 0));
    // The box of the chosen mode keeps its value and the other follows the new distance: at 101.4,
    // a step of 30 gives floor(3.38) = 3 parts. An empty step box is the exception and is filled
    // from the count.
    if (optE0->isChecked()) {
        if (txtD->text().trimmed().isEmpty()) {
            if (const std::optional<int> count = readDivisionBox(txtA->text()); count && *count != 0)
                writeBox(txtD, int(std::floor(distance_ / float(*count))));
        } else if (const std::optional<int> step = readDivisionBox(txtD->text()); step && *step != 0) {
            writeBox(txtA, int(std::floor(distance_ / float(*step))));
        }
    } else if (const std::optional<int> count = readDivisionBox(txtA->text()); count && *count != 0) {
        writeBox(txtD, int(std::floor(distance_ / float(*count))));
    }
    // Needed even when no box was rewritten: the distance may have changed under an unchanged
    // text, and then no textChanged has renewed the state of OK.
    checkDivision();
    cmdW->update();
}

// Treats the box of the chosen mode as input and the other as its result. A text that cannot be
// read is judged as an empty Division and leaves the other box as it was.
void frmMwpE::checkDivision()
{
    if (finished_ || bounds_.none())
        return;
    if (optE0->isChecked()) {
        const std::optional<int> step = readDivisionBox(txtD->text());
        const Division d = step ? divideByStep(*step, distance_) : Division{};
        // The count is rewritten only for a positive step shorter than the stretch: at 50.4 a step
        // of 50 passes, while 51 leaves the old count standing.
        if (step && *step > 0 && float(*step) < distance_)
            writeBox(txtA, d.count);
        cmdOK->setEnabled(d.ok);
    } else {
        const std::optional<int> count = readDivisionBox(txtA->text());
        const Division d = count ? divideByCount(*count, distance_) : Division{};
        // Counts from 1 to 98 rewrite the step; 0, negative numbers and 99 upwards leave it alone.
        if (count && *count > 0 && *count < 99)
            writeBox(txtD, d.step);
        cmdOK->setEnabled(d.ok);
    }
}

// Reads the present direction from the button's caption and not from direction_, so the caption
// must consist of text 2550 or 2551 plus boundWord, as findStretch writes it. That method then
// recomputes bounds, distance and boxes for the reversed direction.
void frmMwpE::pressDirection()
{
    const QString word = boundWord();
    if (cmdW->text().compare(resText(2550) + word, Qt::CaseInsensitive) == 0) {
        cmdW->setText(resText(2551) + word);
        direction_ = -1;
    } else {
        cmdW->setText(resText(2550) + word);
        direction_ = 1;
    }
    findStretch();
}

void frmMwpE::pressOk()
{
    // Checks once more against the present texts, so the enabled state tested next belongs to the
    // values read below.
    checkDivision();
    if (!cmdOK->isEnabled())
        return;
    const std::optional<int> step = readDivisionBox(txtD->text());
    if (!step)
        return;
    // first and last are in trip order, so backward the current waypoint is the end: with current_
    // 7 and prev 4 the stretch runs from 4 to 7.
    const int first = direction_ == 1 ? current_ : bounds_.prev;
    const int last = direction_ == 1 ? bounds_.next : current_;
    // A division by a count gives that many points, whatever the step's
    // rounding leaves over at the stretch's end.
    const int maxPoints = optE1->isChecked() ? readDivisionBox(txtA->text()).value_or(0) : 0;
    // Filled in by the lambda, which captures by reference. NothingToInsert closes the dialog just
    // as an insertion does; a refusal alone keeps it open.
    PointsBetweenResult result = PointsBetweenResult::NothingToInsert;
    runFileCommand(3604, resText(3656), [&] {
        result = insertPointsAlongStretch(current_, first, last, *step, chkOpt1->isChecked(), maxPoints);
    });
    // A refusal leaves the dialog open for another choice.
    if (result == PointsBetweenResult::Refused)
        return;
    finished_ = true;
    accept();
}

// Reached from the cancel button and from Escape. The -1 in selectionCount is how the caller
// learns that nothing was chosen.
void frmMwpE::reject()
{
    selectionCount = -1;
    finished_ = true;
    QDialog::reject();
}

// The title bar's close button does not go through cmdAbbrechen, so the cancel mark is set here as
// well, unless the dialog is already finished.
void frmMwpE::closeEvent(QCloseEvent* event)
{
    if (!finished_) {
        selectionCount = -1;
        finished_ = true;
    }
    QDialog::closeEvent(event);
}

// Returning true swallows the key before the box sees it. That concerns the two division boxes
// alone, and only until finished_ is set.
bool frmMwpE::eventFilter(QObject* watched, QEvent* event)
{
    if (!finished_ && (watched == txtD || watched == txtA) && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Tab and Shift+Tab go on to the next or the previous control.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            return QDialog::eventFilter(watched, event);
        // Enter carries a carriage return as its text and is therefore swallowed too, while Ctrl
        // combinations such as Ctrl+V pass.
        const QString t = k->text();
        // Typed characters other than digits are discarded; keys without a
        // character (arrows, Backspace, Delete, Escape) work as usual. A
        // minus sign stands, so that "1-2" or "-1" makes no step and OK
        // stays greyed, where a dropped sign would leave a step of 12 or 1.
        if (!t.isEmpty() && k->key() != Qt::Key_Backspace && k->key() != Qt::Key_Escape &&
            !(k->modifiers() & Qt::ControlModifier)) {
            for (QChar c : t)
                if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char('-'))
                    return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// selection[1] must hold the current waypoint beforehand, since the constructor reads it. The call
// returns when the dialog is closed, and the outcome is left in the trip and in selectionCount.
void runPointsBetweenDialog(QWidget* parent)
{
    frmMwpE dialog(parent);
    dialog.exec();
}

}  // namespace crv
