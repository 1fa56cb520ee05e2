#include "timetable/timetable_windows.h"
#include "core/program_wide.h"

namespace crv {

TimetableWindows& timetableWindows()
{
    return programWideRecord<TimetableWindows>();
}

}  // namespace crv
