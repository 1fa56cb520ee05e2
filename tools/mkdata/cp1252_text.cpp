// Transliteration into code page 1252.
#include "cp1252_text.h"

#include "core/record_codec.h"

#include <QHash>

namespace mkdata {

namespace {

bool representable(QChar c)
{
    return crv::fromCp1252(crv::toCp1252(QString(c))) == QString(c);
}

QString spelled(QChar c)
{
    static const QHash<ushort, const char*> table{
        {0x0141, "L"}, {0x0142, "l"}, {0x0110, "D"}, {0x0111, "d"}, {0x0131, "i"}, {0x0130, "I"},
        {0x0126, "H"}, {0x0127, "h"}, {0x0166, "T"}, {0x0167, "t"}, {0x014A, "N"}, {0x014B, "n"},
        {0x0138, "k"}, {0x02BB, "'"}, {0x02BC, "'"}, {0x02BF, "'"}, {0x02BE, "'"}, {0x2018, "'"},
        {0x0259, "e"}, {0x018F, "E"}, {0x0254, "o"}, {0x0186, "O"}, {0x025B, "e"}, {0x0190, "E"},
        {0x0192, "f"}, {0x01B0, "u"}, {0x01AF, "U"}, {0x01A1, "o"}, {0x01A0, "O"}, {0x2010, "-"},
        {0x2011, "-"}, {0x2212, "-"}, {0x00A0, " "}};
    auto it = table.find(c.unicode());
    return it == table.end() ? QString() : QString::fromLatin1(it.value());
}

// The combining form of a spacing accent that follows a letter. The acute
// and the grave are left alone: sources write them for an apostrophe
// ("O´Higgins").
QChar combiningAccent(QChar c)
{
    switch (c.unicode()) {
    case 0x00A8: return QChar(0x0308);  // diaeresis
    case 0x00AF: return QChar(0x0304);  // macron
    case 0x00B8: return QChar(0x0327);  // cedilla
    case 0x02C7: return QChar(0x030C);  // caron
    case 0x02D8: return QChar(0x0306);  // breve
    case 0x02D9: return QChar(0x0307);  // dot above
    case 0x02DA: return QChar(0x030A);  // ring above
    case 0x02DB: return QChar(0x0328);  // ogonek
    case 0x02DC: return QChar(0x0303);  // tilde
    case 0x02DD: return QChar(0x030B);  // double acute
    default: return QChar();
    }
}

// The text with each spacing accent after a letter joined to the letter.
QString accentsOnLetters(const QString& text)
{
    QString out = text;
    for (qsizetype i = 1; i < out.size(); ++i) {
        const QChar mark = combiningAccent(out[i]);
        if (!mark.isNull() && out[i - 1].isLetter())
            out[i] = mark;
    }
    return out.normalized(QString::NormalizationForm_C);
}

}  // namespace

QString cp1252Text(const QString& source)
{
    const QString text = accentsOnLetters(source);
    QString out;
    for (QChar c : text) {
        // An accent on a letter that code page 1252 has no letter for is
        // dropped, as the letters' own accents are below.
        if (c.category() == QChar::Mark_NonSpacing && !out.isEmpty() && out.back().isLetter())
            continue;
        if (c.isHighSurrogate() || c.isLowSurrogate()) {
            if (c.isHighSurrogate())
                out += u'?';
            continue;
        }
        if (representable(c)) {
            out += c;
            continue;
        }
        QString s = spelled(c);
        if (s.isEmpty()) {
            for (QChar d : QString(c).normalized(QString::NormalizationForm_D))
                if (d.category() != QChar::Mark_NonSpacing && representable(d))
                    s += d;
        }
        out += s.isEmpty() ? QStringLiteral("?") : s;
    }
    return out;
}

QString deliveredName(const QString& source)
{
    QString t = source;
    t.replace(QStringLiteral("\\'"), QStringLiteral("'"));
    t.replace(QChar(0x00B4), u'\'');  // spacing acute
    t.replace(QChar(0x0060), u'\'');  // grave
    t.remove(u'*');
    QString spaced;
    for (QChar c : t) {
        if ((c == u'[' || c == u'(') && !spaced.isEmpty() && !spaced.back().isSpace())
            spaced += u' ';
        spaced += c;
    }
    return cp1252Text(spaced.simplified());
}

}  // namespace mkdata
