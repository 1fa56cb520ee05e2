// Texts for the data files: what code page 1252 cannot hold is transliterated
// (accents dropped, a few letters spelled out) rather than lost.
#pragma once

#include <QString>

namespace mkdata {

QString cp1252Text(const QString& text);

}  // namespace mkdata
