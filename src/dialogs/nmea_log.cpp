/*
 * Turns the raw bytes of a receiver log into line spans and decoded position fixes. Reading a file
 * resets the log, loads the bytes and passes them to the parser, which splits them, picks the RMC
 * lines and decodes each into a fix or a count of failures. The spans are offsets into the log's
 * own byte array, so bytes and spans must be replaced together; a fix points back to its line by
 * index. The text accessors cut their pieces out of the same spans when asked.
 */
#include "dialogs/nmea_log.h"

#include "core/vb_dates.h"

#include <QDate>
#include <QFile>
#include <cmath>
#include <cstring>

namespace crv {

std::vector<NmeaLineSpan> splitNmeaLines(const QByteArray& bytes)
{
    std::vector<NmeaLineSpan> lines;
    const char* data = bytes.constData();
    const int64_t size = bytes.size();
    // The divisor is a guess at the line length that spares reallocations; the result doesn't
    // depend on it.
    lines.reserve(size_t(size / 48 + 1));
    int64_t start = 0;
    for (int64_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.push_back({start, int32_t(std::min<int64_t>(i - start, INT32_MAX))});
        // CR LF is one end, so the LF is stepped over here. "a\r\nb" gives the spans {0,1} and
        // {3,1}; without the step an empty line would appear between them.
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.push_back({start, int32_t(std::min<int64_t>(size - start, INT32_MAX))});
    return lines;
}

bool isRmcLine(const char* text, int length)
{
    // Guards the reads of text[3] to text[5] below.
    if (length < 6)
        return false;
    const auto up = [](char c) { return char(c >= 'a' && c <= 'z' ? c - 32 : c); };
    return up(text[3]) == 'R' && up(text[4]) == 'M' && up(text[5]) == 'C';
}

namespace {

// A view into the sentence's text that owns nothing: it holds just as long as the line's bytes do.
struct Field {
    const char* p = nullptr;
    int n = 0;
    bool empty() const { return n == 0; }
};

// Returns -1 for a character that is no hex digit, which decodeRmc also uses for a digit that is
// missing.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// True for n = 0 as well, so a time such as "123519." with nothing after its point passes.
bool allDigits(const char* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] < '0' || p[i] > '9')
            return false;
    return true;
}

// Checks neither digits nor overflow: callers test the characters first and pass at most three of
// them.
int digitsValue(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

// A decimal number "ddd" or "ddd.ddd" (no sign); empty is 0.
bool readDecimal(Field f, double& v)
{
    v = 0;
    if (f.empty())
        return true;
    // Zero means the point hasn't come yet; after it, scale is the weight of the next digit.
    // "12.5" gives 12, then adds 5 x 0.1. A second point finds scale set and fails, and a lone "."
    // fails for want of a digit.
    double scale = 0;
    bool digits = false;
    for (int i = 0; i < f.n; ++i) {
        const char c = f.p[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (scale == 0) {
                v = v * 10 + (c - '0');
            } else {
                v += (c - '0') * scale;
                scale /= 10;
            }
        } else if (c == '.' && scale == 0) {
            scale = 0.1;
        } else {
            return false;
        }
    }
    return digits;
}

// Degrees and minutes, "ddmm.mmmm": the degrees before the two whole minute
// digits, a point, at least one digit of fraction.
bool readDegreesMinutes(Field f, double& v)
{
    // "4807.038" has its point at 4: the two digits before it are the minutes 07, what precedes
    // them the degrees 48, and the result is 48 + 7.038 / 60 = 48.1173.
    int point = -1;
    for (int i = 0; i < f.n; ++i) {
        if (f.p[i] == '.') {
            if (point >= 0)
                return false;
            point = i;
        } else if (f.p[i] < '0' || f.p[i] > '9') {
            return false;
        }
    }
    // At most three degree digits, counted before they are converted.
    if (point < 3 || point - 2 > 3 || point == f.n - 1)
        return false;
    const int degrees = digitsValue(f.p, point - 2);
    const int minutes = digitsValue(f.p + point - 2, 2);
    if (minutes >= 60)
        return false;
    double fraction = 0;
    double scale = 0.1;
    for (int i = point + 1; i < f.n; ++i, scale /= 10)
        fraction += (f.p[i] - '0') * scale;
    v = degrees + (minutes + fraction) / 60.0;
    return true;
}

}  // namespace

RmcStatus decodeRmc(const char* text, int length, RmcFix& fix)
{
    // The checksum: XOR of the characters between "$" (or "!") and "*".
    int end = length;
    // Starting at 1 leaves the leading "$" or "!" out of the search. When no "*" turns up, end
    // stays at length and the checksum test is skipped.
    for (int i = 1; i < length; ++i) {
        if (text[i] == '*') {
            end = i;
            break;
        }
    }
    if (end < length) {
        // A sentence cut off after "*" or after one digit counts as a bad checksum, not as one
        // without a checksum.
        const int hi = end + 1 < length ? hexValue(text[end + 1]) : -1;
        const int lo = end + 2 < length ? hexValue(text[end + 2]) : -1;
        if (hi < 0 || lo < 0)
            return RmcStatus::BadChecksum;
        uint8_t sum = 0;
        for (int i = 1; i < end; ++i)
            sum ^= uint8_t(text[i]);
        if (sum != uint8_t(hi * 16 + lo))
            return RmcStatus::BadChecksum;
    }
    // Field 1 starts after the six characters of the address and a comma.
    if (end < 7 || text[6] != ',')
        return RmcStatus::Unreadable;
    // Indices are one below the field numbers: fields[0] is field 1. The end of the sentence
    // closes the last field as a comma would, and anything after the twelfth field is ignored.
    Field fields[12];
    int count = 0;
    int start = 7;
    for (int i = 7; i <= end && count < 12; ++i) {
        if (i == end || text[i] == ',') {
            fields[count++] = {text + start, i - start};
            start = i + 1;
            if (i == end)
                break;
        }
    }
    // Fields 1 to 10 are each followed by a comma: at least 11 fields.
    if (count < 11)
        return RmcStatus::Unreadable;
    const Field& time = fields[0];
    const Field& status = fields[1];
    // Tested before time and position, because a receiver without a fix may leave those fields
    // empty; such a sentence must count as NoFix, not as Unreadable.
    if (status.n == 1 && (status.p[0] == 'V' || status.p[0] == 'v'))
        return RmcStatus::NoFix;
    if (status.n != 1 || (status.p[0] != 'A' && status.p[0] != 'a'))
        return RmcStatus::Unreadable;

    // hhmmss with an optional fraction of a second, dropped.
    if (time.n < 6 || !allDigits(time.p, 6))
        return RmcStatus::Unreadable;
    if (time.n > 6 && (time.p[6] != '.' || !allDigits(time.p + 7, time.n - 7)))
        return RmcStatus::Unreadable;
    // Seconds stop at 59, so a leap second written as 60 is unreadable.
    const int hh = digitsValue(time.p, 2), mi = digitsValue(time.p + 2, 2), ss = digitsValue(time.p + 4, 2);
    if (hh > 23 || mi > 59 || ss > 59)
        return RmcStatus::Unreadable;

    // Both values come out without a sign; the hemisphere letters give it further down, after the
    // range check.
    double lat = 0, lon = 0;
    if (!readDegreesMinutes(fields[2], lat) || !readDegreesMinutes(fields[4], lon))
        return RmcStatus::Unreadable;
    const Field& ns = fields[3];
    const Field& ew = fields[5];
    // The length tests come first so that an empty field's p[0] isn't read.
    if (ns.n != 1 || !std::strchr("NnSs", ns.p[0]) || ew.n != 1 || !std::strchr("EeWw", ew.p[0]))
        return RmcStatus::Unreadable;
    if (lat > 90.0 || lon > 180.0)
        return RmcStatus::Unreadable;
    if (ns.p[0] == 'S' || ns.p[0] == 's')
        lat = -lat;
    // Longitudes count west as positive, so it is east that turns negative.
    if (ew.p[0] == 'E' || ew.p[0] == 'e')
        lon = -lon;

    // Empty fields read as 0 here, so a missing course can't be told from a course of due north.
    double speed = 0, course = 0, variation = 0;
    if (!readDecimal(fields[6], speed) || !readDecimal(fields[7], course) || !readDecimal(fields[9], variation))
        return RmcStatus::Unreadable;
    if (course > 360.0 || variation > 180.0)
        return RmcStatus::Unreadable;
    const Field& varDir = fields[10];
    if (!varDir.empty() && (varDir.n != 1 || !std::strchr("EeWw", varDir.p[0])))
        return RmcStatus::Unreadable;
    // East is negative here too. With no direction letter the variation keeps its positive value.
    if (!varDir.empty() && (varDir.p[0] == 'E' || varDir.p[0] == 'e'))
        variation = -variation;

    // ddmmyy; a two-digit year 30..99 is 1930..1999, 00..29 2000..2029.
    const Field& date = fields[8];
    if (date.n != 6 || !allDigits(date.p, 6))
        return RmcStatus::Unreadable;
    const int dd = digitsValue(date.p, 2), mm = digitsValue(date.p + 2, 2), yy = digitsValue(date.p + 4, 2);
    const int year = yy >= 30 ? 1900 + yy : 2000 + yy;
    // Catches days that don't exist, such as 30 February or 29 February in a common year.
    if (!QDate::isValid(year, mm, dd))
        return RmcStatus::Unreadable;

    // The fix is written once every check has passed, so any other status leaves the caller's
    // record as it was. fix.line is the caller's to set.
    fix.lat = float(lat);
    fix.lon = float(lon);
    fix.speed = float(speed);
    fix.course = float(course);
    fix.variation = float(variation);
    fix.utc = dateTimeSerial(year, mm, dd, hh, mi, ss);
    return RmcStatus::Fix;
}

RmcStatus decodeRmc(const QByteArray& line, RmcFix& fix)
{
    return decodeRmc(line.constData(), int(std::min<qsizetype>(line.size(), INT32_MAX)), fix);
}

void parseNmeaLog(QByteArray bytes, NmeaLog& log)
{
    // The bytes move in before they are split, since the spans refer to the log's own copy.
    // log.path isn't touched.
    log.bytes = std::move(bytes);
    log.lines = splitNmeaLines(log.bytes);
    log.fixes.clear();
    log.badChecksum = log.noFix = log.unreadable = 0;
    const char* data = log.bytes.constData();
    for (size_t i = 0; i < log.lines.size(); ++i) {
        const NmeaLineSpan& s = log.lines[i];
        if (!isRmcLine(data + s.offset, s.length))
            continue;
        RmcFix fix;
        // The index counts all lines, not just RMC ones, so it can be handed to lineText as it is.
        fix.line = int(i);
        switch (decodeRmc(data + s.offset, s.length, fix)) {
        case RmcStatus::Fix: log.fixes.push_back(fix); break;
        case RmcStatus::BadChecksum: ++log.badChecksum; break;
        case RmcStatus::NoFix: ++log.noFix; break;
        case RmcStatus::Unreadable: ++log.unreadable; break;
        }
    }
}

bool readNmeaLog(const QString& path, NmeaLog& log, QString* error)
{
    // Clearing first means that a failure further down leaves no lines or fixes of an earlier
    // file; the path is set even then.
    log = NmeaLog{};
    log.path = path;
    QFile file(path);
    // No receiver log comes near this; a larger file is no log.
    constexpr qint64 largest = qint64(1) << 30;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Checked before reading, so an oversized file is never loaded. Exactly 1 GiB still passes.
    if (file.size() > largest) {
        if (error)
            *error = QStringLiteral("> 1 GiB");
        return false;
    }
    QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading breaks off, so the error state has to be asked
    // for separately.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    parseNmeaLog(std::move(bytes), log);
    return true;
}

QString NmeaLog::lineText(int line) const
{
    if (line < 0 || size_t(line) >= lines.size())
        return {};
    const NmeaLineSpan& s = lines[size_t(line)];
    // Latin-1 makes one character of each byte, which keeps character positions equal to byte
    // positions for talker and sentenceId.
    QString t = QString::fromLatin1(bytes.constData() + s.offset, std::min(s.length, nmeaLineShownLength));
    for (QChar& c : t)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = QLatin1Char(' ');
    return t;
}

QString NmeaLog::talker(int line) const
{
    // A line that is too short, or an index outside the log, gives a shorter or empty text.
    return lineText(line).mid(1, 2);
}

QString NmeaLog::sentenceId(int line) const
{
    return lineText(line).mid(3, 3);
}

QByteArray nmeaSentence(const QByteArray& body)
{
    uint8_t sum = 0;
    for (char c : body)
        sum ^= uint8_t(c);
    // The checksum is padded to two digits, as decodeRmc requires both: a sum of 7 is written
    // "07".
    return '$' + body + '*' + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0');
}

QString fixTimeText(double utc)
{
    return formatGeneralDate(utc);
}

}  // namespace crv
