// Printer profiles file: layout, round trip, refusal of damaged files and of
// lists the writer would have to cut.
#include "core/failure.h"
#include "core/file_io.h"
#include "core/record_codec.h"
#include "settings/printer_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// Only name, font and identifier vary, so the encoded sizes of two profiles differ by nothing but
// the length of their font names.
PrinterProfile profile(const QString& name, const QString& font, int16_t id)
{
    PrinterProfile p;
    p.name = name;
    p.style.backColor = 0x00FFFFFFu;
    p.style.landColor = 0x00C8E4ECu;
    p.style.routeColor1 = 0x000000FFu;
    p.style.fontName = font;
    p.style.fontBold = -1;
    p.style.fontSize = 9;
    p.style.lineWidth = 1.5f;
    p.style.circleSize = 3;
    p.style.profileId = id;
    p.style.stretchFactor = 1;
    p.style.labelSpacing = 0.5f;
    return p;
}

// Built on the first call and shared by the tests, so a test that needs a changed list must copy
// it. The entries hold the edges: a letter outside ASCII, a name filling its 30 characters with
// the highest identifier 32000, and leading blanks with an empty font name.
const std::vector<PrinterProfile>& sample()
{
    static const std::vector<PrinterProfile> s = {
        profile(QStringLiteral("Büro-Drucker A4"), QStringLiteral("Arial"), 0),
        profile(QString(30, QLatin1Char('L')), QStringLiteral("Liberation Sans"), 32000),
        profile(QStringLiteral("  Plotter"), QString(), 7),
    };
    return s;
}

}  // namespace

TEST(PrinterFile, LayoutAndRoundTrip)
{
    // The sizes below add up to 2 + 101 + 111 + 96 = 310 bytes.
    const QByteArray bytes = serializePrinterFile(sample());
    // count, then name (30) and style (66 + font name) per profile
    EXPECT_EQ(bytes.size(), 2 + (30 + 66 + 5) + (30 + 66 + 15) + (30 + 66));
    RecordReader r(bytes);
    EXPECT_EQ(r.int16(), 3);
    // The name has 15 characters and takes 15 bytes, since cp1252 stores the ü in one byte. Blanks
    // fill the rest of the field.
    EXPECT_EQ(r.raw(30), toCp1252(QStringLiteral("Büro-Drucker A4")) + QByteArray(15, ' '));
    EXPECT_EQ(readMapStyle(r), sample()[0].style);
    // Finding the second name here shows that readMapStyle consumed exactly one style, font name
    // included.
    EXPECT_EQ(r.raw(30), QByteArray(30, 'L'));

    EXPECT_EQ(parsePrinterFile(bytes), sample());
    // Bytes after the last profile are never read.
    EXPECT_EQ(parsePrinterFile(bytes + QByteArray(40, '\x7f')), sample());
    // A file of no profiles is read as such.
    EXPECT_TRUE(parsePrinterFile(QByteArray(2, '\0')).empty());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("printers.fil");
    writePrinterFile(path, sample());
    EXPECT_EQ(readWholeFile(path), bytes);
    EXPECT_EQ(readPrinterFile(path), sample());
}

TEST(PrinterFile, DamagedFilesAreRefused)
{
    // The loop below starts at 0 bytes, so it also covers files too short to hold the count.
    const QByteArray good = serializePrinterFile(sample());
    // Cut anywhere before the end of the last profile.
    for (qsizetype n = 0; n < good.size(); ++n)
        EXPECT_THROW(parsePrinterFile(good.left(n)), Failure) << n;

    // Numbers are stored low byte first: ff ff is the count -1 and ff 7f is 32767, far more
    // profiles than the bytes can hold.
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"negative count", QByteArray("\xff\xff", 2) + good.mid(2)},
        {"count beyond the bytes", QByteArray("\xff\x7f", 2) + good.mid(2)},
        {"font name running past the end", [] {
             QByteArray b = serializePrinterFile({sample()[0]});
             // Makes the length 112, while the whole file has 103 bytes.
             b[2 + 30 + 40] = char(0x70);  // the font name's length
             return b;
         }()},
    };
    for (const auto& c : cases) {
        try {
            // The name passed here is for the report alone: it has to come back as the failure's
            // object.
            parsePrinterFile(c.data, QStringLiteral("printers.fil"));
            ADD_FAILURE() << c.what;
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), FailureNo::LoadFromFileError) << c.what;
            EXPECT_EQ(f.object(), QStringLiteral("printers.fil")) << c.what;
        }
    }

    QTemporaryDir dir;
    try {
        readPrinterFile(dir.filePath("printers.fil"));
        ADD_FAILURE() << "a missing file was read";
    } catch (const Failure& f) {
        // A missing file has its own number, so callers can tell it from a damaged one.
        EXPECT_EQ(f.number(), FailureNo::FileNotFound);
    }
}

TEST(PrinterFile, WriterRefusesWhatItWouldCutAndKeepsTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("printers.fil");
    writePrinterFile(path, sample());
    const QByteArray before = readWholeFile(path);

    // Changes a copy, as sample() hands out a shared list. Each case breaks a single rule: the
    // name of entry 1 grows from 30 to 31 characters, and identifier 0 already belongs to entry 0.
    auto with = [](auto change) {
        std::vector<PrinterProfile> list = sample();
        change(list);
        return list;
    };
    const struct {
        const char* what;
        std::vector<PrinterProfile> list;
    } cases[] = {
        {"name over 30 characters", with([](auto& l) { l[1].name += QLatin1Char('x'); })},
        {"identifier used twice", with([](auto& l) { l[2].style.profileId = 0; })},
        {"negative identifier", with([](auto& l) { l[2].style.profileId = -1; })},
        {"identifier above 32000", with([](auto& l) { l[2].style.profileId = 32001; })},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(writePrinterFile(path, c.list), Failure) << c.what;
        EXPECT_EQ(readWholeFile(path), before) << c.what;
    }
    // A refused write must not leave a temporary file beside the old one either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"printers.fil"});
}

TEST(PrinterFile, AnEmptyListIsWrittenAsTheCountZero)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("printers.fil");
    // An empty list is valid and differs from a missing or damaged file, both of which throw when
    // read.
    writePrinterFile(path, {});
    EXPECT_EQ(readWholeFile(path), QByteArray(2, '\0'));
    EXPECT_TRUE(readPrinterFile(path).empty());
}
