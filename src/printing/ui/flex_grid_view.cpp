#include "printing/ui/flex_grid_view.h"

#include "core/twips.h"
#include "core/ui/whole_section_scroll.h"
#include "printing/ui/flex_grid_fit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QHelpEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

namespace crv {

namespace {

// The columns kept in view at the left: the fixed ones, or as many as the
// grid asks to keep (FlexGrid::keptCols), never all of them.
int32_t frozenColsOf(const FlexGrid& g)
{
    const int32_t kept = std::max(g.fixedCols(), g.keptCols);
    return kept < g.cols() ? kept : g.fixedCols();
}

}  // namespace


namespace {

constexpr int flexResizeGrip = 3;   // pixels either side of a column edge

// The size most sections share: the default of the sections a model adds.
int commonSectionSize(const std::vector<int>& sizes, int fallback)
{
    std::unordered_map<int, int> counts;
    int best = fallback;
    int bestCount = 0;
    for (int s : sizes) {
        const int n = ++counts[s];
        if (n > bestCount) {
            bestCount = n;
            best = s;
        }
    }
    return best;
}

// The sum of the advances of the text's characters, each taken alone, for
// a text of Latin letters, figures and signs; infinite for any other.
qreal charAdvances(const QFontMetricsF& fm, const QString& text)
{
    qreal sum = 0;
    for (QChar c : text) {
        if (c.unicode() >= 0x250)
            return std::numeric_limits<qreal>::infinity();
        sum += fm.horizontalAdvance(c);
    }
    return sum;
}

}  // namespace

void FlexGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Cell texts keep their line breaks as CR LF; the view breaks at LF.
    if (option->text.contains(QLatin1Char('\r')))
        option->text.remove(QLatin1Char('\r'));
    option->backgroundBrush = Qt::NoBrush;
    if (!showSelection)
        option->state &= ~QStyle::State_Selected;
    option->state &= ~QStyle::State_HasFocus;
}

const QFont& FlexGridDelegate::completedFont(const QFont& cellFont, const QFont& viewFont) const
{
    if (!completedKept_ || !(completedFrom_ == cellFont) || !(completedBase_ == viewFont)
        || completedFrom_.resolveMask() != cellFont.resolveMask() || completedBase_.resolveMask() != viewFont.resolveMask()) {
        completedFrom_ = cellFont;
        completedBase_ = viewFont;
        completed_ = cellFont.resolve(viewFont);
        completedKept_ = true;
    }
    return completed_;
}

void FlexGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect r = option.rect;
    // A cell of a grid record is read from the record once; the roles would
    // look it up again for each of them and copy the palette for its colour.
    const auto* m = qobject_cast<const FlexGridModel*>(index.model());
    const GridCell* cell =
        m && m->grid().inside(index.row(), index.column()) ? &m->grid().cell(index.row(), index.column()) : nullptr;
    if (cell) {
        painter->fillRect(r, m->backColour(index.row(), index.column(), *cell));
    } else {
        const QVariant back = index.data(Qt::BackgroundRole);
        if (back.canConvert<QColor>())
            painter->fillRect(r, back.value<QColor>());
    }
    if (m) {
        for (const GridBar& b : m->grid().bars(index.row(), index.column())) {
            const int x0 = r.left() + int(b.start * r.width() + 0.5);
            const int x1 = r.left() + int(b.end * r.width() + 0.5);
            const int y0 = r.top() + int(b.top * r.height() + 0.5);
            if (x1 > x0 && r.bottom() >= y0)
                painter->fillRect(QRect(QPoint(x0, y0), QPoint(x1 - 1, r.bottom())), FlexGridModel::colour(b.color));
        }
    }
    // A cell without text that is not shown selected needs no more: most
    // cells of a calendar are such.
    const bool selected = showSelection && option.state.testFlag(QStyle::State_Selected);
    if (!selected && (cell ? cell->text.isEmpty() : index.data(Qt::DisplayRole).toString().isEmpty()))
        return;
    // The text sits close to the cell's edges, as in a plain grid, so that
    // it fits the widths the program gives its columns.
    QStyleOptionViewItem opt = option;
    QColor textColour;
    if (cell) {
        opt.text = cell->text;
        // Cell texts keep their line breaks as CR LF; the view breaks at LF.
        if (opt.text.contains(QLatin1Char('\r')))
            opt.text.remove(QLatin1Char('\r'));
        opt.font = completedFont(m->font(*cell), option.font);
        opt.displayAlignment = m->alignment(index.row(), index.column(), *cell);
        textColour = FlexGridModel::foreColour(*cell);
    } else {
        initStyleOption(&opt, index);
        textColour = opt.palette.color(QPalette::Text);
    }
    painter->save();
    if (selected) {
        painter->fillRect(r, opt.palette.brush(QPalette::Active, QPalette::Highlight));
        painter->setPen(opt.palette.color(QPalette::Active, QPalette::HighlightedText));
    } else {
        painter->setPen(textColour);
    }
    painter->setFont(opt.font);
    int flags = int(opt.displayAlignment);
    int pad = flexCellPadding;
    QRect clip = r;
    if (opt.features.testFlag(QStyleOptionViewItem::WrapText)) {
        flags |= Qt::TextWordWrap;
        const QFontMetricsF fm(opt.font);
        // A line about as wide as the cell stays one line and gives up
        // the padding it needs; breaking it would hide most of it. One a
        // shade wider than the cell keeps its start.
        if (!opt.text.contains(QLatin1Char('\n'))) {
            // Most texts are short figures well inside their cell: the sum of
            // their characters' own advances (kerning only narrows a line of
            // them) says so without laying the line out.
            const qreal room = r.width() - 2 * pad - 2;
            const qreal w = opt.text.size() <= 24 && charAdvances(fm, opt.text) <= room ? 0 : fm.horizontalAdvance(opt.text);
            if (w <= room) {
                flags &= ~Qt::TextWordWrap;   // one line, nothing to break
            } else if (w <= r.width() + flexCellPadding) {
                flags &= ~Qt::TextWordWrap;
                pad = std::max(0, int((r.width() - w) / 2));
                if (w > r.width())
                    flags = (flags & ~int(Qt::AlignHorizontal_Mask)) | Qt::AlignLeft;
            }
        }
        // Broken lines that do not all fit show the whole lines that do,
        // from the first.
        if (flags & Qt::TextWordWrap) {
            const QRect room = r.adjusted(pad, 0, -pad, 0);
            const int needed = painter->fontMetrics().boundingRect(room, flags, opt.text).height();
            const int line = std::max(1, int(std::ceil(fm.lineSpacing())));
            if (needed > r.height()) {
                const int shown = std::max(1, r.height() / line) * line;
                clip = QRect(r.left(), r.top() + std::max(0, (r.height() - shown) / 2), r.width(), std::min(shown, r.height()));
                flags = (flags & ~int(Qt::AlignVertical_Mask)) | Qt::AlignTop;
            }
        }
    }
    // A title over the scrolling columns (a week over days too narrow for
    // it) that its cell or block has no room for is left out whole, not
    // shown cut to slivers of its letters.
    if (m && !(flags & Qt::TextWordWrap) && index.row() < m->grid().fixedRows() &&
        index.column() >= m->grid().fixedCols() && !opt.text.contains(QLatin1Char('\n')) &&
        QFontMetricsF(opt.font).horizontalAdvance(opt.text) > r.width() - pad) {
        painter->restore();
        return;
    }
    const QRect textRoom(clip.left() + pad, clip.top(), clip.width() - 2 * pad, r.bottom() - clip.top() + 1);
    // A cell the view shows only in part at its right or lower edge shows
    // its text whole or not at all: never a figure cut in two.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) {
        const QRect port = view->viewport()->rect();
        if (r.right() > port.right() || r.bottom() > port.bottom()) {
            const QRect drawn = painter->boundingRect(textRoom, flags, opt.text).intersected(clip);
            if (drawn.right() > port.right() || drawn.bottom() > port.bottom()) {
                painter->restore();
                return;
            }
        }
    }
    painter->setClipRect(clip);
    painter->drawText(textRoom, flags, opt.text);
    painter->restore();
}

FlexGridView::FlexGridView(QWidget* parent) : QTableView(parent)
{
    delegate_ = new FlexGridDelegate(this);
    setItemDelegate(delegate_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setEditTriggers(NoEditTriggers);
    setCornerButtonEnabled(false);
    // Texts wider than their cell are cut at its edge, not shortened.
    setTextElideMode(Qt::ElideNone);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->installEventFilter(this);
    wholeColumns_ = new WholeSectionScroll(horizontalScrollBar(), horizontalHeader(), [this] {
        if (!frozen_[1] || !model_)
            return -1;
        const FlexGrid& g = model_->grid();
        return frozenCols_ > 0 && frozenCols_ < g.cols() ? frozenCols_ : -1;
    }, this);
    // Likewise the rows beneath frozen rows: a wheel notch, an arrow or a
    // page step stops where a row starts right under them, never halfway.
    wholeRows_ = new WholeSectionScroll(verticalScrollBar(), verticalHeader(), [this] {
        if (!frozen_[0] || !model_)
            return -1;
        const FlexGrid& g = model_->grid();
        return g.fixedRows() > 0 && g.fixedRows() < g.rows() ? g.fixedRows() : -1;
    }, this, [this](int row) { return size_t(row) >= rowInBlock_.size() || !rowInBlock_[size_t(row)]; });
    // The frozen parts follow the scrolling part, to the value it comes to
    // (a move to the next whole column sets it again while it is announced).
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (frozen_[0])
            frozen_[0]->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (frozen_[1])
            frozen_[1]->verticalScrollBar()->setValue(verticalScrollBar()->value());
    });
}

