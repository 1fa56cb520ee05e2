// The tool windows and the calculation window as a user's hand takes them,
// through the X server: the close boxes of the database window, the small
// map and the calculation window (during a run); the database window's
// header sort, rows, insert button and keys with the waypoint dialog
// answered; the calculation window's Start, Pause and Abbrechen buttons, its
// distance-step label and its Home and End keys.
#include "realinput_fixture.h"

#include "core/settings_state.h"
#include "core/strings.h"
#include "dialogs/ui/frmWpEing.h"
#include "frame/ui/MDI1.h"
#include "placedb/ui/frmDB.h"
#include "placedb/ui/frmDBn.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "settings/ui/frmOption.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class WindowsMouseTest : public RealInputTest {
protected:
    // The program started on a trip of `legs` legs back and forth across
    // the North Atlantic: long enough that a run at the smallest distance
    // step takes most of a minute (some 220 000 sm at 0.01 sm), and so
    // still steps after every click of a case, however quick the machine.
    MDI1& startWithLongTrip(int legs = 1000)
    {
        std::vector<TripPoint> points;
        for (int i = 0; i <= legs; ++i)
            points.push_back({i % 2 ? "Ost" : "West", i % 2 ? 10.f : 60.f, 40.f});
        const QString path = userFile(QStringLiteral("ATLANTIK.DAT"));
        writeTrip(path, points);
        return startOnScreen(path);
    }

    // A trip of two waypoints opened, then the database window shown.
    frmDB& startOnDatabase()
    {
        const QString path = userFile(QStringLiteral("NORDSEE.DAT"));
        writeTrip(path, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
        startOnScreen(path);
        return showDatabase();
    }
    frmDB& showDatabase()
    {
        chooseMenuItem(QStringLiteral("mnuViewDB"));
        frmDB* db = qobject_cast<frmDB*>(frame->childWindow(QStringLiteral("frmDB")));
        EXPECT_TRUE(waitUntil([db] { return db && db->isVisible(); }));
        if (!db)
            std::abort();
        letRun(100);
        return *db;
    }
    // The middle of a cell of the places list as it is sorted now.
    static QPoint placeCell(frmDB& db, int row, int column)
    {
        return db.grid(0)->visualRect(db.proxy(0)->index(row, column)).center();
    }
    static QString placeName(frmDB& db, int row) { return db.proxy(0)->index(row, 0).data().toString().trimmed(); }

    frmberech* calcWindow() const { return qobject_cast<frmberech*>(frame->childWindow(QStringLiteral("frmberech"))); }

    // The calculation prepared as a user does: Berechnen > Start, the
    // settings dialog answered with "Berechnen".
    frmberech& prepareCalculation() { return bringUpCalculationWindow(); }


    // The close box of a sub-window's title bar clicked; where its title bar
    // shows none, the click goes where a tool window has it.
    void clickCloseBox(QMdiSubWindow* sw)
    {
        QRect box = titleBarButton(sw, QStyle::SC_TitleBarCloseButton);
        if (!box.isValid()) {
            ADD_FAILURE() << sw->windowTitle().toStdString() << ": its title bar has no close box";
            box = QRect(sw->width() - 22, 6, 14, 14);
        }
        clickAt(sw, box.center());
    }
};

}  // namespace

