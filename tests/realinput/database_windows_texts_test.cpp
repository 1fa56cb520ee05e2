// The labels of the place database's windows as the screen shows them, in
// German and in English: the info window with a port on show (each label
// and the value beside it, the time shift of -6 hours among them, then the
// longest a port has: -12.5 and +13.75 hours, a name of 30 letters), on a
// laptop's screen and a large one, and the database window on each of its
// tabs (the label before its search box). Every label shows its text whole
// and apart from its value, every value whole; "Meeresstraßen:" was cut at
// its left edge, "+13.75 Std." lost its end and a long name ran on under
// the flag.
#include "realinput_fixture.h"
#include "text_fit.h"

#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"
#include "placedb/ui/frmDB.h"
#include "placedb/ui/frmInfo.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

using namespace crv;
using namespace crvtest;

namespace {

class DatabaseWindowsTextsTest : public RealInputTest {};

}  // namespace

// The pointer on a port of the database with a time shift of -6 hours,
// alone on the map, the info window showing it: every label and value of
// the window is whole and apart from the others, in German and English, on
// a laptop's screen (the frame maximised) and on a large one. The port then
// shows the longest values a port can have: a time shift of -12.5 and of
// +13.75 hours and a name of 30 letters.
class InfoWindowTextsTest : public RealInputTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(InfoWindowTextsTest, ShowsEveryLabelAndValueWholeAndApart)
{
    if (ranOnItsOwnScreen(GetParam().size))
        return;
    // A trip in the Gulf of Mexico puts the ports of its coasts in view.
    const QString trip = userFile(QStringLiteral("GOLF.DAT"));
    writeTrip(trip, {{"West", 94.f, 24.f}, {"Ost", 84.f, 24.f}});
    if (startScreenSize().height() < 900)
        startMaximised(trip);
    else
        startOnScreen(trip);
    QWidget* info = frame->childWindow(WindowName::info);
    ASSERT_NE(info, nullptr);
    if (!info->isVisible())
        chooseMenuItem(WindowName::viewInfoItem);
    ASSERT_TRUE(waitUntil([info] { return info->isVisible(); }));
    ASSERT_NE(portDatabaseMode, 0) << "the ports' database is the one in use";
    QWidget* mapSurface = &map();
    // A port no other place or waypoint stands near on the map.
    const auto near = [](QPoint a, QPoint b) { return (a - b).manhattanLength() < 40; };
    int port = 0;
    for (int i = 1; i <= dbPlaceCount && !port; ++i) {
        const PlaceRecord& p = dbPlaces[size_t(i)];
        const QPoint at = mapPixel(p.lon, p.lat);
        if (p.timeShift != -6 || p.city.trimmed().isEmpty()
            || !mapSurface->rect().adjusted(40, 40, -40, -40).contains(at)
            || widgetUnder(mapSurface->mapToGlobal(at)) != mapSurface)
            continue;
        bool alone = !near(at, waypointPixel(1)) && !near(at, waypointPixel(2));
        for (int j = 1; j <= listPlaceCount && alone; ++j)
            alone = !near(at, mapPixel(listPlaces[size_t(j)].lon, listPlaces[size_t(j)].lat));
        for (int j = 1; j <= dbPlaceCount && alone; ++j)
            alone = j == i || !near(at, mapPixel(dbPlaces[size_t(j)].lon, dbPlaces[size_t(j)].lat));
        if (alone)
            port = i;
    }
    ASSERT_GT(port, 0) << "a port with a time shift of -6 hours alone on the map";
    const QPoint portAt = mapPixel(dbPlaces[size_t(port)].lon, dbPlaces[size_t(port)].lat);
    auto* shown = qobject_cast<frmInfo*>(info);
    ASSERT_NE(shown, nullptr);
    auto* shift = info->findChild<QLabel*>(QStringLiteral("lblN(3)"));
    auto* name = info->findChild<QLabel*>(QStringLiteral("lblN(0)"));
    ASSERT_TRUE(shift && name);
    const struct Values {
        const char* what;
        float timeShift;
        const char* shiftStart;
        QString city;   // empty: the port's own
    } values[] = {
        {"the port as stored", -6.f, "-6 ", QString()},
        {"a time shift of -12.5 hours", -12.5f, "-12.5 ", QString()},
        {"a time shift of +13.75 hours and a name of 30 letters", 13.75f, "+13.75 ",
         QStringLiteral("Puerto Nuevo de San Bartolom\u00e9")},
    };
    const PlaceRecord stored = dbPlaces[size_t(port)];
    for (const Values& v : values) {
        // The port's record as the database holds it after an edit.
        dbPlaces[size_t(port)] = stored;
        dbPlaces[size_t(port)].timeShift = v.timeShift;
        if (!v.city.isEmpty())
            dbPlaces[size_t(port)].city = v.city;
        for (const bool english : {false, true}) {
            if (english != (languageOffset > 0))
                switchLanguage();
            SCOPED_TRACE(std::string(v.what) + (english ? ", English" : ", German"));
            // The pointer comes onto the port from the open sea beside it.
            pointerTo(mapSurface, portAt + QPoint(0, 60));
            pointerAlong(mapSurface, portAt + QPoint(0, 60), portAt, 3);
            const QString city = dbPlaces[size_t(port)].city;
            ASSERT_TRUE(waitUntil([shown, shift, name, v, city] {
                return shown->display() == frmInfo::Display::Place && shift->isVisible()
                       && shift->text().startsWith(QLatin1String(v.shiftStart)) && name->text() == city;
            })) << "the info window shows the port, its time shift " << shift->text().toStdString();
            letRun(300);
            const QImage shot = screenShotOf(info).convertToFormat(QImage::Format_RGB32);
            if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
                shot.save(QDir(dir).filePath(QStringLiteral("info-%1-%2-%3.png")
                                                 .arg(QString::fromLatin1(GetParam().name))
                                                 .arg(int(&v - values))
                                                 .arg(english ? QStringLiteral("en") : QStringLiteral("de"))));
            // Each label and the value beside it: the columns of their ink
            // on the screen, in the window's pixels.
            const auto ink = [&](const QWidget* l) -> std::pair<int, int> {
                const QRect r(l->mapTo(info, QPoint()), l->size());
                int first = -1, last = -1;
                for (int x = r.left(); x <= r.right(); ++x)
                    for (int y = std::max(0, r.top()); y <= std::min(r.bottom(), shot.height() - 1); ++y)
                        if (x >= 0 && x < shot.width() && qGray(shot.pixel(x, y)) < 160) {
                            if (first < 0)
                                first = x;
                            last = x;
                            break;
                        }
                return {first, last};
            };
            for (int i : {0, 1, 2, 3}) {
                auto* label = info->findChild<QLabel*>(QStringLiteral("lblBez(%1)").arg(i));
                auto* value = info->findChild<QLabel*>(QStringLiteral("lblN(%1)").arg(i));
                ASSERT_TRUE(label && value);
                SCOPED_TRACE("'" + label->text().toStdString() + "' '" + value->text().toStdString() + "'");
                const auto [labelFirst, labelLast] = ink(label);
                const auto [valueFirst, valueLast] = ink(value);
                ASSERT_GE(labelFirst, 0) << "the label is to be seen";
                ASSERT_GE(valueFirst, 0) << "the value is to be seen";
                // Whole: no letter at the label's left edge, where a text
                // flush right and wider than the label loses its beginning.
                EXPECT_GT(labelFirst, label->mapTo(info, QPoint()).x()) << "the label is cut at its left edge";
                // Apart: the value begins a blank's width after the label
                // ends.
                EXPECT_GE(valueFirst - labelLast, 3) << "the value stands against the label's end";
                // Whole: the value's last letter ends before the value's
                // right edge, where a wider text is cut.
                EXPECT_LT(valueLast, value->mapTo(info, QPoint()).x() + value->width() - 1)
                    << "the value is cut at its right edge";
            }
            // The name and the country end before the flag at their rows'
            // right end: the columns just left of the flag show no ink of
            // them (a name running on under the flag has its letters there).
            auto* flag = info->findChild<QLabel*>(QStringLiteral("Picture1"));
            ASSERT_NE(flag, nullptr);
            const int flagLeft = flag->mapTo(info, QPoint()).x();
            for (const QLabel* row : {name, info->findChild<QLabel*>(QStringLiteral("lblN(1)"))}) {
                const QRect r(row->mapTo(info, QPoint()), row->size());
                bool clear = true;
                for (int x = flagLeft - 3; x < flagLeft; ++x)
                    for (int y = r.top(); y <= r.bottom(); ++y)
                        clear = clear && qGray(shot.pixel(x, y)) >= 160;
                EXPECT_TRUE(clear) << "'" << row->text().toStdString() << "' runs on under the flag";
            }
            // Every text of the window found whole on the screen, in the
            // room its row gives it: the value of a long time shift, the
            // long name beside the flag.
            EXPECT_EQ(unwholeTexts(info).join(u'\n').toStdString(), "");
        }
    }
    dbPlaces[size_t(port)] = stored;
}

