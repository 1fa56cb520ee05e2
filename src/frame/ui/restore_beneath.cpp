/*
 * Shows a sub-window in its normal size, then hands the activation back to the window that had it.
 */
#include "frame/ui/restore_beneath.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace crv {

void restoreBeneath(QMdiSubWindow* sw)
{
    if (!sw || !(sw->isMaximized() || sw->isMinimized()))
        return;
    QMdiArea* area = sw->mdiArea();
    const QPointer<QMdiSubWindow> working = area ? area->currentSubWindow() : nullptr;
    sw->showNormal();
    // Steps in only if the restoring moved the activation to `sw`; a window that was active itself
    // stays active.
    if (working && working != sw && working->isVisible() && area->currentSubWindow() == sw)
        area->setActiveSubWindow(working);
}

}  // namespace crv
