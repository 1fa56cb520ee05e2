// The leg wizard driven as a user does: the arrow keys between the fields,
// what the fields take (typed and pasted), Escape and Enter, the exit checks
// with their Retry/Cancel box and questions, Weiter and Zurück with the
// undo copy, PageUp/PageDown, the blinking, the calendar, the time shift
// from the place database, the ship dialog, finishing and cancelling.
// Pictures of both window widths in both languages and of a date-line leg
// when CRV_SHOT_DIR names a folder.
#include "core/geo/great_circle.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/timetable_state.h"
#include "core/vb_dates.h"
#include "caption_fit.h"
#include "dialog_fixture.h"
#include "placedb/place_database_state.h"
#include "testsupport.h"
#include "timetable_test_support.h"
#include "timetable/ui/frmFP.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <array>

using namespace crv;

namespace {

// Builds the record of one port. The distance is that of the leg ending at this port, so leg 1
// takes its miles from record 2, and the first port gets 0. The sea distance equals the leg
// distance, which means no river part until a test lowers it.
ScheduleLeg wizPort(int n, const char* name, float shift, float legDist)
{
    ScheduleLeg l;
    l.portNumber = int16_t(n);
    l.portName = QString::fromLatin1(name);
    l.timeShift = shift;
    l.legDist = legDist;
    l.seaDist = legDist;
    return l;
}

// Writes the parts as given without checking them, so a test can also store a date that does not
// exist or all zeros for an unset one. The UT flag is not touched.
void wizSetDeparture(ScheduleLeg& l, int y, int m, int d, int h, int min)
{
    l.depYear = int16_t(y), l.depMonth = int16_t(m), l.depDay = int16_t(d), l.depHour = int16_t(h),
    l.depMinute = int16_t(min);
}

// Sets the arrival's date and time only. The arrival mode, the calculated flag and the sailing
// hours stay as they are, and tests that need them set them separately.
void wizSetArrival(ScheduleLeg& l, int y, int m, int d, int h, int min)
{
    l.arrYear = int16_t(y), l.arrMonth = int16_t(m), l.arrDay = int16_t(d), l.arrHour = int16_t(h),
    l.arrMinute = int16_t(min);
}

// Four ports, three legs; leg 1 is ready to compute by speed.
void wizTimetable()
{
    // A fresh header drops the path and the modified flag an earlier case may have left. Tests
    // that expect modified to be false or true after an action depend on this start.
    timetableHeader = DocumentHeader{};
    // The count is that of the ports, one more than the legs: 4 ports give the 3 legs shown as
    // 1/3.
    timetableHeader.count = 4;
    timetableHeader.linkedPath = QStringLiteral("/trips/nordsee.dat");
    // Index 0 is a placeholder, so record n is port n. It also carries the departure, speed, waits
    // and arrival of the leg that starts there, while that leg's distance and next shift are in
    // record n + 1.
    timetableLegs = {ScheduleLeg{}, wizPort(1, "Hamburg", 1, 0), wizPort(2, "Rotterdam", 1, 300),
                     wizPort(3, "Lisboa", 0, 900), wizPort(4, "Funchal", 0, 530)};
    ScheduleLeg& l = timetableLegs[1];
    wizSetDeparture(l, 2024, 3, 1, 10, 0);
    wizSetArrival(l, 2024, 3, 1, 0, 0);
    // The leg's speed and the trip's speed are equal, so the trip-speed box starts checked. The
    // tests that type another speed count on that.
    l.meanSpeed = 12;
    l.tripSpeed = 12;
    l.depWait = 2.5f;
    currentLeg = 1;
}

// Legs 1 and 2 computed, leg 3 open.
void wizCalculatedTimetable()
{
    // Starts from the open timetable and writes the results of two legs by hand. No calculation
    // runs, so the state of the window comes from the flags and dates set here.
    wizTimetable();
    ScheduleLeg& a = timetableLegs[1];
    wizSetArrival(a, 2024, 3, 2, 1, 0);
    // Flags in the leg record use -1 for set and 0 for clear.
    a.calculated = -1;
    a.sailHours = 25;
    ScheduleLeg& b = timetableLegs[2];
    // Leg 2 leaves Rotterdam after leg 1 has arrived there on 2 March at 01:00. A computation of
    // leg 2 is refused when that order is broken.
    wizSetDeparture(b, 2024, 3, 3, 8, 0);
    wizSetArrival(b, 2024, 3, 5, 20, 0);
    b.meanSpeed = 15;
    b.calculated = -1;
    b.sailHours = 60;
}

// Runs the real window on the global timetable. A test prepares the globals, opens the window,
// sends it keys and clicks, then reads the widgets and the leg records. Message boxes are answered
// from a script that also records them, and the calendar and ship dialog are replaced through
// hooks. The order matters: data and answers have to be in place before the action that uses them.
class LegWizardWindow : public crvtest::GermanDialogTest {
protected:
    void SetUp() override
    {
        GermanDialogTest::SetUp();
        crvtest::script().clear();
        legWizardHooks() = {};
        tripHeader = DocumentHeader{};
        // The tests start with no trip to write into; the one that needs a trip fills the header
        // and its waypoints itself.
        tripHeader.count = -1;
        wizTimetable();
    }
    void TearDown() override
    {
        // The window goes first, while the hooks it may call still exist. The hooks are then
        // cleared because their lambdas can refer to local variables of the finished test body,
        // and the next test must not reach those.
        wizard.reset();
        legWizardHooks() = {};
        GermanDialogTest::TearDown();
    }
    frmFP& open()
    {
        // The window reads the global timetable while it loads, so that has to be set up before.
        // The new window is built before the assignment destroys an old one; tests that reopen it
        // call reset() first to keep the two from overlapping.
        wizard = std::make_unique<frmFP>();
        wizard->show();
        wizard->activateWindow();
        // Keyboard focus needs an active window, and the tests that follow the focus depend on it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
        return *wizard;
    }
    // A fresh window whose first question gets `answer` (none: closed).
    frmFP& openAnswering(std::optional<int> answer)
    {
        // The old window goes before the script is cleared, so whatever it did is not counted
        // among the calls of the new one. Tests can then expect exact numbers of message boxes.
        wizard.reset();
        crvtest::script().clear();
        // Without a value nothing is queued, and a question then counts as closed without a
        // choice. Tests that expect no question pass none as well and check that the list of calls
        // is empty.
        if (answer)
            crvtest::script().push(*answer);
        return open();
    }
    // Null when no widget has the focus, so callers check it before they use it.
    QWidget* focused() const { return QApplication::focusWidget(); }
    void focusOn(QWidget* w)
    {
        // Moving the focus runs the exit check of the field left behind. The events are processed
        // at once so that its effects can be seen when this returns.
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    void typeInto(QLineEdit* e, const QString& text)
    {
        focusOn(e);
        // The selection makes the first key replace the old text. With an empty text no key is
        // sent and the old text stays, so tests that want an emptied field also call clear().
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Leaves a field for a button of the window as a click does.
    void leave(QLineEdit*)
    {
        // Gives the focus to the button without pressing it. The exit check of the field runs, but
        // the panel does not open or close. The check may send the focus back, so callers look at
        // focused() afterwards.
        focusOn(wizard->cmdErw);
        QApplication::processEvents();
    }
    // Looks a field up by its object name, such as "txtA(0)", index included. The result is null
    // for an unknown name.
    QLineEdit* field(const QString& name) const { return wizard->findChild<QLineEdit*>(name); }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the window.
    timetabletest::ProgramFolder folder;   // the numbered text settings
    std::unique_ptr<frmFP> wizard;
};

}  // namespace

// The caption names the trip the timetable was made from; a timetable of
// no trip says so instead of ending at "Fahrplan aus ".
TEST_F(LegWizardWindow, TheCaptionOfATimetableOfNoTripSaysUnknown)
{
    // Cleared before open(), because the caption is already complete when the window is shown.
    timetableHeader.linkedPath.clear();
    EXPECT_EQ(open().windowTitle(), resText(2190) + resText(1374));
}

TEST_F(LegWizardWindow, LoadShowsTheLegAndItsPorts)
{
    frmFP& w = open();
    EXPECT_EQ(w.windowTitle(), resText(2190) + QStringLiteral("nordsee.dat"));
    EXPECT_EQ(w.width(), 596);
    // The design's height, and below its hint box as much more as the box
    // needs to show the longest hint whole.
    EXPECT_GE(w.height(), 440);
    // The extra height may not exceed what the hint label has grown beyond 28. A label 42 high,
    // for example, allows a window of at most 454.
    EXPECT_LE(w.height(), 440 + w.lblH->height() - 28);
    EXPECT_EQ(w.lblD[0]->text(), QStringLiteral("1  Hamburg"));
    EXPECT_EQ(w.lblD[5]->text(), QStringLiteral("2  Rotterdam"));
    EXPECT_TRUE(w.lblD[2]->text().isEmpty());   // no arrival before the first leg
    const QStringList dep = {w.txtA[0]->text(), w.txtA[1]->text(), w.txtA[2]->text(), w.txtA[3]->text(),
                             w.txtA[4]->text(), w.txtA[5]->text(), w.txtA[6]->text()};
    // Date and time parts are padded to two digits but the waits are not. The stored wait of 2.5
    // hours is split into 2 and 30.
    EXPECT_EQ(dep, (QStringList{"01", "03", "10", "00", "2024", "2", "30"}));
    EXPECT_EQ(w.txtD[0]->text(), QStringLiteral("300"));
    EXPECT_EQ(w.txtD[1]->text(), QStringLiteral("12"));
    EXPECT_TRUE(w.chkSpeed->isChecked());
    EXPECT_TRUE(w.optB[0]->isChecked());
    EXPECT_FALSE(w.txtE[0]->isEnabled());   // by speed the arrival is computed
    // The wait at the destination stays open in both modes, since it is an entry even when the
    // arrival's date and time are results.
    EXPECT_TRUE(w.txtE[5]->isEnabled());
    EXPECT_TRUE(w.cmdB->isEnabled());
    EXPECT_FALSE(w.cmdW->isEnabled());
    EXPECT_FALSE(w.cmdZ->isEnabled());
    EXPECT_EQ(w.cmdF->text(), resText(1307));
    // The counter is split over two labels, the current leg with its slash and the number of legs.
    // The test joins them to compare the whole.
    EXPECT_EQ(w.lblP[0]->text() + w.lblP[1]->text(), QStringLiteral(" 1/3"));
    EXPECT_TRUE(w.lblE[1]->text().isEmpty());
    EXPECT_TRUE(w.chkSpeedUeber->isChecked());
    EXPECT_FALSE(w.chkSpeedRev->isEnabled());
    EXPECT_EQ(timetableLegs[1].arrYear, 2024);
}

TEST_F(LegWizardWindow, ArrowKeysFollowTheTables)
{
    // What is expected of the text cursor in the field reached; Any leaves it unchecked.
    enum class Caret { Any, AllSelected, AtStart, AtEnd };
    struct Case {
        const char* from;
        // The mode changes the route, because the arrival's date fields are off by speed and the
        // speed field is off by arrival. Down from txtA(5) therefore ends in txtD(0) by speed but
        // in txtE(0) by arrival.
        bool byArrival;
        Qt::Key key;
        const char* to;
        Caret caret;
    };
    const Case cases[] = {
        {"txtA(0)", false, Qt::Key_Up, "txtZ(1)", Caret::Any},
        {"txtA(1)", false, Qt::Key_Up, "txtA(1)", Caret::Any},          // stays
        {"txtA(2)", false, Qt::Key_Down, "txtA(4)", Caret::Any},
        {"txtA(5)", false, Qt::Key_Down, "txtD(0)", Caret::Any},
        {"txtA(5)", true, Qt::Key_Down, "txtE(0)", Caret::Any},
        {"txtA(6)", true, Qt::Key_Right, "txtE(0)", Caret::Any},
        {"txtE(5)", false, Qt::Key_Up, "txtA(6)", Caret::Any},
        {"txtE(5)", true, Qt::Key_Up, "txtE(4)", Caret::Any},
        {"txtE(6)", true, Qt::Key_Down, "txtD(0)", Caret::Any},
        {"txtE(1)", true, Qt::Key_Up, "txtE(1)", Caret::Any},
        {"txtA(3)", false, Qt::Key_Left, "txtA(2)", Caret::AllSelected},
        {"txtA(0)", false, Qt::Key_Left, "txtZ(1)", Caret::Any},
        {"txtE(0)", true, Qt::Key_Left, "txtA(6)", Caret::Any},
        {"txtA(1)", false, Qt::Key_Right, "txtA(2)", Caret::AtStart},
        {"txtE(1)", true, Qt::Key_Right, "txtE(2)", Caret::AllSelected},
        {"txtA(3)", false, Qt::Key_Backspace, "txtA(2)", Caret::AtEnd},
        {"txtA(0)", false, Qt::Key_Backspace, "txtA(0)", Caret::Any},    // deletes as usual
        {"txtD(0)", false, Qt::Key_Up, "txtA(5)", Caret::Any},
        {"txtD(0)", true, Qt::Key_Up, "txtE(5)", Caret::Any},
        {"txtD(0)", false, Qt::Key_Down, "txtD(1)", Caret::Any},
        {"txtD(0)", true, Qt::Key_Down, "cmdB", Caret::Any},            // the speed is off by arrival
        {"txtD(1)", false, Qt::Key_Down, "cmdB", Caret::Any},
        {"txtZ(0)", false, Qt::Key_Up, "txtZ(0)", Caret::Any},
        {"txtZ(0)", false, Qt::Key_Return, "txtZ(1)", Caret::Any},
        {"txtZ(1)", false, Qt::Key_Down, "txtA(0)", Caret::Any},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        // Every row gets its own timetable and window, as leaving a field may store its text and
        // would otherwise change the start of the next row.
        wizTimetable();
        timetableLegs[1].arrivalMode = c.byArrival ? -1 : 0;
        wizSetArrival(timetableLegs[1], 2024, 3, 2, 12, 0);
        open();
        QLineEdit* from = field(QString::fromLatin1(c.from));
        ASSERT_TRUE(from);
        focusOn(from);
        ASSERT_EQ(focused(), from);
        // The caret starts at the edge the key would cross: behind the text for Right, in front of
        // it for Left and Backspace. From the middle of the text these keys have work to do inside
        // the field.
        if (c.key == Qt::Key_Right)
            from->end(false);
        else
            from->setCursorPosition(0);
        QTest::keyClick(from, c.key);
        QApplication::processEvents();
        ASSERT_TRUE(focused());
        EXPECT_EQ(focused()->objectName(), QString::fromLatin1(c.to));
        // Null when the focus reached a button. The rows that end on cmdB use Caret::Any and never
        // touch the pointer; a new row with a button and another caret value would dereference
        // null.
        auto* to = qobject_cast<QLineEdit*>(focused());
        switch (c.caret) {
        case Caret::Any: break;
        case Caret::AllSelected: EXPECT_EQ(to->selectedText(), to->text()); break;
        case Caret::AtStart:
            EXPECT_FALSE(to->hasSelectedText());
            EXPECT_EQ(to->cursorPosition(), 0);
            break;
        case Caret::AtEnd:
            EXPECT_FALSE(to->hasSelectedText());
            EXPECT_EQ(to->cursorPosition(), to->text().size());
            break;
        }
        if (std::string(c.from) == "txtA(0)" && c.key == Qt::Key_Backspace) {
            EXPECT_EQ(from->text(), QStringLiteral("01"));   // nothing before the caret
        }
        wizard.reset();
    }
}

TEST_F(LegWizardWindow, FieldsTakeOnlyWhatFitsTypedOrPasted)
{
    struct Case {
        const char* field;
        bool paste;
        const char* input;
        const char* expected;
    };
    // Typed input is judged key by key, so "1a2" loses only its letter. With "20245" the first
    // four digits fill the year and the fifth, typed behind them, starts again with 5.
    const Case cases[] = {
        {"txtA(0)", false, "1a2", "12"},
        {"txtA(4)", false, "20245", "5"},          // a full field starts again
        {"txtA(5)", false, "123", "12"},           // the wait hours never overwrite
        {"txtD(0)", false, "12.5", "12,5"},        // either separator becomes the locale's
        {"txtD(1)", false, "1,2,3", "1,23"},       // one separator
        {"txtD(1)", false, "-4", "4"},             // no sign
        {"txtZ(0)", false, "-5.5", "-5,5"},
        {"txtZ(1)", false, "5-", "5-"},            // a minus anywhere, once
        {"txtZ(1)", false, "--5", "-5"},
        {"txtA(1)", true, "3x", ""},               // a paste that does not fit is refused whole
        {"txtA(1)", true, "07", "07"},
        {"txtD(0)", true, "1.5", "1,5"},
        {"txtZ(0)", true, "abc", ""},
    };
    frmFP& w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.input);
        QLineEdit* e = field(QString::fromLatin1(c.field));
        ASSERT_TRUE(e);
        focusOn(e);
        e->clear();
        if (c.paste) {
            // The clipboard text arrives in one piece and is taken or refused as a whole: "3x"
            // leaves the field empty, where typing it would keep the 3.
            QApplication::clipboard()->setText(QString::fromLatin1(c.input));
            e->paste();
        } else {
            QTest::keyClicks(e, QString::fromLatin1(c.input));
        }
        EXPECT_EQ(e->text(), QString::fromLatin1(c.expected));
        // The next round's focusOn() leaves this field and runs its exit check. Results such as
        // "5-" or an empty text would let that check interfere with the next row.
        e->setText(QStringLiteral("1"));   // something readable for the exit check
    }
    (void)w;
}

