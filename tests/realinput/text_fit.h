// Whether every text a window shows is whole in the room it has: labels,
// buttons, check boxes, frame titles (caption_fit.h), grid cells and
// column headers, page tabs, a message's text, status panels, and the
// title the window manager draws over a window. A text is not whole where
// it is cut or elided, where a wrapped text has more lines than its room
// shows, where a line shows a break hyphen inside it ("Time- Shift"), and
// where a status panel grows past two lines. The trip manager's table is
// judged on the screen (grid_screen_look.h): each header and cell found in
// a screenshot, drawn whole in the table's font in its own place.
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
// separator and its file name.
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

    std::vector<QPointer<QWidget>> looked_, titlesPending_;
    QStringList seen_, faults_;
};

}  // namespace crvtest
