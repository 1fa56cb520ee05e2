#include "painted_text_look.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <vector>

namespace crvtest {

namespace {

// The columns of a last letter a clip must take to count as cutting it (a
// printout set at the printer's resolution comes up to 1.7 px shorter of its
// box than the same word drawn beside).
constexpr double paintedCutColumns = 2.0;

bool paintedHasLetters(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

double paintedCharWidth(const PdfWord& w) { return w.box.width() / double(std::max<qsizetype>(1, w.text.size())); }

QString paintedWhere(const PdfWord& w)
{
    return QStringLiteral("'%1' at %2, %3").arg(w.text).arg(int(w.box.left())).arg(int(w.box.top()));
}

// The colour most of the box's pixels have: the ground the word is drawn on.
QRgb paintedGround(const QImage& picture, const QRect& box)
{
    QHash<QRgb, int> count;
    QRgb best = qRgb(255, 255, 255);
    int most = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb px = picture.pixel(x, y) & 0xFFFFFF;
            if (const int n = ++count[px]; n > most) {
                most = n;
                best = px;
            }
        }
    return best;
}

int paintedDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Whether the rectangle holds a pixel set apart from the ground.
bool paintedInkIn(const QImage& picture, QRect area, QRgb ground)
{
    area = area.intersected(picture.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (paintedDistance(picture.pixel(x, y), ground) > 120)
                return true;
    return false;
}

// Why the word's letters are not all to be seen in the picture: its first
// or last letter missing (cut off by a clip; a clip that takes only a part
// of the last letter is found against the word drawn whole), no letters at
// all (covered), a line standing through the word from above it to below
// it, or a long run of one colour across its letters (a rule or a bar
// drawn over them).
QString paintedInkFault(const QImage& picture, const PdfWord& w)
{
    const QRect box = w.box.toAlignedRect();
    if (!picture.rect().contains(box.adjusted(-3, -3, 3, 3)) || box.height() < 4)
        return {};
    const QRgb ground = paintedGround(picture, box);
    const double cw = paintedCharWidth(w);
    const int h = box.height();
    const int slice = std::max(2, int(std::ceil(cw * 0.8)));
    const QRect letters(box.left(), box.top() + h / 5, box.width(), h * 3 / 5);
    if (!paintedInkIn(picture, letters, ground))
        return QStringLiteral("no letter of it is to be seen");
    if (!paintedInkIn(picture, QRect(box.left(), box.top(), slice, h), ground))
        return QStringLiteral("its first letter is cut off");
    if (!paintedInkIn(picture, QRect(box.right() - slice + 1, box.top(), slice, h), ground))
        return QStringLiteral("its last letter is cut off");
    // A line from above the word to below it.
    const int inset = std::max(1, int(cw * 0.3));
    for (int x = box.left() + inset; x <= box.right() - inset; ++x) {
        bool through = true;
        for (int y = box.top() - 2; y <= box.bottom() + 2 && through; ++y)
            through = qGray(picture.pixel(x, y)) < 128;
        if (through)
            return QStringLiteral("a line is drawn through it at x %1").arg(x);
    }
    // A rule along the word (a run of one strong colour over most of its
    // width, on past its box), or a bar over its letters (a run longer than
    // letters are, filled three rows deep).
    const auto strong = [&](int x, int y, QRgb colour) {
        const QRgb px = picture.pixel(x, y);
        // A pale fill (a row's tint) behind a part of the word is neither.
        return paintedDistance(px, ground) > 200 && paintedDistance(px, colour) < 60;
    };
    const int rule = std::max(8, int(box.width() * 0.7));
    const int bar = std::max(8, int(cw * 2.2));
    for (int y = box.top() + h * 3 / 10; y <= box.top() + h * 3 / 4; ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb colour = picture.pixel(x, y);
            if (paintedDistance(colour, ground) <= 200)
                continue;
            int start = x, end = x;
            while (start - 1 >= box.left() - 2 && strong(start - 1, y, colour))
                --start;
            while (end + 1 <= box.right() + 2 && strong(end + 1, y, colour))
                ++end;
            const int run = end - start + 1;
            const bool past = start < box.left() || end > box.right();
            bool filled = run >= bar;
            for (int below = y + 1; below <= y + 2 && filled; ++below)
                for (int i = start; i <= end && filled; ++i)
                    filled = strong(i, below, colour);
            if ((run >= rule && past) || filled)
                return QStringLiteral("a rule or a bar is drawn over its letters at y %1").arg(y);
            x = std::max(x, end);
        }
    }
    return {};
}

// The fonts a painted word may stand in: the program's own and the
// families it names for its pictures, each plain and bold.
const std::vector<QFont>& paintedFonts()
{
    static const std::vector<QFont> fonts = [] {
        std::vector<QFont> out;
        for (const QString& family :
             {QGuiApplication::font().family(), QStringLiteral("Arial"), QStringLiteral("Times New Roman")})
            for (const bool bold : {false, true}) {
                QFont f(family);
                f.setBold(bold);
                out.push_back(f);
            }
        return out;
    }();
    return fonts;
}

// Whether the word's letters stand in the picture where its ink can be
// judged.
bool paintedJudgeable(const QImage& picture, const PdfWord& w)
{
    const QRect box = w.box.toAlignedRect();
    return paintedHasLetters(w.text) && picture.rect().contains(box.adjusted(-3, -3, 3, 3)) && box.height() >= 4;
}

// How far the word's ink stops short of its box's right edge, in pixels
// (its box's width without ink).
double paintedRightGap(const QImage& picture, const PdfWord& w)
{
    const QRect box = w.box.toAlignedRect().intersected(picture.rect());
    const QRgb ground = paintedGround(picture, box);
    for (int x = box.right(); x >= box.left(); --x)
        if (paintedInkIn(picture, QRect(x, box.top(), 1, box.height()), ground))
            return w.box.right() - (x + 1);
    return w.box.width();
}

// The words drawn whole, each in every font that sets it at its box's
// height and width, on a line of its own at its box's fraction of a pixel,
// and read back as the words were: for each word the most its ink stops
// short of its box in any of those fonts (none: no font sets it).
std::vector<std::optional<double>> paintedWholeRightGaps(const std::vector<const PdfWord*>& words)
{
    constexpr int dpi = 96;
    struct Drawn {
        size_t word;
        QFont font;
        QPointF at;
    };
    std::vector<Drawn> drawn;
    double y = 10, width = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const PdfWord& w = *words[i];
        for (const QFont& f : paintedFonts()) {
            QFont sized(f);
            sized.setPixelSize(100);
            const QFontMetricsF fm(sized);
            const double px = w.box.height() / (fm.ascent() + fm.descent()) * 100;
            const double advance = fm.horizontalAdvance(w.text) * px / 100;
            if (std::abs(advance - w.box.width()) > w.box.width() * 0.04 + 1)
                continue;
            sized.setPointSizeF(px * 72 / dpi);
            y += w.box.height() * 2;
            drawn.push_back({i, sized, QPointF(20 + w.box.left() - std::floor(w.box.left()), y)});
            width = std::max(width, advance + 40);
        }
    }
    std::vector<std::optional<double>> gaps(words.size());
    if (drawn.empty())
        return gaps;
    const QTemporaryDir dir;
    const PdfPage page = paintedPage(QSize(int(width), int(y) + 40), dpi, dir.filePath(QStringLiteral("whole.pdf")),
                                     [&](QPainter& p) {
                                         p.setPen(Qt::black);
                                         for (const Drawn& d : drawn) {
                                             p.setFont(d.font);
                                             p.drawText(d.at, words[d.word]->text);
                                         }
                                     });
    // The words come back in the order they were drawn, one a line.
    size_t next = 0;
    for (const Drawn& d : drawn) {
        const QString& text = words[d.word]->text;
        while (next < page.words.size() && page.words[next].text != text)
            ++next;
        if (next == page.words.size())
            break;
        const PdfWord& back = page.words[next++];
        if (paintedJudgeable(page.image, back)) {
            const double gap = paintedRightGap(page.image, back);
            gaps[d.word] = std::max(gaps[d.word].value_or(gap), gap);
        }
    }
    return gaps;
}

// The middle of the word's box, where its letters stand (its top and
// bottom hold the font's room above and below them).
QRectF paintedCore(const PdfWord& w)
{
    return w.box.adjusted(0.5, w.box.height() * 0.2, -0.5, -w.box.height() * 0.2);
}

}  // namespace

