/*
 * Reads rich text into paragraphs made of runs of one format, and makes plain text, HTML or a
 * QTextDocument from them; the other way round it sets plain text into a fixed document frame.
 * Parser goes through the source once, with the character format and the destination saved on a
 * stack at each opening brace. What it reads as a character goes through character(), where the
 * destination decides whether it is text, part of a font name or the end of a table entry. Line
 * breaks within a paragraph stay U+2028 until an output function replaces them.
 */
#include "core/rtf.h"

#include "core/record_codec.h"
#include "core/twips.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <vector>

namespace crv {

namespace {

// Leaves its outer brace open for rtfTail to close, so the two belong around one body. The blank
// at the end closes the last control word; without it a body that begins with 5 would turn \fs18
// into \fs185.
const char* const rtfHead =
    R"({\rtf1\ansi\ansicpg1252\deff0\deftab720{\fonttbl{\f0\fswiss MS Sans Serif;}{\f1\froman\fcharset2 Symbol;}{\f2\fswiss Arial;}{\f3\fswiss Arial;}})"
    R"({\colortbl ;\red0\green0\blue255;\red255\green0\blue0;\red0\green255\blue0;\red0\green0\blue128;\red128\green0\blue0;\red0\green128\blue0;\red128\green0\blue128;\red255\green0\blue255;\red255\green255\blue0;\red128\green128\blue0;\red0\green255\blue255;\red255\green255\blue255;})"
    R"(\deflang1031\pard\plain\f2\fs18 )";
const char* const rtfTail = R"( \par })";

// The frame's colour table; fragments without a table of their own use it.
const QList<QColor>& frameColours()
{
    // Has to keep the order of rtfHead's colour table, since a fragment's colour numbers index
    // this list: \cf2 is red in both.
    static const QList<QColor> colours = {
        QColor(),  // 0: the default text colour
        QColor(0, 0, 255),   QColor(255, 0, 0),   QColor(0, 255, 0),     QColor(0, 0, 128),
        QColor(128, 0, 0),   QColor(0, 128, 0),   QColor(128, 0, 128),   QColor(255, 0, 255),
        QColor(255, 255, 0), QColor(128, 128, 0), QColor(0, 255, 255),   QColor(255, 255, 255),
    };
    return colours;
}

// Only ASCII letters form a control word. QChar::isLetter() would also take an accented letter of
// the text that follows one.
bool isLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

// Decides whether a character joins the last run. A format field added to RtfRun has to be
// compared here too, or characters that differ in it end up in one run.
bool sameFormat(const RtfRun& a, const RtfRun& b)
{
    return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.color == b.color
        && a.fontFamily == b.fontFamily && a.pointSize == b.pointSize;
}

// Destinations whose content is not text.
bool isSkippedDestination(const QString& word)
{
    static const QStringList words = {
        QStringLiteral("stylesheet"), QStringLiteral("info"),      QStringLiteral("pict"),
        QStringLiteral("object"),     QStringLiteral("header"),    QStringLiteral("footer"),
        QStringLiteral("headerl"),    QStringLiteral("headerr"),   QStringLiteral("footerl"),
        QStringLiteral("footerr"),    QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
        QStringLiteral("rsidtbl"),    QStringLiteral("generator"), QStringLiteral("filetbl"),
        QStringLiteral("revtbl"),     QStringLiteral("xmlnstbl"),  QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"), QStringLiteral("datastore"), QStringLiteral("latentstyles"),
        QStringLiteral("fldinst"),
    };
    return words.contains(word);
}

// Keeps a reference to the source, which therefore has to outlive it, and moves its result out at
// the end of run(), so one parser serves one run. Tab stops, tables and the open paragraph are not
// part of a group and stay as they are when a brace closes.
class Parser {
public:
    explicit Parser(const QString& text) : s_(text) {}

