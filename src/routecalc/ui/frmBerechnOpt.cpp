/*
 * Shows the modal dialog for the range, fuel figures and options of a route calculation, for a new
 * run or for one that goes on from a marker. The constructor builds the widgets and then loads
 * them from calcSettings, the trip and the ship; applySettings() checks the boxes and writes them
 * back. Keys reach a box through eventFilter() and the input filters, and a box losing the focus
 * goes through leaveBox(), which may correct its text or call the focus back. Loading and leaving
 * already write to the shared calcSettings, so load() first keeps a copy that cancelSettings()
 * restores. Both ways out end in finish().
 */
#include "routecalc/ui/frmBerechnOpt.h"
#include "core/program_wide.h"

#include "core/failure.h"
#include "core/interaction.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/ui/filtered_field.h"
#include "core/ui/tab_order.h"
#include "core/vb_numbers.h"
#include "routecalc/calc_markers.h"
#include "routecalc/calc_settings_rules.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace crv {

// One record shared by the whole program, through which the dialog reaches code outside itself. A
// hook may be left unset: the dialog tests each one before calling it and goes on without it.
CalcSettingsDialogHooks& calcSettingsDialogHooks()
{
    return programWideRecord<CalcSettingsDialogHooks>();
}

namespace {

// Slots of labels_, filled by makeLabel() in build() and read by the same names in setCaptions()
// and load(). The pairs ending in a and b belong to the two rows of the stock frame, a to
// txtBsb[0] and b to txtBsb[1].
enum LabelIndex { Label2, Label1, LblBV, Label5, Label4a, Label4b, Label3a, Label3b };
enum FrameIndex { FuelFrame, RangeFrame, StockFrame, DirectionFrame, OptionsFrame };

QString integerText(int v) { return QString::number(v); }

// The settings records hold a yes as -1 and a no as 0. Readers test for != 0, so load() also takes
// another non-zero value as a yes.
int16_t flag(bool on) { return on ? int16_t(-1) : int16_t(0); }

QFont boldOf(QFont f)
{
    f.setBold(true);
    return f;
}

}  // namespace

frmBerechnOpt::frmBerechnOpt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBerechnOpt"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);
    // load() writes into the widgets and relies on the connections build() makes, so the order is
    // fixed.
    build();
    load();
    // The size is fixed to what the layout asks for, so it follows the captions and the fonts
    // rather than a number kept here.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    keepTabOrderAsShown(this);
}

frmBerechnOpt::~frmBerechnOpt() = default;

// A negative count in the header reads as 0. The waypoints are numbered from 1, so loops here run
// from 1 to this count inclusive and leave tripWaypoints[0] alone.
int frmBerechnOpt::waypointCount() const { return std::max<int>(tripHeader.count, 0); }

