// The commands' states as a user meets them, through the X server: an item
// the menu draws enabled acts when it is clicked, whatever the window that
// takes the keyboard back on the menu's closing does; the Edit menu belongs
// to the window that stands on top from the moment it comes up; a dialog
// opened from a modal dialog leaves that one above the main window when it
// closes; the map's popup offers what the Edit menu offers; over a tool
// window the trip's edit commands act on the map's current waypoint, and
// the keys go where the user sees them go; a tool window clicked into has
// its own commands however the windows before it came and went, and leaves
// the map's zoom tool as it was.
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/scripted_interaction.h"
#include "core/timetable_state.h"
#include "core/vb_dates.h"
#include "timetable/timetable_shift.h"
#include "frame/ui/MDI1.h"
#include "placedb/ui/frmDB.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "ships/ui/frmShipS.h"
#include "timetable/timetable_file.h"
#include "timetable/ui/frmFpM.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class CommandStateTest : public RealInputTest {
protected:
    // The program started on a trip of `count` sea waypoints along 45
    // degrees north.
    MDI1& startWithTrip(int count = 6)
    {
        names_.clear();
        for (int i = 1; i <= count; ++i)
            names_.push_back(QByteArray("WP") + QByteArray::number(i));
        std::vector<TripPoint> points;
        for (int i = 0; i < count; ++i)
            points.push_back({names_[size_t(i)].constData(), 32.5f - float(i) * 0.5f, 45.0f});
        const QString path = userFile(QStringLiteral("NORDSEE.DAT"));
        writeTrip(path, points);
        return startOnScreen(path);
    }

    // The map's popup opened with the right button on a point of the map.
    QMenu& mapPopupAt(QPoint at)
    {
        clickAt(&map(), at, 3);
        QMenu* popup = frame->menu(QStringLiteral("pk"));
        EXPECT_TRUE(waitUntil([popup] { return popup->isVisible(); })) << "the map's popup";
        return *popup;
    }

    // A timetable file of three ports.
    QString writeTimetable()
    {
        const TimetableFileContent c = sampleTimetable(3);
        const QString path = userFile(QStringLiteral("SOMMER.FPL"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatTimetableFile(c));
        return path;
    }

    // The document window that stands on top of the others (the tool
    // windows left out).
    QMdiSubWindow* topDocument() const
    {
        const QList<QMdiSubWindow*> order = frame->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        for (auto it = order.crbegin(); it != order.crend(); ++it)
            if ((*it)->isVisible() && (*it)->widget() && !MDI1::isToolWindowName((*it)->widget()->objectName()))
                return *it;
        return nullptr;
    }

    // Edit > Löschen chosen with the pointer; whether it was drawn enabled.
    bool chooseDelete() { return chooseNestedItem(QStringLiteral("mnuBearbDel")); }

    std::vector<QByteArray> names_;
};

}  // namespace

// Edit > Einfügen aus > Einfügen aus Datei with the trip manager active and
// an insert-from trip open: the menu draws the item enabled, and a click on
// it replaces the insert-from trip by the one chosen in the file dialog. The
// trip manager's grid, which takes the keyboard back as the menu closes,
// used to disable the item in between, so that the click did nothing.
TEST_F(CommandStateTest, AnItemDrawnEnabledActsWhenTheWindowBelowTakesTheKeyboardBack)
{
    MDI1& f = startWithTrip();
    const QString first = userFile(QStringLiteral("ERSTE.DAT"));
    const QString second = userFile(QStringLiteral("ZWEITE.DAT"));
    writeTrip(first, {{"A1", 20.f, 50.f}, {"A2", 21.f, 50.f}});
    const QString third = userFile(QStringLiteral("DRITTE.DAT"));
    writeTrip(second, {{"B1", 10.f, 40.f}, {"B2", 11.f, 40.f}, {"B3", 12.f, 40.f}});
    writeTrip(third, {{"C1", 12.f, 42.f}, {"C2", 13.f, 42.f}, {"C3", 14.f, 42.f}, {"C4", 15.f, 42.f}});

    chooseMenuItem(QStringLiteral("mnuViewTm"));
    frmTrpM* tm = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tm = programObjectAs<frmTrpM>(QStringLiteral("frmTrpM"))) && tm->isVisible(); }));
    auto& script = static_cast<ScriptedInteraction&>(userInteraction());
    script.push(first);
    EXPECT_TRUE(chooseNestedItem(QStringLiteral("mnuBearbEinfD")));
    ASSERT_TRUE(waitUntil([] { return insertTripHeader.count == 2 && isFormLoaded(QStringLiteral("insertTripManager")); }));
    letRun(200);

    // The trip manager made active again by a click into its grid.
    QWidget* names = tm->grid()->frozenView()->viewport();
    // Chosen with a click, with Return on the highlighted item and with
    // its underlined letter: each time the insert-from trip is replaced by
    // the file chosen.
    const QString fourth = userFile(QStringLiteral("VIERTE.DAT"));
    writeTrip(fourth, {{"D1", 14.f, 44.f}, {"D2", 15.f, 44.f}, {"D3", 16.f, 44.f}, {"D4", 17.f, 44.f}, {"D5", 18.f, 44.f}});
    const struct Way {
        const char* name;
        const char* key;   // none: a click
        QString file;
        const char* firstName;
        int count;
    } ways[] = {{"a click", nullptr, second, "B1", 3}, {"Return", "Return", third, "C1", 4}, {"its letter", "d", fourth, "D1", 5}};
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        clickAt(names, tm->grid()->frozenView()->visualRect(tm->model()->index(1, int(TripGridColumn::Name))).center());
        ASSERT_EQ(f.activeDocumentName(), QStringLiteral("frmTrpM"));
        script.push(w.file);
        if (w.key) {
            QAction* item = f.action(QStringLiteral("mnuBearbEinfD"));
            const std::vector<QMenu*> chain = menusTo(item);
            QMenuBar* bar = f.menuBar();
            clickAt(bar, bar->actionGeometry(chain.front()->menuAction()).center());
            ASSERT_TRUE(waitUntil([&] { return chain.front()->isVisible(); }));
            clickAt(chain.front(), chain.front()->actionGeometry(chain.back()->menuAction()).center());
            ASSERT_TRUE(waitUntil([&] { return chain.back()->isVisible(); }));
            if (QString::fromLatin1(w.key) == QLatin1String("Return")) {
                pointerTo(chain.back(), chain.back()->actionGeometry(item).center());
                ASSERT_TRUE(waitUntil([&] { return chain.back()->activeAction() == item; }));
            }
            EXPECT_TRUE(item->isEnabled()) << "drawn enabled";
            pressKey(QString::fromLatin1(w.key));
        } else {
            EXPECT_TRUE(chooseNestedItem(QStringLiteral("mnuBearbEinfD"))) << "drawn enabled";
        }
        EXPECT_TRUE(waitUntil([&] { return insertTripHeader.filePath == w.file && insertTripHeader.count == w.count; }))
            << "the choice acted";
        EXPECT_EQ(insertTripWaypoints[1].name.trimmed().toStdString(), w.firstName);
        EXPECT_TRUE(isFormLoaded(QStringLiteral("insertTripManager")));
    }
    EXPECT_TRUE(modalTitle().isEmpty());
}

