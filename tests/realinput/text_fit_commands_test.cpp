// Texts whole in their places (text_fit.h), in German and in English, in
// the windows of commands a user reaches only from a state of their own:
// - the waypoint dialog of an insertion before or after the current
//   waypoint, placed on the map;
// - the database window brought up to insert from it, and the waypoint
//   dialog of a place inserted from it;
// - the GPS import over an NMEA file, and the trip manager of the fixes it
//   makes the trip being inserted;
// - the marked waypoints saved as a port approach and as a passage: the
//   question about several ports and the properties dialogs;
// - a timetable saved under a new name (the file dialog);
// - a new trip's properties dialog, from the File menu;
// - the label that follows the pointer while a distance is measured on the
//   map, judged from the screen: whole, its frame inside the map, its text
//   inside its frame, with the pointer near each edge of the map as it
//   opens, maximised and made narrow.
// Each dialog is looked at as it comes up, and again made as narrow as it
// goes where the user can resize it.
#include "real_input.h"
#include "text_fit_fixture.h"
#include "text_fit_modal.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/strings.h"
#include "core/ui/frmAbf.h"
#include "dialogs/ui/FrmEig.h"
#include "dialogs/ui/frmGps.h"
#include "frame/ui/MDI1.h"
#include "map/map_projection.h"
#include "placedb/ui/frmDB.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include <initializer_list>
#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class TextFitCommandsTest : public TextFitFixture {
protected:
    static ScriptedInteraction& scripted() { return static_cast<ScriptedInteraction&>(userInteraction()); }

    // A closer of the dialogs to come that also makes the resizable ones
    // narrow.
    static std::shared_ptr<ModalLooker> armedLooker()
    {
        auto looker = std::make_shared<ModalLooker>();
        looker->alsoNarrow();
        looker->arm();
        return looker;
    }

    // The faults the looker found, naming the windows it looked at; at
    // least `expected` windows looked at.
    void collect(ModalLooker& looker, int expected)
    {
        const QStringList seen = looker.seen();
        const QString looked = QStringLiteral(" (windows looked at: ") + seen.join(QStringLiteral(" | ")) +
                               QLatin1Char(')');
        for (const QString& f : looker.faults())
            found_ << f + looked;
        EXPECT_GE(seen.size(), expected) << looked.toStdString();
    }

    // The item chosen with the pointer where it must be offered, then every
    // window it brings up closed.
    void choose(const char* item)
    {
        EXPECT_TRUE(chooseNestedItem(QString::fromLatin1(item))) << item << " is offered";
        EXPECT_TRUE(waitUntil([] { return QApplication::activeModalWidget() == nullptr; })) << item;
        letRun(100);
    }

    // The measuring label as the screen shows it with the pointer at `at`
    // on the map: its pale ground whole and framed on all four sides
    // inside the map's picture, its text standing inside the ground. What
    // is not so, under `when`.
    void judgeMeasureLabel(const QString& when, QPoint at)
    {
        const auto* label = map().findChild<QLabel*>(QStringLiteral("lblWp"));
        ASSERT_NE(label, nullptr);
        pointerTo(&map(), at);
        const QPoint near = at;
        if (!waitUntil([label, near] {
                return label->isVisible() &&
                       (label->geometry().center() - near).manhattanLength() < label->width() + 40;
            }, 5000)) {
            found_ << QStringLiteral("%1, pointer at %2, %3: the label does not follow it (%4 at %5, %6)")
                          .arg(when)
                          .arg(at.x())
                          .arg(at.y())
                          .arg(label->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                          .arg(label->x())
                          .arg(label->y());
            return;
        }
        letRun(150);
        const QImage shot = screenShotOf(&map());
        const QString where = QStringLiteral("%1, pointer at %2, %3: the label '%4' ")
                                  .arg(when)
                                  .arg(at.x())
                                  .arg(at.y())
                                  .arg(label->text());
        // The ground: the label's pale colour around where the label stands.
        const QRgb pale = qRgb(255, 255, 225);
        const QRect search = label->geometry().adjusted(-40, -40, 40, 40).intersected(shot.rect());
        QRect ground;
        for (int y = search.top(); y <= search.bottom(); ++y)
            for (int x = search.left(); x <= search.right(); ++x)
                if ((shot.pixel(x, y) & 0xFFFFFF) == (pale & 0xFFFFFF))
                    ground |= QRect(x, y, 1, 1);
        if (ground.isEmpty()) {
            found_ << where + QStringLiteral("is not to be seen");
            return;
        }
        const QSize whole = label->size() - QSize(2, 2);
        if (ground.size() != whole)
            found_ << where + QStringLiteral("shows %1 x %2 px of its %3 x %4")
                                  .arg(ground.width())
                                  .arg(ground.height())
                                  .arg(whole.width())
                                  .arg(whole.height());
        if (!shot.rect().adjusted(1, 1, -1, -1).contains(ground))
            found_ << where + QStringLiteral("runs to the map's edge");
        // The text's ink inside the ground, clear of its sides.
        QRect ink;
        for (int y = ground.top(); y <= ground.bottom(); ++y)
            for (int x = ground.left(); x <= ground.right(); ++x)
                if (qGray(shot.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
        if (ink.isEmpty() || !ground.adjusted(1, 1, -1, -1).contains(ink))
            found_ << where + QStringLiteral("shows no text clear of its frame");
    }

    // The map, maximised as it opens, at its own size.
    void restoreMap()
    {
        QMdiSubWindow* sw = mapSubWindow();
        ASSERT_TRUE(sw && sw->isVisible());
        if (sw->isMaximized()) {
            clickMaximisedWindowButton(QStyle::SC_MdiNormalButton);
            ASSERT_TRUE(waitUntil([sw] { return !sw->isMaximized(); }));
        }
        letRun(300);
    }

    // Measuring from the map's middle, the pointer taken near each of its
    // edges and corners (where the map itself is under it) and back to the
    // middle; the measurement then given up with Escape.
    void judgeMeasuring(const QString& when)
    {
        const QSize size = map().size();
        const QPoint middle(size.width() / 2, size.height() / 2);
        doubleClickAt(&map(), middle + QPoint(7, 5));
        ASSERT_TRUE(waitUntil([] { return measureMode != 0; })) << when.toStdString() << ": measuring starts";
        const int right = size.width() - 3, bottom = size.height() - 3;
        for (const QPoint at : {QPoint(right, middle.y()), QPoint(right, 3), QPoint(middle.x(), 3), QPoint(3, 3),
                                QPoint(3, middle.y()), QPoint(3, bottom), QPoint(middle.x(), bottom),
                                QPoint(right, bottom), middle}) {
            // Where the map itself is under the pointer, on the world's
            // picture (off it nothing is measured).
            if (widgetUnder(map().mapToGlobal(at)) != &map() || mapPosition(at).lon == offMapLon)
                continue;
            ASSERT_NO_FATAL_FAILURE(judgeMeasureLabel(when, at));
        }
        pressKey(QStringLiteral("Escape"));
        ASSERT_TRUE(waitUntil([] { return measureMode == 0; })) << when.toStdString() << ": Escape ends measuring";
        letRun(100);
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Language, TextFitCommandsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "English" : "German"; });

// Bearbeiten > Wegpunkte einfügen > before and after the current waypoint,
// over the map: the copy follows the pointer, a click places it and its
// dialog comes up (closed with Escape, the copy given up).
TEST_P(TextFitCommandsTest, WaypointInsertedNextToTheCurrentOneOnTheMap)
{
    startWithNordsee();
    mapView.scale = 10000;
    map().getZentrus(-6.0f, 53.5f);
    letRun(200);
    auto looker = armedLooker();
    clickAt(&map(), waypointPixel(3));
    ASSERT_TRUE(waitUntil([] { return selectionCount == 1 && selection[1] == 3; })) << "waypoint 3 current";
    ASSERT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QLatin1String("main"); }));
    const QPoint sea = mapPixel(-6.0f, 54.4f);
    for (const char* item : {"mnuBearbWPeV", "mnuBearbWPeN"}) {
        ASSERT_TRUE(chooseNestedItem(QString::fromLatin1(item))) << item << " is offered";
        pointerTo(&map(), sea);
        ASSERT_TRUE(waitUntil([] { return tripHeader.count == 7 && wpDragActive != 0; })) << "a copy follows the pointer";
        clickAt(&map(), sea);
        ASSERT_TRUE(waitUntil([] {
            return tripHeader.count == 6 && wpDragActive == 0 && QApplication::activeModalWidget() == nullptr;
        })) << item;
        letRun(100);
    }
    collect(*looker, 2);
    EXPECT_TRUE(found_.isEmpty()) << report();
}

