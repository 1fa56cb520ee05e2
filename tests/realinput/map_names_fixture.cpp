// The judgement of the waypoints' names on the screen and on the page.
#include "map_names_fixture.h"
#include "screen_glyphs.h"

#include <QColor>
#include <QFontMetricsF>
#include <QLineF>
#include <QSizeF>
#include <QRect>
#include <QRectF>

#include <optional>

namespace crvtest {

namespace {

// Whether the box holds a pixel of exactly that colour.
bool boxHoldsColour(const QImage& image, const QRectF& box, QRgb colour)
{
    for (int y = int(box.top()); y <= int(box.bottom()); ++y)
        for (int x = int(box.left()); x <= int(box.right()); ++x)
            if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

// Where the page writes `name`: its words one after another on one line
// (pdftotext gives a name of several words as several words), the box they
// take together.
std::vector<QRectF> pageNameRuns(const NamesPage& page, const QString& name)
{
    const QStringList parts = name.split(u' ', Qt::SkipEmptyParts);
    std::vector<QRectF> out;
    for (size_t i = 0; i + size_t(parts.size()) <= page.words.size(); ++i) {
        QRectF box = page.words[i].box;
        bool all = page.words[i].text == parts[0];
        for (qsizetype k = 1; k < parts.size() && all; ++k) {
            const QRectF& b = page.words[i + size_t(k)].box;
            all = page.words[i + size_t(k)].text == parts[k] && std::abs(b.center().y() - box.center().y()) < box.height() / 3 &&
                  b.left() > box.right() - 1 && b.left() - box.right() < box.height();
            box |= b;
        }
        if (all)
            out.push_back(box);
    }
    return out;
}

// Where the page writes `name` in the names' colour.
std::vector<QRectF> pageNameBoxes(const NamesPage& page, const QString& name, QRgb colour)
{
    std::vector<QRectF> out = pageNameRuns(page, name);
    std::erase_if(out, [&](const QRectF& box) { return !boxHoldsColour(page.image, box, colour); });
    return out;
}

// The middle of the shown names' heights: a line of the picture's names
// (`fallback` where none is shown).
double lineOfNames(const NamesLook& look, double fallback)
{
    std::vector<double> h;
    for (const auto& [i, box] : look.shown)
        h.push_back(box.height());
    if (h.empty())
        return fallback;
    std::sort(h.begin(), h.end());
    return h[h.size() / 2];
}

// Where the trip's circles stand on a page's picture.
struct PageCircles {
    // Where the circles' blue lies (empty: nowhere).
    QRect drawn;
    // The picture's pixels a window pixel takes.
    double scale = 0;
    // Each circle's middle (1-based), and how far off it may be.
    std::vector<QPointF> onPage;
    std::vector<double> doubt;
    // Whether every circle clear of the others shows its blue where the
    // window's point is carried over to.
    bool eachApartFound = true;
};

// The blue of the marked circles gives where the window's points (`onScreen`,
// 1-based) stand on the page: one scale, the circles of `circle` window
// pixels (the globe's 1.7, the flat map's 1.4).
PageCircles circlesOnPage(const QImage& image, const std::vector<QPointF>& onScreen, double circle)
{
    PageCircles out;
    const int n = int(onScreen.size()) - 1;
    int bx0 = image.width(), by0 = image.height(), bx1 = -1, by1 = -1;
    // (The flat page's degree labels are blue as well: a circle's blue
    // lies inside its outline in the trip's colour.)
    const QRgb outline = crv::toQColor(crv::printMapStyle.routeColor1).rgb() & 0xFFFFFF;
    auto nearOutline = [&](int x, int y) {
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx)
                if (image.valid(x + dx, y + dy) && (image.pixel(x + dx, y + dy) & 0xFFFFFF) == outline)
                    return true;
        return false;
    };
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0x0000FF && (x < bx0 || x > bx1 || y < by0 || y > by1) && nearOutline(x, y)) {
                bx0 = std::min(bx0, x), bx1 = std::max(bx1, x);
                by0 = std::min(by0, y), by1 = std::max(by1, y);
            }
    }
    if (bx1 < 0)
        return out;
    out.drawn = QRect(QPoint(bx0, by0), QPoint(bx1, by1));
    double sx0 = 1e9, sx1 = -1e9, sy0 = 1e9, sy1 = -1e9;
    for (int i = 1; i <= n; ++i) {
        sx0 = std::min(sx0, onScreen[size_t(i)].x()), sx1 = std::max(sx1, onScreen[size_t(i)].x());
        sy0 = std::min(sy0, onScreen[size_t(i)].y()), sy1 = std::max(sy1, onScreen[size_t(i)].y());
    }
    const double scale = (double(bx1 - bx0 + 1) + double(by1 - by0 + 1)) / (sx1 - sx0 + sy1 - sy0 + 4 * circle);
    const double r = circle * scale;
    out.scale = scale;
    // Where each circle stands on the page: the window's point carried over
    // by that scale, then taken to the middle of the circle's own blue there
    // (the window's points are whole pixels; a pixel of the window is a few
    // of the page's, which would put the page's circles that far off).
    // A circle whose blue runs into another's keeps the carried-over point,
    // which may stand half a window pixel off the drawn circle either way.
    std::vector<QPointF>& onPage = out.onPage;
    onPage.assign(size_t(n) + 1, QPointF());
    out.doubt.assign(size_t(n) + 1, scale * M_SQRT1_2);
    for (int k = 1; k <= n; ++k)
        onPage[size_t(k)] = QPointF(bx0 + r + scale * (onScreen[size_t(k)].x() - sx0), by0 + r + scale * (onScreen[size_t(k)].y() - sy0));
    const std::vector<QPointF> carried = onPage;
    const int reach = int(std::ceil(r)) + 2;
    for (int k = 1; k <= n; ++k) {
        QPointF at = carried[size_t(k)];
        bool apart = true;
        for (int other = 1; other <= n; ++other)
            apart = apart && (other == k || QLineF(carried[size_t(other)], at).length() > 2 * reach + 2 * scale);
        for (int pass = 0; apart && pass < 3; ++pass) {
            double sumX = 0, sumY = 0;
            int count = 0;
            for (int y = int(at.y()) - reach; y <= int(at.y()) + reach; ++y)
                for (int x = int(at.x()) - reach; x <= int(at.x()) + reach; ++x)
                    if (image.valid(x, y) && QLineF(at, QPointF(x + 0.5, y + 0.5)).length() <= reach &&
                        (image.pixel(x, y) & 0xFFFFFF) == 0x0000FF)
                        sumX += x, sumY += y, ++count;
            if (count == 0) {
                out.eachApartFound = out.eachApartFound && pass > 0;
                break;
            }
            const QPointF middle(sumX / count + 0.5, sumY / count + 0.5);
            // (Never farther than the carrying over can err: a circle
            // beside it is another's.)
            if (QLineF(middle, at).length() > std::max(2.0, scale))
                break;
            at = middle;
            out.doubt[size_t(k)] = 1;
        }
        onPage[size_t(k)] = at;
    }
    return out;
}

}  // namespace

