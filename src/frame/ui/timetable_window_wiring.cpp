/*
 * Connects the timetable window and the main window in both directions. A new window is handed
 * closures over the frame, through which it reads and writes the shared view tag, runs tasks and
 * reaches the status bar, menus and sub-windows. The installer fills the hooks of the timetable
 * commands, the trip code and the export, so that these can show, refresh, print or close the
 * window without holding a pointer to it. Closures that need the window look it up afresh when
 * they run, since it may have been closed by then.
 */
#include "frame/ui/timetable_window_wiring.h"

#include "trip/trip_peers.h"

#include "core/change_notifier.h"
#include "core/interaction.h"
#include "core/menu_icons.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "frame/frame_command.h"
#include "frame/frame_task.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/restore_beneath.h"
#include "printing/grid_export.h"
#include "timetable/timetable_windows.h"
#include "timetable/ui/frmFpM.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace crv {

namespace {

// The closures refer to the frame without owning it, so the frame must outlive the window that
// gets them.
FrmFpMHooks timetableWindowHooks(MDI1& f)
{
    FrmFpMHooks h;
    h.view = [&f] { return f.tags.timetableView; };
    h.setView = [&f](TimetableView v) { f.tags.timetableView = v; };
    h.taskCom = [&f](int task) { f.taskCom(task, 0); };
    h.refreshCommandState = [&f] { f.tlbC(); };
    h.setStatusText = [&f](const QString& text) {
        if (QLabel* panel = f.statusPanel(1))
            panel->setText(text);
    };
    h.focusGained = [&f] {
        if (QAction* finish = f.action(QStringLiteral("pknewFinish")))
            finish->setVisible(false);
        // Releasing button 53 fires its toggled signal, on which the toolbar code hides lin57
        // together with the finish item.
        if (QAction* insert = f.toolbarButton(53); insert && insert->isChecked())
            insert->setChecked(false);
    };
    h.clearTripManagerMarkers = [] {
        for (const QString& name : {WindowName::tripManager, WindowName::insertTripManager})
            if (frmTrpM* tm = programObjectAs<frmTrpM>(name))
                tm->forgetToolbarRefresh();
    };
    h.showPopup = [&f](const QPoint& at) { userInteraction().popupMenu(f.menu(QStringLiteral("pk1")), at); };
    h.isActive = [&f] { return f.activeDocumentName() == QLatin1String("frmFpM"); };
    h.activate = [&f] {
        if (QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmFpM")))
            f.mdiArea()->setActiveSubWindow(sw);
    };
    h.showWindowMenuItem = [&f](const QString& caption) {
        QAction* item = f.action(QStringLiteral("mnufenst3"));
        if (!item)
            return;
        // The icon is looked up by the item's text, so it has to move to the new caption before
        // setText replaces the old one.
        if (item->text() != caption && menuIcon(item->text()))
            renameMenuIcon(item->text(), caption, 176, 128);
        item->setText(caption);
        item->setVisible(true);
    };
    h.hideWindowMenuItem = [&f] {
        if (QAction* item = f.action(QStringLiteral("mnufenst3")))
            item->setVisible(false);
    };
    h.unloadFuel = [] {
        if (timetableWindows().closeFuel)
            timetableWindows().closeFuel();
    };
    h.restoreMap = [&f] {
        if (QMdiSubWindow* sw = f.subWindowOf(WindowName::map); sw && sw->isMaximized())
            restoreBeneath(sw);
    };
    h.notAvailable = [&f](const QString& item) { f.reportNotAvailable(item); };
    return h;
}

}  // namespace

frmFpM* timetableWindow() { return programObjectAs<frmFpM>(QStringLiteral("frmFpM")); }

frmFpM* showTimetableWindow(MDI1& f)
{
    // A window already loaded is rebuilt and returned; a second one is not created.
    if (frmFpM* w = timetableWindow()) {
        w->tabRefrR(0, QString());
        return w;
    }
    // A negative count yields no window, while a count of zero still does.
    if (timetableHeader.count < 0)
        return nullptr;
    auto* w = new frmFpM(timetableWindowHooks(f));
    QMdiSubWindow* sw = f.mdiArea()->addSubWindow(w);
    // Closing deletes the sub-window together with the form inside it, so no plain pointer to
    // either may be kept beyond a close.
    sw->setAttribute(Qt::WA_DeleteOnClose, true);
    // Its size and state show or hide the small map and the info window.
    sw->installEventFilter(&f);
    sw->resize(w->size());
    sw->show();
    // The window is already on show when it loads its data, so a failed load has to close it
    // again.
    if (!w->load()) {
        sw->close();
        return nullptr;
    }
    // With w as the context object the connection ends when the window is deleted, so the captured
    // pointer is not used after that.
    QObject::connect(&changeNotifier(), &ChangeNotifier::languageChanged, w, [w] {
        w->applyCaption();
        w->tabRefrR(0, QString());
    });
    return w;
}

void showTimetableView(MDI1& f, TimetableView view)
{
    frmFpM* w = timetableWindow();
    if (!w)
        return;
    if (QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmFpM")))
        f.mdiArea()->setActiveSubWindow(sw);
    // The view's numeric value is the index here, so the order of the codes has to follow that of
    // TimetableView.
    static const char* const codes[] = {"T", "S", "gr"};
    w->tabRefrR(-1, QString::fromLatin1(codes[int(view)]));
}

void installTimetableWindow(MDI1& frame)
{
    // The hooks below keep this address, so the frame has to live for as long as they can be
    // called.
    MDI1* f = &frame;
    TimetableWindows& w = timetableWindows();
    w.show = [f] { showTimetableWindow(*f); };
    w.close = [f] {
        if (QMdiSubWindow* sw = f->subWindowOf(QStringLiteral("frmFpM")))
            sw->close();
    };
    w.refreshView = [] {
        if (frmFpM* t = timetableWindow())
            t->tabRefrR(0, QString());
    };
    w.storeColumnWidths = [] {
        if (frmFpM* t = timetableWindow())
            t->tabRefrR(-1, QString());
    };
    w.print = [] {
        if (frmFpM* t = timetableWindow())
            t->fpPrint();
    };
    w.bringToFront = [f] {
        if (QMdiSubWindow* sw = f->subWindowOf(QStringLiteral("frmFpM"))) {
            f->mdiArea()->setActiveSubWindow(sw);
            sw->raise();
            // Already the active one, it was raised over the tool windows.
            f->raiseToolWindows();
        }
    };
    // The text passed in is ignored; the window works out its caption itself.
    w.setCaption = [](const QString&) {
        if (frmFpM* t = timetableWindow())
            t->applyCaption();
    };
    // New properties of the timetable: its window's caption and table, and
    // the frame's save state.
    tripPeers().handlers.timetablePropertiesChanged = [f] {
        if (frmFpM* t = timetableWindow()) {
            t->applyCaption();
            t->tabRefrR(0, QString());
        }
        f->tlbC();
    };
    // The result is 1 both without a window and for a row that has no value; the shift command
    // takes it as its start port.
    w.currentRowData = [] {
        frmFpM* t = timetableWindow();
        const std::optional<int> d = t ? t->currentRowData() : std::nullopt;
        return d ? *d : 1;
    };
    // The popup's view items: the timetable window's views while it is the
    // active window.
    const std::pair<Command, TimetableView> views[] = {{Command::ShowTableView, TimetableView::Table},
                                                       {Command::ShowDayListView, TimetableView::DayList},
                                                       {Command::ShowGraphicView, TimetableView::Graphic}};
    // Each handler copies its view, because the array is gone by the time the command runs.
    for (const auto& [command, view] : views)
        frame.commands.install(command, [f, view] {
            if (f->activeDocumentName() == QLatin1String("frmFpM"))
                showTimetableView(*f, view);
        });
    ExportGridSources& x = exportGridSources();
    // No value, rather than an empty snapshot, tells the export that no timetable window is
    // loaded.
    x.timetableGrid = []() -> std::optional<GridSnapshot> {
        if (frmFpM* t = timetableWindow())
            return t->model().grid().toSnapshot();
        return std::nullopt;
    };
    x.timetableView = [f] { return timetableViewCode(f->tags.timetableView); };
}

}  // namespace crv
