// The frame's menus, toolbar and status bar: built from the menu tree, and
// captioned in the chosen language by applyLanguage, which also keeps the
// menu pictures under the current captions.
#include "frame/ui/MDI1.h"
#include "frame/ui/edit_insert_commands.h"
#include "frame/ui/frame_progress.h"
#include "frame/ui/trip_manager_windows.h"
#include "tripmanager/ui/frmTrpM.h"
#include "map/ui/map_window.h"

#include "core/qt_language.h"
#include "core/menu_icons.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/twips.h"
#include "frame/menu_tree.h"
#include "frame/not_yet_available.h"
#include "core/interaction.h"
#include "frame/startup_rules.h"
#include "frame/ui/menu_style.h"

#include <QAction>
#include <QActionGroup>
#include <algorithm>
#include <array>
#include <utility>
#include <QLoggingCategory>
#include <QSet>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

namespace crv {

Q_LOGGING_CATEGORY(lcNotYetAvailable, "crv.notyetavailable")

namespace {

// Room for panel 1's text left of the progress bar.
constexpr int progressTextTwips = 2000;

QString name(const MenuItemDef& d) { return QString::fromUtf8(d.name); }

QIcon pictureIcon(int picture, bool large = false)
{
    return QIcon(QStringLiteral(":/icons/%1/%2.png").arg(large ? 22 : 16).arg(picture));
}

// Toolbar buttons: number, picture, the menu item whose command it runs
// (empty: a mode button of its own), whether it is a pressed/unpressed mode.
struct ToolbarDef {
    int button;
    int picture;
    const char* item;
    int tipId;
    bool mode;
};
constexpr ToolbarDef kToolbar[] = {
    {1, 181, "mnufileNew", 0, false},
    {2, 130, "mnuFileTrpOpen", 1261, false},
    {3, 132, "mnuFileTrpsave", 1262, false},
    {4, 134, "mnuFileTrpsaveas", 1263, false},
    {8, 136, "mnuFilePrint", 1264, false},
    {9, 900, "mnuKartSL", 1265, false},
    {0, 0, nullptr, 0, false},
    {26, 150, "mnuBearbRück", 0, false},
    {27, 152, "mnuBearbWieder", 0, false},
    {0, 0, nullptr, 0, false},
    {18, 140, "mnuBearbDel", 1270, false},
    {19, 142, "mnuBearbCut", 1271, false},
    {20, 144, "mnuBearbCopy", 1272, false},
    {21, 146, "mnuBearbEinf", 1273, false},
    {23, 148, "", 1274, false},
    {0, 0, nullptr, 0, false},
    {13, 901, "", 1268, true},
    {14, 902, "", 1269, true},
    {0, 0, nullptr, 0, false},
    {50, 156, "", 1282, false},
    {46, 156, "mnuBearbWPeV", 1280, false},
    {47, 156, "mnuBearbWPeN", 1281, false},
    {51, 158, "mnuBearbWPeSlVo", 1283, false},
    {52, 160, "mnuBearbWPeM", 1284, false},
    {53, 162, "", 1285, true},
    {0, 0, nullptr, 0, false},
    {37, 138, "", 1266, true},
    {42, 903, "pkaktWPZent", 1267, false},
    {0, 0, nullptr, 0, false},
    {30, 154, "mnuBerechStart", 1277, false},
    {31, 177, "mnuViewTm", 1278, false},
    {32, 176, "mnuViewFP", 1279, false},
};

}  // namespace

void MDI1::buildMenus()
{
    mapKindGroup_ = new QActionGroup(this);
    mapKindGroup_->setExclusive(true);
    for (const MenuItemDef& d : menuTree()) {
        const QString n = name(d);
        QAction* a = nullptr;
        if (d.flags & MenuFlag::TopMenu) {
            auto* m = new QMenu(this);
            m->setObjectName(n);
            menus_.insert(n, m);
            if (!n.startsWith(QLatin1String("pk")))
                menuBar()->addMenu(m);
            a = m->menuAction();
        } else {
            QMenu* parent = menus_.value(QString::fromUtf8(d.parent));
            Q_ASSERT(parent);
            if (d.flags & MenuFlag::Separator) {
                a = parent->addSeparator();
            } else if (d.flags & MenuFlag::Submenu) {
                auto* m = parent->addMenu(QString());
                m->setObjectName(n);
                menus_.insert(n, m);
                a = m->menuAction();
            } else {
                a = parent->addAction(QString());
                connect(a, &QAction::triggered, this, [this, n, a] {
                    // The menu has already toggled a checkable item's tick;
                    // another item's command that toggles a window does it itself.
                    tickedByMenu_ = a->isCheckable();
                    runMenuItem(n);
                    tickedByMenu_ = false;
                });
            }
        }
        a->setObjectName(n);
        if (d.kind == CaptionKind::Fixed || d.kind == CaptionKind::Built)
            a->setText(QString::fromUtf8(d.text));
        if (d.key)
            a->setShortcut(QKeySequence(QString::fromLatin1(d.key)));
        if (d.flags & MenuFlag::Checkable)
            a->setCheckable(true);
        a->setChecked(d.flags & MenuFlag::Ticked);
        a->setEnabled(!(d.flags & MenuFlag::Disabled));
        a->setVisible(!(d.flags & MenuFlag::Hidden));
        actions_.insert(n, a);
    }
    for (const char* n : {"mKF", "mnuKartRelief", "mnuKartEarth", "mnuKartEarthSlow"})
        mapKindGroup_->addAction(action(QString::fromLatin1(n)));
    // The shortcuts of the popup items work through the map's keys, not here.
    for (const QString& popup : {QStringLiteral("pk"), QStringLiteral("pk1")})
        for (QAction* a : menus_.value(popup)->findChildren<QAction*>())
            a->setShortcutContext(Qt::WidgetShortcut);

    // The menus' own look; the style lives as long as the frame, after
    // the menus (children are destroyed in the order they were made).
    auto* look = new MenuStyle;
    look->setParent(this);
    menuBar()->setStyle(look);
    for (QMenu* m : std::as_const(menus_))
        m->setStyle(look);

    connect(menu(QStringLiteral("mnuView")), &QMenu::aboutToShow, this, &MDI1::prepareViewMenu);
    connect(menu(QStringLiteral("mnuExtra")), &QMenu::aboutToShow, this, &MDI1::prepareExtrasMenu);
    connect(menu(QStringLiteral("mnuFile")), &QMenu::aboutToShow, this, &MDI1::refreshFileMenu);
    connect(menu(QStringLiteral("mnuKart")), &QMenu::aboutToShow, this, &MDI1::prepareMapMenu);
    connect(menu(QStringLiteral("mnuBearb")), &QMenu::aboutToShow, this, [this] { runCommand(Command::PrepareEditMenu); });
    connect(menu(QStringLiteral("mnuBerech")), &QMenu::aboutToShow, this, [this] { runCommand(Command::PrepareCalcMenu); });
    connect(menu(QStringLiteral("pKbearbSel")), &QMenu::aboutToShow, this, [this] { runMenuItem(QStringLiteral("pKbearbSel")); });
}

void MDI1::buildToolbar()
{
    tlbM = addToolBar(QStringLiteral("tlbM"));
    tlbM->setObjectName(QStringLiteral("tlbM"));
    tlbM->setMovable(false);
    for (const ToolbarDef& t : kToolbar) {
        if (!t.item) {
            tlbM->addSeparator();
            continue;
        }
        QAction* b = tlbM->addAction(pictureIcon(t.picture), QString());
        b->setObjectName(QStringLiteral("tlbM%1").arg(t.button));
        b->setCheckable(t.mode);
        toolButtons_.insert(t.button, b);
        const QString twin = QString::fromUtf8(t.item);
        if (QAction* m = action(twin)) {
            b->setEnabled(m->isEnabled());
            connect(m, &QAction::changed, b, [b, m] { b->setEnabled(m->isEnabled()); });
            connect(b, &QAction::triggered, m, [m] {
                if (m->isEnabled())
                    m->trigger();
            });
        } else {
            const int number = t.button;
            connect(b, &QAction::triggered, this, [this, number](bool pressed) { runToolbarButton(number, pressed); });
        }
    }
    // The pointer over the toolbar stops the map's key repeat.
    tlbM->setMouseTracking(true);
    tlbM->installEventFilter(this);
    for (QWidget* w : tlbM->findChildren<QWidget*>()) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // The insert mode ends through the popup's finish item as well.
    connect(toolButtons_.value(53), &QAction::toggled, this, [this](bool on) {
        action(QStringLiteral("pknewFinish"))->setVisible(on);
        action(QStringLiteral("lin57"))->setVisible(on);
    });
}

void MDI1::setToolbarImages()
{
    const bool large = tags.largeToolbarImages;
    tlbM->setIconSize(large ? QSize(22, 22) : QSize(16, 16));
    for (const ToolbarDef& t : kToolbar)
        if (t.item)
            toolButtons_.value(t.button)->setIcon(pictureIcon(t.picture, large));
}

void MDI1::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statbar"));
    bar->setSizeGripEnabled(false);
    const int widths[6] = {320, 70, 50, 110, 50, 110};
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(bar);
        l->setObjectName(QStringLiteral("statbarPanel%1").arg(i + 1));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setFixedWidth(widths[i]);
        l->setContentsMargins(3, 0, 3, 0);
        bar->addWidget(l);
        l->installEventFilter(this);
        l->setMouseTracking(true);
        panels_.append(l);
    }
    statusFreeArea_ = new QWidget(bar);
    statusFreeArea_->setObjectName(QStringLiteral("statbarFree"));
    bar->addWidget(statusFreeArea_, 1);
    statusFreeArea_->installEventFilter(this);
    statusFreeArea_->setMouseTracking(true);
    bar->installEventFilter(this);
    bar->setMouseTracking(true);

    // The bar waits hidden until its first showing places it in panel 1.
    progressBar_ = new QProgressBar(bar);
    progressBar_->setObjectName(QStringLiteral("ProBar"));
    progressBar_->setRange(0, 100);
    progressBar_->setTextVisible(false);
    progressBar_->hide();
    installFrameProgress(*this);
}