FlexGridView::~FlexGridView()
{
    // The frozen parts die with the scrolling part's children; they are
    // let go first so the filter never sees one half destroyed.
    for (auto* parts : {&frozen_, &parked_})
        for (QTableView*& v : *parts)
            if (QTableView* old = std::exchange(v, nullptr))
                old->viewport()->removeEventFilter(this);
    viewport()->removeEventFilter(this);
}

QTableView* FlexGridView::makeFrozenPart()
{
    auto* v = new QTableView(this);
    v->setModel(model_);
    // A reset of the model is laid out once every part took it: a part's
    // headers take the new number of sections in their own handler of the
    // reset, which would otherwise run after the layout (new sections of
    // the standard size, none hidden).
    disconnect(model_, &QAbstractItemModel::modelReset, this, &FlexGridView::applyLayout);
    connect(model_, &QAbstractItemModel::modelReset, this, &FlexGridView::applyLayout);
    v->setSelectionModel(selectionModel());
    v->setItemDelegate(delegate_);
    v->setFocusPolicy(Qt::NoFocus);
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->horizontalHeader()->setMinimumSectionSize(0);
    v->verticalHeader()->setMinimumSectionSize(0);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setHorizontalScrollMode(ScrollPerPixel);
    v->setVerticalScrollMode(ScrollPerPixel);
    v->setFrameStyle(QFrame::NoFrame);
    // Without frame, headers or scroll bars its viewport covers it whole:
    // the scrolling part leaves out the cells it covers when it paints.
    v->setAttribute(Qt::WA_OpaquePaintEvent);
    v->setAutoScroll(false);
    v->setEditTriggers(NoEditTriggers);
    v->setTextElideMode(Qt::ElideNone);
    v->setSelectionMode(selectionMode());
    v->setSelectionBehavior(selectionBehavior());
    v->setWordWrap(wordWrap());
    v->setShowGrid(showGrid());
    v->setFont(font());
    v->setMouseTracking(true);
    v->viewport()->setMouseTracking(true);
    v->viewport()->installEventFilter(this);
    v->show();
    return v;
}

void FlexGridView::setGridModel(FlexGridModel* model)
{
    for (auto* parts : {&frozen_, &parked_})
        for (QTableView*& v : *parts) {
            delete v;
            v = nullptr;
        }
    model_ = model;
    setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &FlexGridView::applyLayout);
        applyLayout();
    }
}

void FlexGridView::setSelectionVisible(bool on)
{
    delegate_->showSelection = on;
    viewport()->update();
    for (QTableView* v : frozen_)
        if (v)
            v->viewport()->update();
}

int FlexGridView::standardRowHeightTwips() const
{
    // Both branches lvalues: a temporary in one would copy the model's grid.
    static const FlexGrid noGrid;
    const FlexGrid& g = model_ ? model_->grid() : noGrid;
    QFont f(g.fontName);
    f.setPointSizeF(g.fontPointSize > 0 ? g.fontPointSize : 9);
    return pixelsToTwips(QFontMetrics(f).height() + 4);
}

FlexGridView::SectionSizes FlexGridView::sectionSizes() const
{
    const FlexGrid& g = model_->grid();
    SectionSizes s;
    s.widths.resize(size_t(g.cols()));
    const int defaultWidth = twipsToPixels(defaultColWidthTwips);
    for (int c = 0; c < g.cols(); ++c)
        s.widths[size_t(c)] = g.colWidth(c) > 0 ? twipsToPixels(g.colWidth(c)) : defaultWidth;
    s.commonWidth = commonSectionSize(s.widths, defaultWidth);
    s.heights.resize(size_t(g.rows()));
    const int defaultHeight = twipsToPixels(standardRowHeightTwips());
    for (int r = 0; r < g.rows(); ++r)
        s.heights[size_t(r)] = g.rowHeight(r) > 0 ? twipsToPixels(g.rowHeight(r)) : defaultHeight;
    s.commonHeight = commonSectionSize(s.heights, defaultHeight);
    return s;
}

