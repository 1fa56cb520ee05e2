#include "frame/ui/MDI1.h"
#include "frame/ui/dialog_wiring.h"
#include "frame/ui/map_docking.h"

#include "settings/program_setup.h"

#include "core/def_txt.h"
#include "core/error_report.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/twips.h"
#include "core/ui/window_helpers.h"
#include "frame/frame_task.h"
#include "frame/startup_rules.h"
#include "frame/ui/calc_window_wiring.h"
#include "frame/ui/child_windows.h"
#include "frame/ui/database_commands.h"
#include "map/ui/overview_map.h"
#include "settings/fuel_file.h"
#include "settings/settings_files.h"
#include "core/file_command_state.h"
#include "core/file_io.h"
#include "frame/ui/frame_trip_bridge.h"
#include "frame/ui/menu_shortcuts.h"
#include "frame/ui/options_wiring.h"
#include "frame/ui/splash_picture.h"
#include "placedb/place_database_state.h"
#include "trip/file_menu.h"
#include "trip/recent_files.h"
#include "trip/save_prompt.h"
#include "trip/trip_backup.h"
#include "trip/trip_open.h"
#include "trip/trip_save.h"

#include <cmath>
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>

namespace crv {

namespace {
// The stage texts of the load, in the chosen language.
constexpr int kStageLittleMap = 3896;
constexpr int kStageCalcForm = 3897;
constexpr int kStageChart = 3898;
constexpr int kStageText = 3899;
constexpr int kStageDatabase = 3900;
constexpr int kStageInit = 3901;
constexpr int kStageIcons = 3902;
constexpr int kStageActivate = 3903;
// Told once when a settings file or the place database cannot be read.
constexpr int kInvalidDefaults = 3904;

// The view items whose ticks the settings file keeps, in file order.
const char* const kViewSwitches1[9] = {"mnuViewLitmap", "mnuViewNet", "mnuViewWaypCircle", "mnuViewWay",
                                       "mnuViewTownAir", "mnuViewTownAll", "mnuViewTownAllP",
                                       "mnuViewTownImP", "mnuViewTownAirAll"};
const char* const kViewSwitches2[14] = {"mnuViewIslandNames", "mnuViewInfo", "mnuViewBays", "mnuViewWPc",
                                        "mnuViewOceans", "mnuViewSeas", "mnuViewChannels", "mnuViewStreats",
                                        "mnuViewMarineChannels", "mnuViewFjords", "mnuViewGulfs",
                                        "mnuViewWaypMP", "mnuViewBorder", "mnuViewNotes"};
}  // namespace

QString MDI1::frameCaption() { return resText(1000) + QStringLiteral(" v40"); }

MDI1::MDI1(Options options, QWidget* parent) : QMainWindow(parent), options_(std::move(options))
{
    setObjectName(QStringLiteral("MDI1"));
    registerProgramObject(QStringLiteral("MDI1"), this);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setBackground(QColor(128, 128, 128));
    // Tool windows stay normal beside the maximised map.
    mdi_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // Tool windows stay above the document windows.
    connect(mdi_, &QMdiArea::subWindowActivated, this, &MDI1::raiseToolWindows);
    // A sub-window's own title-bar menu gives up the keys of the program's
    // menus (its close item takes Ctrl+W beside Ctrl+F4, which made
    // "Strecke" a key that did nothing while a window had the focus).
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sw) {
        if (!sw || !sw->systemMenu())
            return;
        for (QAction* a : sw->systemMenu()->actions()) {
            QList<QKeySequence> keep;
            for (const QKeySequence& k : a->shortcuts()) {
                bool taken = false;
                for (const QAction* item : std::as_const(actions_))
                    taken = taken || (!item->shortcut().isEmpty() && item->shortcut() == k);
                if (!taken)
                    keep << k;
            }
            if (keep.size() != a->shortcuts().size())
                a->setShortcuts(keep);
        }
    });
    setCentralWidget(mdi_);

    tmResize = new QTimer(this);
    tmResize->setSingleShot(true);
    tmResize->setInterval(80);
    connect(tmResize, &QTimer::timeout, this, &MDI1::keepWindowsInsideArea);
    connect(tmResize, &QTimer::timeout, this, &MDI1::placeSmallMap);
    connect(tmResize, &QTimer::timeout, this, [this] {
        // The info window moved by the user stays where it was put (one
        // that grew or was widened to the left still stands at the edge).
        QMdiSubWindow* info = subWindowOf(QStringLiteral("frmInfo"));
        if (info && infoAtRightEdge_ && info->geometry().topRight() == *infoAtRightEdge_)
            placeInfoAtRightEdge();
        else
            infoAtRightEdge_.reset();
    });
    connect(tmResize, &QTimer::timeout, this, [this] {
        if (arrangePending_ && isVisible()) {
            arrangePending_ = false;
            arrangeStandard();
        }
        if (!firstRunViewPending_ || !isVisible())
            return;
        firstRunViewPending_ = false;
        QWidget* map = childWindow(QStringLiteral("main"));
        mapView.scale = int32_t(std::nearbyint(std::max(1, map ? map->width() : 0) * 1.2));
        runCommand(Command::CentreFirstRunView);
    });
    tResize = new QTimer(this);
    tResize->setSingleShot(true);
    tResize->setInterval(1);
    connect(tResize, &QTimer::timeout, this, &MDI1::arrangeStandard);

    tmBackupSavings = new QTimer(this);
    tmBackupSavings->setObjectName(QStringLiteral("tmBackupSavings"));
    tmBackupSavings->setInterval(60000);
    connect(tmBackupSavings, &QTimer::timeout, this, [] { runBackupTick(); });

    endProgram = [] { QCoreApplication::quit(); };
    commands.notAvailable = [this](Command c) { reportNotAvailable(c); };
    openTripCommand = [] { openTrip(); };
    tripBridge_ = std::make_unique<FrameTripBridge>(*this);
    setTripFrame(tripBridge_.get());
    buildMenus();
    installMenuShortcuts(*this);
    // The View items that the shared helpers read.
    registerProgramObject(WindowName::viewSmallMapItem, action(WindowName::viewSmallMapItem));
    registerProgramObject(WindowName::viewInfoItem, action(WindowName::viewInfoItem));
    buildToolbar();
    installToolbarRoutines();
    buildStatusBar();
    installHandlers();
    resize(1024, 720);
}

