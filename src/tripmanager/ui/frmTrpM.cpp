// The trip manager window: its two roles, the load, the header row and the
// column widths, the layout, the close with its save question and the focus.
#include "tripmanager/ui/frmTrpM.h"
#include "core/program_wide.h"

#include "core/change_notifier.h"
#include "core/file_command_state.h"
#include "core/message.h"
#include "core/module1_helpers.h"
#include "core/program_windows.h"
#include "core/rtf.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/twips.h"
#include "core/ui/column_texts_width.h"
#include "trip/document_lock.h"
#include "trip/trip_save.h"
#include "tripmanager/trip_cell_edit.h"
#include "trip/file_command_helpers.h"
#include "tripmanager/trip_grid_rows.h"
#include "tripmanager/trip_header_lines.h"
#include "tripmanager/trip_grid_model.h"
#include "tripmanager/ui/trip_grid_view.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace crv {

namespace {

// The role of the trip manager that last had the focus.
struct TripManagerFocus {
    int role = 0;
};

}  // namespace

TripManagerSeams& tripManagerSeams()
{
    return programWideRecord<TripManagerSeams>();
}

QString frmTrpM::windowName(TripGridRole role)
{
    return role == TripGridRole::MainTrip ? WindowName::tripManager : WindowName::insertTripManager;
}

bool frmTrpM::isTripManagerName(const QString& name)
{
    return name.compare(WindowName::tripManager, Qt::CaseInsensitive) == 0
        || name.compare(WindowName::insertTripManager, Qt::CaseInsensitive) == 0;
}

frmTrpM::frmTrpM(TripGridRole role, TripManagerHooks hooks, QWidget* parent)
    : QWidget(parent), hooks_(std::move(hooks)), model_(new TripGridModel(role, this))
{
    setObjectName(windowName(role));
    setWindowTitle(objectName());
    setMinimumSize(120, 80);
    registerProgramObject(objectName(), this);

    grid_ = new TripGridView(model_, this);
    grid_->setObjectName(QStringLiteral("mfgTm"));
    stb_ = new TripStatusBar(this);
    // No narrower than the status bar's hints need.
    setMinimumWidth(std::max(minimumWidth(), hintsWidth()));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(1);
    box->addWidget(grid_, 1);
    box->addWidget(stb_);
    setFocusProxy(grid_);

    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    grid_->verticalHeader()->viewport()->installEventFilter(this);
    grid_->horizontalHeader()->viewport()->installEventFilter(this);
    grid_->frozenView()->viewport()->installEventFilter(this);
    grid_->frozenView()->horizontalHeader()->viewport()->installEventFilter(this);
    grid_->viewport()->setMouseTracking(true);
    grid_->frozenView()->viewport()->setMouseTracking(true);
    grid_->horizontalHeader()->viewport()->setMouseTracking(true);
    grid_->frozenView()->horizontalHeader()->viewport()->setMouseTracking(true);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, &frmTrpM::onCurrentChanged);
    // An edit that lengthens a name or a figure, or a run's result that
    // grows longer, widens its column.
    // Rows scrolled into view, or shown by a taller window, widen their
    // columns as they come.
    auto widenInView = [this] {
        const int top = std::max(0, grid_->rowAt(0));
        const int bottom = grid_->rowAt(std::max(0, grid_->viewport()->height() - 1));
        widenColumnsToTexts(top, bottom < 0 ? model_->rowCount() - 1 : bottom);
    };
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, widenInView);
    connect(grid_->verticalScrollBar(), &QScrollBar::rangeChanged, this, widenInView);
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                    widenColumnsToTexts(a.row(), b.row(), a.column(), b.column());
            });
    // Widths dragged by the user go into the trip at once, so no refresh
    // loses them. A column dragged narrower than its texts stops where
    // they stand whole (dragged to nothing, it is hidden).
    connect(grid_, &TripGridView::columnResizedByUser, this, [this](int column, int px) {
        if (column > 0 && column < tripGridColumnCount && px > 1 && px < textsNeed_[size_t(column)]) {
            const int need = textsNeed_[size_t(column)];
            QTimer::singleShot(0, this, [this, column, need] {
                const int now = grid_->columnPixelWidth(column);
                if (now > 1 && now < need) {
                    setColumnWidthTwips(column, pixelsToTwips(need));
                    if (loaded_ && !gridBusy_)
                        saveColumnWidths();
                }
            });
        }
        if (loaded_ && !gridBusy_)
            saveColumnWidths();
    });

    tmrSelection_.setInterval(366);
    connect(&tmrSelection_, &QTimer::timeout, this, &frmTrpM::selectionTick);
    tSel_.setInterval(1);
    tSel_.setSingleShot(true);
    connect(&tSel_, &QTimer::timeout, this, &frmTrpM::layoutGrid);

    connect(stb_, &TripStatusBar::pointerMoved, this, &frmTrpM::statusPointerMoved);
    connect(stb_, &TripStatusBar::panelClicked, this, &frmTrpM::statusPanelClicked);
    connect(stb_, &TripStatusBar::panelDoubleClicked, this, &frmTrpM::statusPanelDoubleClicked);
    setAutoCentring(false);
    setStatusTips();
    followChanges();
    // The map or the timetable losing the focus ends a held key's marking.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        for (QWidget* w = old; w; w = w->parentWidget())
            if (w->objectName() == WindowName::map || w->objectName() == QLatin1String("frmFpM")) {
                endKeyMarking();
                return;
            }
    });
}

