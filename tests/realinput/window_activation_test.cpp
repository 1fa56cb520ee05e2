// Where the keys go after a window came forward, through the X server under
// its window manager, with nothing in the test handing the keyboard back: a
// trip opened with the program's own open dialog (the path typed, or a
// double click on the file), and each document window brought forward from
// the Window menu. The next key the user presses acts in the window in
// front.
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "core/ui/interactive_interaction.h"
#include "frame/ui/MDI1.h"
#include "fuel/ui/frmFuelC.h"
#include "timetable/timetable_file.h"
#include "timetable/ui/frmFpM.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QAbstractItemView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>
#include <memory>
#include <string>

using namespace crv;
using namespace crvtest;

namespace {

class WindowActivationTest : public RealInputTest {
protected:
    frmTrpM* tripManager() const { return qobject_cast<frmTrpM*>(frame->childWindow(QStringLiteral("frmTrpM"))); }

    // The document window (not a tool window) the keys and the toolbar act on.
    std::string activeDocument() const { return frame->activeDocumentName().toStdString(); }

    // Whether the keyboard is in that window.
    bool keyboardIn(const QString& window) const
    {
        QMdiSubWindow* sw = frame->subWindowOf(window);
        return sw && QApplication::activeWindow() == frame && sw->isAncestorOf(QApplication::focusWidget());
    }

    // Where the program has the keyboard: its active window and the widget
    // in it, and a popup open over them.
    std::string keyboardHolder() const
    {
        const auto name = [](const QWidget* w) {
            return w ? std::string(w->metaObject()->className()) + " \"" + w->objectName().toStdString() + "\""
                     : std::string("none");
        };
        return "window " + name(QApplication::activeWindow()) + ", widget " + name(QApplication::focusWidget()) +
               ", popup " + name(QApplication::activePopupWidget()) + ", the X server's focus " +
               (serverKeyboardIn(frame) ? "on the frame" : "elsewhere");
    }

    // The document window in front of the others.
    std::string frontDocument() const
    {
        const QList<QMdiSubWindow*> order = frame->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        for (auto it = order.crbegin(); it != order.crend(); ++it) {
            const QString name = (*it)->widget() ? (*it)->widget()->objectName() : QString();
            if ((*it)->isVisible() && !MDI1::isToolWindowName(name))
                return name.toStdString();
        }
        return {};
    }
};

}  // namespace

// The trip manager has the keyboard; another trip is opened with the
// program's own open dialog, its path typed with the keyboard and Return
// pressed, or its file double-clicked. Then Down, pressed at once, moves the
// trip manager's current row. After a typed path the keyboard used to be
// left with no window (the list of names the dialog offers while a path is
// typed had it when Return closed the dialog), and no key reached the
// program until a click.
TEST_F(WindowActivationTest, AfterTheOpenDialogTheNextKeyActsInTheTripManager)
{
    setUserInteraction(std::make_unique<RealFileDialogsInteraction>());
    const QString trips[] = {userFile(QStringLiteral("ERSTE.DAT")), userFile(QStringLiteral("ZWEITE.DAT"))};
    writeTrip(trips[0], {{"Kap", 32.5f, 45.0f}, {"Bucht", 30.0f, 45.0f}, {"Riff", 28.0f, 45.0f}});
    writeTrip(trips[1], {{"Hafen", 12.5f, 45.0f}, {"Insel", 10.0f, 45.0f}, {"Sund", 8.0f, 45.0f}});
    startOnScreen(trips[0]);
    chooseMenuItem(QStringLiteral("mnuViewTm"));
    ASSERT_TRUE(waitUntil([this] { return tripManager() && tripManager()->isVisible(); }));
    ASSERT_TRUE(waitUntil([this] { return keyboardIn(QStringLiteral("frmTrpM")); }));

    const struct Case {
        const char* name;
        bool byKey;      // Ctrl+O; else Datei > Trip öffnen with the pointer
        bool typed;      // the path typed and Return; else a double click on the file
    } cases[] = {
        {"Ctrl+O, the path typed, Return", true, true},
        {"Datei > Trip öffnen, the path typed, Return", false, true},
        {"Datei > Trip öffnen, a double click on the file", false, false},
        {"Ctrl+O, a double click on the file", true, false},
    };
    int next = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = trips[next];
        next = 1 - next;
        auto answered = std::make_shared<bool>(false);
        whenModal([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; },
                  [c, path, answered](QWidget* w) {
                      *answered = true;
                      if (c.typed) {
                          pressKey(QStringLiteral("ctrl+a"));
                          xdotool({QStringLiteral("type"), QStringLiteral("--"), path});
                          pressKey(QStringLiteral("Return"));
                          return;
                      }
                      // The dialog's list or its detail view, whichever it shows.
                      QAbstractItemView* list = shownFileList(w);
                      auto* files = w->findChild<QFileSystemModel*>();
                      if (!list || !files)
                          return;
                      // The file where it stays: the listing is read and
                      // sorted after the dialog shows.
                      const auto at = [&] { return list->visualRect(files->index(path)); };
                      QRect seen;
                      int same = 0;
                      waitUntil([&] {
                          const QRect now = at();
                          same = !now.isEmpty() && now == seen ? same + 1 : 0;
                          seen = now;
                          letRun(20);
                          return same >= 5;
                      });
                      doubleClickAt(list->viewport(), at().center());
                  });
        if (c.byKey)
            pressKey(QStringLiteral("ctrl+o"));
        else
            chooseMenuItem(QStringLiteral("mnuFileTrpOpen"));
        ASSERT_TRUE(waitUntil([&] { return *answered && tripHeader.filePath == path && modalTitle().isEmpty(); }));
        frmTrpM* tm = tripManager();
        ASSERT_NE(tm, nullptr);
        ASSERT_TRUE(waitUntil([tm] { return tm->isEnabled(); }));
        // The keyboard is back in the trip manager, as the program and the
        // X server see it, before the key that needs it.
        EXPECT_TRUE(waitUntil([this] { return keyboardIn(QStringLiteral("frmTrpM")) && serverKeyboardIn(frame); }))
            << "the keyboard is with " << keyboardHolder();
        const int row = tm->currentRow();
        ASSERT_LT(row, tripHeader.count);
        pressKey(QStringLiteral("Down"));
        EXPECT_TRUE(waitUntil([&] { return tm->currentRow() == row + 1; }))
            << "Down moves the current row from " << row << " (now " << tm->currentRow() << "); the keys go to "
            << activeDocument() << ", the keyboard is with " << keyboardHolder();
        EXPECT_EQ(activeDocument(), "frmTrpM");
        // The next case finds the keyboard where the user left it.
        if (!keyboardIn(QStringLiteral("frmTrpM")))
            clickAt(tm, backgroundOf(tm));
    }
}

