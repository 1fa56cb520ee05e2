// A program folder for the dialogs' tests: a settings file of empty numbered
// texts and the folders given, made below it and named in the settings.
#pragma once

#include "core/def_txt.h"
#include "core/program_folder.h"

#include <QDir>
#include <initializer_list>
#include <utility>
#include <vector>

namespace crvtest {

inline void makeDialogProgramFolder(const QString& root,
                                    std::initializer_list<std::pair<crv::DefTxtEntry, const char*>> folders = {})
{
    crv::setProgramFolder(root);
    QDir dir(root);
    dir.mkpath(QStringLiteral("files"));
    crv::writeDefTxtFile(dir.filePath(QStringLiteral("files/DefTxt.fil")), std::vector<QString>(42));
    for (const auto& [entry, name] : folders) {
        dir.mkpath(QLatin1String(name));
        crv::setDefTxt(entry, dir.filePath(QLatin1String(name)));
    }
}

}  // namespace crvtest
