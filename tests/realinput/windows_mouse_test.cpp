// The tool windows and the calculation window as a user's hand takes them,
// through the X server: the close boxes of the database window, the small
// map and the calculation window (during a run).
#include "realinput_fixture.h"

#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace crv;
using namespace crvtest;

namespace {

class WindowsMouseTest : public RealInputTest {
protected:
    // The program started on a trip of `legs` legs back and forth across
    // the North Atlantic: long enough that a run at the smallest distance
    // step takes seconds.
    MDI1& startWithLongTrip(int legs = 100)
    {
        std::vector<TripPoint> points;
        for (int i = 0; i <= legs; ++i)
            points.push_back({i % 2 ? "Ost" : "West", i % 2 ? 10.f : 60.f, 40.f});
        const QString path = userFile(QStringLiteral("ATLANTIK.DAT"));
        writeTrip(path, points);
        return startOnScreen(path);
    }

    frmberech* calcWindow() const { return qobject_cast<frmberech*>(frame->childWindow(QStringLiteral("frmberech"))); }

    // The calculation prepared as a user does: Berechnen > Start, the
    // settings dialog answered with "Berechnen".
    frmberech& prepareCalculation()
    {
        whenModal([](QWidget* w) { return qobject_cast<frmBerechnOpt*>(w) != nullptr; },
                  [](QWidget* w) {
                      QPushButton* b = static_cast<frmBerechnOpt*>(w)->cmdBerechnen;
                      clickAt(b, b->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnuBerechStart"));
        frmberech* calc = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (calc = calcWindow()) && calc->isVisible() && modalTitle().isEmpty(); }));
        if (!calc)
            std::abort();
        return *calc;
    }

    // A point of the window's own background (no element under it).
    static QPoint backgroundOf(QWidget* w)
    {
        for (int y = 2; y < w->height(); y += 3)
            for (int x = 2; x < w->width(); x += 3)
                if (!w->childAt(QPoint(x, y)))
                    return QPoint(x, y);
        return QPoint(1, 1);
    }

    // The close box of a sub-window's title bar clicked; where its title bar
    // shows none, the click goes where a tool window has it.
    void clickCloseBox(QMdiSubWindow* sw)
    {
        QRect box = titleBarButton(sw, QStyle::SC_TitleBarCloseButton);
        if (!box.isValid()) {
            ADD_FAILURE() << sw->windowTitle().toStdString() << ": its title bar has no close box";
            box = QRect(sw->width() - 22, 6, 14, 14);
        }
        clickAt(sw, box.center());
    }
};

}  // namespace

// Each tool window's title bar has its close box, and a click on it hides
// the window and clears its View item; the calculation window's close box
// also ends a run that is stepping. The tool windows used to show no close
// box at all, so that the View menu was the only way to put them away.
TEST_F(WindowsMouseTest, TheToolWindowsCloseBoxesHideThem)
{
    MDI1& f = startWithLongTrip();
    chooseMenuItem(QStringLiteral("mnuViewDB"));
    ASSERT_TRUE(waitUntil([&f] {
        QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmDB"));
        return sw && sw->isVisible();
    }));
    frmberech& calc = prepareCalculation();
    // The smallest distance step: one right press on the step label, then
    // the End key on the window.
    QLabel* step = calc.label(QStringLiteral("lblDsm"));
    clickAt(step, step->rect().center(), 3);
    clickAt(&calc, backgroundOf(&calc));
    for (int i = 0; i < 12; ++i)
        pressKey(QStringLiteral("End"));
    ASSERT_FLOAT_EQ(calcSettings.distStep, 0.01f);
    clickAt(calc.cmdStart(), calc.cmdStart()->rect().center());
    ASSERT_TRUE(calc.stepping()) << "the run steps";

    const struct Case {
        const char* window;
        const char* viewItem;
    } cases[] = {{"frmberech", "mnuViewBerstat"}, {"frmDB", "mnuViewDB"}, {"litmap", "mnuViewLitmap"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QMdiSubWindow* sw = f.subWindowOf(QString::fromLatin1(c.window));
        ASSERT_NE(sw, nullptr);
        ASSERT_TRUE(sw->isVisible());
        EXPECT_TRUE(f.action(QString::fromLatin1(c.viewItem))->isChecked());
        clickCloseBox(sw);
        EXPECT_TRUE(waitUntil([sw] { return !sw->isVisible(); }, 2000)) << "hidden";
        EXPECT_FALSE(f.action(QString::fromLatin1(c.viewItem))->isChecked());
        EXPECT_NE(f.childWindow(QString::fromLatin1(c.window)), nullptr) << "kept, not destroyed";
    }
    EXPECT_FALSE(calc.runActive()) << "the run ended with its window";
    EXPECT_EQ(calcRunning, 0);
    EXPECT_EQ(calc.cmdStart()->text(), QStringLiteral("Neu Starten"));
    EXPECT_TRUE(modalTitle().isEmpty());
}
