#include "core/ui/frmOpen.h"

#include "core/strings.h"

#include <QDir>
#include <QFileInfo>

namespace crv {

QString frmOpen::openingFolder(const QString& startFolder)
{
    QString path = startFolder.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return QDir::homePath();
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    while (!(info.exists() && info.isDir())) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return QDir::homePath();
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}

frmOpen::frmOpen(const QString& caption, const QString& startFolder, QWidget* parent)
    : QFileDialog(parent, caption, openingFolder(startFolder))
{
    setObjectName(QStringLiteral("frmOpen"));
    setOption(QFileDialog::DontUseNativeDialog, true);
    setOption(QFileDialog::ShowDirsOnly, true);
    setFileMode(QFileDialog::Directory);
    setAcceptMode(QFileDialog::AcceptOpen);
    setLabelText(QFileDialog::Accept, resText(1324));
    setLabelText(QFileDialog::Reject, resText(1323));
}

std::optional<QString> frmOpen::ask()
{
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return std::nullopt;
    return QDir::cleanPath(chosen.first());
}

}  // namespace crv
