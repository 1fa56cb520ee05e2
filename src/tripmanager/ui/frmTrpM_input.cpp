// The trip manager's keys and pointer on the grid.
#include "tripmanager/ui/frmTrpM.h"

#include "tripmanager/ui/trip_grid_view.h"

#include <QEvent>

namespace crv {

bool frmTrpM::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::FocusIn)
        gridFocusIn();
    return QWidget::eventFilter(watched, event);
}

}  // namespace crv
