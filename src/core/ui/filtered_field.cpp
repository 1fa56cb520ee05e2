#include "core/ui/filtered_field.h"

#include <QLineEdit>
#include <QStringView>

#include <algorithm>
#include <memory>
#include <optional>

namespace crv {

std::optional<QString> filterArrival(const QString& remaining, const QString& arriving, const FieldFilter& filter)
{
    if (arriving.isEmpty())
        return arriving;
    if (arriving.size() == 1) {
        // A typed character the field refuses changes nothing: typed over
        // a selection it leaves the selection standing.
        const QString accepted = filter(remaining, arriving);
        if (accepted.isEmpty())
            return std::nullopt;
        return accepted;
    }
    // Text that arrives at once (a paste, a drop) is taken whole or not at
    // all: a pasted "1-2" or "1e5" whose signs the field refuses would
    // otherwise stand as another figure (12, 15). Blanks around it are no
    // part of it.
    const QString core = arriving.trimmed();
    const QString accepted = core.isEmpty() ? core : filter(remaining, core);
    if (accepted.size() != core.size())
        return std::nullopt;
    return accepted;
}

namespace {

// The unchanged start and end of an edit's texts (`head` characters at the
// start, `tail` at the end), the stretch between them the one that changed.
struct EditStretch {
    qsizetype head = 0, tail = 0;
};

// Whether `before` and `after` differ only between `head` characters at the
// start and `tail` at the end.
bool editFits(const QString& before, const QString& after, qsizetype head, qsizetype tail)
{
    return head >= 0 && tail >= 0 && head + tail <= before.size() && head + tail <= after.size()
        && QStringView(before).left(head) == QStringView(after).left(head)
        && QStringView(before).right(tail) == QStringView(after).right(tail);
}

EditStretch changedStretch(const QString& before, const QString& after, const EditPlace& place)
{
    // Typing and pasting replace the selection (or insert at the cursor):
    // where the box says the edit was decides, when the texts agree with it.
    if (place.from >= 0 && place.to >= place.from && editFits(before, after, place.from, before.size() - place.to))
        return {place.from, before.size() - place.to};
    // Else (a deletion, a drop elsewhere) the longest common start and end
    // that do not overlap; an insertion ends at the cursor where that fits.
    const qsizetype most = std::min(before.size(), after.size());
    if (place.cursorAfter >= 0 && place.cursorAfter <= after.size()) {
        const qsizetype tail = after.size() - place.cursorAfter;
        qsizetype head = 0;
        while (head < std::min<qsizetype>(place.cursorAfter, before.size() - tail) && before[head] == after[head])
            ++head;
        if (tail <= before.size() && editFits(before, after, head, tail))
            return {head, tail};
    }
    qsizetype head = 0;
    while (head < most && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < most - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {head, tail};
}

}  // namespace

FilteredEdit filterEdit(const QString& before, const QString& after, const FieldFilter& filter, const EditPlace& place)
{
    const auto [head, tail] = changedStretch(before, after, place);
    const QString arrived = after.mid(head, after.size() - head - tail);
    const QString remaining = before.left(head) + before.right(tail);
    const std::optional<QString> accepted = filterArrival(remaining, arrived, filter);
    if (!accepted)
        return {before, int(head), true};
    return {after.left(head) + *accepted + after.right(tail), int(head + accepted->size()), false};
}

QString keepDigits(const QString&, const QString& arriving)
{
    QString out;
    for (const QChar c : arriving)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

QString keepDigitsAndMinus(const QString&, const QString& arriving)
{
    QString out;
    for (const QChar c : arriving)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-'))
            out += c;
    return out;
}

void filterEveryInput(QLineEdit* box, FieldFilter filter)
{
    // What the box showed before the latest change of its text: text,
    // selection and cursor. Qt announces a user's edit (textEdited) before
    // the change itself (textChanged) and before the selection and the
    // cursor that went with it, so what was noted last is what the edit
    // started from; should the text already be noted, it is the state noted
    // before that.
    struct Shown {
        QString text;
        int selectionStart = -1, selectionLength = 0, cursor = 0;
    };
    struct States {
        Shown current, previous;
    };
    const auto shownBy = [box] {
        return Shown{box->text(), box->selectionStart(), box->selectionLength(), box->cursorPosition()};
    };
    auto states = std::make_shared<States>(States{shownBy(), shownBy()});
    // The box's own state, not the signal's: a change announced after the
    // filter set the text anew carries the text the filter refused.
    const auto note = [states, shownBy] {
        const Shown now = shownBy();
        if (now.text != states->current.text)
            states->previous = states->current;
        states->current = now;
    };
    QObject::connect(box, &QLineEdit::textChanged, box, note);
    QObject::connect(box, &QLineEdit::selectionChanged, box, note);
    QObject::connect(box, &QLineEdit::cursorPositionChanged, box, note);
    QObject::connect(box, &QLineEdit::textEdited, box, [box, states, filter = std::move(filter)](const QString& t) {
        const Shown before = states->current.text == t ? states->previous : states->current;
        EditPlace place;
        place.from = before.selectionLength > 0 ? before.selectionStart : before.cursor;
        place.to = place.from + std::max(before.selectionLength, 0);
        place.cursorAfter = box->cursorPosition();
        const FilteredEdit e = filterEdit(before.text, t, filter, place);
        if (e.refused) {
            // The box as it was: its text, its selection, its cursor (at
            // either end of the selection).
            box->setText(before.text);
            if (before.selectionLength > 0 && before.cursor == before.selectionStart)
                box->setSelection(before.selectionStart + before.selectionLength, -before.selectionLength);
            else if (before.selectionLength > 0)
                box->setSelection(before.selectionStart, before.selectionLength);
            else
                box->setCursorPosition(before.cursor);
            return;
        }
        if (e.text == t)
            return;
        box->setText(e.text);
        box->setCursorPosition(e.cursor);
    });
}

}  // namespace crv
