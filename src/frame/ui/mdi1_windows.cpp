// The frame's window handling: the tool windows shown and hidden from the
// View menu, the trip manager, the standard arrangement, cascade and tiling,
// bringing a window to the front and the small map's place.
#include "frame/ui/MDI1.h"
#include "frame/ui/trip_manager_windows.h"
#include "tripmanager/ui/frmTrpM.h"

#include "core/file_command_state.h"
#include "core/menu_icons.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_folder.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/ui/window_helpers.h"
#include "core/window_state.h"
#include "frame/frame_task.h"
#include "frame/startup_rules.h"
#include "frame/tile_places.h"
#include "frame/ui/child_windows.h"
#include "frame/ui/database_commands.h"
#include "frame/ui/document_titles.h"
#include "frame/ui/frmAbout.h"
#include "frame/ui/restore_beneath.h"
#include "trip/file_menu.h"
#include "trip/recent_files.h"
#include "trip/trip_open.h"
#include "trip/trip_properties.h"
#include "trip/trip_save.h"

#include <QAction>
#include <algorithm>
#include <cmath>
#include <optional>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QIcon>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QStatusBar>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace crv {

// ---------------------------------------------------------------- tool windows

void MDI1::toggleCalcWindow()
{
    QMdiSubWindow* sw = subWindowOf(QStringLiteral("frmberech"));
    QAction* a = action(QStringLiteral("mnuViewBerstat"));
    if (!sw)
        return;
    if (!tickedByMenu_)
        a->setChecked(!a->isChecked());
    if (a->isChecked())
        sw->show();
    else
        KillDOCK(sw->widget());
}

void MDI1::toggleDatabase()
{
    QMdiSubWindow* sw = subWindowOf(QStringLiteral("frmDB"));
    QAction* a = action(QStringLiteral("mnuViewDB"));
    if (!sw)
        return;
    // Reached from the menu the tick is already toggled; from elsewhere not.
    if (!tickedByMenu_)
        a->setChecked(!sw->isVisible());
    if (a->isChecked()) {
        sw->show();
        sw->raise();
        keepOffTitleButtons(sw);
    } else {
        KillDOCK(sw->widget());
        raise();
    }
}

void MDI1::toggleSmallMap()
{
    QMdiSubWindow* sw = subWindowOf(QStringLiteral("litmap"));
    QAction* a = action(QStringLiteral("mnuViewLitmap"));
    if (!sw)
        return;
    if (!tickedByMenu_)
        a->setChecked(!a->isChecked());
    if (a->isChecked()) {
        showToolWindowBeside(sw);
        placeSmallMap();
        keepDocumentsOffSmallMap();
    } else {
        KillDOCK(sw->widget());
        tmResize->start();
    }
    // The keys go to the map, unless a maximised document window is in
    // front: focused, the map behind it would come forward and take the
    // maximised window's place.
    if (QMdiSubWindow* m = subWindowOf(QStringLiteral("main")); m && !documentMaximised_)
        m->widget()->setFocus();
}

void MDI1::toggleInfoWindow()
{
    QAction* a = action(QStringLiteral("mnuViewInfo"));
    if (!tickedByMenu_)
        a->setChecked(!a->isChecked());
    QMdiSubWindow* sw = subWindowOf(QStringLiteral("frmInfo"));
    if (a->isChecked()) {
        if (!sw) {
            auto* info = new frmInfo;
            installInfoWindow(*this, *info);
            sw = addChild(info, true);
            sw->resize(sw->sizeHint().expandedTo(info->size() + (sw->size() - sw->contentsRect().size())));
            sw->adjustSize();
            // First at the right edge below the toolbar; then where it was
            // last closed, while the program runs.
            if (infoWindowPlace_) {
                sw->move(*infoWindowPlace_);
            } else {
                placeInfoAtRightEdge();
                // Placed again once the main window has its size (at start-up
                // it may not have it yet); the frame's later resizes move it
                // along while it stands there.
                QTimer::singleShot(0, this, [this] { placeInfoAtRightEdge(); });
            }
        }
        showToolWindowBeside(sw);
        sw->raise();
    } else if (sw) {
        // The info window starts afresh at every showing; it counts as
        // unloaded from here on.
        infoWindowPlace_ = sw->pos();
        infoAtRightEdge_.reset();
        unregisterProgramObject(WindowName::info);
        mdi_->removeSubWindow(sw);
        sw->widget()->deleteLater();
        sw->deleteLater();
    }
}

