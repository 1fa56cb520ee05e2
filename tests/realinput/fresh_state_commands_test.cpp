// Commands in states a user meets before anything else happened, through
// the X server: a new trip still without a waypoint, a trip opened from the
// command line whose trip manager was never shown, and the language
// switched with no trip or a new one.
#include "realinput_fixture.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/strings.h"
#include "core/ui/frmAbf.h"
#include "dialogs/ui/FrmEig.h"
#include "frame/ui/MDI1.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class FreshStateTest : public RealInputTest {
protected:
    // Whether the items are drawn enabled while their menu, opened from the
    // menu bar with the pointer, is shown; the menu is closed again.
    std::vector<bool> shownInMenu(const char* menuName, const std::vector<const char*>& items)
    {
        QMenu* menu = frame->menu(QString::fromLatin1(menuName));
        QMenuBar* bar = frame->menuBar();
        clickAt(bar, bar->actionGeometry(menu->menuAction()).center());
        EXPECT_TRUE(waitUntil([menu] { return menu->isVisible(); })) << menuName;
        std::vector<bool> shown;
        for (const char* item : items)
            shown.push_back(frame->action(QString::fromLatin1(item))->isEnabled());
        closePopups();
        return shown;
    }

    // Whether the items of the popup are drawn enabled once a right click on
    // that point of the widget has opened it; the popup is closed again.
    std::vector<bool> shownInPopup(QWidget* on, QPoint at, const std::vector<const char*>& items)
    {
        clickAt(on, at, 3);
        QMenu* popup = frame->menu(QStringLiteral("pk"));
        EXPECT_TRUE(waitUntil([popup] { return popup->isVisible(); })) << "the popup over " << on->objectName().toStdString();
        std::vector<bool> shown;
        for (const char* item : items)
            shown.push_back(frame->action(QString::fromLatin1(item))->isEnabled());
        closePopups();
        return shown;
    }

    static void closePopups()
    {
        for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i)
            pressKey(QStringLiteral("Escape"));
        EXPECT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    }

    frmTrpM* tripManager() const { return programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::MainTrip)); }
};

}  // namespace

// Datei > Neuer Trip (its properties confirmed or cancelled), a click on
// the map and Abbrechen in the waypoint dialog leave a trip without a
// waypoint. Cut, copy and delete have nothing to act on: the toolbar, the
// Edit menu over the map and over the trip manager and the map's popup
// (with its current-waypoint items) show them greyed, and their keys change
// nothing; save and save-as are greyed on the toolbar as in the File menu.
// The trip was not changed: opening another
// one asks no question about saving it. The items used to be enabled (the
// selection still named a waypoint), and the cancelled insertion left the
// trip marked as changed, as did properties confirmed unchanged; the
// toolbar's save and save-as stayed enabled and reported that the trip
// could not be saved.
TEST_F(FreshStateTest, ANewTripWithoutWaypointsOffersNothingToCutAndIsNotSavedUnchanged)
{
    const QString other = userFile(QStringLiteral("KANAL.DAT"));
    writeTrip(other, {{"Dover", -1.318f, 51.12f}, {"Calais", -1.846f, 50.969f}});
    startOnScreen();
    auto& script = static_cast<ScriptedInteraction&>(userInteraction());
    const std::vector<const char*> editItems = {"mnuBearbCut", "mnuBearbCopy", "mnuBearbDel"};
    const std::vector<const char*> popupItems = {"pkCut", "pkCopy", "pkDel", "pkaktWps", "pkTmEig"};
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "the properties confirmed" : "the properties cancelled");
        whenModal([](QWidget* w) { return qobject_cast<FrmEig*>(w) != nullptr; },
                  [confirm](QWidget* w) {
                      auto* d = static_cast<FrmEig*>(w);
                      QPushButton* b = confirm ? d->cmdOK : d->cmdAbbrechen;
                      clickAt(b, b->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnufileNew"));
        ASSERT_TRUE(waitUntil([] { return tripHeader.count == 0 && modalTitle().isEmpty(); }));
        letRun(200);
        EXPECT_FALSE(tripHeader.modified) << "a new trip, its properties answered";

        // A click on the sea inserts the first waypoint; Abbrechen takes it back.
        std::shared_ptr<QString> dialog = answerWaypointDialog(false);
        clickAt(&map(), mapPixel(30.f, 40.f));
        ASSERT_TRUE(waitUntil([dialog] { return !dialog->isEmpty() && modalTitle().isEmpty(); }));
        letRun(200);
        ASSERT_EQ(tripHeader.count, 0);

        // Nor can it be saved: the toolbar's save and save-as are greyed as
        // the File menu's items are.
        for (int button : {3, 4, 18, 19, 20})
            EXPECT_FALSE(frame->toolbarButton(button)->isEnabled()) << "toolbar button " << button;
        for (const bool shown : shownInMenu("mnuFile", {"mnuFileTrpsave", "mnuFileTrpsaveas"}))
            EXPECT_FALSE(shown) << "save in the File menu";
        const std::vector<bool> inMenu = shownInMenu("mnuBearb", editItems);
        for (size_t i = 0; i < editItems.size(); ++i)
            EXPECT_FALSE(inMenu[i]) << editItems[i] << " in the Edit menu";
        const std::vector<bool> onMap = shownInPopup(&map(), mapPixel(20.f, 35.f), popupItems);
        for (size_t i = 0; i < popupItems.size(); ++i)
            EXPECT_FALSE(onMap[i]) << popupItems[i] << " in the map's popup";

        // The keys, typed on the map: the trip and the clipboard stay.
        const int clipboard = wpClipboardUBound;
        for (const char* key : {"ctrl+x", "ctrl+c", "Delete"}) {
            pressKey(QString::fromLatin1(key));
            letRun(100);
            EXPECT_EQ(tripHeader.count, 0) << key;
            EXPECT_EQ(wpClipboardUBound, clipboard) << key;
            EXPECT_TRUE(modalTitle().isEmpty()) << key;
        }

        // The trip manager, its one blank row clicked into (it offers no
        // popup over an empty trip).
        chooseMenuItem(QStringLiteral("mnuViewTm"));
        frmTrpM* tm = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (tm = tripManager()) && tm->isVisible(); }));
        letRun(200);
        clickAt(tm->grid()->viewport(), tm->grid()->visualRect(tm->model()->index(0, int(TripGridColumn::Lat))).center());
        ASSERT_EQ(frame->activeDocumentName(), QStringLiteral("frmTrpM"));
        const std::vector<bool> overGrid = shownInMenu("mnuBearb", editItems);
        for (size_t i = 0; i < editItems.size(); ++i)
            EXPECT_FALSE(overGrid[i]) << editItems[i] << " in the Edit menu over the trip manager";
        EXPECT_FALSE(tripHeader.modified) << "nothing changed the trip";

        // Ctrl+O: no question comes, the other trip opens.
        auto asked = std::make_shared<QString>();
        whenModal([](QWidget* w) { return qobject_cast<frmAbf*>(w) != nullptr; },
                  [asked](QWidget* w) {
                      *asked = w->windowTitle();
                      QPushButton* no = static_cast<frmAbf*>(w)->cmdF[1];
                      clickAt(no, no->rect().center());
                  });
        script.push(other);
        pressKey(QStringLiteral("ctrl+o"));
        ASSERT_TRUE(waitUntil([] { return tripHeader.count == 2 && modalTitle().isEmpty(); }));
        EXPECT_TRUE(asked->isEmpty()) << "asked to save the unchanged new trip: " << asked->toStdString();
    }
}

