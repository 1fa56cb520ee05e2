// The program started as a user starts it, on an X server of its own: a new
// program folder made from the delivered data (maps, places, settings,
// ship types), the trip on the command line, handled through the window
// system (real_input.h). The questions the program asks come as its real
// windows and are answered with the pointer or the keyboard; only the file
// dialogs, the printer and the desktop's programs are scripted. A window
// manager runs on that server, as on a user's desktop (real_input.h).
#pragma once

#include "real_input.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/program_folder.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/ui/frmAbf.h"
#include "core/ui/interactive_interaction.h"
#include "dialogs/ui/FrmEig.h"
#include "dialogs/ui/frmWpEing.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/frmSplash.h"
#include "map/map_projection.h"
#include "map/ui/map_window.h"
#include "placedb/ui/frmDB.h"
#include "tripmanager/ui/frmTrpM.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "settings/ui/frmOption.h"
#include "ships/ship_file.h"
#include "trip/trip_text_format.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QCoreApplication>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComplex>
#include <QStyleOptionTitleBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace crvtest {

// Message boxes and popup menus are the program's real windows, answered
// by the test through the window system; file dialogs, the printer, colour
// and font choices and opening documents stay scripted.
class UserEdgeInteraction : public crv::ScriptedInteraction {
public:
    int messageBox(const QString& prompt, int style, const QString& title) override
    {
        return real_.messageBox(prompt, style, title);
    }
    int showMessage(const crv::MessageRequest& request) override { return real_.showMessage(request); }
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        return real_.inputBox(prompt, title, defaultText);
    }
    void popupMenu(QObject* menu, const QPoint& globalPos) override { real_.popupMenu(menu, globalPos); }

protected:
    crv::InteractiveInteraction real_;
};

// The same, with the program's own open and save dialogs as well, for the
// tests that work through them.
class RealFileDialogsInteraction : public UserEdgeInteraction {
public:
    std::optional<QString> openFileName(const crv::FileDialogRequest& request) override
    {
        return real_.openFileName(request);
    }
    std::optional<QString> saveFileName(const crv::FileDialogRequest& request) override
    {
        return real_.saveFileName(request);
    }
};

// The program's own file dialogs and its print dialog, the rest as the
// real-input tests answer it.
class RealDialogsInteraction : public RealFileDialogsInteraction {
public:
    bool choosePrinter(crv::PrintDialogRequest& request, QPrinter& printer) override
    {
        return real_.choosePrinter(request, printer);
    }
};

// The program's own print dialog; the file dialogs stay scripted.
class RealPrintDialogInteraction : public UserEdgeInteraction {
public:
    bool choosePrinter(crv::PrintDialogRequest& request, QPrinter& printer) override
    {
        return real_.choosePrinter(request, printer);
    }
};

// In the print dialog: `pdf` typed into its output file box (its
// completion list closed, as a user closes it), then its print button.
inline std::function<void(QWidget*)> printIntoTypedFile(const QString& pdf)
{
    return [pdf](QWidget* w) {
        auto* file = w->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (file && file->isVisible() && file->isEnabled())
            typeOver(file, pdf);
        for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i)
            pressKey(QStringLiteral("Escape"));
        QPushButton* print = nullptr;
        if (auto* box = w->findChild<QDialogButtonBox*>())
            print = box->button(QDialogButtonBox::Ok);
        if (print)
            clickAt(print, print->rect().center());
        else
            pressKey(QStringLiteral("Return"));
    };
}

// The folder chooser as the program's own window, the rest as the
// real-input tests answer it.
class RealFolderChooserInteraction : public UserEdgeInteraction {
public:
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override
    {
        return real_.chooseFolder(title, startFolder);
    }
};

// One waypoint of a test trip: longitude (west positive), latitude and,
// unless a sea waypoint, its kind.
struct TripPoint {
    const char* name;
    float lon;
    float lat;
    crv::WaypointKind kind = crv::SeaWaypoint;
};

// A screen a case runs on: a laptop's or the large one the tests start
// with.
struct ScreenCase {
    const char* name;
    QSize size;
};
inline const ScreenCase laptopAndLargeScreens[] = {{"laptop", QSize(1366, 768)}, {"large", QSize(1600, 1000)}};
// A case's screen in the test's name and messages.
inline void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.size.width() << " x " << c.size.height() << ")";
}

