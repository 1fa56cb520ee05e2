#include "placedb/route_file_list.h"

#include "core/def_txt.h"
#include "core/module1_helpers.h"
#include "core/program_folder.h"
#include "core/record_codec.h"
#include "core/strings.h"
#include "placedb/place_collation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace crv {

namespace {

const char* const kMagic = "MERIDIANSCRIBER v40";

// The head of a trip file as text lines; `ok` is false when the file could
// not be opened or holds binary bytes.
struct Head {
    QString text;
    qsizetype pos = 0;
    bool ok = false;

    bool atEnd() const { return pos >= text.size(); }
    // The rest of the current line; moves past its end.
    QString line()
    {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        QString l = text.mid(pos, end - pos);
        pos = end;
        if (pos < text.size() && text[pos] == u'\r')
            ++pos;
        if (pos < text.size() && text[pos] == u'\n')
            ++pos;
        return l;
    }
    // The first field of the line: a quoted item, or the text up to a comma
    // (the read goes on after it) or the end of the line.
    QString field()
    {
        while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t'))
            ++pos;
        if (pos < text.size() && text[pos] == u'"') {
            qsizetype close = pos + 1;
            while (close < text.size() && text[close] != u'"' && text[close] != u'\r' && text[close] != u'\n')
                ++close;
            QString f = text.mid(pos + 1, close - pos - 1);
            pos = close < text.size() && text[close] == u'"' ? close + 1 : close;
            if (pos < text.size() && text[pos] == u',')
                ++pos;
            else
                line();
            return f;
        }
        qsizetype end = pos;
        while (end < text.size() && text[end] != u',' && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        QString f = text.mid(pos, end - pos);
        pos = end;
        if (pos < text.size() && text[pos] == u',')
            ++pos;
        else
            line();
        return f;
    }
};

Head readHead(const QString& path)
{
    Head h;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return h;
    const QByteArray bytes = f.read(routeHeadBytes);
    if (bytes.contains('\0'))
        return h;
    h.text = bytes.startsWith(utf8Mark) ? QString::fromUtf8(bytes.mid(3)) : fromCp1252(bytes);
    h.ok = true;
    return h;
}

// A whole line as an item: a quoted one without its quotes.
QString unquoted(const QString& line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"'))
        return t.mid(1, t.size() - 2);
    return line;
}

QString column(const QString& s) { return s.trimmed().left(routeColumnChars); }

}  // namespace

QString routeTypeText(const QString& code)
{
    static const char* const codes[] = {"E", "A", "EA", "R", "P", "C", "B"};
    for (int i = 0; i < 7; ++i)
        if (code.compare(QLatin1String(codes[i]), Qt::CaseInsensitive) == 0)
            return resText(1793 + i);
    return {};
}

RouteFileRow readRouteFileHead(int tab, const QString& path)
{
    RouteFileRow row;
    row.path = path;
    row.date = getFileDate(path);
    Head h = readHead(path);
    if (h.ok && !h.atEnd()) {
        const qsizetype lineStart = h.pos;
        const QString first = h.field().trimmed();
        const bool current = first.compare(QLatin1String(kMagic), Qt::CaseInsensitive) == 0;
        if (current && h.pos > lineStart && h.pos <= h.text.size() && h.text[h.pos - 1] == u',')
            h.line();  // the magic line ends here
        row.title = column(current ? unquoted(h.line()) : first);
        if (!h.atEnd()) {
            const QString l = unquoted(h.line());
            if (tab == 3) {
                row.description = column(l);
            } else {
                if (l.size() > 3)
                    row.description = column(l.mid(3));
                row.type = routeTypeText(l.left(2).trimmed());
            }
            h.line();
            if (!h.atEnd()) {
                const QString info = h.line();
                const qsizetype comma = info.indexOf(u',');
                row.positions = column(current && comma >= 0 ? info.left(comma) : info);
            }
        }
    }
    if (row.title.isEmpty())
        row.title = QFileInfo(path).fileName().chopped(4);
    return row;
}

std::vector<RouteFileRow> listRouteFiles(int tab, const QString& folder)
{
    std::vector<RouteFileRow> rows;
    if (folder.trimmed().isEmpty())
        return rows;
    QDir dir(findPathIgnoringCase(nativeToInternal(folder.trimmed())));
    if (!dir.exists())
        return rows;
    // Name filters match without regard to case; unreadable files are
    // listed too and get a row of their name.
    dir.setNameFilters({QStringLiteral("*.dat")});
    const QStringList all = dir.entryList(QDir::Files | QDir::System, QDir::Name | QDir::IgnoreCase);
    rows.reserve(size_t(all.size()));
    for (const QString& name : all)
        rows.push_back(readRouteFileHead(tab, dir.filePath(name)));
    return rows;
}

QString routeFolder(int tab)
{
    // The window's fill passes over a missing settings file: no folder.
    if (!QFile::exists(defTxtPath()))
        return {};
    return getDefTxt(tab == 1   ? DefTxtEntry::PortApproachFolder
                     : tab == 2 ? DefTxtEntry::PassageFolder
                                : DefTxtEntry::OtherRouteFolder);
}

}  // namespace crv
