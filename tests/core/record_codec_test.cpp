/*
 * Checks the binary record format by writing values with RecordWriter and reading the bytes back
 * with RecordReader. The bytes carry no type marks, so reads must come in the order of the writes
 * and with the same field widths. Texts are stored in cp1252 where that can hold them and
 * otherwise as UTF-8 behind a three-byte mark, and much of the code guards the border between the
 * two. The last tests feed in damaged bytes and expect a Failure.
 */
#include "core/failure.h"
#include "core/record_codec.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>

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
    // Nine characters go into a field of six because the three blanks at the end do not count
    // against the width.
    w.fixedText(QStringLiteral("abcdef   "), 6);   // blanks at the end are padding
    w.arrayHeader1(3, 0);
    for (int16_t v : {7, -7, 0})
        w.int16(v);

    // Little-endian, no padding.
    const QByteArray& b = w.data();
    // Byte 0 is the FE written first. -32768 is 8000 in hex and lies low byte first as 00 80 in
    // bytes 1 and 2; the flag follows directly in bytes 3 and 4.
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
    // Compares the bits, so that a tiny value flushed to zero on the way would show.
    EXPECT_EQ(std::memcmp(&d, &dm, 4), 0);
    float nz = r.single();
    // -0.0f equals 0.0f in a comparison; only the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(nz));
    EXPECT_EQ(r.single(), 12.3f);
    EXPECT_EQ(r.dbl(), 45678.123456789);
    EXPECT_EQ(r.dbl(), std::nextafter(1.0, 2.0));
    EXPECT_EQ(r.text(), QString::fromUtf8("Hafen Düsseldorf €"));
    EXPECT_EQ(r.text(), QString());
    // A fixed text comes back at its full width, blanks included.
    EXPECT_EQ(r.fixedText(6), QStringLiteral("ab    "));
    EXPECT_EQ(r.fixedText(6), QStringLiteral("abcdef"));
    // The arguments are the largest count accepted and the bytes each element takes, here 2 for an
    // int16.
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
    // A character cp1252 lacks becomes one '?' and the conversion goes on: in the third row the ü
    // behind the tick still comes out as FC.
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
    w.fixedText(cyrillic, 200);

    const QByteArray utf8 = foreign.toUtf8();
    const QByteArray& b = w.data();
    // The length in front counts stored bytes, mark included, not characters: the 16 characters
    // take 22 bytes in UTF-8, so 25 is written. It fits the low byte, and the high byte is 0.
    const char length[2] = {char(3 + utf8.size()), 0};
    EXPECT_EQ(b.left(2 + 3 + utf8.size()), QByteArray(length, 2) + QByteArray("\xEF\xBB\xBF") + utf8);
    // A text cp1252 holds is written as it always was.
    const QByteArray plain("\x16\x00Hafen D\xFCsseldorf \x96 \x80 \x89", 24);
    EXPECT_EQ(b.mid(2 + 3 + utf8.size(), plain.size()), plain);

    RecordReader r(b);
    EXPECT_EQ(r.text(), foreign);
    EXPECT_EQ(r.text(), QString::fromUtf8("Hafen Düsseldorf – € ‰"));
    // In cp1252 its first three characters are the very bytes of the mark, yet the reader must not
    // drop them.
    EXPECT_EQ(r.text(), lookalike);
    EXPECT_EQ(r.fixedText(200).trimmed(), cyrillic);
    EXPECT_TRUE(r.atEnd());
}