// A toolbar's height below the top: the title bar of a document window at
// the top stays free, with its buttons.
void MDI1::placeInfoAtRightEdge()
{
    QMdiSubWindow* sw = subWindowOf(QStringLiteral("frmInfo"));
    if (!sw) {
        infoAtRightEdge_.reset();
        return;
    }
    const int below = tlbM && tlbM->isVisible() ? tlbM->height() : 0;
    sw->move(std::max(0, mdi_->viewport()->width() - sw->width()), below);
    keepOffTitleButtons(sw);
    infoAtRightEdge_ = sw->geometry().topRight();
}

void MDI1::showTripManager()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QWidget* map = childWindow(QStringLiteral("main"));
    const QString caption = tripWindowItemCaption(map ? map->windowTitle() : QString());
    QAction* item = action(QStringLiteral("mnuFenst1"));
    if (menuIcon(item->text()) && item->text() != caption)
        renameMenuIcon(item->text(), caption, 177, 128);
    item->setText(caption);
    item->setVisible(true);
    // The window menu names the trip; the window itself is captioned by its
    // own load ("Trip-Manager: " and the file name).
    openTripManager(*this, TripGridRole::MainTrip);
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- windows

namespace {

// Every document window on the screen that is maximised set back to its
// normal state; a minimised one and the tool windows stay as they are.
void restoreMaximisedDocuments(QMdiArea& area)
{
    for (QMdiSubWindow* s : area.subWindowList())
        if (s->isVisible() && s->widget() && !MDI1::isToolWindowName(s->widget()->objectName()) && s->isMaximized())
            restoreBeneath(s);
}

}  // namespace

