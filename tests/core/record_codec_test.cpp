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

TEST(RecordCodec, Cp1252KeepsEveryCharacterItHoldsAfterOneItLacks)
{
    struct Case { const char* text; QByteArray bytes; };
    const Case cases[] = {
        {"Łó", QByteArray("?\xF3", 2)},
        {"Łeba Süd – Kai €", QByteArray("?eba S\xFC" "d \x96 Kai \x80")},
        {"ä€✓ü", QByteArray("\xE4\x80?\xFC", 4)},
        {"a😀b", QByteArray("a?b")},   // a character outside the basic plane is one '?'
        {"Œœ‰™", QByteArray("\x8C\x9C\x89\x99")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toCp1252(QString::fromUtf8(c.text)), c.bytes);
    }
    // Every byte comes back as it was, the five undefined ones too.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
    EXPECT_TRUE(fitsCp1252(fromCp1252(all)));
}

TEST(RecordCodec, TextCp1252LacksIsStoredAsMarkedUtf8InTheSameLength)
{
    const QString foreign = QString::fromUtf8("Łeba Süd – Kai €");
    const QString cyrillic = QString::fromUtf8("/home/kapitän/Рейсы/Балтика.dat");
    const QString lookalike = QString::fromUtf8("ï»¿ starts like the mark");
    RecordWriter w;
    w.text(foreign);
    w.text(QString::fromUtf8("Hafen Düsseldorf – € ‰"));
    w.text(lookalike);
    w.fixedText(cyrillic, 40);
    w.fixedText(cyrillic, 200);

    const QByteArray utf8 = foreign.toUtf8();
    const QByteArray& b = w.data();
    const char length[2] = {char(3 + utf8.size()), 0};
    EXPECT_EQ(b.left(2 + 3 + utf8.size()), QByteArray(length, 2) + QByteArray("\xEF\xBB\xBF") + utf8);
    // A text cp1252 holds is written as it always was.
    const QByteArray plain("\x16\x00Hafen D\xFCsseldorf \x96 \x80 \x89", 24);
    EXPECT_EQ(b.mid(2 + 3 + utf8.size(), plain.size()), plain);

    RecordReader r(b);
    EXPECT_EQ(r.text(), foreign);
    EXPECT_EQ(r.text(), QString::fromUtf8("Hafen Düsseldorf – € ‰"));
    EXPECT_EQ(r.text(), lookalike);
    // A fixed text too narrow for all of it is cut between two characters.
    const QString cut = r.fixedText(40);
    EXPECT_TRUE(cyrillic.startsWith(cut.trimmed())) << cut.toStdString();
    EXPECT_GE(cut.trimmed().size(), 20);
    EXPECT_EQ(r.fixedText(200).trimmed(), cyrillic);
    EXPECT_TRUE(r.atEnd());
}

TEST(RecordCodec, RecordsWrittenBeforeMarkedTextsReadUnchanged)
{
    // cp1252 texts as older files hold them, bytes 80..9F included.
    RecordReader r(QByteArray("\x07\x00K\x9Aln \x80\x85" "ab\x8A", 12));
    EXPECT_EQ(r.text(), QString::fromUtf8("Kšln €…"));
    EXPECT_EQ(r.fixedText(3), QString::fromUtf8("abŠ"));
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
