#include "frame/ui/trip_manager_windows.h"

#include "core/change_notifier.h"
#include "core/menu_icons.h"
#include "core/module1_helpers.h"
#include "core/program_windows.h"
#include "core/strings.h"
#include "frame/frame_task.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/toolbar_buttons.h"
#include "frame/ui/trip_manager_commands.h"
#include "frame/ui/trip_edit_wiring.h"
#include "trip/trip_peers.h"
#include "trip/waypoint_insert.h"
#include "tripmanager/trip_grid_rows.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"
#include "tripmanager/ui/trip_print.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace crv {

namespace {

TripManagerHooks hooksFor(MDI1& f, TripGridRole role)
{
    TripManagerHooks h;
    h.menuItem = [&f](const QString& item) { return f.action(item); };
    h.toolbarButton = [&f](int button) { return f.toolbarButton(button); };
    h.activeWindowName = [&f] { return f.activeDocumentName(); };
    h.refreshCommandState = [&f] { f.tlbC(); };
    h.arrangeStandard = [&f] { f.taskCom(ArrangeStandard, 0); };
    // Each trip manager's chooser edits the widths of the trip it shows.
    h.openColumnChooser = [&f, role] { chooseColumns(f, ChosenColumnsShown::ByTheAskingBuild, role); };
    h.showPopup = [&f](const QPoint& at) { f.showMapPopup(at, true); };
    h.unloaded = [&f](frmTrpM& window) {
        // Once it has gone the document window below it is the active one,
        // and the commands are that window's: the area would otherwise make
        // a tool window current (the Edit menu then worked on the map's
        // current waypoint behind the timetable the user saw in front).
        QObject::connect(&window, &QObject::destroyed, &f, [&f] {
            if (QMdiSubWindow* below = f.subWindowOf(f.activeDocumentName()))
                f.mdiArea()->setActiveSubWindow(below);
            f.tlbC();
        }, Qt::QueuedConnection);
        if (auto* sw = qobject_cast<QMdiSubWindow*>(window.parentWidget())) {
            f.mdiArea()->removeSubWindow(sw);
            sw->deleteLater();
        }
        else
            window.deleteLater();
        // The windows are arranged anew once it has gone: not when its close
        // is only asked for (its save question may still be open, or be
        // cancelled).
        f.tripManagerClosed();
    };
    return h;
}

frmTrpM* loadedTripManager(TripGridRole role) { return programObjectAs<frmTrpM>(frmTrpM::windowName(role)); }

// The printed waypoint list of a trip manager: its trip with the widths and
// the font its table has now.
void printTripOf(frmTrpM& tm)
{
    std::array<int16_t, tripGridColumnCount> widths{};
    for (int c = 0; c < tripGridColumnCount; ++c)
        widths[size_t(c)] = storedColumnWidth(tm.columnWidthTwips(c));
    printTrip(*tm.model(), widths, tm.grid()->font());
}

}  // namespace

frmTrpM* openTripManager(MDI1& f, TripGridRole role)
{
    if (role == TripGridRole::InsertFromTrip && !loadedTripManager(TripGridRole::MainTrip))
        f.taskCom(ShowTripManager, 0);
    if (frmTrpM* tm = loadedTripManager(role)) {
        if (QMdiSubWindow* sw = f.subWindowOf(tm->objectName()))
            sw->show();
        return tm;
    }
    auto* tm = new frmTrpM(role, hooksFor(f, role));
    attachTripCellEditor(f, *tm);
    QMdiSubWindow* sw = f.mdiArea()->addSubWindow(tm);
    sw->setAttribute(Qt::WA_DeleteOnClose, false);
    sw->installEventFilter(&f);
    // The grid is filled before the window is shown: the focus the shown
    // window takes would otherwise make row 1 of the empty grid the current
    // waypoint.
    tm->load();
    sw->show();
    if (role == TripGridRole::InsertFromTrip) {
        // Left where the window area put it, it may reach under the small map.
        f.keepOffSmallMap(*sw);
        // The window menu names the file; the item's picture moves with it.
        QAction* item = f.action(QStringLiteral("mnufenst2"));
        const QString caption = getFileName(insertTripHeader.filePath) + resText(1340);
        if (menuIcon(item->text()) && item->text() != caption)
            renameMenuIcon(item->text(), caption, 177, 128);
        item->setText(caption);
        item->setVisible(true);
    }
    return tm;
}