TEST_F(LegWizardWindow, DigitsOverwriteAFullDateField)
{
    struct Case {
        int caret;
        bool selectAll;
        const char* expected;
    };
    // With the caret between the digits of 12, the 7 takes the place of the 2. Behind the last
    // digit, or with everything selected, the old text goes and only 7 remains.
    const Case cases[] = {{1, false, "17"}, {2, false, "7"}, {0, true, "7"}};
    frmFP& w = open();
    for (const Case& c : cases) {
        focusOn(w.txtA[0]);
        w.txtA[0]->setText(QStringLiteral("12"));
        if (c.selectAll)
            w.txtA[0]->selectAll();
        else
            w.txtA[0]->setCursorPosition(c.caret);
        QTest::keyClick(w.txtA[0], Qt::Key_7);
        EXPECT_EQ(w.txtA[0]->text(), QString::fromLatin1(c.expected)) << c.caret;
    }
}

// Escape in any entry field goes on to the window, which asks as Abbrechen
// does; kept open by the question's Abbrechen, the window is still there
// with the timetable not cancelled.
TEST_F(LegWizardWindow, EscapeInAFieldAsksAsAbbrechen)
{
    // A negative fraction in the second shift field, so that this field too starts from a value
    // with sign and separator.
    timetableLegs[2].timeShift = -3.5f;
    const auto field = [](frmFP& w, int i) {
        // The fields are picked by index from the window passed in, because each round opens a new
        // one and pointers into the previous window would dangle.
        const std::array<QLineEdit*, 6> fields = {w.txtA[2], w.txtA[6], w.txtA[5], w.txtD[0], w.txtD[1], w.txtZ[1]};
        return fields[size_t(i)];
    };
    const int count = timetableHeader.count;
    for (int i = 0; i < 6; ++i) {
        // Answer 1 keeps the window open; the tests of cancelling show that 0 closes it.
        frmFP& w = openAnswering(1);
        QLineEdit* e = field(w, i);
        SCOPED_TRACE(e->objectName().toStdString());
        typeInto(e, QStringLiteral("9"));
        QTest::keyClick(e, Qt::Key_Escape);
        // Exactly one box: the 9 typed before must not bring up a check of its own next to the
        // question about cancelling.
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        EXPECT_EQ(crvtest::script().calls()[0].prompt, resText(2199));
        EXPECT_TRUE(w.isVisible());
        // A cancelled timetable would have the count -1, so an unchanged count shows that nothing
        // was given up.
        EXPECT_EQ(timetableHeader.count, count);
    }
    wizard.reset();
}

