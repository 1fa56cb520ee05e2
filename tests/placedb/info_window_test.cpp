// The info window through actualizeMe: every kind of object in both
// languages against a clock set by the test, the calls it ignores, the
// return to the prompt, and the flags read from the flag file.
#include "db_window_support.h"
#include "testsupport.h"

#include "placedb/ui/frmInfo.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimeZone>
#include <QTimer>

using namespace crv;
using namespace dbtest;

namespace {

// A plain one-colour picture is enough here: the tests recognise a flag by its size alone.
QByteArray pngOf(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

// Fixture with a country file, a flag file, a fixed clock and an info window that takes its
// countries from the database window. Because country k's flag is 10 + k pixels wide, a test can
// tell from the width of the picture which record was read, or that an earlier one stayed.
class InfoWindowTest : public DbWindowTest {
protected:
    void SetUp() override
    {
        DbWindowTest::SetUp();
        // 80 countries: 0 Germany, 1 Denmark, 2 France, 77 a country whose
        // flag the program never shows.
        RecordWriter c;
        // The file begins with the highest index, not the number of records: 79 for the countries
        // 0 to 79.
        c.int16(79);
        for (int i = 0; i < 80; ++i) {
            const QString code = i == 0 ? QStringLiteral("D") : i == 1 ? QStringLiteral("DK") : i == 2 ? QStringLiteral("F")
                                 : i == 77 ? QStringLiteral("SS") : QStringLiteral("C%1").arg(i);
            // Each record holds the English name, the German name and the code, in this order. The
            // tests rely on it when they expect "Deutschland" for code D in German.
            c.text(QStringLiteral("Country %1").arg(i));
            c.text(i == 0 ? QStringLiteral("Deutschland") : QStringLiteral("Land %1").arg(i));
            c.text(code);
        }
        writeFile(home.filePath(QStringLiteral("files/countryCON.fil")), c.data());
        // Flags: record k is (10 + k) pixels wide; record 2 is no picture,
        // record 3 is empty; the file ends after record 77.
        std::vector<QByteArray> flags;
        // These are 78 records, one for each country from 0 to 77. Countries 78 and 79 exist in
        // the country file but have no flag record.
        for (int k = 0; k <= 77; ++k)
            flags.push_back(k == 2 ? QByteArray("not a picture") : k == 3 ? QByteArray() : pngOf(10 + k, 7));
        RecordWriter f;
        writeFlagFile(f, flags);
        writeFile(home.filePath(QStringLiteral("files/wwFl.fil")), f.data());
        // The time is late in the evening so that a shift of a few hours already runs past
        // midnight.
        frmInfo::utcClock() = [] { return QDateTime(QDate(2026, 7, 1), QTime(22, 10, 7), QTimeZone::utc()); };
        open();
        info = std::make_unique<frmInfo>();
        // The hook asks the window at each call instead of keeping a copy, so the window has to
        // outlive info.
        info->hooks.countries = [this] { return &window->countries(); };
    }
    void TearDown() override
    {
        // The info window goes first, since its hook reaches into the database window that the
        // base class looks after.
        info.reset();
        frmInfo::utcClock() = [] { return QDateTime::currentDateTimeUtc(); };
        tripWaypoints.clear();
        tripHeader.count = -1;
        DbWindowTest::TearDown();
    }
    QSize flagSize() const { return info->Picture1->pixmap().size(); }
    std::unique_ptr<frmInfo> info;
};

}  // namespace

// Walks one port through a range of time shifts, then checks the clock against a computer in
// another time zone, and last switches to the airport layout to see that the port's clock is
// stopped and blanked.
TEST_F(InfoWindowTest, PortsShowShiftAndAClockAheadOfUt)
{
    struct Case {
        float shift;
        const char *shiftText, *clock;
    };
    // The clock is UT plus the shift, wrapped at 24 hours: 22:10:07 plus 5.5 gives 27:40:07, shown
    // as 03:40:07, and minus 12 gives 10:10:07. The shift text has a plus sign for positive
    // values, none for zero, no trailing zeros, and a decimal point even in German.
    const Case cases[] = {
        {0, "0 Std.", "22:10:07"},       {1, "+1 Std.", "23:10:07"},     {5.5f, "+5.5 Std.", "03:40:07"},
        {5.75f, "+5.75 Std.", "03:55:07"}, {-3.5f, "-3.5 Std.", "18:40:07"}, {14, "+14 Std.", "12:10:07"},
        {-12, "-12 Std.", "10:10:07"},   {12.75f, "+12.75 Std.", "10:55:07"},
    };
    dbPlaces[1].description = QStringLiteral("Elbe");
    dbPlaces[1].name = QStringLiteral("Hafen");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift);
        dbPlaces[1].timeShift = c.shift;
        info->actualizeMe(1, 1, false, false);
        EXPECT_EQ(info->display(), frmInfo::Display::Place);
        EXPECT_EQ(info->lblBez[0]->text(), QStringLiteral("Hafen:"));
        EXPECT_EQ(info->lblN[0]->text(), QStringLiteral("Hamburg"));
        EXPECT_EQ(info->lblN[1]->text(), QStringLiteral("Deutschland"));
        // For a port the line joins description and name with a blank; for the airport further
        // down it is the name alone, as the description moves to the runway line.
        EXPECT_EQ(info->lblN[2]->text(), QStringLiteral("Elbe Hafen"));
        EXPECT_EQ(info->lblN[3]->text(), QString::fromLatin1(c.shiftText));
        EXPECT_EQ(info->lblN[4]->text(), QString::fromLatin1(c.clock));
        EXPECT_TRUE(info->tmrTime->isActive());
        EXPECT_TRUE(info->cmdHide->isEnabled());
        EXPECT_TRUE(info->cmdB[0]->isEnabled());
    }
    // A computer in summer time: the clocks stay on UT plus the shift.
    frmInfo::utcClock() = [] { return QDateTime(QDate(2026, 7, 2), QTime(0, 10, 7), QTimeZone("Europe/Berlin")); };
    // Berlin is two hours ahead of UT in July, so 00:10:07 on 2 July there is 22:10:07 UT on 1
    // July. Using the local hour as it stands would show 00:10:07.
    dbPlaces[1].timeShift = 0;
    info->actualizeMe(1, 1, false, false);
    EXPECT_EQ(info->lblN[4]->text(), QStringLiteral("22:10:07"));

    // Airports: runway and ICAO instead of the clock.
    portDatabaseMode = 0;
    dbPlaces[4].description = QStringLiteral("9000 ft");
    dbPlaces[4].icao = QStringLiteral("EKAH");
    dbPlaces[4].name = QStringLiteral("Tirstrup");
    info->actualizeMe(4, 1, false, false);
    EXPECT_EQ(info->lblBez[0]->text(), QStringLiteral("Flughafen:"));
    EXPECT_EQ(info->lblN[2]->text(), QStringLiteral("Tirstrup"));
    EXPECT_EQ(info->lblN[5]->text(), QStringLiteral("9000 ft"));
    EXPECT_EQ(info->lblN[6]->text(), QStringLiteral("EKAH"));
    // The window is never shown in this test, so isVisible would be false in any case; isVisibleTo
    // tells whether the picture would appear if the window were.
    EXPECT_FALSE(info->picS[0]->isVisibleTo(info.get()));
    EXPECT_FALSE(info->tmrTime->isActive());
    // The label still held the port's time, so stopping the timer alone would leave a frozen clock
    // on show.
    EXPECT_EQ(info->lblN[4]->text(), QStringLiteral("--:--:--"));
}

