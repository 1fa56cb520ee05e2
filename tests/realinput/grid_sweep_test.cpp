// The grids of the trip manager, the database window, the timetable and
// the fuel table, moved as a user's hand moves them.
#include "command_sweep.h"
#include "real_input.h"

#include "core/module1.h"
#include "core/twips.h"
#include "frame/ui/MDI1.h"
#include "fuel/ui/frmFuelC.h"
#include "placedb/ui/frmDB.h"
#include "printing/flex_grid.h"
#include "printing/ui/flex_grid_view.h"
#include "timetable/ui/frmFpM.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegion>
#include <QScrollBar>
#include <QTableView>

#include <cstdio>
#include <functional>

using namespace crv;
using namespace crvtest;

// ---------------------------------------------------------------- the grids

namespace {

// The grids as a user's hand moves them: scrolled with their scroll bars
// (arrows and pages), their windows resized, their views switched and the
// language switched; after each step the headers stand over their own
// columns, the frozen parts stay whole above what scrolls under them (the
// screen shows there what they draw), the timetable's columns keep the
// widths their record gives, and the trip manager's red number cell stands
// on the current row.
class GridSweep : public SweepStates {
protected:
    // What is wrong with a grid as it stands now; empty when it is right.
    QStringList gridFaults(QTableView* v, const QString& step)
    {
        QStringList faults;
        letRun(60);
        auto fault = [&](const QString& what) { faults << step + QStringLiteral(": ") + what; };
        QHeaderView* h = v->horizontalHeader();
        if (h->isVisible())
            for (int c = 0; c < v->model()->columnCount(); ++c) {
                if (v->isColumnHidden(c) || v->columnWidth(c) == 0)
                    continue;
                if (h->sectionViewportPosition(c) != v->columnViewportPosition(c) || h->sectionSize(c) != v->columnWidth(c))
                    fault(QStringLiteral("the header of column %1 stands at %2 (%3 wide) over its column at %4 (%5 wide)")
                              .arg(c)
                              .arg(h->sectionViewportPosition(c))
                              .arg(h->sectionSize(c))
                              .arg(v->columnViewportPosition(c))
                              .arg(v->columnWidth(c)));
            }
        // The frozen parts: their columns as wide as the scrolling part's,
        // and on the screen nothing over them.
        const QImage screen = screenShot();
        for (QTableView* part : v->findChildren<QTableView*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!part->isVisible() || part->width() < 4 || part->height() < 4)
                continue;
            for (int c = 0; c < v->model()->columnCount(); ++c)
                if (!part->isColumnHidden(c) && !v->isColumnHidden(c) && part->columnWidth(c) != v->columnWidth(c))
                    fault(QStringLiteral("column %1 is %2 wide in a frozen part, %3 in the grid")
                              .arg(c)
                              .arg(part->columnWidth(c))
                              .arg(v->columnWidth(c)));
            const QImage drawn = part->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRect r(part->mapToGlobal(QPoint(0, 0)), part->size());
            const QImage shown = screen.copy(r).convertToFormat(QImage::Format_RGB32);
            if (drawn.size() != shown.size())
                continue;
            // The parts stacked above this one (a corner over the frozen rows
            // and columns) cover it by design.
            QList<QRect> above;
            const QObjectList siblings = v->children();
            for (qsizetype k = siblings.indexOf(part) + 1; k < siblings.size(); ++k)
                if (auto* other = qobject_cast<QTableView*>(siblings[k]); other && other->isVisible())
                    above << QRect(other->mapToGlobal(QPoint(0, 0)) - r.topLeft(), other->size());
            // Only where the part can be seen: inside its window, and not
            // under a window stacked above that one.
            QRegion seen(QRect(QPoint(0, 0), part->size()));
            for (QWidget* w = part->parentWidget(); w && w != frame; w = w->parentWidget())
                seen &= QRect(w->mapToGlobal(QPoint(0, 0)) - r.topLeft(), w->size());
            QMdiSubWindow* own = nullptr;
            for (QWidget* w = part; w && !own; w = w->parentWidget())
                own = qobject_cast<QMdiSubWindow*>(w);
            if (own) {
                const QList<QMdiSubWindow*> stack = frame->mdiArea()->subWindowList(QMdiArea::StackingOrder);
                for (qsizetype k = stack.indexOf(own) + 1; k >= 1 && k < stack.size(); ++k)
                    if (stack[k]->isVisible())
                        seen -= QRect(stack[k]->mapToGlobal(QPoint(0, 0)) - r.topLeft(), stack[k]->size());
                seen &= QRect(own->mapToGlobal(QPoint(0, 0)) - r.topLeft(), own->size());
            }
            int differ = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    if (shown.pixel(x, y) == drawn.pixel(x, y) || !seen.contains(QPoint(x, y)))
                        continue;
                    bool covered = false;
                    for (const QRect& a : std::as_const(above))
                        covered = covered || a.contains(x, y);
                    if (!covered)
                        ++differ;
                }
            if (differ > shown.width() * shown.height() / 100) {
                fault(QStringLiteral("%1 of %2 pixels of a frozen part (%3x%4 at %5,%6) show something else than it draws")
                          .arg(differ)
                          .arg(shown.width() * shown.height())
                          .arg(r.width())
                          .arg(r.height())
                          .arg(r.x())
                          .arg(r.y()));
            }
        }
        // A timetable's or fuel table's columns as wide as their record says.
        if (auto* fg = qobject_cast<FlexGridView*>(v); fg && fg->gridModel()) {
            const FlexGrid& g = fg->gridModel()->grid();
            const int standard = twipsToPixels(FlexGridView::defaultColWidthTwips);
            QStringList wrong;
            for (int c = 0; c < g.cols(); ++c) {
                if (g.colHidden(c) || fg->isColumnHidden(c))
                    continue;
                const int want = g.colWidth(c) > 0 ? twipsToPixels(g.colWidth(c)) : standard;
                if (fg->columnWidth(c) != want)
                    wrong << QStringLiteral("%1: %2 not %3").arg(c).arg(fg->columnWidth(c)).arg(want);
            }
            if (!wrong.isEmpty())
                fault(QStringLiteral("columns shown in other widths than their record gives (%1)").arg(wrong.join(QStringLiteral(", "))));
        }
        // The trip manager's red number cell on its current row.
        if (auto* tg = qobject_cast<TripGridView*>(v)) {
            for (QWidget* p = tg->parentWidget(); p; p = p->parentWidget())
                if (auto* tm = qobject_cast<frmTrpM*>(p)) {
                    if (tg->rowHeader()->markerRow() + 1 != tm->currentRow())
                        fault(QStringLiteral("the red number cell stands on row %1, the current row is %2")
                                  .arg(tg->rowHeader()->markerRow() + 1)
                                  .arg(tm->currentRow()));
                    break;
                }
        }
        return faults;
    }

    // Clicks on a scroll bar: `arrows` times its far arrow, then once into
    // its page area; why it could not scroll, or empty once it scrolled.
    static QString scrollWithBar(QScrollBar* sb, int arrows)
    {
        if (!sb || !sb->isVisible())
            return QStringLiteral("no scroll bar to scroll with");
        const int before = sb->value();
        const bool horizontal = sb->orientation() == Qt::Horizontal;
        const QPoint farArrow = horizontal ? QPoint(sb->width() - 6, sb->height() / 2) : QPoint(sb->width() / 2, sb->height() - 6);
        const QPoint page = horizontal ? QPoint(sb->width() * 3 / 4, sb->height() / 2) : QPoint(sb->width() / 2, sb->height() * 3 / 4);
        for (const QPoint p : {farArrow, page})
            if (QWidget* over = widgetUnder(sb->mapToGlobal(p)); over != sb)
                return QStringLiteral("its scroll bar is covered by %1").arg(over ? over->window()->objectName() : QStringLiteral("nothing"));
        for (int i = 0; i < arrows; ++i)
            clickAt(sb, farArrow);
        clickAt(sb, page);
        if (!waitUntil([sb, before] { return sb->value() != before; }, 3000))
            return QStringLiteral("its scroll bar clicked did not scroll (at %1 of %2)").arg(sb->value()).arg(sb->maximum());
        return {};
    }

    // The window's lower right corner dragged by (dx, dy).
    void dragCorner(QMdiSubWindow* sw, int dx, int dy)
    {
        const QPoint corner(sw->width() - 2, sw->height() - 2);
        ASSERT_TRUE(dragFrameOf(sw, corner, corner + QPoint(dx, dy))) << "no resize cursor at the window's corner";
        letRun(150);
    }

    // Whether the pointer at the sub-window's point takes the window's own
    // frame, not another window standing over it.
    static bool frameFree(const QMdiSubWindow* sw, QPoint local) { return widgetUnder(sw->mapToGlobal(local)) == sw; }

    static void dragFrom(QMdiSubWindow* sw, QPoint local, QPoint by)
    {
        ASSERT_TRUE(dragFrameOf(sw, local, local + by)) << "no resize cursor on the window's frame";
        letRun(150);
    }

    // The window made `dx` narrower and `dy` lower as a user does where
    // tool windows stand over its right side: by its lower edge where no
    // other window covers it, by its right edge, or else by its left edge
    // and then moved back by its title.
    void makeSmaller(QMdiSubWindow* sw, int dx, int dy)
    {
        for (int k = 1; k < 8; ++k)
            if (const QPoint p(sw->width() * k / 8, sw->height() - 2); frameFree(sw, p)) {
                dragFrom(sw, p, QPoint(0, -dy));
                break;
            }
        for (int k = 1; k < 8; ++k)
            if (const QPoint p(sw->width() - 2, sw->height() * k / 8); frameFree(sw, p)) {
                dragFrom(sw, p, QPoint(-dx, 0));
                return;
            }
        for (int k = 1; k < 8; ++k)
            if (const QPoint p(1, sw->height() * k / 8); frameFree(sw, p)) {
                const QPoint was = sw->pos();
                dragFrom(sw, p, QPoint(dx, 0));
                dragByTitle(sw, was);
                return;
            }
    }

    // The window made smaller until the grid scrolls both ways, as a user
    // makes a table scroll; why not, or empty.
    QString smallerUntilItScrolls(QMdiSubWindow* sw, const std::function<QTableView*()>& grid)
    {
        auto scrolls = [&grid] {
            QTableView* v = grid();
            return v && v->horizontalScrollBar()->isVisible() && v->horizontalScrollBar()->maximum() > 0
                && v->verticalScrollBar()->isVisible() && v->verticalScrollBar()->maximum() > 0;
        };
        for (int i = 0; i < 14 && !scrolls() && !sw->isMaximized(); ++i)
            makeSmaller(sw, 100, 60);
        if (scrolls())
            return {};
        return QStringLiteral("the window made smaller (%1 x %2 px, its least %3 x %4) does not scroll both ways")
            .arg(sw->width())
            .arg(sw->height())
            .arg(sw->minimumSizeHint().width())
            .arg(sw->minimumSizeHint().height());
    }

    // Scroll, resize and the language on one grid, with the checks after
    // each step; `grid` finds the grid anew (a view switch may make one).
    // A step the sweep cannot take (no grid, no window, no scroll bar) is
    // a fault, named, not a step left out.
    QStringList sweepGrid(const QString& window, const std::function<QTableView*()>& grid, const QString& name)
    {
        QStringList faults;
        auto check = [&](const QString& step) {
            if (QTableView* v = grid(); v && v->isVisible())
                faults += gridFaults(v, name + QStringLiteral(", ") + step);
            else
                faults << name + QStringLiteral(", ") + step + QStringLiteral(": the grid is not on the screen");
        };
        QMdiSubWindow* sw = frame->subWindowOf(window);
        if (!sw || !sw->isVisible() || sw->isMaximized()) {
            faults << name + QStringLiteral(": its window is %1, the sweep cannot resize it")
                                 .arg(!sw || !sw->isVisible() ? QStringLiteral("not shown") : QStringLiteral("maximised"));
            return faults;
        }
        check(QStringLiteral("as shown"));
        const QSize was = sw->size();
        makeSmaller(sw, 140, 70);
        if (sw->size() == was)
            faults << name + QStringLiteral(": the window could not be made smaller (%1 x %2 px)").arg(was.width()).arg(was.height());
        check(QStringLiteral("made smaller"));
        const QSize small = sw->size();
        dragCorner(sw, 140, 70);
        if (sw->size() == small)
            faults << name + QStringLiteral(": the window could not be made larger by its corner");
        check(QStringLiteral("made larger again"));
        if (const QString f = smallerUntilItScrolls(sw, grid); !f.isEmpty())
            faults << name + QStringLiteral(": ") + f;
        check(QStringLiteral("made small enough to scroll"));
        auto scroll = [&](bool horizontal, int arrows, const QString& step) {
            QTableView* v = grid();
            const QString f = !v ? QStringLiteral("no grid")
                                 : scrollWithBar(horizontal ? v->horizontalScrollBar() : v->verticalScrollBar(), arrows);
            if (!f.isEmpty())
                faults << name + QStringLiteral(", ") + step + QStringLiteral(": ") + f;
            check(step);
        };
        scroll(true, 3, QStringLiteral("scrolled right with the scroll bar"));
        scroll(false, 2, QStringLiteral("scrolled down with the scroll bar"));
        switchLanguage();
        check(QStringLiteral("in English"));
        switchLanguage();
        check(QStringLiteral("in German again"));
        return faults;
    }

    void report(const QString& title, const QStringList& faults)
    {
        std::printf("\n=== grid sweep: %s: %d faults, %.1f s ===\n", qPrintable(title), int(faults.size()),
                    double(clock_.elapsed()) / 1000.0);
        for (const QString& f : faults) {
            std::printf("FAIL  %s\n", qPrintable(f));
            ADD_FAILURE() << f.toStdString();
        }
        std::fflush(stdout);
    }
};

}  // namespace

