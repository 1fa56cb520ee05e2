// The status panels judged on the screen (screen_texts_look.h), in German
// and in English, with a trip of 123 waypoints and a title of 30
// characters: the frame's panels (the trip's title and description, its
// count of waypoints, the pointer's longitude and latitude with their
// labels, a dragged waypoint's name, place and the trip's length of five
// figures) and the trip manager's (the marked, the clipboard's and the
// trip's counts), each text found whole in its panel.
#include "screen_texts_fixture.h"

#include "core/interaction.h"
#include "core/module1.h"
#include "core/scripted_interaction.h"
#include "frame/ui/MDI1.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

using namespace crv;
using namespace crvtest;

namespace {

class StatusPanelsOnScreenTest : public ScreenTextsFixture {
protected:
    // The panels of `bar` that show a text, each judged on the screen.
    void lookAtPanels(const QList<QLabel*>& panels, const QString& where)
    {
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
};

INSTANTIATE_TEST_SUITE_P(Language, StatusPanelsOnScreenTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "English" : "German"; });

TEST_P(StatusPanelsOnScreenTest, TheFramesAndTheTripManagersPanelsWithALongTrip)
{
    startOnScreen();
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

    // The pointer over the sea east of New Zealand: a longitude of three
    // figures, both signed.
    frame->mdiArea()->setActiveSubWindow(mapSubWindow());
    pointerTo(&map(), mapPixel(-178.5f, -48.5f));
    ASSERT_TRUE(waitUntil([this] { return statusText(4).contains(QLatin1String("178")); })) << statusText(4).toStdString();
    lookAtPanels(framePanels(), QStringLiteral("the pointer at 178.5 E, 48.5 S"));

    // A waypoint dragged on the map, the frame maximised: panel 1 names it,
    // where it is and the trip's length of five figures while the button
    // is held.
    frame->showMaximized();
    ASSERT_TRUE(waitUntil([this] { return frame->isMaximized() && !frame->resizePending(); }));
    frame->mdiArea()->setActiveSubWindow(mapSubWindow());
    letRun(300);
    clickAt(&map(), waypointPixel(30));
    ASSERT_TRUE(waitUntil([] { return selection[1] == 30; })) << "waypoint 30 made current";
    const QPoint from = waypointPixel(30);
    pointerTo(&map(), from + QPoint(1, 0));
    buttonDown(1);
    ASSERT_TRUE(waitUntil([] { return wpDragActive != 0; })) << "the press on the current waypoint starts a drag";
    pointerAlong(&map(), from, from + QPoint(30, 20), 3);
    ASSERT_TRUE(waitUntil([this] { return statusText(1).contains(QLatin1String("Tot. Trip Dist.: ")); }))
        << statusText(1).toStdString();
    const QString length = statusText(1).section(QStringLiteral("Tot. Trip Dist.: "), 1).section(QLatin1Char(' '), 0, 0);
    EXPECT_GE(length.section(QLatin1Char('.'), 0, 0).section(QLatin1Char(','), 0, 0).size(), 5) << statusText(1).toStdString();
    lookAtPanels(framePanels(), QStringLiteral("waypoint 30 dragged"));
    buttonUp(1);
    ASSERT_TRUE(waitUntil([] { return wpDragActive == 0; }));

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

}  // namespace
