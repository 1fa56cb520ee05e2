// Where a printout goes without a print queue: the PDF file the print dialog
// proposes, always in a folder that exists, and the failure that says why a
// PDF file cannot be written (a missing folder, no permission, a full disk)
// instead of a bare "cannot print".
#pragma once

#include "core/failure.h"

#include <QString>
#include <optional>

namespace crv {

// `fileName` in the folder of `documentPath` (the trip's or the timetable's
// file) when that folder exists, else in the user's documents folder when it
// exists, else in the home folder.
QString proposedPdfPath(const QString& documentPath, const QString& fileName);

// Why the PDF file `path` cannot be written: 76 with the folder when the
// folder does not exist, 75 for a folder in the file's place, else the
// failure of opening it for writing (70 no permission, 61 disk full, ...).
// Its text, for the user as it stands, is the failure's own followed by the
// folder or file. Nothing is left behind. Nothing when the file can be
// written (an existing file is left as it was).
std::optional<Failure> pdfOutputProblem(const QString& path);
// The same for a file that could not be written: where no cause is found
// now, 75 with the file.
Failure pdfOutputFailure(const QString& path);

// Why a printer's document could not be begun: for output into the PDF file
// `pdfFile` (when `toPdf`) the cause pdfOutputFailure finds, else 68.
Failure printerStartFailure(bool toPdf, const QString& pdfFile);

}  // namespace crv
