// The waypoint dialog driven offscreen with scripted answers to its range
// messages, under a German (decimal comma) and an English locale.
#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "dialog_fixture.h"
#include "dialogs/ui/frmWpEing.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace crv;
using crvtest::script;

namespace {

// Drives the waypoint dialog from record to boxes and back. A test fills a TripWaypoint, passes it
// to frmWpEing by reference, sets boxes, clicks a button and compares the record, the dialog's
// accepted state, the recorded message calls and, where they matter, the globals actionCancelled
// and mapInsertDialog. The record's kind selects the use: -999 asks for a radius, -31087 for a
// rotation, 100 edits several waypoints at once, and ordinary kinds edit a single waypoint.
// Globals, locale and language have to be set before the dialog is constructed, and a message's
// answer has to be pushed before the click that raises it.
TripWaypoint sampleWaypoint()
{
    TripWaypoint w;
    w.number = 7;
    w.name = QStringLiteral("Elbe 1");
    w.lon = -8.1234567f;
    w.lat = 54.0123456f;
    w.speed = 12.5f;
    w.meRate = 0.025f;
    w.rateDist = 1;
    // The time shift is kept padded to six characters with a point as decimal mark, so this is
    // compared further down as "-5.5" followed by two blanks.
    w.setTimeShift(QStringLiteral("-5.5"));
    w.kind = SeaWaypoint;
    w.cumDist = 321;
    return w;
}

class WaypointDialogTest : public crvtest::GermanDialogTest {
protected:
    // Opens the dialog on `record`, lets `act` work on it, returns whether
    // it closed by OK (nullopt: still open).
    std::optional<bool> run(TripWaypoint& record, const std::function<void(frmWpEing&)>& act,
                            std::vector<GeoPoint>* circle = nullptr)
    {
        frmWpEing d(record, circle);
        d.show();
        act(d);
        // A dialog that is still open gives nullopt, which equals neither true nor false, so a
        // caller's comparison fails instead of taking it for a cancel.
        if (d.isVisible())
            return std::nullopt;
        return d.accepted();
    }
};

// setText sends no key presses, so text that the typing filter would hold back, such as "12abc",
// still reaches the checks behind OK. Tests of the filter itself use QTest::keyClicks instead.
void setBox(QLineEdit* box, const QString& text)
{
    box->setText(text);
}

}  // namespace

TEST_F(WaypointDialogTest, OpensWithTheWaypointInTheLocalesFormat)
{
    TripWaypoint w = sampleWaypoint();
    frmWpEing d(w);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("WP: 7 bearbeiten"));
    EXPECT_EQ(d.txtN->text(), QStringLiteral("Elbe 1"));
    // Coordinates are shown with six decimals, so -8.1234567 is rounded to -8,123457.
    EXPECT_EQ(d.txtL->text(), QStringLiteral("-8,123457"));
    EXPECT_EQ(d.txtBS->text(), QStringLiteral("0,025/1"));
    // Trimmed because the stored shift carries trailing blanks up to its fixed width.
    EXPECT_EQ(d.txtZV->text().trimmed(), QStringLiteral("-5,5"));
    EXPECT_EQ(d.cmbPort->currentText(), QStringLiteral("Wegpunkt (See)"));
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label1_3"))->text(), QStringLiteral("Geschwindigkeit  (kn):"));
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label1_2"))->text(),
              QStringLiteral("Brennstoffverbrauch  (t/sm):"));
    // The dialog has not been shown yet, so isVisible() would be false for each child.
    // isVisibleTo() tells whether the label would appear once its parent does.
    EXPECT_FALSE(d.lblT->isVisibleTo(&d));
    EXPECT_EQ(d.focusWidget(), d.txtN);
}

TEST_F(WaypointDialogTest, OkWithoutChangesReturnsTheRecordExactly)
{
    TripWaypoint w = sampleWaypoint();
    const TripWaypoint before = w;
    EXPECT_EQ(run(w, [](frmWpEing& d) { d.cmdOk->click(); }), true);
    // The whole record is compared: turning numbers into box text and reading them back may not
    // shift a value that nobody edited.
    EXPECT_EQ(w, before);
    EXPECT_FALSE(actionCancelled);
}

