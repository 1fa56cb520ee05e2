// How the waypoints' names of the map read to the eye.
#include "map_names_look.h"

#include "map/draw_surface.h"

#include <QLineF>
#include <QPainter>
#include <QRect>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace crvtest {

namespace {

// The distance from a point to the middle line of a box: a name is read as
// the name of the circle beside its middle, the nearest to its ends.
double middleLineDistanceOf(const QRectF& box, QPointF p)
{
    const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    return std::hypot(dx, p.y() - box.center().y());
}

// How far off circle `i`'s centre may stand from where it is drawn.
double doubtOf(const NamesLook& look, size_t i) { return look.centreDoubt.empty() ? 0.0 : look.centreDoubt[i]; }

// Whether circles `a` and `b` overlap so that the eye cannot tell them
// apart (within the doubt of their centres).
bool merged(const NamesLook& look, size_t a, size_t b)
{
    return QLineF(look.centres[a], look.centres[b]).length() < 2 * look.room + doubtOf(look, a) + doubtOf(look, b);
}

// The waypoint whose circle the name in `box` is read as belonging to: the
// one nearest to its middle line; one overlapping waypoint `own`'s counts
// as `own`'s, as the eye cannot tell them apart.
int nearestCircleOfName(const NamesLook& look, const QRectF& box, int own)
{
    int best = 0;
    double bestDistance = 1e18;
    for (size_t i = 1; i < look.centres.size(); ++i) {
        const double d = middleLineDistanceOf(box, look.centres[i]);
        if (d < bestDistance - 1e-9) {
            bestDistance = d;
            best = int(i);
        }
    }
    if (best != own && merged(look, size_t(best), size_t(own)))
        return own;
    if (best != own && bestDistance + doubtOf(look, size_t(best)) + doubtOf(look, size_t(own)) >=
                           middleLineDistanceOf(box, look.centres[size_t(own)]))
        return own;
    return best;
}

// Whether the name stands right above or below the name of a circle merged
// with its own, as the names of one merged circle stack.
bool stackedOnMerged(const NamesLook& look, const QRectF& box, int own)
{
    for (const auto& [k, other] : look.shown) {
        if (k == own || !merged(look, size_t(k), size_t(own)))
            continue;
        const double apart = std::max(box.top() - other.bottom(), other.top() - box.bottom());
        const double common = std::min(box.right(), other.right()) - std::max(box.left(), other.left());
        if (apart >= -1 && apart <= box.height() / 2 && 2 * common >= std::min(box.width(), other.width()))
            return true;
    }
    // A name written right above or below it, within a line (one the
    // reading of the picture did not tell), where its circle merges with
    // another.
    bool anyMerged = false;
    for (size_t k = 1; k < look.centres.size(); ++k)
        anyMerged = anyMerged || (int(k) != own && merged(look, k, size_t(own)));
    if (!anyMerged)
        return false;
    for (const double from : {box.top() - 1 - box.height(), box.bottom() + 1}) {
        int columns = 0;
        for (int x = int(box.left()); x <= int(box.right()); ++x)
            for (int y = int(from); y <= int(from + box.height()); ++y)
                if (look.image->valid(x, y) && look.isNameColour(look.image->pixelColor(x, y))) {
                    ++columns;
                    break;
                }
        if (columns >= 0.3 * box.width())
            return true;
    }
    return false;
}

// The way a line joining the name in `box` to its circle takes: from the
// circle's centre towards the name's nearest point, looked at every pixel
// or two from the circle's rim to a little short of the name's box.
struct JoinPath {
    QPointF centre;
    QPointF dir;
    double from = 0, to = 0, step = 1;
    // How far to one side the line may end from where the reading aims.
    double endSlack = 0;
    bool valid = false;
    QPointF at(double t) const { return centre + dir * t; }
};

JoinPath joinPathOf(const NamesLook& look, int own, const QRectF& box)
{
    JoinPath path;
    path.centre = look.centres[size_t(own)];
    const QPointF q(std::clamp(path.centre.x(), box.left(), box.right()), std::clamp(path.centre.y(), box.top(), box.bottom()));
    const double d = QLineF(path.centre, q).length();
    if (!(d > 0))
        return path;
    path.valid = true;
    path.dir = (q - path.centre) / d;
    path.from = look.circle + look.spread + 1;
    path.to = d - box.height() / 8 - look.spread - 1;
    path.step = std::max(1.0, look.spread / 2.0);
    path.endSlack = box.height() / 6;
    return path;
}

// Whether `p` lies within `reach` of the rim of one of the circles.
bool nearACircle(const NamesLook& look, QPointF p, double reach)
{
    for (size_t i = 1; i < look.centres.size(); ++i)
        if (QLineF(p, look.centres[i]).length() < look.circle + reach)
            return true;
    return false;
}

// Whether a pixel of the names' colour lies at `t` along the way, within
// `spread` of it, and across the way farther towards the name: the program
// aims the line at the box it keeps for the name, which can stand a pixel
// or two from the box the name is read in, so that near the name the line
// may run that much to one side of where the reading aims.
bool lineSeenAt(const NamesLook& look, const JoinPath& path, double t)
{
    const QPointF p = path.at(t);
    const QPointF across(-path.dir.y(), path.dir.x());
    const double reach = look.spread + path.endSlack * std::clamp(t / path.to, 0.0, 1.0);
    for (double k = -reach; k <= reach + 1e-9; k += 0.5)
        for (int along = -look.spread; along <= look.spread; ++along) {
            const QPointF q = p + across * k + path.dir * double(along);
            const QPoint at(int(std::lround(q.x())), int(std::lround(q.y())));
            if (look.image->valid(at) && look.isNameColour(look.image->pixelColor(at)))
                return true;
        }
    return false;
}

// The points looked at along the way (those inside a circle left out: a
// line begins at its circle's rim and runs on top of everything else), and
// those of them with no pixel of the names' colour within `spread`.
struct JoinTrace {
    int looked = 0;
    int missed = 0;
};

JoinTrace traceJoin(const NamesLook& look, int own, const QRectF& box)
{
    JoinTrace trace;
    const JoinPath path = joinPathOf(look, own, box);
    if (!path.valid)
        return trace;
    for (double t = path.from; t <= path.to; t += path.step) {
        const QPointF p = path.at(t);
        if (nearACircle(look, p, look.spread + 1))
            continue;
        ++trace.looked;
        if (!lineSeenAt(look, path, t))
            ++trace.missed;
    }
    return trace;
}

// Whether a leg's pixel lies on the `side` (1 or -1) of the way at `p`,
// within `legNear` of it, straight out.
bool legBeside(const NamesLook& look, const JoinPath& path, QPointF p, int side)
{
    const QPointF normal(-path.dir.y() * side, path.dir.x() * side);
    for (double k = 0; k <= look.legNear; k += 1) {
        const QPointF q = p + normal * k;
        const QPoint at(int(std::lround(q.x())), int(std::lround(q.y())));
        if (look.image->valid(at) && look.isLegColour(look.image->pixelColor(at)))
            return true;
    }
    return false;
}

// The run of pixels of `isColour` across a line at `p`, along `normal`,
// through the one nearest `p` within `reach`: its length in picture pixels,
// 0 where none lies that near.
double runAcross(const QImage& image, const std::function<bool(const QColor&)>& isColour, QPointF p, QPointF normal,
                 double reach)
{
    constexpr double step = 0.25;
    auto hit = [&](double k) {
        const QPointF q = p + normal * k;
        const QPoint at(int(std::floor(q.x())), int(std::floor(q.y())));
        return image.valid(at) && isColour(image.pixelColor(at));
    };
    double start = 0;
    bool found = false;
    for (double k = 0; k <= reach && !found; k += step)
        for (const double signedK : {k, -k})
            if (!found && hit(signedK)) {
                start = signedK;
                found = true;
            }
    if (!found)
        return 0;
    double lo = start, hi = start;
    while (start - lo < 200 && hit(lo - step))
        lo -= step;
    while (hi - start < 200 && hit(hi + step))
        hi += step;
    return hi - lo + step;
}

double medianOf(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// What makes the line joining the name in `box` to its circle hard to read
// as that: passing another circle closer than `gap` to its rim, running
// beside a leg (on one side of it, within `legNear`) over `alongRun` or a
// third of its length, across a leg (one on both sides of it at once) or
// through another name, or being drawn as thick as a leg. Empty where
// nothing does.
std::string joinMisread(const NamesLook& look, int own, const QRectF& box)
{
    const JoinPath path = joinPathOf(look, own, box);
    if (!path.valid)
        return "";
    const QPointF normal(-path.dir.y(), path.dir.x());
    double run[2] = {0, 0}, longest = 0;
    std::vector<double> thickness;
    for (double t = path.from; t <= path.to; t += path.step) {
        const QPointF p = path.at(t);
        for (size_t i = 1; i < look.centres.size(); ++i) {
            // (Circles merged with its own are read as its own.)
            if (int(i) == own || merged(look, i, size_t(own)))
                continue;
            const double off = QLineF(p, look.centres[i]).length() - look.circle;
            if (off < look.gap)
                return "its line passes " + std::to_string(off) + " from " + look.names[i].toStdString() +
                       "'s circle";
        }
        for (const auto& [k, other] : look.shown)
            if (k != own && other.adjusted(1, 1, -1, -1).contains(p))
                return "its line runs through " + look.names[size_t(k)].toStdString() + "'s name";
        if (!look.isLegColour)
            continue;
        // (A circle's outline is drawn in the legs' colour.)
        if (nearACircle(look, p, look.legNear + look.spread + 1))
            continue;
        thickness.push_back(runAcross(*look.image, look.isNameColour, p, normal, look.spread + path.endSlack));
        const bool left = legBeside(look, path, p, 1), right = legBeside(look, path, p, -1);
        if (left && right)
            return "its line runs across a leg " + std::to_string(t) + " from its circle's middle";
        run[0] = left ? run[0] + path.step : 0;
        run[1] = right ? run[1] + path.step : 0;
        longest = std::max({longest, run[0], run[1]});
    }
    if (look.isLegColour && longest >= std::max(look.alongRun, (path.to - path.from) / 3))
        return "its line runs along a leg for " + std::to_string(longest) + " of " + std::to_string(path.to - path.from);
    if (look.isLegColour && !thickness.empty()) {
        const double thick = medianOf(thickness);
        if (!(look.legThickness > 0)) {
            if (thick > 1.5 * look.windowPixel + 1)
                return "its line is " + std::to_string(thick) + " thick, where no leg shows beside the circles";
        } else if (thick > look.legThickness / 2 + 1)
            return "its line is " + std::to_string(thick) + " thick, the legs " + std::to_string(look.legThickness) +
                   ": it reads as a leg";
    }
    return "";
}

}  // namespace

double legThicknessOf(const NamesLook& look)
{
    std::vector<double> runs;
    for (size_t i = 1; i + 1 < look.centres.size(); ++i) {
        const QPointF a = look.centres[i], b = look.centres[i + 1];
        const double d = QLineF(a, b).length();
        const QPointF dir = d > 0 ? (b - a) / d : QPointF();
        // Where the leg runs clear of every circle (a leg between circles
        // that touch is hidden under them).
        for (const double t : {0.3, 0.5, 0.7}) {
            const QPointF p = a + (b - a) * t;
            if (nearACircle(look, p, look.legNear + 2 * look.spread))
                continue;
            const double across =
                runAcross(*look.image, look.isLegColour, p, QPointF(-dir.y(), dir.x()), std::max(2.0 * look.spread, d / 8));
            if (across > 0)
                runs.push_back(across);
        }
    }
    return medianOf(runs);
}

std::string legThroughName(const NamesLook& look, const QRectF& box)
{
    int legPixels = 0;
    const QRect inside = box.toAlignedRect().adjusted(1, 1, -1, -1);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            // (By a circle, its outline and the legs leaving it.)
            if (look.image->valid(x, y) && look.isLegColour(look.image->pixelColor(x, y)) &&
                !nearACircle(look, QPointF(x + 0.5, y + 0.5), look.legNear + look.spread))
                ++legPixels;
    if (legPixels >= box.height())
        return std::to_string(legPixels) + " pixels of a leg within it";
    return "";
}

bool nearNameColour(const QColor& a, const QColor& b, int within)
{
    return std::abs(a.red() - b.red()) < within && std::abs(a.green() - b.green()) < within &&
           std::abs(a.blue() - b.blue()) < within;
}

double distanceToBox(const QRectF& box, QPointF p)
{
    const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
    return std::hypot(dx, dy);
}

std::vector<QRect> findWrittenName(const QImage& shotIn, const QString& text, const QFont& font, const QColor& colour)
{
    // The name written as the map writes it, on white, a few pixels in.
    constexpr int margin = 4;
    const int guess = int(std::ceil(std::max(8.0, font.pointSizeF()) * 2));
    QImage pattern(int(text.size()) * guess + 2 * margin, 2 * guess + 2 * margin, QImage::Format_RGB32);
    pattern.fill(Qt::white);
    QSize size;
    {
        QPainter painter(&pattern);
        crv::PainterSurface surface(painter, pattern.width(), pattern.height());
        surface.setFont(font);
        const QSizeF s = surface.textSize(text);
        size = QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
        surface.text(QPointF(margin, margin), text, crv::fromRgb(colour.red(), colour.green(), colour.blue()));
    }
    // The pixels the letters fill, and those between and around them that
    // no letter comes near; how many of the box's pixels take nearly the
    // names' colour.
    std::vector<QPoint> ink, clear;
    int coloured = 0;
    for (int y = 0; y < size.height() + 2 * margin && y < pattern.height(); ++y)
        for (int x = 0; x < size.width() + 2 * margin && x < pattern.width(); ++x) {
            if (x >= margin && y >= margin && x < margin + size.width() && y < margin + size.height())
                coloured += nearNameColour(pattern.pixelColor(x, y), colour) ? 1 : 0;
            if (nearNameColour(pattern.pixelColor(x, y), colour, 24)) {
                ink.push_back({x, y});
                continue;
            }
            bool blank = true;
            for (int dy = -1; dy <= 1 && blank; ++dy)
                for (int dx = -1; dx <= 1 && blank; ++dx)
                    blank = !pattern.valid(x + dx, y + dy) || (pattern.pixel(x + dx, y + dy) & 0xFFFFFF) == 0xFFFFFF;
            if (blank && x >= margin - 1 && y >= margin - 1 && x <= margin + size.width() && y <= margin + size.height())
                clear.push_back({x, y});
        }
    if (ink.empty())
        return {};
    const int W = shotIn.width(), H = shotIn.height();
    // Which pixels of the shot take nearly the names' colour: the same for
    // every name looked for in one shot, so kept for the next.
    static qint64 namedShot = 0;
    static QRgb namedColour = 0;
    static std::vector<uint8_t> named;
    if (namedShot != shotIn.cacheKey() || namedColour != colour.rgb() || named.size() != size_t(W) * size_t(H)) {
        const QImage shot = shotIn.convertToFormat(QImage::Format_RGB32);
        named.assign(size_t(W) * size_t(H), 0);
        for (int y = 0; y < H; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
            for (int x = 0; x < W; ++x)
                named[size_t(y) * size_t(W) + size_t(x)] = nearNameColour(QColor(line[x]), colour) ? 1 : 0;
        }
        namedShot = shotIn.cacheKey();
        namedColour = colour.rgb();
    }
    auto isNamed = [&](int x, int y) { return x >= 0 && y >= 0 && x < W && y < H && named[size_t(y) * size_t(W) + size_t(x)]; };
    // (A short name takes fewer strays: a line and a neighbour's letters
    // can fill a few of its pixels.)
    const size_t inkMisses = ink.size() / 10, clearHits = clear.size() / (text.size() <= 4 ? 40 : 12);
    struct Match {
        QPoint offset;
        long score;
    };
    std::vector<Match> matches;
    // Each named pixel tried as the first pixel the letters fill.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!named[size_t(y) * size_t(W) + size_t(x)])
                continue;
            const QPoint offset = QPoint(x, y) - ink.front();
            size_t missed = 0;
            for (const QPoint& p : ink)
                if (!isNamed(p.x() + offset.x(), p.y() + offset.y()) && ++missed > inkMisses)
                    break;
            if (missed > inkMisses)
                continue;
            size_t hits = 0;
            for (const QPoint& p : clear)
                if (isNamed(p.x() + offset.x(), p.y() + offset.y()) && ++hits > clearHits)
                    break;
            if (hits > clearHits)
                continue;
            // No more of them than the name has (a bolder name, or a blot,
            // holds a thinner one's letters).
            int inBox = 0;
            for (int by = margin; by < size.height() + margin; ++by)
                for (int bx = margin; bx < size.width() + margin; ++bx)
                    inBox += isNamed(bx + offset.x(), by + offset.y()) ? 1 : 0;
            if (inBox > coloured + coloured / 3 + 8)
                continue;
            matches.push_back({offset, long(ink.size() - missed) - long(hits)});
        }
    std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) { return a.score > b.score; });
    std::vector<QRect> found;
    for (const Match& m : matches) {
        const QRect box(m.offset + QPoint(margin, margin), size);
        bool apart = true;
        for (const QRect& f : found)
            apart = apart && !f.intersects(box.adjusted(box.width() / 4, 0, -box.width() / 4, 0));
        if (apart)
            found.push_back(box);
    }
    return found;
}

