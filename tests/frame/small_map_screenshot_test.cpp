// Pictures of the frame with the small map on the delivered world data: the
// whole world and a view across 180 degrees, for looking at. Runs only when
// CRV_SHOT_DIR names a folder to write them to.
#include "frame_fixture.h"

#include "core/settings_state.h"
#include "map/ui/map_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTest>

using namespace crv;
using crvtest::FrameTest;

namespace {

// Copies the data folder beside the built program into the test's folder.
bool copyDeliveredData(const QString& to)
{
    const QString from = QFileInfo(QStringLiteral(CRV_PROGRAM)).absolutePath() + QStringLiteral("/files");
    if (!QFileInfo::exists(from + QStringLiteral("/litmap.bmp")))
        return false;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + QStringLiteral("/files/") + QDir(from).relativeFilePath(src);
        QDir().mkpath(QFileInfo(dst).absolutePath());
        QFile::remove(dst);
        QFile::copy(src, dst);
    }
    return true;
}

}  // namespace

TEST_F(FrameTest, SmallMapScreenshots)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    if (!copyDeliveredData(home.path()))
        GTEST_SKIP() << "no delivered data beside the program";
    MDI1& f = start();
    f.resize(1300, 820);
    if (!f.action("mnuViewLitmap")->isChecked())
        f.action("mnuViewLitmap")->trigger();
    // The frame places the small map in its corner shortly after a resize.
    QTest::qWait(400);
    auto* map = qobject_cast<crv::main*>(f.childWindow(QStringLiteral("main")));
    ASSERT_NE(map, nullptr);
    f.grab().save(QDir(dir).filePath(QStringLiteral("small_map_world.png")));
    // Zoomed in across the date line in the Pacific.
    mapView.scale = 1500;
    map->getZentrus(-175.f, -15.f);
    QTest::qWait(100);
    f.grab().save(QDir(dir).filePath(QStringLiteral("small_map_across_180.png")));
    if (QMdiSubWindow* sw = f.subWindowOf("litmap"))
        sw->grab().scaled(sw->size() * 2).save(QDir(dir).filePath(QStringLiteral("small_map_close.png")));
}
