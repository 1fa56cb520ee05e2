// Texts for the data files: what code page 1252 cannot hold is transliterated
// (accents dropped, a few letters spelled out) rather than lost. A source
// now and then writes an accent as a character of its own after its letter
// ("Abu Z¸aby" for the Z with a cedilla below): such an accent belongs to
// the letter, and the text holds the letter with it, or without it where
// code page 1252 has no such letter ("Abu Zaby"), never the bare accent.
#pragma once

#include <QString>

namespace mkdata {

QString cp1252Text(const QString& text);

}  // namespace mkdata
