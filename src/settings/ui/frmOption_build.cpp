// The options dialog's controls and their arrangement on the eight tabs.
#include "settings/ui/frmOption.h"

#include "core/settings_state.h"
#include "core/strings.h"
#include "core/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace crv {

namespace {

// Returns a right-aligned field of limited width without a validator, so the widget itself accepts
// any text; the dialog's number field methods, such as filterKey and leaveField, are declared for
// that. The parent owns the field.
QLineEdit* numberBox(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setMaximumWidth(twipsToPixels(1100));
    e->setAlignment(Qt::AlignRight);
    return e;
}

// A QSlider holds whole numbers only, so a position is ten times the labelSpacing it stands for:
// 10 to 100 means 1.0 to 10.0, and position 25 becomes 2.5. The handler in buildMapTab does the
// division; changing the range here changes the spacings that can be chosen.
QSlider* townsSlider(QWidget* parent)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setRange(10, 100);
    s->setTickInterval(10);
    s->setTickPosition(QSlider::TicksBelow);
    s->setSingleStep(1);
    s->setPageStep(5);
    return s;
}

}  // namespace

// Creates the widgets behind the public pointers, which are null until then, so this must run
// before any method that touches a control. The tabs get empty titles here, and the buttons and
// group boxes are made without text, which leaves the captions to a later step that can be
// repeated when the language changes.
void frmOption::build()
{
    // setWindowFlags replaces the whole set of flags, so anything the title bar should offer has
    // to be named here.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Every tab in one row, none cut.
    SSTab1->tabBar()->setExpanding(false);
    SSTab1->tabBar()->setElideMode(Qt::ElideNone);
    // Without scroll buttons the tab bar asks for the width of all its titles, and the layout
    // widens the dialog accordingly.
    SSTab1->tabBar()->setUsesScrollButtons(false);
    // The order of these calls fixes the tab numbers that OptionsRequest::startTab refers to:
    // buildMapTab(0) becomes tab 1 and buildMapTab(1) becomes tab 2. The pages are made without a
    // parent, and addTab hands them to the tab widget.
    SSTab1->addTab(buildGeneralTab(), QString());
    SSTab1->addTab(buildMapTab(0), QString());
    SSTab1->addTab(buildMapTab(1), QString());
    SSTab1->addTab(buildDatabaseTab(), QString());
    SSTab1->addTab(buildUnitsTab(), QString());
    SSTab1->addTab(buildCountryTab(), QString());
    SSTab1->addTab(buildTextsTab(), QString());
    SSTab1->addTab(buildFoldersTab(), QString());

    Command1 = new QPushButton(this);
    cmdUeber = new QPushButton(this);
    cmdZurueck = new QPushButton(this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in a
    // field could then set off one of these three.
    cmdUeber->setAutoDefault(false);
    cmdZurueck->setAutoDefault(false);
    Command1->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addStretch();
    buttons->addWidget(cmdUeber);
    buttons->addWidget(cmdZurueck);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);

    // The design size, widened by the layout to whatever the captions of
    // the chosen language need; fixed once it is shown.
    resize(twipsToPixels(6930), twipsToPixels(6600));

    connect(cmdUeber, &QPushButton::clicked, this, &frmOption::applyOptions);
    connect(cmdZurueck, &QPushButton::clicked, this, &frmOption::resetOptions);
    connect(Command1, &QPushButton::clicked, this, &frmOption::restoreStandard);
}

