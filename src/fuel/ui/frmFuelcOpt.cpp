/*
 * Runs the modal dialog that collects the inputs for the fuel calculation, and starts that
 * calculation. Text boxes are tied by pointer to members of the global records generatorOptions
 * and boilerOptions, so a value accepted on leaving a box is in the record at once, while option
 * buttons and check boxes are read when Calculate is pressed. The reefer grid holds two typed
 * columns and three computed ones, which are refilled as the power boxes or cells change. Copies
 * of both records taken on opening let Cancel undo everything. openFuelCalculation wraps the
 * dialog and updates the fuel window unless the user cancelled.
 */
#include "fuel/ui/frmFuelcOpt.h"

#include "core/interaction.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/twips.h"
#include "core/ui/blank_breaks.h"
#include "core/ui/column_texts_width.h"
#include "core/ui/tab_to_next_cell.h"
#include "core/vb_numbers.h"
#include "fuel/fuel_computation.h"
#include "fuel/fuel_options_rules.h"
#include "fuel/fuel_transfer.h"
#include "fuel/ui/frmFuelCset.h"
#include "fuel/ui/fuel_dialog_parts.h"
#include "timetable/timetable_windows.h"
#include "trip/timetable_fit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractTableModel>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace crv {

namespace {

// The grid's header and alignments from a format text: columns split by
// "|", a leading "<" left, ">" right, "^" centred.
// A caption broken into lines at blanks so that each line fits `width`
// pixels (an option button does not wrap its text itself).
QString wrappedCaption(const QString& text, const QFontMetrics& fm, int width)
{
    QStringList lines;
    QString line;
    // Words are taken greedily: a word joins the line while the result still fits. SkipEmptyParts
    // folds runs of blanks into one, and an empty text gives an empty caption.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString tried = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The test for an empty line lets a word wider than `width` stand on a line of its own;
        // without it an empty line would be put before that word.
        if (!line.isEmpty() && fm.horizontalAdvance(tried) > width) {
            lines << line;
            line = word;
        } else {
            line = tried;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

// The reefer grid's cells: one row per leg row of the fuel table, six
// columns of text, the header from the grid's format text (columns split by
// "|", each led by its alignment mark: "<" left, ">" right, "^" centred).
class FuelReeferGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    static constexpr int cols = 6;

    // Table models report no children below a valid index, so both counts are 0 there.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(cells_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The row is checked against the cells because a view may still ask with an index from
        // before a resize. The column needs no check, as the model's own indexes stay below
        // `cols`.
        if (!index.isValid() || size_t(index.row()) >= cells_.size())
            return {};
        if (role == Qt::DisplayRole)
            return cells_[size_t(index.row())][size_t(index.column())];
        if (role == Qt::TextAlignmentRole)
            return int(alignment(index.column()) | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // A section without a caption, as when the format text has fewer than six parts, falls
        // through to the base class, which shows the section's number.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size())
            return breakingAtBlanksAndHyphens(headers_[section]);   // "(t/h)" on one line
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    // Drops all texts, since the cells are assigned anew inside a model reset; the reset also
    // makes views forget their current index. A negative row count is taken as 0.
    void resize(int rows)
    {
        beginResetModel();
        cells_.assign(size_t(std::max(rows, 0)), {});
        endResetModel();
    }
    const QString& text(int row, int col) const { return cells_[size_t(row)][size_t(col)]; }
    // Sets a cell; announce it with changed() (or several at once).
    void put(int row, int col, const QString& t) { cells_[size_t(row)][size_t(col)] = t; }
    // The range is inclusive. An empty grid arrives here with a last row of -1, and then nothing
    // is announced, because index() would give invalid indexes.
    void changed(int firstRow, int firstCol, int lastRow, int lastCol)
    {
        if (firstRow <= lastRow)
            emit dataChanged(index(firstRow, firstCol), index(lastRow, lastCol), {Qt::DisplayRole});
    }
    // Replaces captions and alignments together so that both lists keep the same length. A part
    // such as ">Total " becomes the caption "Total", aligned right; a part without a mark keeps
    // its text and is aligned left.
    void setFormat(const QString& format)
    {
        headers_.clear();
        aligns_.clear();
        for (QString t : format.split(QLatin1Char('|'))) {
            Qt::Alignment a = Qt::AlignLeft;
            if (t.startsWith(QLatin1Char('>')))
                a = Qt::AlignRight;
            else if (t.startsWith(QLatin1Char('^')))
                a = Qt::AlignHCenter;
            if (t.startsWith(QLatin1Char('<')) || t.startsWith(QLatin1Char('>')) || t.startsWith(QLatin1Char('^')))
                t.remove(0, 1);
            headers_ << t.trimmed();
            aligns_ << a;
        }
        emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
    }

private:
    // Columns beyond the format text, and all columns before setFormat has run, are aligned left.
    Qt::Alignment alignment(int col) const { return col < aligns_.size() ? aligns_[col] : Qt::AlignLeft; }
    std::vector<std::array<QString, cols>> cells_;
    QStringList headers_;
    QList<Qt::Alignment> aligns_;
};

// The order of the steps matters. The records are saved before fillBoxes, which may itself change
// the generator's mode; the widgets are built before setCaptions, which finds many of them by
// object name; and the model gets its rows before the grid is refreshed.
frmFuelcOpt::frmFuelcOpt(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFuelcOpt"));
    setModal(true);
    setFixedSize(twipsToPixels(9060), twipsToPixels(6870));
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    // Load: keep the records for Cancel, captions, the map's insertion ended,
    // the rows built from the timetable, the boxes, options and grid filled.
    savedGenerator_ = generatorOptions;
    savedBoiler_ = boilerOptions;
    buildWindow();
    setCaptions();
    if (fuelCalculationHooks().endMapInsertion)
        fuelCalculationHooks().endMapInsertion();
    // count_ includes entry 0, which the grid does not show. Grid rows therefore stand for entries
    // 1 to count_ - 1, and this class numbers them from 1 while the model numbers them from 0.
    count_ = std::max<int>(timetableHeader.count, 0);
    rows_ = buildFuelRows(timetableLegs, count_);
    const std::vector<ReeferCells> cells =
        reeferCellsFromRows(rows_, count_, fuelRows, fuelTableHeader.count);
    // With no timetable rows count_ is 0 and the model is asked for -1 rows, which it takes as
    // none.
    model_->resize(count_ - 1);
    for (int i = 1; i < count_; ++i) {
        model_->put(i - 1, 0, rows_[size_t(i)].portName);
        // The cells may be fewer than the timetable's rows; rows beyond them keep empty typed
        // columns.
        if (size_t(i) < cells.size()) {
            model_->put(i - 1, 1, cells[size_t(i)].reefers);
            model_->put(i - 1, 2, cells[size_t(i)].airConditioning);
        }
    }
    // count_ - 2 is the model's last row: five entries give model rows 0 to 3. With one entry or
    // none the last row is negative and nothing is announced.
    model_->changed(0, 0, count_ - 2, 2);
    // Each port's name whole in its column.
    const int nameWidth = columnTextsWidth(mRC, 0, 0, model_->rowCount() - 1, mRC->columnWidth(0));
    if (nameWidth > mRC->columnWidth(0))
        mRC->setColumnWidth(0, nameWidth);
    fillBoxes();
    // Filling the boxes refreshes the grid only where a power box's text really changes, as an
    // unchanged text sends no textChanged. This call fills the computed columns in the other case
    // too.
    refreshReeferGrid();
}

// Makes a box that takes part in the checks on leaving. The event filter installed here acts on it
// as a box once it has its entry in boxes_, which buildWindow fills at its end.
QLineEdit* frmFuelcOpt::valueBox(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    e->setValidator(new FuelNumberValidator(fuelBoxMaxValue, e, true));
    e->installEventFilter(this);
    return e;
}

// Creates the widgets without their texts and wires their signals. The object names given here are
// the keys by which setCaptions and showPaths find labels that have no member of their own.
void frmFuelcOpt::buildWindow()
{
    // The generators: at sea, in port, their run times in port.
    chkDiesel = new QCheckBox(this);
    chkDiesel->setObjectName(QStringLiteral("chkDiesel"));
    chkDiesel->move(twipsToPixels(120), twipsToPixels(60));
    QFont bold = font();
    bold.setBold(true);
    chkDiesel->setFont(bold);

    auto* sea = new QGroupBox(this);
    sea->setGeometry(fuelTwipRect(120, 330, 3540, 1380));
    auto* port = new QGroupBox(this);
    port->setGeometry(fuelTwipRect(3720, 330, 3540, 1380));
    auto* times = new QGroupBox(this);
    times->setGeometry(fuelTwipRect(7320, 330, 1620, 1380));
    auto* seaGroup = new QButtonGroup(this);
    auto* portGroup = new QButtonGroup(this);
    // Options 0 and 1 belong to the sea, 2 and 3 to the port, each beside the box with an index
    // three higher, so option 2 goes with txtBV(5). The two button groups keep the sea's choice
    // independent of the port's.
    for (int k = 0; k < 4; ++k) {
        QGroupBox* box = k < 2 ? sea : port;
        const int row = k % 2;
        optDBV[size_t(k)] = new QRadioButton(box);
        optDBV[size_t(k)]->setObjectName(QStringLiteral("optDBV(%1)").arg(k));
        optDBV[size_t(k)]->setGeometry(fuelTwipRect(90, 330 + row * 510, 2520, 480));
        (k < 2 ? seaGroup : portGroup)->addButton(optDBV[size_t(k)], k);
        txtBV[size_t(k + 3)] = valueBox(box, QStringLiteral("txtBV(%1)").arg(k + 3));
        txtBV[size_t(k + 3)]->setGeometry(fuelTwipRect(2640, 420 + row * 510, 810, 300));
        connect(optDBV[size_t(k)], &QRadioButton::clicked, this, [this, k] { choosePortOption(k); });
    }
    auto* label4a = new QLabel(sea);
    label4a->setObjectName(QStringLiteral("Label4(0)"));
    label4a->setGeometry(fuelTwipRect(90, 60, 3000, 270));
    label4a->setFont(bold);
    auto* label4b = new QLabel(port);
    label4b->setObjectName(QStringLiteral("Label4(1)"));
    label4b->setGeometry(fuelTwipRect(90, 60, 3000, 270));
    label4b->setFont(bold);
    auto* label2b = new QLabel(times);
    label2b->setObjectName(QStringLiteral("Label2(1)"));
    label2b->setGeometry(fuelTwipRect(90, 60, 1500, 270));
    label2b->setFont(bold);
    for (int k = 2; k < 4; ++k) {
        const int row = k - 2;
        auto* label = new QLabel(times);
        // The label names run against the boxes here: txtZ(2) stands beside lblKZ(3) and txtZ(3)
        // beside lblKZ(2). setCaptions relies on these names, so changing one side alone would
        // swap the captions of the two run times.
        label->setObjectName(QStringLiteral("lblKZ(%1)").arg(k == 2 ? 3 : 2));
        // Room for the caption's longest line ("Nachlauf-", 55 px) and the
        // unit ("Std.", 22 px) beside a box of three or four figures.
        label->setGeometry(fuelTwipRect(60, 330 + row * 510, 840, 450));
        txtZ[size_t(k)] = valueBox(times, QStringLiteral("txtZ(%1)").arg(k));
        txtZ[size_t(k)]->setGeometry(fuelTwipRect(900, 390 + row * 510, 360, 300));
        auto* unit = new QLabel(times);
        unit->setObjectName(QStringLiteral("Label1(%1)").arg(k));
        unit->setGeometry(fuelTwipRect(1275, 420 + row * 510, 330, 255));
    }

    chkRC = new QCheckBox(this);
    chkRC->setObjectName(QStringLiteral("chkRC"));
    chkRC->move(twipsToPixels(120), twipsToPixels(1770));

    // The reefer grid and its editor.
    model_ = new FuelReeferGridModel(this);
    mRC = new QTableView(this);
    mRC->setObjectName(QStringLiteral("mRC"));
    mRC->setGeometry(fuelTwipRect(120, 2040, 8820, 1410));
    mRC->setModel(model_);
    mRC->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mRC->setSelectionMode(QAbstractItemView::ContiguousSelection);
    mRC->verticalHeader()->hide();
    mRC->verticalHeader()->setDefaultSectionSize(twipsToPixels(255));
    mRC->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    mRC->installEventFilter(this);
    mRC->viewport()->installEventFilter(this);
    // Moving the current cell recolours the selection, so it shows in columns 1 and 2 and
    // disappears in the others.
    connect(mRC->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { showGridSelection(current.column() == 1 || current.column() == 2); });
    txtEd = new QLineEdit(this);
    txtEd->setObjectName(QStringLiteral("txtEd"));
    txtEd->setFrame(false);
    txtEd->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtEd->setFont(QFont(QStringLiteral("Arial"), 10));
    QPalette tip = txtEd->palette();
    tip.setColor(QPalette::Text, QColor(0, 0, 255));
    tip.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
    txtEd->setPalette(tip);
    txtEd->setValidator(new FuelNumberValidator(fuelBoxMaxValue, txtEd));
    txtEd->hide();
    txtEd->installEventFilter(this);
    // Typing goes straight into the cell and the computed columns follow with each change, so
    // closing the editor has nothing left to store. The visibility test ignores the text that
    // openCellEditor sets before showing the editor.
    connect(txtEd, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!txtEd->isVisible() || editRow_ < 1)
            return;
        setCellText(editRow_, editCol_, text);
        refreshReeferGrid();
    });

    // The boiler.
    chkKessel = new QCheckBox(this);
    chkKessel->setObjectName(QStringLiteral("chkKessel"));
    chkKessel->move(twipsToPixels(120), twipsToPixels(3510));
    chkKessel->setFont(bold);
    auto* boiler = new QGroupBox(this);
    boiler->setGeometry(fuelTwipRect(120, 3810, 5940, 1770));
    auto* boilerGroup = new QButtonGroup(this);
    for (int k = 0; k < 3; ++k) {
        optKBV[size_t(k)] = new QRadioButton(boiler);
        optKBV[size_t(k)]->setObjectName(QStringLiteral("optKBV(%1)").arg(k));
        boilerGroup->addButton(optKBV[size_t(k)], k);
        txtBV[size_t(k)] = valueBox(boiler, QStringLiteral("txtBV(%1)").arg(k));
        // Option 0 is hidden, so options 0 and 1 share the first row and option 2 takes the
        // second; the rows come out as 0, 0 and 1.
        const int row = std::max(k - 1, 0);
        optKBV[size_t(k)]->setGeometry(fuelTwipRect(90, 150 + row * 420, 2610, 390));
        txtBV[size_t(k)]->setGeometry(fuelTwipRect(2700, 180 + row * 420, 960, 300));
    }
    optKBV[0]->hide();   // the boiler's power is kept, not offered
    txtBV[0]->hide();
    auto* label2a = new QLabel(boiler);
    label2a->setObjectName(QStringLiteral("Label2(0)"));
    label2a->setGeometry(fuelTwipRect(3780, 90, 1500, 270));
    label2a->setFont(bold);
    for (int k = 0; k < 2; ++k) {
        auto* label = new QLabel(boiler);
        label->setObjectName(QStringLiteral("lblKZ(%1)").arg(k));
        label->setGeometry(fuelTwipRect(3780, 360 + k * 420, 1200, 390));
        label->setWordWrap(true);
        txtZ[size_t(k)] = valueBox(boiler, QStringLiteral("txtZ(%1)").arg(k));
        txtZ[size_t(k)]->setGeometry(fuelTwipRect(4980, 390 + k * 420, 450, 300));
        auto* unit = new QLabel(boiler);
        unit->setObjectName(QStringLiteral("Label1(%1)").arg(k));
        unit->setGeometry(fuelTwipRect(5460, 420 + k * 420, 450, 255));
    }
    chkKSp = new QCheckBox(boiler);
    chkKSp->setObjectName(QStringLiteral("chkKSp"));
    chkKSp->move(twipsToPixels(90), twipsToPixels(1290));
    txtSng = valueBox(boiler, QStringLiteral("txtSng(0)"));
    txtSng->resize(twipsToPixels(600), twipsToPixels(300));
    Label3 = new QLabel(boiler);
    Label3->setObjectName(QStringLiteral("Label3"));

    // Options, the two files, the buttons.
    auto* options = new QGroupBox(this);
    options->setObjectName(QStringLiteral("Frame1"));
    options->setGeometry(fuelTwipRect(6180, 3510, 2760, 2070));
    ChkintoTrp = new QCheckBox(options);
    ChkintoTrp->setObjectName(QStringLiteral("ChkintoTrp"));
    ChkintoTrp->setGeometry(fuelTwipRect(150, 360, 2520, 900));
    ChkintoTrp->setChecked(true);
    for (int k = 0; k < 2; ++k) {
        auto* caption = new QLabel(this);
        caption->setObjectName(QStringLiteral("Label6(%1)").arg(k));
        caption->setGeometry(fuelTwipRect(120, 5700 + k * 300, 1200, 255));
        lblDatN[size_t(k)] = new QLabel(this);
        lblDatN[size_t(k)]->setObjectName(QStringLiteral("lblDatN(%1)").arg(k));
        lblDatN[size_t(k)]->setGeometry(fuelTwipRect(1320, 5700 + k * 300, 7620, 255));
        lblDatN[size_t(k)]->setAutoFillBackground(true);
        QPalette blue = lblDatN[size_t(k)]->palette();
        blue.setColor(QPalette::Window, QColor(0, 0, 128));
        blue.setColor(QPalette::WindowText, Qt::white);
        lblDatN[size_t(k)]->setPalette(blue);
        lblDatN[size_t(k)]->setFont(bold);
    }
    cmdE = new QPushButton(this);
    cmdE->setObjectName(QStringLiteral("cmdE"));
    cmdE->setGeometry(fuelTwipRect(120, 6390, 1500, 375));
    cmdBerechnen = new QPushButton(this);
    cmdBerechnen->setObjectName(QStringLiteral("cmdBerechnen"));
    cmdBerechnen->setGeometry(fuelTwipRect(5940, 6390, 1440, 375));
    cmdAbbrechen = new QPushButton(this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    cmdAbbrechen->setGeometry(fuelTwipRect(7500, 6390, 1440, 375));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then click one
    // of them.
    for (QPushButton* b : {cmdE, cmdBerechnen, cmdAbbrechen})
        b->setAutoDefault(false);
    // The constants are part of the option records, and the grid's figures are computed from the
    // generator's record, so the grid is refreshed when the constants dialog closes. A set
    // openConstants takes the place of that dialog.
    connect(cmdE, &QPushButton::clicked, this, [this] {
        if (openConstants) {
            openConstants();
        } else {
            frmFuelCset constants(this);
            constants.exec();
        }
        refreshReeferGrid();
    });
    connect(cmdBerechnen, &QPushButton::clicked, this, &frmFuelcOpt::pressCalculate);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmFuelcOpt::cancelDialog);
    // Boxes 1 and 2 are the boiler's steam and fuel rates, and a change in one recomputes the
    // other.
    connect(txtBV[1], &QLineEdit::textChanged, this, [this] { boilerBoxChanged(1); });
    connect(txtBV[2], &QLineEdit::textChanged, this, [this] { boilerBoxChanged(2); });
    // Boxes 3 and 5 are the powers at sea and in port, the two boxes whose text refreshReeferGrid
    // reads.
    connect(txtBV[3], &QLineEdit::textChanged, this, [this] { refreshReeferGrid(); });
    connect(txtBV[5], &QLineEdit::textChanged, this, [this] { refreshReeferGrid(); });

    FuelOptions& g = generatorOptions;
    FuelOptions& b = boilerOptions;
    // The order must match the indexes of txtBV: 0 to 2 belong to the boiler, 3 and 4 to the
    // generators at sea, 5 and 6 to them in port. The pointers lead into the global records, which
    // is why Cancel assigns the old values back into the same objects.
    float* members[] = {&b.power, &b.steamRate, &b.fuelRate, &g.seaPower, &g.seaFuelRate, &g.power, &g.fuelRate};
    for (int k = 0; k < 7; ++k)
        boxes_.push_back(Box{txtBV[size_t(k)], members[k], {}});
    // This order follows txtZ: 0 and 1 are the boiler's run times, 2 and 3 the generators'.
    float* times4[] = {&b.preRunHours, &b.postRunHours, &g.preRunHours, &g.postRunHours};
    for (int k = 0; k < 4; ++k)
        boxes_.push_back(Box{txtZ[size_t(k)], times4[k], {}});
    boxes_.push_back(Box{txtSng, &b.switchSpeed, {}});
}

void frmFuelcOpt::setCaptions()
{
    setWindowTitle(resText(3370));
    chkDiesel->setText(resText(3371));
    chkDiesel->adjustSize();
    const int optionTexts[] = {3373, 3374, 3376, 3377};
    for (int k = 0; k < 4; ++k) {
        QRadioButton* o = optDBV[size_t(k)];
        // A radio button shows line breaks but makes none, so the caption is broken beforehand.
        // The 330 twips taken off the width leave room for the button's round mark.
        o->setText(wrappedCaption(resText(optionTexts[k]), o->fontMetrics(), o->width() - twipsToPixels(330)));
    }
    findChild<QLabel*>(QStringLiteral("Label4(0)"))->setText(resText(3372));
    findChild<QLabel*>(QStringLiteral("Label4(1)"))->setText(resText(3375));
    findChild<QLabel*>(QStringLiteral("Label2(0)"))->setText(resText(3378));
    findChild<QLabel*>(QStringLiteral("Label2(1)"))->setText(resText(3378));
    const std::pair<const char*, int> labels[] = {{"lblKZ(3)", 3379}, {"lblKZ(2)", 3380}, {"lblKZ(0)", 3387},
                                                  {"lblKZ(1)", 3388}, {"Label6(0)", 3393}, {"Label6(1)", 3392}};
    for (const auto& [name, id] : labels)
        findChild<QLabel*>(QString::fromLatin1(name))->setText(resText(id));
    for (int k = 0; k < 4; ++k)
        findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(k))->setText(resText(2616));
    chkRC->setText(resText(3381));
    chkRC->adjustSize();
    chkKessel->setText(resText(3383));
    chkKessel->adjustSize();
    const int boilerTexts[] = {3384, 3385, 3386};
    for (int k = 0; k < 3; ++k)
        optKBV[size_t(k)]->setText(resText(boilerTexts[k]));
    chkKSp->setText(resText(3390).trimmed());
    chkKSp->adjustSize();
    // The box is placed after the check box has taken the size of its caption, and the unit label
    // after the box, so the three follow one another in whatever language the texts are.
    // QRect::right() is the last pixel inside: a check box at x 6 with a width of 200 ends at 205,
    // and adding 1 gives 206, the first free pixel.
    txtSng->move(chkKSp->geometry().right() + 1 + twipsToPixels(30), chkKSp->y());
    Label3->setText(QStringLiteral("kn ") + resText(3391));
    Label3->adjustSize();
    Label3->move(txtSng->geometry().right() + 1 + twipsToPixels(100), txtSng->y() + twipsToPixels(30));
    ChkintoTrp->setText(resText(3389));
    findChild<QGroupBox*>(QStringLiteral("Frame1"))->setTitle(resText(1640));
    cmdE->setText(resText(2602));
    cmdBerechnen->setText(resText(1322));
    cmdAbbrechen->setText(resText(1323));
    model_->setFormat(resText(3382));
    mRC->horizontalHeader()->setMinimumHeight(twipsToPixels(600));
    const int widths[] = {1650, 1000, 1380, 1380, 1230, 1800};
    for (int c = 0; c < 6; ++c)
        mRC->setColumnWidth(c, twipsToPixels(widths[c]));
}