// Bearbeiten > Einfügen aus > Datenbank and Wegpunkte einfügen > Aus
// Datenbank, from the trip manager: the database window in front, then a
// place inserted with its insert button (its waypoint dialog closed).
TEST_P(TextFitCommandsTest, PlaceInsertedFromTheDatabase)
{
    startWithNordsee();
    ASSERT_TRUE(showMainTripManager());
    auto looker = armedLooker();
    for (const char* item : {"mnuBearbEinfDB", "mnuBearbWPeSlVo"}) {
        ASSERT_TRUE(showMainTripManager());
        ASSERT_TRUE(chooseNestedItem(QString::fromLatin1(item))) << item << " is offered";
        ASSERT_TRUE(waitUntil([this] {
            QMdiSubWindow* db = frame->subWindowOf(QStringLiteral("frmDB"));
            return db && db->isVisible() && frame->mdiArea()->activeSubWindow() == db;
        })) << item << " brings the database window in front";
        lookAtDocuments(QString::fromLatin1(item));
    }
    auto* db = qobject_cast<frmDB*>(frame->childWindow(QStringLiteral("frmDB")));
    ASSERT_TRUE(db && db->visibleRows(0) > 3);
    QTableView* places = db->grid(0);
    clickAt(places->viewport(), places->visualRect(db->proxy(0)->index(3, 0)).center());
    QPushButton* insert = db->button(0);
    clickAt(insert, insert->rect().center());
    ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    letRun(100);
    EXPECT_EQ(tripHeader.count, 6) << "the dialog closed inserts nothing";
    collect(*looker, 1);
    EXPECT_TRUE(found_.isEmpty()) << report();
}

