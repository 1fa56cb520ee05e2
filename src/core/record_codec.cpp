/*
 * Turns numbers and texts into little-endian record bytes and back. A text that cannot be copied
 * as Latin-1 goes through encodeStoredText, which tries cp1252 first and puts the result through
 * markedUtf8, the same test the reader uses, so both sides choose the same form. RecordWriter
 * fills a buffer that runs ahead of used_, while RecordReader moves a position over its bytes and
 * checks what is left before it takes them. Fields carry no tag of their kind, so a reader has to
 * make its calls in the order in which the writer made them.
 */
#include "core/record_codec.h"

#include "core/failure.h"
#include "core/strings.h"

#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <optional>

namespace crv {

namespace {

// Code points of cp1252's bytes 80..9F; an undefined byte stands for the
// code point of its own number.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The cp1252 byte of a character, or -1 when cp1252 lacks it.
int cp1252Byte(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (cp1252High[i] == u)
            return 0x80 + i;
    return -1;
}

// True when Latin-1 and cp1252 give the same bytes for the text. False does not mean that cp1252
// lacks a character: the euro sign fails here and still has the byte 80.
bool plainLatin1(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && (u <= 0x9F || u > 0xFF))
            return false;
    }
    return true;
}

const QByteArray& markBytes()
{
    static const QByteArray mark(utf8Mark, 3);
    return mark;
}

}  // namespace

QByteArray toCp1252(const QString& text)
{
    if (plainLatin1(text))
        return text.toLatin1();   // the common case
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character and gives one '?'. A surrogate without its partner
        // goes on to cp1252Byte, which returns -1, and gives one '?' too.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append('?');   // one character outside the basic plane
            ++i;
            continue;
        }
        const int b = cp1252Byte(c.unicode());
        out.append(b < 0 ? '?' : char(b));
    }
    return out;
}

namespace {

bool startsWithMark(const char* bytes, qsizetype n)
{
    return n >= 3 && std::memcmp(bytes, utf8Mark, 3) == 0;
}

// The text of mark + UTF-8 bytes, or nothing when the bytes are not that
// form: the mark, then valid UTF-8 that holds at least one character beyond
// ASCII. The writer's mark form always does (it is written only for texts
// cp1252 lacks or texts beginning with the mark's own characters), so any
// other bytes behind the mark are an older cp1252 text that begins with "ï»¿".
std::optional<QString> markedUtf8(const char* bytes, qsizetype n)
{
    if (!startsWithMark(bytes, n))
        return std::nullopt;
    const QByteArrayView rest(bytes + 3, n - 3);
    bool beyondAscii = false;
    for (char c : rest)
        beyondAscii = beyondAscii || (static_cast<unsigned char>(c) & 0x80);
    if (!beyondAscii)
        return std::nullopt;
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a later
    // call. ConvertInitialBom keeps a U+FEFF with which the text itself begins, which the decoder
    // would otherwise drop.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(rest);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

QString decodeStoredText(const char* bytes, qsizetype n)
{
    if (std::optional<QString> text = markedUtf8(bytes, n))
        return *std::move(text);
    return fromCp1252(QByteArrayView(bytes, n));
}

// Whether a text is stored byte for byte as Latin-1 (the common case): no
// character of cp1252's own range 80..9F or beyond, and not beginning with
// the characters that read as the mark.
bool storedAsLatin1(const QString& text)
{
    static const QString markAsLatin1 = QString::fromLatin1(utf8Mark, 3);
    return plainLatin1(text) && !text.startsWith(markAsLatin1);
}

}  // namespace

QString fromCp1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *d++ = QChar(b >= 0x80 && b <= 0x9F ? cp1252High[b - 0x80] : char16_t(b));
    }
    return out;
}

bool fitsCp1252(const QString& text)
{
    if (plainLatin1(text))
        return true;
    for (QChar c : text)
        if (cp1252Byte(c.unicode()) < 0)
            return false;
    return true;
}

QByteArray encodeStoredText(const QString& text)
{
    if (fitsCp1252(text)) {
        QByteArray b = toCp1252(text);
        // "ï»¿Ã©" fits cp1252 as EF BB BF C3 A9, but these bytes would read back as "é". Such a
        // text takes the mark form instead.
        if (!markedUtf8(b.constData(), b.size()))
            return b;
    }
    return markBytes() + text.toUtf8();
}

QString decodeStoredText(const QByteArray& bytes)
{
    return decodeStoredText(bytes.constData(), bytes.size());
}

