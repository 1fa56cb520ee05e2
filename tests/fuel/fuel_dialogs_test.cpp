// The fuel options and fuel constants dialogs driven as a user does: the
// modes they open in, the linked boiler boxes, the reefer grid with its
// editor and copy-down, Calculate with and without the transfer, refused
// values that keep Calculate and OK from acting, Cancel and the close box;
// pictures in both languages when CRV_SHOT_DIR names a folder.
#include "core/module1_helpers.h"
#include "core/record_codec.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_numbers.h"
#include "fuel/fuel_options_rules.h"
#include "fuel/ui/frmFuelCset.h"
#include "fuel/ui/frmFuelcOpt.h"
#include "testsupport.h"
#include "timetable/timetable_windows.h"
#include "trip/trip_undo.h"
#include "core/geo/great_circle.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// A timetable of n ports, a day at sea and half a day in port each, and a
// trip whose waypoints are those ports.
void openFuelVoyage(int n)
{
    timetableHeader.count = int16_t(n);
    timetableHeader.filePath = QStringLiteral("/data/Timetables/north.fpl");
    // Ports are numbered from 1, so the vector holds n + 1 legs and slot 0 stays a default leg.
    // The trip's waypoints below are laid out the same way.
    timetableLegs.assign(size_t(n) + 1, ScheduleLeg{});
    for (int i = 1; i <= n; ++i) {
        ScheduleLeg& l = timetableLegs[size_t(i)];
        l.portName = QStringLiteral("Port %1").arg(i);
        // The first port has no leg leading to it, so its distance is 0. For the others 240 agrees
        // with the 24 hours at a mean speed of 10 that are set for the sailing.
        l.legDist = i > 1 ? 240 : 0;
        if (i < n) {
            // With i = 1 the ship leaves on 2 May at 08:00 and arrives on 3 May at 08:00; port 2
            // is left on 4 May. The day numbers stay inside May up to i = 15, so a longer voyage
            // needs other dates.
            l.depYear = 2024, l.depMonth = 5, l.depDay = int16_t(2 * i), l.depHour = 8;
            l.arrYear = 2024, l.arrMonth = 5, l.arrDay = int16_t(2 * i + 1), l.arrHour = 8;
            l.sailHours = 24;
            l.meanSpeed = 10;
            l.calculated = -1;
        }
    }
    tripHeader.count = int16_t(n);
    tripHeader.filePath = QStringLiteral("/data/Trips/north.dat");
    tripWaypoints.assign(size_t(n) + 1, TripWaypoint{});
    for (int i = 1; i <= n; ++i)
        tripWaypoints[size_t(i)].kind = DestinationPoint;
    currentShip.maxPower = 20000;
    currentShip.maxSpeed = 20;
    currentShip.sfc = 200;
    currentShip.cylOilFeed = 1;
    // Both option records are global and outlive a test. Assigning a default record first clears
    // what an earlier test left in fields not set here, such as the pre-run hours or the spare
    // value.
    generatorOptions = FuelOptions{};
    generatorOptions.seaPower = 300;
    generatorOptions.power = 500;
    generatorOptions.reeferPower = 2;
    generatorOptions.efficiency = 0.9f;
    // The record holds tonnes where the constants dialog shows grams: 200e-6 here is 200 in the
    // box, just as a typed 215 is stored as 215e-6.
    generatorOptions.specificConsumption = 200e-6f;
    boilerOptions = FuelOptions{};
    boilerOptions.mode = 2;
    boilerOptions.fuelRate = 0.5f;
    boilerOptions.heatingValue = 42700;
    boilerOptions.efficiency = 0.85f;
    boilerOptions.extraValue = 2378;
    unitSettings.fuelUnit = QStringLiteral("t");
    unitSettings.distUnit = QStringLiteral("sm");
    unitSettings.speedUnit = QStringLiteral("kn");
    unitSettings.density = 0.9f;
}

// Writes both option records into one byte string, so a single comparison covers every field the
// codec writes. The cancel tests take it before and after to show that nothing stayed changed.
QByteArray optionBytes()
{
    RecordWriter w;
    writeFuelOptions(w, generatorOptions);
    writeFuelOptions(w, boilerOptions);
    return w.data();
}

