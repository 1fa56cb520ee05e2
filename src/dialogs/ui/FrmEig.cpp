// The properties dialog.
#include "dialogs/ui/FrmEig.h"
#include "core/program_wide.h"

#include "core/def_txt.h"
#include "core/file_command_state.h"
#include "core/interaction.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/ui/title_bar.h"
#include "dialogs/ui/dialog_geometry.h"
#include "trip/file_command_helpers.h"
#include "trip/trip_properties.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSizePolicy>

namespace crv {

// Handed out by reference so that the program around the dialog can fill in the functions. An
// entry may stay empty: each use in the dialog tests it before the call and otherwise goes on with
// defaults or leaves the step out.
PropertiesDialogHooks& propertiesDialogHooks()
{
    return programWideRecord<PropertiesDialogHooks>();
}

namespace {

// Lowers the whole text, then raises the first letter of each run of letters and digits; any other
// character ends a run. "PORT-ST. louis" first becomes "port-st. louis" and then "Port-St. Louis".
// A digit also opens a run, so "3RD" becomes "3rd" and not "3Rd".
QString properCase(const QString& text)
{
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (c.isLetterOrNumber()) {
            if (start)
                c = c.toUpper();
            start = false;
        } else {
            start = true;
        }
    }
    return out;
}

}  // namespace

FrmEig::FrmEig(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmEig"));
    setModal(true);
    registerProgramObject(QStringLiteral("FrmEig"), this);
    build();
    // Must follow build(), since it shows, hides and relabels the controls made there. It may run
    // only once for each dialog: it appends to the text of Label9 and adds entries to cmbType, and
    // a second run would double both.
    applyLayout();
}

FrmEig::~FrmEig()
{
    // The two boxes are children and are deleted by the base class after this body has run. Taking
    // the filter off and setting closing_ keeps their last events out of eventFilter().
    closing_ = true;
    txtBez1->removeEventFilter(this);
    txtBez2->removeEventFilter(this);
    unregisterProgramObject(QStringLiteral("FrmEig"));
}

