// The leg wizard's question about a port's time shift from the place
// database (the buttons beside the time-shift boxes), in German and in
// English: its window is wide enough for the title the window manager
// draws over it ("Zeitverschiebung aus Datenbank", "Time shift from data
// base") and for its text. With one button for a port the database does
// not hold, the window used to be so narrow that its title read
// "Time s... ta base".
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/ui/frmAbf.h"
#include "timetable/ui/frmFP.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QPushButton>
#include <QTextEdit>

#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class LegWizardQuestionWidthTest : public SampleTimetableTest {};

struct QuestionSeen {
    bool asked = false;
    QString title;
    QRect frame;          // the window with the frame the window manager draws
    QRect inner;          // the window itself, on the screen
    int textWidth = 0;    // the text as laid out in its box
    int textBoxWidth = 0;
};

}  // namespace

TEST_F(LegWizardQuestionWidthTest, TheTitleAndTheTextFitTheWindow)
{
    const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
    writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
    startOnScreen(trip);
    openSampleTimetable(false);

    for (const bool english : {false, true}) {
        if (english)
            switchLanguage();
        SCOPED_TRACE(english ? "English" : "German");
        for (int button = 0; button < 2; ++button) {
            SCOPED_TRACE("button " + std::to_string(button));
            auto seen = std::make_shared<QuestionSeen>();
            auto done = std::make_shared<bool>(false);
            whenModal([](QWidget* w) { return qobject_cast<frmFP*>(w) != nullptr; },
                      [seen, done, button, english](QWidget* w) {
                          auto* d = static_cast<frmFP*>(w);
                          whenModal([](QWidget* m) { return qobject_cast<frmAbf*>(m) != nullptr; },
                                    [seen, button, english](QWidget* m) {
                                        auto* box = static_cast<frmAbf*>(m);
                                        waitUntil([box] { return viewableOnServer(box); }, 10000);
                                        letRun(200);
                                        seen->asked = true;
                                        seen->title = box->windowTitle();
                                        seen->frame = frameOnServer(box);
                                        seen->inner = QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
                                        seen->textWidth = int(box->rTxt->document()->idealWidth());
                                        seen->textBoxWidth = box->rTxt->width();
                                        // For a look by eye: the question on the screen into
                                        // CRV_SHOT_DIR when it names a folder.
                                        if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
                                            screenShot().save(QDir(dir).filePath(
                                                QStringLiteral("leg_wizard_time_shift_question_%1_%2.png")
                                                    .arg(english ? QStringLiteral("en") : QStringLiteral("de"))
                                                    .arg(button)));
                                        pressKey(QStringLiteral("Escape"));
                                    });
                          QPushButton* b = d->cmdTS[size_t(button)];
                          clickAt(b, b->rect().center());
                          waitUntil([seen] { return seen->asked && !qobject_cast<frmAbf*>(QApplication::activeModalWidget()); });
                          // Abbrechen asks whether to drop the changes; answered Ja.
                          answerMessage(0);
                          clickAt(d->cmdA, d->cmdA->rect().center());
                          waitUntil([d] { return !d->isVisible(); });
                          *done = true;
                      });
            chooseMenuItem(QStringLiteral("mnuFPbearb"));
            ASSERT_TRUE(waitUntil([done] { return *done && modalTitle().isEmpty(); }));
            ASSERT_TRUE(seen->asked);
            EXPECT_EQ(seen->title, english ? QStringLiteral("Time shift from data base")
                                           : QStringLiteral("Zeitverschiebung aus Datenbank"));
            // The title in the window manager's bold title font, beside the
            // window's icon and its close button, each as wide as the
            // title bar is high.
            QFont titleFont(QStringLiteral("Sans"));
            titleFont.setPointSize(8);
            titleFont.setBold(true);
            const int bar = seen->inner.top() - seen->frame.top();
            const int needed = QFontMetrics(titleFont).horizontalAdvance(seen->title) + 2 * bar + 16;
            EXPECT_GE(seen->frame.width(), needed) << "the title bar shows the title whole";
            EXPECT_LE(seen->textWidth, seen->textBoxWidth) << "the text fits its box";
        }
    }
}
