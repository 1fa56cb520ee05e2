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
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <cstdlib>
#include <functional>
#include <utility>

namespace crvtest {

// The runs the calculation window starts (or continues), counted as its
// Start button shows them: it greys at each. A run too short to be met
// after the input that started it is still counted, as the change of the
// button comes to it as an event of its own, and a run started twice
// counts two.
class RunStarts : public QObject {
public:
    explicit RunStarts(QPushButton* start) : start_(start) { start->installEventFilter(this); }
    ~RunStarts() override
    {
        if (start_)
            start_->removeEventFilter(this);
    }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == start_ && event->type() == QEvent::EnabledChange && !start_->isEnabled())
            ++count_;
        return false;
    }

private:
    QPointer<QPushButton> start_;
    int count_ = 0;
};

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
