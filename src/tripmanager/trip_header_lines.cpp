#include "tripmanager/trip_header_lines.h"

#include <algorithm>

namespace crv {

namespace {

// Where a word may break inside: after a soft hyphen, shown as a hyphen at
// a line's end, and after a hyphen joining two words ("Time-" / "Shift");
// not before a single letter ("Reefer-C").
QStringList headerWordPieces(const QString& word)
{
    QStringList pieces;
    qsizetype from = 0;
    for (qsizetype i = 1; i + 1 < word.size(); ++i) {
        const QChar c = word.at(i);
        const bool soft = c == QChar(0x00AD);
        const bool joining = c == QLatin1Char('-') && word.at(i - 1).isLetter() && word.at(i + 1).isLetter() &&
                             i + 2 < word.size() && word.at(i + 2).isLetter();
        if (soft || joining) {
            pieces << word.mid(from, i + 1 - from);
            from = i + 1;
        }
    }
    pieces << word.mid(from);
    return pieces;
}

// A piece of a word as it reads: its soft hyphen left out inside a line and
// shown as a hyphen at the line's end.
QString headerPieceShown(QString text, bool endsLine)
{
    const bool soft = text.endsWith(QChar(0x00AD));
    text.remove(QChar(0x00AD));
    return soft && endsLine ? text + QLatin1Char('-') : text;
}

// The header's words, with the characters that only steer a view's own
// breaking (word joiners) left out.
QStringList headerWords(QString text)
{
    text.remove(QChar(0x2060));
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A word on lines of its own: whole where the room holds it, else broken
// at its pieces, each line as long as the room allows.
QStringList headerWordLines(const QFontMetricsF& fm, const QString& word, double room)
{
    QStringList lines;
    QString line;   // pieces, soft hyphens kept
    for (const QString& piece : headerWordPieces(word)) {
        if (!line.isEmpty() && fm.horizontalAdvance(headerPieceShown(line + piece, true)) > room) {
            lines << headerPieceShown(line, true);
            line.clear();
        }
        line += piece;
    }
    lines << headerPieceShown(line, false);
    return lines;
}

}  // namespace

QStringList tripHeaderLines(const QFontMetricsF& fm, const QString& text, double room)
{
    QStringList lines;
    QString line;
    for (const QString& word : headerWords(text)) {
        const QString whole = headerPieceShown(word, false);
        if (!line.isEmpty() && fm.horizontalAdvance(line + QLatin1Char(' ') + whole) <= room) {
            line += QLatin1Char(' ') + whole;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        QStringList own = headerWordLines(fm, word, room);
        line = own.takeLast();
        lines << own;
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

double tripHeaderWidestPiece(const QFontMetricsF& fm, const QString& text)
{
    double widest = 0;
    for (const QString& word : headerWords(text)) {
        const QStringList pieces = headerWordPieces(word);
        for (qsizetype i = 0; i < pieces.size(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(headerPieceShown(pieces[i], i + 1 < pieces.size())));
    }
    return widest;
}

}  // namespace crv
