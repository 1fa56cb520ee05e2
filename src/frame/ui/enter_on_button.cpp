#include "frame/ui/enter_on_button.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace crv {

namespace {

class EnterOnButton : public QObject {
public:
    explicit EnterOnButton(QWidget& mainWindow) : QObject(&mainWindow) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        // A button that presses itself on Enter does so already; the others
        // would hand the key on to their window: a dialog presses its
        // default button (OK where the focus stands on Abbrechen) or
        // nothing, a tool window (the calculation window, the database)
        // hands it on to the map.
        if (!button || button->autoDefault() || !button->hasFocus() || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
};

}  // namespace

void pressFocusedButtonsOnEnter(QWidget& mainWindow) { new EnterOnButton(mainWindow); }

}  // namespace crv