// Each tool window's title bar has its close box, and a click on it hides
// the window and clears its View item; the calculation window's close box
// also ends a run that is stepping. The tool windows used to show no close
// box at all, so that the View menu was the only way to put them away.
TEST_F(WindowsMouseTest, TheToolWindowsCloseBoxesHideThem)
{
    MDI1& f = startWithLongTrip();
    chooseMenuItem(QStringLiteral("mnuViewDB"));
    ASSERT_TRUE(waitUntil([&f] {
        QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmDB"));
        return sw && sw->isVisible();
    }));
    frmberech& calc = prepareCalculation();
    // The smallest distance step: one right press on the step label, then
    // the End key on the window.
    QLabel* step = calc.label(QStringLiteral("lblDsm"));
    clickAt(step, step->rect().center(), 3);
    clickAt(&calc, backgroundOf(&calc));
    for (int i = 0; i < 12; ++i)
        pressKey(QStringLiteral("End"));
    ASSERT_FLOAT_EQ(calcSettings.distStep, 0.01f);
    clickAt(calc.cmdStart(), calc.cmdStart()->rect().center());
    ASSERT_TRUE(calc.stepping()) << "the run steps";

    const struct Case {
        const char* window;
        const char* viewItem;
    } cases[] = {{"frmberech", "mnuViewBerstat"}, {"frmDB", "mnuViewDB"}, {"litmap", "mnuViewLitmap"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QMdiSubWindow* sw = f.subWindowOf(QString::fromLatin1(c.window));
        ASSERT_NE(sw, nullptr);
        ASSERT_TRUE(sw->isVisible());
        EXPECT_TRUE(f.action(QString::fromLatin1(c.viewItem))->isChecked());
        clickCloseBox(sw);
        EXPECT_TRUE(waitUntil([sw] { return !sw->isVisible(); })) << "hidden";
        EXPECT_FALSE(f.action(QString::fromLatin1(c.viewItem))->isChecked());
        EXPECT_NE(f.childWindow(QString::fromLatin1(c.window)), nullptr) << "kept, not destroyed";
    }
    EXPECT_FALSE(calc.runActive()) << "the run ended with its window";
    EXPECT_EQ(calcRunning, 0);
    EXPECT_EQ(calc.cmdStart()->text(), QStringLiteral("Neu Starten"));
    EXPECT_TRUE(modalTitle().isEmpty());
}

// The places list: a click on a column header sorts by it, ascending, the
// next click descending; a click on a row, also with Ctrl, makes it current
// and highlighted and writes its name into the search box. The insert button inserts the current place
// after the current waypoint once its waypoint dialog is confirmed, and
// inserts nothing when the dialog is cancelled. Enter on the list does the
// same, and the Enter that confirms its dialog ends there: it used to reach
// the list again when the key went up and insert the place a second time,
// so that every Enter on a dialog opened the next one.
TEST_F(WindowsMouseTest, TheDatabaseListSortsAndInsertsItsPlaces)
{
    frmDB& db = startOnDatabase();
    QTableView* g = db.grid(0);
    QHeaderView* h = g->horizontalHeader();
    auto headerPoint = [h](int column) {
        return QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    };
    clickAt(h->viewport(), headerPoint(1));
    const QString firstCountry = db.proxy(0)->index(0, 1).data().toString();
    const QString lastCountry = db.proxy(0)->index(db.visibleRows(0) - 1, 1).data().toString();
    EXPECT_LT(QString::localeAwareCompare(firstCountry, lastCountry), 0) << "by country, ascending";
    clickAt(h->viewport(), headerPoint(0));
    EXPECT_GT(QString::localeAwareCompare(placeName(db, 0), placeName(db, db.visibleRows(0) - 1)), 0)
        << "by name, descending";

    // A click on a row makes it current and highlighted, also with Ctrl
    // held (which used to take the highlight off a current row, leaving an
    // entry to insert that showed as not chosen).
    const struct Click {
        int row;
        bool ctrl;
    } clicks[] = {{3, false}, {3, true}, {5, true}, {3, false}};
    for (const Click& c : clicks) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << (c.ctrl ? " with Ctrl" : ""));
        if (c.ctrl)
            xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")});
        clickAt(g->viewport(), placeCell(db, c.row, 1));
        if (c.ctrl)
            xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")});
        EXPECT_EQ(g->currentIndex().row(), c.row);
        const QModelIndexList chosen = g->selectionModel()->selectedRows();
        ASSERT_EQ(chosen.size(), 1) << "the current row shows highlighted";
        EXPECT_EQ(chosen.front().row(), c.row);
        EXPECT_EQ(db.searchBox(0)->text(), placeName(db, c.row));
    }

    // The insert button, its dialog answered with Abbrechen, then with OK.
    selection[1] = 1;
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Abbrechen");
        const std::shared_ptr<QString> title = answerWaypointDialog(ok);
        QPushButton* insert = db.button(0);
        clickAt(insert, insert->rect().center());
        ASSERT_TRUE(waitUntil([&] { return !title->isEmpty() && modalTitle().isEmpty(); }));
        EXPECT_EQ(*title, QStringLiteral("WP: 2 bearbeiten"));
        EXPECT_EQ(tripHeader.count, ok ? 3 : 2);
    }
    EXPECT_EQ(tripWaypoints[2].name.trimmed(), placeName(db, 3));
    EXPECT_EQ(tripWaypoints[3].name, QStringLiteral("Ost"));

    // Enter on the list, its dialog confirmed with Enter held down as a hand
    // does: the key goes up after the dialog has closed.
    clickAt(g->viewport(), placeCell(db, 5, 0));
    const QString place = placeName(db, 5);
    auto dialogs = std::make_shared<int>(0);
    whenModal([](QWidget* w) { return qobject_cast<frmWpEing*>(w) != nullptr; },
              [dialogs](QWidget* w) {
                  ++*dialogs;
                  w->setProperty("answered", true);
                  xdotool({QStringLiteral("keydown"), QStringLiteral("Return")});
                  waitUntil([w] { return QApplication::activeModalWidget() != w; });
                  letRun(100);
                  xdotool({QStringLiteral("keyup"), QStringLiteral("Return")});
              });
    // A second dialog, if one comes, is cancelled.
    whenModal([dialogs](QWidget* w) {
                  return qobject_cast<frmWpEing*>(w) != nullptr && *dialogs > 0 && !w->property("answered").toBool();
              },
              [dialogs](QWidget* w) {
                  ++*dialogs;
                  QPushButton* b = static_cast<frmWpEing*>(w)->cmdAbbrechen;
                  clickAt(b, b->rect().center());
              });
    pressKey(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return *dialogs >= 1 && modalTitle().isEmpty(); }));
    letRun(500);
    waitUntil([] { return modalTitle().isEmpty(); });
    EXPECT_EQ(*dialogs, 1) << "one Enter, one insertion";
    EXPECT_EQ(tripHeader.count, 4);
    EXPECT_EQ(tripWaypoints[3].name.trimmed(), place);
    EXPECT_EQ(tripWaypoints[4].name, QStringLiteral("Ost"));
}

