// Binary records of the program's files: 2-byte Integers (True = -1), 4-byte
// Longs and Singles, 8-byte Doubles and Dates, counted texts (16-bit length and
// the stored text), blank-padded fixed texts and dynamic arrays with their
// dimension header, all little-endian and without padding. Every binary file
// format goes through these two classes.
//
// A stored text is its cp1252 bytes when cp1252 holds every character of it;
// otherwise it is the UTF-8 mark EF BB BF followed by its UTF-8, within the
// same length. Files written before texts could hold other characters read
// unchanged, and a cp1252 text is written byte for byte as it always was.
// The mark counts only when valid UTF-8 beyond ASCII follows it, which the
// mark form always holds; other bytes behind it are a cp1252 text that begins
// with "ï»¿" and read as such.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>
#include <bit>
#include <cstdint>
#include <vector>

namespace crv {

// cp1252 conversion; each character cp1252 cannot hold becomes one '?'. The
// five bytes cp1252 leaves undefined (81 8D 8F 90 9D) stand for the code points
// of the same number, so every byte sequence converts back unchanged.
QByteArray toCp1252(const QString& text);
QString fromCp1252(QByteArrayView bytes);
// True when cp1252 holds every character of `text`.
bool fitsCp1252(const QString& text);

// The three bytes that mark UTF-8 text.
inline constexpr char utf8Mark[] = "\xEF\xBB\xBF";
// The stored form of a text (see above): cp1252 when it fits and reads back
// as cp1252, otherwise mark + UTF-8.
QByteArray encodeStoredText(const QString& text);
// A stored text back: mark + UTF-8, or cp1252.
QString decodeStoredText(const QByteArray& bytes);
// True when a fixed field of n bytes holds `text` whole: its stored form fits
// and the padded field reads back as the text followed by blanks (blanks at
// the end of `text` count as padding).
bool fixedTextFits(const QString& text, int n);
// A fixed text without the blanks at its end, which are its field's padding.
QString withoutFieldPadding(const QString& text);

// The dimension header of a dynamic array: per dimension an element count and
// a lower bound.
struct ArrayDim {
    int32_t count = 0;
    int32_t lowerBound = 0;
};

class RecordWriter {
public:
    void byte(uint8_t v) { *room(1) = char(v); }
    void int16(int16_t v) { qToLittleEndian(v, room(2)); }
    void flag(bool v) { int16(v ? -1 : 0); }
    void int32(int32_t v) { qToLittleEndian(v, room(4)); }
    void single(float v) { qToLittleEndian(std::bit_cast<uint32_t>(v), room(4)); }
    void dbl(double v) { qToLittleEndian(std::bit_cast<uint64_t>(v), room(8)); }
    // Counted text: 16-bit length, then the stored text. Refuses texts longer
    // than 32767 bytes.
    void text(const QString& v);
    // Fixed text of exactly n bytes, padded with blanks. Blanks at the end of
    // `v` count as padding; a text the field cannot hold whole (fixedTextFits)
    // is refused with Failure 59 (bad record length), never cut.
    void fixedText(const QString& v, int n);
    void raw(const QByteArray& bytes) { append(bytes.constData(), bytes.size()); }
    // Header of a dynamic array with the given dimensions.
    void arrayHeader(const std::vector<ArrayDim>& dims);
    void arrayHeader1(int32_t count, int32_t lowerBound) { arrayHeader({{count, lowerBound}}); }

    // Room for about `bytes` in all, so that a large file is written without
    // growing its buffer on the way.
    void reserve(qsizetype bytes);

    // The bytes written so far.
    const QByteArray& data() const;
    qsizetype size() const { return used_; }

private:
    // n more bytes at the end, to be filled by the caller.
    char* room(qsizetype n)
    {
        if (buf_.size() - used_ < n)
            growFor(n);
        char* at = buf_.data() + used_;
        used_ += n;
        return at;
    }
    void growFor(qsizetype n);
    void append(const char* bytes, qsizetype n);

    // The buffer runs ahead of what is written (used_), so that a field is
    // added without resizing it; data() cuts it to what is written.
    mutable QByteArray buf_;
    qsizetype used_ = 0;
};

// Reads records from a byte buffer. Every read checks what is left; a read
// past the end or an inconsistent length throws Failure 62 (input past end of
// file) or 31037 (error loading from file) naming the source.
class RecordReader {
public:
    RecordReader(QByteArray data, QString source = {});

    uint8_t byte() { return uint8_t(*take(1)); }
    int16_t int16() { return qFromLittleEndian<int16_t>(take(2)); }
    bool flag() { return int16() != 0; }
    int32_t int32() { return qFromLittleEndian<int32_t>(take(4)); }
    float single() { return std::bit_cast<float>(qFromLittleEndian<uint32_t>(take(4))); }
    double dbl() { return std::bit_cast<double>(qFromLittleEndian<uint64_t>(take(8))); }
    QString text();
    // Fixed text of n bytes, kept with its blanks.
    QString fixedText(int n);
    QByteArray raw(qsizetype n);
    void skip(qsizetype n);

    // Reads a dynamic array's header. Refuses a dimension count other than
    // `dims`, negative counts, counts above maxCount and arrays whose elements
    // (at least minElementSize bytes each) cannot fit in what is left.
    std::vector<ArrayDim> arrayHeader(int dims, int32_t maxCount, int minElementSize);
    ArrayDim arrayHeader1(int32_t maxCount, int minElementSize)
    {
        return arrayHeader(1, maxCount, minElementSize).front();
    }

    qsizetype position() const { return pos_; }
    qsizetype remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ >= data_.size(); }
    const QString& source() const { return source_; }

    // Throws the codec's "bad file" failure with a description.
    [[noreturn]] void fail(const QString& what) const;

private:
    const char* take(qsizetype n)
    {
        if (n < 0 || n > remaining())
            pastEnd(n);
        const char* p = data_.constData() + pos_;
        pos_ += n;
        return p;
    }
    [[noreturn]] void pastEnd(qsizetype n) const;

    QByteArray data_;
    qsizetype pos_ = 0;
    QString source_;
};

}  // namespace crv