void MapNamesFixture::judgeLook(const std::string& where, NamesLook& look, const QRectF& page, double lineFallback)
{
    look.legThickness = legThicknessOf(look);
    for (const auto& [i, box] : look.shown) {
        const std::string name = look.names[size_t(i)].toStdString();
        EXPECT_EQ(readNameOf(look, box, i), "") << where << "'s " << name;
        EXPECT_EQ(legThroughName(look, box), "") << "a leg through " << where << "'s " << name;
    }
    // A port is left out only where the circles crowd round it: another
    // circle within five lines, another name within two, or the picture's
    // edge within one. Where one is left out, no waypoint at sea is named.
    const double line = lineOfNames(look, lineFallback);
    std::string portLeftOut;
    for (int i = 1; i < int(look.centres.size()); ++i) {
        const bool shown =
            std::any_of(look.shown.begin(), look.shown.end(), [i](const auto& s) { return s.first == i; });
        if (shown || !isPort(i))
            continue;
        const QPointF c = look.centres[size_t(i)];
        // A circle under another window, or within a line of its edge, is
        // not seen, nor is a name beside it: as beyond the picture's edge.
        if (std::any_of(look.covered.begin(), look.covered.end(),
                        [&](const QRectF& r) { return r.adjusted(-line, -line, line, line).contains(c); }))
            continue;
        portLeftOut += (portLeftOut.empty() ? "" : ", ") + look.names[size_t(i)].toStdString();
        bool crowded = !page.adjusted(line, line, -line, -line).contains(c);
        for (int k = 1; k < int(look.centres.size()) && !crowded; ++k)
            crowded = k != i && QLineF(c, look.centres[size_t(k)]).length() < 5 * line;
        for (const auto& [k, box] : look.shown)
            crowded = crowded || distanceToBox(box, c) < 2 * line;
        EXPECT_TRUE(crowded) << where << " leaves out " << look.names[size_t(i)].toStdString()
                             << " though nothing crowds its circle";
    }
    if (!portLeftOut.empty()) {
        for (const auto& [i, box] : look.shown) {
            EXPECT_TRUE(isPort(i)) << where << " names " << look.names[size_t(i)].toStdString()
                                   << " at sea and leaves out a port (" << portLeftOut << ")";
        }
    }
}

