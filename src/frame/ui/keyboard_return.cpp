#include "frame/ui/keyboard_return.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace crv {

namespace {

class KeyboardReturn : public QObject {
public:
    explicit KeyboardReturn(QWidget& mainWindow) : QObject(&mainWindow), main_(&mainWindow)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Hide || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow() || !w->isModal())
            return false;
        // Only a window that had the keyboard hands it on; one the user had
        // left for another program leaves it there.
        const bool hadKeyboard = QApplication::activeWindow() == w ||
                                 (w->windowHandle() && QGuiApplication::focusWindow() == w->windowHandle());
        if (!hadKeyboard)
            return false;
        QPointer<QWidget> below = w->parentWidget() ? w->parentWidget()->window() : nullptr;
        // Once the window system has told where the keyboard went.
        QTimer::singleShot(50, this, [this, below] { giveBack(below); });
        return false;
    }

private:
    void giveBack(QWidget* below)
    {
        if (QWidget* active = QApplication::activeWindow(); active && active->isVisible())
            return;
        QWidget* target = QApplication::activeModalWidget();
        if (!target && below && below->isVisible())
            target = below;
        if (!target && main_ && main_->isVisible())
            target = main_;
        if (target)
            target->activateWindow();
    }

    QPointer<QWidget> main_;
};

}  // namespace

void returnKeyboardAfterModalWindows(QWidget& mainWindow)
{
    new KeyboardReturn(mainWindow);
}

}  // namespace crv
