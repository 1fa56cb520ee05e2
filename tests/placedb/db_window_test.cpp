// The database window offscreen: its start, tabs with their captions and
// button states, the insert buttons' enabling, both languages, the
// type-ahead, the country filter, the Enter filter with its count, abort,
// the header sort, the rebuild keeping each list's entry, the keys and the
// insertion through the window.
#include "core/rtf.h"
#include "db_window_support.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

using namespace crv;
using namespace dbtest;

namespace {

void choose(QComboBox* combo, const QString& text)
{
    const int i = combo->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

void typeInto(QLineEdit* box, const QString& text) { box->setText(text); }

}  // namespace

TEST_F(DbWindowTest, StartsOnThePlacesWithTheFirstRowCurrentAndInsertOffWithoutATrip)
{
    frmDB& w = open();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.currentTab(), 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Datenbank"));
    EXPECT_EQ(shown(0).first(), QStringLiteral("Aarhus"));
    EXPECT_EQ(current(0), QStringLiteral("Aarhus"));
    EXPECT_EQ(w.model(0)->cell(w.currentSourceRow(0), 1), QStringLiteral("DÄNEMARK"));
    EXPECT_EQ(w.visibleRows(0), 10);  // the fixed list is not listed
    EXPECT_FALSE(w.button(0)->isEnabled());
    EXPECT_FALSE(w.button(1)->isEnabled());
    EXPECT_FALSE(w.button(6)->isEnabled());
    EXPECT_FALSE(w.button(7)->isEnabled());
    EXPECT_EQ(w.visibleRows(1), 2);
    EXPECT_EQ(w.visibleRows(2), 3);
    EXPECT_EQ(w.visibleRows(3), 0);  // the folder does not exist
    EXPECT_EQ(w.visibleRows(4), 0);
    EXPECT_EQ(shown(2), (QStringList{"Belt", "Kiel Canal", "Sund"}));
    EXPECT_EQ(w.model(2)->cell(w.model(2)->rowCount() - 1, 1).isEmpty(), false);

    struct Case {
        int tab;
        bool insert, reversed;
        bool newVisible, deleteVisible;
        const char* changeCaption;
    };
    const Case cases[] = {
        {0, true, false, true, true, "Ändern"},    {1, true, true, false, true, "Bearbeiten"},
        {2, true, true, false, true, "Bearbeiten"}, {3, true, true, false, true, "Bearbeiten"},
        {4, true, false, false, false, "Ändern"},
    };
    tripHeader.count = 0;
    w.bRef();  // as the frame's refresh does after a change of the trip
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        w.setCurrentTab(c.tab);
        EXPECT_EQ(w.button(0)->isEnabled(), c.insert);
        EXPECT_EQ(w.button(1)->isEnabled(), c.reversed);
        EXPECT_EQ(w.button(4)->isVisibleTo(&w), c.newVisible);
        EXPECT_EQ(w.button(8)->isVisibleTo(&w), c.deleteVisible);
        EXPECT_EQ(w.button(3)->text(), QString::fromUtf8(c.changeCaption));
        // A list with only its header leaves change and new off.
        EXPECT_EQ(w.button(3)->isEnabled(), w.visibleRows(c.tab) > 0);
    }
}

