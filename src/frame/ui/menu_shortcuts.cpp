#include "frame/ui/menu_shortcuts.h"

#include "frame/ui/MDI1.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace crv {

namespace {

// The menus from `menu` down to the one that holds the item with the key
// `keys`, appended to `path`; false (and `path` as it was) when none does.
bool menuPathToKey(QMenu* menu, const QKeySequence& keys, std::vector<QMenu*>& path)
{
    path.push_back(menu);
    for (QAction* a : menu->actions()) {
        if (a->menu() ? menuPathToKey(a->menu(), keys, path) : (!a->shortcut().isEmpty() && a->shortcut() == keys))
            return true;
    }
    path.pop_back();
    return false;
}

// Sees the key before the shortcut is looked up: the shortcut override
// reaches the focus widget before the enabled shortcuts are matched.
class MenuShortcutWatch : public QObject {
public:
    explicit MenuShortcutWatch(MDI1& frame) : QObject(&frame), frame_(frame) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        if (static_cast<QWidget*>(watched)->window() != &frame_)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == 0 || key->key() == Qt::Key_unknown)
            return false;
        const QKeySequence keys(key->keyCombination());
        for (QAction* top : frame_.menuBar()->actions()) {
            std::vector<QMenu*> path;
            if (!top->menu() || !menuPathToKey(top->menu(), keys, path))
                continue;
            // Each menu on the way prepares its items as when it opens.
            for (QMenu* m : path)
                emit m->aboutToShow();
            break;
        }
        return false;
    }

private:
    MDI1& frame_;
};

}  // namespace

void installMenuShortcuts(MDI1& frame)
{
    qApp->installEventFilter(new MenuShortcutWatch(frame));
}

}  // namespace crv