// The Edit menu belongs to the window on top from the moment it comes up.
// Right after Fahrplan > Fahrplan öffnen the timetable stands on top, and
// Edit > Löschen is greyed and deletes nothing; it used to delete the trip's
// current waypoint on the map below until the timetable had been clicked.
// When the timetable window is closed the map is on top again, and the same
// item deletes the current waypoint there.
TEST_F(CommandStateTest, TheEditMenuFollowsTheWindowThatComesUpOnTop)
{
    MDI1& f = startWithTrip();
    ASSERT_EQ(tripHeader.count, 6);
    ASSERT_GE(selectionCount, 1) << "a current waypoint";
    const QString timetable = writeTimetable();
    static_cast<ScriptedInteraction&>(userInteraction()).push(timetable);
    chooseMenuItem(QStringLiteral("mnuFpOpen"));
    frmFpM* w = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (w = programObjectAs<frmFpM>(QStringLiteral("frmFpM"))) && w->isVisible(); }));
    QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmFpM"));
    waitUntil([&] { return topDocument() == sw && f.activeDocumentName() == QLatin1String("frmFpM"); });
    EXPECT_EQ(topDocument(), sw) << "the timetable on top";

    EXPECT_FALSE(chooseDelete()) << "greyed over the timetable";
    EXPECT_EQ(tripHeader.count, 6);
    EXPECT_FALSE(f.toolbarButton(18)->isEnabled());
    EXPECT_TRUE(modalTitle().isEmpty());

    // Its close box (the info window put away, which may stand over it):
    // the map is on top again, and Löschen is the map's.
    if (f.action(QStringLiteral("mnuViewInfo"))->isChecked())
        chooseMenuItem(QStringLiteral("mnuViewInfo"));
    EXPECT_EQ(f.activeDocumentName(), QStringLiteral("frmFpM"));
    QRect box = titleBarButton(sw, QStyle::SC_TitleBarCloseButton);
    ASSERT_TRUE(box.isValid());
    clickAt(sw, box.center());
    ASSERT_TRUE(waitUntil([] { return !isFormLoaded(QStringLiteral("frmFpM")); }));
    ASSERT_TRUE(waitUntil([&f] { return f.activeDocumentName() == QLatin1String("main"); }));
    letRun(200);
    EXPECT_TRUE(chooseDelete()) << "enabled over the map";
    EXPECT_TRUE(waitUntil([] { return tripHeader.count == 5; })) << "the map's current waypoint deleted";
}

