// The title bars of the program's fixed dialogs as the window manager
// offers them, each dialog opened from its menu as a user opens it: each
// can be moved and closed, but neither resized nor maximised, and the
// program asks for no minimise or maximise button on any of them. The
// timetable defaults, the properties, the fuel constants and others used
// to be offered maximising, which did nothing but stretch a dialog laid
// out for one size. The program's messages (the value input message over
// a dialog, the program's own message window) are held to the same.
#include "realinput_fixture.h"
#include "program_dialogs.h"
#include "sample_timetable.h"

#include "core/module1.h"
#include "core/ui/frmAbf.h"
#include "fuel/ui/frmFuelCset.h"
#include "routecalc/ui/frmBerechnOpt.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>

#include <memory>
#include <string>

using namespace crv;
using namespace crvtest;

namespace {

class FixedDialogTitleBarTest : public SampleTimetableTest {
protected:
    struct Seen {
        bool met = false;
        QStringList actions;
        std::optional<TitleBarRequest> asked;
    };

    // Reads what the window manager offers on the dialog, then closes it.
    static void look(QWidget* w, const std::shared_ptr<Seen>& seen)
    {
        seen->met = true;
        QPointer<QWidget> d(w);
        const TitleBarSeen bar = titleBarOnceManaged(w);
        seen->actions = bar.actions;
        seen->asked = bar.asked;
        if (d)
            static_cast<QDialog*>(d.data())->reject();
    }

    static void expectFixed(const Seen& s, const std::string& what)
    {
        const std::string actions = s.actions.join(u' ').toStdString();
        EXPECT_TRUE(s.met) << what << ": it did not come up";
        EXPECT_TRUE(s.actions.contains(QStringLiteral("CLOSE"))) << what << ": " << actions;
        EXPECT_TRUE(s.actions.contains(QStringLiteral("MOVE"))) << what << ": " << actions;
        for (const char* refused : {"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"})
            EXPECT_FALSE(s.actions.contains(QString::fromLatin1(refused))) << what << ": " << actions;
        ASSERT_TRUE(s.asked.has_value()) << what << ": the program tells the window manager nothing of its buttons";
        EXPECT_FALSE(s.asked->minimise) << what << ": a minimise button is asked for";
        EXPECT_FALSE(s.asked->maximise) << what << ": a maximise button is asked for";
    }
};

}  // namespace

TEST_F(FixedDialogTitleBarTest, NoFixedDialogIsOfferedResizingOrMaximising)
{
    ASSERT_TRUE(windowManagerRuns());
    startWithFittingTimetable();
    answerProgramMessages();
    for (const ProgramDialog& d : programDialogs()) {
        SCOPED_TRACE(d.what);
        auto seen = std::make_shared<Seen>();
        whenModal(d.isIt, [seen](QWidget* w) { look(w, seen); }, 20000);
        if (d.fromTripManager)
            tripManagerInFront();
        chooseMenuItem(QString::fromLatin1(d.menuItem));
        ASSERT_TRUE(waitUntil([seen] { return seen->met; }, 20000)) << "it did not come up";
        ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
        letRun(100);
        expectFixed(*seen, d.what);
    }
    // The fuel constants, opened from the fuel calculation.
    auto seen = std::make_shared<Seen>();
    whenModal(isDialogOf<frmFuelcOpt>, [seen](QWidget* w) {
        auto* options = static_cast<frmFuelcOpt*>(w);
        whenModal(isDialogOf<frmFuelCset>, [seen](QWidget* c) { look(c, seen); }, 20000);
        clickAt(options->cmdE, options->cmdE->rect().center());
        waitUntil([seen, options] { return seen->met && QApplication::activeModalWidget() == options; }, 20000);
        static_cast<QDialog*>(options)->reject();
    });
    chooseMenuItem(QStringLiteral("mnuBerechBrennStCalc"));
    ASSERT_TRUE(waitUntil([seen] { return seen->met; }));
    ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
    expectFixed(*seen, "the fuel constants");
}

TEST_F(FixedDialogTitleBarTest, NoMessageIsOfferedResizingOrMaximising)
{
    ASSERT_TRUE(windowManagerRuns());
    startWithFittingTimetable();
    // Each message as a user meets it: over the dialog it belongs to, or
    // over the main window.
    const struct {
        const char* what;
        bool (*isIt)(QWidget*);
        const char* menuItem;
        bool (*over)(QWidget*);                 // the dialog it comes over; null: the main window
        void (*bringUp)(QWidget* over);
    } cases[] = {
        {"the value input message", [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
         "mnuBerechStart", isDialogOf<frmBerechnOpt>,
         [](QWidget* over) {
             typeOver(static_cast<frmBerechnOpt*>(over)->txtDistSchr, QStringLiteral("-1"));
             pressKey(QStringLiteral("Tab"));
         }},
        {"the program's message window", [](QWidget* w) { return qobject_cast<frmAbf*>(w) != nullptr; },
         "mnufileClose", nullptr, [](QWidget*) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto seen = std::make_shared<Seen>();
        auto isIt = c.isIt;
        if (c.over) {
            auto bringUp = c.bringUp;
            whenModal(c.over, [seen, isIt, bringUp](QWidget* over) {
                whenModal(isIt, [seen](QWidget* m) { look(m, seen); }, 20000);
                bringUp(over);
                waitUntil([seen, over] { return seen->met && QApplication::activeModalWidget() == over; }, 20000);
                static_cast<QDialog*>(over)->reject();
            });
        } else {
            // The save question of a changed trip closed from the menu.
            tripHeader.modified = true;
            whenModal(isIt, [seen](QWidget* m) { look(m, seen); }, 20000);
        }
        chooseMenuItem(QString::fromLatin1(c.menuItem));
        ASSERT_TRUE(waitUntil([seen] { return seen->met; }, 20000)) << "it did not come up";
        ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
        letRun(100);
        expectFixed(*seen, c.what);
    }
    tripHeader.modified = false;
}
