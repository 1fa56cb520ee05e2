#include "core/ui/window_helpers.h"

#include "core/module1_helpers.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

namespace crv {

bool pdfOutputPossible()
{
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    return pdf.isValid() && pdf.outputFormat() == QPrinter::PdfFormat;
}

int16_t checkPrinter()
{
    return checkPrinterResult(!QPrinterInfo::defaultPrinter().isNull() || pdfOutputPossible());
}

bool choosePrinter(QPrinter& printer, const QString& pdfPath, QWidget* parent)
{
    if (QPrinterInfo::availablePrinters().isEmpty() || printer.outputFormat() == QPrinter::PdfFormat) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        if (printer.outputFileName().isEmpty())
            printer.setOutputFileName(pdfPath);
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

bool shellOpen(const QString& target)
{
    const QUrl url = shellTargetUrl(target);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace crv
