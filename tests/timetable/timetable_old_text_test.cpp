// The old text timetable: hand-written files with their fixed columns.
#include "core/failure.h"
#include "timetable/timetable_file.h"
#include "timetable/timetable_old_text.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using namespace crv;

namespace {

// A leg line with texts placed at 1-based columns.
struct Line {
    // Blanks fill all 182 columns, so a column that no text is placed on reads as blank.
    QByteArray s = QByteArray(182, ' ');
    // Overwrites as many characters as the text has, so the line keeps its length as long as the
    // text ends by column 182. Returning the line lets calls be chained, and a later call can
    // replace what an earlier one wrote.
    Line& at(int column, const QByteArray& text)
    {
        s.replace(column - 1, text.size(), text);
        return *this;
    }
};

// A complete line with the same dates and figures for each port, so tests tell lines apart by
// number, name and shift and then spoil single columns. The arrival in line n belongs to the leg
// that starts at port n - 1, the departure to leg n.
Line portLine(int number, const QByteArray& name, const QByteArray& shift)
{
    Line l;
    l.at(1, QByteArray::number(number).rightJustified(5, ' ')).at(6, name).at(36, shift);
    // arrival 12.05.2007 10:30, departure 13.05.2007 08:15
    l.at(41, "12.05.2007 10:30").at(58, "LT").at(64, "13.05.2007 08:15").at(81, "LT");
    // Numbers are padded on the left to end at their column's right edge: the distance fills
    // columns 87 to 93.
    l.at(87, "    250").at(95, "  12.50").at(102, " 13.00").at(109, "   20.5").at(117, "B");
    // Waiting times at 119 and 129, then the distance to the date line at 140. The option starts
    // at 180 and runs to the line's end, so a lone "R" reads back with two blanks behind it.
    l.at(119, "      1.25").at(129, "       2.5").at(140, "   -42.5").at(179, "S").at(180, "R");
    return l;
}

// Puts the title line, settings and count before the quoted leg lines. The count is passed
// separately from the lines so that a test can make the two disagree.
QByteArray fileOf(const QByteArray& settings, const QByteArray& count, const std::vector<Line>& lines)
{
    QByteArray f = "\"A very long title that is longer than thirty\",\"Beschreibung, mit Komma\"\r\n";
    f += "\"" + settings + "\"\r\n" + count + "\r\n";
    for (const Line& l : lines)
        f += "\"" + l.s + "\"\r\n";
    return f;
}

DocumentHeader baseHeader()
{
    DocumentHeader h;
    h.colWidths.fill(7);
    h.fuelUnit = QStringLiteral("t");
    h.density = 0.9f;
    return h;
}

}  // namespace

TEST(OldTimetableText, ReadsItemsAndColumns)
{
    std::vector<Line> lines{portLine(1, "Hamburg", "1"), portLine(2, "Rotterdam", "5,5"), portLine(3, "Lisboa", "0")};
    lines[2].at(58, "ut").at(81, "UT");
    const QByteArray bytes = fileOf("Tripdatei: C:\\trips\\a.dat;500;600;", "3", lines);
    ASSERT_EQ(timetableFormatOf(bytes), TimetableFormat::OldText);
    const OldTimetableText t = parseOldTimetableText(bytes, baseHeader());
    EXPECT_EQ(t.header.title, QStringLiteral("A very long title that is long"));
    EXPECT_EQ(t.header.title.size(), 30);
    EXPECT_EQ(t.header.description, QStringLiteral("Beschreibung, mit Komma"));
    // Only the text up to the first colon is dropped; the blank after it and the drive's own colon
    // stay.
    EXPECT_EQ(t.header.linkedPath, QStringLiteral(" C:\\trips\\a.dat"));
    EXPECT_EQ(t.header.colWidths[0], 500);
    EXPECT_EQ(t.header.colWidths[1], 600);
    EXPECT_EQ(t.header.colWidths[2], 7);
    EXPECT_EQ(t.header.density, 0.9f);
    ASSERT_EQ(t.header.count, 3);
    const ScheduleLeg& first = t.legs[1];
    EXPECT_EQ(first.portName, QStringLiteral("Hamburg"));
    EXPECT_EQ(first.depDay, 13);
    EXPECT_EQ(first.depHour, 8);
    EXPECT_EQ(first.arrDay, 12);   // from line 2: the arrival at port 2
    EXPECT_EQ(first.arrMinute, 30);
    EXPECT_EQ(first.meanSpeed, 12.5f);
    EXPECT_EQ(first.sailHours, 20.5f);
    EXPECT_EQ(first.arrWait, 1.25f);
    EXPECT_EQ(first.depWait, 2.5f);
    EXPECT_EQ(first.dateLineDist, -42);   // halves to even
    EXPECT_EQ(first.calculated, -1);
    EXPECT_EQ(first.arrivalMode, -1);
    EXPECT_EQ(first.option, QStringLiteral("R  "));
    EXPECT_EQ(first.legDist, 0.f);
    EXPECT_EQ(t.legs[2].timeShift, 5.5f);   // the decimal comma of a German file
    EXPECT_EQ(t.legs[2].legDist, 250.f);
    EXPECT_EQ(t.legs[2].depUT, -1);         // "ut" of line 3 is leg 2's departure flag
    EXPECT_EQ(t.legs[3].arrUT, 0);          // the last line has no departure part
    EXPECT_EQ(t.legs[3].depDay, 0);
}