// Key clicks and focus changes need an active window, so this comes before any typing. The
// assertion leaves this helper alone: the calling test records the failure but runs on.
void showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Sends real key events, so the text passes the box's validator and its editing signals as a
// user's would. An empty text leaves the box cleared. The box keeps the focus afterwards, so
// checks made on leaving it run when the test moves the focus on.
void typeInto(QLineEdit* e, const QString& text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

// Rows count from 1 here, as in cellText, while the model counts from 0. The point is in viewport
// coordinates, so the mouse events must go to the viewport and not to the view.
QPoint cellCentre(QTableView* v, int row, int col)
{
    return v->visualRect(v->model()->index(row - 1, col)).center();
}

}  // namespace

// Each case stores three modes, opens a fresh dialog and reads its widgets without showing it.
// Three ports give two rows, since the last port is a destination with no departure.
TEST(FuelOptionsDialog, OpensWithTheRowsOfTheTimetableInTheStoredModes)
{
    openFuelVoyage(3);
    struct Case {
        int16_t portMode, seaMode, boilerMode;
        bool gridEnabled;
        int checkedBoiler;   // -1: no visible boiler option
    } cases[] = {{0, 0, 1, true, 1}, {2, 1, 2, true, 2}, {3, 0, 0, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.portMode);
        generatorOptions.mode = c.portMode;
        generatorOptions.seaMode = c.seaMode;
        boilerOptions.mode = c.boilerMode;
        frmFuelcOpt d;
        EXPECT_EQ(d.mRC->model()->rowCount(), 2);
        EXPECT_EQ(d.cellText(1, 0), QStringLiteral("Port 1"));
        EXPECT_EQ(d.cellText(2, 0), QStringLiteral("Port 2"));
        EXPECT_EQ(d.mRC->isEnabled(), c.gridEnabled);
        // A stored port mode of 0 is shown as option 2, just like a stored 2; 3 has its own
        // option. The sea mode is used directly as the index of its button.
        EXPECT_TRUE(d.optDBV[size_t(c.portMode == 3 ? 3 : 2)]->isChecked());
        EXPECT_TRUE(d.optDBV[size_t(c.seaMode)]->isChecked());
        EXPECT_EQ(d.optKBV[1]->isChecked(), c.checkedBoiler == 1);
        EXPECT_EQ(d.optKBV[2]->isChecked(), c.checkedBoiler == 2);
        // isVisibleTo tells whether the button would show if the dialog did; isVisible would be
        // false for every widget of a dialog that has not been shown.
        EXPECT_FALSE(d.optKBV[0]->isVisibleTo(&d));
        EXPECT_TRUE(d.ChkintoTrp->isChecked());
        // The paths as read (their breaks have no width).
        EXPECT_EQ(d.lblDatN[0]->text().remove(QChar(0x200B)), tripHeader.filePath);
        EXPECT_EQ(d.lblDatN[1]->text().remove(QChar(0x200B)), timetableHeader.filePath);
        EXPECT_EQ(d.txtBV[3]->text(), QStringLiteral("300"));
        EXPECT_EQ(d.windowTitle(), resText(3370));
    }
    // The last case stored 3, and building and destroying the dialog has not rewritten it.
    EXPECT_EQ(generatorOptions.mode, 3);
}

