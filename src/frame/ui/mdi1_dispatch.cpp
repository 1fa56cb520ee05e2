// The frame's command dispatcher taskCom and the map redraw kartN.
#include "frame/ui/MDI1.h"

#include "core/change_notifier.h"
#include "core/def_txt.h"
#include "core/error_report.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/ui/window_helpers.h"
#include "frame/frame_task.h"
#include "frame/startup_rules.h"
#include "frame/ui/child_windows.h"
#include "frame/ui/edit_insert_commands.h"
#include "settings/fuel_file.h"
#include "settings/settings_files.h"
#include "core/file_command_state.h"
#include "core/file_io.h"
#include "core/failure.h"
#include "core/units.h"
#include "frame/ui/frame_trip_bridge.h"
#include "trip/file_menu.h"
#include "trip/recent_files.h"
#include "trip/save_prompt.h"
#include "trip/trip_backup.h"
#include "trip/trip_open.h"
#include "trip/trip_save.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>

namespace crv {

// ---------------------------------------------------------------- dispatcher

void MDI1::taskCom(int task, int typf)
{
    auto item = [this](const char* name) { runMenuItem(QString::fromUtf8(name)); };
    // The meaning of typf depends on the task: 3 changes how CloseTrip and OpenTrip run,
    // ConvertTripUnits passes it on, ProgressBar tests it for 0, and the other tasks ignore it. A
    // number without a case does nothing.
    switch (task) {
    case CloseTrip:
        // The map is brought to the front before closeTrip runs, so that closing does not start
        // with the insert trip manager as the active document. Without a map sub-window the active
        // one stays.
        if (typf == 3 && insertTripManagerLoaded() && activeDocumentName() == QLatin1String("insertTripManager")) {
            if (QMdiSubWindow* m = subWindowOf(QStringLiteral("main")))
                mdi_->setActiveSubWindow(m);
        }
        refreshFileMenu();
        closeTrip();
        break;
    case ReloadDatabase: reloadDatabase(); break;
    case SaveTrip: refreshFileMenu(); saveTrip(); break;
    case OpenTrip:
        refreshFileMenu();
        // The mode is shared state that must be set before the command runs. It goes back to
        // Dialog afterwards, or the next ordinary opening would still run in the given-path mode.
        if (typf == 3)
            tripOpenMode = TripOpenMode::GivenPathNoRecent;
        if (openTripCommand)
            openTripCommand();
        if (typf == 3)
            tripOpenMode = TripOpenMode::Dialog;
        break;
    case SaveTimetable: runCommand(Command::SaveTimetable); break;
    case TrimLastUndo: runCommand(Command::TrimLastUndo); break;
    case PushTimetableSnapshot: runCommand(Command::PushTimetableSnapshot); break;
    case NewGeoNameAtPointer: item("pkAktPnewGeoN"); break;
    case EditGeoNameAtPointer: item("pkAktPeditGeoN"); break;
    case NewPlaceAtPointer: item("pkAktPnewDB"); break;
    case PreparePopupMenus: preparePopupMenus(); break;
    case SetViewMenuChecks: setViewMenuChecks(); break;
    case ResetTripResults: runCommand(Command::ResetTripResults); break;
    case FlatMap: item("mKF"); break;
    case ArrangeStandard: arrangeStandard(); break;
    case ClearTimetableUndo: runCommand(Command::ClearTimetableUndo); break;
    case ShowTripManager: showTripManager(); break;
    case InsertWaypointAfter: insertWaypointAfter(*this); break;
    case InsertWaypointFromDatabase: insertWaypointFromDatabase(*this); break;
    case InsertWaypointBefore: insertWaypointBefore(*this); break;
    case UndoEdit: item("mnuBearbRück"); break;
    case ExtrasThenColumns: prepareExtrasMenu(); item("mnuExtraTmC"); break;
    case ChooseColumns:
        // Enabled directly, without the menu preparation that ExtrasThenColumns runs first, so the
        // item is not greyed when it is run.
        action(QStringLiteral("mnuExtraTmC"))->setEnabled(true);
        item("mnuExtraTmC");
        break;
    case ToggleDatabase: toggleDatabase(); break;
    case ConvertTripUnits:
        // Factors that cannot be computed leave the trip as it was.
        try {
            convertTripUnits(typf);
        } catch (const Failure&) {
        }
        break;
    case ResetWarningPoints:
        // Set before the item runs, so that its handler can already see it; nothing here clears it
        // again.
        tags.warningPointsWithoutRedraw = true;
        action(QStringLiteral("mnuBerechResetWarnP"))->setEnabled(true);
        item("mnuBerechResetWarnP");
        break;
    case CalcSpecificConsumption: item("mnuBerechFuelC"); break;
    case SaveSettings: saveSettings(false, false); break;
    case SaveStandardSettings: saveSettings(false, true); break;
    case ClearRecentLists:
        clearRecentPaths(recentTrips);
        clearRecentPaths(recentTimetables);
        break;
    case ApplyLanguage: {
        // The notice stands in the first panel while the switch runs; what
        // the panel showed (the trip's title, say) comes back after it.
        const QString shown = statusPanel(1)->text();
        statusPanel(1)->setText(resText(1390));
        // Must come before the signal: the listeners run inside the emit, and the map's one,
        // connected in dockMapWindow, redraws through kartN(false, false) in the language then
        // set.
        applyLanguage();
        // Every other window that shows captions re-captions itself.
        emit changeNotifier().languageChanged();
        tlbC();
        statusPanel(1)->setText(shown);
        break;
    }
    case ProgressBar: showProgressBar(typf == 0); break;
    default:
        break;
    }
}

// Redraws the map in a fixed order: trip legs, base picture, overlays, small map, repaint. With
// neuKarte the base map is drawn anew, otherwise the stored picture is restored. For example,
// kartN(false, true) on a trip with a count of 12 and fastScroll off rebuilds the legs, draws the
// base map and repaints, with no DrawOverlays and no small map.
void MDI1::kartN(bool litmapShow, bool neuKarte)
{
    // The legs come first so that the drawing below finds them up to date; with a count of 0 or
    // less this is skipped.
    if (tripHeader.count > 0)
        runCommand(Command::RebuildTripLegs);
    runCommand(neuKarte ? Command::DrawBaseMap : Command::RestoreMapPicture);
    // Left out only for a new base map with fastScroll off. After a restored picture it is needed
    // in any case: RestoreMapPicture does not read the menu's check marks, while DrawOverlays
    // takes them into the layers first.
    if (!neuKarte || mapView.fastScroll)
        runCommand(Command::DrawOverlays);
    // The small map follows.
    if (litmapShow)
        runCommand(Command::RebuildSmallMap);
    // Only schedules the repaint, which happens once control is back in the event loop; without a
    // map window there is nothing to repaint.
    if (QWidget* m = childWindow(QStringLiteral("main")))
        m->update();
}

}  // namespace crv
