// Program folder, path helpers with both separators, names matched ignoring
// case, the program-folder macro, folder creation and text helpers.
#include "core/module1_helpers.h"
#include "core/path_identity.h"
#include "core/program_folder.h"
#include "core/vb_dates.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace crv;

namespace {
// Creates an empty file, or empties one already there; it closes when f goes out of scope. The
// ASSERT leaves only this helper when the open fails, so the calling test runs on and its own
// checks fail next.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}
// Works on its own copy of the path, so a caller can use the slash form and this one side by side.
QString backslashed(QString p) { return p.replace(QLatin1Char('/'), QLatin1Char('\\')); }
}  // namespace

// The last separator of either kind is the cut, and the folder keeps it and the other separators
// as they were given. Blanks around the path are dropped first. A bare "b.txt" has no separator
// and gives an empty name as well as an empty folder.
TEST(PathHelpers, TakingPathsApart)
{
    const struct { const char* path; const char* name; const char* folder; } cases[] = {
        {"C:\\a\\b.txt", "b.txt", "C:\\a\\"},
        {"C:\\a\\", "", "C:\\a\\"},
        {"b.txt", "", ""},
        {"  C:\\a\\b.txt  ", "b.txt", "C:\\a\\"},
        {"/home/x/y.dat", "y.dat", "/home/x/"},
        {"C:\\mixed/dir\\f.trp", "f.trp", "C:\\mixed/dir\\"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getFileName(QString::fromLatin1(c.path)), QString::fromLatin1(c.name)) << c.path;
        EXPECT_EQ(getFolder(QString::fromLatin1(c.path)), QString::fromLatin1(c.folder)) << c.path;
    }
}

TEST(PathHelpers, PathsTheProgramBuildsUseSlashes)
{
    // A folder, stored with either separator, and a name: one "/" between.
    const struct { const char* folder; const char* name; const char* joined; const char* closed; } cases[] = {
        {"C:\\a", "b.FPL", "C:/a/b.FPL", "C:/a/"},
        {"C:\\a\\", "b.FPL", "C:/a/b.FPL", "C:/a/"},
        {"/x", "y", "/x/y", "/x/"},
        {"/x/", "y", "/x/y", "/x/"},
        {"/p/Timetables\\", "", "/p/Timetables/", "/p/Timetables/"},
        {"", "n.dat", "n.dat", "/"},
    };
    // The two functions part ways on an empty folder: joinPath returns the name alone, "n.dat", so
    // it stays relative, while addBackslash returns "/". An empty name still leaves the folder
    // closed by its slash.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(joinPath(QString::fromLatin1(c.folder), QString::fromLatin1(c.name)), QString::fromLatin1(c.joined));
        EXPECT_EQ(addBackslash(QString::fromLatin1(c.folder)), QString::fromLatin1(c.closed));
    }
}

