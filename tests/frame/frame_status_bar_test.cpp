// The status bar and the toolbar over a running key repeat of the map: the
// pointer moving over them stops the repeat after its current step; a double
// click on the status bar switches the language right of panel 6 and runs
// the speed test on and left of its right edge; panel 1 shows a long text
// whole, over two lines where the frame is narrow.
#include "frame_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "map/ui/map_window.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTextLayout>
#include <QToolBar>

using namespace crv;
using crvtest::FrameTest;

namespace {

crv::main* mapOf(MDI1& f) { return qobject_cast<crv::main*>(f.childWindow("main")); }

}  // namespace

TEST_F(FrameTest, PointerOverStatusBarOrToolbarStopsTheKeyRepeat)
{
    MDI1& f = start();
    crv::main* m = mapOf(f);
    ASSERT_NE(m, nullptr);
    QToolBar* toolbar = f.findChild<QToolBar*>(QStringLiteral("tlbM"));
    ASSERT_NE(toolbar, nullptr);
    QWidget* button = toolbar->widgetForAction(f.toolbarButton(2));
    ASSERT_NE(button, nullptr);
    struct Place {
        const char* name;
        QWidget* widget;
    };
    const Place places[] = {{"status bar", f.statusBar()},
                            {"panel 3", f.statusPanel(3)},
                            {"toolbar", toolbar},
                            {"toolbar button", button}};
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        mapView.scale = 1200;
        m->handleMapKeyDown(37, 0);  // Left held
        ASSERT_TRUE(m->keyRepeatRunning());
        // No button pressed: a plain pointer move.
        QMouseEvent move(QEvent::MouseMove, QPointF(place.widget->rect().center()),
                         place.widget->mapToGlobal(QPointF(place.widget->rect().center())), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(place.widget, &move);
        // The next step is the last one.
        m->repeatMapKey();
        EXPECT_FALSE(m->keyRepeatRunning());
        m->handleMapKeyUp(37, 0);
    }
    // Without a running repeat the pointer leaves nothing behind: the next
    // series runs on.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), f.statusBar()->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.statusBar(), &move);
    m->handleMapKeyDown(37, 0);
    m->repeatMapKey();
    EXPECT_TRUE(m->keyRepeatRunning());
    m->handleMapKeyUp(37, 0);
}

TEST_F(FrameTest, DoubleClickOnPanelSixsRightEdgeRunsTheSpeedTest)
{
    MDI1& f = start();
    f.resize(1200, 700);
    QCoreApplication::processEvents();
    QStatusBar* bar = f.statusBar();
    const QRect p6 = f.statusPanel(6)->geometry();
    const int y = p6.center().y();
    auto doubleClick = [&](int x) {
        QWidget* target = bar->childAt(x, y);
        if (!target)
            target = bar;
        const QPoint at = target->mapFrom(bar, QPoint(x, y));
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dbl);
    };
    struct Case {
        int x;
        bool speedTest;
    };
    const Case cases[] = {{p6.center().x(), true}, {p6.left() + p6.width(), true}, {p6.left() + p6.width() + 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        languageOffset = 0;
        f.statusPanel(1)->clear();
        flatMapView = -1;
        doubleClick(c.x);
        EXPECT_EQ(f.statusPanel(1)->text().startsWith(QStringLiteral("Geschwindigkeitstest:")), c.speedTest);
        EXPECT_EQ(languageOffset, c.speedTest ? 0 : 3000);
        if (c.speedTest) {
            EXPECT_EQ(mapView.scale, 4000);
        }
    }
    languageOffset = 0;
}

// Panel 1 shows a long status text whole: it grows into the free area and
// back, the other panels keep their widths and stay in the bar; a text
// longer than the frame leaves the panel on one line (a dragged waypoint's
// on a narrow frame) goes on over the panel's second line, and the bar
// keeps its height, so the windows above it keep theirs.
TEST_F(FrameTest, PanelOneShowsALongStatusTextWhole)
{
    MDI1& f = start();
    QLabel* first = f.statusPanel(1);
    struct Case {
        int frameWidth;
        const char* text;
        int lines;
    };
    const Case cases[] = {
        {1400, "Distanz von: L: 37.08° E B: 24.3° N    nach: L: 18.° W B: 41.58° N    beträgt 2908.63sm (5386.79km)", 1},
        {1000,
         "Change Waypoint(s) no. 130    changed. Wegpunkt 130 Ueberseehafenkai  Long: -178.123° E  Lat: -48.123° S; "
         "Tot. Trip Dist.: 12345.6 km  (Cancel with right mouse button)",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        f.resize(c.frameWidth, 700);
        first->setText(QStringLiteral("Bereit"));
        QApplication::processEvents();
        const int width = first->width();
        const int second = f.statusPanel(2)->width();
        const int barHeight = f.statusBar()->height();
        const QString text = QString::fromUtf8(c.text);
        first->setText(text);
        QApplication::processEvents();
        EXPECT_EQ(f.statusBar()->height(), barHeight);
        EXPECT_EQ(f.statusPanel(2)->width(), second);
        EXPECT_LT(first->geometry().right(), f.statusPanel(2)->geometry().left());
        EXPECT_LE(f.statusPanel(6)->geometry().right(), f.statusBar()->width());
        // The lines the panel breaks the text into, each within its room,
        // all of them within its height.
        QTextLayout layout(text, first->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        const int room = first->contentsRect().width() - first->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        int lines = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room);
            EXPECT_LE(line.naturalTextWidth(), room) << text.mid(line.textStart(), line.textLength()).toStdString();
            ++lines;
        }
        layout.endLayout();
        EXPECT_EQ(lines, c.lines);
        EXPECT_LE(lines * first->fontMetrics().lineSpacing(), first->contentsRect().height());
        first->setText(QStringLiteral("Bereit"));
        QApplication::processEvents();
        EXPECT_EQ(first->width(), width);
    }
}
