// Merged captions fitted onto one line over their columns.
#include "printing/heading_fit.h"

#include "printing/output_surface.h"

#include <QFont>
#include <QString>

#include <memory>

namespace crv {

namespace {

// Makes a new font object on each call, so trying a further size never alters a font already
// handed out through its shared pointer.
FontRef boldArialOf(double points)
{
    auto f = std::make_shared<QFont>(QStringLiteral("Arial"));
    f->setPointSizeF(points);
    f->setBold(true);
    f->setItalic(false);
    return f;
}

// The caption over columns first..last on one line within `width` twips.
void fitCaptionOnOneLine(OutputSurface& out, clsTablePrint& t, int32_t row, int32_t first, int32_t last, double width,
                         double points, double cellMargin)
{
    // Only a tail after the last blank that reads as an integer can stand in for the caption: "KW
    // 10" gives "10"; a caption without blanks gives an empty tail, which is no number.
    const QString label = t.HeaderText(row, first);
    const qsizetype blank = label.lastIndexOf(QLatin1Char(' '));
    const QString tail = blank < 0 ? QString() : label.mid(blank + 1);
    bool isNumber = false;
    tail.toInt(&isNumber);
    // The cell's margins and a pixel's rounding.
    const double room = width - 2 * cellMargin - 20;
    // Measuring goes through the surface's current font, so a copy is kept and put back before
    // either way out.
    const QFont before = out.font();
    FontRef font = boldArialOf(points);
    out.setFont(*font);
    const bool fits = out.textWidth(label) <= room;
    QString shown;
    if (!fits) {
        QStringList tries{label};
        if (isNumber)
            tries.append(tail);
        // The whole caption goes through every size before the number gets its turn, so from 9
        // points "KW 10" is tried at 9, 8.5 ... 5, then "10" again from 9. If nothing fits,
        // `shown` stays empty and the caption is blanked.
        for (const QString& text : tries) {
            for (double size = points; size >= 5 && shown.isEmpty(); size -= 0.5) {
                font = boldArialOf(size);
                out.setFont(*font);
                if (out.textWidth(text) <= room)
                    shown = text;
            }
            if (!shown.isEmpty())
                break;
        }
    }
    out.setFont(before);
    if (fits)
        return;
    // Every column of the run gets the same text and font, so the run still shares one caption.
    for (int32_t p = first; p <= last; ++p) {
        t.setHeaderText(row, p, shown);
        t.setHeaderFont(row, p, font);
    }
}

}  // namespace

void fitRunCaptionsOnOneLine(OutputSurface& out, clsTablePrint& t, int32_t row, int32_t first, int32_t end,
                             double points, double cellMargin)
{
    // The inner loop ends on the first column with another caption, which starts the next run;
    // `to` is exclusive, hence `to - 1` below.
    for (int32_t from = first, to = first; from < end; from = to) {
        double width = 0;
        const QString label = t.HeaderText(row, from);
        for (to = from; to < end && t.HeaderText(row, to) == label; ++to)
            width += t.ColWidth(to);
        if (!label.isEmpty() && !label.contains(QLatin1Char('\n')) && !label.contains(QLatin1Char('\r')))
            fitCaptionOnOneLine(out, t, row, from, to - 1, width, points, cellMargin);
    }
}

}  // namespace crv