void FlexGridView::applySectionSizes(QTableView* v, const SectionSizes& sizes, int rowEnd)
{
    // A header keeps its sections' sizes through a model reset, and a
    // hidden section keeps the size it had before it was hidden: a grid
    // shown after another would stand in the widths and heights of that
    // one. So every section is looked at, shown first where it is to show
    // (a hidden section only remembers a size given to it), then given its
    // own size where it has another, then hidden where it is to hide.
    const FlexGrid& g = model_->grid();
    QHeaderView* across = v->horizontalHeader();
    across->setDefaultSectionSize(sizes.commonWidth);
    for (int c = 0; c < g.cols(); ++c) {
        const bool hidden = g.colHidden(c);
        if (!hidden && v->isColumnHidden(c))
            v->setColumnHidden(c, false);
        if (!hidden && across->sectionSize(c) != sizes.widths[size_t(c)])
            v->setColumnWidth(c, sizes.widths[size_t(c)]);
        if (hidden && !v->isColumnHidden(c))
            v->setColumnHidden(c, true);
    }
    QHeaderView* down = v->verticalHeader();
    // The new default size goes to every section that is not hidden.
    down->setDefaultSectionSize(sizes.commonHeight);
    rowEnd = std::min(rowEnd, g.rows());
    if (down->hiddenSectionCount() == 0 && !g.anyRowHidden()) {
        // Nothing to show or hide: only the rows of another size are looked at.
        for (int r = 0; r < rowEnd; ++r)
            if (sizes.heights[size_t(r)] != sizes.commonHeight)
                v->setRowHeight(r, sizes.heights[size_t(r)]);
        return;
    }
    for (int r = 0; r < rowEnd; ++r) {
        const bool hidden = g.rowHidden(r);
        if (!hidden && v->isRowHidden(r))
            v->setRowHidden(r, false);
        if (!hidden && down->sectionSize(r) != sizes.heights[size_t(r)])
            v->setRowHeight(r, sizes.heights[size_t(r)]);
        if (hidden && !v->isRowHidden(r))
            v->setRowHidden(r, true);
    }
}

bool FlexGridView::spanShownIn(const GridSpan& s, int which) const
{
    // A frozen part shows only its own cells; a block that reaches into it
    // is set there as well. The scrolling part leaves out the blocks that
    // lie wholly under a frozen part: they never show there.
    const FlexGrid& g = model_->grid();
    switch (which) {
    case 0: return s.row < g.fixedRows();
    case 1: return s.col < frozenCols_;
    case 2: return s.row < g.fixedRows() && s.col < frozenCols_;
    default:
        return !((frozen_[0] && s.row + s.rowSpan <= g.fixedRows())
                 || (frozen_[1] && s.col + s.colSpan <= frozenCols_));
    }
}

namespace {
// More blocks than this in the fixed-column part are set as they come near the view.
constexpr size_t eagerSpans = 256;
// Rows beyond each end of the fixed-column part's view whose blocks are set as well.
constexpr int spanMarginRows = 100;
}  // namespace

void FlexGridView::noteRowBlocks()
{
    rowInBlock_.assign(model_ ? size_t(std::max(model_->grid().rows(), 0)) : 0, false);
    if (!model_)
        return;
    for (const GridSpan& s : model_->grid().spans())
        for (int32_t r = s.row + 1; r < s.row + s.rowSpan && size_t(r) < rowInBlock_.size(); ++r)
            if (r >= 0)
                rowInBlock_[size_t(r)] = true;
}

void FlexGridView::applySpansTo(QTableView* v, int which)
{
    if (v == this)
        noteRowBlocks();
    const FlexGrid& g = model_->grid();
    v->clearSpans();
    if (which == 1) {
        pendingSpans_.clear();
        for (const GridSpan& s : g.spans())
            if (spanShownIn(s, which))
                pendingSpans_.push_back(s);
        if (pendingSpans_.size() <= eagerSpans) {
            for (const GridSpan& s : pendingSpans_)
                v->setSpan(s.row, s.col, s.rowSpan, s.colSpan);
            pendingSpans_.clear();
            pendingSet_.clear();
            return;
        }
        // Builders add their blocks from the top down: mostly in order already.
        const auto byRow = [](const GridSpan& a, const GridSpan& b) { return a.row < b.row; };
        if (!std::is_sorted(pendingSpans_.begin(), pendingSpans_.end(), byRow))
            std::stable_sort(pendingSpans_.begin(), pendingSpans_.end(), byRow);
        pendingSet_.assign(pendingSpans_.size(), 0);
        pendingMaxRows_ = 1;
        for (const GridSpan& s : pendingSpans_)
            pendingMaxRows_ = std::max(pendingMaxRows_, s.rowSpan);
        applyPendingSpans();
        return;
    }
    for (const GridSpan& s : g.spans())
        if (spanShownIn(s, which))
            v->setSpan(s.row, s.col, s.rowSpan, s.colSpan);
}

