// What the window manager offers on the title bars of the program's modal
// windows, as a user meets them on a desktop: the About box, the entry
// dialog of the database window, the options, the program's message box
// and a question box, each opened as a user opens it, offer closing and
// moving but no maximising, and the program asks for neither a minimise
// nor a maximise button. The window manager here draws a minimise button
// on every dialog anyway: pressed (asked as its button asks), it leaves
// the program and the dialog on the screen, the keyboard in the dialog;
// the entry dialog used to take the whole program off the screen, with no
// way back on a desktop without a task bar. And the main window,
// maximised at the start, comes back from its maximise button inside the
// screen's work area, title bar and borders included.
#include "realinput_fixture.h"

#include "core/interaction.h"
#include "frame/ui/frmAbout.h"
#include "placedb/ui/frmDB.h"
#include "placedb/ui/frmDBn.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

using namespace crv;
using namespace crvtest;

namespace {

class TitleBarTest : public RealInputTest {};

}  // namespace

TEST_F(TitleBarTest, ModalWindowsOfferNeitherMinimiseNorMaximise)
{
    ASSERT_TRUE(windowManagerRuns());
    const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
    writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
    MDI1& f = startOnScreen(trip);
    chooseMenuItem(QStringLiteral("mnuViewDB"));
    auto* db = qobject_cast<frmDB*>(f.childWindow(QStringLiteral("frmDB")));
    ASSERT_TRUE(waitUntil([db] { return db && db->isVisible(); }));

    const struct {
        const char* name;
        std::function<bool(QWidget*)> isIt;
        std::function<void()> open;
    } cases[] = {
        {"the About box", [](QWidget* w) { return qobject_cast<frmAbout*>(w) != nullptr; },
         [this] { chooseMenuItem(QStringLiteral("mnuHelpAbout")); }},
        {"the entry dialog", [](QWidget* w) { return qobject_cast<frmDBn*>(w) != nullptr; },
         [db] { clickAt(db->button(4), db->button(4)->rect().center()); }},
        {"the options", [](QWidget* w) { return w->windowTitle() == QStringLiteral("Optionen"); },
         [this] { chooseMenuItem(QStringLiteral("mnuExtraOpt")); }},
        {"the message box", [](QWidget* w) { return qobject_cast<frmAbf*>(w) != nullptr; },
         [this] {
             // The save question of a changed trip closed from the menu.
             tripHeader.modified = true;
             chooseMenuItem(QStringLiteral("mnufileClose"));
         }},
        {"a question box", [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
         [] {
             QTimer::singleShot(0, qApp, [] {
                 userInteraction().messageBox(QStringLiteral("?"), MsgBox::YesNo, QStringLiteral("Frage"));
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        struct Seen {
            bool met = false;
            QStringList actions;
            std::optional<TitleBarRequest> asked;
            bool programStayed = false, dialogStayed = false, keyboardBack = false;
        };
        auto seen = std::make_shared<Seen>();
        whenModal(c.isIt, [seen, &f](QWidget* w) {
            seen->met = true;
            QPointer<QWidget> d(w);
            const TitleBarSeen bar = titleBarOnceManaged(w);
            if (!d)
                return;
            seen->actions = bar.actions;
            seen->asked = bar.asked;
            // The window manager used here draws a minimise button on
            // every dialog whatever it is told; pressed, it minimises the
            // dialog with the windows it belongs to.
            askToMinimise(d);
            letRun(500);
            waitUntil([d, &f] { return !d || (viewableOnServer(d) && viewableOnServer(&f) && serverKeyboardIn(d)); },
                      10000);
            if (!d)
                return;
            seen->programStayed = viewableOnServer(&f);
            seen->dialogStayed = viewableOnServer(d);
            seen->keyboardBack = serverKeyboardIn(d);
            if (auto* box = qobject_cast<QMessageBox*>(d.data()))
                box->reject();
            else if (auto* abf = qobject_cast<frmAbf*>(d.data()))
                abf->reject();
            else
                pressKey(QStringLiteral("Escape"));
            // Not closed by its key: closed here, so that the next case runs.
            QTimer::singleShot(3000, qApp, [d] {
                if (auto* dialog = qobject_cast<QDialog*>(d.data()); dialog && dialog->isVisible())
                    dialog->reject();
            });
        });
        c.open();
        ASSERT_TRUE(waitUntil([seen] { return seen->met; })) << "it did not come up";
        ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
        letRun(100);
        const std::string actions = seen->actions.join(u' ').toStdString();
        EXPECT_TRUE(seen->actions.contains(QStringLiteral("CLOSE"))) << actions;
        EXPECT_TRUE(seen->actions.contains(QStringLiteral("MOVE"))) << actions;
        EXPECT_FALSE(seen->actions.contains(QStringLiteral("MAXIMIZE_HORZ"))) << actions;
        EXPECT_FALSE(seen->actions.contains(QStringLiteral("MAXIMIZE_VERT"))) << actions;
        ASSERT_TRUE(seen->asked.has_value()) << "the program tells the window manager nothing of its buttons";
        EXPECT_FALSE(seen->asked->minimise) << "a minimise button is asked for";
        EXPECT_FALSE(seen->asked->maximise) << "a maximise button is asked for";
        EXPECT_TRUE(seen->programStayed) << "minimised, the dialog took the program off the screen";
        EXPECT_TRUE(seen->dialogStayed) << "minimised, the dialog stays off the screen";
        EXPECT_TRUE(seen->keyboardBack) << "the keyboard did not come back to the dialog";
        EXPECT_TRUE(viewableOnServer(&f));
    }
    tripHeader.modified = false;
}

// Restored from maximised by the title bar's button, the main window
// stands inside the screen's work area with the frame the window manager
// draws around it; it used to come back as large as the whole screen, its
// title bar above the screen.
TEST_F(TitleBarTest, TheMainWindowRestoredFromMaximisedStandsInsideTheWorkArea)
{
    ASSERT_TRUE(windowManagerRuns());
    MDI1& f = startMaximised();
    ASSERT_TRUE(f.isMaximized());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect restore = frameButton(&f, FrameButton::Maximise);
    ASSERT_FALSE(restore.isEmpty());
    clickAt(nullptr, restore.center());
    ASSERT_TRUE(waitUntil([&f] { return !f.isMaximized(); }));
    QRect onScreen;
    int held = 0;
    waitUntil([&] {
        const QRect now = frameOnServer(&f);
        held = now == onScreen ? held + 1 : 0;
        onScreen = now;
        letRun(50);
        return held >= 5;
    }, 10000);
    EXPECT_TRUE(area.contains(onScreen)) << "the window stands at " << onScreen.x() << ", " << onScreen.y() << " in "
                                         << onScreen.width() << " x " << onScreen.height() << ", the work area is "
                                         << area.width() << " x " << area.height();
    EXPECT_GE(onScreen.width(), area.width() / 2);
    EXPECT_GE(onScreen.height(), area.height() / 2);

    // Maximised again, it fills the work area.
    clickAt(nullptr, frameButton(&f, FrameButton::Maximise).center());
    EXPECT_TRUE(waitUntil([&] { return f.isMaximized() && f.width() == area.width(); }));
}