// The trip manager brought up over the timetable and closed with its close
// box: the timetable in front again has its own commands, the trip's edit
// commands greyed (they stayed as the trip manager had them, and Ausschneiden
// cut the trip's waypoint behind the timetable).
TEST_F(CommandStateTest, AfterTheTripManagerClosesTheWindowBelowHasItsOwnCommands)
{
    MDI1& f = startWithTrip();
    const QString timetable = writeTimetable();
    static_cast<ScriptedInteraction&>(userInteraction()).push(timetable);
    chooseMenuItem(QStringLiteral("mnuFpOpen"));
    ASSERT_TRUE(waitUntil([&f] { return f.activeDocumentName() == QLatin1String("frmFpM"); }));
    chooseMenuItem(QStringLiteral("mnuViewTm"));
    ASSERT_TRUE(waitUntil([&f] { return f.activeDocumentName() == QLatin1String("frmTrpM"); }));
    letRun(200);
    // Row 2 marked by its number cell: Ausschneiden is the trip manager's.
    auto* tm = programObjectAs<frmTrpM>(QStringLiteral("frmTrpM"));
    ASSERT_NE(tm, nullptr);
    QHeaderView* numbers = tm->grid()->verticalHeader();
    clickAt(numbers->viewport(), QPoint(numbers->width() / 2, numbers->sectionViewportPosition(1) + numbers->sectionSize(1) / 2));
    ASSERT_TRUE(waitUntil([&f] { return f.toolbarButton(19)->isEnabled(); })) << "Ausschneiden over the trip manager";
    QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmTrpM"));
    ASSERT_NE(sw, nullptr);
    clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarCloseButton).center());
    ASSERT_TRUE(waitUntil([] { return !isFormLoaded(QStringLiteral("frmTrpM")); }));
    ASSERT_TRUE(waitUntil([&f] { return f.activeDocumentName() == QLatin1String("frmFpM"); }));
    letRun(200);
    for (int b : {18, 19, 20})
        EXPECT_FALSE(f.toolbarButton(b)->isEnabled()) << "button " << b << " over the timetable";
    EXPECT_FALSE(chooseNestedItem(QStringLiteral("mnuBearbCut"))) << "Ausschneiden greyed over the timetable";
    EXPECT_EQ(tripHeader.count, 6) << "nothing cut from the trip behind";
    if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
        screenShot().save(QDir(dir).filePath(QStringLiteral("trip_manager_closed_over_timetable.png")));
}

// No trip open and waypoints on the clipboard: Bearbeiten > Einfügen is
// greyed over the map and over the timetable, and neither it nor Ctrl+V
// asks anything or makes a trip. Over the map it used to make a trip of the
// clipboard's waypoints that no title named (the map's still read "leer").
TEST_F(CommandStateTest, WithNoTripNothingIsPastedOverTheMapOrTheTimetable)
{
    MDI1& f = startWithTrip();
    ASSERT_GE(selectionCount, 1) << "a current waypoint";
    chooseMenuItem(QStringLiteral("mnuBearbCopy"));
    ASSERT_TRUE(waitUntil([] { return wpClipboardUBound >= 0; }));
    chooseMenuItem(QStringLiteral("mnufileClose"));
    ASSERT_TRUE(waitUntil([] { return tripHeader.count == -1 && modalTitle().isEmpty(); }));
    letRun(200);
    const QString mapTitle = mapSubWindow()->windowTitle();

    const auto nothingPasted = [&](const char* where) {
        SCOPED_TRACE(where);
        EXPECT_FALSE(chooseNestedItem(QStringLiteral("mnuBearbEinf"))) << "greyed";
        letRun(300);
        EXPECT_TRUE(modalTitle().isEmpty()) << "no question";
        EXPECT_EQ(tripHeader.count, -1);
        pressKey(QStringLiteral("ctrl+v"));
        letRun(300);
        EXPECT_TRUE(modalTitle().isEmpty()) << "no question";
        for (int i = 0; i < 3 && !modalTitle().isEmpty(); ++i) {
            pressKey(QStringLiteral("Escape"));
            letRun(200);
        }
        EXPECT_EQ(tripHeader.count, -1);
        EXPECT_EQ(mapSubWindow()->windowTitle(), mapTitle);
        EXPECT_GE(wpClipboardUBound, 0) << "the clipboard keeps its waypoints";
    };
    ASSERT_EQ(f.activeDocumentName(), QStringLiteral("main"));
    nothingPasted("the map");

    static_cast<ScriptedInteraction&>(userInteraction()).push(writeTimetable());
    chooseMenuItem(QStringLiteral("mnuFpOpen"));
    ASSERT_TRUE(waitUntil([&] {
        QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmFpM"));
        return sw && sw->isVisible() && topDocument() == sw && f.activeDocumentName() == QLatin1String("frmFpM");
    }));
    letRun(200);
    nothingPasted("the timetable on top");
}

// In the calculation settings, "?" opens the ship dialog over them; after
// its Übernehmen the settings stand above the main window again and take
// the pointer: their Abbrechen closes them. The ship dialog brings the main
// window forward as it closes, which used to put the settings behind it,
// still blocking it, so that neither could be used.
TEST_F(CommandStateTest, ADialogStaysAboveTheMainWindowWhenADialogItOpenedCloses)
{
    startWithTrip();
    // Whether the click on Abbrechen closed the settings; the settings'
    // answer runs while they are open (the menu's click returns once they
    // closed).
    auto closedByClick = std::make_shared<std::optional<bool>>();
    whenModal([](QWidget* w) { return qobject_cast<frmBerechnOpt*>(w) != nullptr; },
              [closedByClick](QWidget* w) {
                  auto* settings = static_cast<frmBerechnOpt*>(w);
                  QPushButton* ask = settings->cmdBrennstoffVausDiag;
                  // Returns once the ship dialog was answered.
                  clickAt(ask, ask->rect().center());
                  // The user clicks once the settings show over the main
                  // window again (as the X server stacks them).
                  QPushButton* cancel = settings->cmdAbbrechen;
                  waitUntil([cancel] { return widgetUnder(cancel->mapToGlobal(cancel->rect().center())) == cancel; });
                  clickAt(cancel, cancel->rect().center());
                  *closedByClick = waitUntil([settings] { return !settings->isVisible(); });
                  // Out of the settings blind, as the user had to.
                  if (settings->isVisible())
                      static_cast<QDialog*>(settings)->reject();
              });
    auto shipTaken = std::make_shared<bool>(false);
    whenModal([](QWidget* w) { return qobject_cast<frmShipS*>(w) != nullptr; },
              [shipTaken](QWidget* w) {
                  QPushButton* ok = static_cast<frmShipS*>(w)->cmdOk;
                  clickAt(ok, ok->rect().center());
                  *shipTaken = true;
              });
    chooseMenuItem(QStringLiteral("mnuBerechStart"));
    ASSERT_TRUE(waitUntil([&] { return closedByClick->has_value(); }));
    EXPECT_TRUE(*shipTaken);
    EXPECT_TRUE(**closedByClick) << "the settings took the click on their Abbrechen";
    EXPECT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
}

