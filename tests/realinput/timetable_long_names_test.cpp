// Port names longer than the timetable's and the fuel table's name columns
// are wide by default, through the program's own start-up: in the
// timetable's table and day list and in the fuel table, as the windows
// open, tiled and made narrow, in German and in English, every name stands
// whole in its cell and every header breaks only at its blanks; a name made
// longer by an edit (in the trip manager's cell, through the waypoint
// dialog, in the timetable's and the fuel table's cell) is whole at once in
// every grid that shows it, and the widths that show them are the ones the
// documents keep. Such names used to be cut, or broken over a second line
// the row has no room for.
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/geo/great_circle.h"
#include "core/program_windows.h"
#include "core/timetable_state.h"
#include "core/twips.h"
#include "dialogs/ui/frmWpEing.h"
#include "fuel/fuel_table.h"
#include "fuel/ui/frmFuelC.h"
#include "printing/ui/flex_grid_view.h"
#include "text_fit.h"
#include "timetable/timetable_grid.h"
#include "timetable/ui/frmFpM.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>

#include <memory>
#include <vector>
#include <string>

using namespace crv;
using namespace crvtest;

namespace {

const char* const longPorts[] = {"Pearl Harbor Entrance Channel", "Bremerhaven Columbuskaje",
                                 "Kalaeloa Barbers Point Harbor"};

class LongPortNamesTest : public SampleTimetableTest {
protected:
    // A trip of short names and a timetable of long ones with a fuel
    // part; the trip manager, the timetable's and the fuel table's windows
    // open.
    void startWithLongNames()
    {
        const QString trip = userFile(QStringLiteral("PEARL.DAT"));
        const std::vector<TripPoint> ports = {{"Pearl Harbor", 157.97f, 21.3f, DestinationPoint},
                                              {"Bremerhaven", -8.55f, 53.55f, DestinationPoint},
                                              {"Kalaeloa", 158.1f, 21.3f, DestinationPoint}};
        writeTrip(trip, ports);
        startOnScreen(trip);
        // Its legs as long as the trip's: the fuel calculation takes it.
        TimetableFileContent c = sampleTimetable(3, true);
        for (size_t i = 1; i <= ports.size(); ++i) {
            c.legs[i].portName = c.fuelRows[i].portName = QString::fromLatin1(longPorts[i - 1]);
            if (i > 1)
                c.legs[i].legDist = c.legs[i].seaDist =
                    getDistance(ports[i - 2].lon, ports[i - 2].lat, ports[i - 1].lon, ports[i - 1].lat);
        }
        openTimetableFile(QStringLiteral("PEARL.FPL"), c);
        ASSERT_TRUE(waitUntil([] { return fuelWindow() != nullptr; })) << "the fuel window";
        chooseMenuItem(QStringLiteral("mnuViewTm"));
        ASSERT_TRUE(waitUntil([] { return tripManager() != nullptr; }));
        programTookInput();
    }

    static frmTrpM* tripManager() { return programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::MainTrip)); }
    static frmFpM* timetable() { return programObjectAs<frmFpM>(QStringLiteral("frmFpM")); }
    static frmFuelC* fuelWindow() { return programObjectAs<frmFuelC>(frmFuelC::windowName()); }

    // What of a window's grid is not shown whole: its cells' texts and
    // its headers (the window's other texts are the text-fit tests').
    static QStringList gridFaults(const QWidget* window)
    {
        QStringList out;
        for (const QString& line : unwholeTexts(window))
            if (line.contains(QLatin1String(" cell ")) || line.contains(QLatin1String(" header ")))
                out << line;
        return out;
    }

    static void expectWhole(const QWidget* window, const std::string& where)
    {
        SCOPED_TRACE(where);
        for (const QString& fault : gridFaults(window))
            ADD_FAILURE() << fault.toStdString();
    }

    // The window as opened, tiled with the others (Fenster >
    // Nebeneinander) or restored and made 420 pixels wide, then active.
    enum class Arrangement { Opened, Tiled, Narrow };
    void arrange(const QString& name, Arrangement a)
    {
        QMdiSubWindow* sw = frame->subWindowOf(name);
        ASSERT_NE(sw, nullptr);
        if (a == Arrangement::Narrow) {
            sw->resize(420, 520);
            sw->move(0, 0);
        } else if (a == Arrangement::Tiled) {
            chooseMenuItem(QStringLiteral("mnuFenstNeb"));
        }
        frame->mdiArea()->setActiveSubWindow(sw);
        ASSERT_TRUE(waitUntil([this, sw, name, a] {
            return frame->activeDocumentName() == name &&
                   (a != Arrangement::Narrow || sw->width() == 420) &&
                   (a != Arrangement::Tiled || sw->width() < frame->mdiArea()->width());
        }));
        programTookInput();
    }

    // The widths the timetable and the fuel table keep for their name
    // columns are the ones shown.
    static void expectKeptWidths()
    {
        frmFpM* t = timetable();
        const bool table = t->view() == TimetableView::Table;
        const int col = table ? 1 : 2;
        t->grid()->horizontalScrollBar()->setValue(0);
        EXPECT_EQ(timetableHeader.colWidths[size_t((table ? tableWidthSlot : dayListWidthSlot) + col)],
                  t->grid()->columnWidthTwips(col)) << "the timetable keeps the width shown";
        EXPECT_EQ(fuelTableHeader.colWidths[1], fuelWindow()->grid()->columnWidthTwips(1))
            << "the fuel table keeps the width shown";
    }

    // A double click on the cell of a flex grid that shows `text`, the
    // window's editor open over it, `longer` typed over it and Enter.
    void renameInGrid(QWidget* window, FlexGridView* grid, const QString& text, const QString& longer)
    {
        const FlexGrid& g = grid->gridModel()->grid();
        int row = -1, col = -1;
        for (int r = g.fixedRows(); r < g.rows() && row < 0; ++r)
            for (int c = 0; c < g.cols(); ++c)
                if (g.text(r, c).trimmed() == text) {
                    row = r, col = c;
                    break;
                }
        ASSERT_GE(row, 0) << text.toStdString();
        frame->mdiArea()->setActiveSubWindow(frame->subWindowOf(window->objectName()));
        letRun(100);
        grid->scrollTo(grid->model()->index(row, col));
        programTookInput();
        doubleClickAt(grid, grid->cellRect(row, col).center());
        auto* editor = window->findChild<QLineEdit*>(QStringLiteral("txtEd"));
        ASSERT_TRUE(editor && waitUntil([editor] { return editor->isVisible() && editor->hasFocus(); }, 10000));
        typeOver(editor, longer);
        pressKey(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([editor] { return !editor->isVisible(); }, 10000));
        programTookInput();
    }
};

}  // namespace

