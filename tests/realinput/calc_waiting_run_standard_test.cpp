// The standard settings brought back while a run waits at its warning
// point, through the X server: with the program's distances in km (the sm
// settings saved as the standard before), Extras > Optionen, Standard, Ja
// keeps the units and the run's settings as the run began with them (the
// units' page is hidden under a run), asks nothing about the trip's units,
// and the run goes on to its end with every leg right in km (checked
// against an independent geodesic library on the program's sphere).
#include "calc_voyage_fixture.h"
#include "options_steps.h"

#include "core/message.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/unit_settings.h"
#include "routecalc/ui/frmberech.h"
#include "settings/options_rules.h"
#include "settings/ui/frmOption.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QApplication>
#include <QPushButton>
#include <functional>
#include <memory>
#include <vector>

using namespace crv;
using namespace crvtest;
using namespace crvtest::options;

namespace {

class CalcWaitingRunStandardTest : public CalcVoyageFixture {};

}  // namespace

TEST_F(CalcWaitingRunStandardTest, TheStandardKeepsTheUnitsAndTheSettingsOfAWaitingRun)
{
    startOnVoyage();
    frmTrpM* tm = showMainTripManager();
    ASSERT_NE(tm, nullptr);
    options::saveStandardThenKm([this] { chooseMenuItem(QStringLiteral("mnuExtraOpt")); },
                                homeFile(QStringLiteral("TD_stnd.fil")));
    ASSERT_EQ(tripHeader.distUnit.toStdString(), "km");
    frmberech& calc = runToTheWarningPoint(1.852);
    const CalcSettings settings = calcSettings;
    ASSERT_NE(settings.fuelCalc, 0);
    std::vector<float> written;
    for (int i = 1; i <= tripHeader.count; ++i)
        written.push_back(tripWaypoints[size_t(i)].cumDist);

    // Standard, Ja; the unit question, should it come, answered Umrechnen.
    auto restored = std::make_shared<bool>(false);
    auto unitsAsked = std::make_shared<bool>(false);
    whenModal(isOptions, [restored, unitsAsked](QWidget* w) {
        auto* o = static_cast<frmOption*>(w);
        EXPECT_FALSE(o->SSTab1->isTabVisible(int(OptionsTab::Units))) << "the units' page under a run";
        whenModal(isMessage(restoreQuestionTitle), [restored, unitsAsked](QWidget* restore) {
            *restored = true;
            whenModal(isMessage(unitQuestionTitle), [unitsAsked](QWidget* q) {
                *unitsAsked = true;
                click(static_cast<frmAbf*>(q)->cmdF[0]);
            });
            click(static_cast<frmAbf*>(restore)->cmdF[0]);
        });
        click(o->Command1);
    });
    chooseMenuItem(QStringLiteral("mnuExtraOpt"));
    ASSERT_TRUE(waitUntil([restored] { return *restored && !QApplication::activeModalWidget(); }));
    letRun(300);
    EXPECT_FALSE(*unitsAsked) << "the trip's units were asked about";
    EXPECT_EQ(unitSettings.distUnit.toStdString(), "km");
    EXPECT_EQ(tripHeader.distUnit.toStdString(), "km");
    EXPECT_EQ(calcSettings.fuelCalc, settings.fuelCalc);
    EXPECT_EQ(calcSettings.stopAtLimit, settings.stopAtLimit);
    EXPECT_EQ(calcSettings.stockLimit, settings.stockLimit);
    EXPECT_EQ(calcSettings.writeBack, settings.writeBack);
    for (int i = 1; i <= tripHeader.count; ++i)
        EXPECT_EQ(tripWaypoints[size_t(i)].cumDist, written[size_t(i - 1)]) << "row " << i;
    EXPECT_TRUE(calc.runActive() && !calc.stepping()) << "the run waits";

    press(calc.cmdStart());
    ASSERT_TRUE(waitUntil([&calc] { return !calc.runActive(); }, 60000));
    EXPECT_TRUE(chooseNestedItem(QStringLiteral("mnuBerechResetWarnP")));
    expectEveryLegRight(1.852);
    tripHeader.modified = false;
}
