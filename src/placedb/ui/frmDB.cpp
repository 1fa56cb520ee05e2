#include "placedb/ui/frmDB.h"

#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/twips.h"
#include "core/ui/column_texts_width.h"
#include "placedb/place_database_state.h"
#include "placedb/place_grid_rows.h"
#include "placedb/place_hooks.h"
#include "placedb/place_list_state.h"
#include "placedb/route_file_list.h"
#include "placedb/ui/db_button_icons.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace crv {

namespace {

const char* const kWindowName = "frmDB";

// Design sizes of the buttons in twips.
struct ButtonSize {
    int w, h;
};
constexpr ButtonSize kButtonSizes[frmDB::buttonCount] = {{990, 600}, {990, 600}, {588, 336}, {990, 315}, {990, 312},
                                                         {588, 336}, {396, 336}, {396, 336}, {990, 312}};

// A caption too wide for its button breaks at its first blank; a line that
// is still too wide (a long German word) gets a smaller font, down to 6
// points, so that no letter is cut off.
void fitCaption(QPushButton* b, const QString& text)
{
    QFont font = b->font();
    if (!b->property("captionPointSize").isValid())
        b->setProperty("captionPointSize", font.pointSizeF());
    font.setPointSizeF(b->property("captionPointSize").toDouble());
    const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
                       + 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    const int room = b->width() - margin;
    QString caption = text;
    const qsizetype blank = text.indexOf(u' ');
    if (blank >= 0 && QFontMetrics(font).horizontalAdvance(text) > room)
        caption = text.left(blank) + u'\n' + text.mid(blank + 1);
    auto widest = [&caption](const QFont& f) {
        int w = 0;
        for (const QString& line : caption.split(u'\n'))
            w = std::max(w, QFontMetrics(f).horizontalAdvance(line));
        return w;
    };
    while (widest(font) > room && font.pointSizeF() > 6)
        font.setPointSizeF(std::max(6.0, font.pointSizeF() - 0.5));
    b->setFont(font);
    b->setText(caption);
}

}  // namespace

frmDB::frmDB(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(kWindowName));
    registerProgramObject(objectName(), this);
    buildWidgets();
    setCaptions();
    fillWindow();
    // The grid of the places shows its current row in the selection colours
    // also while it does not have the focus, as every grid does.
    resize(twipsToPixels(9975), twipsToPixels(3240));
}

frmDB::~frmDB()
{
    destroying_ = true;
    for (QTableView* g : grids_)
        if (g && g->selectionModel())
            g->selectionModel()->disconnect(this);
    unregisterProgramObject(objectName(), this);
}

bool frmDB::english() const { return languageOffset > 0; }

