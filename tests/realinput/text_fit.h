// Whether every text a window shows is whole in the room it has, judged
// on the screen: each label, button, check box, frame title, page tab,
// closed list field, text field and number box, each item and header of a
// list or table in view, a message's text and the status panels is looked
// for in a screenshot (screen_glyphs.h), drawn whole in the font it is set
// in, inside its widget's place (a tab's, an item's own). A text drawn
// smaller, cut, elided, wrapped where its widget does not wrap or moved out
// of its room is not found; the cells of a message's lines apart by tabs
// start at one x line by line. Texts another window covers, and texts a
// scrolled view shows in part, are not judged. Beside that, a wrapped
// text may not show a break hyphen inside a line ("Time- Shift"), a
// status panel may not grow past two lines, and a window's title must fit
// the title bar the window manager draws. The trip manager's table is
// judged by its own check (grid_screen_look.h).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

class QMdiSubWindow;
class QWidget;

namespace crvtest {

// One line per text of `window` and its widgets that is not shown whole
// ("objectName 'text': why"); empty when all are. The window must be shown.
QStringList unwholeTexts(const QWidget* window);

// Whether the title bar the window manager draws over the top-level
// window `w` shows its title whole: empty when it does, else why not.
QString titleFault(const QWidget* w);

// Whether the title bar of a document window inside the frame shows its
// title whole, as its paint event writes it: empty when it does, else why
// not. A path counts as whole shortened to a beginning of it, "...", the
// separator and its file name; a file name with what follows it (the
// calculation's range) shortened to a beginning of it, "...", and its
// ending from its last point on, the rest whole.
QString subWindowTitleFault(const QMdiSubWindow* sw);

// Looks at every top-level window of the program (a dialog, a message)
// once it is on the screen, and keeps what it found not whole, each
// fault under the window's title. Active while it exists.
class TextFitWatch : public QObject {
public:
    TextFitWatch();
    ~TextFitWatch() override;
    // Looks at the windows shown now that it has not looked at yet, and at
    // the title bars of those it saw, while they are open; the windows it
    // saw since the last call, by title.
    QStringList seen();
    // The faults found since the last call.
    QStringList faults();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lookAt(QWidget* w);
    void lookAtTitle(QWidget* w);

    std::vector<QPointer<QWidget>> looked_, titlesPending_, paintedPending_, judging_;
    QStringList seen_, faults_;
};

}  // namespace crvtest