void MapNamesFixture::judgeNames(const QString& situation)
{
    const int n = crv::tripHeader.count;
    std::vector<QPointF> onScreen(size_t(n) + 1);
    std::vector<QString> names(size_t(n) + 1);
    for (int i = 1; i <= n; ++i) {
        onScreen[size_t(i)] = shownAt(i);
        names[size_t(i)] = crv::tripWaypoints[size_t(i)].name;
    }
    ASSERT_TRUE(tripInWindow()) << "every waypoint in the window";

    // The screen: each waypoint's name looked for by its letters in the
    // names' colour, the nearest to its circle taken.
    const QImage shot = screenShotOf(&map());
    const QString shots = qEnvironmentVariable("CRV_SHOT_DIR");
    if (!shots.isEmpty()) {
        QRectF around;
        for (int i = 1; i <= n; ++i)
            around |= QRectF(onScreen[size_t(i)], QSizeF(1, 1));
        shot.copy(around.adjusted(-160, -100, 160, 100).toRect())
            .scaled(QSize(1200, 900), Qt::KeepAspectRatio)
            .save(QDir(shots).filePath(situation + QStringLiteral(".png")));
    }
    const QColor nameColour = crv::toQColor(crv::waypointNameColour(crv::screenMapStyle.routeColor1));
    NamesLook screen;
    screen.image = &shot;
    screen.centres = onScreen;
    const QPoint mapOnScreen = map().mapToGlobal(QPoint());
    for (const QRect& r : coveredOnScreen(&map()))
        screen.covered.push_back(QRectF(r.translated(-mapOnScreen)));
    screen.names = names;
    screen.room = crv::screenMapStyle.circleSize;
    screen.circle = crv::screenMapStyle.circleSize;
    screen.spread = 1;
    // The lines are drawn with no blending: their very colour.
    screen.isNameColour = [nameColour](const QColor& c) { return nearNameColour(c, nameColour, 10); };
    const QColor legColour = crv::toQColor(crv::screenMapStyle.routeColor1);
    screen.isLegColour = [legColour](const QColor& c) { return nearNameColour(c, legColour, 12); };
    // A line a couple of pixels off a circle's rim, or three beside a leg,
    // is read with it.
    screen.gap = 2;
    screen.windowPixel = 1;
    screen.legNear = 3;
    screen.alongRun = 8;
    // The names are looked for with the legs' pixels taken out: the legs'
    // red lies near enough the names' that a leg passing under a name's
    // last line would be read as letters of a bolder name. (Whether a leg
    // runs through a name is judged on the shot itself.)
    QImage letters = shot.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < letters.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(letters.scanLine(y));
        for (int x = 0; x < letters.width(); ++x)
            if (screen.isLegColour(QColor(line[x])))
                line[x] = qRgb(255, 255, 255);
    }
    std::vector<std::vector<QRect>> found(size_t(n) + 1);
    for (int i = 1; i <= n; ++i) {
        found[size_t(i)] = findWrittenName(letters, names[size_t(i)], screenNameFont(i), nameColour);
        // The program writes no name over a circle: letters found there are
        // the circles' and their lines' pixels.
        std::erase_if(found[size_t(i)], [&](const QRect& f) {
            for (int k = 1; k <= n; ++k)
                if (QRectF(f).adjusted(2, 2, -2, -2).contains(onScreen[size_t(k)]))
                    return true;
            return false;
        });
    }
    // Names never overlap: where a shorter name is found across a longer
    // one's letters ("Utö" in "Turku", "Helsingør" in "Helsingborg"), it is
    // the longer one that is written there. So the longer names are taken
    // first, each where it is found nearest its circle, and a shorter one
    // where it is found nearest its circle and across no longer one taken.
    std::vector<int> byWidth;
    for (int i = 1; i <= n; ++i)
        if (!found[size_t(i)].empty())
            byWidth.push_back(i);
    std::stable_sort(byWidth.begin(), byWidth.end(),
                     [&found](int a, int b) { return found[size_t(a)][0].width() > found[size_t(b)][0].width(); });
    for (const int i : byWidth) {
        const QRect* nearest = nullptr;
        for (const QRect& f : found[size_t(i)]) {
            const bool acrossLonger = std::any_of(screen.shown.begin(), screen.shown.end(), [&f](const std::pair<int, QRectF>& other) {
                return other.second.width() > f.width() && other.second.intersects(QRectF(f).adjusted(1, 1, -1, -1));
            });
            if (!acrossLonger &&
                (!nearest || distanceToBox(QRectF(f), onScreen[size_t(i)]) < distanceToBox(QRectF(*nearest), onScreen[size_t(i)])))
                nearest = &f;
        }
        if (nearest)
            screen.shown.push_back({i, QRectF(*nearest)});
    }
    judgeLook("the screen", screen, QRectF(QPointF(0, 0), QSizeF(shot.size())), QFontMetricsF(screenNameFont(1)).height());

    // The page: the blue of the marked circles gives where the window's
    // points stand on it (circlesOnPage). Where the page before put them
    // tells where they stand on this one: only that part of the page is
    // drawn, with every word of the trip's names and room round them for
    // the lines joining names set apart; the whole page is drawn where its
    // circles turn out to stand elsewhere.
    const double circle = crv::flatMapView != 0 ? 1.4 : 1.7;
    double sx0 = 1e9, sx1 = -1e9, sy0 = 1e9, sy1 = -1e9;
    for (int i = 1; i <= n; ++i) {
        sx0 = std::min(sx0, onScreen[size_t(i)].x()), sx1 = std::max(sx1, onScreen[size_t(i)].x());
        sy0 = std::min(sy0, onScreen[size_t(i)].y()), sy1 = std::max(sy1, onScreen[size_t(i)].y());
    }
    const QString pdf = printPage(situation + QStringLiteral(".pdf"));
    NamesPage page = readPdfWords(pdf, pageDpi, 1);
    ASSERT_FALSE(page.size.isEmpty()) << "the page read";
    std::optional<QRectF> foreseen;
    if (pagePlacement_) {
        const double rim = circle * pagePlacement_->scale;
        foreseen = QRectF(pagePlacement_->origin + QPointF(sx0, sy0) * pagePlacement_->scale,
                          pagePlacement_->origin + QPointF(sx1, sy1) * pagePlacement_->scale)
                       .adjusted(-rim, -rim, rim, rim);
    }
    QRect part;
    if (foreseen && placementHeld_) {
        QRectF around = *foreseen;
        for (int i = 1; i <= n; ++i)
            for (const QRectF& b : pageNameRuns(page, names[size_t(i)]))
                around |= b;
        const double room = 200 + 4 * QFontMetricsF(screenNameFont(1)).height() * pagePlacement_->scale;
        part = around.adjusted(-room, -room, room, room).toAlignedRect();
    }
    readPdfPart(page, pdf, pageDpi, 1, part);
    ASSERT_FALSE(page.image.isNull());
    PageCircles circles = circlesOnPage(page.image, onScreen, circle);
    // Whether the circles stand where the page before put them, within
    // what reading a page's placement from its circles can err.
    auto asForeseen = [&] {
        if (!foreseen || circles.drawn.isEmpty())
            return false;
        const QRectF drawn = QRectF(circles.drawn).translated(page.area.topLeft()).adjusted(0, 0, 1, 1);
        const double err = 3 + 2 * circles.scale + 0.02 * (foreseen->width() + foreseen->height());
        return std::abs(drawn.left() - foreseen->left()) <= err && std::abs(drawn.right() - foreseen->right()) <= err &&
               std::abs(drawn.top() - foreseen->top()) <= err && std::abs(drawn.bottom() - foreseen->bottom()) <= err;
    };
    if (!part.isEmpty() && !(asForeseen() && circles.eachApartFound)) {
        readPdfPart(page, pdf, pageDpi, 1, QRect());
        ASSERT_FALSE(page.image.isNull());
        circles = circlesOnPage(page.image, onScreen, circle);
    }
    placementHeld_ = !foreseen || asForeseen();
    ASSERT_FALSE(circles.drawn.isEmpty()) << "the circles are on the page";
    const double scale = circles.scale;
    const double r = circle * scale;
    pagePlacement_ = PagePlacement{QPointF(circles.drawn.left() + r - scale * sx0, circles.drawn.top() + r - scale * sy0) +
                                       QPointF(page.area.topLeft()),
                                   scale};
    if (!shots.isEmpty())
        page.image.copy(circles.drawn.adjusted(-500, -300, 500, 300)).save(QDir(shots).filePath(situation + QStringLiteral(" page.png")));
    const std::vector<QPointF>& onPage = circles.onPage;
    const std::vector<double>& doubt = circles.doubt;
    const QRgb pageNameColour = crv::toQColor(crv::waypointNameColour(crv::printMapStyle.routeColor1)).rgb();
    NamesLook printed;
    printed.image = &page.image;
    printed.centres = onPage;
    printed.centreDoubt = doubt;
    printed.names = names;
    // Circles the screen shows overlapping are told apart on neither.
    printed.room = crv::screenMapStyle.circleSize * scale;
    printed.circle = r;
    printed.spread = std::max(2, int(std::lround(scale)));
    printed.isNameColour = [pageNameColour](const QColor& c) { return (c.rgb() & 0xFFFFFF) == (pageNameColour & 0xFFFFFF); };
    const QColor pageLegColour = crv::toQColor(crv::printMapStyle.routeColor1);
    printed.isLegColour = [pageLegColour](const QColor& c) { return nearNameColour(c, pageLegColour, 12); };
    printed.gap = 2 * scale;
    printed.windowPixel = scale;
    printed.legNear = 3 * scale;
    printed.alongRun = 8 * scale;
    for (int i = 1; i <= n; ++i) {
        // The name nearest its circle, in the names' colour (a town of the
        // same name is printed in another).
        const std::vector<QRectF> boxes = pageNameBoxes(page, names[size_t(i)], pageNameColour);
        const QRectF* nearest = nullptr;
        for (const QRectF& b : boxes)
            if (!nearest || distanceToBox(b, onPage[size_t(i)]) < distanceToBox(*nearest, onPage[size_t(i)]))
                nearest = &b;
        if (nearest)
            printed.shown.push_back({i, *nearest});
    }
    judgeLook("the page", printed, QRectF(-QPointF(page.area.topLeft()), QSizeF(page.size)),
              QFontMetricsF(screenNameFont(1)).height() * scale);
}

}  // namespace crvtest
