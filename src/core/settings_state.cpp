/*
 * Holds the program's settings, start-up flags and formats as plain shared globals, and puts them
 * back to their start values on request. Each start value stands twice, in the definition and in
 * resetSettingsState(), so a change to one has to be made to the other. The reset also covers the
 * timetable's legs and fuel rows, which are defined elsewhere but belong to the headers kept here.
 */
#include "core/settings_state.h"

namespace crv {

int16_t portDatabaseMode = -1;
int16_t flatMapView = -1;
MapView mapView;
MapStyle screenMapStyle;
MapStyle printMapStyle;
CalcSettings calcSettings;
UnitSettings unitSettings;
float plotPrintOn = 0;
float plotScale = 0;
DocumentHeader timetableHeader;
DocumentHeader fuelTableHeader;
ScheduleLeg timetableDefaults;
FuelOptions generatorOptions;
FuelOptions boilerOptions;

int16_t startingUp = 0;
int16_t firstStart = 0;
// The highest index in use, not a count: three records give 2, and -1 goes with an empty vector.
int16_t wpClipboardUBound = -1;
std::vector<TripWaypoint> wpClipboard;
bool wpClipboardReversed = false;
int16_t calcTrackValid = 0;
int16_t calcRunning = 0;
int32_t calcTrackCount = 0;
int16_t wpDragActive = 0;
int16_t measureMode = 0;

QString decimalSep = QStringLiteral(".");
QString altDecimalSep = QStringLiteral(",");
QString longDateFormat;
QString shortDateFormat = QStringLiteral("dd.mm.yyyy");
QString dayMonthFormat = QStringLiteral("dd.mm.");
QString timeFormat = QStringLiteral("hh:nn");

void resetSettingsState()
{
    portDatabaseMode = -1;
    flatMapView = -1;
    mapView = MapView{};
    screenMapStyle = MapStyle{};
    printMapStyle = MapStyle{};
    calcSettings = CalcSettings{};
    unitSettings = UnitSettings{};
    plotPrintOn = 0;
    plotScale = 0;
    timetableHeader = DocumentHeader{};
    fuelTableHeader = DocumentHeader{};
    timetableDefaults = ScheduleLeg{};
    // Rows are reset along with their headers, so that no leg or fuel row of the former timetable
    // outlives the header that described it.
    resetTimetableState();
    generatorOptions = FuelOptions{};
    boilerOptions = FuelOptions{};
    startingUp = 0;
    firstStart = 0;
    wpClipboardUBound = -1;
    wpClipboard.clear();
    wpClipboardReversed = false;
    calcTrackValid = 0;
    calcRunning = 0;
    calcTrackCount = 0;
    wpDragActive = 0;
    measureMode = 0;
    decimalSep = QStringLiteral(".");
    altDecimalSep = QStringLiteral(",");
    longDateFormat.clear();
    shortDateFormat = QStringLiteral("dd.mm.yyyy");
    dayMonthFormat = QStringLiteral("dd.mm.");
    timeFormat = QStringLiteral("hh:nn");
}

}  // namespace crv