void FlexGridView::applyPendingSpans()
{
    QTableView* v = frozen_[1];
    if (!v || pendingSpans_.empty() || !model_)
        return;
    const int rows = model_->grid().rows();
    const int top = std::max(0, v->rowAt(0));
    const int height = v->viewport()->height();
    // Past the last row the view shows all to the end; before it is laid
    // out, only its top.
    const int bottom = height > 0 ? v->rowAt(height - 1) : -1;
    const int seen = bottom >= 0 ? bottom : (height > 0 && v->rowAt(0) >= 0 ? rows - 1 : top);
    const int first = std::max(0, top - spanMarginRows);
    const int last = std::min(rows - 1, seen + spanMarginRows);
    auto it = std::lower_bound(pendingSpans_.begin(), pendingSpans_.end(), first - pendingMaxRows_ + 1,
                               [](const GridSpan& s, int row) { return s.row < row; });
    for (; it != pendingSpans_.end() && it->row <= last; ++it) {
        char& set = pendingSet_[size_t(it - pendingSpans_.begin())];
        if (set || it->row + it->rowSpan - 1 < first)
            continue;
        v->setSpan(it->row, it->col, it->rowSpan, it->colSpan);
        set = 1;
    }
}

void FlexGridView::applyLayout()
{
    if (!model_)
        return;
    applying_ = true;
    const FlexGrid& g = model_->grid();
    QFont f(g.fontName);
    f.setPointSizeF(g.fontPointSize > 0 ? g.fontPointSize : 9);
    setFont(f);
    setWordWrap(g.wordWrap);
    const bool wantParts[3] = {g.fixedRows() > 0, frozenColsOf(g) > 0, g.fixedRows() > 0 && frozenColsOf(g) > 0};
    for (int i = 0; i < 3; ++i) {
        if (wantParts[i] && !frozen_[size_t(i)]) {
            if (QTableView* kept = std::exchange(parked_[size_t(i)], nullptr)) {
                frozen_[size_t(i)] = kept;
                kept->show();
            } else {
                frozen_[size_t(i)] = makeFrozenPart();
                // The fixed rows show the columns at the scrolling part's
                // value, also where it reaches past the last column.
                if (i == 0)
                    wholeColumns_->keepRangeOf(frozen_[0]->horizontalScrollBar());
                // The fixed columns show the rows at its value likewise.
                if (i == 1)
                    wholeRows_->keepRangeOf(frozen_[1]->verticalScrollBar());
            }
        } else if (!wantParts[i] && frozen_[size_t(i)]) {
            // Out of the list before it hides: nothing looks at a part
            // that shows no cells.
            QTableView* old = std::exchange(frozen_[size_t(i)], nullptr);
            old->hide();
            old->clearSpans();
            if (i == 1) {
                pendingSpans_.clear();
                pendingSet_.clear();
            }
            parked_[size_t(i)] = old;
        }
    }
    if (frozen_[1])
        connect(frozen_[1]->verticalScrollBar(), &QScrollBar::valueChanged, this, &FlexGridView::applyPendingSpans,
                Qt::UniqueConnection);
    const SectionSizes sizes = sectionSizes();
    applySectionSizes(this, sizes, g.rows());
    frozenCols_ = g.fixedCols();
    decideFrozenCols();
    applySpansTo(this, -1);
    for (int i = 0; i < 3; ++i)
        if (QTableView* v = frozen_[size_t(i)]) {
            v->setFont(f);
            v->setWordWrap(g.wordWrap);
            // The fixed rows' part and the corner never scroll down: the
            // rows below the fixed rows never show there.
            applySectionSizes(v, sizes, i == 1 ? g.rows() : g.fixedRows());
            applySpansTo(v, i);
        }
    // The corner lies over both other parts, and all three over the
    // scrolling part.
    if (frozen_[0])
        frozen_[0]->raise();
    if (frozen_[1])
        frozen_[1]->raise();
    if (frozen_[2])
        frozen_[2]->raise();
    applying_ = false;
    placeFrozenParts();
    if (g.rows() > 0 && g.cols() > 0)
        setCurrentIndex(model_->index(g.currentRow, g.currentCol));
}

