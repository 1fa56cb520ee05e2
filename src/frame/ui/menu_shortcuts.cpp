#include "frame/ui/edit_menu_shortcuts.h"

#include "frame/frame_command.h"
#include "frame/ui/MDI1.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace crv {

namespace {

// True when `keys` is the shortcut of an item of `menu` or of its submenus.
bool isShortcutOf(const QMenu* menu, const QKeySequence& keys)
{
    for (const QAction* a : menu->actions()) {
        if (a->menu() ? isShortcutOf(a->menu(), keys) : a->shortcut() == keys)
            return true;
    }
    return false;
}

// Sees the key before the shortcut is looked up: the shortcut override
// reaches the focus widget before the enabled shortcuts are matched.
class EditShortcutWatch : public QObject {
public:
    explicit EditShortcutWatch(MDI1& frame) : QObject(&frame), frame_(frame) {}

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
        if (const QMenu* edit = frame_.menu(QStringLiteral("mnuBearb")); edit && isShortcutOf(edit, keys))
            frame_.commands.run(Command::PrepareEditMenu);
        return false;
    }

private:
    MDI1& frame_;
};

}  // namespace

void installEditMenuShortcuts(MDI1& frame)
{
    qApp->installEventFilter(new EditShortcutWatch(frame));
}

}  // namespace crv
