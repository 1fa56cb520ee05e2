// Choosing a folder: the options dialog picks the storage folders of the
// document kinds with it, the database window the folder of its route files.
#pragma once

#include <QString>

namespace crv {

// The caption of the folder chooser: "Ordner auswählen: " and what the
// folder is for (`purpose` may be empty).
QString folderChooserCaption(const QString& purpose);

// Asks for a folder through the user-interaction service. The chooser opens
// at `startFolder`, or at `programFolder` when `startFolder` is blank.
// Returns the chosen folder, or an empty text when the user cancelled.
QString selectFolder(const QString& purpose, const QString& startFolder, const QString& programFolder);

}  // namespace crv