// The two ends of the range: one port leaves a grid without rows, and 20000 still fits the 16-bit
// count of the header, which ends at 32767.
TEST(FuelOptionsDialog, OneAndTwentyThousandPorts)
{
    for (int n : {1, 20000}) {
        SCOPED_TRACE(n);
        // The small voyage supplies the ship and the options; the legs are then replaced by n legs
        // that carry a name and nothing else.
        openFuelVoyage(3);
        timetableHeader.count = int16_t(n);
        timetableLegs.assign(size_t(n) + 1, ScheduleLeg{});
        for (int i = 1; i <= n; ++i)
            timetableLegs[size_t(i)].portName = QStringLiteral("P%1").arg(i);
        frmFuelcOpt d;
        EXPECT_EQ(d.mRC->model()->rowCount(), n - 1);
        // The trip still has the three waypoints of the small voyage and does not match the n
        // ports, so the transfer is switched off.
        d.ChkintoTrp->setChecked(false);
        // For n = 1 this addresses row 0, which the grid does not have. The call must be harmless,
        // and the cell read below must come back empty.
        d.setCellText(n - 1, 1, QStringLiteral("3"));
        d.refreshReeferGrid();
        // Three reefers at 2 kW each make 6.00.
        EXPECT_EQ(d.cellText(n - 1, 3), n > 1 ? QStringLiteral("6.00") : QString());
        d.cmdBerechnen->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(fuelTableHeader.count, n);
        // The grid stops at port n - 1, but the computed rows also hold the destination, at index
        // n.
        EXPECT_EQ(fuelRows[size_t(n)].portName, QStringLiteral("P%1").arg(n));
    }
}

// The old values are matched by port name and not by position: the table's second row belongs to
// Port 3, so its 7 reefers appear in grid row 3, and Port 2, unknown to the table, starts empty.
TEST(FuelOptionsDialog, ReeferCellsStartFromTheTablesRowsOfTheSamePorts)
{
    openFuelVoyage(4);
    fuelTableHeader.count = 3;
    fuelRows.assign(4, FuelRow{});
    fuelRows[1].portName = QStringLiteral("Port 1");
    fuelRows[1].reefers = 12;
    fuelRows[1].coolingPower = 40;
    fuelRows[2].portName = QStringLiteral("Port 3");   // moved down by a new port
    fuelRows[2].reefers = 7;
    const std::vector<FuelRow> before = fuelRows;
    frmFuelcOpt d;
    EXPECT_EQ(d.cellText(1, 1), QStringLiteral("12"));
    EXPECT_EQ(d.cellText(1, 2), QStringLiteral("40"));
    EXPECT_EQ(d.cellText(2, 1), QString());
    EXPECT_EQ(d.cellText(3, 1), QStringLiteral("7"));
    EXPECT_EQ(d.cellText(1, 3), QStringLiteral("64.00"));   // 12 x 2 kW + 40 kW
    // Opening changes neither the table nor its header.
    EXPECT_EQ(fuelRows, before);
    EXPECT_EQ(fuelTableHeader.count, 3);
    EXPECT_FALSE(fuelTableHeader.modified);
}

TEST(FuelOptionsDialog, SteamAndFuelBoxesFollowEachOther)
{
    openFuelVoyage(3);
    frmFuelcOpt d;
    showActive(d);
    typeInto(d.txtBV[1], QStringLiteral("10"));
    // 10 x 2378 / (42700 x 0.85) is about 0.655. The efficiency is widened from the 32-bit
    // constant because the record holds it in that form, so the expected text matches to the last
    // digit.
    const float fuel = roundSingle(10.0 * 2378 / (42700 * double(0.85f)));
    EXPECT_EQ(d.txtBV[2]->text(), fuelBoxText(fuel));
    EXPECT_TRUE(d.optKBV[1]->isChecked());   // the box chose its option
    // Typing the same text into the fuel box runs the conversion the other way. The result is
    // compared with a tolerance, since the value has passed through single precision and the text
    // of a box.
    typeInto(d.txtBV[2], d.txtBV[2]->text());
    EXPECT_NEAR(parseInputNumber(d.txtBV[1]->text()).value_or(0), 10.0, 1e-4);
    // Zero changes nothing; a box left empty gets its value back.
    typeInto(d.txtBV[1], QStringLiteral("0"));
    EXPECT_EQ(d.txtBV[2]->text(), fuelBoxText(fuel));
    typeInto(d.txtBV[3], QString());
    // Moving the focus away triggers the box's leave check; until then the empty text stands.
    d.txtZ[0]->setFocus();
    EXPECT_EQ(d.txtBV[3]->text(), QStringLiteral("300"));
    EXPECT_EQ(generatorOptions.seaPower, 300.0f);
    typeInto(d.txtBV[3], QStringLiteral("0"));
    d.txtZ[0]->setFocus();
    EXPECT_EQ(generatorOptions.seaPower, 0.0f);   // zero is a value here
}

