// Escape polling for long drawing passes.
#include "map/ui/escape_watch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace crv {

EscapeWatch::EscapeWatch()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

EscapeWatch::~EscapeWatch()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    for (auto& [target, ev] : held_)
        if (target)
            QCoreApplication::postEvent(target, ev.release());
}

bool EscapeWatch::poll()
{
    if (!escape_ && QCoreApplication::instance()) {
        polling_ = true;
        // No timers either: the key repeat or a blinking marker must not
        // start drawing inside a drawing.
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers, 1);
        polling_ = false;
    }
    return escape_;
}

bool EscapeWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (!polling_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            escape_ = true;
        [[fallthrough]];
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
        held_.emplace_back(QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone()));
        return true;
    default:
        return false;
    }
}

}  // namespace crv
