// The database window's entry commands: change, new and delete, and the
// save of a changed place that brings its grid row up to date.
#include "placedb/ui/frmDB.h"

#include "core/failure.h"
#include "core/error_report.h"
#include "core/interaction.h"
#include "core/message.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "placedb/entry_rules.h"
#include "placedb/place_database_state.h"
#include "placedb/place_hooks.h"
#include "placedb/place_list_state.h"
#include "placedb/place_questions.h"
#include "placedb/route_file_list.h"
#include "placedb/ui/frmDBn.h"

#include <QFile>
#include <QLocale>
#include <QTableView>

namespace crv {

// Runs the change, new and delete commands on the current entry and keeps the places grid in step
// with the saved files. The entry dialog learns its task from shared tags, which are set before it
// opens. A row's number tells where its place lives: from 1 up it is an index into dbPlaces, below
// that minus an index into listPlaces. A changed place is saved before its row is written, so a
// failed save leaves the grid alone; a deletion alters dbPlaces first and puts it back when the
// save throws.
void frmDB::setNewDBItem(int32_t iPos, bool saveList, bool iPaste)
{
    if (saveList) {
        if (iPos < 1)
            savePlaceList();
        else
            savePlaceDatabase();
        if (iPaste) {
            if (const auto& hidden = placeDatabaseHooks().getPutHidenObj) {
                hidden(true);
                hidden(false);
            }
        }
    }
    // deletePlace comes this way with 32700: the number is positive, so the database file was
    // written, and the caller refills the grid itself.
    if (iPos == 32700 || iPos == -32700)
        return;
    DbGridModel* m = models_[0];
    // The former value is restored at the end, not false, so a caller already busy with the grid
    // stays guarded. Meanwhile currentRowChanged returns at once, and neither the new row nor the
    // sort overwrites the search box.
    const bool wasBusy = gridBusy_;
    gridBusy_ = true;
    int row = -1;
    if (iPaste) {
        GridRow r;
        r.rowData = iPos;
        m->appendRow(std::move(r));
        row = m->rowCount() - 1;
    } else {
        row = m->findRowData(iPos);
    }
    if (row >= 0)
        writePlaceRow(row, iPos);
    else
        userInteraction().messageBox(resText(3974), MsgBox::OkOnly, resText(1000));
    // The index pairs names with model rows, and a name or the set of rows has just changed;
    // nameIndex rebuilds it when next asked.
    nameIndexValid_[0] = false;
    if (const auto& detail = placeDatabaseHooks().detail)
        detail();
    if (const auto& info = placeDatabaseHooks().infoWindowPrompt)
        info();
    // The grid keeps the column and direction it is sorted by.
    DbGridProxy* p = proxies_[0];
    if (p->sortColumn() < 0)
        sortAscending(0);
    else
        p->sort(p->sortColumn(), p->sortOrder());
    // A row that a filter hides is not made current: it has no index in the proxy, so
    // setCurrentSourceRow would clear the current row instead.
    const int now = m->findRowData(iPos);
    if (now >= 0 && !m->isHidden(now))
        setCurrentSourceRow(0, now, true);
    gridBusy_ = wasBusy;
}

// Writes the cells of one model row from the place's record; the row data must already be set. An
// iPos of 12 reads dbPlaces[12], -12 reads listPlaces[12], and an index past the end of its vector
// leaves the cells as they are. The port mode decides the later columns: with it the time shift
// stands in column 2.
void frmDB::writePlaceRow(int row, int32_t iPos)
{
    DbGridModel* m = models_[0];
    const bool port = portDatabaseMode != 0;
    const QLocale locale;
    if (iPos >= 1) {
        if (iPos >= int32_t(dbPlaces.size()))
            return;
        const PlaceRecord& p = dbPlaces[size_t(iPos)];
        m->setCell(row, 0, p.city);
        m->setCell(row, 1, countries_.setlandName(p.country, english()).toUpper());
        if (port) {
            // At most seven significant digits, with the locale's decimal mark: 5.75 reads 5,75
            // under a German locale.
            m->setCell(row, 2, locale.toString(double(p.timeShift), 'g', 7));
        } else {
            m->setCell(row, 2, p.icao);
            m->setCell(row, 3, p.name);
        }
    } else {
        const int k = -iPos;
        if (k >= int(listPlaces.size()))
            return;
        const PlaceListRecord& p = listPlaces[size_t(k)];
        QString city = p.city;
        // A list place that belongs to another shows it in brackets, so "Soho" with the parent
        // "London" becomes "Soho  (London)". Parent 0 means none, and an index past the list adds
        // nothing.
        if (p.parentIndex >= 1 && p.parentIndex < int(listPlaces.size()) && p.parentIndex <= listPlaceCount)
            city = p.city.trimmed() + QStringLiteral("  (") + listPlaces[size_t(p.parentIndex)].city.trimmed() + u')';
        m->setCell(row, 0, city);
        m->setCell(row, 1, countries_.setlandName(p.country, english()).toUpper());
        if (port)
            m->setCell(row, 2, QString::number(p.timeShift));
        else
            m->setCell(row, 3, resText(1839) + QString::number(p.timeShift));
    }
}

void frmDB::showEntryDialog()
{
    runEntryDialog(*this, parentWidget() ? parentWidget() : this);
}

// Needs a current row; cmdEinfClick checks that before it calls.
void frmDB::changeEntry()
{
    const int t = currentTab();
    const int row = currentSourceRow(t);
    EntryDialogTags& tags = entryDialogTags();
    if (t == 0) {
        // A row of no place (row data 0) opens nothing.
        if (models_[0]->rowDataAt(row) == 0)
            return;
        tags.changeButton.clear();
        showEntryDialog();
    } else if (t >= 1 && t <= 3) {
        // Opened for editing, the route list would replace the trip under
        // a route calculation.
        if (calcRunning == 0 && hooks.editRouteFile)
            hooks.editRouteFile(models_[size_t(t)]->cell(row, 4));
    } else if (t == 4) {
        // These tags turn the entry dialog to a geographic name, with the row's number as text.
        // newItem is emptied afterwards because the places branch does not reset it and would open
        // its dialog with the leftover "I".
        tags.newItem = QStringLiteral("I");
        tags.editGeoName = QString::number(models_[4]->rowDataAt(row));
        tags.changeButton.clear();
        showEntryDialog();
        tags.newItem.clear();
    }
}

void frmDB::newEntry()
{
    if (currentTab() != 0)
        return;
    if (dbPlaceCount >= PlaceLimits::MaxDatabasePlaces) {
        userInteraction().messageBox(resText(3970), MsgBox::OkOnly | MsgBox::Exclamation, resText(1785));
        return;
    }
    entryDialogTags().changeButton = QStringLiteral("E");
    // Places are numbered from 1, so with 10 places the vector gets 12 elements: the unused 0, the
    // places 1 to 10, and a free record at 11 for the new one.
    dbPlaces.resize(size_t(dbPlaceCount) + 2);
    showEntryDialog();
}

void frmDB::deleteEntry()
{
    const int t = currentTab();
    const int row = currentSourceRow(t);
    if (t == 0)
        deletePlace(row);
    else if (t >= 1 && t <= 3)
        deleteRouteFile(t, row);
}

void frmDB::deletePlace(int row)
{
    const int32_t k = models_[0]->rowDataAt(row);
    if (k <= 0) {
        // The fixed list keeps its places.
        userInteraction().messageBox(resText(3971), MsgBox::OkOnly | MsgBox::Information, resText(1785));
        return;
    }
    const QString text = placeDeleteQuestionText(models_[0]->cell(row, 0).trimmed());
    if (showMessage(text, QStringLiteral("JJ"), QStringLiteral("NN"), QString(), resText(1785), 1,
                    QStringLiteral("1"), 2) != 0)
        return;
    if (k > dbPlaceCount || k >= int32_t(dbPlaces.size()))
        return;
    // A full copy, since the erase renumbers the places behind k and a failed save must bring back
    // the old numbers too.
    const std::vector<PlaceRecord> before = dbPlaces;
    const int32_t countBefore = dbPlaceCount;
    // With 10 places and k = 5, places 6 to 10 move down to 5 to 9, the count becomes 9 and the
    // vector keeps 10 elements.
    dbPlaces.erase(dbPlaces.begin() + k);
    --dbPlaceCount;
    dbPlaces.resize(size_t(dbPlaceCount) + 1);
    try {
        setNewDBItem(32700, true, false);
    } catch (const Failure& f) {
        // The file stays as it was, and so do the places.
        dbPlaces = before;
        dbPlaceCount = countBefore;
        showErrorReport(f, resText(3610));
        return;
    }
    const int position = grids_[0]->currentIndex().row();
    // The row data behind the deleted place are now one too high, so the rows are rebuilt, not
    // just the one removed. The current row keeps its position: after deleting the last of 10
    // rows, position 9 is clamped to 8.
    fillPlaceGrid(QString(), true);
    const int shown = visibleRows(0);
    if (shown > 0) {
        const QModelIndex p = proxies_[0]->index(std::clamp(position, 0, shown - 1), 0);
        setCurrentSourceRow(0, proxies_[0]->mapToSource(p).row());
    }
    if (const auto& kill = placeDatabaseHooks().killHidenObj)
        kill(k);
    if (const auto& detail = placeDatabaseHooks().detail)
        detail();
    bRef();
}

void frmDB::deleteRouteFile(int tab, int row)
{
    QString kind;
    if (tab == 1) {
        kind = resText(1856);
    } else if (tab == 2) {
        // The row shows its type's text; the phrase follows the type.
        const QString type = models_[2]->cell(row, 1);
        // A type without a text never matches; otherwise an empty cell would pass for it.
        auto is = [&type](const char* code) {
            const QString t = routeTypeText(QString::fromLatin1(code));
            return !t.isEmpty() && type == t;
        };
        kind = is("R") ? resText(1857) : is("C") ? resText(1858) : is("B") ? resText(1859) : resText(1860);
    } else {
        kind = resText(1861);
    }
    const QString text = routeDeleteQuestionText(kind, models_[size_t(tab)]->cell(row, 0).trimmed());
    if (showMessage(text, QStringLiteral("JJ"), QStringLiteral("NN"), QString(), resText(1866), 1,
                    QStringLiteral("1"), 2) != 0)
        return;
    const QString path = models_[size_t(tab)]->cell(row, 4).trimmed();
    QFile file(path);
    if (!file.remove()) {
        // The row stays: the file is still there.
        userInteraction().messageBox(resText(3972).arg(path, file.errorString()), MsgBox::OkOnly | MsgBox::Exclamation,
                                     resText(1866));
        return;
    }
    models_[size_t(tab)]->removeRowAt(row);
    // The rows below have moved up by one, so the model rows kept in the index no longer fit.
    nameIndexValid_[size_t(tab)] = false;
}

}  // namespace crv
