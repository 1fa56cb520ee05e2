// Texts that are no figure of a box, pasted with Ctrl+V into every number
// box of the program's dialogs as a user pastes them: each box takes the
// pasted text whole (its own check then judges it) or refuses it whole,
// never keeps only the characters it likes ("1-2" standing as 12, "1e5" as
// 15, "1,2,3" as 1,23). And a minus sign typed into the figures of the
// timetable's dialogs, of the options and of the route calculation's
// settings: a figure the box cannot take is refused with a message and
// Cancel puts the old one back, where the sign used to be dropped without a
// word ("1-2" standing as 12, "-1" as 1). And in every box on the shared
// filter (the timetable's defaults and its shift, the route calculation's
// settings with its fuel boxes, the options, the points between two
// waypoints) and in those of the fuel calculation and the ship types, what
// the box refuses leaves it showing exactly what it showed: its text, its
// selection and its cursor, judged on the box's pixels on the screen. The
// ship types' boxes used to refuse a separator typed over the selected one.
#include "program_dialogs.h"
#include "sample_timetable.h"

#include "core/settings_state.h"
#include "core/timetable_state.h"
#include "dialogs/ui/frmMwpE.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "settings/ui/frmOption.h"
#include "timetable/timetable_shift.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>

#include <cstdio>
#include <functional>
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

    // `walk` on each page of the dialog `w` (a dialog with pages has each
    // chosen by a click on its tab), or on the dialog without pages.
    static void forEachPage(QWidget* w, const std::function<void()>& walk)
    {
        auto* pages = w->findChild<QTabWidget*>();
        for (int page = 0; page < (pages ? pages->count() : 1); ++page) {
            if (pages) {
                if (!pages->isTabVisible(page) || !pages->isTabEnabled(page))
                    continue;
                QTabBar* bar = pages->tabBar();
                clickAt(bar, bar->tabRect(page).center());
                if (!waitUntil([pages, page] { return pages->currentIndex() == page; }, 5000)
                    || QApplication::activeModalWidget() != w) {
                    ADD_FAILURE() << w->windowTitle().toStdString() << ": page '" << pages->tabText(page).toStdString()
                                  << "' not reached by a click on its tab";
                    continue;
                }
            }
            walk();
        }
    }

    // A minus sign typed into each number box of the dialog `w`, each box
    // left with Tab: a box takes the figure as typed, or refuses it with a
    // message after which Cancel puts the old text back.
    static void typeSignsIntoBoxes(QWidget* w, QStringList& boxes, QStringList& faults)
    {
        QSet<QLineEdit*> done;
        forEachPage(w, [&] { typeSignsIntoShownBoxes(w, done, boxes, faults); });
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

    // What a box shows: its pixels on the screen, and for the report its
    // text, selection and cursor.
    struct BoxShown {
        QImage pixels;
        QString text, selected;
        int cursor = 0;
        QString describe() const
        {
            return QStringLiteral("\"%1\" (selected \"%2\", cursor at %3)").arg(text, selected).arg(cursor);
        }
    };
    static BoxShown shownBy(QLineEdit* box)
    {
        programTookInput();
        return {screenShotOf(box), box->text(), box->selectedText(), box->cursorPosition()};
    }

    // The number boxes of `w` that the user can type into, not in `done`,
    // walked by `walk` and added to `done`, on each of the dialog's pages;
    // `more` may bring further boxes into reach (a choice that enables one).
    // The walk stops after about 15 seconds, well before a dialog open
    // longer than the suite allows: the rest wait for the next opening.
    static void walkBoxes(QWidget* w, const std::function<void(QLineEdit*)>& walk, QSet<QString>& done,
                          const std::function<void(QWidget*)>& more = {})
    {
        QElapsedTimer open;
        open.start();
        const auto shownBoxes = [&] {
            const QList<QLineEdit*> all = w->findChildren<QLineEdit*>();
            for (qsizetype i = 0; i < all.size() && open.elapsed() < 15000; ++i) {
                QLineEdit* box = all[i];
                if (box->objectName().isEmpty())
                    box->setObjectName(QStringLiteral("box %1").arg(i));
                if (done.contains(box->objectName()) || !box->isVisible() || !box->isEnabled() || box->isReadOnly()
                    || !readsAsFigure(box->text()))
                    continue;
                done.insert(box->objectName());
                walk(box);
            }
        };
        forEachPage(w, shownBoxes);
        if (more && open.elapsed() < 15000) {
            more(w);
            shownBoxes();
        }
    }

    // In one box, each thing the box refuses, typed or pasted through the
    // X server: a letter and an Arabic-Indic digit typed over a selection,
    // "2a" pasted over a selection, "7 1" pasted in front of "7". Each
    // leaves the box showing what it showed. A separator typed over a
    // selection that holds the figure's separator replaces it. The box's
    // own text comes back at the end. A box that takes a paste whole
    // (`takesPastesWhole`, for its own check to judge) is not pasted into.
    static void refuseInto(QLineEdit* box, QStringList& faults, bool takesPastesWhole = false)
    {
        const QString name = box->objectName();
        const QString old = box->text();
        const auto unchanged = [&](const BoxShown& before, const QString& what) {
            const BoxShown after = shownBy(box);
            if (after.pixels != before.pixels || after.text != before.text || after.selected != before.selected
                || after.cursor != before.cursor)
                faults << QStringLiteral("%1: %2 turns %3 into %4").arg(name, what, before.describe(), after.describe());
        };
        const auto typeText = [](const QString& text) {
            xdotool({QStringLiteral("type"), QStringLiteral("--"), text});
        };
        const auto replaceBy = [&](const QString& text) {
            pressKey(QStringLiteral("ctrl+a"));
            typeText(text);
        };
        clickAt(box, box->rect().center());
        // "123" with "23" selected, the cursor at the selection's start; a
        // box of two figures holds "12", and "2" is selected.
        replaceBy(QStringLiteral("123"));
        pressKey(QStringLiteral("End"));
        pressKey(QStringLiteral("shift+Left"));
        if (box->text().size() > 2)
            pressKey(QStringLiteral("shift+Left"));
        const BoxShown selected = shownBy(box);
        const struct {
            const char* what;
            QString typed, pasted;
        } overSelection[] = {
            {"a letter typed over the selection", QStringLiteral("a"), {}},
            {"an Arabic-Indic three typed over the selection", QString(QChar(0x0663)), {}},
            {"\"2a\" pasted over the selection", {}, QStringLiteral("2a")},
        };
        for (const auto& c : overSelection) {
            if (takesPastesWhole && !c.pasted.isEmpty())
                continue;
            if (c.pasted.isEmpty()) {
                typeText(c.typed);
            } else {
                QApplication::clipboard()->setText(c.pasted);
                pressKey(QStringLiteral("ctrl+v"));
            }
            unchanged(selected, QString::fromLatin1(c.what));
        }
        if (!takesPastesWhole) {
            replaceBy(QStringLiteral("7"));
            pressKey(QStringLiteral("Home"));
            const BoxShown seven = shownBy(box);
            QApplication::clipboard()->setText(QStringLiteral("7 1"));
            pressKey(QStringLiteral("ctrl+v"));
            unchanged(seven, QStringLiteral("\"7 1\" pasted in front"));
        }
        // A box that takes "1,5" (or "1.5") takes its separator typed over
        // the selected ",5".
        const QString sep = decimalSep.isEmpty() ? QStringLiteral(".") : decimalSep;
        const QString figure = QStringLiteral("1") + sep + QStringLiteral("5");
        replaceBy(figure);
        programTookInput();
        if (box->text() == figure) {
            pressKey(QStringLiteral("shift+Left"));
            pressKey(QStringLiteral("shift+Left"));
            typeText(sep);
            programTookInput();
            if (box->text() != QStringLiteral("1") + sep)
                faults << QStringLiteral("%1: \"%2\" typed over the selected \"%3\" of \"%4\" leaves \"%5\"")
                              .arg(name, sep, sep + QStringLiteral("5"), figure, box->text());
        }
        replaceBy(old);
        programTookInput();
    }
};

}  // namespace

