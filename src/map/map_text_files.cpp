// Reading and writing the text map files (fast-globe coast list, date line).
#include "map/map_text_files.h"

#include "core/failure.h"

#include <QList>
#include <QString>
#include <cmath>

namespace crv {

// Accepted characters are gathered in a buffer and converted once at the end, so blanks between
// digits vanish: "1 2.5x" gives 12.5.
double leadingNumber(QStringView text)
{
    QString digits;
    bool seenDigit = false, seenPoint = false, seenExp = false, expDigit = false;
    for (QChar c : text) {
        if (c == u' ')
            continue;
        // A sign counts only at the very start or right after the exponent letter: "5-3" stops at
        // the minus and gives 5, while "5e-3" is read whole.
        if ((c == u'+' || c == u'-') && (digits.isEmpty() || (seenExp && digits.back().toLower() == u'e'))) {
            digits += c;
        } else if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            (seenExp ? expDigit : seenDigit) = true;
        } else if (c == u'.' && !seenPoint && !seenExp) {
            digits += c;
            seenPoint = true;
        } else if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && seenDigit && !seenExp) {
            digits += u'e';
            seenExp = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return 0;
    if (seenExp && !expDigit) {  // "1e" or "1e-": the exponent is cut off
        while (!digits.isEmpty() && !digits.back().isDigit())
            digits.chop(1);
    }
    bool ok = false;
    double v = digits.toDouble(&ok);
    // A number too large for a double, such as "1e999", comes back as 0, so callers never receive
    // infinity.
    return ok && std::isfinite(v) ? v : 0;
}

std::vector<QString> textFileFields(const QByteArray& bytes)
{
    std::vector<QString> fields;
    // Latin-1 turns each byte into one character, which keeps the fixed columns the readers cut by
    // in step with the bytes of the file.
    const QString all = QString::fromLatin1(bytes);
    for (QStringView line : QStringView(all).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        qsizetype i = 0;
        while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
        // Columns are counted from the first character that is not blank, because the indent is
        // gone before a reader cuts the field.
        line = line.mid(i);
        if (line.startsWith(u'"')) {
            qsizetype end = line.indexOf(u'"', 1);
            // Without a closing quote the length is -1, which takes the rest of the line.
            fields.push_back(line.mid(1, end < 0 ? -1 : end - 1).toString());
        } else {
            qsizetype comma = line.indexOf(u',');
            fields.push_back(line.left(comma < 0 ? line.size() : comma).toString());
        }
    }
    // A file ending with a line break has no field after it.
    if (!fields.empty() && fields.back().isEmpty() && bytes.endsWith('\n'))
        fields.pop_back();
    return fields;
}

namespace {

// Four decimals are written and trailing zeros cut before padding: 12.5 goes from "12.5000" to
// "12.5", and 1000 becomes "1000" with its own zeros kept.
QByteArray fixedNumber(double v, int width)
{
    QByteArray s = QByteArray::number(v, 'f', 4);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.'))) {
        bool point = s.endsWith('.');
        s.chop(1);
        if (point)
            break;
    }
    // A tiny negative value such as -0.00001 rounds to "-0.0000" and is cut to "-0".
    if (s == "-0")
        s = "0";
    return s.leftJustified(width, ' ', false);
}

}  // namespace

QByteArray writeGlobeText(const std::vector<GeoPoint>& points)
{
    QByteArray out;
    for (const GeoPoint& p : points)
        out += fixedNumber(p.lon, 13) + fixedNumber(p.lat, 10).trimmed() + "\r\n";
    out += fixedNumber(1000, 13) + "0\r\n";
    return out;
}

std::vector<GeoPoint> readGlobeText(const QByteArray& bytes)
{
    std::vector<GeoPoint> points;
    for (const QString& f : textFileFields(bytes)) {
        // Characters 11 to 13 are not read. On a line too short for a latitude mid() gives an
        // empty text, which reads as 0.
        GeoPoint p{float(leadingNumber(QStringView(f).mid(0, 10))), float(leadingNumber(QStringView(f).mid(13, 10)))};
        // Comparing floats exactly works here because both whole numbers have an exact float form.
        if (p.lon == 1000 || p.lon == 888)
            break;
        points.push_back(p);
    }
    return points;
}

// The columns may touch: -179.9999 fills all 9 characters and the latitude follows without a
// blank, so the line can only be split by position, as readDateLine() does.
QByteArray writeDateLine(const std::vector<GeoPoint>& points)
{
    QByteArray out;
    for (const GeoPoint& p : points)
        out += fixedNumber(p.lon, 9) + fixedNumber(p.lat, 10).trimmed() + "\r\n";
    return out;
}

std::vector<GeoPoint> readDateLine(const QByteArray& bytes)
{
    std::vector<GeoPoint> points;
    for (const QString& f : textFileFields(bytes)) {
        const double lon = leadingNumber(QStringView(f).mid(0, 9));
        const double lat = leadingNumber(QStringView(f).mid(9, 10));
        // A point off the globe is a damaged file, not a bend of the line.
        if (!(std::fabs(lon) <= 360.0 && std::fabs(lat) <= 90.001))
            throw Failure(FailureNo::LoadFromFileError,
                          QStringLiteral("Date line point %1 lies off the globe").arg(points.size() + 1));
        // A latitude slightly past the pole, up to 90.001, is stored as read and not clamped to
        // 90.
        points.push_back({float(lon), float(lat)});
    }
    return points;
}

}  // namespace crv
