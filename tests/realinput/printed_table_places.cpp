#include "printed_table_places.h"


#include <QColor>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace crvtest {

namespace {

// A rule is drawn in grey or black, cells are filled in light colours and
// the charts' bars in strong ones.
bool inkAt(const QImage& img, int x, int y)
{
    const QRgb c = img.pixel(x, y);
    const int hi = std::max({qRed(c), qGreen(c), qBlue(c)}), lo = std::min({qRed(c), qGreen(c), qBlue(c)});
    return qGray(c) < 190 && hi - lo < 40;
}

// The rows of the picture that hold a horizontal rule at least `minRun`
// pixels long, with the rule's ends; neighbouring rows (a thick line) are
// taken as one.
struct Rule {
    int y = 0;
    int left = 0, right = 0;
};

std::vector<Rule> horizontalRules(const QImage& img, int minRun)
{
    std::vector<Rule> rules;
    for (int y = 0; y < img.height(); ++y) {
        int best = 0, bestLeft = 0, run = 0;
        for (int x = 0; x <= img.width(); ++x) {
            if (x < img.width() && inkAt(img, x, y)) {
                ++run;
                continue;
            }
            if (run > best) {
                best = run;
                bestLeft = x - run;
            }
            run = 0;
        }
        if (best < minRun)
            continue;
        if (!rules.empty() && y - rules.back().y <= 2 && std::abs(rules.back().left - bestLeft) <= 3) {
            rules.back().y = y;
            continue;
        }
        rules.push_back({y, bestLeft, bestLeft + best - 1});
    }
    return rules;
}

QString cellText(const std::vector<const PdfWord*>& words)
{
    std::vector<const PdfWord*> w = words;
    std::sort(w.begin(), w.end(), [](const PdfWord* a, const PdfWord* b) {
        if (std::abs(a->box.center().y() - b->box.center().y()) > a->box.height() / 2)
            return a->box.center().y() < b->box.center().y();
        return a->box.left() < b->box.left();
    });
    QStringList parts;
    for (const PdfWord* p : w)
        parts << p->text;
    return parts.join(QLatin1Char(' '));
}

QString plain(const QString& s)
{
    QString t = s;
    t.remove(QChar(0x00AD));
    t.remove(QChar(0x2060));
    return t.simplified();
}

}  // namespace

std::vector<RuledBand> ruledBands(const PdfPage& page)
{
    const QImage& img = page.image;
    std::vector<RuledBand> bands;
    if (img.isNull())
        return bands;
    std::vector<Rule> rules = horizontalRules(img, img.width() / 6);
    if (rules.size() < 2)
        return bands;
    // The table: the rules of the widest span.
    const Rule widest = *std::max_element(rules.begin(), rules.end(),
                                          [](const Rule& a, const Rule& b) { return a.right - a.left < b.right - b.left; });
    std::erase_if(rules, [&widest](const Rule& r) {
        return std::abs(r.left - widest.left) > 3 || std::abs(r.right - widest.right) > 3;
    });
    for (size_t k = 1; k < rules.size(); ++k) {
        const int top = rules[k - 1].y + 1, bottom = rules[k].y - 1;
        if (bottom - top < 4)
            continue;
        // The vertical rules crossing the whole band.
        // A glyph's stroke may cross a short band as well: a rule stands
        // in no word.
        auto inWord = [&page, top, bottom](int x) {
            return std::any_of(page.words.begin(), page.words.end(), [&](const PdfWord& w) {
                return w.box.top() < bottom && w.box.bottom() > top && x > w.box.left() && x < w.box.right();
            });
        };
        std::vector<int> cuts;
        for (int x = widest.left; x <= widest.right; ++x) {
            bool whole = !inWord(x);
            for (int y = top + 1; y < bottom && whole; ++y)
                whole = inkAt(img, x, y);
            if (whole && (cuts.empty() || x - cuts.back() > 2))
                cuts.push_back(x);
            else if (whole)
                cuts.back() = x;
        }
        if (cuts.size() < 2)
            continue;
        RuledBand band;
        for (size_t c = 1; c < cuts.size(); ++c) {
            std::vector<const PdfWord*> in;
            for (const PdfWord& w : page.words) {
                const QPointF m = w.box.center();
                if (m.y() > top && m.y() < bottom && m.x() > cuts[c - 1] && m.x() < cuts[c])
                    in.push_back(&w);
            }
            band.cells << cellText(in);
            band.places.push_back(QRect(QPoint(cuts[c - 1] + 1, top), QPoint(cuts[c] - 1, bottom)));
        }
        bands.push_back(band);
    }
    return bands;
}

