#include "screen_glyphs.h"

#include "real_input.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace crvtest {

namespace {

int glyphColourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Pixels set on a grid, grown by a pixel each way.
std::vector<uint8_t> grownPixels(const std::vector<uint8_t>& on, int w, int h)
{
    std::vector<uint8_t> grown(on.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!on[size_t(y * w + x)])
                continue;
            for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx)
                    grown[size_t(ny * w + nx)] = 1;
        }
    return grown;
}

// Sums over the rectangles from the top left corner: one row and one
// column more than the grid.
std::vector<int> summedPixels(const std::vector<uint8_t>& on, int w, int h)
{
    std::vector<int> s(size_t(w + 1) * size_t(h + 1), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s[size_t((y + 1) * (w + 1) + x + 1)] = on[size_t(y * w + x)] + s[size_t(y * (w + 1) + x + 1)] +
                                                   s[size_t((y + 1) * (w + 1) + x)] - s[size_t(y * (w + 1) + x)];
    return s;
}

// The ink a line leaves drawn whole, cut to its box, and where its pen
// started inside that box.
struct GlyphInk {
    int w = 0, h = 0, count = 0, nearCount = 0;
    std::vector<uint8_t> on, near;
    QPoint pen;
    bool at(int x, int y) const { return on[size_t(y * w + x)] != 0; }
    bool nearAt(int x, int y) const { return near[size_t(y * w + x)] != 0; }
};

qreal lineAdvance(const RunLine& line, const QPaintDevice* device = nullptr)
{
    qreal advance = 0;
    for (const TextRun& r : line)
        advance += (device ? QFontMetricsF(r.font, device) : QFontMetricsF(r.font)).horizontalAdvance(r.text);
    return advance;
}

// `line` drawn on a picture of the screen's resolution, its first glyph a
// fraction `shift` of a pixel to the right. Pictures are kept: a window's
// texts are looked for again and again.
std::shared_ptr<const GlyphInk> glyphInkOf(const RunLine& line, int dpi, qreal shift)
{
    static QHash<QString, std::shared_ptr<const GlyphInk>> kept;
    QString key = QString::number(dpi) + QLatin1Char('/') + QString::number(shift);
    for (const TextRun& r : line)
        key += QLatin1Char('\x1f') + r.font.key() + QLatin1Char('\x1e') + r.text;
    if (const auto it = kept.constFind(key); it != kept.constEnd())
        return it.value();
    if (kept.size() > 20000)
        kept.clear();

    QImage picture(1, 1, QImage::Format_RGB32);
    picture.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    picture.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    qreal ascent = 0, descent = 0;
    for (const TextRun& r : line) {
        const QFontMetricsF fm(r.font, &picture);
        ascent = std::max(ascent, fm.ascent());
        descent = std::max(descent, fm.descent());
    }
    const int width = int(std::ceil(lineAdvance(line, &picture))) + 24;
    picture = QImage(width, int(std::ceil(ascent + descent)) + 16, QImage::Format_RGB32);
    picture.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    picture.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    picture.fill(Qt::white);
    const QPointF pen(8 + shift, 8 + ascent);
    {
        QPainter p(&picture);
        p.setPen(Qt::black);
        qreal x = pen.x();
        for (const TextRun& r : line) {
            p.setFont(r.font);
            p.drawText(QPointF(x, pen.y()), r.text);
            x += QFontMetricsF(r.font, &picture).horizontalAdvance(r.text);
        }
    }
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128)
                box = box.united(QRect(x, y, 1, 1));
    auto ink = std::make_shared<GlyphInk>();
    ink->w = box.width();
    ink->h = box.height();
    ink->pen = QPoint(int(std::floor(pen.x())) - box.left(), int(std::lround(pen.y())) - box.top());
    ink->on.assign(size_t(ink->w) * size_t(ink->h), 0);
    for (int y = 0; y < ink->h; ++y)
        for (int x = 0; x < ink->w; ++x)
            if (qGray(picture.pixel(box.left() + x, box.top() + y)) < 128) {
                ink->on[size_t(y * ink->w + x)] = 1;
                ++ink->count;
            }
    ink->near = grownPixels(ink->on, ink->w, ink->h);
    ink->nearCount = int(std::count(ink->near.begin(), ink->near.end(), uint8_t(1)));
    kept.insert(key, ink);
    return ink;
}