MDI1::~MDI1()
{
    // The sub-windows close after this object is gone (in ~QWidget): none
    // of their signals may reach it any more.
    disconnect(mdi_, nullptr, this, nullptr);
    // Child windows call back into the frame while they close, so they go
    // now, while it is still whole.
    for (QMdiSubWindow* sw : mdi_->subWindowList())
        delete sw;
    if (&tripFrame() == tripBridge_.get())
        setTripFrame(nullptr);
    unregisterProgramObject(QStringLiteral("MDI1"), this);
    for (const QString& item : {WindowName::viewSmallMapItem, WindowName::viewInfoItem})
        unregisterProgramObject(item, action(item));
}

QLabel* MDI1::statusPanel(int number) const
{
    return number >= 1 && number <= panels_.size() ? panels_[number - 1] : nullptr;
}

QMdiSubWindow* MDI1::subWindowOf(const QString& name) const
{
    for (QMdiSubWindow* sw : mdi_->subWindowList())
        if (sw->widget() && sw->widget()->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return sw;
    return nullptr;
}

QWidget* MDI1::childWindow(const QString& name) const
{
    QMdiSubWindow* sw = subWindowOf(name);
    return sw ? sw->widget() : nullptr;
}

QString MDI1::windowCaption() const { return windowTitle(); }

bool MDI1::reportsWindowState(const QString& name)
{
    // The map stays maximised beside its tool windows and never reports.
    for (const char* n : {"frmTrpM", "insertTripManager", "frmFpM", "frmFuelC"})
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool MDI1::isToolWindowName(const QString& name)
{
    return name == QLatin1String("litmap") || name == QLatin1String("frmberech") || name == QLatin1String("frmDB")
        || name == QLatin1String("frmInfo");
}

void MDI1::raiseToolWindows()
{
    for (const char* n : {"litmap", "frmberech", "frmDB", "frmInfo"})
        if (QMdiSubWindow* sw = subWindowOf(QString::fromLatin1(n)); sw && sw->isVisible())
            sw->raise();
}

bool MDI1::resizePending() const { return tmResize && tmResize->isActive(); }

void MDI1::showToolWindowBeside(QMdiSubWindow* tool)
{
    QMdiSubWindow* working = mdi_->activeSubWindow();
    tool->show();
    if (working && working != tool && working->isVisible() && mdi_->activeSubWindow() != working)
        mdi_->setActiveSubWindow(working);
}

QString MDI1::activeDocumentName() const
{
    const QList<QMdiSubWindow*> history = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.crbegin(); it != history.crend(); ++it) {
        const QString n = (*it)->widget() ? (*it)->widget()->objectName() : QString();
        if ((*it)->isVisible() && !isToolWindowName(n))
            return n;
    }
    return QStringLiteral("main");
}

QMdiSubWindow* MDI1::addChild(QWidget* window, bool tool)
{
    QMdiSubWindow* sw = mdi_->addSubWindow(window);
    sw->setAttribute(Qt::WA_DeleteOnClose, false);
    if (tool) {
        // A caption and its close box only, no picture: the title bar draws
        // (and takes clicks on) a close box only beside a system menu.
        sw->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint);
        QPixmap none(16, 16);
        none.fill(Qt::transparent);
        sw->setWindowIcon(QIcon(none));
        // A closed tool window is hidden, never destroyed; its view item follows.
        sw->installEventFilter(this);
    } else if (reportsWindowState(window->objectName())) {
        // Its size and state keep the tool windows shown and in front.
        sw->installEventFilter(this);
    }
    return sw;
}

