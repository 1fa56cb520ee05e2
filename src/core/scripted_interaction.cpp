/*
 * Holds the one service through which the program puts questions to its user, and implements the
 * kind that answers from a queue. Every scripted question is recorded first; boxes and dialogs
 * then take the front entry of the queue, and an entry of the wrong type is used up and counts as
 * a cancel. Answers must therefore be queued in the order in which the questions will come.
 */
#include "core/scripted_interaction.h"

#include <QObject>

namespace crv {

namespace {
// Built on the first call, so code running during static initialisation finds a service too. The
// reference lets setUserInteraction replace the pointer itself.
std::unique_ptr<UserInteraction>& installed()
{
    static std::unique_ptr<UserInteraction> service = std::make_unique<ScriptedInteraction>();
    return service;
}

// The answer a box gives when nobody is there: its cancel (or only) button.
int defaultBoxAnswer(int style)
{
    // Only the button bits count. YesNo has no cancel button, so it gives No.
    switch (style & MsgBox::ButtonsMask) {
    case MsgBox::OkOnly: return int(MsgBoxResult::Ok);
    case MsgBox::YesNo: return int(MsgBoxResult::No);
    case MsgBox::AbortRetryIgnore: return int(MsgBoxResult::Abort);
    default: return int(MsgBoxResult::Cancel);
    }
}
}  // namespace

UserInteraction& userInteraction() { return *installed(); }

std::optional<uint32_t> UserInteraction::chooseColor(uint32_t, const QString&) { return std::nullopt; }
std::optional<FontChoice> UserInteraction::chooseFont(const FontChoice&, const QString&) { return std::nullopt; }

// Ownership of the old service passes to the caller, who can install it again later; dropping the
// result destroys it, and references from userInteraction() then dangle. The new service must not
// be null, since userInteraction() dereferences it unchecked.
std::unique_ptr<UserInteraction> setUserInteraction(std::unique_ptr<UserInteraction> service)
{
    auto previous = std::move(installed());
    installed() = std::move(service);
    return previous;
}

ScriptedInteraction::Answer ScriptedInteraction::next()
{
    // monostate matches no type the callers look for, so each of them takes its cancel path.
    if (answers_.empty()) {
        ++unanswered_;
        return std::monostate{};
    }
    Answer a = std::move(answers_.front());
    answers_.pop_front();
    return a;
}

// An empty text still counts as an answer. With 7 and "a.txt" queued, the first file dialog is
// cancelled and the second gets "a.txt".
std::optional<QString> ScriptedInteraction::nextText()
{
    Answer a = next();
    if (const QString* s = std::get_if<QString>(&a))
        return *s;
    return std::nullopt;
}

int ScriptedInteraction::messageBox(const QString& prompt, int style, const QString& title)
{
    calls_.push_back({Kind::MessageBox, prompt, title, style, {}, {}, {}});
    Answer a = next();
    if (const int* v = std::get_if<int>(&a))
        return *v;
    return defaultBoxAnswer(style);
}

int ScriptedInteraction::showMessage(const MessageRequest& request)
{
    calls_.push_back({Kind::Message, request.text, request.title, 0, request, {}, {}});
    Answer a = next();
    if (const int* v = std::get_if<int>(&a))
        return *v;
    return -1;  // closed with the window's close box
}

std::optional<QString> ScriptedInteraction::openFileName(const FileDialogRequest& request)
{
    calls_.push_back({Kind::OpenFile, request.title, request.title, 0, {}, request, {}});
    return nextText();
}

std::optional<QString> ScriptedInteraction::saveFileName(const FileDialogRequest& request)
{
    calls_.push_back({Kind::SaveFile, request.title, request.title, 0, {}, request, {}});
    return nextText();
}

std::optional<QString> ScriptedInteraction::chooseFolder(const QString& title, const QString& startFolder)
{
    // The start folder takes the prompt's place, as the call has no other text to record.
    calls_.push_back({Kind::Folder, startFolder, title, 0, {}, {}, {}});
    return nextText();
}

std::optional<QString> ScriptedInteraction::inputBox(const QString& prompt, const QString& title,
                                                     const QString& defaultText)
{
    calls_.push_back({Kind::Input, prompt, title, 0, {}, {}, {}});
    return nextText();
}

std::optional<uint32_t> ScriptedInteraction::chooseColor(uint32_t initial, const QString& title)
{
    // The initial colour is recorded as decimal text: 0x000000FF becomes "255".
    Call call{Kind::Color, QString::number(initial), title, 0, {}, {}, {}};
    calls_.push_back(call);
    const Answer a = next();
    if (const int* color = std::get_if<int>(&a))
        return uint32_t(*color);
    return std::nullopt;
}

std::optional<FontChoice> ScriptedInteraction::chooseFont(const FontChoice& initial, const QString& title)
{
    Call call{Kind::Font, initial.family, title, 0, {}, {}, {}};
    calls_.push_back(call);
    const Answer a = next();
    if (const FontChoice* font = std::get_if<FontChoice>(&a))
        return *font;
    return std::nullopt;
}

bool ScriptedInteraction::choosePrinter(PrintDialogRequest& request, QPrinter&)
{
    Call call{Kind::Print, request.title, request.title, 0, {}, {}};
    // Copied before the request is changed below, so the record keeps the presets as asked.
    call.printRequest = request;
    calls_.push_back(call);
    Answer a = next();
    PrintAnswer answer;
    if (const QString* file = std::get_if<QString>(&a))
        answer.pdfFile = *file;
    else if (const PrintAnswer* given = std::get_if<PrintAnswer>(&a))
        answer = *given;
    else
        return false;
    request.pdfOutput = answer.pdfFile;
    // A selection counts only if the dialog offered one; an unset orientation keeps the preset.
    // After a cancel the request stays untouched.
    request.selectionOnly = answer.selectionOnly && request.offerSelection;
    request.landscape = answer.landscape.value_or(request.landscape);
    request.duplex = answer.duplex;
    return true;
}

bool ScriptedInteraction::openDocument(const QString& path)
{
    calls_.push_back(Call{Kind::OpenDocument, path, QString(), 0, {}, {}});
    return openDocumentResult;
}

void ScriptedInteraction::popupMenu(QObject* menu, const QPoint& globalPos)
{
    // A null menu is recorded with an empty name.
    Call call{Kind::Popup, menu ? menu->objectName() : QString(), QString(), 0, {}, {}};
    call.at = globalPos;
    calls_.push_back(call);
}

}  // namespace crv
