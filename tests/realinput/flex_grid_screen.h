// Whether a grid of the timetable's or the fuel table's kind (FlexGridView:
// the table, the day list, the calendar, the fuel table and its chart)
// shows each text whole, judged from the screen as the trip manager's table
// is (grid_screen_look.h): every cell's text, the fixed rows' headers with
// the rest, is looked for glyph by glyph in a screenshot, drawn whole in
// the cell's font inside the cell it stands in. A cell that wraps its text
// may break it at its blanks and at the hyphens of its hyphened words:
// then each piece stands whole in the cell. A cell the grid shows only in part (at the edge of what it shows,
// or under its frozen rows and columns) shows its text whole there or
// nothing of it. A figure is never shown in part.
#pragma once

#include <QImage>
#include <QStringList>

namespace crv {
class FlexGridView;
}

namespace crvtest {

// One line per text not to be seen whole ("cell (3, 8) '12345,6': ...");
// `screen` is the whole screen as screenShot() takes it, the grid's window
// on it. A grid that is not on the screen, or that shows no text, is a
// fault of its own: nothing was judged.
QStringList flexGridScreenFaults(const crv::FlexGridView* grid, const QImage& screen);

}  // namespace crvtest
