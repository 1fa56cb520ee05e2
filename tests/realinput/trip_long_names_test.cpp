// Waypoint names longer than the Name column the trip file stores (the
// usual 1956 twips, about 130 pixels) in the trip manager and in the trip
// manager of a trip being inserted, through the program's own start-up:
// as the windows open, tiled and made narrow, every name stands whole in
// its cell, and the width that shows them is the one the trip keeps.
// Names such as "Pearl Harbor Entrance Channel" used to end in "…".
#include "realinput_fixture.h"

#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/twips.h"
#include "text_fit.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/trip_grid_model.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include "screen_glyphs.h"

#include <QMdiSubWindow>
#include <QScrollBar>

#include <optional>
#include <string>

using namespace crv;
using namespace crvtest;

namespace {

class TripLongNamesTest : public RealInputTest {
protected:
    static frmTrpM* manager(TripGridRole role) { return programObjectAs<frmTrpM>(frmTrpM::windowName(role)); }

    // The texts of the window's grid cells not shown whole (column headers
    // and everything else left to the text-fit tests).
    static QStringList cutCells(const frmTrpM& tm)
    {
        QStringList out;
        for (const QString& line : unwholeTexts(&tm))
            if (line.contains(QLatin1String(" cell (")))
                out << line;
        return out;
    }

    // The window restored and made 420 pixels wide, or tiled with the
    // others (Fenster > Nebeneinander), then active.
    void arrange(const QString& name, bool narrow)
    {
        QMdiSubWindow* sw = frame->subWindowOf(name);
        ASSERT_NE(sw, nullptr);
        if (narrow) {
            sw->resize(420, 520);
            sw->move(0, 0);
        } else {
            chooseMenuItem(QStringLiteral("mnuFenstNeb"));
        }
        frame->mdiArea()->setActiveSubWindow(sw);
        ASSERT_TRUE(waitUntil([this, sw, name, narrow] {
            return frame->activeDocumentName() == name && (narrow ? sw->width() == 420 : sw->width() < frame->mdiArea()->width());
        }));
        programTookInput();
    }

    // Every name of the window's trip whole in its cell, and the Name
    // column's width what the trip's header keeps.
    static void expectNamesWhole(const frmTrpM& tm, const std::string& where)
    {
        SCOPED_TRACE(where);
        for (const QString& fault : cutCells(tm))
            ADD_FAILURE() << fault.toStdString();
        const int name = int(TripGridColumn::Name);
        EXPECT_EQ(twipsToPixels(tm.header().colWidths[size_t(name)]), tm.grid()->columnWidth(name))
            << "the trip keeps the width shown";
        EXPECT_EQ(tm.grid()->frozenView()->columnWidth(name), tm.grid()->columnWidth(name));
    }
};

}  // namespace

TEST_F(TripLongNamesTest, LongNamesStandWholeInBothTripManagersAsOpenedTiledAndNarrow)
{
    const QString trip = userFile(QStringLiteral("PEARL.DAT"));
    writeTrip(trip, {{"Honolulu", 157.87f, 21.3f},
                     {"Pearl Harbor Entrance Channel", 157.97f, 21.3f},
                     {"Kalaeloa Barbers Point Harbor", 158.1f, 21.3f}});
    const QString other = userFile(QStringLiteral("WESER.DAT"));
    writeTrip(other, {{"Weser", -8.0f, 53.9f},
                      {"Bremerhaven Columbuskaje", -8.55f, 53.55f},
                      {"Wilhelmshaven Nordhafen Jade", -8.1f, 53.5f}});
    startOnScreen(trip);
    chooseMenuItem(QStringLiteral("mnuViewTm"));
    ASSERT_TRUE(waitUntil([] { return manager(TripGridRole::MainTrip) != nullptr; }));
    static_cast<ScriptedInteraction&>(userInteraction()).push(other);
    ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuBearbEinfD")));
    ASSERT_TRUE(waitUntil([this] {
        return frame->activeDocumentName() == QLatin1String("insertTripManager") && !QApplication::activeModalWidget();
    }));
    frmTrpM* own = manager(TripGridRole::MainTrip);
    frmTrpM* inserted = manager(TripGridRole::InsertFromTrip);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(inserted, nullptr);
    programTookInput();

    const struct {
        const char* name;
        frmTrpM* window;
    } windows[] = {{"trip manager", own}, {"insert trip manager", inserted}};
    for (const auto& w : windows) {
        expectNamesWhole(*w.window, std::string(w.name) + " as opened");
        // Narrower than the file's width it never becomes.
        EXPECT_GT(w.window->grid()->columnWidth(int(TripGridColumn::Name)), twipsToPixels(1956)) << w.name;
    }
    for (bool narrow : {false, true})
        for (const auto& w : windows) {
            arrange(w.window->objectName(), narrow);
            w.window->grid()->horizontalScrollBar()->setValue(0);
            programTookInput();
            expectNamesWhole(*w.window, std::string(w.name) + (narrow ? " narrow" : " tiled"));
        }
}