// Goes from a list place to waypoints and on to a geographic name in one window, so each step also
// checks that the timers and buttons of the step before are switched over.
TEST_F(InfoWindowTest, ListPlacesWaypointsAndNames)
{
    listPlaces[1].timeShift = 3;
    listPlaces[1].name = QStringLiteral("Hamburg-Altona");
    struct Case {
        const char *d1, *d2, *extra;
    };
    // The island part ends with a semicolon and the river part begins with a blank, and each is
    // added only when its text is there. A river alone therefore keeps its leading blank, and with
    // neither the line is empty but stays visible.
    const Case cases[] = {{"", "Elbe", " Fluss: Elbe"}, {"Sylt", "", "Insel: Sylt;"}, {"", "", ""},
                          {"Föhr", "Eider", "Insel: Föhr; Fluss: Eider"}};
    for (const Case& c : cases) {
        listPlaces[1].desc1 = QString::fromUtf8(c.d1);
        listPlaces[1].desc2 = QString::fromUtf8(c.d2);
        // A list place is addressed by its negated index: -1 shows listPlaces[1].
        info->actualizeMe(-1, 2, false, false);
        EXPECT_EQ(info->lblN[7]->text(), QString::fromUtf8(c.extra));
        EXPECT_TRUE(info->lblN[7]->isVisibleTo(info.get()));
    }
    EXPECT_EQ(info->lblBez[0]->text(), QStringLiteral("Stadt:"));
    EXPECT_EQ(info->lblN[3]->text(), QStringLiteral("+3 Std."));
    // 22:10:07 plus 3 hours runs past midnight to 01:10:07.
    EXPECT_EQ(info->lblN[4]->text(), QStringLiteral("01:10:07"));

    tripHeader.count = 3;
    tripWaypoints.assign(4, TripWaypoint{});
    tripWaypoints[2].name = QStringLiteral("Fuel low");
    tripWaypoints[2].kind = 3;
    tripWaypoints[3].name = QStringLiteral("Colombo");
    tripWaypoints[3].kind = 1;
    tripWaypoints[3].setTimeShift(QStringLiteral("5,5"));
    // The kind given to the call, 4 here and 3 further down, brings up the waypoint display in
    // both cases; the caption comes from the waypoint's own kind, which is 3.
    info->actualizeMe(2, 4, false, false);
    EXPECT_EQ(info->display(), frmInfo::Display::Waypoint);
    EXPECT_EQ(info->lblWPNr->text(), QStringLiteral("Warnpunkt   Nr. 2"));
    EXPECT_EQ(info->lblWPNr->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(info->LblWpN->font().bold());
    // No time shift was set for this waypoint, so there is no local time to show and its timer
    // stays off.
    EXPECT_EQ(info->lblWpZeitV->text(), QStringLiteral("--:--:--"));
    EXPECT_FALSE(info->tmrWpZeitV->isActive());
    // The clock of the list place shown before must not run on behind the waypoint display.
    EXPECT_FALSE(info->tmrTime->isActive());
    EXPECT_FALSE(info->cmdB[0]->isEnabled());
    info->actualizeMe(3, 3, false, false);
    EXPECT_TRUE(info->tmrWpZeitV->isActive());
    info->tickWaypointClock();
    EXPECT_EQ(info->lblWpZeitV->text(), QStringLiteral("03:40:07"));  // "5,5" is 5 h 30 min

    // Only a call with -1 gets an answer, any other index a blank line. The texts expected below
    // therefore appear only if the window asks with -1 and not with the 42 it was given.
    placeDatabaseHooks().getPosInfoX = [](int32_t i) {
        QString s(480, u' ');
        if (i == -1) {
            s.replace(0, 6, QStringLiteral("Insel:"));
            s.replace(100, 4, QStringLiteral("Sylt"));
            s.replace(470, 2, QStringLiteral("42"));
        }
        return s;
    };
    info->actualizeMe(42, 8, false, false);
    EXPECT_EQ(info->display(), frmInfo::Display::GeoName);
    EXPECT_EQ(info->lblGeon->text(), QStringLiteral("Sylt"));
    EXPECT_EQ(info->lblGeoNType->text(), QStringLiteral("Insel:"));
    EXPECT_FALSE(info->tmrWpZeitV->isActive());
    EXPECT_TRUE(info->cmdB[0]->isEnabled());
    // A geographic name can be edited but not hidden, so the two buttons differ here.
    EXPECT_FALSE(info->cmdHide->isEnabled());
    QString edited;
    info->hooks.editGeoName = [&](const QString& t) { edited = t; };
    info->cmdB[0]->click();
    // The button passes the number of the name as text, without the blanks that surround it in the
    // line.
    EXPECT_EQ(edited, QStringLiteral("42"));
}

// Each kind of waypoint by its name, colour and weight, in both languages;
// a kind the program does not know reads as a warning point (it read
// "Wegpunkt (See)", the sea waypoint's name).
TEST_F(InfoWindowTest, EachWaypointKindHasItsName)
{
    // The English warning caption ends in a blank of its own, so four blanks stand before "Nr."
    // there and three elsewhere. Besides the known kinds 0 to 6, the table tries 7, -1 and 300 as
    // unknown ones.
    const struct Case {
        int16_t kind;
        const char *german, *english;
        bool warning;   // red and bold
    } cases[] = {
        {0, "Wegpunkt (See)", "Waypoint (Sea)", false},
        {1, "Zielpunkt (Port)", "Destination Point (Port)", false},
        {2, "Hilfswegpunkt", "Auxiliary-Waypoint", false},
        {3, "Warnpunkt", "Warnpoint ", true},
        {4, "Warnpunkt", "Warnpoint ", true},
        {5, "Wegpunkt (Revier)", "Waypoint (Estuary)", false},
        {6, "Mittagsposition", "Noon Position", false},
        {7, "Warnpunkt", "Warnpoint ", true},
        {-1, "Warnpunkt", "Warnpoint ", true},
        {300, "Warnpunkt", "Warnpoint ", true},
    };
    tripHeader.count = 1;
    tripWaypoints.assign(2, TripWaypoint{});
    tripWaypoints[1].name = QStringLiteral("Punkt");
    for (const Case& c : cases) {
        for (const int offset : {0, 3000}) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << (offset ? ", English" : ", German"));
            languageOffset = offset;
            tripWaypoints[1].kind = c.kind;
            // Index and kind are the same on each pass, so the window has to read the waypoint
            // afresh even though the object on show has not changed.
            info->actualizeMe(1, 3, false, false);
            EXPECT_EQ(info->lblWPNr->text().toStdString(),
                      std::string(offset ? c.english : c.german) + "   Nr. 1");
            // The same label is used throughout, so black after a red case, such as kind 5 after
            // kind 4, shows that the warning colour is taken back.
            EXPECT_EQ(info->lblWPNr->palette().color(QPalette::WindowText),
                      c.warning ? QColor(255, 0, 0) : QColor(Qt::black));
            // Bold is not tied to red: the destination point is bold and black.
            EXPECT_EQ(info->LblWpN->font().bold(), c.warning || c.kind == 1);
        }
    }
}