// The bar covers panel 1 from 2000 twips right of its left edge to its right
// edge, over its full height, so the panel's text stays readable. It takes
// the panel's size at each showing; a panel narrower than 2000 twips leaves
// it no width.
void MDI1::showProgressBar(bool on)
{
    if (!progressBar_)
        return;
    if (!on) {
        progressBar_->hide();
        return;
    }
    if (QLabel* panel = statusPanel(1)) {
        const QRect r = panel->geometry();
        const int left = pixelsToTwips(r.left());
        const int top = pixelsToTwips(r.top());
        const int width = pixelsToTwips(r.left() + r.width()) - left;
        const int height = pixelsToTwips(r.top() + r.height()) - top;
        const int x = twipsToPixels(left + progressTextTwips);
        progressBar_->setGeometry(x, twipsToPixels(top), twipsToPixels(std::max(0, width - progressTextTwips)),
                                  twipsToPixels(height));
    }
    progressBar_->setValue(0);
    progressBar_->show();
    progressBar_->raise();
    progressBar_->repaint();
}

// The bar's users run without letting events in: a new whole percentage is
// painted at once.
void MDI1::setProgressValue(int percent)
{
    if (!progressBar_)
        return;
    percent = std::clamp(percent, 0, 100);
    if (percent == progressBar_->value())
        return;
    progressBar_->setValue(percent);
    if (progressBar_->isVisible())
        progressBar_->repaint();
}