TEST_F(DbWindowTest, EachTabKeepsItsCaptionAndAbortStateAndTheOthersFolderIsNamed)
{
    frmDB& w = open();
    w.searchBox(0)->setText(QStringLiteral("ham"));
    w.cmdEinfClick(5);  // search mode on
    w.searchKeyUp(0, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Datenbank (Suchergebnisse: 3)"));
    EXPECT_TRUE(w.button(7)->isEnabled());
    w.setCurrentTab(2);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Datenbank"));
    EXPECT_FALSE(w.button(7)->isEnabled());
    EXPECT_FALSE(w.searchMode());  // the tab switch ends the search mode
    w.setCurrentTab(3);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Datenbank [") + home.filePath(QStringLiteral("others")) + u']');
    w.setCurrentTab(0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Datenbank (Suchergebnisse: 3)"));
    EXPECT_TRUE(w.button(7)->isEnabled());
}

TEST_F(DbWindowTest, CaptionsFollowTheLanguage)
{
    frmDB& w = open();
    struct Case {
        int offset;
        const char* title0;
        const char* label4;
        const char* firstCategory;
        const char* countryAll;
        const char* nameHeader;
        const char* firstCountry;
    };
    const Case cases[] = {
        {3000, "Ports/Cities", "Geograhic Name:", " All geographic Names", " All Countries", "Name", "Denmark"},
        {0, "Häfen/Städte", "Geograf. Bezeichnung:", " Alle geograf. Bezeichnungen", " Alle Länder", "Bezeichnung",
         "Dänemark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        w.setRow(3, 0, false, false);  // Kiel, named in the search box
        w.setCurrentTab(2);
        typeInto(w.searchBox(2), QStringLiteral("Su"));
        languageOffset = c.offset;
        w.DBneu(-1);
        EXPECT_EQ(w.currentTab(), 0);
        // Back on the first rows, no search box names the entry it had.
        EXPECT_EQ(current(0), shown(0).first());
        for (int t = 0; t < frmDB::tabCount; ++t)
            EXPECT_TRUE(w.searchBox(t)->text().isEmpty()) << t;
        EXPECT_EQ(w.tabs()->tabText(0), QString::fromUtf8(c.title0));
        EXPECT_EQ(w.label(4)->text(), QString::fromUtf8(c.label4));
        ASSERT_EQ(w.filterList(4)->count(), 11);
        EXPECT_EQ(w.filterList(4)->itemText(0), QString::fromUtf8(c.firstCategory));
        EXPECT_EQ(w.filterList(0)->itemText(0), QString::fromUtf8(c.countryAll));
        EXPECT_EQ(w.filterList(0)->itemText(1), QString::fromUtf8(c.firstCountry));
        EXPECT_EQ(w.model(4)->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QString::fromUtf8(c.nameHeader));
        // Labels 0 to 3 share label 0's width.
        for (int t = 1; t < 4; ++t)
            EXPECT_EQ(w.label(t)->maximumWidth(), w.label(0)->maximumWidth());
        // Every line of the two insert buttons' captions fits inside the
        // button ("Umgekehrt" is the longest German word).
        for (int b : {0, 1}) {
            QPushButton* button = w.button(b);
            const int room = button->width() - button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
                             - 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            const QStringList lines = button->text().split(u'\n');
            EXPECT_LE(lines.size(), 2);
            for (const QString& line : lines)
                EXPECT_LE(button->fontMetrics().horizontalAdvance(line), room) << line.toStdString();
            EXPECT_GE(button->font().pointSizeF(), 6.0);
        }
    }
    languageOffset = 3000;
    w.DBneu(-1);
    EXPECT_EQ(w.model(0)->cell(w.currentSourceRow(0), 1), QStringLiteral("DENMARK"));
    EXPECT_EQ(w.button(0)->text().simplified(), QStringLiteral("Insert normal"));
}

TEST_F(DbWindowTest, TypeAheadLandsOnVisibleRowsWhateverTheOrder)
{
    frmDB& w = open();
    struct Case {
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"ham", "Hambach"}, {"HAMB", "Hambach"}, {"hamc", "Hamburg"}, {"hamm", "Hamm"}, {"bres", "Brest"},
        {"c", "Brest"},     {"zzz", "Zanzibar City"},
    };
    auto run = [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            typeInto(w.searchBox(0), QString::fromUtf8(c.typed));
            EXPECT_EQ(current(0), QString::fromUtf8(c.expected));
        }
    };
    run();
    // A cleared box goes to the first row shown.
    typeInto(w.searchBox(0), QString());
    EXPECT_EQ(current(0), shown(0).first());
    // After a header sort (descending on the country: the second click) the
    // same names.
    emit w.grid(0)->horizontalHeader()->sectionClicked(1);
    emit w.grid(0)->horizontalHeader()->sectionClicked(1);
    ASSERT_NE(shown(0).first(), QStringLiteral("Aarhus"));
    run();
    typeInto(w.searchBox(0), QString());
    EXPECT_EQ(current(0), shown(0).first());
    // Rows hidden by the country filter are never landed on.
    choose(w.filterList(0), QStringLiteral("Dänemark"));
    EXPECT_EQ(shown(0), (QStringList{"Aarhus", "Esbjerg"}));
    typeInto(w.searchBox(0), QStringLiteral("esb"));
    EXPECT_EQ(current(0), QStringLiteral("Esbjerg"));
    typeInto(w.searchBox(0), QStringLiteral("bre"));  // Bremen is hidden
    EXPECT_EQ(current(0), QStringLiteral("Aarhus"));
    typeInto(w.searchBox(0), QStringLiteral("ham"));  // beyond every name shown
    EXPECT_EQ(current(0), QStringLiteral("Aarhus"));
    // In the search mode typing does not move.
    w.cmdEinfClick(5);
    typeInto(w.searchBox(0), QStringLiteral("esb"));
    EXPECT_EQ(current(0), QStringLiteral("Aarhus"));
}

TEST_F(DbWindowTest, CountryFilterInBothLanguages)
{
    frmDB& w = open();
    struct Case {
        int offset;
        const char* country;
        QStringList rows;
    };
    const Case cases[] = {
        {0, "Deutschland", {"Bremen", "Hambach", "Hamburg", "Hamm", "Kiel"}},
        {0, "Sansibar", {"Zanzibar City"}},  // the table's last country
        {3000, "France", {"Boulogne", "Brest"}},
        {3000, " All Countries", {"Aarhus", "Boulogne", "Bremen", "Brest", "Esbjerg", "Hambach", "Hamburg", "Hamm",
                                  "Kiel", "Zanzibar City"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        if (languageOffset != c.offset) {
            languageOffset = c.offset;
            w.DBneu(-1);
        }
        choose(w.filterList(0), QString::fromUtf8(c.country));
        EXPECT_EQ(shown(0), c.rows);
        // A filter that hid the current row makes the first row shown current.
        if (c.rows.size() < 10) {
            EXPECT_EQ(current(0), c.rows.first());
        }
        EXPECT_TRUE(c.rows.contains(current(0)));
    }
    // The same entry again does nothing; after a key in the box it applies.
    choose(w.filterList(0), QStringLiteral("Denmark"));
    w.model(0)->setHiddenFlags(std::vector<bool>(size_t(w.model(0)->rowCount()), false));
    choose(w.filterList(0), QStringLiteral("Denmark"));
    EXPECT_EQ(w.visibleRows(0), 10);
    w.searchKeyUp(0, Qt::Key_A, Qt::NoModifier);
    choose(w.filterList(0), QStringLiteral("Denmark"));
    EXPECT_EQ(shown(0), (QStringList{"Aarhus", "Esbjerg"}));
}

TEST_F(DbWindowTest, EnterFiltersNarrowWithTheirCountAndAbortShowsAll)
{
    frmDB& w = open();
    tripHeader.count = 0;
    tripWaypoints.assign(4, TripWaypoint{});
    w.cmdEinfClick(5);
    EXPECT_TRUE(w.searchMode());
    struct Step {
        const char* text;
        QStringList rows;
        const char* caption;
    };
    const Step steps[] = {
        {"b", {"Boulogne", "Bremen", "Brest", "Esbjerg", "Hambach", "Hamburg", "Zanzibar City"},
         "Datenbank (Suchergebnisse: 7)"},
        {"HAM", {"Hambach", "Hamburg"}, "Datenbank (Suchergebnisse: 2)"},
        {"[.*", {}, "Datenbank (Suchergebnisse: 0)"},  // taken literally
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        w.searchBox(0)->setText(QString::fromUtf8(s.text));
        w.searchKeyUp(0, Qt::Key_Return, Qt::NoModifier);
        EXPECT_EQ(shown(0), s.rows);
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(s.caption));
        EXPECT_EQ(current(0), s.rows.isEmpty() ? QString() : s.rows.first());
    }
    // Nothing shown: Enter inserts nothing.
    w.cmdEinfClick(0);
    EXPECT_EQ(tripHeader.count, 0);
    w.cmdEinfClick(7);
    EXPECT_EQ(w.visibleRows(0), 10);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Datenbank"));
    EXPECT_FALSE(w.button(7)->isEnabled());
    EXPECT_FALSE(w.searchMode());
    EXPECT_FALSE(current(0).isEmpty());

    // Route files filter the same way.
    w.setCurrentTab(2);
    w.cmdEinfClick(5);
    w.searchBox(2)->setText(QStringLiteral("e"));
    w.searchKeyUp(2, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(shown(2), (QStringList{"Belt", "Kiel Canal"}));
    // Escape in the emptied box ends the search mode.
    w.searchBox(2)->clear();
    w.searchKeyUp(2, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(w.searchMode());
}

// Hidden rows take part in every sort, so
// that "show all" (the red cross) brings the whole list back in its order.
// After "Hamburg" was searched with the magnifier (clicked twice) the list
// used to read Hamburg, Aalborg, Aarhus, ..., Hamburg Harbor: the rows that
// came back were put after those the filter had kept, and rows an earlier
// filter kept stayed out of place.
TEST_F(DbWindowTest, ShowAllAfterASearchBringsTheListBackInItsOrder)
{
    frmDB& w = open();
    w.show();
    const QStringList all = shown(0);
    ASSERT_EQ(all, (QStringList{"Aarhus", "Boulogne", "Bremen", "Brest", "Esbjerg", "Hambach", "Hamburg", "Hamm",
                                "Kiel", "Zanzibar City"}));
    QStringList descending = all;
    std::reverse(descending.begin(), descending.end());
    // The magnifier twice: the search mode on, then the filter of the box's
    // text; the red cross then shows all.
    auto search = [&](const char* text) {
        w.cmdEinfClick(5);
        w.searchBox(0)->setText(QString::fromUtf8(text));
        w.cmdEinfClick(5);
    };
    const auto names = [this] { return shown(0).join(QStringLiteral(", ")).toStdString(); };
    search("Zanzibar");
    ASSERT_EQ(shown(0), QStringList{"Zanzibar City"});
    w.cmdEinfClick(7);
    EXPECT_EQ(names(), all.join(QStringLiteral(", ")).toStdString());
    // A second search narrows the first one's rows.
    search("Ham");
    ASSERT_EQ(shown(0), (QStringList{"Hambach", "Hamburg", "Hamm"}));
    search("burg");
    ASSERT_EQ(shown(0), QStringList{"Hamburg"});
    w.cmdEinfClick(7);
    EXPECT_EQ(names(), all.join(QStringLiteral(", ")).toStdString());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Datenbank"));

    // A list sorted by its header while a filter hid rows shows them all in
    // that order.
    search("b");
    QHeaderView* h = w.grid(0)->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
    ASSERT_EQ(shown(0).first(), QStringLiteral("Zanzibar City"));
    w.cmdEinfClick(7);
    EXPECT_EQ(names(), descending.join(QStringLiteral(", ")).toStdString());
    // And a country chosen and then all countries again.
    choose(w.filterList(0), QStringLiteral("Frankreich"));
    ASSERT_EQ(shown(0), (QStringList{"Boulogne", "Brest"}));
    choose(w.filterList(0), w.filterList(0)->itemText(0));
    EXPECT_EQ(names(), all.join(QStringLiteral(", ")).toStdString());
}

TEST_F(DbWindowTest, HeaderSortAlternatesNumbersByValue)
{
    frmDB& w = open();
    w.show();
    QHeaderView* h = w.grid(0)->horizontalHeader();
    auto column = [&](int c) {
        QStringList s;
        for (int r = 0; r < w.proxy(0)->rowCount(); ++r)
            s << w.proxy(0)->index(r, c).data().toString();
        return s;
    };
    auto clickHeader = [&](int c) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
    };
    // Right after the start the first click on "Land" sorts ascending, the
    // second descending, the third ascending again, whichever column.
    clickHeader(1);
    EXPECT_EQ(column(1).first(), QString::fromUtf8("DÄNEMARK"));
    EXPECT_EQ(column(1).last(), QString::fromUtf8("SANSIBAR"));
    clickHeader(2);
    EXPECT_EQ(column(2).first(), QStringLiteral("3"));
    clickHeader(2);
    EXPECT_EQ(column(2).first(), QStringLiteral("1"));
    EXPECT_EQ(column(2).last(), QStringLiteral("3"));
    // After a filter refill (ascending by name) the first click sorts descending.
    choose(w.filterList(0), QStringLiteral("Deutschland"));
    clickHeader(2);
    EXPECT_EQ(column(2).first(), QStringLiteral("2"));
    // The row number stays current.
    const int row = w.grid(0)->currentIndex().row();
    emit h->sectionClicked(0);
    EXPECT_EQ(w.grid(0)->currentIndex().row(), row);
    EXPECT_EQ(w.grid(0)->currentIndex().column(), 0);
}

TEST_F(DbWindowTest, RebuildKeepsEachListsEntryAndTab)
{
    frmDB& w = open();
    w.setRow(3, 0, false, false);  // Kiel
    EXPECT_EQ(current(0), QStringLiteral("Kiel"));
    EXPECT_EQ(w.searchBox(0)->text(), QStringLiteral("Kiel"));
    w.setCurrentTab(2);
    w.setCurrentTab(2);
    w.grid(2)->setCurrentIndex(w.proxy(2)->index(2, 0));  // Sund
    EXPECT_EQ(current(2), QStringLiteral("Sund"));
    // New entries sort in front of both.
    setPlaces({{"Aalborg", "DK", 1}, {"Hamburg", "D", 1}, {"Kiel", "D", 1}, {"Abo", "F", 1}});
    writeFile(home.filePath(QStringLiteral("passages/alpha.dat")), routeText("Alpha", "P  A", 2));
    w.DBneu(0);
    EXPECT_EQ(w.currentTab(), 2);
    EXPECT_EQ(current(2), QStringLiteral("Sund"));
    EXPECT_EQ(current(0), QStringLiteral("Kiel"));
    EXPECT_EQ(w.currentRowData(0), 3);
    // An entry that is gone leaves the fill's current row.
    setPlaces({{"Aalborg", "DK", 1}});
    w.DBneu(0);
    EXPECT_EQ(current(0), QStringLiteral("Aalborg"));
}

TEST_F(DbWindowTest, ListPlacesShowTheirParentAndSetRowSwitchesTheListOn)
{
    frmDB& w = open();
    w.show();
    w.setRow(-2, 0, true, false);
    EXPECT_NE(unitSettings.dbListOption, 0);
    EXPECT_EQ(current(0), QStringLiteral("Wedel  (Altona)"));
    EXPECT_EQ(w.visibleRows(0), 12);
    // A parent outside the list shows the plain city.
    listPlaces[2].parentIndex = 99;
    w.DBneu(0);
    EXPECT_TRUE(shown(0).contains(QStringLiteral("Wedel")));
    w.hide();
}

// The delete questions are rich text: a place or route named with braces or
// a backslash is asked about as it is written, and a "No" keeps it.
TEST_F(DbWindowTest, DeleteQuestionsNameTheEntryAsWritten)
{
    setPlaces({{"Kai {Nord}\\S\u00fcd", "D", 1}, {"Hamburg", "D", 1}});
    writeFile(home.filePath(QStringLiteral("approaches/elbe.dat")), routeText("Elbe {alt}\\Nord", "EA Elbe", 3));
    frmDB& w = open();
    const struct {
        int tab;
        QString name;
    } cases[] = {{0, QStringLiteral("Kai {Nord}\\S\u00fcd")}, {1, QStringLiteral("Elbe {alt}\\Nord")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        w.setCurrentTab(c.tab);
        const int row = int(shown(c.tab).indexOf(c.name));
        ASSERT_GE(row, 0) << shown(c.tab).join(QLatin1Char('|')).toStdString();
        w.grid(c.tab)->setCurrentIndex(w.proxy(c.tab)->index(row, 0));
        crvtest::script().clear();
        crvtest::script().push(1);
        w.button(8)->click();
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        const QString text =
            rtfToPlainText(getRtfFrame(-1) + crvtest::script().calls()[0].request.text + getRtfFrame(0));
        EXPECT_TRUE(text.contains(c.name)) << text.toStdString();
        EXPECT_TRUE(shown(c.tab).contains(c.name));
    }
    EXPECT_EQ(dbPlaceCount, 2);
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("approaches/elbe.dat"))));
}

TEST_F(DbWindowTest, KeysInsertAndPreview)
{
    frmDB& w = open();
    std::vector<std::tuple<int32_t, QString, bool>> previews;
    placeDatabaseHooks().DBViewP = [&](int32_t dbP, const QString& f, float, float, const QString&, bool view) {
        previews.emplace_back(dbP, f, view);
    };
    w.show();
    tripHeader.count = 0;
    tripWaypoints.assign(6, TripWaypoint{});
    w.setRow(1, 0, false, false);  // Hamburg
    w.grid(0)->setFocus();
    QTest::keyClick(w.grid(0), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0], std::make_tuple(int32_t(1), QString(), true));
    EXPECT_TRUE(w.button(6)->isEnabled());
    QTest::keyClick(w.grid(0), Qt::Key_Space);
    EXPECT_EQ(previews.size(), 2u);
    w.cmdEinfClick(6);
    EXPECT_EQ(std::get<2>(previews.back()), false);
    EXPECT_FALSE(w.button(6)->isEnabled());
    QTest::keyClick(w.grid(0), Qt::Key_Return);
    ASSERT_EQ(tripHeader.count, 1);
    EXPECT_EQ(tripWaypoints[1].name, QStringLiteral("Hamburg"));
    // Shift+Enter on a place inserts it as Enter does; next to itself the
    // duplicate question comes first.
    crvtest::script().push(0);
    QTest::keyClick(w.grid(0), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(tripHeader.count, 2);
    EXPECT_EQ(crvtest::script().calls().size(), 1u);

    // A route file reversed, after the current waypoint.
    w.setCurrentTab(1);
    w.grid(1)->setCurrentIndex(w.proxy(1)->index(0, 0));  // Elbe
    selection[1] = 1;
    w.cmdEinfClick(1);
    ASSERT_EQ(tripHeader.count, 2);  // the file has no waypoint lines: nothing to insert
    w.hide();
}

TEST_F(DbWindowTest, GeographicNamesBySearchAndCategory)
{
    std::vector<std::pair<QString, int>> asked;
    placeDatabaseHooks().setNewGeoN = [&asked](const QString& text, int gSize) {
        asked.emplace_back(text, gSize);
        return std::vector<GeoNameRow>{{QStringLiteral("Ostsee"), 4}, {QStringLiteral("Nordsee"), 2}};
    };
    frmDB& w = open();
    w.setCurrentTab(4);
    EXPECT_FALSE(w.button(3)->isEnabled());
    w.searchBox(4)->setText(QStringLiteral("see"));
    w.searchKeyUp(4, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(asked.back(), std::make_pair(QStringLiteral("see"), -2000));
    EXPECT_EQ(shown(4), (QStringList{"Nordsee", "Ostsee"}));
    EXPECT_EQ(w.currentRowData(4), 2);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Datenbank (Suchergebnisse: 2)"));
    EXPECT_TRUE(w.button(3)->isEnabled());
    choose(w.filterList(4), QStringLiteral("Meere/Seen"));
    EXPECT_EQ(asked.back(), std::make_pair(QStringLiteral("Meere/Seen"), -1000));
    // All names: the list empties and the search mode comes on.
    choose(w.filterList(4), QStringLiteral(" Alle geograf. Bezeichnungen"));
    EXPECT_EQ(w.visibleRows(4), 0);
    EXPECT_TRUE(w.searchMode());
}

#include "core/twips.h"

#include <QTabBar>

// At the window's design size, in both languages and at the default font,
// every button caption and every tab title is whole and in sight, with some
// room to each side.
TEST_F(DbWindowTest, EveryCaptionIsWholeAtTheDesignSize)
{
    frmDB& w = open();
    w.show();
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("sstSL"));
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    for (int offset : {0, 3000}) {
        SCOPED_TRACE(offset);
        languageOffset = offset;
        w.DBneu(-1);
        QApplication::processEvents();   // the new captions' sizes reach the layout
        w.resize(twipsToPixels(9975), twipsToPixels(3240));
        QApplication::processEvents();
        for (int tab : {0, 1}) {   // the change button has a caption of its own on the route tabs
            w.setCurrentTab(tab);
            QApplication::processEvents();
            for (int i = 0; i < frmDB::buttonCount; ++i) {
                QPushButton* b = w.button(i);
                for (const QString& line : b->text().split(u'\n', Qt::SkipEmptyParts)) {
                    SCOPED_TRACE(line.toStdString());
                    EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(line) + 8, b->width());
                }
            }
        }
        for (int t = 0; t < frmDB::tabCount; ++t) {
            const QString title = bar->tabText(t).remove(u'&');
            SCOPED_TRACE(title.toStdString());
            const QRect r = bar->tabRect(t);
            EXPECT_GE(r.left(), 0);
            EXPECT_LE(r.right(), bar->width() - 1);
            EXPECT_LE(r.right(), tabs->width() - 1);
            EXPECT_GE(r.width(), bar->fontMetrics().horizontalAdvance(title) + 8);
        }
    }
}