frmTrpM* activeTripManager(const MDI1& f)
{
    // A tool window clicked into over a trip manager leaves the trip's
    // commands with the map, as the toolbar shows them.
    switch (f.activeWindowKind()) {
    case ActiveWindowKind::TripManager: return programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::MainTrip));
    case ActiveWindowKind::InsertTripManager:
        return programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::InsertFromTrip));
    default: return nullptr;
    }
}

std::optional<int> tripManagerEditCode(const QString& item)
{
    struct Route {
        const char* item;
        TripManagerCommand code;
    };
    static constexpr Route routes[] = {
        {"mnuBearbAll", TripManagerCommand::MarkAll},
        {"mnuBearbAllnot", TripManagerCommand::UnmarkAll},
    };
    for (const Route& r : routes)
        if (item == QString::fromUtf8(r.item))
            return int(r.code);
    return std::nullopt;
}

void installTripManagerWindowCommands(MDI1& frame)
{
    installTripEditing(frame);
    MDI1* f = &frame;
    auto storeWidths = [](TripGridRole role) {
        if (frmTrpM* tm = loadedTripManager(role))
            tm->tmMdi(TripManagerCommand::SaveColumnWidths);
    };
    frame.commands.install(Command::StoreColumnWidths, [storeWidths] { storeWidths(TripGridRole::MainTrip); });
    // The waypoint list on paper: the trip's list by its trip manager, shown
    // first when it is not open; the insert-from trip's by its own.
    tripManagerSeams().printTrip = printTripOf;
    frame.commands.install(Command::PrintWaypointList, [f] {
        if (!loadedTripManager(TripGridRole::MainTrip) && f->action(QStringLiteral("mnuViewTm"))->isEnabled())
            f->taskCom(ShowTripManager, 0);
        if (frmTrpM* tm = loadedTripManager(TripGridRole::MainTrip))
            tm->tmMdi(TripManagerCommand::PrintTrip);
    });
    frame.commands.install(Command::PrintInsertWaypointList, [] {
        if (frmTrpM* tm = loadedTripManager(TripGridRole::InsertFromTrip))
            tm->tmMdi(TripManagerCommand::PrintTrip);
    });
    tripPeers().handlers.storeColumnWidths = [](bool insertTrip, DocumentHeader& header) {
        const TripGridRole role = insertTrip ? TripGridRole::InsertFromTrip : TripGridRole::MainTrip;
        if (frmTrpM* tm = loadedTripManager(role)) {
            tm->saveColumnWidths();
            if (&header != &tm->header())
                header.colWidths = tm->header().colWidths;
        }
    };
    // Reverse: the marked stretch of the active trip manager, else the
    // waypoint clipboard, whose new order the trip managers show.
    if (!frame.reverseClipboard)
        frame.reverseClipboard = [] {
            reverseClipboard();
            for (TripGridRole role : {TripGridRole::MainTrip, TripGridRole::InsertFromTrip})
                if (frmTrpM* tm = loadedTripManager(role))
                    tm->refreshStatus();
        };
    frame.commands.install(Command::ReverseClipboard, [f] {
        frmTrpM* tm = activeTripManager(*f);
        if (tm && countMarked(tm->header(), tm->waypoints()) > 0)
            tm->tmMdi(TripManagerCommand::ReverseMarked);
        else if (f->reverseClipboard)
            f->reverseClipboard();
        else if (f->commands.notAvailable)
            f->commands.notAvailable(Command::ReverseClipboard);
    });
}

}  // namespace crv