// With the map active its popup offers "Markieren..." as the Edit menu
// does, and the popup's sea waypoints item marks them as the Edit menu's
// does. The popup's item used to be greyed over the map while the Edit
// menu's was enabled.
TEST_F(CommandStateTest, TheMapsPopupOffersMarkingAsTheEditMenuDoes)
{
    MDI1& f = startWithTrip();
    ASSERT_EQ(f.activeDocumentName(), QStringLiteral("main"));
    QMenu* edit = f.menu(QStringLiteral("mnuBearb"));
    QMenuBar* bar = f.menuBar();
    clickAt(bar, bar->actionGeometry(edit->menuAction()).center());
    ASSERT_TRUE(waitUntil([edit] { return edit->isVisible(); }));
    const bool editOffers = f.action(QStringLiteral("mnuBearbselect"))->isEnabled();
    pressKey(QStringLiteral("Escape"));
    ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_TRUE(editOffers) << "the Edit menu offers marking over the map";

    QMenu& popup = mapPopupAt(mapPixel(40.f, 30.f));
    QAction* marking = f.action(QStringLiteral("pKbearbSel"));
    EXPECT_EQ(marking->isEnabled(), editOffers) << "the popup offers what the Edit menu offers";
    QAction* sea = f.action(QStringLiteral("pkBearbSelectI(1)"));
    const bool shownEnabled = clickThrough(menusTo(sea), sea);
    EXPECT_TRUE(shownEnabled);
    std::vector<int> marked;
    EXPECT_TRUE(waitUntil([&] {
        marked.clear();
        for (int i = 1; i <= tripHeader.count; ++i)
            if (tripWaypoints[size_t(i)].selected)
                marked.push_back(i);
        return int(marked.size()) == tripHeader.count;
    })) << "the sea waypoints marked";
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(modalTitle().isEmpty());
}

// Bearbeiten > "Alle Markierungen aufheben" over the map follows the marks
// the trip holds when the menu opens or its Ctrl+Q is typed, however they
// came or went: marked from the map or in the trip manager, cleared in the
// trip manager. Offered, it clears them; greyed, it changes nothing. The
// item used to keep the state it was last given in another window: greyed
// over the map with every waypoint marked in the trip manager (Ctrl+Q did
// nothing there), offered after the trip manager had cleared the marks.
TEST_F(CommandStateTest, ClearingTheMarksOverTheMapFollowsTheMarksOfTheTrip)
{
    MDI1& f = startWithTrip();
    const int count = tripHeader.count;
    auto marked = [] {
        int n = 0;
        for (int i = 1; i <= tripHeader.count; ++i)
            n += tripWaypoints[size_t(i)].selected ? 1 : 0;
        return n;
    };
    auto clickMap = [this] {
        clickAt(&map(), mapPixel(40.f, 30.f));
        letRun(200);
    };
    // The trip manager brought forward by a click on its title bar.
    auto toTripManager = [this, &f] {
        if (!isFormLoaded(QStringLiteral("frmTrpM")))
            chooseMenuItem(QStringLiteral("mnuViewTm"));
        QMdiSubWindow* sw = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (sw = f.subWindowOf(QStringLiteral("frmTrpM"))) && sw->isVisible(); }));
        clickAt(sw, QPoint(sw->width() / 3, sw->contentsMargins().top() / 2 + 1));
        ASSERT_TRUE(waitUntil([&f] { return f.activeDocumentName() == QLatin1String("frmTrpM"); }));
    };
    auto markAll = [&] {
        pressKey(QStringLiteral("ctrl+a"));
        ASSERT_TRUE(waitUntil([&] { return marked() == count; }));
    };
    const struct {
        const char* state;
        std::function<void()> reach;
        bool offered;
        bool byKey;  // Ctrl+Q typed over the map, else the item clicked
    } cases[] = {
        {"nothing marked", [] {}, false, false},
        {"everything marked with Ctrl+A over the map",
         [&] {
             clickMap();
             markAll();
         },
         true, false},
        {"everything marked in the trip manager",
         [&] {
             toTripManager();
             markAll();
         },
         true, false},
        {"everything marked in the trip manager, Ctrl+Q over the map",
         [&] {
             toTripManager();
             markAll();
         },
         true, true},
        {"marked, then cleared with Ctrl+Q in the trip manager",
         [&] {
             toTripManager();
             markAll();
             pressKey(QStringLiteral("ctrl+q"));
             ASSERT_TRUE(waitUntil([&] { return marked() == 0; }));
         },
         false, false},
        {"marked, then cleared in the trip manager, Ctrl+Q over the map",
         [&] {
             toTripManager();
             markAll();
             pressKey(QStringLiteral("ctrl+q"));
             ASSERT_TRUE(waitUntil([&] { return marked() == 0; }));
         },
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        c.reach();
        clickMap();
        ASSERT_EQ(f.activeDocumentName(), QStringLiteral("main"));
        const int before = marked();
        if (c.byKey)
            pressKey(QStringLiteral("ctrl+q"));
        else
            EXPECT_EQ(chooseNestedItem(QStringLiteral("mnuBearbAllnot")), c.offered) << "the item drawn enabled";
        if (c.offered) {
            EXPECT_TRUE(waitUntil([&] { return marked() == 0; })) << "the marks cleared";
        } else {
            letRun(200);
            EXPECT_EQ(marked(), before);
        }
        EXPECT_EQ(marked(), 0);
        EXPECT_EQ(tripHeader.count, count);
        EXPECT_TRUE(modalTitle().isEmpty());
    }
}