void FlexGridView::applyColumnWidths()
{
    if (!model_)
        return;
    const FlexGrid& g = model_->grid();
    const int defaultWidth = twipsToPixels(defaultColWidthTwips);
    for (QTableView* v : {static_cast<QTableView*>(this), frozen_[0], frozen_[1], frozen_[2]}) {
        if (!v)
            continue;
        for (int c = 0; c < g.cols(); ++c) {
            v->setColumnWidth(c, g.colWidth(c) > 0 ? twipsToPixels(g.colWidth(c)) : defaultWidth);
            v->setColumnHidden(c, g.colHidden(c));
        }
    }
    if (!applying_ && decideFrozenCols())
        applySpansAgain();
    placeFrozenParts();
}

bool FlexGridView::decideFrozenCols()
{
    if (!model_)
        return false;
    const FlexGrid& g = model_->grid();
    int32_t n = g.fixedCols();
    const int32_t kept = frozenColsOf(g);
    if (kept > n) {
        // The columns beyond the fixed ones stay in view only while the
        // scrolling room beside them holds the widest column or heading
        // block of the scrolling columns twice over: a narrow window gives
        // its room to the figures.
        const auto width = [this](int32_t from, int32_t to) {
            int w = 0;
            for (int32_t c = from; c <= to; ++c)
                if (!isColumnHidden(c))
                    w += columnWidth(c);
            return w;
        };
        int widest = 0;
        for (int32_t c = kept; c < g.cols(); ++c)
            widest = std::max(widest, width(c, c));
        for (const GridSpan& sp : g.spans())
            if (sp.row < g.fixedRows() && sp.col >= kept)
                widest = std::max(widest, width(sp.col, sp.col + sp.colSpan - 1));
        if (viewport()->width() - width(0, kept - 1) >= 2 * widest)
            n = kept;
    }
    const bool changed = n != frozenCols_;
    frozenCols_ = n;
    return changed;
}

void FlexGridView::applySpansAgain()
{
    applySpansTo(this, -1);
    for (int i = 0; i < 3; ++i)
        if (QTableView* v = frozen_[size_t(i)])
            applySpansTo(v, i);
}

void FlexGridView::applyRowHeight(int row)
{
    if (!model_ || row < 0 || row >= model_->grid().rows())
        return;
    const int twips = model_->grid().rowHeight(row);
    const int height = twipsToPixels(twips > 0 ? twips : standardRowHeightTwips());
    for (QTableView* v : {static_cast<QTableView*>(this), frozen_[0], frozen_[1], frozen_[2]})
        if (v)
            v->setRowHeight(row, height);
    placeFrozenParts();
}

void FlexGridView::applySpans()
{
    if (!model_)
        return;
    applySpansTo(this, -1);
    for (int i = 0; i < 3; ++i)
        if (frozen_[size_t(i)])
            applySpansTo(frozen_[size_t(i)], i);
}

void FlexGridView::setRowSpansShown(int row, bool shown)
{
    if (!model_)
        return;
    const FlexGrid& g = model_->grid();
    // A block set here by hand is no longer waiting for its rows to show.
    for (size_t i = 0; i < pendingSpans_.size(); ++i)
        if (pendingSpans_[i].contains(row, pendingSpans_[i].col))
            pendingSet_[i] = 1;
    for (const GridSpan& s : g.spans()) {
        if (!s.contains(row, s.col))
            continue;
        const int rows = shown ? s.rowSpan : 1;
        const int cols = shown ? s.colSpan : 1;
        for (int i = -1; i < 3; ++i) {
            QTableView* v = i < 0 ? static_cast<QTableView*>(this) : frozen_[size_t(i)];
            if (!v || !spanShownIn(s, i))
                continue;
            v->setSpan(s.row, s.col, rows, cols);
        }
    }
}

QTableView* FlexGridView::frozenPart(int which) const
{
    return (which >= 0 && which < 3) ? frozen_[size_t(which)] : nullptr;
}

int FlexGridView::fixedHeight() const
{
    if (!model_)
        return 0;
    int h = 0;
    for (int r = 0; r < model_->grid().fixedRows(); ++r)
        if (!isRowHidden(r))
            h += rowHeight(r);
    return h;
}

int FlexGridView::fixedWidth() const
{
    if (!model_)
        return 0;
    int w = 0;
    for (int c = 0; c < frozenCols_; ++c)
        if (!isColumnHidden(c))
            w += columnWidth(c);
    return w;
}

