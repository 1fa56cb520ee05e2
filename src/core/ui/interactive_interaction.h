// The user-interaction service of the running program: real dialogs.
#pragma once

#include "core/interaction.h"

namespace crv {

// The choosers run modally over the application's active window and give nullopt when the user
// cancels, so callers must test the result before using it. popupMenu differs: it opens the menu
// and returns without waiting for a choice.
class InteractiveInteraction : public UserInteraction {
public:
    int messageBox(const QString& prompt, int style, const QString& title) override;
    int showMessage(const MessageRequest& request) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override;
    // Red sits in the lowest byte, then green, then blue, both in and out: 0x0000FF is pure red.
    std::optional<uint32_t> chooseColor(uint32_t initial, const QString& title) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    bool choosePrinter(PrintDialogRequest& request, QPrinter& printer) override;
    void popupMenu(QObject* menu, const QPoint& globalPos) override;
    bool openDocument(const QString& path) override;
};

}  // namespace crv