namespace {

// A path as a label breaks it over lines: after each folder's separator,
// and inside a name only where the name alone is wider than the line.
QString fuelBreakablePath(const QString& path, const QFontMetrics& metrics, int width)
{
    const QChar mark(0x200B);   // a break of no width
    QString out;
    QString piece;
    // Ends one piece, a folder name with its separator or the final name, and puts a mark behind
    // it. A piece too wide for a line gets a mark behind each character instead.
    const auto flush = [&] {
        if (metrics.horizontalAdvance(piece) > width)
            for (const QChar c : piece)
                out += c + QString(mark);
        else
            out += piece + mark;
        piece.clear();
    };
    for (const QChar c : path) {
        piece += c;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            flush();
    }
    flush();
    // Each flush of a piece ends with a mark, so the last one is taken off again. For an empty
    // path the final flush adds just that mark, and the result is empty.
    out.chop(1);
    return out;
}

}  // namespace

void frmFuelcOpt::showPaths()
{
    // Whole: each path takes the lines it needs, the rows below move down
    // and the window grows by as much.
    const int designTop = fuelTwipRect(0, 5700, 0, 0).y();
    const int designRow = fuelTwipRect(0, 0, 0, 255).height();
    const int gap = fuelTwipRect(0, 0, 0, 300).height() - designRow;
    const QString paths[] = {tripHeader.filePath, timetableHeader.filePath};
    int y = designTop;
    for (int k = 0; k < 2; ++k) {
        QLabel* l = lblDatN[size_t(k)];
        l->setWordWrap(true);
        l->setText(fuelBreakablePath(paths[k], l->fontMetrics(), l->width() - 2 * l->margin() - 4));
        // A row is never lower than designed; a path that wraps takes the height its label needs
        // at its fixed width.
        const int h = std::max(designRow, l->heightForWidth(l->width()));
        l->setGeometry(l->x(), y, l->width(), h);
        if (auto* caption = findChild<QLabel*>(QStringLiteral("Label6(%1)").arg(k)))
            caption->move(caption->x(), y);
        y += h + gap;
    }
    // This is how far the two rows outgrew the design. With rows of 17 pixels and a gap of 3 the
    // design takes 40; if one path needs 34 pixels, the rows take 57, and the buttons and the
    // window's height move by 17.
    const int shift = y - (designTop + 2 * (designRow + gap));
    for (QPushButton* b : {cmdE, cmdBerechnen, cmdAbbrechen})
        b->move(b->x(), fuelTwipRect(0, 6390, 0, 0).y() + shift);
    setFixedHeight(twipsToPixels(6870) + shift);
}