// Where the glyphs stand in the room's ink, their box's top left between
// `from` and `to`: the place where the fewest pixels tell the two apart (a
// glyph's pixel with no ink of the room beside it, or a pixel of the
// room's ink with no glyph beside it), if few enough do.
std::optional<QPoint> findGlyphs(const ScreenInk& room, const GlyphInk& glyphs, QPoint from, QPoint to)
{
    if (glyphs.count == 0 || glyphs.w > room.width() || glyphs.h > room.height())
        return std::nullopt;
    const int allowed = std::max(2, glyphs.count / 12);
    int best = allowed + 1;
    QPoint at;
    const int lastY = std::min(to.y(), room.height() - glyphs.h), lastX = std::min(to.x(), room.width() - glyphs.w);
    for (int dy = std::max(0, from.y()); dy <= lastY; ++dy)
        for (int dx = std::max(0, from.x()); dx <= lastX; ++dx) {
            // At least this many pixels differ, by the sums alone.
            const int lower = std::max(glyphs.count - room.nearIn(dx, dy, glyphs.w, glyphs.h),
                                       room.inkIn(dx, dy, glyphs.w, glyphs.h) - glyphs.nearCount);
            if (lower >= best)
                continue;
            int differ = 0;
            for (int y = 0; y < glyphs.h && differ < best; ++y)
                for (int x = 0; x < glyphs.w; ++x) {
                    if (glyphs.at(x, y) && !room.nearAt(dx + x, dy + y))
                        ++differ;
                    else if (room.at(dx + x, dy + y) && !glyphs.nearAt(x, y))
                        ++differ;
                }
            if (differ < best) {
                best = differ;
                at = QPoint(dx, dy);
            }
        }
    if (best > allowed)
        return std::nullopt;
    return at;
}

// Where a line stands, its ink's top between `fromY` and `toY` (or, with a
// baseline given, its baseline there give or take a pixel), its left end
// at or right of `fromX`.
std::optional<LineOnScreen> findLineAt(const ScreenInk& ink, const RunLine& line, int dpi, int fromY, int toY, int fromX,
                                       std::optional<int> baseline)
{
    if (lineAdvance(line) > ink.width() + 2)
        return std::nullopt;
    for (const qreal shift : {0.0, 0.25, 0.5, 0.75}) {
        const std::shared_ptr<const GlyphInk> glyphs = glyphInkOf(line, dpi, shift);
        QPoint from(fromX, fromY), to(INT_MAX, toY);
        if (baseline) {
            from.setY(*baseline - glyphs->pen.y() - 1);
            to.setY(*baseline - glyphs->pen.y() + 1);
        }
        if (const auto at = findGlyphs(ink, *glyphs, from, to)) {
            const QPoint onScreen = ink.room().topLeft() + *at;
            return LineOnScreen{QRect(onScreen, QSize(glyphs->w, glyphs->h)), onScreen + glyphs->pen};
        }
    }
    return std::nullopt;
}

QString lineText(const RunLine& line)
{
    QString t;
    for (const TextRun& r : line)
        t += r.text;
    return t;
}

// Runs of one font joined, empty runs left out.
RunLine joinedRuns(const RunLine& line)
{
    RunLine joined;
    for (const TextRun& r : line) {
        if (r.text.isEmpty())
            continue;
        if (!joined.empty() && joined.back().font == r.font)
            joined.back().text += r.text;
        else
            joined.push_back(r);
    }
    return joined;
}

// A line's pieces: its words, and the parts of a word after a soft hyphen
// or after a hyphen joining two words ("Time-" "Shift") or after a break
// of no width, each with the blanks that follow it.
struct TextPiece {
    RunLine runs;
    // The blanks after it, shown where the next piece stands on its line
    // ("FEST  (kn)" keeps both); none where it breaks inside a word.
    QString blanks;
};