TEST_F(LegWizardWindow, LeavingADateFieldStoresIt)
{
    frmFP& w = open();
    struct Case {
        QLineEdit* e;
        const char* typed;
        const char* shown;
    };
    timetableLegs[1].arrWait = 1.0f + 20.0f / 60;
    // The wait was changed behind the window's back, so the fields are filled again before any of
    // them is edited. Otherwise they would still show the old wait.
    w.showLeg();
    // The rows hold pointers to fields of this one window, so it must stay open through the loop.
    // The edits add up in the same leg record, which is checked once at the end.
    const Case cases[] = {{w.txtA[0], "5", "05"},   {w.txtA[4], "207", "207"}, {w.txtA[1], "", "03"},
                          {w.txtE[5], "3", "3"},    {w.txtA[6], "75", "15"}};
    for (const Case& c : cases) {
        typeInto(c.e, QString::fromLatin1(c.typed));
        // For the empty row typeInto() has only selected the old text. Once cleared, the field
        // gets its stored month back, shown as 03.
        if (!*c.typed)
            c.e->clear();
        leave(c.e);
        EXPECT_EQ(c.e->text(), QString::fromLatin1(c.shown)) << c.e->objectName().toStdString();
    }
    const ScheduleLeg& l = timetableLegs[1];
    EXPECT_EQ(l.depDay, 5);
    EXPECT_EQ(l.depYear, 207);
    EXPECT_EQ(l.depMonth, 3);
    EXPECT_NEAR(l.arrWait, 3 + 20.0 / 60, 1e-5);
    EXPECT_NEAR(l.depWait, 3.25, 1e-5);   // 2 h 30 with 75 minutes typed: 3 h 15
    // Storing an edit does not compute anything. The leg stays open, and Berechnen is available
    // because the entries are still complete.
    EXPECT_FALSE(w.legComputed());
    EXPECT_TRUE(w.cmdB->isEnabled());
}

TEST_F(LegWizardWindow, RefusedValuesAskRetryOrCancel)
{
    struct Case {
        const char* field;
        const char* typed;
        int answer;        // MsgBoxResult
        const char* shownAfter;
        bool focusBack;
    };
    // Retry keeps the typed text and brings the focus back to the field. Cancel shows the stored
    // value again and lets the focus go on.
    const Case cases[] = {
        {"txtD(0)", "0", int(MsgBoxResult::Retry), "0", true},
        {"txtD(0)", "0", int(MsgBoxResult::Cancel), "300", false},
        {"txtD(1)", "0", int(MsgBoxResult::Cancel), "12", false},
        {"txtZ(0)", "14,25", int(MsgBoxResult::Retry), "14,25", true},
        {"txtZ(1)", "-13,5", int(MsgBoxResult::Cancel), "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        wizTimetable();
        openAnswering(c.answer);
        QLineEdit* e = field(QString::fromLatin1(c.field));
        typeInto(e, QString::fromLatin1(c.typed));
        leave(e);
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        const auto& call = crvtest::script().calls()[0];
        EXPECT_EQ(call.title, resText(3800));
        EXPECT_EQ(call.style & MsgBox::ButtonsMask, MsgBox::RetryCancel);
        // rfind() with position 0 tests whether the name starts with "txtZ". The time shifts and
        // the other numbers end their prompts with different texts.
        EXPECT_TRUE(call.prompt.endsWith(resText(std::string(c.field).rfind("txtZ", 0) == 0 ? 3804 : 3805)));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.shownAfter));
        EXPECT_EQ(focused() == e, c.focusBack);
        // These records stay the same whichever button was chosen, since a refused value is never
        // stored, not even while the user retries.
        EXPECT_EQ(timetableLegs[1].timeShift, 1.f);
        EXPECT_EQ(timetableLegs[2].timeShift, 1.f);
        EXPECT_EQ(timetableLegs[2].legDist, 300.f);
        EXPECT_EQ(timetableLegs[1].meanSpeed, 12.f);
        wizard.reset();
    }
}

TEST_F(LegWizardWindow, TimeShiftsTakeTheWholeRange)
{
    struct Case {
        const char* typed;
        float stored;
    };
    // Both ends of the range, and a fraction written with either separator.
    const Case cases[] = {{"-13", -13}, {"14", 14}, {"5,75", 5.75f}, {"5.5", 5.5f}};
    for (const Case& c : cases) {
        wizTimetable();
        frmFP& w = openAnswering(std::nullopt);
        typeInto(w.txtZ[1], QString::fromLatin1(c.typed));
        leave(w.txtZ[1]);
        EXPECT_EQ(timetableLegs[2].timeShift, c.stored) << c.typed;
        EXPECT_TRUE(crvtest::script().calls().empty());
        EXPECT_TRUE(w.cmdB->isEnabled()) << c.typed;
        wizard.reset();
    }
    // A lone minus brings the stored shift back; a minus behind the digits
    // names the field in the hint.
    wizTimetable();
    frmFP& w = open();
    typeInto(w.txtZ[0], QStringLiteral("-"));
    leave(w.txtZ[0]);
    EXPECT_EQ(w.txtZ[0]->text(), QStringLiteral("1"));
    // The minus can be typed here, yet the text is no readable number. No box appears: the hint
    // names the field, the focus returns to it and the stored shift of 1 stays.
    typeInto(w.txtZ[1], QStringLiteral("5-"));
    leave(w.txtZ[1]);
    QApplication::processEvents();
    EXPECT_EQ(w.lblH->text(), resText(2208));
    EXPECT_EQ(focused(), w.txtZ[1]);
    EXPECT_EQ(timetableLegs[2].timeShift, 1.f);
}

