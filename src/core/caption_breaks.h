// Captions of the string table written for narrow fields, made to read right
// in a field of any width. Defined beside the string table (strings.cpp).
#pragma once

#include <QString>

namespace crv {

// A caption whose word is broken for a narrow field as a hyphen and a blank
// ("Mittlere Gesch- windigkeit") with a soft hyphen there instead: on one
// line the word reads whole, and a label that wraps breaks it there with its
// hyphen. Before a capital the hyphen joins two words ("Time- Shift" reads
// "Time-Shift", and breaks after its hyphen). A hyphen before "u.", "und",
// "oder", "bzw.", "and" or "or" leaves out a word's end ("Ein- u.
// Ausfahrt") and stays as it is.
QString captionWithSoftBreaks(const QString& text);

}  // namespace crv
