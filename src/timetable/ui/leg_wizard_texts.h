// The texts the leg wizard shows its numbers and dates in: a number as the
// fields show it, whole or to thousandths, two digits, the long and short
// date with its time, and a long date-time fitted into a label.
#pragma once

#include <QString>

class QFont;
class QLabel;

namespace crv {

// A number as the fields show it; empty when it is no finite number.
QString legWizNumber(double v);
// A whole number (halves to even); empty when it cannot be one.
QString legWizWhole(double v);
// Rounded to thousandths (halves to even); empty when no finite number.
QString legWizThousandths(double v);
// Two digits, a leading zero where needed.
QString legWizTwo(int v);
// A date with its time in the long and the short date form of the locale.
QString legWizLongDateTime(double t);
QString legWizShortDateTime(double t);
// A long date-time in a label of fixed width, in the dialog's font stepped
// down until the whole text fits.
void legWizSetFitted(QLabel* label, const QString& text, const QFont& font);
// Whether the instant has a year the fields can show (100 to 9999).
bool legWizInstantShown(double t);

}  // namespace crv
