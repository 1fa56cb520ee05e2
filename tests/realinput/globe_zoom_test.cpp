// The globe's zoom buttons as a user presses them: the program started on
// the delivered data with a delivered passage, the fast globe chosen from
// the map menu, then the toolbar's zoom buttons clicked through the X
// server.
#include "realinput_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"

#include <QFile>
#include <QImage>
#include <QString>

using namespace crv;
using namespace crvtest;

namespace {

class GlobeZoomTest : public RealInputTest {
protected:
    // The program on the delivered Kiel Canal passage, the fast globe shown.
    void startOnGlobe()
    {
        const QString trip = userFile(QStringLiteral("KIEL.DAT"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CRV_DATA_FILES_DIR "/delivered/Routes/Passages/Kiel Canal.dat"), trip));
        startOnScreen(trip);
        ASSERT_GT(tripHeader.count, 0);
        chooseMenuItem(QStringLiteral("mnuKartEarth"));
        ASSERT_TRUE(waitUntil([] { return flatMapView == 0; })) << "the globe is shown";
        letRun(300);
    }
    QImage mapPicture() const { return map().grab().toImage(); }
};

}  // namespace

// Each click on "zoom +" makes the globe larger by one step and each click
// on "zoom -" smaller again, whether the window's middle shows the globe or
// the space beside it; a click is one step, nothing goes on zooming after it.
TEST_F(GlobeZoomTest, EachClickOnAZoomButtonMakesTheGlobeOneStepLargerOrSmaller)
{
    startOnGlobe();
    const struct {
        const char* where;
        bool centred;  // the globe moved under the window's middle first
    } cases[] = {{"as the trip leaves it", false}, {"under the window's middle", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        if (c.centred) {
            mapView.globeCenterX = map().width() / 2;
            mapView.globeCenterY = map().height() / 2;
            map().taskCom(MapTaskGlobeRedraw);
            letRun(200);
        }
        const int start = mapView.globeRadius;
        QImage before = mapPicture();
        int last = start;
        for (int click = 1; click <= 2; ++click) {
            clickToolbar(39);
            ASSERT_TRUE(waitUntil([&] { return mapView.globeRadius > last; }))
                << "click " << click << " on zoom + leaves the radius at " << mapView.globeRadius;
            letRun(300);
            last = mapView.globeRadius;
        }
        EXPECT_LT(last, start + 2 * 200) << "two clicks are two steps";
        const QImage larger = mapPicture();
        EXPECT_NE(larger, before) << "the larger globe is on the screen";
        for (int click = 1; click <= 2; ++click) {
            clickToolbar(40);
            ASSERT_TRUE(waitUntil([&] { return mapView.globeRadius < last; }))
                << "click " << click << " on zoom - leaves the radius at " << mapView.globeRadius;
            letRun(300);
            last = mapView.globeRadius;
        }
        EXPECT_NEAR(last, start, 2) << "as many steps out as in";
        letRun(500);
        EXPECT_EQ(mapView.globeRadius, last) << "nothing zooms on after the clicks";
    }
}
