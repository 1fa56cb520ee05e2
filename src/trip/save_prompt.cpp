/*
 * Asks the user whether to save a changed trip, insert-from trip or timetable and carries out the
 * save. The outcome travels through the global messageRequest.result, which a save that did not
 * happen turns from 0 into 2, and savePromptStops reads it back. Callers therefore test it
 * straight after the question, before another message replaces it.
 */
#include "trip/save_prompt.h"

#include "core/message.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/settings_state.h"
#include "core/rtf.h"
#include "core/strings.h"
#include "trip/file_command_helpers.h"
#include "trip/trip_frame.h"
#include "trip/trip_peers.h"
#include "trip/trip_save.h"

namespace crv {

void askSaveChanges(int kind, bool clearSelection)
{
    messageRequest.caption0 = resText(1304);
    messageRequest.caption1 = resText(1305);
    messageRequest.caption2 = resText(1300);
    const DocumentHeader* header = nullptr;
    int titleId = 0;
    switch (kind) {
    case PromptTrip: header = &tripHeader; titleId = 1517; break;
    case PromptInsertTrip: header = &insertTripHeader; titleId = 1518; break;
    case PromptTimetable: header = &timetableHeader; titleId = 1519; break;
    default: return;
    }
    QString name = documentFileName(*header);
    // The message text is RTF, so a brace or backslash in a file name would be read as markup
    // unless escaped; a document without a name gets a fixed text.
    if (name.trimmed().isEmpty())
        name = resText(1374);
    else
        name = rtfEscape(name);   // whole: the message keeps itself on the screen
    messageRequest.title = resText(titleId);
    messageRequest.text = resText(1520) + QStringLiteral("\\b\\cf1 ") + name + QStringLiteral("\\b0\\cf0 ") +
                          resText(1521);
    messageRequest.kind = 2;
    messageRequest.result = 0;
    messageRequest.icon = 2;
    showMessageRequest();
    // Only 0 asks for a save; 1, 2 and -1 go back to the caller as they are, with the modified
    // flag still set.
    if (messageRequest.result != 0)
        return;

    bool saved = false;
    tripFrame().prepareFileMenu();
    switch (kind) {
    case PromptTrip:
        saved = saveTripTarget(SaveTarget::Trip);
        if (saved)
            tripHeader.modified = false;
        break;
    case PromptInsertTrip:
        saved = saveTripTarget(SaveTarget::InsertTrip);
        if (saved)
            insertTripHeader.modified = false;
        break;
    case PromptTimetable:
        saved = tripPeers().saveTimetable();
        if (saved)
            timetableHeader.modified = false;
        break;
    }
    if (!saved) {
        messageRequest.result = 2;   // nothing was saved: stop like "Abbrechen"
        return;
    }
    // Reached only after a successful save, so answering no keeps the selection here.
    if (kind != PromptTimetable && clearSelection) {
        tripFrame().hideWaypointMarker();
        selectionCount = 0;
        tripFrame().setInsertWaypointsEnabled(false);   // nothing selected to insert at
    }
}

bool savePromptStops() { return messageRequest.result == 2 || messageRequest.result == -1; }

}  // namespace crv