TEST_F(WaypointDialogTest, CancelAndTheCloseBoxReturnTheRecordAsItCame)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        // Set back on each pass, since the pass before leaves it true and would hide an exit that
        // fails to set it.
        actionCancelled = false;
        TripWaypoint w = sampleWaypoint();
        const TripWaypoint before = w;
        EXPECT_EQ(run(w,
                      [closeBox](frmWpEing& d) {
                          setBox(d.txtN, QStringLiteral("Anders"));
                          setBox(d.txtB, QStringLiteral("10"));
                          // Leaving the box is run by hand, because a valid entry that has already
                          // been processed must still not reach the record when the dialog is
                          // cancelled.
                          d.leaveBox(d.txtB);
                          d.cmbPort->setCurrentIndex(0);
                          if (closeBox)
                              d.close();
                          else
                              d.cmdAbbrechen->click();
                      }),
                  false);
        EXPECT_EQ(w, before);
        EXPECT_TRUE(actionCancelled);
    }
}

TEST_F(WaypointDialogTest, EnteredValuesAreReturned)
{
    TripWaypoint w = sampleWaypoint();
    EXPECT_EQ(run(w,
                  [](frmWpEing& d) {
                      // Ten characters more than a name may have: the record gets the first 30.
                      setBox(d.txtN, QString(40, QLatin1Char('x')));
                      // -180 here and 90 below are the outer ends of their ranges, and both are
                      // accepted without a message.
                      setBox(d.txtL, QStringLiteral("-180"));
                      setBox(d.txtB, QStringLiteral("90"));
                      setBox(d.txtS, QStringLiteral("0"));
                      setBox(d.txtBS, QStringLiteral("0,02/5"));
                      // Typed with the comma of the German locale but stored with a point and
                      // padded: "5,75" becomes "5.75" and two blanks.
                      setBox(d.txtZV, QStringLiteral("5,75"));
                      d.cmbPort->setCurrentIndex(0);
                      d.cmdOk->click();
                  }),
              true);
    EXPECT_EQ(w.name, QString(30, QLatin1Char('x')));
    EXPECT_EQ(w.lon, -180.0f);
    EXPECT_EQ(w.lat, 90.0f);
    EXPECT_EQ(w.speed, 0.0f);
    // 0.02 has no exact float value, hence the tolerant comparison. The whole numbers around it
    // can be compared exactly.
    EXPECT_FLOAT_EQ(w.meRate, 0.02f);
    EXPECT_EQ(w.rateDist, 5.0f);
    EXPECT_EQ(w.timeShift, QStringLiteral("5.75  "));
    EXPECT_EQ(w.kind, DestinationPoint);
    EXPECT_EQ(w.cumDist, 321.0f);   // fields without a box pass through
    EXPECT_TRUE(script().calls().empty());
}

TEST_F(WaypointDialogTest, RetryKeepsTheDialogOpenAndCancelInTheMessageGoesOn)
{
    TripWaypoint w = sampleWaypoint();
    frmWpEing d(w);
    d.show();
    setBox(d.txtB, QStringLiteral("95"));
    // Retry sends the user back to the refused box, with the focus in it and the wrong text left
    // for correction. The record is not written yet.
    script().push(int(MsgBoxResult::Retry));
    d.cmdOk->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), d.txtB);
    EXPECT_EQ(d.txtB->text(), QStringLiteral("95"));
    EXPECT_EQ(script().calls().size(), 1u);

    // The box still holds 95, so the second click raises the same message. With Cancel the refused
    // entry is dropped, the latitude keeps its old value and OK closes the dialog. The call list
    // adds up over both clicks, which makes two.
    script().push(int(MsgBoxResult::Cancel));
    d.cmdOk->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.accepted());
    EXPECT_EQ(w.lat, sampleWaypoint().lat);
    EXPECT_EQ(script().calls().size(), 2u);
}

TEST_F(WaypointDialogTest, UnreadableTextKeepsTheDialogOpenWithoutAMessage)
{
    // No answer is pushed, because none of these entries may ask anything. A lone sign or comma,
    // two commas and trailing letters are not numbers, and "1e999" has the form of one but is too
    // large to be held.
    for (const char* junk : {"-", ",", "1,2,3", "12abc", "1e999"}) {
        SCOPED_TRACE(junk);
        TripWaypoint w = sampleWaypoint();
        const TripWaypoint before = w;
        frmWpEing d(w);
        d.show();
        setBox(d.txtS, QString::fromLatin1(junk));
        d.cmdOk->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.txtS);
        EXPECT_TRUE(script().calls().empty());
        // Closes the dialog the refused OK left open, and shows that the attempt wrote nothing
        // into the record.
        d.cmdAbbrechen->click();
        EXPECT_EQ(w, before);
    }
}

