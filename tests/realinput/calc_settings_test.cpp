// The calculation settings as a user works them, through the X server:
// the settings taken with "Berechnen" on a trip that carries the warning
// and dead points of an earlier run, and the consumption that "?" takes
// from the ship type dialog.
#include "realinput_fixture.h"

#include "core/module1.h"
#include "core/strings.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "ships/ui/frmShipS.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace crv;
using namespace crvtest;

namespace {

class CalcSettingsTest : public RealInputTest {
protected:
    frmberech* calcWindow() const { return qobject_cast<frmberech*>(frame->childWindow(QStringLiteral("frmberech"))); }

    // A number as the program's boxes and labels show it, either separator.
    static double shownNumber(const QString& text)
    {
        QString t = text.trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = t.toDouble(&ok);
        EXPECT_TRUE(ok) << text.toStdString();
        return v;
    }
};

}  // namespace

// A trip opened with the warning and dead points of an earlier run: the
// settings as they come (the whole trip, the trip reset) and "Berechnen"
// take the points out and leave the calculation window ready to start over
// the whole trip that remains. The range used to end past the trip (7 of
// 5 waypoints), the window said "(nicht möglich)" and Start stayed
// disabled until the settings were opened a second time.
TEST_F(CalcSettingsTest, BerechnenAfterWarningAndDeadPointsLeavesTheRunReadyToStart)
{
    const QString path = userFile(QStringLiteral("WARNUNG.DAT"));
    writeTrip(path, {{"Kiel", -10.15f, 54.33f, DestinationPoint},
                     {"Fehmarn", -11.2f, 54.5f},
                     {"Warnung", -11.5f, 54.55f, WarningPoint},
                     {"Gedser", -11.93f, 54.57f},
                     {"Rostock", -12.1f, 54.18f},
                     {"Leer", -13.0f, 54.4f, DeadPoint},
                     {"Sassnitz", -13.64f, 54.51f, DestinationPoint}});
    startOnScreen(path);
    ASSERT_EQ(tripHeader.count, 7);

    QString shownRange;
    whenModal([](QWidget* w) { return qobject_cast<frmBerechnOpt*>(w) != nullptr; },
              [&shownRange](QWidget* w) {
                  auto* d = static_cast<frmBerechnOpt*>(w);
                  shownRange = d->txtB[0]->text() + QLatin1Char('-') + d->txtB[1]->text();
                  clickAt(d->cmdBerechnen, d->cmdBerechnen->rect().center());
              });
    chooseMenuItem(QStringLiteral("mnuBerechStart"));
    frmberech* calc = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (calc = calcWindow()) && calc->isVisible() && modalTitle().isEmpty(); }));
    letRun(100);
    EXPECT_EQ(shownRange, QStringLiteral("1-7")) << "the settings offered the trip as it was";

    EXPECT_EQ(tripHeader.count, 5) << "the warning and the dead point are taken out";
    for (int i = 1; i <= tripHeader.count; ++i)
        EXPECT_LT(tripWaypoints[size_t(i)].kind, WarningPoint) << i;
    EXPECT_EQ(calcSettings.fromWp, 1);
    EXPECT_EQ(calcSettings.toWp, 5);
    EXPECT_FALSE(calc->windowTitle().contains(resText(1591).trimmed())) << calc->windowTitle().toStdString();
    EXPECT_TRUE(calc->windowTitle().endsWith(QStringLiteral("(1-5)"))) << calc->windowTitle().toStdString();
    ASSERT_TRUE(calc->cmdStart()->isEnabled()) << "Start";

    clickAt(calc->cmdStart(), calc->cmdStart()->rect().center());
    ASSERT_TRUE(waitUntil([calc] { return !calc->runActive(); }, 60000)) << "the run ends by itself";
    EXPECT_EQ(calc->cmdStart()->text(), resText(1311)) << "the run went to its end";
}

// "?" takes the consumption at the working point the ship type dialog shows:
// in the simple diagram where the speed marker stands, with the power it
// shows there, as it opens and after the marker was dragged. It used to
// take the consumption at the ship's stored speed, which the dialog does
// not show (18 kn where it showed 10 kn: 0.08831 instead of 0.03151 t/sm).
TEST_F(CalcSettingsTest, TheQuestionMarkTakesTheConsumptionTheShipDialogShows)
{
    const QString path = userFile(QStringLiteral("NORDSEE.DAT"));
    writeTrip(path, {{"Kiel", -10.15f, 54.33f, DestinationPoint}, {"Gedser", -11.93f, 54.57f},
                     {"Sassnitz", -13.64f, 54.51f, DestinationPoint}});
    startOnScreen(path);

    struct Round {
        const char* name;
        int drag;  // pixels the marker is dragged to the right
        double speed = 0;
        double power = 0;
        double sfc = 0;
        bool simple = false;
        double taken = -1;
    };
    Round rounds[] = {{"as the dialog opens", 0}, {"the marker dragged", 60}};
    // Each round opens the settings, takes "?" with the ship type dialog's
    // OK and reads the consumption box.
    for (Round& r : rounds) {
        SCOPED_TRACE(r.name);
        bool settingsSeen = false;
        bool shipSeen = false;
        whenModal([](QWidget* w) { return qobject_cast<frmBerechnOpt*>(w) != nullptr; },
                  [&](QWidget* w) {
                      auto* d = static_cast<frmBerechnOpt*>(w);
                      settingsSeen = true;
                      whenModal([](QWidget* s) { return qobject_cast<frmShipS*>(s) != nullptr; },
                                [&r, &shipSeen](QWidget* s) {
                                    auto* ship = static_cast<frmShipS*>(s);
                                    shipSeen = true;
                                    r.simple = !ship->extendedModel();
                                    if (r.drag) {
                                        const SimpleMarker m = ship->lastMarker();
                                        const QPoint from(int(m.left) + 8, int(m.top) + 8);
                                        pointerTo(ship->picGN, from);
                                        buttonDown(1);
                                        pointerAlong(ship->picGN, from, from + QPoint(r.drag, 0), 6);
                                        buttonUp(1);
                                        letRun(100);
                                    }
                                    r.speed = shownNumber(ship->lblS[0]->text());
                                    r.power = shownNumber(ship->lblS[1]->text());
                                    r.sfc = shownNumber(ship->txtS[0]->text());
                                    clickAt(ship->cmdOk, ship->cmdOk->rect().center());
                                });
                      clickAt(d->cmdBrennstoffVausDiag, d->cmdBrennstoffVausDiag->rect().center());
                      if (waitUntil([&] { return shipSeen && QApplication::activeModalWidget() == d; })) {
                          letRun(100);
                          r.taken = shownNumber(d->txtBrennstoffV->text());
                      }
                      // The settings themselves are not what is tried here.
                      d->cancelSettings();
                  });
        chooseMenuItem(QStringLiteral("mnuBerechStart"));
        ASSERT_TRUE(waitUntil([&] { return settingsSeen && modalTitle().isEmpty(); }));
        ASSERT_TRUE(shipSeen) << "the ship type dialog";
    }

    for (const Round& r : rounds) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(r.simple) << "the delivered settings show the simple diagram";
        ASSERT_GT(r.speed, 0);
        // kW times g/kWh is g per hour; over the speed in knots, t per sm.
        const double shown = r.power * r.sfc / 1e6 / r.speed;
        EXPECT_NEAR(r.taken, shown, shown * 1e-3) << "shown: " << r.speed << " kn, " << r.power << " kW";
    }
    EXPECT_GT(rounds[1].speed, rounds[0].speed + 1) << "the marker moved";
}