// Radio buttons exclude each other among siblings of the same parent, so the group boxes are what
// keeps the two pairs apart: index 0 is the pair for the waypoint names, index 1 the pair in
// fraCircle. Moving a button to another parent would change which ones switch each other off.
QWidget* frmOption::buildGeneralTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    wayPSelect = new QCheckBox(page);
    chkShipType = new QCheckBox(page);
    chkShipTypeNew = new QCheckBox(page);
    chkTlbm = new QCheckBox(page);

    fraWPnames = new QGroupBox(page);
    // A group box made checkable starts out checked. Setting it to checked later therefore emits
    // no toggled signal, while unchecking it does and runs the handler below.
    fraWPnames->setCheckable(true);
    optAllWayp[0] = new QRadioButton(fraWPnames);
    OptOnlyPort[0] = new QRadioButton(fraWPnames);
    auto* names = new QVBoxLayout(fraWPnames);
    names->addWidget(optAllWayp[0]);
    names->addWidget(OptOnlyPort[0]);

    fraCircle = new QGroupBox(page);
    optAllWayp[1] = new QRadioButton(fraCircle);
    OptOnlyPort[1] = new QRadioButton(fraCircle);
    auto* circles = new QVBoxLayout(fraCircle);
    circles->addWidget(optAllWayp[1]);
    circles->addWidget(OptOnlyPort[1]);

    cmdStnd = new QPushButton(page);
    auto* stnd = new QHBoxLayout;
    stnd->addStretch();
    stnd->addWidget(cmdStnd);

    v->addWidget(wayPSelect);
    v->addWidget(fraWPnames);
    v->addWidget(fraCircle);
    v->addWidget(chkShipType);
    v->addWidget(chkShipTypeNew);
    v->addWidget(chkTlbm);
    v->addStretch();
    v->addLayout(stnd);

    // toggled also fires when code changes the check mark, and there is no test of loading_ here,
    // so setting the box from code writes mapView.showWpNames as well. The setting uses -1 for on
    // and 0 for off.
    connect(fraWPnames, &QGroupBox::toggled, this, [this](bool on) {
        optAllWayp[0]->setEnabled(on);
        OptOnlyPort[0]->setEnabled(on);
        mapView.showWpNames = on ? -1 : 0;
    });
    connect(wayPSelect, &QCheckBox::toggled, this, [](bool on) { mapView.editSelectedOnly = on ? -1 : 0; });
    connect(cmdStnd, &QPushButton::clicked, this, &frmOption::saveAsStandard);
    return page;
}

