// The check that the open timetable still fits the open trip: completely
// calculated, the trip's ports, and the trip's distances between them within
// 2 sm of the timetable's. Explains a mismatch to the user.
#pragma once

#include "core/settings_records.h"

#include <QString>
#include <vector>

namespace crv {

// `message` names the operation that needs the check (title and part of the
// explanation; empty: plain message boxes instead). `legs` are the timetable's
// records, 1 to timetableHeader.count (index 0 unused). True when they fit.
bool isEqualTrpFp(const QString& message, const std::vector<ScheduleLeg>& legs);

}  // namespace crv
