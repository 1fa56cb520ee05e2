/*
 * Turns the application's key events into a table of held keys that a long loop can poll. The
 * filter maps each Qt key to a virtual-key code and stores press or release under it; isKeyDown
 * reads the same table. The tracker can be installed only once a QCoreApplication exists.
 */
#include "core/key_state.h"

#include "core/program_wide.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <array>

namespace crv {

namespace {

std::array<bool, 256>& keys()
{
    static std::array<bool, 256> k{};
    return k;
}

class KeyStateFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* ke = static_cast<QKeyEvent*>(event);
            // A held key repeats as release and press pairs; skipping them keeps its entry true
            // until the real release.
            if (!ke->isAutoRepeat()) {
                const int vk = virtualKeyOf(ke->key());
                if (vk)
                    setKeyDown(vk, event->type() == QEvent::KeyPress);
            }
            break;
        }
        case QEvent::ApplicationDeactivate:
            clearKeyState();
            break;
        default: break;
        }
        // The base class returns false, so the event still reaches its receiver.
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int virtualKeyOf(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    // The codes are consecutive from 112, so F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return VirtualKey::Back;
    case Qt::Key_Tab: return VirtualKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VirtualKey::Return;
    case Qt::Key_Shift: return VirtualKey::Shift;
    case Qt::Key_Control: return VirtualKey::Control;
    case Qt::Key_Alt: return VirtualKey::Menu;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return VirtualKey::Escape;
    case Qt::Key_Space: return VirtualKey::Space;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

bool isKeyDown(int virtualKey)
{
    // The range test comes first, since a negative code cast to size_t would index far outside the
    // table.
    return virtualKey >= 0 && virtualKey < 256 && keys()[size_t(virtualKey)];
}

void setKeyDown(int virtualKey, bool down)
{
    if (virtualKey >= 0 && virtualKey < 256)
        keys()[size_t(virtualKey)] = down;
}

void clearKeyState() { keys().fill(false); }

namespace {

struct KeyStateTracker {
    QPointer<QObject> filter;
};

// The program-wide reset takes the tracker off the application, as it was
// before the program's start.
QPointer<QObject>& keyStateFilter()
{
    // Deleting the filter also ends its filtering, and a null pointer is fine here. The plus sign
    // turns the lambda into a plain function pointer.
    return programWideRecord<KeyStateTracker>(+[](KeyStateTracker& t) { delete t.filter; }).filter;
}

}  // namespace

void installKeyStateTracker()
{
    // Held by reference, so the assignment below lands in the shared record.
    QPointer<QObject>& filter = keyStateFilter();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || filter)
        return;
    // The application owns the filter as its child; when it deletes it, the QPointer becomes null
    // and a later call can install anew.
    filter = new KeyStateFilter(app);
    app->installEventFilter(filter);
}

}  // namespace crv
