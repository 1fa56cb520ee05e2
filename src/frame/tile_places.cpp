/*
 * Lays windows out as tiles, sharing space evenly but keeping each window's least size where the
 * area allows. tilePlaces picks the number of lines, splits the windows with tileLineStarts and
 * sizes each line with tileShares; the rectangles come back in the order of the windows.
 * clearOfCorner is a separate step that trims one rectangle. No state is shared between calls.
 */
#include "frame/tile_places.h"

#include <algorithm>

namespace crv {

std::vector<int> tileShares(int total, const std::vector<int>& least)
{
    const size_t n = least.size();
    std::vector<int> share(n, 0);
    std::vector<bool> atLeast(n, false);
    int left = total;
    size_t open = n;
    // Fixing a window at its least shrinks what the others share, so the even share is worked out
    // again until no open window needs more. With a total of 300 and leasts 200, 60 and 10, the
    // even share of 100 fixes the first, 50 then fixes the second, and the third gets 40.
    for (bool more = true; more && open > 0;) {
        more = false;
        const int even = left / int(open);
        for (size_t i = 0; i < n; ++i)
            if (!atLeast[i] && least[i] > even) {
                atLeast[i] = true;
                share[i] = least[i];
                left -= least[i];
                --open;
                more = true;
            }
    }
    // The leasts together exceed the total, so they are dropped and all windows share evenly.
    if (left < 0) {
        std::fill(atLeast.begin(), atLeast.end(), false);
        left = total;
        open = n;
    }
    if (open == 0) {
        // Every window at its least: the last takes the room left over.
        if (n > 0)
            share[n - 1] += left;
        return share;
    }
    for (size_t i = 0, given = 0; i < n; ++i)
        if (!atLeast[i]) {
            // Counts from 1, so it equals open at the last open window: 100 over three gives 33,
            // 33 and 34.
            ++given;
            // The last of them takes what the even shares leave over.
            share[i] = given == open ? left - (left / int(open)) * int(open - 1) : left / int(open);
        }
    return share;
}

namespace {

// The first window of each of `lines` lines holding `n` windows in order,
// the first lines one more where they do not share out evenly; and `n`.
std::vector<size_t> tileLineStarts(size_t n, size_t lines)
{
    // Seven windows in three lines give 0, 3, 5, 7. The closing n lets a caller read line l as
    // starts[l] up to starts[l + 1].
    std::vector<size_t> starts;
    for (size_t l = 0, at = 0; l < lines; ++l) {
        starts.push_back(at);
        at += n / lines + (l < n % lines ? 1 : 0);
    }
    starts.push_back(n);
    return starts;
}

}  // namespace

std::vector<QRect> tilePlaces(QSize area, const std::vector<QSize>& least, bool sideBySide)
{
    const size_t n = least.size();
    const int along = sideBySide ? area.width() : area.height();
    const int across = sideBySide ? area.height() : area.width();
    const auto alongOf = [sideBySide](QSize s) { return sideBySide ? s.width() : s.height(); };
    const auto acrossOf = [sideBySide](QSize s) { return sideBySide ? s.height() : s.width(); };
    // The fewest lines in which every window has its least.
    size_t lines = 1;
    // When no number of lines fits, lines stays 1. The lower bound of 1 lets an empty list pass
    // through and yield no places.
    for (size_t tried = 1; tried <= std::max<size_t>(n, 1); ++tried) {
        const std::vector<size_t> starts = tileLineStarts(n, tried);
        bool fits = true;
        for (size_t l = 0; l < tried && fits; ++l) {
            int sum = 0;
            for (size_t i = starts[l]; i < starts[l + 1]; ++i) {
                sum += alongOf(least[i]);
                fits = fits && acrossOf(least[i]) <= across / int(tried);
            }
            fits = fits && sum <= along;
        }
        if (fits) {
            lines = tried;
            break;
        }
    }
    const std::vector<size_t> starts = tileLineStarts(n, lines);
    std::vector<QRect> places;
    for (size_t l = 0; l < lines; ++l) {
        std::vector<int> leastAlong;
        for (size_t i = starts[l]; i < starts[l + 1]; ++i)
            leastAlong.push_back(alongOf(least[i]));
        const std::vector<int> share = tileShares(along, leastAlong);
        // The last line takes what the even shares across leave over.
        const int from = int(l) * (across / int(lines));
        const int thick = l + 1 == lines ? across - from : across / int(lines);
        int at = 0;
        for (int s : share) {
            places.push_back(sideBySide ? QRect(at, from, s, thick) : QRect(from, at, thick, s));
            at += s;
        }
    }
    return places;
}

QRect clearOfCorner(const QRect& place, const QRect& corner, QSize least)
{
    if (corner.isEmpty() || !place.intersects(corner))
        return place;
    QRect narrowed = place, shortened = place;
    // QRect's right and bottom edges are inclusive, so minus 1 ends the rectangle just before the
    // corner.
    narrowed.setRight(corner.left() - 1);
    shortened.setBottom(corner.top() - 1);
    const auto fits = [least](const QRect& r) {
        // At least 1, so a least size of 0 does not let an empty rectangle through.
        return r.width() >= std::max(1, least.width()) && r.height() >= std::max(1, least.height());
    };
    const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    const bool narrowFits = fits(narrowed), shortFits = fits(shortened);
    // The cut that keeps more area wins, and a tie goes to the narrowed one. When neither fits,
    // the place is returned unchanged and still overlaps the corner.
    if (narrowFits && (!shortFits || area(narrowed) >= area(shortened)))
        return narrowed;
    return shortFits ? shortened : place;
}

}  // namespace crv
