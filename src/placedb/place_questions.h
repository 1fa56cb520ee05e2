// The questions asked before a place goes into the trip from the map and
// before a place or a route leaves the place database: their rich texts, each joined
// from the string table's pieces and the place's names.
#pragma once

#include <QString>

namespace crv {

// Whether the place under the pointer goes into the trip: `kindTextId`
// names what it is (3890 a port, 3891 an airport, 3892 a town), bold in
// colour, then its country.
QString placeInsertQuestionText(int kindTextId, const QString& name, const QString& country);

// Whether a place of the database (its name) is deleted.
QString placeDeleteQuestionText(const QString& name);

// Whether a route of the database (its kind in words, its title) is
// deleted.
QString routeDeleteQuestionText(const QString& kind, const QString& title);

}  // namespace crv
