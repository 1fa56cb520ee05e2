// The fuel table of a long voyage on a laptop's screen, scrolled to its
// last row and its last column as a user scrolls it (a click into the
// table, Ctrl+End): the header stays, and the totals row still reads as
// the totals: its caption "Gesamt" ("Total") stands on the screen on the
// line of its sums, the marking row's caption below it, and the last port's
// name on its row. The Name column used to scroll out with the figures,
// leaving a yellow row of sums without a caption under the header.
#include "sample_timetable.h"
#include "screen_glyphs.h"

#include "core/module1.h"
#include "core/strings.h"
#include "fuel/fuel_table.h"
#include "fuel/ui/frmFuelC.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <cstdlib>
#include <optional>
#include <string>

using namespace crv;
using namespace crvtest;

namespace {

class FuelTableSidewaysTest : public SampleTimetableTest, public ::testing::WithParamInterface<bool> {
protected:
    bool english() const { return GetParam(); }

    // Where the screen shows `text` in the table's type inside `room` (a
    // stretch of the screen): its ink's box on the screen, or nothing.
    static std::optional<QRect> shownIn(const QImage& screen, const FlexGridView* g, const QRect& room,
                                        const QString& text)
    {
        const ScreenInk ink(screen, room);
        const TextOnScreen found = findTextOnScreen(ink, text, g->font(), g->logicalDpiY(), false);
        if (!found.missing.isEmpty() || found.cells.empty() || found.cells[0].empty())
            return std::nullopt;
        return found.cells[0][0].ink;
    }
};

}  // namespace

TEST_P(FuelTableSidewaysTest, TheTotalsKeepTheirCaptionScrolledToTheEnd)
{
    if (ranOnItsOwnScreen(QSize(1366, 768)))
        return;
    const QString trip = userFile(QStringLiteral("GOLF.DAT"));
    writeTrip(trip, {{"West", 94.f, 24.f}, {"Ost", 84.f, 24.f, DestinationPoint}});
    startMaximised(trip);
    if (english())
        switchLanguage();
    for (const char* item : {"mnuViewLitmap", "mnuViewInfo"})
        if (frame->action(QString::fromLatin1(item))->isChecked())
            chooseMenuItem(QString::fromLatin1(item));
    const int ports = 30;
    openTimetableFile(QStringLiteral("LANG.FPL"), sampleTimetable(ports, true));
    frmFuelC* fuel = nullptr;
    ASSERT_TRUE(waitUntil([&fuel] {
        fuel = programObjectAs<frmFuelC>(frmFuelC::windowName());
        return fuel && fuel->isVisible();
    })) << "the fuel window";
    FlexGridView* g = fuel->grid();
    frame->mdiArea()->setActiveSubWindow(frame->subWindowOf(frmFuelC::windowName()));
    letRun(200);
    ASSERT_GT(g->horizontalScrollBar()->maximum(), 0) << "the table is wider than its window";

    // A click on a figure of the first port, then Ctrl+End.
    const QPoint cell(g->fixedWidth() + 60, g->fixedHeight() + 6);
    ASSERT_EQ(widgetUnder(g->viewport()->mapToGlobal(cell)), g->viewport()) << "a cell free to click on";
    clickAt(g->viewport(), cell);
    pressKey(QStringLiteral("ctrl+End"));
    QScrollBar* h = g->horizontalScrollBar();
    QScrollBar* v = g->verticalScrollBar();
    ASSERT_TRUE(waitUntil([h, v] { return h->value() == h->maximum() && v->value() == v->maximum(); }, 5000))
        << "Ctrl+End scrolls to the table's end";
    programTookInput();
    letRun(300);
    const QImage screen = screenShot();
    if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
        screen.save(QDir(dir).filePath(QStringLiteral("fuel-sideways-%1.png").arg(english() ? QStringLiteral("en") : QStringLiteral("de"))));

    const FlexGridModel& m = *fuel->model();
    const QRect table(g->viewport()->mapToGlobal(QPoint()), g->viewport()->size());
    // The totals row found by its last sum; each caption looked for on the
    // band of its own row.
    const QString lastSum = m.index(fuelTotalsRow(ports), 20).data().toString().trimmed();
    ASSERT_FALSE(lastSum.isEmpty());
    const auto sum = shownIn(screen, g, table, lastSum);
    ASSERT_TRUE(sum) << "the last column's total '" << lastSum.toStdString() << "' is in view";
    const int rowHeight = g->rowHeight(fuelTotalsRow(ports));
    const QRect totals(table.left(), sum->center().y() - rowHeight / 2 - 2, table.width(), rowHeight + 4);
    const auto caption = shownIn(screen, g, totals, resText(3340));
    EXPECT_TRUE(caption) << "the totals row shows no caption '" << resText(3340).toStdString() << "' beside its sums";
    const auto marking = shownIn(screen, g, totals.translated(0, rowHeight), resText(3341));
    EXPECT_TRUE(marking) << "the marking row below shows no caption '" << resText(3341).toStdString() << "'";
    const QString lastPort = m.index(fuelPortRow(ports), 1).data().toString().trimmed();
    EXPECT_TRUE(shownIn(screen, g, totals.translated(0, -rowHeight), lastPort))
        << "the last port's row above shows no name '" << lastPort.toStdString() << "'";
    // The header stands over all: the Name column's title over the caption.
    if (caption) {
        const QRect header(caption->left() - 8, table.top(), g->columnWidth(1) + 8, g->fixedHeight());
        EXPECT_TRUE(shownIn(screen, g, header, resText(3311)))
            << "the header over the caption's column shows no title '" << resText(3311).toStdString() << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(Language, FuelTableSidewaysTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "English" : "German"; });
