// The calculation settings dialog driven as a user would, under a locale
// with a decimal comma: what the boxes take, the leave and range rules, the
// continue question, the fuel messages, and what Calculate and Cancel leave
// in the record, byte for byte.
#include "core/module1.h"
#include "core/record_codec.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "routecalc/calc_markers.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "dialog_fixture.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <memory>

using namespace crv;
using crvtest::script;

namespace {

// Serialises the record so that one comparison covers what the codec writes. It also works for a
// record holding NaN, which would compare unequal to itself as a float.
QByteArray bytesOf(const CalcSettings& c)
{
    RecordWriter w;
    writeCalcSettings(w, c);
    return w.data();
}

class CalcSettingsDialogTest : public crvtest::GermanDialogTest {
protected:
    // The base fixture is set up first, then the globals the dialog reads are given known values.
    // The two hooks count their calls through `this`, so TearDown has to clear them before the
    // fixture object goes away.
    void SetUp() override
    {
        GermanDialogTest::SetUp();
        unitSettings.density = 0.9f;
        calcMarkers() = {};
        calcSettingsDialogHooks() = {};
        calcSettingsDialogHooks().resetTripResults = [this] { ++resets; };
        calcSettingsDialogHooks().refreshTripManager = [this] { ++refreshes; };
        calcSettings = firstStart();
        makeTrip(12);
    }
    // The dialog goes first, while the hooks and the base fixture it was opened under still stand.
    void TearDown() override
    {
        dialog.reset();
        calcSettingsDialogHooks() = {};
        calcMarkers() = {};
        GermanDialogTest::TearDown();
    }

    // The record as a first start leaves it.
    static CalcSettings firstStart()
    {
        CalcSettings c;
        c.distStep = 0.2f;
        c.specCons = 0.03f;
        c.stockLimit = 300;
        c.fuelStock = 3000;
        c.preferFromTrip = -1;
        c.stopAtLimit = -1;
        c.forward = -1;
        return c;
    }

    // Rows are 1-based, so the array has one element more than the trip. The stock falls by 10 per
    // row, which lets a test tell from the stock box which waypoint was read: 970 is row 3, 880 is
    // row 12.
    static void makeTrip(int n)
    {
        tripHeader = DocumentHeader{};
        tripHeader.count = int16_t(n);
        tripHeader.filePath = QStringLiteral("/trips/KIEL.DAT");
        tripWaypoints.assign(size_t(n) + 1, TripWaypoint{});
        for (int i = 1; i <= n; ++i) {
            tripWaypoints[size_t(i)].name = QStringLiteral("WP %1").arg(i);
            tripWaypoints[size_t(i)].fuelStock = float(1000 - 10 * i);
            tripWaypoints[size_t(i)].number = int16_t(i);
        }
    }