// Makes the widgets, their layouts and the connections, but no captions and no values; these come
// from load(). Widgets are created as children of the dialog or of their frame, and adding one to
// a frame's layout moves it into that frame.
void frmBerechnOpt::build()
{
    auto makeBox = [this](const char* name, int width) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setFixedWidth(width);
        // The filter brings the box's key presses and its loss of focus to eventFilter(), where
        // filterKey() and leaveBox() take over.
        e->installEventFilter(this);
        e->setAcceptDrops(false);
        // What arrives without a key (the context menu, the middle button)
        // passes the same filter as typing.
        filterEveryInput(e, [this, e](const QString& remaining, const QString& arriving) {
            // Range boxes take whole numbers and are judged by the arriving text alone; decimal
            // boxes also need the text that stays, because whether a separator may arrive depends
            // on what is already there.
            return isRangeBox(e) ? filterIntegerInput(arriving)
                                 : filterDecimalInput(remaining, arriving, localeDecimalSep(), localeAltDecimalSep());
        });
        return e;
    };
    auto makeCheck = [this](const char* name) {
        auto* c = new QCheckBox(this);
        c->setObjectName(QString::fromUtf8(name));
        return c;
    };
    auto makeLabel = [this](int index, const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        labels_[size_t(index)] = l;
        return l;
    };
    auto makeFrame = [this](int index) {
        auto* g = new QGroupBox(this);
        g->setFont(boldOf(font()));
        frames_[size_t(index)] = g;
        return g;
    };
    // The frames' titles are bold, their contents not.
    auto plain = [this](QWidget* w) {
        // A child without a font setting of its own inherits the bold font of its group box.
        // Setting bold to false explicitly stops that, and it holds even when the widget is moved
        // into the frame afterwards.
        QFont f = font();
        f.setBold(false);
        w->setFont(f);
    };

    txtDistSchr = makeBox("txtDistSchr", 70);
    txtBrennstoffV = makeBox("txtBrennstoffV", 80);
    txtBsb[0] = makeBox("txtBsb0", 90);
    txtBsb[1] = makeBox("txtBsb1", 90);
    txtB[0] = makeBox("txtB0", 55);
    txtB[1] = makeBox("txtB1", 55);

    // Top: distance step | consumption frame.
    auto* top = new QHBoxLayout;
    auto* stepBox = new QHBoxLayout;
    stepBox->addWidget(makeLabel(Label2, "Label2"));
    stepBox->addWidget(txtDistSchr);
    stepBox->addStretch();
    labels_[Label2]->setBuddy(txtDistSchr);
    top->addLayout(stepBox, 1);
    top->setAlignment(stepBox, Qt::AlignTop);

    QGroupBox* fuel = makeFrame(FuelFrame);
    auto* fuelGrid = new QGridLayout(fuel);
    chkB = makeCheck("chkB");
    chkB->setFont(boldOf(font()));
    fuelGrid->addWidget(chkB, 0, 0, 1, 4);
    auto* l1 = makeLabel(Label1, "Label1");
    l1->setWordWrap(true);
    plain(l1);
    fuelGrid->addWidget(l1, 1, 0);
    plain(txtBrennstoffV);
    fuelGrid->addWidget(txtBrennstoffV, 1, 1);
    plain(makeLabel(LblBV, "lblBV"));
    fuelGrid->addWidget(labels_[LblBV], 1, 2);
    cmdBrennstoffVausDiag = new QPushButton(QStringLiteral("?"), fuel);
    cmdBrennstoffVausDiag->setObjectName(QStringLiteral("cmdBrennstoffVausDiag"));
    cmdBrennstoffVausDiag->setFont(boldOf(font()));
    cmdBrennstoffVausDiag->setFixedWidth(28);
    // Without this the button would become the default one while it has the focus, and Enter would
    // press it instead of cmdBerechnen.
    cmdBrennstoffVausDiag->setAutoDefault(false);
    fuelGrid->addWidget(cmdBrennstoffVausDiag, 1, 3);
    chkBrennstoffV = makeCheck("chkBrennstoffV");
    plain(chkBrennstoffV);
    fuelGrid->addWidget(chkBrennstoffV, 2, 0, 1, 4);
    top->addWidget(fuel, 1);

    // Middle: range frame | stock frame.
    auto* middle = new QHBoxLayout;
    QGroupBox* range = makeFrame(RangeFrame);
    auto* rangeBox = new QVBoxLayout(range);
    for (int i = 0; i < 3; ++i) {
        optB[size_t(i)] = new QRadioButton(range);
        optB[size_t(i)]->setObjectName(QStringLiteral("optB%1").arg(i));
        plain(optB[size_t(i)]);
        rangeBox->addWidget(optB[size_t(i)]);
        // clicked is sent for the user's choice but not for setChecked(), so load() and
        // rangeChanged() can move the mark without running the option's rule.
        connect(optB[size_t(i)], &QRadioButton::clicked, this, [this, i] { rangeOptionClicked(i); });
    }
    // Stays off until load() finds a selection in the trip that gives a usable range or start.
    optB[1]->setEnabled(false);
    auto* fromTo = new QHBoxLayout;
    plain(txtB[0]);
    plain(txtB[1]);
    fromTo->addWidget(txtB[0]);
    plain(makeLabel(Label5, "Label5"));
    fromTo->addWidget(labels_[Label5]);
    fromTo->addWidget(txtB[1]);
    fromTo->addStretch();
    rangeBox->addLayout(fromTo);
    rangeBox->addStretch();
    middle->addWidget(range, 1);

    QGroupBox* stock = makeFrame(StockFrame);
    auto* stockGrid = new QGridLayout(stock);
    // Row 0 is the stock the run starts with, row 1 the limit it is compared with; each has a
    // name, a box and a unit.
    for (int i = 0; i < 2; ++i) {
        QLabel* name = makeLabel(i == 0 ? Label4a : Label4b, i == 0 ? "Label40" : "Label41");
        QLabel* unit = makeLabel(i == 0 ? Label3a : Label3b, i == 0 ? "Label30" : "Label31");
        plain(name);
        plain(unit);
        plain(txtBsb[size_t(i)]);
        name->setWordWrap(true);
        stockGrid->addWidget(name, i, 0);
        stockGrid->addWidget(txtBsb[size_t(i)], i, 1);
        stockGrid->addWidget(unit, i, 2);
    }
    chkBV = makeCheck("chkBV");
    chkStopL = makeCheck("chkStopL");
    plain(chkBV);
    plain(chkStopL);
    stockGrid->addWidget(chkBV, 2, 0, 1, 3);
    stockGrid->addWidget(chkStopL, 3, 0, 1, 3);
    middle->addWidget(stock, 1);

    // Bottom: direction frame | options frame.
    auto* bottom = new QHBoxLayout;
    auto* leftColumn = new QVBoxLayout;
    QGroupBox* direction = makeFrame(DirectionFrame);
    auto* dirBox = new QVBoxLayout(direction);
    optVorwaerts = new QRadioButton(direction);
    optVorwaerts->setObjectName(QStringLiteral("optVorwärts"));
    optRueckwaerts = new QRadioButton(direction);
    optRueckwaerts->setObjectName(QStringLiteral("optRückwärts"));
    for (QRadioButton* o : {optVorwaerts, optRueckwaerts}) {
        plain(o);
        // A mouse press on either direction button reaches eventFilter(), which calls
        // swapDirection() before the button handles the press.
        o->installEventFilter(this);
        dirBox->addWidget(o);
    }
    leftColumn->addWidget(direction);
    chkZielpblink = makeCheck("chkZielpblink");
    leftColumn->addWidget(chkZielpblink);
    leftColumn->addStretch();
    bottom->addLayout(leftColumn, 1);

    QGroupBox* options = makeFrame(OptionsFrame);
    auto* optGrid = new QHBoxLayout(options);
    // The two columns beside the line each a piece of their own, so that
    // Tab goes down the left one before the right one, as they read.
    auto* leftPart = new QWidget(options);
    auto* optLeft = new QVBoxLayout(leftPart);
    optLeft->setContentsMargins(0, 0, 0, 0);
    chkReset = makeCheck("chkReset");
    chkRUe = makeCheck("chkRÜ");
    for (QCheckBox* c : {chkReset, chkRUe}) {
        plain(c);
        optLeft->addWidget(c);
    }
    optLeft->addStretch();
    optGrid->addWidget(leftPart);
    auto* etched = new QFrame(options);
    etched->setFrameShape(QFrame::VLine);
    etched->setFrameShadow(QFrame::Sunken);
    optGrid->addWidget(etched);
    auto* rightPart = new QWidget(options);
    auto* optRight = new QVBoxLayout(rightPart);
    optRight->setContentsMargins(0, 0, 0, 0);
    chkKartmove = makeCheck("chkKartmove");
    chktmScroll = makeCheck("chktmScroll");
    chkBVprot = makeCheck("chkBVprot");
    for (QCheckBox* c : {chkKartmove, chktmScroll, chkBVprot}) {
        plain(c);
        optRight->addWidget(c);
    }
    optRight->addStretch();
    optGrid->addWidget(rightPart);
    bottom->addWidget(options, 2);

    lblTrpDat = new QLabel(this);
    lblTrpDat->setObjectName(QStringLiteral("lblTrpDat"));
    lblTrpDat->setFont(boldOf(font()));
    lblTrpDat->setAutoFillBackground(true);
    lblTrpDat->setFrameShape(QFrame::Box);
    lblTrpDat->setStyleSheet(QStringLiteral("QLabel { background: #0000ff; color: white; border: 1px solid black; padding: 2px; }"));
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    cmdBerechnen = new QPushButton(this);
    cmdBerechnen->setObjectName(QStringLiteral("cmdBerechnen"));
    cmdBerechnen->setDefault(true);
    cmdAbbrechen = new QPushButton(this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    cmdAbbrechen->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdBerechnen);
    buttons->addWidget(cmdAbbrechen);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(middle);
    all->addLayout(bottom);
    all->addWidget(lblTrpDat);
    all->addWidget(separator);
    all->addLayout(buttons);

    connect(cmdBerechnen, &QPushButton::clicked, this, &frmBerechnOpt::applySettings);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmBerechnOpt::cancelSettings);
    // These two rules hang on clicked, which setChecked() does not send. load() therefore calls
    // both itself once it has set the check boxes.
    connect(chkB, &QCheckBox::clicked, this, &frmBerechnOpt::fuelGroupRule);
    connect(chkBrennstoffV, &QCheckBox::clicked, this, &frmBerechnOpt::consumptionSourceRule);
    connect(cmdBrennstoffVausDiag, &QPushButton::clicked, this, &frmBerechnOpt::consumptionFromShip);
    // textChanged is sent for typing and for texts set by the program alike; rangeChanged() tells
    // them apart by settingText_.
    for (int i = 0; i < 2; ++i)
        connect(txtB[size_t(i)], &QLineEdit::textChanged, this, [this, i] { rangeChanged(i); });
}

