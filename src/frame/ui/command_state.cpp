// The refresh of the frame's command surfaces: status panels 1 and 2, the
// toolbar's enabled states, pressed selection pair and tooltips, the edit
// menu's undo and redo captions and the database window's insert buttons,
// all recomputed from the documents and the active child window.
#include "frame/ui/MDI1.h"

#include "core/menu_icons.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/ui/trip_manager_windows.h"
#include "map/ui/map_window.h"
#include "placedb/ui/frmDB.h"
#include "trip/snapshot_stack.h"
#include "trip/trip_undo.h"
#include "trip/undo_state.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include <algorithm>
#include <cstddef>

namespace crv {

namespace {

// The refresh calls nothing that calls it back; a call from inside a step
// (a window's focus handler, say) is dropped.
bool commandStateRefreshing = false;

// One step of the refresh: what fails in it is skipped, the next one runs.
template <typename Step>
void guardedStep(Step&& step)
{
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

// The active child window by kind: the trip managers told apart by
// instance, the others by name; the small map, the calculation, database and
// info windows are windows of their own, none of the documents. While another
// program has the focus the frame's current child counts; a hidden one gives
// way to the child active before it, and with every child hidden there is none.
RefreshWindowKind MDI1::refreshWindowKind() const
{
    if (!mdi_)
        return RefreshWindowKind::None;
    QMdiSubWindow* sw = mdi_->currentSubWindow();
    if (!sw || !sw->isVisible()) {
        sw = nullptr;
        const QList<QMdiSubWindow*> history = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.crbegin(); it != history.crend() && !sw; ++it)
            if ((*it)->isVisible())
                sw = *it;
    }
    QWidget* w = sw ? sw->widget() : nullptr;
    if (!w)
        return RefreshWindowKind::None;
    if (w == childWindow(QStringLiteral("frmTrpM")))
        return RefreshWindowKind::TripManager;
    if (w == childWindow(QStringLiteral("insertTripManager")))
        return RefreshWindowKind::InsertTripManager;
    const QString n = w->objectName();
    if (n == QLatin1String("frmFpM"))
        return RefreshWindowKind::Timetable;
    if (n == QLatin1String("frmFuelC"))
        return RefreshWindowKind::Fuel;
    if (n == QLatin1String("main"))
        return RefreshWindowKind::Map;
    return RefreshWindowKind::Other;
}

bool anyWaypointMarked(int which)
{
    const DocumentHeader& h = which == 2 ? insertTripHeader : tripHeader;
    const std::vector<TripWaypoint>& wps = which == 2 ? insertTripWaypoints : tripWaypoints;
    // The header's count is bounded by the array as well.
    const int last = std::min<int>(h.count, int(wps.size()) - 1);
    for (int i = 1; i <= last; ++i)
        if (wps[size_t(i)].selected)
            return true;
    return false;
}

// A waypoint among the selection's entries that carries the mark.
bool selectionMarked()
{
    const int n = std::clamp<int>(selectionCount, 0, int(selection.size()) - 1);
    const int count = std::min<int>(tripHeader.count, int(tripWaypoints.size()) - 1);
    for (int k = 1; k <= n; ++k) {
        const int i = selection[std::size_t(k)];
        if (i >= 1 && i <= count && tripWaypoints[std::size_t(i)].selected)
            return true;
    }
    return false;
}

bool selectionNamesWaypoint()
{
    return selectionCount >= 1 && selectionCount < int(selection.size()) && selection[1] >= 1 &&
           selection[1] <= tripHeader.count && selection[1] < int(tripWaypoints.size());
}

void MDI1::tlbC()
{
    if (commandStateRefreshing)
        return;
    commandStateRefreshing = true;
    struct Reset {
        ~Reset() { commandStateRefreshing = false; }
    } reset;

    const auto enable = [this](std::initializer_list<int> buttons, bool on) {
        for (int b : buttons)
            if (QAction* a = toolbarButton(b))
                a->setEnabled(on);
    };
    const auto tip = [this](int button, const QString& text) {
        if (QAction* a = toolbarButton(button))
            a->setToolTip(text);
    };
    const bool trip = tripHeader.count >= 0;
    const bool twoOrMore = tripHeader.count >= 2;
    const bool clip = wpClipboardUBound >= 0;
    const RefreshWindowKind kind = refreshWindowKind();

    // 1. Status panels 1 and 2.
    guardedStep([&] {
        QLabel* p1 = statusPanel(1);
        QLabel* p2 = statusPanel(2);
        if (!p1 || !p2)
            return;
        if (!trip) {
            p1->setToolTip(QString());
            p2->setToolTip(resText(1290));
            p2->setText(QStringLiteral("0"));
            return;
        }
        p1->setToolTip(tripHeader.title + QStringLiteral(" (") + tripHeader.description + QLatin1Char(')'));
        p2->setToolTip(resText(1293) + documentFileName(tripHeader));
        bool ok = false;
        const int shown = p2->text().trimmed().toInt(&ok);
        if (!ok || shown != tripHeader.count)
            p2->setText(QString::number(tripHeader.count));
    });

    // 2. At most one of the selection-mode pair pressed, 13 when both are.
    // Neither pressed is a mode of its own, which the insert-from trip
    // manager's marking leaves (it unmarks); the refresh keeps it.
    guardedStep([&] {
        QAction* plus = toolbarButton(13);
        QAction* minus = toolbarButton(14);
        if (plus && minus && plus->isChecked() && minus->isChecked())
            minus->setChecked(false);
    });

    // 3. Undo and redo by the history the window works with.
    guardedStep([&] {
        UndoContext context = UndoContext::None;
        if (kind == RefreshWindowKind::TripManager || kind == RefreshWindowKind::InsertTripManager ||
            kind == RefreshWindowKind::Map)
            context = UndoContext::Trip;
        else if (kind == RefreshWindowKind::Timetable || kind == RefreshWindowKind::Fuel)
            context = UndoContext::Timetable;
        const UndoButtons b = undoButtons(context, tripUndo(), fpUndoFiles(), fpRedoFiles());
        enable({26}, b.undo.enabled);
        tip(26, b.undo.tooltip);
        enable({27}, b.redo.enabled);
        tip(27, b.redo.tooltip);
    });

    // 4. What every window shares.
    guardedStep([&] {
        tip(2, resText(1261));
        tip(3, resText(1262));
        tip(4, resText(1263));
        enable({2}, true);
        enable({21, 23}, clip);
        tip(23, resText(1510));
        enable({31, 50, 51}, trip);
        // A trip without waypoints cannot be saved: greyed, as in the File menu.
        enable({3, 4}, tripHeader.count >= 1);
        enable({30, 52}, twoOrMore);
        if (!trip)
            enable({53}, false);
        enable({43, 44}, false);
    });

    // 5. The active window's own states.
    guardedStep([&] {
        switch (kind) {
        case RefreshWindowKind::TripManager:
        case RefreshWindowKind::InsertTripManager: {
            const bool insert = kind == RefreshWindowKind::InsertTripManager;
            enable({13, 14, 42}, true);
            // The map's zoom and insert tools belong to the map: a trip
            // manager taking the focus ends the insert mode as well.
            enable({37, 53}, false);
            if (insert)
                enable({3, 4, 26, 27, 30, 31, 50, 51, 52}, false);
            tip(8, resText(1511) + documentFileName(insert ? insertTripHeader : tripHeader));
            // The trip manager counts its marked rows whenever they change:
            // the refresh takes its count, as delete, cut and copy do, and
            // does not look through every waypoint again (on a long trip
            // that pass cost the refresh four times its other work).
            frmTrpM* tm = activeTripManager(*this);
            if (tm ? tm->markedCount() > 0 : anyWaypointMarked(insert ? 2 : 1)) {
                enable({23}, true);
                tip(23, resText(1512));
            }
            // The trip manager enables delete, cut and copy by its marked rows.
            if (tm) {
                tm->tmMdi(TripManagerCommand::UpdateEditButtons);
                const std::pair<int, const char*> edits[] = {
                    {18, "mnuBearbDel"}, {19, "mnuBearbCut"}, {20, "mnuBearbCopy"}};
                for (const auto& [button, item] : edits)
                    if (QAction* a = action(QString::fromLatin1(item)))
                        enable({button}, a->isEnabled());
            }
            break;
        }
        case RefreshWindowKind::Timetable:
        case RefreshWindowKind::Fuel:
            enable({13, 14}, false);
            tip(2, resText(1286));
            tip(3, resText(1287));
            tip(4, resText(1288));
            enable({3, 4}, true);
            enable({18, 19, 20, 21, 23, 30, 37, 42, 50, 51, 52, 53}, false);
            tip(8, resText(1513) + getFileName(timetableHeader.filePath));
            break;
        case RefreshWindowKind::Map:
        case RefreshWindowKind::Other:
        case RefreshWindowKind::None: {
            if (kind == RefreshWindowKind::Map) {
                enable({13, 14}, false);
                enable({37}, true);
                if (const main* m = mapWindow()) {
                    enable({43}, m->getUndoRedoMapState(true));
                    enable({44}, m->getUndoRedoMapState(false));
                }
                tip(8, resText(1514));
            }
            // A selection counts when it names a waypoint of the trip: an
            // empty trip has nothing to delete, cut or copy.
            const bool selected = selectionNamesWaypoint();
            enable({18, 19, 20}, selected);
            // With editing kept to the marked waypoints, the current ones
            // must carry a mark to be cut, copied, deleted or pasted at.
            if (mapView.editSelectedOnly != 0 && !selectionMarked())
                enable({18, 19, 20, 21}, false);
            enable({42}, selected);
            // Without a trip there is nothing to paste into: a paste would
            // make a trip of the clipboard that no window names.
            if (!trip)
                enable({21}, false);
            enable({50, 51, 53}, trip);
            enable({52}, twoOrMore);
            break;
        }
        }
    });

    // 6. A running route calculation locks what would disturb it.
    guardedStep([&] {
        if (calcRunning != 0) {
            enable({2, 18, 19, 21, 26, 27, 30, 37, 50, 51, 52, 53}, false);
            // Reversing the trip's marked rows would turn the legs under the
            // run; the clipboard alone may still be reversed.
            if (kind == RefreshWindowKind::TripManager && anyWaypointMarked(1))
                enable({23}, false);
        }
    });

    // 7. Zoom on the map only.
    guardedStep([&] { enable({39, 40}, kind == RefreshWindowKind::Map); });

    // 8. One repaint.
    guardedStep([&] {
        if (tlbM)
            tlbM->update();
    });

    // 9. The edit menu reads like the undo and redo buttons, its pictures
    // moving with the captions.
    guardedStep([&] {
        const struct {
            const char* item;
            int button;
            int picture;
            int mask;
        } items[] = {{"mnuBearbRück", 26, 150, 151}, {"mnuBearbWieder", 27, 152, 153}};
        for (const auto& it : items) {
            QAction* a = action(QString::fromUtf8(it.item));
            QAction* b = toolbarButton(it.button);
            if (!a || !b)
                continue;
            const QString caption = b->toolTip();
            const bool on = b->isEnabled();
            a->setEnabled(on);
            if (a->text() != caption) {
                if (menuIcon(a->text()))
                    renameMenuIcon(a->text(), caption, it.picture, it.mask);
                a->setText(caption);
            }
            b->setEnabled(on);
        }
    });

    // 10. The database window's insert buttons, then what other windows add.
    guardedStep([&] {
        if (auto* db = qobject_cast<frmDB*>(programObject(QStringLiteral("frmDB"))))
            db->bRef();
    });
    // Windows that add to the refresh install it; without them there is
    // nothing more to do.
    guardedStep([&] {
        if (commands.installed(Command::RefreshCommandState))
            runCommand(Command::RefreshCommandState);
    });
}

}  // namespace crv
