// The program folder and the path helpers around it. Stored paths may use
// "\" or "/" as separator; this file is the one place that knows both.
// File names under the program folder are matched ignoring case, so
// "\files\DefTxt.fil" finds files/deftxt.fil.
#pragma once

#include <QString>

namespace crv {

// The program folder (without a closing separator): CORVANTA_HOME when set;
// else the folder of the executable when it holds a "files" folder and is
// writable; else the per-user data folder (created when missing).
// Resolved once and then kept.
QString programFolder();
// Sets the program folder (tests, and start-up after seeding); an empty text
// makes the next programFolder() resolve it again.
void setProgramFolder(const QString& folder);
// The resolution rule itself, without caching.
QString resolveProgramFolder();

// True for "\" and "/".
bool isPathSeparator(QChar c);
// The separator a path already uses: the last one it holds, "/" when none.
QChar pathSeparatorOf(const QString& path);
// A stored path in the form the file system takes: every "\" becomes "/".
QString nativeToInternal(const QString& path);
// A folder and a name inside it, joined with "/" (the folder in the form the
// file system takes, with or without a closing separator); an empty folder
// gives the name alone.
QString joinPath(const QString& folder, const QString& name);

// Finds an existing file or folder ignoring the case of each name along the
// path; returns the path as spelt on disk, or, when some part does not exist,
// the existing beginning as spelt on disk followed by the rest as given.
QString findPathIgnoringCase(const QString& path);
// A file or folder under the program folder given relative to it, with
// either separator ("\files\DefTxt.fil"), matched ignoring case.
QString programFile(const QString& relative);

// The macro that stands for the program folder in stored paths.
inline constexpr char appPathMacro[] = "$$(AppPathTD)$$";

// The trimmed text; a beginning "$$(AppPathTD)$$" (ignoring case) is
// replaced by the program folder, and the rest of such a path uses "/".
QString expandAppPath(const QString& text);
// The trimmed text; a beginning that equals the program folder (ignoring case
// and the kind of separator, characters only) is replaced by the macro.
QString collapseAppPath(const QString& text);

}  // namespace crv