INSTANTIATE_TEST_SUITE_P(Screen, InfoWindowTextsTest, ::testing::ValuesIn(laptopAndLargeScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.name); });

// The database window on each of its tabs, chosen with the pointer, in
// German and in English: the label before the tab's search box shows its
// text whole on the screen, its first letter clear of the label's left
// edge (the label sets its text flush right; a text wider than the label
// loses its beginning there). "Meeresstraßen:" was cut so.
TEST_F(DatabaseWindowsTextsTest, EveryTabOfTheDatabaseWindowShowsItsLabelWhole)
{
    startOnScreen();
    frmDB* db = &showDatabaseWindow();
    ASSERT_NE(db, nullptr);
    letRun(300);
    QTabBar* bar = db->tabs()->tabBar();
    for (const bool english : {false, true}) {
        if (english)
            switchLanguage();
        for (int t = 0; t < frmDB::tabCount; ++t) {
            clickAt(bar, bar->tabRect(t).center());
            ASSERT_TRUE(waitUntil([db, t] { return db->currentTab() == t && db->grid(t)->isVisible(); }));
            letRun(300);
            auto* label = db->findChild<QLabel*>(QStringLiteral("lblN(%1)").arg(t));
            ASSERT_NE(label, nullptr);
            SCOPED_TRACE((english ? "English, tab " : "German, tab ") + std::to_string(t) + " '"
                         + label->text().toStdString() + "'");
            const QImage shot = screenShotOf(label).convertToFormat(QImage::Format_RGB32);
            if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
                screenShotOf(db).save(QDir(dir).filePath(QStringLiteral("database-%1-%2.png").arg(english ? "en" : "de").arg(t)));
            ASSERT_FALSE(shot.isNull());
            // The first column holding a letter's ink (a dark pixel).
            int first = -1;
            for (int x = 0; x < shot.width() && first < 0; ++x)
                for (int y = 0; y < shot.height(); ++y)
                    if (qGray(shot.pixel(x, y)) < 128) {
                        first = x;
                        break;
                    }
            ASSERT_GE(first, 0) << "the label shows its text";
            EXPECT_GE(first, 3) << "the text begins at the label's left edge, cut there";
        }
    }
}
