/*
 * Serves the interface texts from a table compiled into the program and adjusts hyphenated
 * captions. The table is read on the first lookup and kept; resText() adds the language offset,
 * while the other two lookups take the id as it is. The two caption functions work on any text and
 * do not touch the table.
 */
#include "core/strings.h"

#include "core/caption_breaks.h"

#include <QFile>
#include <QChar>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

namespace crv {

int languageOffset = 0;

QString unescapeTableText(const QString& field)
{
    QString s = field;
    s.replace(QLatin1String("{CR}"), QString(QChar(13)));
    s.replace(QLatin1String("{LF}"), QString(QChar(10)));
    s.replace(QLatin1String("{TAB}"), QString(QChar(9)));
    return s;
}

namespace {

// Loaded once from the compiled-in table: id <TAB> German <TAB> English.
const QHash<int, QString>& stringTable()
{
    // Built once, on first use. If the resource cannot be opened the table stays empty for the
    // whole run, and every lookup gives an empty text.
    static const QHash<int, QString> t = [] {
        QHash<int, QString> h;
        QFile f(QStringLiteral(":/strings.tsv"));
        if (!f.open(QIODevice::ReadOnly))
            return h;
        const QString all = QString::fromUtf8(f.readAll());
        const QStringList lines = all.split(QLatin1Char('\n'));
        for (qsizetype i = 1; i < lines.size(); ++i) {  // line 0 is the column header
            QString line = lines[i];
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList f3 = line.split(QLatin1Char('\t'));
            bool ok = false;
            const int id = f3.value(0).toInt(&ok);
            // Rows without a numeric id or without both language columns are skipped.
            if (!ok || f3.size() < 3)
                continue;
            // Escapes are resolved only after the splitting, since a real tab or line feed would
            // cut the row apart. A row with id 1005 is stored as 1005 in German and 4005 in
            // English; a repeated id replaces the earlier texts.
            h.insert(id, unescapeTableText(f3[1]));
            h.insert(id + 3000, unescapeTableText(f3[2]));
        }
        return h;
    }();
    return t;
}

}  // namespace

QString loadResString(int absoluteId) { return stringTable().value(absoluteId); }
bool hasResString(int absoluteId) { return stringTable().contains(absoluteId); }
QString resText(int id) { return loadResString(id + languageOffset); }

QString captionWithWholeWords(const QString& text)
{
    // Only a small letter after the break joins the halves, so "way-" and "point" become
    // "waypoint", while "Time-" before "Shift" keeps its hyphen and break.
    static const QRegularExpression splitWord(QStringLiteral("(\\p{L})-[ \\t]*\\r?\\n[ \\t]*(\\p{Ll})"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    return QString(text).replace(splitWord, QStringLiteral("\\1\\2"));
}

QString captionWithSoftBreaks(const QString& text)
{
    static const QRegularExpression brokenWord(QStringLiteral("(\\p{L})- (\\p{L}[\\p{L}.]*)"));
    // Before these words the hyphen stands for an omitted part, as in "Vor- und Nachname", so it
    // stays with its space.
    static const QStringList elisions = {QStringLiteral("u."), QStringLiteral("und"), QStringLiteral("oder"),
                                         QStringLiteral("bzw."), QStringLiteral("and"), QStringLiteral("or")};
    QString out;
    qsizetype from = 0;
    for (auto it = brokenWord.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The start position is left alone here, so the skipped passage is copied unchanged with
        // the next piece or the tail.
        if (elisions.contains(m.captured(2)))
            continue;
        out += text.mid(from, m.capturedStart(0) - from);
        // A capital after the break begins the second part of a hyphened
        // word ("Time-Shift"): the hyphen stays, and a line breaks after it.
        const bool compound = m.captured(2).front().isUpper();
        // U+00AD is the soft hyphen, which shows only where a line really breaks: "way- point"
        // reads as "waypoint" when it fits.
        out += m.captured(1) + (compound ? QChar(u'-') : QChar(0x00AD)) + m.captured(2);
        from = m.capturedEnd(0);
    }
    return out + text.mid(from);
}

}  // namespace crv
