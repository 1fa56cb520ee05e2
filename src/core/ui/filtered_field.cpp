#include "core/ui/filtered_field.h"

#include <QLineEdit>

#include <algorithm>
#include <memory>
#include <optional>

namespace crv {

std::optional<QString> filterArrival(const QString& remaining, const QString& arriving, const FieldFilter& filter)
{
    if (arriving.size() <= 1)
        return arriving.isEmpty() ? arriving : filter(remaining, arriving);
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

FilteredEdit filterEdit(const QString& before, const QString& after, const FieldFilter& filter)
{
    // The stretch that changed lies between the longest common start and
    // the longest common end that do not overlap.
    const qsizetype most = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < most && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < most - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const QString arrived = after.mid(head, after.size() - head - tail);
    const QString remaining = before.left(head) + before.right(tail);
    const std::optional<QString> accepted = filterArrival(remaining, arrived, filter);
    if (!accepted)
        return {before, int(head)};
    return {after.left(head) + *accepted + after.right(tail), int(head + accepted->size())};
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
    // The text before the latest change. Qt announces a user's edit
    // (textEdited) before the change itself (textChanged), so the text
    // last announced as changed is the one the edit started from; should
    // the order be the other way round, it is the one before that.
    struct Texts {
        QString current, previous;
    };
    auto texts = std::make_shared<Texts>(Texts{box->text(), box->text()});
    // The box's own text, not the signal's: a change announced after the
    // filter set the text anew carries the text the filter refused.
    QObject::connect(box, &QLineEdit::textChanged, box, [box, texts] {
        texts->previous = texts->current;
        texts->current = box->text();
    });
    QObject::connect(box, &QLineEdit::textEdited, box, [box, texts, filter = std::move(filter)](const QString& t) {
        const QString& before = texts->current == t ? texts->previous : texts->current;
        const FilteredEdit e = filterEdit(before, t, filter);
        if (e.text == t)
            return;
        box->setText(e.text);
        box->setCursorPosition(e.cursor);
    });
}

}  // namespace crv
