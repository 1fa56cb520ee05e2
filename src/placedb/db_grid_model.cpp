/*
 * Holds a grid of text cells, with columns described by a format string, and presents it sorted
 * and filtered through a proxy. The model owns the rows, their hidden flags and a cache of sort
 * keys per column; changes to rows or cells empty that cache, and the next comparison fills it
 * again. New hidden flags are announced by a signal, on which the proxy filters anew and repeats
 * its current sort. Row numbers passed to the model are its own, not the proxy's, whose order can
 * differ.
 */
#include "placedb/db_grid_model.h"

#include "placedb/place_collation.h"

#include <QCollator>
#include <QLocale>
#include <cmath>

namespace crv {

namespace {

// Tries the default locale first and the C locale second, so with a German default "1,5" is read
// as 1.5 by the first attempt. Empty text is no number. NaN is refused because it is neither less
// than nor greater than any value, which would break the sort order. The value counts only when
// the result is true.
bool readNumber(const QString& t, double& v)
{
    const QString s = t.trimmed();
    if (s.isEmpty())
        return false;
    bool ok = false;
    v = QLocale().toDouble(s, &ok);
    if (!ok)
        v = QLocale::c().toDouble(s, &ok);
    return ok && !std::isnan(v);
}

}  // namespace

// Splits the format at each bar; a leading <, ^ or > sets the alignment and is removed. The width
// is counted before trimming, so padding blanks widen a column: "^Code  " gives a centred column
// titled "Code", 6 characters wide.
void DbGridModel::setHeader(const QString& format)
{
    beginResetModel();
    columns_.clear();
    for (const QString& seg : format.split(u'|')) {
        GridColumn c;
        QString t = seg;
        if (t.startsWith(u'<') || t.startsWith(u'^') || t.startsWith(u'>')) {
            c.alignment = t.startsWith(u'^') ? Qt::AlignHCenter : t.startsWith(u'>') ? Qt::AlignRight : Qt::AlignLeft;
            t = t.mid(1);
        }
        c.widthChars = int(t.size());
        c.title = t.trimmed();
        columns_.push_back(c);
    }
    // Rows already present are padded to the new column count but never cut, so cells beyond a
    // shorter header are kept.
    for (GridRow& r : rows_)
        while (r.cells.size() < qsizetype(columns_.size()))
            r.cells.append(QString());
    endResetModel();
}

// Only stores the flag: no signal is sent, and columnCount still includes the column.
void DbGridModel::setColumnShown(int column, bool shown)
{
    if (column >= 0 && column < int(columns_.size()))
        columns_[size_t(column)].shown = shown;
}

void DbGridModel::setRows(std::vector<GridRow> rows)
{
    beginResetModel();
    sortKeys_.clear();
    rows_ = std::move(rows);
    // Short rows are filled with empty cells, since setCell ignores a column the row does not
    // have.
    for (GridRow& r : rows_)
        while (r.cells.size() < qsizetype(columns_.size()))
            r.cells.append(QString());
    endResetModel();
}

void DbGridModel::removeRowAt(int row)
{
    if (row < 0 || row >= int(rows_.size()))
        return;
    beginRemoveRows({}, row, row);
    // The cache detects change by row count alone, so a removal followed by an append would look
    // unchanged; it is therefore emptied explicitly, and before the end call lets listeners
    // compare rows.
    sortKeys_.clear();
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void DbGridModel::appendRow(GridRow row)
{
    while (row.cells.size() < qsizetype(columns_.size()))
        row.cells.append(QString());
    const int at = int(rows_.size());
    beginInsertRows({}, at, at);
    sortKeys_.clear();
    rows_.push_back(std::move(row));
    endInsertRows();
}

QString DbGridModel::cell(int row, int column) const
{
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= rows_[size_t(row)].cells.size())
        return {};
    return rows_[size_t(row)].cells[column];
}

void DbGridModel::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= rows_[size_t(row)].cells.size())
        return;
    rows_[size_t(row)].cells[column] = text;
    // The row count stays the same here, so stale keys would go unnoticed; they are dropped before
    // the signal in case a listener sorts at once.
    sortKeys_.clear();
    emit dataChanged(index(row, column), index(row, column));
}

void DbGridModel::setHiddenFlags(const std::vector<bool>& hidden)
{
    // Rows beyond the end of the flags keep their former state, and surplus flags are ignored. The
    // signal follows once, after the whole list is set, so the proxy filters a single time.
    for (size_t i = 0; i < rows_.size() && i < hidden.size(); ++i)
        rows_[i].hidden = hidden[i];
    emit visibilityChanged();
}

