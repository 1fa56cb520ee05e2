// The Window menu's document entries as a user meets them: the menu opened
// with the pointer, each entry read on the screen, clicked, and the window
// it names seen in front of the others with its title bar drawn active;
// then the Karte menu opened, its items read as drawn. And a waypoint that
// still follows the pointer on the map when the user turns to another
// window through that menu: the trip and the status bar's count are as
// they were, and the map's menu is not left greyed.
#include "realinput_fixture.h"
#include "grid_screen_look.h"
#include "sample_timetable.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "fuel/ui/frmFuelC.h"
#include "timetable/timetable_file.h"
#include "timetable/ui/frmFpM.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStyle>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

// The items of the Karte menu that a waypoint following the pointer greys.
const char* const mapKindItems[] = {"mKF", "mnuKartRelief", "mnuKartEarth", "mnuKartZoom", "mnuKartVollb"};

class WindowMenuEntriesTest : public RealInputTest {
protected:
    // The pointer set down on the frame's own title bar, where it lights up
    // nothing of the program's windows.
    void pointerAside()
    {
        const QRect outer = frame->frameGeometry();
        xdotool({QStringLiteral("mousemove"), QString::number(outer.center().x()), QString::number(outer.top() + 6)});
        letRun(100);
    }

    // A menu of the menu bar opened with the pointer; null when it did not
    // come.
    QMenu* openMenu(const char* name)
    {
        QMenu* m = frame->menu(QString::fromLatin1(name));
        if (!m)
            return nullptr;
        QMenuBar* bar = frame->menuBar();
        clickAt(bar, bar->actionGeometry(m->menuAction()).center());
        if (!waitUntil([m] { return m->isVisible(); }))
            return nullptr;
        letRun(150);
        return m;
    }

