// The program started in German or English (the test's parameter) for the
// text-fit checks (text_fit.h) of windows reached in more than one step:
// what the user reads of each document window and of the frame's status
// bar, gathered under the moment it was looked at.
#pragma once

#include "real_input.h"
#include "sample_timetable.h"
#include "text_fit.h"

#include "frame/ui/MDI1.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPoint>
#include <QStatusBar>

#include <algorithm>
#include <string>

namespace crvtest {

class TextFitFixture : public SampleTimetableTest, public ::testing::WithParamInterface<bool> {
protected:
    bool english() const { return GetParam(); }

    // The program in the test's language.
    void toLanguage()
    {
        if (english())
            switchLanguage();
    }

    // The Nordsee trip from Rotterdam to Hamburg, in the language of the
    // test's parameter, the frame on the screen.
    void startWithNordsee()
    {
        const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
        writeTrip(trip, {{"Rotterdam", -4.05f, 51.95f, crv::DestinationPoint},
                         {"Maas", -3.9f, 52.1f},
                         {"Texel", -4.6f, 53.2f},
                         {"Elbe 1", -8.1f, 54.0f},
                         {"Cuxhaven", -8.7f, 53.87f},
                         {"Hamburg", -9.97f, 53.54f, crv::DestinationPoint}});
        startOnScreen(trip);
        toLanguage();
    }

    // The texts of every document window shown now and of the frame's
    // status bar that are not whole, each under `when` and the window's
    // name, the windows' titles included.
    void lookAtDocuments(const QString& when)
    {
        letRun(150);
        // For a look by eye: the screen into CRV_SHOT_DIR when it names a folder.
        if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
            screenShot().save(QDir(dir).filePath(QStringLiteral("text_fit_%1_%2.png")
                                                     .arg(english() ? QStringLiteral("en") : QStringLiteral("de"), when)
                                                     .replace(QLatin1Char(' '), QLatin1Char('_'))));
        for (QMdiSubWindow* sw : frame->mdiArea()->subWindowList()) {
            if (!sw->isVisible() || !sw->widget())
                continue;
            const QString name = when + QStringLiteral(", ") + sw->widget()->objectName() + QStringLiteral(": ");
            for (const QString& f : unwholeTexts(sw->widget()))
                found_ << name + f;
            if (const QString t = subWindowTitleFault(sw); !t.isEmpty())
                found_ << name + t;
        }
        for (const QString& f : unwholeTexts(frame->statusBar()))
            found_ << when + QStringLiteral(", the frame's status bar: ") + f;
    }

    // The sub-window's right edge dragged with the pointer onto its left
    // one at the height `y` (or, `fromLeft`, its left edge onto its right
    // one, for a window reaching past the area's right edge); whether the
    // window became narrower (a window of a fixed size stays as it is).
    static bool dragRightEdgeLeft(QMdiSubWindow* sw, int y, bool fromLeft = false)
    {
        const int right = std::min(sw->width() - 2, sw->mdiArea()->viewport()->width() - 2);
        const QPoint from = sw->mapToGlobal(QPoint(fromLeft ? 1 : sw->width() - 2, y));
        const QPoint to = sw->mapToGlobal(QPoint(fromLeft ? right : 2, y));
        const int before = sw->width();
        pointerTo(nullptr, from);
        buttonDown();
        pointerAlong(nullptr, from, to, 8);
        buttonUp();
        return waitUntil([sw, before] { return sw->width() < before; }, 3000);
    }

    // The faults found, one a line, each once.
    std::string report()
    {
        found_.removeDuplicates();
        return found_.join(QLatin1Char('\n')).toStdString();
    }

    QStringList found_;
};

}  // namespace crvtest
