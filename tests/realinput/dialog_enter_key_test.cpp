// Enter on a focused button of each of the program's dialogs, pressed on
// the keyboard through the X server: the button is pressed, as Space
// presses it, and the dialog closes. In the boxes of the fuel constants,
// the fuel calculation and the ship types Enter first moves the focus to
// the dialog's OK button (its check of the box runs), and a second Enter
// then presses it. A focused OK or Abbrechen used to take Enter without
// doing anything (the fuel constants, the properties and most others), so
// that the dialog stayed open.
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "program_dialogs.h"

#include "fuel/ui/frmFuelCset.h"
#include "fuel/ui/frmFuelcOpt.h"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class DialogEnterKeyTest : public SampleTimetableTest {
protected:
    // What one Enter on a button did.
    struct Seen {
        bool met = false;            // the dialog came
        bool found = false;          // the button is there
        bool focusToButton = true;   // Enter in a box moved the focus to the button
        bool pressed = false;        // the button was pressed
        bool closed = false;         // the dialog closed
    };

    // On `dialog`: the button of that name takes the focus (from its first
    // box with Enter when `fromBox`, else as Tab gives it), then Enter.
    static void enterOnButton(QWidget* dialog, const char* button, bool fromBox, const std::shared_ptr<Seen>& seen)
    {
        seen->met = true;
        QPointer<QWidget> d(dialog);
        auto* b = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
        seen->found = b != nullptr;
        if (!b) {
            static_cast<QDialog*>(dialog)->reject();
            return;
        }
        QObject::connect(b, &QPushButton::clicked, [seen] { seen->pressed = true; });
        QObject::connect(static_cast<QDialog*>(dialog), &QDialog::finished, [seen] { seen->closed = true; });
        if (fromBox) {
            QLineEdit* box = nullptr;
            for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
                if (e->isVisible() && e->isEnabled() && !box)
                    box = e;
            if (box) {
                clickAt(box, box->rect().center());
                pressKey(QStringLiteral("Return"));
                waitUntil([b] { return b->hasFocus(); }, 3000);
                seen->focusToButton = b->hasFocus();
            }
        } else {
            b->setFocus(Qt::TabFocusReason);
        }
        waitUntil([b] { return b->hasFocus(); }, 3000);
        pressKey(QStringLiteral("Return"));
        waitUntil([seen] { return seen->closed; }, 5000);
        // Not closed by its key: closed here, so that the next case runs.
        if (d && d->isVisible())
            static_cast<QDialog*>(d.data())->reject();
    }

    static void expectPressed(const Seen& s, const std::string& what)
    {
        EXPECT_TRUE(s.met) << what << ": the dialog did not come";
        EXPECT_TRUE(s.found) << what << ": no such button";
        EXPECT_TRUE(s.focusToButton) << what << ": Enter in the box did not move the focus to the button";
        EXPECT_TRUE(s.pressed) << what << ": Enter did not press the focused button";
        EXPECT_TRUE(s.closed) << what << ": the dialog stayed open";
    }
};

}  // namespace

TEST_F(DialogEnterKeyTest, EnterPressesTheFocusedOkOrAbbrechenInEveryDialog)
{
    startWithFittingTimetable();
    answerProgramMessages();
    struct Case {
        ProgramDialog dialog;
        const char* button;
        bool fromBox;
    };
    std::vector<Case> cases;
    for (const ProgramDialog& d : programDialogs()) {
        // Enter in a box of these moves the focus to their OK first.
        const bool fromBox = d.isIt == isDialogOf<frmShipS> || d.isIt == isDialogOf<frmFuelcOpt>;
        if (d.ok)
            cases.push_back({d, d.ok, fromBox});
        if (d.cancel)
            cases.push_back({d, d.cancel, false});
    }
    for (const Case& c : cases) {
        const std::string what = std::string(c.dialog.what) + ", " + c.button;
        SCOPED_TRACE(what);
        auto seen = std::make_shared<Seen>();
        whenModal(c.dialog.isIt, [seen, c](QWidget* w) { enterOnButton(w, c.button, c.fromBox, seen); }, 20000);
        if (c.dialog.fromTripManager)
            tripManagerInFront();
        chooseMenuItem(QString::fromLatin1(c.dialog.menuItem));
        ASSERT_TRUE(waitUntil([seen] { return seen->met; }, 20000)) << "it did not come up";
        ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
        letRun(100);
        expectPressed(*seen, what);
    }
}

// The fuel constants, opened from the fuel calculation: Enter in a box
// moves the focus to OK, a second Enter presses OK; Enter on a focused
// Abbrechen presses it. The second Enter used to do nothing.
TEST_F(DialogEnterKeyTest, TheFuelConstantsTakeEnterOnOkAndAbbrechen)
{
    startWithFittingTimetable();
    answerProgramMessages();
    std::vector<std::pair<std::string, std::shared_ptr<Seen>>> seen;
    whenModal(isDialogOf<frmFuelcOpt>, [&seen](QWidget* w) {
        auto* options = static_cast<frmFuelcOpt*>(w);
        for (const char* button : {"cmdOK", "cmdAbbrechen"}) {
            auto s = std::make_shared<Seen>();
            seen.emplace_back(button, s);
            whenModal(isDialogOf<frmFuelCset>, [s, button](QWidget* d) {
                enterOnButton(d, button, std::string(button) == "cmdOK", s);
            }, 20000);
            clickAt(options->cmdE, options->cmdE->rect().center());
            waitUntil([s, options] { return s->met && QApplication::activeModalWidget() == options; }, 20000);
        }
        static_cast<QDialog*>(options)->reject();
    });
    chooseMenuItem(QStringLiteral("mnuBerechBrennStCalc"));
    ASSERT_TRUE(waitUntil([&seen] { return seen.size() == 2 && seen.back().second->met; }));
    ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
    for (const auto& [button, s] : seen)
        expectPressed(*s, "the fuel constants, " + button);
}
