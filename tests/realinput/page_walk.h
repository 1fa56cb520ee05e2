// Every page of a window judged as a user turns to it: each tab of each of
// its tab widgets clicked with the pointer, the page then shown judged for
// texts not whole (text_fit.h) and for its title bar. The tab widgets and
// their tabs are found in the window itself, so that a page added later is
// judged as well. A tab that is hidden, greyed, out of sight or not turned
// to by its click is a fault naming it: a page that cannot be reached is
// never passed over.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QTabWidget;
class QWidget;

namespace crvtest {

// The faults of every page of `window` (a top-level window or the widget
// of a document window), each under "what, page 'tab'"; the pages looked
// at are added to `pages`. A window without tabs is judged as it stands.
// Where the window offers only some of its pages in the form it was opened
// in, `offered` names them (a tab widget and a tab's index): the others
// are passed over, and an offered one that cannot be reached is a fault.
QStringList pageFaults(QWidget* window, const QString& what, QStringList& pages,
                       const std::function<bool(const QTabWidget*, int)>& offered = {});

// The faults of the page `window` shows now, under `where`: its texts and
// its title bar (the window manager's, or the document window's own).
QStringList shownPageFaults(QWidget* window, const QString& where);

}  // namespace crvtest
