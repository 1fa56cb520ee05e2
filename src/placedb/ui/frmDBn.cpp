/*
 * Shows the modal dialog that adds or changes one database place, one place of the place list or
 * one geographic name on the map. The constructor builds the widgets, then open() takes the mode
 * from the shared dialog tags and the row selected in frmDB and fills the fields. From then on
 * entry_ holds the exact values, while shownText_, openedText_ and openedCountry_ hold what the
 * boxes displayed, so that an untouched field goes back unchanged. okClick() checks the boxes and
 * the texts and hands over to one of three store methods, which write to the place arrays and
 * frmDB or to a hook. The number boxes are also checked as they lose the focus, with checking_
 * keeping one check from starting another.
 */
#include "placedb/ui/frmDBn.h"

#include "core/error_report.h"
#include "core/failure.h"
#include "core/interaction.h"
#include "core/message.h"
#include "core/program_wide.h"
#include "core/rtf.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/twips.h"
#include "core/ui/combo_rows_width.h"
#include "core/vb_numbers.h"
#include "placedb/geo_name_categories.h"
#include "placedb/place_database_state.h"
#include "placedb/place_hooks.h"
#include "placedb/place_list_state.h"
#include "placedb/ui/frmDB.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

namespace crv {

namespace {

bool englishShown() { return languageOffset > 0; }

QRect twipRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// The position of the pointer on the map: longitude and latitude.
std::optional<std::pair<float, float>> pointerOnMap()
{
    // The hook answers with fixed columns: characters 0 to 14 are the longitude, and the latitude
    // takes up to 15 from character 15. A text below 16 characters has no latitude, and a hook
    // that is not set counts as an empty text, so both give nullopt.
    const auto& hook = placeDatabaseHooks().pointerPosition;
    const QString s = hook ? hook() : QString();
    if (s.size() < 16)
        return std::nullopt;
    const auto lon = parseInputNumber(s.left(15));
    const auto lat = parseInputNumber(s.mid(15, 15));
    if (!lon || !lat)
        return std::nullopt;
    return std::pair{float(*lon), float(*lat)};
}

// The number of the geographic-name tag, nullopt when it is none.
std::optional<int32_t> geoNameTagIndex()
{
    // The flag from toInt separates the valid index 0 from a text that is no number: " 12 " gives
    // 12, while an empty tag or "x" gives nullopt.
    bool ok = false;
    const int32_t i = entryDialogTags().editGeoName.trimmed().toInt(&ok);
    return ok ? std::optional<int32_t>(i) : std::nullopt;
}

}  // namespace

namespace {

// Wrapping the function in its own struct gives programWideRecord a distinct type to find it by.
struct EntryDialogRunner {
    std::function<void(frmDBn&)> run;
};

}  // namespace

// Returned by reference, so a caller can install a replacement for exec() by assignment; as long
// as it is empty, runEntryDialog shows the dialog in the normal way.
std::function<void(frmDBn&)>& entryDialogRunner() { return programWideRecord<EntryDialogRunner>().run; }

// The dialog lives on the stack and is gone on return, so a runner must not keep the reference. OK
// and Cancel are not told apart here, because storing has already happened inside the dialog.
void runEntryDialog(frmDB& db, QWidget* parent)
{
    frmDBn dialog(db, parent);
    if (entryDialogRunner())
        entryDialogRunner()(dialog);
    else
        dialog.exec();
}

frmDBn::frmDBn(frmDB& db, QWidget* parent) : QDialog(parent), db_(db)
{
    setObjectName(QStringLiteral("frmDBn"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // The widgets must exist before open() fills them, and both run in the constructor so that a
    // runner receives a dialog that is ready for input.
    buildWidgets();
    open();
}

void frmDBn::buildWidgets()
{
    // The design size: 4980 x 4350 twips.
    setFixedSize(twipsToPixels(4980), twipsToPixels(4350));
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);
    rtfT = new QTextEdit(this);
    rtfT->setObjectName(QStringLiteral("rtfT"));
    rtfT->setGeometry(twipRect(150, 90, 4545, 555));
    rtfT->setReadOnly(true);
    rtfT->setFocusPolicy(Qt::NoFocus);
    rtfT->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtfT->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtfT->setFrameShape(QFrame::NoFrame);
    rtfT->viewport()->setAutoFillBackground(false);

    // The label numbers do not follow the order on screen: Label1[1], at 744, is the topmost and
    // belongs to Text1[0]. The eighth number is not read, as label 7 has its own rectangle below.
    const int labelTops[8] = {1584, 744, 1140, 3264, 2436, 2028, 2832, 2685};
    for (int i = 0; i < 8; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (i == 7) {
            l->setGeometry(twipRect(3120, 2685, 720, 390));
            l->setWordWrap(true);
        } else {
            l->setGeometry(twipRect(0, labelTops[i] - 30, 1600, 330));
        }
        Label1[size_t(i)] = l;
    }
    // Text1[2], the description, stands below the number boxes, and Text1[3] is the short box at
    // the right with its own rectangle, so its entry here is not read either.
    const int textTops[4] = {708, 1116, 3228, 2775};
    for (int i = 0; i < 4; ++i) {
        auto* t = new QLineEdit(QStringLiteral("Text1"), this);
        t->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        t->setGeometry(i == 3 ? twipRect(3975, 2775, 720, 300) : twipRect(1656, textTops[i], 3048, 300));
        connect(t, &QLineEdit::textChanged, this, [t] {
            // The red of an empty name goes when the user types.
            if (t->property("red").toBool()) {
                t->setProperty("red", false);
                t->setPalette(QPalette());
            }
        });
        Text1[size_t(i)] = t;
    }
    cmbL = new QComboBox(this);
    cmbL->setObjectName(QStringLiteral("cmbL"));
    cmbL->setEditable(true);
    cmbL->setInsertPolicy(QComboBox::NoInsert);
    cmbL->setGeometry(twipRect(1656, 1548, 3036, 315));
    cmbL->setEditText(QStringLiteral("cmbL"));
    // cmbT lies on nearly the same spot as cmbL. One of the two is shown at a time: cmbL for
    // places, cmbT for geographic names.
    cmbT = new QComboBox(this);
    cmbT->setObjectName(QStringLiteral("cmbT"));
    cmbT->setGeometry(twipRect(1650, 1545, 3036, 315));
    cmbT->hide();
    connect(cmbT, &QComboBox::currentIndexChanged, this, [this] { cmbTClick(); });

    auto numberBox = [this](const char* name, QRect r) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(r);
        // Puts the box under eventFilter(), which filters its keys and checks its value when the
        // focus leaves.
        b->installEventFilter(this);
        return b;
    };
    txtL = numberBox("txtL", twipRect(1656, 1992, 1488, 300));
    txtB = numberBox("txtB", twipRect(1656, 2388, 1488, 300));
    txtZV = numberBox("txtZV", twipRect(1656, 2796, 765, 300));

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twipRect(1815, 2910, 3195, 240));
    Label2->hide();
    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setGeometry(twipRect(1815, 3120, 2655, 465));
    Slider1->setRange(1, 3);
    Slider1->setValue(3);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setTickInterval(1);
    Slider1->setPageStep(1);
    Slider1->hide();