TEST_F(LongPortNamesTest, TimetableAndFuelTableShowLongNamesWholeAsOpenedTiledAndNarrowInBothLanguages)
{
    ASSERT_NO_FATAL_FAILURE(startWithLongNames());
    for (const char* language : {"German", "English"}) {
        if (language[0] == 'E') {
            ASSERT_NO_FATAL_FAILURE(switchLanguage());
        }
        for (const Arrangement a : {Arrangement::Opened, Arrangement::Tiled, Arrangement::Narrow}) {
            const std::string where = std::string(language) +
                                      (a == Arrangement::Opened ? " as opened" : a == Arrangement::Tiled ? " tiled" : " narrow");
            for (const char* view : {"mnuFpViewTab", "mnuFpViewTabS"}) {
                ASSERT_NO_FATAL_FAILURE(arrange(QStringLiteral("frmFpM"), a));
                ASSERT_TRUE(chooseNestedItem(QString::fromLatin1(view))) << view;
                ASSERT_TRUE(waitUntil([view] {
                    return timetable()->view() == (QString::fromLatin1(view).endsWith(QLatin1Char('S')) ? TimetableView::DayList : TimetableView::Table);
                }));
                programTookInput();
                expectWhole(timetable(), where + " timetable " + view);
                expectKeptWidths();
            }
            ASSERT_NO_FATAL_FAILURE(arrange(frmFuelC::windowName(), a));
            expectWhole(fuelWindow(), where + " fuel table");
        }
    }
}

