// A printout read back from its PDF file: the size of each page and its
// words where they stand, and the screen's words it lacks.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace crvtest {

struct PrintedWord {
    QString text;
    QRectF box;   // points from the page's top left corner
};

struct PrintedPageWords {
    QSizeF size;   // points
    std::vector<PrintedWord> words;
};

using PrintedPages = std::vector<PrintedPageWords>;

// Every page of the PDF file (pdftotext -bbox).
PrintedPages readPrintedPages(const QString& pdf);

// The words of the screen's texts that stand on none of the pages, each
// with its text, in the order the texts give them.
QStringList screenWordsMissing(const PrintedPages& pages, const QStringList& screenTexts);

}  // namespace crvtest
