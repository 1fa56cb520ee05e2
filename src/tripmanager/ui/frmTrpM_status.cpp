// The trip manager's status panels: the counts, the clipboard's order, the
// frame's delete, cut and copy buttons, the marks-out-of-view indicator, the
// hint over panel 1, and clicks on the panels.
#include "tripmanager/ui/frmTrpM.h"

#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "tripmanager/trip_grid_rows.h"
#include "tripmanager/ui/trip_grid_view.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QAction>

namespace crv {

void frmTrpM::refreshStatus()
{
    markedCount_ = countMarked(header(), waypoints());
    stb_->setPanelText(3, QString::number(markedCount_));
    stb_->setPanelText(6, QString::number(header().count));
    for (const QString& name : {WindowName::insertTripManager, WindowName::tripManager})
        if (auto* tm = programObjectAs<frmTrpM>(name))
            tm->showClipboard();
    updateEditButtons();
    refreshCommandState();
}

void frmTrpM::showClipboard()
{
    stb_->setPanelText(5, wpClipboardUBound < 0 ? QStringLiteral("0") : QString::number(wpClipboardUBound + 1));
    stb_->setPanelPicture(4, wpClipboardReversed ? 2 : 1);
}

void frmTrpM::updateEditButtons()
{
    for (const char* item : {"mnuBearbDel", "mnuBearbCut", "mnuBearbCopy"})
        setMenuEnabled(QString::fromLatin1(item), markedCount_ > 0);
}

// Marks out of view: the arrows blink while marked rows lie above or below
// the rows shown; otherwise the struck-through picture.
void frmTrpM::selectionTick()
{
    const auto& array = waypoints();
    const int count = std::min<int>(header().count, int(array.size()) - 1);
    auto marked = [&](int from, int to) {
        for (int r = std::max(from, 1); r <= std::min(to, count); ++r)
            if (array[size_t(r)].selected)
                return true;
        return false;
    };
    // Rows are 0-based here, waypoints 1-based.
    const int top = grid_->topRow();
    const int rows = model_->rowCount();
    bool above = false;
    bool below = false;
    if (top >= 0) {
        above = top > 0 && marked(1, top);
        int firstUnseen = top;
        while (firstUnseen < rows && (grid_->rowIsVisible(firstUnseen) || grid_->isRowHidden(firstUnseen)))
            ++firstUnseen;
        below = firstUnseen < rows && marked(firstUnseen + 1, rows);
    }
    if (above || below) {
        if (!blinkDark_) {
            stb_->setPanelPicture(1, 7);
            blinkDark_ = true;
        } else {
            stb_->setPanelPicture(1, above && below ? 3 : below ? 5 : 4);
            blinkDark_ = false;
        }
    } else {
        stb_->setPanelPicture(1, 6);
        blinkDark_ = false;
    }
}

void frmTrpM::statusPointerMoved(int x)
{
    if (stb_->panelAt(x) == 1) {
        stb_->setPanelText(2, resText(unmarkHint));
        stb_->setPanelPicture(1, 6);
        tmrSelection_.stop();
    } else if (!tmrSelection_.isActive()) {
        tmrSelection_.start();
    }
}

void frmTrpM::statusPanelClicked(int panel)
{
    if (panel == 7)
        setAutoCentring(!autoCentring());
    else
        refreshStatus();
}

void frmTrpM::statusPanelDoubleClicked(int panel)
{
    if (panel == 1)
        unmarkAll();
}

}  // namespace crv
