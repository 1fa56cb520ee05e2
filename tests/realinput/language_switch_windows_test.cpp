// A language switch through the options dialog reaches every window open
// at that moment, at once: the document windows (map, trip manager,
// timetable, fuel table) with their titles, the tool windows (small map,
// info window with the port it shows, database window on each of its
// tabs, calculation window), the Window menu, a toolbar button's and a
// status panel's tooltip, the frame's status bar with the trip's title in
// its first panel, and the trip manager's hint over its first panel. Each
// is judged by the words read from its painted picture: after the switch
// to English none is a word only the German texts use, and after the
// switch back none is a word only the English texts use. A language
// chosen in the options and not applied goes back with the dialog. The
// texts the program writes of its own (status texts, a new waypoint's
// name) follow the language as its captions do.
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "painted_text_look.h"

#include "core/geo/great_circle.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"
#include "placedb/ui/frmDB.h"
#include "placedb/ui/frmInfo.h"
#include "settings/ui/frmOption.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QAbstractItemView>
#include <QFile>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

// The words of the program's texts that only one language uses (three
// letters and more, compared without regard to case): a word read from a
// window that is one of them belongs to that language.
struct LanguageWords {
    QSet<QString> germanOnly, englishOnly;
};

const LanguageWords& languageWords()
{
    static const LanguageWords words = [] {
        QSet<QString> german, english;
        QFile f(QStringLiteral(":/strings.tsv"));
        if (f.open(QIODevice::ReadOnly)) {
            const QRegularExpression word(QStringLiteral("\\p{L}{3,}"));
            const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            for (const QString& line : lines) {
                const QStringList cells = line.split(QLatin1Char('\t'));
                if (cells.size() < 3)
                    continue;
                for (int c : {1, 2})
                    for (auto m = word.globalMatch(cells[c]); m.hasNext();)
                        (c == 1 ? german : english).insert(m.next().captured().toLower());
            }
        }
        LanguageWords w;
        w.germanOnly = german - english;
        w.englishOnly = english - german;
        return w;
    }();
    return words;
}

// The words of `page` that belong to the other language than the one
// wanted, each with where it was read.
QStringList otherLanguageWords(const PdfPage& page, bool english, const QString& where)
{
    const QSet<QString>& wrong = english ? languageWords().germanOnly : languageWords().englishOnly;
    const QRegularExpression word(QStringLiteral("\\p{L}{3,}"));
    QStringList found;
    for (const PdfWord& w : page.words)
        if (!w.text.contains(u'/'))  // a path names the user's folders
            for (auto m = word.globalMatch(w.text); m.hasNext();)
                if (wrong.contains(m.next().captured().toLower()))
                    found << QStringLiteral("%1: '%2'").arg(where, w.text);
    return found;
}

class LanguageSwitchWindowsTest : public SampleTimetableTest {
protected:
    // The pictures stay in CRV_SHOT_DIR when it is set, to be looked at.
    QString pdf(const QString& name)
    {
        const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
        return dir.isEmpty() ? homeFile(name + QStringLiteral(".pdf")) : dir + u'/' + name + QStringLiteral(".pdf");
    }

    // The words of a widget as it paints itself now.
    PdfPage painted(QWidget* w, const QString& name) { return paintedWidgetPage(w, pdf(name)); }
    // The words of a part of a widget (not its children) as it paints it.
    PdfPage paintedPart(QWidget* w, const QRect& part, const QString& name)
    {
        return paintedPage(part.size(), w->logicalDpiX(), pdf(name), [w, part](QPainter& p) {
            w->render(&p, QPoint(), QRegion(part), QWidget::DrawWindowBackground);
        });
    }

