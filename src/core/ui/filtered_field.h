// A line edit whose input passes a character filter whichever way it comes:
// typed, pasted through the keys or the context menu, pasted with the middle
// mouse button, dropped, or brought by an input method. Only the part that
// arrived is filtered; what the field held stays as it was. Text that
// arrives at once (a paste, a drop) is taken whole or refused whole, and a
// refused arrival leaves the box as it was: its text, its selection and its
// cursor (a letter typed over a selection does not delete the selection).
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QLineEdit;

namespace crv {

// What a field accepts of `arriving` text, given the text that stays in the
// field beside it (its text without the replaced selection).
using FieldFilter = std::function<QString(const QString& remaining, const QString& arriving)>;

// What a field takes of `arriving` text: a single character as the filter
// leaves it, or not at all (nullopt) when the filter drops it; a longer
// text (a paste, a drop) without the blanks around it, taken whole or, when
// the filter would drop or add any of it, not at all.
std::optional<QString> filterArrival(const QString& remaining, const QString& arriving, const FieldFilter& filter);

// The filter of a field of whole numbers without a sign: the digits 0 to 9.
QString keepDigits(const QString& remaining, const QString& arriving);
// The same with the minus sign let stand where it is typed, so that the
// field's check refuses "-1" or "1-2" with its message rather than the
// field holding 1 or 12.
QString keepDigitsAndMinus(const QString& remaining, const QString& arriving);

// Puts `filter` on every change the user makes to `box`; changes the program
// makes (setText) pass as they are. The filter lives as long as the box.
void filterEveryInput(QLineEdit* box, FieldFilter filter);

// The text after an edit with only its arrived part filtered: `before` and
// `after` are the texts around one edit, which replaced one stretch of
// `before` by one stretch of `after`. `place` gives the stretch of `before`
// the box had selected (or its cursor, as an empty stretch) when the edit
// came, and where its cursor stood after it: they tell where
// the edit was when the texts alone leave it open ("7 1" pasted in front of
// "7" is "7 1" arriving, not " 17"). What arrived is taken, as the filter
// leaves a single character (a typed one) or whole (a paste, without the
// blanks around it); an arrival the filter would drop, or of which it would
// drop or add anything, is refused: the box stays as it was (`refused`, the
// text `before`).
struct FilteredEdit {
    QString text;
    int cursor = 0;
    bool refused = false;
};
struct EditPlace {
    int from = -1, to = -1;   // the stretch of `before` the edit replaced, as the box told it
    int cursorAfter = -1;     // where the cursor stood after the edit
};
FilteredEdit filterEdit(const QString& before, const QString& after, const FieldFilter& filter,
                        const EditPlace& place = {});

}  // namespace crv
