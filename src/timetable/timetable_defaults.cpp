#include "timetable/timetable_defaults.h"

#include "core/interaction.h"
#include "core/message.h"
#include "core/strings.h"
#include "core/timetable_state.h"
#include "core/vb_numbers.h"

#include <cmath>

namespace crv {

namespace {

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

bool commitDefaultsField(ScheduleLeg& t, bool departure, DefaultsField f, const QString& text)
{
    if (text.trimmed().isEmpty())
        return true;
    const std::optional<int> n = wholeNumberText(text);
    if (!n)
        return false;
    float& wait = departure ? t.depWait : t.arrWait;
    const HoursAndMinutes split = splitHours(wait);
    switch (f) {
    case DefaultsField::Day:
    case DefaultsField::Month:
    case DefaultsField::Hour:
    case DefaultsField::Minute: {
        const int low = f == DefaultsField::Day || f == DefaultsField::Month ? 1 : 0;
        const int high = f == DefaultsField::Day ? 31 : f == DefaultsField::Month ? 12 : f == DefaultsField::Hour ? 23 : 59;
        if (*n < low || *n > high)
            return false;
        fieldOf(t, departure, f) = int16_t(*n);
        return true;
    }
    case DefaultsField::WaitHours:
        if (*n < 0 || *n > 99)
            return false;
        wait = float(*n + split.minutes / 60.0);
        return true;
    case DefaultsField::WaitMinutes:
        if (*n < 0 || *n > 99)
            return false;
        wait = float(split.hours + *n / 60.0);
        return true;
    }
    return false;
}

SpeedCommit commitDefaultsSpeed(ScheduleLeg& t, const QString& text)
{
    if (text.trimmed().isEmpty())
        return SpeedCommit::Restored;
    const std::optional<double> v = parseInputNumber(text);
    if (!v || !std::isfinite(*v))
        return SpeedCommit::Refused;
    if (*v < 0) {
        const int answer = userInteraction().messageBox(resText(3801) + QLatin1Char('\r') + resText(3805),
                                                        MsgBox::RetryCancel | MsgBox::Exclamation, resText(3800));
        return answer == int(MsgBoxResult::Retry) ? SpeedCommit::Refused : SpeedCommit::Restored;
    }
    if (*v > 40) {
        const int answer = showMessage(resText(2182) + text.trimmed() + resText(2183), QStringLiteral("JJ"),
                                       QStringLiteral("NN"), QString(), resText(2184), 1, QStringLiteral("1"), 1);
        if (answer != 0)
            return SpeedCommit::Refused;
    }
    t.meanSpeed = float(*v);
    return SpeedCommit::Stored;
}

QString defaultsOptionText(bool approximate, bool roadstead)
{
    if (approximate)
        return QStringLiteral("ca.");
    return roadstead ? QStringLiteral("R  ") : QStringLiteral("   ");
}

}  // namespace crv
