#include "core/message_joint.h"

#include "core/record_codec.h"

#include <QByteArray>

#include <set>
#include <vector>

namespace crv {

namespace {

// What the user sees of a stretch of the rich text.
enum class JointSeen { Markup, Space, Break, Mark };

struct JointToken {
    qsizetype start = 0;
    qsizetype end = 0;
    JointSeen seen = JointSeen::Markup;
    QChar shown;   // the character a Mark shows
};

bool jointLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The text cut into what the user sees: control words (with the blank that
// ends them), groups' braces, blanks, line and paragraph breaks, and the
// characters shown.
std::vector<JointToken> jointTokens(const QString& s)
{
    std::vector<JointToken> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        JointToken t;
        t.start = i;
        const QChar c = s[i];
        if (c == u'\\' && i + 1 < n && jointLetter(s[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && jointLetter(s[j]))
                ++j;
            const QString word = s.mid(i + 1, j - i - 1);
            if (j < n && s[j] == u'-')
                ++j;
            while (j < n && s[j].isDigit())
                ++j;
            if (j < n && s[j] == u' ')
                ++j;
            t.end = j;
            t.seen = (word == u"par" || word == u"line") ? JointSeen::Break
                     : word == u"tab"                    ? JointSeen::Mark
                                                         : JointSeen::Markup;
            t.shown = QChar(u'\t');
        } else if (c == u'\\' && i + 3 < n && s[i + 1] == u'\'') {
            t.end = i + 4;
            t.seen = JointSeen::Mark;
            const QString decoded = fromCp1252(QByteArray::fromHex(s.mid(i + 2, 2).toLatin1()));
            t.shown = decoded.isEmpty() ? QChar(u'?') : decoded[0];
        } else if (c == u'\\' && i + 1 < n) {
            const QChar next = s[i + 1];
            t.end = i + 2;
            const bool shown = next == u'\\' || next == u'{' || next == u'}' || next == u'~';
            t.seen = shown ? JointSeen::Mark : JointSeen::Markup;
            t.shown = next;
        } else if (c == u'{' || c == u'}') {
            t.end = i + 1;
        } else if (c == u' ') {
            t.end = i + 1;
            t.seen = JointSeen::Space;
        } else if (c == u'\r' || c == u'\n') {
            t.end = i + 1;
            t.seen = JointSeen::Break;
        } else {
            t.end = i + 1;
            t.seen = JointSeen::Mark;
            t.shown = c;
        }
        out.push_back(t);
        i = t.end;
    }
    return out;
}

bool closingMark(QChar c)
{
    return c == u'.' || c == u',' || c == u';' || c == u':' || c == u'!' || c == u'?' || c == u')';
}

}  // namespace

QString joinMessage(const QStringList& pieces)
{
    QString text;
    std::vector<qsizetype> joints;
    for (const QString& piece : pieces) {
        if (!text.isEmpty())
            joints.push_back(text.size());
        text += piece;
    }
    const std::vector<JointToken> tokens = jointTokens(text);
    std::set<qsizetype> dropped;    // blanks taken out (their positions)
    std::set<qsizetype> added;      // a blank put in before this position
    for (const qsizetype joint : joints) {
        // The token after the joint; a joint inside a control word is left.
        size_t after = 0;
        while (after < tokens.size() && tokens[after].start < joint)
            ++after;
        if (after < tokens.size() && tokens[after].start != joint)
            continue;
        // The blanks round the joint, and what the user sees either side.
        std::vector<size_t> blanks;
        ptrdiff_t left = ptrdiff_t(after) - 1;
        for (; left >= 0 && tokens[size_t(left)].seen != JointSeen::Break && tokens[size_t(left)].seen != JointSeen::Mark; --left)
            if (tokens[size_t(left)].seen == JointSeen::Space)
                blanks.insert(blanks.begin(), size_t(left));
        size_t right = after;
        for (; right < tokens.size() && tokens[right].seen != JointSeen::Break && tokens[right].seen != JointSeen::Mark; ++right)
            if (tokens[right].seen == JointSeen::Space)
                blanks.push_back(right);
        // At a line's start or end the blanks indent or pad it.
        if (left < 0 || right >= tokens.size() || tokens[size_t(left)].seen == JointSeen::Break ||
            tokens[right].seen == JointSeen::Break)
            continue;
        const QChar before = tokens[size_t(left)].shown, next = tokens[right].shown;
        if (closingMark(next)) {
            for (size_t b : blanks)
                dropped.insert(tokens[b].start);
        } else if (blanks.empty()) {
            if (before.isLetterOrNumber() && next.isLetterOrNumber())
                added.insert(tokens[size_t(left)].end);
        } else {
            for (size_t k = 1; k < blanks.size(); ++k)
                dropped.insert(tokens[blanks[k]].start);
        }
    }
    QString out;
    out.reserve(text.size() + qsizetype(added.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (added.count(i))
            out += u' ';
        if (!dropped.count(i))
            out += text[i];
    }
    if (added.count(text.size()))
        out += u' ';
    return out;
}

}  // namespace crv
