#include "timetable/ui/leg_wizard_texts.h"

#include "core/module1_helpers.h"
#include "core/settings_state.h"
#include "core/vb_dates.h"
#include "core/vb_numbers.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace crv {

// A number as the fields show it; empty when it is no finite number.
QString legWizNumber(double v)
{
    return std::isfinite(v) ? singleToLocaleText(float(v)) : QString();
}

// A whole number (halves to even); empty when it cannot be one.
QString legWizWhole(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > 2e9)
        return {};
    return QString::number(qint64(roundHalfEven(v)));
}

// Rounded to thousandths (halves to even); empty when no finite number.
QString legWizThousandths(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > 2e6)
        return {};
    return singleToLocaleText(float(roundHalfEven(v * 1000) / 1000));
}

QString legWizTwo(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString legWizLongDateTime(double t)
{
    const QString mask = (longDateFormat.isEmpty() ? longDateMask() : longDateFormat) + QLatin1Char(' ') +
                         (timeFormat.isEmpty() ? timeMask() : timeFormat);
    return formatDate(t, mask);
}

QString legWizShortDateTime(double t)
{
    const QString mask = (shortDateFormat.isEmpty() ? shortDateMask() : shortDateFormat) + QLatin1Char(' ') +
                         (timeFormat.isEmpty() ? timeMask() : timeFormat);
    return formatDate(t, mask);
}

// A long date-time in a label of fixed width: the dialog's font, stepped
// down (to 6.5 points at the least) until the whole text fits, so that a long
// weekday and month name never lose the time at the end.
void legWizSetFitted(QLabel* label, const QString& text, const QFont& font)
{
    // The label's own font (with what it takes from its frame) at the size
    // of the dialog's.
    QFont f = label->font();
    f.setPointSizeF(font.pointSizeF());
    const int room = label->contentsRect().width() - std::max(0, label->indent()) - 1;
    while (QFontMetrics(f).horizontalAdvance(text) > room && f.pointSizeF() > 6.5)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    label->setFont(f);
    label->setText(text);
}

bool legWizInstantShown(double t)
{
    if (!std::isfinite(t))
        return false;
    const int y = dateYear(t);
    return y >= 100 && y <= 9999;
}

}  // namespace crv
