// Whether the words of a painted picture (a printed page, a diagram) stand
// whole where they are drawn, judged from the picture and the words'
// boxes as pdftotext -bbox reads them: no word past the edge of the room
// it may use, none over another, none cut short by a clip (its first or
// last letter missing from the picture, or only the last columns of its
// last letter), none with a line or a bar drawn
// through it, no break hyphen inside a line ("Time- Shift") and no text
// elided with dots.
#pragma once

#include "pdf_page.h"

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

#include <vector>

class QPainter;
class QWidget;

namespace crvtest {

// One line per fault ("'word' at x, y: why"); empty when every word stands
// whole. `room` is where words may stand, in the picture's pixels.
QStringList paintedWordFaults(const QImage& picture, const std::vector<PdfWord>& words, const QRectF& room);

// The headings of a printed calendar's weeks on a page ("KW 10" over a
// week's days, `prefix` "KW" or "CW"): each with its number right after
// it, all on one line, drawn whole on the page's picture. One line per
// fault; `headings` counts the page's headings.
QStringList weekHeadingFaults(const PdfPage& page, const QString& prefix, int& headings);

// What is not whole on a printout's pages (the first six), each fault
// under its page: its words judged inside the page's printable area (the
// PDF printer's margins of 10 points), those of `unjudged` left out.
QStringList printoutFaults(const QString& pdf, const QStringList& unjudged = {});

// The widget as it paints itself at its size now (its children too), drawn
// into a PDF page of that size at the screen's resolution and read back
// as a page: its picture and its words, in the widget's pixels.
PdfPage paintedWidgetPage(QWidget* w, const QString& pdf);
// What `paint` draws on a picture of `size` pixels at `dpi`, drawn into a
// PDF page of that size and read back as a page.
PdfPage paintedPage(QSize size, int dpi, const QString& pdf, const std::function<void(QPainter&)>& paint);

}  // namespace crvtest