void MDI1::arrangeStandard()
{
    const QSize area = mdi_->viewport()->size();
    const int W = area.width();
    const int H = area.height();
    // A document window takes part while it is loaded: also during its
    // load, before it is first shown (a trip manager arranges the windows
    // then), and no longer once it has unloaded, though its sub-window may
    // still be on the screen.
    auto sw = [this](const char* n) -> QMdiSubWindow* {
        QMdiSubWindow* s = subWindowOf(QString::fromLatin1(n));
        return s && shownOrComing(*s) ? s : nullptr;
    };
    QMdiSubWindow* map = subWindowOf(QStringLiteral("main"));
    QMdiSubWindow* T = sw("frmTrpM");
    QMdiSubWindow* I = sw("insertTripManager");
    QMdiSubWindow* P = sw("frmFpM");
    QMdiSubWindow* F = sw("frmFuelC");
    auto restore = [](QMdiSubWindow* s) {
        restoreBeneath(s);
    };
    // The small map keeps its corner: a window reaching into it is cut
    // back, so that neither its title-bar buttons nor its contents go under
    // the small map (the map window only where its title bar would).
    auto place = [this](QMdiSubWindow* s, int x, int y, int w, int h) {
        if (s)
            s->setGeometry(clearOfSmallMap(*s, QRect(x, y, std::max(w, 1), std::max(h, 1))));
    };
    // The trip manager is made just wide enough for its first four columns
    // and its grid's scroll bar, which takes the 200 twips beside them (its
    // frame taken from its margins: during its load its window has not yet
    // laid out its contents).
    auto managerWidth = [W](QMdiSubWindow* m) {
        const QMargins frame = m->contentsMargins();
        const int g = frame.left() + frame.right() + m->widget()->sizeHint().width();
        return std::clamp(g, 200, std::max(200, W / 2));
    };
    auto managerCase = [&](QMdiSubWindow* m, int top, int height) {
        const int g = managerWidth(m);
        place(m, 0, top, g, height);
        const int wt = m->width();
        place(map, wt, top, W - wt, height);
    };
    // A maximised document window comes out of that state first, also one
    // the case below leaves in its place: maximised, it would stand over
    // the arranged windows.
    if (T || I || P || F)
        restoreMaximisedDocuments(*mdi_);
    if (T && P && F) {
        for (auto* s : {T, P, F, map}) restore(s);
        place(F, 0, 0, W, H / 4);
        place(P, 0, H / 4, W, H / 4);
        managerCase(T, H / 2, H / 2);
    } else if (I && P && F) {
        for (auto* s : {I, P, F, map}) restore(s);
        place(F, 0, 0, W, H / 4);
        place(P, 0, H / 4, W, H / 4);
        managerCase(I, H / 2, H / 2);
    } else if (P && F) {
        for (auto* s : {P, F, map}) restore(s);
        if (tripHeader.count > 0) {
            place(F, 0, 0, W, int(0.333 * H));
            place(P, 0, int(0.333 * H), W, int(0.333 * H));
            place(map, 0, int(0.666 * H), W, int(0.333 * H));
        } else {
            place(F, 0, 0, W, H / 2);
            place(P, 0, H / 2, W, H / 2);
            if (map)
                map->lower();
        }
    } else if (T && P) {
        for (auto* s : {T, P, map}) restore(s);
        place(P, 0, 0, W, H / 4);
        managerCase(T, H / 4, int(0.75 * H));
    } else if (T && F) {
        for (auto* s : {T, F, map}) restore(s);
        place(F, 0, 0, W, H / 4);
        managerCase(T, H / 4, int(0.75 * H));
    } else if (P) {
        for (auto* s : {P, map}) restore(s);
        place(P, 0, 0, W, H / 2);
        place(map, 0, H / 2, W, H / 2);
    } else if (F) {
        for (auto* s : {F, map}) restore(s);
        place(F, 0, 0, W, H / 2);
        place(map, 0, H / 2, W, H / 2);
    } else if (T && I) {
        for (auto* s : {T, I, map}) restore(s);
        place(T, 0, 0, W / 2, H / 2);
        place(I, W / 2, 0, W / 2, H / 2);
        place(map, 0, H / 2, W, H / 2);
    } else if (T) {
        for (auto* s : {T, map}) restore(s);
        managerCase(T, 0, H);
    } else if (I) {
        for (auto* s : {I, map}) restore(s);
        place(I, 0, 0, W / 2, H);
        place(map, W / 2, 0, W / 2, H);
    }
    if (!T && !I && !P && !F && map) {
        map->showMaximized();
        mdi_->setActiveSubWindow(map);
        map->raise();
    }
    keepToolWindowsOffTitleButtons();
    raiseToolWindows();
    arrangedPlaces_ = documentPlaces();
}

void MDI1::cascadeOrTile(int how)
{
    // A maximised document window comes out of that state first (one left
    // maximised would be given a share of the area without its title bar,
    // running past the area's edge); a minimised one stays minimised, and
    // the windows shown share the area among them.
    restoreMaximisedDocuments(*mdi_);
    // Only the document windows take part: the tool windows stay docked
    // where they are, in front.
    QList<QMdiSubWindow*> docs;
    for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::StackingOrder))
        if (s->isVisible() && !s->isMinimized() && s->widget() && !isToolWindowName(s->widget()->objectName()))
            docs.append(s);
    if (!docs.isEmpty()) {
        if (how == 0) {
            cascadeDocuments(docs);
        } else {
            // The map window takes the last place, the one in the small
            // map's corner: its overview may stand over it there, and the
            // tiled windows fill the area. (Another window there was cut
            // back out of the corner, and left the frame's background bare
            // beside the small map.)
            const auto isMap = [](const QMdiSubWindow* s) { return s->widget()->objectName() == QLatin1String("main"); };
            std::stable_partition(docs.begin(), docs.end(), [&isMap](const QMdiSubWindow* s) { return !isMap(s); });
            // Each window no smaller than it needs to be (a trip manager the
            // room its hints need, every window the room its title needs;
            // the map its title bar above the small map, where that is
            // shown).
            const QRect corner = smallMapCorner();
            std::vector<QSize> least;
            for (QMdiSubWindow* s : docs) {
                QSize l = s->minimumSize();
                if (isMap(s) && !corner.isEmpty()) {
                    const int bar = s->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, s) +
                                    s->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, s);
                    l.setHeight(std::max(l.height(), corner.height() + bar));
                }
                least.push_back(l);
            }
            const std::vector<QRect> places = tilePlaces(mdi_->viewport()->size(), least, how == 1);
            for (size_t i = 0; i < places.size(); ++i)
                docs[int(i)]->setGeometry(clearOfSmallMap(*docs[int(i)], places[i]));
        }
    }
    keepToolWindowsOffTitleButtons();
    raiseToolWindows();
}

