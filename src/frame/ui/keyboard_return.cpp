#include "frame/ui/keyboard_return.h"

#include "frame/ui/server_keyboard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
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
        // Qt lets the keyboard go once the window system says it left the
        // program's windows and did not come back soon after; on a loaded
        // machine that may be long after the modal window closed, while the
        // server has meanwhile given the keyboard to one of the program's
        // windows or to nobody.
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
            if (!now && pending())
                giveBackSoon();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The user's next key or click ends the wait: what follows is
        // theirs.
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
            && event->spontaneous()) {
            since_.invalidate();
            return false;
        }
        if (event->type() != QEvent::Hide || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        // While a popup is open the program takes no window as the active
        // one, whatever the window system says: one closing after the
        // keyboard came back leaves the program with none.
        if (w->windowType() == Qt::Popup && pending()) {
            giveBackSoon();
            return false;
        }
        if (!w->isWindow() || !w->isModal())
            return false;
        // Only a window that had the keyboard hands it on; one the user had
        // left for another program leaves it there. A popup open over it
        // has the keyboard for it: the list of names the file dialog offers
        // while a path is typed, whose Return accepts the dialog.
        const bool hadKeyboard = QApplication::activeWindow() == w ||
                                 (w->windowHandle() && QGuiApplication::focusWindow() == w->windowHandle()) ||
                                 QApplication::activePopupWidget();
        if (hadKeyboard) {
            below_ = w->parentWidget() ? w->parentWidget()->window() : nullptr;
            popupOverClosed_ = QApplication::activePopupWidget();
            since_.start();
        }
        // Once the window system has told where the keyboard went.
        QTimer::singleShot(50, this, [this] {
            if (pending())
                giveBack();
        });
        return false;
    }

private:
    // Until the user's next key or click, and for a while at most.
    bool pending() const { return since_.isValid() && !since_.hasExpired(kWaitMs); }
    // Once the events queued now are handled, if still waiting.
    void giveBackSoon()
    {
        QTimer::singleShot(0, this, [this] {
            if (pending())
                giveBack();
        });
    }

    // The keyboard goes to the modal window still open, else to the window
    // the closed one was opened over, else to the main window; only when no
    // window of the program has it and no other program took it.
    void giveBack()
    {
        if (QWidget* active = QApplication::activeWindow(); active && active->isVisible())
            return;
        closePopupOverClosedWindow();
        QWidget* target = QApplication::activeModalWidget();
        if (!target && below_ && below_->isVisible())
            target = below_;
        if (!target && main_ && main_->isVisible())
            target = main_;
        if (!target || !target->windowHandle())
            return;
        // The window system gave the window the keyboard while a popup was
        // open, so only the widgets missed it; it tells nothing again.
        if (QGuiApplication::focusWindow() == target->windowHandle() && !QApplication::activePopupWidget()) {
            if (serverKeyboard() != ServerKeyboard::Elsewhere)
                QApplication::setActiveWindow(target);
            return;
        }
        if (serverKeyboard() != ServerKeyboard::Elsewhere)
            target->activateWindow();
    }

    // The popup open over the window that closed (the names the file
    // dialog offered for a typed path) goes with it: while it is open the
    // program takes no window as the active one.
    void closePopupOverClosedWindow()
    {
        if (popupOverClosed_ && popupOverClosed_->isVisible())
            popupOverClosed_->close();
        popupOverClosed_ = nullptr;
    }

    static constexpr qint64 kWaitMs = 5000;
    QPointer<QWidget> main_;
    QPointer<QWidget> below_;
    QPointer<QWidget> popupOverClosed_;
    QElapsedTimer since_;
};

// A widget that is disabled while it has the keyboard hands it on to the
// next widget of its window, or to none; for the map (disabled while the
// program is busy) that is the frame of its sub-window, which does nothing
// with the keys. Enabled again, the widget takes the keyboard back, unless
// it was given to another widget meanwhile.
class KeyboardAfterDisabling : public QObject {
public:
    explicit KeyboardAfterDisabling(QWidget& mainWindow) : QObject(&mainWindow) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::FocusOut && !w->isEnabled()) {
            // Only a keyboard that went nowhere useful is taken back: to no
            // widget, or to the frame of the sub-window around the widget.
            // One that went to a widget of the same window that takes keys
            // (the next field of a form) stays there.
            QWidget* to = QApplication::focusWidget();
            const bool nowhere = !to || (qobject_cast<QMdiSubWindow*>(to) && to->isAncestorOf(w));
            if (nowhere && (!lost_ || lost_->isEnabled())) {
                lost_ = w;
                movedTo_ = to;
            }
        } else if (event->type() == QEvent::EnabledChange && w == lost_ && w->isEnabled()) {
            QPointer<QWidget> lost = lost_;
            lost_ = nullptr;
            // Where the keyboard is in the widget's window, whether or not
            // that window is active now.
            QWidget* now = lost->window()->focusWidget();
            if (now == movedTo_.data() || !now)
                lost->setFocus(Qt::OtherFocusReason);
            movedTo_ = nullptr;
        }
        return false;
    }

private:
    QPointer<QWidget> lost_;
    QPointer<QWidget> movedTo_;
};

// The frame of a sub-window does nothing with the keys. Qt gives one the
// keyboard when the widget that had it lost it while the main window was
// not the active one: a dialog was open while the busy state disabled the
// trip manager, so no focus-out reached the watcher above, the widget's
// place in the window's focus chain was gone, and the main window, active
// again, gave the keyboard to the next widget that takes it, the frame of
// some tool window. A frame given the keyboard so (not by a click or the
// tab key) hands it to the widget that had it last, when that one stands in
// the sub-window that is active: at once, or when it is enabled again.
class KeyboardOffSubWindowFrames : public QObject {
public:
    explicit KeyboardOffSubWindowFrames(QWidget& mainWindow) : QObject(&mainWindow) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::FocusIn) {
            auto* frame = qobject_cast<QMdiSubWindow*>(w);
            if (!frame) {
                if (frameOf(w))
                    last_ = w;
                return false;
            }
            pending_ = nullptr;
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            QWidget* last = last_;
            QMdiSubWindow* lastFrame = last ? frameOf(last) : nullptr;
            if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                || !lastFrame || !lastFrame->mdiArea() || lastFrame->mdiArea()->activeSubWindow() != lastFrame
                || !last->isVisible())
                return false;
            if (last->isEnabled())
                QTimer::singleShot(0, last, [last, frame = QPointer<QMdiSubWindow>(frame)] {
                    if (frame && QApplication::focusWidget() == frame.data() && last->isEnabled())
                        last->setFocus(Qt::OtherFocusReason);
                });
            else
                pending_ = last;
        } else if (event->type() == QEvent::EnabledChange && w == pending_ && w->isEnabled()) {
            pending_ = nullptr;
            if (qobject_cast<QMdiSubWindow*>(QApplication::focusWidget()))
                w->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }

private:
    static QMdiSubWindow* frameOf(QWidget* w)
    {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* frame = qobject_cast<QMdiSubWindow*>(p))
                return frame;
        return nullptr;
    }

    QPointer<QWidget> last_;
    QPointer<QWidget> pending_;
};

}  // namespace

void returnKeyboardAfterModalWindows(QWidget& mainWindow)
{
    new KeyboardReturn(mainWindow);
    new KeyboardAfterDisabling(mainWindow);
    new KeyboardOffSubWindowFrames(mainWindow);
}

}  // namespace crv