    // Extras > Optionen, the language page, the language's button and
    // Übernehmen, all with the pointer.
    void switchTo(bool english)
    {
        whenModal([](QWidget* w) { return qobject_cast<frmOption*>(w) != nullptr; },
                  [english](QWidget* w) {
                      auto* o = static_cast<frmOption*>(w);
                      QTabBar* tabs = o->SSTab1->tabBar();
                      clickAt(tabs, tabs->tabRect(int(OptionsTab::Country)).center());
                      QRadioButton* b = o->OptLang[english ? 0 : 1];
                      clickAt(b, QPoint(8, b->height() / 2));
                      clickAt(o->cmdUeber, o->cmdUeber->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnuExtraOpt"));
        ASSERT_TRUE(waitUntil([english] {
            return languageOffset == (english ? 3000 : 0) && !QApplication::activeModalWidget();
        })) << (english ? "English" : "German");
        letRun(300);
    }

    // Whether the frame's first status panel shows the word.
    bool statusShows(const QString& word, const QString& name)
    {
        const PdfPage page = painted(frame->statusPanel(1), name);
        return std::any_of(page.words.begin(), page.words.end(), [&word](const PdfWord& w) { return w.text == word; });
    }

    // Everything the windows show now, in the language wanted: the words
    // of the other language, with where they stand.
    QStringList wrongWords(bool english)
    {
        QStringList found;
        const auto judge = [&](const PdfPage& page, const QString& where) {
            EXPECT_FALSE(page.words.empty()) << "no words read from " << where.toStdString();
            found << otherLanguageWords(page, english, where);
        };
        const QString lang = english ? QStringLiteral("en") : QStringLiteral("de");
        // Every document and tool window, the map by its title bar alone
        // (its names are the map's own).
        for (QMdiSubWindow* sw : frame->mdiArea()->subWindowList()) {
            if (!sw->isVisible() || !sw->widget())
                continue;
            const QString name = sw->widget()->objectName();
            if (name == WindowName::map) {
                judge(paintedPart(sw, QRect(0, 0, sw->width(), sw->contentsMargins().top()), lang + name),
                      QStringLiteral("title of ") + name);
                continue;
            }
            if (auto* db = qobject_cast<frmDB*>(sw->widget())) {
                // Each tab as the user turns to it.
                QTabBar* tabs = db->tabs()->tabBar();
                for (int t = 0; t < tabs->count(); ++t) {
                    clickAt(tabs, tabs->tabRect(t).center());
                    waitUntil([db, t] { return db->currentTab() == t; });
                    letRun(200);
                    // The places, routes and names its lists hold are data,
                    // in whatever language they were written: their
                    // headers are judged, their cells not.
                    PdfPage page = painted(sw, lang + name + QString::number(t));
                    std::vector<QRect> cells;
                    for (QAbstractItemView* v : sw->findChildren<QAbstractItemView*>())
                        if (v->isVisible() && !qobject_cast<QHeaderView*>(v))
                            cells.push_back(QRect(v->viewport()->mapTo(sw, QPoint()), QPoint(sw->width(), sw->height())));
                    std::erase_if(page.words, [&cells](const PdfWord& w) {
                        return std::any_of(cells.begin(), cells.end(),
                                           [&w](const QRect& r) { return r.contains(w.box.center().toPoint()); });
                    });
                    judge(page, name + QStringLiteral(" tab %1").arg(t));
                }
                continue;
            }
            judge(painted(sw, lang + name), name);
        }
        // The title-bar menu of each document window, opened at its icon.
        for (QMdiSubWindow* sw : frame->mdiArea()->subWindowList()) {
            const QRect icon = titleBarButton(sw, QStyle::SC_TitleBarSysMenu);
            if (!sw->isVisible() || !sw->systemMenu() || icon.isEmpty() || !sw->widget())
                continue;
            QMenu* menu = sw->systemMenu();
            clickAt(sw, icon.center());
            EXPECT_TRUE(waitUntil([menu] { return menu->isVisible(); }, 10000)) << "the title-bar menu";
            letRun(100);
            const QString name = sw->widget()->objectName();
            judge(painted(menu, lang + name + QStringLiteral("menu")), QStringLiteral("title-bar menu of ") + name);
            pressKey(QStringLiteral("Escape"));
            waitUntil([menu] { return !menu->isVisible(); });
        }
        // The frame's status bar.
        QStatusBar* bar = frame->statusBar();
        const PdfPage status = painted(bar, lang + QStringLiteral("status"));
        judge(status, QStringLiteral("status bar"));
        // The Window menu, opened from the menu bar.
        QMenu* windowMenu = nullptr;
        for (QObject* o : frame->action(QStringLiteral("mnuFenst1"))->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o))
                windowMenu = m;
        EXPECT_NE(windowMenu, nullptr);
        if (windowMenu) {
            QMenuBar* menus = frame->menuBar();
            clickAt(menus, menus->actionGeometry(windowMenu->menuAction()).center());
            EXPECT_TRUE(waitUntil([windowMenu] { return windowMenu->isVisible(); }));
            letRun(100);
            judge(painted(windowMenu, lang + QStringLiteral("windowmenu")), QStringLiteral("Window menu"));
            pressKey(QStringLiteral("Escape"));
            waitUntil([windowMenu] { return !windowMenu->isVisible(); });
        }
        // Tooltips as the pointer rests: a toolbar button's, a status panel's.
        const auto tooltip = [&](QWidget* over, QPoint at, const QString& where) {
            pointerTo(over, at);
            QWidget* tip = nullptr;
            const bool shown = waitUntil([&tip] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->inherits("QTipLabel") && w->isVisible())
                        return (tip = w) != nullptr;
                return false;
            }, 10000);
            EXPECT_TRUE(shown) << "the tooltip of " << where.toStdString();
            if (shown) {
                letRun(100);
                judge(painted(tip, lang + where), QStringLiteral("tooltip of ") + where);
            }
            pointerTo(frame->mdiArea(), QPoint(frame->mdiArea()->width() - 5, frame->mdiArea()->height() - 5));
            waitUntil([] { return !QToolTip::isVisible(); }, 10000);
        };
        if (QWidget* open = toolbarButtonWidget(2))
            tooltip(open, open->rect().center(), QStringLiteral("toolbar"));
        QLabel* p3 = frame->statusPanel(3);
        tooltip(p3, p3->rect().center(), QStringLiteral("panel3"));
        return found;
    }
};

}  // namespace

