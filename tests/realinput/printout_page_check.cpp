// The words of a printout against its page and the screen's texts.
#include "printout_page_check.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>

namespace crvtest {

namespace {

// Undoes the five predefined XML entities in a word's text. The ampersand comes last: text printed
// as "&lt;" arrives as "&amp;lt;", and replacing "&amp;" first would turn it into "<".
QString unescapedXml(QString s)
{
    return s.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

}  // namespace

// Runs pdftotext and scans its output in order, so each word lands in the page whose tag came last
// before it. Output without a page tag gives an empty list, which callers have to check for.
PrintedPages readPrintedPages(const QString& pdf)
{
    QProcess p;
    // The final "-" sends the result to standard output, where it is read once the process has
    // ended.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
    // One pattern with two alternatives keeps pages and words in document order: groups 1 and 2
    // are filled by a page tag, groups 3 to 7 by a word.
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|"
                       "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    PrintedPages pages;
    for (auto it = tag.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Group 1 is empty for a word match, which tells the two apart.
        if (!m.captured(1).isEmpty()) {
            pages.push_back({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
        } else if (!pages.empty()) {
            // A word joiner keeps a line from breaking and shows nothing.
            pages.back().words.push_back({unescapedXml(m.captured(7)).remove(QChar(0x2060)),
                                          QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                                 QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()))});
        }
    }
    return pages;
}

QStringList workbookTexts(const QStringList& paths)
{
    // One start of the reader for them all: a form feed after each.
    QProcess p;
    // With -c, sys.argv[0] is "-c" itself, so the paths begin at index 1. Empty cells print as
    // nothing but keep their tab.
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral("-c"),
                        QStringLiteral("import openpyxl,sys\n"
                                       "for path in sys.argv[1:]:\n"
                                       "  ws=openpyxl.load_workbook(path).worksheets[0]\n"
                                       "  for r in ws.iter_rows(values_only=True):\n"
                                       "    print('\\t'.join('' if v is None else str(v) for v in r))\n"
                                       "  print('\\f')\n")} +
                paths);
    p.waitForFinished(60000);
    // The print adds a line end to each form feed, hence the two-character separator. Two
    // workbooks split into three pieces, the last one empty; the resize drops it and also keeps
    // one entry per path when the output is shorter.
    QStringList texts = QString::fromUtf8(p.readAllStandardOutput()).split(QStringLiteral("\f\n"));
    texts.resize(paths.size());
    return texts;
}

QString workbookText(const QString& path) { return workbookTexts({path}).value(0); }

QSet<QString> wordsOf(const PrintedPages& pages)
{
    QSet<QString> words;
    for (const PrintedPageWords& page : pages)
        for (const PrintedWord& w : page.words)
            words.insert(w.text);
    return words;
}

// Tabs and line ends count as white space here, so neighbouring cells never run together into one
// word.
QSet<QString> wordsOf(const QString& text)
{
    QSet<QString> words;
    for (const QString& w : text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.insert(w);
    return words;
}

namespace {

// Whether the word stands among `words`: whole (a soft hyphen inside it
// shows nothing), or broken where a narrow column breaks it, after its
// soft hyphen (shown as a hyphen) or after a hyphen joining two words.
bool wordPrinted(const QSet<QString>& words, const QString& w)
{
    QString whole = w;
    whole.remove(QChar(0x00AD));
    if (words.contains(whole))
        return true;
    // Only a hyphen between two letters is a break; one beside a digit stays part of its piece.
    static const QRegularExpression breaks(QStringLiteral("(?<=\\p{L})(?:\u00AD|-)(?=\\p{L})"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    // For "Feuer", soft hyphen, "schiff", the match starts at 5: "Feuer-" must be among the words,
    // then from becomes 6 and the rest, "schiff", must be there too.
    qsizetype from = 0;
    bool broken = false;
    for (auto it = breaks.globalMatch(w); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!words.contains(QString(w.mid(from, m.capturedStart() - from)).remove(QChar(0x00AD)) + QLatin1Char('-')))
            return false;
        from = m.capturedEnd();
        broken = true;
    }
    return broken && words.contains(QString(w.mid(from)).remove(QChar(0x00AD)));
}

}  // namespace

QStringList screenWordsMissing(const QSet<QString>& words, const QStringList& screenTexts)
{
    QStringList missing;
    // A missing word is reported once, with the first text that holds it.
    QSet<QString> named;
    for (const QString& t : screenTexts)
        for (const QString& w : t.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!wordPrinted(words, w) && !named.contains(w)) {
                named.insert(w);
                missing << QStringLiteral("%1 (of \"%2\")").arg(w, t.simplified());
            }
    return missing;
}

}  // namespace crvtest
