#include "frame/ui/menu_choice.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

namespace crv {

MenuChoiceGuard::MenuChoiceGuard(std::function<void(QAction*)> run, QObject* parent)
    : QObject(parent), run_(std::move(run))
{
}

void MenuChoiceGuard::watch(QMenu* menu)
{
    if (!menu || menus_.contains(menu))
        return;
    menus_.append(menu);
    menu->installEventFilter(this);
}

void MenuChoiceGuard::started(QAction* item)
{
    if (item == chosen_)
        started_ = true;
}

bool MenuChoiceGuard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonRelease && t != QEvent::KeyPress)
        return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || !menu->isVisible())
        return false;
    QAction* item = choiceOf(menu, event);
    // Only an item drawn enabled that runs a command of its own is chosen;
    // a submenu's item opens its submenu.
    if (!item || item->isSeparator() || item->menu() || !item->isVisible() || !item->isEnabled())
        return false;
    chosen_ = item;
    started_ = false;
    // Looked at once the event is through: by then the menus have closed
    // and the item's command has run, or was dropped.
    QTimer::singleShot(0, this, [this] { settle(); });
    return false;
}

// The item under the pointer in whichever open menu it is over (the menu
// that has the mouse passes a release over its parent menu on), or the item
// a key chooses: Return the highlighted one, a letter the one it underlines.
QAction* MenuChoiceGuard::choiceOf(QMenu* menu, QEvent* event) const
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        for (const QPointer<QMenu>& m : menus_)
            if (m && m->isVisible() && m->geometry().contains(global))
                return m->actionAt(m->mapFromGlobal(global));
        return nullptr;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
    case Qt::Key_Space:
        return menu->activeAction();
    default:
        break;
    }
    if (key->text().isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return nullptr;
    // An item's underlined letter reads as Alt and the letter.
    const QKeySequence pressed(int(Qt::ALT) | int(key->text().at(0).toUpper().unicode()));
    QAction* only = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible() || QKeySequence::mnemonic(a->text()) != pressed)
            continue;
        if (only)
            return nullptr;   // the letter only moves between the items it underlines
        only = a;
    }
    return only;
}

void MenuChoiceGuard::settle()
{
    QPointer<QAction> item = chosen_;
    chosen_ = nullptr;
    if (!item || started_)
        return;
    // A menu still open kept the choice to itself (a release that ended no
    // choice, a letter that moved the highlight).
    for (const QPointer<QMenu>& m : menus_)
        if (m && m->isVisible())
            return;
    run_(item);
}

}  // namespace crv