TEST(FuelOptionsDialog, TheGridEditorAndTheCopyDown)
{
    openFuelVoyage(6);
    frmFuelcOpt d;
    showActive(d);
    QTableView* v = d.mRC;
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cellCentre(v, 2, 1));
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, cellCentre(v, 2, 1));
    // The steps below type through the editor, so the test stops here if the double click did not
    // open it.
    ASSERT_TRUE(d.txtEd->isVisible());
    QTest::keyClicks(d.txtEd, QStringLiteral("10"));
    EXPECT_EQ(d.cellText(2, 1), QStringLiteral("10"));
    QTest::keyClick(d.txtEd, Qt::Key_Right);
    QTest::keyClick(d.txtEd, Qt::Key_Down);   // back to the grid
    EXPECT_FALSE(d.txtEd->isVisible());
    // Model row 1 is grid row 2, whose count of 10 was typed above; column 2 is the extra cooling
    // power.
    v->setCurrentIndex(v->model()->index(1, 2));
    QTest::keyClick(v, Qt::Key_Space);
    ASSERT_TRUE(d.txtEd->isVisible());
    QTest::keyClicks(d.txtEd, QStringLiteral("5"));
    // 10 reefers x 2 kW + 5 kW = 25.00, shown while the editor is still open and the 5 not yet
    // confirmed.
    EXPECT_EQ(d.cellText(2, 3), QStringLiteral("25.00"));   // the grid follows the typing
    QTest::keyClick(d.txtEd, Qt::Key_Escape);   // hides and drops what was typed
    EXPECT_FALSE(d.txtEd->isVisible());
    // Escape closes a QDialog by default, so the editor has to consume the key; otherwise dropping
    // one cell's text would cancel the whole dialog.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.cellText(2, 2), QString());
    EXPECT_EQ(d.cellText(2, 3), QStringLiteral("20.00"));
    QTest::keyClick(v, Qt::Key_Space);
    ASSERT_TRUE(d.txtEd->isVisible());
    QTest::keyClicks(d.txtEd, QStringLiteral("5"));
    QTest::keyClick(d.txtEd, Qt::Key_Return);   // taken
    EXPECT_FALSE(d.txtEd->isVisible());
    EXPECT_EQ(d.cellText(2, 2), QStringLiteral("5"));
    EXPECT_EQ(d.cellText(2, 3), QStringLiteral("25.00"));
    // Column 0 is not typed into.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cellCentre(v, 3, 0));
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, cellCentre(v, 3, 0));
    EXPECT_FALSE(d.txtEd->isVisible());

    // Dragging down from row 2 copies its count into rows 3 to 5; upwards nothing.
    QTest::mousePress(v->viewport(), Qt::LeftButton, {}, cellCentre(v, 2, 1));
    // The button is released over row 4, so the 10 reaches rows 3 and 4 and row 5 stays empty. The
    // sums follow: row 3 shows 10 x 2 kW = 20.00.
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, cellCentre(v, 4, 1));
    for (int r = 3; r <= 4; ++r)
        EXPECT_EQ(d.cellText(r, 1), QStringLiteral("10")) << r;
    EXPECT_EQ(d.cellText(5, 1), QString());
    EXPECT_EQ(d.cellText(3, 3), QStringLiteral("20.00"));
    // The drag starts in the empty cell of row 5. Were it copied upwards, the 5 in row 2 would be
    // lost, which the next check would show.
    QTest::mousePress(v->viewport(), Qt::LeftButton, {}, cellCentre(v, 5, 2));
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, cellCentre(v, 2, 2));
    EXPECT_EQ(d.cellText(2, 2), QStringLiteral("5"));
}