    void closeMenus()
    {
        for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i)
            pressKey(QStringLiteral("Escape"));
        waitUntil([] { return !QApplication::activePopupWidget(); });
    }

    // The item's caption place on the screen, right of the pictures' column.
    static QRect captionPlace(const QMenu* m, QAction* a)
    {
        const int pictures = m->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m) + 4;
        const QRect r = m->actionGeometry(a).adjusted(pictures, 0, 0, 0);
        return QRect(m->mapToGlobal(r.topLeft()), r.size());
    }

    // Whether `text` stands whole in the item's place on the screen.
    static bool entryReads(const QImage& screen, const QMenu* m, QAction* a, const QString& text)
    {
        return missingLine(screen, captionPlace(m, a), {text}, a->font().resolve(m->font()), m->logicalDpiY())
            .isEmpty();
    }

    // Whether the item is drawn greyed: the darkest ink of its caption is
    // nearer the menu's greyed text than its text.
    static bool drawnGreyed(const QImage& screen, const QMenu* m, QAction* a)
    {
        const QRect place = captionPlace(m, a).intersected(screen.rect());
        int darkest = 255;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                darkest = std::min(darkest, qGray(screen.pixel(x, y)));
        const int text = qGray(m->palette().color(QPalette::Active, QPalette::WindowText).rgb());
        const int greyed = qGray(m->palette().color(QPalette::Disabled, QPalette::WindowText).rgb());
        return std::abs(darkest - greyed) < std::abs(darkest - text);
    }

    // The share of the sub-window's place on the screen that shows
    // something else than the window draws itself, the tool windows'
    // places left out (they stay in front of every document window).
    double coveredShare(QMdiSubWindow* sw, const QImage& screen) const
    {
        const QImage own = sw->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint at = sw->mapToGlobal(QPoint(0, 0));
        std::vector<QRect> tools;
        for (QMdiSubWindow* t : frame->mdiArea()->subWindowList())
            if (t->isVisible() && t->widget() && MDI1::isToolWindowName(t->widget()->objectName()))
                tools.push_back(QRect(t->mapToGlobal(QPoint(0, 0)), t->size()));
        long seen = 0, other = 0;
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x) {
                const QPoint p = at + QPoint(x, y);
                if (!screen.rect().contains(p) ||
                    std::any_of(tools.begin(), tools.end(), [p](const QRect& r) { return r.contains(p); }))
                    continue;
                ++seen;
                const QRgb a = own.pixel(x, y), b = screen.pixel(p);
                if (std::abs(qRed(a) - qRed(b)) > 40 || std::abs(qGreen(a) - qGreen(b)) > 40 ||
                    std::abs(qBlue(a) - qBlue(b)) > 40)
                    ++other;
            }
        return seen ? double(other) / double(seen) : 1.0;
    }

    // Whether the sub-window's title bar is drawn as the active window's:
    // most of its title's strip in the highlight colour.
    static bool titleBarDrawnActive(QMdiSubWindow* sw, const QImage& screen)
    {
        const QRect label = titleBarButton(sw, QStyle::SC_TitleBarLabel);
        const QRect strip(sw->mapToGlobal(label.topLeft()), label.size());
        const QColor lit = sw->palette().color(QPalette::Active, QPalette::Highlight);
        long all = 0, near = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            for (int x = strip.left(); x <= strip.right(); ++x) {
                if (!screen.rect().contains(x, y))
                    continue;
                ++all;
                const QRgb c = screen.pixel(x, y);
                if (std::abs(qRed(c) - lit.red()) + std::abs(qGreen(c) - lit.green()) + std::abs(qBlue(c) - lit.blue()) <
                    90)
                    ++near;
            }
        return all > 0 && near * 2 > all;
    }

    // The Karte menu opened with the pointer: the items a waypoint
    // following the pointer greys, each found drawn enabled; the greyed
    // ones named.
    std::string greyedMapItems()
    {
        QMenu* m = openMenu("mnuKart");
        if (!m)
            return "the Karte menu did not open";
        const QImage shot = screenShot();
        std::string greyed;
        for (const char* item : mapKindItems)
            if (drawnGreyed(shot, m, frame->action(QString::fromLatin1(item))))
                greyed += std::string(greyed.empty() ? "" : ", ") + item;
        closeMenus();
        return greyed;
    }

    // The status bar's second panel reads `count` on the screen.
    bool countReads(int count) const
    {
        QLabel* p2 = frame->statusPanel(2);
        const QRect place(p2->mapToGlobal(QPoint(0, 0)), p2->size());
        return missingLine(screenShot(), place, {QString::number(count)}, p2->font(), p2->logicalDpiY()).isEmpty();
    }

    // A trip file of three waypoints and a timetable with its fuel table
    // beside it, each window opened as a user opens it: the trip of the
    // command line, Ansicht > Trip-Manager, Fahrplan > Öffnen.
    void startWithDocuments(const QString& tripFile)
    {
        writeTrip(tripFile, {{"West", 32.5f, 45.0f}, {"Mitte", 31.0f, 45.0f}, {"Ost", 30.0f, 45.0f}});
        const QString timetable = userFile(QStringLiteral("SOMMER.FPL"));
        QFile file(timetable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatTimetableFile(sampleTimetable(5, true)));
        file.close();
        if (startScreenSize().height() < 900)
            startMaximised(tripFile);
        else
            startOnScreen(tripFile);
        chooseMenuItem(QStringLiteral("mnuViewTm"));
        ASSERT_TRUE(waitUntil([] { return isFormLoaded(QStringLiteral("frmTrpM")); }));
        static_cast<ScriptedInteraction&>(userInteraction()).push(timetable);
        chooseMenuItem(QStringLiteral("mnuFpOpen"));
        ASSERT_TRUE(waitUntil([] {
            auto* fuel = programObjectAs<frmFuelC>(frmFuelC::windowName());
            return fuel && fuel->isVisible() && modalTitle().isEmpty();
        }));
        letRun(200);
    }

    // A new trip (Datei > Neuer Trip, its properties taken with OK) and its
    // trip manager (Ansicht > Trip-Manager).
    void startWithNewTrip()
    {
        if (startScreenSize().height() < 900)
            startMaximised();
        else
            startOnScreen();
        ASSERT_TRUE(newTripConfirmed());
        chooseMenuItem(QStringLiteral("mnuViewTm"));
        ASSERT_TRUE(waitUntil([] { return isFormLoaded(QStringLiteral("frmTrpM")); }));
        letRun(200);
    }
};