void frmDB::buildWidgets()
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(twipsToPixels(50), twipsToPixels(50), twipsToPixels(50), twipsToPixels(50));
    outer->setSpacing(twipsToPixels(50));

    // The command buttons, in their column.
    auto* column = new QWidget(this);
    auto* buttons = new QGridLayout(column);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setHorizontalSpacing(0);
    buttons->setVerticalSpacing(0);
    for (int i = 0; i < buttonCount; ++i) {
        auto* b = new QPushButton(column);
        b->setObjectName(QStringLiteral("cmdEinf(%1)").arg(i));
        b->setFixedSize(twipsToPixels(kButtonSizes[i].w), twipsToPixels(kButtonSizes[i].h));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdEinfClick(i); });
        b->installEventFilter(this);
        buttons_[size_t(i)] = b;
    }
    QFont bold = buttons_[0]->font();
    bold.setBold(true);
    buttons_[0]->setFont(bold);
    for (int i : {2, 5, 6, 7})
        buttons_[size_t(i)]->setIcon(databaseButtonIcon(i));
    buttons_[6]->setEnabled(false);
    buttons_[7]->setEnabled(false);
    const int gap = twipsToPixels(50);
    buttons->addWidget(buttons_[0], 0, 0, 1, 2, Qt::AlignLeft);
    buttons->addWidget(buttons_[1], 1, 0, 1, 2, Qt::AlignLeft);
    buttons->setRowMinimumHeight(2, gap);
    buttons->addWidget(buttons_[2], 3, 0);
    buttons->addWidget(buttons_[6], 3, 1, Qt::AlignLeft);
    buttons->addWidget(buttons_[5], 4, 0);
    buttons->addWidget(buttons_[7], 4, 1, Qt::AlignLeft);
    buttons->setRowMinimumHeight(5, gap);
    buttons->addWidget(buttons_[3], 6, 0, 1, 2, Qt::AlignLeft);
    buttons->addWidget(buttons_[4], 7, 0, 1, 2, Qt::AlignLeft);
    buttons->addWidget(buttons_[8], 8, 0, 1, 2, Qt::AlignLeft);
    buttons->setRowStretch(9, 1);
    buttons->setColumnMinimumWidth(0, twipsToPixels(588));
    outer->addWidget(column, 0);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("sstSL"));
    tabs_->tabBar()->installEventFilter(this);
    // Every tab title stays whole and in sight: the window is never narrower
    // than its five titles need, in either language.
    tabs_->tabBar()->setElideMode(Qt::ElideNone);
    tabs_->tabBar()->setUsesScrollButtons(false);
    for (int t = 0; t < tabCount; ++t) {
        auto* page = new QWidget(tabs_);
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(twipsToPixels(50), twipsToPixels(70), twipsToPixels(50), twipsToPixels(50));
        v->setSpacing(twipsToPixels(50));
        auto* row = new QHBoxLayout;
        row->setSpacing(twipsToPixels(80));
        auto* label = new QLabel(page);
        label->setObjectName(QStringLiteral("lblN(%1)").arg(t));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new QLineEdit(page);
        box->setObjectName(QStringLiteral("txtSL(%1)").arg(t));
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, t] { typeAhead(t); });
        row->addWidget(label);
        row->addWidget(box, t == 0 || t == 4 ? 1 : 0);
        if (t == 0 || t == 4) {
            auto* combo = new QComboBox(page);
            combo->setObjectName(QStringLiteral("cmbL(%1)").arg(t));
            // As wide as its longest entry, so that the chosen country
            // ("Saint Helena, Ascension and Tristan da Cunha") stands whole;
            // the search box takes the rest of the row.
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            combo->installEventFilter(this);
            connect(combo, &QComboBox::activated, this, [this, t] { filterListClick(t); });
            row->addWidget(combo, 0);
            (t == 0 ? countryList_ : categoryList_) = combo;
        } else {
            box->setFixedWidth(twipsToPixels(3336));
            if (t == 3) {
                folderButton_ = new QPushButton(page);
                folderButton_->setObjectName(QStringLiteral("cmdDirChange"));
                folderButton_->setAutoDefault(false);
                connect(folderButton_, &QPushButton::clicked, this, [this] { changeFolder(); });
                row->addWidget(folderButton_);
            }
            row->addStretch(1);
        }
        v->addLayout(row);

        auto* model = new DbGridModel(this);
        auto* proxy = new DbGridProxy(model, this);
        auto* view = new QTableView(page);
        view->setObjectName(QStringLiteral("mSL(%1)").arg(t));
        view->setModel(proxy);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setTabKeyNavigation(false);
        view->verticalHeader()->hide();
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
        view->horizontalHeader()->setSectionsClickable(true);
        view->horizontalHeader()->setHighlightSections(false);
        view->horizontalHeader()->setStretchLastSection(false);
        view->setWordWrap(false);
        view->setAlternatingRowColors(false);
        // The current row shows in the selection colours also without focus.
        QPalette pal = view->palette();
        pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     pal.color(QPalette::Active, QPalette::HighlightedText));
        view->setPalette(pal);
        view->installEventFilter(this);
        connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, t](int c) { headerClicked(t, c); });
        connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, t] { currentRowChanged(t); });
        // The current row always shows highlighted: a click with Ctrl on it
        // would otherwise take the highlight off the entry the commands use.
        // Looked at once the change is over, so that a selection cleared
        // together with its current row stays cleared.
        connect(
            view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [view] {
                QItemSelectionModel* s = view->selectionModel();
                const QModelIndex current = s->currentIndex();
                if (current.isValid() && !s->isRowSelected(current.row(), current.parent()))
                    s->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            },
            Qt::QueuedConnection);
        connect(model, &DbGridModel::visibilityChanged, this, [this, t] { visibilityChanged(t); });
        connect(model, &QAbstractItemModel::modelReset, this, [this, t] { visibilityChanged(t); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this, t] { visibilityChanged(t); });
        v->addWidget(view, 1);
        grids_[size_t(t)] = view;
        models_[size_t(t)] = model;
        proxies_[size_t(t)] = proxy;
        boxes_[size_t(t)] = box;
        labels_[size_t(t)] = label;
        tabs_->addTab(page, QString());
    }
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int now) {
        const int left = shownTab_;
        shownTab_ = now;
        if (left != now)
            tabSwitched(left, now);
    });
    outer->addWidget(tabs_, 1);
}

