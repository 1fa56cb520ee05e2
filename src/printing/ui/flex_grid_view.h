// The table view of a FlexGridModel: the grid's fixed rows, fixed columns
// (and the columns it asks to keep in view) and their corner stay in place
// while the rest scrolls under them; merged
// blocks, hidden rows and columns, widths and heights come from the record
// (twips; 0 is the view's standard size); each cell's bars are painted over
// its background. The user widens or narrows a column by dragging its right
// edge in the fixed rows (in any row of a grid without fixed rows); the new
// width goes into the record and is announced in twips.
#pragma once

#include "printing/flex_grid_model.h"

#include <QStyledItemDelegate>
#include <QTableView>

#include <array>
#include <vector>
#include <functional>

namespace crv {

class WholeSectionScroll;

// Paints a cell of a FlexGridModel: background, bars, then text. Selected
// cells keep their own colours unless the selection is to show.
class FlexGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit FlexGridDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}
    bool showSelection = true;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
private:
    // A cell's font completed from the view's. The cells of a grid share a
    // font or two: the last one is kept, so that the painter finds its
    // glyphs again instead of looking the font up for every cell.
    const QFont& completedFont(const QFont& cellFont, const QFont& viewFont) const;
    mutable QFont completedFrom_, completedBase_, completed_;
    mutable bool completedKept_ = false;
};

class FlexGridView : public QTableView {
    Q_OBJECT
public:
    // The column width and row height a record's 0 stands for, in twips.
    static constexpr int defaultColWidthTwips = 960;

    explicit FlexGridView(QWidget* parent = nullptr);
    ~FlexGridView() override;

    // The model shown (not owned). Its resets lay the view out anew.
    void setGridModel(FlexGridModel* model);
    FlexGridModel* gridModel() const { return model_; }

    // Lays the view out from the record again: fixed parts, spans, hidden
    // rows and columns, widths, heights, current cell. Runs by itself after
    // each reset of the model.
    void applyLayout();
    // Applies the record's widths alone (after the caller changed them).
    void applyColumnWidths();
    // Applies the record's height of one row (after the caller changed it).
    void applyRowHeight(int row);
    // The spans of the record again (after the caller added some).
    void applySpans();
    // Shows the record's blocks that lie in `row` split into their cells
    // (false) or merged again (true); the record is not changed.
    void setRowSpansShown(int row, bool shown);

    // The standard row height, in twips (from the record's font).
    int standardRowHeightTwips() const;
    // The width a column shows with now, in twips (0 when hidden): the
    // record's own while the column is as the record laid it out.
    int columnWidthTwips(int col) const;
    int rowHeightTwips(int row) const;

    // A cell's tip computed when the pointer rests on it; an empty text (or
    // no function) leaves the record's own tip.
    std::function<QString(int row, int col)> toolTipFor;

    // Whether the user may drag column edges (on by default).
    void setUserResizeColumns(bool on) { userResize_ = on; }
    bool userResizeColumns() const { return userResize_; }
    // Whether selected cells stand out (on by default).
    void setSelectionVisible(bool on);

    // The cell under a point of this widget, whatever part of the view
    // (scrolling or frozen) shows it; -1, -1 outside every cell.
    QPair<int, int> cellAtPoint(const QPoint& pos) const;
    // The rectangle a cell takes on this widget as it is shown now (through
    // a frozen part where it lies under one; a span's whole block).
    QRect cellRect(int row, int col) const;

    // The frozen parts: 0 the top rows, 1 the left columns, 2 their corner.
    // Null while the record has none of that kind.
    QTableView* frozenPart(int which) const;
    // The summed height of the fixed rows and width of the columns kept in
    // view at the left (the fixed ones and FlexGrid::keptCols), in pixels.
    int fixedHeight() const;
    int fixedWidth() const;
    // How many columns stay in view at the left now.
    int keptColumnCount() const { return frozenCols_; }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    // A user's drag of a column edge ended: the column and its new width.
    void columnResized(int col, int twips);
    // A double-click on a cell, in the scrolling part or a frozen one.
    void cellDoubleClicked(int row, int col);
    // The pointer moved over the grid (this widget's coordinates, its
    // buttons), and a button was let go.
    void pointerMoved(const QPoint& pos, Qt::MouseButtons buttons);
    void pointerReleased(const QPoint& pos, Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;

private:
    QTableView* makeFrozenPart();
    void placeFrozenParts();
    // The record's widths and heights in pixels, with the size most of
    // them share (the headers' default).
    struct SectionSizes {
        std::vector<int> widths, heights;
        int commonWidth = 0, commonHeight = 0;
    };
    SectionSizes sectionSizes() const;
    // Gives a part's headers those sizes, for its rows up to `rowEnd`.
    void applySectionSizes(QTableView* v, const SectionSizes& sizes, int rowEnd);
    void applySpansTo(QTableView* v, int which);
    // How many columns stay in view at the left: the fixed ones, and those
    // the grid asks to keep where the room beside them still shows the
    // widest scrolling column or heading block twice over. True when that
    // changed.
    bool decideFrozenCols();
    void applySpansAgain();
    // Sets the fixed-column part's blocks that are still to be set and lie
    // in or near the rows it shows.
    void applyPendingSpans();
    // Whether a block is set in a part (0..2 the frozen parts, -1 the scrolling part).
    bool spanShownIn(const GridSpan& s, int which) const;
    int columnEdgeAt(const QTableView* part, const QPoint& viewportPos) const;
    bool inResizeRows(const QTableView* part, const QPoint& viewportPos) const;
    bool handleResizeMouse(QTableView* part, QEvent* event);
    void setColumnWidthEverywhere(int col, int px);
    QTableView* partOfViewport(QObject* watched) const;

    FlexGridModel* model_ = nullptr;
    FlexGridDelegate* delegate_ = nullptr;
    std::array<QTableView*, 3> frozen_{};
    // Frozen parts put aside, hidden, while a grid has no fixed rows or
    // columns: making one again over a large model costs more than keeping it.
    std::array<QTableView*, 3> parked_{};
    // A long table's blocks in the fixed-column part, by first row, with
    // whether each is set: setting thousands at once costs more than the
    // rest of showing the table, so they are set as their rows come near
    // the view.
    std::vector<GridSpan> pendingSpans_;
    std::vector<char> pendingSet_;
    int pendingMaxRows_ = 1;
    bool userResize_ = true;
    bool applying_ = false;
    int32_t frozenCols_ = 0;
    // The columns right of the fixed ones scroll by whole columns.
    WholeSectionScroll* wholeColumns_ = nullptr;
    WholeSectionScroll* wholeRows_ = nullptr;
    // Rows that continue a merged block of the rows above them: the wheel
    // and the arrows never stop there.
    std::vector<bool> rowInBlock_;
    void noteRowBlocks();
    // A drag of a column edge under way.
    int dragCol_ = -1;
    int dragStartX_ = 0;
    int dragStartWidth_ = 0;
};

}  // namespace crv
