// The window registry, busy state, tool windows, printer check, file
// numbers, the menu icon table, the key state and fitting texts to a width.
#include "core/failure.h"
#include "core/file_numbers.h"
#include "core/key_state.h"
#include "core/menu_icons.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_windows.h"
#include "core/strings.h"
#include "core/window_state.h"
#include "testsupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace crv;

TEST(ProgramWindows, LoadedWhileRegisteredAndAlive)
{
    // Held by pointer so that the window can be destroyed in the middle of the test.
    auto w = std::make_unique<QWidget>();
    QWidget other;
    EXPECT_FALSE(isFormLoaded(WindowName::database));
    registerProgramObject(WindowName::database, w.get());
    EXPECT_TRUE(isFormLoaded(QStringLiteral("FRMDB")));
    EXPECT_TRUE(isFormLoaded(w.get()));
    // Being alive is not enough: a window that was not registered does not count as loaded.
    EXPECT_FALSE(isFormLoaded(&other));
    EXPECT_EQ(programObjectAs<QWidget>(WindowName::database), w.get());
    // The window goes without being taken out of the registry. Lookups must then find nothing
    // instead of handing out a pointer to a destroyed widget.
    w.reset();
    EXPECT_FALSE(isFormLoaded(WindowName::database));
    EXPECT_EQ(programObject(WindowName::database), nullptr);
}

