// Getting the program folder ready before the settings are read: a per-user
// program folder receives the installed data folder, and a program folder
// without settings receives the delivered settings and storage folders from
// the data folder's template (\files\delivered). That moment is the
// program's first run.
#pragma once

#include <QString>
#include <QStringList>

namespace crv {

struct ProgramSetupResult {
    bool firstRun = false;      // the delivered settings were put in place
    int problemText = 0;        // 0, or the text of what could not be prepared
    QStringList problemArgs;    // its folders and files
    // What could not be prepared, in the language in use when it is asked
    // for (the start-up tells it once the settings have named the
    // language); empty when all went well.
    QString problem() const;
};

// `installedFiles` is the data folder the program was installed with (used
// when the program folder has no files folder yet); may be empty.
ProgramSetupResult prepareProgramFolder(const QString& programFolder, const QString& installedFiles);

// The template folder of the program folder inside the data folder.
inline constexpr const char* deliveredTemplateFolder = "delivered";

// True when the last prepareProgramFolder() of this run put the delivered
// settings in place.
bool programFolderFirstRun();

}  // namespace crv