bool frmTrpM::isLive() const { return loaded_ && programObject(objectName()) == this; }

frmTrpM::~frmTrpM()
{
    unregisterProgramObject(objectName(), this);
}

DocumentHeader& frmTrpM::header() const { return tripHeaderOf(role()); }
std::vector<TripWaypoint>& frmTrpM::waypoints() const { return tripWaypointsOf(role()); }

// ------------------------------------------------------------ load

void frmTrpM::load()
{
    gridBusy_ = true;   // until the grid first has the focus
    stepMarking_ = false;
    grid_->hide();
    const bool insertFrom = isInsertFromView();
    if (insertFrom) {
        setWindowTitle(resText(1341) + getFileName(insertTripHeader.filePath));
    } else {
        setWindowTitle(tripManagerCaption());
        setMenuEnabled(QStringLiteral("mnuViewTm"), false);
    }
    prepareTripForGrid(role());
    model_->tripReset();
    buildHeaders();
    if (hooks_.arrangeStandard)
        hooks_.arrangeStandard();
    setMenuEnabled(QStringLiteral("mnuBearbEinfD"), !insertFrom && insertTripHeader.count == -1);
    markerRow_ = 0;
    if (!insertFrom && selectionCount > 0) {
        int row = selection[1];
        enterCellChanhge(row);
        selection[1] = int16_t(row);
    } else {
        setCurrentCell(1, int(TripGridColumn::Name));
    }
    refreshStatus();
    shiftDown_ = false;
    stb_->setPanelPicture(4, 1);
    setMenuEnabled(QStringLiteral("mnuBearbAll"), true);
    tSel_.start();
    tmrSelection_.start();
    grid_->show();
    loaded_ = true;
}

// ------------------------------------------------------------ headers and widths

