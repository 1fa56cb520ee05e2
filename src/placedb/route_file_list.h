// The lists of route files of the database window's tabs 1 to 3 (port
// approaches, passages and canals, other routes): one row per "*.dat" file
// of the tab's folder (any case of the extension), read from the file's
// head only: title, type, description, number of positions, path and date.
// A file that cannot be opened, is binary or ends early still gets its row,
// titled by its file name, and the list goes on.
#pragma once

#include <QString>
#include <vector>

namespace crv {

struct RouteFileRow {
    QString title;        // column 0
    QString type;         // column 1: the text of its type code
    QString description;  // column 2
    QString positions;    // column 3: as written in the file
    QString path;         // column 4
    QString date;         // column 5
};

// The most a head read takes of a file, and of one column.
constexpr qint64 routeHeadBytes = 64 * 1024;
constexpr int routeColumnChars = 512;

// The text of a route type code ("E", "A", "EA", "R", "P", "C", "B", any
// case) in the display language; "" for another code.
QString routeTypeText(const QString& code);

// The row of one route file for tab 1, 2 or 3 (on tab 3 the description is
// the whole line and the type is not read).
RouteFileRow readRouteFileHead(int tab, const QString& path);

// The rows of every "*.dat" file of `folder`, in the folder's order; a
// folder that does not exist gives no rows.
std::vector<RouteFileRow> listRouteFiles(int tab, const QString& folder);

// The folder of tab 1, 2 or 3 (numbered text settings 24, 25, 26); "" when
// the settings file is missing.
QString routeFolder(int tab);

}  // namespace crv