void frmFuelcOpt::fillBoxes()
{
    // Setting the texts fires the links between the boxes: showing the steam rate rewrites the
    // fuel rate box, and showing the stored fuel rate afterwards may rewrite the steam rate box. A
    // box changed in this way differs from its `shown` text, and pressCalculate picks it up.
    for (Box& b : boxes_)
        showMember(b);
    showPaths();
    chkKSp->setChecked(boilerOptions.speedSwitch != 0);
    chkRC->setChecked(generatorOptions.computeCooling != 0);
    chkKessel->setChecked(boilerOptions.enabled != 0);
    chkDiesel->setChecked(generatorOptions.enabled != 0);
    // A mode of 0 is turned into 2, the port's power option, in the record itself. Cancel still
    // brings the 0 back, because the copy was taken earlier.
    if (generatorOptions.mode == 0)
        generatorOptions.mode = 2;
    // A mode outside 0 to 2 counts as 0. That option is hidden, so the user sees no boiler option
    // chosen until one is clicked or its box gets the focus.
    const int boilerMode = boilerOptions.mode >= 0 && boilerOptions.mode <= 2 ? boilerOptions.mode : 0;
    optKBV[size_t(boilerMode)]->setChecked(true);
    const int seaMode = generatorOptions.seaMode == 1 ? 1 : 0;
    optDBV[size_t(seaMode)]->setChecked(true);
    choosePortOption(seaMode);
    const int portMode = generatorOptions.mode == 3 ? 3 : 2;
    optDBV[size_t(portMode)]->setChecked(true);
    // setChecked does not send clicked, so the grid's state has to be set by hand. The last call
    // decides: with sea mode 0 and port mode 3 the grid is first enabled and then disabled.
    choosePortOption(portMode);
}

