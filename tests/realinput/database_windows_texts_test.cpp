// The labels of the place database's windows as the screen shows them, in
// German and in English: the info window with a port on show (each label
// and the value beside it, the time shift of -6 hours among them, then the
// longest a port has: -12.5 and +13.75 hours, a name of 30 letters), on a
// laptop's screen and a large one, and the database window on each of its
// tabs (the label before its search box). Every label shows its text whole
// and apart from its value, every value whole; "Meeresstraßen:" was cut at
// its left edge, "+13.75 Std." lost its end and a long name ran on under
// the flag. The info window shows a long name, a long country and a name
// of one long word whole, and its contents take the width the user drags
// it to: a name of 37 letters ended in "..." and a widened window kept
// its contents at their first width.
#include "realinput_fixture.h"
#include "screen_glyphs.h"
#include "text_fit.h"

#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"
#include "placedb/ui/frmDB.h"
#include "placedb/ui/frmInfo.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

using namespace crv;
using namespace crvtest;

namespace {

class DatabaseWindowsTextsTest : public RealInputTest {};

// The program started with a trip in the Gulf of Mexico, which puts the
// ports of its coasts in view, on a laptop's screen maximised, else in a
// window, and the info window on the screen. The trip's first waypoint has
// the name given.
class InfoWindowFixture : public RealInputTest {
protected:
    frmInfo* startWithInfoWindow(const char* firstWaypoint = "West")
    {
        const QString trip = userFile(QStringLiteral("GOLF.DAT"));
        writeTrip(trip, {{firstWaypoint, 94.f, 24.f}, {"Ost", 84.f, 24.f}});
        if (startScreenSize().height() < 900)
            startMaximised(trip);
        else
            startOnScreen(trip);
        QWidget* info = frame->childWindow(WindowName::info);
        if (!info)
            return nullptr;
        if (!info->isVisible())
            chooseMenuItem(WindowName::viewInfoItem);
        if (!waitUntil([info] { return info->isVisible(); }))
            return nullptr;
        return qobject_cast<frmInfo*>(info);
    }

    // A port of the database no other place or waypoint stands near on the
    // map, for which `wanted` holds (its record and where the map shows
    // it); 0 when there is none.
    int portAloneOnMap(const std::function<bool(const PlaceRecord&, QPoint)>& wanted) const
    {
        QWidget* mapSurface = &map();
        const auto near = [](QPoint a, QPoint b) { return (a - b).manhattanLength() < 40; };
        for (int i = 1; i <= dbPlaceCount; ++i) {
            const PlaceRecord& p = dbPlaces[size_t(i)];
            const QPoint at = mapPixel(p.lon, p.lat);
            if (p.city.trimmed().isEmpty() || !mapSurface->rect().adjusted(40, 40, -40, -40).contains(at)
                || widgetUnder(mapSurface->mapToGlobal(at)) != mapSurface || !wanted(p, at))
                continue;
            bool alone = !near(at, waypointPixel(1)) && !near(at, waypointPixel(2));
            for (int j = 1; j <= listPlaceCount && alone; ++j)
                alone = !near(at, mapPixel(listPlaces[size_t(j)].lon, listPlaces[size_t(j)].lat));
            for (int j = 1; j <= dbPlaceCount && alone; ++j)
                alone = j == i || !near(at, mapPixel(dbPlaces[size_t(j)].lon, dbPlaces[size_t(j)].lat));
            if (alone)
                return i;
        }
        return 0;
    }

    // The pointer comes onto the port from the open sea beside it.
    void pointOnPort(int port)
    {
        QWidget* mapSurface = &map();
        const QPoint at = mapPixel(dbPlaces[size_t(port)].lon, dbPlaces[size_t(port)].lat);
        pointerTo(mapSurface, at + QPoint(0, 60));
        pointerAlong(mapSurface, at + QPoint(0, 60), at, 3);
    }
};

}  // namespace

