// The message dialog's entry points: showMessage fills the shared request
// record `messageRequest`, asks the user-interaction service to show it and
// returns the pressed button's index (0..2) or -1 when the window was closed.
#pragma once

#include <QString>
#include <cstdint>

namespace crv {

struct MessageRequest;

// Button arguments that stand for a standard caption ("JJ" Yes, "NN" No,
// "AA" Cancel, "OO" OK; any case) become that caption in the current
// language; any other argument is the caption itself.
QString dialogButtonCaption(const QString& argument);

// Shows the message dialog. `text` is a Rich Text fragment; `kind` is the
// number of buttons minus one; `defaultText` is the preselected button's index
// as a decimal text (a text that is no number leaves the previous value);
// `icon` 0 none, 1 information, 2 question, 3 warning, 4 error.
int16_t showMessage(const QString& text, const QString& button0, const QString& button1,
                    const QString& button2, const QString& title, int16_t kind,
                    const QString& defaultText, uint8_t icon);

// Shows the request as it stands in `messageRequest` (for callers that fill
// the record themselves), stores the answer in messageRequest.result and
// returns it. The arrow pointer is shown while the dialog is open.
int16_t showMessageRequest();

}  // namespace crv
