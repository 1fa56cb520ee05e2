// Comparing port names of two sources.
#include "port_names.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace mkdata {

namespace {

// Lower-case ASCII: accents dropped, other letters left out.
QString foldedName(const QString& text)
{
    // The KD form splits an accented letter into its base and a mark, and the mark falls out as
    // non-ASCII: "é" leaves "e". A letter with no such split is lost whole, so "Tromsø" gives
    // "troms".
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_KD))
        if (c.unicode() < 128)
            out += c.toLower();
    return out;
}

// Words that tell the kind of harbour or join a name, not which port it is.
const QSet<QString>& harbourWords()
{
    static const QSet<QString> words{
        "port",     "porto",     "puerto",  "portu",    "harbor",     "harbour",  "ko",       "kou",
        "kang",     "hang",      "gang",    "bay",      "terminal",   "terminals", "seaport", "offshore",
        "marine",   "field",     "industrial", "anchorage", "roads",  "limani",   "liman",    "oil",
        "of",       "the",       "and",     "de",       "del",        "do",       "da",       "di",
        "la",       "le",        "el",      "al",       "l",          "ex",       "s",
    };
    return words;
}

// Looked up by whole word before the harbour words are dropped, so "St. John's" becomes "saint",
// "john", "s" and keeps "saint john".
const QHash<QString, QString>& abbreviations()
{
    static const QHash<QString, QString> spelled{
        {"st", "saint"}, {"ste", "sainte"}, {"pt", "point"}, {"ft", "fort"}, {"mt", "mount"},
    };
    return spelled;
}

// Counts the letters inserted, deleted or replaced between the two words, keeping just two rows of
// the table: `prev` for the letters of `a` handled so far, `cur` for one letter more.
int editDistance(const QString& a, const QString& b)
{
    std::vector<int> prev(size_t(b.size()) + 1), cur(prev.size());
    for (size_t j = 0; j < prev.size(); ++j)
        prev[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        cur[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j)
            cur[size_t(j)] = std::min({prev[size_t(j)] + 1, cur[size_t(j - 1)] + 1,
                                       prev[size_t(j - 1)] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        std::swap(prev, cur);
    }
    // The swap has put the last finished row into `prev`. With `a` empty this is still the
    // starting row, which gives the length of `b`.
    return prev.back();
}

// The consonants as spoken: "mabtapud" and "maptaphut" both "mptpt".
QString spokenConsonants(const QString& word)
{
    // An h after one of these consonants is dropped first, so "maptaphut" becomes "maptaput"
    // before letters are compared.
    static const QRegularExpression silentH(QStringLiteral("([bcdfgkprst])h"));
    QString s = word;
    s.replace(silentH, QStringLiteral("\\1"));
    static const QHash<QChar, QChar> alike{{'b', 'p'}, {'d', 't'}, {'g', 'k'}, {'v', 'f'}, {'z', 's'},
                                           {'q', 'k'}, {'c', 'k'}, {'j', 'y'}, {'w', 'u'}};
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = alike.value(s[i], s[i]);
        // Tested after the mapping, so j (as y) and w (as u) fall out like vowels inside a word.
        // The first letter stays even when it is a vowel.
        if (i > 0 && QStringLiteral("aeiouy").contains(c))
            continue;
        // Compares with the last letter kept, not the last one read, so equal consonants merge
        // across a dropped vowel too: "jeddah" and "jiddah" both give "yth".
        if (out.isEmpty() || out.back() != c)
            out += c;
    }
    return out;
}

bool wordsAgree(const QString& a, const QString& b, NameSpelling spelling)
{
    if (a == b)
        return true;
    // Three letters at least, so that "med" matches "mediterranean" but a one or two letter word
    // does not match everything it begins.
    if (std::min(a.size(), b.size()) >= 3 && (a.startsWith(b) || b.startsWith(a)))
        return true;
    // Integer division: words under five letters get no allowance, and five to nine letters get
    // one, which lets "tanger" match "tangier".
    return spelling == NameSpelling::LettersApart && editDistance(a, b) <= int(std::max(a.size(), b.size()) / 5);
}

bool variantsAgree(const QStringList& a, const QStringList& b, NameSpelling spelling)
{
    // Joined without blanks, so that "map ta phut" and "maptaphut" compare alike however a source
    // divides the words.
    const QString x = a.join(QString()), y = b.join(QString());
    // Below five letters too few consonants remain to tell names apart, so short names must match
    // letter for letter here.
    if (x == y || (x.size() >= 5 && y.size() >= 5 && spokenConsonants(x) == spokenConsonants(y)))
        return true;
    if (spelling == NameSpelling::Whole)
        return false;
    if (std::min(x.size(), y.size()) >= 4 && (x.contains(y) || y.contains(x)))
        return true;
    // Unlike single words, whole names get at least one letter of difference, even when shorter
    // than five letters.
    if (spelling == NameSpelling::LettersApart &&
        editDistance(x, y) <= std::max(1, int(std::max(x.size(), y.size()) / 5)))
        return true;
    const QStringList& shorter = a.size() <= b.size() ? a : b;
    const QStringList& longer = a.size() <= b.size() ? b : a;
    // Word order does not count, and two words of the shorter may match the same word of the
    // longer. An empty list would agree with anything here, which is why portNameForms stores no
    // empty variant.
    return std::all_of(shorter.begin(), shorter.end(), [&](const QString& w) {
        return std::any_of(longer.begin(), longer.end(), [&](const QString& v) { return wordsAgree(w, v, spelling); });
    });
}

}  // namespace

