// The trip manager's headers and figures as the screen shows them, in
// German and English, on a trip whose figures run to six places before the
// point in every column: each header and each cell text is found in the
// screenshot drawn whole, in the table's own font, in its own place
// (grid_screen_look.h), with the window as it opens, tiled beside the
// others, maximised, and made narrow by its right edge so that the edge
// falls inside a column (whose figures and header are then shown whole or
// not at all), once more with the distances in km; a column dragged
// narrower than its figures stops where they stand whole.
#include "grid_screen_look.h"
#include "options_steps.h"
#include "realinput_fixture.h"

#include "core/module1.h"
#include "settings/ui/frmOption.h"
#include "ships/ship_file.h"
#include "trip/trip_text_format.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMdiSubWindow>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class TripGridScreenTextTest : public RealInputTest, public ::testing::WithParamInterface<bool> {
protected:
    // Ports and sea waypoints whose every figure has six places before the
    // point, the ports with a second stock line; every column shown at the
    // widths the column chooser gives.
    static void writeLongFiguresTrip(const QString& path)
    {
        const TripPoint points[] = {{"Gdansk", -18.65f, 54.4f, DestinationPoint},
                                    {"Hel", -18.8f, 54.6f},
                                    {"Stockholm", -18.07f, 59.33f, DestinationPoint},
                                    {"Mariehamn", -19.93f, 60.1f, DestinationPoint},
                                    {"Turku", -22.27f, 60.45f, DestinationPoint}};
        DocumentHeader h;
        h.count = int16_t(std::size(points));
        h.title = QStringLiteral("Ostsee");
        const int widths[] = {384, 1956, 924, 876, 780, 708, 588, 588, 840, 588, 840, 840, 732, 624, 624, 492};
        for (size_t c = 0; c < std::size(widths); ++c)
            h.colWidths[c] = int16_t(widths[c]);
        std::vector<TripWaypoint> wps(std::size(points) + 1);
        for (size_t i = 0; i < std::size(points); ++i) {
            TripWaypoint& w = wps[i + 1];
            const float k = float(i);
            w.name = QString::fromUtf8(points[i].name);
            w.number = int16_t(i + 1);
            w.lon = points[i].lon;
            w.lat = points[i].lat;
            w.kind = points[i].kind;
            w.cumDist = 149000.6f + k * 1000;
            w.portDist = 114837.5f + k;
            w.speed = 123456.78f;
            w.meRate = 123456.5f;
            w.rateDist = 1;
            w.meFuel = 114837.25f;
            w.aeRate = 123456.5f;
            w.aeFuel = 114837.125f;
            w.fuelUsed = 223456.75f;
            w.fuelStock = 998765.5f;
            if (w.kind == DestinationPoint) {
                w.portFuel = 100234.5f;
                w.bunker = 200345.25f;
            }
            w.setTimeShift(QStringLiteral("-12.5"));
        }
        const std::vector<ShipRecord> ships = readShipFile(QStringLiteral(CRV_DATA_FILES_DIR "/Ships.Fil"));
        ASSERT_FALSE(ships.empty());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatTripText(h, wps, CalcSettings{}, ships.front(), MapView{}));
    }

    TripGridView* grid() const { return mainTripManager().grid(); }

    // What the screen shows of the table that is not whole, under `when`.
    void lookAtTable(const QString& when)
    {
        letRun(200);
        const QImage screen = screenShot();
        if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty()) {
            const QWidget* g = grid();
            screen.copy(QRect(g->mapToGlobal(QPoint(0, 0)), g->size()))
                .save(QDir(dir).filePath(QStringLiteral("trip_grid_%1_%2.png")
                                             .arg(GetParam() ? QStringLiteral("en") : QStringLiteral("de"), when)
                                             .replace(QLatin1Char(' '), QLatin1Char('_'))));
        }
        for (const QString& f : tripGridScreenFaults(grid(), screen))
            found_ << when + QStringLiteral(": ") + f;
    }

    QStringList found_;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Language, TripGridScreenTextTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "English" : "German"; });