    separator_ = new QFrame(this);
    separator_->setFrameShape(QFrame::HLine);
    separator_->setFrameShadow(QFrame::Sunken);
    separator_->setGeometry(twipRect(60, 3735, 4836, 60));

    QFont bold = font();
    bold.setBold(true);
    auto button = [this, &bold](const char* name, QRect r) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(r);
        b->setFont(bold);
        return b;
    };
    cmdDel = button("cmdDel", twipRect(1005, 3855, 1212, 360));
    cmdDel->hide();
    cmdOk = button("cmdOk", twipRect(2328, 3855, 1212, 360));
    cmdAbbrechen = button("cmdAbbrechen", twipRect(3648, 3855, 1212, 360));
    // OK stays the default button even while another button has the focus, since the other two are
    // barred from taking over that role.
    cmdOk->setDefault(true);
    cmdOk->setAutoDefault(true);
    cmdAbbrechen->setAutoDefault(false);
    cmdDel->setAutoDefault(false);
    connect(cmdOk, &QPushButton::clicked, this, &frmDBn::okClick);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmDBn::cancelClick);
    connect(cmdDel, &QPushButton::clicked, this, &frmDBn::deleteClick);

    // The tab order: the first field first, so that it has the focus.
    QWidget* order[] = {Text1[0], Text1[1], cmbL, cmbT, txtL, txtB, txtZV, Text1[3], Text1[2], Slider1,
                        cmdDel, cmdOk, cmdAbbrechen};
    // setTabOrder links two widgets at a time, so the chain is laid pair by pair and ends one
    // before the last entry.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// Sets the captions for the general case. It has to run before openPlace() and openGeoName(),
