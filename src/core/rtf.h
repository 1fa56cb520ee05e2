// The Rich Text subset of the program's formatted messages: bold, italic,
// underline, colours from the colour table, font size, paragraphs, line
// breaks, tabs and tab stops, escaped \ { } and \'xx characters (cp1252).
// Messages are fragments that getRtfFrame turns into a whole document; the
// converter reads either and gives HTML, a QTextDocument or plain text.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <cstdint>

class QTextDocument;

namespace crv {

// The frame of a message fragment: for -1 the head (font table, the fixed
// colour table and "Arial 9 points"), for any other value the tail.
QString getRtfFrame(int head);
// true (the head) or false (the tail): a C++ `true` is 1, not -1.
inline QString getRtfFrame(bool head) { return getRtfFrame(head ? -1 : 0); }

// A stretch of text with one character format.
struct RtfRun {
    QString text;           // may hold '\t' and QChar::LineSeparator
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color;           // invalid = the default text colour
    QString fontFamily;     // empty = the default family
    double pointSize = 12;
    friend bool operator==(const RtfRun&, const RtfRun&) = default;
};

struct RtfParagraph {
    QList<RtfRun> runs;
    QList<int> tabStops;    // tab positions in twips
    QString plainText() const;
};

struct RtfContent {
    QList<RtfParagraph> paragraphs;
    int defaultTabTwips = 720;
    QString plainText() const;  // paragraphs joined with '\n'
};

// Reads a Rich Text document or fragment. A lone carriage return (not
// followed by a line feed) in the text is a line break, as message texts use
// it; CR LF and LF are ignored as in any Rich Text. Unknown control words and
// destinations are skipped; unbalanced braces and a lone backslash at the end
// are tolerated. A fragment without colour table uses the frame's table.
RtfContent parseRtf(const QString& rtf);

// HTML that QTextDocument::setHtml shows with the same formatting (tab stops
// aside, which HTML cannot carry; rtfToDocument adds them).
QString rtfToHtml(const QString& rtf);
// Fills the document with the formatted text, tab stops included.
void rtfToDocument(const QString& rtf, QTextDocument& document);
// The text without formatting; paragraphs and line breaks become '\n'.
QString rtfToPlainText(const QString& rtf);

// A plain text (a file name, a path) made safe to paste into a Rich Text
// message: "\", "{" and "}" escaped.
QString rtfEscape(const QString& text);

// A plain text as a framed Rich Text document: \ { } escaped, tabs as \tab,
// each line end as \par, characters outside ASCII as \'xx (cp1252) or \u.
QString plainTextToRtf(const QString& text);

}  // namespace crv