void frmTrpM::buildHeaders(ColumnChooserOffer offer)
{
    const int row = currentRow();
    const int column = currentColumn();
    model_->headersChanged();
    int sum = 0;
    for (int c = 0; c < tripGridColumnCount; ++c) {
        const int twips = header().colWidths[size_t(c)];
        setColumnWidthTwips(c, twips);
        sum += twips;
    }
    // Columns too narrow to be seen: the column chooser opens for an open
    // trip. It leaves the redraw to this build, which takes its widths.
    if (sum < 500 && header().count >= 0 && hooks_.openColumnChooser && offer == ColumnChooserOffer::Offer) {
        hooks_.openColumnChooser();
        // The widths chosen there, in place of the ones too narrow to see.
        for (int c = 0; c < tripGridColumnCount; ++c)
            setColumnWidthTwips(c, header().colWidths[size_t(c)]);
    }
    widenColumnsToTexts(0, model_->rowCount() - 1);
    // A header text wider than its column gets a second line.
    headerLines_ = 1;
    const QStringList texts = model_->headerTexts();
    const QFontMetrics fm(grid_->font());
    for (int c = 1; c < tripGridColumnCount; ++c) {
        const int width = columnWidthTwips(c);
        // A hidden column (one pixel or less) shows no header to fit; the
        // blanks around a text take no room.
        if (width > twipsPerPixel && pixelsToTwips(fm.horizontalAdvance(texts.value(c).trimmed())) > width) {
            headerLines_ = 2;
            break;
        }
    }
    grid_->setHeaderLines(headerLines_);
    if (row > 0)
        setCurrentCell(row, column);
}

void frmTrpM::widenColumnsToTexts(int first, int last, int firstColumn, int lastColumn)
{
    // A shown column narrower than a text of these rows, or than a piece of
    // its header that no line breaks ("Shift", "(t/sm)"), grows to show it
    // whole in the table's own font (never beyond what the trip can
    // store); that width goes into the trip, so the file keeps it. Columns
    // are never made narrower here. A figure is never shown in part: a
    // six-figure value widens its column as a long name does.
    const int most = twipsToPixels(maxStoredColumnWidth);
    const bool allRows = first <= 0 && last >= model_->rowCount() - 1;
    // A long trip's texts are measured where the table shows them: the rows
    // in view and a few beside them; the others as they are scrolled into
    // view. Formatting every figure of twenty thousand rows at each
    // refresh would take the table's time many times over.
    const int inView = std::max(1, grid_->viewport()->height() / std::max(1, grid_->rowHeight(0)) + 1);
    if (model_->rowCount() > 2 * inView + 64) {
        const int top = std::max(0, grid_->rowAt(0));
        first = std::max(first, top - 8);
        last = std::min(last, top + inView + 8);
        if (last < first)
            return;
    }
    const QFontMetricsF headerFont(grid_->horizontalHeader()->font());
    for (int c = std::max(firstColumn, int(TripGridColumn::Name)); c <= std::min(lastColumn, tripGridColumnCount - 1); ++c) {
        const int px = grid_->columnPixelWidth(c);
        if (px <= 1 || grid_->isColumnHidden(c))
            continue;
        // The header's room: two pixels each side of the section.
        const int headerNeed =
            int(std::ceil(tripHeaderWidestPiece(headerFont, model_->headerData(c, Qt::Horizontal).toString()))) + 4;
        const int need = std::min(std::max(columnTextsWidth(grid_, c, first, last, px), headerNeed), most);
        int& known = textsNeed_[size_t(c)];
        known = allRows ? need : std::max(known, need);
        if (need <= px)
            continue;
        setColumnWidthTwips(c, pixelsToTwips(need));
        header().colWidths[size_t(c)] = storedColumnWidth(pixelsToTwips(need));
    }
}

int frmTrpM::columnWidthTwips(int column) const
{
    const int px = grid_->columnPixelWidth(column);
    const int applied = header().colWidths[size_t(std::clamp(column, 0, 30))];
    // A width as it was set keeps its twips; one dragged since counts anew.
    return twipsToPixels(applied) == px ? applied : pixelsToTwips(px);
}

void frmTrpM::setColumnWidthTwips(int column, int twips)
{
    grid_->setColumnPixelWidth(column, twipsToPixels(std::max(0, twips)));
}

QSize frmTrpM::sizeHint() const
{
    // Just wide enough for the numbers, the name and the position, with
    // the grid's scroll bar (at least 200 twips) beside them ...
    int w = grid_->frameWidth() * 2 + std::max(grid_->verticalScrollBar()->sizeHint().width(), twipsToPixels(200));
    for (int c = 0; c <= int(TripGridColumn::Lat); ++c)
        w += grid_->columnPixelWidth(c);
    // ... or, where the status bar needs more to tell its hints whole, on
    // as many whole columns as that takes, none cut at the edge.
    const int hints = std::max(200, hintsWidth());
    for (int c = int(TripGridColumn::Lat) + 1; w < hints && c < grid_->model()->columnCount(); ++c)
        w += grid_->columnPixelWidth(c);
    return {std::max(w, hints), 300};
}