// Each document window one title bar lower and further right than the one
// behind it, all of one size: three quarters of the area, less when many
// windows would run out of it.
void MDI1::cascadeDocuments(const QList<QMdiSubWindow*>& docs)
{
    const QSize area = mdi_->viewport()->size();
    const int n = int(docs.size());
    QMdiSubWindow* first = docs.first();
    const int titleStep = std::max(16, first->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, first) + 4);
    const int w = std::max(std::min(area.width() * 3 / 4, area.width() - (n - 1) * titleStep), area.width() / 3);
    const int h = std::max(std::min(area.height() * 3 / 4, area.height() - (n - 1) * titleStep), area.height() / 3);
    const auto placeOf = [&](int i) {
        return QRect(std::min(i * titleStep, std::max(0, area.width() - w)),
                     std::min(i * titleStep, std::max(0, area.height() - h)), w, h);
    };
    // The front window, furthest right and down, kept clear of the small
    // map's corner gives the size of all of them.
    QSize least;
    for (QMdiSubWindow* s : docs)
        least = least.expandedTo(s->minimumSize());
    const QSize size = clearOfCorner(placeOf(n - 1), smallMapCorner(), least).size();
    for (int i = 0; i < n; ++i) {
        docs[i]->setGeometry(QRect(placeOf(i).topLeft(), size));
        docs[i]->raise();
    }
    mdi_->setActiveSubWindow(docs.last());
}

namespace {

// A part of a title bar (sub-window coordinates) over the whole height of
// the bar, with a little room beside it, in the window area's coordinates.
QRect wholeTitleBarHeight(const QMdiSubWindow& sw, QRect part)
{
    part.setTop(0);
    part.setBottom(std::max(part.bottom(), sw.contentsMargins().top() - 1));
    return part.adjusted(-2, 0, 2, 0).translated(sw.pos());
}

// Where a document window's title-bar buttons (minimise, maximise or
// restore, close) stand, in the window area's coordinates, also while it
// waits to be shown; empty where it shows none (maximised, with its buttons
// in the menu bar).
QRect titleBarButtonsOf(const QMdiSubWindow& sw)
{
    if (sw.isMaximized())
        return {};
    QStyle* style = sw.style();
    QStyleOptionTitleBar bar;
    bar.initFrom(&sw);
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = sw.windowFlags();
    bar.titleBarState = uint(sw.windowState());
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &sw);
    bar.rect = QRect(border, border, sw.width() - 2 * border, style->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &sw));
    QRect buttons;
    for (QStyle::SubControl button : {QStyle::SC_TitleBarMinButton, QStyle::SC_TitleBarMaxButton,
                                      QStyle::SC_TitleBarNormalButton, QStyle::SC_TitleBarCloseButton})
        buttons |= style->subControlRect(QStyle::CC_TitleBar, &bar, button, &sw);
    if (buttons.isEmpty())
        return {};
    return wholeTitleBarHeight(sw, buttons);
}

// Where a document window's caption stands in its title bar, in the window
// area's coordinates; empty where it shows none (maximised, or no title).
QRect titleBarCaptionOf(const QMdiSubWindow& sw)
{
    const QRect text = documentTitleTextRect(sw);
    return sw.isMaximized() || text.isEmpty() ? QRect() : wholeTitleBarHeight(sw, text);
}

}  // namespace

bool MDI1::shownOrComing(const QMdiSubWindow& sw) const
{
    const QString name = sw.widget() ? sw.widget()->objectName() : QString();
    if (name.isEmpty() || !isFormLoaded(name))
        return false;
    const bool neverShown = !sw.isVisible() && !sw.testAttribute(Qt::WA_WState_ExplicitShowHide);
    return sw.isVisible() || neverShown;
}

