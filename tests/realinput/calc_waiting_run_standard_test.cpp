// The standard settings brought back while a run waits at its warning
// point, through the X server: with the program's distances in km (the sm
// settings saved as the standard before), Extras > Optionen, Standard, Ja
// keeps the units and the run's settings as the run began with them (the
// units' page is hidden under a run), asks nothing about the trip's units,
// and the run goes on to its end with every leg right in km (checked
// against an independent geodesic library on the program's sphere).
#include "calc_voyage_fixture.h"

#include "core/message.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/unit_settings.h"
#include "routecalc/ui/frmberech.h"
#include "settings/options_rules.h"
#include "settings/ui/frmOption.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

// The titles of the question before the standard comes back and of the
// question about the trip's units.
constexpr int restoreQuestion = 2733;
constexpr int unitQuestion = 2703;

class CalcWaitingRunStandardTest : public CalcVoyageFixture {
protected:
    static void click(QAbstractButton* b) { clickAt(b, b->rect().center()); }
    static bool isOptions(QWidget* w) { return qobject_cast<frmOption*>(w) != nullptr; }
    static std::function<bool(QWidget*)> isMessage(int title)
    {
        return [title](QWidget* w) { return qobject_cast<frmAbf*>(w) && w->windowTitle() == resText(title); };
    }
    static void toPage(frmOption* o, OptionsTab page)
    {
        QTabBar* tabs = o->SSTab1->tabBar();
        clickAt(tabs, tabs->tabRect(int(page)).center());
        waitUntil([o, page] { return o->SSTab1->currentIndex() == int(page); });
    }

    // The sm settings saved as the standard; then km, Übernehmen and the
    // trip's units converted.
    void standardInSmThenKm()
    {
        auto converted = std::make_shared<bool>(false);
        whenModal(isOptions, [this, converted](QWidget* w) {
            auto* o = static_cast<frmOption*>(w);
            toPage(o, OptionsTab::General);
            click(o->cmdStnd);
            waitUntil([this] { return QFile::exists(homeFile(QStringLiteral("TD_stnd.fil"))); });
            toPage(o, OptionsTab::Units);
            QRadioButton* km = o->optD[0];
            clickAt(km, QPoint(8, km->height() / 2));
            whenModal(isMessage(unitQuestion), [converted](QWidget* q) {
                *converted = true;
                click(static_cast<frmAbf*>(q)->cmdF[0]);
            });
            click(o->cmdUeber);
        });
        chooseMenuItem(QStringLiteral("mnuExtraOpt"));
        ASSERT_TRUE(waitUntil([converted] { return *converted && !QApplication::activeModalWidget(); }));
        ASSERT_EQ(tripHeader.distUnit.toStdString(), "km");
    }
};

}  // namespace

TEST_F(CalcWaitingRunStandardTest, TheStandardKeepsTheUnitsAndTheSettingsOfAWaitingRun)
{
    startOnVoyage();
    frmTrpM* tm = openTripManager();
    ASSERT_NE(tm, nullptr);
    standardInSmThenKm();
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
        whenModal(isMessage(restoreQuestion), [restored, unitsAsked](QWidget* restore) {
            *restored = true;
            whenModal(isMessage(unitQuestion), [unitsAsked](QWidget* q) {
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