// A slash between two words of three letters or more ("create/overwrite"),
// after which a line may break; not one inside a unit ("t/h", "sm/h").
bool slashBetweenWords(const QString& text, qsizetype at)
{
    int before = 0, after = 0;
    for (qsizetype i = at - 1; i >= 0 && text.at(i).isLetter(); --i)
        ++before;
    for (qsizetype i = at + 1; i < text.size() && text.at(i).isLetter(); ++i)
        ++after;
    return before >= 3 && after >= 3;
}

std::vector<TextPiece> piecesOf(const RunLine& line)
{
    // Each character with its run.
    QString text;
    std::vector<size_t> runOf;
    for (size_t k = 0; k < line.size(); ++k) {
        text += line[k].text;
        runOf.insert(runOf.end(), size_t(line[k].text.size()), k);
    }
    std::vector<TextPiece> pieces;
    TextPiece piece;
    const auto add = [&](qsizetype i) {
        if (!piece.runs.empty() && piece.runs.back().font == line[runOf[size_t(i)]].font)
            piece.runs.back().text += text.at(i);
        else
            piece.runs.push_back({QString(text.at(i)), line[runOf[size_t(i)]].font});
    };
    const auto close = [&] {
        if (!piece.runs.empty())
            pieces.push_back(piece);
        piece = TextPiece{};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(' ')) {
            close();
            if (!pieces.empty())
                pieces.back().blanks += c;
            continue;
        }
        // A break of no width: the line may end there, nothing shows.
        if (c == QChar(0x200B)) {
            close();
            continue;
        }
        add(i);
        const bool inWord = i > 0 && i + 1 < text.size() && text.at(i - 1).isLetter() && text.at(i + 1).isLetter();
        const bool joining = c == QLatin1Char('-') && inWord && i + 2 < text.size() && text.at(i + 2).isLetter();
        if ((c == QChar(0x00AD) && inWord) || joining || (c == QLatin1Char('/') && slashBetweenWords(text, i)))
            close();
    }
    close();
    return pieces;
}

// Pieces first .. last - 1 on one line: the blanks between words as the
// text has them, a soft hyphen shown only at the line's end, as a hyphen.
RunLine piecesLine(const std::vector<TextPiece>& pieces, size_t first, size_t last)
{
    RunLine line;
    for (size_t k = first; k < last; ++k) {
        RunLine runs = pieces[k].runs;
        const bool soft = runs.back().text.endsWith(QChar(0x00AD));
        for (TextRun& r : runs)
            r.text.remove(QChar(0x00AD));
        if (k + 1 == last && soft)
            runs.back().text += QLatin1Char('-');
        if (k + 1 < last)
            runs.back().text += pieces[k].blanks;
        line.insert(line.end(), runs.begin(), runs.end());
    }
    return joinedRuns(line);
}

// A paragraph split at its tabs.
std::vector<RunLine> cellsOf(const RunLine& line)
{
    std::vector<RunLine> cells(1);
    for (const TextRun& r : line) {
        const QStringList parts = r.text.split(QLatin1Char('\t'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                cells.emplace_back();
            cells.back().push_back({parts[i], r.font});
        }
    }
    return cells;
}

// A run line with the blanks at its ends left out.
RunLine trimmedRuns(RunLine line)
{
    line = joinedRuns(line);
    while (!line.empty()) {
        QString& t = line.front().text;
        while (!t.isEmpty() && t.front().isSpace())
            t.remove(0, 1);
        if (!t.isEmpty())
            break;
        line.erase(line.begin());
    }
    while (!line.empty()) {
        QString& t = line.back().text;
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
        if (!t.isEmpty())
            break;
        line.pop_back();
    }
    return line;
}

qreal lineSpacingOf(const RunLine& line)
{
    qreal spacing = 0;
    for (const TextRun& r : line)
        spacing = std::max(spacing, QFontMetricsF(r.font).lineSpacing());
    return spacing;
}

}  // namespace

