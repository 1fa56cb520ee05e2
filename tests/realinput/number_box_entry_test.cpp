// Texts that are no figure of a box, pasted with Ctrl+V into every number
// box of the program's dialogs as a user pastes them: each box takes the
// pasted text whole (its own check then judges it) or refuses it whole,
// never keeps only the characters it likes ("1-2" standing as 12, "1e5" as
// 15, "1,2,3" as 1,23). And a minus sign typed into the figures of the
// timetable's dialogs, of the options and of the route calculation's
// settings: a figure the box cannot take is refused with a message and
// Cancel puts the old one back, where the sign used to be dropped without a
// word ("1-2" standing as 12, "-1" as 1).
#include "program_dialogs.h"
#include "sample_timetable.h"

#include "core/settings_state.h"
#include "core/timetable_state.h"
#include "settings/ui/frmOption.h"
#include "timetable/timetable_shift.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>

#include <cstdio>
#include <memory>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class NumberBoxEntryTest : public SampleTimetableTest {
protected:
    // Whether a box's text reads as a figure, with either separator.
    static bool readsAsFigure(QString text)
    {
        text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        text.toDouble(&ok);
        return ok && !text.isEmpty();
    }

    // A minus sign typed into each number box of the dialog `w`, each box
    // left with Tab: a box takes the figure as typed, or refuses it with a
    // message after which Cancel puts the old text back.
    static void typeSignsIntoBoxes(QWidget* w, QStringList& boxes, QStringList& faults)
    {
        // Each page of a dialog with pages, chosen by a click on its tab.
        auto* pages = w->findChild<QTabWidget*>();
        const int pageCount = pages ? pages->count() : 1;
        QSet<QLineEdit*> done;
        for (int page = 0; page < pageCount; ++page) {
            if (pages) {
                if (!pages->isTabVisible(page) || !pages->isTabEnabled(page))
                    continue;
                QTabBar* bar = pages->tabBar();
                clickAt(bar, bar->tabRect(page).center());
                waitUntil([pages, page] { return pages->currentIndex() == page; }, 5000);
                if (QApplication::activeModalWidget() != w)
                    continue;
            }
            typeSignsIntoShownBoxes(w, done, boxes, faults);
        }
    }

    static void typeSignsIntoShownBoxes(QWidget* w, QSet<QLineEdit*>& done, QStringList& boxes, QStringList& faults)
    {
        for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
            if (done.contains(box) || !box->isVisible() || !box->isEnabled() || box->isReadOnly()
                || !readsAsFigure(box->text()))
                continue;
            done.insert(box);
            boxes << box->objectName();
            for (const char* text : {"1-2", "-1"}) {
                const QString old = box->text();
                typeOver(box, QString::fromLatin1(text));
                const QString typed = box->text();
                auto message = std::make_shared<QString>();
                whenModal([w](QWidget* m) { return m != w; },
                          [message](QWidget* m) {
                              *message = m->windowTitle();
                              pressKey(QStringLiteral("Escape"));
                          },
                          10000);
                pressKey(QStringLiteral("Tab"));
                waitUntil([message, w] { return !message->isEmpty() && QApplication::activeModalWidget() == w; }, 5000);
                letRun(100);
                if (message->isEmpty() && (typed != QString::fromLatin1(text) || box->text() != typed))
                    faults << QStringLiteral("%1: \"%2\" typed stands as \"%3\", then \"%4\", without a message")
                                  .arg(box->objectName(), QString::fromLatin1(text), typed, box->text());
                else if (message->isEmpty()) {
                    // A figure of the box, taken as typed: the old one back.
                    typeOver(box, old);
                    pressKey(QStringLiteral("Tab"));
                } else if (box->text() != old)
                    faults << QStringLiteral("%1: after the message for \"%2\" Cancel leaves \"%3\", not \"%4\"")
                                  .arg(box->objectName(), QString::fromLatin1(text), box->text(), old);
                if (QApplication::activeModalWidget() != w)
                    pressKey(QStringLiteral("Escape"));
            }
        }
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

TEST_F(NumberBoxEntryTest, EveryNumberBoxTakesAPastedTextWholeOrRefusesIt)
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

TEST_F(NumberBoxEntryTest, AMinusSignTypedIntoAFigureIsTakenAsTypedOrRefusedWithAMessage)
{
    startWithFittingTimetable();
    const ScheduleLeg defaults = timetableDefaults;
    const ShiftSettings shift = lastShiftSettings();
    std::vector<ProgramDialog> dialogs = programDialogs();
    dialogs.push_back({"the options", "mnuExtraOpt", isDialogOf<crv::frmOption>, "cmdUeber", "cmdZurueck"});
    for (const ProgramDialog& d : dialogs) {
        const QString item = QString::fromLatin1(d.menuItem);
        if (item != QStringLiteral("mnuFpProperties") && item != QStringLiteral("mnuFpVersch")
            && item != QStringLiteral("mnuExtraOpt") && item != QStringLiteral("mnuBerechStart"))
            continue;
        SCOPED_TRACE(d.what);
        auto boxes = std::make_shared<QStringList>();
        auto faults = std::make_shared<QStringList>();
        auto met = std::make_shared<bool>(false);
        whenModal(d.isIt, [boxes, faults, met](QWidget* w) {
            *met = true;
            typeSignsIntoBoxes(w, *boxes, *faults);
            static_cast<QDialog*>(w)->reject();
        });
        chooseMenuItem(item);
        ASSERT_TRUE(waitUntil([met] { return *met && modalTitle().isEmpty(); }));
        EXPECT_FALSE(boxes->isEmpty());
        EXPECT_TRUE(faults->isEmpty()) << faults->join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(timetableDefaults, defaults) << "the defaults stay as they were";
    EXPECT_EQ(lastShiftSettings(), shift) << "the shift stays as it was";
}
