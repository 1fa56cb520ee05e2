#include "core/ui/filtered_field.h"

#include <QLineEdit>

#include <algorithm>
#include <memory>

namespace crv {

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
    const QString accepted = arrived.isEmpty() ? arrived : filter(remaining, arrived);
    return {after.left(head) + accepted + after.right(tail), int(head + accepted.size())};
}

QString keepDigits(const QString&, const QString& arriving)
{
    QString out;
    for (const QChar c : arriving)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

void filterEveryInput(QLineEdit* box, FieldFilter filter)
{
    // The text before the latest change: textChanged comes before
    // textEdited, so the text one change back is kept too.
    struct Texts {
        QString current, previous;
    };
    auto texts = std::make_shared<Texts>(Texts{box->text(), box->text()});
    QObject::connect(box, &QLineEdit::textChanged, box, [texts](const QString& t) {
        texts->previous = texts->current;
        texts->current = t;
    });
    QObject::connect(box, &QLineEdit::textEdited, box, [box, texts, filter = std::move(filter)](const QString& t) {
        const FilteredEdit e = filterEdit(texts->previous, t, filter);
        if (e.text == t)
            return;
        box->setText(e.text);
        box->setCursorPosition(e.cursor);
    });
}

}  // namespace crv
