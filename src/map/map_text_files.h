// The two text files of the map data: the fast globe's coast list \files\wcl
// (lon in characters 1-10, lat in 14-23 of a line; 999 and 997 close a land
// or water part, 1000 or 888 end the data) and the date line \files\idl (lon
// in characters 1-9, lat in 10-19, every line a point).
#pragma once

#include "core/geo/geo_point.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

namespace crv {

// The number at the start of a text: blanks ignored, a point as decimal
// separator, sign and exponent allowed; reading stops at the first character
// that cannot continue the number; no number gives 0.
double leadingNumber(QStringView text);

// Splits a text file into its input fields: one per line, leading blanks and
// tabs skipped, ended by the line end or a comma (a field that begins with a
// double quote runs to the next double quote).
std::vector<QString> textFileFields(const QByteArray& bytes);

// Fast-globe coast list. The writer ends the data with a 1000 line; the
// reader returns the points and part markers (lon 999 or 997) up to the end
// marker, which it does not store.
QByteArray writeGlobeText(const std::vector<GeoPoint>& points);
std::vector<GeoPoint> readGlobeText(const QByteArray& bytes);

// Date line. The reader refuses a file with a point off the globe (a number
// that is none, a latitude beyond 90 degrees, a longitude beyond 360) with
// Failure 31037.
QByteArray writeDateLine(const std::vector<GeoPoint>& points);
std::vector<GeoPoint> readDateLine(const QByteArray& bytes);

}  // namespace crv