TEST_F(LanguageSwitchWindowsTest, EveryOpenWindowFollowsTheSwitchAtOnceAndBack)
{
    // A Baltic trip of three ports and its timetable with its fuel part.
    const std::vector<TripPoint> ports = {{"Kiel", -10.15f, 54.33f, DestinationPoint},
                                          {"Gedser", -11.93f, 54.57f, DestinationPoint},
                                          {"Sassnitz", -13.64f, 54.51f, DestinationPoint}};
    const QString trip = userFile(QStringLiteral("BALTIKUM.DAT"));
    writeTrip(trip, ports, QString(), QStringLiteral("Baltikum"), QStringLiteral("Kieler Bucht"));
    TimetableFileContent c = sampleTimetable(3, true);
    for (size_t i = 0; i < ports.size(); ++i) {
        c.legs[i + 1].portName = QString::fromUtf8(ports[i].name);
        if (i + 1 < c.fuelRows.size())
            c.fuelRows[i + 1].portName = c.legs[i + 1].portName;
    }
    for (size_t i = 1; i < ports.size(); ++i)
        c.legs[i + 1].legDist = c.legs[i + 1].seaDist =
            getDistance(ports[i - 1].lon, ports[i - 1].lat, ports[i].lon, ports[i].lat);
    const QString timetable = writeTimetableFile(QStringLiteral("BALTIKUM.FPL"), c);
    startOnScreen(trip);
    ASSERT_EQ(languageOffset, 0);
    // A port of the database in view on the map, far from the trip and
    // from the towns of the fixed list, shown in the info window as the
    // pointer rests on it.
    QWidget* info = frame->childWindow(WindowName::info);
    ASSERT_NE(info, nullptr);
    if (!info->isVisible())
        chooseMenuItem(WindowName::viewInfoItem);
    ASSERT_TRUE(waitUntil([info] { return info->isVisible(); }));
    QWidget* mapSurface = &map();
    int port = 0;
    for (int i = 1; i <= dbPlaceCount && !port; ++i) {
        const PlaceRecord& p = dbPlaces[size_t(i)];
        const QPoint at = mapPixel(p.lon, p.lat);
        if (p.city.trimmed().isEmpty() || !mapSurface->rect().adjusted(20, 20, -20, -20).contains(at)
            || widgetUnder(mapSurface->mapToGlobal(at)) != mapSurface)
            continue;
        bool alone = std::abs(p.lon - ports[0].lon) > 20;
        for (int j = 1; j <= listPlaceCount && alone; ++j)
            alone = std::hypot(listPlaces[size_t(j)].lon - p.lon, listPlaces[size_t(j)].lat - p.lat) > 6;
        for (int j = 1; j <= dbPlaceCount && alone; ++j)
            alone = j == i || std::hypot(dbPlaces[size_t(j)].lon - p.lon, dbPlaces[size_t(j)].lat - p.lat) > 3;
        if (alone)
            port = i;
    }
    ASSERT_GT(port, 0) << "a port alone on the map";
    pointerTo(mapSurface, mapPixel(dbPlaces[size_t(port)].lon, dbPlaces[size_t(port)].lat));
    ASSERT_TRUE(waitUntil([info] {
        auto* i = qobject_cast<frmInfo*>(info);
        return i && i->display() == frmInfo::Display::Place;
    })) << "the info window shows " << dbPlaces[size_t(port)].city.toStdString();

    // The other windows.
    static_cast<ScriptedInteraction&>(userInteraction()).push(timetable);
    chooseMenuItem(QStringLiteral("mnuFpOpen"));
    ASSERT_TRUE(waitUntil([this] {
        return frame->childWindow(QStringLiteral("frmFpM")) && frame->childWindow(QStringLiteral("frmFpM"))->isVisible()
            && frame->childWindow(QStringLiteral("frmFuelC")) && frame->childWindow(QStringLiteral("frmFuelC"))->isVisible();
    })) << "the timetable and its fuel table";
    frmTrpM* tm = showMainTripManager();
    ASSERT_NE(tm, nullptr);
    // The calculation window as Berechnen > Start brings it up, waiting
    // for its Start button.
    bringUpCalculationWindow();
    for (const char* item : {"mnuViewDB", "mnuViewLitmap"}) {
        if (!frame->action(QString::fromLatin1(item))->isChecked())
            chooseMenuItem(QString::fromLatin1(item));
    }
    for (const QString& name : {WindowName::smallMap, WindowName::database})
        ASSERT_TRUE(waitUntil([name] {
            auto* w = qobject_cast<QWidget*>(programObject(name));
            return w && w->isVisible();
        })) << name.toStdString();
    letRun(300);

    // The trip manager's hint, as the pointer rests on its first panel.
    auto* tripBar = tm->findChild<TripStatusBar*>();
    ASSERT_NE(tripBar, nullptr);
    pointerTo(tripBar->panel(1), tripBar->panel(1)->rect().center());
    ASSERT_TRUE(waitUntil([tripBar] { return tripBar->panelText(2) == resText(unmarkHint); }));

    // Nothing English before the switch.
    EXPECT_EQ(wrongWords(false).join(u'\n').toStdString(), "") << "German at the start";

    ASSERT_NO_FATAL_FAILURE(switchTo(true));
    EXPECT_EQ(wrongWords(true).join(u'\n').toStdString(), "") << "German left after the switch to English";

    ASSERT_NO_FATAL_FAILURE(switchTo(false));
    EXPECT_EQ(wrongWords(false).join(u'\n').toStdString(), "") << "English left after the switch back";
}

