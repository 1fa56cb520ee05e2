// A fuel calculation changes nothing the user wrote in the timetable: the
// timetable window, closed right after it, goes without asking whether to
// save changes (there are none). A name typed into the fuel table is a change of the
// user's: then the window asks.
#include "sample_timetable.h"

#include "core/module1.h"
#include "core/strings.h"
#include "core/ui/frmAbf.h"
#include "fuel/fuel_table.h"
#include "fuel/ui/frmFuelC.h"
#include "fuel/ui/frmFuelcOpt.h"
#include "printing/ui/flex_grid_view.h"
#include "timetable/ui/frmFpM.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>

#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class FuelCalculationUnchangedTimetableTest : public SampleTimetableTest {
protected:
    // The fuel calculation chosen from the Berechnen menu and answered with
    // "Berechnen"; the fuel window then stands.
    frmFuelC* calculateFuel()
    {
        whenModal([](QWidget* w) { return qobject_cast<frmFuelcOpt*>(w) != nullptr; },
                  [](QWidget* w) {
                      QPushButton* go = static_cast<frmFuelcOpt*>(w)->cmdBerechnen;
                      clickAt(go, go->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnuBerechBrennStCalc"));
        frmFuelC* fuel = nullptr;
        EXPECT_TRUE(waitUntil([&fuel] {
            fuel = programObjectAs<frmFuelC>(frmFuelC::windowName());
            return fuel && fuel->isVisible() && modalTitle().isEmpty();
        }));
        letRun(200);
        return fuel;
    }

    // The timetable window closed with its close button; whether the
    // program asked to save the timetable (answered No, so that it closes).
    bool closingAsks()
    {
        auto asked = std::make_shared<bool>(false);
        whenModal([](QWidget* w) { return qobject_cast<frmAbf*>(w) && w->windowTitle() == resText(2380); },
                  [asked](QWidget* w) {
                      *asked = true;
                      QPushButton* no = static_cast<frmAbf*>(w)->cmdF[1];
                      clickAt(no, no->rect().center());
                  });
        QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmFpM"));
        EXPECT_NE(sw, nullptr);
        if (!sw)
            return false;
        frame->mdiArea()->setActiveSubWindow(sw);
        letRun(150);
        if (sw->isMaximized())
            clickMaximisedWindowButton(QStyle::SC_MdiCloseButton);
        else
            clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarCloseButton).center());
        EXPECT_TRUE(waitUntil([] {
            auto* w = programObjectAs<frmFpM>(QStringLiteral("frmFpM"));
            return (!w || !w->isVisible()) && modalTitle().isEmpty();
        }, 10000)) << "the timetable window closes";
        return *asked;
    }
};

}  // namespace

TEST_F(FuelCalculationUnchangedTimetableTest, AFuelCalculationLeavesTheTimetableUnchanged)
{
    startWithFittingTimetable(true);
    ASSERT_NE(calculateFuel(), nullptr);
    EXPECT_FALSE(closingAsks()) << "the timetable window asks to save after a fuel calculation alone";
}

TEST_F(FuelCalculationUnchangedTimetableTest, ANameTypedIntoTheFuelTableIsAskedAbout)
{
    startWithFittingTimetable(true);
    frmFuelC* fuel = calculateFuel();
    ASSERT_NE(fuel, nullptr);
    // The first port's name cell: a new name typed, Enter.
    FlexGridView* g = fuel->grid();
    const QRect first = g->visualRect(fuel->model()->index(fuelTableFixedRows, 1));
    doubleClickAt(g->viewport(), first.center());
    QLineEdit* editor = fuel->editor();
    ASSERT_TRUE(waitUntil([editor] { return editor->isVisible(); })) << "the name's editor";
    typeOver(editor, QStringLiteral("Kieler Förde"));
    pressKey(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([editor] { return !editor->isVisible(); }));
    EXPECT_TRUE(closingAsks()) << "a name typed into the fuel table goes without a question";
}
