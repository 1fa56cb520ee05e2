// The printer profiles file `\files\printers.fil`: a 16-bit count, then per
// profile a 30-character name (blank-padded) and its print style. Bytes
// after the last profile are never read. Reading refuses a negative count,
// a count the bytes cannot hold and a style cut short; writing refuses what
// it would have to cut or lose (a name over 30 characters, an identifier
// outside 0..32000 or used twice) and replaces the file safely. A list
// without profiles is written as the count 0.
#pragma once

#include "core/settings_records.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace crv {

constexpr int printerNameWidth = 30;
constexpr int printerProfileMaxId = 32000;

// A named print style; style.profileId is the profile's identifier.
struct PrinterProfile {
    QString name;  // without the padding blanks
    MapStyle style;

    friend bool operator==(const PrinterProfile&, const PrinterProfile&) = default;
};

// The profiles of a file's bytes in file order. `source` names the file in
// failures. Throws Failure on a bad or short file.
std::vector<PrinterProfile> parsePrinterFile(const QByteArray& data, const QString& source = {});
// The bytes of a file holding `profiles`. Throws Failure (see above).
QByteArray serializePrinterFile(const std::vector<PrinterProfile>& profiles);

// Reads the file at `path`. Throws Failure (53 when it is missing).
std::vector<PrinterProfile> readPrinterFile(const QString& path);
// Writes `profiles` to `path`, replacing the file only when every byte was
// written. Throws Failure; the file then stays as it was.
void writePrinterFile(const QString& path, const std::vector<PrinterProfile>& profiles);

}  // namespace crv