// Takes the row from 1, as rows_ does, and the column from 0. Anything outside the grid gives an
// empty text, so callers need no check of their own.
QString frmFuelcOpt::cellText(int row, int col) const
{
    if (row < 1 || row > model_->rowCount() || col < 0 || col >= FuelReeferGridModel::cols)
        return {};
    return model_->text(row - 1, col);
}

void frmFuelcOpt::setCellText(int row, int col, const QString& text)
{
    if (row < 1 || row > model_->rowCount() || col < 0 || col >= FuelReeferGridModel::cols)
        return;
    model_->put(row - 1, col, text);
    model_->changed(row - 1, col, row - 1, col);
}

// Recomputes columns 3 to 5 from the texts now in the power boxes, not from the records, so the
// figures follow the typing before a value has been accepted. The refreshing_ flag turns away a
// call that arrives while a refresh is running.
void frmFuelcOpt::refreshReeferGrid()
{
    if (refreshing_ || !model_)
        return;
    refreshing_ = true;
    // Text that is no number, or not a finite one, counts as 0 here; refusing it is left to
    // leaveBox.
    const auto kw = [](QLineEdit* e) {
        const std::optional<double> v = parseInputNumber(e->text().trimmed());
        return v && std::isfinite(*v) ? *v : 0.0;
    };
    const double seaKw = kw(txtBV[3]);
    const double portKw = kw(txtBV[5]);
    mRC->setColumnWidth(1, twipsToPixels(1000));
    for (int i = 1; i < count_ && size_t(i) < rows_.size(); ++i) {
        const ReeferGridFigures f =
            reeferGridFigures(rows_[size_t(i)], seaKw, portKw, cellText(i, 1), cellText(i, 2), generatorOptions);
        model_->put(i - 1, 3, formatNumber(f.cooling, QStringLiteral("0.00")));
        model_->put(i - 1, 4, formatNumber(f.total, QStringLiteral("0.00")));
        // A missing consumption leaves the cell empty, which keeps it apart from a computed 0.
        model_->put(i - 1, 5, f.consumption ? formatNumber(*f.consumption, QStringLiteral("0.00000")) : QString());
    }
    // put() sends no signal, so one announcement covers the three columns of all rows.
    model_->changed(0, 3, model_->rowCount() - 1, 5);
    refreshing_ = false;
}

