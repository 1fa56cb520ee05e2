// Every painted text a user reads, judged from its picture and the words
// read back from it (painted_text_look.h): inside the room it may use (a
// page's printable area, a grid's viewport, a diagram's picture), over no
// other word, not cut short by its cell, no line or bar through it, no
// break hyphen inside a line, nothing elided. In German and in English:
// - every printout the program makes, printed as a user prints it (the
//   toolbar's print button, the map menu's print item) on portrait and on
//   landscape paper: the waypoint list, the map's page, the timetable's
//   three views and the fuel window's table and chart (the calendar and
//   the chart also at their narrowest and at wide days), each page read
//   back with pdftotext -bbox and looked at with pdftoppm;
// - the fuel window's chart and the timetable's calendar on the screen, as
//   the window opens, maximised (its days zoomed from the narrowest to the
//   widest), tiled and narrow;
// - the ship type dialog's two diagrams.
#include "painted_text_look.h"
#include "pdf_page.h"
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/def_txt.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "fuel/fuel_table.h"
#include "fuel/ui/frmFuelC.h"
#include "printing/ui/flex_grid_view.h"
#include "ships/ship_diagram_painter.h"
#include "ships/ui/frmShipS.h"
#include "timetable/ui/frmFpM.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

struct PrintoutCase {
    const char* name;
    bool english;
};

class PaintedTextFitTest : public SampleTimetableTest, public ::testing::WithParamInterface<PrintoutCase> {
protected:
    // A North Sea voyage with ports of long names, its timetable with the
    // fuel part open, the program in the case's language.
    void startVoyage()
    {
        const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
        writeTrip(trip,
                  {{"Bremerhaven Columbuskaje", -8.57f, 53.55f, DestinationPoint},
                   {"Elbe 1", -8.11f, 54.0f},
                   {"Deutsche Bucht", -7.6f, 54.2f},
                   {"Esbjerg Sydhavn", -8.44f, 55.46f, DestinationPoint},
                   {"Hanstholm", -8.6f, 57.2f, DestinationPoint}},
                  QString(), QStringLiteral("Nordsee Rundreise"), QStringLiteral("Linie 12, Sommerfahrplan"));
        startMaximised(trip);
        TimetableFileContent c = sampleTimetable(5, true);
        const char* ports[] = {"Bremerhaven Columbuskaje", "Esbjerg Sydhavn", "Hanstholm", "Kristiansand Vestre Havn",
                               "Aberdeen"};
        for (int i = 1; i <= 5; ++i)
            c.legs[size_t(i)].portName = QString::fromUtf8(ports[i - 1]);
        openTimetableFile(QStringLiteral("NORDSEE.FPL"), c);
        ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
        if (GetParam().english) {
            ASSERT_NO_FATAL_FAILURE(switchLanguage());
        }
    }

    // The document window brought in front with its Window menu item.
    void inFront(const char* item, const char* window)
    {
        chooseMenuItem(QString::fromLatin1(item));
        ASSERT_TRUE(waitUntil([&] { return frame->activeDocumentName() == QLatin1String(window); }));
        letRun(200);
    }

    frmFuelC& fuelWindow() const
    {
        auto* fuel = qobject_cast<frmFuelC*>(frame->childWindow(QStringLiteral("frmFuelC")));
        if (!fuel)
            std::abort();
        return *fuel;
    }

    static FlexGridView* calendarGrid()
    {
        auto* fp = programObjectAs<frmFpM>(QStringLiteral("frmFpM"));
        if (!fp)
            std::abort();
        return fp->grid();
    }

