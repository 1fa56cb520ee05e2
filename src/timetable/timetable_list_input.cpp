#include "timetable/timetable_list_input.h"

#include "core/record_codec.h"

namespace crv {

namespace {

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Moves past one line end ("\r\n", "\r" or "\n") at `pos`.
qsizetype pastLineEnd(const QString& t, qsizetype pos)
{
    if (pos < t.size() && t[pos] == QLatin1Char('\r'))
        ++pos;
    if (pos < t.size() && t[pos] == QLatin1Char('\n'))
        ++pos;
    return pos;
}

}  // namespace

ListInputReader::ListInputReader(const QByteArray& bytes) : text_(fromCp1252(bytes)) {}

std::optional<QString> ListInputReader::next()
{
    const QString& t = text_;
    qsizetype p = pos_;
    while (p < t.size() && (t[p] == QLatin1Char(' ') || t[p] == QLatin1Char('\t')))
        ++p;
    if (p >= t.size()) {
        pos_ = p;
        return std::nullopt;
    }
    QString item;
    if (t[p] == QLatin1Char('"')) {
        const qsizetype close = t.indexOf(QLatin1Char('"'), p + 1);
        const qsizetype end = close < 0 ? t.size() : close;
        item = t.mid(p + 1, end - p - 1);
        p = close < 0 ? t.size() : close + 1;
        // Whatever stands between the closing quote and the delimiter is passed over.
        while (p < t.size() && t[p] != QLatin1Char(',') && !isLineEnd(t[p]))
            ++p;
    } else {
        qsizetype e = p;
        while (e < t.size() && t[e] != QLatin1Char(',') && !isLineEnd(t[e]))
            ++e;
        item = t.mid(p, e - p);
        while (item.endsWith(QLatin1Char(' ')) || item.endsWith(QLatin1Char('\t')))
            item.chop(1);
        p = e;
    }
    if (p < t.size()) {
        if (t[p] == QLatin1Char(',')) {
            ++p;
            // A comma at the end of a line ends the item together with the line.
            qsizetype q = p;
            while (q < t.size() && t[q] == QLatin1Char(' '))
                ++q;
            if (q < t.size() && isLineEnd(t[q]))
                p = pastLineEnd(t, q);
        } else {
            p = pastLineEnd(t, p);
        }
    }
    pos_ = p;
    return item;
}

QString ListInputReader::peekFirstItem() const
{
    ListInputReader copy = *this;
    copy.pos_ = 0;
    return copy.next().value_or(QString());
}

}  // namespace crv