// The screen map tab (set 0) and the printer tab (set 1) share their colour
// and font groups.
QWidget* frmOption::buildMapTab(int set)
{
    // The index that belongs to `set` differs from array to array. Frame1, Frame2, the colour and
    // font controls and slrGeoN use it directly, whereas Frame4, Frame9 and Label5 use the
    // opposite number: the screen tab (set 0) has slrGeoN[0] inside Frame9[1] under Label5[1].
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);

    Frame1[size_t(set)] = new QGroupBox(page);
    lstkartFarb[size_t(set)] = new QListWidget(Frame1[size_t(set)]);
    picKartBspl[size_t(set)] = new QLabel(Frame1[size_t(set)]);
    // A label paints no background of its own by default; with this it is filled with the window
    // colour of its palette, so a sample colour can be shown by setting the palette.
    picKartBspl[size_t(set)]->setAutoFillBackground(true);
    picKartBspl[size_t(set)]->setMinimumHeight(twipsToPixels(300));
    picKartBspl[size_t(set)]->setFrameShape(QFrame::Box);
    cmdKartFarb[size_t(set)] = new QPushButton(Frame1[size_t(set)]);
    auto* colours = new QVBoxLayout(Frame1[size_t(set)]);
    colours->addWidget(picKartBspl[size_t(set)]);
    colours->addWidget(lstkartFarb[size_t(set)]);
    colours->addWidget(cmdKartFarb[size_t(set)]);

    Frame2[size_t(set)] = new QGroupBox(page);
    lblBspl[size_t(set)] = new QLabel(QStringLiteral("Nürnberg iíáâ"), Frame2[size_t(set)]);
    lblBspl[size_t(set)]->setAutoFillBackground(true);
    lblBspl[size_t(set)]->setAlignment(Qt::AlignCenter);
    lblBspl[size_t(set)]->setMinimumHeight(twipsToPixels(500));
    lblBspl[size_t(set)]->setFrameShape(QFrame::Box);
    cmdSchr[size_t(set)] = new QPushButton(Frame2[size_t(set)]);
    cmdSchrFarb[size_t(set)] = new QPushButton(Frame2[size_t(set)]);
    auto* font = new QVBoxLayout(Frame2[size_t(set)]);
    font->addWidget(lblBspl[size_t(set)]);
    auto* fontButtons = new QHBoxLayout;
    fontButtons->addWidget(cmdSchr[size_t(set)]);
    fontButtons->addWidget(cmdSchrFarb[size_t(set)]);
    font->addLayout(fontButtons);

    // Values: Frame4(1) holds the screen's, Frame4(0) the printout's.
    const int values = set == 0 ? 1 : 0;
    Frame4[size_t(values)] = new QGroupBox(page);
    auto* vg = new QGridLayout(Frame4[size_t(values)]);
    // Each row pairs a label with a field, and their numbers are crossed in the first two rows. On
    // the screen tab row 0 is Label3[4] beside txtE[5] and row 1 is Label3[5] beside txtE[4]; on
    // the printer tab they are 2 with 1 and 1 with 2. Only the third row has equal numbers, 6 or
    // 0. Captions must follow the label number and values the field number.
    const std::array<int, 3> boxes = set == 0 ? std::array<int, 3>{5, 4, 6} : std::array<int, 3>{1, 2, 0};
    const std::array<int, 3> labels = set == 0 ? std::array<int, 3>{4, 5, 6} : std::array<int, 3>{2, 1, 0};
    for (int r = 0; r < 3; ++r) {
        Label3[size_t(labels[size_t(r)])] = new QLabel(Frame4[size_t(values)]);
        txtE[size_t(boxes[size_t(r)])] = numberBox(Frame4[size_t(values)]);
        vg->addWidget(Label3[size_t(labels[size_t(r)])], r, 0);
        vg->addWidget(txtE[size_t(boxes[size_t(r)])], r, 1);
    }
    // The stretch factor stays hidden.
    Label3[size_t(labels[2])]->hide();
    // A widget hidden explicitly stays hidden when its page is shown, and the layout gives it no
    // room. The field still exists, so code that goes through txtE by index finds a valid pointer
    // at 6 and at 0.
    txtE[size_t(boxes[2])]->hide();

    Frame9[size_t(values)] = new QGroupBox(page);
    const int slider = set;
    slrGeoN[size_t(slider)] = townsSlider(Frame9[size_t(values)]);
    Label5[size_t(set == 0 ? 1 : 0)] = new QLabel(Frame9[size_t(values)]);
    Label5[size_t(set == 0 ? 1 : 0)]->setWordWrap(true);
    // The `many` label stands at the slider's left end, where the spacing is 1.0, and the `few`
    // label at the right end, where it is 10.0.
    const int many = set == 0 ? 3 : 0;
    const int few = set == 0 ? 2 : 1;
    Label7[size_t(many)] = new QLabel(Frame9[size_t(values)]);
    Label7[size_t(few)] = new QLabel(Frame9[size_t(values)]);
    auto* tg = new QGridLayout(Frame9[size_t(values)]);
    tg->addWidget(Label5[size_t(set == 0 ? 1 : 0)], 0, 0, 1, 3);
    tg->addWidget(Label7[size_t(many)], 1, 0);
    tg->addWidget(slrGeoN[size_t(slider)], 1, 1);
    tg->addWidget(Label7[size_t(few)], 1, 2);
    // valueChanged fires for changes made by code too. Without the test of loading_, filling the
    // dialog would write the slider's rounded position back: a spacing of 2.54 cannot be held by
    // the slider and would turn into 2.5. The slider number is captured by value because the local
    // variable is gone when the signal arrives.
    connect(slrGeoN[size_t(slider)], &QSlider::valueChanged, this, [this, slider](int pos) {
        if (loading_)
            return;
        (slider == 0 ? screenMapStyle : printMapStyle).labelSpacing = float(pos) / 10.0f;
    });

    // The new row is dropped and no set is passed on, so one call serves both tabs. The signal
    // also comes when code moves or clears the selection.
    connect(lstkartFarb[size_t(set)], &QListWidget::currentRowChanged, this, [this] { refreshColorSamples(); });
    connect(lstkartFarb[size_t(set)], &QListWidget::itemDoubleClicked, this, [this, set] { changeMapColor(set); });
    connect(cmdKartFarb[size_t(set)], &QPushButton::clicked, this, [this, set] { changeMapColor(set); });
    connect(cmdSchr[size_t(set)], &QPushButton::clicked, this, [this, set] { changeFont(set); });
    connect(cmdSchrFarb[size_t(set)], &QPushButton::clicked, this, [this, set] { changeFontColor(set); });

    // The screen tab ends inside this branch; everything after it exists once, for the printer
    // tab.
    if (set == 0) {
        Frame3 = new QGroupBox(page);
        scrOptF = new QRadioButton(Frame3);
        scrOptD = new QRadioButton(Frame3);
        auto* sv = new QVBoxLayout(Frame3);
        sv->addWidget(scrOptF);
        sv->addWidget(scrOptD);
        // The rotation step stays hidden.
        Label2 = new QLabel(page);
        // Neither the label nor the field is put into the grid, so making them visible would also
        // mean giving them a cell.
        txtWinkel = numberBox(page);
        Label2->hide();
        txtWinkel->hide();
        grid->addWidget(Frame1[0], 0, 0, 2, 1);
        grid->addWidget(Frame2[0], 0, 1);
        grid->addWidget(Frame4[1], 1, 1);
        grid->addWidget(Frame3, 2, 0);
        grid->addWidget(Frame9[1], 2, 1);
        return page;
    }

    Label6 = new QLabel(page);
    Label6->setWordWrap(true);
    cmbPrinter = new QComboBox(page);
    cmbPrinter->setMinimumContentsLength(18);
    // Qt's focus order follows the order of creation, so the buttons are made as they stand in the
    // row: new, rename, delete.
    for (int i : {2, 0, 1})
        cmdBa[size_t(i)] = new QPushButton(page);
    auto* profilesRow = new QHBoxLayout;
    profilesRow->addWidget(Label6);
    profilesRow->addWidget(cmbPrinter, 1);
    profilesRow->addWidget(cmdBa[2]);
    profilesRow->addWidget(cmdBa[0]);
    profilesRow->addWidget(cmdBa[1]);

    Frame5 = new QGroupBox(page);
    chkPlot = new QCheckBox(Frame5);
    Label3[3] = new QLabel(Frame5);
    lstP = new QListWidget(Frame5);
    // The list row is the paper size index given to paperSizeName, so the list must stay unsorted
    // for a row to be usable as that index.
    for (int i = 0; i < paperSizeCount; ++i)
        lstP->addItem(paperSizeName(i));
    lstP->setMaximumHeight(twipsToPixels(1300));
    auto* pv = new QVBoxLayout(Frame5);
    pv->addWidget(chkPlot);
    pv->addWidget(Label3[3]);
    pv->addWidget(lstP);

    grid->addLayout(profilesRow, 0, 0, 1, 3);
    grid->addWidget(Frame1[1], 1, 0, 2, 1);
    grid->addWidget(Frame2[1], 1, 1);
    grid->addWidget(Frame4[0], 2, 1);
    grid->addWidget(Frame5, 1, 2, 2, 1);
    grid->addWidget(Frame9[0], 3, 0, 1, 3);

    // activated comes only from a choice by the user, unlike currentIndexChanged. Code can fill
    // the box or move its entry without setting off switchProfile.
    connect(cmbPrinter, qOverload<int>(&QComboBox::activated), this, [this](int entry) { switchProfile(entry); });
    connect(cmdBa[0], &QPushButton::clicked, this, &frmOption::renameProfile);
    connect(cmdBa[1], &QPushButton::clicked, this, &frmOption::deleteProfile);
    connect(cmdBa[2], &QPushButton::clicked, this, &frmOption::createProfile);
    // clicked is not emitted by setChecked, so loading the check mark does not run plotClicked.
    connect(chkPlot, &QCheckBox::clicked, this, &frmOption::plotClicked);
    return page;
}

