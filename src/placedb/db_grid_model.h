// The table behind each grid of the database window: rows of texts with the
// row data that names their entry (a place index, minus a list index, a
// geographic name's index), a hidden flag per row that the filters set, and
// the header from a format text ("<Left|^Centred", the blanks after a title
// widen its column). DbGridProxy shows the visible rows and sorts them:
// numbers by value, other texts by placeCollator, rows alike in the order
// they were read; the hidden rows take part in every sort, so that a
// filter's change shows its rows in the list's order.
#pragma once

#include <QAbstractTableModel>
#include <QCollatorSortKey>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace crv {

struct GridRow {
    QStringList cells;
    int32_t rowData = 0;
    bool hidden = false;
};

struct GridColumn {
    QString title;
    Qt::Alignment alignment = Qt::AlignLeft;
    int widthChars = 0;  // characters after the alignment mark, blanks included
    bool shown = true;
};

class DbGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int RowDataRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // Columns from a header format text.
    void setHeader(const QString& format);
    const std::vector<GridColumn>& columns() const { return columns_; }
    void setColumnShown(int column, bool shown);

    void setRows(std::vector<GridRow> rows);
    const std::vector<GridRow>& rows() const { return rows_; }
    void clearRows() { setRows({}); }
    void removeRowAt(int row);
    // Adds one row at the end (its cells filled up to the column count).
    void appendRow(GridRow row);

    int32_t rowDataAt(int row) const { return rows_[size_t(row)].rowData; }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    bool isHidden(int row) const { return rows_[size_t(row)].hidden; }
    // Sets the hidden flags of every row at once (one filter pass).
    void setHiddenFlags(const std::vector<bool>& hidden);
    // The first row whose row data is `key`, -1 for none.
    int findRowData(int32_t key) const;

    // Row a sorts before row b on `column`: numbers by value before texts,
    // texts by placeCollator (keys computed once per column and fill).
    bool rowLess(int a, int b, int column) const;
    // The same as a comparison: below 0 when row a sorts before row b, 0
    // when they are alike on the column, above 0 when it sorts after.
    int rowCompare(int a, int b, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The hidden flags changed (the proxy filters again).
    void visibilityChanged();

private:
    struct SortKey {
        bool number = false;
        double value = 0;
        std::optional<QCollatorSortKey> text;
    };
    const std::vector<SortKey>& sortKeys(int column) const;

    std::vector<GridColumn> columns_;
    std::vector<GridRow> rows_;
    mutable std::vector<std::vector<SortKey>> sortKeys_;  // per column, empty until needed
};

class DbGridProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit DbGridProxy(DbGridModel* source, QObject* parent = nullptr);
    DbGridModel* grid() const { return grid_; }

    // Numbers by value before texts, texts by placeCollator.
    static bool textLess(const QString& a, const QString& b);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    DbGridModel* grid_;
};

}  // namespace crv