TEST(WindowHelpers, BusyStateDisablesAndRestores)
{
    QWidget frame, map, smallMap, db, tripManager;
    registerProgramObject(WindowName::mainFrame, &frame);
    registerProgramObject(WindowName::map, &map);
    registerProgramObject(WindowName::smallMap, &smallMap);
    registerProgramObject(WindowName::database, &db);
    registerProgramObject(WindowName::tripManager, &tripManager);
    // The insert-from trip manager is not loaded: it is skipped.

    setBusy(true);
    // The main frame shows the wait cursor like the others but stays enabled. Disabling it would
    // also disable any child widgets it has.
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_EQ(frame.cursor().shape(), Qt::WaitCursor);
    for (QWidget* w : {&map, &smallMap, &db, &tripManager}) {
        EXPECT_FALSE(w->isEnabled());
        EXPECT_EQ(w->cursor().shape(), Qt::WaitCursor);
    }
    setBusy(false);
    EXPECT_EQ(frame.cursor().shape(), Qt::ArrowCursor);
    for (QWidget* w : {&map, &smallMap, &db, &tripManager})
        EXPECT_TRUE(w->isEnabled());
    // Both maps get the cross, although these widgets began with Qt's default arrow. The shapes
    // after the busy state are therefore fixed for each window and not the ones it had before.
    EXPECT_EQ(map.cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(smallMap.cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(db.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(tripManager.cursor().shape(), Qt::ArrowCursor);
}

TEST(WindowHelpers, ToolWindowsFollowTheViewItems)
{
    QWidget smallMap, info;
    QAction smallMapItem, infoItem;
    smallMapItem.setCheckable(true);
    infoItem.setCheckable(true);
    smallMapItem.setChecked(true);
    registerProgramObject(WindowName::smallMap, &smallMap);
    registerProgramObject(WindowName::info, &info);
    registerProgramObject(WindowName::viewSmallMapItem, &smallMapItem);
    registerProgramObject(WindowName::viewInfoItem, &infoItem);
    smallMap.show();
    info.show();

    // State 2 hides both tool windows, whatever their menu items say.
    setToolWindows(2);  // maximised
    EXPECT_FALSE(smallMap.isVisible());
    EXPECT_FALSE(info.isVisible());
    // Back in the normal state the checked item brings its window back. The info window was
    // visible before, but its item is not checked, so it stays hidden.
    setToolWindows(0);
    EXPECT_TRUE(smallMap.isVisible());
    EXPECT_FALSE(info.isVisible());
    // With the ticks swapped the windows swap too: the item decides, not whether the window was
    // shown last.
    infoItem.setChecked(true);
    smallMapItem.setChecked(false);
    setToolWindows(0);
    EXPECT_FALSE(smallMap.isVisible());
    EXPECT_TRUE(info.isVisible());
}

TEST(WindowHelpers, PrinterCheckIsSilentBeforeTheMainWindowExists)
{
    // The return value and printerReady run opposite ways: success returns 0 and sets printerReady
    // to -1, failure returns -1 and sets it to 0. With no main window the failure is still
    // recorded, but no message appears.
    EXPECT_EQ(checkPrinterResult(true), 0);
    EXPECT_EQ(printerReady, -1);
    EXPECT_EQ(checkPrinterResult(false), -1);
    EXPECT_EQ(printerReady, 0);
    EXPECT_TRUE(crvtest::script().calls().empty());
}

TEST(WindowHelpers, PrinterCheckTellsTheUserWhenTheMainWindowIsLoaded)
{
    QWidget frame;
    registerProgramObject(WindowName::mainFrame, &frame);
    // The answer has to be waiting before the check runs, because the message is raised inside
    // that call.
    crvtest::script().push(0);
    EXPECT_EQ(checkPrinterResult(false), -1);
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    const MessageRequest& r = crvtest::script().calls()[0].request;
    EXPECT_EQ(r.text, resText(3692));
    EXPECT_TRUE(r.text.startsWith(QStringLiteral("Druckerinformationen")));
    EXPECT_EQ(r.caption0, QStringLiteral("OK"));
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.icon, 4);
    EXPECT_EQ(r.title, resText(1000));
    // A successful check is silent with the window loaded as well, so the number of calls stays at
    // 1.
    EXPECT_EQ(checkPrinterResult(true), 0);
    EXPECT_EQ(crvtest::script().calls().size(), 1u);
}

TEST(FileNumbers, CloseFilesKeepsTheMapOutlineFiles)
{
    QTemporaryDir dir;
    // Opening for writing creates the file, so none has to exist beforehand.
    auto make = [&](int n) {
        const QString p = dir.path() + QStringLiteral("/f%1").arg(n);
        openFileNumber(n, p, QIODevice::WriteOnly);
    };
    for (int n : {1, 23, 24, 30, 255})
        make(n);
    // The lowest free number is handed out: 1 is taken, so it is 2, although higher ones are in
    // use.
    EXPECT_EQ(freeFileNumber(), 2);
    // 23 and 24 survive this call, while their neighbour 30 and the highest number 255 are closed.
    // Just closeAllFiles below takes those two as well.
    closeFiles();
    EXPECT_TRUE(isFileNumberOpen(23));
    EXPECT_TRUE(isFileNumberOpen(24));
    for (int n : {1, 30, 255})
        EXPECT_FALSE(isFileNumberOpen(n)) << n;
    closeAllFiles();
    EXPECT_FALSE(isFileNumberOpen(23));
    EXPECT_FALSE(isFileNumberOpen(24));
}

TEST(FileNumbers, RefusesBadNumbersAndMissingFiles)
{
    QTemporaryDir dir;
    const QString p = dir.path() + QStringLiteral("/a");
    // Turns the outcome into a number that can be compared: that of the Failure, or 0 when the
    // file was opened.
    auto failureOf = [&](int n, const QString& path, QIODevice::OpenMode mode) {
        try {
            openFileNumber(n, path, mode);
        } catch (const Failure& f) {
            return f.number();
        }
        return 0;
    };
    // Numbers run from 1 to 255, so 0 and 256 are the first ones outside on either side.
    EXPECT_EQ(failureOf(0, p, QIODevice::WriteOnly), FailureNo::BadFileNameOrNumber);
    EXPECT_EQ(failureOf(256, p, QIODevice::WriteOnly), FailureNo::BadFileNameOrNumber);
    EXPECT_EQ(failureOf(3, dir.path() + QStringLiteral("/none"), QIODevice::ReadOnly), FailureNo::FileNotFound);
    // A failed open must not keep its number occupied; the next call opens a file on 3. After that
    // the number is in use, and a second open on it is refused, even for the same path.
    EXPECT_FALSE(isFileNumberOpen(3));
    EXPECT_EQ(failureOf(3, p, QIODevice::WriteOnly), 0);
    EXPECT_EQ(failureOf(3, p, QIODevice::WriteOnly), FailureNo::FileAlreadyOpen);
    // Fills 1 to 22. Number 3 is still open from above and has to be skipped, or opening it again
    // would throw.
    for (int n = 1; n <= 22; ++n)
        if (!isFileNumberOpen(n))
            openFileNumber(n, dir.path() + QStringLiteral("/n%1").arg(n), QIODevice::WriteOnly);
    EXPECT_EQ(freeFileNumber(), 25);  // 23 and 24 are never handed out
}

TEST(MenuIcons, RenameMovesTheIconsToTheNewCaption)
{
    addMenuIcon(QStringLiteral("&Kaskade"), 174, 175);
    // The icons move with the caption: the old one finds nothing afterwards, and the new one has
    // the same pair.
    renameMenuIcon(QStringLiteral("&Kaskade"), QStringLiteral("&Cascade"), 174, 175);
    EXPECT_FALSE(menuIcon(QStringLiteral("&Kaskade")));
    EXPECT_EQ(menuIcon(QStringLiteral("&Cascade")), std::make_optional(MenuIconPair{174, 175}));

    // Renaming an unknown caption throws and leaves no entry under the new name. The count of 1 at
    // the end also needs a table that was empty when the test began.
    int number = 0;
    try {
        renameMenuIcon(QStringLiteral("missing"), QStringLiteral("new"), 176, 128);
    } catch (const Failure& f) {
        number = f.number();
    }
    EXPECT_EQ(number, FailureNo::InvalidCall);
    EXPECT_FALSE(menuIcon(QStringLiteral("new")));
    EXPECT_EQ(menuIconCount(), 1);
}

TEST(KeyState, FollowsPressesAndReleasesSeenByTheApplication)
{
    // The tracker has to be in place before the first event, since it knows just the presses that
    // pass through the application. The widget need not be shown or have the focus.
    installKeyStateTracker();
    QWidget w;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The last argument marks an auto-repeat. A key held down can produce such releases, and they
    // must not count as letting go.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(isKeyDown(VirtualKey::Escape));
    QCoreApplication::sendEvent(&w, &press);
    EXPECT_TRUE(isKeyDown(VirtualKey::Escape));
    QCoreApplication::sendEvent(&w, &repeatRelease);
    EXPECT_TRUE(isKeyDown(VirtualKey::Escape));
    QCoreApplication::sendEvent(&w, &release);
    EXPECT_FALSE(isKeyDown(VirtualKey::Escape));

    QCoreApplication::sendEvent(&w, &press);
    // Once another program is active, the release of a held key goes there and is not seen here.
    // Without clearing on deactivation, Escape would still count as pressed.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &deactivate);
    EXPECT_FALSE(isKeyDown(VirtualKey::Escape));

    EXPECT_EQ(virtualKeyOf(Qt::Key_A), 65);
    EXPECT_EQ(virtualKeyOf(Qt::Key_F1), 112);
    // Codes outside the key range answer false, so callers need not check them first.
    EXPECT_FALSE(isKeyDown(-1));
    EXPECT_FALSE(isKeyDown(300));
}

TEST(WaypointKinds, FoundOnlyAmongTheCountedWaypoints)
{
    // The kind in element 2 is found with a count of 2, so the counted waypoints are elements 1 to
    // count, and the array needs one element more than the count.
    tripWaypoints.assign(4, TripWaypoint{});
    tripWaypoints[2].kind = NoonPosition;
    tripWaypoints[3].kind = DestinationPoint;  // beyond the count
    tripHeader.count = 2;
    EXPECT_TRUE(hasWaypointKind(NoonPosition, false));
    EXPECT_FALSE(hasWaypointKind(DestinationPoint, false));
    // The second argument chooses the list: false searches the trip, true the insert trip, so a
    // kind in one is not reported for the other.
    EXPECT_FALSE(hasWaypointKind(NoonPosition, true));
    insertTripWaypoints.assign(2, TripWaypoint{});
    insertTripHeader.count = 5;  // more than the array holds: no crash
    // These elements were just default-constructed, so the match shows that a new waypoint has the
    // kind SeaWaypoint.
    EXPECT_TRUE(hasWaypointKind(SeaWaypoint, true));
    EXPECT_FALSE(hasWaypointKind(WarningPoint, true));
}

namespace {
// The longest beginning that still fits: one more character would reach the limit.
void expectLongestCut(const QFontMetricsF& fm, const QString& text, double width, const QString& result,
                      const QString& ellipsis)
{
    // A failed ASSERT leaves just this helper, and the calling test goes on with its next width.
    ASSERT_TRUE(result.endsWith(ellipsis)) << result.toStdString();
    const QString kept = result.left(result.size() - ellipsis.size());
    ASSERT_TRUE(text.startsWith(kept));
    // The ellipsis has to fit as well, so its width is taken off before the kept text is measured.
    const double limit = width - fm.horizontalAdvance(ellipsis);
    // The pair fixes one exact cut: the kept text must stay below the limit, and with the next
    // character it must reach it. A width equal to the limit therefore counts as too wide.
    EXPECT_LT(fm.horizontalAdvance(kept), limit);
    EXPECT_GE(fm.horizontalAdvance(text.left(kept.size() + 1)), limit);
}
}  // namespace

TEST(FitText, CutsTextsToTheWidth)
{
    // Expected widths are measured with the same metrics that the functions receive, so the checks
    // do not depend on pixel counts of one font.
    const QFontMetricsF fm(QFont(QStringLiteral("Liberation Sans"), 9));
    const QString text = QStringLiteral("Rotterdam - Singapore via Suez");
    // A text exactly as wide as the space is left whole; the strict limit applies once something
    // has to be cut.
    EXPECT_EQ(fitText(fm, text, fm.horizontalAdvance(text), true), text);
    for (double w : {40.0, 80.0, 120.0}) {
        const QString r = fitText(fm, text, w, true);
        expectLongestCut(fm, text, w, r, QStringLiteral("..."));
        const QString c = cutToWidth(fm, text, w, QStringLiteral(".."));
        expectLongestCut(fm, text, w, c, QStringLiteral(".."));
    }
    // An empty text stays empty and gets no ellipsis.
    EXPECT_EQ(cutToWidth(fm, QString(), 10, QStringLiteral("...")), QString());
}

TEST(FitText, PathsKeepTheirFileName)
{
    const QFontMetricsF fm(QFont(QStringLiteral("Liberation Sans"), 9));
    const QString path = QStringLiteral("C:\\Programme\\Corvanta\\Trips\\Europa\\Hamburg-Lissabon.dat");
    const QString tail = QStringLiteral("...\\Hamburg-Lissabon.dat");
    EXPECT_EQ(fitText(fm, path, fm.horizontalAdvance(path) + 1, false), path);

    // Leaves room for the file name with its ellipsis and roughly the beginning "C:\Progr". With
    // false as the last argument the middle of the path is dropped, so the start and the file name
    // both survive.
    const double width = fm.horizontalAdvance(tail) + fm.horizontalAdvance(QStringLiteral("C:\\Progr"));
    const QString r = fitText(fm, path, width, false);
    ASSERT_TRUE(r.endsWith(tail)) << r.toStdString();
    const QString kept = r.left(r.size() - tail.size());
    EXPECT_TRUE(path.startsWith(kept));
    EXPECT_GE(kept.size(), 3);
    EXPECT_LT(fm.horizontalAdvance(kept + tail), width);
    // One more character of the beginning would reach the width, so as much of the path as
    // possible was kept.
    EXPECT_GE(fm.horizontalAdvance(path.left(kept.size() + 1) + tail), width);

    // Too narrow even for the file name: the tail itself is cut.
    const double narrow = fm.horizontalAdvance(QStringLiteral("...\\Hamb"));
    // The result has an ellipsis at both ends: the one that begins the tail and the one from
    // cutting the tail itself.
    const QString t = fitText(fm, path, narrow, false);
    expectLongestCut(fm, tail, narrow, t, QStringLiteral("..."));

    // Forward slashes work the same way.
    const QString unixPath = QStringLiteral("/home/user/corvanta/trips/europe/Hamburg-Lissabon.dat");
    // The width was measured for the other path, which does no harm because just the ending is
    // checked.
    EXPECT_TRUE(fitText(fm, unixPath, width, false).endsWith(QStringLiteral(".../Hamburg-Lissabon.dat")));
}
