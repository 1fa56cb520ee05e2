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

}  // namespace

PdfPage readPdfPage(const QString& pdf, int dpi)
{
    PdfPage page;
    const QFileInfo file(pdf);
    const QString stem = file.absoluteDir().filePath(file.completeBaseName() + QStringLiteral("-picture"));
    pdfToolOutput(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                   QStringLiteral("1"), QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                   QStringLiteral("no"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    page.image = QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    const QString bbox = pdfToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                                                    QStringLiteral("1"), QStringLiteral("-l"),
                                                                    QStringLiteral("1"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                                        "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const double px = dpi / 72.0;
    for (auto it = word.globalMatch(bbox); it.hasNext();) {
        const auto m = it.next();
        page.words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble() * px, m.captured(2).toDouble() * px),
                                                    QPointF(m.captured(3).toDouble() * px, m.captured(4).toDouble() * px))});
    }
    return page;
}

}  // namespace crvtest