    // A view of the fuel window chosen from its grid's popup menu.
    void fuelView(const char* item, FuelView want)
    {
        ASSERT_NO_FATAL_FAILURE(inFront("mnuFenst4", "frmFuelC"));
        auto* fuel = qobject_cast<frmFuelC*>(frame->childWindow(QStringLiteral("frmFuelC")));
        ASSERT_NE(fuel, nullptr);
        if (fuel->view() == want)
            return;
        QWidget* cells = fuel->grid()->viewport();
        clickAt(cells, QPoint(cells->width() / 3, cells->height() / 3), 3);
        QAction* a = frame->action(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(clickThrough(menusTo(a), a));
        ASSERT_TRUE(waitUntil([fuel, want] { return fuel->view() == want; }));
        letRun(200);
    }

    // A view of the timetable chosen from the timetable menu.
    void timetableView(const char* item, TimetableView want)
    {
        ASSERT_NO_FATAL_FAILURE(inFront("mnufenst3", "frmFpM"));
        auto* fp = programObjectAs<frmFpM>(QStringLiteral("frmFpM"));
        ASSERT_NE(fp, nullptr);
        ASSERT_TRUE(chooseNestedItem(QString::fromLatin1(item)));
        ASSERT_TRUE(waitUntil([fp, want] { return fp->view() == want; }));
        letRun(200);
    }

    // The printout the toolbar's print button makes of the window in front,
    // into the PDF file on paper of that orientation.
    void printFromToolbar(const QString& pdf, bool landscape)
    {
        QFile::remove(pdf);
        ScriptedInteraction::PrintAnswer answer{pdf};
        answer.landscape = landscape;
        static_cast<ScriptedInteraction&>(userInteraction()).push(answer);
        clickToolbar(8);
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(pdf) && QFileInfo(pdf).size() > 0 && !QApplication::activeModalWidget(); }));
        letRun(200);
    }

    // The calendar's days made narrower or wider with the minus or plus
    // key, pressed that often after a click into the grid.
    void zoomDays(FlexGridView* grid, const char* key, int presses)
    {
        const int fixed = grid->gridModel()->grid().fixedCols();
        const auto dayWidth = [grid, fixed] { return grid->gridModel()->grid().colWidth(fixed); };
        const QRect name = grid->cellRect(grid->gridModel()->grid().fixedRows(), 0);
        clickAt(grid, name.center());
        for (int i = 0; i < presses; ++i) {
            const int before = dayWidth();
            pressKey(QString::fromLatin1(key));
            if (!waitUntil([&] { return dayWidth() != before; }, 3000))
                break;
        }
        letRun(200);
    }

    // A grid window on the screen, judged at each of its sizes and zooms.
    struct GridWindow {
        const char* name;
        const char* item;
        const char* window;
        std::function<void()> view;
        std::function<FlexGridView*()> grid;
    };
    void judgeGridOnScreen(const GridWindow& w)
    {
        const QString shots = qEnvironmentVariable("CRV_SHOT_DIR");
        ASSERT_NO_FATAL_FAILURE(w.view());
        QMdiSubWindow* sw = frame->subWindowOf(QString::fromLatin1(w.window));
        ASSERT_NE(sw, nullptr);
        const struct {
            const char* name;
            std::function<void()> arrange;
        } sizes[] = {
            {"opening size", [] {}},
            {"maximised",
             [&] {
                 clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarMaxButton).center());
                 ASSERT_TRUE(waitUntil([sw] { return sw->isMaximized(); }));
             }},
            {"maximised, days narrower", [&] { zoomDays(w.grid(), "minus", 2); }},
            {"maximised, days narrowest", [&] { zoomDays(w.grid(), "minus", 30); }},
            {"maximised, days wider", [&] { zoomDays(w.grid(), "plus", 12); }},
            {"maximised, days widest", [&] { zoomDays(w.grid(), "plus", 60); }},
            {"tiled",
             [&] {
                 clickMaximisedWindowButton(QStyle::SC_MdiNormalButton);
                 ASSERT_TRUE(waitUntil([sw] { return !sw->isMaximized(); }));
                 const QRect before = sw->geometry();
                 chooseMenuItem(QStringLiteral("mnuFenstNeb"));
                 ASSERT_TRUE(waitUntil([&] { return sw->geometry() != before && sw->width() < frame->mdiArea()->width(); }));
             }},
            {"narrow",
             [&] {
                 // As narrow as it goes: never narrower than its title needs.
                 sw->resize(300, 500);
                 ASSERT_TRUE(waitUntil([sw] { return sw->width() == std::max(300, sw->minimumWidth()); }));
             }},
        };
        for (const auto& s : sizes) {
            SCOPED_TRACE(s.name);
            ASSERT_NO_FATAL_FAILURE(s.arrange());
            ASSERT_NO_FATAL_FAILURE(inFront(w.item, w.window));
            letRun(100);
            FlexGridView* grid = w.grid();
            const QString name = QStringLiteral("%1 %2 %3.pdf").arg(QLatin1String(w.name), QLatin1String(s.name),
                                                                    QLatin1String(GetParam().name));
            const PdfPage page = paintedWidgetPage(grid, userFile(name));
            if (!shots.isEmpty())
                QFile::copy(userFile(name), QDir(shots).filePath(name));
            ASSERT_FALSE(page.image.isNull());
            const QRectF viewport = QRectF(grid->viewport()->geometry());
            std::vector<PdfWord> inside;
            for (const PdfWord& word : page.words)
                if (viewport.contains(word.box.adjusted(0.5, 0.5, -0.5, -0.5)))
                    inside.push_back(word);
            EXPECT_FALSE(inside.empty()) << "the grid shows words";
            const QStringList faults = paintedWordFaults(page.image, inside, viewport);
            EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ": " << faults.size() << " words not whole:\n"
                                          << faults.mid(0, 25).join(QLatin1Char('\n')).toStdString();
        }
    }

    std::function<void(const QString&, bool)> toolbarPrint()
    {
        return [this](const QString& pdf, bool landscape) { printFromToolbar(pdf, landscape); };
    }

    // Prints each document of the table in both orientations and expects
    // every word on the pages whole.
    struct Printout {
        const char* name;
        std::function<void()> arrange;
        std::function<void(const QString&, bool)> print;
        // Words another check judges (the waypoints' names on the map).
        QStringList unjudged = {};
    };
    void judgePrintouts(const std::vector<Printout>& printouts)
    {
        const QString shots = qEnvironmentVariable("CRV_SHOT_DIR");
        for (const Printout& p : printouts) {
            SCOPED_TRACE(p.name);
            ASSERT_NO_FATAL_FAILURE(p.arrange());
            for (const bool landscape : {false, true}) {
                const QString name = QStringLiteral("%1 %2 %3.pdf")
                                         .arg(QLatin1String(p.name), QLatin1String(GetParam().name),
                                              landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
                const QString pdf = userFile(name);
                ASSERT_NO_FATAL_FAILURE(p.print(pdf, landscape));
                if (!shots.isEmpty())
                    QFile::copy(pdf, QDir(shots).filePath(name));
                const QStringList faults = printoutFaults(pdf, p.unjudged);
                EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ": " << faults.size() << " words not whole:\n"
                                              << faults.mid(0, 25).join(QLatin1Char('\n')).toStdString();
            }
        }
    }
};