QStringList paintedWordFaults(const QImage& picture, const std::vector<PdfWord>& words, const QRectF& room)
{
    QStringList faults;
    std::vector<const PdfWord*> cutSuspects;
    static const QRegularExpression brokenEnd(QStringLiteral("\\p{L}-$"));
    static const QStringList joinWords = {QStringLiteral("u."), QStringLiteral("und"), QStringLiteral("oder"),
                                          QStringLiteral("bzw."), QStringLiteral("and"), QStringLiteral("or")};
    for (size_t i = 0; i < words.size(); ++i) {
        const PdfWord& w = words[i];
        if (!room.contains(w.box.adjusted(0.5, 0.5, -0.5, -0.5)))
            faults << paintedWhere(w) + QStringLiteral(": stands past the edge of its room");
        if (w.text.contains(QChar(0x2026)) || w.text.endsWith(QStringLiteral("...")))
            faults << paintedWhere(w) + QStringLiteral(": elided");
        if (w.text.contains(QChar(0x00AD)))
            faults << paintedWhere(w) + QStringLiteral(": shows a soft hyphen");
        for (size_t j = 0; j < words.size(); ++j) {
            const PdfWord& o = words[j];
            if (j == i)
                continue;
            // "Time- Shift": a hyphen at a word's end, the next word on
            // its line just after it, begun with a letter.
            const bool sameLine = std::abs(o.box.center().y() - w.box.center().y()) < w.box.height() * 0.3;
            const double gap = o.box.left() - w.box.right();
            if (brokenEnd.match(w.text).hasMatch() && sameLine && gap >= -0.5 && gap < paintedCharWidth(w) * 1.5 &&
                !o.text.isEmpty() && o.text.front().isLetter() && !joinWords.contains(o.text))
                faults << paintedWhere(w) + QStringLiteral(": a break hyphen inside its line, before '%1'").arg(o.text);
            if (j > i) {
                const QRectF both = paintedCore(w).intersected(paintedCore(o));
                if (both.width() > 1 && both.height() > 1)
                    faults << paintedWhere(w) + QStringLiteral(": overlaps ") + paintedWhere(o);
            }
        }
        if (paintedHasLetters(w.text)) {
            if (const QString why = paintedInkFault(picture, w); !why.isEmpty())
                faults << paintedWhere(w) + QStringLiteral(": ") + why;
            else if (paintedJudgeable(picture, w) && paintedRightGap(picture, w) >= paintedCutColumns)
                cutSuspects.push_back(&w);
        }
    }
    // A clip that takes only the last columns of the last letter: the ink
    // stops that much shorter of the box than it does with the word drawn
    // whole beside.
    const std::vector<std::optional<double>> whole = paintedWholeRightGaps(cutSuspects);
    for (size_t i = 0; i < cutSuspects.size(); ++i) {
        const double shorter = paintedRightGap(picture, *cutSuspects[i]) - whole[i].value_or(-1e9);
        if (shorter >= paintedCutColumns)
            faults << paintedWhere(*cutSuspects[i]) +
                          QStringLiteral(": its last letter is cut short by %1 px").arg(shorter, 0, 'f', 1);
    }
    return faults;
}