void frmDB::setCaptions()
{
    setWindowTitle(resText(1785));
    folderButton_->setText(resText(1717));
    buttons_[5]->setToolTip(resText(1707));
    fitCaption(buttons_[0], resText(1700));
    buttons_[0]->setToolTip(resText(1702));
    const bool routes = currentTab() >= 1 && currentTab() <= 3;
    fitCaption(buttons_[3], resText(routes ? 1715 : 1711));
    buttons_[3]->setToolTip(resText(routes ? 1716 : 1712));
    fitCaption(buttons_[4], resText(1709));
    buttons_[4]->setToolTip(resText(1710));
    buttons_[2]->setToolTip(resText(1706));
    buttons_[6]->setToolTip(resText(1705));
    buttons_[7]->setToolTip(resText(1708));
    fitCaption(buttons_[1], resText(1703));
    buttons_[1]->setToolTip(resText(1704));
    fitCaption(buttons_[8], resText(1713));
    buttons_[8]->setToolTip(resText(1714));
    const int titles[tabCount] = {1724, 1731, 1738, 1746, 1754};
    for (int t = 0; t < tabCount; ++t)
        tabs_->setTabText(t, resText(titles[t]));
    labels_[4]->setText(resText(1754) + u':');
    labels_[3]->setText(resText(1748));
    labels_[2]->setText(resText(1740));
    labels_[2]->setToolTip(resText(1738));
    labels_[0]->setText(resText(1726));
    labels_[1]->setText(resText(1733));
    if (countryList_->count() > 0)
        countryList_->setItemText(0, resText(1779));
    // The categories of the geographic names, as the View menu names them,
    // sorted after the entry for all names.
    categoryList_->clear();
    QStringList categories;
    for (int id : {1147, 1150, 1152, 1154, 1155, 1153, 1156, 1148, 1149, 1151})
        categories << resText(id);
    categories.sort(Qt::CaseInsensitive);
    categoryList_->addItem(resText(1758));
    categoryList_->addItems(categories);
    sizeLabels();
}

void frmDB::sizeLabels()
{
    // Labels 0 to 3 take the width of the widest of their captions and end
    // at one place: a caption wider than its label would lose its start.
    int w = 0;
    for (int t = 0; t < 4; ++t)
        w = std::max(w, labels_[size_t(t)]->fontMetrics().horizontalAdvance(labels_[size_t(t)]->text()));
    w += twipsToPixels(140);
    for (int t = 0; t < 4; ++t)
        labels_[size_t(t)]->setFixedWidth(w);
    labels_[4]->setFixedWidth(labels_[4]->fontMetrics().horizontalAdvance(labels_[4]->text()) + twipsToPixels(60));
}

int frmDB::currentTab() const { return tabs_ ? tabs_->currentIndex() : 0; }

void frmDB::setCurrentTab(int tab)
{
    if (tab >= 0 && tab < tabCount)
        tabs_->setCurrentIndex(tab);
}

void frmDB::fillWindow()
{
    const bool wasBusy = gridBusy_;
    gridBusy_ = true;
    for (QTableView* g : grids_)
        g->setUpdatesEnabled(false);
    countries_ = CountryTable(readCountryFile(countryFilePath()));
    countryList_->clear();
    QStringList names;
    for (int i = 0; i < int(countries_.records.size()); ++i)
        names << countries_.displayName(i, english());
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return DbGridProxy::textLess(a, b); });
    countryList_->addItem(resText(1779));
    countryList_->addItems(names);
    countryList_->setCurrentIndex(0);
    for (TabState& s : tabStates_)
        s = TabState{false, resText(1785)};
    gridBusy_ = wasBusy;
    for (int t = 1; t <= 3; ++t)
        listRouteFiles(t);
    models_[0]->setHeader(resText(portDatabaseMode != 0 ? 1801 : 1800));
    fillPlaceGrid(QString(), true);
    makeFirstVisibleCurrent(0);
    models_[4]->setHeader(resText(1837) + QString(120, u' '));
    models_[4]->clearRows();
    countryList_->setCurrentIndex(0);
    filterChoice_[0] = 0;
    categoryList_->setCurrentIndex(0);
    filterChoice_[4] = 0;
    for (int t = 0; t < tabCount; ++t) {
        sizeColumns(t);
        grids_[size_t(t)]->setUpdatesEnabled(true);
    }
    setCurrentTab(0);
    bRef();
    if (placeDatabaseHooks().DBViewP)
        placeDatabaseHooks().DBViewP(0, QString(), 0, 0, QString(), false);
}