// Removes n characters from the zero-based pos: 2 and 3 take "cde" out of "abcdef" and leave
// "abf". A range that runs past the end is not clipped: 4 + 3 is 7, more than the 6 characters,
// and gives an empty text, as a negative figure does. Position 6 with length 0 is still a valid
// range. An empty result can therefore also mean that everything was cut, as with 0 and 6.
TEST(PathHelpers, CutChars)
{
    const struct { const char* text; int pos, n; const char* out; } cases[] = {
        {"abcdef", 2, 3, "abf"}, {"abcdef", 0, 0, "abcdef"}, {"abcdef", 6, 0, "abcdef"},
        {"abcdef", 0, 6, ""}, {"abcdef", 4, 3, ""}, {"abcdef", -1, 1, ""}, {"abcdef", 1, -1, ""},
        {"abcdef", 5, 1, "abcde"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutChars(QString::fromLatin1(c.text), c.pos, c.n), QString::fromLatin1(c.out))
            << c.text << " " << c.pos << " " << c.n;
}

// The comparisons are exact, so each result has to be the very float its literal stands for, not
// one close to it.
TEST(PathHelpers, RoundSingleRemovesFloatNoise)
{
    EXPECT_EQ(roundSingle(12.3f), 12.3f);
    EXPECT_EQ(roundSingle(0.123456789), 0.1234568f);
    EXPECT_EQ(roundSingle(-1.00000004), -1.0f);
    EXPECT_EQ(roundSingle(0.1f + 0.2f), 0.3f);
    EXPECT_EQ(roundSingle(-179.99999999), -180.0f);
    EXPECT_EQ(roundSingle(1e10), 1e10f);
    // NaN is equal to nothing, itself included, so this passes only if the function turns it into
    // a real zero.
    EXPECT_EQ(roundSingle(std::nan("")), 0.0f);
    EXPECT_EQ(roundSingle(1e300), 0.0f);  // beyond a float
}

// The folder is resolved once and then remembered. Setting an empty folder drops the remembered
// one, and the next programFolder() resolves again; the steps below depend on that order.
TEST(ProgramFolder, ResolvedFromTheEnvironmentFirst)
{
    const QByteArray saved = qgetenv("CORVANTA_HOME");
    QTemporaryDir dir;
    qputenv("CORVANTA_HOME", (dir.path() + QStringLiteral("/")).toUtf8());
    // The variable was set with a closing slash, and the resolved folder comes without it.
    EXPECT_EQ(resolveProgramFolder(), dir.path());
    // Forgets whatever folder an earlier test left behind, so that the variable is really
    // consulted.
    setProgramFolder(QString());
    EXPECT_EQ(programFolder(), dir.path());
    qunsetenv("CORVANTA_HOME");
    EXPECT_EQ(programFolder(), dir.path());  // kept once resolved
    setProgramFolder(QString());
    // With the variable gone and the memory cleared, another folder must be found, and it has to
    // exist.
    EXPECT_NE(programFolder(), dir.path());
    EXPECT_TRUE(QFileInfo(programFolder()).isDir());
    // An unset variable reads as empty, so it is left unset here instead of being set to an empty
    // value.
    if (!saved.isEmpty())
        qputenv("CORVANTA_HOME", saved);
}

// The result carries the spelling found on disk, not the one asked for, because a case-sensitive
// file system opens a file only under its real name.
TEST(ProgramFolder, NamesAreMatchedIgnoringCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Files/Sub")));
    touch(dir.path() + QStringLiteral("/Files/deftxt.fil"));
    setProgramFolder(dir.path());
    // The leading backslash does not make the name absolute; it is still looked up below the
    // program folder.
    EXPECT_EQ(programFile(QStringLiteral("\\files\\DefTxt.fil")), dir.path() + QStringLiteral("/Files/deftxt.fil"));
    EXPECT_EQ(programFile(QStringLiteral("files/SUB")), dir.path() + QStringLiteral("/Files/Sub"));
    // A missing part keeps the spelling given, after the existing beginning as on disk.
    EXPECT_EQ(programFile(QStringLiteral("\\FILES\\New\\x.fil")), dir.path() + QStringLiteral("/Files/New/x.fil"));
    // This one takes a full path and finds it without the program folder, backslashes included.
    EXPECT_EQ(findPathIgnoringCase(backslashed(dir.path()) + QStringLiteral("\\FILES\\DEFTXT.FIL")),
              dir.path() + QStringLiteral("/Files/deftxt.fil"));
    // Only the text is changed here: the path need not exist, and the case of its letters stays.
    EXPECT_EQ(nativeToInternal(QStringLiteral("C:\\a/b\\c")), QStringLiteral("C:/a/b/c"));
}

TEST(ProgramFolder, MacroExpandsAndCollapses)
{
    // The folder is taken as plain text; nothing in this test needs it to exist.
    setProgramFolder(QStringLiteral("C:\\Prog"));
    const QString macro = QLatin1String(appPathMacro);
    // The beginning is compared ignoring case, and the rest keeps its backslashes. Expanding, by
    // contrast, turns the whole path to slashes.
    EXPECT_EQ(collapseAppPath(QStringLiteral("c:\\prog\\Trips")), macro + QStringLiteral("\\Trips"));
    EXPECT_EQ(expandAppPath(macro + QStringLiteral("\\Trips")), QStringLiteral("C:/Prog/Trips"));
    // Blanks around the text and the case of the macro's letters make no difference.
    EXPECT_EQ(expandAppPath(QStringLiteral(" $$(apppathtd)$$\\Trips ")), QStringLiteral("C:/Prog/Trips"));
    // Characters only: a sibling folder collapses too, and expands back to itself.
    const QString sibling = collapseAppPath(QStringLiteral("C:\\Program\\x"));
    // The program folder "C:\Prog" is 7 characters long; taking them off "C:\Program\x" leaves
    // "ram\x" right behind the macro, with no separator between.
    EXPECT_EQ(sibling, macro + QStringLiteral("ram\\x"));
    EXPECT_EQ(expandAppPath(sibling), QStringLiteral("C:/Program/x"));
    EXPECT_EQ(collapseAppPath(QStringLiteral("  D:\\x  ")), QStringLiteral("D:\\x"));
    // One character shorter than the program folder, so there is no match and the path stays as it
    // is.
    EXPECT_EQ(collapseAppPath(QStringLiteral("C:\\Pro")), QStringLiteral("C:\\Pro"));
    // Without the macro only the outer blanks go; the backslashes are not turned into slashes.
    EXPECT_EQ(expandAppPath(QStringLiteral("  D:\\x  ")), QStringLiteral("D:\\x"));
    // Either separator matches the other in the comparison, and the folder itself becomes the bare
    // macro.
    EXPECT_EQ(collapseAppPath(QStringLiteral("C:/Prog")), macro);
}

// The second argument lets folders count, the third lets a missing folder be created. Names are
// matched ignoring case in both modes.
TEST(PathExists, FilesAndFolders)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("Trips")));
    touch(root + QStringLiteral("/Trip.DAT"));
    EXPECT_TRUE(pathExists(root + QStringLiteral("/Trip.DAT"), false, false));
    EXPECT_TRUE(pathExists(root + QStringLiteral("/trip.dat"), false, false));
    EXPECT_TRUE(pathExists(backslashed(root) + QStringLiteral("\\TRIP.dat"), false, false));
    EXPECT_FALSE(pathExists(root + QStringLiteral("/Trips"), false, false));  // a folder is no file
    EXPECT_FALSE(pathExists(root + QStringLiteral("/none.dat"), false, false));
    EXPECT_TRUE(pathExists(root + QStringLiteral("/Trips"), true, false));
    EXPECT_TRUE(pathExists(root + QStringLiteral("/trips"), true, true));
    EXPECT_TRUE(pathExists(root + QStringLiteral("/Trip.DAT"), true, false));  // a file counts too
    // An empty path is refused even when creating is allowed.
    EXPECT_FALSE(pathExists(QString(), true, true));
}

