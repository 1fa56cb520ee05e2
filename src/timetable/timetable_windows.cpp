#include "timetable/timetable_windows.h"

namespace crv {

TimetableWindows& timetableWindows()
{
    static TimetableWindows windows;
    return windows;
}

}  // namespace crv