TEST_F(LegWizardWindow, HighSpeedQuestionAnsweredEachWay)
{
    struct Case {
        std::optional<int> answer;   // none: the box was closed
        float stored;
        bool focusBack;
    };
    // Only an explicit Ja stores the speed. Nein and a closed box both keep 12 and return the
    // focus to the field.
    const Case cases[] = {{0, 40.5f, false}, {1, 12, true}, {std::nullopt, 12, true}};
    for (const Case& c : cases) {
        wizTimetable();
        frmFP& w = openAnswering(c.answer);
        typeInto(w.txtD[1], QStringLiteral("40,5"));
        leave(w.txtD[1]);
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        EXPECT_EQ(crvtest::script().calls()[0].title, resText(2184));
        EXPECT_EQ(crvtest::script().calls()[0].request.result, 1);   // Nein preselected
        EXPECT_EQ(timetableLegs[1].meanSpeed, c.stored);
        EXPECT_EQ(focused() == w.txtD[1], c.focusBack);
        // This holds for refused speeds too, so the box does not simply return to its state before
        // the typing.
        EXPECT_FALSE(w.chkSpeed->isChecked());   // the typed speed is not the trip's
        wizard.reset();
    }
    // 40 itself passes without a question.
    wizTimetable();
    frmFP& w = openAnswering(std::nullopt);
    typeInto(w.txtD[1], QStringLiteral("40"));
    leave(w.txtD[1]);
    EXPECT_TRUE(crvtest::script().calls().empty());
    EXPECT_EQ(timetableLegs[1].meanSpeed, 40.f);
}

TEST_F(LegWizardWindow, TypedDistanceRoundsAndKeepsTheRiverPart)
{
    // Leg 1 is 300 nm long, so 50 nm of river remain. The typed distance changes the whole leg and
    // the river length is kept.
    timetableLegs[2].seaDist = 250;   // 50 nm river
    frmFP& w = open();
    struct Case {
        const char* typed;
        float legDist, seaDist;
    };
    // Halves go to the even number: 1235.5 becomes 1236 and 1234.5 becomes 1234. The sea part is
    // the rest after 50 nm of river, 1186 and 1184. For 30 nm it would be negative and is held at
    // 0.
    const Case cases[] = {{"1235,5", 1236, 1186}, {"1234,5", 1234, 1184}, {"30", 30, 0}};
    for (const Case& c : cases) {
        typeInto(w.txtD[0], QString::fromLatin1(c.typed));
        leave(w.txtD[0]);
        EXPECT_EQ(timetableLegs[2].legDist, c.legDist) << c.typed;
        EXPECT_EQ(timetableLegs[2].seaDist, c.seaDist) << c.typed;
        // Puts the 50 nm of river back for the next row. After a distance below 50 that is not
        // possible and the loop ends, so such a row has to stay the last one.
        timetableLegs[2].seaDist = timetableLegs[2].legDist - 50;
        if (timetableLegs[2].seaDist < 0)
            break;
    }
}

TEST_F(LegWizardWindow, EnterComputesOnlyWhenBerechnenIsOn)
{
    frmFP& w = open();
    typeInto(w.txtA[2], QStringLiteral("12"));
    QTest::keyClick(w.txtA[2], Qt::Key_Return);
    // 300 nm at 12 kn from 12:00 LT (+1) with 2.5 h wait, arriving in LT (+1).
    const ScheduleLeg& l = timetableLegs[1];
    // Enter stores the field still being edited before it computes. The departure 12:00 at +1 is
    // 11:00 UT; 2.5 h of wait and 25 h of sailing lead to 14:30 UT the next day, 15:30 local time.
    EXPECT_EQ(l.depHour, 12);
    EXPECT_EQ(l.calculated, -1);
    EXPECT_TRUE(w.legComputed());
    EXPECT_EQ(l.arrDay, 2);
    EXPECT_EQ(l.arrHour, 15);
    EXPECT_EQ(l.arrMinute, 30);
    EXPECT_EQ(w.txtE[2]->text(), QStringLiteral("15"));
    EXPECT_EQ(w.lblE[4]->text(), QStringLiteral("25 Std.   0 min"));
    EXPECT_EQ(focused(), w.txtA[2]);
    EXPECT_TRUE(w.cmdW->isEnabled());
    EXPECT_TRUE(timetableHeader.modified);

    // A wrong hour: Berechnen is off and Enter does nothing.
    typeInto(w.txtA[2], QStringLiteral("25"));
    EXPECT_FALSE(w.cmdB->isEnabled());
    EXPECT_EQ(w.lblH->text(), resText(2216));
    QTest::keyClick(w.txtA[2], Qt::Key_Return);
    // The hour 25 reaches neither the record nor the result: the leg keeps its 12 and counts as
    // computed, although the field shows the wrong text.
    EXPECT_EQ(l.depHour, 12);
    EXPECT_TRUE(w.legComputed());
}

