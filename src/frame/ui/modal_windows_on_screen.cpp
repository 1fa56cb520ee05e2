/*
 * Watches the whole application for windows being minimised while a modal window is open, and
 * restores them from a timer once the current event is done. The restoring raises state changes of
 * its own, but those windows are no longer minimised, so the filter does not start over.
 */
#include "frame/ui/modal_windows_on_screen.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace crv {

namespace {

class ModalWindowsOnScreen : public QObject {
public:
    explicit ModalWindowsOnScreen(QWidget& mainWindow) : QObject(&mainWindow) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        // Several windows may be minimised in one go; pending_ lets a single timer serve them all.
        if (w->isWindow() && w->isMinimized() && QApplication::activeModalWidget() && !pending_) {
            pending_ = true;
            // Once the window system has finished with the minimising.
            QTimer::singleShot(0, this, [this] { bringBack(); });
        }
        return false;
    }

private:
    void bringBack()
    {
        pending_ = false;
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // The modal window and every window beneath it, down to the one
        // it belongs to.
        for (QWidget* w = modal; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
            if (w->isMinimized())
                w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isMinimized())
                w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        // Checked again through the QPointer, since changing window states can run handlers that
        // delete the modal window.
        if (modal) {
            modal->raise();
            modal->activateWindow();
        }
    }

    bool pending_ = false;
};

}  // namespace

// Owned by the main window through the QObject parent, so it is deleted along with it.
void keepModalWindowsOnScreen(QWidget& mainWindow) { new ModalWindowsOnScreen(mainWindow); }

}  // namespace crv
