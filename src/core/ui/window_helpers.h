// Helpers that need the printing and desktop services: the printer check,
// the print dialog and opening documents and addresses through the desktop.
#pragma once

#include "core/interaction.h"

#include <QString>
#include <cstdint>

class QPrinter;
class QWidget;

namespace crv {

// Asks for a printer; sets printerReady and, without one and with the main
// frame loaded, tells the user. Returns 0 (printer) or -1. Writing the
// printout as a PDF file counts as a printer, so a system without a print
// queue can still print.
int16_t checkPrinter();

// True when the printout can be written as a PDF file.
bool pdfOutputPossible();

// The print dialog before a printout. It always offers printing to a PDF
// file; without a print queue that is preselected, as `pdfPath`. False when
// the user cancelled.
bool choosePrinter(QPrinter& printer, const QString& pdfPath, QWidget* parent = nullptr);
// The same with the request's title, orientation and Selection range; the
// user's choice is written back into the request.
bool choosePrinter(QPrinter& printer, PrintDialogRequest& request, QWidget* parent = nullptr);

// The print dialog through the interaction service: asks, then sets the
// printer up as the answer says (orientation, PDF file). Whether the sheets
// are printed on both sides is the request's: a PDF file keeps no such
// setting. False when the user cancelled.
bool askForPrinter(QPrinter& printer, PrintDialogRequest& request);

// Opens a document or an address with the desktop's handler. False when no
// handler took it (no viewer installed, or the file is missing).
bool shellOpen(const QString& target);

}  // namespace crv
