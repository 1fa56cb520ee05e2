// The spreadsheet export: the sheet laid out for each grid, the .xlsx file
// read back by openpyxl and by LibreOffice, the commands and the failures.
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_dates.h"
#include "file_limit.h"
#include "printing/grid_export.h"
#include "printing/sheet_values.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iterator>
#include <random>

using namespace crv;

namespace {

// Makes a locale the default for one block. old_ is initialized before the constructor body runs,
// so it holds the earlier default and the destructor puts that back, also when an ASSERT leaves
// the test early or when scopes are nested.
class LocaleScope {
public:
    explicit LocaleScope(QLocale::Language l) : old_(QLocale()) { QLocale::setDefault(QLocale(l)); }
    ~LocaleScope() { QLocale::setDefault(old_); }

private:
    QLocale old_;
};

// Writes a number with the default locale's decimal sign, so "12.35" becomes "12,35" under German.
// It reads the default at the moment of the call, so a grid that uses it must be built after the
// LocaleScope under which it will be exported.
QString decimal(const char* pointText)
{
    QString t = QString::fromLatin1(pointText);
    if (QLocale().decimalPoint() == QLatin1String(","))
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// A fuel table of `ports` ports as the fuel window shows it: 21 columns,
// three heading rows, two rows a port (one for the last), totals and marks.
GridSnapshot fuelGrid(int ports)
{
    GridSnapshot g;
    // Three ports give 2 * 3 + 4 = 10 rows, headings in rows 0 to 2 and the body in rows 3 to 9.
    // Body row r lands on sheet row r, because the sheet counts from 1 and has one heading row
    // less, while grid column c lands on sheet column c + 1. The expected cells in the tests rest
    // on this shift.
    g.resize(2 * ports + 4, 21);
    for (int c = 0; c < 21; ++c) {
        g.setText(0, c, QStringLiteral("H%1").arg(c));
        g.setText(1, c, QStringLiteral("Col%1").arg(c));
        g.setText(2, c, QStringLiteral("Col%1").arg(c));
        g.alignments[g.at(1, c)] = 4;  // centred headings
    }
    // Overwrites the "H10", "H14" and "H18" set by the loop, so it has to come after it. These
    // three texts head the column groups that the export merges into K1:N1, O1:R1 and S1:U1.
    g.setText(0, 10, QStringLiteral("Main engine"));
    g.setText(0, 14, QStringLiteral("Generators"));
    g.setText(0, 18, QStringLiteral("Boiler"));
    for (int r = 3; r < g.rows; ++r) {
        // Integer division gives both rows of a port the same number: rows 3 and 4 give 1, rows 5
        // and 6 give 2. Sheet column 1 merges such a pair.
        g.setText(r, 0, QString::number((r - 1) / 2));
        g.setText(r, 1, QStringLiteral("Port %1").arg(r));
        g.setText(r, 2, decimal("1.5"));
        g.setText(r, 5, QStringLiteral("12:30"));
        g.setText(r, 8, QStringLiteral("%1").arg(100 + r));
        g.setText(r, 9, decimal("12.35"));
        g.setText(r, 12, decimal("0.125"));
        g.setText(r, 18, QStringLiteral("3:15"));
        // Only grid column 1 is given a row colour, yet the tests look for it in sheet column 4,
        // so they also check that the colour is spread along the row. 0 stands for no fill of its
        // own.
        g.backColors[g.at(r, 1)] = r % 2 ? 0xC0FFFF : 0;  // yellow bands (0x00BBGGRR)
        g.foreColors[g.at(r, 1)] = r == 4 ? 0x0000FF : 0;  // red text on row 4
    }
    g.setText(4, 10, QStringLiteral("n/a"));  // not a number
    g.gridColor = 0x808080;
    return g;
}

// An instant as the timetable and fuel grids show it.
QString instantText(int day, int hour, int minute)
{
    // Takes its mask from the program's current date and time formats. Build the text under the
    // locale used for the export, since a text in another mask would not read back as an instant
    // and would stay text.
    return formatDate(dateTimeSerial(2026, 1, day, hour, minute), QStringLiteral("ddd, ") + shortDateFormat +
                                                                     QLatin1Char(' ') + timeFormat) +
           QStringLiteral(" LT");
}

GridSnapshot timetableGrid()
{
    GridSnapshot g;
    // Rows 0 and 1 are headings, which the export folds into sheet row 1. Body rows 2 to 4 keep
    // their numbers as sheet rows, so the text in grid row 2, column 7 is found in H2.
    g.resize(5, 15);
    for (int c = 0; c < 15; ++c) {
        g.setText(0, c, QStringLiteral("Top%1").arg(c));
        g.setText(1, c, QStringLiteral("Sub%1").arg(c));
    }
    for (int r = 2; r < 5; ++r) {
        g.setText(r, 0, QString::number(r - 1));
        g.setText(r, 1, QStringLiteral("Port\r\nQuay %1").arg(r));
        g.setText(r, 7, decimal("14.25"));
        g.setText(r, 8, decimal("14.2512"));
        // Leaves one gap in a number column, so the tests can tell an empty cell (K3) from a 0.
        g.setText(r, 10, r == 3 ? QString() : decimal("3.5"));
        g.setText(r, 13, QStringLiteral("369:08 "));
        g.setText(r, 4, instantText(r + 10, 1, 45));
        // Row 4 holds a text that is no date in a date column. It has to arrive in F4 unchanged,
        // while F2 and F3 become dates.
        g.setText(r, 5, r == 4 ? QStringLiteral("N/A") : instantText(r + 11, 8, 0));
        g.backColors[g.at(r, 1)] = 0xFFE0C0;
    }
    return g;
}

GridSnapshot dayListGrid()
{
    GridSnapshot g;
    // Rows 0 to 2 are headings and rows 3 to 5 the body. Grid row 2 becomes sheet row 2 and row 0
    // becomes sheet row 1, so the "Round trip" of row 1 has no sheet row of its own.
    g.resize(6, 6);
    for (int c = 0; c < 6; ++c) {
        g.setText(0, c, QStringLiteral("Summer voyage"));
        g.setText(1, c, QStringLiteral("Round trip"));
    }
    const char* heads[6] = {"Tag", "Tag", "Hafen", "Hafen", "an", "ab"};
    for (int c = 0; c < 6; ++c)
        g.setText(2, c, QString::fromLatin1(heads[c]));
    for (int r = 3; r < 6; ++r) {
        g.setText(r, 0, QStringLiteral("Mo"));
        g.setText(r, 1, QStringLiteral("0%1.07.").arg(r));
        // The line breaks stand after the port and the arrival but before the departure. The
        // export has to drop them at either end, since E4 and F4 are expected as real times of day
        // and C4 as the bare name.
        g.setText(r, 2, QStringLiteral("Hamburg\r\n"));
        g.setText(r, 4, QStringLiteral("01:45\r\n"));
        g.setText(r, 5, QStringLiteral("\r\n08:00"));
        g.backColors[g.at(r, 1)] = r == 4 ? 0xC0C0FF : 0;
    }
    return g;
}

// Runs the Python reader on a workbook and returns the JSON object it prints. A reader that fails
// is reported through its exit code and its error output, but the test goes on. Output that is not
// JSON gives an empty object, so the checks that follow fail as well instead of crashing.
QJsonObject readBack(const QString& xlsx)
{
    QProcess py;
    // The reader lies beside this test's source, wherever the test runs.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QDir(QStringLiteral(CRV_PRINTING_TEST_DIR)).filePath(QStringLiteral("read_xlsx.py")), xlsx});
    py.waitForFinished(60000);
    const QByteArray out = py.readAllStandardOutput();
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(out).object();
}

// A cell the reader did not list gives an empty object, whose entries then read as null, 0, false
// or an empty string. A check for null therefore passes for an absent cell as well as for an empty
// one. To prove that a cell is absent, ask the "cells" object with contains().
QJsonObject cellOf(const QJsonObject& book, const char* ref) { return book[QStringLiteral("cells")].toObject()[QLatin1String(ref)].toObject(); }

// Gives each test a temporary folder of its own, as the program folder and as the place for its
// workbooks. The document path set here supplies both the sheet title "Summer.fpl" and the
// proposed file name "Summer.xlsx". Both globals are reset in TearDown, while the folder still
// exists, so nothing points at it after its removal.
class GridExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        setProgramFolder(dir.path());
        timetableHeader.filePath = QStringLiteral("/data/Timetables/Summer.fpl");
    }
    void TearDown() override
    {
        setProgramFolder(QString());
        timetableHeader = DocumentHeader{};
    }
    // The export with the save dialog answered by `name` in the test folder.
    QString exportAs(ExcelExportMode mode, const GridSnapshot& g, const QString& name = QStringLiteral("out.xlsx"))
    {
        // The answer has to be queued before the export runs, because the scripted dialog takes it
        // from the queue during the call.
        crvtest::script().push(dir.filePath(name));
        return gridToExcel(mode, &g);
    }
    QTemporaryDir dir;
};

}  // namespace

