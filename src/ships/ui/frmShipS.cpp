/*
 * Runs the dialog in which ship types are chosen, edited, added and deleted and a working point is
 * moved in one of two diagrams. The ship being edited is the shared currentShip; shipList_ keeps
 * the records and the box their sorted names, matched by name and not by index. Edits enter the
 * list through storeShownShip and the file on OK, while cancelling restores the ship saved at
 * load. Boxes, sliders and pointer change currentShip or st_, then drawWorkingPoint rebuilds the
 * picture. Code that changes the box's selection disables it first, or the change would count as
 * the user's choice.
 */
#include "ships/ui/frmShipS.h"
#include "core/program_wide.h"

#include "core/def_txt.h"
#include "core/error_report.h"
#include "core/interaction.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_folder.h"
#include "core/program_windows.h"
#include "core/rtf.h"
#include "core/settings_state.h"
#include "core/ship_helpers.h"
#include "core/strings.h"
#include "core/twips.h"
#include "core/ui/tab_order.h"
#include "core/vb_numbers.h"
#include "ships/ship_diagram_painter.h"
#include "ships/ship_file.h"
#include "ships/ship_list.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <cmath>

namespace crv {

namespace {

const QString kShipFile = QStringLiteral("\\files\\Ships.Fil");

QString shipFilePath() { return programFile(kShipFile); }

// When getFileName finds no name in the path, the trimmed path itself is shown, so the message
// still says which file is meant.
QString fileNameOf(const QString& path)
{
    const QString name = getFileName(path);
    return name.isEmpty() ? trimBlanks(path) : name;
}

}  // namespace

// Each hook may be left empty: the two that ask for a loaded window then fall back to
// isFormLoaded, the others are skipped.
ShipDialogHooks& shipDialogHooks()
{
    return programWideRecord<ShipDialogHooks>();
}

// ---------------------------------------------------------------- picture

ShipDiagramView::ShipDiagramView(QWidget* parent) : QWidget(parent)
{
    // Moves have to arrive without a pressed button too, since the hand cursor and the hint over a
    // handle depend on them.
    setMouseTracking(true);
    // Qt no longer clears the widget before painting, so paintEvent has to cover all of it. It
    // does because the pictures are rendered at the view's own size.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ShipDiagramView::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void ShipDiagramView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (image_.isNull())
        p.fillRect(rect(), diagramBackground);
    else
        p.drawImage(0, 0, image_);
}

void ShipDiagramView::mousePressEvent(QMouseEvent* e)
{
    if (onPress)
        onPress(e);
}

void ShipDiagramView::mouseMoveEvent(QMouseEvent* e)
{
    if (onMove)
        onMove(e);
}

void ShipDiagramView::mouseReleaseEvent(QMouseEvent* e)
{
    if (onRelease)
        onRelease(e);
}

void ShipDiagramView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (onDoubleClick)
        onDoubleClick(e);
}

// ---------------------------------------------------------------- window

frmShipS::frmShipS(ShipDialogMode& mode, QWidget* parent) : QDialog(parent), mode_(mode)
{
    setObjectName(QStringLiteral("frmShipS"));
    registerProgramObject(objectName(), this);
    buildWindow();
    // Needs the widgets of buildWindow. It may already ask the user a question, so message boxes
    // can appear before the constructor returns.
    load();
    keepTabOrderAsShown(this);
}

frmShipS::~frmShipS()
{
    unregisterProgramObject(objectName(), this);
    // Covers a dialog destroyed without OK, cancel or the timer having closed it, so that the
    // opener's mode is still reset.
    if (!closed_)
        unload();
}