// Bearbeiten > Einfügen aus > GPS-Daten over an NMEA file: the import
// dialog as it opens and narrow, its fixes imported, and the trip manager
// of the trip being inserted beside the trip's.
TEST_P(TextFitCommandsTest, GpsDataImported)
{
    startWithNordsee();
    ASSERT_TRUE(showMainTripManager());
    const QString log = userFile(QStringLiteral("ELBE.NMA"));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("$GPGGA,080000,5355.000,N,00730.000,E,1,08,0.9,0.0,M,46.9,M,,\r\n"
               "$GPRMC,080000,A,5355.000,N,00730.000,E,12.0,45.0,160626,,\r\n"
               "$GPRMC,081000,A,5357.000,N,00734.000,E,12.0,45.0,160626,,\r\n"
               "$GPRMC,082000,A,5359.000,N,00738.000,E,12.0,45.0,160626,,\r\n"
               "$GPRMC,083000,V,5401.000,N,00742.000,E,12.0,45.0,160626,,\r\n");
    file.close();
    scripted().push(log);
    auto looker = std::make_shared<ModalLooker>();
    looker->alsoNarrow();
    looker->goOn_ = [](QWidget* w) -> QPushButton* {
        auto* gps = qobject_cast<frmGps*>(w);
        return gps ? gps->cmdImport : nullptr;
    };
    looker->arm();
    choose("mnuBearbeGPS");
    const QString name = frmTrpM::windowName(TripGridRole::InsertFromTrip);
    ASSERT_TRUE(waitUntil([this, name] { return frame->activeDocumentName() == name; })) << "the fixes imported";
    lookAtDocuments(QStringLiteral("GPS data imported"));
    collect(*looker, 1);
    EXPECT_TRUE(found_.isEmpty()) << report();
}

