// Whether the trip manager's table shows each of its texts whole, judged
// from the screen: every column header and every cell text is looked for
// in a screenshot, glyph by glyph, as the text drawn whole in the font the
// table is set in, inside the place where it stands (its section or cell,
// as far as the table shows that). A text drawn smaller, cut at an end,
// elided, broken inside a word or standing outside its place is not found.
// A header may stand on several lines, broken at its blanks and at the
// hyphen of a hyphened word; a cell's lines stand one below another. Where
// the table shows a section or cell only in part (at its right or lower
// edge), its text is found whole there or nothing of it is to be seen.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class QFont;
class QRect;

namespace crv {
class TripGridView;
}

namespace crvtest {

// One line per text not found whole ("header 15 'Time-Shift': ...",
// "cell (3, 8) '123456.70': ..."); `screen` is the whole screen as
// screenShot() takes it, showing the table's window.
QStringList tripGridScreenFaults(const crv::TripGridView* grid, const QImage& screen);

// Whether `lines` (in order, one below another) stand in `room` of the
// screen, each drawn whole in `font` at `dpi`; empty when they do, else
// the first line not found.
QString missingLine(const QImage& screen, const QRect& room, const QStringList& lines, const QFont& font, int dpi);

}  // namespace crvtest