class WindowMenuEntriesOnScreenTest : public WindowMenuEntriesTest, public ::testing::WithParamInterface<ScreenCase> {};

}  // namespace

// A trip of a file with its trip manager, a timetable and its fuel table,
// and a new trip with its trip manager, the windows overlapping (Fenster >
// Überlappen): each entry of the Window menu reads "Karte: ", "Trip: ",
// "Fahrplan: " or "Brennstoff-Berechnung: " and the document's name on the
// screen, and, clicked, shows its window whole in front of the other
// document windows with its title bar drawn active (the window in front
// before drawn inactive); the Karte menu then offers its map kinds, zoom
// and whole map. The new trip's entry read a bare "Trip: ".
TEST_P(WindowMenuEntriesOnScreenTest, EachEntryNamesItsDocumentAndBringsItsWindowInFront)
{
    if (ranOnItsOwnScreen(GetParam().size))
        return;
    struct Entry {
        const char* item;
        const char* window;
        const char* reads;
    };
    const struct Start {
        const char* name;
        bool newTrip;
        std::vector<Entry> entries;
    } starts[] = {
        {"a trip of a file, a timetable and its fuel table",
         false,
         {{"mnuFenst1", "frmTrpM", "Trip: NORDSEE.DAT"},
          {"mnuFenstK", "main", "Karte: NORDSEE.DAT"},
          {"mnufenst3", "frmFpM", "Fahrplan: SOMMER.FPL"},
          {"mnuFenst4", "frmFuelC", "Brennstoff-Berechnung: SOMMER.FPL"},
          {"mnuFenst1", "frmTrpM", "Trip: NORDSEE.DAT"}}},
        {"a new trip",
         true,
         {{"mnuFenstK", "main", "Karte: Unbekannt"}, {"mnuFenst1", "frmTrpM", "Trip: Unbekannt"}}},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.name);
        if (s.newTrip)
            ASSERT_NO_FATAL_FAILURE(startWithNewTrip());
        else
            ASSERT_NO_FATAL_FAILURE(startWithDocuments(userFile(QStringLiteral("NORDSEE.DAT"))));
        chooseMenuItem(QStringLiteral("mnuFenstÜbla"));
        letRun(300);
        QMdiSubWindow* before = frame->mdiArea()->activeSubWindow();
        for (const Entry& e : s.entries) {
            SCOPED_TRACE(e.item);
            QMenu* menu = openMenu("mnuFenst");
            ASSERT_NE(menu, nullptr);
            QAction* item = frame->action(QString::fromLatin1(e.item));
            const QString reads = QString::fromUtf8(e.reads);
            EXPECT_TRUE(entryReads(screenShot(), menu, item, reads))
                << "the entry does not read '" << e.reads << "' (its caption is '" << item->text().toStdString() << "')";
            clickAt(menu, menu->actionGeometry(item).center());
            QMdiSubWindow* sw = frame->subWindowOf(QString::fromLatin1(e.window));
            ASSERT_NE(sw, nullptr);
            ASSERT_TRUE(waitUntil([this, &e] { return frame->activeDocumentName() == QLatin1String(e.window); }))
                << "the keys go to " << frame->activeDocumentName().toStdString();
            pointerAside();
            double covered = 1.0;
            EXPECT_TRUE(waitUntil([&] { return (covered = coveredShare(sw, screenShot())) < 0.03; }, 20000))
                << e.window << " is not seen whole in front: " << int(covered * 100) << "% of it shows other things";
            const QImage shot = screenShot();
            EXPECT_TRUE(titleBarDrawnActive(sw, shot)) << e.window << "'s title bar is not drawn active";
            if (before && before != sw) {
                EXPECT_FALSE(titleBarDrawnActive(before, shot))
                    << before->widget()->objectName().toStdString() << "'s title bar is still drawn active";
            }
            before = sw;
            EXPECT_EQ(greyedMapItems(), "") << "greyed in the Karte menu with " << e.window << " in front";
        }
        tripHeader.modified = false;
        delete frame.data();
        letRun(50);
    }
}