QString withoutFieldPadding(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

bool fixedTextFits(const QString& text, int n)
{
    const QString t = withoutFieldPadding(text);
    const QByteArray b = encodeStoredText(t);
    // Has to come before the padding is worked out, as n - b.size() must not be negative. A Greek
    // omega takes 3 mark bytes and 2 of UTF-8, so it needs n of at least 5.
    if (b.size() > n)
        return false;
    // Read back as the field holds it, blank padding included.
    return decodeStoredText(b + QByteArray(n - b.size(), ' ')) == t + QString(n - b.size(), u' ');
}

// ---- writer ----

void RecordWriter::growFor(qsizetype n)
{
    // Doubling keeps small fields from resizing the buffer one by one; the second value serves an
    // empty buffer and large fields. A first 2-byte field gives max(0, 258) = 258, and 1000 bytes
    // after it give max(516, 1258) = 1258.
    buf_.resize(std::max<qsizetype>(2 * buf_.size(), used_ + n + 256));
}

void RecordWriter::append(const char* bytes, qsizetype n)
{
    if (n > 0)
        std::memcpy(room(n), bytes, size_t(n));
}

void RecordWriter::reserve(qsizetype bytes)
{
    if (bytes > buf_.size())
        buf_.resize(bytes);
}

const QByteArray& RecordWriter::data() const
{
    // Cuts off the spare room, so the next field has to grow the buffer again. The caller gets the
    // live buffer: after further writes it may end in spare bytes until data() is called once
    // more.
    if (buf_.size() != used_)
        buf_.truncate(used_);
    return buf_;
}

void RecordWriter::text(const QString& v)
{
    const auto tooLong = [](qsizetype n) {
        return Failure(FailureNo::SaveToFileError, QStringLiteral("Text too long for a record (%1 bytes)").arg(n));
    };
    if (storedAsLatin1(v)) {
        if (v.size() > 32767)
            throw tooLong(v.size());
        int16(int16_t(v.size()));
        // Taken only after the length is written, since a later room() may move the buffer and
        // leave an earlier pointer dangling.
        char* d = room(v.size());
        for (QChar c : v)
            *d++ = char(c.unicode());
        return;
    }
    const QByteArray b = encodeStoredText(v);
    if (b.size() > 32767)
        throw tooLong(b.size());
    int16(int16_t(b.size()));
    append(b.constData(), b.size());
}

void RecordWriter::fixedText(const QString& v, int n)
{
    const QString text = withoutFieldPadding(v);
    if (storedAsLatin1(text) && text.size() <= n) {
        char* d = room(n);
        for (qsizetype i = 0; i < text.size(); ++i)
            d[i] = char(text[i].unicode());
        std::memset(d + text.size(), ' ', size_t(n - text.size()));
        return;
    }
    if (!fixedTextFits(text, n))
        throw Failure(FailureNo::BadRecordLength, resText(3984).arg(text).arg(n)).textForUser();
    QByteArray b = encodeStoredText(text);
    b.append(QByteArray(n - b.size(), ' '));
    append(b.constData(), b.size());
}

void RecordWriter::arrayHeader(const std::vector<ArrayDim>& dims)
{
    int16(int16_t(dims.size()));
    for (const ArrayDim& d : dims) {
        int32(d.count);
        int32(d.lowerBound);
    }
}

// ---- reader ----

RecordReader::RecordReader(QByteArray data, QString source)
    : data_(std::move(data)), source_(std::move(source)) {}

void RecordReader::fail(const QString& what) const
{
    // pos_ already stands behind the value that was read: a bad text length at byte 10 is reported
    // at byte 12.
    throw Failure(FailureNo::LoadFromFileError,
                  QStringLiteral("Invalid file content at byte %1: %2").arg(pos_).arg(what), source_);
}

void RecordReader::pastEnd(qsizetype n) const
{
    throw Failure(FailureNo::InputPastEndOfFile,
                  QStringLiteral("Input past end of file (byte %1, %2 more bytes needed)").arg(pos_).arg(n), source_);
}

QString RecordReader::text()
{
    int16_t len = int16();
    if (len < 0)
        fail(QStringLiteral("negative text length %1").arg(len));
    // Checked here so that a wrong length is reported as invalid content; take() would report it
    // as the end of the file.
    if (len > remaining())
        fail(QStringLiteral("text length %1 exceeds the %2 bytes left").arg(len).arg(remaining()));
    return decodeStoredText(take(len), len);
}

QString RecordReader::fixedText(int n) { return decodeStoredText(take(n), n); }

QByteArray RecordReader::raw(qsizetype n)
{
    const char* p = take(n);
    return QByteArray(p, n);
}

void RecordReader::skip(qsizetype n) { take(n); }

std::vector<ArrayDim> RecordReader::arrayHeader(int dims, int32_t maxCount, int minElementSize)
{
    int16_t d = int16();
    if (d != dims)
        fail(QStringLiteral("array has %1 dimensions, %2 expected").arg(d).arg(dims));
    std::vector<ArrayDim> out(static_cast<size_t>(dims));
    qint64 total = 1;
    for (ArrayDim& a : out) {
        a.count = int32();
        a.lowerBound = int32();
        if (a.count < 0 || a.count > maxCount)
            fail(QStringLiteral("array count %1 outside 0 to %2").arg(a.count).arg(maxCount));
        total *= a.count;
    }
    // Stops a damaged count before the caller makes room for it: 1000 elements of 4 bytes need
    // 4000 bytes left. A count of 0 in one dimension makes the total 0, which passes.
    if (total * qint64(minElementSize) > remaining())
        fail(QStringLiteral("array of %1 elements cannot fit in the %2 bytes left").arg(total).arg(remaining()));
    return out;
}

}  // namespace crv