// The same item in the trip manager and its twin in the map's popup:
// offered exactly where a waypoint carries a mark (chosen, it clears them),
// greyed in the trip manager with none marked and over the timetable. In
// the trip manager it used to follow its cut (enabled with nothing marked),
// and the popup's item was always enabled and did nothing.
TEST_F(CommandStateTest, ClearingTheMarksIsOfferedOnlyWhereAWaypointCarriesOne)
{
    startWithTrip();
    const QString timetable = writeTimetable();
    auto anyMarked = [] {
        for (int i = 1; i <= tripHeader.count; ++i)
            if (tripWaypoints[size_t(i)].selected)
                return true;
        return false;
    };
    auto markAll = [&] {
        chooseMenuItem(QStringLiteral("mnuFenst1"));
        pressKey(QStringLiteral("ctrl+a"));
        EXPECT_TRUE(waitUntil(anyMarked)) << "Ctrl+A marks the rows";
    };
    struct Step {
        const char* where;
        std::function<void()> reach;
        bool marked, offered;
    };
    const Step steps[] = {
        {"the map, nothing marked", [] {}, false, false},
        {"the trip manager, nothing marked", [this] { chooseMenuItem(QStringLiteral("mnuViewTm")); }, false, false},
        {"the map, all rows marked", [&] { markAll(); chooseMenuItem(QStringLiteral("mnuFenstK")); }, true, true},
        {"the timetable, all rows marked",
         [&] {
             markAll();
             static_cast<ScriptedInteraction&>(userInteraction()).push(timetable);
             chooseMenuItem(QStringLiteral("mnuFpOpen"));
             EXPECT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QLatin1String("frmFpM"); }));
         },
         true, false},
        {"the trip manager, all rows marked", [this] { chooseMenuItem(QStringLiteral("mnuFenst1")); }, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.where);
        step.reach();
        letRun(100);
        ASSERT_EQ(anyMarked(), step.marked);
        if (frame->activeDocumentName() == QLatin1String("main")) {
            // The map's popup offers it as the Edit menu does.
            QMenu& popup = mapPopupAt(QPoint(map().width() / 2, map().height() / 3));
            EXPECT_EQ(frame->action(QStringLiteral("pkBearbAllNot"))->isEnabled(), step.offered) << "in the map's popup";
            pressKey(QStringLiteral("Escape"));
            EXPECT_TRUE(waitUntil([&popup] { return !popup.isVisible(); }));
        }
        EXPECT_EQ(chooseNestedItem(QStringLiteral("mnuBearbAllnot")), step.offered);
        // Chosen where it is offered, it clears the marks.
        EXPECT_TRUE(waitUntil([&] { return anyMarked() == (step.marked && !step.offered); }));
        EXPECT_TRUE(modalTitle().isEmpty());
    }
}

namespace {

class ToolWindowCommandTest : public CommandStateTest {
protected:
    // The database window shown (Ansicht > Datenbank when it is not).
    frmDB& databaseWindow()
    {
        auto* db = qobject_cast<frmDB*>(frame->childWindow(QStringLiteral("frmDB")));
        if (!db)
            std::abort();
        if (!db->isVisible())
            chooseMenuItem(QStringLiteral("mnuViewDB"));
        EXPECT_TRUE(waitUntil([db] { return db->isVisible(); }));
        letRun(100);
        return *db;
    }

    // The calculation window, as a run's settings answered with
    // "Berechnen" bring it up, once the run has ended.
    QWidget& calculationWindow()
    {
        QWidget& calc = bringUpCalculationWindow();
        EXPECT_TRUE(waitUntil([] { return calcRunning == 0; }));
        letRun(200);
        return calc;
    }

    // The info window shown (Ansicht > Info-Fenster when it is not).
    QWidget& infoWindow()
    {
        QWidget* info = frame->childWindow(QStringLiteral("frmInfo"));
        if (!info)
            std::abort();
        if (!info->isVisible())
            chooseMenuItem(QStringLiteral("mnuViewInfo"));
        EXPECT_TRUE(waitUntil([info] { return info->isVisible(); }));
        return *info;
    }

    // A tool window and the point of it a user clicks into: the calculation
    // and the info window on their background, the database window on a
    // place of its list.
    struct ToolClick {
        const char* window;
        QWidget* widget;
        QPoint at;
    };
    std::vector<ToolClick> toolWindowsShown()
    {
        QWidget& calc = calculationWindow();
        QWidget& info = infoWindow();
        QTableView* places = databaseWindow().grid(0);
        return {{"frmberech", &calc, backgroundOf(&calc)},
                {"frmInfo", &info, backgroundOf(&info)},
                {"frmDB", places->viewport(), places->visualRect(places->model()->index(2, 1)).center()}};
    }

