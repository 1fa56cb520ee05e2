/*
 * Asks the host about unsaved documents, or for a plain confirmation when none is modified, and
 * does the closing work only after the last answer. The first cancelled question ends the run, so
 * settings and backups stay untouched.
 */
#include "frame/exit_flow.h"

#include "core/message.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"


namespace crv {

namespace {

bool cancels(int answer) { return answer == 2 || answer == -1; }

}  // namespace

bool confirmExit()
{
    const int answer = showMessage(resText(1465), resText(1307), QStringLiteral("AA"), QString(),
                                   resText(1307), 1, QStringLiteral("1"), 2);
    return answer == 0;
}

ExitDecision runExitProgram(ExitHost& host)
{
    // Runs before any question, so insert mode stays ended even when the exit is then cancelled.
    host.finishInsertMode();
    const bool anyModified = insertTripHeader.modified || tripHeader.modified || timetableChangesUnsaved();
    if (anyModified) {
        if (host.insertTripManagerLoaded() && insertTripHeader.modified
            && cancels(host.askSaveChanges(2, false)))
            return ExitDecision::Cancelled;
        // Read again here, so an earlier answer that changed it counts.
        if (timetableChangesUnsaved() && cancels(host.askSaveChanges(3, false)))
            return ExitDecision::Cancelled;
        if (tripHeader.modified && cancels(host.askSaveChanges(1, true)))
            return ExitDecision::Cancelled;
    } else if (!confirmExit()) {
        return ExitDecision::Cancelled;
    }
    host.saveSettingsAtExit();
    host.deleteBackups();
    return ExitDecision::End;
}

}  // namespace crv
