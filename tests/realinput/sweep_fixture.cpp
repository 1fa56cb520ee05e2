// The sweep's fixture: the program started with its trip, the windows and
// menus reached with the pointer, the waits after a command.
#include "command_sweep.h"
#include "real_input.h"

#include "core/module1.h"
#include "frame/ui/MDI1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTemporaryDir>


using namespace crv;

namespace crvtest {

// ---------------------------------------------------------------- the fixture

void CommandSweepTest::SetUp()
{
    RealInputTest::SetUp();
    setUserInteraction(std::make_unique<PrintingInteraction>());
    // The desktop's program that opens documents (the guides of the Help
    // menu) notes each document it is given in this case's log; the guides
    // stand in the program folder as they stand beside an installed
    // program. The toolkit looks the opener up once a process, so it
    // stands in one folder for every case and finds the log by name.
    static const QTemporaryDir bin;
    documentLog_ = userFile(QStringLiteral("opened.txt"));
    qputenv("CRVTEST_OPENED_LOG", documentLog_.toLocal8Bit());
    QFile opener(bin.filePath(QStringLiteral("xdg-open")));
    if (!opener.exists() && opener.open(QIODevice::WriteOnly)) {
        opener.write("#!/bin/sh\necho \"$1\" >> \"$CRVTEST_OPENED_LOG\"\n");
        opener.close();
        opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
    }
    qputenv("PATH", (bin.path() + QLatin1Char(':') + qEnvironmentVariable("PATH")).toLocal8Bit());
    const QDir installed = QFileInfo(QStringLiteral(CRV_PROGRAM)).dir();
    QDir().mkpath(homeFile(QStringLiteral("help")));
    for (const QString& guide : installed.entryList({QStringLiteral("*.pdf")}, QDir::Files))
        QFile::copy(installed.filePath(guide), homeFile(guide));
    for (const QString& page : QDir(installed.filePath(QStringLiteral("help"))).entryList(QDir::Files))
        QFile::copy(installed.filePath(QStringLiteral("help/") + page), homeFile(QStringLiteral("help/") + page));
    // The sweep waits for what each command does itself; between the
    // steps of reaching it the program only takes the input.
    settleBefore_ = setInputSettleTime(2);
    clock_.start();
}

void CommandSweepTest::TearDown()
{
    catcher_.reset();
    setInputSettleTime(settleBefore_);
    RealInputTest::TearDown();
}

MDI1& CommandSweepTest::startWithTrip(const QString& timetable)
{
    const QString path = userFile(QStringLiteral("NORDSEE.DAT"));
    // The view the trip was saved with: the North Sea, its waypoints apart.
    MapView view;
    view.scale = 6000;
    view.offsetX = -5500;
    view.offsetY = -808;
    writeTrip(path, northSea(), QString(), QStringLiteral("Nordsee"), QString(), view, timetable);
    MDI1& f = startOnScreen(path);
    EXPECT_EQ(tripHeader.count, 6);
    return f;
}

std::vector<TripPoint> CommandSweepTest::northSea()
{
    return {{"Elbe 1", -8.1f, 54.0f, DestinationPoint}, {"Helgoland", -7.9f, 54.2f}, {"Terschelling", -5.0f, 53.6f},
            {"Texel", -4.5f, 53.2f},  {"Maas", -3.6f, 52.1f}, {"Hoek", -4.1f, 52.0f, DestinationPoint}};
}

void CommandSweepTest::clickTitleBar(const QString& window)
{
    QMdiSubWindow* sw = frame->subWindowOf(window);
    ASSERT_NE(sw, nullptr) << window.toStdString();
    const QRect label = titleBarButton(sw, QStyle::SC_TitleBarLabel);
    clickAt(sw, label.isValid() ? label.center() : QPoint(sw->width() / 2, 10));
    letRun(80);
}

void CommandSweepTest::clickInto(QWidget* w, QPoint at)
{
    clickAt(w, at);
    letRun(80);
}

std::vector<QMenu*> CommandSweepTest::menuChain(QAction* item) const
{
    std::vector<QMenu*> chain;
    QAction* a = item;
    for (int guard = 0; guard < 6; ++guard) {
        QMenu* holder = nullptr;
        // The frame's own menus (not the menu bar's overflow list).
        for (QObject* o : a->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o); m && frame->menu(m->objectName()) == m)
                holder = m;
        if (!holder)
            break;
        chain.insert(chain.begin(), holder);
        a = holder->menuAction();
    }
    return chain;
}

