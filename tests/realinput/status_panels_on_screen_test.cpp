// The status panels judged on the screen (screen_texts_look.h), in German
// and in English, with a trip of 123 waypoints, names and a title of 30
// characters, in a frame of 1400 pixels on the tests' screen and in the
// frame maximised on a laptop's screen of 1366 x 768: the frame's panels
// (the trip's title and description, its count of waypoints, the pointer's
// longitude and latitude with their labels, a hovered waypoint's name and
// place with its hint, a dragged waypoint's three-figure number, name,
// place and the trip's length of five figures in every distance unit, a
// distance measured in sea miles and kilometres of five figures) and the
// trip manager's (the marked, the clipboard's and the trip's counts),
// each text found whole in its panel. The dragged waypoint's text is
// longer than these frames leave the first panel on one line: it used to
// be cut off there.
#include "screen_texts_fixture.h"

#include "core/interaction.h"
#include "core/module1.h"
#include "core/scripted_interaction.h"
#include "frame/ui/MDI1.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStatusBar>

using namespace crv;
using namespace crvtest;

namespace {

// Where the panels are looked at: the screen of the X server, and the
// frame's size on it (none: maximised).
struct FrameCase {
    const char* name;
    QSize screen;
    QSize frame;
};
const FrameCase frames[] = {
    {"frame 1400", QSize(1600, 1000), QSize(1400, 900)},  // the tests' usual frame
    {"laptop", QSize(1366, 768), QSize()},               // a laptop's screen, the frame maximised
};

class StatusPanelsOnScreenTest : public ScreenTextsFixture {
protected:
    // The panels of `bar` that show a text, each judged on the screen.
    void lookAtPanels(const QList<QLabel*>& panels, QString where)
    {
        where = frameName_ + QStringLiteral(", ") + where;
        letRun(100);
        const QImage screen = screenShot();
        keepForTheEye(screen, where);
        for (QLabel* l : panels) {
            if (!l->isVisible() || l->text().trimmed().isEmpty())
                continue;
            if (const QString f = labelFault(l, screen, where + QStringLiteral(", ") + l->objectName()); !f.isEmpty())
                found_ << f;
        }
    }

    QList<QLabel*> framePanels() const
    {
        QList<QLabel*> panels;
        for (int i = 1; i <= 6; ++i)
            panels << frame->statusPanel(i);
        return panels;
    }

    // Whether the map shows that pixel, out of its edge zone (where the
    // map would scroll).
    bool onTheMap(QPoint p) const { return map().rect().adjusted(24, 24, -24, -24).contains(p); }

    void lookAtEveryPanel(const FrameCase& c);

    QString frameName_;
};

INSTANTIATE_TEST_SUITE_P(Language, StatusPanelsOnScreenTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "English" : "German"; });

