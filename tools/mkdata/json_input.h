// Reading the JSON files of the data packages.
#pragma once

#include <QJsonDocument>
#include <QString>

namespace mkdata {

// Throws std::runtime_error when the file is missing or not JSON.
QJsonDocument readJsonFile(const QString& path);

}  // namespace mkdata