void frmShipS::buildWindow()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(11025), twipsToPixels(7995));
    setModal(true);

    Label1 = new QLabel(this);
    Label1->setGeometry(10, 10, 240, 18);
    cmbSn = new QComboBox(this);
    cmbSn->setGeometry(10, 28, 240, 24);
    for (int i = 0; i < 3; ++i) {
        cmdBa[size_t(i)] = new QPushButton(this);
        cmdBa[size_t(i)]->setGeometry(10 + i * 81, 58, 78, 26);
        // An auto default button could be pressed by Enter while another widget has the focus.
        cmdBa[size_t(i)]->setAutoDefault(false);
    }
    connect(cmdBa[0], &QPushButton::clicked, this, &frmShipS::renameType);
    connect(cmdBa[1], &QPushButton::clicked, this, &frmShipS::deleteType);
    connect(cmdBa[2], &QPushButton::clicked, this, [this] { newType(false); });
    // The enabled state serves as the switch between user and code: a selection changed while the
    // box is disabled does not reach chooseType, which would store currentShip into the entry
    // shown before.
    connect(cmbSn, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (cmbSn->isEnabled())
            chooseType(i);
    });

    // The figures, the cylinder oil feed in a frame of its own.
    const int rowOf[7] = {0, 1, 2, -1, 3, 4, 5};
    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(10, 290, 240, 58);
    for (int i = 0; i < 7; ++i) {
        // Field 3 lies inside Frame1, so its position is relative to the frame. The others stand
        // 30 pixels apart without a gap for it: field 4 takes row 3, at y = 190.
        QWidget* host = i == 3 ? static_cast<QWidget*>(Frame1) : this;
        const int y = i == 3 ? 26 : 100 + rowOf[i] * 30;
        const int x = i == 3 ? 8 : 10;
        Label2[size_t(i)] = new QLabel(host);
        Label2[size_t(i)]->setGeometry(x, y, i == 3 ? 168 : 182, 22);
        txtS[size_t(i)] = new QLineEdit(host);
        txtS[size_t(i)]->setGeometry(i == 3 ? 176 : 192, y, i == 3 ? 58 : 58, 22);
        txtS[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The filter sees the keys before the box does and runs the figure's check when the focus
        // leaves.
        txtS[size_t(i)]->installEventFilter(this);
    }

    // The simple diagram's read-out of the marker.
    for (int i = 0; i < 2; ++i) {
        Label3[size_t(i)] = new QLabel(this);
        Label3[size_t(i)]->setGeometry(10, 366 + i * 26, 160, 22);
        lblS[size_t(i)] = new QLabel(this);
        lblS[size_t(i)]->setGeometry(175, 366 + i * 26, 75, 22);
        lblS[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblS[size_t(i)]->setFrameShape(QFrame::StyledPanel);
        Label3[size_t(i)]->setVisible(false);
        lblS[size_t(i)]->setVisible(false);
    }

    cmdOk = new QPushButton(this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(10, height() - 42, 115, 30);
    cmdOk->setAutoDefault(false);
    cmdAbbrechen = new QPushButton(this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    cmdAbbrechen->setGeometry(135, height() - 42, 115, 30);
    cmdAbbrechen->setAutoDefault(false);
    connect(cmdOk, &QPushButton::clicked, this, &frmShipS::acceptDialog);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmShipS::reject);

    // The extended diagram with its sliders, the simple diagram.
    const int left = 262;
    picG = new ShipDiagramView(this);
    picG->setGeometry(left, 8, 420, 446);
    picG->setVisible(false);
    picGN = new ShipDiagramView(this);
    picGN->setGeometry(left, 8, width() - left - 10, height() - 20);
    picGN->setVisible(false);
    // A child of picG, so the hints are seen with the extended diagram and stay hidden along with
    // it.
    lblHint = new QLabel(picG);
    lblHint->setStyleSheet(QStringLiteral("color: #202080; background: transparent;"));
    lblHint->setGeometry(int(0.01 * picG->width()), int(0.99 * picG->height()) - 18, 300, 18);

    sdrResist = new QSlider(Qt::Vertical, this);
    sdrResist->setRange(-100, 100);
    sdrResist->setPageStep(10);
    sdrResist->setSingleStep(1);
    sdrResist->setGeometry(left + 426, 26, 24, 410);
    sdrResist->setMouseTracking(true);
    sdrResist->installEventFilter(this);
    sdrResist->setVisible(false);
    connect(sdrResist, &QSlider::valueChanged, this, &frmShipS::onResistSlider);
    for (int i = 0; i < 2; ++i) {
        QSlider* s = new QSlider(Qt::Horizontal, this);
        // Slider 0 sets the power exponent, 0 to 100, and slider 1 the speed change, -50 to 50.
        // showShipFields limits the ship's figures to the same ranges, so the two places have to
        // change together.
        s->setRange(i == 0 ? 0 : -50, i == 0 ? 100 : 50);
        s->setPageStep(10);
        s->setSingleStep(1);
        s->setGeometry(left + 52, i == 0 ? 490 : 462, 368, 22);
        s->setMouseTracking(true);
        s->installEventFilter(this);
        s->setVisible(false);
        connect(s, &QSlider::valueChanged, this, [this, i](int v) { onModelSlider(i, v); });
        slrL[size_t(i)] = s;
    }
    const char* captions[4] = {"max", "min", "Speed:", "P-EXP:"};
    const QRect places[4] = {QRect(left + 422, 8, 34, 16), QRect(left + 422, 438, 34, 16),
                             QRect(left, 462, 50, 22), QRect(left, 490, 50, 22)};
    for (int i = 0; i < 4; ++i) {
        Label4[size_t(i)] = new QLabel(QString::fromLatin1(captions[i]), this);
        Label4[size_t(i)]->setGeometry(places[i]);
        Label4[size_t(i)]->setVisible(false);
    }
    Label4[0]->setAlignment(Qt::AlignCenter);
    Label4[1]->setAlignment(Qt::AlignCenter);

    picG->onPress = [this](QMouseEvent* e) { picGPress(e); };
    picG->onMove = [this](QMouseEvent* e) { picGMove(e); };
    picG->onRelease = [this](QMouseEvent* e) { picGRelease(e); };
    picGN->onPress = [this](QMouseEvent* e) { picGNPress(e); };
    picGN->onMove = [this](QMouseEvent* e) { picGNMove(e); };
    picGN->onRelease = [this](QMouseEvent* e) { picGNRelease(e); };
    picGN->onDoubleClick = [this](QMouseEvent*) { drawWorkingPoint(); };

    TmrU = new QTimer(this);
    TmrU->setInterval(40);
    // The timer is started by load when the trip's question is dismissed; one tick is enough to
    // close the dialog.
    TmrU->setSingleShot(true);
    connect(TmrU, &QTimer::timeout, this, &frmShipS::timerTick);
    setMouseTracking(true);
}

void frmShipS::setCaptions()
{
    const bool calc = mode_ == ShipDialogMode::Calculate;
    cmdAbbrechen->setText(resText(1323));
    cmdOk->setText(resText(calc ? 1322 : 1328));
    setWindowTitle(resText(calc ? 3520 : 3521));
    Label1->setText(resText(3522));
    cmdBa[0]->setText(resText(3524));
    cmdBa[1]->setText(resText(1333));
    cmdBa[2]->setText(resText(3523));
    // The three buttons share the width of the list by their captions.
    int need[3], total = 0;
    for (int i = 0; i < 3; ++i) {
        need[i] = cmdBa[size_t(i)]->fontMetrics().horizontalAdvance(cmdBa[size_t(i)]->text()) + 14;
        total += need[i];
    }
    int x = 10;
    for (int i = 0; i < 3; ++i) {
        // 234 is the list's width of 240 less two gaps of 3. The last button takes what is left up
        // to x = 250, which absorbs the rounding: needs of 60, 60 and 80 give widths of 70, 70 and
        // 94.
        const int w = i < 2 ? need[i] * 234 / total : 250 - x;
        cmdBa[size_t(i)]->setGeometry(x, 58, w, 26);
        x += w + 3;
    }
    const int labels[7] = {3525, 3526, 3527, 3529, 3532, 3533, 3534};
    for (int i = 0; i < 7; ++i)
        Label2[size_t(i)]->setText(resText(labels[i]));
    Frame1->setTitle(resText(3528));
    Label3[0]->setText(resText(3530));
    Label3[1]->setText(resText(3531));
    sdrResist->setToolTip(resText(3290));
    slrL[1]->setToolTip(resText(3291));
    slrL[0]->setToolTip(resText(3292));
    Label4[3]->setToolTip(slrL[0]->toolTip());
}

// ---------------------------------------------------------------- load

bool frmShipS::readList()
{
    const QString path = shipFilePath();
    std::vector<ShipRecord> list;
    // Reading and checking fill a local list, so a failure leaves shipList_ and the box as they
    // were. The false result then makes load disable the list, and acceptDialog leaves the file
    // alone.
    const StepOutcome outcome = runStep(0, QString(), [&] {
        list = readShipFile(path);
        checkShipFigures(list, path);
    });
    if (outcome != StepOutcome::Done || list.empty())
        return false;
    shipList_ = std::move(list);
    for (const ShipRecord& s : shipList_)
        insertSorted(s.name);
    return true;
}

// Prepares the dialog in an order that matters: choose the model, save the ship for a cancel, read
// the list, match the current ship to an entry, ask where there is no match, and set the working
// point last, because that draws with everything before it.
void frmShipS::load()
{
    // Without a settings file the simple model is shown (nothing to report).
    const QString model = QFile::exists(defTxtPath()) ? getDefTxt(DefTxtEntry::ExtendedShipModel) : QString();
    extended_ = model.trimmed().compare(QStringLiteral("1"), Qt::CaseInsensitive) == 0;
    st_.marginX = extended_ ? 0.12f : 0.08f;
    st_.marginY = 0.12f;
    picG->setVisible(extended_);
    sdrResist->setVisible(extended_);
    for (QSlider* s : slrL)
        s->setVisible(extended_);
    for (QLabel* l : Label4)
        l->setVisible(extended_);
    picGN->setVisible(!extended_);
    for (int i = 0; i < 2; ++i) {
        Label3[size_t(i)]->setVisible(!extended_);
        lblS[size_t(i)]->setVisible(!extended_);
    }

    // This is what reject puts back, so it has to be taken before a question or the first entry of
    // the list can replace currentShip.
    savedShip_ = currentShip;
    // Stays disabled while the list is filled: the first entry put into an empty box becomes its
    // current one, which would otherwise run chooseType.
    cmbSn->setEnabled(false);
    actionCancelled = false;
    setCaptions();

    listRead_ = readList();
    if (listRead_) {
        int found = -1;
        for (size_t i = 0; i < shipList_.size() && found < 0; ++i)
            if (isSameShip(currentShip, shipList_[i]))
                found = int(i);
        if (found >= 0) {
            // Only the entry is selected. currentShip is not replaced by the list's record and so
            // keeps its own working point.
            cmbSn->setCurrentIndex(entryIndex(currentShip.name));
        } else if (mode_ != ShipDialogMode::ShipCheck) {
            // With neither a trip nor a timetable loaded, no data depends on the ship, and the
            // first type is taken without asking. Otherwise the question names the timetable's
            // file when there is one, else the trip's.
            if (tripHeader.count < 1 && timetableHeader.count < 1)
                selectFirstType();
            else
                askAboutTripShip(timetableHeader.count > 0 ? timetableHeader.filePath : tripHeader.filePath);
        }
    }
    shownShipIndex_ = cmbSn->currentIndex();
    fillShownShipDefaults(currentShip);
    // Without a readable list the box and its buttons stay off, but the figures and the diagram of
    // the current ship can still be used.
    cmbSn->setEnabled(listRead_);
    for (QPushButton* b : cmdBa)
        b->setEnabled(listRead_);

    if (mode_ == ShipDialogMode::ShipCheck && listRead_) {
        // Tells newType to take the trip's ship under its own name, and acceptDialog to mark the
        // trip as modified.
        shipCheckMode_ = true;
        const int answer = askAboutTripShip(tripHeader.filePath);
        if (answer != 0 && answer != 1) {
            mode_ = ShipDialogMode::Unload;
            // The dialog is still being constructed and cannot be closed with done yet, because
            // exec would show it afterwards. The timer closes it once events are running.
            TmrU->start();
        }
    }
    // The dialog is about to close by itself, so no working point is set or drawn.
    if (TmrU->isActive())
        return;
    SetValues(currentShip.wpDisplacement, currentShip.wpRpm, currentShip.wpResistance, currentShip.wpSpeed, -1, 0);
}

// Answer 0 adds the ship to the list as a new type and 1 replaces it by the first type. With other
// answers no entry is selected, and an index of -1 keeps the ship from being stored, renamed or
// deleted as if it were in the list. The answer goes back to load, which closes the dialog on the
// last case in a ship check.
int frmShipS::askAboutTripShip(const QString& filePath)
{
    // The message text is RTF, so a file name has to be escaped there; the title below takes it as
    // it is.
    const QString text = resText(3536) + rtfEscape(fileNameOf(filePath)) + resText(3537);
    const QString title = resText(3538) + fileNameOf(tripHeader.filePath).toUpper();
    const int answer = showMessage(text, resText(1321), resText(1320), QStringLiteral("AA"), title, 2,
                                   QStringLiteral("0"), 1);
    // The ship shown so far is the trip's, not the list entry the box points
    // at: choosing another entry here must not store it into that entry.
    const bool enabled = cmbSn->isEnabled();
    if (answer == 0) {
        newType(true);
    } else if (answer == 1) {
        cmbSn->setEnabled(false);
        selectFirstType();
        shownShipIndex_ = cmbSn->currentIndex();
        cmbSn->setEnabled(enabled);
    } else {
        cmbSn->setEnabled(false);
        cmbSn->setCurrentIndex(-1);
        shownShipIndex_ = -1;
        cmbSn->setEnabled(enabled);
    }
    return answer;
}

// Replaces currentShip without storing it first. The box has to be disabled by the caller, or the
// new selection would run chooseType as well.
void frmShipS::selectFirstType()
{
    if (cmbSn->count() < 1)
        return;
    cmbSn->setCurrentIndex(0);
    // Found by name, because the box is sorted while shipList_ keeps its own order: entry 0 need
    // not be record 0.
    const int i = findShipByName(shipList_, cmbSn->itemText(0));
    if (i >= 0)
        currentShip = shipList_[size_t(i)];
}

// Goes behind entries that are equal when case is ignored: "Bulk" put into "Alpha", "bulk",
// "Cargo" lands at index 2. Inserting can shift the current index, so newType selects the entry
// again afterwards.
void frmShipS::insertSorted(const QString& name)
{
    int at = 0;
    while (at < cmbSn->count() && cmbSn->itemText(at).compare(name, Qt::CaseInsensitive) <= 0)
        ++at;
    cmbSn->insertItem(at, name);
}

// Compares as findShipByName does, so the box and shipList_ give the same answer about whether a
// name is in use.
int frmShipS::entryIndex(const QString& name) const
{
    for (int i = 0; i < cmbSn->count(); ++i)
        if (sameShipName(cmbSn->itemText(i), name))
            return i;
    return -1;
}

QString frmShipS::shownName() const
{
    return shownShipIndex_ >= 0 && shownShipIndex_ < cmbSn->count() ? cmbSn->itemText(shownShipIndex_) : QString();
}

// The fields and sliders change currentShip alone; this copies it into the record of the entry
// shown. It has to run before currentShip is replaced, or the edits are lost. An index below 0
// means the ship belongs to no entry, and nothing is stored.
void frmShipS::storeShownShip()
{
    if (shownShipIndex_ < 0)
        return;
    const int i = findShipByName(shipList_, shownName());
    if (i >= 0)
        shipList_[size_t(i)] = currentShip;
}

// ---------------------------------------------------------------- the list

void frmShipS::chooseType(int index)
{
    // First of all, while shownShipIndex_ still names the entry being left and currentShip still
    // holds its figures.
    storeShownShip();
    const int i = index >= 0 ? findShipByName(shipList_, cmbSn->itemText(index)) : -1;
    if (i >= 0)
        currentShip = shipList_[size_t(i)];
    // Moves along even when no record was found, so that the next store goes to the entry now
    // selected and not to the one left.
    shownShipIndex_ = index;
    SetValues(currentShip.wpDisplacement, currentShip.wpRpm, currentShip.wpResistance, currentShip.wpSpeed, -1, 0);
}

// Asks until the name fits the file's text field or the user gives up. An empty reply counts as
// giving up, and after a refusal the preset is offered again, not the refused text.
std::optional<QString> frmShipS::askName(int promptId, int titleId, const QString& preset)
{
    for (;;) {
        const std::optional<QString> typed = userInteraction().inputBox(resText(promptId), resText(titleId), preset);
        if (!typed || typed->isEmpty())
            return std::nullopt;
        if (shipNameFits(*typed))
            return typed;
        userInteraction().messageBox(resText(3553), MsgBox::OkOnly | MsgBox::Exclamation, resText(titleId));
    }
}

void frmShipS::renameType()
{
    // Rename and delete act on the entry shown, never on a ship that is not
    // in the list.
    if (shownShipIndex_ < 0)
        return;
    const std::optional<QString> typed = askName(3540, 3541, currentShip.name);
    if (!typed)
        return;
    QStringList names;
    for (int i = 0; i < cmbSn->count(); ++i)
        names << cmbSn->itemText(i);
    // The entry's own name is left out of the comparison, so changing just its case does not add a
    // number.
    const QString name = uniqueShipName(names, shownShipIndex_, *typed);
    // Looked up under the old name, before the entry's text changes. Record, entry and currentShip
    // then take the new name together, as storeShownShip finds the record by the entry's text.
    const int record = findShipByName(shipList_, shownName());
    if (record < 0)
        return;
    shipList_[size_t(record)].name = name;
    const bool enabled = cmbSn->isEnabled();
    cmbSn->setEnabled(false);
    // The entry keeps its place even if the new name would sort elsewhere, so shownShipIndex_
    // stays valid.
    cmbSn->setItemText(shownShipIndex_, name);
    cmbSn->setEnabled(enabled);
    currentShip.name = name;
    showShipFields();
}

void frmShipS::deleteType()
{
    if (shownShipIndex_ < 0)
        return;
    const QString name = shownName();
    if (showMessage(resText(3542) + rtfEscape(name) + resText(3543), resText(1085), resText(1323), QString(),
                    resText(3544), 1, QStringLiteral("1"), 2)
        != 0)
        return;
    // The last type has to stay, since serializeShipFile refuses an empty list and OK could not
    // write the file.
    if (cmbSn->count() < 2) {
        showMessage(resText(3545), resText(1324), QString(), QString(), resText(3544), 0, QStringLiteral("0"), 3);
        return;
    }
    removeShipByName(shipList_, name);
    // No storeShownShip here: the edits belong to the deleted type and go with it. Removing the
    // entry changes the selection, hence the disabled box.
    cmbSn->setEnabled(false);
    cmbSn->removeItem(shownShipIndex_);
    cmbSn->setCurrentIndex(0);
    shownShipIndex_ = cmbSn->currentIndex();
    const int i = findShipByName(shipList_, cmbSn->currentText());
    if (i >= 0)
        currentShip = shipList_[size_t(i)];
    cmbSn->setEnabled(true);
    SetValues(currentShip.wpDisplacement, currentShip.wpRpm, currentShip.wpResistance, currentShip.wpSpeed, -1, 0);
}

// Adds currentShip, with its present figures, as a new type or over an existing one. From the load
// question the ship is the trip's and has nothing to do with the entry shown, so it must not be
// stored there first.
void frmShipS::newType(bool fromQuestion)
{
    if (!fromQuestion)
        storeShownShip();
    std::optional<QString> name;
    // In a ship check the trip's ship keeps its name, and a name is asked for only when that one
    // is empty or too long for the file.
    if (shipCheckMode_ || mode_ == ShipDialogMode::ShipCheck) {
        name = currentShip.name;
        if (name->isEmpty() || !shipNameFits(*name))
            name = askName(3546, 3547, currentShip.name);
    } else {
        name = askName(3546, 3547, currentShip.name);
    }
    if (!name)
        return;
    bool replaced = false;
    // Ends with a free name, with leave to replace the type that bears it, or with a cancelled
    // prompt that leaves the list unchanged. Each newly typed name is tested again.
    while (entryIndex(*name) >= 0) {
        const int answer = showMessage(resText(3548) + rtfEscape(*name) + resText(3549), resText(1319),
                                       QStringLiteral("AA"), QString(), resText(3539), 1, QStringLiteral("1"), 1);
        if (answer == 0) {
            currentShip.name = *name;
            // Replacing writes over the record where it stands, so neither the list nor the box
            // gets a second entry of that name.
            const int i = findShipByName(shipList_, *name);
            if (i >= 0)
                shipList_[size_t(i)] = currentShip;
            replaced = true;
            break;
        }
        name = askName(3546, 3547, *name);
        if (!name)
            return;
    }
    const bool enabled = listRead_;
    cmbSn->setEnabled(false);
    if (!replaced) {
        currentShip.name = *name;
        // The record goes to the end of the list and the name to its sorted place in the box,
        // which is why later lookups go by name.
        shipList_.push_back(currentShip);
        insertSorted(*name);
    }
    cmbSn->setCurrentIndex(entryIndex(currentShip.name));
    shownShipIndex_ = cmbSn->currentIndex();
    cmbSn->setEnabled(enabled);
    // Asked at load, the diagram has no working point yet: drawing it now
    // would write its empty handles into the trip's ship. The load sets the
    // ship's own working point right after the question and draws then.
    if (fromQuestion)
        showFieldTexts();
    else
        showShipFields();
}

// ---------------------------------------------------------------- working point

void frmShipS::SetValues(float& displacement, float& rpm, float& resistance, float& speed, int targetLeg,
                         float legDistance)
{
    // The dialog's own calls pass fields of currentShip by reference next to currentShip itself,
    // so a change to one inside the call shows in the other.
    setWorkingPoint(st_, currentShip, displacement, rpm, resistance, speed, targetLeg, legDistance);
    syncSliders();
    showShipFields();
}

void frmShipS::showFieldTexts()
{
    for (int i = 0; i < shipFieldCount; ++i)
        txtS[size_t(i)]->setText(singleToLocaleText(shipField(currentShip, i)));
}

void frmShipS::syncSliders()
{
    // Without the blockers each setValue would run its slot: the model sliders would write whole
    // numbers over the ship's figures, so that a fractional exponent is lost just by showing it.
    const QSignalBlocker b0(sdrResist), b1(slrL[0]), b2(slrL[1]);
    sdrResist->setValue(st_.resistSlider);
    slrL[0]->setValue(st_.exponentSlider);
    slrL[1]->setValue(st_.speedChangeSlider);
}

// Brings boxes, sliders, marker and diagram in line after currentShip has been replaced or
// renamed. The maxima are repaired before the marker is placed, because its start is worked out
// from the ship's figures.
void frmShipS::showShipFields()
{
    showFieldTexts();
    st_.exponentSlider = sliderValue(currentShip.powerExponent, 0, 100);
    st_.speedChangeSlider = sliderValue(currentShip.speedChange, -50, 50);
    syncSliders();
    refreshRepairedMaxima();
    st_.markerX = simpleMarkerStart(currentShip, st_, picGN->width());
    st_.markerDragOffset = 0;
    st_.prevMarkerX = st_.markerX;
    drawWorkingPoint();
}

// The boxes are rewritten only when something was repaired, so a normal redraw leaves text being
// typed alone.
bool frmShipS::refreshRepairedMaxima()
{
    if (!repairShipMaxima(currentShip))
        return false;
    showFieldTexts();
    return true;
}

bool frmShipS::calcSettingsOpen() const
{
    const auto& h = shipDialogHooks();
    return h.calcSettingsLoaded ? h.calcSettingsLoaded() : isFormLoaded(QStringLiteral("frmBerechnOpt"));
}

void frmShipS::drawWorkingPoint()
{
    if (extended_)
        drawExtended();
    else
        drawSimple();
}

void frmShipS::drawExtended()
{
    // Stops a redraw from starting another while st_ and pass_ are half updated.
    if (drawing_)
        return;
    drawing_ = true;
    refreshRepairedMaxima();
    st_.visible = isVisible();
    const QSize size = picG->size();
    pass_ = constructWorkingPoint(st_, currentShip, spriteWidthUnits(extendedTransform(size, st_.marginX, st_.marginY)));
    {
        // The construction gets st_ and may move the resistance, so the slider follows it here.
        // Blocked, it does not report this back as a move by the user.
        const QSignalBlocker block(sdrResist);
        sdrResist->setValue(st_.resistSlider);
    }
    const QImage img = renderExtendedDiagram(size, currentShip, st_, pass_, {calcSettingsOpen()}, font(), &picHidden_);
    // Done last, so the construction and the drawing above are handed the start positions of the
    // previous draw.
    for (DiagramHandle& h : st_.handles)
        h.startPos = h.pos;
    picG->setImage(img);
    drawing_ = false;
}

void frmShipS::drawSimple()
{
    refreshRepairedMaxima();
    const QSize size = picGN->size();
    // Kept in marker_ because the two read-outs, the hit test of a press and the consumption taken
    // on OK all use this result.
    marker_ = placeSimpleMarker(st_, currentShip, size.width(), size.height());
    st_.prevMarkerX = st_.markerX;
    picGN->setImage(renderSimpleDiagram(size, currentShip, st_, marker_, font(), &pic2N_));
    lblS[0]->setText(readoutNumber(marker_.speed, QStringLiteral("0.00")));
    lblS[1]->setText(readoutNumber(marker_.power, QStringLiteral("0")));
}

// ---------------------------------------------------------------- pointer

int frmShipS::handleAt(QPoint pixel, const std::array<int, 4>& order) const
{
    const QTransform t = extendedTransform(picG->size(), st_.marginX, st_.marginY);
    // The first hit in the given order wins where sprites overlap. Transparent pixels do not
    // count, so a handle can be caught through the empty corner of another.
    for (int i : order) {
        const QRect r = handleSpriteRect(i, st_.handles[size_t(i)].pos, t);
        if (spriteHit(i, pixel - r.topLeft()))
            return i;
    }
    return -1;
}

// Draws over the picture now shown, and the next redraw wipes the line. It therefore has to be
// called after drawWorkingPoint, not before.
void frmShipS::drawGuideLine(float x)
{
    QImage img = picG->image();
    if (img.isNull())
        return;
    {
        // The painter lives in a block of its own so that it has finished before the image is
        // handed on.
        QPainter p(&img);
        const QTransform t = extendedTransform(picG->size(), st_.marginX, st_.marginY);
        p.setPen(QPen(QColor(0xFF, 0x80, 0x80), 1));
        p.drawLine(t.map(QPointF(x, st_.rayCornerY)), t.map(QPointF(x, 1050)));
    }
    picG->setImage(img);
}

void frmShipS::picGPress(QMouseEvent* e)
{
    // The handles are kept in diagram units while the pointer comes in pixels, so the inverse
    // transform brings both to the same units.
    const QTransform inv = extendedTransform(picG->size(), st_.marginX, st_.marginY).inverted();
    const QPointF at = inv.map(e->position());
    const int hit = handleAt(e->position().toPoint(), {PowerHandle, DisplacementHandle, SpeedHandle, EngineSpeedHandle});
    if (hit < 0)
        return;
    DiagramHandle& h = st_.handles[size_t(hit)];
    h.dragging = true;
    if (hit == PowerHandle || hit == EngineSpeedHandle) {
        // The distance to the pointer is kept so that the handle does not jump when caught: at 400
        // and caught at 394 the offset is 6, and a pointer at 500 puts it at 506.
        h.dragOffset = h.pos - float(at.y());
    } else {
        h.dragOffset = h.pos - float(at.x());
        drawGuideLine(h.pos);
    }
}

void frmShipS::picGMove(QMouseEvent* e)
{
    // Setting a cursor, a tooltip or a picture may bring further moves; the flags drop those that
    // arrive while one is being handled.
    if (!isVisible() || drawing_ || mouseMoveBusy_)
        return;
    mouseMoveBusy_ = true;
    const QTransform inv = extendedTransform(picG->size(), st_.marginX, st_.marginY).inverted();
    const QPointF at = inv.map(e->position());
    auto& h = st_.handles;
    const float x = float(at.x()), y = float(at.y());
    if (h[EngineSpeedHandle].dragging) {
        // Engine speed and speed run from 0 up to their limit. std::clamp needs its lower bound
        // not above the upper one, so these limits must not be negative.
        h[0].pos = std::clamp(y + h[0].dragOffset, 0.0f, h[0].limit);
        drawWorkingPoint();
    } else if (h[SpeedHandle].dragging) {
        h[1].pos = std::clamp(x + h[1].dragOffset, 0.0f, h[1].limit);
        drawWorkingPoint();
        drawGuideLine(h[1].pos);
    } else if (h[DisplacementHandle].dragging) {
        // Displacement runs to the left of the origin, so its positive limit is negated and the
        // position is 0 or below.
        h[2].pos = std::clamp(x + h[2].dragOffset, -h[2].limit, 0.0f);
        // The minus sign and the axis scale turn the position back into a displacement: at a scale
        // of 0.01, a handle at -500 means 50000.
        st_.workDisplacement = -h[2].pos / getAxisScale(currentShip, DisplacementAxis);
        drawWorkingPoint();
        drawGuideLine(h[2].pos);
    } else if (h[PowerHandle].dragging) {
        // Power runs downwards, and here the limit itself is the lower bound: it has to be 0 or
        // below, unlike that of the displacement.
        h[3].pos = std::clamp(y + h[3].dragOffset, h[3].limit, 0.0f);
        drawWorkingPoint();
    } else {
        const int hit = handleAt(e->position().toPoint(), {0, 1, 2, 3});
        const int ids[4] = {3293, 3294, 3295, 3296};
        picG->setCursor(hit >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        picG->setToolTip(hit >= 0 ? resText(ids[hit]) : QString());
        // The hint repeats the tooltip and so goes blank when the pointer is over no handle.
        lblHint->setText(picG->toolTip());
    }
    mouseMoveBusy_ = false;
}

void frmShipS::picGRelease(QMouseEvent*)
{
    // Clears every handle, whichever was dragged; the redraw that follows also removes the guide
    // line.
    for (DiagramHandle& h : st_.handles)
        h.dragging = false;
    drawWorkingPoint();
}

void frmShipS::picGNPress(QMouseEvent* e)
{
    const float px = float(e->position().x());
    // Position within the sprite, whose left edge is markerX and whose top comes from the last
    // draw. Rounding down keeps a point just left of the sprite at -1 rather than 0, which would
    // count as inside.
    const QPoint local(int(std::floor(px - st_.markerX)), int(std::floor(e->position().y() - marker_.top)));
    if (spriteHit(simpleMarkerSprite, local) || st_.markerDragging) {
        st_.markerDragging = true;
        st_.markerDragOffset = st_.markerX - px;
    }
}

void frmShipS::picGNMove(QMouseEvent* e)
{
    if (!st_.markerDragging)
        return;
    st_.markerX = float(e->position().x()) + st_.markerDragOffset;
    drawWorkingPoint();
}

void frmShipS::picGNRelease(QMouseEvent* e)
{
    if (!st_.markerDragging)
        return;
    // The last position is taken from the release itself, as the pointer may have moved since the
    // last move event. The drag flag is cleared after the draw, which still sees the marker as
    // dragged.
    st_.markerX = float(e->position().x()) + st_.markerDragOffset;
    drawWorkingPoint();
    st_.markerDragging = false;
}

void frmShipS::mouseMoveEvent(QMouseEvent* e)
{
    // The pointer is over the dialog's bare surface, so a hint left by a slider or handle no
    // longer applies.
    lblHint->clear();
    QDialog::mouseMoveEvent(e);
}

// ---------------------------------------------------------------- sliders

void frmShipS::onResistSlider(int value)
{
    // A refused value puts the slider back to the last resistance that held, without drawing. The
    // blocker keeps this step back from calling the slot again.
    if (!acceptResistSlider(st_, value)) {
        const QSignalBlocker block(sdrResist);
        sdrResist->setValue(int(roundHalfEven(st_.lastResist)));
        return;
    }
    st_.resistSlider = value;
    if (!drawing_)
        drawWorkingPoint();
}

void frmShipS::onModelSlider(int which, int value)
{
    if (which == 0) {
        // Goes straight into the ship, so OK stores it with the type and a cancel takes it back.
        currentShip.powerExponent = float(value);
        st_.exponentSlider = value;
    } else {
        currentShip.speedChange = float(value);
        st_.speedChangeSlider = value;
    }
    if (!drawing_)
        drawWorkingPoint();
}

// ---------------------------------------------------------------- fields

bool frmShipS::filterFieldKey(QLineEdit* box, QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter leaves the box for OK (its check runs), it does not press OK.
        cmdOk->setFocus(Qt::TabFocusReason);
        return true;
    }
    const QString text = e->text();
    // Keys without a character, such as the arrows, and control characters such as Backspace go on
    // to the box. Pasting is not filtered either, so checkField still has to test the whole text.
    if (text.size() != 1 || text[0].unicode() < 32)
        return false;
    const QChar c = text[0];
    const QChar sep = localeDecimalSep();
    // Either separator is entered as the locale's own, the one that checkShipField looks for.
    if (c == localeAltDecimalSep() || c == sep) {
        // One separator to a figure: the one a selection holds goes with
        // the selection that the typed one replaces.
        QString rest = box->text();
        if (box->hasSelectedText())
            rest.remove(box->selectionStart(), box->selectedText().size());
        if (!rest.contains(sep))
            box->insert(QString(sep));
        return true;
    }
    // isDigit also accepts digits of other scripts, which the number check does not match, hence
    // the ASCII limit.
    if (c.isDigit() && c.unicode() < 128)
        return false;
    // These two may stand in the box, but checkShipField then finds no number and the focus
    // returns.
    if (c == QLatin1Char('%') || c == QLatin1Char('\''))
        return false;
    // A minus sign stands where it is typed, so that the box's check
    // refuses the figure with its message ("-1", "1-2") rather than the
    // figure being taken without the sign ("1-2" read as 12).
    if (c == QLatin1Char('-'))
        return false;
    // True tells the event filter that the key is used up, so any other character never reaches
    // the box.
    return true;
}

// Applies a box's text to currentShip when the check accepts it. The result is false when the
// figure was refused, and the ship keeps its old one then.
bool frmShipS::checkField(int field)
{
    QLineEdit* box = txtS[size_t(field)];
    float& member = shipField(currentShip, field);
    const FieldEntry entry = checkShipField(field, box->text(), localeDecimalSep());
    switch (entry.check) {
    case FieldCheck::Empty:
        box->setText(singleToLocaleText(member));
        return true;
    case FieldCheck::NotANumber:
        // The focus is still on its way to the next widget, so it is fetched back once the event
        // loop runs again. With the box as context, the call is dropped if the box is gone by
        // then.
        QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
        return false;
    case FieldCheck::OutOfRange: {
        const int answer = userInteraction().messageBox(resText(3801) + QChar(13) + resText(3805),
                                                        MsgBox::RetryCancel | MsgBox::Exclamation, resText(3800));
        // Retry leaves the refused text in place to be corrected; the other answer puts the ship's
        // figure back.
        if (answer == int(MsgBoxResult::Retry))
            QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
        else
            box->setText(singleToLocaleText(member));
        return false;
    }
    case FieldCheck::Accepted:
        break;
    }
    member = entry.value;
    // The working displacement may not exceed the new maximum: lowering it to 50000 with 60000 at
    // work cuts the latter to 50000. The handle is placed after the new figure is stored, since
    // the axis scale is taken from the ship.
    if (field == maxDisplacementField && st_.workDisplacement > currentShip.maxDisplacement) {
        st_.workDisplacement = currentShip.maxDisplacement;
        st_.handles[DisplacementHandle].pos = -st_.workDisplacement * getAxisScale(currentShip, DisplacementAxis);
    }
    drawWorkingPoint();
    return true;
}

bool frmShipS::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < shipFieldCount; ++i) {
        if (watched != txtS[size_t(i)])
            continue;
        if (event->type() == QEvent::KeyPress)
            return filterFieldKey(txtS[size_t(i)], static_cast<QKeyEvent*>(event));
        // The message of a refused figure takes the focus itself and could start the check again,
        // which the busy flag prevents. After closing, a box losing the focus must not change the
        // ship any more.
        if (event->type() == QEvent::FocusOut && !fieldCheckBusy_ && !closed_) {
            fieldCheckBusy_ = true;
            checkField(i);
            fieldCheckBusy_ = false;
        }
        // The box has to see its own loss of focus too, so the event is passed on whatever the
        // check said.
        return false;
    }
    if (event->type() == QEvent::MouseMove) {
        if (watched == sdrResist)
            lblHint->setText(sdrResist->toolTip());
        else if (watched == slrL[0])
            lblHint->setText(slrL[0]->toolTip());
        else if (watched == slrL[1])
            lblHint->setText(slrL[1]->toolTip());
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- OK, cancel, unload

void frmShipS::acceptDialog()
{
    // The order counts: the leg and the consumption are taken from the working point as shown, the
    // edits are stored in the list before it is written, and the window closes at the end.
    actionCancelled = false;
    const auto& hooks = shipDialogHooks();
    const bool wizard = hooks.wizardLoaded ? hooks.wizardLoaded() : isFormLoaded(QStringLiteral("frmFP"));
    if (wizard && st_.targetLeg > 0 && hooks.timetableLeg) {
        if (ScheduleLeg* leg = hooks.timetableLeg(st_.targetLeg)) {
            leg->displacement = st_.workDisplacement;
            // The slider runs against the leg's figure: a slider at 30 is stored as a resistance
            // of -30.
            leg->resistance = float(-st_.resistSlider);
            // Handle positions are diagram units, so dividing by the axis scale gives the engine
            // speed, and below the ship's speed.
            leg->rpm = st_.handles[EngineSpeedHandle].pos / getAxisScale(currentShip, EngineSpeedAxis);
            leg->seaSpeed = st_.handles[SpeedHandle].pos / getAxisScale(currentShip, SpeedAxis);
            leg->seaFuelPerNm = st_.fuelPerNm;
        }
    }
    if (calcSettingsOpen()) {
        // The simple diagram shows its working point where the marker
        // stands: the settings take the consumption at that speed, as the
        // cubic law the diagram draws gives it.
        float perNm = st_.fuelPerNm;
        if (!extended_) {
            const float shown = consumptionPerMile(currentShip, float(marker_.speed), false);
            // A consumption that comes out infinite or as no number is handed over as 0.
            perNm = std::isfinite(shown) ? shown : 0.0f;
        }
        consumptionTag_ = perNm;
    }
    storeShownShip();
    // A list that could not be read is never written: the file keeps what
    // it holds, the current ship and its working point still apply.
    if (listRead_ && !shipList_.empty()) {
        const QString path = shipFilePath();
        // The outcome is not looked at, so the dialog closes and the ship applies even when the
        // step reports a failure.
        runStep(0, path, [&] { writeShipFile(path, shipList_); });
    }
    if (tripHeader.count >= 0 || shipCheckMode_)
        tripHeader.modified = true;
    confirmed_ = true;
    // Comes before done, so that boxes losing the focus while the window hides find closed_ set
    // and run no check.
    unload();
    QDialog::done(QDialog::Accepted);
}

// Also reached by Esc and the title bar's close button. The list needs no undoing: its changes are
// in memory and the file is written by OK alone.
void frmShipS::reject()
{
    actionCancelled = true;
    currentShip = savedShip_;
    confirmed_ = false;
    unload();
    QDialog::done(QDialog::Rejected);
}

// Called from OK, cancel, the timer and the destructor; closed_ lets the first call do the work.
// Resetting the mode here keeps it from applying to the next opening.
void frmShipS::unload()
{
    if (closed_)
        return;
    closed_ = true;
    TmrU->stop();
    mode_ = ShipDialogMode::None;
    if (shipDialogHooks().raiseMainWindow)
        shipDialogHooks().raiseMainWindow();
}

void frmShipS::timerTick()
{
    TmrU->stop();
    // Closes without going through OK or cancel, so no type is stored and the file is not written.
    // The map is repainted once the dialog has been closed.
    if (mode_ == ShipDialogMode::Unload) {
        unload();
        QDialog::done(QDialog::Rejected);
        if (shipDialogHooks().repaintMap)
            shipDialogHooks().repaintMap();
    } else {
        mode_ = ShipDialogMode::None;
    }
}

bool runShipTypeDialog(ShipDialogMode& mode, QWidget* parent, const std::function<void(frmShipS&)>& prepare,
                       std::optional<float>* consumption)
{
    frmShipS d(mode, parent);
    // Runs after the constructor has loaded the ship and before the dialog is shown, so what it
    // sets replaces the working point from load.
    if (prepare)
        prepare(d);
    d.exec();
    // Handed over after a cancel as well; the return value tells the caller whether OK was
    // pressed.
    if (consumption)
        *consumption = d.consumptionForCalcSettings();
    return d.confirmed();
}

}  // namespace crv