TEST_F(LegWizardWindow, BerechnenTakesAShiftStillBeingTyped)
{
    frmFP& w = open();
    typeInto(w.txtZ[1], QStringLiteral("5,5"));
    // click() presses the button without moving the focus, so the field's exit check does not run.
    // The shift can only reach the record if Berechnen takes the pending text itself.
    w.cmdB->click();
    EXPECT_FLOAT_EQ(timetableLegs[2].timeShift, 5.5f);
    EXPECT_TRUE(w.legComputed());
    // The field still has the focus and shows its edit colours.
    EXPECT_EQ(focused(), w.txtZ[1]);
    EXPECT_EQ(w.txtZ[1]->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(w.txtZ[1]->palette().color(QPalette::Text), QColor(Qt::black));
}

TEST_F(LegWizardWindow, SpeedQuestionAfterComputingByArrival)
{
    struct Case {
        std::optional<int> answer;
        bool calculated;
    };
    const Case cases[] = {{0, true}, {1, false}, {std::nullopt, false}};
    for (const Case& c : cases) {
        wizTimetable();
        ScheduleLeg& l = timetableLegs[1];
        l.arrivalMode = -1;
        // Without this wait the whole span from 10:00 to 15:00 is sailing time. Both ports have
        // shift 1, so 300 nm in 5 h give 60 kn.
        l.depWait = 0;
        wizSetArrival(l, 2024, 3, 1, 15, 0);   // 300 nm in 5 h: 60 kn
        frmFP& w = openAnswering(c.answer);
        w.cmdB->click();
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        EXPECT_TRUE(crvtest::script().calls()[0].prompt.startsWith(resText(2182)));
        // The computed speed stays in the record after any answer. The answer decides only whether
        // the leg counts as calculated and Weiter is available.
        EXPECT_EQ(l.meanSpeed, 60.f);
        EXPECT_EQ(l.calculated != 0, c.calculated);
        EXPECT_EQ(w.legComputed(), c.calculated);
        EXPECT_EQ(w.cmdW->isEnabled(), c.calculated);
        wizard.reset();
    }
}

TEST_F(LegWizardWindow, FailedComputationChangesNothingAndSaysWhy)
{
    // The waits fill the whole span to the wanted arrival.
    ScheduleLeg& l = timetableLegs[1];
    l.arrivalMode = -1;
    // Ten hours of wait do not fit into the five hours between departure and arrival, so no
    // sailing time is left.
    l.depWait = 10;
    wizSetArrival(l, 2024, 3, 1, 15, 0);
    const std::vector<ScheduleLeg> before = timetableLegs;
    frmFP& w = open();
    // The live check lets these entries pass, since the arrival follows the departure. The failure
    // shows only when the leg is computed.
    ASSERT_TRUE(w.cmdB->isEnabled());
    w.cmdB->click();
    EXPECT_EQ(timetableLegs, before);
    EXPECT_EQ(w.lblH->text(), resText(2237));
    EXPECT_FALSE(w.legComputed());
    EXPECT_FALSE(timetableHeader.modified);
}

TEST_F(LegWizardWindow, DepartureBeforeThePreviousArrivalIsRefusedWithAMessage)
{
    wizCalculatedTimetable();
    currentLeg = 2;
    // Arriving and leaving in the same minute is refused, so the departure has to be later than
    // the arrival before it.
    wizSetDeparture(timetableLegs[2], 2024, 3, 2, 1, 0);   // the arrival's very minute
    frmFP& w = open();
    const std::vector<ScheduleLeg> before = timetableLegs;
    w.cmdB->click();
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    const auto& call = crvtest::script().calls()[0];
    EXPECT_EQ(call.title, resText(2253));
    EXPECT_TRUE(call.prompt.contains(QStringLiteral("Rotterdam (2)")));
    EXPECT_TRUE(call.prompt.contains(QStringLiteral("02.03.2024 01:00 (LT)")));
    EXPECT_EQ(timetableLegs, before);
}

TEST_F(LegWizardWindow, TheNextLegIsComputedAtOnceFromItsPrefilledDeparture)
{
    frmFP& w = open();
    typeInto(w.txtA[2], QStringLiteral("12"));
    // A mouse click moves the focus to the button as a user's click does, so the hour is stored by
    // leaving the field and not only by the button.
    QTest::mouseClick(w.cmdB, Qt::LeftButton);
    ASSERT_TRUE(w.legComputed());
    ASSERT_EQ(timetableLegs[1].arrHour, 15);
    ASSERT_EQ(timetableLegs[1].arrMinute, 30);   // 02.03.2024 15:30 LT at Rotterdam
    QTest::mouseClick(w.cmdW, Qt::LeftButton);
    ASSERT_EQ(currentLeg, 2);
    EXPECT_EQ(w.txtA[0]->text(), QStringLiteral("02"));
    // The first whole hour after 15:30 is 16:00. This lies after the arrival, so the new leg can
    // be computed without any further entry.
    EXPECT_EQ(w.txtA[2]->text(), QStringLiteral("16"));
    EXPECT_EQ(w.txtA[3]->text(), QStringLiteral("00"));
    crvtest::script().clear();
    ASSERT_TRUE(w.cmdB->isEnabled());
    QTest::mouseClick(w.cmdB, Qt::LeftButton);
    // The text behind << is evaluated only when the check fails. In that case there is at least
    // one call and index 0 is valid.
    EXPECT_TRUE(crvtest::script().calls().empty()) << crvtest::script().calls()[0].prompt.toStdString();
    EXPECT_TRUE(w.legComputed());
    EXPECT_EQ(timetableLegs[2].calculated, -1);
}

TEST_F(LegWizardWindow, WeiterZurueckAndTheUndoCopy)
{
    wizCalculatedTimetable();
    frmFP& w = open();
    EXPECT_TRUE(w.cmdW->isEnabled());
    EXPECT_FALSE(w.cmdZ->isEnabled());
    // An edit without Berechnen is dropped when moving on, the next port's
    // typed time shift too.
    typeInto(w.txtA[0], QStringLiteral("4"));
    typeInto(w.txtZ[1], QStringLiteral("3"));
    leave(w.txtZ[1]);
    EXPECT_EQ(timetableLegs[1].depDay, 4);
    EXPECT_EQ(timetableLegs[2].timeShift, 3.f);
    w.cmdW->click();
    EXPECT_EQ(currentLeg, 2);
    // The undo copy covers two records: the departure day of leg 1 and the shift of port 2 both
    // return to their values before the edits.
    EXPECT_EQ(timetableLegs[1].depDay, 1);
    EXPECT_EQ(timetableLegs[2].timeShift, 1.f);
    EXPECT_EQ(w.lblP[0]->text(), QStringLiteral(" 2/"));
    EXPECT_EQ(w.lblD[0]->text(), QStringLiteral("2  Rotterdam"));
    EXPECT_FALSE(w.lblD[2]->text().isEmpty());   // the arrival at Rotterdam
    EXPECT_EQ(focused(), w.txtA[0]);
    EXPECT_TRUE(w.cmdZ->isEnabled());
    EXPECT_TRUE(w.cmdW->isEnabled());
    // Leg 3 has no departure yet: it takes the first whole hour after the
    // previous arrival.
    w.cmdW->click();
    EXPECT_EQ(currentLeg, 3);
    // Leg 2 arrives on 5 March at 20:00, so leg 3 is offered 21:00 on the same day, together with
    // the 15 kn of leg 2.
    EXPECT_EQ(timetableLegs[3].depDay, 5);
    EXPECT_EQ(timetableLegs[3].depHour, 21);
    EXPECT_EQ(timetableLegs[3].meanSpeed, 15.f);
    EXPECT_FALSE(w.cmdW->isEnabled());   // the last leg
    EXPECT_EQ(w.cmdF->text(), resText(1307));
    w.cmdZ->click();
    EXPECT_EQ(currentLeg, 2);
    EXPECT_EQ(timetableLegs[3].depDay, 0);   // the defaults went with the restore
    EXPECT_TRUE(w.cmdW->isEnabled());
    // A computed change survives the move.
    typeInto(w.txtA[2], QStringLiteral("9"));
    QTest::keyClick(w.txtA[2], Qt::Key_Return);
    // Computing makes the new hour the state to keep. The way back then has nothing to undo,
    // unlike the edits dropped above.
    ASSERT_TRUE(w.legComputed());
    w.cmdZ->click();
    EXPECT_EQ(timetableLegs[2].depHour, 9);
    // Changing only an LT/UT option makes the computed leg stale: the
    // restore takes the change back.
    w.cmdW->click();
    w.optA[1]->click();
    EXPECT_EQ(timetableLegs[2].depUT, -1);
    EXPECT_FALSE(w.legComputed());
    w.cmdZ->click();
    EXPECT_EQ(timetableLegs[2].depUT, 0);
}

TEST_F(LegWizardWindow, PageKeysAtTheEnds)
{
    wizCalculatedTimetable();
    // All three legs count as calculated, otherwise PageDown would stop at the first open leg.
    timetableLegs[3].calculated = -1;
    wizSetDeparture(timetableLegs[3], 2024, 3, 6, 8, 0);
    wizSetArrival(timetableLegs[3], 2024, 3, 8, 8, 0);
    frmFP& w = open();
    struct Step {
        Qt::Key key;
        int legAfter;
    };
    // The first and the fourth step have no leg to go to and leave the current one in place.
    const Step steps[] = {{Qt::Key_PageUp, 1}, {Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 3},
                          {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2},  {Qt::Key_PageUp, 1}};
    for (const Step& s : steps) {
        // Changing the leg moves the focus, so each key goes to the widget that has it at that
        // moment, or to the window if there is none.
        QTest::keyClick(focused() ? focused() : &w, s.key);
        EXPECT_EQ(currentLeg, s.legAfter);
    }
    // With every leg calculated the finish button carries another caption than with open legs.
    EXPECT_EQ(w.cmdF->text(), resText(1325));
}

TEST_F(LegWizardWindow, BlinkTicks)
{
    // One leg: the counter blinks from the first tick until it is clicked.
    timetableHeader.count = 2;
    // The placeholder and two ports, which is the smallest timetable with a leg. Its only leg is
    // also the last one, so the counter is armed at once.
    timetableLegs.resize(3);
    frmFP& w = open();
    EXPECT_EQ(w.lblP[0]->text() + w.lblP[1]->text(), QStringLiteral(" 1/1"));
    const bool hintBold = w.Frame1->font().bold();
    // The ticks are called directly, so the phases can be checked one by one without waiting for a
    // timer.
    w.blinkTick();
    EXPECT_TRUE(w.counterHighlighted());
    EXPECT_TRUE(w.Frame1->font().bold());   // no hint: steadily bold
    w.blinkTick();
    EXPECT_FALSE(w.counterHighlighted());
    w.blinkTick();
    EXPECT_TRUE(w.counterHighlighted());
    QTest::mouseClick(w.lblP[1], Qt::LeftButton);
    // The click disarms the counter for good while this leg is shown: the two ticks after it no
    // longer light it up.
    EXPECT_FALSE(w.counterArmed());
    w.blinkTick();
    w.blinkTick();
    EXPECT_FALSE(w.counterHighlighted());
    // A hint makes the hint frame's caption blink.
    typeInto(w.txtA[2], QStringLiteral("30"));
    ASSERT_FALSE(w.lblH->text().isEmpty());
    // The phase at this point depends on the ticks before, so only the change is compared: one
    // tick flips the bold font and the next flips it back.
    const bool before = w.Frame1->font().bold();
    w.blinkTick();
    EXPECT_NE(w.Frame1->font().bold(), before);
    w.blinkTick();
    EXPECT_EQ(w.Frame1->font().bold(), before);
    (void)hintBold;
}

TEST_F(LegWizardWindow, CounterArmsAgainAfterLeavingTheLastLeg)
{
    wizCalculatedTimetable();
    ScheduleLeg& last = timetableLegs[3];
    wizSetDeparture(last, 2024, 3, 6, 8, 0);
    wizSetArrival(last, 2024, 3, 8, 8, 0);
    last.calculated = -1;
    currentLeg = 3;
    frmFP& w = open();
    // Acknowledges the counter on the last leg, so the following two ticks leave it dark.
    QTest::mouseClick(w.lblP[0], Qt::LeftButton);
    w.blinkTick();
    w.blinkTick();
    EXPECT_FALSE(w.counterHighlighted());
    w.cmdZ->click();
    w.blinkTick();
    // Away from the last leg the counter is armed again but not highlighted. It lights up only
    // after the return to leg 3.
    EXPECT_TRUE(w.counterArmed());
    EXPECT_FALSE(w.counterHighlighted());
    w.cmdW->click();
    w.blinkTick();
    EXPECT_TRUE(w.counterHighlighted());
}

TEST_F(LegWizardWindow, CalendarSetsTheDateOrNothing)
{
    struct Case {
        int button;
        QDate chosen;
        int16_t day, month, year;
    };
    // The invalid date in the last row stands for a calendar closed without a choice; the stored 1
    // March 2024 has to survive it.
    const Case cases[] = {{0, QDate(2024, 2, 29), 29, 2, 2024}, {1, QDate(2025, 12, 31), 31, 12, 2025},
                          {0, QDate(), 1, 3, 2024}};
    for (const Case& c : cases) {
        wizTimetable();
        timetableLegs[1].arrivalMode = -1;
        wizSetArrival(timetableLegs[1], 0, 0, 0, 0, 0);
        QDate asked;
        // The hook replaces the calendar dialog and notes the date it was opened with. It refers
        // to variables of this round and is set anew in the next.
        legWizardHooks().pickDate = [&](const QDate& start, QWidget*) {
            asked = start;
            return c.chosen;
        };
        frmFP& w = open();
        timetableLegs[1].arrivalMode = 0;
        w.optB[0]->click();
        // 10:00 plus 2.5 h of wait and 25 h of sailing end on 2 March at 13:30, which gives the
        // arrival calendar the start date expected below.
        w.cmdB->click();   // computed: a date from the calendar makes it stale
        ASSERT_TRUE(w.legComputed());
        w.optB[1]->click();
        w.cmdKal[size_t(c.button)]->click();
        // The row without a date ends uncomputed as well, after the change from by speed to by
        // arrival.
        EXPECT_EQ(w.legComputed(), false);
        const ScheduleLeg& l = timetableLegs[1];
        if (c.button == 0) {
            EXPECT_EQ(asked, QDate(2024, 3, 1));
            if (c.chosen.isNull()) {
                EXPECT_EQ(timetableLegs[1].depDay, 1);
            }
            EXPECT_EQ(l.depDay, c.day);
            EXPECT_EQ(l.depMonth, c.month);
            EXPECT_EQ(l.depYear, c.year);
        } else {
            EXPECT_EQ(asked, QDate(2024, 3, 2));   // the computed arrival
            EXPECT_EQ(l.arrDay, c.day);
            EXPECT_EQ(w.txtE[0]->text(), QStringLiteral("31"));
        }
        wizard.reset();
    }
}

TEST_F(LegWizardWindow, TimeShiftFromThePlaceDatabase)
{
    dbPlaces.assign(4, PlaceRecord{});
    dbPlaces[1].city = QStringLiteral("Lisboa");
    dbPlaces[1].timeShift = 0;
    // This record is found for Rotterdam in spite of its blanks and small letter. It comes before
    // the exact spelling with shift 5, so the first match wins and +2 is offered.
    dbPlaces[2].city = QStringLiteral(" rotterdam ");
    dbPlaces[2].timeShift = 2;
    dbPlaces[3].city = QStringLiteral("Rotterdam");
    dbPlaces[3].timeShift = 5;
    dbPlaceCount = 3;
    struct Case {
        int button;
        std::optional<int> answer;
        float hamburg, rotterdam;
        const char* text;
    };
    // Only Ja takes the shift over. Hamburg is not in the table, so its button gives a message and
    // changes nothing.
    const Case cases[] = {{1, 0, 1, 2, "+2"}, {1, 1, 1, 1, "+2"}, {1, std::nullopt, 1, 1, "+2"},
                          {0, std::nullopt, 1, 1, "Hamburg"}};
    for (const Case& c : cases) {
        wizTimetable();
        frmFP& w = openAnswering(c.answer);
        w.cmdB->click();   // a time shift taken over makes the computed leg stale
        ASSERT_TRUE(w.legComputed());
        w.cmdTS[size_t(c.button)]->click();
        // An empty optional is unequal to 0, so the expected value is false only for Ja. In every
        // other row the leg stays computed.
        EXPECT_EQ(w.legComputed(), c.answer != 0);
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        const auto& call = crvtest::script().calls()[0];
        EXPECT_EQ(call.title, resText(2124));
        EXPECT_TRUE(call.prompt.contains(QString::fromLatin1(c.text)));
        EXPECT_EQ(timetableLegs[1].timeShift, c.hamburg);
        EXPECT_EQ(timetableLegs[2].timeShift, c.rotterdam);
        if (c.button == 0) {
            EXPECT_TRUE(call.prompt.endsWith(resText(2236)));
        }
        if (c.answer == 0) {
            EXPECT_EQ(w.txtZ[1]->text(), QStringLiteral("2"));
        }
        wizard.reset();
    }
    // The place table is global, and later tests must not find these ports in it.
    dbPlaces.clear();
    dbPlaceCount = 0;
}

TEST_F(LegWizardWindow, ShipDialogCancelChangesNothing)
{
    timetableLegs[2].seaDist = 200;
    // With river parts set, the window opens with its panel already extended.
    timetableLegs[1].riverParts = -1;
    timetableLegs[1].displacement = 5000;
    timetableLegs[1].seaFuel = 7;
    // The refused round comes first, so the accepted one still starts from untouched legs.
    for (bool ok : {false, true}) {
        std::vector<ScheduleLeg> before = timetableLegs;
        // The hook writes into its record in both rounds. If it returns false the timetable must
        // still equal the copy, which shows that the dialog works on a record of its own.
        legWizardHooks().changeConsumption = [ok](ScheduleLeg& work, int leg, float seaDist, QWidget*) {
            EXPECT_EQ(leg, 1);
            EXPECT_EQ(seaDist, 200.f);
            work.displacement = 9000;   // what the dialog's corrections and OK write
            work.seaSpeed = 14;
            work.seaFuelPerNm = 0.05f;
            return ok;
        };
        frmFP& w = open();
        EXPECT_TRUE(w.extended());
        EXPECT_TRUE(w.chkRev->isChecked());
        ASSERT_TRUE(w.cmdChangeConsumption->isEnabled());
        w.cmdChangeConsumption->click();
        if (!ok) {
            EXPECT_EQ(timetableLegs, before);
        } else {
            EXPECT_EQ(timetableLegs[1].displacement, 9000.f);
            // The leg's sea fuel is worked out from the fuel per mile: 0.05 times 200 nm gives 10.
            EXPECT_FLOAT_EQ(timetableLegs[1].seaFuel, 10.f);
            EXPECT_EQ(w.txtSng[3]->text(), QStringLiteral("14"));
            EXPECT_FALSE(w.legComputed());
        }
        wizard.reset();
    }
}

TEST_F(LegWizardWindow, PanelEntriesRecomputeTheSeaPart)
{
    timetableLegs[2].seaDist = 80;
    timetableLegs[2].legDist = 100;
    timetableLegs[1].riverSpeed = 8;
    timetableLegs[1].riverParts = -1;
    timetableLegs[1].seaSpeed = 10;
    frmFP& w = open();
    ASSERT_TRUE(w.txtSng[4]->isEnabled());
    EXPECT_FALSE(w.txtD[0]->isEnabled());
    EXPECT_FALSE(w.txtSng[6]->isEnabled());   // fuel pre-calculation off
    // 100 nm in 100 / 12 h: 20 nm river at 8 kn leave 80 nm for 5.8333 h.
    typeInto(w.txtSng[4], QStringLiteral("12"));
    leave(w.txtSng[4]);
    // The result is about 13.71 kn, faster than the mean of 12, because the sea part has to make
    // up for the slow river.
    EXPECT_NEAR(timetableLegs[1].seaSpeed, 80 / (100.0 / 12 - 2.5), 1e-4);
    EXPECT_EQ(w.txtSng[4]->text(), QStringLiteral("12"));
    // Emptied: the value it had on entry comes back, nothing recomputed.
    typeInto(w.txtSng[4], QString());
    w.txtSng[4]->clear();
    leave(w.txtSng[4]);
    EXPECT_EQ(w.txtSng[4]->text(), QStringLiteral("12"));
    // A sea speed of 0 is refused; a whole-leg speed that leaves no time too.
    for (const char* typed : {"0", "40"}) {
        crvtest::script().clear();
        crvtest::script().push(int(MsgBoxResult::Cancel));
        // The 0 goes to the sea speed, the 40 to the whole-leg speed. At 40 kn the 100 nm take 2.5
        // h, all of which the river needs, so nothing remains for the sea part.
        QLineEdit* e = std::string(typed) == "0" ? w.txtSng[3] : w.txtSng[4];
        const float seaSpeed = timetableLegs[1].seaSpeed;
        typeInto(e, QString::fromLatin1(typed));
        leave(e);
        EXPECT_EQ(crvtest::script().calls().size(), 1u) << typed;
        EXPECT_EQ(timetableLegs[1].seaSpeed, seaSpeed);
    }
    // Closing the panel clears the river switch and gives the plain block back.
    w.cmdErw->click();
    EXPECT_FALSE(w.extended());
    EXPECT_FALSE(w.chkRev->isChecked());
    EXPECT_TRUE(w.txtD[0]->isEnabled());
    EXPECT_EQ(w.width(), 596);
}

TEST_F(LegWizardWindow, OptionsAndTripSpeedBoxes)
{
    frmFP& w = open();
    w.chkOpt[0]->click();
    EXPECT_EQ(timetableLegs[1].option, QStringLiteral("ca."));
    w.chkOpt[1]->click();
    EXPECT_FALSE(w.chkOpt[0]->isChecked());
    // The two options exclude each other. The record holds them as text padded to three
    // characters, so none is three blanks and not an empty string.
    EXPECT_EQ(timetableLegs[1].option, QStringLiteral("R  "));
    w.chkOpt[1]->click();
    EXPECT_EQ(timetableLegs[1].option, QStringLiteral("   "));
    w.chkOpt[0]->click();
    // Typing another speed clears the trip-speed box; checking it brings the
    // trip's speed back.
    typeInto(w.txtD[1], QStringLiteral("13"));
    // Cleared while the user is still typing, before the field is left.
    EXPECT_FALSE(w.chkSpeed->isChecked());
    leave(w.txtD[1]);
    w.chkSpeed->click();
    EXPECT_EQ(w.txtD[1]->text(), QStringLiteral("12"));
    EXPECT_EQ(timetableLegs[1].meanSpeed, 12.f);
    w.chkSpeedUeber->click();
    EXPECT_FALSE(w.chkSpeedRev->isEnabled());
    w.chkSpeedUeber->click();
    EXPECT_TRUE(w.chkSpeedRev->isEnabled());
    // The option stays when moving on without computing.
    wizCalculatedTimetable();
    wizard.reset();
    frmFP& again = open();
    again.chkOpt[1]->click();
    again.cmdW->click();
    // The option is kept although moving on drops other uncomputed edits, as the undo copy does
    // not take it back.
    EXPECT_EQ(timetableLegs[1].option, QStringLiteral("R  "));
}

TEST_F(LegWizardWindow, FinishAnsweredEachWay)
{
    struct Case {
        bool takeSpeeds;
        std::optional<int> answer;   // the question about uncalculated legs
        bool closes;
        bool asked;
    };
    // The question comes only when the speeds are to go to the trip. Answer 1 finishes, while 2 or
    // a closed box returns to the window.
    const Case cases[] = {{false, std::nullopt, true, false}, {true, 1, true, true}, {true, 2, false, true},
                          {true, std::nullopt, false, true}};
    for (const Case& c : cases) {
        wizCalculatedTimetable();
        frmFP& w = openAnswering(c.answer);
        typeInto(w.txtA[0], QStringLiteral("4"));
        leave(w.txtA[0]);
        if (!c.takeSpeeds)
            w.chkSpeedUeber->click();
        w.cmdF->click();
        EXPECT_EQ(crvtest::script().calls().size(), c.asked ? 1u : 0u);
        EXPECT_EQ(w.isVisible(), !c.closes);
        // Finishing drops the uncomputed day and restores 1. As long as the window stays open, the
        // typed 4 is kept.
        EXPECT_EQ(timetableLegs[1].depDay, c.closes ? 1 : 4);   // the uncomputed edit is dropped
        EXPECT_EQ(timetableHeader.count, 4);
        wizard.reset();
    }
}

TEST_F(LegWizardWindow, FinishWithoutATripSaysSo)
{
    wizCalculatedTimetable();
    for (int i = 1; i <= 3; ++i)
        timetableLegs[size_t(i)].calculated = -1;
    wizSetDeparture(timetableLegs[3], 2024, 3, 6, 8, 0);
    wizSetArrival(timetableLegs[3], 2024, 3, 8, 8, 0);
    tripHeader.count = 0;
    frmFP& w = open();
    EXPECT_EQ(w.cmdF->text(), resText(1325));
    w.cmdF->click();
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_EQ(crvtest::script().calls()[0].prompt, resText(2196));
    // The message is for information only and the wizard closes after it. The trip is not marked
    // as modified.
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(tripHeader.modified);
}

TEST_F(LegWizardWindow, CancelAskedByButtonEscapeAndCloseBox)
{
    enum class Way { Button, Escape, CloseBox };
    struct Case {
        Way way;
        std::optional<int> answer;
        bool cancelled;
    };
    const Case cases[] = {{Way::Button, 0, true},          {Way::Button, 1, false}, {Way::CloseBox, 0, true},
                          {Way::CloseBox, std::nullopt, false}, {Way::Escape, 0, true}};
    for (const Case& c : cases) {
        wizTimetable();
        frmFP& w = openAnswering(c.answer);
        switch (c.way) {
        case Way::Button: w.cmdA->click(); break;
        case Way::Escape:
            focusOn(w.cmdB);
            QTest::keyClick(w.cmdB, Qt::Key_Escape);
            break;
        case Way::CloseBox: w.close(); break;
        }
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        EXPECT_EQ(crvtest::script().calls()[0].prompt, resText(2199));
        // Cancelling sets the count to -1, which gives up the whole timetable and not just the
        // edits of the current leg.
        EXPECT_EQ(timetableHeader.count, c.cancelled ? -1 : 4);
        EXPECT_EQ(w.isVisible(), !c.cancelled);
        wizard.reset();
    }
}

TEST_F(LegWizardWindow, ATimetableWithoutALegShowsNothing)
{
    timetableHeader.count = 1;
    const std::vector<ScheduleLeg> before = timetableLegs;
    // Uses the entry point of the program instead of the fixture's open(). One port makes no leg,
    // so it has to return without a message and without changing a record.
    runLegWizard(nullptr);
    EXPECT_EQ(timetableLegs, before);
    EXPECT_EQ(timetableHeader.count, 1);
    EXPECT_TRUE(crvtest::script().calls().empty());
}

TEST_F(LegWizardWindow, DateLineLegShowsItsHint)
{
    timetableLegs = {ScheduleLeg{}, wizPort(1, "Tokyo", 9, 0), wizPort(2, "Honolulu", -10, 3350)};
    timetableHeader.count = 2;
    ScheduleLeg& l = timetableLegs[1];
    // 08:00 at +9 is 23:00 UT on 9 June. 167.5 h later it is 22:30 UT on 16 June, and at -10 the
    // clock shows 12:30 on the same day.
    wizSetDeparture(l, 2024, 6, 10, 8, 0);
    l.meanSpeed = 20;
    l.dateLineDist = 1500;
    frmFP& w = open();
    EXPECT_TRUE(w.lblIDL->isVisible());
    EXPECT_TRUE(w.lblIDL->text().contains(resText(2261)));
    w.cmdB->click();
    // 3350 nm at 20 kn: 167.5 h after 23:00 UT, arriving at 12:30 (-10) with
    // no day correction.
    EXPECT_EQ(l.arrDay, 16);
    EXPECT_EQ(l.arrHour, 12);
    EXPECT_EQ(l.arrMinute, 30);
    // Once the leg is computed the hint starts with another text than before.
    EXPECT_TRUE(w.lblIDL->text().startsWith(resText(2265)));
}

TEST_F(LegWizardWindow, EveryCaptionIsWholeInBothLanguagesAndWidths)
{
    for (int lang : {0, 3000}) {
        SCOPED_TRACE(lang);
        crvtest::useShotLanguage(lang);
        wizCalculatedTimetable();
        currentLeg = 2;
        timetableLegs[2].dateLineDist = 350;   // the date-line hint shown
        frmFP& w = open();
        QApplication::processEvents();
        QStringList cut = crvtest::clippedCaptions(&w);
        EXPECT_TRUE(cut.isEmpty()) << "normal:\n" << cut.join(QLatin1Char('\n')).toStdString();
        QTest::mouseClick(w.cmdErw, Qt::LeftButton);
        // The river switch is turned on as well, so the extended captions are measured with the
        // river part in use.
        w.chkRev->click();
        QApplication::processEvents();
        cut = crvtest::clippedCaptions(&w);
        EXPECT_TRUE(cut.isEmpty()) << "extended:\n" << cut.join(QLatin1Char('\n')).toStdString();
        wizard.reset();
    }
}

TEST_F(LegWizardWindow, Screenshots)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    // The pictures are for people to look at and prove nothing by themselves, so an ordinary run
    // skips this test.
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    QDir().mkpath(dir);
    for (int lang : {0, 3000}) {
        const QString suffix = crvtest::useShotLanguage(lang);
        wizCalculatedTimetable();
        currentLeg = 2;
        timetableLegs[2].riverSpeed = 8;
        timetableLegs[3].seaDist = 820;
        frmFP& w = open();
        w.txtA[2]->setText(QStringLiteral("25"));   // a hint in the hint frame
        QApplication::processEvents();
        w.grab().save(QDir(dir).filePath(QStringLiteral("leg_wizard_normal") + suffix + QStringLiteral(".png")));
        w.cmdErw->click();
        w.chkRev->click();
        QApplication::processEvents();
        w.grab().save(QDir(dir).filePath(QStringLiteral("leg_wizard_extended") + suffix + QStringLiteral(".png")));
        wizard.reset();

        timetableLegs = {ScheduleLeg{}, wizPort(1, "Tokyo", 9, 0), wizPort(2, "Honolulu", -10, 3350)};
        timetableHeader.count = 2;
        wizSetDeparture(timetableLegs[1], 2024, 6, 10, 8, 0);
        timetableLegs[1].meanSpeed = 20;
        timetableLegs[1].dateLineDist = 1500;
        currentLeg = 1;
        frmFP& d = open();
        d.cmdB->click();
        QApplication::processEvents();
        d.grab().save(QDir(dir).filePath(QStringLiteral("leg_wizard_dateline") + suffix + QStringLiteral(".png")));
        wizard.reset();
    }
    // The language is global and the loop ends with the second one, so the first is put back for
    // the tests that follow.
    languageOffset = 0;
}

