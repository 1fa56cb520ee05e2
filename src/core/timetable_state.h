// The open timetable beside its header (settings_state.h): its port records,
// the record the leg wizard shows, the codes that tell the open command where
// its path comes from, the fuel rows that travel with the timetable, the
// all-zero date and the split of a span in hours into hours and minutes.
// Part of the shared module; resetTimetableState() runs with resetModule1().
#pragma once

#include "core/record_codec.h"
#include "core/settings_records.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace crv {

// Where the open command takes its path from (timetableHeader.openMode).
// Callers set the mode before the command and set it back to 0 afterwards.
using TimetableOpenMode = float;
constexpr TimetableOpenMode OpenNormal = 0;        // the recent item's path, else the open dialog
constexpr TimetableOpenMode OpenLinked = -200;     // no dialog: the trip's linked timetable, else filePath
constexpr TimetableOpenMode OpenSnapshot = -201;   // an undo snapshot: no closing, question, dialog or lock
constexpr TimetableOpenMode OpenRecovery = -202;   // no dialog: the backup copy in filePath
constexpr TimetableOpenMode OpenQuestionCancelled = -333;   // left when the window's save question was cancelled

// The records of the open timetable: 1 to timetableHeader.count in use,
// element 0 never used; at least elements 0 and 1 exist.
extern std::vector<ScheduleLeg> timetableLegs;
// The record the leg wizard shows (1 to count - 1).
extern int16_t currentLeg;

// One row of the fuel table: port i and the leg from port i to port i + 1.
// 92 bytes plus its two texts on disk.
struct FuelRow {
    double departure = 0;
    double arrival = 0;
    float sailHours = 0;
    float meTonsPerDay = 0;
    float mePower = 0;
    float cylinderOil = 0;
    float legHours = 0;
    float aeSeaRate = 0;
    float aePortRate = 0;
    int32_t reefers = 0;
    float coolingPower = 0;
    QString remark;
    int32_t spareLong = 0;   // four bytes kept as they were read
    float boilerFuel = 0;
    double portFrom = 0;
    double portTo = 0;
    QString portName;
    float portHours = 0;
    float distance = 0;
    float speed = 0;

    friend bool operator==(const FuelRow&, const FuelRow&) = default;
};
constexpr int fuelRowFixedBytes = 92;

void writeFuelRow(RecordWriter& w, const FuelRow& row);
FuelRow readFuelRow(RecordReader& r);

// The fuel table's rows 1 to fuelTableHeader.count; element 0 stays empty.
extern std::vector<FuelRow> fuelRows;

// The date that all-zero date and time fields give: 30 November 1999, 00:00.
constexpr double emptyDate = 36494.0;

// A span in hours shown as whole hours and minutes, both from its whole
// minutes as every duration is shown (spanWholeMinutes): 2.75 gives 2 and
// 45, a span a little below a whole hour gives the hour before and 59. A
// negative span gives both parts negative (or zero).
struct HoursAndMinutes {
    int hours = 0;
    int minutes = 0;
};
HoursAndMinutes splitHours(double hours);
// The minutes of that split; 0 for a span that is not a finite number.
int minutesPart(double hours);

// The view of the timetable window: "T" table, "S" day list, any other code
// the graphic view ("G"); codes compare without regard to case.
enum class TimetableView : uint8_t { Table, DayList, Graphic };
TimetableView timetableViewFromCode(const QString& code);
QString timetableViewCode(TimetableView view);

void resetTimetableState();

}  // namespace crv
