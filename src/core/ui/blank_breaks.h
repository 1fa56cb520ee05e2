// Texts that a view breaks over lines only at their blanks (and at a hyphen
// joining two words): a unit such as "(t/h)" or a word such as "A/E" stays
// on one line instead of being split after its slash.
#pragma once

#include <QString>

namespace crv {

// The text with a word joiner (U+2060, no width) after each character that
// is neither a blank, nor a letter or digit followed by one, nor a hyphen
// between a letter and two more, wherever a character other than a blank
// follows it: a line breaks there no more. A soft hyphen (U+00AD) keeps its
// break on both sides.
QString breakingAtBlanksAndHyphens(const QString& text);

}  // namespace crv