int frmTrpM::hintsWidth() const
{
    // A wrong entry and the hint over panel 1, in either language, each
    // over at most the status bar's hint lines.
    int w = 0;
    for (int id : {wrongInputHint, wrongInputHint + 3000, unmarkHint, unmarkHint + 3000})
        w = std::max(w, stb_->widthShowingHint(loadResString(id), TripStatusBar::hintLines));
    return w;
}

// ------------------------------------------------------------ layout

void frmTrpM::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

void frmTrpM::layoutGrid()
{
    if (layout())
        layout()->activate();
    adjustTopRow();
}

// ------------------------------------------------------------ close

void frmTrpM::closeEvent(QCloseEvent* event)
{
    if (!isLive()) {
        event->accept();
        return;
    }
    if (!unload(true)) {
        event->ignore();
        return;
    }
    event->accept();
    letGo();
}

void frmTrpM::unloadForTripClose()
{
    if (!isLive())
        return;
    unload(false);
    letGo();
}

void frmTrpM::letGo()
{
    tmrSelection_.stop();
    loaded_ = false;
    disconnect(&changeNotifier(), nullptr, this, nullptr);
    unregisterProgramObject(objectName());
    emit unloaded();
    if (hooks_.unloaded)
        hooks_.unloaded(*this);
}

bool frmTrpM::unload(bool ask)
{
    saveColumnWidths();
    if (QAction* circles = menuItem(QStringLiteral("mnuViewWaypCircle")); circles && !circles->isChecked())
        showMarker(std::nullopt);
    if (isInsertFromView()) {
        if (ask && insertTripHeader.modified) {
            // The file name is text in the rich-text question, never markup;
            // a trip that has no file yet (from GPS data) is named as such.
            QString name = getFileName(insertTripHeader.filePath);
            if (name.trimmed().isEmpty())
                name = resText(1374);
            const QString text = resText(2862) + QStringLiteral("\\b\\cf1 ") + rtfEscape(name)
                + QStringLiteral("\\b0\\cf0 ") + resText(2863);
            const int answer = showMessage(text, QStringLiteral("JJ"), QStringLiteral("NN"), QStringLiteral("AA"),
                                           resText(2861), 2, QStringLiteral("0"), 2);
            if (answer == 2 || answer == -1)
                return false;
            // "Ja" saves the insert-from trip itself; a save that did not
            // write it keeps window and trip.
            if (answer == 0 && !saveTripTarget(SaveTarget::InsertTrip))
                return false;
        }
        insertTripHeader.modified = false;
        insertTripHeader.count = -1;
        insertTripWaypoints.assign(2, TripWaypoint{});
        setMenuVisible(QStringLiteral("mnufenst2"), false);
        if (isFormLoaded(WindowName::tripManager))
            setMenuEnabled(QStringLiteral("mnuBearbEinfD"), true);
        releaseDocumentLock(insertTripHeader.lockFileNo);
    } else {
        clearMarksAndHidden(tripHeader, tripWaypoints);
        setMenuEnabled(QStringLiteral("mnuViewTm"), true);
        setMenuVisible(QStringLiteral("mnuFenst1"), false);
    }
    return true;
}

// ------------------------------------------------------------ focus

void frmTrpM::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    grid_->setFocus();
}