namespace {

// Moves a tool window in the window area of size `area` off the parts of
// title bars `kept`, where it stands over one: below or above them in its
// own column, the nearest such place below first, or else beside them at
// any height, the nearest such place off `smallMap`, or else over it.
// Whether it stands clear of them.
bool moveToolClearOf(QMdiSubWindow& tool, const QList<QRect>& kept, QSize area, const QRect& smallMap)
{
    const int areaHeight = area.height();
    auto clearAt = [&](int top, int left) {
        const QRect g(left, top, tool.width(), tool.height());
        if (top < 0 || g.bottom() >= areaHeight || (left != tool.x() && (left < 0 || g.right() >= area.width())))
            return false;
        for (const QRect& r : kept)
            if (g.intersects(r))
                return false;
        return true;
    };
    if (clearAt(tool.y(), tool.x()))
        return true;
    // Just below a row of them, or else just above one; the nearest such
    // place below first.
    QList<int> tops;
    for (const QRect& r : kept)
        tops << r.bottom() + 1 << r.top() - tool.height();
    const int now = tool.y();
    std::sort(tops.begin(), tops.end(), [now](int a, int b) {
        if ((a < now) != (b < now))
            return a >= now;
        return std::abs(a - now) < std::abs(b - now);
    });
    for (int top : tops)
        if (clearAt(top, tool.x())) {
            tool.move(tool.x(), top);
            return true;
        }
    // No such place in its own column (windows tiled one above another
    // have title bars all the way down): beside a column of them.
    QList<int> lefts{0, area.width() - tool.width()};
    for (const QRect& r : kept)
        lefts << r.right() + 1 << r.left() - tool.width();
    tops << 0 << areaHeight - tool.height() << now;
    const auto distance = [&tool](QPoint p) { return (p - tool.pos()).manhattanLength(); };
    for (const QRect& avoided : {smallMap, QRect()}) {
        std::optional<QPoint> best;
        for (int left : lefts)
            for (int top : tops)
                if (const QPoint p(left, top); clearAt(top, left) && !QRect(p, tool.size()).intersects(avoided) &&
                                               (!best || distance(p) < distance(*best)))
                    best = p;
        if (best) {
            tool.move(*best);
            return true;
        }
    }
    return false;
}

}  // namespace

void MDI1::keepOffTitleButtons(QMdiSubWindow* tool)
{
    if (!tool || !tool->isVisible())
        return;
    // The buttons of a document window still in its load count as well: it
    // is placed before it is first shown, and the tool windows must already
    // stand clear of its buttons when it comes up. Its caption, which names
    // the window, stays in view as well, where the area has room for that;
    // the buttons always.
    QList<QRect> buttons, captions;
    for (QMdiSubWindow* s : mdi_->subWindowList())
        if (s != tool && s->widget() && !isToolWindowName(s->widget()->objectName()) && (s->isVisible() || shownOrComing(*s))) {
            if (const QRect r = titleBarButtonsOf(*s); !r.isEmpty())
                buttons.append(r);
            if (const QRect r = titleBarCaptionOf(*s); !r.isEmpty())
                captions.append(r);
        }
    // The small map in its corner keeps its controls (its zoom bar, its
    // close box) in view, and a tool window its own (the info window's
    // buttons at its foot, which grows taller for a long name): a tool
    // window keeps off the small map as well, and rather stands over a
    // caption than over the small map where the area has no room clear of
    // all of them.
    const QSize area = mdi_->viewport()->size();
    const QRect corner = smallMapCorner();
    QList<QRect> smallMap;
    if (!corner.isEmpty() && tool != subWindowOf(QStringLiteral("litmap")))
        smallMap.append(corner);
    for (const QList<QRect>& kept : {buttons + captions + smallMap, buttons + smallMap, buttons + captions})
        if (moveToolClearOf(*tool, kept, area, corner))
            return;
    moveToolClearOf(*tool, buttons, area, corner);
}

void MDI1::keepInfoWindowClear()
{
    QMdiSubWindow* sw = subWindowOf(QStringLiteral("frmInfo"));
    if (!sw || !sw->isVisible())
        return;
    // One that stands at the right edge still follows it when moved up or
    // down there.
    const bool atEdge = infoAtRightEdge_ && sw->geometry().topRight() == *infoAtRightEdge_;
    keepOffTitleButtons(sw);
    if (atEdge && sw->geometry().right() == infoAtRightEdge_->x())
        infoAtRightEdge_ = sw->geometry().topRight();
    raiseToolWindows();
}