QWidget* frmOption::buildDatabaseTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    Frame6 = new QGroupBox(page);
    optDB[0] = new QRadioButton(Frame6);
    optDB[1] = new QRadioButton(Frame6);
    auto* dv = new QVBoxLayout(Frame6);
    // The button with index 1 is shown above the one with index 0; the index, not the position,
    // identifies the choice.
    dv->addWidget(optDB[1]);
    dv->addWidget(optDB[0]);
    Frame7 = new QGroupBox(page);
    chkDBv = new QCheckBox(Frame7);
    auto* lv = new QVBoxLayout(Frame7);
    lv->addWidget(chkDBv);
    v->addWidget(Frame6);
    v->addWidget(Frame7);
    v->addStretch();
    return page;
}

QWidget* frmOption::buildUnitsTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    FraD = new QGroupBox(page);
    auto* dv = new QVBoxLayout(FraD);
    // The numbers are the indices of the units and their order is the order on screen: sm, nm, km.
    // optD[2] is never created, so a loop over the whole array has to skip a null pointer; the
    // same holds for optBV[2] below.
    for (int i : {1, 3, 0}) {
        optD[size_t(i)] = new QRadioButton(FraD);
        dv->addWidget(optD[size_t(i)]);
        // The captions of the fuel units depend on the distance unit. Only a click calls the
        // method, so code that checks one of these buttons itself has to call setFuelUnitCaptions
        // as well.
        connect(optD[size_t(i)], &QRadioButton::clicked, this, &frmOption::setFuelUnitCaptions);
    }
    fraSpeed = new QGroupBox(page);
    auto* sv = new QVBoxLayout(fraSpeed);
    for (int i : {1, 0}) {
        optSpd[size_t(i)] = new QRadioButton(fraSpeed);
        sv->addWidget(optSpd[size_t(i)]);
    }
    fraSV = new QGroupBox(page);
    auto* fv = new QGridLayout(fraSV);
    int row = 0;
    for (int i : {1, 3, 0, 4}) {
        optBV[size_t(i)] = new QRadioButton(fraSV);
        fv->addWidget(optBV[size_t(i)], row++, 0, 1, 2);
    }
    Label4 = new QLabel(fraSV);
    txtSpezD = numberBox(fraSV);
    // The loop has used rows 0 to 3 for its four buttons, which leaves `row` at 4 for the density
    // line.
    fv->addWidget(Label4, row, 0);
    fv->addWidget(txtSpezD, row, 1);
    v->addWidget(FraD);
    v->addWidget(fraSpeed);
    v->addWidget(fraSV);
    v->addStretch();
    return page;
}