// Bearbeiten > Markierung speichern > Als Hafen-Anfahrt and Als Passage,
// every waypoint marked: the question about the several ports marked
// (answered Ja), each properties dialog (answered OK, the passage given a
// name) and the file dialog
// that follows it (closed with Escape: nothing is saved).
TEST_P(TextFitCommandsTest, MarkedWaypointsSavedAsApproachAndPassage)
{
    startWithNordsee();
    ASSERT_TRUE(showMainTripManager());
    setUserInteraction(std::make_unique<RealDialogsInteraction>());
    auto looker = std::make_shared<ModalLooker>();
    looker->alsoNarrow();
    looker->goOn_ = [](QWidget* w) -> QPushButton* {
        if (auto* properties = qobject_cast<FrmEig*>(w)) {
            // A passage is proposed without a name: one typed in.
            if (QLineEdit* name = properties->txtBez1; name->text().trimmed().isEmpty()) {
                clickAt(name, name->rect().center());
                xdotool({QStringLiteral("type"), QStringLiteral("--"), QStringLiteral("Elbe")});
                waitUntil([name] { return name->text() == QLatin1String("Elbe"); }, 5000);
            }
            return properties->cmdOK;
        }
        auto* box = qobject_cast<frmAbf*>(w);
        return box && w->windowTitle() == resText(2953) ? box->cmdF[0] : nullptr;
    };
    looker->arm();
    ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuBearbAll")));
    ASSERT_TRUE(waitUntil([] { return tripWaypoints[1].selected && tripWaypoints[6].selected; })) << "all marked";
    for (const char* item : {"mnuBearbSavePort", "mnuBearbSavePassage"})
        choose(item);
    EXPECT_EQ(tripHeader.count, 6);
    collect(*looker, 5);
    EXPECT_TRUE(found_.isEmpty()) << report();
}

// Fahrplan > Fahrplan speichern unter with a timetable open: the file
// dialog the program shows.
TEST_P(TextFitCommandsTest, TimetableSavedUnderANewName)
{
    startWithNordsee();
    openSampleTimetable(true);
    setUserInteraction(std::make_unique<RealDialogsInteraction>());
    auto looker = armedLooker();
    choose("mnuFPsaveas");
    collect(*looker, 1);
    EXPECT_TRUE(found_.isEmpty()) << report();
}

// Datei > Neuer Trip anlegen over the trip: the new trip's properties
// dialog.
TEST_P(TextFitCommandsTest, NewTripFromTheFileMenu)
{
    startWithNordsee();
    auto looker = armedLooker();
    choose("mnufileNew");
    collect(*looker, 1);
    EXPECT_TRUE(found_.isEmpty()) << report();
}

// The measuring label with the pointer near the map's edges: the map as it
// opens (maximised), at its own size (its restore button), and then made
// as narrow as it goes by its right edge.
TEST_P(TextFitCommandsTest, MeasuringLabelOnTheMapAsOpened)
{
    startWithNordsee();
    ASSERT_NO_FATAL_FAILURE(judgeMeasuring(QStringLiteral("as opened")));
    EXPECT_TRUE(found_.isEmpty()) << report();
}

TEST_P(TextFitCommandsTest, MeasuringLabelOnTheMapAtItsOwnSize)
{
    startWithNordsee();
    ASSERT_NO_FATAL_FAILURE(restoreMap());
    ASSERT_NO_FATAL_FAILURE(judgeMeasuring(QStringLiteral("at its own size")));
    EXPECT_TRUE(found_.isEmpty()) << report();
}

TEST_P(TextFitCommandsTest, MeasuringLabelOnTheMapMadeNarrow)
{
    startWithNordsee();
    ASSERT_NO_FATAL_FAILURE(restoreMap());
    QMdiSubWindow* sw = mapSubWindow();
    clickAt(sw, QPoint(sw->width() / 2, 6));
    ASSERT_TRUE(dragRightEdgeLeft(sw, sw->height() / 2));
    letRun(300);
    ASSERT_NO_FATAL_FAILURE(judgeMeasuring(QStringLiteral("made narrow (") + QString::number(map().width()) +
                                           QStringLiteral(" px)")));
    EXPECT_TRUE(found_.isEmpty()) << report();
}