TEST(PathExists, FileModeDoesNotSeeHiddenFiles)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    touch(root + QStringLiteral("/.Kiel.dat"));
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral(".config")));
    // The exact spelling fails as well, so it is the leading dot that hides the file and not the
    // matching of case.
    EXPECT_FALSE(pathExists(root + QStringLiteral("/.Kiel.dat"), false, false));
    EXPECT_FALSE(pathExists(root + QStringLiteral("/.kiel.DAT"), false, false));
    EXPECT_TRUE(pathExists(root + QStringLiteral("/.config"), true, false));   // folder mode sees them
}

TEST(PathIdentity, OneRuleCaseSensitiveWithLinksResolved)
{
    QTemporaryDir dir;
    // The temporary folder may itself lie behind a link; resolving it first keeps the paths built
    // from it comparable with resolved ones.
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("x")));
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("Рейсы")));
    touch(root + QStringLiteral("/x/Kiel.dat"));
    // Needs a file system that keeps both spellings apart; otherwise this would reopen the first
    // file.
    touch(root + QStringLiteral("/x/kiel.dat"));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/x"), root + QStringLiteral("/link")));
    const QString cwd = QDir::currentPath();
    // The relative row "x/Kiel.dat" is completed from the current folder. That folder belongs to
    // the whole process, so it is put back at the end; the checks in between are EXPECTs, which
    // let the test run on to that point.
    QDir::setCurrent(root);

    struct Case { QString a, b; bool same; };
    const Case cases[] = {
        {root + "/x/Kiel.dat", root + "/x/kiel.dat", false},          // two files on Linux
        {root + "/x/Kiel.dat", root + "/x/./y/../Kiel.dat", true},    // cleaned
        {root + "/x/Kiel.dat", backslashed(root) + "\\x\\Kiel.dat", true},
        {root + "/x/Kiel.dat", "x/Kiel.dat", true},                   // absolute
        {root + "/x/Kiel.dat", root + "/link/Kiel.dat", true},         // link resolved
        {root + "/link/New.dat", root + "/x/New.dat", true},           // not there yet: its folder resolved
        {root + "/x/New.dat", root + "/x/new.dat", false},
        {root + "/Рейсы/Балтика.dat", "  " + root + "/Рейсы/Балтика.dat  ", true},
        {QString(), QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.a + " | " + c.b).toStdString());
        // The folder "y" in the cleaned row does not exist, so "y/.." has to be taken out as text.
        // Two empty paths do not count as the same path.
        EXPECT_EQ(samePath(c.a, c.b), c.same);
    }
    // The link is resolved before the folders are compared, so a file reached through "link" lies
    // in "x".
    EXPECT_TRUE(isInFolder(root + "/link/Kiel.dat", root + "/x"));
    EXPECT_TRUE(isInFolder(root + "/x/Kiel.dat", root + "/x/"));
    EXPECT_FALSE(isInFolder(root + "/x/Kiel.dat", root + "/X"));
    // Only the folder directly holding the file counts; root is one level further up.
    EXPECT_FALSE(isInFolder(root + "/x/Kiel.dat", root));
    QDir::setCurrent(cwd);
}

