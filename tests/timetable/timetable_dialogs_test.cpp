// The shift and defaults windows driven as a user does: Enter with a typed
// entry, a refused entry keeping the window open, the settings memory,
// Cancel and the close box; pictures in both languages when CRV_SHOT_DIR
// names a folder.
#include "core/rtf.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_dates.h"
#include "caption_fit.h"
#include "testsupport.h"
#include "timetable_test_support.h"
#include "timetable/timetable_shift.h"
#include "timetable/ui/FrmCal.h"
#include "timetable/ui/frmFpSets.h"
#include "timetable/ui/frmFpVers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QFontMetricsF>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace crv;

namespace {

void openTimetable3()
{
    timetableHeader.count = 3;
    timetableLegs.assign(4, ScheduleLeg{});
    const char* names[] = {"", "Hamburg", "Rotterdam", "Lisboa"};
    for (int i = 1; i <= 3; ++i) {
        ScheduleLeg& l = timetableLegs[size_t(i)];
        l.portNumber = int16_t(i);
        l.portName = QString::fromLatin1(names[i]);
        l.legDist = i > 1 ? 300 : 0;
        if (i < 3) {
            l.depYear = 2007, l.depMonth = 5, l.depDay = int16_t(10 + 3 * i), l.depHour = 10, l.depMinute = 30;
            l.arrYear = 2007, l.arrMonth = 5, l.arrDay = int16_t(11 + 3 * i), l.arrHour = 18, l.arrMinute = 0;
        }
    }
}

// Shows the window and waits until it is the active one.
bool showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

void typeInto(QLineEdit* e, const QString& text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

}  // namespace

TEST(ShiftWindow, EnterTakesTheTypedEntryAndTheSettingsComeBack)
{
    openTimetable3();
    lastShiftSettings() = ShiftSettings{};
    frmFpVers d(1, nullptr);
    ASSERT_TRUE(showActive(d));
    EXPECT_EQ(d.cmbPort->currentIndex(), 0);
    EXPECT_EQ(d.cmbPort->model()->index(0, 1).data().toString(), QString());   // no arrival at the first port
    d.optDirect[1]->setChecked(true);
    typeInto(d.txtS[0], QStringLiteral("2"));
    typeInto(d.txtS[2], QStringLiteral("30"));
    QTest::keyClick(d.txtS[2], Qt::Key_Return);   // OK with the focus still in the entry
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(timetableLegs[1].depDay, 11);
    EXPECT_EQ(timetableLegs[1].depHour, 10);
    EXPECT_EQ(timetableLegs[1].depMinute, 0);
    EXPECT_TRUE(timetableHeader.modified);
    const ShiftSettings& s = lastShiftSettings();
    EXPECT_FALSE(s.forward);
    EXPECT_EQ(s.days, 2);
    EXPECT_EQ(s.minutes, 30);
    EXPECT_EQ(shiftSettingsText(s).left(10), QStringLiteral("0    -1   "));

    frmFpVers again(-2, nullptr);   // a date-line row of leg 2
    EXPECT_EQ(again.cmbPort->currentIndex(), 1);
    EXPECT_TRUE(again.optDirect[1]->isChecked());
    EXPECT_EQ(again.txtS[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(again.txtS[2]->text(), QStringLiteral("30"));
}

TEST(ShiftWindow, APastedNegativeOrHugeEntryKeepsTheWindowOpen)
{
    openTimetable3();
    lastShiftSettings() = ShiftSettings{};
    const std::vector<ScheduleLeg> before = timetableLegs;
    frmFpVers d(1, nullptr);
    ASSERT_TRUE(showActive(d));
    d.txtS[1]->setFocus();
    d.txtS[1]->setText(QStringLiteral("-5"));   // as a paste brings it
    crvtest::script().push(int(MsgBoxResult::Retry));
    QTest::keyClick(d.txtS[1], Qt::Key_Return);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
    // A figure past the range, or none, is refused with a message that
    // says why, not by the focus staying without a word.
    for (const char* text : {"99999", "1-2"}) {
        const size_t messages = crvtest::script().calls().size();
        d.txtS[1]->setText(QString::fromLatin1(text));
        crvtest::script().push(int(MsgBoxResult::Retry));
        QTest::keyClick(d.txtS[1], Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << text;
        ASSERT_EQ(crvtest::script().calls().size(), messages + 1) << text;
        EXPECT_EQ(crvtest::script().calls().back().title, resText(3800)) << text;
    }
    EXPECT_EQ(timetableLegs, before);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(timetableLegs, before);
    EXPECT_EQ(lastShiftSettings(), ShiftSettings{});
}

TEST(DefaultsWindow, OkCancelAndTheCloseBox)
{
    timetableDefaults = ScheduleLeg{};
    timetableDefaults.depWait = 2.75f;
    timetableDefaults.meanSpeed = 12;
    {
        frmFpSets d(nullptr);
        ASSERT_TRUE(showActive(d));
        EXPECT_EQ(d.txtA[5]->text(), QStringLiteral("2"));
        EXPECT_EQ(d.txtA[6]->text(), QStringLiteral("45"));
        EXPECT_FALSE(d.Check2->isEnabled());
        typeInto(d.txtA[2], QStringLiteral("24"));   // hour 24: refused, the window stays
        crvtest::script().push(int(MsgBoxResult::Retry));
        QTest::keyClick(d.txtA[2], Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(timetableDefaults.depHour, 0);
        typeInto(d.txtA[2], QStringLiteral("8"));
        typeInto(d.txtA[6], QStringLiteral("75"));
        d.txtS0->setFocus();
        EXPECT_EQ(d.txtA[5]->text(), QStringLiteral("3"));
        EXPECT_EQ(d.txtA[6]->text(), QStringLiteral("15"));
        d.chkOpt[0]->setChecked(true);
        d.chkOpt[1]->setChecked(true);
        d.chkUsage->setChecked(true);
        typeInto(d.txtS0, QStringLiteral("41"));
        crvtest::script().push(1);   // not meant
        QTest::keyClick(d.txtS0, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());   // OK after a refused speed stays on it
        EXPECT_EQ(timetableDefaults.meanSpeed, 12.f);
        typeInto(d.txtS0, QStringLiteral("14"));
        QTest::keyClick(d.txtS0, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_EQ(timetableDefaults.depHour, 8);
    EXPECT_FLOAT_EQ(timetableDefaults.depWait, 3.25f);
    EXPECT_EQ(timetableDefaults.option, QStringLiteral("ca."));
    EXPECT_EQ(timetableDefaults.dateLineDist, 1);
    EXPECT_EQ(timetableDefaults.meanSpeed, 14.f);

    const ScheduleLeg kept = timetableDefaults;
    {
        frmFpSets d(nullptr);
        ASSERT_TRUE(showActive(d));
        typeInto(d.txtE[0], QStringLiteral("7"));
        d.txtE[1]->setFocus();
        EXPECT_EQ(timetableDefaults.arrDay, 7);
        d.close();   // the close box acts as Cancel
    }
    EXPECT_EQ(timetableDefaults, kept);
}

TEST(DefaultsWindow, TheDeliveredSettingsAreConfirmedWithOk)
{
    timetabletest::ProgramFolder folder;   // the numbered text settings
    // The delivered template holds no date: day and month 0.
    timetableDefaults = ScheduleLeg{};
    timetableDefaults.depHour = 8;
    crvtest::script().clear();
    for (int how = 0; how < 2; ++how) {
        SCOPED_TRACE(how == 0 ? "OK clicked" : "Enter in the day field");
        frmFpSets d(nullptr);
        ASSERT_TRUE(showActive(d));
        EXPECT_EQ(d.txtA[0]->text(), QStringLiteral("00"));
        EXPECT_EQ(d.txtE[1]->text(), QStringLiteral("00"));
        d.chkUsage->setChecked(true);
        if (how == 0) {
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        } else {
            d.txtA[0]->setFocus();
            QTest::keyClick(d.txtA[0], Qt::Key_Return);
        }
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        for (const auto& c : crvtest::script().calls())
            ADD_FAILURE() << c.title.toStdString() << ": " << c.prompt.toStdString();
        EXPECT_EQ(timetableDefaults.dateLineDist, 1);
        EXPECT_EQ(timetableDefaults.depDay, 0);
        EXPECT_EQ(timetableDefaults.depHour, 8);
        timetableDefaults.dateLineDist = 0;
    }
}

TEST(DefaultsWindow, ARefusedValueSaysWhyAndNeverTrapsTheFocus)
{
    timetabletest::ProgramFolder folder;
    timetableDefaults = ScheduleLeg{};
    timetableDefaults.depMinute = 30;
    crvtest::script().clear();
    const ScheduleLeg before = timetableDefaults;
    {
        frmFpSets d(nullptr);
        ASSERT_TRUE(showActive(d));
        // Minute 75, left for the next field: the message names the range;
        // Retry keeps the focus in the field.
        typeInto(d.txtA[3], QStringLiteral("75"));
        crvtest::script().push(int(MsgBoxResult::Retry));
        QTest::keyClick(d.txtA[3], Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        EXPECT_EQ(crvtest::script().calls()[0].title, resText(3800));
        EXPECT_TRUE(crvtest::script().calls()[0].prompt.endsWith(QStringLiteral("(0 / 59)")));
        EXPECT_EQ(QApplication::focusWidget(), d.txtA[3]);
        EXPECT_EQ(timetableDefaults.depMinute, 30);
        // Cancel in the message puts the stored minute back and lets go.
        crvtest::script().push(int(MsgBoxResult::Cancel));
        QTest::keyClick(d.txtA[3], Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(d.txtA[3]->text(), QStringLiteral("30"));
        EXPECT_NE(QApplication::focusWidget(), d.txtA[3]);
        // A refused value pasted again, then the window's Cancel: it closes at
        // once, without a message.
        d.txtA[3]->setFocus();
        d.txtA[3]->setText(QStringLiteral("99"));
        const size_t asked = crvtest::script().calls().size();
        QTest::mouseClick(d.cmdAbbrechen, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(crvtest::script().calls().size(), asked);
    }
    EXPECT_EQ(timetableDefaults, before);
    {
        // A value that was never left is checked at OK too.
        frmFpSets d(nullptr);
        ASSERT_TRUE(showActive(d));
        d.txtE[2]->setText(QStringLiteral("31"));   // as a paste brings it, no focus
        crvtest::script().clear();
        crvtest::script().push(int(MsgBoxResult::Retry));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        EXPECT_TRUE(crvtest::script().calls()[0].prompt.endsWith(QStringLiteral("(0 / 23)")));
        EXPECT_EQ(QApplication::focusWidget(), d.txtE[2]);
        typeInto(d.txtE[2], QStringLiteral("21"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_EQ(timetableDefaults.arrHour, 21);
}

TEST(TimetableDialogs, EveryCaptionIsWholeInBothLanguages)
{
    openTimetable3();
    timetableDefaults = ScheduleLeg{};
    timetableDefaults.riverParts = -1;
    for (int lang : {0, 3000}) {
        SCOPED_TRACE(lang);
        crvtest::useShotLanguage(lang);
        const auto check = [](QWidget& w, const char* what) {
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            const QStringList cut = crvtest::clippedCaptions(&w);
            EXPECT_TRUE(cut.isEmpty()) << what << ":\n" << cut.join(QLatin1Char('\n')).toStdString();
        };
        {
            frmFpVers d(2, nullptr);
            check(d, "shift");
        }
        {
            frmFpSets d(nullptr);
            check(d, "defaults");
        }
        {
            FrmCal d(true, QDate(2026, 1, 17));
            check(d, "date picker");
        }
        {
            FrmCal d(false, QDate());
            check(d, "calendar months");
        }
    }
    crvtest::useShotLanguage(0);
    QLocale::setDefault(QLocale::system());
}

TEST(TimetableScreenshots, ShiftAndDefaultsWindowsInBothLanguages)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    QDir().mkpath(dir);
    openTimetable3();
    timetableDefaults.depWait = 2.75f;
    timetableDefaults.meanSpeed = 12.5f;
    timetableDefaults.riverParts = -1;
    for (int lang : {0, 3000}) {
        const QString suffix = crvtest::useShotLanguage(lang);
        const auto shoot = [&](QWidget& w, const QString& name) {
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            w.grab().save(QDir(dir).filePath(name + suffix + QStringLiteral(".png")));
        };
        {
            frmFpVers d(2, nullptr);
            shoot(d, QStringLiteral("shift"));
        }
        {
            frmFpSets d(nullptr);
            shoot(d, QStringLiteral("defaults"));
        }
    }
    languageOffset = 0;
}

namespace {

// Four ports; the arrival at the third stored in UT, its port 2 hours
// ahead of UT.
void openTimetable4()
{
    openTimetable3();
    timetableHeader.count = 4;
    timetableLegs.resize(5);
    ScheduleLeg& third = timetableLegs[3];
    third.depYear = 2007, third.depMonth = 5, third.depDay = 19, third.depHour = 10, third.depMinute = 30;
    third.arrYear = 2007, third.arrMonth = 5, third.arrDay = 20, third.arrHour = 18, third.arrMinute = 0;
    third.timeShift = 2;
    ScheduleLeg& fourth = timetableLegs[4];
    fourth.portNumber = 4;
    fourth.portName = QStringLiteral("Funchal");
    fourth.legDist = 500;
    timetableLegs[2].arrUT = -1;
    timetableLegs[2].arrHour = 16;   // 18:00 local at Lisboa
}

// The date check's message after a shift from port 3 back by `days` from
// its arrival (or its departure).
QString shiftMessage(bool fromArrival, int days)
{
    openTimetable4();
    lastShiftSettings() = ShiftSettings{};
    frmFpVers d(3, nullptr);
    EXPECT_TRUE(showActive(d));
    d.optDirect[1]->setChecked(true);
    d.optStart[fromArrival ? 0 : 1]->setChecked(true);
    typeInto(d.txtS[0], QString::number(days));
    crvtest::script().clear();
    crvtest::script().push(int(MsgBoxResult::Ok));
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    const auto& calls = crvtest::script().calls();
    return calls.empty() ? QString() : calls.back().prompt;
}

}  // namespace

// The shift window's two date-check messages give local times without an
// " (LT)" or " (UT)" where the check of the arrival gives none, a time
// stored in UT shown with its port's shift. (How the messages stand on the screen,
// each date on one line and the values in columns, is judged on the
// screen: tests/realinput/shift_window_look_test.cpp.)
TEST(ShiftWindow, TheDateChecksGiveLocalTimes)
{
    {
        SCOPED_TRACE("the arrival before the departure");
        const QString text = rtfToPlainText(shiftMessage(true, 2));
        ASSERT_TRUE(text.startsWith(resText(2228).trimmed())) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("(LT)"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("(UT)"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Lisboa (3)"))) << text.toStdString();
        EXPECT_TRUE(text.contains(formatDate(dateSerial(2007, 5, 15) + timeSerial(18, 0, 0),
                                             shortDateFormat + QLatin1Char(' ') + timeFormat)))
            << "the arrival stored in UT is shown in local time: " << text.toStdString();
    }
    {
        SCOPED_TRACE("the departure before the arrival");
        const QString text = rtfToPlainText(shiftMessage(false, 4));
        ASSERT_TRUE(text.startsWith(resText(2245).trimmed())) << text.toStdString();
        const QStringList lines = text.trimmed().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 5) << text.toStdString();
        EXPECT_TRUE(lines[3].endsWith(QStringLiteral(" (LT)")) && lines[4].endsWith(QStringLiteral(" (LT)")))
            << text.toStdString();
    }
    timetableLegs.clear();
    timetableHeader.count = 0;
}
