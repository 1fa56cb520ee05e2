/*
 * Runs the command-line tools pdftotext, pdftoppm and pdfinfo as child processes and turns their
 * output into pages of words and pictures, scaling PDF points to pixels by dpi / 72. A page is
 * read either whole in one call, or words first and then the picture of a part. The second way
 * needs the same PDF, page number and dpi in both calls, since the part is cut against the size
 * and area the first call stored. A tool that fails leaves its share of the result empty, and no
 * error is reported.
 */
#include "pdf_page.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace crvtest {

namespace {

// Empty when the tool does not start, runs past 120 seconds or exits with a code other than 0.
QString pdfToolOutput(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A word as pdftotext writes it into its XML.
QString pdfWordText(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // Last, so that text holding an escaped entity is unescaped once: "&amp;lt;" becomes "&lt;",
    // not "<".
    return text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The page's words and size from pdftotext's output.
void readWordsInto(PdfPage& page, const QString& bbox, int dpi)
{
    static const QRegularExpression size(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    // (Rounded up to whole pixels, as pdftoppm draws it.)
    if (const auto m = size.match(bbox); m.hasMatch())
        page.size = QSize(int(std::ceil(m.captured(1).toDouble() * dpi / 72.0 - 1e-6)),
                          int(std::ceil(m.captured(2).toDouble() * dpi / 72.0 - 1e-6)));
    // readPdfPart measures its shift of the words from this corner, so it has to match the boxes
    // stored below.
    page.area = QRect(QPoint(0, 0), page.size);
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                                        "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // Boxes keep their fractions: at 150 dpi an xMin of 100 points becomes 208.33 pixels.
    const double px = dpi / 72.0;
    for (auto it = word.globalMatch(bbox); it.hasNext();) {
        const auto m = it.next();
        page.words.push_back({pdfWordText(m.captured(5)),
                              QRectF(QPointF(m.captured(1).toDouble() * px, m.captured(2).toDouble() * px),
                                     QPointF(m.captured(3).toDouble() * px, m.captured(4).toDouble() * px))});
    }
}

QStringList pdfWordsArgs(const QString& pdf, const QString& n)
{
    // The closing "-" sends the result to standard output, where the callers read it.
    return {QStringLiteral("-bbox"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")};
}

// The picture is written uncompressed (a page at 300 dpi takes longer to
// pack into a PNG and out again than to draw).
QStringList pdfPictureArgs(const QString& pdf, int dpi, const QString& n, const QRect& area, const QString& stem)
{
    QStringList args{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                     QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no")};
    if (!area.isEmpty())
        args << QStringLiteral("-x") << QString::number(area.x()) << QStringLiteral("-y") << QString::number(area.y())
             << QStringLiteral("-W") << QString::number(area.width()) << QStringLiteral("-H") << QString::number(area.height());
    // With -singlefile the tool adds no page number to the name, so takePicture finds the picture
    // at the stem plus ".ppm".
    return args << QStringLiteral("-singlefile") << pdf << stem;
}

QString pictureStem(const QString& pdf, int number)
{
    const QFileInfo file(pdf);
    // Page 3 of "a.pdf" gives "a-picture-3" in the PDF's own folder; page 1 goes without a number.
    return file.absoluteDir().filePath(file.completeBaseName() + QStringLiteral("-picture") +
                                       (number == 1 ? QString() : QStringLiteral("-") + QString::number(number)));
}

// Waits for a pdftoppm the caller has already started; a null image means that it failed or its
// file could not be loaded.
QImage takePicture(QProcess& picture, const QString& stem)
{
    QImage image;
    if (picture.waitForFinished(120000) && picture.exitCode() == 0)
        image = QImage(stem + QStringLiteral(".ppm")).convertToFormat(QImage::Format_RGB32);
    // (A page at 300 dpi takes 26 MB there: a case reading dozens of
    // pages keeps none of them.)
    QFile::remove(stem + QStringLiteral(".ppm"));
    return image;
}

}  // namespace

PdfPage readPdfPage(const QString& pdf, int dpi) { return readPdfPage(pdf, dpi, 1); }

PdfPage readPdfPage(const QString& pdf, int dpi, int number)
{
    PdfPage page;
    const QString n = QString::number(number);
    const QString stem = pictureStem(pdf, number);
    // The picture and the words are read side by side.
    QProcess picture, words;
    picture.start(QStringLiteral("pdftoppm"), pdfPictureArgs(pdf, dpi, n, QRect(), stem));
    words.start(QStringLiteral("pdftotext"), pdfWordsArgs(pdf, n));
    QString bbox;
    if (words.waitForFinished(120000) && words.exitCode() == 0)
        bbox = QString::fromUtf8(words.readAllStandardOutput());
    page.image = takePicture(picture, stem);
    readWordsInto(page, bbox, dpi);
    return page;
}

PdfPage readPdfWords(const QString& pdf, int dpi, int number)
{
    PdfPage page;
    QProcess words;
    words.start(QStringLiteral("pdftotext"), pdfWordsArgs(pdf, QString::number(number)));
    if (words.waitForFinished(120000) && words.exitCode() == 0)
        readWordsInto(page, QString::fromUtf8(words.readAllStandardOutput()), dpi);
    return page;
}

void readPdfPart(PdfPage& page, const QString& pdf, int dpi, int number, const QRect& area)
{
    const QRect whole(QPoint(0, 0), page.size);
    QRect part = area.isEmpty() ? whole : area & whole;
    // An empty rectangle would ask pdfPictureArgs for the whole page, so an area wholly off the
    // page draws a single pixel instead.
    if (part.isEmpty())
        part = QRect(0, 0, 1, 1);
    const QString stem = pictureStem(pdf, number);
    QProcess picture;
    picture.start(QStringLiteral("pdftoppm"), pdfPictureArgs(pdf, dpi, QString::number(number), part == whole ? QRect() : part, stem));
    page.image = takePicture(picture, stem);
    // Counted from the part shown before, so that parts can be drawn one after another: going from
    // corner (0, 0) to (100, 50) moves a word at x 130 to 30, and going on to (20, 50) moves it to
    // 110.
    const QPointF by = page.area.topLeft() - part.topLeft();
    for (PdfWord& w : page.words)
        w.box.translate(by);
    page.area = part;
}

int pdfPageCount(const QString& pdf)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    // Without a match the captured text is empty and toInt gives 0.
    return pages.match(pdfToolOutput(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

}  // namespace crvtest
