// The database window in the frame: the city search shows its city list,
// the reload rebuilds its lists, the toolbar refresh sets its insert
// buttons, and a click on a place of the map selects the place's row.
#include "frame_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "map/ui/map_window.h"
#include "placedb/place_database_state.h"
#include "placedb/ui/frmDB.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace crv;
using namespace crvtest;

TEST_F(FrameTest, DatabaseWindowFollowsTheFramesCommands)
{
    MDI1& f = start();
    auto* db = qobject_cast<frmDB*>(f.childWindow(QStringLiteral("frmDB")));
    ASSERT_NE(db, nullptr);
    EXPECT_FALSE(f.subWindowOf(QStringLiteral("frmDB"))->isVisible());
    db->setCurrentTab(2);
    f.action(QStringLiteral("mnuKartSL"))->trigger();
    EXPECT_TRUE(f.subWindowOf(QStringLiteral("frmDB"))->isVisible());
    EXPECT_EQ(db->currentTab(), 0);

    // The reload reads the database again and the list follows.
    dbPlaces.assign(3, PlaceRecord{});
    dbPlaceCount = 1;
    dbPlaces[1].city = QStringLiteral("Kiel");
    f.commands.run(Command::RebuildDatabaseLists);
    ASSERT_EQ(db->visibleRows(0), 1);
    EXPECT_EQ(db->model(0)->cell(0, 0), QStringLiteral("Kiel"));

    // The insert buttons follow the trip through the toolbar refresh.
    EXPECT_FALSE(db->button(0)->isEnabled());
    tripHeader.count = 0;
    f.tlbC();
    EXPECT_TRUE(db->button(0)->isEnabled());

    // The map selects a clicked place's row through the window.
    auto* map = qobject_cast<main*>(f.childWindow(QStringLiteral("main")));
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(bool(map->hooks.selectDatabaseRow));
    db->setCurrentTab(3);
    map->hooks.selectDatabaseRow(1);
    EXPECT_EQ(db->currentTab(), 0);
    EXPECT_EQ(db->currentRowData(0), 1);
    resetPlaceDatabase();
}

#include "trip/trip_text_format.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>

// Ctrl+S saves the trip whichever element of the database window holds the
// keyboard: the window gives the key no meaning of its own.
TEST_F(FrameTest, SaveKeyInTheDatabaseWindowSavesTheTrip)
{
    const QString path = homeFile(QStringLiteral("KIELOSLO.DAT"));
    ASSERT_NO_FATAL_FAILURE(writeKielOsloTrip(path));
    MDI1& f = start(path);
    ASSERT_EQ(tripHeader.count, 2);
    f.action(QStringLiteral("mnuViewDB"))->trigger();
    activate(f, QStringLiteral("frmDB"));
    auto* db = qobject_cast<frmDB*>(f.childWindow(QStringLiteral("frmDB")));
    ASSERT_NE(db, nullptr);

    const std::vector<QWidget*> elements = {
        db->findChild<QLineEdit*>(),  db->findChild<QComboBox*>(), db->findChild<QTableView*>(),
        db->findChild<QTabBar*>(),    db->findChild<QPushButton*>(),
    };
    int n = 0;
    for (QWidget* element : elements) {
        ASSERT_NE(element, nullptr);
        SCOPED_TRACE(element->metaObject()->className());
        const QString name = QStringLiteral("Bergen %1").arg(++n);
        tripWaypoints[2].name = name;
        tripHeader.modified = true;
        element->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), element);
        QTest::keyClick(element, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_FALSE(tripHeader.modified);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromLatin1(file.readAll()).contains(name));
    }
}
