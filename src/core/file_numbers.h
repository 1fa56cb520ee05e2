// Files the program keeps open under a number (1 to 255), so that the error
// report can close them all and closeFiles() can close all but the two map
// outline files, which keep the reserved numbers 23 and 24.
#pragma once

#include <QFile>
#include <QString>

namespace crv {

// The numbers of the two large map outline files.
inline constexpr int mapOutlineFileA = 23;
inline constexpr int mapOutlineFileB = 24;

// Opens path under number. Throws Failure 52 for a number outside 1..255,
// 55 when the number is in use, and the file system's failure (53, 70, ...)
// when the file cannot be opened.
QFile& openFileNumber(int number, const QString& path, QIODevice::OpenMode mode);
// The file open under number, or nullptr.
QFile* fileByNumber(int number);
bool isFileNumberOpen(int number);
// Closes one number; a number that is not open is ignored.
void closeFileNumber(int number);
// The lowest number not in use, skipping 23 and 24; 0 when none is free.
int freeFileNumber();

// Closes every number except 23 and 24.
void closeFiles();
// Closes every number, 23 and 24 included (the error report).
void closeAllFiles();

}  // namespace crv
