// The database window's command buttons: insert in order or reversed, show
// and hide the map preview, the search toggle, abort or show all, and the
// folder of other routes; change, new and delete go to the entry commands.
#include "placedb/ui/frmDB.h"

#include "core/def_txt.h"
#include "core/folder_choice.h"
#include "core/program_folder.h"
#include "core/strings.h"
#include "placedb/place_hooks.h"
#include "placedb/place_insert.h"
#include "placedb/route_file_list.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace crv {

void frmDB::cmdEinfClick(int index)
{
    if (index == 5 && !buttons_[5]->isEnabled())
        return;
    switch (index) {
    case 0:
    case 1:
        insertEntry(index == 1);
        break;
    case 2:
        showPreview();
        break;
    case 6:
        hidePreview();
        break;
    case 5:
        setSearchMode(!searchMode_);
        break;
    case 7: {
        if (!searchRunMark_.isEmpty()) {
            searchRunMark_ = QStringLiteral("A");
            break;
        }
        const int t = currentTab();
        searchMode_ = false;
        boxes_[size_t(t)]->setPalette(QPalette());
        buttons_[7]->setEnabled(false);
        if (t == 4) {
            filterChoice_[4] = -1;
            filterListClick(4);
        } else {
            models_[size_t(t)]->setHiddenFlags(std::vector<bool>(models_[size_t(t)]->rows().size(), false));
            if (currentSourceRow(t) < 0)
                makeFirstVisibleCurrent(t);
            nameIndex(t);
        }
        setWindowTitle(resText(1785));
        break;
    }
    // Change and delete act on the current entry (a filter may have left
    // none: then they do nothing).
    case 3:
        if (currentSourceRow(currentTab()) >= 0)
            changeEntry();
        break;
    case 4:
        newEntry();
        break;
    case 8:
        if (currentSourceRow(currentTab()) >= 0)
            deleteEntry();
        break;
    default:
        break;
    }
}

void frmDB::setSearchMode(bool on)
{
    const int t = currentTab();
    QLineEdit* box = boxes_[size_t(t)];
    if (on) {
        searchMode_ = true;
        QPalette pal = box->palette();
        pal.setColor(QPalette::Base, QColor(0x88, 0xD6, 0xFF));
        box->setPalette(pal);
        box->setFocus();
    } else {
        searchKeyUp(t, Qt::Key_Return, Qt::NoModifier);
        searchMode_ = false;
        box->setPalette(QPalette());
    }
}

void frmDB::showPreview()
{
    const int t = currentTab();
    const auto& view = placeDatabaseHooks().DBViewP;
    const int row = currentSourceRow(t);
    if (row < 0)
        return;
    if (t == 0) {
        if (view)
            view(models_[0]->rowDataAt(row), QString(), 0, 0, QString(), true);
    } else if (t == 4) {
        if (view)
            view(0, QStringLiteral("###GeoN###"), float(models_[4]->rowDataAt(row)), 0, QString(), true);
    } else if (view) {
        view(0, models_[size_t(t)]->cell(row, 4), 0, 0, QString(), true);
    }
    buttons_[6]->setEnabled(true);
}

void frmDB::hidePreview()
{
    if (const auto& view = placeDatabaseHooks().DBViewP)
        view(0, QString(), 0, 0, QString(), false);
    buttons_[6]->setEnabled(false);
}

void frmDB::insertEntry(bool reversed)
{
    const int t = currentTab();
    const int row = currentSourceRow(t);
    // No entry shown (an empty list, or a filter that left none): nothing.
    if (row < 0)
        return;
    DatabaseInsertRequest q;
    q.tab = t;
    q.rowData = models_[size_t(t)]->rowDataAt(row);
    q.name = models_[size_t(t)]->cell(row, 0);
    q.path = models_[size_t(t)]->cell(row, 4);
    q.reversed = reversed && t >= 1 && t <= 3;
    q.before = hooks.insertBefore && hooks.insertBefore();
    insertFromDatabase(q);
    bRef();
}

void frmDB::changeFolder()
{
    // The chooser's own caption, with no purpose after it.
    const QString folder = selectFolder(QString(), getDefTxt(DefTxtEntry::OtherRouteFolder), programFolder());
    if (folder.isEmpty())
        return;
    setDefTxt(DefTxtEntry::OtherRouteFolder, folder);
    listRouteFiles(3);
    setWindowTitle(resText(1785) + QStringLiteral(" [") + getDefTxt(DefTxtEntry::OtherRouteFolder) + u']');
}

}  // namespace crv
