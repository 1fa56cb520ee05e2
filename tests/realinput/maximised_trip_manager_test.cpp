// The trip manager maximised by its title bar's button while the small map
// and the info window stand in front at the right, as a user's hand does it
// through the X server: both go, the View menu keeps their ticks, and
// the status panels (marked rows, rows on the clipboard, the trip's
// waypoints, AC) can be read whole, in either language, no tool window
// over them. Restored, the trip manager gives both back, ticked.
#include "realinput_fixture.h"

#include "core/program_windows.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QDir>
#include <QMdiSubWindow>

using namespace crv;
using namespace crvtest;

namespace {

class MaximisedTripManagerTest : public RealInputTest {};

QRect screenRectOfWidget(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

}  // namespace

TEST_F(MaximisedTripManagerTest, TheSmallMapAndTheInfoWindowGoAndTheStatusPanelsCanBeRead)
{
    const QString trip = userFile(QStringLiteral("voyage.dat"));
    writeTrip(trip, {{"Hamburg", -9.97f, 53.55f}, {"Deutsche Bucht", -7.5f, 54.2f}, {"Rotterdam", -4.1f, 51.95f}});
    MDI1& f = startOnScreen(trip);
    QMdiSubWindow* small = f.subWindowOf(QStringLiteral("litmap"));
    QMdiSubWindow* info = f.subWindowOf(QStringLiteral("frmInfo"));
    ASSERT_TRUE(small && small->isVisible()) << "the small map is shown";
    ASSERT_TRUE(info && info->isVisible()) << "the info window is shown";

    chooseMenuItem(QStringLiteral("mnuViewTm"));
    frmTrpM* tm = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tm = programObjectAs<frmTrpM>(QStringLiteral("frmTrpM"))) && tm->isVisible(); }));
    QMdiSubWindow* sw = f.subWindowOf(tm->objectName());
    ASSERT_NE(sw, nullptr);
    letRun(300);
    clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarMaxButton).center());
    ASSERT_TRUE(waitUntil([sw] { return sw->isMaximized(); }));
    letRun(500);

    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "German");
        if ((languageOffset != 0) != english)
            switchLanguage();
        letRun(300);
        EXPECT_FALSE(small->isVisible()) << "the small map stands over the maximised trip manager";
        EXPECT_FALSE(info->isVisible()) << "the info window stands over the maximised trip manager";
        EXPECT_TRUE(f.action(QStringLiteral("mnuViewLitmap"))->isChecked());
        EXPECT_TRUE(f.action(QStringLiteral("mnuViewInfo"))->isChecked());
        TripStatusBar* bar = tm->statusPanels();
        for (int n : {3, 4, 5, 6, 7}) {
            SCOPED_TRACE(n);
            QLabel* p = bar->panel(n);
            EXPECT_TRUE(p->isVisible());
            EXPECT_GE(p->width(), p->minimumWidth());
            EXPECT_TRUE(QRect(QPoint(0, 0), f.size()).contains(QRect(p->mapTo(&f, QPoint(0, 0)), p->size())));
            for (QMdiSubWindow* other : f.mdiArea()->subWindowList()) {
                if (other->isVisible() && other->widget() && MDI1::isToolWindowName(other->widget()->objectName())) {
                    EXPECT_FALSE(screenRectOfWidget(other).intersects(screenRectOfWidget(p)))
                        << other->widget()->objectName().toStdString() << " over the panel";
                }
            }
        }
        EXPECT_EQ(bar->panelText(6), QStringLiteral("3")) << "the trip's waypoints";
        if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
            screenShot().save(QDir(dir).filePath(english ? "maximised_trip_manager_en.png" : "maximised_trip_manager_de.png"));
    }

    clickMaximisedWindowButton(QStyle::SC_MdiNormalButton);
    ASSERT_TRUE(waitUntil([sw] { return !sw->isMaximized(); }));
    EXPECT_TRUE(waitUntil([&] { return small->isVisible() && info->isVisible(); })) << "restored, both come back";
    EXPECT_TRUE(f.action(QStringLiteral("mnuViewLitmap"))->isChecked());
    EXPECT_TRUE(f.action(QStringLiteral("mnuViewInfo"))->isChecked());
}
