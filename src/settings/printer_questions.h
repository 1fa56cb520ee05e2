// The options dialog's questions about a printer profile (its changes
// kept, the profile deleted, another of the same name replaced): their rich
// texts, the profile's name bold between the string table's pieces.
#pragma once

#include <QString>

namespace crv {

QString printerChangesQuestionText(const QString& name);
QString printerDeleteQuestionText(const QString& name);
QString printerReplaceQuestionText(const QString& name);

}  // namespace crv