void MDI1::KillDOCK(QWidget* toolWindow)
{
    if (!toolWindow)
        return;
    QMdiSubWindow* sw = subWindowOf(toolWindow->objectName());
    if (!sw) {
        sw = addChild(toolWindow, true);
    }
    sw->hide();
}

// ---------------------------------------------------------------- the load

void MDI1::load(const std::function<void(const QString&)>& progress)
{
    auto stage = [&](int textId) {
        if (progress)
            progress(resText(textId));
    };

    // The dialogs the windows open through their hooks.
    installWaypointDialogs(*this);
    // Stores and documents.
    resetDocumentsForStartup();
    readSettings(progress);
    // The place database of the chosen kind; without it the load goes on.
    try {
        loadPlaceDatabase();
    } catch (...) {
        userInteraction().messageBox(resText(kInvalidDefaults),
                                     MsgBox::OkOnly, QApplication::applicationName());
    }

    // The child windows, loaded hidden and docked.
    stage(kStageLittleMap);
    auto* small = new litmap;
    small->overview()->setStatusText = [this](const QString& text) { statusPanel(1)->setText(text); };
    commands.install(Command::RebuildSmallMap, [small] { small->overview()->aufbau(); });
    // The options renew the stored world picture after a change of colours.
    commands.install(Command::RenewSmallMapWorld, [small] { small->overview()->renewWorld(litmap::worldPicturePath()); });
    QMdiSubWindow* smallSw = addChild(small, true);
    smallSw->resize(twipsToPixels(3600), std::max(80, twipsToPixels(settings_.litmapHeight)));
    // The small map stays in front of the other child windows: a window
    // brought forward by its activation goes behind it again.
    connect(
        mdi_, &QMdiArea::subWindowActivated, smallSw,
        [smallSw](QMdiSubWindow* w) {
            if (w && w != smallSw && smallSw->isVisible())
                smallSw->raise();
        },
        Qt::QueuedConnection);
    KillDOCK(small);
    stage(kStageCalcForm);
    auto* calc = new frmberech;
    QMdiSubWindow* calcSw = addChild(calc, true);
    calcSw->adjustSize();
    installCalcWindow(*this, *calc);
    installOptionsDialog(*this);
    KillDOCK(calc);
    stage(kStageChart);
    auto* map = new main;
    QMdiSubWindow* mapSw = addChild(map, false);
    dockMapWindow(*this, *map);
    // Its close box closes the trip; the map itself stays (see eventFilter).
    mapSw->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    mapSw->installEventFilter(this);
    mapSw->hide();
    startingUp = 0;

    stage(kStageText);
    applyLanguage();
    for (const char* n : {"mnuFenst1", "mnufenst2", "mnufenst3", "mnuFenst4"})
        action(QString::fromUtf8(n))->setVisible(false);
    applyLanguage();

    stage(kStageDatabase);
    auto* db = new frmDB;
    installDatabaseWindow(*this, *db);
    fitDatabaseSubWindow(*addChild(db, true), true);
    KillDOCK(db);

    stage(kStageInit);
    calcTrackValid = 0;
    action(QStringLiteral("mnuViewWay"))->setEnabled(false);
    action(QStringLiteral("mnuViewWaypCircle"))->setEnabled(false);
    if (QAction* zoom = toolbarButton(37))
        zoom->setChecked(false);
    setToolbarImages();

    // Small map size, the map maximised.
    appliedLitmapHeightPx_ = subWindowOf(QStringLiteral("litmap"))->height();
    mapSw->showMaximized();
    setWindowTitle(frameCaption());
    // The program's picture on its windows' title bars (and not the
    // toolkit's own), taken from the start-up picture.
    if (QApplication::windowIcon().isNull()) {
        QIcon icon;
        for (int side : {16, 24, 32, 48})
            icon.addPixmap(splashPicture(QSize(side, side)));
        QApplication::setWindowIcon(icon);
    }

    if (action(QStringLiteral("mnuViewInfo"))->isChecked()) {
        action(QStringLiteral("mnuViewInfo"))->setChecked(false);
        toggleInfoWindow();
    }

    stage(kStageIcons);
    // The main window is on the screen before anything is asked: the
    // recovery of backups and a trip of the command line may ask questions.
    show();
    refreshFileMenu();

    stage(kStageActivate);
    // The calculation's defaults of a first run come before any trip: a
    // trip recovered or named on the command line brings its own figures,
    // as its file holds them.
    if (firstStart)
        applyFirstStartCalcValues();
    // Backups of a run that did not end normally are offered by the trip
    // document when no other instance runs.
    if (!options_.otherInstanceRunning)
        recoverBackups(0);
    openCommandLine();
    // The arrangement needs the shown frame: until then every child counts
    // as hidden and the map would be maximised over what was opened.
    for (const char* n : {"frmTrpM", "frmFpM", "frmFuelC"}) {
        if (QMdiSubWindow* sw = subWindowOf(QString::fromLatin1(n)); sw && !sw->isHidden())
            arrangePending_ = true;
    }

    // The calculation window at its stored place.
    calcSw->move(twipsToPixels(settings_.calcWindowLeft), twipsToPixels(settings_.calcWindowTop));
    appliedCalcPosPx_ = calcSw->pos();

    if (firstStart) {
        // The map's scale follows its drawing surface, which has its final
        // size only once the frame is shown: the view is set then.
        firstRunViewPending_ = tripHeader.count < 0;  // no trip from the command line
        applyFirstStartValues(std::max(1, map->width()));
        if (!action(QStringLiteral("mnuViewInfo"))->isChecked())
            toggleInfoWindow();
        if (!action(QStringLiteral("mnuViewLitmap"))->isChecked())
            toggleSmallMap();
        // New waypoints are not named after the nearest geographic name.
        if (QFile::exists(defTxtPath()))
            setDefTxt(DefTxtEntry::NameAfterGeoName, QString());
    }
    // The program starts in its documents, not in a tool window it showed.
    activateDocumentOverToolWindow();
    loaded_ = true;
    tmResize->start();
    tmBackupSavings->start();
}