void StatusPanelsOnScreenTest::lookAtEveryPanel(const FrameCase& c)
{
    if (ranOnItsOwnScreen(c.screen))
        return;
    frameName_ = QString::fromLatin1(c.name);
    if (c.frame.isEmpty())
        startMaximised();
    else
        startOnScreen(QString(), c.frame);
    toLanguage();
    // The long trip opened with the keyboard, the pointer resting on the
    // status bar's free area so that the map does not take panel 1.
    QWidget* free = frame->findChild<QWidget*>(QStringLiteral("statbarFree"));
    ASSERT_NE(free, nullptr);
    pointerTo(free, free->rect().center());
    static_cast<ScriptedInteraction&>(userInteraction()).push(writeLongTrip());
    pressKey(QStringLiteral("ctrl+o"));
    ASSERT_TRUE(waitUntil([] { return tripHeader.count == 123 && !QApplication::activeModalWidget(); }))
        << "the long trip opened";
    letRun(300);
    // The title and description in panel 1, the three-digit count in 2.
    EXPECT_TRUE(statusText(1).startsWith(longTitle())) << statusText(1).toStdString();
    EXPECT_EQ(statusText(2), QStringLiteral("123"));
    lookAtPanels(framePanels(), QStringLiteral("the long trip loaded"));

    // The pointer over the sea south of New Caledonia, clear of the tool
    // windows: a longitude of three figures, both signed (east and south
    // carry a minus sign).
    frame->mdiArea()->setActiveSubWindow(mapSubWindow());
    letRun(300);
    const QPoint sea = mapPixel(-165.5f, -25.5f);
    ASSERT_TRUE(onTheMap(sea)) << sea.x() << ", " << sea.y() << " in a map of " << map().width() << " x " << map().height();
    pointerTo(&map(), sea);
    ASSERT_TRUE(waitUntil([this] { return statusText(4).contains(QLatin1String("165")); })) << statusText(4).toStdString();
    lookAtPanels(framePanels(), QStringLiteral("the pointer at 165.5 E, 25.5 S"));

    // Waypoint 121 (at 170 W, 10 S) under the pointer: its number of three
    // figures, name of 30 characters and place with the hint to select it,
    // then, selected, to drag it.
    constexpr int dragged = 121;
    const QPoint from = waypointPixel(dragged);
    ASSERT_TRUE(onTheMap(from)) << from.x() << ", " << from.y();
    const QString name = QString::fromStdString(names_[size_t(dragged) - 1]);
    pointerTo(&map(), from + QPoint(1, 0));
    ASSERT_TRUE(waitUntil([this, name] { return statusText(1).contains(name); })) << statusText(1).toStdString();
    lookAtPanels(framePanels(), QStringLiteral("the waypoint under the pointer"));
    clickAt(&map(), from);
    ASSERT_TRUE(waitUntil([] { return selection[1] == dragged; })) << "the waypoint made current";
    pointerTo(&map(), from + QPoint(1, 0));
    ASSERT_TRUE(waitUntil([this, name] { return statusText(1).contains(name); })) << statusText(1).toStdString();
    lookAtPanels(framePanels(), QStringLiteral("the current waypoint under the pointer"));

    // The waypoint dragged, in each distance unit the options offer: panel
    // 1 names it, where it is (a longitude of three figures) and the trip's
    // length of five figures or more while the button is held; it is
    // dropped there, and the next drag takes it back.
    QPoint step(30, 20);
    for (const char* unit : {"sm", "nm", "km"}) {
        SCOPED_TRACE(unit);
        unitSettings.distUnit = QString::fromLatin1(unit);
        const QPoint at = waypointPixel(dragged);
        pointerTo(&map(), at + QPoint(1, 0));
        buttonDown(1);
        ASSERT_TRUE(waitUntil([] { return wpDragActive != 0; })) << "the press on the current waypoint starts a drag";
        pointerAlong(&map(), at, at + step, 3);
        step = -step;
        const QString unitShown = QStringLiteral(" %1 ").arg(QString::fromLatin1(unit));
        ASSERT_TRUE(waitUntil([this, unitShown] {
            return statusText(1).contains(QLatin1String("Tot. Trip Dist.: ")) && statusText(1).contains(unitShown);
        })) << statusText(1).toStdString();
        const QString length =
            statusText(1).section(QStringLiteral("Tot. Trip Dist.: "), 1).section(QLatin1Char(' '), 0, 0);
        EXPECT_GE(length.section(QLatin1Char('.'), 0, 0).section(QLatin1Char(','), 0, 0).size(), 5)
            << statusText(1).toStdString();
        lookAtPanels(framePanels(), QStringLiteral("the waypoint dragged, the length in %1").arg(QString::fromLatin1(unit)));
        buttonUp(1);
        ASSERT_TRUE(waitUntil([] { return wpDragActive == 0 && selection[1] == dragged; }));
        letRun(200);
    }

    // A distance measured across the world, from 150 W, 5 N to near its
    // antipode: both lengths, in sea miles and in kilometres, of five
    // figures.
    const QPoint measureFrom = mapPixel(150.f, 5.f), measureTo = mapPixel(-29.f, -4.f);
    ASSERT_TRUE(onTheMap(measureFrom) && onTheMap(measureTo));
    for (int i = 1; i <= tripHeader.count; ++i)
        for (const QPoint end : {measureFrom, measureTo})
            ASSERT_GT((waypointPixel(i) - end).manhattanLength(), 20) << "measured off the waypoints, " << i;
    doubleClickAt(&map(), measureFrom);
    ASSERT_TRUE(waitUntil([] { return measureMode != 0; })) << "the double click starts measuring";
    pointerAlong(&map(), measureFrom, measureTo, 8);
    static const QRegularExpression bothLengths(QStringLiteral("\\d{5}([.,]\\d+)?sm \\(\\d{5}"));
    ASSERT_TRUE(waitUntil([this] { return bothLengths.match(statusText(1)).hasMatch(); })) << statusText(1).toStdString();
    lookAtPanels(framePanels(), QStringLiteral("a distance measured across the world"));
    whenModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
              [](QWidget*) { pressKey(QStringLiteral("Return")); });
    doubleClickAt(&map(), measureTo);
    ASSERT_TRUE(waitUntil([] { return measureMode == 0 && modalTitle().isEmpty(); })) << "the measuring ended";

    // The trip manager's counts: all 123 waypoints marked, then copied
    // (the copy takes the marks away).
    tripManagerInFront();
    TripStatusBar* bar = mainTripManager().statusPanels();
    QList<QLabel*> tmPanels;
    for (int i = 1; i <= 7; ++i)
        tmPanels << bar->panel(i);
    // The automatic centring switched on with a click on its panel: its
    // "AC" is drawn greyed while it is off.
    QLabel* ac = bar->panel(7);
    if (!ac->isEnabled())
        clickAt(ac, ac->rect().center());
    ASSERT_TRUE(waitUntil([ac] { return ac->isEnabled(); })) << "the automatic centring switched on";
    markEveryWaypoint();
    ASSERT_TRUE(waitUntil([bar] { return bar->panelText(3) == QLatin1String("123") && bar->panelText(6) == QLatin1String("123"); }))
        << bar->panelText(3).toStdString() << " " << bar->panelText(6).toStdString();
    lookAtPanels(tmPanels, QStringLiteral("the trip manager, every waypoint marked"));
    chooseMenuItem(QStringLiteral("mnuBearbCopy"));
    ASSERT_TRUE(waitUntil([bar] { return bar->panelText(5) == QLatin1String("123"); })) << bar->panelText(5).toStdString();
    lookAtPanels(tmPanels, QStringLiteral("the trip manager, every waypoint copied"));
    EXPECT_EQ(report(), "");
}

TEST_P(StatusPanelsOnScreenTest, InAFrameOf1400Pixels) { lookAtEveryPanel(frames[0]); }

TEST_P(StatusPanelsOnScreenTest, InTheFrameMaximisedOnALaptopsScreen) { lookAtEveryPanel(frames[1]); }

}  // namespace
