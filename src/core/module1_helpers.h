// The small helpers every window uses: taking paths apart, testing and
// creating folders, fitting texts into a width, a float rounding, cutting
// characters out of a text, the waypoint-kind query and the printer check's
// logic. Paths may use "\" or "/"; each helper accepts both.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <optional>

class QPaintDevice;

namespace crv {

// The part of the trimmed path after its last separator; "" when the path has
// none or ends with one. getFileName("C:\a\b.txt") = "b.txt".
QString getFileName(const QString& path);
// The trimmed path up to and including its last separator; "" when it has none.
QString getFolder(const QString& path);
// The path in the form the file system takes ("\" read as "/") with a
// closing "/"; "" gives "/".
QString addBackslash(const QString& path);

// isFolder false: true when a file of that name exists (hidden files, whose
// names begin with ".", are not seen). isFolder true: true when a file or
// folder of that name exists; otherwise, with create, the last level of the
// path is created as a folder and the result says whether that worked (a
// missing parent, an invalid name or a path ending with a separator fail).
// Names are matched ignoring case. The process's current folder is never
// changed.
bool pathExists(const QString& path, bool isFolder, bool create);

// The file's last modification date and time in the locale's general date
// form (short date, then the time); "" when the file cannot be read.
QString getFileDate(const QString& path);
// The same as a date value (days, the time as the fraction); nullopt when
// the file cannot be read.
std::optional<double> fileDateValue(const QString& path);

// x formatted with "##0.0######" (one to seven decimals, halves away from
// zero) and read back as a float: removes float noise. 0 for a value that is
// not a number.
float roundSingle(double x);

// The text without the n characters after position pos: the first pos
// characters followed by the last (length - pos - n). "" when pos or n is
// negative or pos + n lies beyond the text. cutChars("abcdef", 2, 3) = "abf".
QString cutChars(const QString& text, int pos, int n);

// Fitting texts into a width. Widths are in the measuring font's device units.
// cutToWidth: a text wider than width becomes its first i - 1 characters
// followed by ellipsis, for the first i at which the width of the first i
// characters reaches width - width(ellipsis). A text that fits comes back
// unchanged.
QString cutToWidth(const QFontMetricsF& metrics, const QString& text, double width, const QString& ellipsis);
QString cutToWidth(const QFont& font, const QPaintDevice* device, const QString& text, double width,
                   const QString& ellipsis);
// fitText with isText true: cutToWidth with "...". With isText false the text
// is a path and keeps its file name: the result is the path's longest
// beginning followed by "...\" and the file name that fits (the tail alone,
// itself cut with "...", when even that is too wide).
QString fitText(const QFontMetricsF& metrics, const QString& text, double width, bool isText);
QString fitText(const QFont& font, const QPaintDevice* device, const QString& text, double width, bool isText);

// True when any waypoint 1..count of the trip (insertTrip false) or of the
// insert-from trip (true) has that kind.
bool hasWaypointKind(int kind, bool insertTrip);

// The printer check once it is known whether a printer answers: sets
// printerReady (-1 found, 0 not); without a printer and with the main window
// loaded, tells the user so. Returns 0 when a printer is there, -1 when not.
int16_t checkPrinterResult(bool printerFound);

// The address the shell opens for a target: a document path (either
// separator; a relative path counts from the program folder) or an address
// with a scheme ("https://...", "mailto:...").
QUrl shellTargetUrl(const QString& target);

}  // namespace crv