std::string readNameOf(const NamesLook& look, const QRectF& box, int own)
{
    const QPointF centre = look.centres[size_t(own)];
    // Its nearest corners: a circle and a half and a quarter line out (a
    // pixel or two to spare, as the box read back is not the box placed).
    const double corners = 1.5 * look.room + box.height() / 4 + 2;
    const double d = distanceToBox(box, centre);
    if (d <= corners) {
        const int read = nearestCircleOfName(look, box, own);
        if (read != own)
            return "stands beside " + look.names[size_t(read)].toStdString() + "'s circle";
        return "";
    }
    // Set apart, it stands no farther out than two lines and a half, and
    // still nearer its own circle than any other.
    if (d > corners + 2.5 * box.height())
        return "stands " + std::to_string(d) + " from its circle, far off it";
    if (const int read = nearestCircleOfName(look, box, own); read != own)
        return "stands " + std::to_string(d) + " from its circle, nearer " + look.names[size_t(read)].toStdString() +
               "'s (its middle line " + std::to_string(middleLineDistanceOf(box, look.centres[size_t(read)])) +
               " from that one, " + std::to_string(middleLineDistanceOf(box, centre)) + " from its own)";
    if (stackedOnMerged(look, box, own))
        return "";
    const JoinTrace trace = traceJoin(look, own, box);
    // (Where the whole way runs over circles, the line is read with them.)
    if (trace.missed == 0) {
        const std::string misread = joinMisread(look, own, box);
        return misread.empty() ? "" : "stands " + std::to_string(d) + " from its circle, joined by a line, but " + misread;
    }
    return "stands " + std::to_string(d) + " from its circle, not joined to it nor stacked on a merged circle's name (" +
           std::to_string(trace.missed) + " of " + std::to_string(trace.looked) + " points along the way without a line)";
}

}  // namespace crvtest