// Checks which calls change the display. The third argument gets a call past the mouse-click box,
// and the fourth makes the window act even where a plain call would be ignored.
TEST_F(InfoWindowTest, IgnoredCallsPromptAndLanguage)
{
    info->actualizeMe(1, 1, false, false);
    info->actualizeMe(0, 0, false, false);  // off the object: it stays
    EXPECT_EQ(info->display(), frmInfo::Display::Place);
    // With the box ticked, the call for port 2 is dropped while its third argument is false and
    // taken once it is true.
    info->chkOnlyOnMouseClick->setChecked(true);
    info->actualizeMe(2, 1, false, false);
    EXPECT_EQ(info->lblN[0]->text(), QStringLiteral("Hamburg"));
    info->actualizeMe(2, 1, true, false);
    EXPECT_EQ(info->lblN[0]->text(), QStringLiteral("Bremen"));
    EXPECT_EQ(info->shownIndex(), 2);

    languageOffset = 3000;
    // This pair of numbers names no object: with the last argument set, it makes the window redraw
    // what it shows in the present language. The box is still ticked and the third argument false,
    // yet the call takes effect.
    info->actualizeMe(9999999, 22222, false, true);
    // The port on show again in the new language: its own caption, not
    // the table's airport one.
    EXPECT_EQ(info->lblBez[0]->text(), QStringLiteral("Port:"));
    EXPECT_TRUE(info->lblN[3]->text().endsWith(QStringLiteral(" hrs."))) << info->lblN[3]->text().toStdString();
    EXPECT_EQ(info->lblN[0]->text(), QStringLiteral("Bremen"));
    EXPECT_EQ(info->lblBez[1]->text(), QStringLiteral("Country: "));
    EXPECT_EQ(info->cmdB[1]->text(), QStringLiteral("Close"));
    EXPECT_EQ(info->display(), frmInfo::Display::Place);
    EXPECT_TRUE(info->tmrTime->isActive());

    // A saved change sends it back to the prompt.
    info->actualizeMe(0, 0, false, true);
    EXPECT_EQ(info->display(), frmInfo::Display::Prompt);
    EXPECT_FALSE(info->cmdB[0]->isEnabled());
    EXPECT_FALSE(info->cmdHide->isEnabled());
    EXPECT_FALSE(info->tmrTime->isActive());
    EXPECT_EQ(info->lblInfo->text(), QStringLiteral("Move mouse over desired position:"));
}

