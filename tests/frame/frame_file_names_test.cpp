// The map picture's save dialog adds ".bmp" to a name typed without one.
#include "frame_fixture.h"
#include "map/ui/map_window.h"
#include "testsupport.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMdiSubWindow>

using namespace crv;
using namespace crvtest;

// Saves the map picture under the typed name "Golf" and checks that only "Golf.bmp" appears in the
// folder.
TEST_F(FrameTest, MapPictureNameGetsTheBitmapExtension)
{
    MDI1& f = start();
    f.subWindowOf("main")->widget()->setFixedSize(200, 100);
    // A plain white picture replaces the map's drawing, so the test depends on the file name
    // alone.
    f.mapWindow()->pictureRenderer = [](const QSize& size) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::white);
        return img;
    };
    script().push(homeFile("Golf"));
    f.action("mnuExtraMakeBitmap")->trigger();
    EXPECT_TRUE(QFile::exists(homeFile("Golf.bmp")));
    EXPECT_FALSE(QFile::exists(homeFile("Golf")));
}
