// A printed page as the user looks at it: the PDF's first page as a
// picture (pdftoppm, no smoothing, so that colours stay exact) and its
// words where they stand on that picture (pdftotext -bbox).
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

// The first page of the PDF at `dpi`; its picture is written beside it.
PdfPage readPdfPage(const QString& pdf, int dpi);

}  // namespace crvtest
