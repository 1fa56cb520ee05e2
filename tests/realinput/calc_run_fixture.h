// A route calculation prepared as a user prepares it, through the X server:
// Berechnen > Start chosen with the pointer, the settings typed into their
// dialog, which is answered with "Berechnen"; the calculation window then
// waits for its Start button.
#pragma once

#include "realinput_fixture.h"

#include "frame/ui/MDI1.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <functional>
#include <utility>

namespace crvtest {

class CalcRunFixture : public RealInputTest {
protected:
    // A trip file of 50 legs of 2 degrees along 40 degrees north.
    QString writeCoastTrip()
    {
        std::vector<TripPoint> points;
        for (int i = 0; i < 51; ++i)
            points.push_back({i % 2 ? "Ost" : "West", i % 2 ? 10.f : 12.f, 40.f});
        const QString path = userFile(QStringLiteral("ATLANTIK.DAT"));
        writeTrip(path, points);
        return path;
    }

    crv::frmberech* calcWindow() const
    {
        return qobject_cast<crv::frmberech*>(frame->childWindow(QStringLiteral("frmberech")));
    }

    // Berechnen > Start chosen with the pointer, the settings dialog first
    // set by `settings` (the dialog open), then answered with "Berechnen".
    crv::frmberech& prepareRun(const std::function<void(crv::frmBerechnOpt&)>& settings = {})
    {
        crv::frmberech& calc = bringUpCalculationWindow(settings);
        letRun(200);
        return calc;
    }

public:
    // The steps below serve the other sweeps of a calculation as well.

    // The settings' fuel part as the user types it: fuel accounted for,
    // `stock` on board, its `limit` watched and the run stopped there,
    // `rate` per sea mile, and the distance step.
    static void typeFuelLimit(crv::frmBerechnOpt& d, const QString& stock, const QString& limit, const QString& rate,
                              const QString& step)
    {
        for (QCheckBox* box : {d.chkB, d.chkBV, d.chkStopL})
            if (!box->isChecked())
                clickAt(box, QPoint(8, box->height() / 2));
        for (auto [box, text] : {std::pair{d.txtBsb[0], stock}, std::pair{d.txtBsb[1], limit},
                                 std::pair{d.txtBrennstoffV, rate}, std::pair{d.txtDistSchr, step}})
            typeOver(box, text);
        EXPECT_TRUE(d.chkB->isChecked() && d.chkBV->isChecked() && d.chkStopL->isChecked());
    }

    // The calculation window's button clicked.
    static void press(QPushButton* b) { clickAt(b, b->rect().center()); }
};

}  // namespace crvtest