TEST_F(LegWizardWindow, ShownFieldsNeverKeepAnotherLegsText)
{
    // One window serves all rows on purpose. Text left over from the previous content is what this
    // test looks for, and a new window would have none.
    frmFP& w = open();
    struct Case {
        const char* what;
        std::function<void(ScheduleLeg& leg, ScheduleLeg& next)> damage;
        QLineEdit* field;
        const char* shown;
    };
    const Case cases[] = {
        {"river speed of 40 kn", [](ScheduleLeg& l, ScheduleLeg&) { l.riverSpeed = 40; }, w.txtSng[1], "40"},
        {"river speed not a number", [](ScheduleLeg& l, ScheduleLeg&) { l.riverSpeed = NAN; }, w.txtSng[1], ""},
        {"leg distance 0", [](ScheduleLeg&, ScheduleLeg& n) { n.legDist = 0; }, w.txtSng[4], ""},
        {"speed infinite", [](ScheduleLeg& l, ScheduleLeg&) { l.meanSpeed = INFINITY; }, w.txtD[1], ""},
        {"time shift not a number", [](ScheduleLeg&, ScheduleLeg& n) { n.timeShift = NAN; }, w.txtZ[1], ""},
        {"distance 1e30", [](ScheduleLeg&, ScheduleLeg& n) { n.legDist = 1e30f; }, w.txtD[0], ""},
    };
    for (const Case& c : cases) {
        wizTimetable();
        timetableLegs[1].riverSpeed = 8;
        timetableLegs[1].seaSpeed = 12;
        timetableLegs[2].seaDist = 200;
        // Fills the fields with good values first. After the damage the river speed, for example,
        // must not go on showing its 8 but become empty for a value that is not a number.
        w.showLeg();
        c.damage(timetableLegs[1], timetableLegs[2]);
        w.showLeg();
        EXPECT_EQ(c.field->text(), QString::fromLatin1(c.shown)) << c.what;
    }
}