    // A click into the tool window, once the program has taken it.
    void clickInto(const ToolClick& t)
    {
        QWidget* under = widgetUnder(t.widget->mapToGlobal(t.at));
        EXPECT_TRUE(under && (under == t.widget || t.widget->isAncestorOf(under))) << t.window << " covered there";
        clickAt(t.widget, t.at);
        programTookInput();
    }

    // The trip's waypoint names, in order.
    static QStringList tripNames()
    {
        QStringList names;
        for (int i = 1; i <= tripHeader.count; ++i)
            names << tripWaypoints[size_t(i)].name.trimmed();
        return names;
    }
};

}  // namespace

// The database window clicked into while the trip manager stands behind it
// (brought there with Fenster > Trip-Manager): Edit > Ausschneiden, Ctrl+X
// and the cut button, Edit > Löschen, Del and the delete button act on the
// map's current waypoint, as the toolbar offers them there, and Undo on
// the map brings it back. They used to go to the trip manager's grid,
// which had no marked row, and did nothing; and Fenster > Trip-Manager
// used to put the trip manager over the tool windows, out of the pointer's
// reach.
TEST_F(ToolWindowCommandTest, CutAndDeleteOverTheDatabaseWindowActOnTheMapsCurrentWaypoint)
{
    MDI1& f = startWithTrip();
    frmDB& db = databaseWindow();
    chooseMenuItem(QStringLiteral("mnuViewTm"));
    ASSERT_TRUE(waitUntil([&f] { return f.activeDocumentName() == QLatin1String("frmTrpM"); }));
    QTableView* g = db.grid(0);
    const struct Way {
        const char* name;
        const char* item;   // a menu item chosen with the pointer
        const char* key;    // else a key
        int button;         // else a toolbar button
        bool cut;
    } ways[] = {
        {"Edit > Ausschneiden", "mnuBearbCut", nullptr, 0, true}, {"Ctrl+X", nullptr, "ctrl+x", 0, true},
        {"the cut button", nullptr, nullptr, 19, true},           {"Edit > Löschen", "mnuBearbDel", nullptr, 0, false},
        {"Del", nullptr, "Delete", 0, false},                     {"the delete button", nullptr, nullptr, 18, false},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        chooseMenuItem(QStringLiteral("mnuFenst1"));
        ASSERT_EQ(f.activeDocumentName(), QStringLiteral("frmTrpM"));
        const QPoint at = g->visualRect(g->model()->index(2, 1)).center();
        QWidget* hit = widgetUnder(g->viewport()->mapToGlobal(at));
        EXPECT_TRUE(hit && db.isAncestorOf(hit)) << "the database window in front of the trip manager";
        clickAt(g->viewport(), at);
        ASSERT_TRUE(waitUntil([&f] { return f.mdiArea()->currentSubWindow() == f.subWindowOf(QStringLiteral("frmDB")); }));
        letRun(100);
        ASSERT_FALSE(qobject_cast<QLineEdit*>(QApplication::focusWidget())) << "the keys go to the list, not its search box";

        const QStringList before = tripNames();
        ASSERT_EQ(before.size(), 6);
        ASSERT_GE(selectionCount, 1);
        const int current = selection[1];
        const QString removed = before.at(current - 1);
        const QStringList clipBefore = [] {
            QStringList c;
            for (int i = 0; i <= wpClipboardUBound; ++i)
                c << wpClipboard[size_t(i)].name.trimmed();
            return c;
        }();
        if (w.item) {
            EXPECT_TRUE(chooseNestedItem(QString::fromUtf8(w.item))) << "drawn enabled";
        } else if (w.key) {
            pressKey(QString::fromLatin1(w.key));
        } else {
            EXPECT_TRUE(f.toolbarButton(w.button)->isEnabled());
            clickToolbar(w.button);
        }
        QStringList expected = before;
        expected.removeAt(current - 1);
        EXPECT_TRUE(waitUntil([&expected] { return tripNames() == expected; }))
            << "waypoint " << current << " (" << removed.toStdString() << ") taken out; the trip: "
            << tripNames().join(QLatin1Char(' ')).toStdString();
        if (w.cut) {
            ASSERT_EQ(wpClipboardUBound, 0);
            EXPECT_EQ(wpClipboard[0].name.trimmed(), removed) << "on the clipboard";
        } else {
            EXPECT_EQ(wpClipboardUBound, clipBefore.size() - 1) << "the clipboard untouched";
        }
        EXPECT_EQ(f.mdiArea()->currentSubWindow(), f.subWindowOf(QStringLiteral("frmDB"))) << "still on top";

        // Fenster > Karte and Ctrl+Z.
        chooseMenuItem(QStringLiteral("mnuFenstK"));
        pressKey(QStringLiteral("ctrl+z"));
        EXPECT_TRUE(waitUntil([&before] { return tripNames() == before; })) << "undone";
        if (tripNames() != before)
            return;
    }
    EXPECT_TRUE(modalTitle().isEmpty());
}

