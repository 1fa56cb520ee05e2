// The one rule for "the same file": two paths name the same file when their
// identities are equal. The identity is the absolute, cleaned path with "/"
// as separator, symbolic links resolved as far as the file (or its folder)
// exists, compared with case: on Linux "Trip.dat" and "trip.dat" are two
// files. The recent lists, the backups, the document locks and the save
// commands of every document use it.
#pragma once

#include <QString>

namespace crv {

// The identity of `path` (trimmed, either separator); "" for a blank path.
QString pathIdentity(const QString& path);

// True when both paths name the same file; blank paths name no file.
bool samePath(const QString& a, const QString& b);

// True when `path` lies in `folder` itself (not in a folder below it).
bool isInFolder(const QString& path, const QString& folder);

}  // namespace crv