TEST_F(InfoWindowTest, FlagsComeFromTheFlagFileAndBadRecordsKeepThePrevious)
{
    // The picture for a country without a flag is 16 by 16; the test flags are 7 high, so the two
    // cannot be confused.
    const QSize cross(16, 16);
    struct Case {
        const char* country;
        QSize size;
    };
    // In order: each bad record keeps the picture of the case before it.
    const Case cases[] = {
        {"D", QSize(10, 7)},  {"DK", QSize(11, 7)}, {"F", QSize(11, 7)},    // no picture: Denmark's stays
        {"XX", cross},        {"C3", cross},        {"C5", QSize(15, 7)},   // empty record: the cross stays
        {"SS", cross},        {"C79", cross},       {"C76", QSize(86, 7)},  // 77 never; 79 is past the end
        {"C79", QSize(86, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        dbPlaces[1].country = QString::fromLatin1(c.country);
        info->actualizeMe(1, 1, false, false);
        EXPECT_EQ(flagSize(), c.size);
    }
    // The folder may be absent or empty, but no picture file may be left in it.
    EXPECT_FALSE(QDir(home.filePath(QStringLiteral("Temporary"))).exists() &&
                 !QDir(home.filePath(QStringLiteral("Temporary"))).isEmpty());
    // A flag file that is missing or cut short leaves the flag as it is.
    QFile::resize(home.filePath(QStringLiteral("files/wwFl.fil")), 200);
    // Denmark's flag would be 11 wide and Germany's, below, 10. A width of 86 therefore means that
    // nothing was read and the flag of C76 is still there.
    dbPlaces[1].country = QStringLiteral("DK");
    info->actualizeMe(1, 1, false, false);
    EXPECT_EQ(flagSize(), QSize(86, 7));
    QFile::remove(home.filePath(QStringLiteral("files/wwFl.fil")));
    dbPlaces[1].country = QStringLiteral("D");
    info->actualizeMe(1, 1, false, false);
    EXPECT_EQ(flagSize(), QSize(86, 7));
}
