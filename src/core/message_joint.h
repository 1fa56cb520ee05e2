// Rich-text messages joined from pieces: texts of the string table, names
// and figures of the program, and the markup between them. Where two
// pieces meet, the words the user reads stand one space apart: the spaces
// both pieces bring there become one, a word running into the next gets a
// space between them, and no space stands before a closing mark
// (. , ; : ! ? )). A run of spaces at a line's start or end (the indent or
// padding of a line) stays as it is, and so does everything inside a piece.
#pragma once

#include <QString>
#include <QStringList>

namespace crv {

QString joinMessage(const QStringList& pieces);

}  // namespace crv
