/*
 * Translates between the bytes of the printer profiles file and a list of profiles. The path
 * functions only add file access around the parsing and serializing functions, which work on
 * memory alone. The two directions differ in strictness: reading passes identifiers on unchecked,
 * while writing refuses bad or repeated ones, so a list just read may need repair before it can be
 * written.
 */
#include "settings/printer_file.h"

#include "core/failure.h"
#include "core/file_io.h"
#include "core/record_codec.h"

#include <QSet>
#include <limits>

namespace crv {

namespace {

// A name field and a style with an empty font name.
constexpr int minProfileBytes = printerNameWidth + 66;

}  // namespace

std::vector<PrinterProfile> parsePrinterFile(const QByteArray& data, const QString& source)
{
    RecordReader r(data, source);
    const int16_t count = r.int16();
    if (count < 0)
        r.fail(QStringLiteral("the printer profile count %1 is negative").arg(count));
    // Checked before anything is reserved, so a damaged count costs no memory. The smallest
    // profile takes 30 + 66 = 96 bytes; with 200 bytes left, 200 / 96 allows at most 2. A longer
    // font name needs more, so passing this test does not prove that the file is complete.
    if (count > r.remaining() / minProfileBytes)
        r.fail(QStringLiteral("%1 printer profiles cannot fit in the %2 bytes left").arg(count).arg(r.remaining()));
    std::vector<PrinterProfile> profiles;
    profiles.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        PrinterProfile p;
        p.name = withoutFieldPadding(r.fixedText(printerNameWidth));
        p.style = readMapStyle(r);
        profiles.push_back(std::move(p));
    }
    return profiles;
}

QByteArray serializePrinterFile(const std::vector<PrinterProfile>& profiles)
{
    // The count is stored in 16 bits; a larger list would wrap to a wrong number.
    if (profiles.size() > size_t(std::numeric_limits<int16_t>::max()))
        throw Failure(FailureNo::Overflow, QStringLiteral("Too many printer profiles"));
    // Every profile is checked before the first byte is encoded, so a refused list yields no
    // partial result.
    QSet<int> ids;
    for (const PrinterProfile& p : profiles) {
        if (!fixedTextFits(p.name, printerNameWidth))
            throw Failure(FailureNo::BadRecordLength,
                          QStringLiteral("The printer profile name \"%1\" is longer than %2 characters")
                              .arg(p.name)
                              .arg(printerNameWidth));
        const int id = p.style.profileId;
        if (id < 0 || id > printerProfileMaxId || ids.contains(id))
            throw Failure(FailureNo::InvalidCall,
                          QStringLiteral("The printer profile \"%1\" has the identifier %2, which is out of range "
                                         "or used twice")
                              .arg(p.name)
                              .arg(id));
        ids.insert(id);
    }
    RecordWriter w;
    w.int16(int16_t(profiles.size()));
    for (const PrinterProfile& p : profiles) {
        w.fixedText(p.name, printerNameWidth);
        writeMapStyle(w, p.style);
    }
    return w.data();
}

std::vector<PrinterProfile> readPrinterFile(const QString& path)
{
    return parsePrinterFile(readWholeFile(path), path);
}

void writePrinterFile(const QString& path, const std::vector<PrinterProfile>& profiles)
{
    // The bytes are built before writeFileSafely is entered, so a list that is refused never
    // touches the file.
    writeFileSafely(path, serializePrinterFile(profiles));
}

}  // namespace crv
