#include "trip/trip_open.h"

#include "core/change_notifier.h"
#include "core/path_identity.h"
#include "core/def_txt.h"
#include "core/error_report.h"
#include "core/file_command_state.h"
#include "core/interaction.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "trip/file_command_helpers.h"
#include "trip/recent_files.h"
#include "trip/save_prompt.h"
#include "trip/trip_frame.h"
#include "trip/trip_load.h"

namespace crv {

namespace {

// After a trip was read: lists, menus, trip manager, map.
void afterTripLoaded(bool intoRecentList, bool arrange)
{
    TripFrame& frame = tripFrame();
    if (intoRecentList)
        pushRecentFile(tripHeader.filePath, recentTrips);
    frame.tripOpenedMenus();
    // The map, the trip managers and the small map show the new trip.
    emit changeNotifier().tripReset();
    if (arrange)
        frame.arrangeStandard();
    frame.setBusy(false);
    frame.refreshCommandState();
    // The redraw of the legs shows its progress in the first status panel
    // and empties it at the end; the trip's name goes back there.
    frame.setStatusText(tripStatusText());
}

// Asks to save a modified trip; true when the command is to stop.
bool saveQuestionStops()
{
    if (tripHeader.count < 0 || !tripHeader.modified)
        return false;
    askSaveChanges(PromptTrip, true);
    return savePromptStops();
}

void openChosen(const QString& path, bool intoRecentList, bool arrange)
{
    TripFrame& frame = tripFrame();
    frame.setBusy(true);
    if (!loadTrip(path)) {
        frame.setBusy(false);
        frame.refreshCommandState();
        return;
    }
    afterTripLoaded(intoRecentList, arrange);
}

void openWithMode(const QString* givenPath)
{
    endMapInsertMode();
    tripOpenCancelled = false;
    if (saveQuestionStops())
        return;

    // The path to open, or the path the dialog starts from.
    QString start = givenPath ? *givenPath : tripHeader.filePath;
    const bool noDialog = tripOpenMode != TripOpenMode::Dialog;
    if (!noDialog) {
        if (timetableHeader.count > 0)
            start = timetableHeader.linkedPath;
        if (start.trimmed().isEmpty())
            start = recentTrips.paths[0];
    }
    QString chosen = start;
    if (!noDialog || chosen.trimmed().isEmpty()) {
        FileDialogRequest req;
        req.title = resText(1469);
        const QString folder = getFolder(start);
        req.directory = !folder.isEmpty() && pathExists(folder, true, false) ? folder
                                                                            : getDefTxt(DefTxtEntry::TripFolder);
        req.fileName = getFileName(start);
        req.filters = dialogFilters(resText(1470));
        const std::optional<QString> picked = userInteraction().openFileName(req);
        if (!picked || picked->trimmed().isEmpty()) {
            tripOpenCancelled = true;
            return;
        }
        chosen = *picked;
    }
    // The calculation's output goes once a trip is chosen: a cancelled
    // dialog leaves the window as it was.
    tripFrame().hideCalcOutput();
    const bool intoRecent = tripOpenMode != TripOpenMode::GivenPathNoRecent;
    openChosen(chosen, intoRecent, true);
}

}  // namespace

void openTrip()
{
    runFileCommand(3605, tripHeader.filePath, [&] {
        const QString given = tripHeader.filePath;
        openWithMode(tripOpenMode != TripOpenMode::Dialog ? &given : nullptr);
    });
}

void openTripPath(const QString& path)
{
    const TripOpenMode previous = tripOpenMode;
    if (tripOpenMode == TripOpenMode::Dialog)
        tripOpenMode = TripOpenMode::GivenPath;
    openWithMode(&path);
    tripOpenMode = previous;
}

void openRecentTrip(int index)
{
    runFileCommand(0, QString(), [&] {
        if (index < 0 || index >= RecentFileList::size)
            return;
        if (saveQuestionStops())
            return;
        const QString path = recentTrips.paths[size_t(index)];
        if (path.trimmed().isEmpty())
            return;
        tripFrame().hideCalcOutput();
        openChosen(path, true, false);
    });
}

void openTripFromTimetable()
{
    // Greyed under a route calculation; refused as well when it comes
    // another way.
    if (tripFrame().isCalculationRunning())
        return;
    runFileCommand(0, QString(), [&] {
        openTripPath(timetableHeader.linkedPath);
        if (!samePath(tripHeader.filePath, timetableHeader.linkedPath) && tripHeader.count > 0) {
            const int16_t answer = showMessage(resText(1472), QStringLiteral("JJ"), QStringLiteral("NN"), QString(),
                                               resText(1952) + resText(1348), 1, QStringLiteral("0"), 1);
            if (answer == 0) {
                timetableHeader.linkedPath = tripHeader.filePath;
                timetableHeader.modified = true;
            }
        }
    });
}

}  // namespace crv
