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
// A caption whose word is broken over two lines for a narrow column, with
// a hyphen the word does not have ("Geschwind-" over "igkeit"), with that
// word whole again: a line ending in a letter and a hyphen joins the next
// line where that starts with a small letter. A hyphen of the word's own
// ("Zyl-Öl") or one that leaves out a word's end ("Ein- / Auslaufen")
// stays.
QString captionWithWholeWords(const QString& text);

}  // namespace crv
