#include "core/failure.h"
#include "core/record_codec.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>

using namespace crv;

TEST(RecordCodec, RoundTripsEveryTypeBitExactly)
{
    RecordWriter w;
    w.byte(0xFE);
    w.int16(-32768);
    w.flag(true);
    w.flag(false);
    w.int32(-123456789);
    w.single(std::numeric_limits<float>::denorm_min());
    w.single(-0.0f);
    w.single(12.3f);
    w.dbl(45678.123456789);
    w.dbl(std::nextafter(1.0, 2.0));
    w.text(QString::fromUtf8("Hafen Düsseldorf €"));
    w.text(QString());
    w.fixedText(QStringLiteral("ab"), 6);
    w.fixedText(QStringLiteral("abcdefgh"), 6);
    w.arrayHeader1(3, 0);
    for (int16_t v : {7, -7, 0})
        w.int16(v);

    // Little-endian, no padding.
    const QByteArray& b = w.data();
    EXPECT_EQ(uint8_t(b[1]), 0x00);
    EXPECT_EQ(uint8_t(b[2]), 0x80);
    EXPECT_EQ(uint8_t(b[3]), 0xFF);  // True = -1
    EXPECT_EQ(uint8_t(b[4]), 0xFF);

    RecordReader r(b, QStringLiteral("mem"));
    EXPECT_EQ(r.byte(), 0xFE);
    EXPECT_EQ(r.int16(), -32768);
    EXPECT_TRUE(r.flag());
    EXPECT_FALSE(r.flag());
    EXPECT_EQ(r.int32(), -123456789);
    float d = r.single();
    const float dm = std::numeric_limits<float>::denorm_min();
    EXPECT_EQ(std::memcmp(&d, &dm, 4), 0);
    float nz = r.single();
    EXPECT_TRUE(std::signbit(nz));
    EXPECT_EQ(r.single(), 12.3f);
    EXPECT_EQ(r.dbl(), 45678.123456789);
    EXPECT_EQ(r.dbl(), std::nextafter(1.0, 2.0));
    EXPECT_EQ(r.text(), QString::fromUtf8("Hafen Düsseldorf €"));
    EXPECT_EQ(r.text(), QString());
    EXPECT_EQ(r.fixedText(6), QStringLiteral("ab    "));
    EXPECT_EQ(r.fixedText(6), QStringLiteral("abcdef"));
    ArrayDim a = r.arrayHeader1(100, 2);
    EXPECT_EQ(a.count, 3);
    EXPECT_EQ(a.lowerBound, 0);
    EXPECT_EQ(r.int16(), 7);
    EXPECT_EQ(r.int16(), -7);
    EXPECT_EQ(r.int16(), 0);
    EXPECT_TRUE(r.atEnd());
}

TEST(RecordCodec, TextIsCp1252WithUnmappableAsQuestionMark)
{
    RecordWriter w;
    w.text(QString::fromUtf8("ä€✓"));
    EXPECT_EQ(w.data(), QByteArray("\x03\x00\xe4\x80?", 5));
}

TEST(RecordCodec, RefusesTruncatedAndInconsistentInput)
{
    struct Case { const char* name; QByteArray bytes; int failure; };
    const Case cases[] = {
        {"empty int16", QByteArray(), FailureNo::InputPastEndOfFile},
        {"half an int32", QByteArray("\x01\x02", 2), FailureNo::InputPastEndOfFile},
        {"text longer than the file", QByteArray("\x10\x00" "abc", 5), FailureNo::LoadFromFileError},
        {"negative text length", QByteArray("\xFF\xFF", 2), FailureNo::LoadFromFileError},
    };
    for (const Case& c : cases) {
        RecordReader r(c.bytes, QStringLiteral("f.bin"));
        try {
            if (std::string(c.name).find("text") != std::string::npos)
                r.text();
            else if (std::string(c.name).find("int32") != std::string::npos)
                r.int32();
            else
                r.int16();
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), c.failure) << c.name;
            EXPECT_EQ(f.object(), QStringLiteral("f.bin"));
        }
    }
}

TEST(RecordCodec, RefusesArrayHeadersThatLie)
{
    auto header = [](int16_t dims, int32_t count, int32_t lb, int payload) {
        RecordWriter w;
        w.int16(dims);
        for (int i = 0; i < dims; ++i) { w.int32(count); w.int32(lb); }
        w.raw(QByteArray(payload, '\0'));
        return w.data();
    };
    struct Case { QByteArray bytes; bool ok; };
    const Case cases[] = {
        {header(1, 10, 0, 20), true},
        {header(1, 10, 0, 19), false},   // elements cannot fit
        {header(1, -1, 0, 100), false},  // negative count
        {header(1, 5000, 0, 100000), false},  // above the maximum
        {header(2, 1, 0, 100), false},   // wrong dimension count
    };
    for (const Case& c : cases) {
        RecordReader r(c.bytes);
        if (c.ok)
            EXPECT_EQ(r.arrayHeader1(1000, 2).count, 10);
        else
            EXPECT_THROW(r.arrayHeader1(1000, 2), Failure);
    }
}