void MDI1::keepToolWindowsOffTitleButtons()
{
    // The small map keeps its corner: the frame's resize puts it back there.
    for (const char* n : {"frmInfo", "frmDB", "frmberech"})
        keepOffTitleButtons(subWindowOf(QString::fromLatin1(n)));
}

void MDI1::tripManagerClosed()
{
    if (tResize)
        tResize->start();
}

void MDI1::bringToFront(const QString& window)
{
    if (QMdiSubWindow* s = subWindowOf(window)) {
        // A document window brought in front of a maximised one takes its
        // state over, and the one before stands restored behind it: one
        // document window is maximised at a time, the one in front. (Left
        // in its normal state it stood over part of the maximised window,
        // which kept the tool windows hidden and its name in the frame's
        // title.)
        if (!isToolWindowName(window) && s->isVisible() && !s->isMaximized()) {
            QList<QMdiSubWindow*> maximised;
            for (QMdiSubWindow* other : mdi_->subWindowList())
                if (other != s && other->isVisible() && other->isMaximized() && other->widget() &&
                    !isToolWindowName(other->widget()->objectName()))
                    maximised.append(other);
            if (!maximised.isEmpty()) {
                for (QMdiSubWindow* other : maximised)
                    other->showNormal();
                s->showMaximized();
            }
        }
        mdi_->setActiveSubWindow(s);
        s->raise();
        // The tool windows the View menu shows stay in front of it.
        if (!isToolWindowName(window))
            raiseToolWindows();
    }
}

void MDI1::placeSmallMap()
{
    QMdiSubWindow* sw = subWindowOf(QStringLiteral("litmap"));
    if (!sw)
        return;
    // Ticked, it comes back after the frame's resize, unless a maximised
    // document window hides it (its tick stays meanwhile).
    if (!sw->isVisible() && action(QStringLiteral("mnuViewLitmap"))->isChecked() && loaded_ &&
        !reportingDocumentMaximised())
        showToolWindowBeside(sw);
    const QSize area = mdi_->viewport()->size();
    sw->move(std::max(0, area.width() - sw->width()), std::max(0, area.height() - sw->height()));
    // A tool window in its corner (the info window grown taller) moves off
    // it; where no room is left, the other tool window stays in front, its
    // buttons in reach.
    if (sw->isVisible())
        for (const char* n : {"frmInfo", "frmDB", "frmberech"})
            if (QMdiSubWindow* tool = subWindowOf(QString::fromLatin1(n)); tool && tool->isVisible() &&
                                                                            tool->geometry().intersects(sw->geometry()))
                keepOffTitleButtons(tool);
    raiseToolWindows();
}

QRect MDI1::smallMapCorner() const
{
    const QMdiSubWindow* sw = subWindowOf(QStringLiteral("litmap"));
    if (!sw || !(sw->isVisible() || action(QStringLiteral("mnuViewLitmap"))->isChecked()))
        return {};
    const QSize area = mdi_->viewport()->size();
    return QRect(std::max(0, area.width() - sw->width()), std::max(0, area.height() - sw->height()), sw->width(),
                 sw->height());
}

QRect MDI1::clearOfSmallMap(const QMdiSubWindow& sw, const QRect& place) const
{
    const QRect corner = smallMapCorner();
    if (sw.widget() && sw.widget()->objectName() == QLatin1String("main")) {
        QStyle* style = sw.style();
        const int bar = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &sw) +
                        style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &sw);
        if (!QRect(place.topLeft(), QSize(place.width(), bar)).intersects(corner))
            return place;
    }
    return clearOfCorner(place, corner, sw.minimumSize());
}

void MDI1::keepDocumentsOffSmallMap()
{
    // The map window keeps its place under its overview, as every
    // arrangement leaves it, its title bar clear of it; the small map comes
    // over no other window's contents.
    const bool standard = !arrangedPlaces_.isEmpty() && documentPlaces() == arrangedPlaces_;
    bool cut = false;
    for (QMdiSubWindow* sw : mdi_->subWindowList())
        if (sw->widget() && !isToolWindowName(sw->widget()->objectName()))
            cut = cutOutOfSmallMap(*sw) || cut;
    if (!cut)
        return;
    if (standard)
        arrangedPlaces_ = documentPlaces();
    // A window cut narrower has its title-bar buttons further left.
    keepToolWindowsOffTitleButtons();
    raiseToolWindows();
}

