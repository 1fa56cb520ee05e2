// TEMPORARY STAND-IN for the error report, only so that this branch builds
// on its own. DELETE THIS FILE when the real error report (error_report.cpp)
// is merged.
#include "core/error_report.h"

#include "core/interaction.h"

namespace crv {

int showErrorReport(const QString& failureText, int failureNo, const QString& operation, const QString& objectName)
{
    int style = MsgBox::OkOnly | MsgBox::Critical;
    switch (failureNo) {
    case 52: case 53: case 55: case 57: case 58: case 61: case 62: case 68: case 70: case 71:
        style = MsgBox::RetryCancel | MsgBox::Critical | MsgBox::DefaultButton2;
        break;
    default: break;
    }
    const QString object = objectName.isEmpty() ? QStringLiteral(" ... ") : objectName;
    return userInteraction().messageBox(failureText + QLatin1Char('\n') + operation + QLatin1Char(' ') + object,
                                        style, QStringLiteral("Fehler"));
}

}  // namespace crv
