// Every table and chart the program prints (the trip's waypoint list and
// that of a trip to insert from, the timetable's three views, the fuel
// window's table and chart), printed as a user prints it
// (the toolbar's print button, the print dialog answered with a PDF file,
// portrait and landscape) from its window at its opening size, maximised,
// tiled beside and under the others and made narrow, in German and in
// English. Each page is read back with pdftotext -bbox and looked at with
// pdftoppm: every word of the window's headers and row names stands on the
// pages, and every word there stands whole (painted_text_look.h); each row
// of a table stands in its own ruled band of a page with each of its
// figures and names in its own column (printed_table_places.h). The
// tables' workbooks, exported from the same window, hold the same words.
#include "painted_text_look.h"
#include "pdf_page.h"
#include "printed_table_places.h"
#include "printout_page_check.h"
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/scripted_interaction.h"
#include "core/twips.h"
#include "fuel/ui/frmFuelC.h"
#include "printing/flex_grid.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"
#include "timetable/ui/frmFpM.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

enum class StatesPrintout { TripList, InsertedTripList, TimetableTable, TimetableDayList, TimetableCalendar, FuelTable, FuelChart };

struct StatesPrintoutCase {
    const char* name;
    StatesPrintout printout;
    bool english;
};

// The window each printout is printed from, and its Fenster menu item.
struct StatesPrintoutWindow {
    const char* name;
    const char* menuItem;
};

StatesPrintoutWindow statesWindowOf(StatesPrintout p)
{
    switch (p) {
    case StatesPrintout::TripList: return {"frmTrpM", "mnuFenst1"};
    case StatesPrintout::InsertedTripList: return {"insertTripManager", "mnufenst2"};
    case StatesPrintout::TimetableTable:
    case StatesPrintout::TimetableDayList:
    case StatesPrintout::TimetableCalendar: return {"frmFpM", "mnufenst3"};
    case StatesPrintout::FuelTable:
    case StatesPrintout::FuelChart: return {"frmFuelC", "mnuFenst4"};
    }
    return {"", ""};
}

// A trip of ports and sea waypoints with long names, as the trip manager
// lists them.
const std::vector<TripPoint> statesTrip = {
    {"Hafen von Esbjerg", -8.4f, 55.5f, DestinationPoint},
    {"Horns Rev Feuerschiff", -7.6f, 55.6f},
    {"Helgoland Reede", -7.9f, 54.2f},
    {"Cuxhaven Steubenhöft", -8.7f, 53.9f, DestinationPoint},
};

// The case's name in the test's output.
void PrintTo(const StatesPrintoutCase& c, std::ostream* os) { *os << c.name; }

class PrintoutWindowStatesTest : public SampleTimetableTest, public ::testing::WithParamInterface<StatesPrintoutCase> {
protected:
    QMdiSubWindow* subWindow() const { return frame->subWindowOf(QString::fromLatin1(statesWindowOf(GetParam().printout).name)); }

    void bringForward()
    {
        chooseMenuItem(QString::fromLatin1(statesWindowOf(GetParam().printout).menuItem));
        ASSERT_TRUE(waitUntil([this] {
            return frame->activeDocumentName() == QString::fromLatin1(statesWindowOf(GetParam().printout).name);
        }));
    }

