#include "core/record_codec.h"

#include "core/failure.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>
#include <cstring>

namespace crv {

namespace {
// cp1252 and Latin-1 differ only in 0x80..0x9F.
bool latin1Compatible(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && (u <= 0x9F || u > 0xFF))
            return false;
    }
    return true;
}
bool latin1Compatible(const QByteArray& bytes)
{
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F)
            return false;
    }
    return true;
}
}  // namespace

QByteArray toCp1252(const QString& text)
{
    if (latin1Compatible(text))
        return text.toLatin1();   // the common case, much faster than the converter
    QStringEncoder enc("windows-1252");
    QByteArray out;
    out.reserve(text.size());
    // Encode character by character so that an unmappable one becomes '?'
    // instead of the converter's substitute control character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype n = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QStringView piece(text.constData() + i, n);
        if (piece.size() == 1 && piece.at(0).unicode() < 0x80) {
            out.append(char(piece.at(0).unicode()));
        } else {
            QByteArray b = enc(piece);
            if (enc.hasError() || b.size() != 1) {
                out.append('?');
                enc.resetState();
            } else {
                out.append(b);
            }
        }
        i += n - 1;
    }
    return out;
}

QString fromCp1252(const QByteArray& bytes)
{
    if (latin1Compatible(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder dec("windows-1252");
    return dec(bytes);
}

// ---- writer ----

void RecordWriter::byte(uint8_t v) { buf_.append(char(v)); }

void RecordWriter::int16(int16_t v)
{
    char b[2];
    qToLittleEndian(v, b);
    buf_.append(b, 2);
}

void RecordWriter::int32(int32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    buf_.append(b, 4);
}

void RecordWriter::single(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    char b[4];
    qToLittleEndian(bits, b);
    buf_.append(b, 4);
}

void RecordWriter::dbl(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    char b[8];
    qToLittleEndian(bits, b);
    buf_.append(b, 8);
}

void RecordWriter::text(const QString& v)
{
    QByteArray b = toCp1252(v);
    if (b.size() > 32767)
        throw Failure(FailureNo::SaveToFileError, QStringLiteral("Text too long for a record (%1 bytes)").arg(b.size()));
    int16(int16_t(b.size()));
    buf_.append(b);
}

void RecordWriter::fixedText(const QString& v, int n)
{
    QByteArray b = toCp1252(v).left(n);
    b.append(QByteArray(n - b.size(), ' '));
    buf_.append(b);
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
    throw Failure(FailureNo::LoadFromFileError,
                  QStringLiteral("Invalid file content at byte %1: %2").arg(pos_).arg(what), source_);
}

const char* RecordReader::take(qsizetype n)
{
    if (n < 0 || n > remaining())
        throw Failure(FailureNo::InputPastEndOfFile,
                      QStringLiteral("Input past end of file (byte %1, %2 more bytes needed)").arg(pos_).arg(n),
                      source_);
    const char* p = data_.constData() + pos_;
    pos_ += n;
    return p;
}

uint8_t RecordReader::byte() { return uint8_t(*take(1)); }
int16_t RecordReader::int16() { return qFromLittleEndian<int16_t>(take(2)); }
int32_t RecordReader::int32() { return qFromLittleEndian<int32_t>(take(4)); }

float RecordReader::single()
{
    uint32_t bits = qFromLittleEndian<uint32_t>(take(4));
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

double RecordReader::dbl()
{
    uint64_t bits = qFromLittleEndian<uint64_t>(take(8));
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

QString RecordReader::text()
{
    int16_t len = int16();
    if (len < 0)
        fail(QStringLiteral("negative text length %1").arg(len));
    if (len > remaining())
        fail(QStringLiteral("text length %1 exceeds the %2 bytes left").arg(len).arg(remaining()));
    return fromCp1252(QByteArray(take(len), len));
}

QString RecordReader::fixedText(int n) { return fromCp1252(raw(n)); }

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
    if (total * qint64(minElementSize) > remaining())
        fail(QStringLiteral("array of %1 elements cannot fit in the %2 bytes left").arg(total).arg(remaining()));
    return out;
}

}  // namespace crv