PdfPage paintedPage(QSize size, int dpi, const QString& pdf, const std::function<void(QPainter&)>& paint)
{
    {
        QPdfWriter writer(pdf);
        writer.setResolution(dpi);
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(size) * 72.0 / dpi, QPageSize::Point), QPageLayout::Portrait,
                                         QMarginsF()));
        QPainter p(&writer);
        paint(p);
    }
    return readPdfPage(pdf, dpi);
}

PdfPage paintedWidgetPage(QWidget* w, const QString& pdf)
{
    return paintedPage(w->size(), w->logicalDpiX(), pdf, [w](QPainter& p) {
        w->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    });
}

QStringList printoutFaults(const QString& pdf, const QStringList& unjudged)
{
    // Pages looked at at this resolution; the PDF printer keeps 10 points
    // free round the printable area.
    constexpr int dpi = 150;
    constexpr int pagesLooked = 6;
    constexpr double unprintableEdge = 10.0 / 72;
    QStringList faults;
    const int pages = pdfPageCount(pdf);
    if (pages < 1)
        return {QStringLiteral("no page printed")};
    for (int n = 1; n <= std::min(pages, pagesLooked); ++n) {
        const PdfPage page = readPdfPage(pdf, dpi, n);
        if (page.image.isNull() || page.words.empty()) {
            faults << QStringLiteral("page %1: no words read").arg(n);
            continue;
        }
        const double edge = unprintableEdge * dpi;
        const QRectF printable = QRectF(page.image.rect()).adjusted(edge - 1, edge - 1, 1 - edge, 1 - edge);
        std::vector<PdfWord> words;
        std::copy_if(page.words.begin(), page.words.end(), std::back_inserter(words),
                     [&](const PdfWord& w) { return !unjudged.contains(w.text); });
        for (const QString& f : paintedWordFaults(page.image, words, printable))
            faults << QStringLiteral("page %1: %2").arg(n).arg(f);
    }
    return faults;
}

QStringList weekHeadingFaults(const PdfPage& page, const QString& prefix, int& headings)
{
    QStringList faults;
    std::vector<PdfWord> judged;
    std::optional<double> line;
    for (const PdfWord& w : page.words) {
        if (w.text != prefix)
            continue;
        ++headings;
        // Its number right after it on its line.
        const PdfWord* number = nullptr;
        for (const PdfWord& v : page.words)
            if (std::abs(v.box.center().y() - w.box.center().y()) < 2 && v.box.left() > w.box.right()
                && v.box.left() - w.box.right() < w.box.height() && v.text.toInt() > 0)
                number = &v;
        if (!number)
            faults << QStringLiteral("\"%1\" at x %2 has no number beside it").arg(prefix).arg(w.box.left());
        // Every heading on the page on one line.
        if (!line)
            line = w.box.top();
        if (std::abs(w.box.top() - *line) > 1)
            faults << QStringLiteral("a heading at x %1 stands on another line (y %2, not %3)")
                          .arg(w.box.left())
                          .arg(w.box.top())
                          .arg(*line);
        judged.push_back(w);
        if (number)
            judged.push_back(*number);
    }
    // The headings drawn whole, on the page's picture.
    faults << paintedWordFaults(page.image, judged, QRectF(page.image.rect()));
    return faults;
}

}  // namespace crvtest