TEST_F(LegWizardWindow, JaWritesTheComputedLegsIntoAFittingTrip)
{
    // A trip of three ports on the equator and its timetable: leg 1 computed,
    // leg 2 not.
    tripHeader = DocumentHeader{};
    tripHeader.count = 4;
    tripWaypoints.assign(5, TripWaypoint{});
    const float lons[] = {0, 0, 2.5f, 5, 10};
    // Waypoint 2 is no destination but a point on the way. Leg 1 therefore covers waypoints 1 to 3
    // and leg 2 runs from 3 to 4.
    const int16_t kinds[] = {0, DestinationPoint, 0, DestinationPoint, DestinationPoint};
    for (int j = 1; j <= 4; ++j) {
        tripWaypoints[size_t(j)].lon = lons[j];
        tripWaypoints[size_t(j)].kind = kinds[j];
        tripWaypoints[size_t(j)].speed = 9;
    }
    timetableHeader = DocumentHeader{};
    timetableHeader.count = 3;
    // The distances are computed from the same positions as the waypoints, so the timetable fits
    // the trip.
    timetableLegs = {ScheduleLeg{}, wizPort(1, "A", 0, 0), wizPort(2, "B", 0, getDistance(0, 0, 5, 0)),
                     wizPort(3, "C", 0, getDistance(5, 0, 10, 0))};
    ScheduleLeg& l = timetableLegs[1];
    wizSetDeparture(l, 2024, 3, 1, 10, 0);
    wizSetArrival(l, 2024, 3, 2, 11, 0);
    l.meanSpeed = 12.5f;
    l.calculated = -1;
    int redraws = 0;
    legWizardHooks().tripSpeedsWritten = [&] { ++redraws; };
    struct Case {
        std::optional<int> answer;
        float speed;   // of waypoints 1 and 2 afterwards
    };
    // Nein comes first because the trip is not reset between the rows: it must leave the 9 kn
    // untouched before Ja overwrites them.
    const Case cases[] = {{1, 9}, {0, 12.5f}};
    for (const Case& c : cases) {
        frmFP& w = openAnswering(c.answer);
        w.cmdF->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(tripWaypoints[1].speed, c.speed);
        // A waypoint holds the speed of the stretch that starts there. Leg 1 thus sets waypoints 1
        // and 2, while 3 already belongs to leg 2.
        EXPECT_EQ(tripWaypoints[2].speed, c.speed);
        EXPECT_EQ(tripWaypoints[3].speed, 9.f);   // leg 2 is not computed
        EXPECT_EQ(tripWaypoints[4].speed, 9.f);   // the last waypoint never changes
        EXPECT_EQ(tripHeader.modified, c.speed != 9.f);
    }
    // Only the round that wrote speeds reports them, and it does so once, not once per waypoint.
    EXPECT_EQ(redraws, 1);
}