TEST_F(GridSweep, TripManager)
{
    startWithTrip();
    frmTrpM* tm = &openTripManagerByMenu();
    // Row 3 clicked, then the trip opened again (Ctrl+O, its dialog
    // answered): the red number cell goes where the current waypoint is.
    QStringList faults;
    clickAt(tm->grid()->viewport(), tm->grid()->visualRect(tm->grid()->model()->index(2, 3)).center());
    faults += gridFaults(tm->grid(), QStringLiteral("trip manager, row 3 clicked"));
    scripted().push(tripHeader.filePath);
    pressKey(QStringLiteral("ctrl+o"));
    letRun(300);
    faults += gridFaults(tm->grid(), QStringLiteral("trip manager, the trip opened again"));
    faults += sweepGrid(QStringLiteral("frmTrpM"), [tm] { return static_cast<QTableView*>(tm->grid()); },
                        QStringLiteral("trip manager"));
    report(QStringLiteral("trip manager"), faults);
}

TEST_F(GridSweep, DatabaseList)
{
    startWithTrip();
    auto* db = qobject_cast<frmDB*>(frame->childWindow(QStringLiteral("frmDB")));
    ASSERT_NE(db, nullptr);
    if (!db->isVisible())
        chooseMenuItem(QStringLiteral("mnuViewDB"));
    QTableView* g = db->grid(0);
    clickAt(g->viewport(), g->visualRect(g->model()->index(2, 1)).center());
    report(QStringLiteral("database list"), sweepGrid(QStringLiteral("frmDB"), [g] { return g; }, QStringLiteral("database list")));
}

