// One ship, one power law, in the two windows that show its main engine's
// power, read from what each paints on the screen: the ship type dialog's
// read-out (Extras > Schiffstyp) and the fuel table's leg row after the
// fuel calculation, at the speed the dialog reads out.
#include "painted_text_look.h"
#include "pdf_page.h"
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/geo/great_circle.h"
#include "core/module1.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "fuel/ui/frmFuelC.h"
#include "fuel/ui/frmFuelcOpt.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"
#include "ships/ship_file.h"
#include "ships/ui/frmShipS.h"
#include "timetable/timetable_file.h"
#include "timetable/ui/frmFpM.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class ShipPowerLawTest : public SampleTimetableTest {
protected:
    // The words painted inside `r` of a page read from a widget's painting.
    static QString wordsIn(const PdfPage& page, const QRect& r)
    {
        QStringList words;
        for (const PdfWord& w : page.words)
            if (r.contains(w.box.center().toPoint()))
                words << w.text;
        return words.join(QLatin1Char(' '));
    }

    // Whether the screen shows the widget (or the part `r` of it) as it
    // paints itself.
    static bool shownAsPainted(QWidget* w, QRect r = QRect())
    {
        if (r.isNull())
            r = w->rect();
        return waitUntil([w, r] {
            return screenShotOf(w).copy(r).convertToFormat(QImage::Format_RGB32)
                == w->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
        }, 20000);
    }
};

}  // namespace

// The delivered feeder (12640 kW at 20 kn, 300 kW at the least): its type
// dialog reads out 10.00 kn and 1843 kW, by hand (12640 - 300) / 8 + 300 =
// 1842.5; the fuel table of a timetable of that ship sailed at those 10 kn
// shows the same 1843 kW on its leg. It showed 1580 kW (12640 / 8), the minimum
// power left out.
TEST_F(ShipPowerLawTest, TheShipDialogAndTheFuelTableShowOnePower)
{
    const ShipRecord ship = readShipFile(QStringLiteral(CRV_DATA_FILES_DIR "/Ships.Fil")).front();
    ASSERT_EQ(ship.maxPower, 12640.f);
    ASSERT_EQ(ship.minPower, 300.f);
    ASSERT_EQ(ship.maxSpeed, 20.f);
    const std::vector<TripPoint> ports = {{"Kiel", -10.15f, 54.33f, DestinationPoint},
                                          {"Gedser", -11.93f, 54.57f, DestinationPoint},
                                          {"Sassnitz", -13.64f, 54.51f, DestinationPoint}};
    const QString trip = userFile(QStringLiteral("OSTSEE.DAT"));
    writeTrip(trip, ports);
    startOnScreen(trip);

    // The ship type dialog's read-out, as painted.
    auto speed = std::make_shared<QString>();
    auto power = std::make_shared<QString>();
    auto shown = std::make_shared<bool>(false);
    whenModal([](QWidget* w) { return qobject_cast<frmShipS*>(w) != nullptr; },
              [this, speed, power, shown](QWidget* w) {
                  auto* d = static_cast<frmShipS*>(w);
                  *shown = shownAsPainted(d);
                  const PdfPage page = paintedWidgetPage(d, QDir(userFolder.path()).filePath(QStringLiteral("ship.pdf")));
                  *speed = wordsIn(page, d->lblS[0]->geometry().translated(d->lblS[0]->parentWidget()->mapTo(d, QPoint())));
                  *power = wordsIn(page, d->lblS[1]->geometry().translated(d->lblS[1]->parentWidget()->mapTo(d, QPoint())));
                  clickAt(d->cmdAbbrechen, d->cmdAbbrechen->rect().center());
              });
    chooseMenuItem(QStringLiteral("mnuExtraSelectShip"));
    ASSERT_TRUE(waitUntil([power] { return !power->isEmpty() && modalTitle().isEmpty(); })) << "the dialog read";
    EXPECT_TRUE(*shown) << "the screen shows the dialog as it paints itself";
    ASSERT_EQ(speed->replace(QLatin1Char(','), QLatin1Char('.')).toStdString(), "10.00");
    EXPECT_EQ(power->toStdString(), "1843");

    // A timetable of the trip's legs sailed at 10 kn, its fuel calculated.
    TimetableFileContent c = sampleTimetable(3, true);
    c.ship = ship;
    for (size_t i = 1; i < ports.size(); ++i) {
        c.legs[i + 1].legDist = c.legs[i + 1].seaDist =
            getDistance(ports[i - 1].lon, ports[i - 1].lat, ports[i].lon, ports[i].lat);
        c.legs[i].meanSpeed = c.legs[i].tripSpeed = c.legs[i].seaSpeed = 10.f;
    }
    openTimetableFile(QStringLiteral("OSTSEE.FPL"), c);
    whenModal([](QWidget* w) { return qobject_cast<frmFuelcOpt*>(w) != nullptr; },
              [](QWidget* w) {
                  QPushButton* b = static_cast<frmFuelcOpt*>(w)->cmdBerechnen;
                  clickAt(b, b->rect().center());
              });
    chooseMenuItem(QStringLiteral("mnuBerechBrennStCalc"));
    ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
    frmFuelC* fuel = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (fuel = qobject_cast<frmFuelC*>(frame->childWindow(QStringLiteral("frmFuelC")))) && fuel->isVisible();
    })) << "the fuel table";
    letRun(300);
    // The first leg's row: the row of its speed column (9) that reads a
    // speed, its main engine's power in column 10.
    FlexGridView* grid = fuel->grid();
    const FlexGrid& g = grid->gridModel()->grid();
    int legRow = -1;
    for (int r = g.fixedRows(); r < g.rows() && legRow < 0; ++r)
        if (!g.text(r, 9).isEmpty())
            legRow = r;
    ASSERT_GE(legRow, 0) << "a leg row";
    const auto cellOf = [grid, legRow](int column) {
        return grid->visualRect(grid->model()->index(legRow, column)).translated(grid->viewport()->mapTo(grid, QPoint()));
    };
    ASSERT_TRUE(grid->rect().contains(cellOf(10))) << "the cell in sight";
    EXPECT_TRUE(shownAsPainted(grid, cellOf(9) | cellOf(10))) << "the screen shows the leg's cells as the table paints them";
    const PdfPage page = paintedWidgetPage(grid, QDir(userFolder.path()).filePath(QStringLiteral("fuel.pdf")));
    EXPECT_EQ(wordsIn(page, cellOf(10)).toStdString(), "1843") << "the fuel table's main engine power";
    EXPECT_EQ(wordsIn(page, cellOf(9)).replace(QLatin1Char(','), QLatin1Char('.')).toStdString(), "10.00");
    timetableHeader.modified = false;
    tripHeader.modified = false;
}