TEST_F(WaypointDialogTest, EmptiedBoxes)
{
    TripWaypoint w = sampleWaypoint();
    // A rate of zero counts as no entry, so the consumption box opens empty instead of showing
    // "0/1".
    w.meRate = 0;
    frmWpEing d(w);
    EXPECT_EQ(d.txtBS->text(), QString());
    d.show();
    // Blanks count as an empty box, and an empty number box keeps the stored speed of 12.5. The
    // name differs: emptying it really stores an empty name.
    setBox(d.txtS, QStringLiteral("  "));
    setBox(d.txtN, QString());
    d.cmdOk->click();
    EXPECT_TRUE(d.accepted());
    EXPECT_EQ(w.speed, 12.5f);
    // The consumption box was empty from the start and stays so: the rate remains 0 and the
    // distance 1.
    EXPECT_EQ(w.meRate, 0.0f);
    EXPECT_EQ(w.rateDist, 1.0f);
    EXPECT_EQ(w.name, QString());
}

// What OK stores from the time shift and the consumption box, and which
// entries it refuses with a range message (answered Cancel: the old value
// stays).
TEST_F(WaypointDialogTest, TimeShiftAndConsumptionEntries)
{
    // The full message is a general text, a carriage return and the range. The range cases compare
    // all of it, the consumption cases only its end.
    const QString shiftRange = resText(3801) + QChar(13) + QStringLiteral("gültigen Bereiches! (-13 / +14)");
    struct Case {
        // A pointer to member, because each case opens its own dialog and no box exists yet when
        // the table is built.
        QLineEdit* frmWpEing::*box;
        const char* typed;
        std::function<void(const TripWaypoint&)> stored;
        QString messageEnd;   // empty: no message
    };
    // The expected text has to include the padding to six characters, so "14" is written with four
    // blanks behind it.
    auto shift = [](const char* t) { return [t](const TripWaypoint& w) { EXPECT_EQ(w.timeShift, QString::fromUtf8(t)); }; };
    auto rate = [](float r, float d) {
        return [r, d](const TripWaypoint& w) {
            EXPECT_FLOAT_EQ(w.meRate, r);
            EXPECT_EQ(w.rateDist, d);
        };
    };
    const QString positive = QStringLiteral("(>0)");
    // The two parts of the consumption box fall back separately. "/5" keeps the stored rate of
    // 0.025 and takes the distance 5, while "0,02/0" takes the rate and replaces the zero distance
    // by 1. An emptied time shift does not fall back but is stored as six blanks.
    const Case cases[] = {
        {&frmWpEing::txtZV, "-13", shift("-13   "), {}},
        {&frmWpEing::txtZV, "14", shift("14    "), {}},
        {&frmWpEing::txtZV, "5,75", shift("5.75  "), {}},
        {&frmWpEing::txtZV, "2", shift("2     "), {}},
        {&frmWpEing::txtZV, "", shift("      "), {}},
        {&frmWpEing::txtZV, "14,25", shift("-5.5  "), shiftRange},
        {&frmWpEing::txtZV, "-13,5", shift("-5.5  "), shiftRange},
        {&frmWpEing::txtBS, "/5", rate(0.025f, 5), {}},
        {&frmWpEing::txtBS, "0,02/0", rate(0.02f, 1), {}},
        {&frmWpEing::txtBS, "", rate(0.025f, 1), {}},
        {&frmWpEing::txtBS, "0,02/-5", rate(0.025f, 1), positive},   // a negative distance would turn the rate negative
        {&frmWpEing::txtBS, "-0,02", rate(0.025f, 1), positive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // An answer is pushed for each case, including those that raise no message. Clearing first
        // removes the unused answer and the calls of the case before, so the count below belongs
        // to this case alone.
        script().clear();
        script().push(int(MsgBoxResult::Cancel));
        TripWaypoint w = sampleWaypoint();
        EXPECT_EQ(run(w,
                      [&](frmWpEing& d) {
                          setBox(d.*c.box, QString::fromUtf8(c.typed));
                          d.cmdOk->click();
                      }),
                  true);
        c.stored(w);
        // ASSERT and not EXPECT, because the lines below read calls()[0], which must exist.
        ASSERT_EQ(script().calls().size(), c.messageEnd.isEmpty() ? 0u : 1u);
        if (c.messageEnd.isEmpty())
            continue;
        EXPECT_TRUE(script().calls()[0].prompt.endsWith(c.messageEnd)) << script().calls()[0].prompt.toStdString();
        if (c.messageEnd == shiftRange) {
            EXPECT_EQ(script().calls()[0].prompt, shiftRange);
            EXPECT_EQ(script().calls()[0].title, QStringLiteral("Eingabe"));
            EXPECT_EQ(script().calls()[0].style, MsgBox::RetryCancel | MsgBox::Exclamation);
        }
    }
}

TEST_F(WaypointDialogTest, TypingFollowsTheBoxRules)
{
    TripWaypoint w = sampleWaypoint();
    frmWpEing d(w);
    d.show();
    struct Case {
        QLineEdit* box;
        const char* keys;
        const char* shown;
    };
    // A refused key is dropped and typing goes on with the next one. "1,5,3" loses its second
    // comma and becomes "1,53", "--5x" keeps one sign and no letter, and a typed point turns into
    // the locale's comma. The speed box takes no sign, and the time shift box lets a blank
    // through.
    const Case cases[] = {
        {d.txtB, "1.5", "1,5"},   {d.txtB, "1,5,3", "1,53"}, {d.txtB, "--5x", "-5"},
        {d.txtS, "-12a", "12"},    {d.txtBS, "1/2/3", "1/23"}, {d.txtZV, "-5 .5", "-5 ,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Several cases share one box of the same dialog, and a sign or comma left from the case
        // before would block the next one.
        c.box->clear();
        QTest::keyClicks(c.box, QString::fromLatin1(c.keys));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.shown));
    }
    // The name box has no number filter, so the point stays a point. The keys are added to the
    // name already there, hence the check of the end only.
    QTest::keyClicks(d.txtN, QStringLiteral("a.b"));
    EXPECT_TRUE(d.txtN->text().endsWith(QStringLiteral("a.b")));

    // Typed over the whole text, as after a select-all: the sign and the
    // decimal mark of the text being replaced do not stand in the way (a
    // west longitude over an east one kept its sign off before).
    const Case over[] = {
        {d.txtL, "-11,3", "-11,3"}, {d.txtB, "-0,5", "-0,5"}, {d.txtZV, "-4", "-4"},
    };
    for (const Case& c : over) {
        SCOPED_TRACE(std::string("over the text: ") + c.keys);
        // The old text holds both a sign and a comma, so a filter that judged keys against it
        // without regard to the selection would refuse both.
        c.box->setText(QStringLiteral("-9,97"));
        c.box->setFocus();
        c.box->selectAll();
        QTest::keyClicks(c.box, QString::fromLatin1(c.keys));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.shown));
    }
    d.cmdAbbrechen->click();
}

