// The trip manager window: both roles at load (captions, menu items, end
// marker, empty trips, flags cleared, current row), the header row and the
// column widths, the close with its save question, and the focus.
#include "trip_manager_fixture.h"

#include "core/change_notifier.h"
#include "core/twips.h"
#include "core/ui/column_texts_width.h"
#include "trip/trip_file_io.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/trip_grid_model.h"
#include "tripmanager/trip_grid_rows.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QStringList>
#include <QHeaderView>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>

using namespace crv;
using crvtest::script;
using crvtest::TripManagerTest;

namespace {

// Opens the main window in German and then the insert window in English, so both caption forms are
// checked, each showing the file name without its folder. The menu checks between the two depend
// on this order: mnuBearbEinfD is enabled after the first opening and disabled after the second.
TEST_F(TripManagerTest, EachRoleShowsItsTripWithItsCaptionAndMenuItems)
{
    makeTrip(TripGridRole::MainTrip, 3, QStringLiteral("/home/kapitän/KIEL.DAT"));
    // A count of -1 stands for no insert-from trip, the same value that closing its window leaves
    // behind.
    insertTripHeader.count = -1;
    frmTrpM& main = open(TripGridRole::MainTrip);
    EXPECT_EQ(main.objectName(), "frmTrpM");
    EXPECT_EQ(main.windowTitle(), "Trip-Manager: KIEL.DAT");
    EXPECT_FALSE(action("mnuViewTm")->isEnabled());
    EXPECT_TRUE(action("mnuBearbEinfD")->isEnabled());
    EXPECT_TRUE(action("mnuBearbAll")->isEnabled());
    EXPECT_EQ(main.model()->rowCount(), 3);
    EXPECT_EQ(arrangements, 1);

    makeTrip(TripGridRole::InsertFromTrip, 2, QStringLiteral("/data/OSLO.DAT"));
    languageOffset = 3000;
    frmTrpM& insert = open(TripGridRole::InsertFromTrip);
    EXPECT_EQ(insert.objectName(), "insertTripManager");
    EXPECT_TRUE(insert.isInsertFromView());
    EXPECT_EQ(insert.windowTitle(), "Insert from: OSLO.DAT");
    EXPECT_FALSE(action("mnuBearbEinfD")->isEnabled());
    EXPECT_EQ(insert.model()->rowCount(), 2);
    EXPECT_EQ(cell(insert, 2, TripGridColumn::Name), "   WP 2");
    EXPECT_EQ(insert.currentRow(), 1);
    // Object names are compared without regard to case, so "FRMTRPM" matches the main window's
    // "frmTrpM".
    EXPECT_TRUE(frmTrpM::isTripManagerName("insertTripManager"));
    EXPECT_TRUE(frmTrpM::isTripManagerName("FRMTRPM"));
    EXPECT_FALSE(frmTrpM::isTripManagerName("main"));
}

// Varies one condition at a time. The last waypoint counts as the end marker only if its name
// starts with "Ende" in any case, it is no port and it lies at 0/0; failing one of these keeps it.
TEST_F(TripManagerTest, LoadDropsTheEndMarkerAndShowsEmptyTripsAsOneBlankRow)
{
    struct Case {
        const char* what;
        TripGridRole role;
        int count;          // waypoints before the load
        QString lastName;
        int16_t lastKind;
        float lastLat;
        int countAfter;
        // Kept apart from countAfter because an empty main trip has a count of 0 and yet shows one
        // row.
        int rows;
    };
    const Case cases[] = {
        {"end marker dropped", TripGridRole::MainTrip, 3, "Ende Reise", SeaWaypoint, 0, 2, 2},
        {"in any case", TripGridRole::InsertFromTrip, 3, "eNDE", SeaWaypoint, 0, 2, 2},
        {"a port stays", TripGridRole::MainTrip, 3, "Ende Reise", DestinationPoint, 0, 3, 3},
        {"off 0/0 stays", TripGridRole::MainTrip, 3, "Ende Reise", SeaWaypoint, 0.5f, 3, 3},
        {"other name stays", TripGridRole::MainTrip, 3, "End", SeaWaypoint, 0, 3, 3},
        {"empty main trip", TripGridRole::MainTrip, 0, {}, 0, 0, 0, 1},
        {"empty insert-from trip", TripGridRole::InsertFromTrip, 0, {}, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        windows.clear();
        makeTrip(c.role, c.count);
        DocumentHeader& h = tripHeaderOf(c.role);
        auto& w = tripWaypointsOf(c.role);
        // An empty trip has no last waypoint to turn into a marker; index 0 would be the unused
        // slot.
        if (c.count > 0) {
            TripWaypoint& last = w[size_t(c.count)];
            last.name = c.lastName;
            last.kind = c.lastKind;
            last.lon = 0;
            last.lat = c.lastLat;
        }
        // Cleared just before the load, so the check below proves that dropping the marker or
        // adding a blank record does not count as an edit.
        h.modified = false;
        frmTrpM& tm = open(c.role);
        EXPECT_EQ(h.count, c.countAfter);
        EXPECT_EQ(tm.model()->rowCount(), c.rows);
        EXPECT_FALSE(h.modified);
        EXPECT_EQ(tm.statusPanels()->panelText(6), QString::number(c.countAfter));
        if (c.count == 0 && c.role == TripGridRole::MainTrip) {
            // One blank row without a number or texts.
            for (int col = 0; col < tripGridColumnCount; ++col)
                EXPECT_EQ(tm.model()->data(tm.model()->index(0, col)).toString(), QString()) << col;
            EXPECT_EQ(tm.model()->headerData(0, Qt::Vertical).toString(), "");
        } else if (c.count == 0) {
            // The blank record is the insert-from trip's one waypoint.
            EXPECT_EQ(insertTripWaypoints.size(), 2u);
            EXPECT_EQ(tm.model()->headerData(0, Qt::Vertical).toString(), "1");
            EXPECT_EQ(cell(tm, 1, TripGridColumn::Name).trimmed(), "");
        } else if (c.countAfter < c.count) {
            // The record stays in the array.
            EXPECT_EQ(w[size_t(c.count)].name, c.lastName);
        }
    }
}

// Sets the flags before opening, then checks the records, the grid and the count of marks, since
// each of them could keep an old state. Waypoint i is grid row i - 1.
TEST_F(TripManagerTest, OpeningClearsMarksAndHiddenRows)
{
    makeTrip(TripGridRole::MainTrip, 4);
    tripWaypoints[2].selected = true;
    tripWaypoints[3].hidden = true;
    frmTrpM& tm = open();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(tripWaypoints[size_t(i)].selected) << i;
        EXPECT_FALSE(tripWaypoints[size_t(i)].hidden) << i;
        EXPECT_FALSE(tm.grid()->isRowHidden(i - 1)) << i;
    }
    EXPECT_EQ(tm.statusPanels()->panelText(3), "0");
}

TEST_F(TripManagerTest, CurrentRowAtLoadFollowsTheSelectionClampedToTheLastRow)
{
    makeTrip(TripGridRole::MainTrip, 5);
    selectionCount = 1;
    // Beyond the five waypoints on purpose: the load moves the current row to 5 and writes 5 back
    // into selection[1].
    selection[1] = 9;
    frmTrpM& tm = open();
    EXPECT_EQ(tm.currentRow(), 5);
    EXPECT_EQ(selection[1], 5);
    // The marker waits for the grid's focus.
    EXPECT_TRUE(tm.gridBusy());
    EXPECT_EQ(tm.markerRow(), 0);

    // Without a selection the first row is current.
    windows.clear();
    selectionCount = 0;
    // A leftover entry that must be ignored, because selectionCount of 0 makes it meaningless; row
    // 1 becomes current, not row 4.
    selection[1] = 4;
    EXPECT_EQ(open().currentRow(), 1);
}

// Checks the widths in pixels as well as in twips, then the total below which opening the window
// calls up the column chooser.
TEST_F(TripManagerTest, ColumnWidthsAreTwipsAndTooNarrowColumnsOpenTheChooser)
{
    makeTrip(TripGridRole::MainTrip, 3);
    frmTrpM& tm = open();
    EXPECT_EQ(columnChoosers, 0);
    for (int c = 0; c < tripGridColumnCount; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(tm.grid()->columnPixelWidth(c), twipsToPixels(defaultTripColumnWidths[size_t(c)]));
        // Reading the width back must give the stored twips exactly, with nothing lost by rounding
        // to whole pixels.
        EXPECT_EQ(tm.columnWidthTwips(c), defaultTripColumnWidths[size_t(c)]);
    }
    // The row header is the number column.
    EXPECT_EQ(tm.grid()->verticalHeader()->width(), twipsToPixels(384));
    // The frozen view has column widths of its own, so column 1 is checked there as well.
    EXPECT_EQ(tm.grid()->frozenView()->columnWidth(1), twipsToPixels(1956));

    // Under 500 twips in all: the chooser opens.
    struct Case {
        const char* what;
        std::array<int16_t, 16> widths;
        int choosers;
    };
    // The limit itself is wide enough: 0 + 499 opens the chooser, 250 + 250 does not. Entries left
    // out of the array are zero.
    const Case cases[] = {
        {"all zero", {}, 1},
        {"499 in all", {0, 499}, 1},
        {"500 in all", {0, 250, 250}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        windows.clear();
        // Reset for each case, so the count covers this one opening only.
        columnChoosers = 0;
        makeTrip(TripGridRole::MainTrip, 3);
        // The widths have to be in the trip header before open(), which takes them from there.
        std::copy(c.widths.begin(), c.widths.end(), tripHeader.colWidths.begin());
        open();
        EXPECT_EQ(columnChoosers, c.choosers);
    }
}

TEST_F(TripManagerTest, AHeaderTextWiderThanItsColumnGivesTheHeaderASecondLine)
{
    makeTrip(TripGridRole::MainTrip, 6);
    // Wide enough for each header text to fit on one line, which gives the plain height to compare
    // with.
    tripHeader.colWidths.fill(3000);
    tripHeader.colWidths[9] = 0;   // a hidden column has no header to fit
    frmTrpM& tm = open();
    EXPECT_EQ(tm.headerLines(), 1);
    const int plain = tm.grid()->headerHeight();
    // Moves away from the load's cell, so that a rebuild which resets the current cell would be
    // noticed below.
    tm.setCurrentCell(4, 6);
    tripHeader.colWidths[13] = 300;   // "Verbrauch  Hafen (t) " does not fit
    // Changing the stored width does nothing by itself here; buildHeaders() applies it, and has to
    // keep the current row and column while doing so.
    tm.buildHeaders();
    EXPECT_EQ(tm.headerLines(), 2);
    EXPECT_GT(tm.grid()->headerHeight(), plain);
    EXPECT_EQ(tm.currentRow(), 4);
    EXPECT_EQ(tm.currentColumn(), 6);
}

// A name edited longer than its column widens the column; figures written
// alone (a route calculation's results, row by row) leave the name column
// as the user set it, and show in their cells (their own columns grow to
// hold them).
TEST_F(TripManagerTest, OnlyANameChangeWidensTheNameColumn)
{
    struct Case {
        const char* what;
        bool nameChanged;
        bool widened;
    };
    const Case cases[] = {{"name edited", true, true}, {"results written", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        windows.clear();
        makeTrip(TripGridRole::MainTrip, 3);
        frmTrpM& tm = open();
        const int name = int(TripGridColumn::Name);
        // The user narrows the name column below its longest name.
        tm.grid()->setColumnPixelWidth(name, 30);
        // The distance changes in both cases, so what differs is the name and the notification
        // sent.
        tripWaypoints[2].cumDist = 1234.5f;
        if (c.nameChanged) {
            tripWaypoints[2].name = QStringLiteral("A much longer name of the second waypoint");
            // rowsChanged() lets the name column be measured again, while resultsChanged() leaves
            // its width alone. Both take waypoint numbers counted from 1.
            tm.model()->rowsChanged(2, 2);
        } else {
            tm.model()->resultsChanged(2, 2);
        }
        if (c.widened)
            EXPECT_GT(tm.grid()->columnPixelWidth(name), 30);
        else
            EXPECT_EQ(tm.grid()->columnPixelWidth(name), 30);
        // Waypoint 2 is model row 1. The new distance must show after either notification, even
        // where the name column stays narrow.
        EXPECT_EQ(tm.model()->index(1, int(TripGridColumn::CumDist)).data().toString(),
                  tripGridCellText(tripWaypoints[2], 2, int(TripGridColumn::CumDist)));
    }
}

// Every column header is whole at the widths the column chooser gives the
// columns, in German and in English, in the header's own font: a column
// narrower than a word of its header grows to hold it, and the header row
// is as high as its lines. "Verbrauch  Hafen (t)" used to be drawn
// smaller, "Time-Shift" cut at both ends.
TEST_F(TripManagerTest, EveryHeaderTextIsWholeAtTheColumnChoosersWidths)
{
    // In twips and in column order, starting with the number column.
    const int16_t chooserWidths[] = {384, 1956, 924, 876, 780, 708, 588, 588, 840, 588, 840, 840, 732, 624, 624, 492};
    for (const int offset : {0, 3000}) {
        SCOPED_TRACE(offset ? "English" : "German");
        languageOffset = offset;
        windows.clear();
        makeTrip(TripGridRole::MainTrip, 3);
        std::copy(std::begin(chooserWidths), std::end(chooserWidths), tripHeader.colWidths.begin());
        frmTrpM& tm = open();
        // The frozen view draws its columns with a header of its own, so both headers have to be
        // measured.
        for (auto* header : {static_cast<ColumnHeader*>(tm.grid()->horizontalHeader()),
                             static_cast<ColumnHeader*>(tm.grid()->frozenView()->horizontalHeader())}) {
            // Starts at 1 because column 0, the number, is shown by the row header.
            for (int c = 1; c < header->count(); ++c) {
                // A hidden or zero-width column has no room for text and would fail the width
                // check without cause.
                if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
                    continue;
                const QString text = tm.model()->headerData(c, Qt::Horizontal).toString().trimmed();
                SCOPED_TRACE(text.toStdString());
                const QRect room = header->textRoom(c);
                const QFont font = header->sectionFont(c);
                // Rules out making a text fit by shrinking its font.
                EXPECT_EQ(font.pointSizeF(), header->font().pointSizeF()) << "the header's own size";
                const QFontMetricsF fm(font);
                const QStringList lines = header->sectionLines(c);
                for (const QString& line : lines)
                    EXPECT_LE(fm.horizontalAdvance(line), room.width()) << line.toStdString();
                // The leading is the gap between lines, so the last line needs none: two lines
                // take twice the line spacing less one leading.
                EXPECT_LE(lines.size() * fm.lineSpacing() - fm.leading(), room.height());
            }
        }
    }
    // The loop ends on English, so German is put back.
    languageOffset = 0;
}

// Gives only the insert trip kilometres, so a header that took its unit from the other trip would
// show. The language is then switched with both windows open.
TEST_F(TripManagerTest, HeaderRowShowsTheInstancesUnitsInTheChosenLanguage)
{
    makeTrip(TripGridRole::MainTrip, 2);
    makeTrip(TripGridRole::InsertFromTrip, 2);
    insertTripHeader.distUnit = QStringLiteral("km");
    frmTrpM& main = open(TripGridRole::MainTrip);
    frmTrpM& insert = open(TripGridRole::InsertFromTrip);
    auto head = [](frmTrpM& w, int c) { return w.model()->headerData(c, Qt::Horizontal).toString(); };
    EXPECT_EQ(head(main, 4), "Dist. (sm) ");
    EXPECT_EQ(head(insert, 4), "Dist. (km) ");
    EXPECT_EQ(head(main, 13), "Verbrauch  Hafen (t) ");
    languageOffset = 3000;
    // Setting languageOffset changes no open window by itself; this signal makes both rebuild
    // their texts, tooltips included, without being reopened.
    emit changeNotifier().languageChanged();
    EXPECT_EQ(head(main, 13), "Fuel-Cons.  Port (t) ");
    EXPECT_EQ(head(insert, 5), "P-P Dist. (km) ");
    EXPECT_EQ(main.statusPanels()->panel(3)->toolTip(), "Number of the selected Waypoints");
}

// ------------------------------------------------------------ closing

class InsertFromCloseTest : public TripManagerTest {
protected:
    // The base fixture comes first. Without a usable temporary folder the assertion fails and
    // GoogleTest skips the test body.
    void SetUp() override
    {
        TripManagerTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    // Marks the insert-from trip as modified before opening it. The flag survives the load, and it
    // is what makes close() ask about saving.
    frmTrpM& openModified(const QString& path)
    {
        makeTrip(TripGridRole::MainTrip, 2);
        makeTrip(TripGridRole::InsertFromTrip, 3, path);
        insertTripHeader.modified = true;
        return open(TripGridRole::InsertFromTrip);
    }
    // Removed with its contents when the fixture goes, so saved trips do not outlive the test.
    QTemporaryDir dir;
};

// The window closes only after "Nein" or a save that succeeded. Cancelling, dismissing the
// question or a failed write must leave both window and trip as they were.
TEST_F(InsertFromCloseTest, TheSaveQuestionDecidesWhetherWindowAndTripStay)
{
    struct Case {
        const char* what;
        int answer;          // button index, -1 closed
        bool writable;       // the trip's folder exists
        bool closes;
        bool fileWritten;
    };
    // Answers are button indexes: 0 is "Ja", 1 "Nein", 2 "Abbrechen", and -1 means the question
    // was closed without a button.
    const Case cases[] = {
        {"Abbrechen", 2, true, false, false},
        {"question closed", -1, true, false, false},
        {"Nein", 1, true, true, false},
        {"Ja", 0, true, true, true},
        {"Ja, the save fails", 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        windows.clear();
        // The answer plus one gives each writable case its own file, INS0 to INS3, so a file saved
        // in one case cannot satisfy the check of another. The folder "missing" is never created,
        // which makes the write fail.
        const QString path = c.writable ? dir.filePath(QStringLiteral("INS%1.DAT").arg(c.answer + 1))
                                        : dir.filePath(QStringLiteral("missing/INS.DAT"));
        frmTrpM& tm = openModified(path);
        // Empties the record of earlier cases, so that calls()[0] below is this case's save
        // question.
        script().clear();
        script().push(c.answer);
        // A failed write is reported; the report is answered with Cancel.
        script().push(2);
        script().push(2);
        bool unloaded = false;
        QObject::connect(&tm, &frmTrpM::unloaded, [&] { unloaded = true; });
        // The signal must come only when the close goes through, so it is compared with the same
        // expectation as the return value.
        EXPECT_EQ(tm.close(), c.closes);
        // At least one rather than exactly one, because a failed save brings up a report after the
        // question.
        ASSERT_GE(script().calls().size(), 1u);
        const auto& q = script().calls()[0];
        EXPECT_EQ(q.request.title, "Speichern");
        EXPECT_EQ(q.request.kind, 2);
        EXPECT_EQ(unloaded, c.closes);
        EXPECT_EQ(QFile::exists(path), c.fileWritten);
        if (c.closes) {
            // Closing gives up the insert-from trip altogether, whether it was saved or not: the
            // count goes to -1 and the modified flag is dropped.
            EXPECT_EQ(insertTripHeader.count, -1);
            EXPECT_FALSE(insertTripHeader.modified);
            EXPECT_FALSE(action("mnufenst2")->isVisible());
        } else {
            // A refused close must lose nothing: all three waypoints remain and the trip still
            // counts as modified, so the next close asks again.
            EXPECT_EQ(insertTripHeader.count, 3);
            EXPECT_TRUE(insertTripHeader.modified);
            EXPECT_EQ(insertTripWaypoints[3].name, "WP 3");
            EXPECT_TRUE(tm.isVisible());
        }
    }
}

// The question is written with RTF control words such as \b and \cf1, so characters of the file
// name that mean something in RTF need escaping.
TEST_F(InsertFromCloseTest, TheFileNameIsTextInTheQuestionNotMarkup)
{
    // The backslash counts as a folder separator, so only "c.DAT" reaches the question and the
    // braces before it drop out.
    frmTrpM& tm = openModified(dir.filePath(QStringLiteral("a{b}\\c.DAT")));
    script().clear();
    script().push(2);
    EXPECT_FALSE(tm.close());
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].request.text,
              "Wollen Sie die Änderungen in \\b\\cf1 c.DAT\\b0\\cf0  speichern?");
    windows.clear();
    // Here the braces belong to the file name itself and must arrive as \{ and \}; left plain, RTF
    // would take them as a group and not show them.
    makeTrip(TripGridRole::InsertFromTrip, 1, QStringLiteral("/x/a{b}.DAT"));
    insertTripHeader.modified = true;
    frmTrpM& tm2 = open(TripGridRole::InsertFromTrip);
    script().clear();
    script().push(2);
    tm2.close();
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_TRUE(script().calls()[0].request.text.contains("a\\{b\\}.DAT"));
}

// Unlike the insert-from window, closing this one keeps the trip, with its count still 3, and asks
// nothing. Only the view's own flags in the records are cleared.
TEST_F(TripManagerTest, ClosingTheMainTripManagerClearsMarksAndHiddenRowsAndKeepsTheTrip)
{
    makeTrip(TripGridRole::MainTrip, 3);
    frmTrpM& tm = open();
    tripWaypoints[1].selected = true;
    tripWaypoints[2].hidden = true;
    // Made visible by hand, so that finding it hidden afterwards shows that the close did it.
    action("mnuFenst1")->setVisible(true);
    EXPECT_TRUE(tm.close());
    EXPECT_EQ(tripHeader.count, 3);
    EXPECT_FALSE(tripWaypoints[1].selected);
    EXPECT_FALSE(tripWaypoints[2].hidden);
    EXPECT_TRUE(action("mnuViewTm")->isEnabled());
    EXPECT_FALSE(action("mnuFenst1")->isVisible());
    EXPECT_TRUE(script().calls().empty());
}

// Opening leaves the grid busy and without a marker; the first focus ends that state, places the
// marker on the selected row, resets the finish action and button 53, and refreshes the command
// states.
TEST_F(TripManagerTest, TheGridsFirstFocusEndsTheLoadsPassivePhaseAndPlacesTheMarker)
{
    makeTrip(TripGridRole::MainTrip, 4);
    selectionCount = 1;
    selection[1] = 3;
    frmTrpM& tm = open();
    // Both are switched on after the load, so that the focus is what has to switch them off.
    action("pknewFinish")->setVisible(true);
    button(53)->setChecked(true);
    // Taken after opening, which may refresh the command states too; only refreshes from here on
    // count.
    const int before = commandStateRefreshes;
    // Qt gives keyboard focus only to widgets in the active window, so the window is activated
    // before it is asked to take the focus.
    QApplication::setActiveWindow(&tm);
    tm.setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(tm.grid()->hasFocus());
    EXPECT_FALSE(tm.gridBusy());
    EXPECT_EQ(tm.markerRow(), 3);
    // The same row counted two ways: the window counts rows from 1, the row header from 0.
    EXPECT_EQ(tm.grid()->rowHeader()->markerRow(), 2);
    EXPECT_FALSE(action("pknewFinish")->isVisible());
    EXPECT_FALSE(button(53)->isChecked());
    EXPECT_GE(commandStateRefreshes, before + 1);
}

}  // namespace

// The Name column grows to its longest name as the grid draws it: ports in
// the heavy face, other waypoints in the plain one. A long trip's names are
// not all laid out: one whose letters in bold, a quarter more, fit the
// column is passed over; a column a pixel too narrow for a name must never
// pass it over.
TEST_F(TripManagerTest, NoNameTooWideForTheNameColumnIsPassedOver)
{
    // Mixes wide letters, narrow ones, an umlaut and a single character, because the gap between
    // an estimated and a drawn width depends on the letters.
    const QString names[] = {
        QStringLiteral("Pearl Harbor Entrance Channel"),
        QStringLiteral("Bremerhaven Columbuskaje"),
        QStringLiteral("WWWWWWWWWWWWWWWWWWWWWW"),
        QStringLiteral("Großer Belt Süd, Tonne 17"),
        QStringLiteral("ill il lil ili 11 1.1"),
        QStringLiteral("Q"),
    };
    const int n = int(std::size(names));
    makeTrip(TripGridRole::MainTrip, 2 * n);
    for (int i = 0; i < 2 * n; ++i) {
        TripWaypoint& w = tripWaypoints[size_t(i + 1)];
        w.name = names[i % n];
        // Each name appears twice: the first six rows are ports and so drawn heavy, the next six
        // keep the kind makeTrip gave them.
        w.kind = i < n ? int16_t(DestinationPoint) : w.kind;
    }
    frmTrpM& tm = open();
    const auto* grid = tm.grid();
    const int name = int(TripGridColumn::Name);
    int longest = 0;
    for (int r = 0; r < 2 * n; ++r) {
        SCOPED_TRACE(r);
        // Without a limit the name is measured in full, which gives the exact width to test
        // against.
        const int asDrawn = columnTextsWidth(grid, name, r, r);
        // The last argument is the width already available. One pixel short of the need, the full
        // width must come back; a smaller result would mean the name was passed over and would be
        // cut.
        EXPECT_EQ(columnTextsWidth(grid, name, r, r, asDrawn - 1), asDrawn);
        // At exactly the needed width the name may be passed over, so a smaller result is allowed,
        // but never a larger one.
        EXPECT_LE(columnTextsWidth(grid, name, r, r, asDrawn), asDrawn);
        longest = std::max(longest, asDrawn);
    }
    // Opening the window must already have sized the column for the widest of the twelve names.
    EXPECT_GE(grid->columnPixelWidth(name), longest);
}