// Over the calculation window, Ctrl+Z with Undo greyed leaves the map where
// it is: the window handed the key's letter to the map, whose Z centres the
// map on the pointer's place. The map's own letters still reach it from
// there: Z alone centres.
TEST_F(ToolWindowCommandTest, AGreyedMenuKeyOverTheCalculationWindowLeavesTheMapAlone)
{
    MDI1& f = startWithTrip();
    QWidget* calc = &calculationWindow();
    ASSERT_FALSE(HasFailure());
    // The pointer rests on the map away from its middle, then the window is
    // clicked into.
    pointerTo(&map(), QPoint(map().width() / 4, map().height() / 4));
    letRun(100);
    clickAt(calc, backgroundOf(calc));
    ASSERT_TRUE(waitUntil([&f] { return f.mdiArea()->currentSubWindow() == f.subWindowOf(QStringLiteral("frmberech")); }));
    letRun(100);
    ASSERT_FALSE(f.action(QStringLiteral("mnuBearbRück"))->isEnabled()) << "Undo greyed over the window";
    auto shown = [] {
        return QStringLiteral("%1 %2 %3 %4").arg(mapView.centralMeridian).arg(mapView.scale).arg(mapView.offsetX).arg(mapView.offsetY);
    };
    const QString before = shown();
    pressKey(QStringLiteral("ctrl+z"));
    letRun(300);
    EXPECT_EQ(shown(), before) << "Ctrl+Z moved the map";
    pressKey(QStringLiteral("z"));
    EXPECT_TRUE(waitUntil([&] { return shown() != before; })) << "Z centres the map on the pointer's place";
}

// Karte > Stadt suchen puts the keyboard into the database window's search
// box. There the keys that edit text edit the box (Ctrl+A and Del empty
// it; no waypoint is deleted), while Ctrl+E opens the trip's properties as
// the File menu shows; the box used to take Ctrl+E as its end of line.
TEST_F(ToolWindowCommandTest, TheDatabaseSearchBoxKeepsItsEditingKeysAndLeavesOthersToTheMenus)
{
    MDI1& f = startWithTrip();
    frmDB& db = databaseWindow();
    chooseMenuItem(QStringLiteral("mnuKartSL"));
    QLineEdit* box = db.searchBox(0);
    ASSERT_TRUE(waitUntil([box] { return box->hasFocus(); }));
    EXPECT_EQ(db.currentTab(), 0);
    for (const char* k : {"h", "a", "m"})
        pressKey(QString::fromLatin1(k));
    EXPECT_TRUE(waitUntil([box] { return !box->text().isEmpty(); }));
    const int count = tripHeader.count;
    pressKey(QStringLiteral("ctrl+a"));
    pressKey(QStringLiteral("Delete"));
    EXPECT_TRUE(waitUntil([box] { return box->text().isEmpty(); })) << "the box emptied: " << box->text().toStdString();
    EXPECT_EQ(tripHeader.count, count) << "no waypoint deleted";
    EXPECT_TRUE(box->hasFocus());

    auto title = std::make_shared<QString>();
    whenModal([](QWidget*) { return true; },
              [title](QWidget* w) {
                  *title = w->windowTitle();
                  pressKey(QStringLiteral("Escape"));
              });
    // The File menu looked at (it sets its items' states as it opens) and
    // closed again: the keyboard is back in the box.
    QMenu* file = f.menu(QStringLiteral("mnuFile"));
    clickAt(f.menuBar(), f.menuBar()->actionGeometry(file->menuAction()).center());
    ASSERT_TRUE(waitUntil([file] { return file->isVisible(); }));
    EXPECT_TRUE(f.action(QStringLiteral("mnuFileEig"))->isEnabled());
    pressKey(QStringLiteral("Escape"));
    ASSERT_TRUE(waitUntil([file] { return !file->isVisible(); }));
    if (f.menuBar()->hasFocus())
        pressKey(QStringLiteral("Escape"));
    ASSERT_TRUE(waitUntil([box] { return box->hasFocus(); }));
    pressKey(QStringLiteral("ctrl+e"));
    EXPECT_TRUE(waitUntil([title] { return !title->isEmpty(); })) << "Ctrl+E opened nothing";
    EXPECT_TRUE(title->contains(QStringLiteral("Eigenschaft"))) << title->toStdString();
    EXPECT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
}

