#include "core/ui/window_helpers.h"

#include "core/failure.h"
#include "core/module1_helpers.h"
#include "core/print_output.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMetaObject>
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

namespace {

// The print dialog that, before its own check of the output file, refuses
// a PDF file in a folder that does not exist with a message naming that
// folder and stays open (its own check would call the file one that may
// not be written). Where its check cannot be put behind this one, the
// dialog checks alone.
class OutputCheckingPrintDialog : public QPrintDialog {
public:
    OutputCheckingPrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent)
    {
        for (QDialogButtonBox* box : findChildren<QDialogButtonBox*>())
            if (disconnect(box, SIGNAL(accepted()), this, SLOT(_q_checkFields())))
                connect(box, &QDialogButtonBox::accepted, this, [this] {
                    if (outputFolderMissing())
                        return;
                    QMetaObject::invokeMethod(this, "_q_checkFields", Qt::DirectConnection);
                });
    }

private:
    bool outputFolderMissing()
    {
        const auto* file = findChild<QLineEdit*>(QStringLiteral("filename"));
        const QString path = file && file->isEnabled() ? file->text().trimmed() : QString();
        if (path.isEmpty() || QFileInfo(QFileInfo(path).absolutePath()).isDir())
            return false;
        userInteraction().messageBox(failureTextForUser(pdfOutputFailure(path)), MsgBox::Exclamation, windowTitle());
        return true;
    }
};

}  // namespace

bool choosePrinter(QPrinter& printer, const QString& pdfPath, QWidget* parent)
{
    PrintDialogRequest request;
    request.pdfPath = pdfPath;
    request.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    return choosePrinter(printer, request, parent);
}

bool choosePrinter(QPrinter& printer, PrintDialogRequest& request, QWidget* parent)
{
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
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace crv
