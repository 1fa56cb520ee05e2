// Output helpers of the data tool.
#include "output.h"

#include <QDir>
#include <QSaveFile>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace mkdata {

// Creates the folder if needed and puts a file there whole or throws; a separate helper flips the
// sign of longitudes.
void writeOutputFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(folder);
    QSaveFile f(QDir(folder).filePath(name));
    // QSaveFile replaces the named file only at commit, so a short write leaves an earlier one
    // untouched.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(f.fileName(), f.errorString()).toStdString());
    std::printf("  %-14s %10lld bytes\n", qPrintable(name), static_cast<long long>(bytes.size()));
}

double westPositive(double eastLon)
{
    double w = -eastLon;
    w -= 360.0 * std::floor((w + 180.0) / 360.0);  // into -180..180
    // East 180 and -180 both arrive here as -180, so the date line gets the single value 180.
    return w == -180.0 ? 180.0 : w;
}

}  // namespace mkdata