TEST(FuelOptionsDialog, CalculateCommitsTheRowsAndTakesTheRatesIntoTheTrip)
{
    for (bool intoTrip : {true, false}) {
        SCOPED_TRACE(intoTrip);
        openFuelVoyage(3);
        // The undo stack, the modified flags and the cancel flag are global, so each pass resets
        // them before it can tell what Calculate did to them.
        tripUndo().clear();
        tripHeader.modified = false;
        fuelTableHeader.count = -1;
        fuelTableHeader.modified = false;
        actionCancelled = false;
        const std::vector<TripWaypoint> tripBefore = tripWaypoints;
        frmFuelcOpt d;
        showActive(d);
        // Halves round to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Rounding up would
        // give 3 for the first, cutting off would give 3 for the second. The second value also
        // shows that a comma is taken as the separator.
        d.setCellText(1, 1, QStringLiteral("2.5"));   // 2 reefers
        d.setCellText(2, 1, QStringLiteral("3,5"));   // 4 reefers
        d.ChkintoTrp->setChecked(intoTrip);
        // The box still has the focus when the button is pressed, so the hour must be stored on
        // the way out of the box, before the computation reads the options.
        typeInto(d.txtZ[2], QStringLiteral("1"));     // the generators' pre-run, left by Calculate
        QTest::mouseClick(d.cmdBerechnen, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_FALSE(actionCancelled);
        EXPECT_EQ(generatorOptions.preRunHours, 1.0f);
        EXPECT_EQ(fuelTableHeader.count, 3);
        EXPECT_FALSE(fuelTableHeader.modified) << "a computed table is no change of the user's";
        ASSERT_EQ(fuelRows.size(), 4u);
        EXPECT_EQ(fuelRows[1].reefers, 2);
        EXPECT_EQ(fuelRows[2].reefers, 4);
        // The leg runs at 10 with a top speed of 20, and 2500 is 20000 x (10 / 20)^3.
        EXPECT_FLOAT_EQ(fuelRows[1].mePower, 2500.0f);
        EXPECT_EQ(generatorOptions.mode, 2);
        EXPECT_EQ(boilerOptions.mode, 2);
        if (intoTrip) {
            EXPECT_GT(tripWaypoints[1].aeRate, 0.0f);
            EXPECT_GT(tripWaypoints[2].portFuel, 0.0f);
            EXPECT_EQ(tripWaypoints[3], tripBefore[3]);   // the destination keeps its values
            EXPECT_TRUE(tripHeader.modified);
            // The transfer is the one step that changes the trip, so it must leave an undo entry;
            // without the transfer the stack stays empty.
            EXPECT_EQ(tripUndo().undoStack().top().aktion, int(UndoAction::Calculation));
        } else {
            EXPECT_EQ(tripWaypoints, tripBefore);
            EXPECT_FALSE(tripHeader.modified);
            EXPECT_TRUE(tripUndo().undoStack().isEmpty());
        }
    }
}

TEST(FuelOptionsDialog, CalculateWaitsForAcceptedValuesAndAUsableShipAndGenerators)
{
    openFuelVoyage(3);
    fuelTableHeader.count = -1;
    frmFuelcOpt d;
    showActive(d);
    // A lone separator is no number: Calculate leaves the focus in the box.
    typeInto(d.txtBV[5], QStringLiteral("."));
    QTest::mouseClick(d.cmdBerechnen, Qt::LeftButton);
    // Lets queued events run first, so the checks see the state in which the dialog settles and
    // not one in the middle of a focus change.
    QApplication::processEvents();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(fuelTableHeader.count, -1);
    EXPECT_EQ(QApplication::focusWidget(), d.txtBV[5]);
    // A valid number frees the box, so the cases below get past it and reach the checks of the
    // ship and the generators.
    typeInto(d.txtBV[5], QStringLiteral("450"));

    // Each case spoils one value and leaves the other usable, so the message text shows which
    // check stopped the calculation: a top speed of 0 or a generator efficiency of 0.
    struct Case {
        float maxSpeed, efficiency;
        int textId;
    } cases[] = {{0, 0.9f, 3436}, {20, 0, 3437}};
    for (const Case& c : cases) {
        currentShip.maxSpeed = c.maxSpeed;
        generatorOptions.efficiency = c.efficiency;
        crvtest::script().clear();
        // The scripted answer stands in for the user at the message box. Clearing the script first
        // makes the count of calls below belong to this case alone.
        crvtest::script().push(int(MsgBoxResult::Ok));
        QTest::mouseClick(d.cmdBerechnen, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(fuelTableHeader.count, -1);
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        EXPECT_EQ(crvtest::script().calls()[0].prompt, resText(c.textId));
    }
    // The typed power was stored when its box was left, even though the calculation itself was
    // refused.
    EXPECT_EQ(generatorOptions.power, 450.0f);
}

TEST(FuelOptionsDialog, CancelAndTheCloseBoxLeaveRecordsAndTableAsTheyWere)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        openFuelVoyage(3);
        generatorOptions.mode = 0;   // shown as the power choice, kept 0 on Cancel
        // Values that differ from the defaults in further fields: a Cancel that rebuilt the
        // records from the boxes instead of restoring them whole could show up in the byte
        // comparison.
        generatorOptions.spareValue = 7.25f;
        boilerOptions.switchSpeed = 11;
        fuelTableHeader.count = 3;
        fuelRows.assign(4, FuelRow{});
        fuelRows[1].portName = QStringLiteral("Port 1");
        fuelRows[1].reefers = 3;
        fuelRows[1].mePower = 1234;
        const std::vector<FuelRow> rowsBefore = fuelRows;
        const QByteArray before = optionBytes();
        actionCancelled = false;
        frmFuelcOpt d;
        // Replaces the opening of the constants dialog, so no second modal loop starts. The inner
        // dialog is accepted with a changed efficiency, and cancelling the outer one must take
        // that back as well.
        d.openConstants = [] {
            frmFuelCset c;
            c.txtS[3]->setText(QStringLiteral("50"));
            generatorOptions.efficiency = 0.5f;   // as its leave check stores it
            c.accept();
        };
        showActive(d);
        typeInto(d.txtBV[3], QStringLiteral("999"));
        typeInto(d.txtZ[0], QStringLiteral("4.5"));
        // Takes the focus out of the last typed box, so that its value is stored too before
        // anything is cancelled.
        d.txtSng->setFocus();
        QTest::mouseClick(d.cmdE, Qt::LeftButton);
        d.optDBV[3]->click();
        // Proves that the edits reached the records. Without it the comparison after Cancel would
        // also pass if nothing had ever been changed.
        EXPECT_NE(optionBytes(), before);
        if (closeBox)
            d.close();
        else
            QTest::mouseClick(d.cmdAbbrechen, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_TRUE(actionCancelled);
        EXPECT_EQ(optionBytes(), before);
        EXPECT_EQ(fuelRows, rowsBefore);
        EXPECT_EQ(fuelTableHeader.count, 3);
    }
}

TEST(FuelNumberBoxes, TypedAndPastedTextIsVettedWhole)
{
    // The validator rewrites separators according to these globals, so they are set here instead
    // of relying on what an earlier test left.
    decimalSep = QStringLiteral(".");
    altDecimalSep = QStringLiteral(",");
    FuelNumberValidator v(fuelBoxMaxValue);
    struct Case {
        const char* input;
        QValidator::State state;
        const char* result;
    } cases[] = {
        {"12,5", QValidator::Acceptable, "12.5"}, {" 7 ", QValidator::Acceptable, "7"},
        {"1.2.3", QValidator::Invalid, ""},       {"abc", QValidator::Invalid, ""},
        {"-5", QValidator::Invalid, ""},          {"1e5", QValidator::Invalid, ""},
        {"99999999999", QValidator::Invalid, ""}, {",", QValidator::Intermediate, "."},
        {"", QValidator::Intermediate, ""},       {"0", QValidator::Acceptable, "0"},
        {"7 8", QValidator::Invalid, ""},         {" 1 2,5", QValidator::Invalid, ""},
    };
    // validate takes the text by reference and may rewrite it: "12,5" becomes "12.5" and " 7 "
    // loses its outer blanks, while a blank between digits is refused. The rewritten text is
    // compared unless the state is Invalid.
    for (const Case& c : cases) {
        QString s = QString::fromLatin1(c.input);
        int pos = int(s.size());
        EXPECT_EQ(v.validate(s, pos), c.state) << c.input;
        if (c.state != QValidator::Invalid) {
            EXPECT_EQ(s, QString::fromLatin1(c.result)) << c.input;
        }
    }
    // In the dialogs' boxes a minus sign stands as typed, for the box's
    // check to refuse.
    FuelNumberValidator boxes(fuelBoxMaxValue, nullptr, true);
    // With the third argument set, a minus yields Intermediate and not Invalid, so the line edit
    // lets it stand. The refusal then comes from checkFuelBox, which the last line of the loop
    // calls on the same text.
    for (const char* signed_ : {"1-2", "-5", "-"}) {
        QString s = QString::fromLatin1(signed_);
        int pos = int(s.size());
        EXPECT_EQ(boxes.validate(s, pos), QValidator::Intermediate) << signed_;
        EXPECT_EQ(s, QString::fromLatin1(signed_));
        EXPECT_EQ(checkFuelBox(s, false).check, FuelBoxCheck::Refuse) << signed_;
    }
    // A paste that does not fit leaves the box as it was.
    openFuelVoyage(3);
    frmFuelcOpt d;
    d.txtBV[3]->setText(QStringLiteral("300"));
    d.txtBV[3]->selectAll();
    // insert replaces the selection and runs the validator on the result. The letters make it
    // invalid, so the line edit keeps its old text; the second paste is accepted in its rewritten
    // form.
    d.txtBV[3]->insert(QStringLiteral("-12 kW"));
    EXPECT_EQ(d.txtBV[3]->text(), QStringLiteral("300"));
    d.txtBV[3]->selectAll();
    d.txtBV[3]->insert(QStringLiteral(" 1,5 "));
    EXPECT_EQ(d.txtBV[3]->text(), QStringLiteral("1.5"));
}

TEST(FuelConstantsDialog, UnitsZeroRefusalOkAndCancel)
{
    openFuelVoyage(3);
    generatorOptions.specificConsumption = 0;
    {
        frmFuelCset c;
        showActive(c);
        // The stored boiler efficiency of 0.85 is shown as a percentage; the generators' box below
        // converts back in the same way, from 85 to 0.85.
        EXPECT_EQ(c.txtS[1]->text(), QStringLiteral("85"));
        typeInto(c.txtS[3], QStringLiteral("85"));
        typeInto(c.txtS[4], QStringLiteral("215"));
        c.txtS[0]->setFocus();
        EXPECT_FLOAT_EQ(generatorOptions.efficiency, 0.85f);
        EXPECT_FLOAT_EQ(generatorOptions.specificConsumption, 215e-6f);
        // Zero refused where a computation divides by it; Retry keeps OK waiting.
        crvtest::script().push(int(MsgBoxResult::Retry));
        typeInto(c.txtS[0], QStringLiteral("0"));
        // The click on OK takes the focus from the box, whose check then asks. After Retry the
        // dialog must stay open, with the stored heating value still 42700.
        QTest::mouseClick(c.cmdOK, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(c.isVisible());
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        EXPECT_TRUE(crvtest::script().calls()[0].prompt.contains(QStringLiteral("(>0)")));
        EXPECT_EQ(boilerOptions.heatingValue, 42700.0f);
        // The box still holds the zero, so the second click asks again. This time the answer
        // restores the text, and the same click goes on to close the dialog.
        crvtest::script().push(int(MsgBoxResult::Cancel));   // the stored value comes back
        QTest::mouseClick(c.cmdOK, Qt::LeftButton);
        EXPECT_EQ(c.result(), QDialog::Accepted);
        EXPECT_EQ(c.txtS[0]->text(), QStringLiteral("42700"));
    }
    {
        // A new dialog reads its boxes from the records, so this shows that OK kept the values and
        // that they convert back to the units typed.
        frmFuelCset c;
        EXPECT_EQ(c.txtS[4]->text(), formatNumber(215.0, QStringLiteral("0.00")));
        EXPECT_EQ(c.txtS[3]->text(), QStringLiteral("85"));
    }
    for (bool closeBox : {false, true}) {
        const QByteArray before = optionBytes();
        frmFuelCset c;
        showActive(c);
        // The seven boxes get 3 to 9. None is zero, so no question comes up, and each move to the
        // next box stores the one before; the focus change after the loop stores the last.
        for (int i = 0; i < 7; ++i)
            typeInto(c.txtS[size_t(i)], QStringLiteral("%1").arg(i + 3));
        c.txtS[0]->setFocus();
        EXPECT_NE(optionBytes(), before);
        if (closeBox)
            c.close();
        else
            QTest::mouseClick(c.cmdAbbrechen, Qt::LeftButton);
        EXPECT_EQ(optionBytes(), before) << closeBox;
    }
}

TEST(FuelCalculationCommand, OpensTheDialogOnlyForAFittingTimetableAndThenTheFuelWindow)
{
    openFuelVoyage(3);
    // The trip's ports lie as far apart as the timetable says.
    for (int i = 1; i <= 3; ++i)
        tripWaypoints[size_t(i)].lon = float(4 * i);
    // The distances come from getDistance over the same longitudes as the waypoints (4, 8 and 12),
    // so timetable and trip agree.
    for (int i = 2; i <= 3; ++i)
        timetableLegs[size_t(i)].legDist = getDistance(float(4 * (i - 1)), 0, float(4 * i), 0);
    int shown = 0, refreshed = 0;
    bool fuelLoaded = false;
    TimetableWindows& w = timetableWindows();
    // The hooks are global and capture this test's local variables by reference. They must be
    // reset before the test ends, or a later call would use variables that no longer exist.
    w.isFuelLoaded = [&fuelLoaded] { return fuelLoaded; };
    w.showFuel = [&shown] { ++shown; };
    w.refreshFuel = [&refreshed] { ++refreshed; };
    // The dialog's buttons, pressed once it is up.
    auto press = [](bool calculate) {
        // openFuelCalculation blocks while its dialog is up, so the click is queued beforehand.
        // The zero timer fires inside the dialog's own event loop, when the dialog is the active
        // modal widget.
        QTimer::singleShot(0, [calculate] {
            auto* d = qobject_cast<frmFuelcOpt*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            QTest::mouseClick(calculate ? d->cmdBerechnen : d->cmdAbbrechen, Qt::LeftButton);
        });
    };
    press(true);
    openFuelCalculation(nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(fuelTableHeader.count, 3);
    // With the fuel window reported as loaded, the command refreshes it instead of showing it
    // again.
    fuelLoaded = true;
    // A dialog cancelled before (another command's) does not turn this
    // dialog's Calculate into a cancel.
    actionCancelled = true;
    press(true);
    openFuelCalculation(nullptr);
    EXPECT_EQ(refreshed, 1);
    press(false);
    openFuelCalculation(nullptr);
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(actionCancelled);   // read and cleared by the command
    // A timetable that no longer fits: the explanation, no dialog.
    timetableLegs[2].legDist += 50;
    crvtest::script().clear();
    openFuelCalculation(nullptr);
    EXPECT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_EQ(shown + refreshed, 2);
    w = TimetableWindows{};
}

TEST(FuelScreenshots, BothDialogsInBothLanguages)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    QDir().mkpath(dir);
    openFuelVoyage(6);
    for (int lang : {0, 3000}) {
        const QString suffix = crvtest::useShotLanguage(lang);
        // Each language gets its own number format: comma for decimals with offset 0, point with
        // offset 3000.
        decimalSep = lang ? QStringLiteral(".") : QStringLiteral(",");
        altDecimalSep = lang ? QStringLiteral(",") : QStringLiteral(".");
        {
            frmFuelcOpt d;
            d.setCellText(1, 1, QStringLiteral("12"));
            d.setCellText(2, 2, QStringLiteral("40"));
            d.refreshReeferGrid();
            showActive(d);
            d.grab().save(QDir(dir).filePath(QStringLiteral("fuel_options") + suffix + QStringLiteral(".png")));
        }
        {
            frmFuelCset c;
            showActive(c);
            c.grab().save(QDir(dir).filePath(QStringLiteral("fuel_constants") + suffix + QStringLiteral(".png")));
        }
    }
    // Language and locale are global to the process, so they are put back for the tests that run
    // after this one.
    languageOffset = 0;
    QLocale::setDefault(QLocale::c());
}