    RtfContent run()
    {
        while (pos_ < s_.size()) {
            const QChar c = s_[pos_++];
            if (c == u'{') {
                stack_.push_back({chars_, dest_});
            } else if (c == u'}') {
                if (!stack_.empty()) {
                    chars_ = stack_.back().chars;
                    dest_ = stack_.back().dest;
                    stack_.pop_back();
                }
                pendingSkip_ = 0;
            } else if (c == u'\\') {
                escape();
            } else if (c == u'\r' && (pos_ >= s_.size() || s_[pos_] != u'\n')) {
                // A lone carriage return is how message texts break a line.
                character(QChar::LineSeparator);
            } else if (c == u'\r' || c == u'\n') {
                // CR LF and LF wrap the source lines of a document; no text.
            } else {
                character(c);
            }
        }
        // Text without a closing \par still becomes a paragraph, while the end of a framed text,
        // where \par comes last, adds no empty one.
        if (!paragraph_.plainText().isEmpty())
            endParagraph();
        return std::move(out_);
    }

private:
    struct CharState {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int colour = 0;
        int font = -1;
        // Counted in half points: 24 is 12 pt, and the frame's \fs18 is 9 pt.
        int halfPoints = 24;
        int ucSkip = 1;
    };
    enum class Dest { Text, Skip, FontTable, ColourTable };
    struct Group {
        CharState chars;
        Dest dest;
    };

    void escape()
    {
        if (pos_ >= s_.size())
            return;
        const QChar c = s_[pos_];
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++pos_;
        switch (c.unicode()) {
        case u'\\':
        case u'{':
        case u'}': character(c); break;
        case u'\'': hexCharacter(); break;
        case u'~': character(QChar(0x00A0)); break;
        case u'_': character(QChar(0x2011)); break;
        // Skips the whole group without looking at its control word. Escapes inside it are still
        // read, so an escaped brace there does not count as the group's end.
        case u'*': dest_ = Dest::Skip; break;
        case u'\r':
        case u'\n':
            // A backslash before a line end means the same as \par. Of CR LF only the CR is used
            // here; run() then passes over the LF.
            if (dest_ == Dest::Text)
                endParagraph();
            break;
        default: break;  // \- (optional hyphen) and unknown symbols
        }
    }

    void hexCharacter()
    {
        if (pos_ + 1 >= s_.size())
            return;
        const int hi = hexValue(s_[pos_]);
        const int lo = hexValue(s_[pos_ + 1]);
        // Leaves pos_ alone, so that only the escape is dropped and what follows is read as text:
        // \'zz gives zz. The valid \'e9 gives 14 * 16 + 9 = 233, an accented e.
        if (hi < 0 || lo < 0)
            return;
        pos_ += 2;
        const QString decoded = fromCp1252(QByteArray(1, char(hi * 16 + lo)));
        for (QChar ch : decoded)
            character(ch);
    }

    void controlWord()
    {
        const qsizetype start = pos_;
        while (pos_ < s_.size() && isLetter(s_[pos_]) && pos_ - start < 32)
            ++pos_;
        const QString word = s_.mid(start, pos_ - start);
        bool hasParam = false;
        int param = 0;
        const qsizetype numStart = pos_;
        if (pos_ < s_.size() && s_[pos_] == u'-')
            ++pos_;
        const qsizetype digitStart = pos_;
        while (pos_ < s_.size() && s_[pos_].isDigit() && pos_ - digitStart < 10)
            ++pos_;
        if (pos_ > digitStart) {
            hasParam = true;
            param = s_.mid(numStart, pos_ - numStart).toInt();
        } else {
            // A minus sign without digits belongs to the text: \b-x turns bold on and gives -x.
            pos_ = numStart;
        }
        if (pos_ < s_.size() && s_[pos_] == u' ')
            ++pos_;  // the delimiter belongs to the control word
        apply(word, hasParam, param);
    }

