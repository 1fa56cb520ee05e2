// The trip manager maximised by its title bar's button while the small map
// stands in front at the bottom right, as a user's hand does it through the
// X server: its status panels (marked rows, rows on the clipboard, the
// trip's waypoints, AC) stand clear of the small map and can be read, in
// either language.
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

TEST_F(MaximisedTripManagerTest, TheStatusPanelsStandClearOfTheSmallMap)
{
    const QString trip = userFile(QStringLiteral("voyage.dat"));
    writeTrip(trip, {{"Hamburg", -9.97f, 53.55f}, {"Deutsche Bucht", -7.5f, 54.2f}, {"Rotterdam", -4.1f, 51.95f}});
    MDI1& f = startOnScreen(trip);
    QMdiSubWindow* small = f.subWindowOf(QStringLiteral("litmap"));
    ASSERT_TRUE(small && small->isVisible()) << "the small map is shown";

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
        TripStatusBar* bar = tm->statusPanels();
        ASSERT_TRUE(waitUntil([&] { return small->isVisible() && screenRectOfWidget(small).intersects(screenRectOfWidget(bar)); }))
            << "the small map stands over the maximised trip manager's status bar";
        // The panels that tell a count, and the AC switch.
        ASSERT_TRUE(waitUntil([&] {
            for (int n : {3, 5, 6, 7})
                if (screenRectOfWidget(bar->panel(n)).intersects(screenRectOfWidget(small)))
                    return false;
            return true;
        }, 5000)) << "a status panel lies under the small map";
        for (int n : {3, 4, 5, 6, 7}) {
            SCOPED_TRACE(n);
            QLabel* p = bar->panel(n);
            EXPECT_TRUE(p->isVisible());
            EXPECT_FALSE(screenRectOfWidget(p).intersects(screenRectOfWidget(small)));
            EXPECT_GE(p->width(), p->minimumWidth());
            EXPECT_TRUE(QRect(QPoint(0, 0), f.size()).contains(QRect(p->mapTo(&f, QPoint(0, 0)), p->size())));
        }
        EXPECT_EQ(bar->panelText(6), QStringLiteral("3")) << "the trip's waypoints";
        if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
            screenShot().save(QDir(dir).filePath(english ? "maximised_trip_manager_en.png" : "maximised_trip_manager_de.png"));
    }

}
