#include "frame/ui/title_bar_press.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>

namespace crv {

namespace {

class TitleBarPress : public QObject {
public:
    explicit TitleBarPress(QWidget& mainWindow) : QObject(&mainWindow) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        // The sub-window's own area only: its title bar and its frame (a
        // press on the window inside it goes to that window).
        auto* frame = qobject_cast<QMdiSubWindow*>(watched);
        if (!frame)
            return false;
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton || press->buttons() != Qt::LeftButton)
            return false;
        // The pointer seen where the press is, as its last move would have
        // shown it there: the window takes the press for that part.
        QMouseEvent seen(QEvent::MouseMove, press->position(), press->scenePosition(), press->globalPosition(),
                         Qt::NoButton, Qt::NoButton, press->modifiers(), press->pointingDevice());
        QCoreApplication::sendEvent(frame, &seen);
        return false;
    }
};

}  // namespace

void takeTitleBarPressesWherePressed(QWidget& mainWindow) { new TitleBarPress(mainWindow); }

}  // namespace crv