TablePlacement placeRows(const std::vector<PdfPage>& pages, const WindowTable& window)
{
    TablePlacement out;
    if (window.rows.empty())
        return out;
    const int columns = int(window.rows.front().size());
    for (const QStringList& row : window.rows)
        if (row.size() != columns) {
            out.faults << QStringLiteral("the window's rows are not all of %1 cells").arg(columns);
            return out;
        }
    out.found.assign(window.rows.size(), std::vector<bool>(size_t(columns), false));
    int nextStart = window.frozen;
    for (size_t p = 0; p < pages.size(); ++p) {
        const std::vector<RuledBand> bands = ruledBands(pages[p]);
        size_t full = 0;
        for (const RuledBand& b : bands)
            full = std::max(full, size_t(b.cells.size()));
        if (full <= size_t(window.frozen))
            continue;
        const int slice = int(full) - window.frozen;
        // The window column each printed column stands for: the frozen ones,
        // then the slice that matches the most rows.
        // Where the rows alone do not tell (a chart's empty days), a page
        // goes on where the one before it ended.
        int bestStart = -1, bestMatches = -1;
        std::vector<int> starts;
        if (nextStart + slice <= columns)
            starts.push_back(nextStart);
        for (int start = window.frozen; start + slice <= columns; ++start)
            if (start != nextStart)
                starts.push_back(start);
        for (int start : starts) {
            int matches = 0;
            for (const RuledBand& b : bands) {
                if (size_t(b.cells.size()) != full)
                    continue;
                for (const QStringList& row : window.rows) {
                    bool same = true;
                    for (int c = 0; c < int(full) && same; ++c) {
                        const int wc = c < window.frozen ? c : start + c - window.frozen;
                        same = plain(b.cells[c]) == plain(row[wc]);
                    }
                    if (same) {
                        ++matches;
                        break;
                    }
                }
            }
            if (matches > bestMatches) {
                bestMatches = matches;
                bestStart = start;
            }
        }
        if (bestStart < 0) {
            out.faults << QStringLiteral("page %1 shows a table of %2 columns, the window %3").arg(p + 1).arg(full).arg(columns);
            continue;
        }
        nextStart = bestStart + slice >= columns ? window.frozen : bestStart + slice;
        std::vector<int> windowColumns;
        for (int c = 0; c < int(full); ++c)
            windowColumns.push_back(c < window.frozen ? c : bestStart + c - window.frozen);
        // The bands in order against the rows in order: a band that shows a
        // row whole takes it; the bands above the first such band are the
        // headers; a band below it that shows no row stands in the place
        // of the next row.
        size_t next = 0;
        bool body = false;
        for (const RuledBand& b : bands) {
            if (size_t(b.cells.size()) != full || next >= window.rows.size())
                continue;
            auto sameAs = [&](size_t r) {
                for (int c = 0; c < int(full); ++c)
                    if (plain(b.cells[c]) != plain(window.rows[r][windowColumns[size_t(c)]]))
                        return false;
                return true;
            };
            size_t r = next;
            while (r < window.rows.size() && !sameAs(r))
                ++r;
            if (r < window.rows.size() && (!body || r == next)) {
                for (int wc : windowColumns)
                    out.found[r][size_t(wc)] = true;
                out.rows.push_back({p, r, windowColumns, b.places});
                next = r + 1;
                body = true;
                continue;
            }
            if (!body)
                continue;
            QStringList d;
            for (int c = 0; c < int(full); ++c) {
                const QString want = plain(window.rows[next][windowColumns[size_t(c)]]);
                if (plain(b.cells[c]) != want)
                    d << QStringLiteral("column %1 \"%2\" where the window shows \"%3\"")
                             .arg(windowColumns[size_t(c)] + 1)
                             .arg(plain(b.cells[c]), want);
            }
            out.misses[next] = QStringLiteral("page %1: %2").arg(p + 1).arg(d.join(QStringLiteral(", ")));
            ++next;
        }
    }
    return out;
}

QStringList rowsOutOfPlace(const std::vector<PdfPage>& pages, const WindowTable& window)
{
    const TablePlacement placed = placeRows(pages, window);
    QStringList faults = placed.faults;
    for (size_t r = 0; r < placed.found.size(); ++r) {
        QStringList lost;
        for (size_t c = 0; c < placed.found[r].size(); ++c)
            if (!placed.found[r][c] && !plain(window.rows[r][qsizetype(c)]).isEmpty())
                lost << QString::number(c + 1);
        if (lost.isEmpty())
            continue;
        const auto miss = placed.misses.find(r);
        faults << QStringLiteral("row %1 (\"%2\") not printed in its place in columns %3%4")
                      .arg(r + 1)
                      .arg(plain(window.rows[r].join(QStringLiteral(" | "))).left(120), lost.join(QLatin1Char(',')),
                           miss != placed.misses.end() ? QStringLiteral(" (") + miss->second + QLatin1Char(')') : QString());
    }
    return faults;
}

