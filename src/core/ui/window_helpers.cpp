/*
 * Tells whether a printout is possible, sets up a QPrinter through a dialog, and opens targets on
 * the desktop. The PrintDialogRequest carries choices both ways: its orientation goes into the
 * printer before the dialog, and the answer is read back from the printer afterwards.
 * askForPrinter goes through the interaction service instead and applies the request's answer to
 * the printer itself.
 */
#include "core/ui/window_helpers.h"

#include "core/module1_helpers.h"
#include "core/ui/print_dialog.h"

#include <QDesktopServices>
#include <QFileInfo>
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
    // The request is local, so the caller sees the choices only in the printer. The printer's
    // orientation is copied in because the other overload sets it again from the request.
    PrintDialogRequest request;
    request.pdfPath = pdfPath;
    request.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    return choosePrinter(printer, request, parent);
}

bool choosePrinter(QPrinter& printer, PrintDialogRequest& request, QWidget* parent)
{
    // A printer already set to PDF keeps its own file name; pdfPath only fills an empty one.
    if (QPrinterInfo::availablePrinters().isEmpty() || printer.outputFormat() == QPrinter::PdfFormat) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        if (printer.outputFileName().isEmpty())
            printer.setOutputFileName(request.pdfPath);
    }
    printer.setPageOrientation(request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPrintRange(QPrinter::AllPages);
    OutputCheckingPrintDialog dialog(&printer, parent);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, request.offerSelection);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    request.selectionOnly = request.offerSelection && printer.printRange() == QPrinter::Selection;
    request.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    request.duplex = printer.duplex() != QPrinter::DuplexNone;
    // A name left here would make askForPrinter turn the printer to that PDF file.
    request.pdfOutput.clear();
    return true;
}

bool askForPrinter(QPrinter& printer, PrintDialogRequest& request)
{
    if (!userInteraction().choosePrinter(request, printer))
        return false;
    printer.setPageOrientation(request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!request.pdfOutput.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(request.pdfOutput);
    }
    return true;
}

bool shellOpen(const QString& target)
{
    const QUrl url = shellTargetUrl(target);
    // Only a local file is looked up first; other addresses go straight to the desktop.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace crv
