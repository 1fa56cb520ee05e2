#include "core/ui/interactive_interaction.h"

#include "core/program_folder.h"
#include "core/qt_language.h"
#include "core/ui/frmAbf.h"
#include "core/ui/frmOpen.h"
#include "core/ui/window_helpers.h"

#include <QApplication>
#include <QFileDialog>
#include <QColorDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>

namespace crv {

namespace {
// Every dialog starts here: Qt's own texts (standard buttons, the file
// dialog) follow the program's language.
QWidget* dialogParent()
{
    useQtLanguage();
    return QApplication::activeWindow();
}

// Prompts break lines with CR, CR LF or LF; the box shows LF.
QString displayText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A piece of the text between blanks and a path's separators (where the
// box breaks its lines already: a file's name) wider than the box can grow
// on its screen is given places to break, after an underscore, a dot or a
// hyphen where one stands, else inside it, as few as it needs: the box
// would otherwise cut it at its edge. Zero-width blanks mark the places.
QString breakableRuns(const QString& text, const QFontMetrics& metrics, int room)
{
    const QChar mark(0x200B);
    static const QRegularExpression pieces(QStringLiteral("[^\\s/\\\\]+"));
    QString out;
    qsizetype done = 0;
    for (auto it = pieces.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(done, m.capturedStart() - done);
        done = m.capturedEnd();
        QString rest = m.captured();
        while (metrics.horizontalAdvance(rest) > room) {
            // The most that fits, up to its last underscore, dot or hyphen.
            qsizetype fits = 1;
            while (fits < rest.size() && metrics.horizontalAdvance(rest.left(fits + 1)) <= room)
                ++fits;
            qsizetype cut = fits;
            for (qsizetype i = fits; i > fits / 2; --i)
                if (rest[i - 1] == u'_' || rest[i - 1] == u'.' || rest[i - 1] == u'-') {
                    cut = i;
                    break;
                }
            out += rest.left(cut) + mark;
            rest = rest.mid(cut);
        }
        out += rest;
    }
    out += text.mid(done);
    return out;
}

QString joinFilters(const FileDialogRequest& r) { return r.filters.join(QStringLiteral(";;")); }

QString startPath(const FileDialogRequest& r)
{
    if (r.fileName.isEmpty())
        return nativeToInternal(r.directory);
    if (r.directory.isEmpty() || r.fileName.contains(QLatin1Char('/')) || r.fileName.contains(QLatin1Char('\\')))
        return nativeToInternal(r.fileName);
    return joinPath(r.directory, r.fileName);
}
}  // namespace

int InteractiveInteraction::messageBox(const QString& prompt, int style, const QString& title)
{
    QMessageBox box(dialogParent());
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    // The widest the box lets its text be on this screen (the toolkit's
    // limit of the box, less its icon and margins).
    const QScreen* screen = box.screen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    const int boxLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    box.setText(breakableRuns(displayText(prompt), QFontMetrics(box.font()), std::max(100, boxLimit - 90)));
    switch (style & MsgBox::IconMask) {
    case MsgBox::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgBox::Question: box.setIcon(QMessageBox::Question); break;
    case MsgBox::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgBox::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B { QMessageBox::StandardButton b; MsgBoxResult r; };
    std::vector<B> buttons;
    switch (style & MsgBox::ButtonsMask) {
    case MsgBox::OkCancel: buttons = {{QMessageBox::Ok, MsgBoxResult::Ok}, {QMessageBox::Cancel, MsgBoxResult::Cancel}}; break;
    case MsgBox::AbortRetryIgnore:
        buttons = {{QMessageBox::Abort, MsgBoxResult::Abort}, {QMessageBox::Retry, MsgBoxResult::Retry},
                   {QMessageBox::Ignore, MsgBoxResult::Ignore}};
        break;
    case MsgBox::YesNoCancel:
        buttons = {{QMessageBox::Yes, MsgBoxResult::Yes}, {QMessageBox::No, MsgBoxResult::No},
                   {QMessageBox::Cancel, MsgBoxResult::Cancel}};
        break;
    case MsgBox::YesNo: buttons = {{QMessageBox::Yes, MsgBoxResult::Yes}, {QMessageBox::No, MsgBoxResult::No}}; break;
    case MsgBox::RetryCancel: buttons = {{QMessageBox::Retry, MsgBoxResult::Retry}, {QMessageBox::Cancel, MsgBoxResult::Cancel}}; break;
    default: buttons = {{QMessageBox::Ok, MsgBoxResult::Ok}}; break;
    }
    QMessageBox::StandardButtons all;
    for (const B& b : buttons)
        all |= b.b;
    box.setStandardButtons(all);
    size_t def = (style & MsgBox::DefaultMask) == MsgBox::DefaultButton2 ? 1
               : (style & MsgBox::DefaultMask) == MsgBox::DefaultButton3 ? 2 : 0;
    if (def < buttons.size())
        box.setDefaultButton(buttons[def].b);
    box.exec();
    auto clicked = box.standardButton(box.clickedButton());
    for (const B& b : buttons)
        if (b.b == clicked)
            return int(b.r);
    // Closed with the close box: the box's cancel answer.
    for (const B& b : buttons)
        if (b.r == MsgBoxResult::Cancel || b.r == MsgBoxResult::No)
            return int(b.r);
    return int(MsgBoxResult::Ok);
}

int InteractiveInteraction::showMessage(const MessageRequest& request)
{
    QWidget* parent = dialogParent();
    int answer;
    {
        frmAbf dialog(request, parent);
        answer = dialog.ask();
    }
    // The window that was active before comes to the front again.
    if (parent) {
        parent->raise();
        parent->activateWindow();
    }
    return answer;
}

std::optional<QString> InteractiveInteraction::openFileName(const FileDialogRequest& request)
{
    QFileDialog dialog(dialogParent(), request.title, startPath(request), joinFilters(request));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (const QString selected = request.filters.value(request.filterIndex); !selected.isEmpty())
        dialog.selectNameFilter(selected);
    fitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString f = dialog.selectedFiles().front();
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

std::optional<QString> InteractiveInteraction::saveFileName(const FileDialogRequest& request)
{
    // The dialog adds the default extension itself, so that its overwrite
    // question sees the name that will be written.
    QFileDialog dialog(dialogParent(), request.title, startPath(request), joinFilters(request));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffixOf(request));
    if (!request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QString selected = request.filters.value(request.filterIndex);
    if (!selected.isEmpty())
        dialog.selectNameFilter(selected);
    // Choosing the filter puts its extension on the proposed name ("Reise.dat"
    // becomes "Reise.DAT", another file here, where names differ by case): the
    // proposal keeps its own spelling.
    if (!request.fileName.isEmpty())
        dialog.selectFile(startPath(request));
    fitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString f = dialog.selectedFiles().front();
    if (f.isEmpty())
        return std::nullopt;
    return withDefaultSuffix(f, defaultSuffixOf(request));
}

std::optional<QString> InteractiveInteraction::chooseFolder(const QString& title, const QString& startFolder)
{
    frmOpen dialog(title, startFolder, dialogParent());
    return dialog.ask();
}

std::optional<QString> InteractiveInteraction::inputBox(const QString& prompt, const QString& title,
                                                        const QString& defaultText)
{
    bool ok = false;
    QString t = QInputDialog::getText(dialogParent(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return t;
}

std::optional<uint32_t> InteractiveInteraction::chooseColor(uint32_t initial, const QString& title)
{
    const QColor start(int(initial & 0xFF), int(initial >> 8 & 0xFF), int(initial >> 16 & 0xFF));
    const QColor c = QColorDialog::getColor(start, dialogParent(), title);
    if (!c.isValid())
        return std::nullopt;
    return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

std::optional<FontChoice> InteractiveInteraction::chooseFont(const FontChoice& initial, const QString& title)
{
    QFont start(initial.family);
    if (initial.pointSize > 0)
        start.setPointSizeF(initial.pointSize);
    start.setBold(initial.bold);
    start.setItalic(initial.italic);
    bool ok = false;
    // Screen fonts only, without the effects part (no colour is chosen here).
    const QFont f = QFontDialog::getFont(&ok, start, dialogParent(), title, QFontDialog::ScalableFonts);
    if (!ok)
        return std::nullopt;
    return FontChoice{f.family(), f.pointSizeF(), f.bold(), f.italic()};
}

bool InteractiveInteraction::choosePrinter(PrintDialogRequest& request, QPrinter& printer)
{
    return crv::choosePrinter(printer, request, dialogParent());
}

bool InteractiveInteraction::openDocument(const QString& path) { return shellOpen(path); }

void InteractiveInteraction::popupMenu(QObject* menu, const QPoint& globalPos)
{
    if (auto* m = qobject_cast<QMenu*>(menu))
        m->popup(globalPos);
}

}  // namespace crv
