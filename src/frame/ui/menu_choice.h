// An item that a menu draws enabled acts when the user chooses it.
//
// Choosing an item closes the menus first and runs the item afterwards. In
// between, the window that had the keyboard before the menu opened takes it
// back, and its focus handler may recompute the command states: an item it
// disables there would be dropped by the menu, although the user saw it
// enabled and chose it. The guard notes the item that a click or a key
// chooses in an open menu; when the menus have closed and its command has
// not run, it runs it.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QMenu;

namespace crv {

class MenuChoiceGuard : public QObject {
public:
    // `run` carries out a chosen item as the menu would have.
    MenuChoiceGuard(std::function<void(QAction*)> run, QObject* parent);

    // The menu's choices are watched.
    void watch(QMenu* menu);
    // An item's command starts (from the menu or from anywhere else).
    void started(QAction* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* choiceOf(QMenu* menu, QEvent* event) const;
    void settle();

    std::function<void(QAction*)> run_;
    QList<QPointer<QMenu>> menus_;
    QPointer<QAction> chosen_;
    bool started_ = false;
};

}  // namespace crv