void MDI1::readSettings(const std::function<void(const QString&)>&)
{
    const QString folder = programFolder();
    ConfigSettings config = defaultConfigSettings();
    FuelOptions generator, boiler;
    defaultFuelOptions(generator, boiler);
    const SettingsLoadReport report = loadSettingsFiles(folder, config, generator, boiler);
    // A first run: no settings file, or the delivered one was just put in place.
    firstStart = (report.configFound && !programFolderFirstRun()) ? 0 : -1;
    if (!report.problems.isEmpty()) {
        // Reported once; what could not be read keeps its default.
        userInteraction().messageBox(resText(kInvalidDefaults),
                                     MsgBox::OkOnly, QApplication::applicationName());
    }
    generatorOptions = generator;
    boilerOptions = boiler;
    takeSharedSettings(config);
    applyFrameSettings(config);
    settings_ = config;

    shipCheckSwitch = QFile::exists(defTxtPath()) ? getDefTxt(DefTxtEntry::CheckShipType) : QString();
    action(QStringLiteral("mnuViewRiver"))->setChecked(true);
    resetDocumentsForStartup();
}

void MDI1::setViewSwitches1(const std::array<bool, 9>& ticks)
{
    for (int i = 0; i < 9; ++i)
        action(QString::fromUtf8(kViewSwitches1[i]))->setChecked(ticks[size_t(i)]);
}