// The trip's title stands in the first status panel from the trip's
// opening on, through the calculation window's coming up and through a
// switch of the language and back.
TEST_F(LanguageSwitchWindowsTest, TheTripsTitleStaysInTheFirstStatusPanel)
{
    const QString trip = userFile(QStringLiteral("BALTIKUM.DAT"));
    writeTrip(trip, {{"Kiel", -10.15f, 54.33f, DestinationPoint}, {"Gedser", -11.93f, 54.57f, DestinationPoint}},
              QString(), QStringLiteral("Baltikum"), QStringLiteral("Kieler Bucht"));
    startOnScreen(trip);
    const QString title = QStringLiteral("Baltikum");
    EXPECT_TRUE(statusShows(title, QStringLiteral("opened"))) << "after the opening";
    bringUpCalculationWindow();
    letRun(300);
    EXPECT_TRUE(statusShows(title, QStringLiteral("calculation"))) << "with the calculation window up";
    ASSERT_NO_FATAL_FAILURE(switchTo(true));
    EXPECT_TRUE(statusShows(title, QStringLiteral("english"))) << "in English";
    ASSERT_NO_FATAL_FAILURE(switchTo(false));
    EXPECT_TRUE(statusShows(title, QStringLiteral("german"))) << "back in German";
}

// English chosen in the options and the dialog then left without its apply
// (Abbrechen clicked, Escape, the desktop's Alt+F4): every window shows
// German again, as before the dialog opened. The choice used to stay in
// force after Abbrechen.
TEST_F(LanguageSwitchWindowsTest, ALanguageChosenAndCancelledInTheOptionsLeavesEveryWindowAsItWas)
{
    const QString trip = userFile(QStringLiteral("BALTIKUM.DAT"));
    writeTrip(trip, {{"Kiel", -10.15f, 54.33f, DestinationPoint}, {"Gedser", -11.93f, 54.57f, DestinationPoint}},
              QString(), QStringLiteral("Baltikum"), QStringLiteral("Kieler Bucht"));
    startOnScreen(trip);
    ASSERT_NE(showMainTripManager(), nullptr);
    ASSERT_EQ(languageOffset, 0);
    enum class Ending { Abbrechen, Escape, AltF4 };
    const struct {
        Ending ending;
        const char* name;
    } endings[] = {{Ending::Abbrechen, "Abbrechen"}, {Ending::Escape, "Escape"}, {Ending::AltF4, "Alt+F4"}};
    for (const auto& e : endings) {
        SCOPED_TRACE(e.name);
        auto switched = std::make_shared<bool>(false);
        const Ending ending = e.ending;
        whenModal([](QWidget* w) { return qobject_cast<frmOption*>(w) != nullptr; },
                  [switched, ending](QWidget* w) {
                      auto* o = static_cast<frmOption*>(w);
                      QTabBar* tabs = o->SSTab1->tabBar();
                      clickAt(tabs, tabs->tabRect(int(OptionsTab::Country)).center());
                      QRadioButton* english = o->OptLang[0];
                      clickAt(english, QPoint(8, english->height() / 2));
                      // The choice is in force while the dialog is open.
                      *switched = waitUntil([] { return languageOffset == 3000; }, 20000);
                      letRun(200);
                      switch (ending) {
                      case Ending::Abbrechen: clickAt(o->cmdZurueck, o->cmdZurueck->rect().center()); break;
                      case Ending::Escape: pressKey(QStringLiteral("Escape")); break;
                      case Ending::AltF4: pressKey(QStringLiteral("alt+F4")); break;
                      }
                  });
        chooseMenuItem(QStringLiteral("mnuExtraOpt"));
        ASSERT_TRUE(waitUntil([] { return !QApplication::activeModalWidget(); })) << "the options closed";
        ASSERT_TRUE(*switched) << "English was chosen";
        letRun(300);
        EXPECT_EQ(wrongWords(false).join(u'\n').toStdString(), "") << "English left after " << e.name;
    }
}

