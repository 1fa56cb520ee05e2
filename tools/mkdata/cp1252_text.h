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

// A name, region or town as the data files deliver it: cp1252Text of the
// source's text with what the sources write for an apostrophe made one (a
// spacing acute or grave, "Gral. Bernardo O´Higgins", and a backslash
// before one, "Port O\'Connor"), stray asterisks dropped ("Casablanca [Dar
// el Beïda]*"), a blank before an opening bracket ("Hyôgo[Hyogo]") and
// single blanks, trimmed.
QString deliveredName(const QString& source);

}  // namespace mkdata