void MDI1::applyFrameSettings(const ConfigSettings& s)
{
    for (int i = 0; i < recentFileCount; ++i) {
        recentTrips.paths[size_t(i)] = s.recentTrips[size_t(i)].trimmed();
        recentTimetables.paths[size_t(i)] = s.recentTimetables[size_t(i)].trimmed();
    }
    for (int i = 0; i < 9; ++i)
        action(QString::fromUtf8(kViewSwitches1[i]))->setChecked(s.viewSwitches1[size_t(i)]);
    for (int i = 0; i < 14; ++i)
        action(QString::fromUtf8(kViewSwitches2[i]))->setChecked(s.viewSwitches2[size_t(i)]);
    // The waypoint names' tick stands as the map draws them from the start,
    // not only once the View menu was opened.
    action(QStringLiteral("mnuViewWaypCaption"))->setChecked(mapView.showWpNames != 0);
    tags.largeToolbarImages = s.toolbarIconSize.trimmed().startsWith(QLatin1Char('G'), Qt::CaseInsensitive);
}

ConfigSettings MDI1::currentSettings() const
{
    ConfigSettings s = settings_;
    putSharedSettings(s);
    for (int i = 0; i < recentFileCount; ++i) {
        s.recentTrips[size_t(i)] = recentTrips.paths[size_t(i)].trimmed();
        s.recentTimetables[size_t(i)] = recentTimetables.paths[size_t(i)].trimmed();
    }
    for (int i = 0; i < 9; ++i)
        s.viewSwitches1[size_t(i)] = action(QString::fromUtf8(kViewSwitches1[i]))->isChecked();
    for (int i = 0; i < 14; ++i)
        s.viewSwitches2[size_t(i)] = action(QString::fromUtf8(kViewSwitches2[i]))->isChecked();
    // The stored letter stays as read unless the size was changed.
    const QString stored = settings_.toolbarIconSize.trimmed();
    if (stored.startsWith(QLatin1Char('G'), Qt::CaseInsensitive) != tags.largeToolbarImages)
        s.toolbarIconSize = tags.largeToolbarImages ? QStringLiteral("G") : QStringLiteral(" ");
    else
        s.toolbarIconSize = stored.isEmpty() ? QStringLiteral(" ") : stored.left(1);
    // Window places: the stored twips stay unless the window was moved.
    if (QMdiSubWindow* sw = subWindowOf(QStringLiteral("litmap")); sw && appliedLitmapHeightPx_ >= 0
        && sw->height() != appliedLitmapHeightPx_)
        s.litmapHeight = pixelsToTwips(sw->height());
    if (QMdiSubWindow* sw = subWindowOf(QStringLiteral("frmberech")); sw && appliedCalcPosPx_.x() >= 0
        && sw->pos() != appliedCalcPosPx_) {
        s.calcWindowTop = pixelsToTwips(sw->y());
        s.calcWindowLeft = pixelsToTwips(sw->x());
    }
    return s;
}

