// The trip manager's table: a table view over the trip's model whose row
// header is the number column (the current waypoint's number cell in red),
// with the Name column frozen at the left as a second view over the same
// model and selection, and rows of one fixed height: only hidden rows and
// rows with a second stock line are set apart.
#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QStringList>
#include <QTableView>

namespace crv {

class TripGridModel;
class WholeSectionScroll;

// The row header: the waypoint numbers, the marker row's cell in red.
class RowNumberHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit RowNumberHeader(QWidget* parent = nullptr);
    void setMarkerRow(int row);   // model row, -1 for none
    int markerRow() const { return markerRow_; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int markerRow_ = -1;
};

// The column headers: their texts in the header's own font, broken at
// their blanks and, for a word wider than its column, at the word's hyphen
// (tripHeaderLines). A section shown only in part at the header's edge
// shows its text whole or not at all.
class ColumnHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit ColumnHeader(QWidget* parent = nullptr);

    // Where a section's text is drawn (section coordinates).
    QRect textRoom(int logicalIndex) const;
    // The font a section's text is drawn in: the header's own.
    QFont sectionFont(int logicalIndex) const;
    // The lines a section's text stands in.
    QStringList sectionLines(int logicalIndex) const;
    // Draws a header cell with this text as the sections are drawn, on
    // `on` (the header itself or a cell beside it).
    void drawCell(QPainter* painter, const QRect& rect, int logicalIndex, const QString& text,
                  const QWidget* on) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// Cells in the view's font size with the model's font family and weight,
// never elided: a cell the view shows only in part at its right or lower
// edge shows its text whole or not at all.
class TripCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    mutable bool withoutText_ = false;
};

class TripGridView : public QTableView {
    Q_OBJECT
public:
    explicit TripGridView(TripGridModel* model, QWidget* parent = nullptr);

    TripGridModel* tripModel() const { return model_; }
    RowNumberHeader* rowHeader() const { return rowHeader_; }
    QTableView* frozenView() const { return frozen_; }
    // The corner cell above the numbers, headed as the number column.
    QWidget* cornerCell() const { return corner_; }
    // The Name column frozen at the left (the start) or scrolling with the rest.
    void setNameFrozen(bool on);
    bool nameFrozen() const { return nameFrozen_; }

    // The height of a plain row in pixels.
    int plainRowHeight() const { return rowHeight_; }
    // Column widths in pixels; column 0 is the row header's width.
    void setColumnPixelWidth(int column, int px);
    int columnPixelWidth(int column) const;
    // The header row's height in plain rows (1 or 2).
    void setHeaderLines(int lines);
    int headerHeight() const;
    // Sets the heights of model rows first .. last from the model's lines.
    void applyRowHeights(int first, int last);
    // Every row from the model: only rows that are not plain are touched.
    void applyAllRowHeights();
    // The first data row shown at the top, and whether a row lies wholly
    // in view.
    int topRow() const;
    bool rowIsVisible(int row) const;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Typing does not look rows up by their names: a letter moves no row.
    void keyboardSearch(const QString&) override {}

signals:
    // A user drag changed a column's width (column, pixels).
    void columnResizedByUser(int column, int px);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeFrozen();
    void syncRowHeight(int row);

    TripGridModel* model_;
    RowNumberHeader* rowHeader_;
    QTableView* frozen_;
    QWidget* corner_ = nullptr;
    bool nameFrozen_ = true;
    int rowHeight_ = 18;
    bool applying_ = false;
    // The columns right of the frozen Name column scroll by whole columns.
    WholeSectionScroll* wholeColumns_ = nullptr;
};

}  // namespace crv