TEST_F(WaypointDialogTest, KindsWithoutAnEntryKeepTheirKind)
{
    // These kinds cannot be chosen in the list, so it is disabled with no entry selected. OK has
    // to keep the record's kind and not derive one from the index -1.
    for (int16_t kind : {WarningPoint, DeadPoint}) {
        TripWaypoint w = sampleWaypoint();
        w.kind = kind;
        EXPECT_EQ(run(w,
                      [](frmWpEing& d) {
                          EXPECT_FALSE(d.cmbPort->isEnabled());
                          EXPECT_EQ(d.cmbPort->currentIndex(), -1);
                          d.cmdOk->click();
                      }),
                  true);
        EXPECT_EQ(w.kind, kind);
    }
    // Pairs of kind and list index. The two differ: kind 1 is the first entry and kind 0 the
    // second, and kinds 5 and 6 follow at 3 and 4, so an index must not be used as a kind.
    const std::pair<int16_t, int> entries[] = {{1, 0}, {0, 1}, {2, 2}, {5, 3}, {6, 4}};
    for (auto [kind, entry] : entries) {
        SCOPED_TRACE(kind);
        TripWaypoint w = sampleWaypoint();
        w.kind = kind;
        frmWpEing d(w);
        EXPECT_EQ(d.cmbPort->currentIndex(), entry);
    }
}