QString CommandSweepTest::menuOf(const QString& item) const
{
    QAction* a = frame->action(item);
    const std::vector<QMenu*> chain = a ? menuChain(a) : std::vector<QMenu*>{};
    return chain.empty() ? QString() : chain.front()->objectName();
}

void CommandSweepTest::closeMenus()
{
    // Escape closes the innermost menu; the one below it is next.
    for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i) {
        QWidget* open = QApplication::activePopupWidget();
        pressKey(QStringLiteral("Escape"));
        waitUntil([open] { return QApplication::activePopupWidget() != open; });
    }
    // A menu bar left in its keyboard mode gives its focus back.
    if (frame && frame->menuBar()->hasFocus())
        pressKey(QStringLiteral("Escape"));
}

bool CommandSweepTest::openTo(QAction* item, const State& st, QString* lookText, bool* enabled)
{
    const std::vector<QMenu*> chain = menuChain(item);
    if (chain.empty()) {
        *lookText = QStringLiteral("not in a menu");
        return false;
    }
    QMenu* root = chain.front();
    QMenuBar* bar = frame->menuBar();
    const PressesTaken before = pressesTaken();
    if (bar->actions().contains(root->menuAction())) {
        // Its title clicked at one of two points further apart than a
        // double click's reach, so that the next opening of the same menu
        // need not wait out the double-click time.
        const QRect title = bar->actionGeometry(root->menuAction());
        titleSide_ = !titleSide_;
        clickAt(bar, QPoint(title.left() + title.width() * (titleSide_ ? 1 : 3) / 4, title.center().y()));
    } else {
        if (!st.openPopup) {
            *lookText = QStringLiteral("no popup here");
            return false;
        }
        st.openPopup();
        // The map lets a cancel of its popup swallow the next click of the
        // same gesture: a second right click opens it, after the window is
        // reached again.
        // Whether it opened is asked once the program took the click.
        programTookInput();
        for (int again = 0; again < 2 && !waitUntil([root] { return root->isVisible(); }, 700); ++again) {
            if (again && st.reassert)
                st.reassert();
            st.openPopup();
        }
        // Where the popup opened: the map's "here".
        if (frame->mapWindow())
            popupAt_ = map().mapFromGlobal(QCursor::pos());
    }
    if (!waitUntil([root] { return root->isVisible(); })) {
        *lookText = QStringLiteral("menu did not open (") + QString::fromStdString(menuOpenable(root)) + whereInputWent(before)
            + QLatin1Char(')');
        return false;
    }
    for (size_t i = 1; i < chain.size(); ++i) {
        QMenu* parent = chain[i - 1];
        QAction* sub = chain[i]->menuAction();
        if (!sub->isVisible()) {
            *lookText = QStringLiteral("hidden");
            return false;
        }
        if (!sub->isEnabled()) {
            *lookText = QStringLiteral("greyed");
            *enabled = false;
            // The greyed submenu clicked: nothing opens.
            clickAt(parent, parent->actionGeometry(sub).center());
            return false;
        }
        clickAt(parent, parent->actionGeometry(sub).center());
        QMenu* m = chain[i];
        if (!waitUntil([m] { return m->isVisible(); })) {
            *lookText = QStringLiteral("submenu did not open");
            return false;
        }
    }
    if (!item->isVisible()) {
        *lookText = QStringLiteral("hidden");
        return false;
    }
    *enabled = item->isEnabled();
    *lookText = *enabled ? QStringLiteral("enabled") : QStringLiteral("greyed");
    return true;
}

bool CommandSweepTest::chooseWithPointer(QAction* item, const State& st)
{
    QString t;
    bool e = false;
    const bool open = openTo(item, st, &t, &e) && e;
    if (open) {
        QMenu* holder = menuChain(item).back();
        clickAt(holder, holder->actionGeometry(item).center());
    }
    settleAfterCommand();
    closeMenus();
    return open;
}

void CommandSweepTest::settleAfterCommand()
{
    letRun(10);
    // Before the first sweep of a test no catcher watches the modal windows.
    waitUntil([this] { return !catcher_ || !catcher_->busy(); });
    letRun(5);
}

void CommandSweepTest::backInState(const State& st)
{
    if (st.reassert && !(st.lost && st.lost()))
        st.reassert();
    untilStill();
}

void CommandSweepTest::untilStill()
{
    Seen a = look(*frame, documentLog_);
    for (int i = 0; i < 20; ++i) {
        letRun(15);
        const Seen b = look(*frame, documentLog_);
        bool strong = false;
        if (changes(a, b, &strong).isEmpty())
            return;
        a = b;
    }
}

}  // namespace crvtest
