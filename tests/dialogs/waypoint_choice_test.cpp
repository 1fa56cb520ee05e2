// The waypoint choice: marking by inversion with the pointer and the keys,
// the OK rules of both modes, "Alle", Cancel, and the rows' texts.
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "dialog_fixture.h"
#include "dialogs/ui/frmWayPos.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// Fixture for the waypoint choice. Candidates go in through the globals selection and
// selectionCount, and the dialog returns the chosen waypoints in the same two, so a test sets
// them, builds a frmWayPos, marks rows and closes it, then reads them with selected(). With the
// default candidates, rows 0 to 3 stand for waypoints 6, 2, 4 and 5.
class WaypointChoiceTest : public crvtest::GermanDialogTest {
protected:
    void SetUp() override
    {
        GermanDialogTest::SetUp();
        // Eight slots for seven waypoints, as they are numbered from 1 and slot 0 is left blank.
        tripWaypoints.assign(8, TripWaypoint{});
        for (int i = 1; i < 8; ++i) {
            tripWaypoints[size_t(i)].name = QStringLiteral("WP %1").arg(i);
            tripWaypoints[size_t(i)].speed = float(i);
            tripWaypoints[size_t(i)].cumDist = float(10 * (i - 1));
        }
        tripHeader.count = 7;
        // The candidates in the caller's order: 6, 2, 4, 5.
        setCandidates({6, 2, 4, 5});
    }

    // The list starts at selection[1]. Slots past the new count keep their old numbers, so only
    // selectionCount says where it ends.
    static void setCandidates(const std::vector<int>& c)
    {
        selectionCount = int16_t(c.size());
        for (size_t i = 0; i < c.size(); ++i)
            selection[i + 1] = int16_t(c[i]);
    }
    // Reads back what the dialog left, from slot 1 up to the count; a count of 0 gives an empty
    // list.
    static std::vector<int> selected()
    {
        std::vector<int> s;
        for (int i = 1; i <= selectionCount; ++i)
            s.push_back(selection[size_t(i)]);
        return s;
    }
};

// The point is in viewport coordinates, taken from the name column. The view must have been laid
// out, so the dialog is shown first.
QPoint rowCentre(frmWayPos& d, int row)
{
    return d.mfgTm->visualRect(d.model()->index(row, 1)).center();
}

// Sent to the viewport, the child widget in which an item view receives its mouse events.
void clickRow(frmWayPos& d, int row)
{
    QTest::mouseClick(d.mfgTm->viewport(), Qt::LeftButton, {}, rowCentre(d, row));
}

// A single move leads straight to the last row, so rows in between get no event of their own and
// must be covered as part of the range.
void dragRows(frmWayPos& d, int from, int to)
{
    QTest::mousePress(d.mfgTm->viewport(), Qt::LeftButton, {}, rowCentre(d, from));
    QTest::mouseMove(d.mfgTm->viewport(), rowCentre(d, to));
    QTest::mouseRelease(d.mfgTm->viewport(), Qt::LeftButton, {}, rowCentre(d, to));
}

}  // namespace

TEST_F(WaypointChoiceTest, PickSeveralReturnsTheMarkedRowsInTheCallersOrder)
{
    frmWayPos d(QStringLiteral("prompt"), false);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_FALSE(d.cmdOK->isEnabled());
    EXPECT_TRUE(d.cmdAll->isEnabled());
    // Row 3 is clicked before row 0, yet the result is 6, 5: it follows the candidates' order, not
    // that of the clicks.
    clickRow(d, 3);
    EXPECT_TRUE(d.cmdOK->isEnabled());
    clickRow(d, 0);
    d.cmdOK->click();
    EXPECT_EQ(selected(), (std::vector<int>{6, 5}));
}

TEST_F(WaypointChoiceTest, ADragInvertsEveryRowItCovers)
{
    frmWayPos d(QString(), false);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Row 2 is marked beforehand so that the drag over rows 1 to 3 clears it while marking its
    // neighbours. A drag that merely marked would leave three rows, not two.
    clickRow(d, 2);
    dragRows(d, 1, 3);
    EXPECT_TRUE(d.model()->marked(1));
    EXPECT_FALSE(d.model()->marked(2));
    EXPECT_TRUE(d.model()->marked(3));
    EXPECT_EQ(d.model()->markedCount(), 2);
    d.cmdOK->click();
    EXPECT_EQ(selected(), (std::vector<int>{2, 5}));
}

TEST_F(WaypointChoiceTest, PickOneWantsExactlyOneRow)
{
    frmWayPos d(QStringLiteral("1"), true);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_FALSE(d.cmdAll->isEnabled());
    clickRow(d, 1);
    EXPECT_TRUE(d.cmdOK->isEnabled());
    // A second mark does not replace the first: two rows are now marked, which is one too many for
    // OK.
    clickRow(d, 2);
    EXPECT_FALSE(d.cmdOK->isEnabled());
    d.cmdOK->click();   // refused: nothing happens
    EXPECT_TRUE(d.isVisible());
    // Clicking row 1 again takes its mark away, leaving only row 2, which is waypoint 4.
    clickRow(d, 1);
    EXPECT_TRUE(d.cmdOK->isEnabled());
    EXPECT_FALSE(d.cmdAll->isEnabled());
    d.cmdOK->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(selected(), (std::vector<int>{4}));
}