// A tool window clicked into has its own commands: Wiederherstellen, the
// map's zoom buttons and the buttons of its view history are greyed there,
// whatever the map offers. So they are after a command brought the trip
// manager up over it and that window was closed with its close box: the
// map below takes the keyboard and its commands, and the next click into
// the tool window gives that window its own again.
TEST_F(ToolWindowCommandTest, AToolWindowClickedIntoAgainAfterTheTripManagerClosedHasItsOwnCommands)
{
    MDI1& f = startWithTrip();
    const std::vector<ToolClick> tools = toolWindowsShown();
    ASSERT_FALSE(HasFailure());

    // Over the map a step to redo and the view's history both ways.
    chooseMenuItem(QStringLiteral("mnuFenstK"));
    ASSERT_EQ(f.activeDocumentName(), QStringLiteral("main"));
    const int count = tripHeader.count;
    chooseMenuItem(QStringLiteral("mnuBearbDel"));
    ASSERT_TRUE(waitUntil([count] { return tripHeader.count == count - 1; }));
    chooseMenuItem(QStringLiteral("mnuBearbRück"));
    ASSERT_TRUE(waitUntil([count] { return tripHeader.count == count; }));
    clickToolbar(39);
    clickToolbar(39);
    ASSERT_TRUE(waitUntil([&f] { return f.toolbarButton(43)->isEnabled(); }));
    clickToolbar(43);
    ASSERT_TRUE(waitUntil([&f] { return f.toolbarButton(44)->isEnabled(); }));

    // What of them the user sees enabled: the buttons, and Wiederherstellen
    // in the Edit menu opened from the menu bar.
    QMenu* edit = f.menu(QStringLiteral("mnuBearb"));
    QAction* redo = f.action(QStringLiteral("mnuBearbWieder"));
    const auto enabledOnes = [&] {
        QStringList on;
        for (int b : {39, 40, 43, 44})
            if (toolbarButtonWidget(b)->isEnabled())
                on << QStringLiteral("button %1").arg(b);
        QMenuBar* bar = f.menuBar();
        clickAt(bar, bar->actionGeometry(edit->menuAction()).center());
        EXPECT_TRUE(waitUntil([edit] { return edit->isVisible(); }));
        if (redo->isEnabled() && edit->isEnabled())
            on << QStringLiteral("Wiederherstellen");
        pressKey(QStringLiteral("Escape"));
        EXPECT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
        if (f.menuBar()->hasFocus())
            pressKey(QStringLiteral("Escape"));
        return on.join(QStringLiteral(", ")).toStdString();
    };
    const std::string mapOnes = "button 39, button 40, button 43, button 44, Wiederherstellen";
    ASSERT_EQ(enabledOnes(), mapOnes) << "over the map";

    for (const ToolClick& t : tools) {
        SCOPED_TRACE(t.window);
        QMdiSubWindow* sw = f.subWindowOf(QString::fromLatin1(t.window));
        ASSERT_NE(sw, nullptr);
        clickInto(t);
        ASSERT_TRUE(waitUntil([&] { return f.mdiArea()->currentSubWindow() == sw; }));
        EXPECT_EQ(enabledOnes(), "") << "clicked into";

        chooseMenuItem(QStringLiteral("mnuViewTm"));
        ASSERT_TRUE(waitUntil([&f] { return f.activeDocumentName() == QLatin1String("frmTrpM"); }));
        QMdiSubWindow* tm = f.subWindowOf(QStringLiteral("frmTrpM"));
        ASSERT_NE(tm, nullptr);
        clickAt(tm, titleBarButton(tm, QStyle::SC_TitleBarCloseButton).center());
        ASSERT_TRUE(waitUntil([] { return !isFormLoaded(QStringLiteral("frmTrpM")); }));
        EXPECT_TRUE(waitUntil([this] { return map().hasFocus(); })) << "the map below takes the keyboard";
        EXPECT_EQ(enabledOnes(), mapOnes) << "the trip manager closed";

        clickInto(t);
        EXPECT_TRUE(waitUntil([&] { return f.mdiArea()->currentSubWindow() == sw; })) << "current again";
        EXPECT_EQ(enabledOnes(), "") << "clicked into again";
        chooseMenuItem(QStringLiteral("mnuFenstK"));
    }
    EXPECT_EQ(tripHeader.count, count);
    EXPECT_TRUE(modalTitle().isEmpty());
}

// The zoom tool pressed over the map stays pressed while the user works in
// a tool window: clicked into or reached with Ctrl+Tab, the window has its
// own commands (the map's zoom buttons greyed) and button 37 keeps its
// look, and back on the map the tool is still on.
TEST_F(ToolWindowCommandTest, TheZoomToolStaysPressedOverAToolWindow)
{
    MDI1& f = startWithTrip();
    const std::vector<ToolClick> tools = toolWindowsShown();
    ASSERT_FALSE(HasFailure());
    chooseMenuItem(QStringLiteral("mnuFenstK"));
    auto* zoom = qobject_cast<QToolButton*>(toolbarButtonWidget(37));
    ASSERT_NE(zoom, nullptr);
    for (const ToolClick& t : tools) {
        SCOPED_TRACE(t.window);
        if (!zoom->isChecked())
            clickToolbar(37);
        ASSERT_TRUE(waitUntil([zoom] { return zoom->isChecked(); })) << "pressed over the map";
        QMdiSubWindow* sw = f.subWindowOf(QString::fromLatin1(t.window));
        ASSERT_NE(sw, nullptr);
        clickInto(t);
        ASSERT_TRUE(waitUntil([&] {
            return f.mdiArea()->currentSubWindow() == sw && !toolbarButtonWidget(39)->isEnabled();
        })) << "the tool window's commands";
        EXPECT_TRUE(zoom->isChecked()) << "the zoom tool over the tool window";
        chooseMenuItem(QStringLiteral("mnuFenstK"));
        ASSERT_TRUE(waitUntil([&f] { return f.activeDocumentName() == QLatin1String("main") && f.toolbarButton(39)->isEnabled(); }));
        EXPECT_TRUE(zoom->isChecked()) << "the zoom tool back on the map";
    }
    // Ctrl+Tab over the map gives the window active before it back, the
    // database window clicked into last: the tool stays pressed there too.
    if (!zoom->isChecked())
        clickToolbar(37);
    ASSERT_TRUE(waitUntil([zoom] { return zoom->isChecked(); })) << "pressed over the map";
    pressKey(QStringLiteral("ctrl+Tab"));
    ASSERT_TRUE(waitUntil([&f] {
        return f.mdiArea()->currentSubWindow() == f.subWindowOf(QStringLiteral("frmDB")) && !f.toolbarButton(39)->isEnabled();
    })) << "Ctrl+Tab to the database window";
    EXPECT_TRUE(zoom->isChecked()) << "the zoom tool after Ctrl+Tab";
}
