/*
 * Turns a document name into a path, opens it as a local file URL and reports a failure in a
 * message box.
 */
#include "frame/ui/help_documents.h"

#include "core/interaction.h"
#include "core/program_folder.h"
#include "core/ui/window_helpers.h"
#include "frame/startup_rules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace crv {

QString helpDocument(const QString& fileName)
{
    for (const QString& dir : {programFolder(), QCoreApplication::applicationDirPath()}) {
        const QString p = QDir(dir).filePath(fileName);
        if (QFileInfo::exists(p))
            return p;
    }
    // Found in neither folder: the path is still returned, so that the failed opening can name the
    // place where the file was expected.
    return QDir(programFolder()).filePath(fileName);
}

bool openHelpDocument(const QString& path, const QString& section)
{
    QUrl url = QUrl::fromLocalFile(path);
    // The section becomes the part after the "#"; without one the URL carries no "#" at all.
    if (!section.isEmpty())
        url.setFragment(section);
    if (shellOpen(url.toString()))
        return true;
    userInteraction().messageBox(documentNotOpenedText(QDir::toNativeSeparators(path)),
                                 MsgBox::OkOnly | MsgBox::Exclamation, QCoreApplication::applicationName());
    return false;
}

bool openGuideSection(const QString& section)
{
    return openHelpDocument(helpDocument(userGuideFileName()), section);
}

}  // namespace crv
