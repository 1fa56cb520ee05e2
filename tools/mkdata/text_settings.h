// The numbered text settings file (DefTxt.fil) from data/deftxt.txt, and
// the storage folders its folder entries name.
#pragma once

#include <QString>
#include <vector>

namespace mkdata {

// Entries 0 to the highest listed number, in their stored form. Throws
// std::runtime_error on a bad line.
std::vector<QString> loadTextSettings(const QString& path);

// The folders that folder entries name below the program folder, relative
// to it with "/" ("Routes/Passages"), in entry order.
QStringList programSubfolders(const std::vector<QString>& entries);

// The folder that folder entry `entry` names, as programSubfolders gives it.
QString programSubfolder(const std::vector<QString>& entries, int entry);

// Writes DefTxt.fil into `outDir`; returns the number of entries.
int writeTextSettingsFile(const QString& tables, const QString& outDir);

// Creates the folders of the folder entries in `programDir`; returns how
// many the entries name.
int createStorageFolders(const QString& tables, const QString& programDir);

}  // namespace mkdata