// Creates every control once, for all layouts together. The ones that only some documents need
// start hidden, and applyLayout() shows them.
void FrmEig::build()
{
    // A text id of 0 makes an empty label, for the fields that applyLayout() and showPaths() fill
    // later.
    auto label = [this](const char* name, int textId) {
        auto* l = new QLabel(textId ? resText(textId) : QString(), this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // Plain text, because these labels show paths and numbers from the documents: with QLabel's
    // automatic format a text that looks like markup would be rendered instead of shown as it is.
    auto boxed = [](QLabel* l) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setTextFormat(Qt::PlainText);
    };
    lblFP = label("lblFP", 0);
    lblFP->setWordWrap(true);
    lblFP->setMinimumHeight(twipsToPixels(555));
    lblFP->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblFP->hide();
    Label3 = label("Label3", 1951);
    lblFileN = label("lblFileN", 0);
    boxed(lblFileN);
    // The paths use the dialog's width, wrapped between folders where
    // they need more.
    lblFileN->setMinimumWidth(twipsToPixels(6030));
    lblFileN->setWordWrap(true);
    lblFileN->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QPalette pal = lblFileN->palette();
    pal.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    lblFileN->setPalette(pal);
    Label9 = label("Label9", 1952);
    lblConFil = label("lblConFil", 0);
    boxed(lblConFil);
    lblConFil->setMinimumWidth(twipsToPixels(5010));
    lblConFil->setWordWrap(true);
    lblConFil->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    cmdC = new QPushButton(resText(1711), this);
    cmdC->setObjectName(QStringLiteral("cmdC"));
    cmdC->setEnabled(false);
    Label1 = label("Label1", 1954);
    txtBez1 = new QLineEdit(this);
    txtBez1->setObjectName(QStringLiteral("txtBez1"));
    Label4 = label("Label4", 1953);
    Label4->hide();
    cmbType = new QComboBox(this);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    cmbType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmbType->hide();
    lblB2 = label("lblB2", 1955);
    txtBez2 = new QLineEdit(this);
    txtBez2->setObjectName(QStringLiteral("txtBez2"));
    cmdPorts = new QPushButton(QStringLiteral("P"), this);
    cmdPorts->setObjectName(QStringLiteral("cmdPorts"));
    cmdPorts->setFixedWidth(twipsToPixels(400));
    cmdPorts->hide();
    Label2 = label("Label2", 1958);
    lblAnz = label("lblAnz", 0);
    boxed(lblAnz);
    lblAnz->setAlignment(Qt::AlignCenter);
    lblAnz->setFixedWidth(twipsToPixels(990));
    cmdE = new QPushButton(resText(1314), this);
    cmdE->setObjectName(QStringLiteral("cmdE"));
    cmdE->setMinimumWidth(twipsToPixels(1392));
    cmdE->hide();
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    cmdOK = new QPushButton(resText(1324), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdAbbrechen = new QPushButton(resText(1323), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    for (QPushButton* b : {cmdOK, cmdAbbrechen}) {
        setBoldFont(b);
        b->setMinimumWidth(twipsToPixels(1212));
    }
    // Without this a button that gets the focus would become the default one, and Enter would
    // press it. Now Enter presses OK wherever the focus is.
    for (QPushButton* b : {cmdC, cmdPorts, cmdE, cmdOK, cmdAbbrechen})
        b->setAutoDefault(false);
    cmdOK->setDefault(true);

    // Labels on the left, each row's controls beside them; hidden controls
    // give their room to the others of their row.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(twipsToPixels(90));
    grid->setColumnStretch(1, 1);
    // Puts the caption into column 0 and the controls side by side into column 1. The two text
    // boxes and the two path labels take the spare width of their row; the others keep their own
    // size. A row with none of these four needs `stretch`, which holds its controls at the left.
    const auto row = [&](int r, QLabel* caption, std::initializer_list<QWidget*> widgets, bool stretch = false) {
        grid->addWidget(caption, r, 0);
        auto* h = new QHBoxLayout;
        for (QWidget* w : widgets)
            h->addWidget(w, w == txtBez1 || w == txtBez2 || w == lblFileN || w == lblConFil ? 1 : 0);
        if (stretch)
            h->addStretch(1);
        grid->addLayout(h, r, 1);
    };
    row(0, Label3, {lblFileN});
    row(1, Label9, {lblConFil, cmdC});
    row(2, Label1, {txtBez1, Label4, cmbType});
    row(3, lblB2, {txtBez2, cmdPorts});
    row(4, Label2, {lblAnz}, true);
    // Shares the grid cell with the count's row: the stretch at the end of that row keeps lblAnz
    // at the left, and the alignment keeps this button at the right.
    grid->addWidget(cmdE, 4, 1, Qt::AlignRight);
    txtBez1->setMinimumWidth(twipsToPixels(3000));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addSpacing(twipsToPixels(285));
    buttons->addWidget(cmdAbbrechen);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(lblFP);
    outer->addLayout(grid);
    outer->addSpacing(twipsToPixels(60));
    outer->addWidget(line);
    outer->addLayout(buttons);
    // The dialog always takes the size its layout asks for and the user cannot drag it. Controls
    // shown or hidden later therefore resize it without further code, and its width can only be
    // set through a control's minimum width, as applyLayout() does with Line1.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &FrmEig::pressOk);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &FrmEig::reject);
    connect(cmdPorts, &QPushButton::clicked, this, &FrmEig::pressPorts);
    connect(cmdC, &QPushButton::clicked, this, &FrmEig::pressChange);
    connect(cmdE, &QPushButton::clicked, this, &FrmEig::pressUnits);
    txtBez1->installEventFilter(this);
    txtBez2->installEventFilter(this);
    setTabOrder(txtBez1, cmbType);
    setTabOrder(cmbType, txtBez2);
    setTabOrder(txtBez2, cmdPorts);
    setTabOrder(cmdPorts, cmdE);
    setTabOrder(cmdE, cmdOK);
    setTabOrder(cmdOK, cmdAbbrechen);
}

// Reads the exchange block, works out which document it stands for and fits the controls to it. It
// also changes the block: the marker of a stretch, the type prefix of a route description and, for
// an unmatched path, the title. The fields are filled after the switch, so they show the changed
// values.
void FrmEig::applyLayout()
{
    // Cleared first because only the cases InsertTrip and Trip set it. Otherwise the target of an
    // earlier dialog would still hold for a document without a units page.
    unitsPageTarget.clear();
    if (propertiesDialogHooks().context)
        context_ = propertiesDialogHooks().context();
    DocumentHeader& h = propertiesHeader;
    layout_ = propertiesLayoutOf(h.filePath, context_);
    isNew_ = isNewRouteFile(h.filePath);
    QString caption = resText(1950);
    switch (layout_) {
    case PropertiesLayout::StretchTrip:
        // Drops the five characters of the marker: "/F4/?Kiel" becomes "Kiel". From here on the
        // path no longer tells that this is a stretch, so later code has to ask layout_, as
        // pressUnits() does.
        h.filePath = h.filePath.mid(5);
        caption += getFileName(h.filePath);
        cmdE->show();
        Label9->hide();
        lblConFil->hide();
        break;
    case PropertiesLayout::PortApproach:
    case PropertiesLayout::Passage: {
        const bool approach = layout_ == PropertiesLayout::PortApproach;
        for (QWidget* w : {static_cast<QWidget*>(Label9), static_cast<QWidget*>(lblConFil),
                           static_cast<QWidget*>(Label3), static_cast<QWidget*>(lblFileN)})
            w->hide();
        lblB2->show();
        cmbType->show();
        Label4->show();
        if (approach) {
            caption = isNew_ ? resText(1987) : resText(1950) + h.title;
            Label1->setText(resText(1980));
            // The position in the list is what pressOk() stores as the type, so the order of these
            // texts matters: 0 to 2 here for port approaches, 0 to 3 for passages below.
            for (int id = 1793; id <= 1795; ++id)
                cmbType->addItem(resText(id));
        } else {
            caption = isNew_ ? resText(1988) : resText(1950) + h.title;
            cmdPorts->show();
            Label1->setText(resText(1871));
            for (int id = 1796; id <= 1799; ++id)
                cmbType->addItem(resText(id));
        }
        if (isNew_) {
            lblFP->setText(resText(approach ? 1982 : 1983));
            lblFP->show();
        }
        // Has to come before the description is shortened: for an edited entry the type is read
        // from the very prefix that routeDescriptionText() removes. A result of -1 leaves nothing
        // selected, which is needed because Qt selects the first entry by itself when it is added
        // to an empty list.
        cmbType->setCurrentIndex(presetRouteType(layout_, isNew_, h));
        if (!isNew_)
            h.description = routeDescriptionText(layout_, h.description);
        break;
    }
    case PropertiesLayout::InsertTrip:
        caption += getFileName(h.filePath);
        cmdE->show();
        Label9->setText(Label9->text() + resText(1347));
        unitsPageTarget = QStringLiteral("efd");
        cmdPorts->show();
        break;
    case PropertiesLayout::Timetable:
        caption += getFileName(h.filePath);
        Label9->setText(Label9->text() + resText(1348));
        Label2->setText(resText(1991));
        cmdPorts->show();
        break;
    case PropertiesLayout::NewTimetable:
        caption += resText(1996);
        for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(lblFileN),
                           static_cast<QWidget*>(Label9), static_cast<QWidget*>(lblConFil)})
            w->hide();
        // The text above the fields depends on the current trip: one message when its file has no
        // name yet, another that gives the name when it has one.
        lblFP->setText(documentFileName(tripHeader).trimmed().isEmpty()
                           ? resText(1993)
                           : QStringLiteral("\n") + resText(1994) + documentFileName(tripHeader) + resText(1995));
        lblFP->show();
        Label2->setText(resText(1991));
        cmdPorts->show();
        break;
    case PropertiesLayout::Trip:
        caption = mapInsertMode && tripHeader.count == 0 ? resText(1985) : caption + documentFileName(h);
        unitsPageTarget = QStringLiteral("trp");
        cmdE->show();
        // The units cannot be changed while a calculation is running.
        cmdE->setEnabled(calcRunning == 0);
        Label9->setText(Label9->text() + resText(1347));
        cmdPorts->show();
        break;
    case PropertiesLayout::Unmatched:
        // With no document to work on, the block counts as cancelled from the start.
        h.title = propertiesCancelledTitle;
        break;
    }
    setWindowTitle(caption);
    // As wide as the design, and never narrower than the title over it.
    if (auto* line = findChild<QFrame*>(QStringLiteral("Line1"))) {
        // QWidget::layout() is named in full because the class has its own layout(), which returns
        // the PropertiesLayout and hides the one of QWidget. The margins are taken off because
        // they lie outside the line but count in the dialog's width.
        const QMargins m = QWidget::layout()->contentsMargins();
        line->setMinimumWidth(std::max(twipsToPixels(7530), titleBarWidth(caption)) - m.left() - m.right());
    }
    showPaths();
    lblAnz->setText(QString::number(h.count));
    txtBez1->setText(h.title);
    txtBez2->setText(h.description);
    // The description opens on the start of its text, as it is read: a text
    // put into a box leaves its cursor, and so its view, at the end, and a
    // long description showed only its last words.
    txtBez2->setCursorPosition(0);
    // The dialog is not on the screen yet, so isVisible() would be false for every control.
    // isVisibleTo() tells whether the label will show once the dialog does, and the button follows
    // it.
    cmdC->setVisible(lblConFil->isVisibleTo(this));
    cmdC->setEnabled(true);
    txtBez1->setFocus();
    txtBez1->selectAll();
}

void FrmEig::showPaths()
{
    // Whole: a path too long for its line wraps after a separator.
    const auto fit = [](QLabel* l, const QString& path) { l->setText(path); };
    fit(lblFileN, propertiesHeader.filePath);
    fit(lblConFil, propertiesHeader.linkedPath);
    lblConFil->setProperty("fullPath", propertiesHeader.linkedPath);
}

// Handles the focus and the keys of the two text boxes; everything else goes to the base class.
// The separator is tested for being empty because keys such as the arrows carry no text either: an
// empty separator would match them, and they would stop working in the boxes.
bool FrmEig::eventFilter(QObject* watched, QEvent* event)
{
    if (closing_)
        return false;
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // Queued, because a mouse click first brings the focus and then places the cursor, which
        // would undo a selection made at once. The queued call comes after both.
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (box && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Only Ctrl and Alt are compared, so Shift or the keypad flag does not matter. With both
        // held down, the comma turns the title into capitalised words and the period into
        // capitals. The key counts as handled and is not typed.
        const Qt::KeyboardModifiers m = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (box == txtBez1 && m == (Qt::ControlModifier | Qt::AltModifier) &&
            (k->key() == Qt::Key_Comma || k->key() == Qt::Key_Period)) {
            txtBez1->setText(k->key() == Qt::Key_Comma ? properCase(txtBez1->text()) : txtBez1->text().toUpper());
            return true;
        }
        // The locale's decimal separator is not typed into a title or
        // description.
        if (!decimalSep.isEmpty() && k->text() == decimalSep)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Writes the fields into the block and closes. A route file needs a title: if it is blank, a
// message names the field and the dialog stays open with the block unchanged. Other documents may
// have an empty title.
void FrmEig::pressOk()
{
    DocumentHeader& h = propertiesHeader;
    if (isDatabaseLayout(propertiesLayoutOf(h.filePath, context_))) {
        if (txtBez1->text().trimmed().isEmpty()) {
            QString what = Label1->text().trimmed();
            // The message uses the field's caption without its last character.
            what.chop(1);
            showMessage(resText(2010) + what + resText(2011), QStringLiteral("OO"), QString(), QString(),
                        windowTitle(), 0, QStringLiteral("0"), 3);
            txtBez1->setFocus();
            return;
        }
        // For a route file openMode carries the chosen type as its index in the list, or -1 when
        // none is selected. Other layouts leave openMode as it was.
        h.openMode = float(cmbType->currentIndex());
    }
    h.title = txtBez1->text();
    h.description = txtBez2->text();
    // Set before accept(), so that closeEvent() does not replace the title just written with the
    // mark of a cancel.
    closing_ = true;
    accept();
}

// Reached by the Cancel button and by Escape. The title alone tells the caller of the cancel: a
// linked path or units already changed by the buttons stay in the block.
void FrmEig::reject()
{
    propertiesHeader.title = propertiesCancelledTitle;
    closing_ = true;
    QDialog::reject();
}

void FrmEig::closeEvent(QCloseEvent* event)
{
    // The close box counts as a cancel. After OK or Cancel closing_ is already set and the title
    // stays as they left it.
    if (!closing_) {
        propertiesHeader.title = propertiesCancelledTitle;
        closing_ = true;
    }
    QDialog::closeEvent(event);
}

// Replaces the whole description with the port names joined by hyphens: Kiel and Aarhus give
// "Kiel-Aarhus", and no ports give an empty text. The block itself changes only with OK. The
// inserted trip is tested before the current one, so it wins if both have the same path.
void FrmEig::pressPorts()
{
    const DocumentHeader& h = propertiesHeader;
    const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    QStringList names;
    if (isDatabaseLayout(propertiesLayoutOf(h.filePath, context_))) {
        // The lengths are tested before at(5), which must not be called on a shorter path.
        if (h.filePath.size() < 8 && h.filePath.size() >= 6 && h.filePath.at(5).toUpper() != QLatin1Char('P')) {
            cmdPorts->setEnabled(false);
            return;
        }
        names = portNamesOf(tripHeader, tripWaypoints);
    } else if (same(h.filePath, insertTripHeader.filePath) && context_.insertTripManagerLoaded) {
        names = portNamesOf(insertTripHeader, insertTripWaypoints);
    } else if (same(h.filePath, tripHeader.filePath)) {
        names = portNamesOf(tripHeader, tripWaypoints);
    } else if (same(h.filePath, timetableHeader.filePath) && propertiesDialogHooks().timetablePorts) {
        for (const QString& n : propertiesDialogHooks().timetablePorts())
            names << n.trimmed();
    } else {
        // The path belongs to none of the open documents, so there are no ports to take and the
        // button goes out of use.
        cmdPorts->setEnabled(false);
        return;
    }
    txtBez2->setText(names.join(QLatin1Char('-')));
    txtBez2->setCursorPosition(0);
}

bool FrmEig::isTimetableChange() const
{
    return context_.timetableWindowLoaded &&
           propertiesHeader.filePath.compare(timetableHeader.filePath, Qt::CaseInsensitive) == 0;
}

// Lets the user pick the associated file and stores its path in the block, marked as modified. It
// returns false, with the block untouched, when the file dialog is cancelled or gives a blank
// name.
bool FrmEig::chooseLinkedFile(bool forTimetable)
{
    // forTimetable: the timetable names its trip; otherwise the trip its
    // timetable.
    const QString object = resText(forTimetable ? 1348 : 1347);
    FileDialogRequest req;
    req.title = resText(2000) + object + resText(2001);
    const QString start = forTimetable ? propertiesHeader.linkedPath : timetableHeader.filePath;
    req.directory = getFolder(start);
    // An empty or vanished folder falls back to the default folder for the kind of file being
    // sought.
    if (req.directory.isEmpty() || !pathExists(req.directory, true, false))
        req.directory = getDefTxt(forTimetable ? DefTxtEntry::TripFolder : DefTxtEntry::TimetableFolder);
    req.fileName = getFileName(forTimetable ? tripHeader.filePath : timetableHeader.filePath);
    req.filters = dialogFilters(resText(forTimetable ? 1470 : 1445));
    const std::optional<QString> chosen = userInteraction().openFileName(req);
    if (!chosen || chosen->trimmed().isEmpty())
        return false;
    propertiesHeader.linkedPath = *chosen;
    propertiesHeader.modified = true;
    return true;
}

// Links the document to its counterpart. If that one is open, the user is asked first: answer 0
// takes its path, 1 goes on to the file dialog, and any other answer leaves everything as it is.
// If it is not open, the file dialog comes at once. For any other document the button only
// disables itself.
void FrmEig::pressChange()
{
    const bool timetable = isTimetableChange();
    const bool trip = !timetable && propertiesHeader.filePath.compare(tripHeader.filePath, Qt::CaseInsensitive) == 0 &&
                      layout_ == PropertiesLayout::Trip;
    if (!timetable && !trip) {
        cmdC->setEnabled(false);
        return;
    }
    // The timetable names its trip (1348), the trip its timetable (1347).
    const QString other = resText(timetable ? 1348 : 1347);
    const QString self = resText(timetable ? 1347 : 1348);
    const bool offerOpen = timetable ? tripHeader.count > 0 : context_.timetableWindowLoaded;
    bool chooseFile = true;
    if (offerOpen) {
        const int answer = showMessage(resText(2002) + other + resText(2003) + other + resText(2004) + self +
                                           resText(2005),
                                       QStringLiteral("JJ"), resText(1318), QStringLiteral("AA"),
                                       resText(2000) + other + resText(2001), 2, QStringLiteral("1"), 2);
        if (answer == 0) {
            propertiesHeader.linkedPath = timetable ? tripHeader.filePath : timetableHeader.filePath;
            propertiesHeader.modified = true;
            chooseFile = false;
        } else if (answer != 1) {
            return;
        }
    }
    if (chooseFile && !chooseLinkedFile(timetable))
        return;
    // Reached only after a new path was stored, so the label shows what the block now holds.
    showPaths();
}

void FrmEig::pressUnits()
{
    // The units page may change the program's display units. For a trip being inserted they are
    // put back afterwards, so that the choice reaches that trip's header alone and the current
    // display keeps its units.
    const UnitSettings remembered = unitSettings;
    const bool insertTrip = unitsPageTarget == QLatin1String("efd");
    if (propertiesDialogHooks().unitsPage)
        propertiesDialogHooks().unitsPage();
    if (insertTrip)
        unitSettings = remembered;
    // A stretch keeps the units its waypoints are written in (its trip's).
    if (layout_ == PropertiesLayout::StretchTrip)
        return;
    // The chosen units are read back from the document's header and not from unitSettings, which
    // were just restored for an inserted trip.
    const DocumentHeader& source = insertTrip ? insertTripHeader : tripHeader;
    propertiesHeader.fuelUnit = source.fuelUnit;
    propertiesHeader.speedUnit = source.speedUnit;
    propertiesHeader.distUnit = source.distUnit;
    propertiesHeader.density = source.density;
}

// Returns when the dialog is closed. The result lies in propertiesHeader, and the caller tells a
// cancel by its title.
void runPropertiesDialog(QWidget* parent)
{
    FrmEig dialog(parent);
    dialog.exec();
}

}  // namespace crv
