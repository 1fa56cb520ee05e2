// The error report: the one place where a run-time failure reaches the user.
#pragma once

#include <QString>

namespace crv {

// Shows the report for a failure and returns the pressed button:
// 1 OK, 2 Cancel, 4 Retry.
int showErrorReport(const QString& failureText, int failureNo, const QString& operation, const QString& objectName);

}  // namespace crv