// which replace some of them for their own mode.
void frmDBn::setEntryCaptions()
{
    cmdAbbrechen->setText(resText(1323));
    cmdOk->setText(resText(1324));
    cmdDel->setText(resText(1333));
    Label1[6]->setText(resText(1875));
    Label1[3]->setText(resText(1876));
    Label1[2]->setText(resText(1871));
    Label1[1]->setText(resText(1870));
    Label1[4]->setText(resText(1874));
    Label1[5]->setText(resText(1873));
    Label1[0]->setText(resText(1872));
    Label1[7]->setText(resText(1880));
    // The scale: "small" at the left end, "big" at the right.
    const QString scale = resText(1881);
    // A text of exactly two words is split over two child labels, one for either end of the
    // slider; any other text stays whole in Label2.
    const QStringList ends = scale.split(u' ', Qt::SkipEmptyParts);
    Label2->setText(scale);
    if (ends.size() == 2) {
        Label2->setText(QString());
        auto* left = new QLabel(ends[0], Label2);
        auto* right = new QLabel(ends[1], Label2);
        left->setGeometry(0, 0, Label2->width() / 2, Label2->height());
        // Label2 reaches to 1815 + 3195 = 5010 twips, but the slider ends at 1815 + 2655 = 4470.
        // Taking off the 540 twips between them puts the right word above the slider's end.
        right->setGeometry(Label2->width() / 2, 0, Label2->width() / 2 - twipsToPixels(540), Label2->height());
        right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void frmDBn::open()
{
    const EntryDialogTags& tags = entryDialogTags();
    const int tab = db_.currentTab();
    const int32_t rd = db_.currentRowData(0);
    // mode_ decides which fields are filled and shown. The two flags isNew and geo below choose
    // the title and the heading, and isNew also decides whether the first text is selected.
    mode_ = entryDialogMode(tags, tab, rd);
    setEntryCaptions();

    const bool isNew = tags.changeButton.trimmed().compare(QStringLiteral("E"), Qt::CaseInsensitive) == 0;
    const bool geo = tags.newItem.trimmed().compare(QStringLiteral("I"), Qt::CaseInsensitive) == 0;
    QString heading;
    if (!isNew && geo) {
        setWindowTitle(resText(1900));
        // The name is escaped because the heading is RTF source, where a backslash or a brace in a
        // name would be read as a control character.
        heading = resText(1905) + rtfEscape(tags.editGeoName.trimmed()) + resText(1906);
    } else if (!isNew) {
        setWindowTitle(resText(1900));
        const int row = db_.currentSourceRow(tab);
        // With no row selected the heading shows an empty name, instead of reading cell -1.
        const QString city = row < 0 ? QString() : db_.model(tab)->cell(row, 0).trimmed();
        heading = resText(1902) + QStringLiteral(" \\b\\cf1 ") + rtfEscape(city) + QStringLiteral("\\b0\\cf0 ") +
                  resText(1903);
    } else if (geo) {
        setWindowTitle(resText(1901));
        heading = resText(1907);
    } else {
        setWindowTitle(resText(1901));
        heading = resText(1904);
    }
    rtfT->setHtml(rtfToHtml(getRtfFrame(true) + heading + getRtfFrame(false)));

    cmbL->clear();
    cmbT->clear();
    if (isPlaceMode(mode_))
        openPlace();
    else if (isGeoNameMode(mode_))
        openGeoName();
    // The width depends on the entries, so this has to wait until one of the two lists is filled.
    fitListBox();

    // The indexes must match the values of NumberBox, because checkBox() and showStored() look the
    // text up by them. The copies are made after filling; made earlier, the program's own texts
    // would look like edits.
    shownText_[0] = txtL->text();
    shownText_[1] = txtB->text();
    shownText_[2] = txtZV->text();
    for (size_t i = 0; i < Text1.size(); ++i)
        openedText_[i] = Text1[i]->text();
    openedCountry_ = cmbL->currentText();
    // The text boxes beside the first open on the start of their text, as
    // it is read: a text put into a box leaves its cursor, and so its view,
    // at the end, and a long description showed only its last words. The
    // first box, which has the keyboard, and the short number boxes keep
    // the cursor at the end, where typing goes on.
    for (QLineEdit* box : {Text1[1], Text1[2], Text1[3]})
        box->setCursorPosition(0);
    Text1[0]->setFocus();
    selectCity_ = isNew;
    if (isNew)
        Text1[0]->selectAll();
}

// The list box shown (the countries, or a name's categories) holds its
// longest entry whole, closed and open ("Kleinere Inselbesitzungen der
// Vereinigten Staaten"): where the design width is narrower, the box, the
// fields as wide as it and the dialog grow by the difference and what
// stands right of them moves along; its open list is as wide as its
// entries and its scroll bar.
void frmDBn::fitListBox()
{
    // The dialog is not shown yet, so isVisible() would be false for both boxes. isHidden() tells
    // which one was hidden on purpose.
    QComboBox* box = cmbL->isHidden() ? cmbT : cmbL;
    // AdjustToContents is switched on just for the measurement, so that the size hint covers the
    // longest entry, and the former policy is put back afterwards.
    const QComboBox::SizeAdjustPolicy kept = box->sizeAdjustPolicy();
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int wanted = box->sizeHint().width();
    box->setSizeAdjustPolicy(kept);
    QAbstractItemView* list = box->view();
    const int rows = comboRowsWidth(*box);
    if (rows > 0)
        list->setMinimumWidth(rows + list->verticalScrollBar()->sizeHint().width() + 2 * list->frameWidth() + 4);
    // A box 200 pixels wide that needs 260 gives 60: the wide fields grow by 60, the widgets to
    // their right move by 60 and the dialog widens by 60. A box that is wide enough changes
    // nothing.
    const int extra = wanted - box->width();
    if (extra <= 0)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{rtfT, Text1[0], Text1[1], Text1[2], cmbL, cmbT, separator_})
        w->resize(w->width() + extra, w->height());
    for (QWidget* w : std::initializer_list<QWidget*>{Label1[7], Text1[3], cmdDel, cmdOk, cmdAbbrechen})
        w->move(w->x() + extra, w->y());
    // The dialog has a fixed size and no layout, so it neither grows by itself nor moves its
    // children; both are done by hand here.
    setFixedSize(width() + extra, height());
}

void frmDBn::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The first field has the focus; its text is selected for a new entry only.
    QTimer::singleShot(0, this, [this] {
        if (selectCity_)
            Text1[0]->selectAll();
        else
            Text1[0]->deselect();
    });
}

