/*
 * Keeps a recent-file list in order, newest first, with a visible flag for each entry that the
 * shifting relies on.
 */
#include "trip/recent_files.h"

#include "core/path_identity.h"
#include "trip/file_command_helpers.h"

namespace crv {

void pushRecentFile(const QString& path, RecentFileList& list)
{
    constexpr int n = RecentFileList::size;
    int found = -10;
    for (int i = 0; i < n; ++i)
        if (samePath(list.paths[size_t(i)], path) && !list.paths[size_t(i)].trimmed().isEmpty())
            found = i;
    if (found == -10) {
        // Runs from the bottom up so that each path is copied down before it is overwritten.
        for (int p = n - 2; p >= 0; --p) {
            if (list.visible[size_t(p)]) {
                list.paths[size_t(p + 1)] = list.paths[size_t(p)];
                list.visible[size_t(p + 1)] = true;
            }
        }
    } else if (found > 0) {
        const auto copy = list.paths;
        // With A B C D and C opened again, found is 2: D stays, B and A move down one, and C goes
        // on top, giving C A B D.
        for (int p = n - 1; p >= 1; --p)
            if (list.visible[size_t(p)])
                list.paths[size_t(p)] = p > found ? copy[size_t(p)] : copy[size_t(p - 1)];
    }
    list.paths[0] = path;
    list.visible[0] = true;
}

void refreshRecentMenus(RecentFileList& list)
{
    for (int i = 0; i < RecentFileList::size; ++i)
        list.visible[size_t(i)] = !list.paths[size_t(i)].trimmed().isEmpty();
}

void clearRecentPaths(RecentFileList& list)
{
    for (QString& p : list.paths)
        p.clear();
}

}  // namespace crv
