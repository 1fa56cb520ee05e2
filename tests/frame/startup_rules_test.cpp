// Start-up rules without a window: the locale formats, the values the load
// forces whatever the settings file held, and the texts the frame builds.
#include "frame_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/startup_rules.h"
#include "settings/settings_files.h"

#include <QAction>
#include <QFile>

using namespace crv;
using crvtest::FrameTest;

// The formats are read back from shared globals that each takeLocaleFormats call overwrites.
// Passing the locale explicitly keeps the result independent of the machine's own regional
// settings.
TEST(StartupRules, LocaleFormats)
{
    struct Case {
        QLocale::Language language;
        QLocale::Territory territory;
        const char* sep;
        const char* alt;
    };
    const Case cases[] = {
        {QLocale::German, QLocale::Germany, ",", "."},
        {QLocale::English, QLocale::UnitedStates, ".", ","},
    };
    for (const Case& c : cases) {
        takeLocaleFormats(QLocale(c.language, c.territory));
        EXPECT_EQ(decimalSep, QString::fromLatin1(c.sep));
        EXPECT_EQ(altDecimalSep, QString::fromLatin1(c.alt));
        EXPECT_FALSE(shortDateFormat.isEmpty());
        // Months are in lower case here, unlike Qt's MM, so minutes need another letter: the
        // German time is hh:nn, while mm stays the month.
        EXPECT_EQ(shortDateFormat, shortDateFormat.toLower());
        EXPECT_FALSE(timeFormat.contains(QLatin1Char('s')));
    }
    // The loop leaves the United States formats in the globals, so the German ones must be taken
    // again before their exact texts are compared.
    takeLocaleFormats(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(shortDateFormat, QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(dayMonthFormat, QStringLiteral("dd.mm."));
    EXPECT_EQ(timeFormat, QStringLiteral("hh:nn"));
}

TEST(StartupRules, VersionTextAndQuickGuide)
{
    EXPECT_EQ(versionText(4, 11, 124), QStringLiteral("4.11.124"));
    // The second number is padded to two digits and the third to three, so 5, 2, 7 gives 5.02.007;
    // 11 and 124 already fill their widths.
    EXPECT_EQ(versionText(5, 2, 7), QStringLiteral("5.02.007"));
    languageOffset = 0;
    EXPECT_EQ(quickGuideFileName(), QStringLiteral("CRV40-Kurzanleitung.pdf"));
    languageOffset = 3000;
    EXPECT_EQ(quickGuideFileName(), QStringLiteral("CRV40-ShortDescription.pdf"));
}

TEST_F(FrameTest, LoadForcesItsOwnValuesOverTheStoredOnes)
{
    ConfigSettings s = defaultConfigSettings();
    s.languageOffset = 1;                       // any non-zero value means English
    // Zero differs from the -1 expected after the load, so a value merely passed through from the
    // file would fail the check.
    s.calcSettings.limitMonitoring = 0;
    s.tripHeader.count = 5;
    s.tripHeader.linkedPath = QStringLiteral("/plans/a.FPL");
    s.tripHeader.title = QStringLiteral("Stored");
    s.timetableHeader.count = 4;
    s.timetableHeader.linkedPath = QStringLiteral("/trips/a.DAT");
    s.recentTrips[0] = QStringLiteral("   ");
    QFile c(homeFile("config.fil"));
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write(encodeConfig(s));
    // Closing flushes the buffered bytes, so the complete file is on disk before start() runs.
    c.close();
    QFile fuel(homeFile("conFuel.fil"));
    ASSERT_TRUE(fuel.open(QIODevice::WriteOnly));
    fuel.write(QByteArray(132, '\0'));
    fuel.close();

    MDI1& f = start();
    EXPECT_EQ(languageOffset, 3000);
    EXPECT_EQ(f.action("mnuFileEnd")->text(), QStringLiteral("&Exit"));
    EXPECT_EQ(calcSettings.limitMonitoring, -1);
    EXPECT_EQ(tripHeader.count, -1);
    // The title is the control: it survives from the same header whose count and path are
    // replaced, which shows that the stored file was really read.
    EXPECT_EQ(tripHeader.title, QStringLiteral("Stored"));
    EXPECT_TRUE(tripHeader.linkedPath.isEmpty());
    EXPECT_EQ(timetableHeader.count, -1);
    EXPECT_TRUE(timetableHeader.linkedPath.isEmpty());
    EXPECT_TRUE(f.action("mnuViewRiver")->isChecked());
    EXPECT_EQ(firstStart, 0);
    // The only recent trip set above is three blanks, which must count as no entry.
    EXPECT_TRUE(f.action("mnuFileLastNone")->isVisible());
}
