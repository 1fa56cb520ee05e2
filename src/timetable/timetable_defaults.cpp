/*
 * Turns members of one template leg into field text and takes typed text back into it. Day, month,
 * hour and minute go through one lookup that serves display and storing alike, while the two wait
 * fields share a single float of hours, split for display and put together again on a commit. A
 * commit checks the text first and writes last, so the leg changes only when the result is Stored.
 */
#include "timetable/timetable_defaults.h"

#include "core/interaction.h"
#include "core/message.h"
#include "core/strings.h"
#include "core/timetable_state.h"
#include "core/vb_numbers.h"

#include <cmath>

namespace crv {

namespace {

// The last branch takes the two wait fields as well as the minute, so callers must deal with the
// waits first, or a wait would overwrite the minute.
int16_t& fieldOf(ScheduleLeg& t, bool departure, DefaultsField f)
{
    switch (f) {
    case DefaultsField::Day: return departure ? t.depDay : t.arrDay;
    case DefaultsField::Month: return departure ? t.depMonth : t.arrMonth;
    case DefaultsField::Hour: return departure ? t.depHour : t.arrHour;
    default: return departure ? t.depMinute : t.arrMinute;
    }
}

// A typed whole number of up to two digits (or what a paste brought).
std::optional<int> wholeNumberText(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

}  // namespace

QString defaultsFieldText(const ScheduleLeg& t, bool departure, DefaultsField f, bool plain)
{
    const float wait = departure ? t.depWait : t.arrWait;
    int v = 0;
    switch (f) {
    case DefaultsField::WaitHours: v = splitHours(wait).hours; break;
    case DefaultsField::WaitMinutes: v = splitHours(wait).minutes; break;
    default: v = fieldOf(const_cast<ScheduleLeg&>(t), departure, f); break;
    }
    if (plain || f == DefaultsField::WaitHours)
        return QString::number(v);
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

FieldRange defaultsFieldRange(DefaultsField f)
{
    switch (f) {
    case DefaultsField::Day: return {0, 31};
    case DefaultsField::Month: return {0, 12};
    case DefaultsField::Hour: return {0, 23};
    case DefaultsField::Minute: return {0, 59};
    default: return {0, 99};
    }
}

namespace {

// The message for a value outside `range` (or not a number): Retry keeps the
// field, Cancel brings the stored value back.
DefaultsCommit refuse(const QString& rangeText)
{
    const int answer = userInteraction().messageBox(resText(3801) + QLatin1Char('\r') + rangeText,
                                                    MsgBox::RetryCancel | MsgBox::Exclamation, resText(3800));
    // Whatever answer is not Retry counts as Cancel.
    return answer == int(MsgBoxResult::Retry) ? DefaultsCommit::Refused : DefaultsCommit::Restored;
}

}  // namespace

DefaultsCommit commitDefaultsField(ScheduleLeg& t, bool departure, DefaultsField f, const QString& text)
{
    // Tested before parsing, or an emptied field would bring up the range message.
    if (text.trimmed().isEmpty())
        return DefaultsCommit::Restored;
    const FieldRange range = defaultsFieldRange(f);
    const std::optional<int> n = wholeNumberText(text);
    if (!n || *n < range.low || *n > range.high)
        return refuse(resText(3808).arg(range.low).arg(range.high));
    float& wait = departure ? t.depWait : t.arrWait;
    // The half that is not being typed is carried over: 90 minutes typed over a wait with 2 whole
    // hours stores 2 + 90 / 60 = 3.5 hours.
    const HoursAndMinutes split = splitHours(wait);
    switch (f) {
    case DefaultsField::WaitHours: wait = float(*n + split.minutes / 60.0); break;
    case DefaultsField::WaitMinutes: wait = float(split.hours + *n / 60.0); break;
    // The range check above keeps the number small enough for 16 bits.
    default: fieldOf(t, departure, f) = int16_t(*n); break;
    }
    return DefaultsCommit::Stored;
}

DefaultsCommit commitDefaultsSpeed(ScheduleLeg& t, const QString& text)
{
    if (text.trimmed().isEmpty())
        return DefaultsCommit::Restored;
    const std::optional<double> v = parseInputNumber(text);
    if (!v || !std::isfinite(*v) || *v < 0)
        return refuse(resText(3805));
    // Exactly 40 is stored without a question; above it, only answer 0 stores the speed.
    if (*v > 40) {
        const int answer = showMessage(resText(2182) + text.trimmed() + resText(2183), QStringLiteral("JJ"),
                                       QStringLiteral("NN"), QString(), resText(2184), 1, QStringLiteral("1"), 1);
        if (answer != 0)
            return DefaultsCommit::Refused;
    }
    t.meanSpeed = float(*v);
    return DefaultsCommit::Stored;
}

QString defaultsOptionText(bool approximate, bool roadstead)
{
    if (approximate)
        return QStringLiteral("ca.");
    // Padded with blanks to the same three characters as "ca.".
    return roadstead ? QStringLiteral("R  ") : QStringLiteral("   ");
}

}  // namespace crv
