/*
 * Walks a window's tabs with real pointer clicks and gathers what is wrong with each page as lines
 * of text. pageFaults tests that a tab can be clicked, turns to it, and hands the page then
 * showing to shownPageFaults, which reads the window as it stands. So the click has to come before
 * the judging, and an unreachable page yields one fault and no judging.
 */
#include "page_walk.h"

#include "real_input.h"
#include "text_fit.h"

#include <QDir>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace crvtest {

QStringList shownPageFaults(QWidget* window, const QString& where)
{
    letRun(200);
    QStringList out;
    for (const QString& f : unwholeTexts(window))
        out << where + QStringLiteral(": ") + f;
    // A top-level window and a document window inside a QMdiSubWindow have different title bars; a
    // widget that is neither gets no title check.
    if (window->isWindow()) {
        if (const QString t = titleFault(window); !t.isEmpty())
            out << where + QStringLiteral(": ") + t;
    } else if (auto* sw = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        if (const QString t = subWindowTitleFault(sw); !t.isEmpty())
            out << where + QStringLiteral(": ") + t;
    }
    // For a look by eye: the screen into CRV_SHOT_DIR when it names a folder.
    if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty()) {
        // Each run of other characters becomes one underscore: "Options, page 'Units'" is saved as
        // page_Options_page_Units_.png.
        QString file = where;
        file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        screenShot().save(QDir(dir).filePath(QStringLiteral("page_%1.png").arg(file.left(100))));
    }
    return out;
}

QStringList pageFaults(QWidget* window, const QString& what, QStringList& pages,
                       const std::function<bool(const QTabWidget*, int)>& offered)
{
    QStringList out;
    bool anyTabs = false;
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        // A tab widget on another tab's page is reached through that page.
        if (!tabs->isVisibleTo(window))
            continue;
        // Set before `offered` is asked, so a window whose tabs are all turned down is not judged
        // as one without tabs.
        anyTabs = true;
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < tabs->count(); ++i) {
            if (offered && !offered(tabs, i))
                continue;
            const QString where = QStringLiteral("%1, page '%2'").arg(what, tabs->tabText(i).remove(QLatin1Char('&')));
            const QRect tab = bar->tabRect(i);
            if (!bar->isVisible() || !bar->isTabVisible(i)) {
                out << where + QStringLiteral(": its tab is not shown, the page cannot be reached");
                continue;
            }
            if (!bar->isTabEnabled(i) || !tabs->isEnabled()) {
                out << where + QStringLiteral(": its tab is greyed, the page cannot be reached");
                continue;
            }
            // A crowded tab bar scrolls, so an enabled tab may lie outside the visible part, where
            // a click would miss it.
            if (!bar->visibleRegion().contains(tab.center())) {
                out << where + QStringLiteral(": its tab is out of sight, the page cannot be reached");
                continue;
            }
            clickAt(bar, tab.center());
            if (!waitUntil([tabs, i] { return tabs->currentIndex() == i; }, 5000)) {
                out << where + QStringLiteral(": a click on its tab does not turn to it");
                continue;
            }
            // Added only once the page is showing, so `pages` never counts one that was not
            // judged.
            pages << where;
            out << shownPageFaults(window, where);
        }
    }
    if (!anyTabs) {
        pages << what;
        out << shownPageFaults(window, what);
    }
    return out;
}

}  // namespace crvtest