TEST(PathExists, CreatesOnlyTheLastLevelAndKeepsTheCurrentFolder)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString cwd = QDir::currentPath();

    // Asking without leave to create must leave the disk untouched, which the next line checks.
    EXPECT_FALSE(pathExists(root + QStringLiteral("/Temporary"), true, false));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Temporary")));
    EXPECT_TRUE(pathExists(backslashed(root) + QStringLiteral("\\Temporary"), true, true));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Temporary")).isDir());

    // A missing parent, a closing separator: nothing is created.
    EXPECT_FALSE(pathExists(root + QStringLiteral("/missing/Sub"), true, true));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/missing")));
    // The parent exists here, so the closing separator alone is what prevents the creation.
    EXPECT_FALSE(pathExists(root + QStringLiteral("/Other/"), true, true));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Other")));
    // A relative name would land in the current folder, so the check after it looks there.
    EXPECT_FALSE(pathExists(QStringLiteral("relative-name"), true, true));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("relative-name")));

    EXPECT_EQ(QDir::currentPath(), cwd);
}

TEST(PathHelpers, FileDateInTheGeneralForm)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/a.dat");
    touch(path);
    QFile f(path);
    // The time can be set only through an open file, and ReadWrite opens it without emptying it.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::LocalTime);
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    f.close();
    // The expected text is built from the day and the time of day added together, so both parts
    // must come back in local time.
    EXPECT_EQ(getFileDate(backslashed(path)), formatGeneralDate(dateSerial(2024, 3, 5) + timeSerial(7, 8, 9)));
    // A missing file and an empty path give an empty text, not a failure.
    EXPECT_EQ(getFileDate(dir.path() + QStringLiteral("/none.dat")), QString());
    EXPECT_EQ(getFileDate(QString()), QString());
}

TEST(PathHelpers, ShellTargets)
{
    // Relative targets are completed from this folder; it need not exist, since only the URL is
    // built.
    setProgramFolder(QStringLiteral("/opt/crv"));
    EXPECT_EQ(shellTargetUrl(QStringLiteral("https://example.org/a")), QUrl(QStringLiteral("https://example.org/a")));
    EXPECT_EQ(shellTargetUrl(QStringLiteral("mailto:info@example.org")).scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(shellTargetUrl(QStringLiteral("/opt/crv/CRV-Help.chm")), QUrl::fromLocalFile(QStringLiteral("/opt/crv/CRV-Help.chm")));
    // No scheme and no leading slash: the name is put below the program folder, with its backslash
    // turned.
    EXPECT_EQ(shellTargetUrl(QStringLiteral("docs\\guide.pdf")), QUrl::fromLocalFile(QStringLiteral("/opt/crv/docs/guide.pdf")));
}