// Each window of the Window menu, chosen with the pointer while another
// window is the active one, comes in front as the active one: the keyboard
// is in it and the next key acts there (Down in the trip manager, Left on
// the map, F12 in the timetable and in the fuel table, whose views it
// switches), and the toolbar acts on it.
TEST_F(WindowActivationTest, TheWindowMenuBringsEachWindowForwardWithTheKeyboard)
{
    const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
    writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Mitte", 31.0f, 45.0f}, {"Ost", 30.0f, 45.0f}});
    const QString timetable = userFile(QStringLiteral("SOMMER.FPL"));
    QFile file(timetable);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(formatTimetableFile(sampleTimetable(5, true)));
    file.close();
    startOnScreen(trip);
    chooseMenuItem(QStringLiteral("mnuViewTm"));
    static_cast<ScriptedInteraction&>(userInteraction()).push(timetable);
    chooseMenuItem(QStringLiteral("mnuFpOpen"));
    ASSERT_TRUE(waitUntil([] {
        auto* fuel = programObjectAs<frmFuelC>(frmFuelC::windowName());
        return fuel && fuel->isVisible() && modalTitle().isEmpty();
    }));
    letRun(300);
    auto* fuel = programObjectAs<frmFuelC>(frmFuelC::windowName());
    auto* fp = programObjectAs<frmFpM>(QStringLiteral("frmFpM"));
    ASSERT_TRUE(fuel && fp && tripManager());

    // What the key did there, read before and after it.
    const struct Case {
        const char* item;
        const char* window;
        const char* key;
        std::function<std::string()> state;
    } cases[] = {
        {"mnuFenst1", "frmTrpM", "Down", [this] { return std::to_string(tripManager()->currentRow()); }},
        {"mnuFenstK", "main", "Left", [] { return std::to_string(mapView.offsetX); }},
        {"mnuFenst4", "frmFuelC", "F12", [fuel] { return std::to_string(int(fuel->gridView())); }},
        {"mnufenst3", "frmFpM", "F12", [fp] { return std::to_string(int(fp->view())); }},
        {"mnuFenst1", "frmTrpM", "Down", [this] { return std::to_string(tripManager()->currentRow()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_NE(activeDocument(), c.window) << "another window is the active one";
        chooseMenuItem(QString::fromLatin1(c.item));
        EXPECT_TRUE(waitUntil([&] { return keyboardIn(QString::fromLatin1(c.window)); }))
            << "the keyboard is with " << activeDocument();
        EXPECT_EQ(activeDocument(), c.window);
        EXPECT_EQ(frontDocument(), c.window);
        const std::string before = c.state();
        pressKey(QString::fromLatin1(c.key));
        EXPECT_TRUE(waitUntil([&] { return c.state() != before; })) << c.key << " acts in " << c.window;
    }
}