TEST_P(TripGridScreenTextTest, HeadersAndLongFiguresStandWholeOnTheScreen)
{
    const QString trip = userFile(QStringLiteral("OSTSEE.DAT"));
    writeLongFiguresTrip(trip);
    if (HasFatalFailure())
        return;
    startOnScreen(trip);
    if (GetParam())
        switchLanguage();
    ASSERT_TRUE(showMainTripManager());
    // The small map and the info window, which stand in front of the
    // document windows, put away (View menu).
    for (const char* item : {"mnuViewLitmap", "mnuViewInfo"})
        if (frame->action(QString::fromLatin1(item))->isChecked())
            chooseMenuItem(QString::fromLatin1(item));
    QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmTrpM"));
    ASSERT_NE(sw, nullptr);
    lookAtTable(QStringLiteral("as opened"));

    // The distance column's right edge dragged 30 pixels to the left, into
    // its figures: it stops where they stand whole.
    {
        QHeaderView* h = grid()->horizontalHeader();
        const int column = int(TripGridColumn::CumDist);
        const int opened = h->sectionSize(column);
        const QPoint edge(h->sectionViewportPosition(column) + opened - 1, h->height() / 2);
        pointerTo(h->viewport(), edge);
        buttonDown(1);
        pointerAlong(h->viewport(), edge, edge - QPoint(30, 0), 6);
        buttonUp(1);
        letRun(300);
        if (h->sectionSize(column) < opened)
            found_ << QStringLiteral("the distance column was dragged from %1 to %2 px").arg(opened).arg(h->sectionSize(column));
        lookAtTable(QStringLiteral("a column dragged narrower"));
    }

    chooseMenuItem(QStringLiteral("mnuFenstNeb"));
    lookAtTable(QStringLiteral("tiled"));

    clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarMaxButton).center());
    ASSERT_TRUE(waitUntil([sw] { return sw->isMaximized(); }));
    lookAtTable(QStringLiteral("maximised"));
    clickMaximisedWindowButton(QStyle::SC_MdiNormalButton);
    ASSERT_TRUE(waitUntil([sw] { return !sw->isMaximized(); }));

    // The tiled window's right edge dragged into the middle of a distance
    // column: that column stands in part at the table's edge.
    const QHeaderView* h = grid()->horizontalHeader();
    for (const int column : {int(TripGridColumn::CumDist), int(TripGridColumn::PortDist)}) {
        chooseMenuItem(QStringLiteral("mnuFenstNeb"));
        letRun(200);
        const int middle = h->viewport()->mapTo(sw, QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, 0)).x();
        // What stands right of the table's cells: its scroll bar and the frames.
        const int beside = sw->width() - h->viewport()->mapTo(sw, QPoint(h->viewport()->width(), 0)).x();
        ASSERT_GT(middle, 0) << "the column stands in the window";
        const QPoint from(sw->width() - 2, sw->height() / 2);
        const QPoint to(middle + beside - 2, sw->height() / 2);
        const int before = sw->width();
        if (!dragFrameOf(sw, from, to, 8)) {
            found_ << QStringLiteral("no resize cursor on the window's right edge");
            continue;
        }
        if (!waitUntil([sw, before] { return sw->width() < before; }, 5000)) {
            found_ << QStringLiteral("the window could not be made narrower to column %1").arg(column);
            continue;
        }
        lookAtTable(QStringLiteral("narrowed to column %1").arg(column));
    }
    // The distances in km (Extras > Optionen, Einheiten, the trip's figures
    // converted): longer units in the headers ("(t/km)"), the distances
    // longer still.
    chooseMenuItem(QStringLiteral("mnuFenstNeb"));
    auto asked = std::make_shared<bool>(false);
    whenModal([](QWidget* m) { return qobject_cast<frmOption*>(m) != nullptr; },
              [asked](QWidget* m) { options::switchDistanceUnit(static_cast<frmOption*>(m), 0, asked); });
    chooseMenuItem(QStringLiteral("mnuExtraOpt"));
    ASSERT_TRUE(waitUntil([asked] { return *asked && !QApplication::activeModalWidget(); }, 30000))
        << "the options asked whether to convert the trip";
    ASSERT_EQ(tripHeader.distUnit, QStringLiteral("km"));
    lookAtTable(QStringLiteral("km, tiled"));
    clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarMaxButton).center());
    ASSERT_TRUE(waitUntil([sw] { return sw->isMaximized(); }));
    lookAtTable(QStringLiteral("km, maximised"));

    found_.removeDuplicates();
    EXPECT_TRUE(found_.isEmpty()) << found_.join(QLatin1Char('\n')).toStdString();
}