// A fixed text reads back as it was written, whatever it holds; one its
// field cannot hold whole is refused, never cut (cut, a marked text lost its
// end, and a cp1252 text of the mark's own characters read back as nothing).
TEST(RecordCodec, FixedTextsReadBackWholeOrAreRefused)
{
    struct Case {
        const char* text;
        int width;
        bool fits;
        QByteArray stored;   // the field's bytes when it fits
    } cases[] = {
        {"abc", 5, true, "abc  "},
        {"abcdef", 5, false, {}},
        {"ï»¿", 3, true, "\xEF\xBB\xBF"},                     // cp1252: no UTF-8 beyond ASCII follows
        {"ï»¿SM", 6, true, "\xEF\xBB\xBFSM "},
        {"ï»¿Ã©", 5, false, {}},                                 // its cp1252 bytes read as "é": marked form needed
        {"ï»¿Ã©", 13, true, "\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBF\xC3\x83\xC2\xA9"},
        {"ï»¿ÿÿ", 5, true, "\xEF\xBB\xBF\xFF\xFF"},                 // FF is no UTF-8
        {"Жж", 7, true, "\xEF\xBB\xBF\xD0\x96\xD0\xB6"},
        {"Жж", 6, false, {}},                                     // one byte short: not cut to "Ж"
        {"Ж", 3, false, {}},                                      // too narrow for the mark: no '?'
        {"\xEF\xBB\xBF", 6, true, {}},                               // U+FEFF itself
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        // A caller can ask beforehand, so this answer has to agree with what the writer does
        // below. In the 13-byte row the marked form takes 3 bytes for the mark and 2 for each of
        // the five characters.
        EXPECT_EQ(fixedTextFits(text, c.width), c.fits);
        RecordWriter w;
        if (!c.fits) {
            try {
                w.fixedText(text, c.width);
                ADD_FAILURE() << "written";
            } catch (const Failure& f) {
                EXPECT_EQ(f.number(), FailureNo::BadRecordLength);
                EXPECT_TRUE(f.text().contains(text)) << f.text().toStdString();
            }
            // The refusal comes before any byte is written, so the record holds no half-written
            // field.
            EXPECT_TRUE(w.data().isEmpty());
            continue;
        }
        w.fixedText(text, c.width);
        // Rows without stored bytes are checked only by reading back.
        if (!c.stored.isEmpty()) {
            EXPECT_EQ(w.data(), c.stored);
        }
        EXPECT_EQ(withoutFieldPadding(RecordReader(w.data()).fixedText(c.width)), text);
    }

    // Any field's bytes, read and written back into the same width, read the
    // same again (but for the padding), and a second write the same bytes.
    std::mt19937 rng(1252);
    // Whole UTF-8 characters mixed with lone bytes that are not valid UTF-8, so that fields fall
    // on both sides of the choice between cp1252 and marked text.
    const char pieces[][4] = {"\xEF\xBB\xBF", "\xC3\xA9", "\xD0\x96", "\xFF", "\x80", "\xC3", "a", " ", "\xE2\x82\xAC"};
    for (int round = 0; round < 20000; ++round) {
        const int width = 1 + int(rng() % 24);
        QByteArray field;
        if (rng() % 2)
            field = "\xEF\xBB\xBF";
        while (field.size() < width)
            field += pieces[rng() % std::size(pieces)];
        // The cut may fall inside a character or, in a field narrower than 3, inside the mark
        // itself.
        field.truncate(width);
        const QString read = RecordReader(field).fixedText(width);
        RecordWriter w;
        // Whatever was read from a field must fit back into the same width, or a record could be
        // loaded but not saved.
        ASSERT_NO_THROW(w.fixedText(read, width)) << field.toHex().toStdString();
        ASSERT_EQ(w.data().size(), width);
        const QString again = RecordReader(w.data()).fixedText(width);
        ASSERT_EQ(withoutFieldPadding(again), withoutFieldPadding(read)) << field.toHex().toStdString();
        RecordWriter w2;
        w2.fixedText(again, width);
        // The first write may store the text in another form than the random field did; from then
        // on the bytes must stay the same.
        ASSERT_EQ(w2.data(), w.data()) << field.toHex().toStdString();
    }
}

TEST(RecordCodec, RecordsWrittenBeforeMarkedTextsReadUnchanged)
{
    // cp1252 texts as older files hold them, bytes 80..9F included.
    RecordReader r(QByteArray("\x07\x00K\x9Aln \x80\x85" "ab\x8A", 12));
    // The length 7 covers "K" to the byte 85. With no mark in front, 9A, 80 and 85 are read as the
    // cp1252 characters š, € and ….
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
            // The row's name picks the read call: "text" is looked for first, then "int32", and
            // any other name reads an int16. A new row has to be named accordingly.
            if (std::string(c.name).find("text") != std::string::npos)
                r.text();
            else if (std::string(c.name).find("int32") != std::string::npos)
                r.int32();
            else
                r.int16();
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const Failure& f) {
            // A number cut short and a text whose length cannot be true give different failures.
            // The length FF FF is read as signed, so it is -1 and not 65535.
            EXPECT_EQ(f.number(), c.failure) << c.name;
            EXPECT_EQ(f.object(), QStringLiteral("f.bin"));
        }
    }
}

TEST(RecordCodec, RefusesArrayHeadersThatLie)
{
    // Builds a header of the dimension count, then a count and a lower bound for each dimension,
    // followed by zero bytes in place of the elements.
    auto header = [](int16_t dims, int32_t count, int32_t lb, int payload) {
        RecordWriter w;
        w.int16(dims);
        for (int i = 0; i < dims; ++i) { w.int32(count); w.int32(lb); }
        w.raw(QByteArray(payload, '\0'));
        return w.data();
    };
    struct Case { QByteArray bytes; bool ok; };
    // With 2 bytes per element, 10 elements need 20 bytes, so 19 are refused. The row of 5000 has
    // ample bytes behind it, which leaves the maximum of 1000 as the reason for refusing it.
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