namespace {

// How the user asks to mark all: a key, the Edit menu's item or the map
// popup's, each chosen with the pointer.
enum class MarkAllWay { Key, EditMenu, MapPopup };

class MarkAllFirstTest : public FreshStateTest, public ::testing::WithParamInterface<MarkAllWay> {
protected:
    void markAll(MarkAllWay way)
    {
        switch (way) {
        case MarkAllWay::Key: pressKey(QStringLiteral("ctrl+a")); break;
        case MarkAllWay::EditMenu: chooseMenuItem(QStringLiteral("mnuBearbAll")); break;
        case MarkAllWay::MapPopup: {
            clickAt(&map(), mapPixel(40.f, 30.f), 3);
            QMenu* popup = frame->menu(QStringLiteral("pk"));
            ASSERT_TRUE(waitUntil([popup] { return popup->isVisible(); }));
            QMenu* marking = frame->menu(QStringLiteral("pKbearbSel"));
            clickAt(popup, popup->actionGeometry(marking->menuAction()).center());
            ASSERT_TRUE(waitUntil([marking] { return marking->isVisible(); }));
            clickAt(marking, marking->actionGeometry(frame->action(QStringLiteral("pKBearbSelAll"))).center());
            break;
        }
        }
    }
};

}  // namespace

// A trip opened from the command line, its trip manager never shown, then
// everything marked: the trip manager comes up with every row marked and
// counts them in its status bar, the marking mode is "-" ("+" released),
// and the Edit menu and the toolbar offer cut, copy and "Alle Markierungen
// aufheben", whose Ctrl+Q clears the marks. The map popup's "Alle
// Markierungen aufheben" clears them again, and the trip manager counts
// none. The rows used to be marked with the count at 0,
// "+" pressed and those commands greyed, until a second Ctrl+A; and
// clearing from the map's popup left the count as it was.
TEST_P(MarkAllFirstTest, MarkingAllBeforeTheTripManagerWasShownCountsAndOffersTheMarks)
{
    const QString path = userFile(QStringLiteral("NORDSEE.DAT"));
    writeTrip(path, {{"WP1", 20.f, 45.f}, {"WP2", 21.f, 45.f}, {"WP3", 22.f, 45.f}, {"WP4", 23.f, 45.f}});
    MDI1& f = startOnScreen(path);
    ASSERT_EQ(tripHeader.count, 4);
    ASSERT_EQ(tripManager(), nullptr) << "the trip manager not yet shown";
    markAll(GetParam());
    frmTrpM* tm = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tm = tripManager()) && tm->isVisible(); }));
    EXPECT_TRUE(waitUntil([tm] { return tm->statusPanels()->panelText(3) == QLatin1String("4"); }))
        << "marked: " << tm->statusPanels()->panelText(3).toStdString();
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(tripWaypoints[size_t(i)].selected) << "waypoint " << i;
    EXPECT_FALSE(f.toolbarButton(13)->isChecked()) << "+ released";
    EXPECT_TRUE(f.toolbarButton(14)->isChecked()) << "- pressed";
    for (int button : {18, 19, 20})
        EXPECT_TRUE(f.toolbarButton(button)->isEnabled()) << "toolbar button " << button;
    const std::vector<const char*> items = {"mnuBearbCut", "mnuBearbCopy", "mnuBearbAllnot"};
    const std::vector<bool> shown = shownInMenu("mnuBearb", items);
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_TRUE(shown[i]) << items[i] << " in the Edit menu";

    pressKey(QStringLiteral("ctrl+q"));
    EXPECT_TRUE(waitUntil([tm] { return tm->statusPanels()->panelText(3) == QLatin1String("0"); }))
        << "Ctrl+Q cleared the marks: " << tm->statusPanels()->panelText(3).toStdString();
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(tripWaypoints[size_t(i)].selected) << "waypoint " << i;

    // Marked again, then cleared from the map's popup.
    pressKey(QStringLiteral("ctrl+a"));
    ASSERT_TRUE(waitUntil([tm] { return tm->statusPanels()->panelText(3) == QLatin1String("4"); }));
    clickAt(&map(), mapPixel(40.f, 30.f), 3);
    QMenu* popup = f.menu(QStringLiteral("pk"));
    ASSERT_TRUE(waitUntil([popup] { return popup->isVisible(); }));
    ASSERT_EQ(f.activeDocumentName(), QStringLiteral("main"));
    QAction* clear = f.action(QStringLiteral("pkBearbAllNot"));
    EXPECT_TRUE(clear->isEnabled());
    clickAt(popup, popup->actionGeometry(clear).center());
    EXPECT_TRUE(waitUntil([] { return !tripWaypoints[1].selected; })) << "the marks cleared";
    EXPECT_TRUE(waitUntil([tm] { return tm->statusPanels()->panelText(3) == QLatin1String("0"); }))
        << "the trip manager counts " << tm->statusPanels()->panelText(3).toStdString();
    EXPECT_TRUE(modalTitle().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, MarkAllFirstTest,
                         ::testing::Values(MarkAllWay::Key, MarkAllWay::EditMenu, MarkAllWay::MapPopup),
                         [](const ::testing::TestParamInfo<MarkAllWay>& info) {
                             switch (info.param) {
                             case MarkAllWay::Key: return std::string("CtrlA");
                             case MarkAllWay::EditMenu: return std::string("EditMenu");
                             case MarkAllWay::MapPopup: return std::string("MapPopup");
                             }
                             return std::string();
                         });

