// The trip manager of the trip being inserted (Bearbeiten > Einfügen aus >
// Datei) beside the trip's own, through the X server: each window goes by
// the trip it shows, not by the other one's.
#include "realinput_fixture.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/ui/frmAbf.h"
#include "dialogs/ui/frmCols.h"
#include "frame/ui/MDI1.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class InsertTripManagerTest : public RealInputTest {
protected:
    static ScriptedInteraction& scripted() { return static_cast<ScriptedInteraction&>(userInteraction()); }

    // The program started on `trip` (a new trip without waypoints when
    // none is named) with its trip manager, then `other` inserted from: its
    // trip manager active.
    frmTrpM& insertFrom(const QString& trip, const QString& other)
    {
        startOnScreen(trip);
        if (trip.isEmpty()) {
            EXPECT_TRUE(newTripConfirmed());
        }
        chooseMenuItem(QStringLiteral("mnuViewTm"));
        EXPECT_TRUE(waitUntil([] { return manager(TripGridRole::MainTrip) != nullptr; }));
        if (trip.isEmpty())
            // The inserted trip's units are not those of the new trip:
            // taken over (Umrechnen).
            whenModal([](QWidget* w) { return qobject_cast<frmAbf*>(w) != nullptr; },
                      [](QWidget* w) {
                          QPushButton* convert = static_cast<frmAbf*>(w)->cmdF[0];
                          clickAt(convert, convert->rect().center());
                      });
        scripted().push(other);
        EXPECT_TRUE(chooseNestedItem(QStringLiteral("mnuBearbEinfD")));
        EXPECT_TRUE(waitUntil([this] {
            return frame->activeDocumentName() == QLatin1String("insertTripManager") && !QApplication::activeModalWidget();
        }));
        frmTrpM* tm = manager(TripGridRole::InsertFromTrip);
        if (!tm)
            std::abort();
        letRun(200);
        return *tm;
    }
    static frmTrpM* manager(TripGridRole role) { return programObjectAs<frmTrpM>(frmTrpM::windowName(role)); }
    static QPoint cellPoint(frmTrpM& tm, int row, int column)
    {
        return tm.grid()->visualRect(tm.model()->index(row - 1, column)).center();
    }
};

// A trip file whose trip manager columns are all of width 0.
void writeZeroWidths(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    const QByteArray widths("384,1956,924,876,780,708,588,588,840,588,840,840,732,624,624,492");
    ASSERT_TRUE(text.contains(widths));
    text.replace(widths, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

}  // namespace

// The right button over a trip manager's row opens the popup when that
// window's trip has waypoints. With the trip empty and the inserted trip
// full it used to go by the trip's count in both windows: no popup over the
// inserted trip's rows (and, the other way round, one over an empty window
// whenever the trip had rows).
TEST_F(InsertTripManagerTest, TheRightButtonGoesByTheTripOfItsWindow)
{
    const QString other = userFile(QStringLiteral("WESER.DAT"));
    writeTrip(other, {{"Weser", -8.0f, 53.9f}, {"Jade", -8.1f, 53.7f}, {"Bremerhaven", -8.55f, 53.55f}});
    frmTrpM& inserted = insertFrom({}, other);
    ASSERT_EQ(tripHeader.count, 0);
    frmTrpM* own = manager(TripGridRole::MainTrip);
    ASSERT_NE(own, nullptr);
    QMenu* popup = frame->menu(QStringLiteral("pk"));
    ASSERT_NE(popup, nullptr);
    auto shown = std::make_shared<int>(0);
    QObject::connect(popup, &QMenu::aboutToShow, popup, [shown] { ++*shown; });

    const int lon = int(TripGridColumn::Lon);
    const struct Case {
        const char* name;
        frmTrpM* window;
        int row;
        bool popup;
    } cases[] = {
        {"the empty trip's blank row", own, 1, false},
        {"the inserted trip's second row", &inserted, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = *shown;
        clickAt(c.window->grid()->viewport(), cellPoint(*c.window, c.row, lon), 3);
        if (c.popup) {
            ASSERT_TRUE(waitUntil([popup] { return popup->isVisible(); })) << "the popup menu";
            EXPECT_EQ(c.window->currentRow(), c.row);
            pressKey(QStringLiteral("Escape"));
            ASSERT_TRUE(waitUntil([popup] { return !popup->isVisible(); }));
        }
        EXPECT_EQ(*shown - before, c.popup ? 1 : 0);
    }
    // The empty window's click has been taken before the popup over the
    // other came: it opened none of its own.
    EXPECT_EQ(*shown, 1);
}

// An inserted trip whose columns are all too narrow to see: the column
// chooser comes as its window opens, and what is chosen there is that
// trip's columns. It used to choose the trip's own columns, leaving the
// inserted trip's window without a column and the trip manager beside it
// with columns it had not asked for.
TEST_F(InsertTripManagerTest, TheInsertedTripsChooserChoosesItsColumns)
{
    const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
    writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
    const QString other = userFile(QStringLiteral("WESER.DAT"));
    writeTrip(other, {{"Weser", -8.0f, 53.9f}, {"Jade", -8.1f, 53.7f}, {"Bremerhaven", -8.55f, 53.55f}});
    writeZeroWidths(other);

    // Name, Länge and Breite ticked, OK.
    auto chosen = std::make_shared<bool>(false);
    whenModal([](QWidget* w) { return qobject_cast<frmCols*>(w) != nullptr; },
              [chosen](QWidget* w) {
                  auto* cols = static_cast<frmCols*>(w);
                  for (int c : {1, 2, 3})
                      cols->lstC->item(c)->setCheckState(Qt::Checked);
                  *chosen = true;
                  clickAt(cols->cmdOK, cols->cmdOK->rect().center());
              });
    frmTrpM& inserted = insertFrom(trip, other);
    ASSERT_TRUE(*chosen) << "the chooser came";
    frmTrpM* own = manager(TripGridRole::MainTrip);
    ASSERT_NE(own, nullptr);
    const std::array<int16_t, 16> ownWidths{384, 1956, 924, 876, 780, 708, 588, 588, 840, 588, 840, 840, 732, 624, 624, 492};

    for (int c = 0; c < tripGridColumnCount; ++c) {
        SCOPED_TRACE(c);
        const bool ticked = c >= 1 && c <= 3;
        EXPECT_EQ(insertTripHeader.colWidths[size_t(c)], ticked ? chooserDefaultWidths[size_t(c)] : 0);
        // (as wide as its trip manager shows it: a column narrower than a
        // word of its header grows to hold it)
        EXPECT_GE(tripHeader.colWidths[size_t(c)], ownWidths[size_t(c)]) << "the trip's widths stay";
        EXPECT_EQ(tripHeader.colWidths[size_t(c)], own->columnWidthTwips(c)) << "the trip's widths stay";
        // The numbers stand in the grid's row header, not in a column.
        if (c >= 1) {
            EXPECT_EQ(inserted.grid()->columnWidth(c) > 1, ticked) << "the inserted trip's grid";
            EXPECT_GT(own->grid()->columnWidth(c), 1) << "the trip manager's columns stay";
        }
    }
    EXPECT_EQ(inserted.model()->index(2, int(TripGridColumn::Name)).data().toString().trimmed(),
              QStringLiteral("Bremerhaven"));
}
