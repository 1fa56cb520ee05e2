#include "pdf_page.h"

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
    pdfToolOutput(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                   QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                   QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    page.image = QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    const QString bbox = pdfToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), n,
                                                                    QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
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