// Returns the first row with the key, hidden rows included, or -1.
int DbGridModel::findRowData(int32_t key) const
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].rowData == key)
            return int(i);
    return -1;
}

// A valid parent is a cell, and cells in a table have no children.
int DbGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int DbGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant DbGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const GridRow& r = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() < r.cells.size() ? r.cells[index.column()] : QString();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(columns_[size_t(index.column())].alignment | Qt::AlignVCenter));
    // The row's key is the same for each column, so any cell of the row can be asked for it.
    case RowDataRole:
        return r.rowData;
    default:
        return {};
    }
}

QVariant DbGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return columns_[size_t(section)].title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(columns_[size_t(section)].alignment | Qt::AlignVCenter));
    return {};
}

DbGridProxy::DbGridProxy(DbGridModel* source, QObject* parent) : QSortFilterProxyModel(parent), grid_(source)
{
    setSourceModel(source);
    // Changed cells do not move rows by themselves; an edited row keeps its place until the next
    // explicit sort.
    setDynamicSortFilter(false);
    connect(source, &DbGridModel::visibilityChanged, this, [this] {
        invalidateFilter();
        // Hidden rows take part in every sort (as rows of no height in the
        // grid they stand for): the rows a filter shows again stand where
        // the list's sort puts them, not after the rows it had kept.
        if (sortColumn() >= 0)
            sort(sortColumn(), sortOrder());
    });
}


// Builds the keys of one column when first needed, so a sort parses and folds each cell once
// rather than at every comparison. Keys are stored by model row, and the returned reference holds
// only until the cache is next emptied.
const std::vector<DbGridModel::SortKey>& DbGridModel::sortKeys(int column) const
{
    if (sortKeys_.size() != columns_.size())
        sortKeys_.assign(columns_.size(), {});
    std::vector<SortKey>& keys = sortKeys_[size_t(column)];
    if (keys.size() != rows_.size()) {
        keys.clear();
        keys.reserve(rows_.size());
        const QCollator& c = placeCollator();
        for (const GridRow& r : rows_) {
            SortKey k;
            const QString text = column < r.cells.size() ? r.cells[column] : QString();
            k.number = readNumber(text, k.value);
            // The text key exists only for cells that are not numbers; rowCompare relies on this
            // when it dereferences the keys.
            if (!k.number)
                k.text = c.sortKey(text.toCaseFolded());
            keys.push_back(std::move(k));
        }
    }
    return keys;
}

// Gives a negative, zero or positive result for two model rows, both of which must exist. An
// unknown column makes all rows equal, leaving lessThan to decide by row number.
int DbGridModel::rowCompare(int a, int b, int column) const
{
    if (column < 0 || column >= int(columns_.size()))
        return 0;
    const std::vector<SortKey>& keys = sortKeys(column);
    const SortKey& x = keys[size_t(a)];
    const SortKey& y = keys[size_t(b)];
    if (x.number && y.number)
        return x.value < y.value ? -1 : (y.value < x.value ? 1 : 0);
    // Exactly one of the two is a number, and it goes first: "9", "10" and "Ulm" sort in that
    // order. An empty cell counts as text and so follows the numbers.
    if (x.number != y.number)
        return x.number ? -1 : 1;
    return x.text->compare(*y.text);
}

bool DbGridModel::rowLess(int a, int b, int column) const { return rowCompare(a, b, column) < 0; }

// Applies the rule of rowCompare to two loose strings, parsing both on each call instead of using
// cached keys. "9" comes before "10" because both are compared as numbers.
bool DbGridProxy::textLess(const QString& a, const QString& b)
{
    // Numbers come before texts, so that the order stays consistent in a
    // column that mixes both.
    double x = 0, y = 0;
    const bool na = readNumber(a, x);
    const bool nb = readNumber(b, y);
    if (na && nb)
        return x < y;
    if (na != nb)
        return na;
    return placeCompare(a, b) < 0;
}

// The hidden flag alone decides; the parent is ignored because the table is flat.
bool DbGridProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return sourceRow >= 0 && sourceRow < grid_->rowCount() && !grid_->isHidden(sourceRow);
}

bool DbGridProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Rows alike on the column keep the order of the list they were read
    // in, whatever the order they were shown in before: a sort gives the
    // same list whichever rows a filter had hidden.
    const int a = left.row(), b = right.row();
    // The proxy passes source indexes here, so their rows fit the model's keys without mapping.
    const int order = grid_->rowCompare(a, b, left.column());
    return order != 0 ? order < 0 : a < b;
}

}  // namespace crv
