// A printed page as the user looks at it: a page of the PDF as a picture
// (pdftoppm, no smoothing, so that colours stay exact) and its words where
// they stand on that picture (pdftotext -bbox).
#pragma once

#include <QImage>
#include <QRectF>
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
};

// The first page of the PDF at `dpi`.
PdfPage readPdfPage(const QString& pdf, int dpi);
// Page `number` (from 1) of the PDF at `dpi`.
PdfPage readPdfPage(const QString& pdf, int dpi, int number);
// How many pages the PDF holds (0 when it cannot be read).
int pdfPageCount(const QString& pdf);

}  // namespace crvtest
