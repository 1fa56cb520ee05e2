// The question before a place goes into the trip next to a waypoint that
// already is the very same place (same name in any case, exactly the same
// position).
#pragma once

#include <QString>
#include <cstdint>

namespace crv {

// What the question names, bold in colour: a place of the database (its
// kind in words, "Hafen" or "Flughafen"), a town of the fixed list, a
// geographic name; and the question's whole text.
QString duplicateDatabasePlace(const QString& kind, const QString& city);
QString duplicateListTown(const QString& city);
QString duplicateGeoName(const QString& name);
QString duplicateInsertQuestionText(const QString& what);

// True when the place (name, lon, lat) may be inserted: the waypoint at
// `index` and its neighbour at index - offset (offset 0 stands for -1, the
// next waypoint; the caller's offset then holds -1) are compared; a
// position outside 1..tripHeader.count is never the same place. When one
// is the same place the user is asked (Yes / No, the place named by the
// rich-text `text`, the title from `titleHead`); only Yes gives true.
bool confirmDuplicateInsert(const QString& text, const QString& titleHead, int32_t index, int16_t& offset,
                            const QString& name, float lon, float lat);

}  // namespace crv
