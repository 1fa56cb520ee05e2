// The trip manager's table view with its number header and frozen Name
// column.
#include "tripmanager/ui/trip_grid_view.h"

#include "core/ui/whole_section_scroll.h"
#include "tripmanager/trip_grid_model.h"
#include "tripmanager/trip_header_lines.h"

#include <algorithm>
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

namespace crv {

namespace {
constexpr int nameColumn = int(TripGridColumn::Name);

// Whether a text drawn in `drawn` stands wholly in the part of the view
// that shows it: a section or cell the view shows only in part at its
// right or lower edge shows its text whole or not at all.
bool wholeInView(const QRect& drawn, const QRect& shown) { return shown.contains(drawn); }

}  // namespace

// ------------------------------------------------------------ row header

RowNumberHeader::RowNumberHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
}

void RowNumberHeader::setMarkerRow(int row)
{
    if (row == markerRow_)
        return;
    markerRow_ = row;
    viewport()->update();
}

void RowNumberHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (logicalIndex != markerRow_ || !rect.isValid()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    painter->save();
    painter->setPen(palette().color(QPalette::Dark));
    painter->setBrush(QColor(255, 0, 0));
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->setPen(Qt::white);
    painter->drawText(rect, Qt::AlignCenter, model()->headerData(logicalIndex, Qt::Vertical).toString());
    painter->restore();
}

// ------------------------------------------------------------ column headers

ColumnHeader::ColumnHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setMinimumSectionSize(0);
}

QRect ColumnHeader::textRoom(int logicalIndex) const
{
    return QRect(0, 0, sectionSize(logicalIndex), height()).adjusted(2, 1, -2, -1);
}

QFont ColumnHeader::sectionFont(int) const { return font(); }

QStringList ColumnHeader::sectionLines(int logicalIndex) const
{
    if (!model())
        return {};
    return tripHeaderLines(QFontMetricsF(font()), model()->headerData(logicalIndex, Qt::Horizontal).toString(),
                           textRoom(logicalIndex).width());
}

void ColumnHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid() || !model())
        return;
    drawCell(painter, rect, logicalIndex, model()->headerData(logicalIndex, Qt::Horizontal).toString(), this);
}

void ColumnHeader::drawCell(QPainter* painter, const QRect& rect, int logicalIndex, const QString& text,
                            const QWidget* on) const
{
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.position = QStyleOptionHeader::Middle;
    painter->save();
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, on);
    painter->setPen(palette().color(QPalette::ButtonText));
    // The header's own font, the text broken at its blanks and hyphens;
    // a piece wider than its column (which the trip manager widens to hold
    // it) starts at the left, so that its start stays readable.
    const QRect room = rect.adjusted(2, 1, -2, -1);
    const QFontMetricsF fm(font());
    const QStringList lines = tripHeaderLines(fm, text, room.width());
    double widest = 0;
    for (const QString& l : lines)
        widest = std::max(widest, fm.horizontalAdvance(l));
    const int alignment = widest > room.width() ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    const QString shown = lines.join(QLatin1Char('\n'));
    painter->setFont(font());
    const QRect drawn = QFontMetrics(font()).boundingRect(room, alignment, shown);
    // A section the header shows only in part, at its right edge, shows
    // its text whole or not at all.
    const QRect view = on == this ? viewport()->rect() : on->rect();
    if (view.contains(rect) || wholeInView(drawn, view))
        painter->drawText(room, alignment, shown);
    painter->restore();
}

// ------------------------------------------------------------ cells

void TripCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = Qt::ElideNone;
    if (withoutText_)
        option->text.clear();
    const QVariant f = index.data(Qt::FontRole);
    if (!f.isValid())
        return;
    option->font = tripCellFont(option->widget ? option->widget->font() : option->font, f);
}

void TripCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const QRect shown = view ? view->viewport()->rect() : option.rect;
    if (!shown.contains(option.rect)) {
        // Where the text stands in the cell, as the style places it.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, option.widget);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
        const QFontMetrics fm(opt.font);
        const QRect drawn = fm.boundingRect(room.adjusted(margin, 0, -margin, 0), int(opt.displayAlignment), opt.text);
        // Judged by its letters, not by the room of its lines above and
        // below them: a row the last scroll step leaves cut by a pixel or
        // two at the top keeps its texts.
        const QStringList lines = opt.text.split(QLatin1Char('\n'));
        QRect letters = drawn;
        const int baseline = drawn.top() + fm.ascent();
        letters.setTop(baseline + fm.tightBoundingRect(lines.first()).top());
        letters.setBottom(baseline + int(lines.size() - 1) * fm.lineSpacing() + fm.tightBoundingRect(lines.last()).bottom());
        // A text wider than its own cell, or than the whole view, is cut at
        // an edge wherever the cell stands: it keeps its start rather than
        // showing nothing.
        const bool cutInItsCell = letters.width() > std::min(room.width() - 2 * margin, shown.width());
        const bool rowWhole = letters.top() >= shown.top() && letters.bottom() <= shown.bottom();
        withoutText_ = !rowWhole || (!cutInItsCell && !wholeInView(letters, shown));
    }
    QStyledItemDelegate::paint(painter, option, index);
    withoutText_ = false;
}

// ------------------------------------------------------------ the view

TripGridView::TripGridView(TripGridModel* model, QWidget* parent)
    : QTableView(parent), model_(model), rowHeader_(new RowNumberHeader(this)), frozen_(new QTableView(this))
{
    // The grid's own small font, as the trip's tables have always had.
    QFont gridFont(QStringLiteral("Arial"));
    gridFont.setPointSizeF(8.25);
    setFont(gridFont);
    frozen_->setFont(gridFont);
    setHorizontalHeader(new ColumnHeader(this));
    frozen_->setHorizontalHeader(new ColumnHeader(frozen_));
    setVerticalHeader(rowHeader_);
    setModel(model);
    setItemDelegate(new TripCellDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // The corner above the numbers is the number column's header ("Nr."):
    // the table's own corner cell, drawn as the column headers are.
    corner_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (corner_)
        corner_->installEventFilter(this);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    wholeColumns_ = new WholeSectionScroll(horizontalScrollBar(), horizontalHeader(), [this] {
        return nameFrozen_ && !isColumnHidden(nameColumn) && columnWidth(nameColumn) > 0 ? nameColumn + 1 : -1;
    }, this);
    // The scroll bar keeps its room, also while every row is in view: the
    // window made as wide as its first four columns shows no sliver of the
    // next one there.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setColumnHidden(int(TripGridColumn::Number), true);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setTextElideMode(Qt::ElideNone);

    rowHeight_ = fontMetrics().height() + 4;
    rowHeader_->setMinimumSectionSize(0);
    rowHeader_->setSectionResizeMode(QHeaderView::Fixed);
    rowHeader_->setDefaultSectionSize(rowHeight_);
    rowHeader_->setDefaultAlignment(Qt::AlignCenter);

    // The frozen Name column: the same model and selection, only column 1.
    frozen_->setObjectName(QStringLiteral("frozenName"));
    frozen_->setModel(model);
    frozen_->setSelectionModel(selectionModel());
    frozen_->setItemDelegate(itemDelegate());
    frozen_->setSelectionMode(QAbstractItemView::NoSelection);
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setWordWrap(false);
    frozen_->verticalHeader()->hide();
    frozen_->verticalHeader()->setMinimumSectionSize(0);
    frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->verticalHeader()->setDefaultSectionSize(rowHeight_);
    frozen_->horizontalHeader()->setSectionsClickable(false);
    frozen_->horizontalHeader()->setHighlightSections(false);
    frozen_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setStyleSheet(QStringLiteral("QTableView#frozenName { border-right: 1px solid palette(dark); }"));
    for (int c = 0; c < model->columnCount(); ++c)
        frozen_->setColumnHidden(c, c != nameColumn);
    frozen_->viewport()->installEventFilter(parent ? parent : this);
    // The Name column stands over the cells and the header that scroll
    // beneath it: both were made after it and would otherwise lie on top.
    viewport()->stackUnder(frozen_);
    horizontalHeader()->stackUnder(frozen_);
    frozen_->show();

    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    // Rows inserted at the end can scroll the table before the Name column
    // has grown its own range, which then held the column at its old top:
    // it follows the table again once its range has grown.
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::rangeChanged, this,
            [this] { frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value()); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int px) {
        if (column == nameColumn) {
            frozen_->setColumnWidth(nameColumn, px);
            placeFrozen();
        }
        if (!applying_)
            emit columnResizedByUser(column, px);
    });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { applyAllRowHeights(); });
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this] {
        if (corner_)
            corner_->update();
    });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& a, const QModelIndex& b) { applyRowHeights(a.row(), b.row()); });
}

