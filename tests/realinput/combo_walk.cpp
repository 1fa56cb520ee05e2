/*
 * Drives combo boxes with real clicks and key presses and gathers whatever goes wrong as texts, so
 * one bad box does not stop the walk through the others. combosWalkFaults sorts the boxes of a
 * window and hands the usable ones to comboWalkFaults, which opens each list twice: once to judge
 * its rows page by page, once to choose an item. Every opening is followed by a bounded wait on
 * the state of the widgets, because the screen may only be judged once the program has caught up.
 * Ways out that may leave a list open go through closePopups, so that the next box starts without
 * one.
 */
#include "combo_walk.h"

#include "real_input.h"
#include "screen_texts_look.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace crvtest {

namespace {

// Qt counts a widget as visible from show() on, before the X server has mapped its window, so the
// server is asked too.
bool shownOnScreen(QWidget* w)
{
    return waitUntil([w] { return w->isVisible() && viewableOnServer(w); }, 10000);
}

// Popups may be stacked, and each Escape closes the topmost. The last wait's result is dropped:
// callers are not told if one stays.
void closePopups()
{
    for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i) {
        pressKey(QStringLiteral("Escape"));
        letRun(30);
    }
    waitUntil([] { return QApplication::activePopupWidget() == nullptr; }, 5000);
}

// The list opened with a click on the box's arrow; whether it came.
bool openList(QComboBox* c)
{
    // The style places the arrow by the box's rectangle and state; initFrom does not fill in the
    // editable flag.
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    const QRect arrow = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, c);
    clickAt(c, arrow.isValid() ? arrow.center() : c->rect().center());
    return shownOnScreen(c->view()->window());
}

// For a look by eye: the screen into CRV_SHOT_DIR when it names a folder.
void keepForTheEye(const QImage& screen, QString what)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        return;
    what.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    screen.save(QDir(dir).filePath(QStringLiteral("combo_%1.png").arg(what.left(100))));
}

}  // namespace

