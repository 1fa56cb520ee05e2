// The calendar window: a date in and out for the leg wizard (null when
// cancelled in any way), six months with OK only for the Extras menu.
#include "core/strings.h"
#include "timetable/ui/FrmCal.h"
#include "testsupport.h"

#include <QCalendarWidget>
#include <QDir>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace crv;

TEST(FrmCal, WizardModeHandsTheDateBothWays)
{
    // A leap day, so the window has to carry a date that few years have.
    const QDate start(2024, 2, 29);
    {
        FrmCal w(true, start, nullptr);
        EXPECT_EQ(w.months.size(), 1u);
        EXPECT_EQ(w.msCal->selectedDate(), start);
        // isVisibleTo tells whether the button would show along with its window, which this block
        // does not open.
        EXPECT_TRUE(w.cmdAbbrechen->isVisibleTo(&w));
        w.msCal->setSelectedDate(QDate(2024, 3, 5));
        w.cmdOK->click();
        EXPECT_EQ(w.chosenDate(), QDate(2024, 3, 5));
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    {
        FrmCal w(true, start, nullptr);
        w.cmdAbbrechen->click();
        // Cancel hands back a null date, not the start date, so the caller can tell it from OK on
        // an unchanged date.
        EXPECT_TRUE(w.chosenDate().isNull());
    }
    {
        // Escape and the close box cancel as well.
        FrmCal w(true, start, nullptr);
        // Shown first, because Escape and closing are meant for a window on the screen.
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.chosenDate().isNull());
        // A second window, since Escape has already dismissed the first.
        FrmCal c(true, start, nullptr);
        c.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
        c.close();
        EXPECT_TRUE(c.chosenDate().isNull());
    }
    {
        // No date to start from: today.
        FrmCal w(true, QDate(), nullptr);
        EXPECT_EQ(w.msCal->selectedDate(), QDate::currentDate());
    }
}

TEST(FrmCal, MainWindowModeShowsSixMonthsWithOkOnly)
{
    // The date passed in is far from today to show that this mode ignores it.
    FrmCal w(false, QDate(2000, 1, 1), nullptr);
    ASSERT_EQ(w.months.size(), 6u);
    EXPECT_FALSE(w.cmdAbbrechen->isVisibleTo(&w));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(w.msCal->selectedDate(), today);
    // The first month counts as one, so the sixth is five months on. addMonths shortens the day
    // where needed: 30 September gives the last day of February and does not slip into March.
    const QDate sixth = today.addMonths(5);
    EXPECT_EQ(w.months[5]->monthShown(), sixth.month());
    EXPECT_EQ(w.months[5]->yearShown(), sixth.year());
    w.cmdOK->click();
    // Even OK yields no date in this mode.
    EXPECT_TRUE(w.chosenDate().isNull());
}

TEST(FrmCal, Screenshots)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    QDir().mkpath(dir);
    for (int lang : {0, 3000}) {
        const QString suffix = crvtest::useShotLanguage(lang);
        for (bool wizard : {true, false}) {
            FrmCal w(wizard, QDate(2024, 2, 29), nullptr);
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            w.grab().save(QDir(dir).filePath((wizard ? QStringLiteral("calendar_wizard") : QStringLiteral("calendar_months")) +
                                             suffix + QStringLiteral(".png")));
        }
    }
    // The last pass leaves English and its locale set program-wide.
    languageOffset = 0;
    QLocale::setDefault(QLocale::c());
}