class RealInputTest : public ::testing::Test {
protected:
    // A case for another screen than this test program's server runs in
    // a test program of its own, started on a server of that size; its
    // verdict is this case's. False where this program's screen is the one
    // wanted: the case runs here.
    static bool ranOnItsOwnScreen(QSize wanted)
    {
        if (wanted == startScreenSize())
            return false;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CRV_TEST_SCREEN"), QStringLiteral("%1x%2").arg(wanted.width()).arg(wanted.height()));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromLatin1(info->test_suite_name()),
                                                               QString::fromLatin1(info->name()))});
        const bool ended = child.waitForFinished(600000);
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_TRUE(ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
                    && output.contains(QLatin1String("[  PASSED  ] 1 test")))
            << "on a screen of " << wanted.width() << " x " << wanted.height() << ":\n"
            << output.toStdString();
        return true;
    }

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        crv::setProgramFolder(home.path());
        crv::setUserInteraction(std::make_unique<UserEdgeInteraction>());
    }
    void TearDown() override
    {
        // A button the test left down goes up (the next test's press would
        // otherwise be a drag).
        if (QApplication::mouseButtons() != Qt::NoButton)
            for (int b : {1, 3})
                buttonUp(b);
        delete frame.data();
        letRun(50);
        crv::setProgramFolder({});
    }

    // A trip file of these sea waypoints with every column of the trip
    // manager shown. Its ship type is the first delivered one, or one of
    // that name that is not on file (the trip's opening then asks about it).
    // The title is "Nordsee" unless given; the map view stored with it is
    // the world's unless given; it names the timetable file given as its
    // own.
    void writeTrip(const QString& path, const std::vector<TripPoint>& points, const QString& unknownShip = QString(),
                   const QString& title = QStringLiteral("Nordsee"), const QString& description = QString(),
                   const crv::MapView& view = crv::MapView{}, const QString& timetable = QString())
    {
        crv::DocumentHeader h;
        h.count = int16_t(points.size());
        h.title = title;
        h.description = description;
        h.linkedPath = timetable;
        // The widths the column chooser gives the columns.
        const int widths[] = {384, 1956, 924, 876, 780, 708, 588, 588, 840, 588, 840, 840, 732, 624, 624, 492};
        for (size_t c = 0; c < std::size(widths); ++c)
            h.colWidths[c] = int16_t(widths[c]);
        std::vector<crv::TripWaypoint> wps(points.size() + 1);
        for (size_t i = 0; i < points.size(); ++i) {
            crv::TripWaypoint& w = wps[i + 1];
            w.name = QString::fromUtf8(points[i].name);
            w.number = int16_t(i + 1);
            w.lon = points[i].lon;
            w.lat = points[i].lat;
            w.kind = points[i].kind;
        }
        crv::ShipRecord s;
        if (unknownShip.isEmpty()) {
            const std::vector<crv::ShipRecord> delivered = crv::readShipFile(QStringLiteral(CRV_DATA_FILES_DIR "/Ships.Fil"));
            ASSERT_FALSE(delivered.empty());
            s = delivered.front();
        } else {
            s.name = unknownShip;
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(crv::formatTripText(h, wps, crv::CalcSettings{}, s, view));
    }

    // Starts the program as its own entry point does, on a new program
    // folder made from the delivered data, with the trip of the command
    // line, and waits until it is shown maximised, as the program shows it
    // at its start.
    crv::MDI1& startMaximised(const QString& commandLine = {})
    {
        crv::StartupOptions options;
        options.commandLine = commandLine;
        options.installedFiles = QStringLiteral(CRV_DATA_FILES_DIR);
        const crv::StartupResult r = crv::startProgram(options);
        if (!r.frame) {
            ADD_FAILURE() << "the program did not start";
            std::abort();
        }
        frame = r.frame;
        frame->endProgram = [] {};
        // The frame as the program shows it at its start: maximised by the
        // window manager, the map's first view made for that size.
        if (windowManagerRuns()) {
            const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
            EXPECT_TRUE(waitUntil([this, screenWidth] {
                return frame->windowHandle() && frame->windowHandle()->isExposed() && frame->width() == screenWidth;
            })) << "the frame is shown maximised, " << frame->width() << " wide";
            waitUntil([this] { return !frame->resizePending(); });
            letRun(100);
        }
        return *frame;
    }

    // The main trip manager; the test ends where it is not open.
    crv::frmTrpM& mainTripManager() const
    {
        auto* tm = crv::programObjectAs<crv::frmTrpM>(crv::frmTrpM::windowName(crv::TripGridRole::MainTrip));
        if (!tm)
            std::abort();
        return *tm;
    }

    // The main trip manager, shown through the View menu when it is not,
    // on screen (null where it did not come).
    crv::frmTrpM* showMainTripManager()
    {
        crv::frmTrpM* tm = crv::programObjectAs<crv::frmTrpM>(crv::frmTrpM::windowName(crv::TripGridRole::MainTrip));
        if (!tm || !tm->isVisible())
            chooseMenuItem(QStringLiteral("mnuViewTm"));
        const bool shown = waitUntil([&tm] {
            return (tm = crv::programObjectAs<crv::frmTrpM>(crv::frmTrpM::windowName(crv::TripGridRole::MainTrip))) &&
                   tm->isVisible();
        });
        EXPECT_TRUE(shown) << "the trip manager";
        letRun(200);
        return shown ? tm : nullptr;
    }

    // The database window opened from the View menu, on screen (the test
    // ends where it does not come).
    crv::frmDB& showDatabaseWindow()
    {
        chooseMenuItem(QStringLiteral("mnuViewDB"));
        crv::frmDB* db = nullptr;
        const bool shown = waitUntil([this, &db] {
            db = qobject_cast<crv::frmDB*>(frame->childWindow(QStringLiteral("frmDB")));
            return db && db->isVisible();
        });
        if (!shown) {
            ADD_FAILURE() << "the database window did not come";
            std::abort();
        }
        return *db;
    }

    // The database window opened from the View menu and the info window
    // (shown from the start, else opened from the menu), each on screen.
    void openDatabaseAndInfo(crv::frmDB*& db, QWidget*& info)
    {
        db = &showDatabaseWindow();
        info = frame->childWindow(QStringLiteral("frmInfo"));
        ASSERT_TRUE(info);
        if (!info->isVisible())
            chooseMenuItem(QStringLiteral("mnuViewInfo"));
        ASSERT_TRUE(waitUntil([info] { return info->isVisible(); }));
    }

    // Starts the program as its own entry point does, on a new program
    // folder made from the delivered data, with the trip of the command
    // line; the frame then stands at the top left of the screen, the title
    // bar the window manager draws included, in the size given.
    crv::MDI1& startOnScreen(const QString& commandLine = {}, QSize size = QSize(1400, 900))
    {
        startMaximised(commandLine);
        // Then the size the test wants, as a user gives it.
        frame->showNormal();
        EXPECT_TRUE(waitUntil([this] { return frame->windowHandle() && frame->windowHandle()->isExposed(); }));
        // The window manager restores the maximised frame to the size it had
        // before, on its own time, and tells the program the frame it draws
        // around it, which a move counts in: the size and the place are set
        // until they hold.
        int held = 0;
        EXPECT_TRUE(waitUntil([this, size, &held] {
            if (frame->size() == size && frame->frameGeometry().topLeft() == QPoint(0, 0) && !frame->isMaximized())
                return ++held >= 3;
            held = 0;
            frame->resize(size);
            frame->move(0, 0);
            letRun(100);
            return false;
        })) << "the frame stands at " << frame->frameGeometry().x() << ", " << frame->frameGeometry().y() << " in "
            << frame->width() << " x " << frame->height();
        waitUntil([this] { return !frame->resizePending(); });
        letRun(200);
        return *frame;
    }
    QString homeFile(const QString& name) const { return home.filePath(name); }
    // A file of the user's own folder (beside the program folder).
    QString userFile(const QString& name) const { return userFolder.filePath(name); }

    crv::main& map() const { return *frame->mapWindow(); }
    QMdiSubWindow* mapSubWindow() const { return frame->subWindowOf(QStringLiteral("main")); }

    // Where the map shows a position (as it places its markers).
    static QPoint mapPixel(float lon, float lat)
    {
        const crv::FlatProjection proj = crv::FlatProjection::of(crv::mapView);
        return QPoint(int(std::lround(proj.x(crv::relativeLon(lon, crv::mapView.centralMeridian)))),
                      int(std::lround(proj.y(lat))));
    }
    // The position under a point of the map.
    static crv::GeoPoint mapPosition(QPoint at)
    {
        return crv::flatScreenToGeo(crv::mapView, float(at.x()), float(at.y()));
    }
    // Where waypoint i lies on the map.
    static QPoint waypointPixel(int i) { return mapPixel(crv::tripWaypoints[size_t(i)].lon, crv::tripWaypoints[size_t(i)].lat); }

    // The toolbar's button of that number, and a click on it.
    QWidget* toolbarButtonWidget(int number) const
    {
        QAction* a = frame->toolbarButton(number);
        auto* bar = frame->findChild<QToolBar*>();
        return a && bar ? bar->widgetForAction(a) : nullptr;
    }
    void clickToolbar(int number)
    {
        QWidget* w = toolbarButtonWidget(number);
        ASSERT_NE(w, nullptr);
        clickAt(w, w->rect().center());
    }

    // For the message of a menu that did not open: whether it, its title
    // and the menu bar took clicks.
    static std::string menuOpenable(const QMenu* m)
    {
        const QAction* title = m->menuAction();
        return QStringLiteral("%1 %2, its title %3 and %4, the frame %5; ")
            .arg(m->objectName(), m->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                 title->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                 title->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                 m->parentWidget() && m->parentWidget()->window()->isEnabled() ? QStringLiteral("enabled")
                                                                                : QStringLiteral("disabled"))
            .toStdString();
    }

    // A menu item chosen with the pointer: its menu opened from the menu
    // bar, then the item clicked.
    void chooseMenuItem(const QString& item)
    {
        QAction* a = frame->action(item);
        ASSERT_NE(a, nullptr) << item.toStdString();
        QMenu* menu = nullptr;
        for (QObject* o : a->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o))
                menu = m;
        ASSERT_NE(menu, nullptr) << item.toStdString();
        QMenuBar* bar = frame->menuBar();
        const PressesTaken before = pressesTaken();
        clickAt(bar, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(waitUntil([menu] { return menu->isVisible(); }))
            << item.toStdString() << ": its menu did not open; " << menuOpenable(menu) << whereInputWent(before).toStdString();
        clickAt(menu, menu->actionGeometry(a).center());
        letRun(100);
    }

    // The menus on the way to an item, from the one of the menu bar (or a
    // popup) down to the item's own.
    std::vector<QMenu*> menusTo(QAction* item) const
    {
        std::vector<QMenu*> chain;
        QAction* a = item;
        for (;;) {
            QMenu* holder = nullptr;
            bool onBar = false;
            for (QObject* o : a->associatedObjects()) {
                if (auto* m = qobject_cast<QMenu*>(o); m && !m->objectName().isEmpty())
                    holder = m;
                onBar = onBar || qobject_cast<QMenuBar*>(o);
            }
            if (!holder || onBar)
                break;
            chain.insert(chain.begin(), holder);
            a = holder->menuAction();
        }
        return chain;
    }

    // An item of the menu bar's menus chosen with the pointer, also one in
    // a submenu: the menu opened from the bar, each submenu on the way
    // opened by a click on its item, the item clicked. Returns whether the
    // item was drawn enabled when it was clicked.
    bool chooseNestedItem(const QString& name)
    {
        QAction* item = frame->action(name);
        EXPECT_NE(item, nullptr) << name.toStdString();
        if (!item)
            return false;
        const std::vector<QMenu*> chain = menusTo(item);
        EXPECT_FALSE(chain.empty()) << name.toStdString();
        if (chain.empty())
            return false;
        QMenuBar* bar = frame->menuBar();
        const PressesTaken before = pressesTaken();
        clickAt(bar, bar->actionGeometry(chain.front()->menuAction()).center());
        return clickThrough(chain, item, &before);
    }

    // The rest of the way through opened menus: each submenu's item
    // clicked, then the item; whether it was drawn enabled. A menu that did
    // not open ends the way: the clicks meant for it would land wherever
    // its hidden geometry lies. `sinceOpening`: what the program had taken
    // before the click that opens the first menu, for the message.
    static bool clickThrough(const std::vector<QMenu*>& chain, QAction* item, const PressesTaken* sinceOpening = nullptr)
    {
        PressesTaken before = sinceOpening ? *sinceOpening : pressesTaken();
        for (size_t i = 0; i < chain.size(); ++i) {
            QMenu* m = chain[i];
            const bool opened = waitUntil([m] { return m->isVisible(); });
            EXPECT_TRUE(opened) << m->objectName().toStdString() << " did not open; " << menuOpenable(m)
                                << whereInputWent(before).toStdString();
            if (!opened) {
                for (int k = 0; k < 4 && QApplication::activePopupWidget(); ++k)
                    pressKey(QStringLiteral("Escape"));
                return false;
            }
            if (i + 1 < chain.size()) {
                before = pressesTaken();
                clickAt(m, m->actionGeometry(chain[i + 1]->menuAction()).center());
            }
        }
        QMenu* last = chain.back();
        const bool shownEnabled = item->isEnabled() && last->isEnabled();
        clickAt(last, last->actionGeometry(item).center());
        letRun(100);
        // A greyed item leaves its menus open: they are closed.
        for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i)
            pressKey(QStringLiteral("Escape"));
        return shownEnabled;
    }

    // A point of a window's own background (no element under it), where a
    // click only activates the window.
    static QPoint backgroundOf(QWidget* w)
    {
        for (int y = 2; y < w->height(); y += 3)
            for (int x = 2; x < w->width(); x += 3)
                if (!w->childAt(QPoint(x, y)))
                    return QPoint(x, y);
        return QPoint(1, 1);
    }

    // Where a button of a sub-window's title bar is (sub-window
    // coordinates), as the sub-window itself finds it for a click; an empty
    // rectangle when its title bar has no such button.
    static QRect titleBarButton(QMdiSubWindow* sw, QStyle::SubControl button)
    {
        QStyleOptionTitleBar bar;
        bar.initFrom(sw);
        bar.subControls = QStyle::SC_All;
        bar.titleBarFlags = sw->windowFlags();
        bar.titleBarState = uint(sw->windowState());
        const int border = 4;
        bar.rect = QRect(border, border, sw->width() - 2 * border,
                         sw->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sw));
        return sw->style()->subControlRect(QStyle::CC_TitleBar, &bar, button, sw);
    }

    // A click on a button (SC_MdiMinButton, SC_MdiNormalButton,
    // SC_MdiCloseButton) of the maximised sub-window, which sits at the
    // right of the frame's menu bar.
    void clickMaximisedWindowButton(QStyle::SubControl button) const
    {
        QWidget* corner = frame->menuBar()->cornerWidget(Qt::TopRightCorner);
        ASSERT_NE(corner, nullptr);
        ASSERT_TRUE(corner->isVisible());
        QStyleOptionComplex opt;
        opt.initFrom(corner);
        opt.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        clickAt(corner, corner->style()->subControlRect(QStyle::CC_MdiControls, &opt, button, corner).center());
    }

    // The language switched as a user switches it: a double click on the
    // frame's status bar right of its sixth panel.
    void switchLanguage()
    {
        const int before = crv::languageOffset;
        QLabel* p6 = frame->statusPanel(6);
        QWidget* bar = p6->parentWidget();
        doubleClickAt(bar, p6->mapTo(bar, QPoint(p6->width() + 12, p6->height() / 2)));
        ASSERT_TRUE(waitUntil([before] { return crv::languageOffset != before; }));
        letRun(200);
    }

    // A sub-window dragged by its title bar (left of its buttons) until its
    // top left corner stands at `to` in the frame's window area.
    static void dragByTitle(QMdiSubWindow* sw, QPoint to)
    {
        const QPoint grip(sw->width() / 3, sw->contentsMargins().top() / 2 + 1);
        const QPoint from = sw->mapToGlobal(grip);
        const QPoint there = from + (to - sw->pos());
        pointerTo(nullptr, from);
        buttonDown();
        pointerAlong(nullptr, from, there, 6);
        buttonUp();
        waitUntil([sw, to] { return sw->pos() == to; });
    }

    // Bearbeiten > Alles markieren chosen with the pointer: every waypoint
    // of the trip marked (its circle filled blue).
    void markEveryWaypoint()
    {
        chooseMenuItem(QStringLiteral("mnuBearbAll"));
        ASSERT_TRUE(waitUntil([] {
            for (int i = 1; i <= crv::tripHeader.count; ++i)
                if (!crv::tripWaypoints[size_t(i)].selected)
                    return false;
            return true;
        })) << "every waypoint marked";
    }

    // The map printed as a user prints it: Karte > Drucken chosen with the
    // pointer, the print options taken as they stand, the print dialog
    // answered with the PDF file (and the paper's orientation, where
    // given); returns once the file is written.
    void printMapTo(const QString& pdf, std::optional<bool> landscape = {})
    {
        QFile::remove(pdf);
        crv::ScriptedInteraction::PrintAnswer answer{pdf};
        answer.landscape = landscape;
        static_cast<crv::ScriptedInteraction&>(crv::userInteraction()).push(answer);
        whenModal([](QWidget* w) { return qobject_cast<crv::frmOption*>(w) != nullptr; },
                  [](QWidget* w) {
                      QPushButton* b = static_cast<crv::frmOption*>(w)->cmdUeber;
                      clickAt(b, b->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnuKartPrint"));
        EXPECT_TRUE(waitUntil([pdf] { return QFile::exists(pdf) && QFileInfo(pdf).size() > 0; }));
    }

    QString statusText(int panel) const
    {
        QLabel* l = frame->statusPanel(panel);
        return l ? l->text() : QString();
    }

    // The title of the modal window open now, or empty.
    static QString modalTitle()
    {
        QWidget* w = QApplication::activeModalWidget();
        return w ? w->windowTitle() : QString();
    }

    // The next message of the program (its own message window) is answered
    // with the button of that index (0 the first) by a click, or with the
    // Escape key (-1).
    static void answerMessage(int button)
    {
        whenModal([](QWidget* w) { return qobject_cast<crv::frmAbf*>(w) != nullptr; },
                  [button](QWidget* w) {
                      if (button < 0) {
                          pressKey(QStringLiteral("Escape"));
                      } else {
                          QPushButton* b = static_cast<crv::frmAbf*>(w)->cmdF[size_t(button)];
                          clickAt(b, b->rect().center());
                      }
                  });
    }

    // The questions Fahrplan erstellen asks before it builds the timetable
    // (no speed at the first waypoint, no fuel worked out yet where it is
    // worked out beforehand), each answered Ja, go on, by a click.
    // The calculation window as a user brings it up: Berechnen > Start
    // chosen with the pointer, the settings dialog set by `settings` while
    // it is open and answered with "Berechnen"; returns once the window
    // stands with no dialog over it.
    crv::frmberech& bringUpCalculationWindow(const std::function<void(crv::frmBerechnOpt&)>& settings = {})
    {
        whenModal([](QWidget* w) { return qobject_cast<crv::frmBerechnOpt*>(w) != nullptr; },
                  [settings](QWidget* w) {
                      auto* d = static_cast<crv::frmBerechnOpt*>(w);
                      if (settings)
                          settings(*d);
                      clickAt(d->cmdBerechnen, d->cmdBerechnen->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnuBerechStart"));
        crv::frmberech* calc = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            calc = qobject_cast<crv::frmberech*>(frame->childWindow(QStringLiteral("frmberech")));
            return calc && calc->isVisible() && modalTitle().isEmpty();
        }));
        if (!calc)
            std::abort();
        return *calc;
    }

    static void goOnPastTheBuildsQuestions()
    {
        for (int i = 0; i < 3; ++i)
            whenModal([](QWidget* w) { return qobject_cast<crv::frmAbf*>(w) && w->windowTitle() == crv::resText(1437); },
                      [](QWidget* w) {
                          QPushButton* yes = static_cast<crv::frmAbf*>(w)->cmdF[0];
                          clickAt(yes, yes->rect().center());
                      });
    }

    // Datei > Neuer Trip chosen and the new trip's properties confirmed
    // with OK as they are proposed: true once the empty trip is open and no
    // dialog is left.
    bool newTripConfirmed()
    {
        whenModal([](QWidget* w) { return qobject_cast<crv::FrmEig*>(w) != nullptr; },
                  [](QWidget* w) {
                      QPushButton* ok = static_cast<crv::FrmEig*>(w)->cmdOK;
                      clickAt(ok, ok->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnufileNew"));
        return waitUntil([] { return modalTitle().isEmpty() && crv::tripHeader.count == 0; });
    }

    // The waypoint dialog, once open, is answered by a click on OK or
    // Abbrechen; its title is kept.
    static std::shared_ptr<QString> answerWaypointDialog(bool ok)
    {
        auto title = std::make_shared<QString>();
        whenModal([](QWidget* w) { return qobject_cast<crv::frmWpEing*>(w) != nullptr; },
                  [ok, title](QWidget* w) {
                      auto* d = static_cast<crv::frmWpEing*>(w);
                      *title = d->windowTitle();
                      QPushButton* b = ok ? d->cmdOk : d->cmdAbbrechen;
                      clickAt(b, b->rect().center());
                  });
        return title;
    }

    QTemporaryDir home;
    QTemporaryDir userFolder;
    QPointer<crv::MDI1> frame;
};

}  // namespace crvtest