void frmDBn::openPlace()
{
    const QComboBox* countries = db_.filterList(0);
    // Row 0 of the filter list is left out. cmbL gets the same names in the same order, so an
    // index that getL() finds in names is also valid in cmbL.
    QStringList names;
    for (int i = 1; i < countries->count(); ++i)
        names << countries->itemText(i);
    cmbL->addItems(names);
    const bool english = englishShown();
    const int32_t rd = db_.currentRowData(0);
    // The sign of the row number tells database places (positive) from list places (negative), the
    // same convention setNewDBItem() is called with. Thus 12 and -12 both give index 12, and mode_
    // decides which array it belongs to.
    entryIndex_ = std::abs(rd);
    if (isDatabasePlaceMode(mode_)) {
        // A new place starts from an existing record as its template: the database place nearest
        // to the pointer, or the selected row. Place 1 stands in when the pointer or the hook
        // gives nothing, or when no database row is selected.
        if (mode_ == EntryDialogMode::NewPlaceAtMap) {
            const auto p = pointerOnMap();
            const auto& nearest = placeDatabaseHooks().nearestDatabasePlace;
            entryIndex_ = p && nearest ? nearest(p->first, p->second) : 1;
        } else if (mode_ == EntryDialogMode::NewPlace && rd <= 0) {
            entryIndex_ = 1;
        }
        // Database places count from 1, so slot 0 is refused along with indexes beyond the array.
        if (entryIndex_ >= 1 && entryIndex_ < int32_t(dbPlaces.size())) {
            const PlaceRecord& r = dbPlaces[size_t(entryIndex_)];
            txtB->setText(numberBoxText(r.lat));
            txtL->setText(numberBoxText(r.lon));
            Text1[0]->setText(r.city);
            Text1[1]->setText(r.name);
            Text1[2]->setText(r.description);
            txtZV->setText(numberBoxText(r.timeShift));
            // The whole record is kept because the boxes hold mere text: a number whose box is
            // left alone is stored from here, not read back from its display.
            entry_ = r;
            const int k = db_.countries().getL(r.country, true, names, english);
            // A country that is not among the names is shown as the record has it, so opening the
            // dialog does not lose it.
            if (k < 0)
                cmbL->setEditText(r.country);
            else
                cmbL->setCurrentIndex(k);
            Text1[3]->setText(r.icao);
        }
        // With the port database the name and the ICAO box disappear. They still hold the record's
        // texts, and storeDatabasePlace() relies on them being unchanged.
        if (portDatabaseMode != 0) {
            Label1[2]->hide();
            Text1[1]->hide();
            Label1[7]->hide();
            Text1[3]->hide();
        } else {
            // Otherwise the description box serves for the runway and gets its own caption and
            // tool tips, and the ICAO box is shown.
            Label1[3]->setText(resText(1877));
            Label1[3]->setToolTip(resText(1878));
            Text1[2]->setToolTip(resText(1878));
            Label1[2]->setText(resText(1879));
            Label1[7]->show();
            Text1[3]->show();
        }
    } else {
        Label1[7]->hide();
        Text1[3]->hide();
        if (entryIndex_ >= 0 && entryIndex_ < int32_t(listPlaces.size()) && entryIndex_ <= 677) {
            const PlaceListRecord& r = listPlaces[size_t(entryIndex_)];
            // The opened record is kept so that countryForList() can give back its country exactly
            // when the box was not changed.
            openedList_ = r;
            entry_.lat = r.lat;
            entry_.lon = r.lon;
            entry_.city = r.city;
            entry_.name = r.name;
            // The list keeps the description in two parts, which are shown joined in one box;
            // storeListPlace() splits the text again.
            entry_.description = joinListDescription(r.desc1, r.desc2);
            entry_.timeShift = float(r.timeShift);
            txtB->setText(numberBoxText(r.lat));
            txtL->setText(numberBoxText(r.lon));
            Text1[0]->setText(r.city);
            Text1[1]->setText(r.name);
            Text1[2]->setText(entry_.description);
            txtZV->setText(QString::number(r.timeShift));
            const int k = db_.countries().getL(r.country, false, names, english);
            if (k < 0)
                cmbL->setEditText(r.country);
            else
                cmbL->setCurrentIndex(k);
        }
    }
    // This comes after the template was filled in, so that the pointer's position replaces the
    // template's. Value and text are set together, because checkBox() takes an unchanged text as
    // proof that entry_ is right.
    if (mode_ == EntryDialogMode::NewPlaceAtMap) {
        if (const auto p = pointerOnMap()) {
            entry_.lon = p->first;
            entry_.lat = p->second;
            txtL->setText(positionBoxText(p->first));
            txtB->setText(positionBoxText(p->second));
        }
    }
}

