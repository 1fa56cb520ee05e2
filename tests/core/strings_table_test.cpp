// Checks the string table: the file in the source tree is well formed (unique
// ids in the German range, both languages for every id, the same placeholders
// and rich-text control words in both), every id the source code asks for is
// in it, and the compiled-in copy answers in both languages.
#include "core/strings.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

using namespace crv;

namespace {

struct Row {
    int id = 0;
    int line = 0;
    QString de;
    QString en;
};

QString sourceRoot()
{
    // tests/data lies two levels below the source root.
    return QDir::cleanPath(crvtest::dataPath(QStringLiteral("../..")));
}

struct Table {
    QList<Row> rows;
    QStringList problems;  // malformed lines
};

Table readTable()
{
    Table t;
    QFile f(sourceRoot() + QStringLiteral("/resources/strings.tsv"));
    if (!f.open(QIODevice::ReadOnly)) {
        t.problems << QStringLiteral("cannot open ") + f.fileName();
        return t;
    }
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (lines.value(0) != QStringLiteral("id\tde\ten"))
        t.problems << QStringLiteral("first line is not the column header");
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty() && i == lines.size() - 1)
            continue;  // the final line break
        const QStringList cols = line.split(QLatin1Char('\t'));
        bool ok = false;
        const int id = cols.value(0).toInt(&ok);
        if (cols.size() != 3 || !ok || line.contains(QLatin1Char('\r'))) {
            t.problems << QStringLiteral("line %1: %2").arg(i + 1).arg(line);
            continue;
        }
        t.rows.append({id, int(i + 1), unescapeTableText(cols[1]), unescapeTableText(cols[2])});
    }
    return t;
}

// The parts of a text that must survive translation unchanged: the rich-text
// control words the message dialog understands (\b, \b0, \i, \cf1, \par,
// \tab, \tx2500, ...) and format placeholders (%1, {0}). Other backslashes
// (folder names, the "\n" some texts carry) are plain text.
QStringList fragments(const QString& text)
{
    static const QRegularExpression rx(QStringLiteral(
        R"(\\(?:b0?|i0?|cf\d+|par|tab|tx\d+|ul|ulnone|fs\d+)(?![A-Za-z])|%\d+|\{\d+\})"));
    QStringList out;
    for (auto it = rx.globalMatch(text); it.hasNext();)
        out << it.next().captured(0);
    out.sort();
    return out;
}

// Literal ids asked for by the source code, with the file they appear in.
QMap<int, QString> idsUsedBySource()
{
    static const QRegularExpression rx(
        QStringLiteral(R"(\b(resText|loadResString|hasResString)\s*\(\s*(\d+)\s*\))"));
    QMap<int, QString> used;
    QDirIterator it(sourceRoot() + QStringLiteral("/src"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString src = QString::fromUtf8(f.readAll());
        for (auto m = rx.globalMatch(src); m.hasNext();) {
            const auto hit = m.next();
            int id = hit.captured(2).toInt();
            if (hit.captured(1) != QStringLiteral("resText") && id >= 4000)
                id -= 3000;  // absolute English id
            used.insert(id, QDir(sourceRoot()).relativeFilePath(path));
        }
    }
    return used;
}

}  // namespace

TEST(StringsTable, FileIsWellFormedWithUniqueIdsAndBothLanguages)
{
    const Table t = readTable();
    EXPECT_TRUE(t.problems.isEmpty()) << t.problems.join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(t.rows.size(), 900);

    QSet<int> seen;
    int previous = 0;
    for (const Row& r : t.rows) {
        SCOPED_TRACE(QStringLiteral("id %1 (line %2)").arg(r.id).arg(r.line).toStdString());
        EXPECT_GE(r.id, 1000);
        EXPECT_LE(r.id, 3999);
        EXPECT_FALSE(seen.contains(r.id)) << "duplicate id";
        EXPECT_GT(r.id, previous) << "rows are not sorted by id";
        seen.insert(r.id);
        previous = r.id;
        EXPECT_FALSE(r.de.isEmpty()) << "no German text";
        EXPECT_FALSE(r.en.isEmpty()) << "no English text";
    }
}