// Returns a pointer into boxes_, or null for an object that is no value box, such as the grid or
// its editor. eventFilter uses the answer to tell the kinds apart.
frmFuelcOpt::Box* frmFuelcOpt::boxOf(const QObject* o)
{
    for (Box& b : boxes_)
        if (b.edit == o)
            return &b;
    return nullptr;
}

// `shown` keeps the text that stands for the stored value; pressCalculate compares against it to
// find boxes changed since.
void frmFuelcOpt::showMember(Box& b)
{
    b.shown = fuelBoxText(*b.member);
    b.edit->setText(b.shown);
}

// Checks a box's text and carries out the verdict: Store writes the record, Restore shows the
// record's value again, and Stay refuses. Returns false for a refusal, and the caller then puts
// the focus back.
bool frmFuelcOpt::leaveBox(Box& b)
{
    // While the check runs, a FocusOut of a box must not start a second check; eventFilter tests
    // this flag.
    checking_ = true;
    double value = 0;
    const FuelBoxLeave leave = leaveFuelBox(b.edit->text(), false, value);
    checking_ = false;
    if (leave == FuelBoxLeave::Store) {
        *b.member = float(value);
        // The text stays as the user typed it and becomes the new reference for later comparison.
        b.shown = b.edit->text();
    } else if (leave == FuelBoxLeave::Restore) {
        showMember(b);
    }
    const bool ok = leave != FuelBoxLeave::Stay;
    if (!ok)
        refused_ = b.edit;
    else if (refused_ == b.edit)
        refused_ = nullptr;
    return ok;
}

