#include "painted_text_look.h"

#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace crvtest {

namespace {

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
// or last letter missing (cut off by a clip), no letters at all (covered),
// a line standing through the word from above it to below it, or a long
// run of one colour across its letters (a rule or a bar drawn over them).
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
        if (paintedHasLetters(w.text))
            if (const QString why = paintedInkFault(picture, w); !why.isEmpty())
                faults << paintedWhere(w) + QStringLiteral(": ") + why;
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

}  // namespace crvtest
