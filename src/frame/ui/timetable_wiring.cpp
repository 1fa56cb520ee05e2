/*
 * Plugs the timetable commands into the main window. The installer gives menu items and dispatcher
 * commands their handlers, fills the hooks through which the trip code, the timetable code and the
 * leg wizard call back, and then has the timetable window's own hooks installed. The menu's
 * enabling and the view ticks are worked out afresh from the current state when their menu is
 * about to open. The handlers share the timetable header, the window hooks and the frame's view
 * tag.
 */
#include "frame/ui/timetable_wiring.h"

#include "core/file_command_state.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/timetable_window_wiring.h"
#include "timetable/timetable_commands.h"
#include "timetable/timetable_document.h"
#include "timetable/timetable_windows.h"
#include "timetable/ui/FrmCal.h"
#include "timetable/ui/frmFpSets.h"
#include "timetable/ui/FrmCal.h"
#include "timetable/ui/frmFP.h"
#include "timetable/ui/frmFpVers.h"
#include "tripmanager/ui/frmTrpM.h"
#include "trip/trip_peers.h"

#include <QAction>
#include <QMenu>

namespace crv {

namespace {

// An item name the frame has no action for is passed over.
void enableTimetableItem(MDI1& f, const char* item, bool on)
{
    if (QAction* a = f.action(QString::fromLatin1(item)))
        a->setEnabled(on);
}

// The frame's view tag decides the ticks, not the click; as all three items are compared with the
// same tag, at most one ends up ticked.
void setViewChecks(MDI1& f)
{
    const TimetableView v = f.tags.timetableView;
    f.action(QStringLiteral("mnuFpViewGraf"))->setChecked(v == TimetableView::Graphic);
    f.action(QStringLiteral("mnuFpViewTabS"))->setChecked(v == TimetableView::DayList);
    f.action(QStringLiteral("mnuFpViewTab"))->setChecked(v == TimetableView::Table);
}

// The item chosen toggled its own tick: the view shown is ticked again,
// also where it was shown already.
void showView(MDI1& f, TimetableView view)
{
    // The switch comes first because the ticks are read from the frame's tag, which the window
    // writes through its setView hook.
    showTimetableView(f, view);
    setViewChecks(f);
}

// The open through the trip's link or the command line, without a dialog.
void openWithoutDialog()
{
    // openTimetable takes no argument, so the mode travels in the shared header. It is set back
    // afterwards, or the next open from the menu would still run as a linked one.
    timetableHeader.openMode = OpenLinked;
    openTimetable();
    timetableHeader.openMode = OpenNormal;
}

// The shift from the timetable window's current row (port 1 from a header row).
void shiftTimetable(MDI1& f)
{
    int startPort = 1;
    // The row is asked for only when a window is loaded and the hook is filled; otherwise the
    // shift starts from port 1.
    if (timetableWindows().timetableLoaded() && timetableWindows().currentRowData)
        startPort = timetableWindows().currentRowData();
    runShiftDialog(startPort, &f);
    // The dialog's outcome is not looked at, so the table is rebuilt after a cancelled shift too.
    if (timetableWindows().timetableLoaded() && timetableWindows().refreshView)
        timetableWindows().refreshView();
    f.activateWindow();
}

}  // namespace

void refreshTimetableMenu(MDI1& f)
{
    f.refreshFileMenu();   // the recent entries
    const bool windowLoaded = timetableWindows().timetableLoaded();
    // What is possible is decided in timetableMenuState; the lines below only carry its flags to
    // the items. One flag, documentItems, covers six of them.
    const TimetableMenuState s = timetableMenuState(windowLoaded, timetableWindows().fuelLoaded(), f.tags.timetableView);
    enableTimetableItem(f, "mnuFpOPenConFP", s.openLinked);
    enableTimetableItem(f, "mnuFpNeu", s.create);
    enableTimetableItem(f, "mnuFPakt", s.update);
    enableTimetableItem(f, "mnuFpEig", s.properties);
    for (const char* item : {"mnuFPsave", "mnuFPsaveas", "mnuFPbearb", "mnuFPprint", "mnuFPView", "mnuFpVersch"})
        enableTimetableItem(f, item, s.documentItems);
    enableTimetableItem(f, "mnuFpToExcel", s.exportTimetable);
    enableTimetableItem(f, "mnuFpFuelCtoExcel", s.exportFuel);
}

void installTimetableCommands(MDI1& frame)
{
    MDI1* f = &frame;
    installTimetableSnapshots();
    frame.setMenuHandler(QStringLiteral("mnuFpNeu"), [] { newTimetable(); });
    frame.setMenuHandler(QStringLiteral("mnuFPbearb"), [] { editTimetable(); });
    frame.setMenuHandler(QStringLiteral("mnuFPakt"), [] { updateTimetableFromTrip(); });
    frame.setMenuHandler(QStringLiteral("mnuFpVersch"), [f] { shiftTimetable(*f); });
    frame.setMenuHandler(QStringLiteral("mnuFpOpen"), [] { openTimetable(); });
    // The item names carry the index in brackets, mnuFpLastF(0) being the first. Copying i into
    // the handler makes each item open its own entry.
    for (int i = 0; i < RecentFileList::size; ++i)
        frame.setMenuHandler(QStringLiteral("mnuFpLastF(%1)").arg(i), [i] { openRecentTimetable(i); });
    frame.setMenuHandler(QStringLiteral("mnuFpOPenConFP"), [] { openLinkedTimetable(); });
    frame.setMenuHandler(QStringLiteral("mnuFPsave"), [] { saveTimetable(); });
    frame.setMenuHandler(QStringLiteral("mnuFPsaveas"), [] { saveTimetableAs(); });
    // The print hook is tested when the item is chosen, not here, because installTimetableWindow
    // fills it only further down.
    frame.setMenuHandler(QStringLiteral("mnuFPprint"), [f] {
        if (timetableWindows().print)
            printTimetable();
        else
            f->reportNotAvailable(QStringLiteral("mnuFPprint"));
    });
    frame.setMenuHandler(QStringLiteral("mnuFpViewTab"), [f] { showView(*f, TimetableView::Table); });
    frame.setMenuHandler(QStringLiteral("mnuFpViewTabS"), [f] { showView(*f, TimetableView::DayList); });
    frame.setMenuHandler(QStringLiteral("mnuFpViewGraf"), [f] { showView(*f, TimetableView::Graphic); });
    frame.setMenuHandler(QStringLiteral("mnuFpEig"), [] { editTimetableProps(); });
    frame.setMenuHandler(QStringLiteral("mnuFpProperties"), [f] { runDefaultsDialog(f); });

    // Unlike the menu's open item and openTimetableCommand, this command opens in the linked mode.
    frame.commands.install(Command::ShowTimetable, [] { openWithoutDialog(); });
    frame.commands.install(Command::SaveTimetable, [] { saveTimetable(); });
    frame.commands.install(Command::ShowCalendar, [f] { showCalendarMonths(f); });
    frame.openTimetableCommand = [] { openTimetable(); };

    TripPeerHandlers& p = tripPeers().handlers;
    p.saveTimetable = [] { return saveTimetable(); };
    p.saveRecoveredTimetable = [](const QString& proposedPath) { saveRecoveredTimetable(proposedPath); };
    p.saveTimetableBackup = [](const QString& path) { return saveTimetableBackup(path); };
    p.openTimetableForRecovery = [](const QString& path) { return openTimetableForRecovery(path); };

    TimetableWindows& w = timetableWindows();
    // The forms are looked up by name at each call, so there is no flag to keep in step when a
    // window closes.
    w.isLoaded = [] { return isFormLoaded(QStringLiteral("frmFpM")); };
    w.isFuelLoaded = [] { return isFormLoaded(QStringLiteral("frmFuelC")); };
    w.arrangeStandard = [f] { f->arrangeStandard(); };
    w.redrawMapOverlays = [f] { f->commands.run(Command::DrawOverlays); };
    w.runLegWizard = [f] { runLegWizard(f); };
    // The wizard's calendar and ship type dialog.
    legWizardHooks().pickDate = [](const QDate& start, QWidget* parent) { return pickLegDate(start, parent); };
    legWizardHooks().changeConsumption = changeLegConsumption;
    // Speeds the wizard wrote into the trip show in the trip manager at once.
    legWizardHooks().tripSpeedsWritten = [] {
        // Only the window named tripManager is refreshed, and only if it is loaded; the insert
        // trip manager is left as it is.
        if (auto* tm = programObjectAs<frmTrpM>(WindowName::tripManager))
            tm->tabRefr(false, true);
    };

    // Fills the remaining window hooks, such as show, print and refreshView. It can come after the
    // handlers that use them, as those read the hooks when they run.
    installTimetableWindow(frame);

    // aboutToShow fires before the menu appears, so the items are already up to date when the user
    // sees them.
    QObject::connect(frame.menu(QStringLiteral("mnuFp")), &QMenu::aboutToShow, &frame, [f] { refreshTimetableMenu(*f); });
    QObject::connect(frame.menu(QStringLiteral("mnuFPView")), &QMenu::aboutToShow, &frame, [f] { setViewChecks(*f); });
}

}  // namespace crv
