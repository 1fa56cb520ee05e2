// The ship type dialog's openers in the frame: the Extras menu item (which
// clears the mode first), the trip's ship check, the calculation of
// specific consumptions (mode "B") and the calculation settings' "?".
#include "frame_fixture.h"

#include "core/module1.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/frame_command.h"
#include "routecalc/calc_commands.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "ships/ship_file.h"
#include "ships/ui/frmShipS.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>

using namespace crv;
using crvtest::FrameTest;

namespace {

ShipRecord feeder()
{
    ShipRecord s;
    s.name = QStringLiteral("Feeder");
    s.sfc = 171;
    s.maxPower = 12640;
    s.maxSpeed = 20;
    s.minPower = 300;
    s.maxDisplacement = 30500;
    s.maxRpm = 127;
    s.wpDisplacement = 27000;
    s.wpRpm = 114;
    s.wpSpeed = 18;
    return s;
}

// Acts on the ship type dialog once it is shown modally.
void whenShown(std::function<void(frmShipS&)> act, QString* title = nullptr)
{
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    // The stored function holds itself; it lets go once it is done, so
    // nothing is left behind (the timers run copies of it).
    *poll = [act, title, tries, poll] {
        if (auto* d = qobject_cast<frmShipS*>(QApplication::activeModalWidget())) {
            if (title)
                *title = d->windowTitle();
            *poll = nullptr;
            act(*d);
        } else if (++*tries < 500) {
            QTimer::singleShot(10, *poll);
        } else {
            *poll = nullptr;
        }
    };
    QTimer::singleShot(0, *poll);
}

class FrameShipDialogTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        writeShipFile(homeFile(QStringLiteral("files/Ships.Fil")), {feeder()});
        currentShip = feeder();
    }
};

}  // namespace

TEST_F(FrameShipDialogTest, ExtrasMenuOpensTheDialogInItsOwnMode)
{
    MDI1& f = start();
    tripHeader.count = -1;
    timetableHeader.count = -1;
    f.tags.selectShipMode = ShipDialogMode::Calculate;  // left over: the menu item clears it
    QString title;
    whenShown([](frmShipS& d) { d.cmdOk->click(); }, &title);
    f.action(QStringLiteral("mnuExtraSelectShip"))->trigger();
    EXPECT_EQ(title, resText(3521));
    EXPECT_FALSE(actionCancelled);
    EXPECT_EQ(f.tags.selectShipMode, ShipDialogMode::None);
}

TEST_F(FrameShipDialogTest, SpecificConsumptionAsksInCalculateModeAndStopsOnCancel)
{
    MDI1& f = start();
    QString title;
    whenShown([](frmShipS& d) { d.reject(); }, &title);
    ASSERT_TRUE(specificConsumptionHooks().chooseShipType);
    EXPECT_FALSE(specificConsumptionHooks().chooseShipType());
    EXPECT_EQ(title, resText(3520));
    EXPECT_TRUE(actionCancelled);
    EXPECT_EQ(f.tags.selectShipMode, ShipDialogMode::None);
}

TEST_F(FrameShipDialogTest, QuestionMarkOfTheSettingsTakesTheWorkingPointsConsumption)
{
    start();
    // What the dialog shows: the simple diagram's marker with its speed and
    // the power there, or the extended diagram's read-out.
    double shown = -1;
    whenShown([&](frmShipS& d) {
        const SimpleMarker& m = d.lastMarker();
        shown = d.extendedModel() ? double(d.workingPoint().fuelPerNm)
                                  : m.power * double(currentShip.sfc) / 1e6 / m.speed;
        d.cmdOk->click();
    });
    ASSERT_TRUE(calcSettingsDialogHooks().askShipConsumption);
    const std::optional<double> perNm = calcSettingsDialogHooks().askShipConsumption();
    ASSERT_TRUE(perNm.has_value());
    EXPECT_GT(shown, 0);
    EXPECT_NEAR(*perNm, shown, shown * 1e-5);

    whenShown([](frmShipS& d) { d.reject(); });
    EXPECT_FALSE(calcSettingsDialogHooks().askShipConsumption().has_value());
}

TEST_F(FrameShipDialogTest, ShipCheckOfATripCancelledClosesTheDialogByItself)
{
    MDI1& f = start();
    tripHeader.count = 2;
    tripHeader.filePath = QStringLiteral("/trips/KIEL.DAT");
    ShipRecord unknown = feeder();
    unknown.name = QStringLiteral("Unknown");
    currentShip = unknown;
    crvtest::script().push(std::monostate{});
    const QByteArray before = [&] {
        QFile file(homeFile(QStringLiteral("files/Ships.Fil")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    f.commands.run(Command::ShipTypeCheck);
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_TRUE(crvtest::script().calls()[0].request.title.endsWith(QStringLiteral("KIEL.DAT")));
    EXPECT_FALSE(actionCancelled);
    EXPECT_EQ(f.tags.selectShipMode, ShipDialogMode::None);
    EXPECT_EQ(currentShip.name, QStringLiteral("Unknown"));
    QFile file(homeFile(QStringLiteral("files/Ships.Fil")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}
