#include "core/ui/tab_order.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QStackedLayout>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace crv {

namespace {

// A control the user works in as one piece: Tab reaches it, not its parts.
bool isTabControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QTabBar*>(w);
}

bool takesTab(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }

// The parts of `parent` to be read in turn: its child widgets that stand in
// it (every page of a stack, the one shown or not) and hold a control.
std::vector<QWidget*> partsOf(QWidget* parent)
{
    const bool stack = qobject_cast<QStackedLayout*>(parent->layout()) != nullptr;
    std::vector<QWidget*> parts;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || (w->isHidden() && !stack))
            continue;
        if (isTabControl(w) ? takesTab(w) : !controlsAsShown(w).empty() || takesTab(w))
            parts.push_back(w);
    }
    return parts;
}

// The parts split where a line across (`across`) or down the whole group
// meets none of them, in the order of the pieces; empty where no such line
// runs between them.
std::vector<std::vector<QWidget*>> cutsOf(std::vector<QWidget*> parts, bool across)
{
    const auto from = [across](const QWidget* w) { return across ? w->geometry().top() : w->geometry().left(); };
    const auto to = [across](const QWidget* w) {
        return across ? w->geometry().bottom() + 1 : w->geometry().right() + 1;
    };
    std::stable_sort(parts.begin(), parts.end(), [&from](QWidget* a, QWidget* b) { return from(a) < from(b); });
    // Parts that touch over a pixel or two stand apart all the same.
    constexpr int slack = 2;
    std::vector<std::vector<QWidget*>> pieces{{parts.front()}};
    int reach = to(parts.front());
    for (size_t i = 1; i < parts.size(); ++i) {
        if (from(parts[i]) >= reach - slack)
            pieces.emplace_back();
        pieces.back().push_back(parts[i]);
        reach = std::max(reach, to(parts[i]));
    }
    if (pieces.size() < 2)
        pieces.clear();
    return pieces;
}

// The parts in reading order: cut into rows where lines across the group
// meet none of them, from the top; a row that cannot be cut so into columns
// where lines down it meet none, from the left (a tall panel beside rows of
// smaller parts is read after them, the rows across their columns); each
// piece read the same way again. Parts that overlap both ways are read from
// the top, then from the left.
std::vector<QWidget*> readingOrder(const std::vector<QWidget*>& parts)
{
    if (parts.size() < 2)
        return parts;
    std::vector<std::vector<QWidget*>> pieces = cutsOf(parts, true);
    if (pieces.empty()) {
        // Columns next to each other that are rows together (a tall panel
        // beside them keeps the whole from being cut across) are read as
        // one: row by row.
        std::vector<std::vector<QWidget*>> columns;
        for (std::vector<QWidget*>& column : cutsOf(parts, false)) {
            if (!columns.empty()) {
                std::vector<QWidget*> joined = columns.back();
                joined.insert(joined.end(), column.begin(), column.end());
                if (!cutsOf(joined, true).empty()) {
                    columns.back() = std::move(joined);
                    continue;
                }
            }
            columns.push_back(std::move(column));
        }
        if (columns.size() > 1)
            pieces = std::move(columns);
    }
    if (pieces.empty()) {
        std::vector<QWidget*> ordered = parts;
        std::stable_sort(ordered.begin(), ordered.end(), [](QWidget* a, QWidget* b) {
            const QRect ra = a->geometry(), rb = b->geometry();
            return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
        });
        return ordered;
    }
    std::vector<QWidget*> ordered;
    for (const std::vector<QWidget*>& piece : pieces) {
        const std::vector<QWidget*> inner = readingOrder(piece);
        ordered.insert(ordered.end(), inner.begin(), inner.end());
    }
    return ordered;
}

// A frame with a check box in its title: the check box is a control of
// its own, before the frame's contents.
bool isCheckableFrame(const QWidget* w)
{
    auto* g = qobject_cast<const QGroupBox*>(w);
    return g && g->isCheckable();
}

// Orders the window's controls when it shows, and again when a part of it
// comes into view while it is open (a page of a stack, a panel shown by a
// button): a part not shown before has not been placed.
class TabOrderKeeper : public QObject {
public:
    explicit TabOrderKeeper(QWidget* window) : QObject(window)
    {
        window->installEventFilter(this);
        for (QWidget* part : window->findChildren<QWidget*>())
            if (!part->isWindow())
                part->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(parent());
        if (event->type() == QEvent::Show && watched == window) {
            orderNow(window);
        } else if (event->type() == QEvent::ShowToParent && watched != window && window->isVisible() && !pending_) {
            // Once the part stands where it is shown.
            pending_ = true;
            QTimer::singleShot(0, this, [this, window] {
                pending_ = false;
                orderNow(window);
            });
        }
        return false;
    }

private:
    bool pending_ = false;

public:
    static void orderNow(QWidget* window)
    {
        const std::vector<QWidget*> controls = controlsAsShown(window);
        for (size_t i = 1; i < controls.size(); ++i)
            QWidget::setTabOrder(controls[i - 1], controls[i]);
    }
};

}  // namespace

std::vector<QWidget*> controlsAsShown(QWidget* window)
{
    std::vector<QWidget*> controls;
    for (QWidget* part : readingOrder(partsOf(window))) {
        if (isTabControl(part) || (takesTab(part) && controlsAsShown(part).empty())) {
            controls.push_back(part);
            continue;
        }
        if (isCheckableFrame(part) && takesTab(part))
            controls.push_back(part);
        const std::vector<QWidget*> inner = controlsAsShown(part);
        controls.insert(controls.end(), inner.begin(), inner.end());
    }
    return controls;
}

void keepTabOrderAsShown(QWidget* window)
{
    if (!window)
        return;
    // Laid out now already, the window keeps that order until it shows.
    if (window->layout())
        window->layout()->activate();
    TabOrderKeeper::orderNow(window);
    new TabOrderKeeper(window);
}

}  // namespace crv
