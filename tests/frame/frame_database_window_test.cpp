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

#include "core/strings.h"
#include "core/twips.h"

#include <QDir>
#include <QLabel>
#include <QStatusBar>

// The database window in the sub-window the program makes for it, as the
// view menu shows it, in either language: every tab title is whole and in
// sight (the tab bar has no scroll arrows), and so is every button caption.
TEST_F(FrameTest, TheDatabaseWindowsTabsStandWholeInItsSubWindow)
{
    MDI1& f = start();
    f.resize(1300, 800);
    QApplication::processEvents();
    auto* db = qobject_cast<frmDB*>(f.childWindow(QStringLiteral("frmDB")));
    ASSERT_NE(db, nullptr);
    QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmDB"));
    ASSERT_NE(sw, nullptr);
    f.action(QStringLiteral("mnuViewDB"))->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(sw->isVisible());
    // At the window's design size, or larger.
    EXPECT_GE(db->width(), twipsToPixels(9975));
    EXPECT_GE(db->height(), twipsToPixels(3240));
    const QString shots = qEnvironmentVariable("CRV_SHOT_DIR");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(languageOffset == 0 ? "German" : "English");
        QTabBar* bar = db->tabs()->tabBar();
        // The window's inside, within its sub-window's frame.
        const QRect inside = sw->contentsRect();
        EXPECT_TRUE(inside.contains(QRect(db->mapTo(sw, QPoint(0, 0)), db->size()))) << "the window is cut";
        const QRect shown(bar->mapTo(sw, QPoint(0, 0)), bar->size());
        for (int t = 0; t < frmDB::tabCount; ++t) {
            const QString title = bar->tabText(t).remove(u'&');
            SCOPED_TRACE(title.toStdString());
            const QRect r = bar->tabRect(t).translated(shown.topLeft());
            EXPECT_TRUE(inside.contains(r)) << "tab " << t << " cut";
            EXPECT_LE(bar->tabRect(t).right(), bar->width() - 1);
            EXPECT_GE(bar->tabRect(t).width(), bar->fontMetrics().horizontalAdvance(title) + 8);
        }
        for (int i = 0; i < frmDB::buttonCount; ++i) {
            QPushButton* b = db->button(i);
            for (const QString& line : b->text().split(u'\n', Qt::SkipEmptyParts)) {
                SCOPED_TRACE(line.toStdString());
                EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(line) + 8, b->width());
            }
        }
        if (!shots.isEmpty())
            sw->grab().save(QDir(shots).filePath(QStringLiteral("db_subwindow_%1.png").arg(round)));
        if (round == 1)
            break;
        // The double click right of the status bar's sixth panel switches
        // the language.
        QLabel* six = f.statusPanel(6);
        QStatusBar* statusBar = f.statusBar();
        QTest::mouseDClick(statusBar, Qt::LeftButton, {},
                           six->mapTo(statusBar, QPoint(six->width() + 4, six->height() / 2)));
        QApplication::processEvents();
        ASSERT_NE(languageOffset, 0);
    }
    languageOffset = 0;
}