// ---------------------------------------------------------------- captions

// The picture table is keyed by the items' captions. Before the captions
// change every entry is parked under a key of its item's own; afterwards it
// moves to the new caption, so each item keeps exactly one entry.
void MDI1::registerMenuIcons(bool add)
{
    for (const MenuPictureDef& p : menuPictures()) {
        QAction* a = action(QString::fromUtf8(p.name));
        if (!a)
            continue;
        const QString parked = QStringLiteral("\x01") + QString::fromUtf8(p.name);
        if (!add) {
            if (menuIcon(a->text()))
                renameMenuIcon(a->text(), parked, p.picture, p.mask);
            continue;
        }
        if (menuIcon(parked))
            renameMenuIcon(parked, a->text(), p.picture, p.mask);
        else if (!menuIcon(a->text()))
            addMenuIcon(a->text(), p.picture, p.mask);
        // The ring of the map kinds is drawn by the menu itself.
        if (p.picture != 124)
            a->setIcon(pictureIcon(p.picture));
    }
}

void MDI1::applyMenuTexts()
{
    for (const MenuItemDef& d : menuTree()) {
        switch (d.kind) {
        case CaptionKind::String:
        case CaptionKind::Joined:
        case CaptionKind::Suffix:
        case CaptionKind::CopyOf: {
            const QString text = menuCaption(d);
            if (d.flags & MenuFlag::TopMenu)
                menus_.value(name(d))->setTitle(text);
            else
                action(name(d))->setText(text);
            break;
        }
        default:
            break;
        }
    }
    // The database item of the towns follows the database kind.
    action(QStringLiteral("mnuViewTownAirAll"))->setText(resText(portDatabaseMode ? 1143 : 1142));
}