// The pointer on a port of the database with a time shift of -6 hours,
// alone on the map, the info window showing it: every label and value of
// the window is whole and apart from the others, in German and English, on
// a laptop's screen (the frame maximised) and on a large one. The port then
// shows the longest values a port can have: a time shift of -12.5 and of
// +13.75 hours and a name of 30 letters.
class InfoWindowTextsTest : public InfoWindowFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(InfoWindowTextsTest, ShowsEveryLabelAndValueWholeAndApart)
{
    if (ranOnItsOwnScreen(GetParam().size))
        return;
    frmInfo* shown = startWithInfoWindow();
    ASSERT_NE(shown, nullptr);
    QWidget* info = shown;
    ASSERT_NE(portDatabaseMode, 0) << "the ports' database is the one in use";
    const int port = portAloneOnMap([](const PlaceRecord& p, QPoint) { return p.timeShift == -6; });
    ASSERT_GT(port, 0) << "a port with a time shift of -6 hours alone on the map";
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
            pointOnPort(port);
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

// A port's name and country in the info window, each on the screen in the
// type of its row, whole inside the window: a short name, the longest name
// of the delivered ports, a name of 37 letters (it ended in "..."), one
// word of 30 letters, a long country, and a name wider than the laptop's
// screen; a waypoint's long name likewise (it was cut at the window's
// edge). Then the window widened by a drag of its right edge: its flag
// stands at its right edge as before (the contents kept their first width,
// the flag stood far from the edge), and the name of 37 letters stands on
// one line in the wider window.
class InfoWindowNamesTest : public InfoWindowFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // The port shown under the name and country given (its own country
    // where none is), once the window shows it.
    void showPortAs(int port, const PlaceRecord& stored, const QString& city, const QString& country)
    {
        dbPlaces[size_t(port)] = stored;
        dbPlaces[size_t(port)].city = city;
        if (!country.isEmpty())
            dbPlaces[size_t(port)].country = country;
        // From the sea and back: the window shows the port anew.
        pointOnPort(port);
        const QLabel* name = info_->lblN[0];
        ASSERT_TRUE(waitUntil([this, port, name, city] {
            return info_->display() == frmInfo::Display::Place && info_->shownIndex() == port
                   && (name->text() == city || name->toolTip() == city);
        })) << "the info window shows the port";
        programTookInput();
    }

    // Where the label's text can be seen on the screen: its room inside
    // the info window, in the screen's pixels.
    QRect seenRoom(const QLabel* l) const
    {
        const QRect room(l->mapToGlobal(l->contentsRect().topLeft()), l->contentsRect().size());
        return room.intersected(QRect(info_->mapToGlobal(QPoint()), info_->size()));
    }

    // What of the text is not to be seen whole in the label's room on the
    // screen, in that type: on one line, or broken at its blanks where
    // `wrap`; empty when it is.
    QString missingOnScreen(const QImage& screen, const QLabel* l, const QString& text, const QFont& type,
                            bool wrap) const
    {
        const ScreenInk ink(screen, seenRoom(l));
        const TextOnScreen found = findTextOnScreen(ink, text, type, l->logicalDpiY(), wrap);
        return found.missing;
    }

    // How far the ink of the window's top rows (the name, the flag at
    // their right end) ends from the right edge of the window's inside (its
    // frame left out), in pixels of the screen; -1 when those rows show
    // nothing.
    int gapRightOfTopRows() const
    {
        auto* sw = qobject_cast<QMdiSubWindow*>(info_->parentWidget());
        const QRect inside = sw->contentsRect();
        const QImage shot = screenShotOf(sw).copy(inside).convertToFormat(QImage::Format_RGB32);
        if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
            shot.save(QDir(dir).filePath(QStringLiteral("info-widened-%1-%2.png")
                                             .arg(QString::fromLatin1(GetParam().name))
                                             .arg(shot.width())));
        // The window's ground: the colour most of its pixels have.
        std::map<QRgb, int> counts;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2)
                ++counts[shot.pixel(x, y)];
        const QRgb ground = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                return a.second < b.second;
                            })->first;
        const auto far = [ground](QRgb c) {
            return std::max({std::abs(qRed(c) - qRed(ground)), std::abs(qGreen(c) - qGreen(ground)),
                             std::abs(qBlue(c) - qBlue(ground))})
                   > 48;
        };
        const int band = std::min(shot.height(), info_->lblN[1]->mapTo(sw, QPoint()).y() - inside.top());
        for (int x = shot.width() - 1; x >= 0; --x)
            for (int y = 0; y < band; ++y)
                if (far(shot.pixel(x, y)))
                    return shot.width() - 1 - x;
        return -1;
    }

    frmInfo* info_ = nullptr;
};