// A place sought in the database window, then the language switched in the
// options dialog: the rebuilt list starts again on its first row, and the
// search box no longer names the sought place. It used to keep "Rotterdam"
// while the first row of the list was current, so that the insert button
// put that first place into the trip under the user's eyes.
TEST_F(WindowsMouseTest, TheDatabaseSearchBoxAgreesWithTheListAfterALanguageSwitch)
{
    frmDB& db = startOnDatabase();
    QLineEdit* box = db.searchBox(0);
    const auto agree = [&db, box] {
        const int row = db.grid(0)->currentIndex().row();
        const QString name = row >= 0 ? placeName(db, row) : QString();
        return box->text().trimmed().isEmpty() || name.startsWith(box->text().trimmed(), Qt::CaseInsensitive);
    };
    const auto seek = [&db, box](const QString& place) {
        clickAt(box, box->rect().center());
        pressKey(QStringLiteral("ctrl+a"));
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), place});
        const auto found = [&db] {
            const int row = db.grid(0)->currentIndex().row();
            return row >= 0 ? placeName(db, row) : QString();
        };
        waitUntil([&] { return found() == place; });
        EXPECT_EQ(found(), place);
    };
    seek(QStringLiteral("Rotterdam"));
    ASSERT_FALSE(HasFailure());

    // Extras > Optionen, the country tab, "English", then the apply button.
    whenModal([](QWidget* w) { return qobject_cast<frmOption*>(w) != nullptr; },
              [](QWidget* w) {
                  auto* o = static_cast<frmOption*>(w);
                  QTabBar* tabs = o->SSTab1->tabBar();
                  clickAt(tabs, tabs->tabRect(5).center());
                  QRadioButton* english = o->OptLang[0];
                  clickAt(english, QPoint(8, english->height() / 2));
                  clickAt(o->cmdUeber, o->cmdUeber->rect().center());
              });
    chooseMenuItem(QStringLiteral("mnuExtraOpt"));
    ASSERT_TRUE(waitUntil([] { return languageOffset == 3000 && modalTitle().isEmpty(); }))
        << "the program speaks English";
    EXPECT_EQ(db.currentTab(), 0);
    // The list is built again in the new language.
    waitUntil(agree);
    EXPECT_TRUE(agree()) << "box \"" << box->text().toStdString() << "\", current row "
                         << placeName(db, db.grid(0)->currentIndex().row()).toStdString();

    // Sought again, the place is the one the insert button puts into the trip.
    seek(QStringLiteral("Rotterdam"));
    selection[1] = 1;
    answerWaypointDialog(true);
    QPushButton* insert = db.button(0);
    clickAt(insert, insert->rect().center());
    ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
    ASSERT_EQ(tripHeader.count, 3);
    EXPECT_EQ(tripWaypoints[2].name.trimmed(), QStringLiteral("Rotterdam"));
    languageOffset = 0;
}

