#include "trip/insert_from_file.h"

#include "core/def_txt.h"
#include "core/error_report.h"
#include "core/file_command_state.h"
#include "core/interaction.h"
#include "core/message.h"
#include "core/module1_helpers.h"
#include "core/path_identity.h"
#include "core/rtf.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/units.h"
#include "trip/document_lock.h"
#include "trip/file_command_helpers.h"
#include "trip/trip_file_io.h"
#include "trip/trip_frame.h"
#include "trip/units_question.h"

#include <algorithm>

namespace crv {

namespace {

// The periodic backup waits while the command has the trip file buffer.
struct BufferInUse {
    BufferInUse() { tripBufferInUse = true; }
    ~BufferInUse()
    {
        ioTripWaypoints.assign(2, TripWaypoint{});
        tripBufferInUse = false;
    }
};

struct Busy {
    Busy() { tripFrame().setBusy(true); }
    ~Busy() { tripFrame().setBusy(false); }
};

enum class UnitAnswer { Convert, Maintain, Cancel };

UnitAnswer askUnits(const QString& path)
{
    const int answer = showMessage(unitsQuestionText(getFileName(path)), resText(1302), resText(1303), QStringLiteral("AA"), resText(1420), 2,
                                   QStringLiteral("2"), 2);
    switch (answer) {
    case 0: return UnitAnswer::Convert;
    case 1: return UnitAnswer::Maintain;
    default: return UnitAnswer::Cancel;   // Cancel, or the question closed
    }
}

// The buffer's values in the display units; the header says so and the
// trip counts as changed. Units that cannot be converted throw, with the
// buffer as it was.
void convertBufferToDisplayUnits()
{
    Busy busy;
    convertTripUnits(3);
    ioTripHeader.fuelUnit = unitSettings.fuelUnit;
    ioTripHeader.speedUnit = unitSettings.speedUnit;
    ioTripHeader.distUnit = unitSettings.distUnit;
    ioTripHeader.density = unitSettings.density;
    ioTripHeader.modified = true;
}

// Reads the file, asks about its units and takes it over as the insert-from
// trip, locked and shown. False when the user cancelled or the file did not
// read (the reader has told the user).
bool openInsertTrip(const QString& path)
{
    // The open trip holds its own file: a second lock on it could never be
    // had, so the user is told at once instead of being offered a retry.
    if (tripHeader.count >= 0 && samePath(documentLockPath(tripHeader.lockFileNo), path)) {
        userInteraction().messageBox(resText(3950) + QStringLiteral(": ") + rtfEscape(getFileName(path)),
                                     MsgBox::OkOnly | MsgBox::Exclamation, resText(1000));
        return false;
    }
    ioTripHeader = insertTripHeader;
    ioTripHeader.filePath = path;
    if (!LoadDat(false, false, false))
        return false;
    ioTripHeader.modified = false;
    if (!hasDisplayUnits(ioTripHeader)) {
        switch (askUnits(path)) {
        case UnitAnswer::Convert: convertBufferToDisplayUnits(); break;
        case UnitAnswer::Maintain: break;
        case UnitAnswer::Cancel: return false;
        }
    }
    const int count = std::clamp<int>(ioTripHeader.count, 0, std::max(0, int(ioTripWaypoints.size()) - 1));
    std::vector<TripWaypoint> waypoints(ioTripWaypoints.begin(), ioTripWaypoints.begin() + count + 1);
    waypoints.resize(size_t(count) + 3);
    // Locked before it is taken over: a file another holder has locked is not.
    insertTripHeader = ioTripHeader;
    insertTripHeader.count = -1;
    insertTripHeader.lockFileNo = lockDocumentFile(path);
    insertTripHeader.count = int16_t(count);
    insertTripWaypoints = std::move(waypoints);
    tripFrame().showInsertTripManager();
    return true;
}

// After a failure the user did not retry: no insert-from trip is left. Its
// changed flag goes first, so that the window's close never offers to write
// the emptied trip over the file.
void abandonInsertTrip()
{
    insertTripHeader.modified = false;
    insertTripHeader.count = -1;
    insertTripWaypoints.assign(2, TripWaypoint{});
    releaseDocumentLock(insertTripHeader.lockFileNo);
    if (tripFrame().isInsertTripManagerLoaded())
        tripFrame().unloadTripManager(true);
}

}  // namespace

bool hasDisplayUnits(const DocumentHeader& header)
{
    const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    return same(header.distUnit, unitSettings.distUnit) && same(header.speedUnit, unitSettings.speedUnit)
        && same(header.fuelUnit, unitSettings.fuelUnit) && header.density == unitSettings.density;
}

void insertFromTripFile()
{
    TripFrame& frame = tripFrame();
    if (frame.isInsertTripManagerLoaded()) {
        frame.closeInsertTripManager();
        if (insertTripHeader.count >= 0)
            return;   // its save question kept it open
    }
    BufferInUse buffer;

    FileDialogRequest req;
    req.title = resText(1414);
    const QString last = insertTripHeader.filePath;
    const QString folder = getFolder(last);
    req.directory = !folder.isEmpty() && pathExists(folder, true, false) ? folder : getDefTxt(DefTxtEntry::TripFolder);
    req.fileName = getFileName(last);
    req.filters = dialogFilters(resText(1415));
    const std::optional<QString> picked = userInteraction().openFileName(req);
    if (!picked || picked->trimmed().isEmpty())
        return;
    const QString path = *picked;
    insertTripHeader.filePath = path;

    if (!runWithRetry(3605, path, [&] { openInsertTrip(path); }))
        abandonInsertTrip();
    frame.refreshCommandState();
}

}  // namespace crv