void frmFuelcOpt::boilerBoxChanged(int index)
{
    // Setting the other box's text fires its textChanged and comes back here. Without the flag
    // that second call would rewrite the box the user is typing in.
    if (updatingBoiler_)
        return;
    updatingBoiler_ = true;
    QLineEdit* other = txtBV[index == 1 ? 2 : 1];
    const QString text = txtBV[size_t(index)]->text().trimmed();
    // An empty box leaves its partner alone, as happens while a number is being retyped. Text that
    // does not parse sets the partner to 0, and a conversion without a result leaves the partner
    // as it is.
    if (!text.isEmpty()) {
        const std::optional<double> v = parseInputNumber(text);
        if (!v) {
            other->setText(QStringLiteral("0"));
        } else {
            const std::optional<float> linked =
                index == 1 ? boilerFuelForSteam(*v, boilerOptions) : boilerSteamForFuel(*v, boilerOptions);
            if (linked)
                other->setText(fuelBoxText(*linked));
        }
    }
    updatingBoiler_ = false;
}

void frmFuelcOpt::choosePortOption(int index)
{
    // A power option lets the reefer grid count; a fuel-per-hour one does not.
    mRC->setEnabled(index == 0 || index == 2);
}

// Opens the editor over the current cell if it lies in column 1 or 2; otherwise nothing happens.
void frmFuelcOpt::openCellEditor()
{
    const QModelIndex current = mRC->currentIndex();
    if (!current.isValid() || (current.column() != 1 && current.column() != 2))
        return;
    editRow_ = current.row() + 1;
    editCol_ = current.column();
    placeCellEditor();
    // The text from before the edit is kept for Escape, since typing overwrites the cell at once.
    openingText_ = cellText(editRow_, editCol_);
    // The text is set while the editor is still hidden, so the textChanged handler ignores it and
    // merely opening a cell does not rewrite it.
    txtEd->setText(openingText_.trimmed());
    txtEd->show();
    txtEd->raise();
    txtEd->setFocus(Qt::OtherFocusReason);
    txtEd->selectAll();
}

