#include "core/ui/frmOpen.h"

#include "core/strings.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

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
    fitFileDialog(*this);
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

void fitFileDialog(QFileDialog& dialog)
{
    // The toolkit's fixed widths cut them ("pla...ent", "17 Dec...:15:04");
    // a list wider than the window scrolls.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* h = details->header();
        for (int c = 0; c < h->count(); ++c)
            h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        h->setStretchLastSection(false);
    }
    // The fields keep the width of their texts whatever folder is shown,
    // and so the window's least width.
    QPointer<QFileDialog> guard(&dialog);
    const auto holdFieldWidths = [guard] {
        if (!guard)
            return;
        for (const char* name : {"lookInCombo", "fileTypeCombo"})
            if (auto* field = guard->findChild<QComboBox*>(QLatin1String(name))) {
                field->setSizeAdjustPolicy(QComboBox::AdjustToContents);
                field->setMinimumWidth(field->sizeHint().width());
            }
    };
    holdFieldWidths();
    QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog,
                     [holdFieldWidths] { QTimer::singleShot(0, holdFieldWidths); });
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [holdFieldWidths] { QTimer::singleShot(0, holdFieldWidths); });
}

}  // namespace crv