// The language's name in the test's output.
[[maybe_unused]] void PrintTo(const PrintoutCase& c, std::ostream* os) { *os << c.name; }

const PrintoutCase printoutLanguages[] = {{"German", false}, {"English", true}};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Language, PaintedTextFitTest, ::testing::ValuesIn(printoutLanguages),
                         [](const ::testing::TestParamInfo<PrintoutCase>& i) { return std::string(i.param.name); });

// The waypoint list and the map's page (its header and foot over the map).
TEST_P(PaintedTextFitTest, WaypointListAndMapPageShowEveryWordWhole)
{
    ASSERT_NO_FATAL_FAILURE(startVoyage());
    const auto toolbar = toolbarPrint();
    judgePrintouts({
        {"waypoint list",
         [this] {
             ASSERT_NE(showMainTripManager(), nullptr);
             inFront("mnuFenst1", "frmTrpM");
         },
         toolbar},
        {"map page", [] {}, [this](const QString& pdf, bool landscape) { printMapTo(pdf, landscape); },
         QStringLiteral("Bremerhaven Columbuskaje Elbe 1 Deutsche Bucht Esbjerg Sydhavn Hanstholm").split(QLatin1Char(' '))},
    });
}

// The timetable's table and its list of days; its calendar in a case of
// its own.
TEST_P(PaintedTextFitTest, TimetablePrintoutsShowEveryWordWhole)
{
    ASSERT_NO_FATAL_FAILURE(startVoyage());
    const auto toolbar = toolbarPrint();
    judgePrintouts({
        {"timetable table", [this] { timetableView("mnuFpViewTab", TimetableView::Table); }, toolbar},
        {"timetable day list", [this] { timetableView("mnuFpViewTabS", TimetableView::DayList); }, toolbar},
    });
}

TEST_P(PaintedTextFitTest, TimetableCalendarPrintoutsShowEveryWordWhole)
{
    ASSERT_NO_FATAL_FAILURE(startVoyage());
    const auto toolbar = toolbarPrint();
    judgePrintouts({
        {"timetable calendar", [this] { timetableView("mnuFpViewGraf", TimetableView::Graphic); }, toolbar},
        {"timetable calendar, days narrowest",
         [this] { zoomDays(calendarGrid(), "minus", 30); }, toolbar},
        {"timetable calendar, days wide",
         [this] { zoomDays(calendarGrid(), "plus", 40); }, toolbar},
    });
}

// The fuel window's table; its chart in a case of its own.
TEST_P(PaintedTextFitTest, FuelPrintoutsShowEveryWordWhole)
{
    ASSERT_NO_FATAL_FAILURE(startVoyage());
    judgePrintouts({{"fuel table", [this] { fuelView("pkViewTab", FuelView::Table); }, toolbarPrint()}});
}

TEST_P(PaintedTextFitTest, FuelChartPrintoutsShowEveryWordWhole)
{
    ASSERT_NO_FATAL_FAILURE(startVoyage());
    const auto toolbar = toolbarPrint();
    judgePrintouts({
        {"fuel chart", [this] { fuelView("pkViewGraf", FuelView::Chart); }, toolbar},
        {"fuel chart, days narrowest", [this] { zoomDays(fuelWindow().grid(), "minus", 30); }, toolbar},
        {"fuel chart, days wide", [this] { zoomDays(fuelWindow().grid(), "plus", 40); }, toolbar},
    });
}