    void apply(const QString& w, bool hasParam, int param)
    {
        if (dest_ == Dest::Skip)
            return;
        if (dest_ == Dest::FontTable) {
            if (w == u"f") {
                fontEntry_ = param;
                fontName_.clear();
            }
            return;
        }
        if (dest_ == Dest::ColourTable) {
            // A colour part stays -1 until its word comes, which is how character() knows an empty
            // entry from black.
            const int v = qBound(0, param, 255);
            if (w == u"red") red_ = v;
            else if (w == u"green") green_ = v;
            else if (w == u"blue") blue_ = v;
            return;
        }
        const bool on = !hasParam || param != 0;
        if (w == u"par") endParagraph();
        else if (w == u"line") character(QChar::LineSeparator);
        else if (w == u"tab") character(u'\t');
        else if (w == u"b") chars_.bold = on;
        else if (w == u"i") chars_.italic = on;
        else if (w == u"ul") chars_.underline = on;
        else if (w == u"ulnone") chars_.underline = false;
        else if (w == u"cf") chars_.colour = param;
        else if (w == u"fs") { if (hasParam && param > 0) chars_.halfPoints = param; }
        else if (w == u"f") chars_.font = param;
        else if (w == u"plain") {
            // The count of fallback characters belongs to the group, not to the character format,
            // so it outlives the reset.
            const int uc = chars_.ucSkip;
            chars_ = CharState{};
            chars_.ucSkip = uc;
        }
        else if (w == u"pard") tabs_.clear();
        else if (w == u"tx") { if (hasParam && param >= 0) tabs_.push_back(param); }
        else if (w == u"deftab") { if (hasParam && param > 0) out_.defaultTabTwips = param; }
        else if (w == u"uc") chars_.ucSkip = qBound(0, param, 8);
        else if (w == u"u") {
            if (hasParam) {
                // The number is a signed 16-bit value: -3913 + 65536 = 61623, which is U+F0B7.
                // pendingSkip_ is set only afterwards, or character() would drop this character as
                // its own fallback.
                character(QChar(char16_t(param < 0 ? param + 65536 : param)));
                pendingSkip_ = chars_.ucSkip;
            }
        }
        else if (w == u"fonttbl") dest_ = Dest::FontTable;
        else if (w == u"colortbl") {
            dest_ = Dest::ColourTable;
            colours_.clear();
            haveColourTable_ = true;
        }
        else if (isSkippedDestination(w)) dest_ = Dest::Skip;
        // Anything else (\rtf1, \ansi, \deflang, ...) does not change the text.
    }

    void character(QChar c)
    {
        switch (dest_) {
        case Dest::Skip: return;
        case Dest::FontTable:
            if (c == u';') {
                if (fontEntry_ >= 0)
                    fonts_.insert(fontEntry_, fontName_.trimmed());
                fontName_.clear();
            } else {
                fontName_ += c;
            }
            return;
        case Dest::ColourTable:
            if (c == u';') {
                // In a table that begins with a semicolon the first entry has no parts and becomes
                // an invalid colour, which stands for the default text colour.
                if (red_ < 0 && green_ < 0 && blue_ < 0)
                    colours_.push_back(QColor());
                else
                    colours_.push_back(QColor(qMax(red_, 0), qMax(green_, 0), qMax(blue_, 0)));
                red_ = green_ = blue_ = -1;
            }
            return;
        case Dest::Text: break;
        }
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        RtfRun format = currentFormat();
        if (!paragraph_.runs.isEmpty() && sameFormat(paragraph_.runs.last(), format)) {
            paragraph_.runs.last().text += c;
        } else {
            format.text = QString(c);
            paragraph_.runs.push_back(format);
        }
    }

    RtfRun currentFormat() const
    {
        RtfRun r;
        r.bold = chars_.bold;
        r.italic = chars_.italic;
        r.underline = chars_.underline;
        const QList<QColor>& table = haveColourTable_ ? colours_ : frameColours();
        if (chars_.colour > 0 && chars_.colour < table.size())
            r.color = table[chars_.colour];
        r.fontFamily = fonts_.value(chars_.font);
        r.pointSize = chars_.halfPoints / 2.0;
        return r;
    }

    void endParagraph()
    {
        // Copied, not cleared, because tab stops hold for the following paragraphs until \pard.
        paragraph_.tabStops = tabs_;
        out_.paragraphs.push_back(std::move(paragraph_));
        paragraph_ = RtfParagraph{};
    }

    const QString& s_;
    qsizetype pos_ = 0;
    CharState chars_;
    Dest dest_ = Dest::Text;
    std::vector<Group> stack_;
    int pendingSkip_ = 0;

    RtfContent out_;
    RtfParagraph paragraph_;
    QList<int> tabs_;

    QList<QColor> colours_;
    bool haveColourTable_ = false;
    int red_ = -1, green_ = -1, blue_ = -1;

