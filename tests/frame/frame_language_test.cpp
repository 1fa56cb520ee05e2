// Switching the language at run time re-captions every menu item, tooltip
// and status panel, and the menu pictures follow the captions.
#include "frame_fixture.h"

#include "core/menu_icons.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/frame_task.h"
#include "frame/menu_tree.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QCoreApplication>

using namespace crv;
using crvtest::FrameTest;

namespace {

// The caption of a table entry in one language.
QString captionIn(const MenuItemDef& d, int offset)
{
    // menuCaption takes its language from the global languageOffset, so the offset is swapped for
    // this one call and put back. Asking for 3000 while the frame runs in German leaves the offset
    // at 0 and the shown menus untouched.
    const int saved = languageOffset;
    languageOffset = offset;
    const QString c = menuCaption(d);
    languageOffset = saved;
    return c;
}

// Picks the table entries the caption tests compare between the languages. Entries of another kind
// are passed over in both tests.
bool translated(const MenuItemDef& d)
{
    return d.kind == CaptionKind::String || d.kind == CaptionKind::Joined || d.kind == CaptionKind::Suffix
        || d.kind == CaptionKind::CopyOf;
}

// The undo and redo items take the undo state's text as caption.
bool undoItem(const MenuItemDef& d)
{
    // The name holds an umlaut as UTF-8 bytes. Read as Latin-1 it would become two characters and
    // the comparison would never match.
    return QString::fromUtf8(d.name) == u"mnuBearbRück" || QString::fromUtf8(d.name) == u"mnuBearbWieder";
}

}  // namespace

TEST_F(FrameTest, EveryCaptionHasBothLanguages)
{
    // Works on the table alone, without start(); offset 0 gives the German caption, 3000 the
    // English one.
    for (const MenuItemDef& d : menuTree()) {
        if (!translated(d))
            continue;
        EXPECT_FALSE(captionIn(d, 0).isEmpty()) << d.name;
        EXPECT_FALSE(captionIn(d, 3000).isEmpty()) << d.name;
    }
}

TEST_F(FrameTest, LanguageSwitchChangesEveryCaptionAndBack)
{
    MDI1& f = start();
    // Takes a snapshot in a fixed order, so two calls can be compared entry by entry. Unlike the
    // loop below it also holds the undo items and the entries that translated() rejects; panel 1
    // is left out.
    auto texts = [&] {
        QStringList all;
        for (const MenuItemDef& d : menuTree())
            all << f.action(QString::fromUtf8(d.name))->text();
        for (int b : {2, 3, 4, 8, 9, 37, 42, 13, 14, 18, 19, 20, 21, 23, 30, 31, 32, 46, 47, 50, 51, 52, 53})
            all << f.toolbarButton(b)->toolTip();
        for (int p = 2; p <= 6; ++p)
            all << f.statusPanel(p)->toolTip() << f.statusPanel(p)->text();
        return all;
    };
    const QStringList german = texts();

    // The offset is set before the task runs, because the task is given no language and the new
    // captions must be those of offset 3000.
    languageOffset = 3000;
    f.taskCom(ApplyLanguage, 0);
    int checked = 0;
    for (const MenuItemDef& d : menuTree()) {
        if (!translated(d) || undoItem(d))
            continue;
        const QString de = captionIn(d, 0);
        const QString en = captionIn(d, 3000);
        const QString shown = f.action(QString::fromUtf8(d.name))->text();
        EXPECT_EQ(shown, en) << d.name;
        // Some captions may read the same in both languages, and for those this check would
        // contradict the one above. Only differing ones are counted.
        if (de != en) {
            EXPECT_NE(shown, de) << d.name;
            ++checked;
        }
    }
    // Keeps the loop from passing with little to compare: at least 181 captions must really have
    // changed.
    EXPECT_GT(checked, 180);
    // The undo and redo items show what they would undo and redo.
    EXPECT_EQ(f.action(QStringLiteral("mnuBearbRück"))->text(), QStringLiteral("Undo: not possible"));
    EXPECT_EQ(f.action(QStringLiteral("mnuBearbWieder"))->text(), QStringLiteral("Redo: not possible"));
    EXPECT_EQ(f.action("mnuFenstK")->text(), QStringLiteral("Chart [empty]"));
    EXPECT_EQ(f.action("mnuViewTownAirAll")->text(), QStringLiteral("All Ports from DB"));
    EXPECT_EQ(f.toolbarButton(2)->toolTip(), QStringLiteral("Open Trip"));
    EXPECT_EQ(f.statusPanel(5)->text(), QStringLiteral("LAT:"));
    EXPECT_EQ(f.menuBar()->actions().first()->text(), QStringLiteral("&File"));
    EXPECT_TRUE(f.statusPanel(1)->text().isEmpty());

    // Back to German: every text as at the start, nothing appended twice.
    languageOffset = 0;
    f.taskCom(ApplyLanguage, 0);
    EXPECT_EQ(texts(), german);
}