QWidget* frmOption::buildCountryTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    Frame8 = new QGroupBox(page);
    OptLang[0] = new QRadioButton(Frame8);
    OptLang[1] = new QRadioButton(Frame8);
    auto* lv = new QVBoxLayout(Frame8);
    lv->addWidget(OptLang[1]);
    lv->addWidget(OptLang[0]);
    for (QRadioButton* b : OptLang) {
        b->setIconSize(QSize(24, 18));
        // A click on the button already chosen emits clicked again, so languageClicked can run
        // without a change of language. Checking a button from code does not call it.
        connect(b, &QRadioButton::clicked, this, &frmOption::languageClicked);
    }
    Label1[0] = new QLabel(page);
    Label1[0]->setWordWrap(true);
    txtLZV = numberBox(page);
    // Label1[1] is not created here and remains null; only 0 and 2 may be used.
    Label1[2] = new QLabel(page);
    auto* offset = new QHBoxLayout;
    offset->addWidget(txtLZV);
    offset->addWidget(Label1[2]);
    offset->addStretch();
    v->addWidget(Frame8);
    v->addSpacing(twipsToPixels(300));
    v->addWidget(Label1[0]);
    v->addLayout(offset);
    v->addStretch();
    return page;
}

QWidget* frmOption::buildTextsTab()
{
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    for (int i = 0; i < 2; ++i) {
        lblST[size_t(i)] = new QLabel(page);
        txtStr[size_t(i)] = new QLineEdit(page);
        txtStr[size_t(i)]->setMaxLength(500);
        cmdDefault[size_t(i)] = new QPushButton(page);
        // Each text takes two grid rows, the label above its field and button: text 0 has rows 0
        // and 1, text 1 has rows 2 and 3. The check box follows in row 4 and the empty row 5 takes
        // up the spare height.
        g->addWidget(lblST[size_t(i)], 2 * i, 0, 1, 2);
        g->addWidget(txtStr[size_t(i)], 2 * i + 1, 0);
        g->addWidget(cmdDefault[size_t(i)], 2 * i + 1, 1);
        // The default text is fetched at the click, not when the tab is built, and goes into the
        // field only; the stored setting is not touched here.
        connect(cmdDefault[size_t(i)], &QPushButton::clicked, this,
                [this, i] { txtStr[size_t(i)]->setText(resText(i == 0 ? 1370 : 1454)); });
    }
    chkWPN = new QCheckBox(page);
    g->addWidget(chkWPN, 4, 0, 1, 2);
    g->setRowStretch(5, 1);
    return page;
}

QWidget* frmOption::buildFoldersTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    // There is one row for each entry of folderPaths, so the size of that array decides the number
    // of rows.
    mfgVerz = new QTableWidget(int(folderPaths.size()), 2, page);
    mfgVerz->verticalHeader()->hide();
    // With the usual triggers a double click would open the cell for editing, while here it is
    // meant to call chooseFolder.
    mfgVerz->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control, not along the cells.
    mfgVerz->setTabKeyNavigation(false);
    mfgVerz->setSelectionBehavior(QAbstractItemView::SelectRows);
    mfgVerz->setSelectionMode(QAbstractItemView::SingleSelection);
    mfgVerz->horizontalHeader()->setStretchLastSection(true);
    mfgVerz->setWordWrap(false);
    cmdCH = new QPushButton(page);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdCH);
    v->addWidget(mfgVerz);
    v->addLayout(row);
    connect(cmdCH, &QPushButton::clicked, this, &frmOption::chooseFolder);
    // The lambda drops the cell's row and column, so chooseFolder starts without arguments from
    // the double click just as from the button.
    connect(mfgVerz, &QTableWidget::cellDoubleClicked, this, [this] { chooseFolder(); });
    // Column 1 is the stretched last section, so it also changes width when column 0 is dragged or
    // the table is resized. Testing for column 1 therefore catches these cases and fits the texts
    // once the new width is known.
    connect(mfgVerz->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column == 1)
            fitFolderTexts();
    });
    return page;
}

}  // namespace crv