// The map's item of the Window menu and the map's own caption in the
// language shown, switched back and forth with no trip and with a new
// trip: "Karte: [leer]" and "leer", "Karte: Unbekannt" and "Unbekannt" in
// German, "Chart [empty]" and "empty", "Chart: Unknown" and "Unknown" in
// English. The new trip used to read "Chart: Unbekannt" in English, and
// the map's caption kept its German word.
TEST_F(FreshStateTest, TheMapsWindowItemSpeaksTheLanguageShown)
{
    startOnScreen();
    struct Seen {
        const char* item;
        const char* caption;
    };
    const struct State {
        const char* name;
        Seen german;
        Seen english;
    } states[] = {
        {"no trip", {"Karte: [leer]", "leer"}, {"Chart [empty]", "empty"}},
        {"a new trip", {"Karte: Unbekannt", "Unbekannt"}, {"Chart: Unknown", "Unknown"}},
    };
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        if (QLatin1String(s.name) == QLatin1String("a new trip")) {
            whenModal([](QWidget* w) { return qobject_cast<FrmEig*>(w) != nullptr; },
                      [](QWidget*) { pressKey(QStringLiteral("Escape")); });
            chooseMenuItem(QStringLiteral("mnufileNew"));
            ASSERT_TRUE(waitUntil([] { return tripHeader.count == 0 && modalTitle().isEmpty(); }));
        }
        for (const Seen* seen : {&s.english, &s.german}) {
            switchLanguage();
            SCOPED_TRACE(languageOffset == 0 ? "German" : "English");
            QMenu* window = frame->menu(QStringLiteral("mnuFenst"));
            QMenuBar* bar = frame->menuBar();
            clickAt(bar, bar->actionGeometry(window->menuAction()).center());
            ASSERT_TRUE(waitUntil([window] { return window->isVisible(); }));
            EXPECT_EQ(frame->action(QStringLiteral("mnuFenstK"))->text().toStdString(), seen->item);
            closePopups();
            EXPECT_EQ(map().windowTitle().toStdString(), seen->caption);
        }
    }
}
