// The replaceable service through which the program talks to the user:
// message boxes, the rich-text message dialog, file and folder dialogs and
// input boxes. The program installs the interactive implementation; tests
// install a scripted one that answers in turn and records what was asked.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class QPrinter;
class QObject;

namespace crv {

// Standard message-box style flags and answer codes.
namespace MsgBox {
constexpr int OkOnly = 0;
constexpr int OkCancel = 1;
constexpr int AbortRetryIgnore = 2;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
constexpr int ButtonsMask = 0x0F;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
constexpr int IconMask = 0x70;
constexpr int DefaultButton2 = 256;
constexpr int DefaultButton3 = 512;
constexpr int DefaultMask = 0x300;
}  // namespace MsgBox

enum class MsgBoxResult : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The request record of the message dialog: one to three buttons with
// captions, a Rich Text fragment, a title and an icon.
struct MessageRequest {
    int16_t kind = 0;      // number of buttons minus one: 0, 1 or 2
    QString text;          // the Rich Text fragment
    int16_t result = 0;    // in: preselected button; out: pressed button or -1
    QString caption0, caption1, caption2;
    QString title;
    uint8_t icon = 0;      // 0 none, 1 information, 2 question, 3 warning, 4 error
};

struct FileDialogRequest {
    QString title;
    QString directory;     // folder to start in
    QString fileName;      // proposed file name or full path
    QStringList filters;   // Qt filter strings, e.g. "Trips (*.dat *.trp)"
    int filterIndex = 0;   // preselected filter
    bool overwritePrompt = true;  // save dialogs: ask before replacing a file
    // Save dialogs: the extension added to a name typed without one ("dat");
    // empty: the first pattern of the first filter gives it ("*.BMP": "bmp").
    QString defaultSuffix;
};

// The extension a save dialog adds (see FileDialogRequest::defaultSuffix).
QString defaultSuffixOf(const FileDialogRequest& request);
// `path` with "." + suffix added when its file name has no extension.
QString withDefaultSuffix(const QString& path, const QString& suffix);

// The print dialog's request: what the caller offers and presets, and what
// the user chose.
struct PrintDialogRequest {
    QString title;
    bool offerSelection = false;   // the Selection range can be chosen
    bool landscape = false;        // in: the preset orientation; out: the chosen one
    QString pdfPath;               // the PDF file proposed when there is no print queue
    // Out:
    bool selectionOnly = false;    // the Selection range was chosen
    // A PDF file to write instead of what the printer was set up for (an
    // answer without a dialog); empty when the dialog set the printer up.
    QString pdfOutput;
    bool duplex = false;           // the pages are printed on both sides
};

// A font as the font dialog shows and returns it.
struct FontChoice {
    QString family;
    double pointSize = 0;   // may hold a fraction
    bool bold = false;
    bool italic = false;

    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

class UserInteraction {
public:
    virtual ~UserInteraction() = default;
    // A standard message box; returns an MsgBoxResult code.
    virtual int messageBox(const QString& prompt, int style, const QString& title) = 0;
    // The rich-text message dialog; returns the pressed button's index (0..2) or -1.
    virtual int showMessage(const MessageRequest& request) = 0;
    // File dialogs; nullopt when the user cancels.
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;
    // Folder chooser; nullopt when cancelled.
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) = 0;
    // A one-line input box; nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
    // The print dialog, setting up `printer`; false when cancelled. Page
    // ranges are never offered: no printout prints part of its pages.
    virtual bool choosePrinter(PrintDialogRequest& request, QPrinter& printer) = 0;
    // The colour dialog, the given colour (0x00BBGGRR) preselected; the
    // chosen colour, or nullopt when cancelled. Unless overridden: cancel.
    virtual std::optional<uint32_t> chooseColor(uint32_t initial, const QString& title);
    // The font dialog, preset with `initial`; nullopt when cancelled.
    // Unless overridden: cancel.
    virtual std::optional<FontChoice> chooseFont(const FontChoice& initial, const QString& title);
    // A popup menu (a window's menu object) at a screen point. It opens
    // without waiting: the item the user chooses runs its command later,
    // so no caller waits inside an event handler.
    virtual void popupMenu(QObject* menu, const QPoint& globalPos) = 0;
    // Opens a document with the desktop's default application for its
    // kind; false when none took it.
    virtual bool openDocument(const QString& path) = 0;
};

// The installed service. Until one is installed, a scripted service that
// answers every question with its default (cancel) is in place.
UserInteraction& userInteraction();
// Installs a service and returns the previous one.
std::unique_ptr<UserInteraction> setUserInteraction(std::unique_ptr<UserInteraction> service);

}  // namespace crv