TEST_F(WaypointDialogTest, TheChoiceNotToShowTheDialogAgain)
{
    struct Case {
        MapInsertDialog before;
        bool tick;
        bool ok;
        MapInsertDialog after;
    };
    // The tick counts on Cancel as well as on OK, but only where the box was offered. In the last
    // case the hidden box is ticked by code and the setting still remains Show.
    const Case cases[] = {
        {MapInsertDialog::OfferSkip, true, true, MapInsertDialog::Skip},
        {MapInsertDialog::OfferSkip, true, false, MapInsertDialog::Skip},
        {MapInsertDialog::OfferSkip, false, true, MapInsertDialog::Show},
        {MapInsertDialog::Show, true, true, MapInsertDialog::Show},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.before));
        mapInsertDialog = c.before;
        TripWaypoint w = sampleWaypoint();
        run(w, [&](frmWpEing& d) {
            EXPECT_EQ(d.Check1->isVisibleTo(&d), c.before == MapInsertDialog::OfferSkip);
            // Opening the dialog already sets the state back to Show, so without a tick the offer
            // is gone after one use.
            EXPECT_EQ(mapInsertDialog, MapInsertDialog::Show);
            d.Check1->setChecked(c.tick);
            (c.ok ? d.cmdOk : d.cmdAbbrechen)->click();
        });
        EXPECT_EQ(mapInsertDialog, c.after);
    }
}

TEST_F(WaypointDialogTest, EnglishTexts)
{
    // The language offset selects the texts and the default locale the number format. Both are set
    // before the dialog is built, as its title and boxes are filled on construction.
    languageOffset = 3000;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TripWaypoint w = sampleWaypoint();
    frmWpEing d(w);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("WP: 7 (Edit)"));
    EXPECT_EQ(d.txtBS->text(), QStringLiteral("0.025/1"));
    EXPECT_EQ(d.cmbPort->currentText(), QStringLiteral("Waypoint (Sea)"));
    d.show();
    setBox(d.txtZV, QStringLiteral("14.5"));
    script().push(int(MsgBoxResult::Cancel));
    d.cmdOk->click();
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_TRUE(script().calls()[0].prompt.endsWith(QStringLiteral("valid range! (-13 / +14)")));
}

// ---- the special uses ----