void MDI1::saveSettings(bool atExit, bool asStandard)
{
    const QString folder = programFolder();
    const QString path = QDir(folder).filePath(QString::fromLatin1(asStandard ? standardFileName : configFileName));
    refreshFileMenu();
    const ConfigSettings s = currentSettings();
    if (runStep(3610, path, [&] { writeFileSafely(path, encodeConfig(s)); }) == StepOutcome::Abandoned)
        return;
    // Numbered text settings 1 (the calculation window's layout) and 2 (the
    // ship-type check switch).
    if (QFile::exists(defTxtPath())) {
        if (auto* calc = qobject_cast<frmberech*>(childWindow(QStringLiteral("frmberech"))))
            setDefTxt(DefTxtEntry::CalcLayout, calc->firstLayout() ? QStringLiteral("0") : QStringLiteral("1"));
        if (!shipCheckSwitch.trimmed().isEmpty())
            setDefTxt(DefTxtEntry::CheckShipType, shipCheckSwitch.trimmed());
    }
    if (!atExit)
        return;
    const QString fuelPath = QDir(folder).filePath(QString::fromLatin1(fuelFileName));
    if (runStep(3610, fuelPath, [&] { writeFileSafely(fuelPath, encodeFuelFile(generatorOptions, boilerOptions)); })
        == StepOutcome::Abandoned)
        return;
    runCommand(Command::SaveHiddenPlaces);
}

void MDI1::openCommandLine()
{
    QString path;
    switch (classifyCommandLine(options_.commandLine, &path)) {
    case CommandLineKind::Timetable:
        timetableHeader.openMode = -200;
        timetableHeader.filePath = path;
        if (openTimetableCommand)
            openTimetableCommand();
        timetableHeader.openMode = 0;
        break;
    case CommandLineKind::Trip:
        tripOpenMode = TripOpenMode::GivenPath;
        tripHeader.filePath = path;
        if (openTripCommand)
            openTripCommand();
        tripOpenMode = TripOpenMode::Dialog;
        break;
    case CommandLineKind::None:
        break;
    }
}

// ---------------------------------------------------------------- exit

void MDI1::deleteBackups()
{
    deleteBackupCopies();
    // The timetable's undo snapshots end with the run, as they do when its
    // window closes.
    runCommand(Command::ClearTimetableUndo);
}

void MDI1::finishInsertMode()
{
    mapInsertMode = false;
    action(QStringLiteral("pknewFinish"))->setVisible(false);
    action(QStringLiteral("lin57"))->setVisible(false);
    if (QAction* b = toolbarButton(53))
        b->setChecked(false);
}

bool MDI1::insertTripManagerLoaded() const { return isFormLoaded(QStringLiteral("insertTripManager")); }

int MDI1::askSaveChanges(int kind, bool clearSelection)
{
    crv::askSaveChanges(kind, clearSelection);
    return messageRequest.result;
}

bool MDI1::exitProgram()
{
    if (ended_)
        return true;
    if (runExitProgram(*this) == ExitDecision::Cancelled)
        return false;
    ended_ = true;
    if (endProgram)
        endProgram();
    return true;
}

void MDI1::activateDocumentOverToolWindow()
{
    if (QMdiSubWindow* a = mdi_->currentSubWindow(); !a || !a->widget() || isToolWindowName(a->widget()->objectName()))
        if (QMdiSubWindow* d = subWindowOf(activeDocumentName()); d && d->isVisible())
            mdi_->setActiveSubWindow(d);
}

void MDI1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The window area makes the child shown last (a tool window of the
    // start-up) its current one when the frame first becomes active: the
    // program starts in its documents, so the map's commands and keys are on
    // from the first click.
    if (event->type() == QEvent::ActivationChange && loaded_ && !firstActivationSeen_ && isActiveWindow()) {
        firstActivationSeen_ = true;
        QTimer::singleShot(0, this, [this] {
            activateDocumentOverToolWindow();
            tlbC();
        });
    }
}

void MDI1::closeEvent(QCloseEvent* event)
{
    if (ended_) {
        event->accept();
        return;
    }
    if (isMinimized())
        showMaximized();
    raise();
    if (exitProgram())
        event->accept();
    else
        event->ignore();
}

void MDI1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (tmResize)
        tmResize->start();
}

}  // namespace crv
