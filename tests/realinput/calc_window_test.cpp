// The calculation window as a user sees it, through the X server: its
// layouts switched with the "CS" button and painted whole, and its caption
// and position number during a run that inserts a warning point.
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

class CalcWindowTest : public RealInputTest {
protected:
    frmberech* calcWindow() const { return qobject_cast<frmberech*>(frame->childWindow(QStringLiteral("frmberech"))); }

    // Berechnen > Start chosen with the pointer, the settings dialog first
    // set by `settings` (the dialog open), then answered with "Berechnen".
    frmberech& prepareRun(const std::function<void(frmBerechnOpt&)>& settings = {})
    {
        whenModal([](QWidget* w) { return qobject_cast<frmBerechnOpt*>(w) != nullptr; },
                  [settings](QWidget* w) {
                      auto* d = static_cast<frmBerechnOpt*>(w);
                      if (settings)
                          settings(*d);
                      clickAt(d->cmdBerechnen, d->cmdBerechnen->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnuBerechStart"));
        frmberech* calc = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (calc = calcWindow()) && calc->isVisible() && modalTitle().isEmpty(); }));
        if (!calc)
            std::abort();
        letRun(200);
        return *calc;
    }
};

}  // namespace

// The window's pixels on the screen where they differ from the window
// painted afresh: empty when the screen shows the whole window as it is.
static QRegion unpaintedParts(QWidget& w)
{
    const QImage shown = screenShotOf(&w).convertToFormat(QImage::Format_RGB32);
    const QImage painted = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRegion differs;
    if (shown.size() != painted.size())
        return QRegion(w.rect());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != painted.pixel(x, y))
                differs += QRect(x, y, 1, 1);
    return differs;
}

static std::string namesUnder(QWidget& w, const QRegion& r)
{
    std::string names;
    for (QWidget* c : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible() && r.intersects(c->geometry()))
            names += c->objectName().toStdString() + " ";
    return names;
}

// "CS" switches to the small layout and back with the pointer: after each
// click the screen shows the whole window as it paints itself, the fuel
// stock and the colour button included (they used to keep what lay behind
// them, the map, until the window was covered).
TEST_F(CalcWindowTest, EachLayoutSwitchShowsTheWholeWindow)
{
    const QString path = userFile(QStringLiteral("ATLANTIK.DAT"));
    writeTrip(path, {{"West", 60.f, 40.f}, {"Ost", 10.f, 40.f}, {"Nord", 10.f, 50.f}});
    startOnScreen(path);
    frmberech& calc = prepareRun();
    ASSERT_TRUE(calc.firstLayout());
    EXPECT_TRUE(unpaintedParts(calc).isEmpty());
    const QSize full = calc.size();
    QLabel* cs = calc.label(QStringLiteral("lblChange"));
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(testing::Message() << "CS clicked " << i << " times");
        clickAt(cs, cs->rect().center());
        ASSERT_TRUE(waitUntil([&] { return calc.firstLayout() == (i % 2 == 0); }));
        letRun(300);
        EXPECT_EQ(calc.size() == full, i % 2 == 0);
        const QRegion wrong = unpaintedParts(calc);
        EXPECT_TRUE(wrong.isEmpty()) << "not painted: " << namesUnder(calc, wrong) << "(" << wrong.boundingRect().x()
                                     << ", " << wrong.boundingRect().y() << ", " << wrong.boundingRect().width()
                                     << " x " << wrong.boundingRect().height() << ")";
    }
}
