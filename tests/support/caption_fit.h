// Whether a window's texts are whole: every visible label, button, check
// box, option button and frame title measured with its own font against the
// room its widget gives it, and text widgets that run into a sibling or out
// of their parent. Used by the tests that open a window in both languages.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace crvtest {

// One line per text that is cut or runs into another ("objectName 'text':
// why"); empty when every text of `window` is whole. The window must be
// shown (laid out) first.
QStringList clippedCaptions(const QWidget* window);

// A widget's text as drawn: without its mnemonic marks ("&&" stays one
// "&").
QString withoutMnemonics(const QString& text);

}  // namespace crvtest
