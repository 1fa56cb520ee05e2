// The question asked when a trip read into the open one (inserted from a
// file, or a route from the place database) keeps its values in other
// units than the open trip.
#pragma once

#include <QString>

namespace crv {

// The question's text, the trip's file name shown bold in colour 1.
QString unitsQuestionText(const QString& fileName);

}  // namespace crv