// The window's and the grid's focus gain in one: the insert mode of the map
// ends, the frame's menus and toolbar follow this window, and the marker is
// placed once the load's passive phase is over. A click that gives the
// grid the focus is read after this: the rows then stay where the user sees
// them. Scrolling them here (the last row brought in whole) made a click
// from another window into a grid wheeled one row short of its end take
// the row below the one clicked, and the view jump.
void frmTrpM::gridFocusIn(Qt::FocusReason reason)
{
    setMenuVisible(QStringLiteral("pknewFinish"), false);
    if (QAction* insert = toolbarButton(53); insert && insert->isChecked())
        insert->setChecked(false);
    mapInsertMode = false;
    setMenuEnabled(QStringLiteral("mnuBearbAll"), true);
    setMenuEnabled(QStringLiteral("mnuBearbEinfD"), !isInsertFromView() && insertTripHeader.count == -1);
    int& focusRole = programWideRecord<TripManagerFocus>().role;
    bool refresh = !toolbarRefreshed_;
    toolbarRefreshed_ = true;
    if (focusRole != int(role())) {
        focusRole = int(role());
        refresh = true;
    }
    if (refresh)
        refreshCommandState();
    gridBusy_ = false;
    keepRowsForClick_ = reason == Qt::MouseFocusReason;
    placeMapMarker(false);
    adjustTopRow();
    keepRowsForClick_ = false;
}

// ------------------------------------------------------------ helpers

int frmTrpM::currentRow() const
{
    const QModelIndex i = grid_->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

int frmTrpM::currentColumn() const
{
    const QModelIndex i = grid_->currentIndex();
    return i.isValid() ? i.column() : int(TripGridColumn::Name);
}

void frmTrpM::setCurrentCell(int row, int column)
{
    const int rows = model_->rowCount();
    row = std::clamp(row, 1, std::max(1, rows));
    column = std::clamp(column, 1, tripGridColumnCount - 1);
    const bool wasPlacing = std::exchange(placingMarker_, true);
    grid_->selectionModel()->setCurrentIndex(model_->index(row - 1, column), QItemSelectionModel::NoUpdate);
    placingMarker_ = wasPlacing;
}

bool frmTrpM::autoCentring() const { return stb_->panel(7)->isEnabled(); }
void frmTrpM::setAutoCentring(bool on) { stb_->panel(7)->setEnabled(on); }

QAction* frmTrpM::menuItem(const QString& item) const { return hooks_.menuItem ? hooks_.menuItem(item) : nullptr; }
QAction* frmTrpM::toolbarButton(int button) const
{
    return hooks_.toolbarButton ? hooks_.toolbarButton(button) : nullptr;
}

void frmTrpM::setMenuEnabled(const QString& item, bool on) const
{
    if (QAction* a = menuItem(item))
        a->setEnabled(on);
}

void frmTrpM::setMenuVisible(const QString& item, bool on) const
{
    if (QAction* a = menuItem(item))
        a->setVisible(on);
}

void frmTrpM::refreshCommandState()
{
    if (hooks_.refreshCommandState)
        hooks_.refreshCommandState();
}

void frmTrpM::followChanges()
{
    ChangeNotifier& n = changeNotifier();
    if (role() == TripGridRole::MainTrip) {
        connect(&n, &ChangeNotifier::tripRowsChanged, this, [this](int first, int last) {
            if (isLive())
                model_->rowsChanged(first, last);
        });
        connect(&n, &ChangeNotifier::tripReset, this, [this] {
            if (isLive())
                tabRefr(false, false);
        });
    }
    // The repaint for new settings: a units switch that rebuilt the grid
    // has offered the column chooser already.
    connect(&n, &ChangeNotifier::settingsChanged, this, [this] {
        if (isLive())
            tabRefr(false, true, ColumnChooserOffer::Hold);
    });
    connect(&n, &ChangeNotifier::clipboardChanged, this, [this] {
        if (isLive())
            showClipboard();
    });
    connect(&n, &ChangeNotifier::languageChanged, this, [this] {
        // A hint on show goes over to the new language with the rest.
        const QString hint = stb_->panelText(2);
        for (int id : {wrongInputHint, unmarkHint})
            if (!hint.isEmpty() && (hint == loadResString(id) || hint == loadResString(id + 3000)))
                stb_->setPanelText(2, resText(id));
        if (isLive())
            tabRefr(true, true);
    });
}

}  // namespace crv