TEST(CleanCellText, LineBreaksBecomeBlanksOrLineFeeds)
{
    // Only the pair \r\n is changed; a lone \r or \n stays. Inside the text the pair becomes a
    // blank and a line feed, at the end two blanks. The length stays the same in every case:
    // "ab\r\n" and "ab  " both have four characters.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"ab\r\ncd", "ab \ncd"},
        {"ab\r\n", "ab  "},
        {"ab\r\n  ", "ab    "},
        {"  ab\r\n", "  ab \n"},  // the end is counted without the leading blanks
        {"a\r\nb\r\n", "a \nb  "},
        {"plain", "plain"},
        {"lone\rcr\nlf", "lone\rcr\nlf"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleanCellText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// Dates, times of day and durations read back from the grid's texts in the
// masks of both languages; what does not read back to itself stays text.
TEST(SheetValues, GridTextsBecomeDatesTimesAndDurations)
{
    const double jan17 = dateTimeSerial(2026, 1, 17, 1, 45);
    // The C locale's dates name their months ("17 Jan 2026").
    for (const auto language : {QLocale::German, QLocale::English, QLocale::C}) {
        LocaleScope locale(language);
        // The masks have to be read after the locale switch. The same pair formats the text and
        // reads it back below, which is what makes the round trip meaningful in each language.
        const QString date = shortDateMask(), time = timeMask();
        SCOPED_TRACE((date + QLatin1Char(' ') + time).toStdString());
        const QString shown = formatDate(jan17, QStringLiteral("ddd, ") + date + QLatin1Char(' ') + time);
        const std::optional<TypedCell> lt = instantCell(shown + QStringLiteral(" LT "), date, time);
        ASSERT_TRUE(lt);
        EXPECT_DOUBLE_EQ(lt->value, jan17);
        // The zone is not part of the number. It survives only as a quoted literal at the end of
        // the number format, so the cell shows "LT" while its value stays a plain date that can be
        // calculated with.
        EXPECT_TRUE(lt->numberFormat.endsWith(QStringLiteral(" \"LT\""))) << lt->numberFormat.toStdString();
        EXPECT_TRUE(lt->numberFormat.startsWith(language == QLocale::German ? QStringLiteral("[$-407]ddd")
                                                                            : QStringLiteral("[$-409]ddd")));
        EXPECT_TRUE(instantCell(shown + QStringLiteral(" UT"), date, time)->numberFormat.endsWith(QStringLiteral("\"UT\"")));
        // Each of these fails on one point: no zone, no date at all, the weekday cut off with the
        // first five characters, or a weekday name that does not exist. Accepting one of them
        // would replace the user's text by a date that shows something else.
        for (const QString& bad : {shown, QStringLiteral("N/A"), shown.mid(5) + QStringLiteral(" LT"),
                                   QStringLiteral("Xy, ") + shown.mid(shown.indexOf(QLatin1Char(',')) + 2) +
                                       QStringLiteral(" LT")})
            EXPECT_FALSE(instantCell(bad, date, time)) << bad.toStdString();
        // A time of day is the fraction of a day: 01:45 is 1.75 hours, so 1.75 / 24, about 0.0729.
        // The date in jan17 plays no part, and the line feed at the end must not hinder the
        // reading.
        const std::optional<TypedCell> t = timeOfDayCell(formatDate(jan17, time) + QStringLiteral("\n"), time);
        ASSERT_TRUE(t);
        EXPECT_NEAR(t->value, 1.75 / 24, 1e-12);
    }
    // The hours may go past 24, but the minutes must stay below 60. A sign, a day part or missing
    // hours make the text no duration, shown here by nullopt.
    const struct {
        const char* text;
        std::optional<double> hours;
    } durations[] = {{"369:08 ", 369 + 8 / 60.0}, {"0:00", 0.0}, {"12:30", 12.5}, {"-1:30", std::nullopt},
                     {"1:60", std::nullopt},      {"1d 02:30", std::nullopt}, {"", std::nullopt}, {":30", std::nullopt}};
    for (const auto& d : durations) {
        const std::optional<TypedCell> c = durationCell(QString::fromLatin1(d.text));
        // Stops at a mismatch, because the lines below dereference both optionals.
        ASSERT_EQ(c.has_value(), d.hours.has_value()) << d.text;
        if (c) {
            // The cell's value is in days, as spreadsheets count time: 369:08 is about 15.38 days,
            // and times 24 it gives 369.133 hours again. The brackets in [h]:mm keep the display
            // from starting over at 24 hours.
            EXPECT_NEAR(c->value * 24, *d.hours, 1e-9) << d.text;
            EXPECT_EQ(c->numberFormat, QStringLiteral("[h]:mm"));
        }
    }
    // As a time of day 25:00 is out of range, although a duration may have that many hours. The
    // column's meaning therefore has to choose the function, not the look of the text.
    EXPECT_EQ(timeOfDayCell(QStringLiteral("25:00"), QStringLiteral("hh:nn")), std::nullopt);
    // In the program's masks nn means minutes and mm months; a spreadsheet format writes mm for
    // both and tells them apart by the neighbouring hh. The dots are escaped so that they are
    // shown as they are. A mask with am/pm gives an empty format.
    EXPECT_EQ(numberFormatOfMask(QStringLiteral("dd.mm.yyyy hh:nn")), QStringLiteral("dd\\.mm\\.yyyy hh:mm"));
    EXPECT_EQ(numberFormatOfMask(QStringLiteral("hh:nn am/pm")), QString());
}

TEST(SheetName, FileNamePartOrDefault)
{
    // Both slashes separate folders, whatever the system, and the extension stays in the name.
    EXPECT_EQ(sheetNameFor(QStringLiteral("C:\\Fahrplan\\Sommer.fpl")), QStringLiteral("Sommer.fpl"));
    EXPECT_EQ(sheetNameFor(QStringLiteral("/home/x/Sommer.fpl")), QStringLiteral("Sommer.fpl"));
    EXPECT_EQ(sheetNameFor(QString()), QString());
    // Excel allows 31 characters in a sheet name and forbids ? * : [ ] and slashes. A name that
    // breaks a rule is not shortened or repaired but given up: the result is empty, and the
    // workbook then gets the title "Sheet1".
    EXPECT_EQ(sheetNameFor(QStringLiteral("/x/") + QString(32, QLatin1Char('a'))), QString());
    EXPECT_EQ(sheetNameFor(QStringLiteral("/x/what?.fpl")), QString());
    EXPECT_EQ(sheetNameFor(QStringLiteral("/x/[1].fpl")), QString());
    EXPECT_EQ(sheetNameFor(QStringLiteral("/x/a*b:c")), QString());
}

TEST(GridExportModel, FuelTableUnderBothNumberFormats)
{
    for (const auto language : {QLocale::German, QLocale::English}) {
        LocaleScope locale(language);
        // Built inside the loop, because fuelGrid writes its decimals in the locale that is the
        // default at that moment.
        const GridSnapshot g = fuelGrid(3);
        const SheetModel s = buildSheet(g, ExcelExportMode::FuelTable, QStringLiteral("F"));
        // A range is first row, first column, last row, last column, and the vectors are compared
        // in order. Two ports have two rows to merge, the third has only row 7 and gives none.
        // Then come ten heading cells two rows high and three groups in row 1, 2 + 10 + 3 = 15 in
        // all.
        const std::vector<SheetRange> merges = {
            {3, 1, 4, 1}, {5, 1, 6, 1}, {1, 1, 2, 1}, {1, 2, 2, 2}, {1, 3, 2, 3}, {1, 4, 2, 4}, {1, 5, 2, 5},
            {1, 6, 2, 6}, {1, 7, 2, 7}, {1, 8, 2, 8}, {1, 9, 2, 9}, {1, 10, 2, 10}, {1, 11, 1, 14},
            {1, 15, 1, 18}, {1, 19, 1, 21}};
        EXPECT_EQ(s.merges(), merges);
        EXPECT_EQ(s.value(1, 11).text, QStringLiteral("Main engine"));  // raw
        EXPECT_EQ(s.value(1, 2).text, QStringLiteral("Col1"));  // no padding blanks
        EXPECT_EQ(s.value(2, 12).text, QStringLiteral("Col11"));
        // Numbers in every body row, the first port's too (a sheet takes a
        // typed number as a number), in double.
        EXPECT_EQ(s.value(3, 10).kind, SheetValue::Kind::Number);
        // Compared exactly and not within a tolerance, so a value that passed through single
        // precision on the way would be noticed.
        EXPECT_EQ(s.value(3, 10).number, 12.35);
        EXPECT_EQ(s.value(3, 1).number, 1);                        // the port number
        EXPECT_EQ(s.value(3, 2).kind, SheetValue::Kind::Text);     // a name
        // 12:30 is 12.5 hours, so 12.5 / 24 of a day, about 0.5208.
        EXPECT_EQ(s.value(3, 6).number, 12.5 / 24);                // h:mm, a duration
        EXPECT_EQ(s.value(4, 10).kind, SheetValue::Kind::Number);
        EXPECT_EQ(s.value(4, 10).number, 12.35);
        // The value keeps all three decimals although the format of this column, "0.0", shows only
        // one.
        EXPECT_EQ(s.value(5, 13).number, 0.125);
        EXPECT_EQ(s.value(4, 3).number, 1.5);
        EXPECT_EQ(s.value(4, 11).kind, SheetValue::Kind::Text);  // "n/a" stays as text
        EXPECT_EQ(s.value(4, 11).text, QStringLiteral("n/a"));
        EXPECT_EQ(s.value(4, 19).number, 3.25 / 24);             // boiler time in column 19
        EXPECT_EQ(s.value(4, 12).kind, SheetValue::Kind::Empty); // an empty grid cell stays empty
        // Pairs of sheet column and number format, all read in row 5. An empty string means that
        // the column sets no format.
        const std::pair<int, const char*> formats[] = {{3, "0.#"}, {6, "[h]:mm"}, {7, ""}, {9, "0"}, {10, "0.00"},
                                                       {13, "0.0"}, {16, "0.000"}, {19, "[h]:mm"}, {1, ""}, {2, ""}};
        for (const auto& [c, fmt] : formats)
            EXPECT_EQ(s.format(5, c).numberFormat, QString::fromLatin1(fmt)) << c;
        // Each row its own grid row's colours (the band of grid row 5 on sheet row 5).
        EXPECT_EQ(s.format(5, 4).fill, QColor(255, 255, 192));
        // Grid row 6 has an even number and so the colour 0, which must give no fill at all and
        // not a black one.
        EXPECT_EQ(s.format(6, 4).fill, std::nullopt);
        EXPECT_EQ(s.format(4, 4).fontColor, QColor(255, 0, 0));
        // Lines end with the last grid row.
        EXPECT_EQ(s.format(9, 21).border, QColor(128, 128, 128));
        // Three ports give grid rows 0 to 9, so row 10 lies outside the table and must carry no
        // border.
        EXPECT_EQ(s.format(10, 21).border, std::nullopt);
        EXPECT_EQ(s.lastRow(), 9);
        EXPECT_TRUE(s.format(2, 5).bold);
        EXPECT_FALSE(s.format(3, 5).bold);
        EXPECT_EQ(s.format(1, 5).hAlign, HAlign::Centre);
        EXPECT_EQ(s.format(1, 5).vAlign, VAlign::Centre);
    }
}

// The fuel table names its dates' weekdays in the program's language,
// whatever the system's locale; its workbook takes those texts as dates whose
// format names the weekday in that language too.
TEST(GridExportModel, FuelTableDatesKeepTheProgramsWeekdayNames)
{
    // The language is a global, so it is kept here and put back after the loops; the tests that
    // run later would otherwise see the last offset.
    const int offsetBefore = languageOffset;
    const double monday = dateTimeSerial(2026, 1, 12, 1, 45);
    for (const auto system : {QLocale::English, QLocale::C, QLocale::German}) {
        LocaleScope locale(system);
        // An offset of 0 goes with German weekday names and 3000 with English ones. Crossed with
        // the three locales this gives mixed cases, such as "Mo" under an English system, where a
        // reader that trusted the locale's weekday names would leave the text as it is.
        for (const int offset : {0, 3000}) {
            SCOPED_TRACE(QLocale().name().toStdString() + " " + std::to_string(offset));
            languageOffset = offset;
            GridSnapshot g = fuelGrid(2);
            const QString weekday = offset == 0 ? QStringLiteral("Mo, ") : QStringLiteral("Mon, ");
            // Replaces a cell in grid row 3, column 4, read below as sheet row 3, column 5. The
            // weekday has to fit the date, and 12 January 2026 is a Monday.
            g.setText(3, 4, weekday + formatDate(monday, shortDateFormat + QLatin1Char(' ') + timeFormat) +
                                QStringLiteral(" LT"));
            const SheetModel s = buildSheet(g, ExcelExportMode::FuelTable, QStringLiteral("F"));
            ASSERT_EQ(s.value(3, 5).kind, SheetValue::Kind::Number) << s.value(3, 5).text.toStdString();
            EXPECT_DOUBLE_EQ(s.value(3, 5).number, monday);
            EXPECT_TRUE(s.format(3, 5).numberFormat.startsWith(offset == 0 ? QStringLiteral("[$-407]ddd\\, ")
                                                                          : QStringLiteral("[$-409]ddd\\, ")))
                << s.format(3, 5).numberFormat.toStdString();
        }
    }
    languageOffset = offsetBefore;
}

TEST(GridExportModel, PlainNumbersInTextColumnsBecomeNumbersAsTyped)
{
    // A text column of the timetable (sheet column 2): what a sheet would
    // take as a typed number becomes one; dates, durations, numbers in the
    // other locale's form and long digit runs stay text.
    LocaleScope locale(QLocale::German);
    struct Case {
        const char* text;
        bool number;
        double value;
    };
    // Under German the comma is the decimal sign, so "1.5" stays text although "0,125" is a
    // number. "5," and "-" are unfinished, and the run of 16 digits is more than a double can be
    // trusted to keep. " 007 " loses its blanks and zeros and becomes 7.
    const Case cases[] = {
        {"320", true, 320},   {"-5,5", true, -5.5},  {" 007 ", true, 7},         {"0,125", true, 0.125},
        {"1.5", false, 0},    {"5,", false, 0},      {"-", false, 0},           {"12:30", false, 0},
        {"01.03.2021", false, 0}, {"1e5", false, 0}, {"1234567890123456", false, 0}, {"Port 3", false, 0},
    };
    GridSnapshot g;
    // The cases fill the grid from row 2 on, below the two heading rows, and one empty row is left
    // at the end.
    g.resize(int32_t(std::size(cases)) + 3, 15);
    for (size_t i = 0; i < std::size(cases); ++i)
        g.setText(int32_t(i) + 2, 1, QString::fromLatin1(cases[i].text));
    const SheetModel s = buildSheet(g, ExcelExportMode::TimetableTable, QStringLiteral("T"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const SheetValue v = s.value(int32_t(i) + 2, 2);
        EXPECT_EQ(v.kind == SheetValue::Kind::Number, cases[i].number) << cases[i].text;
        if (cases[i].number)
            EXPECT_EQ(v.number, cases[i].value) << cases[i].text;
        else
            EXPECT_EQ(v.text, QString::fromLatin1(cases[i].text).trimmed()) << cases[i].text;
    }
}

TEST(GridExportModel, SmallAndOddGridsLayOutWithoutFailing)
{
    // One port: no merges in column 1 below the heading.
    const SheetModel one = buildSheet(fuelGrid(1), ExcelExportMode::FuelTable, {});
    // Merges may start only in the two heading rows, since a single port has just one row and no
    // partner to merge with.
    for (const auto& m : one.merges())
        EXPECT_LE(m.row1, 2);
    // The fixed seed gives the same 200 grids in every run, so a failure can be repeated.
    std::mt19937 random(23);
    for (int round = 0; round < 200; ++round) {
        GridSnapshot g;
        // Zero rows and zero columns are among the sizes, and so are grids smaller than the
        // headings that the three layouts expect.
        g.resize(int(random() % 9), int(random() % 24));
        // Texts of up to five characters, about a third of them control characters below 32, so
        // line breaks, tabs and nulls also reach the layout code.
        for (auto& t : g.texts) {
            const int n = int(random() % 6);
            for (int i = 0; i < n; ++i)
                t += QChar(char16_t(random() % 3 ? 'a' + random() % 26 : random() % 32));
        }
        for (auto& c : g.backColors)
            c = int32_t(random() % 0x1000000);
        // The values run from -2 to 9, so negative alignments have to be coped with too.
        for (auto& a : g.alignments)
            a = int32_t(random() % 12) - 2;
        for (const auto mode : {ExcelExportMode::TimetableTable, ExcelExportMode::DayList, ExcelExportMode::FuelTable}) {
            const SheetModel s = buildSheet(g, mode, {});
            // A grid of n rows may fill at most n - 1 sheet rows, since the headings lose one.
            // max() keeps the bound at 0 for a grid without rows.
            EXPECT_LE(s.lastRow(), std::max(0, g.rows - 1));
            EXPECT_LE(s.lastCol(), g.cols);
        }
    }
}

TEST_F(GridExport, FuelTableFileReadBackByOpenpyxl)
{
    LocaleScope locale(QLocale::German);
    const GridSnapshot g = fuelGrid(3);
    const QString path = exportAs(ExcelExportMode::FuelTable, g);
    EXPECT_EQ(path, dir.filePath(QStringLiteral("out.xlsx")));
    // The export asks for the file name first and opens the finished workbook last. The size is
    // asserted because the next lines index into the calls.
    ASSERT_EQ(crvtest::script().calls().size(), 2u);
    EXPECT_EQ(crvtest::script().calls()[0].kind, ScriptedInteraction::Kind::SaveFile);
    EXPECT_EQ(crvtest::script().calls()[1].kind, ScriptedInteraction::Kind::OpenDocument);
    EXPECT_EQ(crvtest::script().calls()[1].prompt, path);

    const QJsonObject book = readBack(path);
    EXPECT_EQ(book[QStringLiteral("title")].toString(), QStringLiteral("Summer.fpl"));
    const QStringList merges = book[QStringLiteral("merges")].toVariant().toStringList();
    EXPECT_TRUE(merges.contains(QStringLiteral("K1:N1")));
    EXPECT_TRUE(merges.contains(QStringLiteral("A3:A4")));
    // Only rows 3 to 6 hold pairs of port rows. The third port ends with row 7, and row 8 must not
    // be drawn into its cell.
    EXPECT_FALSE(merges.contains(QStringLiteral("A7:A8")));
    EXPECT_EQ(merges.size(), 15);
    EXPECT_DOUBLE_EQ(cellOf(book, "J4")[QStringLiteral("v")].toDouble(), 12.35);
    EXPECT_EQ(cellOf(book, "J4")[QStringLiteral("fmt")].toString(), QStringLiteral("0.00"));
    EXPECT_DOUBLE_EQ(cellOf(book, "J3")[QStringLiteral("v")].toDouble(), 12.35);
    // Durations in hours and minutes, dates as dates.
    EXPECT_EQ(cellOf(book, "F4")[QStringLiteral("fmt")].toString(), QStringLiteral("[h]:mm"));
    // openpyxl turns a cell in [h]:mm into a time span, and the reader reports it in seconds: 12.5
    // hours are 45000.
    EXPECT_DOUBLE_EQ(cellOf(book, "F4")[QStringLiteral("v")].toDouble(), 12.5 * 3600);
    EXPECT_DOUBLE_EQ(cellOf(book, "S5")[QStringLiteral("v")].toDouble(), 3.25 * 3600);
    EXPECT_EQ(cellOf(book, "B4")[QStringLiteral("v")].toString(), QStringLiteral("Port 4"));
    EXPECT_TRUE(cellOf(book, "L2")[QStringLiteral("bold")].toBool());
    EXPECT_EQ(cellOf(book, "D5")[QStringLiteral("fill")].toString(), QStringLiteral("FFFFC0"));
    EXPECT_EQ(cellOf(book, "D4")[QStringLiteral("font")].toString(), QStringLiteral("FF0000"));
    EXPECT_EQ(cellOf(book, "U9")[QStringLiteral("border")].toString(), QStringLiteral("thin"));
    EXPECT_EQ(cellOf(book, "U9")[QStringLiteral("borderColour")].toString(), QStringLiteral("808080"));
    // Asks for the key itself, because cellOf would give the same empty object for an absent cell
    // as for one without content.
    EXPECT_FALSE(book[QStringLiteral("cells")].toObject().contains(QStringLiteral("U10")));
    EXPECT_GT(book[QStringLiteral("widths")].toObject()[QStringLiteral("B")].toDouble(), 6);

    // A second export under the same name (the dialog asked before
    // replacing it) replaces the workbook whole.
    const GridSnapshot d = dayListGrid();
    // The other layout goes under the old name on purpose: anything left of the fuel table would
    // show up in A1.
    EXPECT_EQ(exportAs(ExcelExportMode::DayList, d), path);
    EXPECT_EQ(cellOf(readBack(path), "A1")[QStringLiteral("v")].toString(), QStringLiteral("Summer voyage"));
    // Hidden files are counted too, so a temporary file left beside the workbook would make this
    // fail.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(GridExport, TimetableAndDayListFilesReadBack)
{
    for (const auto language : {QLocale::German, QLocale::English, QLocale::C}) {
        LocaleScope locale(language);
        const GridSnapshot t = timetableGrid();
        QJsonObject book = readBack(exportAs(ExcelExportMode::TimetableTable, t));
        EXPECT_DOUBLE_EQ(cellOf(book, "H2")[QStringLiteral("v")].toDouble(), 14.25);
        EXPECT_EQ(cellOf(book, "H2")[QStringLiteral("fmt")].toString(), QStringLiteral("0.00"));
        EXPECT_DOUBLE_EQ(cellOf(book, "I3")[QStringLiteral("v")].toDouble(), 14.2512);
        EXPECT_TRUE(cellOf(book, "K3")[QStringLiteral("v")].isNull());  // empty stays empty
        // The number column counts as numbers in its format.
        EXPECT_DOUBLE_EQ(cellOf(book, "A3")[QStringLiteral("v")].toDouble(), 2);
        // Grid row 3 carries the text "2", and it has to become the number 2 with a whole-number
        // format.
        EXPECT_EQ(cellOf(book, "A3")[QStringLiteral("fmt")].toString(), QStringLiteral("0"));
        // The sailing time a duration, arrival and departure dates, shown as
        // the grid shows them; a date the grid does not have stays its text.
        EXPECT_DOUBLE_EQ(cellOf(book, "N2")[QStringLiteral("v")].toDouble(), (369 * 60 + 8) * 60.0);
        // 369:08 is 369 * 60 + 8 = 22148 minutes, or 1328880 seconds. The blank after the text in
        // the grid must not keep it from being read.
        EXPECT_EQ(cellOf(book, "N2")[QStringLiteral("fmt")].toString(), QStringLiteral("[h]:mm"));
        EXPECT_EQ(cellOf(book, "N2")[QStringLiteral("h")].toString(), QStringLiteral("right"));
        EXPECT_EQ(cellOf(book, "E3")[QStringLiteral("v")].toString(), QStringLiteral("2026-01-13T01:45:00"));
        EXPECT_EQ(cellOf(book, "F3")[QStringLiteral("v")].toString(), QStringLiteral("2026-01-14T08:00:00"));
        EXPECT_TRUE(cellOf(book, "F3")[QStringLiteral("fmt")].toString().endsWith(QStringLiteral("hh:mm \"LT\"")))
            << cellOf(book, "F3")[QStringLiteral("fmt")].toString().toStdString();
        EXPECT_EQ(cellOf(book, "F4")[QStringLiteral("v")].toString(), QStringLiteral("N/A"));
        // The grid's \r\n arrives as a single line feed, and wrapping has to be on for the cell to
        // show it as two lines.
        EXPECT_EQ(cellOf(book, "B2")[QStringLiteral("v")].toString(), QStringLiteral("Port\nQuay 2"));
        EXPECT_TRUE(cellOf(book, "B2")[QStringLiteral("wrap")].toBool());
        // Both heading rows go into sheet row 1, but only some columns join the two texts: G1 has
        // both, F1 only the lower one. The height of 30 checked below makes room for the two
        // lines.
        EXPECT_EQ(cellOf(book, "G1")[QStringLiteral("v")].toString(), QStringLiteral("Top6 Sub6"));
        EXPECT_EQ(cellOf(book, "F1")[QStringLiteral("v")].toString(), QStringLiteral("Sub5"));
        EXPECT_TRUE(cellOf(book, "A1")[QStringLiteral("bold")].toBool());
        EXPECT_FALSE(cellOf(book, "A2")[QStringLiteral("bold")].toBool());
        EXPECT_EQ(cellOf(book, "C3")[QStringLiteral("fill")].toString(), QStringLiteral("C0E0FF"));
        EXPECT_DOUBLE_EQ(book[QStringLiteral("heights")].toObject()[QStringLiteral("1")].toDouble(), 30.0);

        const GridSnapshot d = dayListGrid();
        book = readBack(exportAs(ExcelExportMode::DayList, d));
        EXPECT_EQ(cellOf(book, "A1")[QStringLiteral("v")].toString(), QStringLiteral("Summer voyage"));
        EXPECT_TRUE(book[QStringLiteral("merges")].toVariant().toStringList().contains(QStringLiteral("A1:F1")));
        // The grid repeats "Tag" in two neighbouring columns. The sheet shows it once, in A2, and
        // B2 stays empty.
        EXPECT_TRUE(cellOf(book, "B2")[QStringLiteral("v")].isNull());
        EXPECT_EQ(cellOf(book, "C2")[QStringLiteral("v")].toString(), QStringLiteral("Hafen"));
        EXPECT_EQ(cellOf(book, "C4")[QStringLiteral("v")].toString(), QStringLiteral("Hamburg"));
        // Arrival and departure as times of day.
        EXPECT_EQ(cellOf(book, "E4")[QStringLiteral("v")].toString(), QStringLiteral("01:45:00"));
        EXPECT_EQ(cellOf(book, "E4")[QStringLiteral("fmt")].toString(), QStringLiteral("hh:mm"));
        EXPECT_EQ(cellOf(book, "F4")[QStringLiteral("v")].toString(), QStringLiteral("08:00:00"));
        EXPECT_EQ(cellOf(book, "C2")[QStringLiteral("h")].toString(), QStringLiteral("left"));
        // "@" marks the cell as text, so a spreadsheet does not turn "04.07." into a date.
        EXPECT_EQ(cellOf(book, "B4")[QStringLiteral("fmt")].toString(), QStringLiteral("@"));
        EXPECT_EQ(cellOf(book, "C4")[QStringLiteral("fill")].toString(), QStringLiteral("FFC0C0"));  // its own row
        EXPECT_TRUE(cellOf(book, "C5")[QStringLiteral("fill")].isNull());
        EXPECT_EQ(cellOf(book, "A4")[QStringLiteral("vert")].toString(), QStringLiteral("top"));
    }
}

TEST_F(GridExport, LibreOfficeReadsTheSheetAsExpected)
{
    LocaleScope locale(QLocale::English);
    const GridSnapshot g = fuelGrid(2);
    const QString path = exportAs(ExcelExportMode::FuelTable, g);
    ASSERT_FALSE(path.isEmpty());
    const QString out = dir.filePath(QStringLiteral("csv"));
    QProcess office;
    // The profile lies in the test folder, so the user's own settings have no influence and an
    // office that is already open does not take over the call. In the filter options 44 and 34 are
    // the character codes of the comma and the double quote, which the checks on the lines below
    // rely on.
    office.start(QStringLiteral("soffice"),
                 {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                  QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                  QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,1033"), QStringLiteral("--outdir"), out,
                  path});
    // LibreOffice sets up a new profile first, hence the long wait of three minutes.
    ASSERT_TRUE(office.waitForFinished(180000));
    QFile csv(QDir(out).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << office.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two ports give 2 * 2 + 4 = 8 grid rows and so 7 sheet rows. The check stops the test before
    // a missing line is indexed.
    ASSERT_EQ(lines.size(), 7);  // rows 1 to Rows - 1
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Col0,Col1,Col2,")));
    // A merged cell writes its text once and leaves the other columns empty: four commas separate
    // "Main engine" from "Generators" because the group is four columns wide.
    EXPECT_TRUE(lines[0].contains(QStringLiteral(",Main engine,,,,Generators,,,,Boiler,,")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("1,Port 3,1.5,")));
    // Sheet row 4: numbers shown in their column formats.
    EXPECT_TRUE(lines[3].contains(QStringLiteral(",1.5,")));
    EXPECT_TRUE(lines[3].contains(QStringLiteral(",12:30,")));  // a duration shown as the grid does
    // Three neighbouring cells of grid row 4: 100 + 4 as a whole number, 12.35 with two decimals,
    // and the text that is no number.
    EXPECT_TRUE(lines[3].contains(QStringLiteral(",104,12.35,n/a,")));
    EXPECT_TRUE(lines[3].contains(QStringLiteral(",0.1,")));  // 0.125 in "0.0"
    EXPECT_TRUE(lines[2].contains(QStringLiteral(",0.1,")));  // the first port's row in its formats too
}

TEST_F(GridExport, CommandsFollowTheViewAndTheGridsWhateverADialogAnsweredBefore)
{
    // Without grids nothing happens.
    exportTimetableToExcel();
    exportFuelTableToExcel();
    EXPECT_TRUE(crvtest::script().calls().empty());

    // Counts how often the export fetches the grid. Once per command is expected, so that one
    // export works on one state of the grid.
    int asked = 0;
    QString view = QStringLiteral("s");
    exportGridSources().timetableGrid = [&] {
        ++asked;
        // The returned grid and the reported view both follow the local variable, "s" for the day
        // list and anything else for the timetable. Changing it between two exports therefore
        // switches both together.
        return std::optional<GridSnapshot>(view == QLatin1String("s") ? dayListGrid() : timetableGrid());
    };
    exportGridSources().timetableView = [&] { return view; };
    exportGridSources().fuelGrid = [] { return std::optional<GridSnapshot>(fuelGrid(2)); };
    // The workbook the latest export opened.
    const auto opened = [] {
        // Gives an empty string unless the last recorded call opened a document, so a failed
        // export leads to a failed reading and not to the workbook of the export before.
        const auto& calls = crvtest::script().calls();
        return calls.empty() || calls.back().kind != ScriptedInteraction::Kind::OpenDocument ? QString()
                                                                                             : calls.back().prompt;
    };

    // A dialog cancelled before (the leg wizard's) has no say in the
    // export's first click.
    actionCancelled = true;
    crvtest::script().push(dir.filePath(QStringLiteral("a.xlsx")));
    exportTimetableToExcel();
    EXPECT_EQ(asked, 1);
    QJsonObject book = readBack(opened());
    // The merge over all six columns exists only in the day list, and the row height of 30 checked
    // next belongs to the timetable. These marks tell which layout was chosen.
    EXPECT_TRUE(book[QStringLiteral("merges")].toVariant().toStringList().contains(QStringLiteral("A1:F1")));

    view = QStringLiteral("T");
    crvtest::script().push(dir.filePath(QStringLiteral("b.xlsx")));
    exportTimetableToExcel();
    book = readBack(opened());
    EXPECT_DOUBLE_EQ(book[QStringLiteral("heights")].toObject()[QStringLiteral("1")].toDouble(), 30.0);

    crvtest::script().push(dir.filePath(QStringLiteral("c.xlsx")));
    exportFuelTableToExcel();
    // Two ports give 14 merges: one pair of port rows, ten heading cells and three groups.
    EXPECT_EQ(readBack(opened())[QStringLiteral("merges")].toArray().size(), 14);
    EXPECT_EQ(crvtest::script().calls().size(), 6u);  // a save dialog and an opening each
    // The callbacks hold references to local variables of this test, so they have to be removed
    // before it returns.
    exportGridSources() = ExportGridSources{};
}

// The save dialog proposes the timetable's name with ".xlsx" beside it; a
// cancelled dialog writes nothing and says nothing.
TEST_F(GridExport, TheSaveDialogProposesTheDocumentsNameAndACancelWritesNothing)
{
    // The folder has to exist, because the request proposes the document's folder only when it is
    // there and otherwise the home folder, as the second case shows. That case also checks that an
    // extension in capitals is replaced.
    QDir(dir.path()).mkpath(QStringLiteral("Fahrpläne"));
    const struct {
        QString timetable;
        QString name;
        QString folder;
    } cases[] = {
        {dir.filePath(QStringLiteral("Fahrpläne/Sommer 2026.fpl")), QStringLiteral("Sommer 2026.xlsx"),
         dir.filePath(QStringLiteral("Fahrpläne"))},
        {QStringLiteral("/no/such/folder/Kiel.FPL"), QStringLiteral("Kiel.xlsx"), QDir::homePath()},
        {QString(), QStringLiteral("Export.xlsx"), QDir::homePath()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timetable.toStdString());
        const FileDialogRequest r = exportSaveRequest(ExcelExportMode::FuelTable, c.timetable);
        EXPECT_EQ(r.fileName, c.name);
        // canonicalPath resolves symbolic links, so a temporary folder reached through a link
        // still compares equal.
        EXPECT_EQ(QDir(r.directory).canonicalPath(), QDir(c.folder).canonicalPath());
        EXPECT_EQ(r.title, resText(1197));
        EXPECT_TRUE(r.overwritePrompt);
        EXPECT_EQ(defaultSuffixOf(r), QStringLiteral("xlsx"));
    }
    EXPECT_EQ(exportSaveRequest(ExcelExportMode::DayList, {}).title, resText(1196));

    const GridSnapshot g = fuelGrid(2);
    // An empty answer stands for the cancelled dialog. The export has to return an empty path and
    // make no further call, neither a message nor an opening.
    crvtest::script().push(std::monostate{});
    EXPECT_TRUE(gridToExcel(ExcelExportMode::FuelTable, &g).isEmpty());
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_EQ(crvtest::script().calls()[0].kind, ScriptedInteraction::Kind::SaveFile);
    EXPECT_EQ(crvtest::script().calls()[0].fileRequest.fileName, QStringLiteral("Summer.xlsx"));
    // The folder created above does not count here, because only files are listed.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A name typed without the extension gets it.
    crvtest::script().push(dir.filePath(QStringLiteral("plain")));
    // The returned path carries the added extension, so the caller learns the name that was really
    // written.
    EXPECT_EQ(gridToExcel(ExcelExportMode::FuelTable, &g), dir.filePath(QStringLiteral("plain.xlsx")));
}

TEST_F(GridExport, FailedWritesAndOpensAreReported)
{
    // Thirty ports give 64 rows, enough for the workbook to outgrow the limit of 2000 bytes set
    // below.
    const GridSnapshot g = fuelGrid(30);
    // No spreadsheet program opens the workbook: the user is told where it
    // was saved, and no "not found" message claims that nothing was done.
    crvtest::script().openDocumentResult = false;
    // Two answers in the order of use: the file name for the save dialog and the button for the
    // message about the failed opening.
    crvtest::script().pushAll({dir.filePath(QStringLiteral("Sommer.xlsx")), 0});
    const QString kept = gridToExcel(ExcelExportMode::FuelTable, &g);
    ASSERT_EQ(crvtest::script().calls().size(), 3u);
    const auto& msg = crvtest::script().calls()[2];
    EXPECT_EQ(msg.kind, ScriptedInteraction::Kind::Message);
    EXPECT_EQ(msg.request.title, resText(1197));
    EXPECT_TRUE(msg.request.text.contains(dir.filePath(QStringLiteral("Sommer.xlsx")))) << msg.request.text.toStdString();
    EXPECT_NE(msg.request.text, resText(3613));
    EXPECT_EQ(msg.request.icon, 1);
    EXPECT_EQ(msg.request.kind, 0);
    // The failed opening does not undo the export: the path is returned and the file stays.
    EXPECT_TRUE(QFileInfo::exists(kept));
    crvtest::script().clear();
    crvtest::script().openDocumentResult = true;

    // A write that fails half-way (as on a full disk): reported with its
    // number, no file left behind and the workbook there before kept,
    // nothing opened.
    const QByteArray before = [&] {
        // Reads the bytes of the first export now, as the next one goes to the same name. A failed
        // open gives an empty array.
        QFile f(kept);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    {
        // The limit lives only in this block, so the checks afterwards work under normal
        // conditions.
        crvtest::FileSizeLimit limit(2000);
        crvtest::script().push(dir.filePath(QStringLiteral("Sommer.xlsx")));
        crvtest::script().push(int(MsgBoxResult::Ok));
        EXPECT_TRUE(gridToExcel(ExcelExportMode::FuelTable, &g).isEmpty());
    }
    // The save dialog and the error message, with no third call: a workbook that was not written
    // must not be opened.
    ASSERT_EQ(crvtest::script().calls().size(), 2u);
    EXPECT_EQ(crvtest::script().calls()[1].kind, ScriptedInteraction::Kind::MessageBox);
    // The one file is the workbook from before. A half-written temporary, hidden or not, would
    // raise the count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    QFile after(kept);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);

    // A folder that is not there.
    crvtest::script().clear();
    crvtest::script().push(dir.filePath(QStringLiteral("missing/x.xlsx")));
    crvtest::script().push(int(MsgBoxResult::Ok));
    EXPECT_TRUE(gridToExcel(ExcelExportMode::FuelTable, &g).isEmpty());
    ASSERT_EQ(crvtest::script().calls().size(), 2u);
    EXPECT_EQ(crvtest::script().calls()[1].kind, ScriptedInteraction::Kind::MessageBox);
}

TEST_F(GridExport, HostileTextsAndNamesStillGiveAReadableFile)
{
    GridSnapshot g = fuelGrid(2);
    // A cell in Excel holds at most 32767 characters, so of these 40000 the rest has to be cut, as
    // the check on B3 expects.
    g.setText(3, 1, QString(40000, QLatin1Char('x')));
    // XML 1.0 does not allow a bell or a null character, and either one written as it is would
    // make the whole sheet unreadable. QChar(0) is added separately because a null inside the
    // literal is easily lost.
    g.setText(4, 1, QStringLiteral("bell\a tab\t nul") + QChar(0) + QStringLiteral(" end"));
    // Replaces the path set by the fixture and has to come before the export, which takes the
    // sheet title from it.
    timetableHeader.filePath = QStringLiteral("/x/what?[1]:*.fpl");
    const QJsonObject book = readBack(exportAs(ExcelExportMode::FuelTable, g));
    EXPECT_EQ(book[QStringLiteral("title")].toString(), QStringLiteral("Sheet1"));
    EXPECT_EQ(cellOf(book, "B3")[QStringLiteral("v")].toString().size(), 32767);
    EXPECT_TRUE(cellOf(book, "B4")[QStringLiteral("v")].toString().startsWith(QStringLiteral("bell")));
}

// A date-line band (one text across the row) is one merged cell in the
// sheet, in the table and in the day list, and the columns keep the widths
// of their own texts instead of growing to the band's length.
TEST_F(GridExport, DateLineBandsAreOneCellAndLeaveTheWidthsAlone)
{
    const QString band = QStringLiteral("Überschreiten der Datumsgrenze am Donnerstag, 15. Januar 2026 LT  in OST - "
                                        "WEST Richtung nach 2097 sm  (+1 Tag)");
    GridSnapshot t = timetableGrid();
    // Starts at column 1, because the timetable keeps its number column beside the band, which
    // gives the merge B3:O3. In the day list the band fills all six columns, which gives A4:F4.
    for (int c = 1; c < 15; ++c)
        t.setText(3, c, band);
    t.setText(3, 0, QStringLiteral("1"));
    GridSnapshot d = dayListGrid();
    for (int c = 0; c < 6; ++c)
        d.setText(4, c, band);
    const struct {
        ExcelExportMode mode;
        const GridSnapshot* grid;
        const char* merge;
        const char* cell;
        // The columns under the band whose widths are checked. The band has more than 100
        // characters, so a width below 40 shows that it was left out of the measuring.
        std::vector<const char*> columns;
    } cases[] = {
        {ExcelExportMode::TimetableTable, &t, "B3:O3", "B3", {"C", "D", "E", "H", "O"}},
        {ExcelExportMode::DayList, &d, "A4:F4", "A4", {"A", "B", "C", "D", "E", "F"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.merge);
        const QJsonObject book = readBack(exportAs(c.mode, *c.grid));
        EXPECT_TRUE(book[QStringLiteral("merges")].toVariant().toStringList().contains(QLatin1String(c.merge)))
            << QJsonDocument(book[QStringLiteral("merges")].toArray()).toJson().toStdString();
        EXPECT_EQ(cellOf(book, c.cell)[QStringLiteral("v")].toString(), band);
        const QJsonObject widths = book[QStringLiteral("widths")].toObject();
        for (const char* col : c.columns)
            EXPECT_LT(widths[QLatin1String(col)].toDouble(), 40) << col;
    }
    // The port rows keep their cells.
    const QJsonObject book = readBack(exportAs(ExcelExportMode::TimetableTable, t));
    // The rows directly above and below the band still have their own numbers, so the merge took
    // in only the band's row.
    EXPECT_DOUBLE_EQ(cellOf(book, "H2")[QStringLiteral("v")].toDouble(), 14.25);
    EXPECT_DOUBLE_EQ(cellOf(book, "H4")[QStringLiteral("v")].toDouble(), 14.25);
}

#include <sys/stat.h>

// A new workbook gets the permissions any new file of the user gets (not
// those of the private temporary it was written as); a replaced one keeps
// its own.
TEST_F(GridExport, TheWorkbookGetsTheUsualPermissionsOrKeepsItsOwn)
{
    // Fixes the mask so that the result does not depend on the user's setting: a new file's usual
    // 0666 without the bits of 022 is 0644. The old mask belongs to the whole process and is put
    // back at the end.
    const mode_t mask = ::umask(022);
    const GridSnapshot g = dayListGrid();
    struct stat st{};
    const QString fresh = exportAs(ExcelExportMode::DayList, g, QStringLiteral("fresh.xlsx"));
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    const QString kept = dir.filePath(QStringLiteral("kept.xlsx"));
    // Creates an empty file and gives it 0640, a mode that differs from the 0644 of a new file.
    // The size above 0 at the end proves that the file was really replaced and not just left
    // alone.
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0640), 0);
    ASSERT_EQ(exportAs(ExcelExportMode::DayList, g, QStringLiteral("kept.xlsx")), kept);
    ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_GT(st.st_size, 0);
    ::umask(mask);
}

TEST(GridExportModel, NumberColumnsReadEveryFormTheLocaleReads)
{
    // A number column of the timetable (sheet column 8): plain numbers and
    // the locale's other forms (group separators, exponents, a plus sign)
    // each become the number the locale reads, to the last bit.
    const char* texts[] = {"12,5",  "-0,25", "0,1",    "1.234,5", "1,234.5", "12.375", "+7",
                           "1e3",   "0.1",   "-0",     "3,14159265358979",   "9007199254740993",
                           "0,30000000000000004", " 42 "};
    for (const auto language : {QLocale::German, QLocale::English}) {
        LocaleScope locale(language);
        SCOPED_TRACE(QLocale().name().toStdString());
        GridSnapshot g;
        g.resize(int32_t(std::size(texts)) + 3, 15);
        for (size_t i = 0; i < std::size(texts); ++i)
            g.setText(int32_t(i) + 2, 7, QString::fromLatin1(texts[i]));
        const SheetModel s = buildSheet(g, ExcelExportMode::TimetableTable, QStringLiteral("T"));
        for (size_t i = 0; i < std::size(texts); ++i) {
            const QString text = QString::fromLatin1(texts[i]).trimmed();
            bool ok = false;
            // The expected value comes from QLocale itself, so the same texts serve both
            // languages. "1.234,5" is 1234.5 in German, and a text that the locale cannot read has
            // to stay text.
            const double expected = QLocale().toDouble(text, &ok);
            const SheetValue v = s.value(int32_t(i) + 2, 8);
            ASSERT_EQ(v.kind == SheetValue::Kind::Number, ok) << texts[i];
            if (ok) {
                // Comparing the bits tells apart what == or a tolerance would let pass: -0 from 0,
                // or 0,30000000000000004 from 0,3. 9007199254740993 is 2^53 + 1, which no double
                // holds, so it must be rounded just as the locale rounds it.
                EXPECT_EQ(std::bit_cast<uint64_t>(v.number), std::bit_cast<uint64_t>(expected)) << texts[i];
            }
        }
    }
}
