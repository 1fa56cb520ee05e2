// A user-interaction service that answers from a script and records every
// question. Used by tests and by headless runs.
#pragma once

#include "core/interaction.h"

#include <deque>
#include <variant>
#include <vector>

namespace crv {

class ScriptedInteraction : public UserInteraction {
public:
    enum class Kind { MessageBox, Message, OpenFile, SaveFile, Folder, Input, Print, Popup, OpenDocument, Color, Font };

    // One recorded question.
    struct Call {
        Kind kind;
        QString prompt;                     // message text, dialog title for file dialogs, menu name for a popup
        QString title;
        int style = 0;                      // message box style
        MessageRequest request{};           // for Kind::Message
        FileDialogRequest fileRequest{};    // for file dialogs
        PrintDialogRequest printRequest{};  // for Kind::Print, as asked
        QPoint at{};                        // where a popup opened (screen)
    };

    // The print dialog's answer: print into this PDF file, with the range,
    // orientation (unset: as preset) and sides chosen.
    struct PrintAnswer {
        QString pdfFile;
        bool selectionOnly = false;
        std::optional<bool> landscape{};
        bool duplex = false;
    };

    // One scripted answer: a number (message box code or button index) or a
    // text (file name, folder, input), or a print dialog's answer (a text
    // there prints everything into that PDF file); std::monostate means
    // "cancel".
    // A colour dialog takes an int (0x00BBGGRR), a font dialog a FontChoice.
    using Answer = std::variant<std::monostate, int, QString, PrintAnswer, FontChoice>;

    void push(Answer a) { answers_.push_back(std::move(a)); }
    void pushAll(std::initializer_list<Answer> list) { for (const auto& a : list) push(a); }

    const std::vector<Call>& calls() const { return calls_; }
    size_t pendingAnswers() const { return answers_.size(); }
    // Questions asked after the script ran out.
    int unanswered() const { return unanswered_; }
    void clear() { calls_.clear(); answers_.clear(); unanswered_ = 0; }

    int messageBox(const QString& prompt, int style, const QString& title) override;
    int showMessage(const MessageRequest& request) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    bool choosePrinter(PrintDialogRequest& request, QPrinter& printer) override;
    std::optional<uint32_t> chooseColor(uint32_t initial, const QString& title) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial, const QString& title) override;
    // Records the popup; it takes no answer (a test runs the item it wants).
    void popupMenu(QObject* menu, const QPoint& globalPos) override;
    // Records the document (its path as the prompt) and starts nothing;
    // answers openDocumentResult.
    bool openDocument(const QString& path) override;
    bool openDocumentResult = true;

private:
    Answer next();
    std::optional<QString> nextText();

    std::deque<Answer> answers_;
    std::vector<Call> calls_;
    int unanswered_ = 0;
};

}  // namespace crv
