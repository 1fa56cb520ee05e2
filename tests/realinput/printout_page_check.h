// A printout read back from its PDF file (the size of each page and its
// words where they stand) or a workbook read back with openpyxl, and the
// screen's words they lack.
#pragma once

#include <QRectF>
#include <QSet>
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

// The cells of the first sheet of a workbook, as openpyxl reads them, one
// line per row, cells separated by tabs.
QString workbookText(const QString& path);
// The same of several workbooks, in their order.
QStringList workbookTexts(const QStringList& paths);

// The words of the pages, and of a workbook's text.
QSet<QString> wordsOf(const PrintedPages& pages);
QSet<QString> wordsOf(const QString& text);

// The words of the screen's texts that are not among `words`, each with
// its text, in the order the texts give them.
QStringList screenWordsMissing(const QSet<QString>& words, const QStringList& screenTexts);

}  // namespace crvtest
