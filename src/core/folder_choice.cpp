/*
 * Opens the folder chooser with a composed caption and a start folder, and turns a cancelled
 * choice into an empty text.
 */
#include "core/folder_choice.h"

#include "core/interaction.h"
#include "core/strings.h"

namespace crv {

QString folderChooserCaption(const QString& purpose)
{
    return resText(3500) + purpose;
}

QString selectFolder(const QString& purpose, const QString& startFolder, const QString& programFolder)
{
    // Spaces alone count as blank, but a usable folder is passed on untrimmed.
    const QString start = startFolder.trimmed().isEmpty() ? programFolder : startFolder;
    const std::optional<QString> chosen = userInteraction().chooseFolder(folderChooserCaption(purpose), start);
    return chosen.value_or(QString());
}

}  // namespace crv