void FlexGridView::placeFrozenParts()
{
    if (applying_)
        return;
    const QRect vp = viewport()->geometry();
    const int h = std::min(fixedHeight(), vp.height());
    const int w = std::min(fixedWidth(), vp.width());
    if (frozen_[0]) {
        frozen_[0]->setGeometry(vp.left(), vp.top(), vp.width(), h);
        frozen_[0]->verticalScrollBar()->setValue(0);
        frozen_[0]->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    }
    if (frozen_[1]) {
        frozen_[1]->setGeometry(vp.left(), vp.top(), w, vp.height());
        frozen_[1]->horizontalScrollBar()->setValue(0);
        frozen_[1]->verticalScrollBar()->setValue(verticalScrollBar()->value());
    }
    if (frozen_[2]) {
        frozen_[2]->setGeometry(vp.left(), vp.top(), w, h);
        frozen_[2]->horizontalScrollBar()->setValue(0);
        frozen_[2]->verticalScrollBar()->setValue(0);
    }
    applyPendingSpans();
}

void FlexGridView::updateGeometries()
{
    if (wholeColumns_ && wholeRows_)
        wholeColumns_->relayout([this] { wholeRows_->relayout([this] { QTableView::updateGeometries(); }); });
    else
        QTableView::updateGeometries();
    placeFrozenParts();
}

void FlexGridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    if (!applying_ && decideFrozenCols())
        applySpansAgain();
    placeFrozenParts();
}

int FlexGridView::columnWidthTwips(int col) const
{
    if (col < 0 || !model_ || col >= model_->grid().cols() || isColumnHidden(col))
        return 0;
    // The record's width while the column still shows it (no rounding
    // through pixels), else the width the column has now.
    const int px = columnWidth(col);
    const int recorded = model_->grid().colWidth(col) > 0 ? model_->grid().colWidth(col) : defaultColWidthTwips;
    return twipsToPixels(recorded) == px ? recorded : pixelsToTwips(px);
}

int FlexGridView::rowHeightTwips(int row) const
{
    if (row < 0 || !model_ || row >= model_->grid().rows() || isRowHidden(row))
        return 0;
    return pixelsToTwips(rowHeight(row));
}

QTableView* FlexGridView::partOfViewport(QObject* watched) const
{
    if (watched == viewport())
        return const_cast<FlexGridView*>(this);
    for (QTableView* v : frozen_)
        if (v && watched == v->viewport())
            return v;
    return nullptr;
}

QPair<int, int> FlexGridView::cellAtPoint(const QPoint& pos) const
{
    // The frozen parts lie over the scrolling part: the corner first.
    for (int i : {2, 0, 1}) {
        QTableView* v = frozen_[size_t(i)];
        if (!v || !v->isVisible() || !v->geometry().contains(pos))
            continue;
        const QPoint p = v->viewport()->mapFrom(this, pos);
        const QModelIndex idx = v->indexAt(p);
        return idx.isValid() ? qMakePair(idx.row(), idx.column()) : qMakePair(-1, -1);
    }
    const QPoint p = viewport()->mapFrom(this, pos);
    if (!viewport()->rect().contains(p))
        return {-1, -1};
    const QModelIndex idx = indexAt(p);
    return idx.isValid() ? qMakePair(idx.row(), idx.column()) : qMakePair(-1, -1);
}

QRect FlexGridView::cellRect(int row, int col) const
{
    if (!model_ || !model_->grid().inside(row, col))
        return {};
    const FlexGrid& g = model_->grid();
    const bool inRows = row < g.fixedRows();
    const bool inCols = col < frozenCols_;
    const QTableView* v = this;
    if (inRows && inCols && frozen_[2])
        v = frozen_[2];
    else if (inRows && frozen_[0])
        v = frozen_[0];
    else if (inCols && frozen_[1])
        v = frozen_[1];
    const QRect r = v->visualRect(model_->index(row, col));
    return QRect(v->viewport()->mapTo(const_cast<FlexGridView*>(this), r.topLeft()), r.size());
}

int FlexGridView::columnEdgeAt(const QTableView* part, const QPoint& p) const
{
    if (!model_)
        return -1;
    const int c = part->columnAt(p.x());
    if (c < 0)
        return -1;
    const int left = part->columnViewportPosition(c);
    const int right = left + part->columnWidth(c);
    if (std::abs(p.x() - right) <= flexResizeGrip)
        return c;
    if (std::abs(p.x() - left) <= flexResizeGrip) {
        // The edge on the left belongs to the nearest shown column before.
        for (int k = c - 1; k >= 0; --k)
            if (!part->isColumnHidden(k))
                return k;
    }
    return -1;
}

bool FlexGridView::inResizeRows(const QTableView* part, const QPoint& p) const
{
    const FlexGrid& g = model_->grid();
    if (g.fixedRows() == 0)
        return true;
    const int r = part->rowAt(p.y());
    return r >= 0 && r < g.fixedRows();
}

void FlexGridView::setColumnWidthEverywhere(int col, int px)
{
    setColumnWidth(col, px);
    for (QTableView* v : frozen_)
        if (v)
            v->setColumnWidth(col, px);
    placeFrozenParts();
}

