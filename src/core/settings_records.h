// The records that the settings files keep and that several windows share:
// the map view, the map style, the calculation settings, the unit settings,
// the fuel options and the timetable leg (the template `timetableDefaults`).
// Each record is plain data with its binary form written and read member by
// member through the record codec.
#pragma once

#include "core/record_codec.h"
#include "core/unit_settings.h"

#include <QString>
#include <array>
#include <cstdint>

namespace crv {

// Where the map looks: the flat view (central meridian, scale, offsets), the
// globe (angles, radius, centre, rotation matrix) and a few display options.
// 92 bytes on disk.
struct MapView {
    int16_t centralMeridian = 0;
    int32_t scale = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int16_t scrollStepAlt = 0;
    int16_t scrollStep = 0;
    int16_t fastScroll = 0;
    int16_t editSelectedOnly = 0;
    int16_t showWpNames = 0;
    int16_t wpNamesPortsOnly = 0;
    int16_t wpCirclesTargetsOnly = 0;
    float globeAngleX = 0;
    float globeAngleY = 0;
    float globeAngleZ = 0;
    int32_t globeRadius = 0;
    int32_t globeCenterX = 0;
    int32_t globeCenterY = 0;
    float systemUtcOffset = 0;
    std::array<float, 9> globeMatrix{};   // row by row

    friend bool operator==(const MapView&, const MapView&) = default;
};
constexpr int mapViewBytes = 92;

// How the map looks: ten colours (0x00BBGGRR), the map font, line width,
// circle size, the printer profile, stretch factor and label spacing.
// 66 bytes plus the length of the font name on disk.
struct MapStyle {
    uint32_t backColor = 0;
    uint32_t landColor = 0;
    uint32_t coastColor = 0;
    uint32_t riverColor = 0;
    uint32_t seaColor = 0;
    uint32_t townColor = 0;
    uint32_t fontColor = 0;
    uint32_t gridColor = 0;
    uint32_t routeColor1 = 0;
    uint32_t routeColor2 = 0;
    QString fontName;
    int16_t fontBold = 0;
    int16_t fontItalic = 0;
    int16_t fontSize = 0;
    float lineWidth = 0;
    float circleSize = 0;
    int16_t profileId = 0;
    float stretchFactor = 0;
    // The options slider for the number of towns shown, divided by 10: it
    // scales the box each map label reserves (larger: fewer labels).
    float labelSpacing = 0;

    friend bool operator==(const MapStyle&, const MapStyle&) = default;
};

// The edited fields of two styles are equal: every field but profileId, the
// font name compared without regard to case.
bool sameEditedStyle(const MapStyle& a, const MapStyle& b);

// Settings of the route calculation. 52 bytes on disk.
struct CalcSettings {
    int16_t preferFromTrip = 0;
    float specCons = 0;
    int16_t limitMonitoring = 0;
    float fuelStock = 0;
    float stockLimit = 0;
    int16_t stopAtLimit = 0;
    float distStep = 0;
    int16_t forward = 0;
    int16_t targetBlinker = 0;
    int16_t fuelCalc = 0;
    float windowLeft = 0;
    float windowTop = 0;
    int16_t fromWp = 0;
    int16_t toWp = 0;
    int16_t writeBack = 0;
    int16_t newRun = 0;
    int16_t stopMode = 0;
    int16_t spare = 0;
    int16_t moveChart = 0;
    int16_t scrollTripManager = 0;

    friend bool operator==(const CalcSettings&, const CalcSettings&) = default;
};
constexpr int calcSettingsBytes = 52;

// The display units (UnitSettings): core/unit_settings.h. 24 bytes plus the
// texts on disk.

// Options of the fuel calculation; one type for the boiler and the diesel
// generators (the meaning of a member depends on the instance). 66 bytes.
struct FuelOptions {
    int16_t mode = 0;
    float power = 0;
    float steamRate = 0;
    float fuelRate = 0;
    int16_t seaMode = 0;
    float seaPower = 0;
    float spareValue = 0;
    float seaFuelRate = 0;
    float preRunHours = 0;
    float postRunHours = 0;
    int16_t enabled = 0;
    int16_t speedSwitch = 0;
    int16_t computeCooling = 0;
    float switchSpeed = 0;
    float reeferPower = 0;
    float specificConsumption = 0;
    float efficiency = 0;
    float heatingValue = 0;
    float extraValue = 0;

    friend bool operator==(const FuelOptions&, const FuelOptions&) = default;
};
constexpr int fuelOptionsBytes = 66;

// One port of a timetable and the leg that departs from it; also the
// template of new timetables. 137 bytes plus the port name on disk.
struct ScheduleLeg {
    int16_t portNumber = 0;
    QString portName;
    int16_t depYear = 0;
    int16_t depMonth = 0;
    int16_t depDay = 0;
    int16_t depHour = 0;
    int16_t depMinute = 0;
    int16_t depUT = 0;
    float depWait = 0;
    int16_t arrYear = 0;
    int16_t arrMonth = 0;
    int16_t arrDay = 0;
    int16_t arrHour = 0;
    int16_t arrMinute = 0;
    int16_t arrUT = 0;
    float arrWait = 0;
    float legDist = 0;
    float meanSpeed = 0;
    float tripSpeed = 0;
    float timeShift = 0;
    float sailHours = 0;
    int16_t calculated = 0;
    int32_t dateLineDist = 0;
    double dateLineTime = 0;
    int16_t arrivalMode = 0;
    QString option = QStringLiteral("   ");   // always 3 characters
    float riverFuel = 0;
    float seaFuel = 0;
    float displacement = 0;
    float resistance = 0;
    float rpm = 0;
    float seaDist = 0;
    float seaSpeed = 0;
    float riverSpeed = 0;
    int16_t riverParts = 0;
    float seaFuelPerNm = 0;
    float spare1 = 0, spare2 = 0, spare3 = 0, spare4 = 0, spare5 = 0;
    int16_t spare6 = 0, spare7 = 0;

    friend bool operator==(const ScheduleLeg&, const ScheduleLeg&) = default;
};

void writeMapView(RecordWriter& w, const MapView& v);
MapView readMapView(RecordReader& r);
void writeMapStyle(RecordWriter& w, const MapStyle& s);
MapStyle readMapStyle(RecordReader& r);
void writeCalcSettings(RecordWriter& w, const CalcSettings& c);
CalcSettings readCalcSettings(RecordReader& r);
void writeUnitSettings(RecordWriter& w, const UnitSettings& u);
UnitSettings readUnitSettings(RecordReader& r);
void writeFuelOptions(RecordWriter& w, const FuelOptions& f);
FuelOptions readFuelOptions(RecordReader& r);
void writeScheduleLeg(RecordWriter& w, const ScheduleLeg& l);
ScheduleLeg readScheduleLeg(RecordReader& r);
// The document header as the settings and timetable files keep it.
void writeDocumentHeader(RecordWriter& w, const struct DocumentHeader& h);
struct DocumentHeader readDocumentHeader(RecordReader& r);

}  // namespace crv
