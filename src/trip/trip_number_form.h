// Numbers in the trip text file. Floats are written in the "blank form": a
// leading blank for values that are not negative, a point as decimal
// separator whatever the locale, the shortest digits that read back to the
// very same 4-byte float (7 significant digits or fewer for ordinary values),
// plain decimals for magnitudes from 1E-4 to below 1E+7 and the exponent form
// with "E" outside them. Integers of the plain form are bare digits.
//
// A field is read as the numeric value of its leading number part: blanks
// are skipped, then an optional sign, digits with at most one point and an
// optional exponent are taken; a field without digits reads as 0.
#pragma once

#include "core/record_codec.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <cstring>

namespace crv {

// Appends the blank form of v (" 12.5", "-0.25", " 1E+20").
void appendBlankNumber(QString& out, float v);
void appendBlankNumber(QString& out, int v);
QString blankNumber(float v);
// Appends the plain form of an integer ("7", "-3").
void appendPlainNumber(QString& out, int v);
// A growing byte buffer for building whole files fast.
class ByteSink {
public:
    explicit ByteSink(qsizetype reserve) { buf_.resize(reserve); }
    void put(const char* p, qsizetype n)
    {
        if (pos_ + n > buf_.size())
            buf_.resize(qMax(buf_.size() * 2, pos_ + n));
        std::memcpy(buf_.data() + pos_, p, size_t(n));
        pos_ += n;
    }
    void put(char c) { *room(1) = c; ++pos_; }
    void put(const QByteArray& b) { put(b.constData(), b.size()); }
    // Room for n more bytes at the end; commit(n) after writing them.
    char* room(qsizetype n)
    {
        if (pos_ + n > buf_.size())
            buf_.resize(qMax(buf_.size() * 2, pos_ + n));
        return buf_.data() + pos_;
    }
    void commit(qsizetype n) { pos_ += n; }
    // The bytes written so far; again the n bytes written from `at` on.
    qsizetype size() const { return pos_; }
    void repeat(qsizetype at, qsizetype n)
    {
        char* to = room(n);
        std::memcpy(to, buf_.constData() + at, size_t(n));
        pos_ += n;
    }
    // Texts go in as cp1252, or as UTF-8 in a file that needs it. A text
    // cp1252 lacks, put in as cp1252, marks the sink (its bytes then lose
    // characters, and the file is to be written as UTF-8 instead).
    void setUtf8(bool on) { utf8_ = on; }
    bool utf8() const { return utf8_; }
    void putText(const QString& text)
    {
        if (utf8_) {
            put(text.toUtf8());
            return;
        }
        noteText(text);
        put(toCp1252(text));
    }
    // Marks the sink as above for a text that decides the encoding without
    // going in whole.
    void noteText(const QString& text) { lacksCharacters_ = lacksCharacters_ || (!utf8_ && !fitsCp1252(text)); }
    bool lacksCharacters() const { return lacksCharacters_; }
    QByteArray take()
    {
        buf_.truncate(pos_);
        return std::move(buf_);
    }

private:
    QByteArray buf_;
    qsizetype pos_ = 0;
    bool utf8_ = false;
    bool lacksCharacters_ = false;
};

// The same forms straight into file bytes.
void appendBlankNumber(ByteSink& out, float v);
void appendBlankNumber(ByteSink& out, int v);
void appendPlainNumber(ByteSink& out, int v);

// The leading number part of `field` as a double; `found` tells whether any
// digits were there. Values beyond the double range read as 0.
double leadingNumber(QStringView field, bool* found = nullptr);
// The same read straight into a float (correctly rounded, so a written float
// comes back bit for bit). Values beyond the float range read as 0.
float leadingFloat(QStringView field);
// The leading number rounded half to even into the int16 range; a value that
// does not fit reads as 0.
int16_t leadingInt16(QStringView field);
// The same into the int32 range.
int32_t leadingInt32(QStringView field);

}  // namespace crv
