// The one text comparison of the place database window and its lookups:
// the locale's collation without regard to case. Searches, filters, the
// country and category matches, the grids' text sort and the type-ahead all
// use it, so that what the type-ahead finds agrees with the sorted order.
#pragma once

#include <QString>

class QCollator;

namespace crv {

// The collator (locale of the program, case-insensitive, numbers as text).
const QCollator& placeCollator();
// Makes the next placeCollator() follow the current default locale (tests
// and a change of the program's locale).
void resetPlaceCollator();

// -1, 0 or 1 as placeCollator orders a and b.
int placeCompare(const QString& a, const QString& b);
// a and b are the same text without regard to case.
bool placeTextEquals(const QString& a, const QString& b);
// `text` contains `part` anywhere, without regard to case; taken literally.
bool placeTextContains(const QString& text, const QString& part);

}  // namespace crv
