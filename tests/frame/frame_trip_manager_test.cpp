// The frame with its two trip managers: both instances, the edit items and
// the reverse button going to the active trip manager, the marking-mode
// buttons as one group, and the column widths stored for the trip's save.
#include "frame_fixture.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "frame/frame_task.h"
#include "frame/ui/trip_manager_windows.h"
#include "trip/trip_peers.h"
#include "trip/trip_text_format.h"
#include "tripmanager/ui/frmTrpM.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

namespace {

void makeTrip(DocumentHeader& h, std::vector<TripWaypoint>& w, int n, const QString& path)
{
    h = DocumentHeader{};
    h.count = int16_t(n);
    h.filePath = path;
    std::copy(defaultTripColumnWidths.begin(), defaultTripColumnWidths.end(), h.colWidths.begin());
    w.assign(size_t(n) + 1, TripWaypoint{});
    for (int i = 1; i <= n; ++i)
        w[size_t(i)].name = QStringLiteral("WP %1").arg(i);
}

struct EditSeamRecorder {
    EditSeamRecorder()
    {
        tripManagerSeams().editMarked = [this](frmTrpM& tm, TripManagerCommand c) {
            calls.append({tm.objectName(), int(c)});
        };
    }
    ~EditSeamRecorder() { tripManagerSeams() = {}; }
    QList<QPair<QString, int>> calls;
};

TEST_F(FrameTest, BothTripManagersOpenAsChildrenAndTheEditItemsGoToTheActiveOne)
{
    MDI1& f = start();
    makeTrip(tripHeader, tripWaypoints, 4, homeFile("KIEL.DAT"));
    makeTrip(insertTripHeader, insertTripWaypoints, 2, homeFile("OSLO.DAT"));
    EditSeamRecorder seams;
    frmTrpM* insert = openTripManager(f, TripGridRole::InsertFromTrip);
    auto* main = qobject_cast<frmTrpM*>(f.childWindow(QStringLiteral("frmTrpM")));
    ASSERT_NE(main, nullptr);
    ASSERT_NE(insert, nullptr);
    EXPECT_TRUE(f.action(QStringLiteral("mnufenst2"))->isVisible());
    EXPECT_EQ(openTripManager(f, TripGridRole::InsertFromTrip), insert);

    struct Case {
        const char* item;
        int code;
    };
    const Case cases[] = {{"mnuBearbDel", 4}, {"mnuBearbCut", 5}, {"mnuBearbCopy", 6}, {"mnuBearbEinf", 7}};
    for (frmTrpM* tm : {main, insert}) {
        f.mdiArea()->setActiveSubWindow(f.subWindowOf(tm->objectName()));
        ASSERT_EQ(f.activeDocumentName(), tm->objectName());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.item);
            seams.calls.clear();
            f.runMenuItem(QString::fromLatin1(c.item));
            ASSERT_EQ(seams.calls.size(), 1);
            EXPECT_EQ(seams.calls[0].first, tm->objectName());
            EXPECT_EQ(seams.calls[0].second, c.code);
        }
        // Mark all and unmark all work on the active trip.
        f.runMenuItem(QStringLiteral("mnuBearbAll"));
        EXPECT_EQ(tm->markedCount(), tm->header().count);
        EXPECT_TRUE(f.toolbarButton(14)->isChecked());
        EXPECT_FALSE(f.toolbarButton(13)->isChecked());
        // The reverse button sends 8 while rows are marked.
        seams.calls.clear();
        f.toolbarButton(23)->trigger();
        ASSERT_EQ(seams.calls.size(), 1);
        EXPECT_EQ(seams.calls[0].second, 8);
        f.runMenuItem(QStringLiteral("mnuBearbAllnot"));
        EXPECT_EQ(tm->markedCount(), 0);
        EXPECT_TRUE(f.toolbarButton(13)->isChecked());
        EXPECT_FALSE(f.toolbarButton(14)->isChecked());
    }
    // The other trip manager kept its marks apart.
    EXPECT_EQ(main->markedCount(), 0);

    // Without marks the reverse button reverses the clipboard.
    int reversals = 0;
    f.reverseClipboard = [&] { ++reversals; };
    seams.calls.clear();
    f.toolbarButton(23)->trigger();
    EXPECT_EQ(reversals, 1);
    EXPECT_TRUE(seams.calls.isEmpty());

    // With the map active the items do not reach a trip manager.
    f.mdiArea()->setActiveSubWindow(f.subWindowOf(QStringLiteral("main")));
    script().clear();
    f.runMenuItem(QStringLiteral("mnuBearbDel"));
    EXPECT_TRUE(seams.calls.isEmpty());
}