// The long dates of the wizard whole in both languages and under a German
// and the C locale: the arrival before the leg, the departure and the
// arrivals of the result, on Wednesdays in September and December.
TEST_F(LegWizardWindow, LongDatesAreShownWhole)
{
    const QLocale locales[] = {QLocale(QLocale::German, QLocale::Germany), QLocale::c()};
    for (int language : {0, 3000}) {
        for (const QLocale& locale : locales) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(language).arg(locale.name()).toStdString());
            languageOffset = language;
            crvtest::useLocaleFormats(locale);
            wizCalculatedTimetable();
            ScheduleLeg& a = timetableLegs[1];
            wizSetDeparture(a, 2026, 9, 23, 23, 59);
            wizSetArrival(a, 2026, 9, 30, 20, 59);
            ScheduleLeg& b = timetableLegs[2];
            wizSetDeparture(b, 2026, 9, 30, 23, 59);
            wizSetArrival(b, 2026, 12, 30, 23, 59);
            b.sailHours = 2184;
            currentLeg = 2;
            wizard.reset();
            frmFP& w = open();
            for (QLabel* l : {w.lblD[2], w.lblE[0], w.lblE[6], w.lblE[8]}) {
                ASSERT_FALSE(l->text().isEmpty()) << l->objectName().toStdString();
                // A label's indent is negative when it is left to Qt, so it is held at 0 before it
                // is taken from the width. Otherwise the subtraction would make the space wider
                // than it is.
                EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()),
                          l->contentsRect().width() - std::max(0, l->indent()))
                    << l->objectName().toStdString() << ": " << l->text().toStdString();
            }
            wizard.reset();
        }
    }
    // The formats set in the loop are global state, so the settings are reset before another test
    // runs.
    resetSettingsState();
}