namespace {

// The pixels of a printed cell in a bar's hue: the stretch they span
// and the highest of them; none where the cell holds no such pixel.
struct SeenBar {
    int left = 0, right = -1, top = 0;
    bool seen() const { return right >= left; }
};

// A bar's colour on the page as the user tells it apart: its hue, strong
// (the page may print a stay's green brighter than the window; the light
// fills of cells and Sundays are no bar).
bool sameHue(const QColor& c, const QColor& want)
{
    if (c.hsvSaturationF() < 0.5 || c.valueF() < 0.3)
        return false;
    const int d = std::abs(c.hsvHue() - want.hsvHue());
    return std::min(d, 360 - d) <= 20;
}

SeenBar barPixels(const PdfPage& page, const QRect& cell, QRgb colour)
{
    const QImage& img = page.image;
    const QColor want(colour);
    // A row's name may be written in its bars' colour: a word is no bar.
    std::vector<QRect> words;
    for (const PdfWord& w : page.words)
        if (w.box.intersects(QRectF(cell)))
            words.push_back(w.box.toAlignedRect().adjusted(-1, -1, 1, 1));
    SeenBar b;
    b.left = cell.right() + 1;
    b.top = cell.bottom() + 1;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (!sameHue(QColor(img.pixel(x, y)), want)
                || std::any_of(words.begin(), words.end(), [x, y](const QRect& r) { return r.contains(x, y); }))
                continue;
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
            b.top = std::min(b.top, y);
        }
    return b;
}

QRgb barColour(int32_t bgr) { return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

QStringList barsOutOfPlace(const std::vector<PdfPage>& pages, const WindowTable& window)
{
    const TablePlacement placed = placeRows(pages, window);
    QStringList faults = placed.faults;
    std::set<int32_t> colours;
    for (const auto& row : window.bars)
        for (const auto& cell : row)
            for (const crv::GridBar& b : cell)
                colours.insert(b.color);
    for (const PlacedRow& pr : placed.rows) {
        for (size_t c = 0; c < pr.windowColumns.size(); ++c) {
            const int wc = pr.windowColumns[c];
            if (pr.row >= window.bars.size() || size_t(wc) >= window.bars[pr.row].size())
                continue;
            const QRect cell = pr.places[c];
            const std::vector<crv::GridBar>& want = window.bars[pr.row][size_t(wc)];
            const QString where = QStringLiteral("row %1 (%2), column %3, page %4")
                                      .arg(pr.row + 1)
                                      .arg(plain(window.rows[pr.row].value(0)))
                                      .arg(wc + 1)
                                      .arg(pr.page + 1);
            for (int32_t colour : colours) {
                // The window's bars of this colour in the cell, as one stretch.
                double from = 2, to = -1, top = 2;
                for (const crv::GridBar& b : want) {
                    // -1 stands for the cell's edge; a bar of no width shows
                    // nothing.
                    const double start = std::clamp(b.start < 0 ? 0.0 : b.start, 0.0, 1.0);
                    const double end = std::clamp(b.end < 0 ? 1.0 : b.end, 0.0, 1.0);
                    if (b.color != colour || end <= start)
                        continue;
                    from = std::min(from, start);
                    to = std::max(to, end);
                    top = std::min(top, std::clamp(b.top, 0.0, 1.0));
                }
                const SeenBar seen = barPixels(pages[pr.page], cell, barColour(colour));
                if (to < from) {
                    // No bar of this colour: at most a stray pixel or two of a
                    // rule's neighbour.
                    if (seen.seen() && seen.right - seen.left > 2)
                        faults << QStringLiteral("%1: a bar in %2 the window does not show").arg(where, QColor(barColour(colour)).name());
                    continue;
                }
                const double w = cell.width();
                const int wantLeft = cell.left() + int(std::lround(w * from)), wantRight = cell.left() + int(std::lround(w * to)) - 1;
                const int wantTop = cell.top() + int(std::lround(cell.height() * top));
                if (!seen.seen()) {
                    faults << QStringLiteral("%1: the bar in %2 is missing").arg(where, QColor(barColour(colour)).name());
                    continue;
                }
                constexpr int slack = 2;
                if (std::abs(seen.left - wantLeft) > slack || std::abs(seen.right - wantRight) > slack
                    || std::abs(seen.top - wantTop) > slack)
                    faults << QStringLiteral("%1: the bar in %2 spans x %3..%4 from y %5, the window's %6..%7 from %8")
                                  .arg(where, QColor(barColour(colour)).name())
                                  .arg(seen.left - cell.left())
                                  .arg(seen.right - cell.left())
                                  .arg(seen.top - cell.top())
                                  .arg(wantLeft - cell.left())
                                  .arg(wantRight - cell.left())
                                  .arg(wantTop - cell.top());
            }
        }
    }
    return faults;
}

}  // namespace crvtest
