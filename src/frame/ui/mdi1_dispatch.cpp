// The frame's command dispatcher taskCom and the map redraw kartN.
#include "frame/ui/MDI1.h"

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
#include "settings/fuel_file.h"
#include "settings/settings_files.h"
#include "core/file_command_state.h"
#include "core/file_io.h"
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
    auto cmd = [this](const char* name) { runCommand(QString::fromLatin1(name)); };
    auto click = [this](const char* item) {
        if (QAction* a = action(QString::fromUtf8(item)))
            a->trigger();
    };
    switch (task) {
    case CloseTrip:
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
        if (typf == 3)
            tripOpenMode = QStringLiteral("CB");
        if (openTripCommand)
            openTripCommand();
        if (typf == 3)
            tripOpenMode.clear();
        break;
    case SaveTimetable: cmd("saveTimetable"); break;
    case TrimLastUndo: cmd("trimLastUndo"); break;
    case PushTimetableSnapshot: cmd("pushTimetableSnapshot"); break;
    case NewGeoNameAtPointer: click("pkAktPnewGeoN"); break;
    case EditGeoNameAtPointer: click("pkAktPeditGeoN"); break;
    case NewPlaceAtPointer: click("pkAktPnewDB"); break;
    case PreparePopupMenus: preparePopupMenus(); break;
    case SetViewMenuChecks: setViewMenuChecks(); break;
    case ResetTripResults: cmd("resetTripResults"); break;
    case FlatMap: click("mKF"); break;
    case ArrangeStandard: arrangeStandard(); break;
    case ClearTimetableUndo: cmd("clearTimetableUndo"); break;
    case ShowTripManager: showTripManager(); break;
    case InsertWaypointAfter: cmd("insertWaypointAfter"); break;
    case InsertWaypointFromDatabase: cmd("insertWaypointFromDatabase"); break;
    case InsertWaypointBefore: cmd("insertWaypointBefore"); break;
    case UndoEdit: cmd("undoEdit"); break;
    case ExtrasThenColumns: prepareExtrasMenu(); click("mnuExtraTmC"); break;
    case ChooseColumns:
        action(QStringLiteral("mnuExtraTmC"))->setEnabled(true);
        click("mnuExtraTmC");
        break;
    case ToggleDatabase: toggleDatabase(); break;
    case ConvertTripUnits:
        if (auto it = commands.find(QStringLiteral("convertTripUnits%1").arg(typf)); it != commands.end() && *it)
            (*it)();
        break;
    case ResetWarningPoints:
        action(QStringLiteral("mnuBerechResetWarnP"))->setData(QStringLiteral("N"));
        action(QStringLiteral("mnuBerechResetWarnP"))->setEnabled(true);
        click("mnuBerechResetWarnP");
        break;
    case CalcSpecificConsumption: cmd("calcSpecificConsumption"); break;
    case SaveSettings: saveSettings(false, false); break;
    case SaveStandardSettings: saveSettings(false, true); break;
    case ClearRecentLists:
        clearRecentPaths(recentTrips);
        clearRecentPaths(recentTimetables);
        break;
    case ApplyLanguage:
        statusPanel(1)->setText(resText(1390));
        applyLanguage();
        cmd("refreshLanguage");
        // The map's labels (tropics, polar circles) speak the new language too.
        kartN(false, false);
        statusPanel(1)->clear();
        break;
    case ProgressBar: showProgressBar(typf == 0); break;
    default:
        break;
    }
}

void MDI1::kartN(bool litmapShow, bool neuKarte)
{
    if (tripHeader.count > 0)
        runCommand(QStringLiteral("rebuildTripLegs"));
    runCommand(neuKarte ? QStringLiteral("drawBaseMap") : QStringLiteral("restoreMapPicture"));
    if (!neuKarte || mapView.fastScroll)
        runCommand(QStringLiteral("drawOverlays"));
    if (litmapShow)
        runCommand(QStringLiteral("rebuildSmallMap"));
    if (QWidget* m = childWindow(QStringLiteral("main")))
        m->update();
}

}  // namespace crv
