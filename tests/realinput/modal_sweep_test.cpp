// A modal dialog open over the program, the state a user meets whenever he
// answers one: every menu key typed, every toolbar button and each menu of
// the menu bar clicked, and a click on the map, through the X server;
// nothing behind the dialog reacts (the documents, the windows, the ticks
// and the map's view stay as they were, no menu opens, no other dialog
// comes up), the dialog stays open with the keyboard, and Escape closes
// it. The dialogs: the options (Extras > Optionen), the waypoint dialog
// (the map's popup, Wegpunkt bearbeiten) and the program's own file dialog
// (Ctrl+O, not scripted). The Escape that the keys' own dialogs would need
// is not among the menu keys.
#include "command_sweep.h"

#include "core/module1.h"
#include "core/ui/interactive_interaction.h"
#include "dialogs/ui/frmWpEing.h"
#include "frame/menu_tree.h"
#include "frame/ui/MDI1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QFileDialog>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

#include <memory>
#include <set>

using namespace crv;
using namespace crvtest;

namespace {

class ModalSweep : public SweepStates {
protected:
    // Each input that must not reach past the dialog, with what reached.
    QStringList blockedInput(QWidget* dialog)
    {
        QStringList faults;
        QPointer<QWidget> d(dialog);
        const Seen before = look(*frame, documentLog_);
        auto check = [&](const QString& what) {
            letRun(30);
            // A popup of the dialog's own (the file name's completion list)
            // is the dialog's answer; one of the program's is not.
            if (QWidget* popup = QApplication::activePopupWidget()) {
                bool own = false;
                for (QObject* o = popup; o && !own; o = o->parent())
                    own = o == d;
                for (QCompleter* c : d->findChildren<QCompleter*>())
                    own = own || c->popup() == popup;
                if (!own)
                    faults << what + QStringLiteral(": a menu opened (%1 %2)")
                                         .arg(QString::fromLatin1(popup->metaObject()->className()), popup->objectName());
                pressKey(QStringLiteral("Escape"));
            }
            QWidget* modal = QApplication::activeModalWidget();
            if (!d || !d->isVisible()) {
                faults << what + QStringLiteral(": the dialog closed");
                return false;
            }
            if (modal != d) {
                faults << what + QStringLiteral(": another dialog came up (%1)").arg(modal ? modal->windowTitle() : QString());
                if (auto* other = qobject_cast<QDialog*>(modal))
                    other->reject();
            }
            if (QApplication::activeWindow() != d)
                faults << what + QStringLiteral(": the keyboard left the dialog");
            bool strong = false;
            const QStringList changed = changes(before, look(*frame, documentLog_), &strong);
            if (strong)
                faults << what + QStringLiteral(": ") + changed.join(QStringLiteral("; "));
            return true;
        };
        std::set<QString> keys;
        for (const MenuItemDef& item : menuTree())
            if (QAction* a = frame->action(QString::fromUtf8(item.name)); a && !a->shortcut().isEmpty())
                keys.insert(keyName(a->shortcut()));
        for (const QString& key : keys) {
            pressKey(key);
            if (!check(QStringLiteral("the key ") + key))
                return faults;
        }
        auto* bar = frame->findChild<QToolBar*>();
        for (int b : frame->toolbarButtonNumbers()) {
            QWidget* w = toolbarButtonWidget(b);
            if (!w || !w->isVisible() || !bar || frame->toolbarButton(b)->isSeparator())
                continue;
            clickAt(w, w->rect().center());
            if (!check(QStringLiteral("button %1").arg(b)))
                return faults;
        }
        QMenuBar* menus = frame->menuBar();
        for (QAction* m : menus->actions()) {
            if (!m->isVisible())
                continue;
            clickAt(menus, menus->actionGeometry(m).center());
            if (!check(QStringLiteral("the menu ") + m->text().remove(QLatin1Char('&'))))
                return faults;
        }
        clickAt(&map(), QPoint(map().width() / 2, map().height() / 2));
        check(QStringLiteral("a click on the map"));
        return faults;
    }

    // The dialog `open` brings up, put through blockedInput, then Escape;
    // what failed.
    QStringList sweepDialog(const char* name, const std::function<bool(QWidget*)>& isIt, const std::function<void()>& open)
    {
        auto faults = std::make_shared<QStringList>();
        auto met = std::make_shared<bool>(false);
        whenModal(isIt, [this, faults, met](QWidget* w) {
            *met = true;
            *faults = blockedInput(w);
            QPointer<QWidget> d(w);
            pressKey(QStringLiteral("Escape"));
            // A dialog that stays open on Escape is noted and closed, so
            // that the sweep goes on.
            QTimer::singleShot(3000, qApp, [d, faults] {
                if (d && d->isVisible()) {
                    *faults << QStringLiteral("it did not close on Escape");
                    if (auto* dialog = qobject_cast<QDialog*>(d.data()))
                        dialog->reject();
                }
            });
        });
        open();
        EXPECT_TRUE(waitUntil([] { return modalTitle().isEmpty(); })) << name;
        letRun(100);
        if (!*met)
            *faults << QStringLiteral("it did not come up");
        std::printf("=== modal sweep: %s: %d faults, %.1f s ===\n", name, int(faults->size()), double(clock_.elapsed()) / 1000.0);
        for (const QString& f : *faults)
            std::printf("FAIL  %s: %s\n", name, qPrintable(f));
        std::fflush(stdout);
        return *faults;
    }
};

}  // namespace

TEST_F(ModalSweep, NothingBehindAnOpenDialogReactsAndEscapeClosesIt)
{
    startWithTrip();
    const State onMap = mapState();
    onMap.reassert();
    EXPECT_EQ(sweepDialog("the options", [](QWidget* w) { return w->windowTitle() == QStringLiteral("Optionen"); },
                          [this] { chooseMenuItem(QStringLiteral("mnuExtraOpt")); }),
              QStringList());

    onMap.reassert();
    EXPECT_EQ(sweepDialog("the waypoint dialog", [](QWidget* w) { return qobject_cast<frmWpEing*>(w) != nullptr; },
                          [this, &onMap] { choosePopupItem(onMap, QStringLiteral("pkTmEig")); }),
              QStringList());

    // The program's own file dialog, as it asks for the trip to open.
    setUserInteraction(std::make_unique<RealFileDialogsInteraction>());
    onMap.reassert();
    EXPECT_EQ(sweepDialog("the file dialog", [](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; },
                          [] { pressKey(QStringLiteral("ctrl+o")); }),
              QStringList());
}