TEST(StringsTable, PlaceholdersAndRichTextAgreeBetweenLanguages)
{
    const Table t = readTable();
    ASSERT_FALSE(t.rows.isEmpty());
    QMap<int, Row> byId;
    for (const Row& r : t.rows)
        byId.insert(r.id, r);

    // Texts that are always shown joined: the pair is compared as one text,
    // since the two languages split the formatting differently between them.
    const QMap<int, int> joined = {{2954, 2955}};
    // The English warning marks its whole sentence bold with one run where the
    // German marks two words; both texts are kept as they have always read.
    const QSet<int> shippedDifferently = {2199};

    for (const Row& r : t.rows) {
        if (shippedDifferently.contains(r.id) || joined.values().contains(r.id))
            continue;
        QString de = r.de, en = r.en;
        if (joined.contains(r.id)) {
            de += byId.value(joined.value(r.id)).de;
            en += byId.value(joined.value(r.id)).en;
        }
        EXPECT_EQ(fragments(de), fragments(en))
            << "id " << r.id << ": \"" << de.toStdString() << "\" / \"" << en.toStdString()
            << "\"";
    }
    for (int id : shippedDifferently) {
        // Still bold and coloured in both languages.
        const QStringList de = fragments(byId.value(id).de);
        const QStringList en = fragments(byId.value(id).en);
        EXPECT_FALSE(de.isEmpty()) << "id " << id;
        EXPECT_EQ(QSet<QString>(de.begin(), de.end()), QSet<QString>(en.begin(), en.end()))
            << "id " << id;
    }
}

TEST(StringsTable, FragmentsFindControlWordsAndPlaceholders)
{
    // The comparison above relies on this split; a miss would let any pair pass.
    EXPECT_EQ(fragments(QStringLiteral("\\cf2\\b ACHTUNG\\cf0\\b0 : %1 {0}\\par x")),
              (QStringList{QStringLiteral("%1"), QStringLiteral("\\b"), QStringLiteral("\\b0"),
                           QStringLiteral("\\cf0"), QStringLiteral("\\cf2"),
                           QStringLiteral("\\par"), QStringLiteral("{0}")}));
    EXPECT_NE(fragments(QStringLiteral("\\b x \\b0")), fragments(QStringLiteral("\\b x")));
    EXPECT_TRUE(fragments(QStringLiteral("\\files\\DefTxt.fil \\n \\bold")).isEmpty());
}

TEST(StringsTable, EveryIdTheSourceAsksForExists)
{
    const Table t = readTable();
    QSet<int> ids;
    for (const Row& r : t.rows)
        ids.insert(r.id);
    const QMap<int, QString> used = idsUsedBySource();
    for (auto it = used.cbegin(); it != used.cend(); ++it)
        EXPECT_TRUE(ids.contains(it.key()))
            << "text " << it.key() << " used in " << it.value().toStdString() << " is missing";
}

TEST(StringsTable, CompiledTableAnswersInBothLanguages)
{
    const Table t = readTable();
    ASSERT_FALSE(t.rows.isEmpty());
    const int saved = languageOffset;
    for (const Row& r : t.rows) {
        SCOPED_TRACE(r.id);
        languageOffset = 0;
        EXPECT_EQ(resText(r.id), r.de);
        languageOffset = 3000;
        EXPECT_EQ(resText(r.id), r.en);
        EXPECT_TRUE(hasResString(r.id));
        EXPECT_TRUE(hasResString(r.id + 3000));
        EXPECT_EQ(loadResString(r.id + 3000), r.en);
    }
    languageOffset = saved;
    EXPECT_FALSE(hasResString(999));
    EXPECT_TRUE(loadResString(7000).isEmpty());
}