TEST_P(InfoWindowNamesTest, ShowsLongNamesWholeAndTakesTheWidthItIsGiven)
{
    if (ranOnItsOwnScreen(GetParam().size))
        return;
    const char* waypointName = "Ansteuerungstonne Golf von Mexiko West vor dem Wartepunkt der Lotsen";
    info_ = startWithInfoWindow(waypointName);
    ASSERT_NE(info_, nullptr);
    ASSERT_NE(portDatabaseMode, 0) << "the ports' database is the one in use";
    auto* sw = qobject_cast<QMdiSubWindow*>(info_->parentWidget());
    ASSERT_NE(sw, nullptr);
    // A port well left of the info window, which stays clear of it when
    // the window grows and is widened.
    const int infoLeft = sw->mapToGlobal(QPoint()).x();
    const int port = portAloneOnMap([this, infoLeft](const PlaceRecord&, QPoint at) {
        return map().mapToGlobal(at).x() < infoLeft - 400;
    });
    ASSERT_GT(port, 0) << "a port alone on the map, left of the info window";
    const PlaceRecord stored = dbPlaces[size_t(port)];
    // The longest name the delivered ports have.
    QString longestDelivered;
    for (int i = 1; i <= dbPlaceCount; ++i)
        if (dbPlaces[size_t(i)].city.size() > longestDelivered.size())
            longestDelivered = dbPlaces[size_t(i)].city;
    const QString name37 = QStringLiteral("Terminal de Contenedores Puerto Lim\u00f3n");
    ASSERT_EQ(name37.size(), 37);
    const struct {
        const char* what;
        QString city;
        QString country;   // empty: the port's own
    } names[] = {
        {"a short name", QStringLiteral("Key West"), QString()},
        {"the longest name of the delivered ports", longestDelivered, QString()},
        {"a name of 37 letters", name37, QString()},
        {"one word of 30 letters", QStringLiteral("Kreuzfahrtterminalanlegestelle"), QString()},
        {"a long country", QStringLiteral("Grytviken"), QStringLiteral("GS")},
        {"a name wider than the laptop's screen",
         QStringLiteral("Terminal Internacional de Contenedores y Graneles del Puerto Nuevo de San Bartolom\u00e9 "
                        "de las Casas, Muelle de Cruceros, Muelle Pesquero y Zona Franca de la Bah\u00eda de "
                        "Santa Mar\u00eda del Mar"),
         QString()},
    };
    const QLabel* name = info_->lblN[0];
    const QLabel* country = info_->lblN[1];
    // Each name in the type its row shows a short name in.
    std::optional<QFont> nameType, countryType;
    for (const auto& n : names) {
        SCOPED_TRACE(std::string(n.what) + " '" + n.city.toStdString() + "'");
        showPortAs(port, stored, n.city, n.country);
        const QImage screen = screenShot();
        if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
            screenShotOf(sw).save(QDir(dir).filePath(QStringLiteral("info-name-%1-%2.png")
                                                         .arg(QString::fromLatin1(GetParam().name))
                                                         .arg(int(&n - names))));
        if (!nameType) {
            nameType = name->font();
            countryType = country->font();
        }
        EXPECT_EQ(missingOnScreen(screen, name, n.city, *nameType, true).toStdString(), "")
            << "the name is not to be seen whole in the info window in the type of its row";
        EXPECT_EQ(missingOnScreen(screen, country, country->text(), *countryType, true).toStdString(), "")
            << "the country '" << country->text().toStdString() << "' is not to be seen whole in the type of its row";
        EXPECT_EQ(unwholeTexts(info_).join(u'\n').toStdString(), "");
    }
    {
        SCOPED_TRACE("the waypoint named '" + std::string(waypointName) + "'");
        const QPoint at = waypointPixel(1);
        ASSERT_EQ(widgetUnder(map().mapToGlobal(at)), &map()) << "the waypoint is to be seen on the map";
        pointerTo(&map(), at + QPoint(0, 60));
        pointerAlong(&map(), at + QPoint(0, 60), at, 3);
        ASSERT_TRUE(waitUntil([this] { return info_->display() == frmInfo::Display::Waypoint; }))
            << "the info window shows the waypoint";
        programTookInput();
        ASSERT_EQ(tripWaypoints[1].name.toStdString(), waypointName);
        EXPECT_EQ(missingOnScreen(screenShot(), info_->LblWpN, QString::fromUtf8(waypointName),
                                  info_->LblWpN->font(), true)
                      .toStdString(),
                  "")
            << "the waypoint's name is not to be seen whole in the info window";
        EXPECT_EQ(unwholeTexts(info_).join(u'\n').toStdString(), "");
    }

    // Moved away from the area's right edge by its title bar and widened
    // by its right edge, the short name on show: the flag at the window's
    // right edge as before.
    showPortAs(port, stored, QStringLiteral("Key West"), QString());
    const int gapBefore = gapRightOfTopRows();
    ASSERT_GE(gapBefore, 0) << "the window's top rows show the name and the flag";
    const int widthBefore = sw->width();
    dragByTitle(sw, sw->pos() - QPoint(300, 0));
    const QPoint rightEdge(sw->width() - 2, sw->height() / 2);
    ASSERT_TRUE(dragFrameOf(sw, rightEdge, rightEdge + QPoint(260, 0), 6)) << "no resize cursor on the right edge";
    ASSERT_TRUE(waitUntil([&] { return sw->width() >= widthBefore + 200; }))
        << sw->width() << " wide after " << widthBefore;
    pointerTo(info_, info_->rect().center());
    programTookInput();
    EXPECT_NEAR(gapRightOfTopRows(), gapBefore, 2) << "the contents keep their width in the widened window";
    EXPECT_EQ(unwholeTexts(info_).join(u'\n').toStdString(), "");
    // The name of 37 letters now has the room of one line.
    showPortAs(port, stored, name37, QString());
    EXPECT_EQ(missingOnScreen(screenShot(), name, name37, *nameType, false).toStdString(), "")
        << "the name does not stand on one line in the widened window";
    EXPECT_EQ(unwholeTexts(info_).join(u'\n').toStdString(), "");
    dbPlaces[size_t(port)] = stored;
}

INSTANTIATE_TEST_SUITE_P(Screen, InfoWindowNamesTest, ::testing::ValuesIn(laptopAndLargeScreens),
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