    // The globals have to be set before this call, as the constructor and show load them into the
    // boxes. The reference holds until the next open() or dialog.reset(), since the fixture owns
    // one dialog at a time. The window must be active, or the focus rules under test would not see
    // real focus changes.
    frmBerechnOpt& open()
    {
        dialog = std::make_unique<frmBerechnOpt>();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return *dialog;
    }
    // Replaces the box's text by typing.
    void type(QLineEdit* box, const QString& text)
    {
        // Key presses are used instead of setText because setText does not emit textEdited and
        // would go round the filter on typed keys. Backspace on the selection empties the box even
        // where the text to type is empty.
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // Moves the focus on and lets a refused box take it back.
    static void moveFocus(QWidget* next)
    {
        // The refused box gets its focus back through posted events; the second round handles what
        // the first one posted.
        next->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // A closed dialog is hidden but still owned by the fixture, so a test can go on reading its
    // state.
    bool closed() const { return !dialog->isVisible(); }

    std::unique_ptr<frmBerechnOpt> dialog;
    int resets = 0;
    int refreshes = 0;
};

}  // namespace

// The three boxes filter differently. In the step box the dot becomes the decimal comma and a
// second separator is dropped, so "1.5,7" stands as 1,57; the stock box drops blanks, signs and
// letters; the range box takes digits without a separator, so "1,2.x" stands as 12.
TEST_F(CalcSettingsDialogTest, BoxesFilterTypedAndPastedText)
{
    frmBerechnOpt& d = open();
    type(d.txtDistSchr, QStringLiteral("1.5,7"));
    EXPECT_EQ(d.txtDistSchr->text(), QStringLiteral("1,57"));
    type(d.txtBsb[0], QStringLiteral("2 5%0'0a"));
    EXPECT_EQ(d.txtBsb[0]->text(), QStringLiteral("2500"));
    type(d.txtB[0], QStringLiteral("1,2.x"));
    EXPECT_EQ(d.txtB[0]->text(), QStringLiteral("12"));

    // Pasting with the keys goes through the same filter: a text is taken
    // whole, or refused whole where the filter would thin it out into
    // another figure ("-1e3.25 t" as 13,25).
    const QString before = d.txtBsb[1]->text();
    QGuiApplication::clipboard()->setText(QStringLiteral("-1e3.25 t"));
    d.txtBsb[1]->setFocus();
    d.txtBsb[1]->selectAll();
    QTest::keyClick(d.txtBsb[1], Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d.txtBsb[1]->text(), before);
    // Blanks around the number and the dot do not count as thinning out: the figure stays the
    // same, so it is taken as 13,25.
    QGuiApplication::clipboard()->setText(QStringLiteral(" 13.25 "));
    QTest::keyClick(d.txtBsb[1], Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d.txtBsb[1]->text(), QStringLiteral("13,25"));
    d.txtB[1]->setFocus();
    d.txtB[1]->selectAll();
    const QString range = d.txtB[1]->text();
    // The clipboard still holds " 13.25 ". The range box takes whole numbers, and dropping the dot
    // would make it 1325, so the paste is refused and the old text stays although it was selected.
    QTest::keyClick(d.txtB[1], Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(d.txtB[1]->text(), range);
    QGuiApplication::clipboard()->setText(QStringLiteral("1325"));
    d.txtB[1]->selectAll();
    QTest::keyClick(d.txtB[1], Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(d.txtB[1]->text(), QStringLiteral("1325"));
    // Text that arrives by another way (an input method, the context menu's
    // paste) is vetted as a whole.
    d.txtBsb[0]->setFocus();
    d.txtBsb[0]->selectAll();
    // The insert replaces the selected text before it is vetted, so a refusal has to bring back
    // the whole former text and not merely drop the new characters.
    const QString kept = d.txtBsb[0]->text();
    d.txtBsb[0]->insert(QStringLiteral("9x9.5,5"));  // emits textEdited like a context-menu paste
    EXPECT_EQ(d.txtBsb[0]->text(), kept);
    d.txtBsb[0]->selectAll();
    d.txtBsb[0]->insert(QStringLiteral("99.5"));
    EXPECT_EQ(d.txtBsb[0]->text(), QStringLiteral("99,5"));
}

TEST_F(CalcSettingsDialogTest, LeavingTheStepBoxMendsItOrKeepsTheFocus)
{
    frmBerechnOpt& d = open();
    // An empty box gets 0,2, a figure above the range becomes 100 and 0 becomes 0,001, each
    // without a message. A lone comma is no number that could be brought into range, so it keeps
    // the focus.
    struct Case {
        const char* typed;
        const char* after;
        bool keepsFocus;
    } cases[] = {{"", "0,2", false}, {"150", "100", false}, {"0", "0,001", false}, {",", ",", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        script().clear();
        // The answer is used up just in the case that brings a message; the clear at the start of
        // the next round drops it otherwise.
        script().push(int(MsgBoxResult::Retry));
        type(d.txtDistSchr, QString::fromLatin1(c.typed));
        moveFocus(d.chkKartmove);
        EXPECT_EQ(d.txtDistSchr->text(), QString::fromLatin1(c.after));
        EXPECT_EQ(d.txtDistSchr->hasFocus(), c.keepsFocus);
        // The focus goes back only after a message that says why.
        EXPECT_EQ(script().calls().size(), c.keepsFocus ? 1u : 0u);
    }
    script().clear();
    // Calculate pressed while the box holds no number stores nothing.
    const QByteArray before = bytesOf(calcSettings);
    // The box still holds the lone comma from the last case.
    d.cmdBerechnen->click();
    EXPECT_FALSE(closed());
    EXPECT_EQ(bytesOf(calcSettings), before);
    type(d.txtDistSchr, QStringLiteral("0,5"));
    moveFocus(d.chkKartmove);
    EXPECT_FALSE(d.txtDistSchr->hasFocus());
}

TEST_F(CalcSettingsDialogTest, AMinusSignStandsAndIsRefusedWithAMessage)
{
    // Each box takes no figure below 0 and each typed text is left with
    // Tab: the sign is not dropped ("1-2" standing as 12, "-1" as 1) but
    // refused with a message; Retry keeps the text and the focus, Cancel
    // puts back the box's text from before the typing.
    calcSettings.fuelCalc = -1;
    frmBerechnOpt& d = open();
    // A text that cannot be read as a number gets message 3925 with the text itself in it. One
    // that reads as a negative number gets 3801 followed by the words of the range, 3805 for
    // amounts and 3808 for waypoint positions.
    struct Case {
        QLineEdit* box;
        const char* typed;
        int message;  // 3925: no number; else the words of the range
    } cases[] = {{d.txtDistSchr, "1-2", 3925}, {d.txtDistSchr, "-1", 3805}, {d.txtBrennstoffV, "-0,5", 3805},
                 {d.txtBsb[0], "-1", 3805},    {d.txtBsb[1], "1-2", 3925},  {d.txtB[0], "-1", 3808},
                 {d.txtB[0], "1-2", 3925},     {d.txtB[1], "-3", 3808},     {d.txtB[1], "--", 3925}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.typed);
        const QString old = c.box->text();
        const QString typed = QString::fromLatin1(c.typed);
        // Retry comes first and leaves the refused text in the box with the focus, so the Cancel
        // round leaves the same text a second time without typing it again. Swapping the two
        // answers would break this.
        for (const MsgBoxResult answer : {MsgBoxResult::Retry, MsgBoxResult::Cancel}) {
            script().clear();
            script().push(int(answer));
            if (answer == MsgBoxResult::Retry)
                type(c.box, typed);
            EXPECT_EQ(c.box->text(), typed);
            moveFocus(d.chkKartmove);
            ASSERT_EQ(script().calls().size(), 1u);
            const QString prompt = script().calls()[0].prompt;
            EXPECT_EQ(script().calls()[0].title, resText(3800));
            // The words for positions carry the limits, here 1 and the trip's 12 waypoints.
            const QString range = c.message == 3808 ? resText(3808).arg(1).arg(12) : resText(c.message);
            EXPECT_EQ(prompt, c.message == 3925 ? resText(3925).arg(typed) : resText(3801) + QChar(13) + range);
            EXPECT_EQ(c.box->hasFocus(), answer == MsgBoxResult::Retry);
            EXPECT_EQ(c.box->text(), answer == MsgBoxResult::Retry ? typed : old);
        }
    }
    // Calculate with a refused text in a box stores nothing.
    script().clear();
    script().push(int(MsgBoxResult::Retry));
    // Taken after the dialog has opened, so what loading does to the record is not counted as a
    // change made by Calculate.
    const QByteArray loaded = bytesOf(calcSettings);
    type(d.txtBsb[1], QStringLiteral("-5"));
    d.cmdBerechnen->click();
    // One message in all: the button does not ask a second time about a text that was already
    // refused.
    EXPECT_EQ(script().calls().size(), 1u);
    EXPECT_FALSE(closed());
    EXPECT_EQ(bytesOf(calcSettings), loaded);
    script().clear();
}

TEST_F(CalcSettingsDialogTest, RangeLeaveRules)
{
    frmBerechnOpt& d = open();
    type(d.txtB[0], QStringLiteral("0"));
    moveFocus(d.chkKartmove);
    EXPECT_EQ(d.txtB[0]->text(), QStringLiteral("1"));
    // Larger than a 32-bit integer can hold, so the text has to be limited to the trip's 12
    // waypoints without overflowing on the way.
    type(d.txtB[0], QStringLiteral("99999999999"));
    moveFocus(d.chkKartmove);
    EXPECT_EQ(d.txtB[0]->text(), QStringLiteral("12"));
    EXPECT_TRUE(d.optB[2]->isChecked());

    // From 7 to 3: the stored range turns round, the boxes keep their texts.
    type(d.txtB[0], QStringLiteral("7"));
    type(d.txtB[1], QStringLiteral("3"));
    moveFocus(d.chkKartmove);
    // Leaving the range boxes writes to the record at once, before Calculate is pressed, which is
    // why Cancel has to restore it.
    EXPECT_EQ(calcSettings.fromWp, 3);
    EXPECT_EQ(calcSettings.toWp, 7);
    EXPECT_EQ(d.txtB[0]->text(), QStringLiteral("7"));
    EXPECT_EQ(d.txtB[1]->text(), QStringLiteral("3"));

    // Going to Cancel or to the first two options skips the checks.
    type(d.txtB[1], QStringLiteral("0"));
    moveFocus(d.cmdAbbrechen);
    EXPECT_EQ(d.txtB[1]->text(), QStringLiteral("0"));

    // From = To: the focus goes to To, and Calculate stores nothing.
    type(d.txtB[0], QStringLiteral("5"));
    type(d.txtB[1], QStringLiteral("5"));
    moveFocus(d.chkKartmove);
    EXPECT_TRUE(d.txtB[1]->hasFocus());
    const QByteArray before = bytesOf(calcSettings);
    // Enter in the To box acts as Calculate and meets the same refusal while From equals To.
    QTest::keyClick(d.txtB[1], Qt::Key_Return);
    EXPECT_FALSE(closed());
    EXPECT_EQ(bytesOf(calcSettings), before);
    EXPECT_EQ(resets, 0);
}

// The question comes when the typed start lies past the marker in the direction of the run, which
// would leave a gap. With the marker at 12, 15 asks when running forward and 9 asks when running
// backward; the other two pairs overlap what is already calculated and pass silently.
TEST_F(CalcSettingsDialogTest, ContinueQuestionAskedBeyondTheMarker)
{
    struct Case {
        int16_t forward;
        const char* typed;
        bool asks;
    } cases[] = {{-1, "15", true}, {-1, "9", false}, {0, "9", true}, {0, "15", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.forward ? "forward " : "backward ") + c.typed);
        makeTrip(20);
        calcSettings.forward = c.forward;
        calcSettings.toWp = 20;
        // Has to be set before the dialog opens: the marker is what gives it the continue caption
        // and locks the direction and the reset box.
        calcMarkers().continueAt = 12;
        frmBerechnOpt& d = open();
        EXPECT_EQ(d.windowTitle(), resText(1694));
        EXPECT_FALSE(d.optVorwaerts->isEnabled());
        EXPECT_FALSE(d.chkReset->isEnabled());
        script().clear();
        script().push(int(MsgBoxResult::No));
        type(d.txtB[0], QString::fromLatin1(c.typed));
        moveFocus(d.chkKartmove);
        ASSERT_EQ(script().calls().size(), c.asks ? 1u : 0u);
        if (!c.asks) {
            script().clear();
            continue;
        }
        EXPECT_EQ(script().calls()[0].title, resText(1694));
        EXPECT_TRUE(script().calls()[0].prompt.contains(QStringLiteral("Position 12)!")));
        EXPECT_TRUE(d.txtB[0]->hasFocus());  // No: back into the box
        script().clear();
        script().push(int(MsgBoxResult::Yes));
        // The box still holds the typed text after No, so leaving it again brings the same
        // question. Yes replaces the text with the marker's position and stores it.
        moveFocus(d.chkKartmove);
        EXPECT_EQ(d.txtB[0]->text(), QStringLiteral("12"));
        EXPECT_EQ(calcSettings.fromWp, 12);
        script().clear();
    }
}

TEST_F(CalcSettingsDialogTest, ContinueModeFillsStockAndRateFromTheStartWaypoint)
{
    makeTrip(20);
    tripWaypoints[9].bunker = 25;
    calcMarkers().continueAt = 12;
    calcSettings.toWp = 20;
    selection[1] = 8;
    selectionCount = 1;
    // The rate is a hundredth of the waypoint's number, so the box shows which waypoint was asked:
    // 0,12 stands for 12.
    calcSettingsDialogHooks().consumptionAt = [](int wp) { return 0.01f * float(wp); };
    frmBerechnOpt& d = open();
    EXPECT_EQ(d.txtB[0]->text(), QStringLiteral("12"));
    EXPECT_EQ(d.txtBsb[0]->text(), QStringLiteral("880"));    // 1000 - 120
    EXPECT_EQ(d.txtBrennstoffV->text(), QStringLiteral("0,12"));
    EXPECT_TRUE(d.optB[1]->isEnabled());                       // waypoint 8 lies before 12
    // Saves a picture when the variable is set; nothing is checked from it.
    if (const char* dir = getenv("CRV_SHOT_DIR"))
        d.grab().save(QStringLiteral("%1/calc_settings_continue_de.png").arg(QString::fromLocal8Bit(dir)));

    // Stock and rate follow while the text is typed, without the box being left.
    type(d.txtB[0], QStringLiteral("9"));
    EXPECT_EQ(d.txtBsb[0]->text(), QStringLiteral("910"));
    EXPECT_EQ(d.txtBrennstoffV->text(), QStringLiteral("0,09"));
    // "From the current waypoint" puts 8 in and selects "From position".
    d.optB[1]->click();
    EXPECT_EQ(d.txtB[0]->text(), QStringLiteral("8"));
    EXPECT_TRUE(d.optB[2]->isChecked());
    // setText does not count as typing, so the refill comes from the click on the option. It gives
    // 910 + 25 = 935 with the bunker of waypoint 9, where typing the same 9 gave 910.
    d.txtB[0]->setText(QStringLiteral("9"));
    d.optB[2]->click();
    EXPECT_EQ(d.txtBsb[0]->text(), QStringLiteral("935"));    // stock and bunker
}

TEST_F(CalcSettingsDialogTest, FuelMessagesKeepTheDialogAndTheRecord)
{
    // Message 1660 stands for monitoring with both amounts at zero. Otherwise 1661 comes when the
    // stock is zero or does not exceed the limit: 100 against 100 is refused as well as 50 against
    // 80, the latter even with monitoring off.
    struct Case {
        bool monitoring;
        const char* stock;
        const char* limit;
        int message;
    } cases[] = {{true, "0", "0", 1660}, {false, "0", "0", 1661}, {true, "100", "100", 1661}, {false, "50", "80", 1661}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        calcSettings.fuelCalc = -1;
        calcSettings.limitMonitoring = c.monitoring ? -1 : 0;
        // Two snapshots, because opening the dialog may already change the record. A refused
        // Calculate must leave it as loaded, while Cancel must bring back the state from before
        // the opening.
        const QByteArray before = bytesOf(calcSettings);
        frmBerechnOpt& d = open();
        const QByteArray loaded = bytesOf(calcSettings);
        type(d.txtBsb[0], QString::fromLatin1(c.stock));
        type(d.txtBsb[1], QString::fromLatin1(c.limit));
        script().clear();
        d.cmdBerechnen->click();
        ASSERT_EQ(script().calls().size(), 1u);
        EXPECT_EQ(script().calls()[0].prompt, resText(c.message));
        EXPECT_EQ(script().calls()[0].title, d.windowTitle());
        EXPECT_FALSE(closed());
        EXPECT_EQ(bytesOf(calcSettings), loaded);  // nothing stored, nothing reset
        EXPECT_EQ(resets, 0);
        d.cmdAbbrechen->click();
        EXPECT_EQ(bytesOf(calcSettings), before);
        script().clear();
    }
}

TEST_F(CalcSettingsDialogTest, AStockThatIsNoNumberIsReportedBeforeAnythingIsStored)
{
    frmBerechnOpt& d = open();
    const QByteArray loaded = bytesOf(calcSettings);
    script().clear();
    script().push(int(MsgBoxResult::Retry));
    type(d.txtBsb[0], QStringLiteral(","));
    moveFocus(d.chkKartmove);  // refused, Retry: the text stays
    EXPECT_EQ(d.txtBsb[0]->text(), QStringLiteral(","));
    moveFocus(d.chkKartmove);  // lost again, now without a leave check
    script().clear();
    d.cmdBerechnen->click();
    ASSERT_EQ(script().calls().size(), 1u);
    // The prompt quotes the text that could not be read. The rest of it is left open, so the check
    // covers its start.
    EXPECT_TRUE(script().calls()[0].prompt.startsWith(resText(1619) + QStringLiteral(": \",\"")));
    EXPECT_EQ(script().calls()[0].title, d.windowTitle());
    EXPECT_FALSE(closed());
    EXPECT_EQ(bytesOf(calcSettings), loaded);
    EXPECT_EQ(resets, 0);
    script().clear();
}

// Sets the boxes and switches, confirms with Enter and compares the whole record, in both
// languages. The numbers are typed with a decimal comma in the English round too, as the language
// offset does not change the locale.
TEST_F(CalcSettingsDialogTest, CalculateStoresTheWholeRecord)
{
    for (bool english : {false, true}) {
        SCOPED_TRACE(english);
        languageOffset = english ? 3000 : 0;
        calcSettings.fuelCalc = 0;
        currentShip.calcSpecCons = 0;
        tripWaypoints[4].selected = true;
        frmBerechnOpt& d = open();
        type(d.txtDistSchr, QStringLiteral("0,5"));
        type(d.txtBrennstoffV, QStringLiteral("0,04"));
        // The From box refills the stock, so the range comes first.
        type(d.txtB[0], QStringLiteral("3"));
        type(d.txtB[1], QStringLiteral("9"));
        // The stock of waypoint 3, 1000 - 30, put in by typing the From position; typing the stock
        // earlier would have lost it here.
        EXPECT_EQ(d.txtBsb[0]->text(), QStringLiteral("970"));
        type(d.txtBsb[0], QStringLiteral("2500,5"));
        type(d.txtBsb[1], QStringLiteral("250"));
        d.chkB->click();
        d.chkBV->click();
        d.chkKartmove->click();
        d.chktmScroll->click();
        d.chkZielpblink->click();
        d.chkBVprot->click();
        QTest::mouseClick(d.optRueckwaerts, Qt::LeftButton);
        EXPECT_TRUE(d.optRueckwaerts->isChecked());
        d.txtB[1]->setFocus();
        QTest::keyClick(d.txtB[1], Qt::Key_Return);  // Enter from the To box
        ASSERT_TRUE(closed());
        EXPECT_FALSE(actionCancelled);

        // Starts from a default record, so a field not named below must come out with its default
        // value. The byte comparison also requires the typed 0,04 to be stored as exactly the same
        // float as 0.04f.
        CalcSettings want;
        want.preferFromTrip = -1;
        want.specCons = 0.04f;
        want.limitMonitoring = -1;
        want.fuelStock = 2500.5f;
        want.stockLimit = 250;
        want.stopAtLimit = -1;
        want.distStep = 0.5f;
        want.forward = 0;
        want.targetBlinker = -1;
        want.fuelCalc = -1;
        want.fromWp = 3;
        want.toWp = 9;
        want.writeBack = -1;
        want.newRun = -1;
        want.moveChart = -1;
        want.scrollTripManager = -1;
        EXPECT_EQ(bytesOf(calcSettings), bytesOf(want));
        EXPECT_EQ(currentShip.calcSpecCons, -1);
        EXPECT_FALSE(tripWaypoints[4].selected);  // marks cleared, grid redrawn
        EXPECT_EQ(refreshes, 1);
        EXPECT_EQ(resets, 1);
        // The counters and the record start afresh, or the English round would toggle switches
        // that are already on and count on from 1.
        resets = refreshes = 0;
        calcSettings = firstStart();
    }
}

// Changes a record through three ways of leaving the dialog without calculating, and expects the
// same bytes and an unchanged ship switch after each.
TEST_F(CalcSettingsDialogTest, CancelPutsTheRecordBackByteForByte)
{
    struct Case {
        const char* how;
    } cases[] = {{"button"}, {"escape"}, {"close box"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        calcSettings.writeBack = 0;
        calcSettings.fromWp = 2;
        calcSettings.toWp = 6;
        calcSettings.targetBlinker = -1;
        currentShip.calcSpecCons = -1;
        const QByteArray before = bytesOf(calcSettings);
        frmBerechnOpt& d = open();
        type(d.txtDistSchr, QStringLiteral("7"));
        type(d.txtB[0], QStringLiteral("4"));
        type(d.txtB[1], QStringLiteral("10"));
        moveFocus(d.chkKartmove);  // the range rule stores 4 .. 10
        // Shows that the record really was changed from 2 .. 6 in the meantime, so the comparison
        // after closing proves a restore and not just that nothing was written.
        EXPECT_EQ(calcSettings.fromWp, 4);
        d.chkBVprot->click();
        if (QString::fromLatin1(c.how) == QLatin1String("button"))
            d.cmdAbbrechen->click();
        else if (QString::fromLatin1(c.how) == QLatin1String("escape"))
            QTest::keyClick(d.chkKartmove, Qt::Key_Escape);
        else
            d.close();
        ASSERT_TRUE(closed());
        EXPECT_TRUE(actionCancelled);
        EXPECT_EQ(bytesOf(calcSettings), before);
        EXPECT_EQ(currentShip.calcSpecCons, -1);
        EXPECT_EQ(resets, 0);
    }
}

// Values that no box could show are brought into range while loading, and Calculate then stores
// what the boxes show. The step that is no number becomes 0,2 here, a rate of 1e30 is cut to
// 10000, and the range -7 .. 32000 becomes 1 .. 12.
TEST_F(CalcSettingsDialogTest, ABadRecordIsShownAndStoredWithinTheRanges)
{
    calcSettings.distStep = std::numeric_limits<float>::quiet_NaN();
    calcSettings.specCons = 1e30f;
    calcSettings.fuelStock = std::numeric_limits<float>::infinity();
    calcSettings.fromWp = -7;
    calcSettings.toWp = 32000;
    frmBerechnOpt& d = open();
    EXPECT_EQ(d.txtDistSchr->text(), QStringLiteral("0,2"));
    EXPECT_EQ(d.txtBrennstoffV->text(), QStringLiteral("10000"));
    d.cmdBerechnen->click();
    ASSERT_TRUE(closed());
    EXPECT_FLOAT_EQ(calcSettings.distStep, 0.2f);
    EXPECT_FLOAT_EQ(calcSettings.specCons, 10000);
    EXPECT_EQ(calcSettings.fromWp, 1);
    EXPECT_EQ(calcSettings.toWp, 12);
    EXPECT_TRUE(std::isfinite(calcSettings.fuelStock));
}

TEST_F(CalcSettingsDialogTest, LoadTakesTheRangeFromTheMarks)
{
    // A range needs at least two marks and runs from the first to the last: 4, 6 and 9 give 4 ..
    // 9, while a single mark at 5 leaves the whole trip. With two waypoints there is no other
    // start to choose, so "From position" is locked.
    struct Case {
        int count;
        std::vector<int> marked;
        const char* from;
        const char* to;
        bool stretchEnabled;
        bool positionEnabled;
    } cases[] = {
        {12, {}, "1", "12", false, true},
        {12, {5}, "1", "12", false, true},
        {12, {4, 6, 9}, "4", "9", true, true},
        {2, {1, 2}, "1", "2", false, false},
    };
    for (const Case& c : cases) {
        // Puts both figures into one number for the trace: 1203 is 12 waypoints with 3 marks.
        SCOPED_TRACE(c.count * 100 + int(c.marked.size()));
        makeTrip(c.count);
        for (int i : c.marked)
            tripWaypoints[size_t(i)].selected = true;
        frmBerechnOpt& d = open();
        EXPECT_EQ(d.txtB[0]->text(), QString::fromLatin1(c.from));
        EXPECT_EQ(d.txtB[1]->text(), QString::fromLatin1(c.to));
        EXPECT_TRUE(d.optB[0]->isChecked());
        EXPECT_EQ(d.optB[1]->isEnabled(), c.stretchEnabled);
        EXPECT_EQ(d.optB[2]->isEnabled(), c.positionEnabled);
        // The stock box shows the From waypoint's stock.
        EXPECT_EQ(d.txtBsb[0]->text(), QString::number(1000 - 10 * QString::fromLatin1(c.from).toInt()));
        dialog.reset();
    }
}

TEST_F(CalcSettingsDialogTest, FuelGroupAndShipButton)
{
    calcSettings.fuelCalc = 0;
    calcSettings.preferFromTrip = 0;
    frmBerechnOpt& d = open();
    EXPECT_FALSE(d.txtBsb[0]->isEnabled());
    EXPECT_FALSE(d.chkStopL->isEnabled());
    EXPECT_FALSE(d.chkBVprot->isEnabled());   // follows "preferably from the trip"
    EXPECT_TRUE(d.cmdBrennstoffVausDiag->isEnabled());
    // Switching the fuel calculation on frees the amounts but not chkBVprot, which also needs
    // "preferably from the trip" to be checked.
    d.chkB->click();
    EXPECT_TRUE(d.txtBsb[0]->isEnabled());
    EXPECT_TRUE(d.txtBrennstoffV->isEnabled());
    EXPECT_FALSE(d.chkBVprot->isEnabled());
    d.chkBrennstoffV->click();
    EXPECT_TRUE(d.chkBVprot->isEnabled());

    // "?": the ship's rate in t per sm, shown per km when the trip counts in km.
    unitSettings.distUnit = QStringLiteral("km");
    // Captured by reference, so the reset further down changes what the hook answers. The ship's
    // 0.05 t per sm becomes 0.05 / 1.852 = 0.026998 per km, shown with five decimals as 0,02700.
    std::optional<double> answer = 0.05;
    calcSettingsDialogHooks().askShipConsumption = [&answer] { return answer; };
    d.cmdBrennstoffVausDiag->click();
    EXPECT_EQ(d.txtBrennstoffV->text(), QStringLiteral("0,02700"));
    answer.reset();  // cancelled: the box stays
    type(d.txtBrennstoffV, QStringLiteral("0,5"));
    d.cmdBrennstoffVausDiag->click();
    EXPECT_EQ(d.txtBrennstoffV->text(), QStringLiteral("0,5"));
}

TEST_F(CalcSettingsDialogTest, CaptionsInBothLanguages)
{
    for (int offset : {0, 3000}) {
        SCOPED_TRACE(offset);
        // Set before the dialog is built, as it takes its captions then; resText below reads the
        // same offset, so both sides are in one language.
        languageOffset = offset;
        frmBerechnOpt& d = open();
        EXPECT_EQ(d.windowTitle(), resText(1600));
        EXPECT_EQ(d.cmdBerechnen->text(), resText(1322));
        EXPECT_EQ(d.chkB->text(), resText(1603));
        EXPECT_EQ(d.chkReset->text(), resText(1161));
        EXPECT_EQ(d.chkBVprot->text(), resText(1167));
        EXPECT_EQ(d.optRueckwaerts->text(), resText(1630));
        EXPECT_EQ(d.lblTrpDat->text(), QStringLiteral("/trips/KIEL.DAT"));
        if (const char* dir = getenv("CRV_SHOT_DIR"))
            d.grab().save(QStringLiteral("%1/calc_settings_%2.png").arg(QString::fromLocal8Bit(dir)).arg(offset ? "en" : "de"));
    }
    languageOffset = 0;
}

// A single waypoint has no leg to calculate, yet the dialog closes as confirmed and not as
// cancelled. The fuel switch is kept, the range reads 1 .. 2 although row 2 does not exist, and
// the trip's results are not reset.
TEST_F(CalcSettingsDialogTest, OneWaypointStoresOnlyTheFuelSwitches)
{
    makeTrip(1);
    frmBerechnOpt& d = open();
    d.chkB->click();
    d.cmdBerechnen->click();
    ASSERT_TRUE(closed());
    EXPECT_FALSE(actionCancelled);
    EXPECT_EQ(calcSettings.fuelCalc, -1);
    EXPECT_EQ(calcSettings.fromWp, 1);
    EXPECT_EQ(calcSettings.toWp, 2);
    EXPECT_EQ(resets, 0);
}
