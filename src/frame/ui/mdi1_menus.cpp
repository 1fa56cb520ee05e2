// The frame's menus, toolbar and status bar: built from the menu tree, and
// captioned in the chosen language by applyLanguage, which also keeps the
// menu pictures under the current captions.
#include "frame/ui/MDI1.h"
#include "frame/ui/edit_insert_commands.h"
#include "frame/ui/frame_progress.h"
#include "frame/ui/trip_manager_windows.h"
#include "frame/ui/status_text_panel.h"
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
#include "frame/ui/menu_choice.h"
#include "frame/ui/menu_style.h"
#include "trip/file_command_helpers.h"

#include <QAction>
#include <QActionGroup>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>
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

QIcon pictureIcon(int picture)
{
    return QIcon(QStringLiteral(":/icons/16/%1.png").arg(picture));
}

}  // namespace

void MDI1::buildMenus()
{
    mapKindGroup_ = new QActionGroup(this);
    mapKindGroup_->setExclusive(true);
    // A chosen item whose command the menu dropped on its way out runs as
    // the menu would have run it, with the state the menu showed.
    menuChoice_ = new MenuChoiceGuard(
        [](QAction* item) {
            item->setEnabled(true);
            item->trigger();
        },
        this);
    for (const MenuItemDef& d : menuTree()) {
        const QString n = name(d);
        QAction* a = nullptr;
        if (d.flags & MenuFlag::TopMenu) {
            auto* m = new QMenu(this);
            m->setObjectName(n);
            menus_.insert(n, m);
            menuChoice_->watch(m);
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
                menuChoice_->watch(m);
                a = m->menuAction();
            } else {
                a = parent->addAction(QString());
                connect(a, &QAction::triggered, this, [this, n, a] {
                    menuChoice_->started(a);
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

void MDI1::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statbar"));
    bar->setSizeGripEnabled(false);
    const int widths[6] = {320, 70, 50, 110, 50, 110};
    for (int i = 0; i < 6; ++i) {
        QLabel* l = i == 0 ? new StatusTextPanel(bar) : new QLabel(bar);
        l->setObjectName(QStringLiteral("statbarPanel%1").arg(i + 1));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        // Panel 1 carries long status texts (a dragged waypoint's name,
        // place and the trip's length, the measured distance): it grows
        // with its text into the free area on the right, and where the
        // frame leaves it too little room it breaks the text over its
        // second line.
        if (i == 0)
            l->setMinimumWidth(widths[i]);
        else
            l->setFixedWidth(widths[i]);
        l->setContentsMargins(3, 0, 3, 0);
        // The panels show names from the user's files (a trip's title, a
        // waypoint's name): always as they are written, never as markup.
        l->setTextFormat(Qt::PlainText);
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
    // A map caption that names no file ("leer" with no trip, "Unbekannt" for
    // a new one) is a text of the language, and changes with it.
    if (map) {
        for (int id : {1352, 1375}) {
            const QString title = map->windowTitle();
            if (title == loadResString(id) || title == loadResString(id + 3000))
                map->setWindowTitle(resText(id));
        }
    }
    action(QStringLiteral("mnuFenstK"))->setText(mapWindowItemCaption(map ? map->windowTitle() : QString()));
    const QString mapCaption = map ? map->windowTitle() : QString();
    // The trip managers' own captions name the window ("Trip-Manager: ",
    // "Einfügen aus: "); their items in the Window menu name the trip.
    struct Item { const char* item; const char* window; QString caption; QString windowCaption; };
    const QString timetableCaption = resText(1342) + getFileName(timetableHeader.filePath);
    const QString fuelCaption = resText(3300) + QStringLiteral(": ") + getFileName(timetableHeader.filePath);
    const Item items[] = {
        {"mnuFenst1", "frmTrpM", tripWindowItemCaption(mapCaption), tripManagerCaption()},
        {"mnufenst2", "insertTripManager", getFileName(insertTripHeader.filePath) + resText(1340),
         resText(1341) + getFileName(insertTripHeader.filePath)},
        {"mnufenst3", "frmFpM", timetableCaption, timetableCaption},
        {"mnuFenst4", "frmFuelC", fuelCaption, fuelCaption},
    };
    for (const Item& it : items) {
        const QString w = QString::fromLatin1(it.window);
        if (!isFormLoaded(w))
            continue;
        if (QWidget* win = childWindow(w))
            win->setWindowTitle(it.windowCaption);
        action(QString::fromUtf8(it.item))->setText(it.caption);
    }
}

void MDI1::applyLanguage()
{
    useQtLanguage();
    // The title-bar menus Qt gave the windows open now keep the texts of
    // their making unless told.
    std::vector<QAction*> titleBarItems;
    for (QMdiSubWindow* sw : mdi_->subWindowList())
        if (QMenu* m = sw->systemMenu())
            for (QAction* a : m->actions())
                titleBarItems.push_back(a);
    retranslateQtTexts(titleBarItems, "QMdiSubWindow",
                       {"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "Stay on &Top", "&Close"});
    // The pictures leave their old captions first.
    if (menusHooked_)
        registerMenuIcons(false);
    setWindowTitle(frameCaption());
    applyMenuTexts();
    applyWindowList();

    applyToolbarTooltips();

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
