// The timetable's edit window (Fahrplan > Bearbeiten) as a user's hand
// takes it, through the X server: Escape, wherever the keyboard is in it,
// asks as its Abbrechen does whether to drop the changes; confirmed, the
// window closes and the timetable is what it was before the window opened;
// Escape on that question keeps the window open.
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/strings.h"
#include "core/timetable_state.h"
#include "core/ui/frmAbf.h"
#include "timetable/ui/frmFP.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class LegWizardEscapeTest : public SampleTimetableTest {};

// What the cancel question showed, and whether it came at all.
struct CancelQuestion {
    bool asked = false;
    QString title;
    QString text;
};

}  // namespace

// Each case does its steps in the open window and presses Escape; the
// question that comes is answered with OK (0) or with Escape (-1). Escape
// in an entry field used to put the field's stored value back and leave
// the window open, so that Escape never closed it from where the keyboard
// is when it opens.
TEST_F(LegWizardEscapeTest, EscapeAsksAsAbbrechenAndLeavesTheTimetableAsItWas)
{
    const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
    writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
    startOnScreen(trip);
    openSampleTimetable(false);

    const struct Case {
        const char* name;
        std::function<void(frmFP&)> steps;
        int answer;        // the question's button, -1 its Escape
        bool closes;
    } cases[] = {
        {"as the window opens", [](frmFP&) {}, 0, true},
        {"a departure hour typed", [](frmFP& d) { typeOver(d.txtA[2], QStringLiteral("9")); }, 0, true},
        {"a distance typed", [](frmFP& d) { typeOver(d.txtD[0], QStringLiteral("777")); }, 0, true},
        {"a departure hour typed, the question escaped",
         [](frmFP& d) { typeOver(d.txtA[2], QStringLiteral("9")); }, -1, false},
        {"the keyboard on Berechnen",
         [](frmFP& d) {
             d.cmdB->setFocus(Qt::OtherFocusReason);
             waitUntil([&d] { return d.cmdB->hasFocus(); });
         },
         0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ScheduleLeg> legsBefore = timetableLegs;
        const int countBefore = timetableHeader.count;
        auto seen = std::make_shared<bool>(false);
        auto wizardTitle = std::make_shared<QString>();
        auto question = std::make_shared<CancelQuestion>();
        auto stillOpen = std::make_shared<bool>(false);
        auto askedByEscape = std::make_shared<bool>(false);
        whenModal([](QWidget* w) { return qobject_cast<frmFP*>(w) != nullptr; },
                  [c, seen, wizardTitle, question, stillOpen, askedByEscape](QWidget* w) {
                      auto* d = static_cast<frmFP*>(w);
                      *seen = true;
                      *wizardTitle = d->windowTitle();
                      c.steps(*d);
                      whenModal([](QWidget* m) { return qobject_cast<frmAbf*>(m) != nullptr; },
                                [c, question](QWidget* m) {
                                    auto* box = static_cast<frmAbf*>(m);
                                    question->asked = true;
                                    question->title = box->windowTitle();
                                    question->text = box->rTxt->toPlainText().simplified();
                                    if (c.answer < 0) {
                                        pressKey(QStringLiteral("Escape"));
                                    } else {
                                        QPushButton* b = box->cmdF[size_t(c.answer)];
                                        clickAt(b, b->rect().center());
                                    }
                                });
                      pressKey(QStringLiteral("Escape"));
                      // Answered, the question is gone; the window stays or
                      // closes.
                      waitUntil([d, question] {
                          return question->asked && !qobject_cast<frmAbf*>(QApplication::activeModalWidget())
                              && (!d->isVisible() || QApplication::activeModalWidget() == d);
                      });
                      *askedByEscape = question->asked;
                      *stillOpen = d->isVisible();
                      if (!*stillOpen)
                          return;
                      // A window left open is cancelled with its button, so
                      // that the test goes on (a question still unasked is
                      // answered as the case says).
                      if (question->asked)
                          answerMessage(0);
                      clickAt(d->cmdA, d->cmdA->rect().center());
                      waitUntil([d] { return !d->isVisible(); });
                  });
        chooseMenuItem(QStringLiteral("mnuFPbearb"));
        ASSERT_TRUE(waitUntil([seen] { return *seen && modalTitle().isEmpty(); }));
        ASSERT_TRUE(*askedByEscape) << "Escape asks as Abbrechen does";
        EXPECT_EQ(question->title, *wizardTitle);
        EXPECT_TRUE(question->text.contains(QStringLiteral("keine Änderungen"))) << question->text.toStdString();
        EXPECT_EQ(*stillOpen, !c.closes);
        EXPECT_EQ(timetableHeader.count, countBefore);
        EXPECT_TRUE(timetableLegs == legsBefore) << "the timetable as before the window opened";
    }
}
