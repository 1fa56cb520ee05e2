// The route-file lists: what each column takes from a file's head in the
// current and the older format, the type codes on the tabs, and files that
// cannot be read, are binary, short or one huge line, each of which still
// gets its row while the list goes on.
#include "core/strings.h"
#include "placedb/route_file_list.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// ASSERT_TRUE needs a void function, and a failure leaves only this helper while the calling test
// runs on. The file is closed when f goes out of scope, so the bytes are on disk before the caller
// reads them.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds a current-format head: marker, title, description, timetable line, info line, then one
// route point. The positions column is the info line's first field, so "27,1,2" gives "27".
QByteArray current(const QByteArray& title, const QByteArray& description, const QByteArray& info)
{
    return "MERIDIANSCRIBER v40\r\n" + title + "\r\n" + description + "\r\nTimeTableFile:,\r\n" + info +
           "\r\n    1 x Elbe 1   -9.9  54.0\r\n";
}

}  // namespace

TEST(RouteFileList, HeadColumnsByFormatAndTab)
{
    // This global picks the language of the type texts. The table expects the German ones at 0, so
    // it is set here and put back at the end for later tests.
    languageOffset = 0;
    QTemporaryDir dir;
    struct Case {
        const char* name;
        int tab;
        QByteArray bytes;
        const char* title;
        const char* type;
        const char* description;
        const char* positions;
    };
    // Tabs 1 and 2 split the leading code off the description: "ea Elbe inbound" gives the type
    // for EA and "Elbe inbound". An unknown code such as QQ is still cut off but leaves the type
    // empty. Tab 3 keeps the description whole. A blank title falls back to the file name without
    // its extension.
    const Case cases[] = {
        {"Elbe.dat", 1, current(" Elbe ", "ea Elbe inbound", "27,1,2"), "Elbe", "Ein- u. Ausfahrt", "Elbe inbound", "27"},
        {"Elbe3.dat", 3, current("Elbe", "ea Elbe inbound", "27,1,2"), "Elbe", "", "ea Elbe inbound", "27"},
        {"Blank.dat", 2, current("   ", "R ", "5"), "Blank", "Fluss-Passage", "", "5"},
        {"Unknown.dat", 2, current("Kiel", "QQ Kiel canal", " 12 "), "Kiel", "", "Kiel canal", "12"},
        {"Code.dat", 2, current("Sund", "c", "3,"), "Sund", "Kanal-Passage", "", "3"},
        {"magic.dat", 1, "meridianscriber V40\nLower\nE x\nT\n9,1\n", "Lower", "Einfahrt", "", "9"},
        {"Quoted.dat", 1, current("\" Elbe, outer\"", "\"EA  Elbe, both ways\"", "3,1"), "Elbe, outer", "Ein- u. Ausfahrt",
         "Elbe, both ways", "3"},
        // Older format: the title is the first field of line 1; the rest of
        // that line is the description line; line 4 is shown whole.
        {"Old.dat", 1, "Old title\r\nA  Outbound\r\nx\r\n4,5\r\n", "Old title", "Ausfahrt", "Outbound", "4,5"},
        {"OldComma.dat", 3, "Old,rest of line\r\nline2\r\nline3\r\n", "Old", "", "rest of line", "line3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        write(path, c.bytes);
        const RouteFileRow row = readRouteFileHead(c.tab, path);
        EXPECT_EQ(row.title, QString::fromUtf8(c.title));
        EXPECT_EQ(row.type, QString::fromUtf8(c.type));
        EXPECT_EQ(row.description, QString::fromUtf8(c.description));
        EXPECT_EQ(row.positions, QString::fromUtf8(c.positions));
        EXPECT_EQ(row.path, path);
        EXPECT_FALSE(row.date.isEmpty());
    }
    // Offset 3000 switches to the English texts. Codes match in either case, and an unknown one
    // gives an empty text.
    languageOffset = 3000;
    EXPECT_EQ(routeTypeText(QStringLiteral("eA")), QStringLiteral("In- and Outlet Seaway"));
    EXPECT_EQ(routeTypeText(QStringLiteral("B")), QStringLiteral("Coast-Passage"));
    EXPECT_EQ(routeTypeText(QStringLiteral("X")), QString());
    languageOffset = 0;
}

TEST(RouteFileList, BadFilesGetARowOfTheirNameAndTheListGoesOn)
{
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("a_good.dat")), current("Good", "E in", "2,0"));
    // The length is explicit because a plain literal would end at the NUL: 21 bytes of marker line
    // plus 3 binary ones make 24.
    write(dir.filePath(QStringLiteral("b_binary.DAT")), QByteArray("MERIDIANSCRIBER v40\r\n\0\x01\x02", 24));
    write(dir.filePath(QStringLiteral("c_empty.Dat")), "");
    write(dir.filePath(QStringLiteral("d_short.dat")), "MERIDIANSCRIBER v40\r\n");
    write(dir.filePath(QStringLiteral("e_locked.dat")), current("Locked", "E x", "1"));
    QFile::setPermissions(dir.filePath(QStringLiteral("e_locked.dat")), QFileDevice::Permissions());
    // Ten megabytes without a line break; the time limit below fails if reading such a line gets
    // slow.
    write(dir.filePath(QStringLiteral("f_huge.dat")), QByteArray(10 * 1024 * 1024, 'x'));
    write(dir.filePath(QStringLiteral("g_other.txt")), current("Not listed", "E", "1"));
    QDir(dir.path()).mkdir(QStringLiteral("h_folder.dat"));

    QElapsedTimer clock;
    clock.start();
    const std::vector<RouteFileRow> rows = listRouteFiles(1, dir.path());
    EXPECT_LT(clock.elapsed(), 2000);
    std::vector<std::string> titles;
    for (const RouteFileRow& r : rows)
        titles.push_back(r.title.left(12).toStdString());
    // Root can open the file despite the cleared permissions, so the expected title depends on
    // this probe.
    const bool root = QFile(dir.filePath(QStringLiteral("e_locked.dat"))).open(QIODevice::ReadOnly);
    // Rows come in file name order with the extension matched in any case; the .txt file and the
    // folder named .dat get none.
    EXPECT_EQ(titles, (std::vector<std::string>{"Good", "b_binary", "c_empty", "d_short",
                                                root ? "Locked" : "e_locked", "xxxxxxxxxxxx"}));
    // The huge line becomes a title cut to the column limit.
    EXPECT_EQ(rows.back().title.size(), routeColumnChars);
    EXPECT_EQ(rows[1].path, dir.filePath(QStringLiteral("b_binary.DAT")));

    EXPECT_TRUE(listRouteFiles(1, dir.filePath(QStringLiteral("missing"))).empty());
    EXPECT_TRUE(listRouteFiles(3, QString()).empty());
}