TEST_F(FrameTest, MarkingModeButtonsAreOneGroupWithPositiveAtStart)
{
    MDI1& f = start();
    QAction* positive = f.toolbarButton(13);
    QAction* negative = f.toolbarButton(14);
    EXPECT_TRUE(positive->isChecked());
    EXPECT_FALSE(negative->isChecked());
    negative->trigger();
    EXPECT_TRUE(negative->isChecked());
    EXPECT_FALSE(positive->isChecked());
    positive->trigger();
    EXPECT_TRUE(positive->isChecked());
    EXPECT_FALSE(negative->isChecked());
    // Releasing the pressed one leaves neither pressed.
    positive->trigger();
    EXPECT_FALSE(positive->isChecked());
    EXPECT_FALSE(negative->isChecked());
}

TEST_F(FrameTest, ColumnWidthsAreStoredForTheSaveOfEachTrip)
{
    MDI1& f = start();
    makeTrip(tripHeader, tripWaypoints, 3, homeFile("KIEL.DAT"));
    makeTrip(insertTripHeader, insertTripWaypoints, 2, homeFile("OSLO.DAT"));
    frmTrpM* insert = openTripManager(f, TripGridRole::InsertFromTrip);
    auto* main = qobject_cast<frmTrpM*>(f.childWindow(QStringLiteral("frmTrpM")));
    main->setColumnWidthTwips(2, 1500);
    insert->setColumnWidthTwips(3, 45000);
    f.commands.run(Command::StoreColumnWidths);
    EXPECT_EQ(tripHeader.colWidths[2], 1500);
    DocumentHeader copy = insertTripHeader;
    tripPeers().storeColumnWidths(true, copy);
    EXPECT_EQ(copy.colWidths[3], 30000);
    EXPECT_EQ(insertTripHeader.colWidths[3], 30000);
    EXPECT_EQ(insert->columnWidthTwips(3), 30000);
}

TEST_F(FrameTest, ClosingTheInsertFromTripManagerLetsItGoAndAllowsANewOne)
{
    MDI1& f = start();
    makeTrip(tripHeader, tripWaypoints, 3, homeFile("KIEL.DAT"));
    makeTrip(insertTripHeader, insertTripWaypoints, 2, homeFile("OSLO.DAT"));
    openTripManager(f, TripGridRole::InsertFromTrip);
    EXPECT_FALSE(f.action(QStringLiteral("mnuBearbEinfD"))->isEnabled());
    f.subWindowOf(QStringLiteral("insertTripManager"))->close();
    QApplication::processEvents();
    EXPECT_FALSE(isFormLoaded(QStringLiteral("insertTripManager")));
    EXPECT_EQ(insertTripHeader.count, -1);
    EXPECT_TRUE(f.action(QStringLiteral("mnuBearbEinfD"))->isEnabled());
    EXPECT_FALSE(f.action(QStringLiteral("mnufenst2"))->isVisible());
    makeTrip(insertTripHeader, insertTripWaypoints, 5, homeFile("BERGEN.DAT"));
    frmTrpM* again = openTripManager(f, TripGridRole::InsertFromTrip);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->windowTitle().endsWith(QStringLiteral("BERGEN.DAT")));
    EXPECT_EQ(again->model()->rowCount(), 5);
}

}  // namespace