void frmDBn::openGeoName()
{
    cmbL->hide();
    cmbT->show();
    Label1[1]->setText(resText(1871));
    Label1[3]->setText(resText(1910));
    Label1[0]->setText(resText(1911));
    for (QWidget* w : std::initializer_list<QWidget*>{Label1[6], txtZV, Label1[2], Label1[7], Text1[1], Text1[2],
                                                      Text1[3]})
        w->hide();
    Label2->show();
    Slider1->show();
    QStringList captions;
    for (const GeoNameCategory& c : geoNameCategories)
        captions << resText(c.captionId);
    // Sorting by caption means that a position in cmbT is not an index into geoNameCategories. The
    // category is therefore found by comparing captions, below and in storeGeoName().
    std::sort(captions.begin(), captions.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    {
        // Adding items to an empty combo box selects the first one, which would run cmbTClick().
        // The signals are held back until the selection is empty again, so an unknown category
        // leaves the box blank.
        const QSignalBlocker quiet(cmbT);
        cmbT->addItems(captions);
        cmbT->setCurrentIndex(-1);
    }
    if (mode_ == EntryDialogMode::NewGeoName) {
        Text1[0]->clear();
        if (const auto p = pointerOnMap()) {
            entry_.lon = p->first;
            entry_.lat = p->second;
            txtL->setText(positionBoxText(p->first));
            txtB->setText(positionBoxText(p->second));
        }
        cmbT->setCurrentIndex(0);
        cmbTClick();
        return;
    }
    cmdDel->show();
    const auto index = geoNameTagIndex();
    const auto& info = placeDatabaseHooks().getPosInfoX;
    const QString s = index && info ? info(*index) : QString();
    // The record has fixed columns: the name at 100 (300 characters), the longitude at 400 (30),
    // the latitude at 430 (30) and the size code at 460 (10), 470 in total. A shorter text,
    // including the empty one from a missing tag or hook, leaves the fields blank.
    if (s.size() < 470) {
        Text1[0]->clear();
        txtL->clear();
        txtB->clear();
        return;
    }
    Text1[0]->setText(s.mid(100, 300).trimmed());
    const auto lon = parseInputNumber(s.mid(400, 30));
    const auto lat = parseInputNumber(s.mid(430, 30));
    // A coordinate that cannot be read is taken as 0.
    entry_.lon = lon ? float(*lon) : 0.f;
    entry_.lat = lat ? float(*lat) : 0.f;
    entry_.city = Text1[0]->text();
    txtL->setText(positionBoxText(entry_.lon));
    txtB->setText(positionBoxText(entry_.lat));
    const GeoNameSize size = geoNameSizeOfCode(s.mid(460, 10).trimmed().toInt());
    // The maximum must come before the value, since a slider cuts a value to its range: 6 set
    // under a maximum of 3 would become 3.
    Slider1->setMaximum(size.sliderMax);
    Slider1->setValue(size.slider);
    if (size.category >= 0) {
        const QString caption = resText(geoNameCategories[size_t(size.category)].captionId);
        for (int i = 0; i < cmbT->count(); ++i)
            if (cmbT->itemText(i).compare(caption, Qt::CaseInsensitive) == 0) {
                // The signal is blocked so that cmbTClick() does not run from here; it is called
                // once after the loop.
                const QSignalBlocker quiet(cmbT);
                cmbT->setCurrentIndex(i);
            }
        cmbTClick();
        // cmbTClick() sets the range for the category and may move the slider, so the stored value
        // is set again.
        Slider1->setValue(size.slider);
    }
    // This has to stay last, because cmbTClick() enables the slider again.
    if (size.fixed) {
        Slider1->setEnabled(false);
        Label2->setEnabled(false);
    }
}

// Fits the slider to the chosen category: one caption allows 1 to 8, another is fixed at 3 with
// the slider disabled, the rest allow 1 to 3. Going back to a maximum of 3 also cuts a value of 7
// down to 3.
void frmDBn::cmbTClick()
{
    // cmbT exists, hidden, in the place modes too, where its signal must not touch the slider.
    if (!isGeoNameMode(mode_))
        return;
    // The category chosen before may have disabled both, so they are enabled before the new one is
    // looked at.
    Slider1->setEnabled(true);
    Label2->setEnabled(true);
    const QString t = cmbT->currentText().trimmed();
    if (t.compare(resText(1153), Qt::CaseInsensitive) == 0) {
        Slider1->setMaximum(8);
    } else if (t.compare(resText(1148), Qt::CaseInsensitive) == 0) {
        Slider1->setMaximum(3);
        Slider1->setValue(3);
        Slider1->setEnabled(false);
        Label2->setEnabled(false);
    } else {
        Slider1->setMaximum(3);
    }
}

QLineEdit* frmDBn::boxOf(NumberBox box) const
{
    return box == NumberBox::Longitude ? txtL : box == NumberBox::Latitude ? txtB : txtZV;
}

// Returns a reference into entry_, so that checkBox() can write through it as well as read.
float& frmDBn::storedOf(NumberBox box)
{
    return box == NumberBox::Longitude ? entry_.lon : box == NumberBox::Latitude ? entry_.lat : entry_.timeShift;
}

// Puts the stored value back into the box and remembers that text, so that the next check sees the
// box as unchanged.
void frmDBn::showStored(NumberBox box)
{
    const QString t = numberBoxText(storedOf(box));
    boxOf(box)->setText(t);
    shownText_[size_t(box)] = t;
}

// Brings one number box and its value in entry_ into line. True means that OK may go on, perhaps
// with the old value restored; false means that the focus went back to the box for correction.
bool frmDBn::checkBox(NumberBox box)
{
    QLineEdit* b = boxOf(box);
    const bool geo = isGeoNameMode(mode_);
    if (box == NumberBox::TimeShift && geo)
        return true;  // hidden: nothing to check
    // A box that still shows what it was given keeps its value exactly.
    if (b->text() == shownText_[size_t(box)])
        return true;
    // An emptied time shift means 0, while an emptied coordinate gets its stored value back, since
    // a position has no such default.
    if (b->text().trimmed().isEmpty()) {
        if (box == NumberBox::TimeShift) {
            b->setText(QStringLiteral("0"));
            storedOf(box) = 0;
            shownText_[size_t(box)] = b->text();
            return true;
        }
        showStored(box);
        return true;
    }
    // Text that is no number brings no message; the focus just returns to the box.
    const auto v = readNumberBox(b->text());
    if (!v) {
        b->setFocus();
        return false;
    }
    if (numberBoxAccepts(box, *v, geo)) {
        // The remembered text moves along with the value, so the check made again by OK finds
        // nothing to do.
        storedOf(box) = float(*v);
        shownText_[size_t(box)] = b->text();
        return true;
    }
    const int tail = box == NumberBox::Longitude ? 3803 : box == NumberBox::Latitude ? 3802 : 3804;
    const int answer = userInteraction().messageBox(resText(3801) + QChar(13) + resText(tail),
                                                    MsgBox::RetryCancel | MsgBox::Exclamation, resText(3800));
    // Retry leaves the typed text in place for correction. Any other answer falls through to the
    // stored value and counts as a success, so an OK in progress carries on with that value.
    if (answer == int(MsgBoxResult::Retry)) {
        b->setFocus();
        return false;
    }
    showStored(box);
    return true;
}

bool frmDBn::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || (box != txtL && box != txtB && box != txtZV))
        return QDialog::eventFilter(watched, event);
    const NumberBox which = box == txtL ? NumberBox::Longitude : box == txtB ? NumberBox::Latitude : NumberBox::TimeShift;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;  // paste and the editing keys: read at the check
        const QString typed = key->text();
        if (typed.size() != 1 || !typed[0].isPrint())
            return false;  // Backspace, Enter, Escape, arrows
        // The filter sees the key together with the text already in the box and returns the
        // character to insert, or a null character to drop the key.
        const QChar c = filterNumberKey(typed[0], box->text(), localeDecimalSep(), localeAltDecimalSep());
        if (!c.isNull())
            box->insert(QString(c));
        // The key is consumed even when it was accepted, because the line edit would otherwise
        // insert it a second time.
        return true;
    }
    if (event->type() == QEvent::FocusIn && box == txtZV) {
        const QString t = txtZV->text().trimmed();
        if (t != txtZV->text()) {
            // The comparison must be made before the text is replaced. If the box was unchanged,
            // the trimmed text becomes the remembered one, so losing blanks does not count as an
            // edit.
            const bool same = txtZV->text() == shownText_[2];
            txtZV->setText(t);
            if (same)
                shownText_[2] = t;
        }
    }
    // A message box or a setFocus() inside checkBox() moves the focus and sends further FocusOut
    // events; checking_ stops those from starting a nested check. The result can be ignored, as
    // checkBox() itself returns the focus when needed.
    if (event->type() == QEvent::FocusOut && !checking_ && isVisible()) {
        // Leaving for Cancel checks nothing: Cancel stores nothing.
        if (QApplication::focusWidget() != cmdAbbrechen) {
            checking_ = true;
            checkBox(which);
            checking_ = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmDBn::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        // The focus goes to OK, and OK checks the box it left (once).
        checking_ = true;
        cmdOk->setFocus();
        checking_ = false;
        okClick();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cancelClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Nothing needs undoing: until OK the edits live in the widgets and in entry_, which go away with
// the dialog.
void frmDBn::cancelClick() { reject(); }

// Asks whether the place file can hold the texts the user changed. The first one it cannot hold is
// named in a message by its caption and gets the focus.
bool frmDBn::textsStorable()
{
    for (size_t i = 0; i < Text1.size(); ++i) {
        if (Text1[i]->text() == openedText_[i])
            continue;  // as it came from the file
        if (!placeFileHolds(Text1[i]->text())) {
            // Finds the caption belonging to the box: Text1 0, 1, 2 and 3 go with Label1 1, 2, 3
            // and 7.
            userInteraction().messageBox(resText(3973).arg(Label1[i == 0 ? 1 : i == 1 ? 2 : i == 2 ? 3 : 7]->text()),
                                         MsgBox::OkOnly | MsgBox::Exclamation, windowTitle());
            Text1[i]->setFocus();
            return false;
        }
    }
    // cmbL is hidden for geographic names and then not checked. isVisibleTo(this) asks whether it
    // would be visible within the dialog, so the answer does not depend on the dialog being on
    // screen.
    if (cmbL->isVisibleTo(this) && cmbL->currentText() != openedCountry_ && !placeFileHolds(cmbL->currentText())) {
        userInteraction().messageBox(resText(3973).arg(Label1[0]->text()), MsgBox::OkOnly | MsgBox::Exclamation,
                                     windowTitle());
        cmbL->setFocus();
        return false;
    }
    return true;
}

// An untouched country returns as it was in the record, even if the table does not know it.
// Changed text becomes the code of the country found, or stays as typed, trimmed, and is put in
// capitals for the port database.
QString frmDBn::countryForDatabase() const
{
    const QString text = cmbL->currentText();
    if (text == openedCountry_)
        return entry_.country;
    const CountryTable& t = db_.countries();
    const int i = t.find(text);
    QString c = i >= 0 ? t.records[size_t(i)].code.trimmed() : text.trimmed();
    if (portDatabaseMode != 0)
        c = c.toUpper();
    return c;
}

// Works like countryForDatabase(), but the list stores the German name from the table instead of
// the code, whatever language is displayed.
QString frmDBn::countryForList() const
{
    const QString text = cmbL->currentText();
    if (text == openedCountry_)
        return openedList_.country;
    const CountryTable& t = db_.countries();
    const int i = t.find(text);
    return i >= 0 ? t.records[size_t(i)].germanName.trimmed() : text.trimmed();
}

void frmDBn::okClick()
{
    // The boxes are checked once more; a box that keeps the focus keeps
    // the dialog open.
    for (NumberBox b : {NumberBox::TimeShift, NumberBox::Longitude, NumberBox::Latitude}) {
        // The flag covers the call because a message box opened by the check takes the focus away
        // and would otherwise set off the check on leaving.
        checking_ = true;
        const bool ok = checkBox(b);
        checking_ = false;
        if (!ok)
            return;
    }
    if (Text1[0]->text().trimmed().isEmpty()) {
        Text1[0]->setFocus();
        QPalette red = Text1[0]->palette();
        red.setColor(QPalette::Base, QColor(255, 0, 0));
        Text1[0]->setPalette(red);
        // The property tells the textChanged handler in buildWidgets() that there is a red
        // background to remove.
        Text1[0]->setProperty("red", true);
        return;
    }
    if (!textsStorable())
        return;
    // The mode is worked out again from the tags and the selected row, while entryIndex_ dates
    // from opening; both must therefore stay as they were while the dialog is open.
    const EntryDialogMode m = entryDialogMode(entryDialogTags(), db_.currentTab(), db_.currentRowData(0));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool done = true;
    if (isDatabasePlaceMode(m))
        done = storeDatabasePlace(m == EntryDialogMode::NewPlace || m == EntryDialogMode::NewPlaceAtMap);
    else if (m == EntryDialogMode::ChangeListPlace)
        done = storeListPlace();
    else if (isGeoNameMode(m))
        storeGeoName();
    // Override cursors form a stack, so this must match the one call above. The store methods keep
    // the balance: on failure they restore the cursor for the error report and then set it again.
    QApplication::restoreOverrideCursor();
    if (done)
        accept();
}

bool frmDBn::storeDatabasePlace(bool isNew)
{
    if (isNew && dbPlaceCount >= PlaceLimits::MaxDatabasePlaces) {
        userInteraction().messageBox(resText(3970), MsgBox::OkOnly | MsgBox::Exclamation, windowTitle());
        return false;
    }
    // The whole array is copied because a new place changes its length as well as a record; the
    // copy and the old count undo both together.
    const std::vector<PlaceRecord> before = dbPlaces;
    const int32_t countBefore = dbPlaceCount;
    if (dbPlaces.size() < size_t(dbPlaceCount) + 2)
        dbPlaces.resize(size_t(dbPlaceCount) + 2);
    int32_t index = entryIndex_;
    if (isNew) {
        ++dbPlaceCount;
        index = dbPlaceCount;
        // The array ends right after the new record. With 5 places it first has at least 7 slots;
        // the new index is 6, and the size becomes 6 + 1 = 7, with slot 0 unused.
        dbPlaces.resize(size_t(index) + 1);
    }
    // An index that names no record undoes the resizing and stores nothing; returning true lets
    // the dialog close.
    if (index < 1 || index >= int32_t(dbPlaces.size())) {
        dbPlaces = before;
        dbPlaceCount = countBefore;
        return true;
    }
    const bool port = portDatabaseMode != 0;
    // A changed place starts from its stored record, so fields the dialog does not edit survive. A
    // new one starts empty rather than from the template.
    PlaceRecord r = isNew ? PlaceRecord{} : dbPlaces[size_t(index)];
    r.lat = entry_.lat;
    r.lon = entry_.lon;
    r.timeShift = entry_.timeShift;
    // Compares with what the box itself held after filling, not with the record. If the box
    // altered a text for display, that does not count as an edit, and the original goes back.
    auto taken = [this](int i, const QString& original) {
        return Text1[size_t(i)]->text() == openedText_[size_t(i)] ? original : Text1[size_t(i)]->text();
    };
    r.city = taken(0, entry_.city);
    // In the port database the name is not shown: a new place has none.
    r.name = port && isNew ? QString() : taken(1, entry_.name);
    r.description = taken(2, entry_.description);
    r.country = countryForDatabase();
    if (port) {
        if (isNew)
            r.icao.clear();
    } else {
        // A runway left empty by the user (not one stored empty and left
        // alone) is marked unknown.
        if ((isNew || Text1[2]->text() != openedText_[2]) && r.description.isEmpty())
            r.description = QStringLiteral("Unkown ft.");
        // A new record starts without a code, so the box is read even when the user left the
        // template's text in it.
        if (isNew || Text1[3]->text() != openedText_[3])
            r.icao = Text1[3]->text().trimmed();
    }
    // The record has to be in the array first, because setNewDBItem() is given just its index.
    dbPlaces[size_t(index)] = r;
    try {
        db_.setNewDBItem(index, true, isNew);
    } catch (const Failure& f) {
        // Memory and file stay as they were; the dialog stays open.
        dbPlaces = before;
        dbPlaceCount = countBefore;
        QApplication::restoreOverrideCursor();
        showErrorReport(f, resText(3610));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return false;
    }
    entryIndex_ = index;
    return true;
}

// Writes the fields back into the list record. The time shift becomes a whole number within the
// range of int16_t: 2.5 is stored as 2 and 3.5 as 4.
bool frmDBn::storeListPlace()
{
    const int32_t k = entryIndex_;
    // Slot 0 holds no place: nothing is stored.
    if (k < 1 || k > listPlaceCount || k >= int32_t(listPlaces.size()))
        return true;
    // A copy of one record is enough to undo a failure, since the list does not change its length
    // here.
    const PlaceListRecord before = listPlaces[size_t(k)];
    PlaceListRecord& r = listPlaces[size_t(k)];
    r.lon = entry_.lon;
    r.lat = entry_.lat;
    if (Text1[0]->text() != openedText_[0])
        r.city = Text1[0]->text();
    if (Text1[1]->text() != openedText_[1])
        r.name = Text1[1]->text();
    // A description of just ";" leaves both stored parts as they are. Otherwise the text is split
    // with the old parts passed along.
    if (Text1[2]->text().trimmed() != QStringLiteral(";")) {
        const auto [d1, d2] = splitListDescription(Text1[2]->text(), before.desc1, before.desc2);
        r.desc1 = d1;
        r.desc2 = d2;
    }
    r.country = countryForList();
    // Whole hours, a half to the even hour.
    r.timeShift = int16_t(std::clamp(roundHalfEven(double(entry_.timeShift)), -32768.0, 32767.0));
    try {
        // The negative index marks a place of the list, and the last argument is false because
        // this path changes existing places and adds none.
        db_.setNewDBItem(-k, true, false);
    } catch (const Failure& f) {
        listPlaces[size_t(k)] = before;
        QApplication::restoreOverrideCursor();
        showErrorReport(f, resText(3610));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return false;
    }
    return true;
}

// Hands the geographic name to the hook with its size code and position. Without a hook nothing is
// stored, and the dialog closes all the same.
void frmDBn::storeGeoName()
{
    int category = -1;
    const QString t = cmbT->currentText();
    const auto& cats = geoNameCategories;
    for (size_t c = 0; c < cats.size() && category < 0; ++c)
        if (resText(cats[c].captionId).compare(t, Qt::CaseInsensitive) == 0)
            category = int(c);
    // The slider value and the category are packed into one code, which openGeoName() takes apart
    // with geoNameSizeOfCode(). The category stays -1 when no caption matches.
    const int code = geoNameCode(category, Slider1->value());
    const auto index = geoNameTagIndex();
    const bool isNew = entryDialogTags().editGeoName.trimmed().isEmpty();
    // A tag that names no name changes nothing.
    if (!isNew && !index)
        return;
    // This argument tells the hook what to do: -10 adds a name, an index changes that name, and
    // deleteClick() passes -20 to delete. The last argument carries the index, or -1 if there is
    // none.
    const int32_t insertPO = isNew ? -10 : *index;
    if (const auto& store = placeDatabaseHooks().storeGeoName)
        store(Text1[0]->text().trimmed(), code, entry_.lon, entry_.lat, insertPO, index.value_or(-1));
}

void frmDBn::deleteClick()
{
    const auto index = geoNameTagIndex();
    // Without a valid index there is nothing to delete, so the button is disabled instead of
    // asking.
    if (entryDialogTags().editGeoName.trimmed().isEmpty() || !index) {
        cmdDel->setEnabled(false);
        return;
    }
    const QString text = resText(1868) + rtfEscape(Text1[0]->text().trimmed()) + resText(1865);
    // A result of 0 goes on to delete; every other result leaves the name and the dialog as they
    // are.
    if (showMessage(text, QStringLiteral("JJ"), QStringLiteral("NN"), QString(), windowTitle(), 1, QStringLiteral("1"),
                    2) != 0)
        return;
    // Deletion is carried by -20 and the index; the name, code and position are passed blank.
    if (const auto& store = placeDatabaseHooks().storeGeoName)
        store(QString(), 0, 0, 0, -20, *index);
    accept();
}

}  // namespace crv
