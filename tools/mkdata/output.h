// Writing one finished file of the data folder, safely (temporary file in the
// same folder, then rename).
#pragma once

#include <QByteArray>
#include <QString>

namespace mkdata {

// Throws std::runtime_error when the file cannot be written.
void writeOutputFile(const QString& folder, const QString& name, const QByteArray& bytes);

// Turns an east-positive longitude into the files' west-positive one, in -180..180.
double westPositive(double eastLon);

}  // namespace mkdata