TEST_F(WaypointChoiceTest, RowsReachedWithTheKeysAreMarked)
{
    frmWayPos d(QString(), false);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.model()->markedCount(), 0);   // the opening's current row marks nothing
    // Each key press marks the row it arrives at; row 0, where the cursor started, stays unmarked.
    QTest::keyClick(d.mfgTm, Qt::Key_Down);
    QTest::keyClick(d.mfgTm, Qt::Key_Down);
    EXPECT_TRUE(d.model()->marked(1));
    EXPECT_TRUE(d.model()->marked(2));
    EXPECT_FALSE(d.model()->marked(0));
}

TEST_F(WaypointChoiceTest, AllAndTheWaysToCancel)
{
    {
        frmWayPos d(QString(), false);
        d.show();
        clickRow(d, 1);
        // The button ignores the marks: only row 1 is marked, but all four candidates come back.
        d.cmdAll->click();
        EXPECT_EQ(selected(), (std::vector<int>{6, 2, 4, 5}));
    }
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // Cancelling empties the list, so the candidates have to be put back for each round.
        setCandidates({6, 2, 4, 5});
        frmWayPos d(QString(), false);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        clickRow(d, 1);
        if (way == 0)
            d.cmdAbbrechen->click();
        else if (way == 1)
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            d.close();
        EXPECT_FALSE(d.isVisible());
        // A count of 0 is how the caller learns of the cancel; the row marked before it is
        // dropped.
        EXPECT_EQ(selectionCount, 0);
    }
}

TEST_F(WaypointChoiceTest, RowsAndTitles)
{
    // Waypoint 6 is row 0 and waypoint 2 is row 1, so these settings show up in the first two rows
    // checked below.
    tripWaypoints[6].speed = 0;
    tripWaypoints[6].cumDist = 0;
    tripWaypoints[6].rateDist = 5;
    tripWaypoints[2].meRate = 0.025f;
    tripWaypoints[2].rateDist = 1;
    tripWaypoints[2].lon = -8.5f;
    tripWaypoints[2].setTimeShift(QStringLiteral("-5.5"));
    // The prompt separates its lines with a carriage return, which the label must show as a line
    // feed.
    frmWayPos d(QStringLiteral("Zeile 1") + QChar(13) + QStringLiteral("Zeile 2"), false);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Wegpunktauswahl"));
    EXPECT_EQ(d.lblUser->text(), QStringLiteral("Zeile 1\nZeile 2"));
    const WaypointChoiceModel& m = *d.model();
    ASSERT_EQ(m.rowCount(), 4);
    ASSERT_EQ(m.columnCount(), 10);
    auto cell = [&](int row, int column) { return m.data(m.index(row, column), Qt::DisplayRole).toString(); };
    EXPECT_EQ(cell(0, 0), QStringLiteral("6"));
    EXPECT_EQ(cell(0, 4), QStringLiteral("0"));     // a distance of 0 shows
    EXPECT_EQ(cell(0, 5), QString());               // a speed of 0 does not
    EXPECT_EQ(cell(0, 6), QString());               // nor a rate of 0 with its distance
    EXPECT_EQ(cell(1, 1), QStringLiteral("WP 2"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("-8,5"));
    EXPECT_EQ(cell(1, 6), QStringLiteral("0,025/1"));
    // Numbers get the German decimal comma, but the time shift is text: it keeps its point and has
    // two blanks after it.
    EXPECT_EQ(cell(1, 9), QStringLiteral("-5.5  "));
    std::vector<QString> titles;
    for (int c = 0; c < 10; ++c)
        titles.push_back(m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    EXPECT_EQ(titles, (std::vector<QString>{"Nr.", "Name", "Länge", "Breite", "Dist. (sm)", "Speed (kn)",
                                            "Verbr. t/sm", "Verbrauch t", "Bestand t", "Zeit- vers."}));
    // The offset selects the English texts and is set before the second dialog is built, since
    // that one's captions are checked.
    languageOffset = 3000;
    frmWayPos e(QString(), true);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Waypoint Selection"));
    EXPECT_EQ(e.cmdAll->text(), QStringLiteral("A&ll"));
}

// A fixed dialog, as the window manager sees it (its smallest and largest
// size alike, so it offers no maximise button), that still shows a prompt
// of several lines whole above its rows and buttons.
TEST_F(WaypointChoiceTest, TheDialogHasAFixedSizeThatShowsItsPromptWhole)
{
    // An empty prompt and one of four lines, the two ends between which the fixed size has to
    // adapt.
    for (const QString& prompt : {QString(), QStringLiteral("Zeile 1") + QChar(13) + QStringLiteral("Zeile 2") + QChar(13) +
                                                  QStringLiteral("Zeile 3") + QChar(13) + QStringLiteral("Zeile 4")}) {
        SCOPED_TRACE(prompt.toStdString());
        frmWayPos d(prompt, true);
        d.show();
        // Lets the pending layout work finish, so that the sizes read below are the final ones.
        QApplication::processEvents();
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        EXPECT_EQ(d.size(), d.minimumSize());
        // heightForWidth gives the height the wrapped text needs at the label's present width; a
        // smaller label would cut lines off.
        EXPECT_GE(d.lblUser->height(), d.lblUser->heightForWidth(d.lblUser->width()));
        // A tall prompt must not push the buttons past the lower edge, which a user could not
        // enlarge.
        EXPECT_TRUE(d.rect().contains(d.cmdAbbrechen->geometry()));
        EXPECT_GE(d.mfgTm->height(), 40) << "room for the rows";
    }
}