// The fuel window's chart and the timetable's calendar on the screen, each
// in a case of its own: as the window opens, maximised (its days at their
// first width, narrower, narrowest, wider and widest), tiled beside the
// others and made narrow. Each grid is painted as the screen shows it and
// read back; every word its cells show inside its viewport stands whole
// (a word the viewport's edge cuts is the scrolled grid's next column,
// not judged).
TEST_P(PaintedTextFitTest, FuelChartOnTheScreenShowsEveryWordWhole)
{
    ASSERT_NO_FATAL_FAILURE(startVoyage());
    judgeGridOnScreen({"fuel chart", "mnuFenst4", "frmFuelC", [this] { fuelView("pkViewGraf", FuelView::Chart); },
                       [this] { return fuelWindow().grid(); }});
}

TEST_P(PaintedTextFitTest, TimetableCalendarOnTheScreenShowsEveryWordWhole)
{
    ASSERT_NO_FATAL_FAILURE(startVoyage());
    judgeGridOnScreen({"timetable calendar", "mnufenst3", "frmFpM",
                       [this] { timetableView("mnuFpViewGraf", TimetableView::Graphic); },
                       [] { return calendarGrid(); }});
}

// The ship type dialog's diagrams (the simple and the extended one), for
// the first and the last delivered ship type, at the size the dialog
// shows them: each drawn as the dialog draws it and read back; every tick
// label, axis title and read-out stands whole inside the picture.
TEST_P(PaintedTextFitTest, ShipDiagramsShowEveryWordWhole)
{
    startMaximised();
    if (GetParam().english) {
        ASSERT_NO_FATAL_FAILURE(switchLanguage());
    }
    const QString shots = qEnvironmentVariable("CRV_SHOT_DIR");
    for (const bool extended : {false, true}) {
        setDefTxt(DefTxtEntry::ExtendedShipModel, extended ? QStringLiteral("1") : QStringLiteral("0"));
        for (const char* key : {"Home", "End"}) {
            SCOPED_TRACE(std::string(extended ? "extended, " : "simple, ") + key);
            QStringList faults;
            QString shipName;
            bool judged = false;
            whenModal([](QWidget* w) { return qobject_cast<frmShipS*>(w) != nullptr; },
                      [&](QWidget* w) {
                          auto* d = static_cast<frmShipS*>(w);
                          clickAt(d->cmbSn, d->cmbSn->rect().center());
                          if (waitUntil([d] { return d->cmbSn->view()->isVisible(); }, 10000)) {
                              pressKey(QString::fromLatin1(key));
                              pressKey(QStringLiteral("Return"));
                              waitUntil([d] { return !d->cmbSn->view()->isVisible(); }, 10000);
                          }
                          letRun(200);
                          if (d->shownShipIndex() >= 0 && d->extendedModel() == extended) {
                              const ShipRecord& ship = d->shipList()[size_t(d->shownShipIndex())];
                              shipName = ship.name;
                              ShipDiagramView* view = extended ? d->picG : d->picGN;
                              const QString name = QStringLiteral("ship %1 %2 %3.pdf")
                                                       .arg(extended ? QStringLiteral("extended") : QStringLiteral("simple"),
                                                            QLatin1String(key), QLatin1String(GetParam().name));
                              const PdfPage page = paintedPage(view->size(), view->logicalDpiX(), userFile(name), [&](QPainter& p) {
                                  drawDiagrams(p, view->size(), ship, d->workingPoint(), d->font(), extended);
                                  if (extended)
                                      drawWorkingPoint(p, view->size(), d->workingPoint(), d->lastPass(), {}, d->font());
                                  else
                                      drawSimpleMarker(p, view->size(), ship, d->workingPoint(), d->lastMarker());
                              });
                              if (!shots.isEmpty())
                                  QFile::copy(userFile(name), QDir(shots).filePath(name));
                              judged = !page.words.empty();
                              faults = paintedWordFaults(page.image, page.words, QRectF(page.image.rect()));
                          }
                          clickAt(d->cmdAbbrechen, d->cmdAbbrechen->rect().center());
                      });
            chooseMenuItem(QStringLiteral("mnuExtraSelectShip"));
            ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
            ASSERT_TRUE(judged) << "the diagram was drawn with its labels";
            EXPECT_TRUE(faults.isEmpty()) << shipName.toStdString() << ": " << faults.size() << " words not whole:\n"
                                          << faults.mid(0, 25).join(QLatin1Char('\n')).toStdString();
        }
    }
}
