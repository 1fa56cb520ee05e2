/*
 * Defines the program's shared documents, selection, tracks and flags, and puts them back to their
 * start state. The definitions and resetModule1 mirror each other, so a start value changed in one
 * place has to change in the other. The reset also reaches state owned by other modules, such as
 * settings, menu icons, key state and open files.
 */
#include "core/module1.h"

#include "core/file_command_state.h"
#include "core/settings_state.h"
#include "core/file_numbers.h"
#include "core/key_state.h"
#include "core/menu_icons.h"
#include "core/module1_helpers.h"
#include "core/program_folder.h"
#include "core/program_windows.h"
#include "core/strings.h"

namespace crv {

QString documentFileName(const DocumentHeader& header)
{
    // A path without a separator yields an empty name here, so it falls through to proposedPath
    // just as an empty path does.
    const QString own = getFileName(header.filePath);
    return own.trimmed().isEmpty() ? getFileName(header.proposedPath) : own;
}

DocumentHeader tripHeader;
// Waypoints count from 1, so two elements make slot 1 exist even while the header's count is -1.
std::vector<TripWaypoint> tripWaypoints(2);
DocumentHeader insertTripHeader;
std::vector<TripWaypoint> insertTripWaypoints(2);
DocumentHeader ioTripHeader;
DocumentHeader propertiesHeader;
std::vector<TripWaypoint> ioTripWaypoints(2);

ShipRecord currentShip;

std::array<int16_t, 301> selection{};
int16_t selectionCount = 0;

std::vector<GeoPoint> trackPoints;
int16_t trackPointCount = 0;
std::vector<GeoPoint> distCirclePoints;
std::vector<PointList> tripLegs;
std::vector<GeoPoint> dateLine;

std::vector<GeoPoint> calcTrack;
int16_t wpDragIndex = 0;
bool wpDragFoundModified = false;

bool actionCancelled = false;
MessageRequest messageRequest;
int16_t printerReady = 0;

void TripWaypoint::setTimeShift(const QString& text)
{
    // A longer text loses its end and a shorter one gets blanks: "+10:30:00" becomes "+10:30", and
    // "+1" gets four blanks.
    timeShift = text.left(6).leftJustified(6, QLatin1Char(' '));
}

void resetModule1()
{
    tripHeader = DocumentHeader{};
    // Back to two blank waypoints, not to an empty vector, so that slot 1 can still be indexed.
    tripWaypoints.assign(2, TripWaypoint{});
    insertTripHeader = DocumentHeader{};
    insertTripWaypoints.assign(2, TripWaypoint{});
    ioTripHeader = DocumentHeader{};
    propertiesHeader = DocumentHeader{};
    ioTripWaypoints.assign(2, TripWaypoint{});
    currentShip = ShipRecord{};
    selection.fill(0);
    selectionCount = 0;
    trackPoints.clear();
    trackPointCount = 0;
    distCirclePoints.clear();
    tripLegs.clear();
    dateLine.clear();
    calcTrack.clear();
    wpDragIndex = 0;
    wpDragFoundModified = false;
    actionCancelled = false;
    messageRequest = MessageRequest{};
    printerReady = 0;
    languageOffset = 0;
    resetSettingsState();
    clearProgramObjects();
    clearMenuIcons();
    clearKeyState();
    closeAllFiles();
    setProgramFolder(QString());
    resetFileCommandState();
}

}  // namespace crv
