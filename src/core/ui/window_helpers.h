// Helpers that need the printing and desktop services: the printer check and
// opening documents and addresses through the desktop.
#pragma once

#include <QString>
#include <cstdint>

namespace crv {

// Asks for the default printer; sets printerReady and, without a printer and
// with the main frame loaded, tells the user. Returns 0 (printer) or -1.
int16_t checkPrinter();

// Opens a document or an address with the desktop's handler; the result is
// not examined.
void shellOpen(const QString& target);

}  // namespace crv