// Sets the captions that are the same in both modes. load() calls it before its own texts, because
// continue mode then replaces the window title and the captions of optB[0] and optB[1].
void frmBerechnOpt::setCaptions()
{
    setWindowTitle(resText(1600));
    cmdBerechnen->setText(resText(1322));
    cmdAbbrechen->setText(resText(1323));
    labels_[Label2]->setText(resText(1601));
    chkB->setText(resText(1603));
    // Its word broken with a hyphen and a blank in the text breaks there,
    // wherever the frame's width would let it stand on one line.
    labels_[Label1]->setText(resText(1604).replace(QStringLiteral("- "), QStringLiteral("-\n")));
    labels_[Label1]->setToolTip(resText(1605));
    txtBrennstoffV->setToolTip(resText(1605));
    chkBrennstoffV->setText(resText(1607));
    frames_[RangeFrame]->setTitle(resText(1609));
    optB[0]->setText(resText(1610));
    optB[1]->setText(resText(1611));
    optB[2]->setText(resText(1612));
    labels_[Label5]->setText(resText(1613));
    frames_[StockFrame]->setTitle(resText(1618));
    labels_[Label4a]->setText(resText(1619));
    labels_[Label4b]->setText(resText(1621));
    chkStopL->setText(resText(1623));
    frames_[DirectionFrame]->setTitle(resText(1626));
    optVorwaerts->setText(resText(1628));
    optRueckwaerts->setText(resText(1630));
    chkZielpblink->setText(resText(1635));
    frames_[OptionsFrame]->setTitle(resText(1640));
    chkRUe->setText(resText(1642));
    chkKartmove->setText(resText(1644));
    chktmScroll->setText(resText(1646));
    chkBV->setText(resText(1653));
    chkBVprot->setText(resText(1167));
}

