// The place database window: five tabs (places, port approaches, passages
// and canals, other routes, geographic names), each a search box over a
// table with a sort-filter proxy, with the country and category lists on
// the first and last tab; the command buttons on the left insert the
// current entry into the trip, show it on the map, search and filter. The
// frame creates it hidden and docked; closing it only hides it.
#pragma once

#include "placedb/country_table.h"
#include "placedb/db_grid_model.h"
#include "placedb/name_index.h"

#include <QList>
#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace crv {

class frmDB : public QWidget {
    Q_OBJECT
public:
    static constexpr int tabCount = 5;
    static constexpr int buttonCount = 9;

    explicit frmDB(QWidget* parent = nullptr);
    ~frmDB() override;

    // What the window asks of the frame.
    struct Hooks {
        // The toolbar's insert-before toggle is pressed.
        std::function<bool()> insertBefore;
        // Opens a route file as the current trip for editing (the change
        // button on the route tabs): closes the trip, opens the file without
        // the recent list and unlocked, shows the trip manager.
        std::function<void(const QString& path)> editRouteFile;
    } hooks;

    // Saves a changed place and brings the places grid up to date: iPos > 0
    // a database place, <= 0 minus a list place, +-32700 only the save of
    // that file. saveList writes the file; iPaste appends a new place's row
    // (and its hidden-place flag). Throws a Failure when the file cannot be
    // written; nothing else has changed then.
    void setNewDBItem(int32_t iPos, bool saveList, bool iPaste);

    // Enables the insert buttons from the trip and the current tab.
    void bRef();
    // Shows tab `sstTab` with the entry of row data `dataP` current.
    void setRow(int32_t dataP, int sstTab, bool showTab, bool editItem);
    // Rebuilds every list; 0 keeps each list's entry and the tab, any other
    // value captions everything anew and returns to the first tab.
    void DBneu(int mitSprache);
    // The city list: tab 0 with the focus in its search box.
    void showCityList();
    // The Click of a command button (0..8).
    void cmdEinfClick(int index);
    // The key release of a search box (the filters and the name search).
    void searchKeyUp(int tab, int key, Qt::KeyboardModifiers modifiers);
    // The Click of a filter list (0 countries, 4 categories).
    void filterListClick(int tab);

    // Empties the list of geographic names (a name was stored or deleted,
    // or the window closed): the search's caption and the change button go
    // with the rows they stood for.
    void emptyGeoNames();

    // For tests and the frame.
    int currentTab() const;
    void setCurrentTab(int tab);
    QTableView* grid(int tab) const { return grids_[size_t(tab)]; }
    DbGridModel* model(int tab) const { return models_[size_t(tab)]; }
    DbGridProxy* proxy(int tab) const { return proxies_[size_t(tab)]; }
    QLineEdit* searchBox(int tab) const { return boxes_[size_t(tab)]; }
    QLabel* label(int tab) const { return labels_[size_t(tab)]; }
    QComboBox* filterList(int tab) const { return tab == 0 ? countryList_ : categoryList_; }
    QPushButton* button(int index) const { return buttons_[size_t(index)]; }
    QPushButton* folderButton() const { return folderButton_; }
    QTabWidget* tabs() const { return tabs_; }
    const CountryTable& countries() const { return countries_; }
    bool searchMode() const { return searchMode_; }
    // The model row of the current entry of a tab's grid; -1 for none.
    int currentSourceRow(int tab) const;
    // The row data of the current entry (0 for none).
    int32_t currentRowData(int tab) const;
    // Data rows shown in a tab's grid.
    int visibleRows(int tab) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void buildWidgets();
    void setCaptions();
    void fillWindow();
    void fillPlaceGrid(const QString& country, bool rebuild);
    // Every row of the places grid shown: the country list on all countries,
    // no search filter.
    void showAllPlaces();
    void listRouteFiles(int tab);
    void showGeoNames(const QString& text, int gSize);
    void tabSwitched(int left, int now);
    void placeButtonsForTab(int tab);
    void sizeLabels();
    void sizeColumns(int tab);

    bool english() const;
    int tabOf(const QObject* o) const;
    // Makes a model row current (the whole row selected, column 0) and
    // scrolls it into view; -1 clears the current row.
    void setCurrentSourceRow(int tab, int row, bool toTop = false);
    void makeFirstVisibleCurrent(int tab);
    void currentRowChanged(int tab);
    void headerClicked(int tab, int column);
    void sortAscending(int tab);
    void moveCurrent(int tab, int step);
    void gridKeyUp(int tab, int key, Qt::KeyboardModifiers modifiers);
    void typeAhead(int tab);
    void filterLoop(int tab);
    void setSearchMode(bool on);
    void changeFolder();
    void showPreview();
    void hidePreview();
    void insertEntry(bool reversed);
    void changeEntry();
    void newEntry();
    void deleteEntry();
    void deletePlace(int row);
    void deleteRouteFile(int tab, int row);
    void showEntryDialog();
    void writePlaceRow(int row, int32_t iPos);
    const NameIndex& nameIndex(int tab);
    void visibilityChanged(int tab);
    void resultCaption(int tab);

    QTabWidget* tabs_ = nullptr;
    std::array<QTableView*, tabCount> grids_{};
    std::array<DbGridModel*, tabCount> models_{};
    std::array<DbGridProxy*, tabCount> proxies_{};
    std::array<QLineEdit*, tabCount> boxes_{};
    std::array<QLabel*, tabCount> labels_{};
    std::array<QPushButton*, buttonCount> buttons_{};
    QComboBox* countryList_ = nullptr;
    QComboBox* categoryList_ = nullptr;
    QPushButton* folderButton_ = nullptr;

    CountryTable countries_;
    struct TabState {
        bool abortSearchEnabled = false;
        QString caption;
    };
    std::array<TabState, tabCount> tabStates_{};
    std::array<int, tabCount> filterChoice_{};
    std::array<NameIndex, tabCount> nameIndex_{};
    std::array<bool, tabCount> nameIndexValid_{};
    // The element the keys held now went down on, and those keys: a key's
    // release acts only there.
    const QObject* keyDownOn_ = nullptr;
    QList<int> keysDown_;
    bool gridBusy_ = false;
    bool nextSortDescending_ = false;
    bool searchMode_ = false;     // the search button's "S"
    QString searchRunMark_;       // the abort button's "S" / "A"
    int shownTab_ = 0;
    bool destroying_ = false;
    bool laidOut_ = false;
};

}  // namespace crv
