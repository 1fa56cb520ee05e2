/*
 * Connects the fuel window and the frame in both directions. installFuelWindow() fills the
 * timetable's shared seams, the print command and the export source; openFuelWindow() creates the
 * window on demand and gives it the hooks through which it reaches the status panel, menus and
 * document area. The window is looked up by name on each use rather than kept in a pointer, so
 * refresh, print, close and export simply pass over one that is not loaded. The hooks hold a
 * reference to the frame, which therefore has to outlive the window.
 */
#include "frame/ui/fuel_window_wiring.h"

#include "core/interaction.h"
#include "core/menu_icons.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/twips.h"
#include "frame/frame_task.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/restore_beneath.h"
#include "fuel/fuel_table.h"
#include "fuel/ui/frmFuelC.h"
#include "printing/flex_grid_model.h"
#include "printing/grid_export.h"
#include "timetable/timetable_windows.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>

#include <algorithm>

namespace crv {

namespace {

bool fuelWindowActive(const MDI1& f)
{
    // Being loaded is not enough: the window must also be the active document. The names are
    // compared without regard to case.
    return loadedFuelWindow() && f.activeDocumentName().compare(frmFuelC::windowName(), Qt::CaseInsensitive) == 0;
}

void setFuelMenuItem(MDI1& f, const QString& caption)
{
    QAction* item = f.action(QStringLiteral("mnuFenst4"));
    if (!item)
        return;
    // An empty caption only hides the item. Its text stays, and with it the key under which its
    // picture is found next time.
    if (caption.isEmpty()) {
        item->setVisible(false);
        return;
    }
    // The item's picture moves with its caption.
    if (menuIcon(item->text()) && item->text() != caption)
        renameMenuIcon(item->text(), caption, 178, 128);
    // The text changes last because the rename above needs the old caption to find the picture.
    item->setText(caption);
    item->setVisible(true);
}

// The lambdas capture the frame alone and not the window, which does not exist yet when they are
// made.
FuelWindowHooks fuelHooksFor(MDI1& f)
{
    FuelWindowHooks h;
    h.setStatusText = [&f](const QString& text) {
        if (QLabel* panel = f.statusPanel(1)) {
            panel->setText(text);
            // Painted at once, so the text also appears during long work that keeps the event loop
            // from running.
            panel->repaint();
        }
    };
    h.refreshCommandState = [&f] { f.tlbC(); };
    h.endMapInsertion = [&f] {
        if (QAction* finish = f.action(QStringLiteral("pknewFinish")))
            finish->setVisible(false);
        if (QAction* insert = f.toolbarButton(53); insert && insert->isChecked())
            insert->setChecked(false);
    };
    h.pushUndoSnapshot = [&f] { f.taskCom(PushTimetableSnapshot, 0); };
    h.showPopup = [&f](const QPoint& at) {
        // The check marks are brought up to date before the menu opens, so that it shows the
        // current view.
        f.taskCom(SetViewMenuChecks, 0);
        userInteraction().popupMenu(f.menu(QStringLiteral("pk1")), at);
    };
    h.activeWindowName = [&f] { return f.activeDocumentName(); };
    h.bringToFront = [&f] {
        if (QMdiSubWindow* sw = f.subWindowOf(frmFuelC::windowName())) {
            f.mdiArea()->setActiveSubWindow(sw);
            sw->raise();
        }
    };
    h.restoreMap = [&f] {
        if (QMdiSubWindow* map = f.subWindowOf(QStringLiteral("main")); map && map->isMaximized())
            restoreBeneath(map);
    };
    h.setMenuItem = [&f](const QString& caption) { setFuelMenuItem(f, caption); };
    h.arrangeStandard = [&f] { f.taskCom(ArrangeStandard, 0); };
    h.unloaded = [&f] {
        // Both are looked up before anything is removed. Deleting the subwindow deletes the widget
        // inside it, so the widget is deleted directly only when it has no subwindow. Deletion is
        // deferred because the window holding this hook may still be in the middle of the call.
        frmFuelC* w = programObjectAs<frmFuelC>(frmFuelC::windowName());
        QMdiSubWindow* sw = f.subWindowOf(frmFuelC::windowName());
        if (sw) {
            f.mdiArea()->removeSubWindow(sw);
            sw->deleteLater();
        } else if (w) {
            w->deleteLater();
        }
    };
    return h;
}

}  // namespace

frmFuelC* loadedFuelWindow() { return programObjectAs<frmFuelC>(frmFuelC::windowName()); }

frmFuelC* openFuelWindow(MDI1& f)
{
    // A second call makes no second window: the existing one is shown and refreshed.
    if (frmFuelC* w = loadedFuelWindow()) {
        if (QMdiSubWindow* sw = f.subWindowOf(frmFuelC::windowName()))
            sw->show();
        w->tabRefrR();
        return w;
    }
    auto* w = new frmFuelC(fuelHooksFor(f));
    QMdiSubWindow* sw = f.mdiArea()->addSubWindow(w);
    // addSubWindow() sets delete on close for the subwindow it creates. That is switched off
    // because the unloaded hook does the removal and the deletion.
    sw->setAttribute(Qt::WA_DeleteOnClose, false);
    sw->installEventFilter(&f);
    // At the window's own size; the area's placement then keeps it inside.
    sw->resize(w->size());
    sw->show();
    w->load();
    // Ends a maximised or minimised state, so the test below works on the window's normal
    // geometry.
    sw->showNormal();
    const QRect area = f.mdiArea()->viewport()->rect();
    if (!area.isEmpty() && !area.contains(sw->geometry())) {
        // The size is cut to the area first, which keeps the upper limits of both clamps from
        // going negative. In an area of 1000 by 700, a window of 400 by 300 at (800, 500) keeps
        // its size and moves to (600, 400).
        const QSize size = sw->size().boundedTo(area.size());
        sw->setGeometry(QRect(QPoint(std::clamp(sw->x(), 0, area.width() - size.width()),
                                     std::clamp(sw->y(), 0, area.height() - size.height())),
                              size));
    }
    return w;
}

bool switchFuelView(MDI1& f, bool chart)
{
    // False tells the caller that the fuel window is not active and the switch was not handled;
    // true covers the view already shown as well.
    if (!fuelWindowActive(f))
        return false;
    frmFuelC* w = loadedFuelWindow();
    // The view shown already stays as it is, its current row too.
    const FuelView view = chart ? FuelView::Chart : FuelView::Table;
    if (w->view() == view)
        return true;
    w->setView(view);
    w->tabRefrR();
    return true;
}

void installFuelWindow(MDI1& frame)
{
    MDI1* f = &frame;
    TimetableWindows& w = timetableWindows();
    w.showFuel = [f] { openFuelWindow(*f); };
    w.refreshFuel = [] {
        if (frmFuelC* fuel = loadedFuelWindow())
            fuel->tabRefrR();
    };
    w.setFuelCaption = [f](const QString& caption) {
        if (frmFuelC* fuel = loadedFuelWindow())
            fuel->setWindowTitle(caption);
        // The menu item follows the caption even without a loaded window, and an empty caption
        // hides it.
        setFuelMenuItem(*f, caption);
    };
    w.closeFuel = [] {
        if (frmFuelC* fuel = loadedFuelWindow())
            fuel->unloadWindow(true);
    };
    // The toolbar's print button while the fuel window is active.
    frame.commands.install(Command::PrintFuelTable, [] {
        if (frmFuelC* fuel = loadedFuelWindow())
            fuel->fpPrint();
    });
    // The export writes the fuel table also while the window shows its
    // chart: the workbook's layout is the table's (two rows a port, merged
    // in its first column), which laid over the chart's rows would drop
    // every other port's name.
    exportGridSources().fuelGrid = []() -> std::optional<GridSnapshot> {
        frmFuelC* fuel = loadedFuelWindow();
        if (!fuel)
            return std::nullopt;
        // While the grid holds the table it is exported as it stands. Otherwise a table is built
        // from the current input without touching the window.
        if (fuel->gridView() == FuelView::Table)
            return fuel->model()->grid().toSnapshot();
        // A copy, so that the call below adjusts the widths for this export and leaves the stored
        // ones as they are.
        FuelColumnWidths widths = fuelTableHeader.colWidths;
        ensureFuelColumnWidths(widths, FuelView::Table, twipsPerPixel);
        return buildFuelTable(currentFuelViewInput(), widths).toSnapshot();
    };
    // The seams name this frame: they go with it.
    QObject::connect(&frame, &QObject::destroyed, [] {
        // The print command and the export source stay, as their lambdas capture no frame. This
        // lambda captures none either: when destroyed is emitted, the MDI1 part of the object is
        // already gone.
        TimetableWindows& seams = timetableWindows();
        seams.showFuel = nullptr;
        seams.refreshFuel = nullptr;
        seams.setFuelCaption = nullptr;
        seams.closeFuel = nullptr;
    });
}

}  // namespace crv