void frmBerechnOpt::load()
{
    // Ends a running insertion on the map before the trip and the settings are read.
    CalcSettingsDialogHooks& hooks = calcSettingsDialogHooks();
    if (hooks.endMapInsertion)
        hooks.endMapInsertion();
    actionCancelled = false;
    // The marker is copied once here, so later checks of the start compare with the same waypoint
    // for as long as the dialog is open.
    marker_ = calcMarkers().continueAt;
    // The copy is taken before the clamping below and before the range is rewritten, so Cancel
    // gives back the record exactly as it was, even where its values lay outside the dialog's
    // ranges.
    original_ = calcSettings;
    // This flag lies in the ship's record and not in calcSettings, so it needs a copy of its own
    // for Cancel.
    originalShipFlag_ = currentShip.calcSpecCons;
    // A record from a file may hold anything; the dialog shows and stores
    // only values within its ranges.
    clampForSettingsDialog(calcSettings, waypointCount());
    setCaptions();

    (calcSettings.forward != 0 ? optVorwaerts : optRueckwaerts)->setChecked(true);
    chkBrennstoffV->setChecked(calcSettings.preferFromTrip != 0);
    chkKartmove->setChecked(calcSettings.moveChart != 0);
    chkZielpblink->setChecked(calcSettings.targetBlinker != 0);
    chktmScroll->setChecked(calcSettings.scrollTripManager != 0);
    chkB->setChecked(calcSettings.fuelCalc != 0);
    chkBVprot->setChecked(currentShip.calcSpecCons != 0);
    // Sets whether chkBVprot is available, now that chkBrennstoffV has its state.
    consumptionSourceRule();
    cmdBrennstoffVausDiag->setVisible(true);
    labels_[LblBV]->setText(unitSettings.fuelUnit + QLatin1Char('/') + unitSettings.distUnit);
    labels_[Label3a]->setText(unitSettings.fuelUnit);
    labels_[Label3b]->setText(unitSettings.fuelUnit);

    // The values after clamping. leaveBox() hands the distance step and the consumption from here
    // to their leaving rules.
    loadCopy_ = {calcSettings.distStep, calcSettings.specCons, calcSettings.fuelStock, calcSettings.stockLimit};
    setText(txtDistSchr, singleToLocaleText(calcSettings.distStep));
    setText(txtBrennstoffV, singleToLocaleText(calcSettings.specCons));
    lblTrpDat->setText(tripHeader.filePath);
    chkReset->setText(resText(1161));
    chkReset->setChecked(true);
    // Writing back, stopping at the limit and resetting start out checked at every opening,
    // whatever the stored record says. The user's choice is read from the boxes in
    // applySettings().
    calcSettings.writeBack = -1;
    chkRUe->setChecked(true);
    chkStopL->setChecked(true);
    setText(txtBsb[1], singleToLocaleText(calcSettings.stockLimit));
    setText(txtBsb[0], singleToLocaleText(startStock(calcSettings)));

    const int n = waypointCount();
    // A continued run keeps its direction and its earlier results, so the direction buttons and
    // the reset box are locked. The first two options then stand for the marker and for the
    // selected waypoint as the place to go on from.
    if (continueMode()) {
        frames_[DirectionFrame]->setEnabled(false);
        optVorwaerts->setEnabled(false);
        optRueckwaerts->setEnabled(false);
        chkReset->setEnabled(false);
        optB[2]->setChecked(true);
        optB[0]->setText(resText(1652));
        optB[1]->setText(resText(1651));
        // The first selected row, or 0 when nothing is selected. It can serve as the start only if
        // it lies in the trip and not past the marker, seen in the direction of the run.
        const int current = selectionCount >= 1 ? selection[1] : 0;
        optB[1]->setEnabled(current >= 1 && current <= n
                            && atOrBeforeMarker(current, marker_, calcSettings.forward != 0));
        setText(txtB[0], integerText(marker_));
        setText(txtB[1], integerText(calcSettings.toWp));
        setWindowTitle(resText(1694));
        const int start = int(roundHalfEven(pointReading(txtB[0]->text())));
        if (start >= 1 && start <= n) {
            const TripWaypoint& w = tripWaypoints[size_t(start)];
            // Writing the range boxes above has run rangeChanged(), which can fill in the stock
            // without what was bunkered. This line comes after them to put in the sum: a stock of
            // 40 with 10 bunkered shows 50.
            setText(txtBsb[0], singleToLocaleText(w.fuelStock + w.bunker));
        }
        const auto& at = calcSettingsDialogHooks().consumptionAt;
        // The consumption in force at the start waypoint if the hook is set, else the one in the
        // settings.
        setText(txtBrennstoffV, singleToLocaleText(at ? at(start) : calcSettings.specCons));
    } else {
        if (n > 2) {
            // The range runs from the first to the last selected waypoint and includes unselected
            // ones between them: with 3, 5 and 6 selected it is 3 to 6.
            int16_t first = 0;
            int16_t last = calcSettings.toWp;
            for (int i = 1; i <= n; ++i) {
                if (!tripWaypoints[size_t(i)].selected)
                    continue;
                if (first == 0)
                    first = int16_t(i);
                last = int16_t(i);
            }
            calcSettings.fromWp = first;
            calcSettings.toWp = last;
            // None or a single one selected gives no leg, so the whole trip is proposed and the
            // option for the selection is switched off.
            if (first == 0 || first == last) {
                calcSettings.toWp = int16_t(n);
                calcSettings.fromWp = 1;
                optB[1]->setEnabled(false);
            } else {
                optB[1]->setEnabled(true);
                optB[2]->setEnabled(true);
            }
        } else {
            // With no more than two waypoints there is at most one leg and nothing to choose, so
            // only the first option stays available.
            calcSettings.fromWp = 1;
            calcSettings.toWp = 2;
            optB[1]->setEnabled(false);
            optB[2]->setEnabled(false);
            optB[0]->setChecked(true);
        }
        // Setting this text runs rangeChanged(), which fills stock and consumption from the start
        // waypoint and so may replace the values written from the settings further up.
        setText(txtB[0], integerText(calcSettings.fromWp));
        setText(txtB[1], integerText(calcSettings.toWp));
        // Has to follow the two setText() calls, because rangeChanged() checks optB[2] whenever a
        // range box changes.
        optB[0]->setChecked(true);
    }
    chkBV->setChecked(calcSettings.limitMonitoring != 0);
    // Runs last, when chkB has its state; a click on chkB later calls the same rule.
    fuelGroupRule();
}

// ---------------------------------------------------------------- typing

bool frmBerechnOpt::isDecimalBox(const QObject* o) const
{
    return o == txtDistSchr || o == txtBrennstoffV || o == txtBsb[0] || o == txtBsb[1];
}

bool frmBerechnOpt::isRangeBox(const QObject* o) const { return o == txtB[0] || o == txtB[1]; }

// Puts typed or pasted text into a box after filtering it. Text the filter turns down leaves the
// box and its selection as they were.
void frmBerechnOpt::insertFiltered(QLineEdit* box, const QString& text)
{
    // The filter has to judge the text as it will be once the selection is replaced: with "2"
    // selected in "12.5" the remaining text is "1.5".
    QString remaining = box->text();
    if (box->hasSelectedText())
        remaining.remove(box->selectionStart(), box->selectedText().size());
    const std::optional<QString> accepted =
        filterArrival(remaining, text, [this, box](const QString& rest, const QString& arriving) {
            return isRangeBox(box) ? filterIntegerInput(arriving)
                                   : filterDecimalInput(rest, arriving, localeDecimalSep(), localeAltDecimalSep());
        });
    if (accepted && !accepted->isEmpty())
        box->insert(*accepted);
}