bool MDI1::cutOutOfSmallMap(QMdiSubWindow& sw)
{
    if (!sw.isVisible() || sw.isMinimized() || sw.isMaximized())
        return false;
    const QRect kept = clearOfSmallMap(sw, sw.geometry());
    if (kept == sw.geometry())
        return false;
    sw.setGeometry(kept);
    return true;
}

void MDI1::keepOffSmallMap(QMdiSubWindow& sw)
{
    if (!cutOutOfSmallMap(sw))
        return;
    keepToolWindowsOffTitleButtons();
    raiseToolWindows();
}

QHash<QString, QRect> MDI1::documentPlaces() const
{
    QHash<QString, QRect> places;
    for (QMdiSubWindow* sw : mdi_->subWindowList())
        if (sw->isVisible() && !sw->isMinimized() && sw->widget() && !isToolWindowName(sw->widget()->objectName()))
            places.insert(sw->widget()->objectName(), sw->isMaximized() ? QRect() : sw->geometry());
    return places;
}

// After the frame was made smaller (restored from maximised, say), every
// document window in its area can still be reached. When one runs past the
// smaller area, the standard arrangement is made again where the document
// windows still stand as it left them; otherwise they shrink with the
// area, each edge in the same proportion, so that their arrangement keeps
// its shares and no title bar goes under a neighbour. A maximised window
// fills the area again, and a document window that still runs past an edge
// is moved back inside, and made as small as the area where it is larger.
// (The tool windows keep their own places: the small map and the info
// window follow the edge by their own rules.) The windows used to keep
// their size and place, their title-bar buttons beyond the frame's edge,
// and the area has no scroll bars.
void MDI1::keepWindowsInsideArea()
{
    const QSize area = mdi_->viewport()->size();
    const QSize before = fittedArea_;
    fittedArea_ = area;
    if (area.isEmpty())
        return;
    const QRect inside(QPoint(0, 0), area);
    const auto normalOnScreen = [](const QMdiSubWindow* sw) {
        return sw->isVisible() && !sw->isMinimized() && !sw->isMaximized();
    };
    std::vector<QMdiSubWindow*> documents;
    bool pastEdge = false;
    for (QMdiSubWindow* sw : mdi_->subWindowList()) {
        if (!normalOnScreen(sw) || !sw->widget() || isToolWindowName(sw->widget()->objectName()))
            continue;
        documents.push_back(sw);
        pastEdge = pastEdge || !inside.contains(sw->geometry());
    }
    if (pastEdge && !arrangedPlaces_.isEmpty() && documentPlaces() == arrangedPlaces_) {
        arrangeStandard();
    } else if (pastEdge && before.isValid() && !before.isEmpty()) {
        const double sx = std::min(1.0, double(area.width()) / before.width());
        const double sy = std::min(1.0, double(area.height()) / before.height());
        const auto scaled = [](int v, double s) { return int(std::lround(v * s)); };
        // The small map keeps its size in the smaller area: a window that
        // shrinks into its corner is cut back out of it.
        for (QMdiSubWindow* sw : documents) {
            const QRect r = sw->geometry();
            const int left = scaled(r.x(), sx), top = scaled(r.y(), sy);
            const QRect shrunk(left, top, scaled(r.x() + r.width(), sx) - left, scaled(r.y() + r.height(), sy) - top);
            sw->setGeometry(clearOfSmallMap(*sw, shrunk));
        }
    }
    for (QMdiSubWindow* sw : mdi_->subWindowList()) {
        if (sw->isVisible() && sw->isMaximized() && sw->geometry() != inside)
            sw->setGeometry(inside);
    }
    for (QMdiSubWindow* sw : documents) {
        const QRect now = sw->geometry();
        if (inside.contains(now))
            continue;
        const int w = std::min(now.width(), area.width());
        const int h = std::min(now.height(), area.height());
        sw->setGeometry(std::clamp(now.x(), 0, area.width() - w), std::clamp(now.y(), 0, area.height() - h), w, h);
    }
}

}  // namespace crv
