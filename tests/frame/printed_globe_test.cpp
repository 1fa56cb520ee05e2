// The printed globe as a user gets it: the program started on the delivered
// data, a trip through northern Europe opened with the map view a saved trip
// carries, the globe chosen and printed through the map print command into a
// PDF file. Read back as a picture, a globe the window shows whole stands
// whole on the page, below the header, centred across the page and about as
// large as the page allows, on landscape and portrait sheets.
#include "printout_fixture.h"
#include "modal_answer.h"
#include "testsupport.h"

#include "core/def_txt.h"
#include "core/module1.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"
#include "settings/printer_file.h"
#include "settings/ui/frmOption.h"
#include "trip/trip_text_format.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRect>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

namespace {

constexpr int pictureDpi = 40;

// The page of the PDF file as a grey picture.
QImage pagePicture(const QString& pdf)
{
    const QString stem = QFileInfo(pdf).absoluteDir().filePath(QFileInfo(pdf).completeBaseName() + QStringLiteral("-page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(pictureDpi), QStringLiteral("-gray"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// The rows of the picture from the top that hold the header: the first rows
// down to the first one that is white again after the header's text.
int headerBottom(const QImage& page)
{
    const auto blank = [&](int y) {
        const uchar* row = page.constScanLine(y);
        return std::all_of(row, row + page.width(), [](uchar g) { return g > 245; });
    };
    int y = 0;
    while (y < page.height() && blank(y))
        ++y;
    while (y < page.height() && !blank(y))
        ++y;
    return y;
}

// The box of everything drawn below the header: the globe's disc with what
// lies on it.
QRect drawingBelow(const QImage& page, int top)
{
    int left = page.width(), right = -1, first = page.height(), last = -1;
    for (int y = top; y < page.height(); ++y) {
        const uchar* row = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x)
            if (row[x] <= 245) {
                left = std::min(left, x);
                right = std::max(right, x);
                first = std::min(first, y);
                last = std::max(last, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, first), QPoint(right, last));
}

class PrintedGlobe : public crvtest::PrintoutTest {
protected:
    void SetUp() override
    {
        PrintoutTest::SetUp();
        // A trip as the program saves it: its map view is the one the
        // program shows.
        DocumentHeader h;
        h.title = QStringLiteral("Nordeuropa");
        const struct {
            const char* name;
            float lon, lat;
        } ports[] = {{"Bremerhaven", -8.5f, 53.6f}, {"Kiel", -10.15f, 54.33f}, {"Oslo", -10.75f, 59.9f},
                     {"Göteborg", -11.9f, 57.7f}, {"Rotterdam", -4.0f, 51.95f}};
        h.count = int16_t(std::size(ports));
        std::vector<TripWaypoint> wps(std::size(ports) + 1);
        for (size_t i = 0; i < std::size(ports); ++i) {
            wps[i + 1].name = QString::fromUtf8(ports[i].name);
            wps[i + 1].lon = ports[i].lon;
            wps[i + 1].lat = ports[i].lat;
            wps[i + 1].kind = DestinationPoint;
        }
        openSavedTrip(QStringLiteral("Nordeuropa.DAT"), h, wps);
        if (HasFatalFailure())
            return;
        frame->runMenuItem(QStringLiteral("mnuKartEarth"));
        QApplication::processEvents();
    }

    // The globe printed through the map print command on a sheet in that
    // orientation, as a picture.
    QImage printGlobe(bool landscape)
    {
        const QString pdf = homeFile(landscape ? "globe landscape.pdf" : "globe portrait.pdf");
        printToPdf(pdf, landscape, [this] {
            crvtest::answerNextModal<frmOption>([](frmOption& d) { QTest::mouseClick(d.cmdUeber, Qt::LeftButton); });
            frame->runMenuItem(QStringLiteral("mnuKartPrint"));
        });
        return pagePicture(pdf);
    }
};

}  // namespace

TEST_F(PrintedGlobe, AGlobeTheWindowShowsWholeStandsWholeAndCentredOnThePage)
{
    main* map = frame->mapWindow();
    ASSERT_NE(map, nullptr);
    const struct {
        const char* situation;
        std::function<void()> arrange;
    } situations[] = {
        // The globe where the trip puts it, in the map window the trip's
        // opening leaves.
        {"as the trip shows it", [] {}},
        // The map window under the timetable's and the fuel window's place
        // (half the frame's height), the whole globe shown in it.
        {"the whole globe in a low window",
         [&] {
             if (QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("main"))) {
                 sw->showNormal();
                 sw->setGeometry(0, frame->mdiArea()->viewport()->height() / 2, frame->mdiArea()->viewport()->width(),
                                 frame->mdiArea()->viewport()->height() / 2);
                 frame->mdiArea()->setActiveSubWindow(sw);
             }
             QApplication::processEvents();
             frame->runMenuItem(QStringLiteral("mnuKartVollb"));
             QApplication::processEvents();
         }},
    };
    for (const auto& s : situations) {
        s.arrange();
        const QRect window(QPoint(0, 0), map->size());
        const QRect globe(mapView.globeCenterX - mapView.globeRadius, mapView.globeCenterY - mapView.globeRadius,
                          2 * mapView.globeRadius, 2 * mapView.globeRadius);
        SCOPED_TRACE(QStringLiteral("%1: window %2 x %3, globe of radius %4 at %5, %6")
                         .arg(QString::fromLatin1(s.situation))
                         .arg(window.width())
                         .arg(window.height())
                         .arg(mapView.globeRadius)
                         .arg(mapView.globeCenterX)
                         .arg(mapView.globeCenterY)
                         .toStdString());
        ASSERT_TRUE(window.contains(globe)) << "the window shows the globe whole";
        const int radiusBefore = mapView.globeRadius, centreXBefore = mapView.globeCenterX,
                  centreYBefore = mapView.globeCenterY;
        for (const bool landscape : {true, false}) {
            SCOPED_TRACE(landscape ? "landscape" : "portrait");
            const QImage page = printGlobe(landscape);
            ASSERT_FALSE(page.isNull());
            EXPECT_EQ(page.width() > page.height(), landscape);
            const int top = headerBottom(page);
            const QRect drawn = drawingBelow(page, top);
            ASSERT_TRUE(drawn.isValid()) << "nothing drawn below the header";
            const int margin = pictureDpi / 10;   // a tenth of an inch
            // Whole on the sheet and clear of the header.
            EXPECT_GE(drawn.left(), margin);
            EXPECT_LE(drawn.right(), page.width() - 1 - margin);
            EXPECT_GE(drawn.top(), top + 1);
            EXPECT_LE(drawn.bottom(), page.height() - 1 - margin);
            // A disc, centred across the page and in the room below the
            // header, as large as that room allows less a little paper.
            EXPECT_NEAR(drawn.width(), drawn.height(), 0.03 * drawn.width());
            EXPECT_NEAR(drawn.center().x(), page.width() / 2.0, 0.02 * page.width());
            EXPECT_NEAR(drawn.center().y(), (top + page.height()) / 2.0, 0.03 * page.height());
            const int room = std::min(page.width(), page.height() - top);
            EXPECT_GE(drawn.width(), 0.85 * room);
            // The screen's view is as it was.
            EXPECT_EQ(mapView.globeRadius, radiusBefore);
            EXPECT_EQ(mapView.globeCenterX, centreXBefore);
            EXPECT_EQ(mapView.globeCenterY, centreYBefore);
        }
    }
}