INSTANTIATE_TEST_SUITE_P(Screen, WindowMenuEntriesOnScreenTest, ::testing::ValuesIn(laptopAndLargeScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.name); });

// A copy of a waypoint follows the pointer on the map (the map's insert
// mode clicked once, or Bearbeiten > Wegpunkt einfügen nach), and the user
// turns to another window through the Window menu. The copy is given up
// as the right button gives it up: the trip keeps its three waypoints, the
// status bar counts three, and back on the map (its entry) the Karte menu
// offers its items. Before, the copy stayed in the trip, the bar counted
// four, and the map kinds, zoom and whole map stayed greyed until the map
// was clicked.
TEST_F(WindowMenuEntriesTest, AWaypointFollowingThePointerIsGivenUpWhenAnotherWindowComesInFront)
{
    ASSERT_NO_FATAL_FAILURE(startWithDocuments(userFile(QStringLiteral("DREI.DAT"))));
    std::vector<std::string> found;
    for (int i = 1; i <= tripHeader.count; ++i)
        found.push_back(tripWaypoints[size_t(i)].name.toStdString());
    const struct Case {
        const char* name;
        bool insertMode;   // else Bearbeiten > Wegpunkt einfügen nach
        const char* leaveBy;
        const char* window;
    } cases[] = {
        {"insert mode, then the trip manager", true, "mnuFenst1", "frmTrpM"},
        {"insert mode, then the timetable", true, "mnufenst3", "frmFpM"},
        {"inserted after the current waypoint, then the fuel table", false, "mnuFenst4", "frmFuelC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chooseMenuItem(QStringLiteral("mnuFenstK"));
        ASSERT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QLatin1String("main"); }));
        const QPoint sea = map().rect().center();
        if (c.insertMode) {
            if (!frame->toolbarButton(53)->isChecked())
                clickToolbar(53);
            clickAt(&map(), sea);
        } else {
            ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuBearbWPeN")));
            pointerTo(&map(), sea);
        }
        ASSERT_TRUE(waitUntil([] { return tripHeader.count == 4 && wpDragActive != 0; })) << "a copy follows the pointer";
        pointerAlong(&map(), sea, sea + QPoint(30, 20), 3);
        ASSERT_TRUE(waitUntil([this] { return countReads(4); })) << "the status bar counts the copy";

        chooseMenuItem(QString::fromLatin1(c.leaveBy));
        ASSERT_TRUE(waitUntil([this, &c] { return frame->activeDocumentName() == QLatin1String(c.window); }));
        pointerAside();
        EXPECT_TRUE(waitUntil([this] { return countReads(3); }, 20000))
            << "the status bar does not count three waypoints with " << c.window << " in front";
        std::vector<std::string> now;
        for (int i = 1; i <= tripHeader.count; ++i)
            now.push_back(tripWaypoints[size_t(i)].name.toStdString());
        EXPECT_EQ(now, found);

        chooseMenuItem(QStringLiteral("mnuFenstK"));
        ASSERT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QLatin1String("main"); }));
        pointerAside();
        EXPECT_EQ(greyedMapItems(), "") << "greyed in the Karte menu back on the map";
        EXPECT_TRUE(countReads(3));
    }
    tripHeader.modified = false;
}