QStringList comboWalkFaults(QComboBox* c, const QString& where)
{
    QStringList found;
    QWidget* popup = c->view()->window();
    if (!openList(c)) {
        closePopups();
        return {where + QStringLiteral(": its list did not open")};
    }
    // Rows judged so far, carried from page to page; its size tells whether a page showed anything
    // new.
    QSet<int> judged;
    QAbstractItemView* list = c->view();
    // The list opens on the item chosen: first to its top.
    if (list->verticalScrollBar()->value() > 0) {
        pressKey(QStringLiteral("Home"));
        if (!waitUntil([list] { return list->verticalScrollBar()->value() == 0; }, 5000))
            found << where + QStringLiteral(": its list does not go to its top on Home");
    }
    // Page Down first moves to the list's last row in view, then scrolls;
    // each press is waited for until the list moved. Two presses that show
    // nothing new end the list.
    for (int page = 0, still = 0; page < 400 && judged.size() < c->count() && still < 2; ++page) {
        const qsizetype before = judged.size();
        letRun(50);
        const QImage screen = screenShot();
        const QStringList faults = comboListFaults(c, screen, where, judged);
        // The first page is kept even without a fault, so every list walked leaves a picture.
        if (!faults.isEmpty() || page == 0)
            keepForTheEye(screen, where + QStringLiteral(" list %1").arg(page));
        found << faults;
        // One press without news is normal. With 20 items, 8 in view and the first one current,
        // page 0 judges 8 rows, the press only moves to the eighth, page 1 adds none (still = 1),
        // and the next press scrolls and sets it back to 0.
        still = judged.size() == before ? still + 1 : 0;
        const int scrolled = list->verticalScrollBar()->value();
        const QPersistentModelIndex current = list->currentIndex();
        pressKey(QStringLiteral("Next"));
        // At the list's end neither changes, and the wait runs out its 3 seconds.
        waitUntil([list, scrolled, current] {
            return list->verticalScrollBar()->value() != scrolled || list->currentIndex() != current;
        }, 3000);
    }
    if (judged.size() < c->count())
        found << where + QStringLiteral(": %1 of its %2 items were not to be seen in its list")
                             .arg(c->count() - judged.size())
                             .arg(c->count());
    pressKey(QStringLiteral("Escape"));
    if (!waitUntil([popup] { return !popup->isVisible(); }, 10000))
        found << where + QStringLiteral(": its list did not close on Escape");
    // The longest item chosen from the list.
    int longest = 0;
    // Longest by characters, not by width on the screen; of equals the first is kept.
    for (int r = 1; r < c->count(); ++r)
        if (c->itemText(r).size() > c->itemText(longest).size())
            longest = r;
    if (!openList(c)) {
        closePopups();
        return found << where + QStringLiteral(": its list did not open again");
    }
    QAbstractItemView* view = c->view();
    const QModelIndex index = c->model()->index(longest, c->modelColumn(), c->rootModelIndex());
    // Paged up or down to it.
    const auto inView = [view, index] {
        // In viewport coordinates, and the whole row must fit: in a viewport 100 high a row from
        // 80 to 99 is in view, one from 90 to 109 is not.
        const QRect r = view->visualRect(index);
        return r.top() >= 0 && r.bottom() < view->viewport()->height();
    };
    for (int page = 0; page < 400 && !inView(); ++page)
        pressKey(view->visualRect(index).top() < 0 ? QStringLiteral("Prior") : QStringLiteral("Next"));
    if (!inView()) {
        closePopups();
        return found << where + QStringLiteral(": its longest item could not be paged into view");
    }
    letRun(50);
    // Taken before the click, which closes the list; the fault text below needs it.
    const QPoint clickedAt = view->viewport()->mapToGlobal(view->visualRect(index).center());
    clickAt(view->viewport(), view->visualRect(index).center());
    if (!waitUntil([popup] { return !popup->isVisible(); }, 10000)) {
        closePopups();
        return found << where + QStringLiteral(": its longest item could not be chosen");
    }
    // A choice may ask or change the window: what stands is judged.
    letRun(150);
    // The box's own window may itself be modal, which is no fault.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != c->window()) {
        found << where + QStringLiteral(": choosing '") + c->itemText(longest) +
                     QStringLiteral("' brought up another window, '%1'").arg(modal->windowTitle());
        // Closed, so that what follows finds the window it works on.
        const QPointer<QWidget> stray(modal);
        // Escape may delete the window as well as hide it, hence the guarded pointer.
        pressKey(QStringLiteral("Escape"));
        waitUntil([stray] { return !stray || !stray->isVisible(); }, 5000);
        return found;
    }
    if (c->currentIndex() != longest) {
        found << where + QStringLiteral(": '") + c->itemText(longest) + QStringLiteral("' was not taken ('") +
                     c->currentText() +
                     QStringLiteral("' stands, the row clicked stood at %1, %2)").arg(clickedAt.x()).arg(clickedAt.y());
    } else if (const QImage screen = screenShot(); !comboShownFault(c, screen, where).isEmpty()) {
        // Judged on the same picture as in the condition, so the text and the picture kept belong
        // together.
        found << comboShownFault(c, screen, where);
        keepForTheEye(screen, where + QStringLiteral(" shown"));
    }
    return found;
}

QStringList combosWalkFaults(QWidget* window, const QString& where, QStringList& unreached,
                             const QStringList& greyedByDesign)
{
    QStringList found;
    for (QComboBox* c : window->findChildren<QComboBox*>()) {
        // Boxes on hidden pages are passed over without a word, so a caller brings each page to
        // the front first.
        if (!c->isVisible())
            continue;
        const QString name = where + QStringLiteral(", combo box ") + widgetName(c);
        // Must come before the next test, which would report the box as unreached. One that is
        // empty has no text to judge and falls through to it.
        if (!c->isEnabled() && c->count() > 0 && greyedByDesign.contains(c->objectName())) {
            if (const QString f = comboShownFault(c, screenShot(), name); !f.isEmpty())
                found << f;
            continue;
        }
        if (!c->isEnabled() || c->count() == 0) {
            unreached << name + QStringLiteral(" (greyed or empty)");
            continue;
        }
        found << comboWalkFaults(c, name);
    }
    return found;
}

}  // namespace crvtest