    QHash<int, QString> fonts_;
    int fontEntry_ = -1;
    QString fontName_;
};

QString runStyle(const RtfRun& r)
{
    QStringList css;
    if (!r.fontFamily.isEmpty())
        css << QStringLiteral("font-family:'%1'").arg(r.fontFamily);
    css << QStringLiteral("font-size:%1pt").arg(r.pointSize);
    if (r.bold)
        css << QStringLiteral("font-weight:700");
    if (r.italic)
        css << QStringLiteral("font-style:italic");
    if (r.underline)
        css << QStringLiteral("text-decoration:underline");
    if (r.color.isValid())
        css << QStringLiteral("color:%1").arg(r.color.name());
    return css.join(QStringLiteral("; "));
}

QString htmlText(const QString& text)
{
    // Escaped first, because the break put in afterwards is markup and has to stay so.
    QString html = text.toHtmlEscaped();
    html.replace(QChar::LineSeparator, QStringLiteral("<br />"));
    return html;
}

}  // namespace

QString getRtfFrame(int head)
{
    return QString::fromLatin1(head == -1 ? rtfHead : rtfTail);
}

QString RtfParagraph::plainText() const
{
    QString t;
    for (const RtfRun& r : runs)
        t += r.text;
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return t;
}

QString RtfContent::plainText() const
{
    QStringList lines;
    for (const RtfParagraph& p : paragraphs)
        lines << p.plainText();
    return lines.join(QLatin1Char('\n'));
}

RtfContent parseRtf(const QString& rtf) { return Parser(rtf).run(); }

QString rtfToPlainText(const QString& rtf) { return parseRtf(rtf).plainText(); }

namespace {
QString contentToHtml(const RtfContent& content)
{
    QString html = QStringLiteral("<html><body>");
    for (const RtfParagraph& p : content.paragraphs) {
        if (p.runs.isEmpty()) {
            // A paragraph without runs still needs its own block, or the blank line would be lost
            // and the later tab stops would go to the wrong paragraphs.
            html += QStringLiteral("<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px;\"><br /></p>");
            continue;
        }
        // pre-wrap keeps tabs and repeated blanks, which HTML would otherwise fold into one.
        html += QStringLiteral("<p style=\"margin-top:0px; margin-bottom:0px; white-space:pre-wrap;\">");
        for (const RtfRun& r : p.runs)
            html += QStringLiteral("<span style=\"%1\">%2</span>").arg(runStyle(r), htmlText(r.text));
        html += QStringLiteral("</p>");
    }
    html += QStringLiteral("</body></html>");
    return html;
}
}  // namespace

QString rtfToHtml(const QString& rtf) { return contentToHtml(parseRtf(rtf)); }

void rtfToDocument(const QString& rtf, QTextDocument& document)
{
    const RtfContent content = parseRtf(rtf);
    document.setHtml(contentToHtml(content));

    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(content.defaultTabTwips / double(twipsPerPixel));
    document.setDefaultTextOption(option);

    // The HTML holds one block per paragraph in the same order, so both are walked in step. The
    // tab stops are set here because the HTML carries none.
    QTextBlock block = document.begin();
    for (const RtfParagraph& p : content.paragraphs) {
        if (!block.isValid())
            break;
        if (!p.tabStops.isEmpty()) {
            QList<QTextOption::Tab> tabs;
            for (int twips : p.tabStops)
                tabs.append(QTextOption::Tab(twips / double(twipsPerPixel), QTextOption::LeftTab));
            QTextBlockFormat format = block.blockFormat();
            format.setTabPositions(tabs);
            QTextCursor(block).setBlockFormat(format);
        }
        block = block.next();
    }
}

// Escapes only what the parser would take as syntax. Line ends pass unchanged: read back, a lone
// CR breaks the line, while LF and CR LF give no text.
QString rtfEscape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\';
        out += c;
    }
    return out;
}

QString plainTextToRtf(const QString& text)
{
    QString body;
    body.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'\\': body += QStringLiteral("\\\\"); break;
        case u'{': body += QStringLiteral("\\{"); break;
        case u'}': body += QStringLiteral("\\}"); break;
        case u'\t': body += QStringLiteral("\\tab "); break;
        case u'\r':
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            body += QStringLiteral("\\par\r\n");
            break;
        case u'\n': body += QStringLiteral("\\par\r\n"); break;
        default:
            if (c.unicode() < 128) {
                body += c;
            } else {
                const QByteArray b = toCp1252(QString(c));
                if (b.size() == 1 && b[0] != '?')
                    body += QStringLiteral("\\'%1").arg(uint8_t(b[0]), 2, 16, QLatin1Char('0'));
                else
                    body += QStringLiteral("\\u%1?").arg(int(int16_t(c.unicode())));
            }
        }
    }
    return getRtfFrame(-1) + body + getRtfFrame(0);
}

}  // namespace crv