bool FlexGridView::handleResizeMouse(QTableView* part, QEvent* event)
{
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint p = me->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseMove:
        if (dragCol_ >= 0) {
            const QPoint global = me->globalPosition().toPoint();
            setColumnWidthEverywhere(dragCol_, std::max(0, dragStartWidth_ + global.x() - dragStartX_));
            return true;
        }
        if (userResize_ && me->buttons() == Qt::NoButton && inResizeRows(part, p) && columnEdgeAt(part, p) >= 0)
            part->viewport()->setCursor(Qt::SplitHCursor);
        else
            part->viewport()->unsetCursor();
        return false;
    case QEvent::MouseButtonPress:
        if (me->button() == Qt::LeftButton && userResize_ && inResizeRows(part, p)) {
            const int c = columnEdgeAt(part, p);
            if (c >= 0) {
                dragCol_ = c;
                dragStartX_ = me->globalPosition().toPoint().x();
                dragStartWidth_ = columnWidth(c);
                return true;
            }
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (dragCol_ >= 0 && me->button() == Qt::LeftButton) {
            const int c = dragCol_;
            dragCol_ = -1;
            const int twips = pixelsToTwips(columnWidth(c));
            if (model_)
                model_->edit().setColWidth(c, twips);
            emit columnResized(c, twips);
            return true;
        }
        return false;
    case QEvent::MouseButtonDblClick:
        return dragCol_ >= 0 || (userResize_ && inResizeRows(part, p) && columnEdgeAt(part, p) >= 0);
    default:
        return false;
    }
}

bool FlexGridView::eventFilter(QObject* watched, QEvent* event)
{
    QTableView* part = partOfViewport(watched);
    if (!part || !model_)
        return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ToolTip:
        if (toolTipFor) {
            auto* he = static_cast<QHelpEvent*>(event);
            const QModelIndex i = part->indexAt(he->pos());
            const QString tip = i.isValid() ? toolTipFor(i.row(), i.column()) : QString();
            if (!tip.isEmpty()) {
                QToolTip::showText(he->globalPos(), tip, part->viewport());
                return true;
            }
        }
        break;
    case QEvent::Wheel:
        if (part != this) {
            QCoreApplication::sendEvent(verticalScrollBar(), event);
            return true;
        }
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint here = part->viewport()->mapTo(this, me->position().toPoint());
        if (event->type() == QEvent::MouseMove)
            emit pointerMoved(here, me->buttons());
        if (handleResizeMouse(part, event))
            return true;
        if (event->type() == QEvent::MouseButtonRelease)
            emit pointerReleased(here, me->button());
        if (event->type() == QEvent::MouseButtonDblClick && me->button() == Qt::LeftButton) {
            const QModelIndex i = part->indexAt(me->position().toPoint());
            if (i.isValid()) {
                selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
                emit cellDoubleClicked(i.row(), i.column());
            }
            return true;
        }
        if (part != this && event->type() == QEvent::MouseButtonPress)
            setFocus(Qt::MouseFocusReason);
        break;
    }
    default:
        break;
    }
    return QTableView::eventFilter(watched, event);
}

void FlexGridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || !model_) {
        QTableView::scrollTo(index, hint);
        return;
    }
    const FlexGrid& g = model_->grid();
    const QRect area = viewport()->rect().adjusted(fixedWidth(), fixedHeight(), 0, 0);
    const QRect r = visualRect(index);
    if (index.column() >= frozenCols_) {
        QScrollBar* h = horizontalScrollBar();
        if (r.left() < area.left())
            h->setValue(h->value() - (area.left() - r.left()));
        else if (r.right() > area.right())
            h->setValue(h->value() + std::min(r.right() - area.right(), r.left() - area.left()));
    }
    if (index.row() >= g.fixedRows()) {
        QScrollBar* v = verticalScrollBar();
        if (r.top() < area.top())
            v->setValue(v->value() - (area.top() - r.top()));
        else if (r.bottom() > area.bottom())
            v->setValue(v->value() + std::min(r.bottom() - area.bottom(), r.top() - area.top()));
    }
}

QModelIndex FlexGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // The keys move the current cell within the scrolling cells only.
    QModelIndex i = QTableView::moveCursor(action, modifiers);
    if (!i.isValid() || !model_)
        return i;
    const FlexGrid& g = model_->grid();
    const int r = g.rows() > g.fixedRows() ? std::max(i.row(), g.fixedRows()) : i.row();
    const int c = g.cols() > g.fixedCols() ? std::max(i.column(), g.fixedCols()) : i.column();
    return model_->index(r, c);
}

}  // namespace crv
