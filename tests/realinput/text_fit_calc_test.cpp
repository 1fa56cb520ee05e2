// The route calculation window's texts, whole in their places (text_fit.h),
// in German and in English, in both its layouts: ready to start, while the
// run steps, while it waits at the point where the fuel reaches its limit,
// and after it ends. The legs are named as ports are, up to a name of the
// 30 characters a waypoint's name holds.
#include "calc_run_fixture.h"
#include "text_fit_fixture.h"

#include "core/module1.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"

#include <QEvent>
#include <QLabel>
#include <QObject>

using namespace crv;
using namespace crvtest;

namespace {

// Looks at the calculation window each time it paints itself while its run
// steps; what is not whole goes to `found`.
class StepLooks : public QObject {
public:
    StepLooks(frmberech& calc, QStringList& found) : calc_(calc), found_(found) { calc.installEventFilter(this); }
    ~StepLooks() override { calc_.removeEventFilter(this); }
    int looks = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && calc_.stepping()) {
            ++looks;
            const QString when = calc_.firstLayout() ? QStringLiteral("stepping, full layout: ")
                                                     : QStringLiteral("stepping, small layout: ");
            for (const QString& f : unwholeTexts(&calc_))
                found_ << when + f;
            found_.removeDuplicates();
        }
        return false;
    }

private:
    frmberech& calc_;
    QStringList& found_;
};

class TextFitCalcTest : public TextFitFixture {
protected:
    // Both layouts looked at as they stand now, the one shown first; the
    // layout switched with the pointer ("CS").
    void lookAtBothLayouts(frmberech& calc, const QString& when)
    {
        for (int i = 0; i < 2; ++i) {
            lookAtDocuments(when + (calc.firstLayout() ? QStringLiteral(", full layout") : QStringLiteral(", small layout")));
            switchLayout(calc);
        }
    }
    static void switchLayout(frmberech& calc)
    {
        const bool first = calc.firstLayout();
        QLabel* cs = calc.label(QStringLiteral("lblChange"));
        clickAt(cs, cs->rect().center());
        EXPECT_TRUE(waitUntil([&calc, first] { return calc.firstLayout() != first; }));
        letRun(150);
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Language, TextFitCalcTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "English" : "German"; });

TEST_P(TextFitCalcTest, TheCalculationWindowReadyRunningWaitingAndEnded)
{
    // Yokohama to San Francisco by Pearl Harbor: some 3400 and 2100 miles.
    const QString path = userFile(QStringLiteral("PAZIFIK.DAT"));
    writeTrip(path, {{"Yokohama", -139.6f, 35.45f, DestinationPoint},
                     {"Pearl Harbor Entrance Channel", 157.97f, 21.32f, DestinationPoint},
                     {"San Francisco", 122.42f, 37.8f, DestinationPoint}});
    startOnScreen(path);
    toLanguage();
    // 700 t to burn at 0.16 t a mile: the run waits on the second leg.
    frmberech& calc = bringUpCalculationWindow([](frmBerechnOpt& d) {
        CalcRunFixture::typeFuelLimit(d, QStringLiteral("1000"), QStringLiteral("300"), QStringLiteral("0.16"), QStringLiteral("5"));
    });
    letRun(200);
    lookAtBothLayouts(calc, QStringLiteral("ready"));

    // The run steps faster than a look from outside comes: the window is
    // looked at as it paints itself while it steps, in the layout it has
    // then; the first part in the one shown, the rest in the other.
    StepLooks steps(calc, found_);
    clickAt(calc.cmdStart(), calc.cmdStart()->rect().center());
    ASSERT_TRUE(waitUntil([&] { return steps.looks > 0 && !calc.stepping(); }));
    ASSERT_TRUE(calc.runActive()) << "the run waits where the fuel reaches its limit";
    EXPECT_EQ(calc.label(QStringLiteral("lblnach"))->text().toStdString(), "San Francisco");
    lookAtBothLayouts(calc, QStringLiteral("waiting"));

    switchLayout(calc);
    steps.looks = 0;
    clickAt(calc.cmdStart(), calc.cmdStart()->rect().center());
    ASSERT_TRUE(waitUntil([&] { return steps.looks > 0 && !calc.runActive(); }));
    lookAtBothLayouts(calc, QStringLiteral("ended"));
    EXPECT_TRUE(found_.isEmpty()) << report();
    tripHeader.modified = false;
}