// Decides about a key press before the box sees it. True means the key is dealt with and the box
// does not get it, false leaves it to the box.
bool frmBerechnOpt::filterKey(QLineEdit* box, QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        insertFiltered(box, QGuiApplication::clipboard()->text());
        return true;
    }
    // Up and Down move between the range boxes: Down goes from the first to the second and on to
    // cmdBerechnen, Up goes from the second to the first. Up in the first box does nothing but is
    // still consumed.
    if (isRangeBox(box) && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
        if (event->key() == Qt::Key_Down)
            (box == txtB[0] ? static_cast<QWidget*>(txtB[1]) : cmdBerechnen)->setFocus(Qt::TabFocusReason);
        else if (box == txtB[1])
            txtB[0]->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    const QString text = event->text();
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;  // navigation, shortcuts
    // Of the keys that carry a control character only Backspace, Return, Enter, Escape, Tab and
    // Backtab go on to the box and the dialog; the others are swallowed.
    const QChar c = text[0];
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
        return !(event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Return
                 || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape
                 || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab);
    // The key is consumed whether or not its text was accepted, otherwise the box would insert the
    // character itself, a second time or past the filter.
    insertFiltered(box, text);
    return true;
}

// Sets a text on behalf of the program. settingText_ is put back to its former value and not
// simply to false, because calls nest: a range box runs rangeChanged(), which sets the stock box
// through this method while the outer call is still under way.
void frmBerechnOpt::setText(QLineEdit* box, const QString& text)
{
    const bool was = settingText_;
    settingText_ = true;
    box->setText(text);
    settingText_ = was;
    // What the program puts in also becomes the text that Cancel in the refusal message returns
    // to.
    keepIfTaken(box);
}