void MDI1::applyWindowList()
{
    QWidget* map = childWindow(QStringLiteral("main"));
    action(QStringLiteral("mnuFenstK"))->setText(mapWindowItemCaption(map ? map->windowTitle() : QString()));
    const QString mapName = getFileName(map ? map->windowTitle() : QString());
    struct Item { const char* item; const char* window; QString caption; };
    const Item items[] = {
        {"mnuFenst1", "frmTrpM", resText(1344) + mapName},
        {"mnufenst2", "insertTripManager", getFileName(insertTripHeader.filePath) + resText(1340)},
        {"mnufenst3", "frmFpM", resText(1342) + getFileName(timetableHeader.filePath)},
        {"mnuFenst4", "frmFuelC", resText(3300) + QStringLiteral(": ") + getFileName(timetableHeader.filePath)},
    };
    for (const Item& it : items) {
        const QString w = QString::fromLatin1(it.window);
        if (!isFormLoaded(w))
            continue;
        if (QWidget* win = childWindow(w))
            win->setWindowTitle(it.caption);
        action(QString::fromUtf8(it.item))->setText(it.caption);
    }
}

void MDI1::applyLanguage()
{
    useQtLanguage();
    // The pictures leave their old captions first.
    if (menusHooked_)
        registerMenuIcons(false);
    setWindowTitle(resText(1000));
    applyMenuTexts();
    applyWindowList();

    for (const ToolbarDef& t : kToolbar)
        if (t.item && t.tipId)
            toolButtons_.value(t.button)->setToolTip(resText(t.tipId));

    statusPanel(2)->setToolTip(resText(1290));
    statusPanel(3)->setToolTip(resText(1291));
    statusPanel(3)->setText(resText(1294));
    statusPanel(4)->setToolTip(resText(1291));
    statusPanel(5)->setToolTip(resText(1292));
    statusPanel(5)->setText(resText(1295));
    statusPanel(6)->setToolTip(resText(1292));

    registerMenuIcons(true);
    // Any other item whose caption is a registered one shows the same picture.
    QSet<QString> registered;
    for (const MenuPictureDef& p : menuPictures())
        registered.insert(QString::fromUtf8(p.name));
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        if (registered.contains(it.key()) || it.value()->isSeparator() || it.value()->menu())
            continue;
        const auto pair = menuIcon(it.value()->text());
        it.value()->setIcon(pair && pair->first != 124 ? pictureIcon(pair->first) : QIcon());
    }
    menusHooked_ = true;
    emit languageApplied();
}