TEST_F(NumberBoxEntryTest, WhatABoxRefusesLeavesItShowingWhatItShowed)
{
    startWithFittingTimetable();
    answerProgramMessages();
    // The text cursor held still, as a desktop without blinking sets it:
    // the box's pixels are then the same whenever they are looked at.
    QApplication::setCursorFlashTime(0);
    const ScheduleLeg defaults = timetableDefaults;
    const ShiftSettings shift = lastShiftSettings();
    std::vector<ProgramDialog> dialogs;
    for (const ProgramDialog& d : programDialogs()) {
        const QString item = QString::fromLatin1(d.menuItem);
        if (item == QStringLiteral("mnuFpProperties") || item == QStringLiteral("mnuFpVersch")
            || item == QStringLiteral("mnuBerechStart") || item == QStringLiteral("mnuExtraSelectShip")
            || item == QStringLiteral("mnuBerechBrennStCalc"))
            dialogs.push_back(d);
    }
    dialogs.push_back({"the options", "mnuExtraOpt", isDialogOf<crv::frmOption>, "cmdUeber", "cmdZurueck"});
    dialogs.push_back({"the points between two waypoints", "mnuBearbWPeM", isDialogOf<crv::frmMwpE>, "cmdOK", "cmdAbbrechen"});
    for (const ProgramDialog& d : dialogs) {
        SCOPED_TRACE(d.what);
        if (QString::fromLatin1(d.menuItem) == QStringLiteral("mnuBearbWPeM")) {
            // Points between the map's waypoints: the map in front, every
            // waypoint marked.
            frame->mdiArea()->setActiveSubWindow(mapSubWindow());
            ASSERT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QStringLiteral("main"); }));
            markEveryWaypoint();
        }
        // The dialog opened again until every box was walked.
        QSet<QString> done;
        auto faults = std::make_shared<QStringList>();
        for (qsizetype walked = -1; walked != done.size();) {
            walked = done.size();
            auto met = std::make_shared<bool>(false);
            whenModal(d.isIt, [&done, faults, met](QWidget* w) {
                *met = true;
                // The points' count box takes figures once its choice is
                // made, the calculation's fuel boxes once its fuel
                // accounting is ticked.
                const auto more = [](QWidget* dialog) {
                    if (auto* points = qobject_cast<crv::frmMwpE*>(dialog))
                        clickAt(points->optE1, QPoint(8, points->optE1->height() / 2));
                    if (auto* calc = qobject_cast<crv::frmBerechnOpt*>(dialog); calc && !calc->chkB->isChecked()) {
                        clickAt(calc->chkB, QPoint(8, calc->chkB->height() / 2));
                        waitUntil([calc] { return calc->txtBrennstoffV->isEnabled(); }, 5000);
                    }
                };
                // The ship types' boxes take a paste whole, for their own
                // check to judge as they are left.
                const bool takesPastes = qobject_cast<crv::frmShipS*>(w) != nullptr;
                walkBoxes(w, [faults, takesPastes](QLineEdit* box) { refuseInto(box, *faults, takesPastes); }, done, more);
                static_cast<QDialog*>(w)->reject();
            });
            // Its item may stand in a submenu.
            ASSERT_TRUE(chooseNestedItem(QString::fromLatin1(d.menuItem)));
            ASSERT_TRUE(waitUntil([met] { return *met && modalTitle().isEmpty(); }));
        }
        EXPECT_FALSE(done.isEmpty());
        EXPECT_TRUE(faults->isEmpty()) << faults->join(QLatin1Char('\n')).toStdString();
        QStringList names = done.values();
        names.sort();
        std::printf("%s: %s\n", d.what, qPrintable(names.join(QStringLiteral(", "))));
    }
    EXPECT_EQ(timetableDefaults, defaults) << "the defaults stay as they were";
    EXPECT_EQ(lastShiftSettings(), shift) << "the shift stays as it was";
}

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
