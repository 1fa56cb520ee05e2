/*
 * Drives windows found by name through their Qt properties, for two purposes: switching between
 * busy and idle, and hiding or restoring two tool windows. Nothing is counted or remembered, so
 * one setBusy(false) ends the busy state however many calls turned it on. The tool windows take
 * their state from the menu ticks at each call that is not for a maximised window.
 */
#include "core/window_state.h"

#include "core/program_windows.h"

#include <QAction>
#include <QCursor>
#include <QVariant>

namespace crv {

namespace {

void setState(const QString& name, bool enabled, Qt::CursorShape cursor)
{
    if (QObject* w = programObject(name)) {
        w->setProperty("enabled", enabled);
        w->setProperty("cursor", QCursor(cursor));
    }
}

// What is shown and hidden of a window: the frame's sub-window around it
// when it is docked in the frame, else the window itself.
QObject* shownPart(QObject* w)
{
    if (w && w->parent() && w->parent()->inherits("QMdiSubWindow"))
        return w->parent();
    return w;
}

bool isShown(QObject* w) { return w && w->property("visible").toBool(); }

bool ticked(const QString& itemName)
{
    // A missing item counts as unticked, so setToolWindows then hides the window belonging to it.
    const QAction* item = programObjectAs<QAction>(itemName);
    return item && item->isChecked();
}

}  // namespace

void setBusy(bool on)
{
    if (QObject* frame = programObject(WindowName::mainFrame))
        frame->setProperty("cursor", QCursor(on ? Qt::WaitCursor : Qt::ArrowCursor));
    if (on) {
        for (const QString& name : {WindowName::map, WindowName::smallMap, WindowName::database,
                                    WindowName::tripManager, WindowName::insertTripManager})
            setState(name, false, Qt::WaitCursor);
    } else {
        setState(WindowName::map, true, Qt::CrossCursor);
        setState(WindowName::smallMap, true, Qt::CrossCursor);
        for (const QString& name : {WindowName::database, WindowName::tripManager, WindowName::insertTripManager})
            setState(name, true, Qt::ArrowCursor);
    }
}

void setToolWindows(int windowState)
{
    QObject* smallMap = shownPart(programObject(WindowName::smallMap));
    QObject* info = shownPart(programObject(WindowName::info));
    if (windowState == 2) {
        if (isShown(smallMap))
            smallMap->setProperty("visible", false);
        if (isShown(info))
            info->setProperty("visible", false);
        // The menu ticks stay untouched here, so the next call with another state brings back what
        // was ticked.
        return;
    }
    if (smallMap)
        smallMap->setProperty("visible", ticked(WindowName::viewSmallMapItem));
    if (info)
        info->setProperty("visible", ticked(WindowName::viewInfoItem));
}

}  // namespace crv