ScreenInk::ScreenInk(const QImage& screen, const QRect& room)
{
    const QRect r = room.intersected(screen.rect());
    room_ = r;
    w_ = std::max(0, r.width());
    h_ = std::max(0, r.height());
    on_.assign(size_t(w_) * size_t(h_), 0);
    if (!r.isEmpty()) {
        // The ground: the mean of the commonest band of colours (a button's
        // shading changes its colour a little from row to row, so that no
        // one colour of it may be as common as the letters' own).
        QHash<QRgb, int> counts;
        QHash<int, int> bands;
        const auto bandOf = [](QRgb c) { return (qRed(c) / 32) * 64 + (qGreen(c) / 32) * 8 + qBlue(c) / 32; };
        int band = 0, most = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb c = screen.pixel(x, y) & 0xFFFFFF;
                ++counts[c];
                if (const int n = ++bands[bandOf(c)]; n > most) {
                    most = n;
                    band = bandOf(c);
                }
            }
        qint64 red = 0, green = 0, blue = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (bandOf(it.key()) == band) {
                red += qint64(qRed(it.key())) * it.value();
                green += qint64(qGreen(it.key())) * it.value();
                blue += qint64(qBlue(it.key())) * it.value();
            }
        const QRgb ground = qRgb(int(red / most), int(green / most), int(blue / most));
        // A box of another ground inside the room (a selected text's
        // highlight): the commonest colour far from the ground, filling
        // most of the box its pixels span.
        QRgb boxGround = 0;
        int boxCount = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > boxCount && glyphColourDistance(it.key(), ground) >= 100) {
                boxCount = it.value();
                boxGround = it.key();
            }
        QRect box;
        if (boxCount >= 64) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if ((screen.pixel(x, y) & 0xFFFFFF) == boxGround)
                        box = box.united(QRect(x, y, 1, 1));
            if (boxCount * 100 < box.width() * box.height() * 55)
                box = QRect();
        }
        const auto groundAt = [&](int x, int y) { return box.contains(x, y) ? boxGround : ground; };
        int farthest = 0, farthestInBox = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                int& far = box.contains(x, y) ? farthestInBox : farthest;
                far = std::max(far, glyphColourDistance(screen.pixel(x, y), groundAt(x, y)));
            }
        // Far enough from the ground to be a letter: a disabled widget's
        // grey text too.
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const int sx = r.left() + x, sy = r.top() + y;
                const int far = box.contains(sx, sy) ? farthestInBox : farthest;
                if (far >= 90 && glyphColourDistance(screen.pixel(sx, sy), groundAt(sx, sy)) * 2 > far) {
                    on_[size_t(y * w_ + x)] = 1;
                    ++count_;
                }
            }
    }
    near_ = grownPixels(on_, w_, h_);
    sum_ = summedPixels(on_, w_, h_);
    nearSum_ = summedPixels(near_, w_, h_);
}

int ScreenInk::sumIn(const std::vector<int>& s, int x, int y, int w, int h) const
{
    const int W = w_ + 1;
    return s[size_t((y + h) * W + x + w)] - s[size_t(y * W + x + w)] - s[size_t((y + h) * W + x)] + s[size_t(y * W + x)];
}

std::optional<LineOnScreen> findLineOnScreen(const ScreenInk& ink, const RunLine& line, int dpi, int fromY, int toY,
                                             int fromX)
{
    return findLineAt(ink, joinedRuns(line), dpi, fromY, toY, fromX, std::nullopt);
}