bool TripGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == corner_ && event->type() == QEvent::Paint) {
        QPainter painter(corner_);
        const int number = int(TripGridColumn::Number);
        static_cast<ColumnHeader*>(horizontalHeader())
            ->drawCell(&painter, corner_->rect(), number,
                       model_->headerData(number, Qt::Horizontal).toString().trimmed(), corner_);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void TripGridView::setColumnPixelWidth(int column, int px)
{
    applying_ = true;
    if (column == int(TripGridColumn::Number)) {
        rowHeader_->setFixedWidth(px);
        rowHeader_->setVisible(px > 0);
        updateGeometries();
    } else {
        setColumnWidth(column, px);
        if (column == nameColumn)
            frozen_->setColumnWidth(nameColumn, px);
    }
    applying_ = false;
    placeFrozen();
}

int TripGridView::columnPixelWidth(int column) const
{
    if (column == int(TripGridColumn::Number))
        return rowHeader_->isVisible() || rowHeader_->width() > 0 ? rowHeader_->width() : 0;
    return columnWidth(column);
}

void TripGridView::setHeaderLines(int lines)
{
    int h = rowHeight_ * std::max(1, lines) + 4;
    // A second line is as high as the texts broken into their columns need.
    if (lines > 1) {
        const auto* header = static_cast<const ColumnHeader*>(horizontalHeader());
        const QFontMetrics fm(header->font());
        for (int c = 1; c < model_->columnCount(); ++c) {
            if (isColumnHidden(c) || columnWidth(c) <= 4)
                continue;
            const int need = int(header->sectionLines(c).size()) * fm.lineSpacing() + 6;
            h = std::max(h, need);
        }
    }
    horizontalHeader()->setFixedHeight(h);
    frozen_->horizontalHeader()->setFixedHeight(h);
    placeFrozen();
}

int TripGridView::headerHeight() const { return horizontalHeader()->height(); }

void TripGridView::syncRowHeight(int row)
{
    const int lines = model_->rowLines(row + 1);
    const bool hidden = lines == 0 && model_->waypointCount() > 0;
    if (isRowHidden(row) != hidden) {
        setRowHidden(row, hidden);
        frozen_->setRowHidden(row, hidden);
    }
    const int h = rowHeight_ * std::max(1, lines);
    if (rowHeight(row) != h && !hidden) {
        setRowHeight(row, h);
        frozen_->setRowHeight(row, h);
    }
}

void TripGridView::applyRowHeights(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, model_->rowCount() - 1);
    for (int r = first; r <= last; ++r)
        syncRowHeight(r);
}

void TripGridView::applyAllRowHeights()
{
    const int rows = model_->rowCount();
    for (int r = 0; r < rows; ++r)
        if (model_->rowLines(r + 1) != 1 || isRowHidden(r) || rowHeight(r) != rowHeight_)
            syncRowHeight(r);
}

int TripGridView::topRow() const { return rowAt(0); }

bool TripGridView::rowIsVisible(int row) const
{
    if (row < 0 || row >= model_->rowCount() || isRowHidden(row))
        return false;
    const int y = rowViewportPosition(row);
    return y >= 0 && y + rowHeight(row) <= viewport()->height();
}

void TripGridView::placeFrozen()
{
    const int x = frameWidth() + (rowHeader_->isVisible() ? rowHeader_->width() : 0);
    // In a window narrower than the Name column it ends where the cells end,
    // leaving the scroll bar beside it in view.
    const int w = isColumnHidden(nameColumn) ? 0 : std::min(columnWidth(nameColumn), viewport()->width());
    frozen_->setVisible(nameFrozen_ && w > 0);
    frozen_->setGeometry(x, frameWidth(), w, viewport()->height() + horizontalHeader()->height());
}

void TripGridView::setNameFrozen(bool on)
{
    nameFrozen_ = on;
    updateGeometries();
}

void TripGridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeFrozen();
}

void TripGridView::updateGeometries()
{
    if (wholeColumns_)
        wholeColumns_->relayout([this] { QTableView::updateGeometries(); });
    else
        QTableView::updateGeometries();
    placeFrozen();
}

void TripGridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // A cell right of the Name column is not left beneath it.
    if (index.column() > nameColumn) {
        QTableView::scrollTo(index, hint);
        const int left = columnViewportPosition(index.column());
        const int frozenWidth = isColumnHidden(nameColumn) ? 0 : columnWidth(nameColumn);
        if (left < frozenWidth)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (frozenWidth - left));
        return;
    }
    // The Name column never scrolls sideways; only the row is brought in.
    const int h = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(h);
}

}  // namespace crv
