// The trip manager's column headers broken into lines for their columns,
// on the screen and on the printed waypoint list alike: at their blanks,
// and a word wider than a line of its own at its hyphen ("Time-" /
// "Shift") or soft hyphen ("Zeit-" / "vers."); a unit such as "(t/sm)" or
// a word such as "M/E" stays whole.
#pragma once

#include <QFontMetricsF>
#include <QString>
#include <QStringList>

namespace crv {

// The header text (as the table's model gives it) in lines, each as long
// as `room` pixels allow. A piece wider than the room stands alone on its
// line.
QStringList tripHeaderLines(const QFontMetricsF& fm, const QString& text, double room);

// The widest piece of the header text that no line can break: the room a
// column needs for its header to stand whole.
double tripHeaderWidestPiece(const QFontMetricsF& fm, const QString& text);

}  // namespace crv