TEST_F(WaypointDialogTest, RadiusUse)
{
    struct Case {
        const char* typed;
        bool ok;
        float radius;
        bool message;
    };
    // 1 and 10800 are the accepted ends. "0,5" and "10801" raise the message, and after Cancel the
    // radius falls back to the 100 the record came with.
    const Case cases[] = {{"1", true, 1, false}, {"10800", true, 10800, false}, {"0,5", true, 100, true},
                          {"10801", true, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        script().clear();
        script().push(int(MsgBoxResult::Cancel));
        TripWaypoint w = sampleWaypoint();
        // In this use the speed field brings the starting radius into the dialog.
        w.speed = 100;
        w.kind = -999;
        const TripWaypoint before = w;
        std::vector<GeoPoint> circle;
        EXPECT_EQ(run(w,
                      [&](frmWpEing& d) {
                          EXPECT_FALSE(d.txtN->isVisibleTo(&d));
                          EXPECT_EQ(d.focusWidget(), d.txtL);
                          setBox(d.txtL, QStringLiteral("3"));   // centre changes are not returned
                          setBox(d.txtS, QString::fromLatin1(c.typed));
                          d.cmdOk->click();
                      },
                      &circle),
                  c.ok);
        // The result goes into the circle list only: the record stays untouched, and the first
        // point carries the radius in its lon.
        EXPECT_EQ(w, before);
        ASSERT_EQ(circle.size(), 3u);
        EXPECT_EQ(circle[0].lon, c.radius);
        EXPECT_EQ(script().calls().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_TRUE(script().calls()[0].prompt.endsWith(QStringLiteral("(>0 / <10800)")));
        }
    }
    TripWaypoint w = sampleWaypoint();
    w.kind = -999;
    // One point is put in beforehand to show that Cancel leaves the list alone. Here the cancel is
    // reported through the record's kind, while actionCancelled stays false, unlike with a single
    // waypoint.
    std::vector<GeoPoint> circle{GeoPoint{}};
    run(w, [](frmWpEing& d) { d.cmdAbbrechen->click(); }, &circle);
    EXPECT_EQ(w.kind, cancelledDialogKind);
    EXPECT_EQ(circle.size(), 1u);
    EXPECT_FALSE(actionCancelled);
}

TEST_F(WaypointDialogTest, RotationUse)
{
    TripWaypoint w;
    w.kind = -31087;
    w.name = QStringLiteral("prompt");
    EXPECT_EQ(run(w,
                  [](frmWpEing& d) {
                      setBox(d.txtL, QStringLiteral("1,5"));
                      setBox(d.txtB, QStringLiteral("-2"));
                      // The speed box takes a sign in this use, and -359 is still within its
                      // range.
                      setBox(d.txtS, QStringLiteral("-359"));
                      QTest::keyClicks(d.txtS, QStringLiteral("-"));   // already begins with one
                      d.cmdOk->click();
                  }),
              true);
    EXPECT_EQ(w.kind, -31087);
    EXPECT_EQ(w.lon, 1.5f);
    EXPECT_EQ(w.lat, -2.0f);
    EXPECT_EQ(w.speed, -359.0f);

    // The angle starts at 3 and is set to 0, with nothing else entered. OK on such a rotation is
    // reported like a cancel: not accepted, and the kind replaced by cancelledDialogKind.
    TripWaypoint zero;
    zero.kind = -31087;
    zero.lon = 3;
    EXPECT_EQ(run(zero,
                  [](frmWpEing& d) {
                      setBox(d.txtL, QStringLiteral("0"));
                      d.cmdOk->click();
                  }),
              false);
    EXPECT_EQ(zero.kind, cancelledDialogKind);
}

TEST_F(WaypointDialogTest, SeveralWaypointsUse)
{
    // The values are markers for "leave as it is": -999 for the coordinates, -10 for speed and
    // rate, "-" for the time shift. The name field brings the heading shown in lblT.
    auto several = [] {
        TripWaypoint w;
        w.name = QStringLiteral("Header");
        w.lon = w.lat = -999;
        w.speed = w.meRate = -10;
        w.setTimeShift(QStringLiteral("-"));
        w.kind = 100;
        return w;
    };
    TripWaypoint w = several();
    EXPECT_EQ(run(w,
                  [](frmWpEing& d) {
                      EXPECT_EQ(d.lblT->text(), QStringLiteral("Header"));
                      EXPECT_EQ(d.windowTitle(), QStringLiteral("Wegpunkte bearbeiten"));
                      EXPECT_EQ(d.txtL->text(), QString());
                      d.cmdOk->click();
                  }),
              true);
    // Boxes left empty hand their markers back, the name returns as "-" and an untouched list as
    // -1, so the caller can tell which fields to leave alone.
    EXPECT_EQ(w.lon, -999.0f);
    EXPECT_EQ(w.lat, -999.0f);
    EXPECT_EQ(w.speed, -10.0f);
    EXPECT_EQ(w.meRate, -10.0f);
    EXPECT_EQ(w.timeShift, QStringLiteral("-     "));
    EXPECT_EQ(w.name, QStringLiteral("-"));
    EXPECT_EQ(w.kind, -1);

    // A refused latitude, cancelled in the message, empties the box: the
    // marker stays and OK goes on.
    script().push(int(MsgBoxResult::Cancel));
    w = several();
    EXPECT_EQ(run(w,
                  [](frmWpEing& d) {
                      setBox(d.txtB, QStringLiteral("95"));
                      setBox(d.txtN, QStringLiteral("   "));
                      setBox(d.txtZV, QStringLiteral("  "));
                      d.cmbPort->setCurrentIndex(0);
                      d.cmdOk->click();
                      // Checked inside the callback, while the dialog object still exists after OK
                      // has closed it.
                      EXPECT_EQ(d.txtB->text(), QString());
                  }),
              true);
    EXPECT_EQ(w.lat, -999.0f);
    // Blanks typed as a name come back as one blank, which keeps a wish to clear the names apart
    // from the "-" of an untouched box. A blank time shift likewise becomes six blanks.
    EXPECT_EQ(w.name, QStringLiteral(" "));
    EXPECT_EQ(w.timeShift, QStringLiteral("      "));
    // This is the list index and not a waypoint kind: with a single waypoint the same first entry
    // returns DestinationPoint, which is 1.
    EXPECT_EQ(w.kind, 0);

    w = several();
    run(w, [](frmWpEing& d) { d.cmdAbbrechen->click(); });
    EXPECT_EQ(w.kind, cancelledDialogKind);
    EXPECT_EQ(w.name, QStringLiteral("-"));
}