void frmFuelcOpt::placeCellEditor()
{
    const QRect cell = mRC->visualRect(model_->index(editRow_ - 1, editCol_));
    // The editor is a child of the dialog, while visualRect counts from the grid's viewport, so
    // the corner has to be converted.
    const QPoint topLeft = mRC->viewport()->mapTo(this, cell.topLeft());
    txtEd->setGeometry(QRect(topLeft, cell.size()));
}

void frmFuelcOpt::closeCellEditor(bool toGrid)
{
    // Hiding a widget that has the focus makes Qt move the focus on, and the FocusOut leads back
    // here through eventFilter. The editor is no longer visible by then, so the nested call ends
    // at once.
    if (!txtEd->isVisible())
        return;
    txtEd->hide();
    editRow_ = editCol_ = -1;
    if (toGrid)
        mRC->setFocus(Qt::OtherFocusReason);
}

// Copies into the rows below fromRow up to and including toRow. The computed columns are not
// touched; the caller refreshes them afterwards.
void frmFuelcOpt::copyCellDown(int fromRow, int toRow, int col)
{
    const QString text = cellText(fromRow, col);
    for (int r = fromRow + 1; r <= toRow; ++r)
        setCellText(r, col, text);
}

void frmFuelcOpt::showGridSelection(bool editable)
{
    // Only the typed columns show a selection.
    QPalette p = mRC->palette();
    const QPalette normal = palette();
    // A selection is hidden by painting it in the grid's ordinary background and text colours; the
    // cells remain selected.
    p.setColor(QPalette::Highlight, editable ? normal.color(QPalette::Highlight) : normal.color(QPalette::Base));
    p.setColor(QPalette::HighlightedText,
               editable ? normal.color(QPalette::HighlightedText) : normal.color(QPalette::Text));
    mRC->setPalette(p);
}