// The calculation window's controls during a run: a left press on the
// distance-step label raises the step, a right press lowers it; Start runs,
// Pause holds the run with Start ("Fortfahren") ready, a second Start goes
// on with the same run, the pointer on the window's background tells the
// keys in the status bar, Abbrechen ends the run ("Neu Starten"), the
// restarted run goes to its end, and "Schließen" then puts the window away.
TEST_F(WindowsMouseTest, TheCalculationWindowsButtonsSteerARun)
{
    MDI1& f = startWithLongTrip();
    frmberech& calc = prepareCalculation();
    EXPECT_EQ(calc.cmdStart()->text(), QStringLiteral("Start"));
    EXPECT_FALSE(calc.cmdPause()->isEnabled());
    QLabel* step = calc.label(QStringLiteral("lblDsm"));
    const float first = calcSettings.distStep;
    ASSERT_FLOAT_EQ(first, 0.2f);
    clickAt(step, step->rect().center(), 1);
    EXPECT_GT(calcSettings.distStep, first) << "a left press raises the step";
    EXPECT_TRUE(step->text().endsWith(QString::number(double(calcSettings.distStep)).mid(1) + QStringLiteral(" sm")))
        << step->text().toStdString();
    clickAt(step, step->rect().center(), 3);
    EXPECT_FLOAT_EQ(calcSettings.distStep, first) << "a right press lowers it again";
    // Home and End step once per press, on the window as on the map. On the
    // window they used to step twice: the window handed their release to
    // the map, which handed it back.
    const struct Key {
        const char* key;
        bool onMap;
        float step;
    } keys[] = {{"Home", false, 0.3f}, {"End", false, 0.2f}, {"Home", true, 0.3f}, {"End", true, 0.2f}};
    for (const Key& k : keys) {
        SCOPED_TRACE(testing::Message() << k.key << (k.onMap ? " on the map" : " on the window"));
        if (k.onMap)
            clickAt(&map(), QPoint(map().width() / 2, map().height() - 20));
        else
            clickAt(&calc, backgroundOf(&calc));
        pressKey(QString::fromLatin1(k.key));
        EXPECT_FLOAT_EQ(calcSettings.distStep, k.step);
    }
    clickAt(&calc, backgroundOf(&calc));
    for (int i = 0; i < 12; ++i)
        pressKey(QStringLiteral("End"));
    ASSERT_FLOAT_EQ(calcSettings.distStep, 0.01f);
    EXPECT_TRUE(step->text().endsWith(QStringLiteral(".01 sm"))) << step->text().toStdString();

    auto click = [](QPushButton* b) { clickAt(b, b->rect().center()); };
    click(calc.cmdStart());
    ASSERT_TRUE(calc.stepping()) << "Start runs";
    EXPECT_EQ(calcRunning, -1);
    EXPECT_FALSE(calc.cmdStart()->isEnabled());
    EXPECT_TRUE(calc.cmdPause()->isEnabled());

    click(calc.cmdPause());
    EXPECT_FALSE(calc.stepping()) << "Pause holds the run";
    EXPECT_TRUE(calc.runActive());
    EXPECT_EQ(calc.cmdStart()->text(), QStringLiteral("Fortfahren"));
    EXPECT_TRUE(calc.cmdStart()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), calc.cmdStart());
    EXPECT_FALSE(calc.cmdPause()->isEnabled());
    const int count = tripHeader.count;

    click(calc.cmdStart());
    EXPECT_TRUE(calc.stepping()) << "Fortfahren goes on";
    EXPECT_FALSE(calc.cmdStart()->isEnabled());
    const QPoint background = backgroundOf(&calc);
    pointerTo(&calc, background);
    pointerTo(&calc, background + QPoint(1, 0));
    EXPECT_TRUE(statusText(1).startsWith(QStringLiteral("Berechnung läuft..."))) << statusText(1).toStdString();

    click(calc.cmdAbbrechen());
    EXPECT_FALSE(calc.runActive()) << "Abbrechen ends the run";
    EXPECT_EQ(calcRunning, 0);
    EXPECT_EQ(calc.cmdStart()->text(), QStringLiteral("Neu Starten"));
    EXPECT_TRUE(calc.cmdStart()->isEnabled());
    EXPECT_FALSE(calc.cmdPause()->isEnabled());
    EXPECT_EQ(tripHeader.count, count);

    // A shorter run to its end: the step raised again with the Home key.
    for (int i = 0; i < 20; ++i)
        pressKey(QStringLiteral("Home"));
    EXPECT_FLOAT_EQ(calcSettings.distStep, 3.f);
    QLabel* total = calc.label(QStringLiteral("lblGD2sm"));
    const QString cancelledAt = total->text();
    // F11 first: in the stop mode the new run waits after its first step,
    // where the window shows where it began; a run this short would end
    // before any look right after the click. F11 again lets it go on.
    pressKey(QStringLiteral("F11"));
    ASSERT_NE(calcSettings.stopMode, 0) << "F11 switches the stop mode on";
    click(calc.cmdStart());
    ASSERT_TRUE(waitUntil([&calc] { return calc.runActive() && calc.cmdStart()->isEnabled(); }))
        << "Neu Starten runs again, and waits after its first step";
    EXPECT_EQ(calc.label(QStringLiteral("lblanz"))->text(), QStringLiteral("1")) << "from the first waypoint";
    EXPECT_EQ(total->text(), QStringLiteral("3.0 sm")) << "one step of the new run, not the cancelled run's "
                                                        << cancelledAt.toStdString() << " and more";
    pressKey(QStringLiteral("F11"));
    EXPECT_EQ(calcSettings.stopMode, 0);
    ASSERT_TRUE(waitUntil([&calc] { return !calc.runActive(); }, 60000)) << "the run ends by itself";
    EXPECT_EQ(calc.cmdStart()->text(), QStringLiteral("Neu Starten"));
    EXPECT_EQ(calc.cmdAbbrechen()->text(), QStringLiteral("Schließen"));
    click(calc.cmdAbbrechen());
    QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmberech"));
    EXPECT_TRUE(waitUntil([sw] { return !sw->isVisible(); })) << "Schließen puts the window away";
    EXPECT_FALSE(f.action(QStringLiteral("mnuViewBerstat"))->isChecked());
}

// The database window's "Neu" button reached with Tab and pressed with
// Enter, as Space presses it: the entry dialog comes up on the screen
// (Escape closes it again). Enter went on past the button, and nothing
// came.
TEST_F(WindowsMouseTest, EnterPressesTheDatabaseWindowsFocusedButton)
{
    frmDB& db = startOnDatabase();
    QPushButton* neu = db.button(4);
    clickAt(db.grid(0)->viewport(), placeCell(db, 2, 1));
    for (int i = 0; i < 40 && !neu->hasFocus(); ++i)
        pressKey(QStringLiteral("Tab"));
    ASSERT_TRUE(neu->hasFocus()) << "Tab reaches Neu";
    auto seen = std::make_shared<bool>(false);
    whenModal([](QWidget* w) { return qobject_cast<frmDBn*>(w) != nullptr; },
              [seen](QWidget* w) {
                  *seen = viewableOnServer(w);
                  pressKey(QStringLiteral("Escape"));
              },
              15000);
    pressKey(QStringLiteral("Return"));
    EXPECT_TRUE(waitUntil([seen] { return *seen; }, 15000)) << "the entry dialog on the screen";
    EXPECT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
}
