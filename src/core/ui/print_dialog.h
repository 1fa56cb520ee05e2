// The print dialog of every printout: the platform's dialog, whose check of
// a PDF output file is the program's own. A file that cannot be written is
// refused with the message that names why (a folder that does not exist
// named as such, not as a file that may not be written), a file that exists
// is replaced only when the user says so, and in both cases the dialog stays
// open for another choice.
#pragma once

#include <QPrintDialog>

class QPrinter;
class QWidget;

namespace crv {

class OutputCheckingPrintDialog : public QPrintDialog {
public:
    OutputCheckingPrintDialog(QPrinter* printer, QWidget* parent);

private:
    // The PDF file the dialog is to print into; empty when it prints on a
    // printer.
    QString outputFile() const;
    // The dialog's print button: the file checked, then the dialog's own
    // accept, which takes its settings into the printer.
    void printClicked();
};

}  // namespace crv