// Handles four kinds of watched object in turn: value boxes, the cell editor, the grid and the
// grid's viewport. Returning true swallows the event; false lets the widget handle it as usual.
bool frmFuelcOpt::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (Box* b = boxOf(watched)) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Moving the focus makes the box send FocusOut, which checks its value. Enter
                // therefore accepts the entry but does not yet start the calculation.
                cmdBerechnen->setFocus(Qt::OtherFocusReason);
                return true;
            }
        } else if (type == QEvent::FocusIn) {
            // Entering a rate or power box chooses the option beside it: boxes 0 to 2 belong to
            // the boiler's options, 3 to 6 to the generators' options 0 to 3. The run time and
            // speed boxes are not in txtBV and change no option.
            const auto it = std::find(txtBV.begin(), txtBV.end(), b->edit);
            if (it != txtBV.end()) {
                const int k = int(it - txtBV.begin());
                if (k < 3) {
                    optKBV[size_t(k)]->setChecked(true);
                } else {
                    optDBV[size_t(k - 3)]->setChecked(true);
                    choosePortOption(k - 3);
                }
            }
        } else if (type == QEvent::FocusOut && !checking_ && !ending_) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching to another window or opening a popup such as the context menu is no
            // leaving of the box, so its text is not checked then.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !leaveBox(*b)) {
                QLineEdit* e = b->edit;
                // The focus change is still under way inside FocusOut, so the focus is sent back
                // from the event loop once it is over. With the box as context the call is dropped
                // if the box is destroyed first.
                QTimer::singleShot(0, e, [e] { e->setFocus(Qt::OtherFocusReason); });
            }
        }
        return false;
    }
    if (watched == txtEd) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up || key == Qt::Key_Down) {
                closeCellEditor(true);
                return true;
            }
            // Tab ends the edit and goes on to the next cell; its keys
            // never reach another box of the dialog.
            if (isTabKey(static_cast<QKeyEvent*>(event))) {
                closeCellEditor(true);
                stepToNextCell(mRC, static_cast<QKeyEvent*>(event));
                return true;
            }
            if (key == Qt::Key_Escape) {
                // Escape drops what was typed: the cell shows its text of
                // before the edit again.
                if (txtEd->isVisible() && editRow_ >= 1) {
                    // This has to come before closeCellEditor, which resets editRow_ and editCol_
                    // to -1.
                    setCellText(editRow_, editCol_, openingText_);
                    refreshReeferGrid();
                }
                closeCellEditor(false);
                mRC->setFocus(Qt::OtherFocusReason);
                // The key is swallowed, as Escape would otherwise reach the dialog and cancel it.
                return true;
            }
        } else if (type == QEvent::FocusOut) {
            // Leaving the editor any other way keeps what was typed, as it is already in the cell.
            closeCellEditor(false);
        }
        return false;
    }
    if (watched == mRC && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            // In a column that is not typed the call does nothing, but the key is swallowed all
            // the same.
            openCellEditor();
            return true;
        }
        return false;
    }
    if (watched == mRC->viewport()) {
        if (type == QEvent::MouseButtonDblClick) {
            openCellEditor();
            return true;
        }
        if (type == QEvent::MouseButtonPress) {
            const QModelIndex at = mRC->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // The row is kept counting from 1, and -1 stands for a press outside the cells, which
            // rules out a copy on release.
            pressRow_ = at.isValid() ? at.row() + 1 : -1;
            pressCol_ = at.isValid() ? at.column() : -1;
        } else if (type == QEvent::MouseButtonRelease) {
            const QModelIndex at = mRC->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // A drag down a typed column copies its first cell into the rows below.
            if (pressRow_ >= 1 && (pressCol_ == 1 || pressCol_ == 2) && at.isValid() && at.row() + 1 > pressRow_)
                copyCellDown(pressRow_, at.row() + 1, pressCol_);
            pressRow_ = pressCol_ = -1;
            refreshReeferGrid();
        }
        // The events go on to the grid, which still selects cells as usual.
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

// Works in three stages: settle the boxes, write the options into the records, then compute. A
// refused box or a stop from fuelCalculationStop ends it early with the dialog still open, so
// Cancel can still restore the records.
void frmFuelcOpt::pressCalculate()
{
    closeCellEditor(false);
    // The focus moves to the button first, so that the box last edited is
    // checked; the calculation runs only when every box holds an accepted value.
    cmdBerechnen->setFocus(Qt::OtherFocusReason);
    if (refused_) {
        refused_->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (Box& b : boxes_) {
        // Some texts change without the box ever having the focus, such as the boiler rate
        // computed from its partner. They differ from `shown` and are checked and stored here;
        // without this the record would keep the old rate.
        if (b.edit->text() != b.shown && !leaveBox(b)) {
            b.edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    FuelOptions& g = generatorOptions;
    FuelOptions& bo = boilerOptions;
    // The hidden option 0 can still be the chosen one, and then mode 0 goes back into the record
    // unchanged.
    bo.mode = int16_t(optKBV[0]->isChecked() ? 0 : optKBV[1]->isChecked() ? 1 : 2);
    g.seaMode = int16_t(optDBV[0]->isChecked() ? 0 : 1);
    g.mode = int16_t(optDBV[2]->isChecked() ? 2 : 3);
    // Yes is stored as -1 and no as 0; fillBoxes takes any value but 0 as yes.
    g.enabled = int16_t(chkDiesel->isChecked() ? -1 : 0);
    bo.enabled = int16_t(chkKessel->isChecked() ? -1 : 0);
    g.computeCooling = int16_t(chkRC->isChecked() ? -1 : 0);
    bo.speedSwitch = int16_t(chkKSp->isChecked() ? -1 : 0);

    const FuelCalculationStop stop = fuelCalculationStop(currentShip, g);
    if (stop != FuelCalculationStop::None) {
        userInteraction().messageBox(resText(stop == FuelCalculationStop::ShipMaxSpeed ? 3436 : 3437),
                                     MsgBox::OkOnly | MsgBox::Exclamation, resText(3370));
        return;
    }
    FuelCalculationInput in;
    in.legs = timetableLegs;
    in.count = count_;
    in.ship = currentShip;
    in.generator = g;
    in.boiler = bo;
    // Entry 0 stays empty so that a cell's index equals its row in the timetable. The size is at
    // least 1 even without rows.
    in.cells.resize(size_t(std::max(count_, 1)));
    for (int i = 1; i < count_; ++i)
        in.cells[size_t(i)] = ReeferCells{cellText(i, 1), cellText(i, 2)};
    std::vector<FuelRow> rows = computeFuelRows(in);
    fuelRows = rows;
    // A table computed from the timetable is no change of the user's: it is
    // computed again from the same timetable and options at any time.
    fuelTableHeader.count = int16_t(count_);
    if (ChkintoTrp->isChecked())
        transferFuelIntoTrip(rows, count_, g);
    // Set before closing so that a FocusOut sent while the dialog goes away starts no further
    // check.
    ending_ = true;
    accept();
}

// Puts both records back whole, including values that leaveBox and the constants dialog have
// stored meanwhile, and raises actionCancelled for openFuelCalculation.
void frmFuelcOpt::cancelDialog()
{
    ending_ = true;
    closeCellEditor(false);
    generatorOptions = savedGenerator_;
    boilerOptions = savedBoiler_;
    actionCancelled = true;
    // The base class is called by name, since this class's reject() leads back to cancelDialog.
    QDialog::reject();
}

void frmFuelcOpt::reject()
{
    // Escape, the close box and the Cancel button end alike.
    if (!ending_)
        cancelDialog();
}

// Opens the dialog only if isEqualTrpFp agrees, and then brings the fuel window up to date. The
// inner block destroys the dialog before the main window is raised, which happens after a cancel
// too.
void openFuelCalculation(QWidget* parent)
{
    if (!isEqualTrpFp(resText(1449), timetableLegs))
        return;
    {
        // Only this dialog's answer counts, not one left by an earlier one.
        actionCancelled = false;
        frmFuelcOpt dialog(parent);
        dialog.exec();
    }
    if (fuelCalculationHooks().raiseMainWindow)
        fuelCalculationHooks().raiseMainWindow();
    // The flag is shared, so it is cleared here once read and does not stay set for other code.
    if (actionCancelled) {
        actionCancelled = false;
        return;
    }
    TimetableWindows& w = timetableWindows();
    // A fuel window already loaded is refreshed; otherwise it is shown. Hooks that are not set are
    // passed over.
    if (w.fuelLoaded()) {
        if (w.refreshFuel)
            w.refreshFuel();
    } else if (w.showFuel) {
        w.showFuel();
    }
}

}  // namespace crv
