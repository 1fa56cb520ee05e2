/*
 * Helpers the windows share: splitting and checking paths, shortening texts to a pixel width,
 * rounding, and a few queries on the shared documents and the printer. The path functions trim
 * blanks and split at the last separator; the file checks look a path up regardless of case before
 * asking the file system. The QFont overloads only build the metrics and pass on to the
 * QFontMetricsF ones. checkPrinterResult is the one that writes shared state.
 */
#include "core/module1_helpers.h"

#include "core/interaction.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/program_windows.h"
#include "core/strings.h"
#include "core/vb_dates.h"
#include "core/vb_numbers.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace crv {

namespace {
qsizetype lastSeparator(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isPathSeparator(path[i]))
            return i;
    return -1;
}
}  // namespace

QString getFileName(const QString& path)
{
    const QString p = trimBlanks(path);
    const qsizetype i = lastSeparator(p);
    // The separator stays with the folder: "a/b.txt" splits into "a/" and "b.txt". Without a
    // separator both functions return an empty text.
    return i < 0 ? QString() : p.mid(i + 1);
}

QString getFolder(const QString& path)
{
    const QString p = trimBlanks(path);
    const qsizetype i = lastSeparator(p);
    return i < 0 ? QString() : p.left(i + 1);
}

QString addBackslash(const QString& path)
{
    // An empty path is taken as the root.
    return joinPath(path.isEmpty() ? QStringLiteral("/") : path, QString());
}

bool pathExists(const QString& path, bool isFolder, bool create)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(findPathIgnoringCase(path));
    // A file whose name starts with a dot is reported as absent.
    if (!isFolder)
        return info.isFile() && !info.fileName().startsWith(QLatin1Char('.'));
    if (info.exists())
        return true;
    // A path ending in a separator has no last name to create, so it is refused even with create
    // set.
    if (!create || isPathSeparator(path.back()))
        return false;
    const QString parent = getFolder(path);
    const QString name = getFileName(path);
    if (parent.isEmpty() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    const QFileInfo parentInfo(findPathIgnoringCase(parent));
    // Only the last level is ever made; a missing parent makes the call fail instead of building
    // the whole chain.
    if (!parentInfo.isDir())
        return false;
    return QDir(parentInfo.filePath()).mkdir(name);
}

std::optional<double> fileDateValue(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo info(findPathIgnoringCase(path));
    if (!info.exists())
        return std::nullopt;
    const QDateTime modified = info.lastModified();
    if (!modified.isValid())
        return std::nullopt;
    return dateFromDateTime(modified.toLocalTime());
}

QString getFileDate(const QString& path)
{
    const std::optional<double> date = fileDateValue(path);
    return date ? formatGeneralDate(*date) : QString();
}

float roundSingle(double x)
{
    if (!std::isfinite(x))
        return 0;
    // The rounding goes through decimal text with at most seven decimals, so 1/3 becomes
    // 0.3333333. The separators are fixed because toFloat reads the C locale, whatever the user's
    // settings are.
    const QString s = formatNumber(x, QStringLiteral("##0.0######"), QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    const float f = s.toFloat(&ok);
    // A finite double beyond the range of float, such as 1e39, ends as 0.
    return ok && std::isfinite(f) ? f : 0.0f;
}

QString cutChars(const QString& text, int pos, int n)
{
    // Computed in qsizetype so that large pos and n cannot overflow int. For "ABCDE", pos 1 and n
    // 2, rest is 2 and the result "ADE"; a range reaching past the end gives an empty text, not
    // the original.
    const qsizetype rest = text.size() - qsizetype(pos) - qsizetype(n);
    if (pos < 0 || n < 0 || rest < 0)
        return {};
    return text.left(pos) + text.right(rest);
}

QString cutToWidth(const QFontMetricsF& metrics, const QString& text, double width, const QString& ellipsis)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const double limit = width - metrics.horizontalAdvance(ellipsis);
    for (qsizetype i = 1; i <= text.size(); ++i) {
        // The first prefix to reach the limit is one character too long, so i - 1 are kept. With
        // 10 per character, width 50 and "...", the limit is 20 and "ABCDEFGH" becomes "A...". A
        // limit of zero or less leaves the ellipsis alone.
        if (metrics.horizontalAdvance(text.left(i)) >= limit)
            return text.left(i - 1) + ellipsis;
    }
    return text;
}

QString cutToWidth(const QFont& font, const QPaintDevice* device, const QString& text, double width,
                   const QString& ellipsis)
{
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    return cutToWidth(metrics, text, width, ellipsis);
}

QString fitText(const QFontMetricsF& metrics, const QString& text, double width, bool isText)
{
    const QString dots = QStringLiteral("...");
    if (isText)
        return cutToWidth(metrics, text, width, dots);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // A path keeps its file name and loses its middle, so the tail is measured first and the start
    // gets what remains.
    const QString tail = trimBlanks(dots + pathSeparatorOf(text) + getFileName(text));
    // When even the tail is too wide, it is cut at its end like plain text.
    if (metrics.horizontalAdvance(tail) > width)
        return cutToWidth(metrics, tail, width, dots);
    for (qsizetype i = 1; i <= text.size() - tail.size(); ++i) {
        // With 10 per character and width 130, "C:/maps/long/a.trp" has the tail ".../a.trp" (90).
        // Four leading characters reach 130, so three stay: "C:/.../a.trp".
        if (metrics.horizontalAdvance(text.left(i) + tail) >= width)
            return text.left(i - 1) + tail;
    }
    return text;
}

QString fitText(const QFont& font, const QPaintDevice* device, const QString& text, double width, bool isText)
{
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    return fitText(metrics, text, width, isText);
}

bool hasWaypointKind(int kind, bool insertTrip)
{
    const DocumentHeader& header = insertTrip ? insertTripHeader : tripHeader;
    const std::vector<TripWaypoint>& points = insertTrip ? insertTripWaypoints : tripWaypoints;
    // Slot 0 is skipped, and a count of -1 runs no pass. The size test keeps the index inside the
    // vector when count is larger than it.
    for (qsizetype i = 1; i <= header.count && i < qsizetype(points.size()); ++i)
        if (points[size_t(i)].kind == kind)
            return true;
    return false;
}

int16_t checkPrinterResult(bool printerFound)
{
    // The flag and the return value run opposite ways: a printer found gives printerReady -1 and
    // returns 0, none found gives 0 and returns -1.
    printerReady = -1;
    if (printerFound)
        return 0;
    printerReady = 0;
    if (isFormLoaded(WindowName::mainFrame)) {
        // A fresh record, so no field of an earlier message carries over into this one.
        MessageRequest request;
        request.kind = 0;
        request.text = resText(3692);
        request.caption0 = resText(1301);
        request.title = resText(1000);
        request.result = 0;
        request.icon = 4;
        messageRequest = request;
        messageRequest.result = int16_t(userInteraction().showMessage(request));
    }
    return -1;
}

QUrl shellTargetUrl(const QString& target)
{
    const QString t = trimBlanks(target);
    const QUrl asUrl(t, QUrl::StrictMode);
    if (asUrl.isValid() && asUrl.scheme().size() > 1)  // one letter is a drive, not a scheme
        return asUrl;
    QString path = nativeToInternal(t);
    // A relative target is resolved against the program folder, not the process's current
    // directory.
    if (QFileInfo(path).isRelative())
        path = programFolder() + QLatin1Char('/') + path;
    return QUrl::fromLocalFile(findPathIgnoringCase(path));
}

}  // namespace crv
