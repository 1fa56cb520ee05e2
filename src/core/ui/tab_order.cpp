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
#include <numeric>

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

// How much two spans [a0, a1) and [b0, b1) share, against the shorter.
bool shareHalf(int a0, int a1, int b0, int b1)
{
    const int shared = std::min(a1, b1) - std::max(a0, b0);
    const int shorter = std::min(a1 - a0, b1 - b0);
    return shared > 0 && 2 * shared >= std::max(shorter, 1);
}

// Groups of the indices 0..n-1 joined, directly or through others, where
// `together` holds for two of them.
template <typename Together>
std::vector<std::vector<size_t>> groupsOf(size_t n, Together together)
{
    std::vector<size_t> group(n);
    std::iota(group.begin(), group.end(), size_t(0));
    const auto root = [&group](size_t i) {
        while (group[i] != i)
            i = group[i] = group[group[i]];
        return i;
    };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (together(i, j))
                group[root(i)] = root(j);
    std::vector<std::vector<size_t>> groups;
    std::vector<long> slot(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const size_t r = root(i);
        if (slot[r] < 0) {
            slot[r] = long(groups.size());
            groups.emplace_back();
        }
        groups[size_t(slot[r])].push_back(i);
    }
    return groups;
}

// The parts in reading order: rows of parts that stand beside each other
// (sharing at least half the height of the lower one) from the top down;
// within a row, columns of parts standing over each other from the left;
// within a column, from the top.
std::vector<QWidget*> readingOrder(const std::vector<QWidget*>& parts)
{
    std::vector<QRect> at;
    for (QWidget* w : parts)
        at.push_back(w->geometry());
    const auto top = [&at](const std::vector<size_t>& g) {
        int y = at[g.front()].top();
        for (size_t i : g)
            y = std::min(y, at[i].top());
        return y;
    };
    const auto left = [&at](const std::vector<size_t>& g) {
        int x = at[g.front()].left();
        for (size_t i : g)
            x = std::min(x, at[i].left());
        return x;
    };
    std::vector<std::vector<size_t>> rows = groupsOf(parts.size(), [&at](size_t i, size_t j) {
        return shareHalf(at[i].top(), at[i].bottom() + 1, at[j].top(), at[j].bottom() + 1);
    });
    std::stable_sort(rows.begin(), rows.end(), [&top](const auto& a, const auto& b) { return top(a) < top(b); });
    std::vector<QWidget*> ordered;
    for (const std::vector<size_t>& row : rows) {
        std::vector<std::vector<size_t>> columns = groupsOf(row.size(), [&at, &row](size_t i, size_t j) {
            const QRect& a = at[row[i]];
            const QRect& b = at[row[j]];
            return shareHalf(a.left(), a.right() + 1, b.left(), b.right() + 1);
        });
        for (auto& c : columns)
            for (size_t& i : c)
                i = row[i];
        std::stable_sort(columns.begin(), columns.end(),
                         [&left](const auto& a, const auto& b) { return left(a) < left(b); });
        for (std::vector<size_t>& column : columns) {
            std::stable_sort(column.begin(), column.end(), [&at](size_t a, size_t b) {
                return at[a].top() != at[b].top() ? at[a].top() < at[b].top() : at[a].left() < at[b].left();
            });
            for (size_t i : column)
                ordered.push_back(parts[i]);
        }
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

// Orders the window's controls when it shows, and again when a page of a
// stack shows (a page not shown yet has not been laid out).
class TabOrderKeeper : public QObject {
public:
    explicit TabOrderKeeper(QWidget* window) : QObject(window)
    {
        window->installEventFilter(this);
        for (QStackedLayout* stack : window->findChildren<QStackedLayout*>())
            for (int i = 0; i < stack->count(); ++i)
                if (QWidget* page = stack->widget(i))
                    page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(parent());
            if (watched == window)
                orderNow(window);
            else
                QTimer::singleShot(0, this, [window] { orderNow(window); });
        }
        return false;
    }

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
