// The timetable menu's "edit" opens the leg wizard on the open timetable:
// computing a leg there and finishing keeps the change, cancelling puts the
// timetable back as it was.
#include "frame_fixture.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/timetable_state.h"
#include "testsupport.h"
#include "timetable/ui/frmFP.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

namespace {

void frameWizardTimetable()
{
    timetableHeader = DocumentHeader{};
    timetableHeader.count = 2;
    timetableLegs.assign(3, ScheduleLeg{});
    for (int i = 1; i <= 2; ++i) {
        timetableLegs[size_t(i)].portNumber = int16_t(i);
        timetableLegs[size_t(i)].portName = i == 1 ? QStringLiteral("Kiel") : QStringLiteral("Oslo");
    }
    ScheduleLeg& l = timetableLegs[1];
    l.depYear = 2024, l.depMonth = 5, l.depDay = 2, l.depHour = 8;
    l.meanSpeed = 12;
    timetableLegs[2].legDist = 360;
}

// Runs `inside` on the wizard once the menu item has shown it (a wizard
// still open after that is closed, so that the test never hangs).
void withWizard(MDI1& f, const std::function<void(frmFP&)>& inside)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* w = qobject_cast<frmFP*>(QApplication::activeModalWidget());
        if (!w)
            return;
        if (!seen) {
            seen = true;
            inside(*w);
        } else {
            w->done(QDialog::Rejected);
        }
    });
    poll.start();
    f.runMenuItem(QStringLiteral("mnuFPbearb"));
    poll.stop();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(programObject(QStringLiteral("frmFP")));
}

}  // namespace

TEST_F(FrameTest, EditingATimetableRunsTheLegWizard)
{
    MDI1& f = start();
    frameWizardTimetable();
    script().clear();
    withWizard(f, [](frmFP& w) {
        w.chkSpeedUeber->setChecked(false);
        w.cmdB->click();   // 360 nm at 12 kn: 30 h
        w.cmdF->click();
    });
    EXPECT_EQ(timetableHeader.count, 2);
    EXPECT_EQ(timetableLegs[1].calculated, -1);
    EXPECT_EQ(timetableLegs[1].arrDay, 3);
    EXPECT_EQ(timetableLegs[1].arrHour, 14);

    frameWizardTimetable();
    const std::vector<ScheduleLeg> before = timetableLegs;
    withWizard(f, [](frmFP& w) {
        w.cmdB->click();
        script().clear();
        script().push(0);   // "OK": nothing is taken over
        w.cmdA->click();
        EXPECT_EQ(script().calls().size(), 1u);
    });
    EXPECT_EQ(timetableHeader.count, 2);
    EXPECT_EQ(timetableLegs, before);
}
