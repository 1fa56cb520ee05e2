// The commands of the Map and Extras menus: the map kinds, the whole map,
// the zoom tool and the options dialog.
#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"
#include "map/map_projection.h"
#include "map/globe_placement.h"

#include "core/change_notifier.h"
#include "core/def_txt.h"
#include "core/error_report.h"
#include "core/file_command_state.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/ui/window_helpers.h"
#include "core/window_state.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <cmath>

namespace crv {


// ---------------------------------------------------------------- map menu

void MDI1::prepareMapMenu()
{
    const bool busy = wpDragActive != 0 || measureMode != 0 || calcRunning != 0;
    for (const char* item : {"mKF", "mnuKartEarth", "mnuKartRelief", "mnuKartEarthSlow", "mnuKartZoom", "mnuKartVollb"})
        action(QString::fromLatin1(item))->setEnabled(!busy);
    action(QStringLiteral("mnuKartRotat"))->setEnabled(flatMapView == 0);
}

void MDI1::chooseMapKind(const QString& item)
{
    if (item == QLatin1String("mnuKartRelief")) {
        // Only No stops; Yes and the question closed by its close box go on.
        const int answer = showMessage(resText(1404), QStringLiteral("JJ"), QStringLiteral("NN"), QString(),
                                       action(item)->text(), 1, QStringLiteral("1"), 2);
        if (answer == 1) {
            // Put the tick back where it was before the menu moved it.
            action(mapKindItem_)->setChecked(true);
            return;
        }
        if (QWidget* m = childWindow(QStringLiteral("main")))
            m->repaint();
    }
    finishInsertMode();
    action(item)->setChecked(true);
    mapKindItem_ = item;
    flatMapView = (item == QLatin1String("mKF") || item == QLatin1String("mnuKartRelief")) ? -1 : 0;
    setBusy(true);
    runCommand(Command::ReloadMapKind);
    setBusy(false);
    tlbC();
}

void MDI1::showWholeMap()
{
    QWidget* kart = childWindow(QStringLiteral("main"));
    if (!kart)
        return;
    // Where the whole world is shown already the view stays as it is, and
    // no step is kept for the map's undo to bring back the same view.
    const bool shownAlready = flatMapView != 0
        ? mapView.scale == roundEven(kart->width() / 2.0) && mapView.offsetX == 0 && mapView.offsetY == 0
        : mapView.globeRadius == globeWholeRadius(kart->width(), kart->height())
            && mapView.globeCenterX == roundEven(kart->width() / 2.0)
            && mapView.globeCenterY == roundEven(kart->height() / 2.0);
    if (!shownAlready)
        runCommand(Command::RememberMapView);
    if (flatMapView != 0) {
        mapView.scale = roundEven(kart->width() / 2.0);
        mapView.offsetX = 0;
        mapView.offsetY = 0;
        runCommand(Command::DrawBaseMap);
        if (mapView.fastScroll)
            runCommand(Command::DrawOverlays);
        emit changeNotifier().viewChanged();
    } else {
        // The whole globe in view, also in a window narrower than it is tall.
        mapView.globeRadius = globeWholeRadius(kart->width(), kart->height());
        mapView.globeCenterX = roundEven(kart->width() / 2.0);
        mapView.globeCenterY = roundEven(kart->height() / 2.0);
        runCommand(Command::DrawGlobe);
    }
    kart->update();
}

void MDI1::toggleZoomTool()
{
    QAction* b = toolbarButton(37);
    b->setChecked(!b->isChecked());
    if (main* map = mapWindow())
        map->showZoomToolImage(b->isChecked());
}

// ---------------------------------------------------------------- extras

void MDI1::showOptions()
{
    const int16_t kindBefore = portDatabaseMode;
    const int16_t listBefore = unitSettings.dbListOption;
    const bool iconsBefore = tags.largeToolbarImages;
    tags.optionsUnitsOf = OptionsUnitsOf::Trip;
    runCommand(Command::OptionsDialog);
    tags.optionsPage = OptionsPage::Default;
    emit changeNotifier().settingsChanged();
    for (QMdiSubWindow* sw : mdiArea()->subWindowList())
        sw->update();
    if (tags.largeToolbarImages != iconsBefore)
        setToolbarImages();
    if (portDatabaseMode != kindBefore) {
        reloadDatabase();
    } else if (unitSettings.dbListOption != listBefore) {
        setBusy(true);
        runCommand(Command::RebuildDatabaseLists);
        setBusy(false);
    }
    raise();
    activateWindow();
}

}  // namespace crv
