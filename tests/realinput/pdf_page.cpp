#include "pdf_page.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace crvtest {

namespace {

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
    return text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

}  // namespace

PdfPage readPdfPage(const QString& pdf, int dpi) { return readPdfPage(pdf, dpi, 1); }

PdfPage readPdfPage(const QString& pdf, int dpi, int number)
{
    PdfPage page;
    const QFileInfo file(pdf);
    const QString n = QString::number(number);
    const QString stem = file.absoluteDir().filePath(file.completeBaseName() + QStringLiteral("-picture") +
                                                     (number == 1 ? QString() : QStringLiteral("-") + n));
    // The picture and the words are read side by side; the picture is
    // written uncompressed (a page at 300 dpi takes longer to pack into a
    // PNG and out again than to draw).
    QProcess picture, words;
    picture.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                   QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                   QStringLiteral("-singlefile"), pdf, stem});
    words.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
    QString bbox;
    if (words.waitForFinished(120000) && words.exitCode() == 0)
        bbox = QString::fromUtf8(words.readAllStandardOutput());
    if (picture.waitForFinished(120000) && picture.exitCode() == 0)
        page.image = QImage(stem + QStringLiteral(".ppm")).convertToFormat(QImage::Format_RGB32);
    // (A page at 300 dpi takes 26 MB there: a case reading dozens of
    // pages keeps none of them.)
    QFile::remove(stem + QStringLiteral(".ppm"));
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                                        "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const double px = dpi / 72.0;
    for (auto it = word.globalMatch(bbox); it.hasNext();) {
        const auto m = it.next();
        page.words.push_back({pdfWordText(m.captured(5)),
                              QRectF(QPointF(m.captured(1).toDouble() * px, m.captured(2).toDouble() * px),
                                     QPointF(m.captured(3).toDouble() * px, m.captured(4).toDouble() * px))});
    }
    return page;
}

int pdfPageCount(const QString& pdf)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(pdfToolOutput(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

}  // namespace crvtest
