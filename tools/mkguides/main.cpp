// Writes the two quick guides as PDF from the project's own HTML texts:
//   mkguides <source.html> <target.pdf> [title]
// Run at build time; the program's Help menu opens the results.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextStream>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        QTextStream(stderr) << "usage: mkguides <source.html> <target.pdf> [title]\n";
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "cannot read " << argv[1] << "\n";
        return 1;
    }
    QTextDocument doc;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    doc.setHtml(QString::fromUtf8(in.readAll()));

    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    pdf.setResolution(300);
    pdf.setCreator(QStringLiteral("Corvanta"));
    if (argc > 3)
        pdf.setTitle(QString::fromLocal8Bit(argv[3]));
    doc.print(&pdf);
    return 0;
}