// A picture is looked up by the caption text, so a language switch has to register the pictures
// again under the new captions.
TEST_F(FrameTest, MenuPicturesFollowTheCaptions)
{
    MDI1& f = start();
    auto expectRegistered = [&] {
        // Entries left over from the previous language would push the count above the size of the
        // table.
        EXPECT_EQ(menuIconCount(), int(menuPictures().size()));
        for (const MenuPictureDef& p : menuPictures()) {
            const auto pair = menuIcon(f.action(QString::fromUtf8(p.name))->text());
            // A failed ASSERT leaves only this lambda, before the empty optional is read; the test
            // itself goes on.
            ASSERT_TRUE(pair.has_value()) << p.name;
            EXPECT_EQ(pair->first, p.picture) << p.name;
        }
    };
    expectRegistered();   // two runs at start-up leave one entry per item
    for (int offset : {3000, 0, 3000}) {
        languageOffset = offset;
        f.taskCom(ApplyLanguage, 0);
        expectRegistered();
    }
    // The loop ended in English, so the German caption must no longer find a picture.
    EXPECT_FALSE(menuIcon(QStringLiteral("Trip &öffnen")).has_value());
    EXPECT_FALSE(f.action("mnuFileTrpOpen")->icon().isNull());
}

TEST_F(FrameTest, StatusBarDoubleClickRightOfTheLastPanelSwitchesLanguage)
{
    MDI1& f = start();
    f.resize(1200, 700);
    QWidget* free = f.findChild<QWidget*>(QStringLiteral("statbarFree"));
    ASSERT_NE(free, nullptr);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), free->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and be sent again further down.
    QCoreApplication::sendEvent(free, &dbl);
    EXPECT_EQ(languageOffset, 3000);
    EXPECT_EQ(f.action("mnuFileEnd")->text(), QStringLiteral("&Exit"));
    // On a panel it does not switch (it would run the map's speed test).
    QMouseEvent onPanel(QEvent::MouseButtonDblClick, QPointF(5, 5), f.statusPanel(6)->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    int redraws = 0;
    f.commands.install(Command::DrawBaseMap, [&] { ++redraws; });
    QCoreApplication::sendEvent(f.statusPanel(6), &onPanel);
    EXPECT_EQ(languageOffset, 3000);
    // On the flat map that is the drawing speed test: 101 redraws at a fixed view.
    EXPECT_EQ(redraws, 101);
    EXPECT_TRUE(f.statusPanel(1)->text().startsWith(QStringLiteral("Speed-Test:  ")));
    EXPECT_TRUE(f.statusPanel(1)->text().endsWith(QStringLiteral(" sec")));
    // The view of the speed test is still set after the run.
    EXPECT_EQ(mapView.centralMeridian, 150);
    EXPECT_EQ(mapView.offsetX, -5000);
    EXPECT_EQ(mapView.scale, 4000);
    // The same double click would bring the count to 202 if it still drew; it must stay at 101.
    flatMapView = 0;   // in the globe view nothing happens
    QCoreApplication::sendEvent(f.statusPanel(6), &onPanel);
    EXPECT_EQ(redraws, 101);
    QCoreApplication::sendEvent(free, &dbl);
    EXPECT_EQ(languageOffset, 0);
}

#include <QFileInfo>
#include <QLibraryInfo>

TEST_F(FrameTest, QtsOwnButtonTextsSwitchWithTheLanguage)
{
    // Without the catalogue translate() returns the source text "Retry", and the German
    // expectations would fail for a reason outside the program.
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "Qt's German catalogue is not installed";
    MDI1& f = start();
    // A lambda, because the text has to be looked up anew after each switch.
    auto retry = [] { return QCoreApplication::translate("QPlatformTheme", "Retry"); };
    EXPECT_EQ(retry(), QStringLiteral("Wiederholen"));
    languageOffset = 3000;
    f.taskCom(ApplyLanguage, 0);
    EXPECT_EQ(retry(), QStringLiteral("Retry"));
    languageOffset = 0;
    f.taskCom(ApplyLanguage, 0);
    EXPECT_EQ(retry(), QStringLiteral("Wiederholen"));
}