TEST_F(GridSweep, TimetableViews)
{
    startWithTrip();
    // Ports enough that the table scrolls in a window made small.
    frmFpM& w = openTimetableFile(QStringLiteral("SOMMER.FPL"), sampleTimetable(24, false));
    const State st = timetableState(QStringLiteral("timetable"));
    auto grid = [&w] { return static_cast<QTableView*>(w.grid()); };
    QStringList faults = sweepGrid(QStringLiteral("frmFpM"), grid, QStringLiteral("timetable (table)"));
    // Each view after each other one, chosen with the popup.
    const std::pair<const char*, const char*> views[] = {{"pkViewGraf", "graphic table"}, {"pkViewTabS", "day list"},
                                                         {"pkViewTab", "table"},          {"pkViewTabS", "day list"},
                                                         {"pkViewGraf", "graphic table"}, {"pkViewTab", "table"}};
    QString before = QStringLiteral("table");
    for (const auto& [item, name] : views) {
        choosePopupItem(st, QString::fromLatin1(item));
        EXPECT_TRUE(frame->action(QString::fromLatin1(item))->isChecked()) << item << " ticked after its choice";
        const QString step = QStringLiteral("timetable (%1 after %2)").arg(QString::fromLatin1(name), before);
        faults += gridFaults(w.grid(), step);
        before = QString::fromLatin1(name);
    }
    faults += sweepGrid(QStringLiteral("frmFpM"), grid, QStringLiteral("timetable (table again)"));
    report(QStringLiteral("timetable views"), faults);
}

TEST_F(GridSweep, FuelTable)
{
    startWithTrip();
    openTimetableFile(QStringLiteral("SOMMER.FPL"), sampleTimetable(24, true));
    ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
    chooseMenuItem(QStringLiteral("mnuFenst4"));
    auto* fuel = qobject_cast<frmFuelC*>(frame->childWindow(QStringLiteral("frmFuelC")));
    ASSERT_NE(fuel, nullptr);
    const State st = fuelState(QStringLiteral("fuel table"));
    auto grid = [fuel] { return static_cast<QTableView*>(fuel->grid()); };
    QStringList faults = sweepGrid(QStringLiteral("frmFuelC"), grid, QStringLiteral("fuel table"));
    choosePopupItem(st, QStringLiteral("pkViewGraf"));
    faults += sweepGrid(QStringLiteral("frmFuelC"), grid, QStringLiteral("fuel table (graphic after table)"));
    choosePopupItem(st, QStringLiteral("pkViewTab"));
    faults += gridFaults(fuel->grid(), QStringLiteral("fuel table (table after graphic)"));
    report(QStringLiteral("fuel table"), faults);
}

