// The default extension of save dialogs: every document's save dialog adds
// its extension to a name typed without one, so that the file is found again
// by the open dialog's filter and the command line.
#include "core/interaction.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace crv {

QString defaultSuffixOf(const FileDialogRequest& request)
{
    if (!request.defaultSuffix.isEmpty())
        return request.defaultSuffix;
    if (request.filters.isEmpty())
        return {};
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    const QRegularExpressionMatch m = pattern.match(request.filters.front());
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

QString withDefaultSuffix(const QString& path, const QString& suffix)
{
    if (suffix.isEmpty() || path.trimmed().isEmpty())
        return path;
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path.endsWith(QLatin1Char('.')) ? path + suffix : path + QLatin1Char('.') + suffix;
}

}  // namespace crv