void MDI1::runMenuItem(const QString& item)
{
    // While a trip manager is active the edit items work on its trip.
    if (const std::optional<int> code = tripManagerEditCode(item)) {
        if (frmTrpM* tm = activeTripManager(*this)) {
            int c = *code;
            tm->tmMdi(c);
            return;
        }
    }
    if (auto h = handlers_.find(item); h != handlers_.end() && *h) {
        (*h)();
        return;
    }
    reportNotAvailable(item);
}

void MDI1::setMenuHandler(const QString& item, std::function<void()> handler)
{
    if (!findMenuItem(item))
        qFatal("A handler for the menu item %s, which the menu tree does not have", qPrintable(item));
    if (handler)
        handlers_.insert(item, std::move(handler));
    else
        handlers_.remove(item);
}

QString MDI1::toolbarButtonItem(int button)
{
    for (const ToolbarDef& t : kToolbar)
        if (t.item && t.button == button)
            return QString::fromUtf8(t.item);
    return {};
}

std::optional<Command> MDI1::toolbarButtonCommand(int button)
{
    switch (button) {
    case 13: return Command::SelectionModePositive;
    case 14: return Command::SelectionModeNegative;
    case 23: return Command::ReverseClipboard;
    default: return std::nullopt;
    }
}

void MDI1::runToolbarButton(int button, bool pressed)
{
    if (const std::optional<Command> c = toolbarButtonCommand(button)) {
        runCommand(*c);
        return;
    }
    // A check button whose command is refused gets its former state back,
    // so that no mode stays on that nothing carries out.
    const auto refuse = [this, button, pressed] {
        if (QAction* b = toolbarButton(button))
            b->setChecked(!pressed);
    };
    const QString active = activeDocumentName();
    switch (button) {
    case 37:
        // The zoom tool's state is the button's; releasing it removes the
        // map's rectangle. It works on the map only.
        if (pressed && active != QLatin1String("main")) {
            refuse();
            break;
        }
        if (main* map = mapWindow())
            map->showZoomToolImage(pressed);
        break;
    case 50:
        // Before the current waypoint while button 46 is down, else after it.
        if (QAction* b = toolbarButton(46); b && b->isChecked())
            insertWaypointBefore(*this);
        else
            insertWaypointAfter(*this);
        break;
    case 53:
        // Inserting on the map needs a trip and a window that is not one of
        // the tables.
        if (pressed && (tripHeader.count < 0 || active == QLatin1String("frmTrpM") ||
                        active == QLatin1String("insertTripManager") || active == QLatin1String("frmFpM") ||
                        active == QLatin1String("frmFuelC"))) {
            refuse();
            break;
        }
        if (pressed)
            startMapInsertMode(*this);
        else
            finishInsertMode();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- not available yet

void MDI1::reportNotAvailable(Command c)
{
    if (const int id = commandCaptionId(c)) {
        showNotAvailable(resText(id));
        return;
    }
    // A step the user did not ask for by name: the log tells the developer,
    // once per command and run.
    static std::array<bool, commandCount> logged{};
    if (!std::exchange(logged[std::size_t(c)], true))
        qCInfo(lcNotYetAvailable, "%s", commandName(c));
}

void MDI1::reportNotAvailable(const QString& menuItem)
{
    if (!isNotYetAvailable(menuItem) && !hasMenuHandler(menuItem))
        qCWarning(lcNotYetAvailable, "menu item %s has no command", qPrintable(menuItem));
    const MenuItemDef* def = findMenuItem(menuItem);
    showNotAvailable(def ? menuCaption(*def) : menuItem);
}

void MDI1::showNotAvailable(const QString& caption)
{
    QString what = caption;
    what.remove(QLatin1Char('&'));
    if (what.endsWith(QLatin1String("...")))
        what.chop(3);
    userInteraction().messageBox(notYetAvailableText(what.trimmed()), MsgBox::OkOnly | MsgBox::Information,
                                 resText(1000));
}

}  // namespace crv
