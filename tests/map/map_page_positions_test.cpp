// Positions read off printed map pages: the map window prints to PDF, the
// page is turned into a picture without smoothing (pdftoppm) and into word
// boxes (pdftotext -bbox), and the test finds a known coast, the grid lines
// and the labels on it. The flat page's overlays lie on its base map, plot
// printing makes the grid finer and labels it on all four sides, the
// globe's page has the grid of its own size, stands whole and centred, and
// its waypoint names keep clear of each other. A flat view zoomed in far
// prints the region the window shows; waypoints close together
// (crowded_passages.h) get names on either page that stand apart and keep
// off the legs; the flat page's header keeps its size at every paper
// factor; a port's name is printed, in bold, also between the waypoints at
// sea whose circles crowd it.
#include "crowded_passages.h"
#include "map_page_printer.h"
#include "map_window_fixture.h"
#include "testsupport.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/trip_legs.h"
#include "map/draw_surface.h"
#include "map/flat_overlays.h"
#include "map/map_projection.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>

using namespace crv;

namespace {

constexpr double pngDpi = 100;

// Colours that nothing else on the page has.
const QColor land(0, 160, 0), grid(255, 0, 0), sea(255, 255, 255);

struct Word {
    QString text;
    double left = 0, top = 0, right = 0, bottom = 0;  // points from the top left
};

struct PrintedPage {
    QImage image;          // at pngDpi, without smoothing
    std::vector<Word> words;
    double width = 0, height = 0;  // points
    int pages = 0;
};

QString run(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

PrintedPage readPage(const QString& pdf)
{
    PrintedPage r;
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    r.pages = m.hasMatch() ? m.captured(1).toInt() : 0;
    m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    if (m.hasMatch()) {
        r.width = m.captured(1).toDouble();
        r.height = m.captured(2).toDouble();
    }
    const QString stem = pdf.chopped(4);
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(pngDpi), QStringLiteral("-aa"),
                                      QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                                      QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    r.image.load(stem + QStringLiteral(".png"));
    const QString bbox = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                                 "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(bbox); it.hasNext();) {
        const auto w = it.next();
        r.words.push_back({w.captured(5), w.captured(1).toDouble(), w.captured(2).toDouble(),
                           w.captured(3).toDouble(), w.captured(4).toDouble()});
    }
    return r;
}

// Whether two word boxes lie on one line of text: they share more than half
// of the lower one's height.
bool sameLine(const Word& a, const Word& b)
{
    const double shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return shared > 0.5 * std::min(a.bottom - a.top, b.bottom - b.top);
}

// The words of a page that are not whole words of the expected texts: two
// texts printed without room between them come out as one word.
QStringList strayWords(const PrintedPage& page, const QStringList& texts)
{
    // The degree labels' compass letters.
    QSet<QString> known{QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("E"), QStringLiteral("W")};
    for (const QString& t : texts)
        for (const QString& part : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            known.insert(part);
    const QRegularExpression degree(QStringLiteral("^\\d+([.,]\\d)?°$"));
    QStringList stray;
    for (const Word& w : page.words)
        if (!known.contains(w.text) && !degree.match(w.text).hasMatch())
            stray << w.text;
    return stray;
}

// The pairs of words that cover each other or, on one line, stand closer
// than `gap` points.
QStringList crowdedWords(const PrintedPage& page, double gap)
{
    QStringList crowded;
    for (size_t i = 0; i < page.words.size(); ++i)
        for (size_t j = i + 1; j < page.words.size(); ++j) {
            const Word& a = page.words[i];
            const Word& b = page.words[j];
            const double apartX = std::max(b.left - a.right, a.left - b.right);
            const double apartY = std::max(b.top - a.bottom, a.top - b.bottom);
            if ((sameLine(a, b) && apartX < gap) || (apartX < -0.2 && apartY < -0.2))
                crowded << a.text + QStringLiteral(" / ") + b.text;
        }
    return crowded;
}

// The words below the header band that a line of the colour runs through:
// a pixel of it within the word's box, two pixels in from its edges (a line
// a point wide that passes along the edge paints a pixel into it).
QStringList crossedWords(const PrintedPage& page, const QColor& colour)
{
    QStringList crossed;
    const double px = page.image.width() / page.width;
    for (const Word& word : page.words) {
        if (word.top < page.height / 20)
            continue;
        bool hit = false;
        for (int y = int(word.top * px) + 2; y < int(word.bottom * px) - 2 && !hit; ++y)
            for (int x = int(word.left * px) + 2; x < int(word.right * px) - 2 && !hit; ++x)
                hit = page.image.pixelColor(x, y) == colour;
        if (hit)
            crossed << word.text;
    }
    return crossed;
}

// The words that are degree numbers ("30°", "12,5°").
std::vector<Word> degreeWords(const PrintedPage& page)
{
    std::vector<Word> out;
    const QRegularExpression degree(QStringLiteral("^\\d+([.,]\\d)?°$"));
    for (const Word& w : page.words)
        if (degree.match(w.text).hasMatch())
            out.push_back(w);
    return out;
}

// The rows of the picture that a horizontal line of the colour crosses for
// at least `minRun` pixels in a row.
std::vector<int> lineRows(const QImage& img, const QColor& c, int minRun)
{
    std::vector<int> rows;
    for (int y = 0; y < img.height(); ++y) {
        int runLength = 0, best = 0;
        for (int x = 0; x < img.width(); ++x) {
            runLength = img.pixelColor(x, y) == c ? runLength + 1 : 0;
            best = std::max(best, runLength);
        }
        if (best >= minRun)
            rows.push_back(y);
    }
    return rows;
}

class MapPageTest : public crvtest::MapWindowFixture {
protected:
    void SetUp() override
    {
        MapWindowFixture::SetUp();
        printMapStyle.landColor = fromRgb(land.red(), land.green(), land.blue());
        printMapStyle.coastColor = printMapStyle.landColor;
        printMapStyle.seaColor = fromRgb(sea.red(), sea.green(), sea.blue());
        printMapStyle.gridColor = fromRgb(grid.red(), grid.green(), grid.blue());
        plotPrintOn = 0;
        w.mapState().layers.grid = true;
        tripHeader.count = 0;
        tripHeader.title = QStringLiteral("Seitenprobe");
        tripHeader.filePath = dir.filePath(QStringLiteral("Seitenprobe.trp"));
    }
    void TearDown() override
    {
        tripHeader = DocumentHeader{};
        tripHeader.count = -1;
        tripWaypoints.clear();
        tripLegs.clear();
        plotPrintOn = 0;
        plotScale = 0;
        crvtest::script().clear();
    }
    PrintedPage print(const QString& name)
    {
        const QString pdf = dir.filePath(name);
        QPrinter printer(QPrinter::HighResolution);
        crvtest::setUpA4Pdf(printer, pdf);
        w.printMap(printer);
        PrintedPage page = readPage(pdf);
        // With CRV_SHOT_DIR set the pages are kept to be looked at.
        if (!qEnvironmentVariableIsEmpty("CRV_SHOT_DIR"))
            page.image.save(qEnvironmentVariable("CRV_SHOT_DIR") + QStringLiteral("/map_page_") +
                            name.chopped(4) + QStringLiteral(".png"));
        return page;
    }
    void showWholeWorld(int32_t scale)
    {
        flatMapView = -1;
        mapView.scale = scale;
        mapView.offsetX = 0;
        mapView.offsetY = 0;
        mapView.centralMeridian = 0;
        w.loadMapData();
    }
};

}  // namespace

// The whole world narrower than the page: the grid lies on the coasts, not a
// header band above them. Island A's south coast runs along the equator.
TEST_F(MapPageTest, FlatPageOfTheWholeWorldDrawsTheGridOnTheCoasts)
{
    showWholeWorld(500);  // the world fills the window's width
    // A page whose width in device pixels, 4n + 1, is a pixel wider than
    // the world grown to it (its half-width rounded to the even neighbour).
    const QString pdf = dir.filePath(QStringLiteral("world.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    crvtest::setUpA4Pdf(printer, pdf);
    int dpi = 1200;
    while (dpi > 1000 && printer.pageLayout().paintRectPixels(dpi).width() % 4 != 1)
        --dpi;
    ASSERT_EQ(printer.pageLayout().paintRectPixels(dpi).width() % 4, 1);
    printer.setResolution(dpi);
    w.printMap(printer);
    const PrintedPage page = readPage(pdf);
    if (!qEnvironmentVariableIsEmpty("CRV_SHOT_DIR"))
        page.image.save(qEnvironmentVariable("CRV_SHOT_DIR") + QStringLiteral("/map_page_world.png"));
    ASSERT_EQ(page.pages, 1);
    ASSERT_FALSE(page.image.isNull());
    const QImage& img = page.image;
    // Island A (10 to 20 degrees east, 0 to 10 north): its lowest land
    // pixel is on the equator.
    auto column = [&](double eastLon) { return int((180 + eastLon) / 360 * img.width()); };
    int coastY = -1, coastTop = img.height();
    for (int x = column(12); x <= column(18); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (img.pixelColor(x, y) == land) {
                coastY = std::max(coastY, y);
                coastTop = std::min(coastTop, y);
            }
    ASSERT_GT(coastY, 0) << "island A not found";
    EXPECT_NEAR(coastY - coastTop, img.width() / 36.0, 2);  // ten degrees high
    // The grid line nearest to that coast is the equator, on it.
    const std::vector<int> rows = lineRows(img, grid, img.width() / 2);
    ASSERT_FALSE(rows.empty());
    int nearest = rows.front();
    for (int y : rows)
        if (std::abs(y - coastY) < std::abs(nearest - coastY))
            nearest = y;
    EXPECT_LE(std::abs(nearest - coastY), 2) << "equator at " << nearest << ", coast at " << coastY;
    // Its label, 0° N, stands at it.
    const double pt = page.width / img.width();
    bool equatorLabelled = false;
    for (const Word& word : page.words)
        if (word.text == QStringLiteral("0°") && word.left < page.width * 0.05 &&
            std::abs(word.top - coastY * pt) < 15)
            equatorLabelled = true;
    EXPECT_TRUE(equatorLabelled);
}

// The whole world printed from a wide and from a narrow window, on portrait
// and on landscape paper: the world spans the page's width below the header
// band, half as high as wide, and the paper beyond its poles stays plain
// white. The paper below the south pole used to be painted in the sea's
// colour, down to the page's foot: most of a portrait page showed sea where
// the map has none.
TEST_F(MapPageTest, FlatPageOfTheWholeWorldLeavesThePaperBeyondThePolesPlain)
{
    const QColor water(120, 170, 230);
    printMapStyle.seaColor = fromRgb(water.red(), water.green(), water.blue());
    const struct {
        const char* name;
        QSize window;
        QPageLayout::Orientation orientation;
    } cases[] = {
        {"wide_portrait", QSize(1000, 500), QPageLayout::Portrait},
        {"wide_landscape", QSize(1000, 500), QPageLayout::Landscape},
        {"narrow_portrait", QSize(400, 700), QPageLayout::Portrait},
        {"narrow_landscape", QSize(400, 700), QPageLayout::Landscape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.resize(c.window);
        showWholeWorld(c.window.width() / 2);  // the world fills the window's width
        const QString pdf = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        QPrinter printer(QPrinter::HighResolution);
        crvtest::setUpA4Pdf(printer, pdf);
        printer.setPageOrientation(c.orientation);
        w.printMap(printer);
        const PrintedPage page = readPage(pdf);
        if (!qEnvironmentVariableIsEmpty("CRV_SHOT_DIR"))
            page.image.save(qEnvironmentVariable("CRV_SHOT_DIR") + QStringLiteral("/map_page_%1.png").arg(c.name));
        ASSERT_EQ(page.pages, 1);
        ASSERT_FALSE(page.image.isNull());
        const QImage& img = page.image;
        // The rows that show sea or land: one band, the world's height.
        int first = -1, last = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); x += 2)
                if (const QColor p = img.pixelColor(x, y); p == water || p == land) {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
        ASSERT_GE(first, 0) << "no map on the page";
        EXPECT_LT(first, img.height() / 10) << "the world starts below the header band";
        EXPECT_NEAR(last + 1 - first, img.width() / 2.0, 3) << "half as high as the page is wide";
        // Below it the paper, with nothing on it.
        int marked = 0;
        for (int y = last + 3; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                marked += img.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_EQ(marked, 0) << "pixels other than paper below the south pole, from row " << last + 3 << " of "
                             << img.height();
    }
}

// The grid of a page printed at the window's scale: 30-degree lines, one
// label each along the top and the left in the map style's font; the
// meridian at the page's right edge has none. Plot printing at 0.2 makes
// the grid five times as dense (10 degrees) and labels each line at both
// ends.
TEST_F(MapPageTest, PlotPrintingRefinesTheGridAndLabelsAllFourSides)
{
    printMapStyle.fontName = QStringLiteral("Times New Roman");
    printMapStyle.fontSize = 10;
    showWholeWorld(500);  // the world fills the window's width
    const PrintedPage plain = print(QStringLiteral("plain.pdf"));
    ASSERT_EQ(plain.pages, 1);
    std::vector<Word> labels = degreeWords(plain);
    double topRow = 1e9;
    for (const Word& l : labels)
        if (l.left > plain.width * 0.03)
            topRow = std::min(topRow, l.top);
    int meridians = 0, parallels = 0;
    for (const Word& l : labels) {
        SCOPED_TRACE(l.text.toStdString());
        // The parallels' labels stand at the left edge, the top one too.
        if (std::abs(l.top - topRow) < 1 && l.left > plain.width * 0.03) {
            ++meridians;
        } else {
            ++parallels;
            EXPECT_LT(l.left, plain.width * 0.03);  // no second label at the right
            EXPECT_LT(l.top, plain.height * 0.9);   // nor at the bottom
        }
        const int v = l.text.chopped(1).toInt();
        EXPECT_EQ(v % 30, 0);
    }
    EXPECT_EQ(meridians, 11);  // 30 to 330 degrees; not 0 and 360 at the edges
    EXPECT_GE(parallels, 5);   // 60 N to 60 S and the map's edges
    // The labels are in the style's font, a fifth smaller: 8 points of
    // Times New Roman.
    QFont times(QStringLiteral("Times New Roman"));
    times.setPointSizeF(8);
    QImage at72(10, 10, QImage::Format_RGB32);
    at72.setDotsPerMeterX(2835);
    at72.setDotsPerMeterY(2835);
    const double expected = QFontMetricsF(times, &at72).horizontalAdvance(QStringLiteral("30°"));
    bool measured = false;
    for (const Word& l : labels)
        if (l.text == QStringLiteral("30°")) {
            EXPECT_NEAR(l.right - l.left, expected, expected * 0.08);
            measured = true;
        }
    EXPECT_TRUE(measured);

    plotPrintOn = 1.0f;
    plotScale = 0.2f;
    crvtest::script().push(int(MsgBoxResult::Yes));  // the plot question
    const PrintedPage plot = print(QStringLiteral("plot.pdf"));
    ASSERT_EQ(plot.pages, 1);
    labels = degreeWords(plot);
    int tens = 0, top = 0, bottom = 0, left = 0, right = 0;
    for (const Word& l : labels) {
        const int v = l.text.chopped(1).toInt();
        tens += v % 30 != 0;
        EXPECT_EQ(v % 10, 0) << l.text.toStdString();
        if (l.left < plot.width * 0.03)
            ++left;
        else if (l.right > plot.width * 0.97)
            ++right;
        else if (l.top < plot.height / 2)
            ++top;
        else
            ++bottom;
    }
    EXPECT_GT(tens, 0);  // lines between the 30-degree ones
    // Labels that would cover a neighbour are left out; most find room.
    EXPECT_GE(top, 20);
    EXPECT_GE(bottom, 20);
    EXPECT_GE(left, 15);
    EXPECT_GE(right, 15);
}

// A globe the window shows whole, off its middle: the page shows it whole
// and centred below the header, nearly as high as the page. Its grid has
// the spacing of the window's radius (400: 15 degrees, where the screen
// shows 30), and twelve waypoints close together get names that do not
// cover each other.
TEST_F(MapPageTest, GlobePageStandsWholeAndCentredWithItsGridAndClearNames)
{
    const QColor globeSea(200, 200, 255);
    printMapStyle.seaColor = fromRgb(globeSea.red(), globeSea.green(), globeSea.blue());
    w.resize(1000, 900);
    MapLayers& layers = w.mapState().layers;
    layers.slowGlobe = false;
    layers.waypointCircles = true;
    layers.waypointCirclesEnabled = true;
    layers.tripLegs = false;
    mapView.showWpNames = -1;
    mapView.wpNamesPortsOnly = 0;
    flatMapView = 0;
    mapView.globeRadius = 400;
    centreGlobeView(mapView, 0, 0, 1000, 900);
    mapView.globeCenterX = 440;
    mapView.globeCenterY = 420;
    const int count = 12;
    tripWaypoints.assign(size_t(count) + 1, TripWaypoint{});
    for (int i = 1; i <= count; ++i) {
        TripWaypoint& p = tripWaypoints[size_t(i)];
        p.lon = -30 - 0.5f * float(i);
        p.lat = 20 + 0.35f * float(i);
        p.name = QStringLiteral("Punkt-%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    tripHeader.count = count;
    w.loadMapData();
    const PrintedPage page = print(QStringLiteral("globe.pdf"));
    ASSERT_EQ(page.pages, 1);
    const QImage& img = page.image;
    ASSERT_FALSE(img.isNull());

    // The disc: everything in the sea, land or grid colour.
    const int header = int(std::ceil(img.height() / 28.0));
    int left = img.width(), right = -1, top = img.height(), bottom = -1;
    for (int y = header + 1; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c == globeSea || c == land || c == grid) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    ASSERT_GT(right, left);
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0, radius = (right - left) / 2.0;
    EXPECT_GT(left, 0);
    EXPECT_GT(top, header);
    EXPECT_LT(right, img.width() - 1);
    EXPECT_LT(bottom, img.height() - 1);
    EXPECT_NEAR(cx, img.width() / 2.0, 3);
    EXPECT_NEAR(cy, (header + img.height()) / 2.0, 3);
    EXPECT_NEAR(bottom - top, right - left, 3);
    EXPECT_GT(2 * radius, 0.85 * (img.height() - header));

    // The equator crosses the disc's middle; just north of it the meridians
    // cross the row 15 degrees apart.
    const std::vector<int> rows = lineRows(img, grid, int(radius));
    ASSERT_FALSE(rows.empty());
    int equator = rows.front();
    for (int y : rows)
        if (std::abs(y - cy) < std::abs(equator - cy))
            equator = y;
    EXPECT_NEAR(equator, cy, 3);
    std::vector<double> angles;
    const int y = equator - 4;
    for (int x = int(cx - 0.95 * radius); x <= int(cx + 0.95 * radius); ++x) {
        if (img.pixelColor(x, y) != grid || img.pixelColor(x - 1, y) == grid)
            continue;
        angles.push_back(std::asin((x - cx) / radius) * 180 / M_PI);
    }
    ASSERT_FALSE(angles.empty());
    bool fifteen = false;
    for (double a : angles) {
        SCOPED_TRACE(a);
        const double step = std::round(a / 15) * 15;
        EXPECT_NEAR(a, step, 2.5);
        fifteen |= std::lround(step) % 30 != 0;
    }
    EXPECT_TRUE(fifteen) << "no meridian between the 30-degree ones";
    EXPECT_GE(angles.size(), 9u);

    // The waypoints' names: some printed, none over another.
    std::vector<Word> names;
    for (const Word& word : page.words)
        if (word.text.startsWith(QStringLiteral("Punkt-")))
            names.push_back(word);
    EXPECT_GE(names.size(), 2u);
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j) {
            const Word& a = names[i];
            const Word& b = names[j];
            const bool apart = a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 ||
                               b.bottom <= a.top + 0.5;
            EXPECT_TRUE(apart) << a.text.toStdString() << " over " << b.text.toStdString();
        }
}

// A flat view zoomed in far (beyond the window's zoom ceiling once grown to
// the page) prints the region the window shows: the parallels and meridians
// the window shows are labelled on the page, and the waypoints there are
// named.
TEST_F(MapPageTest, FlatPageOfAViewZoomedFarInShowsTheWindowsRegion)
{
    MapLayers& layers = w.mapState().layers;
    layers.waypointCircles = true;
    layers.waypointCirclesEnabled = true;
    mapView.showWpNames = -1;
    mapView.wpNamesPortsOnly = 0;
    crvtest::openCrowdedTrip(QStringLiteral("Seitenprobe"));
    struct View {
        const char* what;
        float lon, lat;
        int32_t scale;
        QStringList labels;  // degree labels, a point for the decimal separator
        const char* name;
    };
    const View views[] = {
        {"Dover Strait", -1.5f, 51.1f, 41000, {"51°", "1°", "2°"}, "Sandettie"},
        {"Singapore", -103.5f, 1.22f, 125000, {"1.5°", "103.5°"}, "Singapore"},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.what);
        flatMapView = -1;
        mapView.scale = v.scale;
        w.loadMapData();
        w.getZentrus(v.lon, v.lat);
        const PrintedPage page = print(QStringLiteral("zoomed-%1.pdf").arg(int(&v - views)));
        ASSERT_EQ(page.pages, 1);
        QStringList words;
        for (const Word& word : page.words)
            words << QString(word.text).replace(QLatin1Char(','), QLatin1Char('.'));
        for (const QString& label : v.labels)
            EXPECT_TRUE(words.contains(label)) << label.toStdString() << " in " << words.join(' ').toStdString();
        EXPECT_TRUE(words.contains(QString::fromLatin1(v.name)));
    }
}

// Waypoints close together on the flat page (the Dover Strait, the Suez
// Canal's northern end, the approach to Singapore, each shown across about
// half the window): every name printed stands clear of the others, with
// room between two names on one line, and a name that finds no room is left
// out rather than run into its neighbour's.
TEST_F(MapPageTest, FlatPageWaypointNamesKeepClearOfEachOther)
{
    MapLayers& layers = w.mapState().layers;
    layers.waypointCircles = true;
    layers.waypointCirclesEnabled = true;
    layers.tripLegs = true;
    mapView.showWpNames = -1;
    mapView.wpNamesPortsOnly = 0;
    // Circles only at ports: the names begin at their waypoints, so a
    // circle's rim would lie in its name's box.
    mapView.wpCirclesTargetsOnly = -1;
    printMapStyle.fontSize = 9;
    const QColor route(0, 0, 200);  // not the degree labels' blue
    printMapStyle.routeColor1 = fromRgb(route.red(), route.green(), route.blue());
    printMapStyle.lineWidth = 1;
    crvtest::openCrowdedTrip(QStringLiteral("Seitenprobe"));
    QStringList texts{QStringLiteral("Seitenprobe"), QStringLiteral("Seitenprobe.trp")};
    for (const auto& p : crvtest::crowdedPassages())
        texts << QString::fromLatin1(p.name);
    QStringList crossed;
    struct View {
        const char* what;
        float lon, lat;
        int32_t scale;
    };
    const View views[] = {{"Dover Strait", -1.5f, 51.1f, 41000},   {"Port Said", -32.32f, 31.05f, 85000},
                          {"Singapore", -103.5f, 1.22f, 125000},   {"Dover Strait far", -1.5f, 51.1f, 12000},
                          {"Port Said far", -32.32f, 31.05f, 25000}, {"Singapore far", -103.5f, 1.22f, 40000}};
    for (const View& v : views) {
        SCOPED_TRACE(v.what);
        flatMapView = -1;
        mapView.scale = v.scale;
        w.loadMapData();
        w.getZentrus(v.lon, v.lat);
        const PrintedPage page = print(QStringLiteral("crowded-%1.pdf").arg(int(&v - views)));
        ASSERT_EQ(page.pages, 1);
        int names = 0;
        for (const Word& word : page.words)
            for (const auto& p : crvtest::crowdedPassages())
                names += word.text == QString::fromLatin1(p.name).section(QLatin1Char(' '), -1);
        EXPECT_GE(names, 3) << "too few names printed to tell";
        EXPECT_EQ(strayWords(page, texts).join(QStringLiteral(" | ")).toStdString(), "");
        EXPECT_EQ(crowdedWords(page, 1.5).join(QStringLiteral(" | ")).toStdString(), "");
        for (const QString& word : crossedWords(page, route))
            crossed << QStringLiteral("%1: %2").arg(QLatin1String(v.what), word);
    }
    EXPECT_LE(crossed.size(), 2) << crossed.join(QStringLiteral(" | ")).toStdString();
}

// The header of a flat page at every paper factor of plot printing: the
// title and the file name in the same size as without plot printing, both
// whole on the page.
TEST_F(MapPageTest, FlatPageHeaderKeepsItsSizeAtEveryPaperFactor)
{
    showWholeWorld(500);
    tripHeader.title = QStringLiteral("Weltreise");
    tripHeader.description = QStringLiteral("Rund um die Erde");
    tripHeader.filePath = dir.filePath(QStringLiteral("Welt.trp"));
    Word plainTitle;
    for (float p : {1.0f, 0.8f, 0.4f, 0.2f}) {
        SCOPED_TRACE(p);
        plotPrintOn = p == 1.0f ? 0.f : 1.0f;
        plotScale = p;
        if (plotPrintOn == 1.0f)
            crvtest::script().push(int(MsgBoxResult::Yes));  // the plot question
        const PrintedPage page = print(QStringLiteral("header-%1.pdf").arg(int(p * 10)));
        ASSERT_EQ(page.pages, 1);
        Word title, file;
        for (const Word& word : page.words) {
            if (word.text == QStringLiteral("Weltreise"))
                title = word;
            else if (word.text == QStringLiteral("Welt.trp"))
                file = word;
        }
        ASSERT_FALSE(title.text.isEmpty());
        ASSERT_FALSE(file.text.isEmpty()) << "the file name is not on the page";
        EXPECT_LE(file.right, page.width);
        EXPECT_GT(file.left, title.right);
        if (plainTitle.text.isEmpty())
            plainTitle = title;
        EXPECT_NEAR(title.bottom - title.top, plainTitle.bottom - plainTitle.top, 0.5);
        EXPECT_NEAR(title.right - title.left, plainTitle.right - plainTitle.left, 0.5);
        // The file name a point smaller than the title.
        const double points = printMapStyle.fontSize;
        EXPECT_NEAR(file.bottom - file.top, (plainTitle.bottom - plainTitle.top) * points / (points + 1), 0.5);
    }
}

// Waypoints close together on the globe's page (the globe turned to each
// passage and zoomed in): the names printed stand clear of each other with
// room between them, and keep off the legs: a leg runs through a name only
// where every free place beside its waypoint lies on a leg (one name of
// these passages, off the Raffles lighthouse between two legs and two
// names).
TEST_F(MapPageTest, GlobePageWaypointNamesKeepClearOfEachOtherAndOfTheLegs)
{
    const QColor route(0, 0, 255);
    printMapStyle.routeColor1 = fromRgb(route.red(), route.green(), route.blue());
    printMapStyle.lineWidth = 1;
    printMapStyle.fontSize = 9;
    MapLayers& layers = w.mapState().layers;
    layers.slowGlobe = false;
    layers.waypointCircles = true;
    layers.waypointCirclesEnabled = true;
    layers.tripLegs = true;
    layers.grid = false;
    mapView.showWpNames = -1;
    mapView.wpNamesPortsOnly = 0;
    mapView.wpCirclesTargetsOnly = 0;
    crvtest::openCrowdedTrip(QStringLiteral("Seitenprobe"));
    QStringList texts{QStringLiteral("Seitenprobe"), QStringLiteral("Seitenprobe.trp")};
    for (const auto& p : crvtest::crowdedPassages())
        texts << QString::fromLatin1(p.name);
    struct View {
        const char* what;
        float lon, lat;
        int32_t radius;
    };
    const View views[] = {{"Dover Strait", -1.5f, 51.1f, 6000},
                          {"Port Said", -32.32f, 31.05f, 12000},
                          {"Singapore", -103.5f, 1.22f, 16000},
                          {"Port Said far", -32.32f, 31.05f, 4000}};
    QStringList crossed;
    for (const View& v : views) {
        SCOPED_TRACE(v.what);
        flatMapView = 0;
        mapView.globeRadius = v.radius;
        centreGlobeView(mapView, v.lon, v.lat, w.width(), w.height());
        w.loadMapData();
        const PrintedPage page = print(QStringLiteral("globe-crowded-%1.pdf").arg(int(&v - views)));
        ASSERT_EQ(page.pages, 1);
        int names = 0;
        for (const Word& word : page.words)
            for (const auto& p : crvtest::crowdedPassages())
                names += word.text == QString::fromLatin1(p.name).section(QLatin1Char(' '), -1);
        EXPECT_GE(names, 3) << "too few names printed to tell";
        EXPECT_EQ(strayWords(page, texts).join(QStringLiteral(" | ")).toStdString(), "");
        EXPECT_EQ(crowdedWords(page, 1.5).join(QStringLiteral(" | ")).toStdString(), "");
        for (const QString& word : crossedWords(page, route))
            crossed << QStringLiteral("%1: %2").arg(QLatin1String(v.what), word);
    }
    EXPECT_LE(crossed.size(), 2) << crossed.join(QStringLiteral(" | ")).toStdString();
}

// A trip of five ports, each between the
// waypoints at sea it is reached and left by, on a wide window. The screen
// names every port. On the page the names stand larger beside the map (the
// page keeps the window's proportions, the names their size in points), and
// the circles of the waypoints on either side of a port reached into every
// place its name could take: the page printed the names of the waypoints at
// sea at the ends of the line, and none of the five ports. A port's name is
// printed, in bold, where no other name stands; set smaller or farther out
// rather than be left out, never over a neighbour's circle.
TEST_F(MapPageTest, FlatPagePrintsThePortsNamesBetweenTheirWaypointsAtSea)
{
    MapLayers& layers = w.mapState().layers;
    layers.waypointCircles = true;
    layers.waypointCirclesEnabled = true;
    layers.tripLegs = true;
    layers.grid = false;
    mapView.showWpNames = -1;
    mapView.wpNamesPortsOnly = 0;
    mapView.wpCirclesTargetsOnly = 0;
    printMapStyle.fontName = screenMapStyle.fontName = QStringLiteral("Arial");
    printMapStyle.fontSize = screenMapStyle.fontSize = 8;
    screenMapStyle.circleSize = 4;
    const QColor route(0, 0, 200);
    printMapStyle.routeColor1 = fromRgb(route.red(), route.green(), route.blue());
    printMapStyle.lineWidth = 1;
    const QStringList ports{QStringLiteral("Rotterdam"), QStringLiteral("Antwerpen"), QStringLiteral("Dunkerque"),
                            QStringLiteral("Zeebrugge"), QStringLiteral("Cuxhaven")};
    const QStringList atSea{QStringLiteral("Westkapelle"), QStringLiteral("Nordhinder"), QStringLiteral("Sandettie"),
                            QStringLiteral("Wandelaar"), QStringLiteral("Elbe"), QStringLiteral("Scharhörn")};
    // Along one latitude: a waypoint at sea, a port, a waypoint at sea, ...
    // each 85 window pixels from the next, on a window 2000 pixels wide.
    w.resize(2000, 900);
    flatMapView = -1;
    mapView.scale = 4000;
    w.loadMapData();
    const float step = 85.0f * 180.0f / float(mapView.scale);   // degrees
    const int n = 2 * int(ports.size()) + 1;
    tripWaypoints.assign(size_t(n) + 1, TripWaypoint{});
    for (int i = 1; i <= n; ++i) {
        TripWaypoint& t = tripWaypoints[size_t(i)];
        const bool port = i % 2 == 0;
        t.kind = port ? DestinationPoint : SeaWaypoint;
        t.name = port ? ports[i / 2 - 1] : atSea[(i - 1) / 2];
        t.lon = -10.0f - step * float(i - 1);   // west-positive: eastward
        t.lat = 20;
    }
    tripHeader.count = int16_t(n);
    rebuildTripLegs();
    w.getZentrus(-10.0f - step * float(n - 1) / 2, 20);
    w.repaint();
    QApplication::processEvents();
    // The screen names every port.
    QStringList onScreen;
    for (const PlacedLabel& l : w.mapState().labels)
        if (l.ownerKind == 30 && tripWaypoints[size_t(l.ownerIndex)].kind == DestinationPoint)
            onScreen << tripWaypoints[size_t(l.ownerIndex)].name;
    onScreen.sort();
    QStringList sortedPorts = ports;
    sortedPorts.sort();
    ASSERT_EQ(onScreen.join(u' ').toStdString(), sortedPorts.join(u' ').toStdString());

    const PrintedPage page = print(QStringLiteral("ports-between.pdf"));
    ASSERT_EQ(page.pages, 1);
    QStringList printed;
    for (const Word& word : page.words)
        printed << word.text;
    // The line's first name at sea still stands.
    EXPECT_TRUE(printed.contains(atSea.first())) << printed.join(u' ').toStdString();
    // Every port's name is printed and shows on the picture: the names'
    // colour inside its box; in bold (pdftohtml marks a bold font's text).
    const double px = page.image.width() / page.width;
    const QColor nameColour = toQColor(waypointNameColour(printMapStyle.routeColor1));
    const QString html = run(QStringLiteral("pdftohtml"),
                             {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"),
                              dir.filePath(QStringLiteral("ports-between.pdf"))});
    for (const QString& port : ports) {
        SCOPED_TRACE(port.toStdString());
        const auto found = std::find_if(page.words.begin(), page.words.end(), [&](const Word& x) { return x.text == port; });
        ASSERT_NE(found, page.words.end()) << printed.join(u' ').toStdString();
        int inked = 0;
        for (int y = int(found->top * px); y < int(found->bottom * px); ++y)
            for (int x = int(found->left * px); x < int(found->right * px); ++x)
                inked += page.image.pixelColor(x, y) == nameColour;
        EXPECT_GT(inked, 20);
        EXPECT_TRUE(html.contains(QStringLiteral("<b>") + port + QStringLiteral("</b>"))) << html.toStdString();
    }
    EXPECT_FALSE(html.contains(QStringLiteral("<b>") + atSea.first() + QStringLiteral("</b>")));
    // No name covers another.
    EXPECT_EQ(crowdedWords(page, 0).join(QStringLiteral(" | ")).toStdString(), "");
}