TEST_F(LongPortNamesTest, ANameMadeLongerIsWholeAtOnceInEveryGridShowingIt)
{
    ASSERT_NO_FATAL_FAILURE(startWithLongNames());
    frmTrpM* tm = tripManager();
    TripGridView* grid = tm->grid();
    const int nameCol = int(TripGridColumn::Name);
    const auto expectTripWhole = [tm, nameCol](const std::string& where) {
        expectWhole(tm, where);
        EXPECT_EQ(twipsToPixels(tm->header().colWidths[size_t(nameCol)]), tm->grid()->columnWidth(nameCol))
            << where << ": the trip keeps the width shown";
    };

    // The trip manager's Name cell of waypoint 2: a double click, the
    // longer name, Enter.
    frame->mdiArea()->setActiveSubWindow(frame->subWindowOf(tm->objectName()));
    programTookInput();
    const auto nameCell = [grid, nameCol](int waypoint) {
        const QModelIndex name = grid->model()->index(waypoint - 1, nameCol);
        return grid->frozenView()->visualRect(name).translated(grid->frozenView()->viewport()->pos() +
                                                               grid->frozenView()->pos()).center();
    };
    {
        doubleClickAt(grid, nameCell(2));
        auto* editor = grid->findChild<QLineEdit*>(QStringLiteral("txtEd"));
        ASSERT_TRUE(editor && waitUntil([editor] { return editor->isVisible() && editor->hasFocus(); }, 10000));
        typeOver(editor, QStringLiteral("Bremerhaven Columbuskaje Nord"));
        pressKey(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([editor] { return !editor->isVisible(); }, 10000));
        programTookInput();
        EXPECT_EQ(tripWaypoints[2].name.trimmed(), QStringLiteral("Bremerhaven Columbuskaje Nord"));
        expectTripWhole("trip manager after the cell's edit");
    }

    // The waypoint dialog of waypoint 3, opened by Enter on its row: its
    // name box, with as many characters as a name keeps, in capitals,
    // wider than the names before.
    {
        clickAt(grid, nameCell(3));
        programTookInput();
        const QString longer = QStringLiteral("MOMBASA KILINDINI HARBOUR WEST");
        auto done = std::make_shared<bool>(false);
        whenModal([](QWidget* w) { return qobject_cast<frmWpEing*>(w) != nullptr; },
                  [longer, done](QWidget* w) {
                      auto* d = static_cast<frmWpEing*>(w);
                      typeOver(d->txtN, longer);
                      clickAt(d->cmdOk, d->cmdOk->rect().center());
                      *done = true;
                  });
        pressKey(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([done] { return *done && modalTitle().isEmpty(); }, 20000));
        programTookInput();
        EXPECT_EQ(tripWaypoints[3].name.trimmed(), longer);
        expectTripWhole("trip manager after the waypoint dialog");
    }

    // The timetable's and the fuel table's own name cells.
    chooseMenuItem(QStringLiteral("mnuFenstNeb"));
    const QString timetableName = QStringLiteral("PEARL HARBOR ENTRANCE CHANNEL");
    ASSERT_NO_FATAL_FAILURE(renameInGrid(timetable(), timetable()->grid(), QString::fromLatin1(longPorts[0]), timetableName));
    EXPECT_EQ(timetableLegs[1].portName.trimmed().toStdString(), timetableName.toStdString());
    expectWhole(timetable(), "timetable after its cell's edit");
    const QString fuelName = QStringLiteral("KALAELOA BARBERS POINT WHARF");
    ASSERT_NO_FATAL_FAILURE(renameInGrid(fuelWindow(), fuelWindow()->grid(), QString::fromLatin1(longPorts[2]), fuelName));
    EXPECT_EQ(fuelRows[3].portName.trimmed().toStdString(), fuelName.toStdString());
    expectWhole(fuelWindow(), "fuel table after its cell's edit");
    expectKeptWidths();
    // Every grid still shows its names whole.
    expectTripWhole("trip manager at the end");
    expectWhole(timetable(), "timetable at the end");
}

// The fuel calculation's reefer grid lists the ports of the legs: each long
// name whole in its column, in both languages.
TEST_F(LongPortNamesTest, TheReeferGridShowsLongNamesWholeInBothLanguages)
{
    ASSERT_NO_FATAL_FAILURE(startWithLongNames());
    for (const char* language : {"German", "English"}) {
        SCOPED_TRACE(language);
        if (language[0] == 'E') {
            ASSERT_NO_FATAL_FAILURE(switchLanguage());
        }
        bool looked = false;
        const QStringList faults = judgedFuelCalculation(gridFaults, looked);
        EXPECT_TRUE(looked) << "the reefer grid was shown";
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// The timetable's name column dragged wider by its header's edge keeps
// that width when the table is built again in the other language and when
// a name is edited: the widening to the names never narrows it.
TEST_F(LongPortNamesTest, ANameColumnDraggedWiderKeepsItsWidth)
{
    ASSERT_NO_FATAL_FAILURE(startWithLongNames());
    frmFpM* t = timetable();
    FlexGridView* grid = t->grid();
    frame->mdiArea()->setActiveSubWindow(frame->subWindowOf(t->objectName()));
    programTookInput();
    grid->horizontalScrollBar()->setValue(0);
    programTookInput();
    const int before = grid->columnWidthTwips(1);
    const QRect header = grid->cellRect(0, 1);
    const QPoint edge(header.right() + 1, header.top() + 4);
    pointerTo(grid, edge);
    buttonDown();
    pointerAlong(grid, edge, edge + QPoint(90, 0), 9);
    buttonUp();
    programTookInput();
    const int dragged = grid->columnWidthTwips(1);
    ASSERT_GT(dragged, before + pixelsToTwips(60)) << "the drag widened the column";

    ASSERT_NO_FATAL_FAILURE(switchLanguage());
    programTookInput();
    EXPECT_EQ(timetable()->grid()->columnWidthTwips(1), dragged) << "after the language switch";
    ASSERT_NO_FATAL_FAILURE(renameInGrid(timetable(), timetable()->grid(), QString::fromLatin1(longPorts[1]),
                                         QStringLiteral("Bremerhaven Columbuskaje Nord")));
    EXPECT_EQ(timetable()->grid()->columnWidthTwips(1), dragged) << "after a name's edit";
    EXPECT_EQ(timetableHeader.colWidths[size_t(tableWidthSlot + 1)], dragged) << "the timetable keeps it";
}
