/*
 * Passes a message through the shared messageRequest to the user-interaction service and brings
 * the answer back into the same record. showMessage resolves the button codes and fills the
 * fields, then continues into showMessageRequest. Because the record outlives the call, one
 * dialog's answer is the next one's preselection unless defaultText replaces it.
 */
#include "core/message.h"

#include "core/interaction.h"
#include "core/module1.h"
#include "core/strings.h"

#include <QCursor>
#include <QGuiApplication>

namespace crv {

namespace {
struct ButtonCode {
    const char* code;
    int stringId;
};
constexpr ButtonCode buttonCodes[] = {{"JJ", 1304}, {"NN", 1305}, {"AA", 1300}, {"OO", 1301}};

// The arrow pointer while the dialog is open; the previous pointer after.
class ArrowPointer {
public:
    ArrowPointer()
    {
        // qGuiApp is null without a GUI application, and then there is no pointer to change.
        if (qGuiApp)
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~ArrowPointer()
    {
        if (qGuiApp && QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
    ArrowPointer(const ArrowPointer&) = delete;
    ArrowPointer& operator=(const ArrowPointer&) = delete;
};
}  // namespace

QString dialogButtonCaption(const QString& argument)
{
    // The whole argument must match: "jj" becomes a caption, while "JJ " with a blank stays as it
    // is.
    for (const ButtonCode& b : buttonCodes)
        if (argument.compare(QLatin1String(b.code), Qt::CaseInsensitive) == 0)
            return resText(b.stringId);
    return argument;
}

int16_t showMessageRequest()
{
    int answer;
    {
        // This block ends the arrow's life as soon as the service returns or throws.
        ArrowPointer arrow;
        answer = userInteraction().showMessage(messageRequest);
    }
    // An answer outside -1..2 counts as a closed window: 3 becomes -1.
    if (answer < -1 || answer > 2)
        answer = -1;
    messageRequest.result = int16_t(answer);
    return messageRequest.result;
}

int16_t showMessage(const QString& text, const QString& button0, const QString& button1,
                    const QString& button2, const QString& title, int16_t kind,
                    const QString& defaultText, uint8_t icon)
{
    MessageRequest& r = messageRequest;
    r.title = title;
    r.caption0 = dialogButtonCaption(button0);
    r.caption1 = dialogButtonCaption(button1);
    r.caption2 = dialogButtonCaption(button2);
    r.text = text;
    r.kind = kind;
    bool ok = false;
    // " 1 " gives 1; "40000" parses but does not fit int16_t, so r.result stays as it was.
    const int preselected = defaultText.trimmed().toInt(&ok);
    if (ok && preselected >= INT16_MIN && preselected <= INT16_MAX)
        r.result = int16_t(preselected);
    r.icon = icon;
    return showMessageRequest();
}

}  // namespace crv
