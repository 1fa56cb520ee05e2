// Pictures of the frame with the small map on the delivered world data: the
// whole world, a view across 180 degrees and the zoom bar's marker being
// dragged, for looking at. Runs only when CRV_SHOT_DIR names a folder to
// write them to.
#include "frame_fixture.h"

#include "core/settings_state.h"
#include "frame/ui/child_windows.h"
#include "map/ui/map_window.h"
#include "map/ui/overview_map.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMouseEvent>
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

// The frame on the delivered data with the small map shown in its corner.
class SmallMapShots : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        shots = qEnvironmentVariable("CRV_SHOT_DIR");
        if (shots.isEmpty())
            GTEST_SKIP() << "CRV_SHOT_DIR not set";
        if (!copyDeliveredData(home.path()))
            GTEST_SKIP() << "no delivered data beside the program";
    }
    crv::main* startShown()
    {
        MDI1& f = start();
        frame = &f;
        f.resize(1300, 820);
        if (!f.action("mnuViewLitmap")->isChecked())
            f.action("mnuViewLitmap")->trigger();
        // The frame places the small map in its corner shortly after a resize.
        QTest::qWait(400);
        return qobject_cast<crv::main*>(f.childWindow(QStringLiteral("main")));
    }
    QString path(const char* name) const { return QDir(shots).filePath(QString::fromLatin1(name)); }

    QString shots;
    MDI1* frame = nullptr;
};

}  // namespace

TEST_F(SmallMapShots, WorldAndAcross180Degrees)
{
    crv::main* map = startShown();
    ASSERT_NE(map, nullptr);
    MDI1& f = *frame;
    f.grab().save(path("small_map_world.png"));
    // Zoomed in across the date line in the Pacific.
    mapView.scale = 1500;
    map->getZentrus(-175.f, -15.f);
    QTest::qWait(100);
    f.grab().save(path("small_map_across_180.png"));
    if (QMdiSubWindow* sw = f.subWindowOf("litmap"))
        sw->grab().scaled(sw->size() * 2).save(path("small_map_close.png"));
}

TEST_F(SmallMapShots, ZoomBarDrag)
{
    crv::main* map = startShown();
    ASSERT_NE(map, nullptr);
    MDI1& f = *frame;
    mapView.scale = 1500;
    map->getZentrus(-10.f, 50.f);
    QMdiSubWindow* sw = f.subWindowOf("litmap");
    ASSERT_NE(sw, nullptr);
    OverviewMap* ov = qobject_cast<litmap*>(sw->widget())->overview();
    QWidget* bar = ov->zoomBar();
    auto send = [&](QEvent::Type t, double y, Qt::MouseButton b) {
        const QPointF at(8, y);
        QMouseEvent e(t, at, bar->mapToGlobal(at), b, t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b),
                      Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &e);
    };
    // The marker pulled down a third of the bar: the rectangle shrinks about
    // its middle and the caption shows the zoom in tens of percent.
    const double at = ov->markerTop();
    send(QEvent::MouseButtonPress, at + 2, Qt::LeftButton);
    send(QEvent::MouseMove, at + 2 + bar->height() / 3.0, Qt::NoButton);
    QTest::qWait(100);
    f.grab().save(path("small_map_zoom_drag.png"));
    sw->grab().scaled(sw->size() * 2).save(path("small_map_zoom_drag_close.png"));
    bar->cursor().pixmap().scaled(96, 96).save(path("small_map_zoom_pointer.png"));
    send(QEvent::MouseButtonRelease, at + 2 + bar->height() / 3.0, Qt::RightButton);
}
