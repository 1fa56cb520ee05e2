// The waypoints' names on the printed map as a user gets them: the program
// started on the delivered data on a desktop of 1600 x 1000 pixels, a trip
// from the Dover Strait to Texel opened with its waypoints marked (their
// circles filled blue, a colour nothing else on the page has), the map
// printed through the map print command into a PDF file and read back with
// pdftotext and pdftoppm. Every port the screen names is printed, and no
// name covers the circle of another waypoint; on the flat map at 1415 % in
// a maximised window, and on the globe, also in a tiled window lower than
// the screen.
#include "printout_fixture.h"
#include "modal_answer.h"
#include "testsupport.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"
#include "settings/ui/frmOption.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace crv;

namespace {

constexpr int namesPictureDpi = 300;

struct NamedWaypoint {
    const char* name;
    float lon, lat;  // west positive
    int16_t kind;
};

// Sandettie to Texel: five ports, each between the waypoints at sea it is
// reached and left by.
const NamedWaypoint dutchCoast[] = {
    {"Sandettie", -1.80f, 51.16f, SeaWaypoint},   {"Dunkerque", -2.36f, 51.06f, DestinationPoint},
    {"Dyck", -2.05f, 51.12f, SeaWaypoint},        {"Zeebrugge", -3.18f, 51.34f, DestinationPoint},
    {"Wandelaar", -3.03f, 51.39f, SeaWaypoint},   {"Vlissingen", -3.58f, 51.44f, DestinationPoint},
    {"Westkapelle", -3.40f, 51.55f, SeaWaypoint}, {"Rotterdam", -4.05f, 51.95f, DestinationPoint},
    {"Maas Center", -3.92f, 52.01f, SeaWaypoint}, {"IJmuiden", -4.58f, 52.46f, DestinationPoint},
    {"Texel", -4.40f, 53.05f, SeaWaypoint},
};

struct PageWord {
    QString text;
    double left = 0, top = 0, right = 0, bottom = 0;  // points from the top left
};

struct NamesPage {
    QImage image;  // at namesPictureDpi, without smoothing
    std::vector<PageWord> words;
};

QString namesToolOutput(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

NamesPage readNamesPage(const QString& pdf)
{
    NamesPage page;
    const QString stem = QFileInfo(pdf).absoluteDir().filePath(QFileInfo(pdf).completeBaseName() + QStringLiteral("-names"));
    namesToolOutput(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QString::number(namesPictureDpi), QStringLiteral("-aa"), QStringLiteral("no"),
                     QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-singlefile"), pdf, stem});
    // (Uncompressed: a page at 300 dpi takes longer to pack into a PNG and
    // out again than to draw.)
    page.image.load(stem + QStringLiteral(".ppm"));
    QFile::remove(stem + QStringLiteral(".ppm"));
    const QString bbox = namesToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                                 "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(bbox); it.hasNext();) {
        const auto m = it.next();
        page.words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                              m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return page;
}

// The words of the waypoints' names on the page.
std::vector<PageWord> waypointNameWords(const NamesPage& page)
{
    QStringList parts;
    for (const NamedWaypoint& w : dutchCoast)
        parts << QString::fromUtf8(w.name).split(QLatin1Char(' '));
    std::vector<PageWord> out;
    for (const PageWord& w : page.words)
        if (parts.contains(w.text))
            out.push_back(w);
    return out;
}

// The names whose word box holds a pixel of a marked waypoint's circle.
QStringList namesOverCircles(const NamesPage& page)
{
    const double px = namesPictureDpi / 72.0;
    const QColor blue(0, 0, 255);
    QStringList over;
    for (const PageWord& w : waypointNameWords(page)) {
        bool hit = false;
        for (int y = int(std::ceil(w.top * px)); y < int(w.bottom * px) && !hit; ++y)
            for (int x = int(std::ceil(w.left * px)); x < int(w.right * px) && !hit; ++x)
                hit = page.image.valid(x, y) && page.image.pixelColor(x, y) == blue;
        if (hit)
            over << w.text;
    }
    return over;
}

QStringList pageWordTexts(const NamesPage& page)
{
    QStringList texts;
    for (const PageWord& w : page.words)
        texts << w.text;
    return texts;
}

class PrintedMapNames : public crvtest::PrintoutTest {
protected:
    void SetUp() override
    {
        PrintoutTest::SetUp();
        // The user's desktop.
        frame->resize(1600, 1000);
        QApplication::processEvents();
        DocumentHeader h;
        h.title = QStringLiteral("Kanalküste");
        h.count = int16_t(std::size(dutchCoast));
        std::vector<TripWaypoint> wps(std::size(dutchCoast) + 1);
        for (size_t i = 0; i < std::size(dutchCoast); ++i) {
            wps[i + 1].name = QString::fromUtf8(dutchCoast[i].name);
            wps[i + 1].lon = dutchCoast[i].lon;
            wps[i + 1].lat = dutchCoast[i].lat;
            wps[i + 1].kind = dutchCoast[i].kind;
        }
        openSavedTrip(QStringLiteral("Kanalkueste.DAT"), h, wps);
        if (HasFatalFailure())
            return;
        map = frame->mapWindow();
        ASSERT_NE(map, nullptr);
        mapWindow = frame->subWindowOf(QStringLiteral("main"));
        ASSERT_NE(mapWindow, nullptr);
        frame->mdiArea()->setActiveSubWindow(mapWindow);
        frame->runMenuItem(QStringLiteral("mnuBearbAll"));
        QApplication::processEvents();
        for (int i = 1; i <= tripHeader.count; ++i)
            ASSERT_NE(tripWaypoints[size_t(i)].selected, 0) << "waypoint " << i << " marked";
    }

    // The ports the map window names on the screen.
    QStringList portsNamedOnScreen() const
    {
        QStringList named;
        for (const PlacedLabel& l : map->mapState().labels)
            if (l.ownerKind == 30 && l.ownerIndex > 0 && l.ownerIndex <= tripHeader.count &&
                tripWaypoints[size_t(l.ownerIndex)].kind == DestinationPoint)
                named << tripWaypoints[size_t(l.ownerIndex)].name;
        named.sort();
        return named;
    }

    NamesPage printNames(const char* file)
    {
        const QString pdf = homeFile(file);
        printToPdf(pdf, true, [this] {
            crvtest::answerNextModal<frmOption>([](frmOption& d) { QTest::mouseClick(d.cmdUeber, Qt::LeftButton); });
            frame->runMenuItem(QStringLiteral("mnuKartPrint"));
        });
        return readNamesPage(pdf);
    }

    // Every port the screen names is on the page, and no name covers a
    // marked waypoint's circle; the circles are all there.
    void expectPortsNamedClearOfCircles(const NamesPage& page, const QStringList& onScreen)
    {
        ASSERT_FALSE(page.image.isNull());
        const QStringList printed = pageWordTexts(page);
        for (const QString& port : onScreen)
            EXPECT_TRUE(printed.contains(port)) << port.toStdString() << " missing: " << printed.join(u' ').toStdString();
        EXPECT_EQ(namesOverCircles(page).join(u' ').toStdString(), "");
    }

    main* map = nullptr;
    QMdiSubWindow* mapWindow = nullptr;
};

}  // namespace

// The flat map at 1415 % and the globe as near, each in the window sizes a
// user has: maximised (where the screen names all five ports), the windows
// tiled one under the other (a short map window) and side by side (a
// narrow one). The screen names the ports first; the page holds every port
// the screen names, none over a circle.
TEST_F(PrintedMapNames, EveryPortTheScreenNamesIsPrintedClearOfTheCircles)
{
    const QString allPorts = QStringLiteral("Dunkerque IJmuiden Rotterdam Vlissingen Zeebrugge");
    const struct {
        const char* kind;      // the Karte menu's item
        const char* windows;   // the Fenster menu's item, or none: maximised
        bool allFive;
    } situations[] = {
        {"mKF", nullptr, true},
        {"mKF", "mnufenstübei", false},
        {"mKF", "mnuFenstNeb", false},
        {"mnuKartEarth", nullptr, true},
        {"mnuKartEarth", "mnufenstübei", false},
        {"mnuKartEarth", "mnuFenstNeb", false},
    };
    for (const auto& s : situations) {
        SCOPED_TRACE(std::string(s.kind) + " " + (s.windows ? s.windows : "maximised"));
        if (s.windows) {
            mapWindow->showNormal();
            frame->runMenuItem(QString::fromUtf8(s.windows));
        } else {
            mapWindow->showMaximized();
        }
        QApplication::processEvents();
        if (!s.windows) {
            ASSERT_GT(map->width(), 1400);
        }
        frame->runMenuItem(QString::fromUtf8(s.kind));
        QApplication::processEvents();
        // The scale 1415 % gives on a desktop 1600 pixels wide (the test's
        // screen is narrower, so its zoom bar reads twice that); the globe
        // as near, about 63 pixels a degree.
        mapView.scale = int32_t(std::lround(14.15 * 800));
        mapView.globeRadius = 3600;
        map->getZentrus(-3.2f, 52.1f);
        QApplication::processEvents();
        const QStringList onScreen = portsNamedOnScreen();
        if (s.allFive) {
            EXPECT_EQ(onScreen.join(u' ').toStdString(), allPorts.toStdString());
        }
        EXPECT_FALSE(onScreen.isEmpty());
        const NamesPage page = printNames("names.pdf");
        expectPortsNamedClearOfCircles(page, onScreen);
    }
}

// The globe where the program shows it, in the short window the tiling
// leaves: its page holds the names the screen shows (it held none).
TEST_F(PrintedMapNames, GlobePageOfATiledWindowHoldsTheNames)
{
    frame->runMenuItem(QStringLiteral("mnufenstübei"));
    QApplication::processEvents();
    ASSERT_LT(map->height(), 700);
    frame->runMenuItem(QStringLiteral("mnuKartEarth"));
    QApplication::processEvents();
    map->getZentrus(-3.2f, 52.1f);
    QApplication::processEvents();
    const QStringList onScreen = portsNamedOnScreen();
    ASSERT_FALSE(onScreen.isEmpty());
    const NamesPage page = printNames("globe tiled.pdf");
    expectPortsNamedClearOfCircles(page, onScreen);
}