// A name longer than the widest Name column the window gives it is cut at
// the column's (or the window's) edge; its start is read in its cell, on the
// screen, as opened and in a narrow window, never an empty cell: a sea
// waypoint's row and a port's (in bold).
TEST_F(TripLongNamesTest, ANameWiderThanItsColumnShowsItsStartInItsCell)
{
    const QString tail = QStringLiteral(
        " ueber den alten Verbindungskanal, vorbei an der Schleuse, den Werften und dem Fischereihafen bis "
        "zur Liegestelle am Kai");
    const struct {
        int row;
        QString start;
    } rows[] = {{1, QStringLiteral("Zufahrt zum Nordhafen")}, {2, QStringLiteral("Liegeplatz im Suedhafen")}};
    const QByteArray sea = (rows[0].start + tail).toUtf8();
    const QByteArray port = (rows[1].start + tail).toUtf8();
    ASSERT_GE(sea.size(), 140);
    const QString trip = userFile(QStringLiteral("KANAL.DAT"));
    writeTrip(trip, {{"Weser", -8.0f, 53.9f},
                     {sea.constData(), -8.55f, 53.55f},
                     {port.constData(), -8.3f, 53.6f, DestinationPoint},
                     {"Jade", -8.1f, 53.5f}});
    startOnScreen(trip);
    chooseMenuItem(QStringLiteral("mnuViewTm"));
    ASSERT_TRUE(waitUntil([] { return manager(TripGridRole::MainTrip) != nullptr; }));
    frmTrpM* tm = manager(TripGridRole::MainTrip);
    programTookInput();
    const int name = int(TripGridColumn::Name);

    // The view that shows a row's Name cell (the frozen column standing
    // over the grid where it is kept), and the cell's part of the screen.
    const auto cellOnScreen = [&](int row) -> std::optional<std::pair<QTableView*, QRect>> {
        for (QTableView* v : {tm->grid()->frozenView(), static_cast<QTableView*>(tm->grid())}) {
            if (!v->isVisible() || v->isColumnHidden(name) || v->columnWidth(name) <= 0)
                continue;
            const QRect cell = v->visualRect(v->model()->index(row, name)).intersected(v->viewport()->rect());
            if (cell.width() <= 0 || cell.height() <= 0)
                continue;
            return std::make_pair(v, QRect(v->viewport()->mapToGlobal(cell.topLeft()), cell.size()));
        }
        return std::nullopt;
    };
    for (bool narrow : {false, true}) {
        SCOPED_TRACE(narrow ? "narrow" : "as opened");
        if (narrow)
            arrange(tm->objectName(), true);
        tm->grid()->horizontalScrollBar()->setValue(0);
        programTookInput();
        const QImage screen = screenShot();
        for (const auto& r : rows) {
            const auto cell = cellOnScreen(r.row);
            ASSERT_TRUE(cell.has_value()) << "no view shows the Name cell of row " << r.row;
            const ScreenInk ink(screen, cell->second);
            // The cell's own type, as the grid gives a port's row.
            const QFont font =
                tripCellFont(cell->first->font(), cell->first->model()->index(r.row, name).data(Qt::FontRole));
            const TextOnScreen found = findTextOnScreen(ink, r.start, font, cell->first->logicalDpiY(), false);
            EXPECT_TRUE(found.missing.isEmpty() && !found.cells.empty())
                << "'" << r.start.toStdString() << "' is not read in its cell " << cell->second.x() << ","
                << cell->second.y() << " " << cell->second.width() << "x" << cell->second.height() << " (ink "
                << ink.count() << ")";
        }
    }
}
