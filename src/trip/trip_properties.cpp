#include "trip/trip_properties.h"

#include "core/def_txt.h"
#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/settings_state.h"
#include "trip/file_command_helpers.h"
#include "trip/trip_frame.h"
#include "trip/trip_peers.h"
#include "trip/trip_save.h"

#include <cmath>

namespace crv {

QString routeTypeCode(int folderEntry, int typeIndex)
{
    static const char* const approaches[] = {"E  ", "A  ", "EA "};
    static const char* const passages[] = {"R  ", "P  ", "C  ", "B  "};
    if (folderEntry == 24 && typeIndex >= 0 && typeIndex < 3)
        return QString::fromLatin1(approaches[typeIndex]);
    if (folderEntry == 25 && typeIndex >= 0 && typeIndex < 4)
        return QString::fromLatin1(passages[typeIndex]);
    return {};
}

namespace {

enum class PropsKind { None, Trip, InsertTrip, Timetable };

PropsKind chooseKind()
{
    TripFrame& frame = tripFrame();
    switch (frame.activeWindow()) {
    case ActiveWindow::TripManager: return PropsKind::Trip;
    case ActiveWindow::InsertTripManager:
        return frame.isInsertTripManagerLoaded() ? PropsKind::InsertTrip : PropsKind::None;
    case ActiveWindow::Timetable:
    case ActiveWindow::FuelTable: return PropsKind::Timetable;
    case ActiveWindow::Map:
        if (tripHeader.count > 0)
            return PropsKind::Trip;
        break;
    default: break;
    }
    if (tripHeader.count == 0 && mapInsertMode)
        return PropsKind::Trip;
    return PropsKind::None;
}

// When a confirmed dialog marks its document modified.
enum class MarkModified { Always, WhenChanged };

// Takes what the dialog edits; the document's own file, count and lock stay
// as they are.
void takeEdited(DocumentHeader& target, const DocumentHeader& edited, MarkModified mark)
{
    DocumentHeader h = edited;
    h.count = target.count;
    h.filePath = target.filePath;
    h.lockFileNo = target.lockFileNo;
    h.modified = target.modified;
    if (mark == MarkModified::Always || h != target)
        h.modified = true;
    target = h;
}

// The dialog on the header of that kind; its OK writes that header.
void editPropsOf(PropsKind kind, MarkModified mark)
{
    runFileCommand(0, QString(), [&] {
        TripFrame& frame = tripFrame();
        if (kind == PropsKind::None) {
            frame.setPropertiesEnabled(false);
            return;
        }
        propertiesHeader = kind == PropsKind::Trip        ? tripHeader
                           : kind == PropsKind::InsertTrip ? insertTripHeader
                                                           : timetableHeader;
        // The dialog is modal over the main window, which is in front again
        // when it closes; the active child window stays the same.
        const bool confirmed = tripPeers().editProperties(propertiesHeader);
        if (!confirmed || propertiesHeader.title.compare(propertiesCancelledTitle, Qt::CaseInsensitive) == 0)
            return;

        switch (kind) {
        case PropsKind::Trip:
            for (int entry : {24, 25}) {
                if (isInRouteFolder(propertiesHeader.filePath, entry)) {
                    const int index = int(std::lround(propertiesHeader.openMode));
                    propertiesHeader.description = routeTypeCode(entry, index) + propertiesHeader.description;
                    propertiesHeader.linkedPath = addBackslash(getDefTxt(int16_t(entry)));
                    break;
                }
            }
            takeEdited(tripHeader, propertiesHeader, mark);
            break;
        case PropsKind::InsertTrip:
            takeEdited(insertTripHeader, propertiesHeader, mark);
            break;
        case PropsKind::Timetable:
            tripPeers().pushTimetableSnapshot();
            takeEdited(timetableHeader, propertiesHeader, mark);
            tripPeers().timetablePropertiesChanged();
            break;
        case PropsKind::None: break;
        }
    });
}

}  // namespace

// The properties command confirmed marks its document modified, changed or
// not; a new trip's first properties only when the user changed something
// there, so that a new trip left as it came is not offered for saving.
void editTripProps() { editPropsOf(chooseKind(), MarkModified::Always); }

void editNewTripProps()
{
    editPropsOf(tripHeader.count >= 0 ? PropsKind::Trip : PropsKind::None, MarkModified::WhenChanged);
}

}  // namespace crv
