#include "core/ui/print_dialog.h"

#include "core/failure.h"
#include "core/interaction.h"
#include "core/print_output.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace crv {

OutputCheckingPrintDialog::OutputCheckingPrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent)
{
    // The print button's one way out is the check below: the dialog's own
    // handling of it is taken off.
    for (QDialogButtonBox* box : findChildren<QDialogButtonBox*>()) {
        disconnect(box, &QDialogButtonBox::accepted, this, nullptr);
        connect(box, &QDialogButtonBox::accepted, this, &OutputCheckingPrintDialog::printClicked);
    }
}

QString OutputCheckingPrintDialog::outputFile() const
{
    // The file box takes input only while the output goes into a file.
    const auto* file = findChild<QLineEdit*>(QStringLiteral("filename"));
    return file && file->isEnabled() ? file->text().trimmed() : QString();
}

void OutputCheckingPrintDialog::printClicked()
{
    if (const QString path = outputFile(); !path.isEmpty()) {
        if (const std::optional<Failure> problem = pdfOutputProblem(path)) {
            userInteraction().messageBox(failureTextForUser(*problem), MsgBox::Exclamation, windowTitle());
            return;
        }
        if (QFileInfo(path).isFile()) {
            const QString question = QPrintDialog::tr("%1 already exists.\nDo you want to overwrite it?")
                                         .arg(QDir::toNativeSeparators(path));
            if (userInteraction().messageBox(question, MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2,
                                             windowTitle())
                != int(MsgBoxResult::Yes))
                return;
        }
    }
    accept();
}

}  // namespace crv