void frmDB::sizeColumns(int tab)
{
    QTableView* g = grids_[size_t(tab)];
    const QFontMetrics fm(g->horizontalHeader()->font());
    const auto& cols = models_[size_t(tab)]->columns();
    for (int c = 0; c < int(cols.size()); ++c) {
        const GridColumn& col = cols[size_t(c)];
        const QString text = col.title + QString(std::max<qsizetype>(0, col.widthChars - col.title.size()), u' ');
        // Wide enough for the header and for every entry's text whole.
        const int width = fm.horizontalAdvance(text) + 8;
        g->setColumnWidth(c, col.shown ? std::max(width, columnTextsWidth(g, c, 0, g->model()->rowCount() - 1)) : 0);
        g->setColumnHidden(c, !col.shown);
    }
}

void frmDB::listRouteFiles(int tab)
{
    DbGridModel* m = models_[size_t(tab)];
    m->setHeader(resText(tab == 1 ? 1788 : tab == 2 ? 1789 : 1790));
    if (tab == 3)
        m->setColumnShown(1, false);
    std::vector<GridRow> rows;
    for (RouteFileRow& r : crv::listRouteFiles(tab, routeFolder(tab))) {
        GridRow g;
        g.cells << r.title << r.type << r.description << r.positions << r.path << r.date;
        rows.push_back(std::move(g));
    }
    m->setRows(std::move(rows));
    sizeColumns(tab);
    sortAscending(tab);
    makeFirstVisibleCurrent(tab);
    nameIndex(tab);
}

void frmDB::fillPlaceGrid(const QString& country, bool rebuild)
{
    const bool wasBusy = gridBusy_;
    gridBusy_ = true;
    DbGridModel* m = models_[0];
    if (rebuild) {
        PlaceGridOptions o;
        o.english = english();
        o.portDatabase = portDatabaseMode != 0;
        o.withList = unitSettings.dbListOption != 0;
        m->setRows(placeGridRows(countries_, o));
    } else if (!country.isEmpty()) {
        const int i = countries_.getSelectedCountryIndex(countryList_->currentText(), english());
        m->setHiddenFlags(countryFilterFlags(m->rows(), countries_, i, english()));
    } else {
        m->setHiddenFlags(std::vector<bool>(m->rows().size(), false));
    }
    sortAscending(0);
    nameIndex(0);  // built now, so that no keystroke waits for it
    gridBusy_ = wasBusy;
}

void frmDB::sortAscending(int tab)
{
    proxies_[size_t(tab)]->sort(0, Qt::AscendingOrder);
}

void frmDB::DBneu(int mitSprache)
{
    // Each list's entry: row data on the places and names, the path on the
    // route lists (row numbers would point at other entries after a refill).
    std::array<int32_t, tabCount> keys{};
    std::array<QString, tabCount> paths;
    std::array<bool, tabCount> had{};
    for (int t = 0; t < tabCount; ++t) {
        const int r = currentSourceRow(t);
        had[size_t(t)] = r >= 0;
        if (r >= 0) {
            keys[size_t(t)] = models_[size_t(t)]->rowDataAt(r);
            paths[size_t(t)] = models_[size_t(t)]->cell(r, 4);
        }
    }
    const int tab = currentTab();
    if (mitSprache != 0) {
        setCaptions();
        fillWindow();
        // Every list starts again on its first row; a search box that kept
        // the last search would name another entry than the one the insert
        // and change commands take.
        const bool wasBusy = gridBusy_;
        gridBusy_ = true;
        for (QLineEdit* box : boxes_)
            box->clear();
        gridBusy_ = wasBusy;
        return;
    }
    fillWindow();
    for (int t = 0; t < tabCount; ++t) {
        if (!had[size_t(t)])
            continue;
        DbGridModel* m = models_[size_t(t)];
        int row = -1;
        for (int r = 0; r < m->rowCount() && row < 0; ++r)
            if (t >= 1 && t <= 3 ? m->cell(r, 4) == paths[size_t(t)] : m->rowDataAt(r) == keys[size_t(t)])
                row = r;
        if (row >= 0)
            setCurrentSourceRow(t, row);
    }
    setCurrentTab(tab);
}

void frmDB::tabSwitched(int left, int now)
{
    if (left >= 0 && left < tabCount) {
        tabStates_[size_t(left)] = TabState{buttons_[7]->isEnabled(), windowTitle()};
        boxes_[size_t(left)]->setPalette(QPalette());
    }
    buttons_[7]->setEnabled(tabStates_[size_t(now)].abortSearchEnabled);
    setWindowTitle(tabStates_[size_t(now)].caption);
    bRef();
    searchMode_ = false;
    boxes_[size_t(now)]->setPalette(QPalette());
    currentRowChanged(now);
    if (isVisible())
        boxes_[size_t(now)]->setFocus();
    placeButtonsForTab(now);
    const bool hasRow = currentSourceRow(now) >= 0;
    buttons_[3]->setEnabled(hasRow && (calcRunning == 0 || now < 1 || now > 3));
    buttons_[4]->setEnabled(hasRow);
    if (now == 3)
        setWindowTitle(resText(1785) + QStringLiteral(" [") + routeFolder(3) + u']');
}

