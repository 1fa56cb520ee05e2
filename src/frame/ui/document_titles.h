// The title bars of the document windows inside the frame show their
// titles whole.
#pragma once

#include <QRect>

class QMdiSubWindow;

namespace crv {

// Keeps the title of the document window `sw` whole in its title bar: the
// window is never narrower than its title needs. A title that is a file's
// path (the map's) stands in the shortest form that keeps it whole: as
// much of the path as the bar has room for, the file name always whole
// ("/home/user/.../NORDSEE.DAT"); the window need only be wide enough for
// "...", the separator and the file name. To be called whenever the
// window's title, font, style or layout changes.
void keepDocumentTitleWhole(QMdiSubWindow& sw, bool titleIsPath);

// The tool window `sw`, whose title names a file and what is done with it
// ("NORDSEE.DAT (1-122)"), writes a title too wide for its bar with the
// file name shortened before its ending ("NORD....DAT (1-122)"): the
// ending and what follows it stay whole. Once, when the window is made.
void keepToolTitleEnd(QMdiSubWindow& sw);

// Where the title bar of the document window `sw` writes its title, in the
// sub-window's coordinates: in the middle of its label's room, as wide as
// the title written in bold and no wider than that room. Empty for an
// empty title.
QRect documentTitleTextRect(const QMdiSubWindow& sw);

}  // namespace crv
