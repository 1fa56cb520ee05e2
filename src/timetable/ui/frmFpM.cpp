/*
 * Shows the timetable in one grid as a table, a day list or a calendar, and lets port names, time
 * shifts and options be edited in place. A view is built from the global timetable records into a
 * fresh FlexGrid, which showGrid hands to the model; an edit changes the record first and then
 * refills the rows that depend on it. Column widths are kept per view, so they must be stored
 * before the view changes. The rest of the program is reached through optional hooks, and busy
 * flags keep events raised during a build, a commit or a pointer move from starting the same work
 * again.
 */
#include "timetable/ui/frmFpM.h"

#include "core/rtf.h"
#include "core/interaction.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/time_shift.h"
#include "core/vb_dates.h"
#include "core/twips.h"
#include "core/ui/tab_to_next_cell.h"
#include "core/vb_numbers.h"
#include "printing/ui/flex_grid_fit.h"
#include "printing/ui/flex_grid_view.h"
#include "timetable/timetable_graphic_view.h"
#include "timetable/ui/timetable_print_command.h"
#include "trip/document_lock.h"
#include "trip/trip_backup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

namespace crv {

namespace {

// These numbers go to hooks_.taskCom as they are, so they must agree with what its receiver
// expects.
constexpr int fpmTaskSave = 10;
constexpr int fpmTaskSnapshot = 12;
constexpr int fpmTaskViewChecks = 19;
constexpr int fpmTaskArrange = 25;
constexpr int fpmTaskClearUndo = 26;

// The time-shift column of the table and the name columns of both views.
constexpr int fpmNameCol = 1;
// Valid for the table only: in the day list the same column 2 holds the port name, so a test of
// the column needs a test of the view too.
constexpr int fpmShiftCol = 2;
constexpr int fpmOptionCol = 3;
constexpr int fpmDayListNameCol = 2;

}  // namespace

// Steps through empty, "R", "ca." and back to empty. Blanks and letter case are ignored, and an
// unknown text also goes to empty.
QString nextTimetableOption(const QString& option)
{
    const QString o = option.trimmed();
    if (o.isEmpty())
        return QStringLiteral("R");
    if (o.compare(QLatin1String("R"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ca.");
    return {};
}

frmFpM::frmFpM(FrmFpMHooks hooks, QWidget* parent) : QWidget(parent), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("frmFpM"));
    // Qt deletes the window once a close is accepted, so callers must not keep a plain pointer to
    // it beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    setFont(f);
    resize(twipsToPixels(7815), twipsToPixels(5490));
    mFP = new FlexGridView(this);
    mFP->setObjectName(QStringLiteral("mFP"));
    mFP->setGridModel(&model_);
    mFP->setSelectionVisible(false);
    // Grid and editor both send their events through eventFilter, where keys and focus changes are
    // handled.
    mFP->installEventFilter(this);
    txtEd = new QLineEdit(this);
    txtEd->setObjectName(QStringLiteral("txtEd"));
    txtEd->setFrame(false);
    QPalette p = txtEd->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, QColor(0, 0, 255));
    txtEd->setPalette(p);
    txtEd->setText(QStringLiteral("hh"));
    txtEd->hide();
    txtEd->installEventFilter(this);
    connect(mFP, &FlexGridView::cellDoubleClicked, this, [this](int r, int c) {
        if (model_.grid().isFixed(r, c))
            return;
        // doubleClickAction works from the current cell, because Space and Enter call it as well;
        // the clicked cell must therefore be made current first.
        mFP->setCurrentIndex(model_.index(r, c));
        doubleClickAction();
    });
    connect(mFP, &FlexGridView::pointerMoved, this, [this](const QPoint& pos, Qt::MouseButtons) { pointerMoved(pos); });
    connect(mFP, &FlexGridView::pointerReleased, this, &frmFpM::pointerReleased);
    connect(mFP, &FlexGridView::columnResized, this, &frmFpM::columnResized);
    mFP->toolTipFor = [this](int r, int c) { return calendarToolTip(r, c); };
    // The editor stays over its cell while the grid scrolls.
    connect(mFP->horizontalScrollBar(), &QScrollBar::valueChanged, this, &frmFpM::placeEditor);
    connect(mFP->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmFpM::placeEditor);
    registerProgramObject(objectName(), this);
}

frmFpM::~frmFpM()
{
    // A window closed for another timetable is deleted after the new one came
    // up under the same name; that one stays known.
    unregisterProgramObject(QStringLiteral("frmFpM"), this);
}

// Without a view hook the answer is the table, whatever setView was given.
TimetableView frmFpM::view() const { return hooks_.view ? hooks_.view() : TimetableView::Table; }

void frmFpM::setView(TimetableView v)
{
    if (hooks_.setView)
        hooks_.setView(v);
}

// The minimum row height goes into state_ before the first build, because the builders read that
// state.
bool frmFpM::load()
{
    state_.minRowHeight = mFP->standardRowHeightTwips();
    // Set ahead of buildTableView, which then finds its own view and does not store the widths of
    // a grid that is still empty.
    setView(TimetableView::Table);
    setDefaultColumnWidths(TimetableView::Table);
    if (hooks_.restoreMap)
        hooks_.restoreMap();
    buildTableView();
    applyCaption();
    if (hooks_.setStatusText)
        hooks_.setStatusText(resText(2322));
    // Fitting the height to the rows when the grid is taller.
    int rowsHeight = 0;
    // One extra pixel per row is counted on top of its height.
    for (int r = 0; r < model_.grid().rows(); ++r)
        rowsHeight += mFP->rowHeight(r) + 1;
    const int frame = mFP->frameWidth() * 2 + mFP->horizontalScrollBar()->sizeHint().height();
    // The window only shrinks here: a grid 400 high needing 300 takes 100 off the window, and one
    // that is too low already is left alone.
    if (mFP->height() > rowsHeight + frame)
        resize(width(), height() - mFP->height() + rowsHeight + frame);
    return true;
}

void frmFpM::applyCaption()
{
    const QString caption = resText(2325) + getFileName(timetableHeader.filePath);
    setWindowTitle(caption);
    if (hooks_.showWindowMenuItem)
        hooks_.showWindowMenuItem(caption);
}

void frmFpM::showGrid(FlexGrid g)
{
    // The editor's row and column refer to the old grid, so it must not outlive it. An entry not
    // yet committed is dropped.
    txtEd->hide();
    captionsSplit_ = false;
    model_.setGrid(std::move(g));
}

std::vector<int> frmFpM::shownWidths() const
{
    std::vector<int> w(size_t(std::max(0, model_.grid().cols())));
    for (int c = 0; c < model_.grid().cols(); ++c)
        w[size_t(c)] = mFP->columnWidthTwips(c);
    return w;
}

// Files the shown widths under the current view, so it has to run before setView when views
// change. A grid without columns has nothing to store and gets the defaults.
void frmFpM::storeColumnWidths()
{
    if (model_.grid().cols() > 0)
        crv::storeColumnWidths(view(), shownWidths(), model_.grid().fixedCols());
    else
        setDefaultColumnWidths(view());
}

void frmFpM::buildTableView()
{
    if (view() != TimetableView::Table) {
        storeColumnWidths();
        setView(TimetableView::Table);
    }
    // While this is set, keyDown and doubleClickAction return at once, so no key or click works on
    // a half-built grid.
    building_ = true;
    FlexGrid g = crv::buildTableView(state_);
    // Widened before the grid is handed over, so it is shown with its final widths from the start.
    widenNameColumn(g);
    showGrid(std::move(g));
    building_ = false;
}

void frmFpM::buildDayListView()
{
    if (view() != TimetableView::DayList) {
        storeColumnWidths();
        setView(TimetableView::DayList);
    }
    building_ = true;
    FlexGrid g = crv::buildDayListView(state_);
    widenNameColumn(g);
    showGrid(std::move(g));
    fitDayListTitleRows();
    building_ = false;
}

void frmFpM::buildGraphicView()
{
    // Remembered before setView below makes the two views equal; the builder is told whether the
    // calendar is newly entered.
    const bool entering = view() != TimetableView::Graphic;
    if (entering) {
        storeColumnWidths();
        setView(TimetableView::Graphic);
    }
    building_ = true;
    setDefaultColumnWidths(TimetableView::Graphic);
    GraphicView built = crv::buildGraphicView(entering, twipsPerPixel);
    // The ports' names stand whole in their column.
    widenColumnToTexts(built.grid, 0);
    // The 0 is only a filler. hasCalendarStart_ decides whether the date may be used.
    calendarStart_ = built.calendar.hasStart ? built.calendar.start : 0;
    hasCalendarStart_ = built.calendar.hasStart;
    dayWidthSeen_ = built.dayWidthSeen;
    showGrid(std::move(built.grid));
    building_ = false;
}

// With getcolW 0 the current view is simply rebuilt. Otherwise the widths are stored first, and an
// empty refType ends the call there.
void frmFpM::tabRefrR(int getcolW, const QString& refType)
{
    if (getcolW != 0) {
        storeColumnWidths();
        if (refType.isEmpty())
            return;
        // The builder called below then finds its own view already set and does not store the
        // widths a second time under the new view; for the calendar this also means it is not
        // treated as newly entered.
        setView(timetableViewFromCode(refType));
    }
    switch (view()) {
    case TimetableView::Table: buildTableView(); break;
    case TimetableView::DayList: buildDayListView(); break;
    case TimetableView::Graphic: buildGraphicView(); break;
    }
}

void frmFpM::fpPrint()
{
    crv::fpPrint(model_.grid(), view());
}

// The value is positive for a port row and negative for the row of the leg between two ports.
// Nothing is returned without a current cell or on a caption row.
std::optional<int> frmFpM::currentRowData() const
{
    const int r = mFP->currentIndex().isValid() ? mFP->currentIndex().row() : -1;
    if (r < model_.grid().fixedRows() || r >= model_.grid().rows())
        return std::nullopt;
    return model_.grid().rowData(r);
}

// ---------------------------------------------------------------- keys

void frmFpM::keyDown(QKeyEvent* e)
{
    if (keyBusy_ || building_)
        return;
    keyBusy_ = true;
    const int key = e->key();
    // The equals key counts as plus, since on many keyboards the two share a key and plus alone
    // would need Shift.
    if (view() == TimetableView::Graphic && (key == Qt::Key_Minus || key == Qt::Key_Plus || key == Qt::Key_Equal)) {
        const bool plus = key != Qt::Key_Minus;
        const int w = timetableHeader.colWidths[graphicDayWidthSlot];
        const int next = dayWidthAfterKey(w, plus);
        // The calendar is rebuilt only if the width really changed.
        if (next != w) {
            timetableHeader.colWidths[graphicDayWidthSlot] = int16_t(next);
            buildGraphicView();
        }
    }
    keyBusy_ = false;
}

void frmFpM::keyUp(QKeyEvent* e)
{
    // A held key sends repeated releases; skipping them makes one press count once.
    if (e->isAutoRepeat())
        return;
    switch (e->key()) {
    case Qt::Key_Space:
        if (txtEd->isHidden())
            doubleClickAction();
        break;
    case Qt::Key_F12: buildGraphicView(); break;
    case Qt::Key_F11: buildTableView(); break;
    default: break;
    }
}

bool frmFpM::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mFP) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            keyDown(k);
            // Enter acts on the press and Space on the release. The release of the Enter that
            // closed the editor also arrives at the grid, and as keyUp ignores it the editor does
            // not open again.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && txtEd->isHidden()) {
                doubleClickAction();
                return true;
            }
            break;
        }
        case QEvent::KeyRelease:
            keyUp(static_cast<QKeyEvent*>(event));
            break;
        case QEvent::FocusIn: gotFocus(); break;
        case QEvent::FocusOut: lostFocus(); break;
        default: break;
        }
    } else if (watched == txtEd) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return editorKey(static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            txtEd->setText(trimBlanks(txtEd->text()));
            if (hooks_.refreshCommandState)
                hooks_.refreshCommandState();
            break;
        case QEvent::FocusOut:
            // Leaving the editor in any way, such as a click elsewhere, counts as accepting the
            // entry.
            commitEdit();
            break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The editor's keys: Escape drops the edit, Enter, Up and Down commit it,
// Tab commits it and goes on to the next cell;
// the time shift takes digits, one decimal separator (the other one turned
// into it), a leading minus, "%", "'" and ".".
bool frmFpM::editorKey(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        // Hidden before the focus moves: the FocusOut that follows calls commitEdit, which returns
        // for a hidden editor, and so the entry is dropped.
        txtEd->hide();
        mFP->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The commit hides the editor, or keeps it open after a Retry.
        commitEdit();
        if (txtEd->isHidden())
            mFP->setFocus();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        commitEdit();
        // The editor is still open after a Retry, and then the cell must not change.
        if (txtEd->isHidden())
            stepToNextCell(mFP, e, model_.grid().fixedCols());
        return true;
    default: break;
    }
    // Port names take any character; only the time shift is filtered.
    if (view() != TimetableView::Table || editCol_ != fpmShiftCol)
        return false;
    const QString typed = e->text();
    if (typed.size() != 1 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;   // cursor keys, Backspace, shortcuts (a paste is checked on commit)
    QChar ch = typed.front();
    const QChar sep = decimalSep.isEmpty() ? QLatin1Char('.') : decimalSep.front();
    const QChar alt = altDecimalSep.isEmpty() ? QLatin1Char(',') : altDecimalSep.front();
    // With "," as separator and "." as the other one, typing 1.5 gives 1,5; a second separator is
    // then refused below.
    if (ch == alt)
        ch = sep;
    bool pass = false;
    if (ch.isDigit() && ch.unicode() < 128)
        pass = true;
    else if (ch == QLatin1Char('%') || ch == QLatin1Char('\'') || ch == QLatin1Char('.'))
        pass = true;
    else if (ch == sep)
        pass = !txtEd->text().contains(sep);
    else if (ch == QLatin1Char('-'))
        pass = !txtEd->text().startsWith(QLatin1Char('-'));
    // Returning true swallows the key, so the refused character never reaches the editor.
    if (!pass)
        return true;
    if (ch != typed.front()) {
        // The event still carries the typed character, so the replacement is inserted by hand and
        // the event stopped. Like typing, insert replaces a selection.
        txtEd->insert(QString(ch));
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- editing

void frmFpM::doubleClickAction()
{
    if (building_)
        return;
    building_ = true;
    const TimetableView v = view();
    const QModelIndex cur = mFP->currentIndex();
    const FlexGrid& g = model_.grid();
    const int row = cur.isValid() ? cur.row() : -1;
    const int col = cur.isValid() ? cur.column() : -1;
    const int leg = g.rowData(row);
    // Leg rows carry negative numbers and drop out here. The number is checked against the header
    // count and the vector size, because both bound the access below.
    const bool portRow = row >= g.fixedRows() && leg > 0 && leg <= timetableHeader.count &&
                         size_t(leg) < timetableLegs.size();
    if (v == TimetableView::Graphic || !portRow) {
        building_ = false;
        return;
    }
    if (col == fpmOptionCol) {
        // Has to run before the record changes, or the snapshot would hold the new option.
        if (hooks_.taskCom)
            hooks_.taskCom(fpmTaskSnapshot);
        ScheduleLeg& rec = timetableLegs[size_t(leg)];
        // The stored option is always three characters wide: "R" gets two blanks, and empty
        // becomes three. nextTimetableOption trims them again at the next step.
        rec.option = nextTimetableOption(rec.option).leftJustified(3, QLatin1Char(' '), true);
        model_.edit().setText(row, col, rec.option);
        model_.cellsChanged(row, col, row, col);
        timetableHeader.modified = true;
    } else if ((col == 1 || col == 2) && !(v == TimetableView::DayList && col == 1)) {
        // Leg, row and column are kept because the current cell may move before the entry is
        // committed.
        editCol_ = col;
        editLeg_ = leg;
        editRow_ = row;
        QRect r = mFP->cellRect(row, col);
        // cellRect counts from the grid, but the editor is a child of the window, so the grid's
        // position is added.
        r.translate(mFP->pos());
        txtEd->setGeometry(r);
        QString text = g.text(row, col);
        text.remove(QLatin1Char('\r'));
        text.remove(QLatin1Char('\n'));
        txtEd->setText(text);
        txtEd->show();
        txtEd->raise();
        txtEd->setFocus();
    }
    building_ = false;
}

// Writes one port row again from its record after an edit, in the table or the day list, and
// applies new widths only if the name column had to grow.
void frmFpM::refillRow(int row, int leg)
{
    FlexGrid& g = model_.edit();
    if (view() == TimetableView::Table)
        fillTableRow(g, row, leg, false, state_);
    else
        fillDayListRow(g, row, leg, false, state_);
    model_.rowsChanged(row, row);
    if (widenNameColumn(g))
        mFP->applyColumnWidths();
}

// Returns true only if the column became wider; it never shrinks. A hidden column or one of width
// 0 stays as it is.
bool frmFpM::widenNameColumn(FlexGrid& g)
{
    const bool table = view() == TimetableView::Table;
    if (!table && view() != TimetableView::DayList)
        return false;
    const int col = table ? fpmNameCol : fpmDayListNameCol;
    const int before = g.colWidth(col);
    if (g.colHidden(col) || before <= 0)
        return false;
    widenColumnToTexts(g, col);
    if (g.colWidth(col) <= before)
        return false;
    // Kept in the header so that the next build starts from this width. Each view has its own
    // range of slots: table column 1 lands in tableWidthSlot + 1.
    timetableHeader.colWidths[size_t((table ? tableWidthSlot : dayListWidthSlot) + col)] = int16_t(g.colWidth(col));
    return true;
}

// Takes the entry over into the record, called by the editor's keys, by its loss of focus and on
// closing. committing_ is needed because the message box and the hiding both take the focus away
// and would start a second commit.
void frmFpM::commitEdit()
{
    if (committing_ || txtEd->isHidden())
        return;
    committing_ = true;
    const bool nameCol = (view() == TimetableView::Table && editCol_ == fpmNameCol) ||
                         (view() == TimetableView::DayList && editCol_ == fpmDayListNameCol);
    // The timetable may have changed since the editor opened; a leg number that no longer fits
    // drops the entry.
    const bool valid = editLeg_ >= 1 && editLeg_ <= timetableHeader.count && size_t(editLeg_) < timetableLegs.size();
    QString value = txtEd->text();
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    value = trimBlanks(value);
    if (!valid) {
        txtEd->hide();
        committing_ = false;
        return;
    }
    ScheduleLeg& rec = timetableLegs[size_t(editLeg_)];
    if (nameCol) {
        // Compared exactly: a change of letter case is a change.
        if (value != rec.portName) {
            if (hooks_.taskCom)
                hooks_.taskCom(fpmTaskSnapshot);
            timetableHeader.modified = true;
            rec.portName = value;
            refillRow(editRow_, editLeg_);
        }
    } else if (view() == TimetableView::Table && editCol_ == fpmShiftCol) {
        // Compared with the text in the cell, so opening and leaving the editor without a change
        // does not discard the calculated legs.
        if (txtEd->text() != model_.grid().text(editRow_, editCol_)) {
            // An empty entry means a shift of 0; unreadable or out-of-range text leads to the
            // question below.
            const std::optional<double> shift = value.isEmpty() ? std::optional<double>(0.0) : readTimeShift(value);
            if (!shift || !timeShiftInRange(*shift)) {
                const int answer = userInteraction().messageBox(resText(3801) + QLatin1Char('\r') + resText(3804),
                                                                MsgBox::RetryCancel | MsgBox::Exclamation, resText(3800));
                // Retry leaves the editor open with its text. Any other answer drops the entry and
                // the record keeps its old shift.
                if (answer == int(MsgBoxResult::Retry)) {
                    mFP->setCurrentIndex(model_.index(editRow_, editCol_));
                    // Cleared before returning, or later commits would be refused.
                    committing_ = false;
                    txtEd->setFocus();
                    return;
                }
                txtEd->hide();
                committing_ = false;
                return;
            }
            if (hooks_.taskCom)
                hooks_.taskCom(fpmTaskSnapshot);
            timetableHeader.modified = true;
            rec.timeShift = float(*shift);
            // The leg arriving at this port uses its shift too, so the reset starts one leg
            // earlier: an edit at port 5 of 8 clears legs 4 to 8. At port 1 it starts with leg 1.
            for (int k = std::max(1, editLeg_ - 1); k <= timetableHeader.count && size_t(k) < timetableLegs.size(); ++k)
                timetableLegs[size_t(k)].calculated = 0;
            refillRow(editRow_, editLeg_);
            // The legs from the one arriving at this port on are no longer
            // calculated: their rows and bands follow.
            FlexGrid& g = model_.edit();
            recolourTableRows(g, editLeg_);
            // Leg rows carry the negated leg number. After an edit at port 5 the rows with -4, -5
            // and so on are filled again.
            for (int r = g.fixedRows(); r < g.rows(); ++r)
                if (g.rowData(r) < 0 && -g.rowData(r) >= editLeg_ - 1)
                    fillTableRow(g, r, -g.rowData(r), true, state_);
            model_.rowsChanged(g.fixedRows(), g.rows() - 1);
        }
    }
    txtEd->hide();
    committing_ = false;
}

// ---------------------------------------------------------------- pointer

void frmFpM::pointerMoved(const QPoint& pos)
{
    // Splitting captions or changing the resize mode can raise further pointer events; they are
    // ignored until this one is done.
    if (mouseMoveBusy_)
        return;
    mouseMoveBusy_ = true;
    const auto [r, c] = mFP->cellAtPoint(pos);
    const TimetableView v = view();
    const FlexGrid& g = model_.grid();
    if (v == TimetableView::DayList) {
        // The caption pairs split while the pointer is on their row, so
        // that their edges can be taken.
        const int h = g.fixedRows() - 1;
        // True on the last caption row. Comparing with captionsSplit_ changes the captions only
        // when the pointer enters or leaves it, not on every move.
        const bool split = r == h;
        if (split != captionsSplit_) {
            captionsSplit_ = split;
            splitCaptionPairs(split);
        }
    }
    showStatusHint();
    // In the calendar's top row the edges over the days cannot be dragged; elsewhere they can.
    if (v == TimetableView::Graphic)
        mFP->setUserResizeColumns(!(r == 0 && c >= g.fixedCols()));
    else
        mFP->setUserResizeColumns(true);
    mouseMoveBusy_ = false;
}

// The calendar's tips: the calendar week over the days, the unit of the
// speed and distance columns, the date of a day; none in the other views.
QString frmFpM::calendarToolTip(int r, int c) const
{
    const FlexGrid& g = model_.grid();
    if (view() != TimetableView::Graphic || !g.inside(r, c))
        return {};
    const int k = g.fixedCols();
    if (r == 0 && c >= k) {
        const QString t = g.text(r, c);
        // The first two characters of the caption are replaced by the wording from the resources.
        return t.trimmed().isEmpty() ? QString() : resText(2346) + t.mid(2);
    }
    if (c < k) {
        const QString t = g.text(r, c);
        if (t.trimmed().isEmpty())
            return {};
        // The last fixed column gets "sm", the one before it "kn", and columns further left show
        // their plain text.
        return t + (c == k - 1 ? QStringLiteral(" sm") : c == k - 2 ? QStringLiteral(" kn") : QString());
    }
    if (r > 0 && hasCalendarStart_) {
        const QString mask = longDateFormat.isEmpty() ? longDateMask() : longDateFormat;
        // The column gives the day: with 3 fixed columns, column 5 is the start date plus 2 days.
        return formatDate(addDays(calendarStart_, c - k), mask);
    }
    return {};
}

void frmFpM::columnResized(int col, int twips)
{
    if (view() != TimetableView::Graphic) {
        // The timetable keeps the dragged width: the next build (another
        // language, a recalculation) starts from it.
        storeColumnWidths();
        if (view() == TimetableView::DayList)
            fitDayListTitleRows();
        return;
    }
    // The fixed columns of the calendar are no days, so dragging them changes no stored width.
    if (col < model_.grid().fixedCols())
        return;
    // One dragged day sets every day's width.
    storeColumnWidths();
    // Written after storeColumnWidths, so the dragged width wins. Anything narrower than a pixel
    // becomes one pixel, and the upper limit is maxDayWidth.
    timetableHeader.colWidths[graphicDayWidthSlot] = int16_t(std::clamp(twips, twipsPerPixel, maxDayWidth));
    buildGraphicView();
}

void frmFpM::pointerReleased(const QPoint& pos, Qt::MouseButton button)
{
    // The window becomes the active one before a popup opens over it.
    if (hooks_.isActive && !hooks_.isActive() && hooks_.activate)
        hooks_.activate();
    if (button == Qt::RightButton) {
        if (hooks_.taskCom)
            hooks_.taskCom(fpmTaskViewChecks);
        if (hooks_.showPopup)
            hooks_.showPopup(mFP->mapToGlobal(pos));
    }
}

// ---------------------------------------------------------------- focus

void frmFpM::showStatusHint()
{
    if (!hooks_.setStatusText)
        return;
    // The +/- keys widen or narrow the calendar's days; the other views
    // have nothing they change.
    const TimetableView v = view();
    hooks_.setStatusText(resText(2322) + (v == TimetableView::Graphic ? resText(2320) : QString()));
}

void frmFpM::gotFocus()
{
    if (hooks_.focusGained)
        hooks_.focusGained();
    if (hooks_.refreshCommandState)
        hooks_.refreshCommandState();
    showStatusHint();
}

void frmFpM::lostFocus()
{
    if (txtEd->hasFocus())
        return;   // the editor over the grid is part of it
    if (hooks_.setStatusText)
        hooks_.setStatusText(QString());
    if (hooks_.clearTripManagerMarkers)
        hooks_.clearTripManagerMarkers();
}

void frmFpM::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mFP->setGeometry(rect());
    // Comes after the grid has its new size, because the editor's place is read from the grid's
    // cells.
    placeEditor();
}

// Uses the remembered cell, not the current one, so the editor follows the cell it was opened on.
void frmFpM::placeEditor()
{
    if (txtEd->isVisible())
        txtEd->setGeometry(mFP->cellRect(editRow_, editCol_).translated(mFP->pos()));
}

// ---------------------------------------------------------------- closing

// The save question; false when the window is to stay (Cancel, the dialog
// closed, or a Yes whose save did not take place).
bool frmFpM::askToClose()
{
    // The question covers the timetable and the fuel table together: a change in either one is
    // enough to ask.
    if (!timetableHeader.modified && !fuelTableHeader.modified)
        return true;
    QString name = getFileName(timetableHeader.filePath).trimmed();
    if (name.isEmpty())
        name = resText(1374);
    // The message is RTF, so the file name is escaped; a backslash or brace in it would otherwise
    // be read as markup. Answer 0 saves, 1 closes without saving, and anything else keeps the
    // window.
    const int answer = showMessage(resText(2381) + QStringLiteral("\\cf1\\b ") + rtfEscape(name) + QStringLiteral("\\cf0\\b0 ") +
                                       resText(2382),
                                   QStringLiteral("JJ"), QStringLiteral("NN"), QStringLiteral("AA"), resText(2380), 2,
                                   QStringLiteral("0"), 2);
    if (answer == 0) {
        if (hooks_.taskCom)
            hooks_.taskCom(fpmTaskSave);
        // A save that failed or was cancelled keeps everything open.
        return !timetableHeader.modified && !fuelTableHeader.modified;
    }
    if (answer == 1)
        return true;
    if (timetableHeader.openMode == OpenLinked)
        timetableHeader.openMode = OpenQuestionCancelled;
    return false;
}

void frmFpM::closeEvent(QCloseEvent* event)
{
    // A further close event during or after the teardown is accepted at once, so the teardown runs
    // a single time.
    if (closing_) {
        event->accept();
        return;
    }
    // Done before the question, because an entry still in the editor may be the change that makes
    // saving necessary.
    commitEdit();
    bool close = false;
    try {
        close = askToClose();
    } catch (...) {
        close = false;   // a failure before the answer keeps the timetable
    }
    if (!close) {
        event->ignore();
        return;
    }
    closing_ = true;
    // An error while unloading the fuel window is dropped, so that the lock, the backup and the
    // records are still dealt with.
    try {
        if (hooks_.unloadFuel)
            hooks_.unloadFuel();
    } catch (...) {
    }
    // From here on the close is settled: the lock file number is used before the header and the
    // legs are reset below.
    releaseDocumentLock(timetableHeader.lockFileNo);
    dropTimetableBackup();
    if (hooks_.hideWindowMenuItem)
        hooks_.hideWindowMenuItem();
    timetableHeader.modified = false;
    // The count of -1 leaves no valid leg number, so the checks against the count fail; two empty
    // records stay in the vector.
    timetableHeader.count = -1;
    timetableLegs.assign(2, ScheduleLeg{});
    if (hooks_.taskCom)
        hooks_.taskCom(fpmTaskClearUndo);
    // Taken out of the register here already, since Qt deletes the window only after this event.
    unregisterProgramObject(objectName(), this);
    if (hooks_.setStatusText)
        hooks_.setStatusText(QString());
    event->accept();
    if (hooks_.taskCom)
        hooks_.taskCom(fpmTaskArrange);
}

}  // namespace crv