void frmDB::placeButtonsForTab(int tab)
{
    const bool routes = tab >= 1 && tab <= 3;
    buttons_[3]->setVisible(true);
    buttons_[4]->setVisible(tab == 0);
    buttons_[8]->setVisible(tab != 4);
    fitCaption(buttons_[3], resText(routes ? 1715 : 1711));
    buttons_[3]->setToolTip(resText(routes ? 1716 : 1712));
}

void frmDB::bRef()
{
    // A route list opened for editing replaces the trip: not under a route
    // calculation on it.
    const int tab = currentTab();
    if (tab >= 1 && tab <= 3)
        buttons_[3]->setEnabled(calcRunning == 0 && currentSourceRow(tab) >= 0);
    // Nothing goes into the trip without one, nor under a route calculation
    // on it (its legs are counted by the trip's rows).
    if ((!mapInsertMode && tripHeader.count == -1) || calcRunning != 0) {
        buttons_[0]->setEnabled(false);
        buttons_[1]->setEnabled(false);
        return;
    }
    buttons_[1]->setEnabled(tab >= 1 && tab <= 3);
    buttons_[0]->setEnabled(true);
}

void frmDB::setRow(int32_t dataP, int sstTab, bool showTab, bool editItem)
{
    if (sstTab < 0 || sstTab >= tabCount)
        return;
    setCurrentTab(sstTab);
    // A place of the fixed list is in the places grid only with the list
    // option on. The window shown, or a change asked for (the info window's
    // edit button, also while this window is closed), switches it on.
    if (dataP < 0 && (isVisible() || editItem) && unitSettings.dbListOption == 0 && showTab) {
        unitSettings.dbListOption = -1;
        fillPlaceGrid(QString(), true);
    }
    const int row = models_[size_t(sstTab)]->findRowData(dataP);
    // A change asked for on a place that the country list or a search
    // filter hides: every place is shown again, so that its row can be made
    // current and changed.
    if (editItem && sstTab == 0 && row >= 0 && models_[0]->isHidden(row))
        showAllPlaces();
    if (row >= 0 && !models_[size_t(sstTab)]->isHidden(row))
        setCurrentSourceRow(sstTab, row, true);
    const int current = currentSourceRow(sstTab);
    if (current >= 0) {
        // The entry's name goes into the search box without a type-ahead,
        // which could land on another entry of the same name.
        const bool wasBusy = gridBusy_;
        gridBusy_ = true;
        boxes_[size_t(sstTab)]->setText(models_[size_t(sstTab)]->cell(current, 0).trimmed());
        gridBusy_ = wasBusy;
    }
    if (isVisible())
        boxes_[size_t(sstTab)]->setFocus();
    // The change starts only on the entry asked for (a filter may hide its
    // row, leaving another one current).
    if (editItem && currentRowData(sstTab) == dataP)
        cmdEinfClick(3);
}

void frmDB::showAllPlaces()
{
    // As the choice of " Alle Länder" and the end of a search do.
    countryList_->setCurrentIndex(0);
    filterChoice_[0] = 0;
    fillPlaceGrid(QString(), false);
    nextSortDescending_ = true;
    if (currentTab() == 0) {
        searchMode_ = false;
        boxes_[0]->setPalette(QPalette());
        buttons_[7]->setEnabled(false);
        setWindowTitle(resText(1785));
    } else {
        tabStates_[0] = TabState{false, resText(1785)};
    }
}

void frmDB::showCityList()
{
    setCurrentTab(0);
    boxes_[0]->setFocus();
}

void frmDB::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    bRef();
    if (isVisible())
        boxes_[size_t(currentTab())]->setFocus();
}

void frmDB::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    bRef();
}

void frmDB::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (destroying_ || event->spontaneous())
        return;
    // Closing empties the names list; its change button goes off with it.
    emptyGeoNames();
}

void frmDB::emptyGeoNames()
{
    models_[4]->clearRows();
    if (currentTab() == 4) {
        buttons_[3]->setEnabled(false);
        buttons_[4]->setEnabled(false);
        setWindowTitle(resText(1785));
    } else {
        tabStates_[4].caption = resText(1785);
    }
}

}  // namespace crv
