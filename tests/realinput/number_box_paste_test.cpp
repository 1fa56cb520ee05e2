// Texts that are no figure of a box, pasted with Ctrl+V into every number
// box of the program's dialogs as a user pastes them: each box takes the
// pasted text whole (its own check then judges it) or refuses it whole,
// never keeps only the characters it likes ("1-2" standing as 12, "1e5" as
// 15, "1,2,3" as 1,23).
#include "program_dialogs.h"
#include "sample_timetable.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class NumberBoxPasteTest : public SampleTimetableTest {
protected:
    // Whether a box's text reads as a figure, with either separator.
    static bool readsAsFigure(QString text)
    {
        text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        text.toDouble(&ok);
        return ok && !text.isEmpty();
    }

    // Each pasted text in each number box of the dialog `w`; the boxes
    // seen and the faults found. A box that took a text gets its old text
    // back by the user's keys before the next text or box.
    static void pasteIntoBoxes(QWidget* w, QStringList& boxes, QStringList& faults)
    {
        static const char* const pasted[] = {"1-2", "1e5", "1,2,3", "--1", "7 8"};
        for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly() || !readsAsFigure(box->text()))
                continue;
            boxes << box->objectName();
            const QString old = box->text();
            clickAt(box, box->rect().center());
            for (const char* text : pasted) {
                QApplication::clipboard()->setText(QString::fromLatin1(text));
                pressKey(QStringLiteral("ctrl+a"));
                pressKey(QStringLiteral("ctrl+v"));
                programTookInput();
                const QString now = box->text();
                if (now != old && now != QString::fromLatin1(text))
                    faults << QStringLiteral("%1: \"%2\" pasted over \"%3\" stands as \"%4\"")
                                  .arg(box->objectName(), QString::fromLatin1(text), old, now);
                if (now != old) {
                    pressKey(QStringLiteral("ctrl+a"));
                    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), old});
                    programTookInput();
                }
            }
        }
    }
};

}  // namespace

TEST_F(NumberBoxPasteTest, EveryNumberBoxTakesAPastedTextWholeOrRefusesIt)
{
    startWithFittingTimetable();
    answerProgramMessages();
    for (const ProgramDialog& d : programDialogs()) {
        SCOPED_TRACE(d.what);
        if (d.fromTripManager)
            tripManagerInFront();
        auto boxes = std::make_shared<QStringList>();
        auto faults = std::make_shared<QStringList>();
        auto met = std::make_shared<bool>(false);
        whenModal(d.isIt, [boxes, faults, met](QWidget* w) {
            *met = true;
            pasteIntoBoxes(w, *boxes, *faults);
            static_cast<QDialog*>(w)->reject();
        });
        chooseMenuItem(QString::fromLatin1(d.menuItem));
        ASSERT_TRUE(waitUntil([met] { return *met && modalTitle().isEmpty(); }));
        EXPECT_TRUE(faults->isEmpty()) << faults->join(QLatin1Char('\n')).toStdString();
        std::printf("%s: %lld number boxes\n", d.what, static_cast<long long>(boxes->size()));
    }
}
