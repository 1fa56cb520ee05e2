// A printed page as the user looks at it: a page of the PDF as a picture
// (pdftoppm, no smoothing, so that colours stay exact) and its words where
// they stand on that picture (pdftotext -bbox).
#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

namespace crvtest {

struct PdfWord {
    QString text;
    QRectF box;  // pixels of the page's picture
};

struct PdfPage {
    QImage image;
    std::vector<PdfWord> words;
    // The whole page's size in pixels, and the part of it the picture
    // shows (the whole page unless readPdfPart drew less).
    QSize size;
    QRect area;
};

// The first page of the PDF at `dpi`.
PdfPage readPdfPage(const QString& pdf, int dpi);
// Page `number` (from 1) of the PDF at `dpi`.
PdfPage readPdfPage(const QString& pdf, int dpi, int number);
// The words of page `number` of the PDF and the page's size at `dpi`,
// without its picture: readPdfPart then draws the part a check looks at (a
// map page takes most of its drawing time for the parts no check looks at).
PdfPage readPdfWords(const QString& pdf, int dpi, int number);
// The picture of the part `area` of the page (pixels of the whole page's
// picture, cut to the page), the words moved to stand where they stand on
// it. Empty: the whole page.
void readPdfPart(PdfPage& page, const QString& pdf, int dpi, int number, const QRect& area);
// How many pages the PDF holds (0 when it cannot be read).
int pdfPageCount(const QString& pdf);

}  // namespace crvtest