    void open()
    {
        const QString trip = userFile(QStringLiteral("ESBJERG.DAT"));
        writeTrip(trip, statesTrip);
        startMaximised(trip);
        if (GetParam().english) {
            ASSERT_NO_FATAL_FAILURE(switchLanguage());
        }
        const StatesPrintout p = GetParam().printout;
        if (p == StatesPrintout::TripList) {
            chooseMenuItem(QStringLiteral("mnuViewTm"));
        } else if (p == StatesPrintout::InsertedTripList) {
            // Bearbeiten > Einfügen aus Datei: the trip to insert from in a
            // trip manager of its own beside the trip's.
            chooseMenuItem(QStringLiteral("mnuViewTm"));
            const QString other = userFile(QStringLiteral("HELGOLAND.DAT"));
            writeTrip(other, std::vector<TripPoint>(statesTrip.rbegin(), statesTrip.rend()));
            static_cast<ScriptedInteraction&>(userInteraction()).push(other);
            ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuBearbEinfD")));
        } else {
            openSampleTimetable(p == StatesPrintout::FuelTable || p == StatesPrintout::FuelChart);
            // The other windows stay open, for the tiled arrangements.
            chooseMenuItem(QStringLiteral("mnuViewTm"));
        }
        ASSERT_TRUE(waitUntil([this] { return subWindow() != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(bringForward());
        if (p == StatesPrintout::TimetableTable || p == StatesPrintout::TimetableDayList || p == StatesPrintout::TimetableCalendar) {
            const char* item = p == StatesPrintout::TimetableTable ? "mnuFpViewTab"
                               : p == StatesPrintout::TimetableDayList ? "mnuFpViewTabS"
                                                                 : "mnuFpViewGraf";
            ASSERT_TRUE(chooseNestedItem(QString::fromLatin1(item)));
        } else if (p == StatesPrintout::FuelTable || p == StatesPrintout::FuelChart) {
            // The fuel window's view chosen from its popup menu.
            auto* fuel = qobject_cast<frmFuelC*>(frame->childWindow(QStringLiteral("frmFuelC")));
            ASSERT_NE(fuel, nullptr);
            QWidget* cells = fuel->grid()->viewport();
            clickAt(cells, QPoint(cells->width() / 3, cells->height() / 3), 3);
            QAction* view = frame->action(QString::fromLatin1(p == StatesPrintout::FuelChart ? "pkViewGraf" : "pkViewTab"));
            ASSERT_NE(view, nullptr);
            ASSERT_TRUE(clickThrough(menusTo(view), view));
            const FuelView want = p == StatesPrintout::FuelChart ? FuelView::Chart : FuelView::Table;
            ASSERT_TRUE(waitUntil([fuel, want] { return fuel->view() == want; }));
        }
        letRun(200);
    }

    void restore()
    {
        QMdiSubWindow* sw = subWindow();
        if (sw->isMaximized())
            clickMaximisedWindowButton(QStyle::SC_MdiNormalButton);
        ASSERT_TRUE(waitUntil([sw] { return !sw->isMaximized(); }));
    }

    void maximise()
    {
        QMdiSubWindow* sw = subWindow();
        clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarMaxButton).center());
        ASSERT_TRUE(waitUntil([sw] { return sw->isMaximized(); }));
    }

    void tile(const char* item)
    {
        ASSERT_NO_FATAL_FAILURE(restore());
        chooseMenuItem(QString::fromUtf8(item));
        ASSERT_NO_FATAL_FAILURE(bringForward());
        QMdiSubWindow* sw = subWindow();
        ASSERT_TRUE(waitUntil([this, sw] {
            return !sw->isMaximized() &&
                   (sw->width() < frame->mdiArea()->width() || sw->height() < frame->mdiArea()->height());
        })) << "the window shares the frame with the others";
    }

    // The window made narrow by its bottom right corner, dragged to the
    // left until the window is 320 pixels wide, or as narrow as it goes.
    void makeNarrow()
    {
        ASSERT_NO_FATAL_FAILURE(restore());
        QMdiSubWindow* sw = subWindow();
        const QPoint corner(sw->width() - 3, sw->height() - 3);
        ASSERT_TRUE(dragFrameOf(sw, corner, corner - QPoint(sw->width() - 320, 0), 8)) << "no resize cursor at the corner";
        ASSERT_TRUE(waitUntil([sw] { return sw->width() <= std::max(330, sw->minimumWidth()); }))
            << "the window is " << sw->width() << " wide";
        ASSERT_NO_FATAL_FAILURE(bringForward());
    }

    // The menu item that exports the window's table into a workbook, or
    // none.
    const char* workbookItem() const
    {
        switch (GetParam().printout) {
        case StatesPrintout::TimetableTable:
        case StatesPrintout::TimetableDayList: return "mnuFpToExcel";
        case StatesPrintout::FuelTable: return "mnuFpFuelCtoExcel";
        default: return nullptr;
        }
    }

    // The window arranged in the states from `first` to `last` of the
    // table (from 0), printed (and its table exported) in each and judged.
    void judgeStates(size_t first, size_t last)
    {
        const struct {
            const char* name;
            std::function<void()> arrange;
            std::optional<bool> landscape;
        } states[] = {
            {"at its opening size", [] {}, std::nullopt},
            {"maximised", [this] { maximise(); }, false},
            {"tiled side by side", [this] { tile("mnuFenstNeb"); }, true},
            {"tiled one under another", [this] { tile("mnufenstübei"); }, false},
            {"made narrow", [this] { makeNarrow(); }, true},
        };
        QStringList sheets;   // the workbooks exported in each state, and the window's texts then
        std::vector<QStringList> sheetsShown;
        std::vector<const char*> sheetStates;
        ASSERT_NO_FATAL_FAILURE(open());
        for (size_t state = first; state <= last; ++state) {
            const auto& s = states[state];
            SCOPED_TRACE(std::string(s.name) + (s.landscape ? (*s.landscape ? ", landscape" : ", portrait") : ", as preset"));
            ASSERT_NO_FATAL_FAILURE(s.arrange());
            letRun(300);
            const QStringList shown = screenTexts(true);
            ASSERT_FALSE(shown.isEmpty());
            const QString pdf = userFile(QStringLiteral("%1 %2.pdf").arg(QLatin1String(GetParam().name)).arg(state + 1));
            QFile::remove(pdf);
            ScriptedInteraction::PrintAnswer answer{pdf};
            answer.landscape = s.landscape;
            static_cast<ScriptedInteraction&>(userInteraction()).push(answer);
            clickToolbar(8);
            ASSERT_TRUE(waitUntil(
                [&] { return QFile::exists(pdf) && QFileInfo(pdf).size() > 0 && !QApplication::activeModalWidget(); }));
            letRun(100);
            if (const QString shots = qEnvironmentVariable("CRV_SHOT_DIR"); !shots.isEmpty())
                QFile::copy(pdf, QDir(shots).filePath(QFileInfo(pdf).fileName()));
            const PrintedPages pages = readPrintedPages(pdf);
            ASSERT_FALSE(pages.empty());
            if (s.landscape) {
                EXPECT_EQ(pages.front().size.width() > pages.front().size.height(), *s.landscape) << "the paper as chosen";
            }
            const QStringList missing = screenWordsMissing(wordsOf(pages), shown);
            EXPECT_TRUE(missing.isEmpty()) << "the window's words missing from the pages: "
                                           << missing.join(QStringLiteral(" | ")).toStdString();
            // Each row of a table in its own band, each figure and name in
            // its own column, as the window shows them.
            if (const std::optional<WindowTable> table = windowTable()) {
                std::vector<PdfPage> read;
                for (int n = 1; n <= pdfPageCount(pdf); ++n)
                    read.push_back(readPdfPage(pdf, 100, n));
                const QStringList misplaced = rowsOutOfPlace(read, *table);
                EXPECT_TRUE(misplaced.isEmpty()) << misplaced.size() << " rows not in their places:\n"
                                                 << misplaced.mid(0, 12).join(QLatin1Char('\n')).toStdString();
                // A chart's bars where its window shows them, as wide and as
                // high.
                if (!table->bars.empty()) {
                    const QStringList bars = barsOutOfPlace(read, *table);
                    EXPECT_TRUE(bars.isEmpty()) << bars.size() << " bars not as the window shows them:\n"
                                                << bars.mid(0, 12).join(QLatin1Char('\n')).toStdString();
                }
            }
            const QStringList faults = printoutFaults(pdf);
            EXPECT_TRUE(faults.isEmpty()) << faults.size() << " words not whole:\n"
                                          << faults.mid(0, 25).join(QLatin1Char('\n')).toStdString();

            // The workbook of a table holds the same words.
            if (const char* item = workbookItem()) {
                const QString sheet =
                    userFile(QStringLiteral("%1 %2.xlsx").arg(QLatin1String(GetParam().name)).arg(state + 1));
                QFile::remove(sheet);
                static_cast<ScriptedInteraction&>(userInteraction()).push(sheet);
                chooseMenuItem(QString::fromLatin1(item));
                ASSERT_TRUE(waitUntil([&] { return QFile::exists(sheet) && !QApplication::activeModalWidget(); }));
                sheets << sheet;
                sheetsShown.push_back(screenTexts(false));
                sheetStates.push_back(s.name);
            }
        }
        // The workbooks read back together.
        const QStringList read = workbookTexts(sheets);
        for (qsizetype k = 0; k < sheets.size(); ++k) {
            SCOPED_TRACE(sheetStates[size_t(k)]);
            const QStringList notInSheet = screenWordsMissing(wordsOf(read[k]), sheetsShown[size_t(k)]);
            EXPECT_TRUE(notInSheet.isEmpty()) << "the window's words missing from the workbook: "
                                              << notInSheet.join(QStringLiteral(" | ")).toStdString();
        }
    }

    // The window's table by rows and columns, as a page is judged by place,
    // with a chart's bars.
    std::optional<WindowTable> windowTable() const
    {
        const StatesPrintout p = GetParam().printout;
        WindowTable t;
        if (p == StatesPrintout::TripList || p == StatesPrintout::InsertedTripList) {
            auto* tm = qobject_cast<frmTrpM*>(frame->childWindow(QString::fromLatin1(statesWindowOf(p).name)));
            TripGridView* grid = tm->grid();
            const QAbstractItemModel* m = grid->model();
            for (int r = 0; r < m->rowCount(); ++r) {
                if (grid->isRowHidden(r))
                    continue;
                // The row's number stands in the grid's row header and in
                // the page's first column.
                QStringList row{m->headerData(r, Qt::Vertical, Qt::DisplayRole).toString()};
                for (int c = 0; c < m->columnCount(); ++c)
                    if (!grid->isColumnHidden(c))
                        row << m->data(m->index(r, c)).toString();
                t.rows.push_back(row);
            }
            return t;
        }
        const bool chart = p == StatesPrintout::TimetableCalendar || p == StatesPrintout::FuelChart;
        const FlexGridView* view = p == StatesPrintout::FuelTable || p == StatesPrintout::FuelChart
                                       ? qobject_cast<frmFuelC*>(frame->childWindow(QStringLiteral("frmFuelC")))->grid()
                                       : qobject_cast<frmFpM*>(frame->childWindow(QStringLiteral("frmFpM")))->grid();
        const FlexGrid& g = view->gridModel()->grid();
        for (int32_t c = 0; c < g.fixedCols(); ++c)
            if (!g.colHidden(c) && g.colWidth(c) > twipsPerPixel)
                ++t.frozen;
        for (int32_t r = g.fixedRows(); r < g.rows(); ++r) {
            if (g.rowHidden(r))
                continue;
            QStringList row;
            std::vector<std::vector<GridBar>> bars;
            for (int32_t c = 0; c < g.cols(); ++c)
                if (!g.colHidden(c) && g.colWidth(c) > twipsPerPixel) {
                    row << g.text(r, c);
                    bars.push_back(g.bars(r, c));
                }
            t.rows.push_back(row);
            if (chart)
                t.bars.push_back(bars);
        }
        return t;
    }

    // The texts a user compares the page with: the column headers, the row
    // names and, with `figures`, the figures the window shows (a chart's
    // only left of its days). A workbook keeps the figures as numbers and
    // dates of its own: its headers and names are compared.
    QStringList screenTexts(bool figures) const
    {
        QStringList texts;
        const StatesPrintout p = GetParam().printout;
        if (p == StatesPrintout::TripList || p == StatesPrintout::InsertedTripList) {
            auto* tm = qobject_cast<frmTrpM*>(frame->childWindow(QString::fromLatin1(statesWindowOf(p).name)));
            TripGridView* grid = tm->grid();
            const QAbstractItemModel* m = grid->model();
            for (int c = 0; c < m->columnCount(); ++c)
                if (!grid->isColumnHidden(c))
                    texts << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    if (!grid->isColumnHidden(c) && (figures || c == int(TripGridColumn::Name)))
                        texts << m->data(m->index(r, c)).toString();
            return texts;
        }
        const FlexGridView* view = p == StatesPrintout::FuelTable || p == StatesPrintout::FuelChart
                                       ? qobject_cast<frmFuelC*>(frame->childWindow(QStringLiteral("frmFuelC")))->grid()
                                       : qobject_cast<frmFpM*>(frame->childWindow(QStringLiteral("frmFpM")))->grid();
        const FlexGrid& g = view->gridModel()->grid();
        const bool chart = p == StatesPrintout::TimetableCalendar || p == StatesPrintout::FuelChart;
        for (int32_t r = 0; r < g.rows(); ++r)
            for (int32_t c = 0; c < g.cols(); ++c)
                // A chart's day names are cut to their day's width, as on the
                // screen. A column of a pixel's width shows nothing.
                if (!g.colHidden(c) && g.colWidth(c) > twipsPerPixel && !g.rowHidden(r) && (!chart || c < g.fixedCols()) &&
                    (figures || g.isFixed(r, c)))
                    texts << g.text(r, c);
        return texts;
    }
};

}  // namespace

