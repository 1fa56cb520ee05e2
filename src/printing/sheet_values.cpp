#include "printing/sheet_values.h"

#include "core/strings.h"
#include "core/vb_dates.h"

#include <QLocale>
#include <QRegularExpression>

#include <vector>

namespace crv {

namespace {

// One piece of a date mask: a field (its letter, lower case, and how many
// times it stands) or a literal text.
struct MaskPiece {
    QChar letter;  // 'd', 'm' (month), 'n' (minute), 'y', 'h', 's'; null for a literal
    int run = 0;
    QString literal;
};

// The mask in pieces, as the date formatting reads it; nullopt for what no
// reading back can follow (names of days, am/pm); months may stand by name.
std::optional<std::vector<MaskPiece>> piecesOf(const QString& mask)
{
    std::vector<MaskPiece> out;
    const auto literal = [&out](const QString& t) {
        if (out.empty() || !out.back().letter.isNull())
            out.push_back({});
        out.back().literal += t;
    };
    bool afterHour = false;
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = mask.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? mask.size() : end;
            literal(mask.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            literal(QString(mask[i + 1]));
            i += 2;
            continue;
        }
        const QChar lc = c.toLower();
        if (lc.unicode() > 0x7F || !QStringLiteral("dmyhnsa").contains(lc)) {
            literal(QString(c));
            ++i;
            continue;
        }
        if (lc == QLatin1Char('a'))
            return std::nullopt;  // am/pm
        int run = 1;
        while (i + run < mask.size() && mask[i + run].toLower() == lc)
            ++run;
        i += run;
        QChar letter = lc;
        if (lc == QLatin1Char('m') && afterHour && run <= 2)
            letter = QLatin1Char('n');
        if ((letter == QLatin1Char('d') && run > 2) || (letter == QLatin1Char('m') && run > 4))
            return std::nullopt;  // day names, dates in the locale's own form
        if (letter == QLatin1Char('y') && run != 2 && run != 4)
            return std::nullopt;  // day of the year
        afterHour = lc == QLatin1Char('h');
        out.push_back({letter, run, {}});
    }
    return out;
}

// The value of `text` read by `mask`, when formatting it gives the text again.
std::optional<double> readMasked(const QString& text, const QString& mask)
{
    const std::optional<std::vector<MaskPiece>> pieces = piecesOf(mask);
    if (!pieces || pieces->empty())
        return std::nullopt;
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
    bool hasDate = false;
    qsizetype at = 0;
    for (const MaskPiece& p : *pieces) {
        if (p.letter.isNull()) {
            if (QStringView(text).mid(at, p.literal.size()).compare(p.literal, Qt::CaseInsensitive) != 0)
                return std::nullopt;
            at += p.literal.size();
            continue;
        }
        if (p.letter == QLatin1Char('m') && p.run > 2) {
            // A month by its name, short or long, in the grid's language.
            const QLocale::FormatType form = p.run == 3 ? QLocale::ShortFormat : QLocale::LongFormat;
            qsizetype matched = 0;
            for (int m = 1; m <= 12; ++m) {
                const QString name = QLocale().monthName(m, form);
                if (name.size() > matched &&
                    QStringView(text).mid(at, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                    month = m;
                    matched = name.size();
                }
            }
            if (matched == 0)
                return std::nullopt;
            at += matched;
            hasDate = true;
            continue;
        }
        const int most = p.letter == QLatin1Char('y') ? p.run : 2;
        qsizetype end = at;
        while (end < text.size() && end - at < most && text[end].isDigit() && text[end].unicode() < 0x80)
            ++end;
        if (end == at)
            return std::nullopt;
        const int v = QStringView(text).mid(at, end - at).toInt();
        at = end;
        switch (p.letter.toLatin1()) {
        case 'd': day = v; hasDate = true; break;
        case 'm': month = v; hasDate = true; break;
        case 'y': year = v; hasDate = true; break;
        case 'h': hour = v; break;
        case 'n': minute = v; break;
        case 's': second = v; break;
        default: return std::nullopt;
        }
    }
    if (at != text.size() || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const double value = hasDate ? dateTimeSerial(year, month, day, hour, minute, second)
                                 : timeSerial(hour, minute, second);
    if (formatDate(value, mask) != text)
        return std::nullopt;
    return value;
}

// Day and month names in the grid's language.
QString languageTag()
{
    switch (QLocale().language()) {
    case QLocale::German: return QStringLiteral("[$-407]");
    case QLocale::English:
    case QLocale::C: return QStringLiteral("[$-409]");
    default: return {};
    }
}

}  // namespace

QString numberFormatOfMask(const QString& mask)
{
    const std::optional<std::vector<MaskPiece>> pieces = piecesOf(mask);
    if (!pieces)
        return {};
    QString out;
    for (const MaskPiece& p : *pieces) {
        if (p.letter.isNull()) {
            // Literal characters as they stand: blanks and the time and date
            // separators a number format shows as they are, every other one
            // escaped (a point or comma would be read as a number's).
            for (const QChar c : p.literal)
                out += QStringLiteral(" :/-").contains(c) ? QString(c) : QStringLiteral("\\") + c;
            continue;
        }
        // Minutes are "m" in a number format: right after the hour it is read so.
        const QChar letter = p.letter == QLatin1Char('n') ? QLatin1Char('m') : p.letter;
        out += QString(p.run, letter);
    }
    return out;
}

std::optional<TypedCell> instantCell(const QString& text, const QString& dateMask, const QString& timeMask,
                                     WeekdayNames names)
{
    const QString t = text.trimmed();
    QString zone;
    for (const char* z : {" LT", " UT"})
        if (t.endsWith(QLatin1String(z)))
            zone = QString::fromLatin1(z + 1);
    const qsizetype comma = t.indexOf(QLatin1String(", "));
    if (zone.isEmpty() || comma <= 0)
        return std::nullopt;
    const QString mask = dateMask + QLatin1Char(' ') + timeMask;
    const QString shown = t.left(t.size() - 3);
    const std::optional<double> v = readMasked(shown.mid(comma + 2), mask);
    if (!v)
        return std::nullopt;
    const bool program = names == WeekdayNames::Program;
    const QString weekday = program ? programWeekdayName(*v) : formatDate(*v, QStringLiteral("ddd"));
    if (weekday + QStringLiteral(", ") + formatDate(*v, mask) != shown)
        return std::nullopt;
    const QString date = numberFormatOfMask(mask);
    if (date.isEmpty())
        return std::nullopt;
    const QString tag = program ? (languageOffset == 0 ? QStringLiteral("[$-407]") : QStringLiteral("[$-409]"))
                                : languageTag();
    return TypedCell{*v, tag + QStringLiteral("ddd\\, ") + date + QStringLiteral(" \"") + zone + QLatin1Char('"')};
}

std::optional<TypedCell> timeOfDayCell(const QString& text, const QString& timeMask)
{
    const std::optional<double> v = readMasked(text.trimmed(), timeMask);
    const QString format = numberFormatOfMask(timeMask);
    if (!v || format.isEmpty() || *v < 0 || *v >= 1)
        return std::nullopt;
    return TypedCell{*v, format};
}

std::optional<TypedCell> durationCell(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,7}):([0-5]\\d)$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const double minutes = m.captured(1).toDouble() * 60 + m.captured(2).toDouble();
    return TypedCell{minutes / 1440.0, QStringLiteral("[h]:mm")};
}

}  // namespace crv