// With a semicolon the text before it gives the path, less any prefix up to the first colon.
// Without one, "TRIPDATEI:" yields a path but "Trip:" does not. A width of 7 means that the item
// held none.
TEST(OldTimetableText, SettingsItemForms)
{
    struct Case {
        QByteArray item;
        QString linked;
        int16_t width0;
    } const cases[] = {
        {"Trip:C:\\x.dat;500", QStringLiteral("C:\\x.dat"), 500},
        {"TRIPDATEI:/a/b.dat", QStringLiteral("/a/b.dat"), 7},
        {"Trip:/a/b.dat", QString(), 7},
        {"anything", QString(), 7},
        {"no colon;12.5", QStringLiteral("no colon"), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.constData());
        const OldTimetableText t = parseOldTimetableText(fileOf(c.item, "1", {portLine(1, "A", "0")}), baseHeader());
        EXPECT_EQ(t.header.linkedPath, c.linked);
        EXPECT_EQ(t.header.colWidths[0], c.width0);
    }
}

// The line carries both dates, yet with a single port there is no leg to hold them, so the day
// stays 0 while name and option are still read.
TEST(OldTimetableText, OnePortReadsNoArrivalOrDeparture)
{
    const OldTimetableText t = parseOldTimetableText(fileOf("x", "1", {portLine(1, "Kiel", "1")}), baseHeader());
    ASSERT_EQ(t.header.count, 1);
    EXPECT_EQ(t.legs[1].portName, QStringLiteral("Kiel"));
    EXPECT_EQ(t.legs[1].depDay, 0);
    EXPECT_EQ(t.legs[1].option, QStringLiteral("R  "));
}

TEST(OldTimetableText, DamagedFilesAreRefusedWhole)
{
    Line blankDay = portLine(2, "B", "0");
    // Blanks out the day of port 2's arrival date and leaves the rest of the line intact.
    blankDay.at(41, "  ");
    Line letters = portLine(1, "A", "0");
    // Spoils the day of the departure date.
    letters.at(64, "xx");
    Line shortLine;
    shortLine.s = "    1Kiel";
    QByteArray tooManyFields = "p";
    // The leading "p" and 32 widths make 33 fields.
    for (int i = 0; i < 32; ++i)
        tooManyFields += ";1";
    // Each case spoils one thing. 30000 still fits a signed 16-bit number and fails for want of
    // lines, while 40000 exceeds its limit of 32767.
    const struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"blank whole-number column", fileOf("x", "2", {portLine(1, "A", "0"), blankDay})},
        {"letters in a whole-number column", fileOf("x", "2", {letters, portLine(2, "B", "0")})},
        {"count -1", fileOf("x", "-1", {})},
        {"count 0", fileOf("x", "0", {})},
        {"count beyond the lines", fileOf("x", "30000", {portLine(1, "A", "0")})},
        {"count not a number", fileOf("x", "drei", {portLine(1, "A", "0")})},
        {"count beyond 16 bits", fileOf("x", "40000", {portLine(1, "A", "0")})},
        {"short line", fileOf("x", "2", {portLine(1, "A", "0"), shortLine})},
        {"33 settings fields", fileOf(tooManyFields, "1", {portLine(1, "A", "0")})},
        {"missing items", QByteArray("\"only a title\"\r\n")},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            parseOldTimetableText(c.bytes, baseHeader());
            // Reached only when parsing did not throw. It records the failure without ending the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), FailureNo::TypeMismatch);
        }
    }
}

TEST(OldTimetableText, AnUnreadableCrossingTimeIsLeftAtZero)
{
    Line l = portLine(1, "A", "0");
    // Column 149 holds the time of the crossing. Unlike letters in a whole-number column,
    // unreadable text here does not refuse the file, and the distance beside it is still read.
    l.at(149, "not a date at all");
    const OldTimetableText t = parseOldTimetableText(fileOf("x", "2", {l, portLine(2, "B", "0")}), baseHeader());
    EXPECT_EQ(t.legs[1].dateLineTime, 0.0);
    EXPECT_EQ(t.legs[1].dateLineDist, -42);
}

// An option column of the cp1252 characters "ï»¿" (the bytes of the UTF-8
// mark): saved as version 41 it reads back whole. Its three bytes were read
// back as the mark alone, and the option was lost.
TEST(OldTimetableText, OptionSavedAsVersion41ReadsBackWhole)
{
    const OldTimetableText old =
        parseOldTimetableText(crvtest::readerFaultFile(QStringLiteral("timetable_old_option_mark.fpl")), baseHeader());
    ASSERT_EQ(old.header.count, 1);
    EXPECT_EQ(old.legs[1].option, QString::fromUtf8("ï»¿"));

    TimetableFileContent c;
    c.header = old.header;
    c.legs = old.legs;
    const QByteArray saved = formatTimetableFile(c);
    const TimetableFileContent back = parseTimetableBinary(saved, false);
    EXPECT_EQ(back.legs[1].option, old.legs[1].option);
    EXPECT_EQ(back.legs[1], c.legs[1]);
    // Saving what was read back must give the same bytes, which also covers content that the leg
    // comparison above does not look at.
    EXPECT_EQ(formatTimetableFile(back), saved);
}
