#include "printed_table_places.h"


#include <algorithm>
#include <map>

namespace crvtest {

namespace {

// A rule is drawn in grey, cells are filled in light colours.
bool inkAt(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 190; }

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
        }
        bands.push_back(band);
    }
    return bands;
}

QStringList rowsOutOfPlace(const std::vector<PdfPage>& pages, const WindowTable& window)
{
    QStringList faults;
    if (window.rows.empty())
        return faults;
    const int columns = int(window.rows.front().size());
    for (const QStringList& row : window.rows)
        if (row.size() != columns)
            return {QStringLiteral("the window's rows are not all of %1 cells").arg(columns)};
    // Each window row: the columns it was found whole in.
    std::vector<std::vector<bool>> found(window.rows.size(), std::vector<bool>(size_t(columns), false));
    // The nearest miss of each row: the band that stood in its place.
    std::map<size_t, QString> misses;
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
        int bestStart = -1, bestMatches = -1;
        for (int start = window.frozen; start + slice <= columns; ++start) {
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
            faults << QStringLiteral("page %1 shows a table of %2 columns, the window %3").arg(p + 1).arg(full).arg(columns);
            continue;
        }
        auto windowColumn = [&](int c) { return c < window.frozen ? c : bestStart + c - window.frozen; };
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
                    if (plain(b.cells[c]) != plain(window.rows[r][windowColumn(c)]))
                        return false;
                return true;
            };
            size_t r = next;
            while (r < window.rows.size() && !sameAs(r))
                ++r;
            if (r < window.rows.size() && (!body || r == next)) {
                for (int c = 0; c < int(full); ++c)
                    found[r][size_t(windowColumn(c))] = true;
                next = r + 1;
                body = true;
                continue;
            }
            if (!body)
                continue;
            QStringList d;
            for (int c = 0; c < int(full); ++c)
                if (plain(b.cells[c]) != plain(window.rows[next][windowColumn(c)]))
                    d << QStringLiteral("column %1 \"%2\" where the window shows \"%3\"")
                             .arg(windowColumn(c) + 1)
                             .arg(plain(b.cells[c]), plain(window.rows[next][windowColumn(c)]));
            misses[next] = QStringLiteral("page %1: %2").arg(p + 1).arg(d.join(QStringLiteral(", ")));
            ++next;
        }
    }
    for (size_t r = 0; r < window.rows.size(); ++r) {
        QStringList lost;
        for (int c = 0; c < columns; ++c)
            if (!found[r][size_t(c)] && !plain(window.rows[r][c]).isEmpty())
                lost << QString::number(c + 1);
        if (lost.isEmpty())
            continue;
        faults << QStringLiteral("row %1 (\"%2\") not printed in its place in columns %3%4")
                      .arg(r + 1)
                      .arg(plain(window.rows[r].join(QStringLiteral(" | "))).left(120), lost.join(QLatin1Char(',')),
                           misses.count(r) ? QStringLiteral(" (") + misses[r] + QLatin1Char(')') : QString());
    }
    return faults;
}

}  // namespace crvtest