// The main name goes first, because `Whole` looks at the first variant alone. "Annaba (ex Bone)"
// gives the variants "annaba" and "bone", "ex" being dropped.
PortNameForms portNameForms(const QString& name, const QStringList& alternates)
{
    // A hyphen parts a name only with blanks around it, so "Saint-John" stays one variant of two
    // words.
    static const QRegularExpression parts(QStringLiteral("[()/,\\[\\]]| - "));
    static const QRegularExpression nonWord(QStringLiteral("[^a-z0-9]+"));
    PortNameForms out;
    for (const QString& n : QStringList{name} + alternates)
        for (const QString& part : foldedName(n).split(parts, Qt::SkipEmptyParts)) {
            QStringList words, kept;
            for (const QString& w : part.split(nonWord, Qt::SkipEmptyParts))
                words << abbreviations().value(w, w);
            for (const QString& w : words)
                if (!harbourWords().contains(w))
                    kept << w;
            if (kept.isEmpty())
                kept = words;  // "Anchorage", "Port Harbour" keep their words
            if (!kept.isEmpty())
                out.variants.push_back(kept);
        }
    return out;
}

bool portNamesAgree(const PortNameForms& a, const PortNameForms& b, NameSpelling spelling)
{
    // Under `Whole` the order of the arguments matters: `a` offers its first variant only, while
    // `b` offers all of its own.
    const size_t mainOnly = spelling == NameSpelling::Whole ? 1 : a.variants.size();
    for (size_t i = 0; i < a.variants.size() && i < mainOnly; ++i)
        for (const QStringList& y : b.variants)
            if (variantsAgree(a.variants[i], y, spelling))
                return true;
    return false;
}

bool namesCity(const QString& name, const QString& city)
{
    const QString c = city.trimmed();
    // An empty city would leave a pattern that matches any two neighbouring non-word characters,
    // such as a comma and a blank.
    if (c.isEmpty())
        return false;
    // The city is escaped so that a dot in it stands for itself. Unicode properties make accented
    // letters count as letters, otherwise one next to the city would pass for a word's end.
    const QRegularExpression word(QStringLiteral("(^|\\W)%1(\\W|$)").arg(QRegularExpression::escape(c)),
                                  QRegularExpression::CaseInsensitiveOption |
                                      QRegularExpression::UseUnicodePropertiesOption);
    return word.match(name).hasMatch();
}

}  // namespace mkdata