// At its opening size, maximised, then tiled side by side.
TEST_P(PrintoutWindowStatesTest, OpeningMaximisedAndSideBySide) { judgeStates(0, 2); }
// Tiled one under another, then made narrow.
TEST_P(PrintoutWindowStatesTest, UnderOneAnotherAndNarrow) { judgeStates(3, 4); }

INSTANTIATE_TEST_SUITE_P(
    Printouts, PrintoutWindowStatesTest,
    ::testing::Values(StatesPrintoutCase{"TripListGerman", StatesPrintout::TripList, false},
                      StatesPrintoutCase{"TripListEnglish", StatesPrintout::TripList, true},
                      StatesPrintoutCase{"InsertedTripListGerman", StatesPrintout::InsertedTripList, false},
                      StatesPrintoutCase{"InsertedTripListEnglish", StatesPrintout::InsertedTripList, true},
                      StatesPrintoutCase{"TimetableTableGerman", StatesPrintout::TimetableTable, false},
                      StatesPrintoutCase{"TimetableTableEnglish", StatesPrintout::TimetableTable, true},
                      StatesPrintoutCase{"TimetableDayListGerman", StatesPrintout::TimetableDayList, false},
                      StatesPrintoutCase{"TimetableDayListEnglish", StatesPrintout::TimetableDayList, true},
                      StatesPrintoutCase{"TimetableCalendarGerman", StatesPrintout::TimetableCalendar, false},
                      StatesPrintoutCase{"TimetableCalendarEnglish", StatesPrintout::TimetableCalendar, true},
                      StatesPrintoutCase{"FuelTableGerman", StatesPrintout::FuelTable, false},
                      StatesPrintoutCase{"FuelTableEnglish", StatesPrintout::FuelTable, true},
                      StatesPrintoutCase{"FuelChartGerman", StatesPrintout::FuelChart, false},
                      StatesPrintoutCase{"FuelChartEnglish", StatesPrintout::FuelChart, true}),
    [](const ::testing::TestParamInfo<StatesPrintoutCase>& info) { return std::string(info.param.name); });
