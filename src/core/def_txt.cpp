/*
 * Reads and rewrites single text entries that sit at fixed places in one settings file. Reading
 * and changing an entry both load the file anew, work out the entry's place from its index, check
 * that its bytes are there and convert between stored bytes and text; a change then writes the
 * complete file back. A Failure on the way goes to the user, and Retry starts over from the
 * loading. Building a complete file is separate and leaves its Failure to the caller.
 */
#include "core/def_txt.h"

#include "core/error_report.h"
#include "core/failure.h"
#include "core/file_io.h"
#include "core/interaction.h"
#include "core/program_folder.h"
#include "core/record_codec.h"
#include "core/strings.h"
#include "core/vb_numbers.h"

#include <QFileInfo>
#include <limits>

namespace crv {

namespace {

constexpr int firstFolderEntry = 20;
constexpr int lastFolderEntry = 39;

// The 2-byte count and twenty 2-byte entries fill the first 42 bytes. Entry 9 starts at 2 + 18 =
// 20, entry 21 at 42 + 500 = 542.
qsizetype fieldOffset(int index) { return index < 20 ? 2 + 2 * index : 42 + 500 * qsizetype(index - 20); }
int fieldSize(int index) { return index < 20 ? 2 : 500; }
bool isFolderEntry(int index) { return index >= firstFolderEntry && index <= lastFolderEntry; }

// The file's bytes and its entry count; throws when the file cannot be read.
struct DefTxtFile {
    QByteArray data;
    int16_t count = 0;
};

DefTxtFile readDefTxtFile(const QString& path)
{
    DefTxtFile f;
    f.data = readWholeFile(path);
    RecordReader reader(f.data, path);
    f.count = reader.int16();
    return f;
}

// Refuses a file too short to hold the entry its count promises.
void checkFieldPresent(const DefTxtFile& f, int index, const QString& path)
{
    // An entry may end exactly at the end of the file. Without this test mid() would quietly
    // return a shortened field.
    if (fieldOffset(index) + fieldSize(index) > f.data.size())
        throw Failure(FailureNo::InputPastEndOfFile, QStringLiteral("Input past end of file"), path);
}

// Reports a failure; true when the user asks to try again.
bool retryAfter(const Failure& failure)
{
    return showErrorReport(failure.text(), failure.number(), QString(), QString()) == int(MsgBoxResult::Retry);
}

}  // namespace

QString defTxtPath() { return programFile(QStringLiteral("\\files\\DefTxt.fil")); }

QString defaultNameInLanguage(int16_t index, const QString& text)
{
    int builtIn = 0;
    if (index == int16_t(DefTxtEntry::WaypointName))
        builtIn = 1370;  // "Neuer Wegpunkt"
    else if (index == int16_t(DefTxtEntry::NoonPositionName))
        builtIn = 1454;  // "Mittags-Position"
    if (builtIn == 0)
        return text;
    // With languageOffset 0, entry 40 is compared with string 1370 + 3000 = 4370 and answered with
    // string 1370; with another offset it is compared with 1370 itself.
    const int other = languageOffset == 0 ? 3000 : 0;
    if (text == loadResString(builtIn + other) && hasResString(builtIn + languageOffset))
        return resText(builtIn);
    return text;
}

QString getDefTxt(int16_t index)
{
    for (;;) {
        const QString path = defTxtPath();
        try {
            const DefTxtFile f = readDefTxtFile(path);
            // An index the file does not reach is no failure: the result is empty and no report
            // appears.
            if (index < 0 || index >= f.count)
                return {};
            checkFieldPresent(f, index, path);
            // The stored form setDefTxt writes: cp1252, or the mark and UTF-8.
            QString value = decodeStoredText(f.data.mid(fieldOffset(index), fieldSize(index)));
            // Zero bytes become blanks before the trimming, so a field padded with them reads like
            // a blank-padded one.
            value.replace(QChar(0), QLatin1Char(' '));
            value = trimBlanks(value);
            return isFolderEntry(index) ? expandAppPath(value) : defaultNameInLanguage(index, value);
        } catch (const Failure& failure) {
            if (!retryAfter(failure))
                return {};
        }
    }
}

void setDefTxt(int16_t index, const QString& text)
{
    for (;;) {
        const QString path = defTxtPath();
        try {
            if (!QFileInfo::exists(path))
                throw Failure(FailureNo::FileNotFound, QStringLiteral("File not found"), path);
            // Read again on each attempt, so a retry changes the file as it is by then.
            DefTxtFile f = readDefTxtFile(path);
            if (index < 0 || index >= f.count)
                return;
            checkFieldPresent(f, index, path);
            RecordWriter field;
            field.fixedText(isFolderEntry(index) ? collapseAppPath(text) : text, fieldSize(index));
            // A field that already holds these bytes ends the call without writing the file.
            if (f.data.mid(fieldOffset(index), fieldSize(index)) == field.data())
                return;
            // The new bytes are as long as the old ones, which keeps the offsets of all later
            // entries valid.
            f.data.replace(fieldOffset(index), fieldSize(index), field.data());
            writeFileSafely(path, f.data);
            return;
        } catch (const Failure& failure) {
            if (!retryAfter(failure))
                return;
        }
    }
}

QByteArray serializeDefTxt(const std::vector<QString>& entries)
{
    if (entries.size() > size_t(std::numeric_limits<int16_t>::max()))
        throw Failure(FailureNo::Overflow, QStringLiteral("Too many numbered text settings: %1").arg(entries.size()));
    RecordWriter w;
    w.int16(int16_t(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const int size = fieldSize(int(i));
        // Tested before writing the field, so that the failure can name the entry.
        if (!fixedTextFits(entries[i], size))
            throw Failure(FailureNo::BadRecordLength,
                          QStringLiteral("Numbered text setting %1 is longer than %2 characters").arg(i).arg(size));
        w.fixedText(entries[i], size);
    }
    return w.data();
}

void writeDefTxtFile(const QString& path, const std::vector<QString>& entries)
{
    writeFileSafely(path, serializeDefTxt(entries));
}

}  // namespace crv