TextOnScreen findTextOnScreen(const ScreenInk& ink, const std::vector<RunLine>& paragraphs, int dpi, bool wrap)
{
    TextOnScreen shown;
    // Below the line found last, and once one was found, the next within
    // two lines of it (a blank paragraph between them gives a line more).
    int fromY = 0;
    std::optional<int> lastBottom;
    int reach = 0;
    const auto toY = [&] { return lastBottom ? fromY + reach : INT_MAX; };
    for (const RunLine& paragraph : paragraphs) {
        const RunLine trimmed = trimmedRuns(paragraph);
        const int spacing = int(std::ceil(lineSpacingOf(paragraph)));
        reach += 2 * spacing;
        shown.cells.emplace_back();
        if (trimmed.empty())
            continue;
        const std::vector<RunLine> cells = cellsOf(trimmed);
        if (cells.size() > 1) {
            // Each cell whole, on the first one's baseline, left to right.
            int fromX = 0;
            std::optional<int> baseline;
            int bottom = fromY;
            for (const RunLine& raw : cells) {
                const RunLine cell = trimmedRuns(raw);
                if (cell.empty())
                    continue;
                const auto at = findLineAt(ink, cell, dpi, fromY, toY(), fromX, baseline);
                if (!at) {
                    shown.missing = lineText(cell);
                    return shown;
                }
                baseline = at->pen.y() - ink.room().top();
                fromX = at->ink.right() + 1 - ink.room().left();
                bottom = std::max(bottom, at->ink.bottom() + 1 - ink.room().top());
                shown.cells.back().push_back(*at);
            }
            fromY = bottom;
            lastBottom = bottom;
            reach = spacing;
            continue;
        }
        if (!wrap) {
            const auto at = findLineAt(ink, trimmed, dpi, fromY, toY(), 0, std::nullopt);
            if (!at) {
                shown.missing = lineText(trimmed);
                return shown;
            }
            shown.cells.back().push_back(*at);
            fromY = at->ink.bottom() + 1 - ink.room().top();
            lastBottom = fromY;
            reach = spacing;
            continue;
        }
        // Broken at its blanks: each line the longest run of pieces found
        // whole below the one before.
        const std::vector<TextPiece> pieces = piecesOf(trimmed);
        size_t first = 0;
        while (first < pieces.size()) {
            bool found = false;
            for (size_t last = pieces.size(); last > first && !found; --last) {
                const auto at = findLineAt(ink, piecesLine(pieces, first, last), dpi, fromY, toY(), 0, std::nullopt);
                if (!at)
                    continue;
                if (first == 0)
                    shown.cells.back().push_back(*at);
                fromY = at->ink.bottom() + 1 - ink.room().top();
                lastBottom = fromY;
                reach = spacing;
                first = last;
                found = true;
            }
            if (!found) {
                shown.missing = lineText(piecesLine(pieces, first, first + 1));
                return shown;
            }
        }
    }
    return shown;
}

TextOnScreen findTextOnScreen(const ScreenInk& ink, const QString& text, const QFont& font, int dpi, bool wrap)
{
    std::vector<RunLine> paragraphs;
    for (const QString& p : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n')))
        paragraphs.push_back({TextRun{p, font}});
    return findTextOnScreen(ink, paragraphs, dpi, wrap);
}

std::vector<QRect> coveredOnScreen(const QWidget* widget)
{
    std::vector<QRect> covered;
    const QWidget* window = widget->window();
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == window || !w->isVisible())
            continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::ToolTip || type == Qt::Popup || stackedAbove(w, window))
            covered.push_back(w->frameGeometry());
    }
    const QMdiSubWindow* own = nullptr;
    for (const QWidget* p = widget; p && !own; p = p->parentWidget())
        own = qobject_cast<const QMdiSubWindow*>(p);
    if (own && own->mdiArea()) {
        bool above = false;
        for (const QMdiSubWindow* sw : own->mdiArea()->subWindowList(QMdiArea::StackingOrder)) {
            if (above && sw->isVisible())
                covered.emplace_back(sw->mapToGlobal(QPoint(0, 0)), sw->size());
            above = above || sw == own;
        }
    }
    return covered;
}

QString fontName(const QFont& f)
{
    return QStringLiteral("%1 %2 pt%3").arg(f.family()).arg(f.pointSizeF()).arg(f.bold() ? QStringLiteral(" bold") : QString());
}

}  // namespace crvtest
