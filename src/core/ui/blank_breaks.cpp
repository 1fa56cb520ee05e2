#include "core/ui/blank_breaks.h"

namespace crv {

QString breakingAtBlanksAndHyphens(const QString& text)
{
    constexpr QChar joiner(0x2060);
    constexpr QChar softHyphen(0x00AD);
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        out += c;
        if (i + 1 >= text.size())
            break;
        const QChar next = text.at(i + 1);
        // Nothing goes between a blank and its neighbours, inside a
        // character of two code units, or before a mark set on a letter.
        if (c.isSpace() || next.isSpace() || c == joiner || next == joiner || c.isHighSurrogate() || next.isMark())
            continue;
        // A soft hyphen inside a word is where that word may break, with
        // its hyphen shown.
        if (c == softHyphen || next == softHyphen)
            continue;
        // A hyphen joining two words ("Fuel-Cons.") may still end a line;
        // not one before a single letter ("Reefer-C").
        const bool wordHyphen = c == QLatin1Char('-') && i > 0 && text.at(i - 1).isLetter() && next.isLetter() &&
                                i + 2 < text.size() && text.at(i + 2).isLetter();
        if (!(c.isLetterOrNumber() && next.isLetterOrNumber()) && !wordHyphen)
            out += joiner;
    }
    return out;
}

}  // namespace crv