bool frmBerechnOpt::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* box = qobject_cast<QLineEdit*>(watched); box && (isDecimalBox(box) || isRangeBox(box))) {
        if (event->type() == QEvent::KeyPress)
            return filterKey(box, static_cast<QKeyEvent*>(event));
        // While the dialog closes, its boxes still lose the focus; no rule may run and no message
        // may appear then.
        if (event->type() == QEvent::FocusOut && !closing_) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // A message box or a popup over the dialog is no leaving.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                leaveBox(box, QApplication::focusWidget());
        }
        // The rule has run beside the event, not instead of it: the box still needs its own focus
        // handling.
        return false;
    }
    if ((watched == optVorwaerts || watched == optRueckwaerts) && event->type() == QEvent::MouseButtonPress) {
        swapDirection();
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

// Escape and the window's close button arrive here through QDialog, so they restore the settings
// just as the Cancel button does. Once finish() has begun, there is nothing left to do.
void frmBerechnOpt::reject()
{
    if (!closing_)
        cancelSettings();
}

// ---------------------------------------------------------------- leaving

void frmBerechnOpt::refuse(QLineEdit* box)
{
    // Remembered until leaveBox() accepts the box. Until then applySettings() only leads back to
    // it, and keepIfTaken() does not keep its text.
    refusedBox_ = box;
    // The box could be destroyed before the event loop gets to the timer; the guarded pointer is
    // then null and nothing is done.
    QPointer<QLineEdit> target(box);
    // The focus is moving on right now; it is put back once that is done.
    QTimer::singleShot(0, this, [target] {
        if (target)
            target->setFocus(Qt::OtherFocusReason);
    });
}

// Asks the user about a text that cannot be taken. Retry returns false and calls the focus back
// with the text unchanged; Cancel puts the last kept text in and returns true, so that leaving the
// box goes on.
bool frmBerechnOpt::passesRefusalCheck(QLineEdit* box)
{
    // Only range boxes are held to the waypoint count; with an empty trip the bound is 1 and not
    // 0.
    const QString why =
        calcBoxRefusal(box->text(), isRangeBox(box) ? std::optional<int>(std::max(waypointCount(), 1)) : std::nullopt);
    if (why.isEmpty())
        return true;
    const int answer = userInteraction().messageBox(why, MsgBox::RetryCancel | MsgBox::Exclamation, resText(3800));
    if (answer == int(MsgBoxResult::Retry)) {
        refuse(box);
        return false;
    }
    setText(box, keptText_.value(box));
    return true;
}

// Stores the text passesRefusalCheck() falls back to on Cancel. A box under refusal is passed
// over, so its rejected text does not replace the last good one.
void frmBerechnOpt::keepIfTaken(QLineEdit* box)
{
    if (box != refusedBox_ && calcBoxRefusal(box->text(), std::max(waypointCount(), 1)).isEmpty())
        keptText_[box] = box->text();
}

// Runs the rule of a box that is being left; next is the widget that gets the focus, which matters
// for the range boxes. Returns false when the box has to keep the focus.
bool frmBerechnOpt::leaveBox(QLineEdit* box, QWidget* next)
{
    // A rule can open a message box or move the focus, which makes boxes lose the focus again and
    // leads back here. The flag lets such nested calls through without starting a second rule.
    static bool inRule = false;
    if (inRule)
        return true;
    inRule = true;
    // A text no rule can take is refused first (the range boxes in their
    // own rule below); only a text that passes goes on to its box's rule.
    bool ok = isRangeBox(box) || passesRefusalCheck(box);
    if (!ok) {
        // Retry chosen: the box keeps the text and the focus.
    } else if (box == txtDistSchr || box == txtBrennstoffV) {
        const LeaveOutcome r = box == txtDistSchr ? leaveDistanceStep(box->text(), loadCopy_.distStep)
                                                  : leaveConsumption(box->text(), loadCopy_.specCons);
        // The rule may hand back a different text from the one typed. It is written only if it
        // differs.
        if (r.text != box->text())
            setText(box, r.text);
        ok = r.accepted;
        if (!ok)
            refuse(box);
    } else if (box == txtBsb[0] || box == txtBsb[1]) {
        // A stock box left blank gets its value from the settings back; blanks alone count as
        // blank.
        if (trimBlanks(box->text()).isEmpty())
            setText(box, singleToLocaleText(box == txtBsb[0] ? startStock(calcSettings) : calcSettings.stockLimit));
    } else if (isRangeBox(box)) {
        ok = leaveRange(next);
    }
    // The refusal is lifted before the texts are kept below, since keepIfTaken() skips the refused
    // box.
    if (ok && refusedBox_ == box)
        refusedBox_ = nullptr;
    // Leaving one range box can correct the other as well, so both are looked at along with the
    // box that was left.
    for (QLineEdit* b : {box, txtB[0], txtB[1]})
        keepIfTaken(b);
    inRule = false;
    return ok;
}

// Checks the range boxes and writes the range to calcSettings as far as it is settled. How much is
// checked depends on where the focus goes.
bool frmBerechnOpt::leaveRange(QWidget* next)
{
    // The first two options do not need the typed range and Cancel drops it, so a half-finished
    // range must not hold the user back.
    if (next == optB[0] || next == optB[1] || next == cmdAbbrechen)
        return true;
    const int n = std::max(waypointCount(), 1);
    // On the way to the second box only the first is checked, as the second is just about to be
    // filled in.
    for (QLineEdit* box : {txtB[0], next == txtB[1] ? nullptr : txtB[1]})
        if (box && !passesRefusalCheck(box))
            return false;
    // Brings a box into 1 to n and returns its number. In a trip of 12 waypoints an empty box or
    // "0" becomes 1 and "15" becomes 12; the box shows the corrected number too.
    auto settle = [n, this](QLineEdit* box) {
        const QString t = trimBlanks(box->text());
        if (t.isEmpty() || pointReading(t) < 1)
            setText(box, QStringLiteral("1"));
        else if (const auto v = localeReading(t); v && *v > n)
            setText(box, integerText(n));
        return int16_t(std::clamp(integerReading(box->text()).value_or(1), 1, n));
    };
    calcSettings.fromWp = settle(txtB[0]);
    // A continued run cannot start past the marker, seen in its direction. Yes takes the marker as
    // the start; any other answer goes back to the first box.
    if (continueMode() && !atOrBeforeMarker(calcSettings.fromWp, marker_, calcSettings.forward != 0)) {
        const QString prompt = resText(1692) + integerText(marker_) + resText(1693);
        const int answer = userInteraction().messageBox(prompt, MsgBox::YesNo | MsgBox::Exclamation, resText(1694));
        if (answer != int(MsgBoxResult::Yes)) {
            refuse(txtB[0]);
            return false;
        }
        calcSettings.fromWp = marker_;
        setText(txtB[0], integerText(marker_));
    }
    if (next == txtB[1])
        return true;
    calcSettings.toWp = settle(txtB[1]);
    // With the focus going back to the first box the start may still change, so the two ends are
    // not compared yet.
    if (next == txtB[0])
        return true;
    // Equal ends enclose no leg. The focus returns to the second box without a message.
    if (calcSettings.fromWp == calcSettings.toWp) {
        refuse(txtB[1]);
        return false;
    }
    // Only the settings are put in ascending order; the boxes keep what was typed.
    if (calcSettings.fromWp > calcSettings.toWp)
        std::swap(calcSettings.fromWp, calcSettings.toWp);
    return true;
}

// ---------------------------------------------------------------- rules

void frmBerechnOpt::fillFromStart(int start, bool withBunker)
{
    // Fills stock and consumption with what the trip holds at the start waypoint. A number outside
    // the trip leaves both boxes alone.
    const int n = waypointCount();
    if (start < 1 || start > n || size_t(start) >= tripWaypoints.size())
        return;
    const TripWaypoint& w = tripWaypoints[size_t(start)];
    // For a new run the consumption box changes only if the trip yields a rate for this start; the
    // stock box is set in either case.
    if (!continueMode()) {
        setText(txtBsb[0], singleToLocaleText(w.fuelStock));
        if (const auto rate = lastTripRate(start))
            setText(txtBrennstoffV, singleToLocaleText(*rate));
        return;
    }
    if (!atOrBeforeMarker(start, marker_, calcSettings.forward != 0))
        return;
    // withBunker adds what was bunkered at the waypoint: a stock of 40 and 10 bunkered give 50,
    // else 40. rangeOptionClicked() asks for the sum, rangeChanged() does not.
    setText(txtBsb[0], singleToLocaleText(withBunker ? w.fuelStock + w.bunker : w.fuelStock));
    const auto& at = calcSettingsDialogHooks().consumptionAt;
    setText(txtBrennstoffV, singleToLocaleText(at ? at(start) : calcSettings.specCons));
}

// A change to either range box makes optB[2], the typed range, the chosen option and refills stock
// and consumption from the start waypoint.
void frmBerechnOpt::rangeChanged(int index)
{
    optB[2]->setChecked(true);
    // A number set by the program is selected so that the next key replaces it. While the user
    // types this must not happen, or each digit would overwrite the one before.
    if (settingText_)
        txtB[size_t(index)]->selectAll();
    const double from = pointReading(txtB[0]->text());
    // Only a start above 0 and below the last waypoint fills the boxes: of 12 waypoints 11 does,
    // 12 does not. Written as a negated condition, it also stops a reading that is not a number.
    if (!(from > 0 && from < waypointCount()))
        return;
    fillFromStart(int(roundHalfEven(from)), false);
}

void frmBerechnOpt::rangeOptionClicked(int index)
{
    if (!isVisible())
        return;
    const int n = waypointCount();
    if (!continueMode()) {
        // In a new run the first two options need nothing from the boxes; applySettings() works
        // out their range. The third fills in 1 and the last waypoint where a box is blank.
        if (index != 2)
            return;
        if (trimBlanks(txtB[0]->text()).isEmpty())
            setText(txtB[0], QStringLiteral("1"));
        if (trimBlanks(txtB[1]->text()).isEmpty())
            setText(txtB[1], integerText(n));
        // If the user is already in the second box, the focus stays there.
        if (!txtB[1]->hasFocus())
            txtB[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (index == 0)
        setText(txtB[0], integerText(marker_));
    else if (index == 1 && selectionCount >= 1)
        setText(txtB[0], integerText(selection[1]));
    if (index == 2 && !txtB[1]->hasFocus())
        txtB[0]->setFocus(Qt::OtherFocusReason);
    // Comes after the start box was set, so the stock including the bunkered fuel replaces the one
    // rangeChanged() may have put in.
    fillFromStart(int(roundHalfEven(pointReading(txtB[0]->text()))), true);
}

// Checking one button is enough: radio buttons with the same parent exclude each other, so the
// other one is unchecked by itself.
void frmBerechnOpt::swapDirection()
{
    if (optVorwaerts->isChecked())
        optRueckwaerts->setChecked(true);
    else
        optVorwaerts->setChecked(true);
}

void frmBerechnOpt::fuelGroupRule()
{
    // Only the availability changes. The disabled boxes keep their texts, and checkBoxes() and
    // applySettings() still read them.
    const bool on = chkB->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{
             labels_[Label1], txtBrennstoffV, chkBrennstoffV, labels_[LblBV], chkBV, labels_[Label3a],
             labels_[Label3b], labels_[Label4a], labels_[Label4b], txtBsb[0], txtBsb[1], chkStopL,
             frames_[StockFrame]})
        w->setEnabled(on);
}

// Disabling does not uncheck the box: its state is stored by applySettings() either way.
void frmBerechnOpt::consumptionSourceRule() { chkBVprot->setEnabled(chkBrennstoffV->isChecked()); }

void frmBerechnOpt::consumptionFromShip()
{
    const auto& ask = calcSettingsDialogHooks().askShipConsumption;
    const std::optional<double> perSm = ask ? ask() : std::nullopt;
    // Without a hook, without an answer or with a figure that is not finite, the consumption box
    // stays as it is.
    if (!perSm || !std::isfinite(*perSm))
        return;
    // The ship's figure is per sm and is converted to the units on display before it goes into the
    // box.
    if (const auto rate = ratePerSmInDisplayUnits(*perSm))
        setText(txtBrennstoffV, formatNumber(*rate, QStringLiteral("0.00000")));
}

// ---------------------------------------------------------------- apply and cancel

bool frmBerechnOpt::checkBoxes()
{
    // Each box is paired with the label whose caption names it in the message. All four are read
    // even with the fuel calculation off, because applySettings() stores them regardless and
    // relies on each having a reading.
    const std::array<std::pair<QLineEdit*, QLabel*>, 4> boxes{{{txtDistSchr, labels_[Label2]},
                                                               {txtBrennstoffV, labels_[Label1]},
                                                               {txtBsb[0], labels_[Label4a]},
                                                               {txtBsb[1], labels_[Label4b]}}};
    for (const auto& [box, label] : boxes) {
        const auto v = localeReading(box->text());
        // The settings hold floats, so the reading is tested as one: a number beyond about 3.4e38
        // is finite as a double but not as a float.
        if (v && std::isfinite(float(*v)))
            continue;
        QString name = label->text();
        // The ampersand marks the caption's shortcut letter and would show up in the message.
        name.remove(QLatin1Char('&'));
        // The box is named with what it holds and why it cannot be taken.
        const QString prompt = name.simplified() + QStringLiteral(": \"") + box->text() + QStringLiteral("\"\n")
                               + failureTextForUser(FailureNo::TypeMismatch, QStringLiteral("Type mismatch"));
        userInteraction().messageBox(prompt, MsgBox::OkOnly | MsgBox::Exclamation, windowTitle());
        // A box switched off by fuelGroupRule() cannot take the focus.
        if (box->isEnabled())
            box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!chkB->isChecked())
        return true;
    const double stock = *localeReading(txtBsb[0]->text());
    const double limit = *localeReading(txtBsb[1]->text());
    // Watching the limit makes sense only with fuel on board, so the stock has to be above 0.
    if (chkBV->isChecked() && !(stock > 0)) {
        userInteraction().messageBox(resText(1660), MsgBox::OkOnly | MsgBox::Exclamation, windowTitle());
        return false;
    }
    // The limit has to lie below the stock: with a stock of 100 a limit of 100 is refused and 99
    // passes.
    if (limit >= stock) {
        userInteraction().messageBox(resText(1661), MsgBox::OkOnly | MsgBox::Exclamation, windowTitle());
        return false;
    }
    const double pointStock = pointReading(txtBsb[0]->text());
    const double pointLimit = pointReading(txtBsb[1]->text());
    if (pointLimit > 0 && pointStock < pointLimit) {
        const QString unit = QLatin1Char(' ') + unitSettings.fuelUnit;
        const QString text = resText(1662) + QStringLiteral("\\par\\par ") + resText(1663) + QStringLiteral("\\cf2\\b ")
                             + toLocaleText(stock) + unit + QStringLiteral("\\par\\b0\\cf0 ") + resText(1664)
                             + QStringLiteral("\\b ") + toLocaleText(limit) + unit
                             + QStringLiteral("\\par\\par\\b0 ") + resText(1665);
        // Answer 1 goes back to the dialog, answer 0 sets the limit to 0 and goes on, and any
        // other answer goes on with the limit as it is.
        const int answer = showMessage(text, resText(1313), QStringLiteral("AA"), QString(), resText(1666), 1,
                                       QStringLiteral("0"), 3);
        if (answer == 1)
            return false;
        if (answer == 0)
            setText(txtBsb[1], QStringLiteral("0"));
    }
    return true;
}

// Takes over the dialog: first the box in use, then the checks, then the reset, the range and the
// options. Up to the reset a failed check returns with the dialog still open.
void frmBerechnOpt::applySettings()
{
    if (closing_)
        return;
    if (refusedBox_) {
        refusedBox_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Enter presses the default button without the focus leaving the box, so its leaving rule has
    // not run yet and is run here.
    if (auto* box = qobject_cast<QLineEdit*>(focusWidget()); box && (isDecimalBox(box) || isRangeBox(box))) {
        if (!leaveBox(box, cmdBerechnen))
            return;
    }
    // A range box left for an option holds what was typed; it is read
    // where the run takes its range from it.
    for (QLineEdit* box : txtB)
        if ((optB[2]->isChecked() || (continueMode() && box == txtB[1])) && !passesRefusalCheck(box))
            return;
    int n = waypointCount();
    // A single waypoint has no leg to calculate. Here just the two fuel flags are stored before
    // the dialog closes, with no check of the boxes and no reset.
    if (n == 1) {
        if (calcSettings.toWp == 1)
            calcSettings.toWp = int16_t(n);
        calcSettings.limitMonitoring = flag(chkBV->isChecked());
        calcSettings.fuelCalc = flag(chkB->isChecked());
        finish(false);
        return;
    }
    // Every box is checked before anything is stored or reset.
    if (!checkBoxes())
        return;
    if (calcSettings.toWp == 1)
        calcSettings.toWp = int16_t(n);
    calcSettings.limitMonitoring = flag(chkBV->isChecked());
    calcSettings.fuelCalc = flag(chkB->isChecked());

    // Only a new run may clear the results; a continued one builds on them.
    if (chkReset->isChecked() && !continueMode()) {
        if (const auto& reset = calcSettingsDialogHooks().resetTripResults)
            reset();
        calcSettings.newRun = -1;
        // The reset takes out the warning and dead points of the last run:
        // the range is taken within the trip as it is now.
        n = waypointCount();
    } else {
        calcSettings.newRun = 0;
    }
    // Rounds halves to the even number and keeps the result within the trip: with 12 waypoints 2.5
    // becomes 2, 0 becomes 1 and 15 becomes 12. The upper bound is at least 1, because std::clamp
    // needs bounds in order.
    auto clampWp = [n](double v) { return int16_t(std::clamp<double>(roundHalfEven(v), 1, std::max(n, 1))); };
    if (!continueMode()) {
        if (optB[2]->isChecked()) {
            calcSettings.fromWp = clampWp(integerReading(txtB[0]->text()).value_or(1));
            calcSettings.toWp = clampWp(integerReading(txtB[1]->text()).value_or(n));
        } else if (optB[1]->isChecked()) {
            // The selection is read again, since the reset may have removed waypoints and shifted
            // the numbers. If none is selected, the range in the settings stays.
            int16_t first = 0;
            int16_t last = 0;
            for (int i = 1; i <= n; ++i)
                if (tripWaypoints[size_t(i)].selected) {
                    if (first == 0)
                        first = int16_t(i);
                    last = int16_t(i);
                }
            if (first != 0) {
                calcSettings.fromWp = first;
                calcSettings.toWp = last;
            }
        } else {
            calcSettings.fromWp = 1;
            calcSettings.toWp = int16_t(n);
        }
    } else {
        // In continue mode the end comes from the second box whichever option is chosen; the
        // options only decide the start.
        calcSettings.toWp = clampWp(pointReading(txtB[1]->text()));
        if (optB[2]->isChecked())
            calcSettings.fromWp = clampWp(pointReading(txtB[0]->text()));
        else if (optB[1]->isChecked())
            calcSettings.fromWp = clampWp(selection[1]);
        else
            calcSettings.fromWp = clampWp(marker_);
    }
    calcSettings.forward = flag(optVorwaerts->isChecked());
    calcSettings.moveChart = flag(chkKartmove->isChecked());
    calcSettings.targetBlinker = flag(chkZielpblink->isChecked());
    calcSettings.scrollTripManager = flag(chktmScroll->isChecked());
    calcSettings.stopAtLimit = flag(chkStopL->isChecked());
    calcSettings.preferFromTrip = flag(chkBrennstoffV->isChecked());
    calcSettings.writeBack = flag(chkRUe->isChecked());
    currentShip.calcSpecCons = flag(chkBVprot->isChecked());
    // The readings are used without a test because checkBoxes() has found a number in each of
    // these four boxes.
    calcSettings.distStep = float(*localeReading(txtDistSchr->text()));
    calcSettings.specCons = float(*localeReading(txtBrennstoffV->text()));
    calcSettings.fuelStock = float(*localeReading(txtBsb[0]->text()));
    calcSettings.stockLimit = float(*localeReading(txtBsb[1]->text()));
    // Clamped with the count after the reset, so the stored record fits the trip as it is now.
    clampForSettingsDialog(calcSettings, n);
    // The selection has served its purpose once the range is taken from it, so it is cleared only
    // here; the refresh after it lets the trip manager show the change.
    for (int i = 1; i <= n; ++i)
        tripWaypoints[size_t(i)].selected = false;
    if (const auto& refresh = calcSettingsDialogHooks().refreshTripManager)
        refresh();
    finish(false);
}

void frmBerechnOpt::cancelSettings()
{
    if (closing_)
        return;
    // Puts back the whole record, including the range, which load() and leaveRange() may have
    // changed while the dialog was open.
    calcSettings = original_;
    currentShip.calcSpecCons = originalShipFlag_;
    finish(true);
}

void frmBerechnOpt::finish(bool cancelled)
{
    // Set first, because raising the main window and closing take the focus from a box, and
    // eventFilter() must not start a leaving rule then. It also makes further calls to apply,
    // cancel or reject return at once.
    closing_ = true;
    actionCancelled = cancelled;
    if (const auto& raise = calcSettingsDialogHooks().raiseMainWindow)
        raise();
    // The base class is named explicitly: the dialog's own reject() does nothing once closing_ is
    // set, and the window would stay open.
    if (cancelled)
        QDialog::reject();
    else
        QDialog::accept();
}

}  // namespace crv