// The texts the program writes of its own, read where the user reads them
// in German and, after the switch, in English: the status bar after the
// drawing speed test (a double click on a panel) and after the topographic
// map is chosen, the waypoint dialog of a waypoint inserted after the
// current one and the new row in the trip manager. None holds a word only
// the other language uses. They used to speak one language in both: the
// speed test and the topographic map's Escape hint English, a new waypoint
// "Neuer Wegpunkt".
TEST_F(LanguageSwitchWindowsTest, TheProgramsOwnTextsFollowTheLanguage)
{
    const QString trip = userFile(QStringLiteral("BALTIKUM.DAT"));
    writeTrip(trip,
              {{"Kiel", -10.15f, 54.33f, DestinationPoint},
               {"Gedser", -11.93f, 54.57f, DestinationPoint},
               {"Sassnitz", -13.64f, 54.51f, DestinationPoint}},
              QString(), QStringLiteral("Baltikum"), QStringLiteral("Kieler Bucht"));
    startOnScreen(trip);
    ASSERT_EQ(languageOffset, 0);

    // The first status panel as the command left it: cleared before, and
    // read once the command has written it (nothing else writes it with the
    // pointer off the map).
    const auto statusAfter = [this](const std::function<void()>& command, const QString& name) {
        pointerTo(frame->statusPanel(6), frame->statusPanel(6)->rect().center());
        frame->statusPanel(1)->clear();
        command();
        EXPECT_TRUE(waitUntil([this] { return !statusText(1).isEmpty() && modalTitle().isEmpty(); }))
            << name.toStdString();
        return painted(frame->statusPanel(1), name);
    };
    const struct Case {
        const char* where;
        std::function<std::vector<std::pair<PdfPage, QString>>(const QString& lang)> show;
    } cases[] = {
        {"the speed test",
         [&](const QString& lang) -> std::vector<std::pair<PdfPage, QString>> {
             QLabel* panel = frame->statusPanel(3);
             return {{statusAfter([panel] { doubleClickAt(panel, panel->rect().center()); },
                                  lang + QStringLiteral("speedtest")),
                      QStringLiteral("status bar after the speed test")}};
         }},
        {"the topographic map",
         [&](const QString& lang) -> std::vector<std::pair<PdfPage, QString>> {
             // At a scale where its relief is drawn, so that Escape can end it.
             chooseNestedItem(QStringLiteral("mKF"));
             mapView.scale = 3000;
             map().getZentrus(-11.5f, 54.5f);
             letRun(200);
             std::vector<std::pair<PdfPage, QString>> pages;
             pages.push_back({statusAfter([this] {
                                  answerMessage(0);
                                  chooseNestedItem(QStringLiteral("mnuKartRelief"));
                              }, lang + QStringLiteral("relief")),
                              QStringLiteral("status bar with the topographic map")});
             EXPECT_TRUE(frame->action(QStringLiteral("mnuKartRelief"))->isChecked());
             chooseNestedItem(QStringLiteral("mKF"));
             return pages;
         }},
        {"a new waypoint",
         [&](const QString& lang) -> std::vector<std::pair<PdfPage, QString>> {
             frmTrpM* tm = showMainTripManager();
             if (!tm)
                 return {};
             // Row 2 current, a waypoint inserted after it with the pointer;
             // its dialog read as it opens and answered OK.
             const QRect cell = tm->grid()->visualRect(tm->model()->index(1, int(TripGridColumn::Lon)));
             clickAt(tm->grid()->viewport(), cell.center());
             letRun(200);
             auto dialog = std::make_shared<PdfPage>();
             const QString dialogPdf = pdf(lang + QStringLiteral("waypointdialog"));
             whenModal([](QWidget* w) { return qobject_cast<frmWpEing*>(w) != nullptr; },
                       [dialog, dialogPdf](QWidget* w) {
                           auto* d = static_cast<frmWpEing*>(w);
                           letRun(200);
                           *dialog = paintedWidgetPage(d, dialogPdf);
                           clickAt(d->cmdOk, d->cmdOk->rect().center());
                       });
             const int before = tripHeader.count;
             EXPECT_TRUE(chooseNestedItem(QStringLiteral("mnuBearbWPeN")));
             EXPECT_TRUE(waitUntil([before] { return tripHeader.count == before + 1 && modalTitle().isEmpty(); }))
                 << "the trip has " << tripHeader.count << " waypoints";
             letRun(300);
             // The new row alone: the rows inserted before are the trip's
             // data, named in the language of their day.
             PdfPage row = painted(tm, lang + QStringLiteral("newwaypoint"));
             const QRect cellNow = tm->grid()->visualRect(tm->model()->index(2, int(TripGridColumn::Lon)));
             const int top = tm->grid()->viewport()->mapTo(tm, cellNow.topLeft()).y();
             std::erase_if(row.words, [top, &cellNow](const PdfWord& w) {
                 const double y = w.box.center().y();
                 return y < top || y >= top + cellNow.height();
             });
             return {{*dialog, QStringLiteral("waypoint dialog")}, {row, QStringLiteral("row of the new waypoint")}};
         }},
    };
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "German");
        if (english)
            ASSERT_NO_FATAL_FAILURE(switchTo(true));
        const QString lang = english ? QStringLiteral("en") : QStringLiteral("de");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.where);
            for (const auto& [page, where] : c.show(lang)) {
                EXPECT_FALSE(page.words.empty()) << "no words read from the " << where.toStdString();
                EXPECT_EQ(otherLanguageWords(page, english, where).join(u'\n').toStdString(), "");
            }
        }
    }
    tripHeader.modified = false;
    insertTripHeader.modified = false;
}
