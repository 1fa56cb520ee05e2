// Where the map's picture tests write their pictures and read the program's
// map data: CRV_SHOT_DIR (the tests run only when it is set) and
// CRV_MAP_DATA or the build tree's files folder.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace crvtest {

struct ShotFolders {
    QString shots;
    QString data;
    QString skipReason;  // empty when the pictures can be taken
};

// The folders, with the data folder checked for `requiredFile`; the shot
// folder is created.
inline ShotFolders shotFolders(const QString& requiredFile)
{
    ShotFolders f;
    f.shots = qEnvironmentVariable("CRV_SHOT_DIR");
    if (f.shots.isEmpty()) {
        f.skipReason = QStringLiteral("set CRV_SHOT_DIR to write the pictures");
        return f;
    }
    f.data = qEnvironmentVariable("CRV_MAP_DATA");
    if (f.data.isEmpty())
        f.data = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../files"));
    if (!QFileInfo::exists(QDir(f.data).filePath(requiredFile))) {
        f.skipReason = QStringLiteral("no map data in ") + f.data;
        return f;
    }
    QDir().mkpath(f.shots);
    return f;
}

}  // namespace crvtest
