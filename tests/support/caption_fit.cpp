#include "caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocumentFragment>

namespace crvtest {

namespace {

// The text as drawn: without mnemonic marks ("&&" stays one "&") and
// without rich-text markup.
QString shownText(const QString& text, bool richText)
{
    return richText ? QTextDocumentFragment::fromHtml(text).toPlainText() : withoutMnemonics(text);
}

QString name(const QWidget* w, const QString& text)
{
    const QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return n + QStringLiteral(" '") + text + QStringLiteral("'");
}

int widestLine(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// The width a text widget needs and the room it has; 0 needed for a widget
// without text.
struct Need {
    QString text;
    int needed = 0;
    int room = 0;
    int neededHeight = 0;
    int roomHeight = 0;
    QRect drawn;   // where the text stands, in the widget
};

Need needOf(const QWidget* w)
{
    Need n;
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        const bool rich = l->textFormat() == Qt::RichText ||
                          (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        n.text = shownText(l->text(), rich);
        if (n.text.trimmed().isEmpty())
            return {};
        const QRect r = l->contentsRect();
        n.room = r.width() - 2 * l->margin() - std::max(0, l->indent());
        QSize size;
        if (l->wordWrap()) {
            // Each word fits a line, and the lines fit the height. A word
            // breaks at its blanks and at the breaks of no width (U+200B)
            // that a long path carries.
            int widestWord = 0;
            for (const QString& word :
                 n.text.split(QRegularExpression(QStringLiteral("[\\s\\x{200B}]+")), Qt::SkipEmptyParts))
                widestWord = std::max(widestWord, l->fontMetrics().horizontalAdvance(word));
            n.needed = widestWord;
            n.neededHeight = l->heightForWidth(l->width());
            n.roomHeight = l->height();
            size = QSize(n.room, n.neededHeight);
        } else {
            n.needed = widestLine(l->fontMetrics(), n.text);
            size = QSize(n.needed, int(n.text.count(u'\n') + 1) * l->fontMetrics().lineSpacing());
        }
        n.drawn = QStyle::alignedRect(l->layoutDirection(), l->alignment(), size.boundedTo(r.size()), r);
        return n;
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        n.text = shownText(g->title(), false);
        if (n.text.trimmed().isEmpty())
            return {};
        // The title as the frame draws it, in its own font, a pixel or two
        // in from either side.
        n.needed = g->fontMetrics().horizontalAdvance(n.text) + 4;
        n.room = g->width();
        n.drawn = g->rect();
        return n;
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        n.text = shownText(b->text(), false);
        if (n.text.trimmed().isEmpty())
            return {};
        const QStyle* s = b->style();
        if (qobject_cast<const QPushButton*>(b)) {
            // The text inside the button's frame, as the style draws it.
            n.needed = widestLine(b->fontMetrics(), n.text) + 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        } else if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
            // Check and option boxes: the indicator, its spacing and the text.
            const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
            n.needed = widestLine(b->fontMetrics(), n.text) +
                       s->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, b) +
                       s->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
        } else {
            n.needed = b->sizeHint().width();
        }
        n.room = b->width();
        n.drawn = QRect(0, 0, std::min(n.needed, n.room), b->height());
        return n;
    }
    return {};
}

}  // namespace

QString withoutMnemonics(const QString& text)
{
    QString t;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        t += text[i];
    }
    return t;
}

QStringList clippedCaptions(const QWidget* window)
{
    QStringList problems;
    std::vector<std::pair<const QWidget*, Need>> texts;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        // A widget wholly outside its parent is not seen (an element a
        // layout puts beyond its window's edge).
        if (const QWidget* p = w->parentWidget(); p && !p->rect().intersects(w->geometry()))
            continue;
        const Need n = needOf(w);
        if (n.text.isEmpty())
            continue;
        texts.emplace_back(w, n);
        if (n.needed > n.room)
            problems << name(w, n.text) + QStringLiteral(": needs %1 px, has %2").arg(n.needed).arg(n.room);
        if (n.neededHeight > n.roomHeight)
            problems << name(w, n.text) +
                            QStringLiteral(": needs %1 px high, has %2").arg(n.neededHeight).arg(n.roomHeight);
        // Inside its parent, which would cut it (a text wholly outside,
        // such as a panel's beyond a narrowed window's edge, is not seen).
        const QRect drawn = n.drawn.translated(w->pos());
        if (const QWidget* p = w->parentWidget(); p && p->rect().intersects(drawn) && !p->rect().contains(drawn))
            problems << name(w, n.text) + QStringLiteral(": runs out of its parent");
    }
    // Text widgets side by side must not run into each other.
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const QWidget* a = texts[i].first;
            const QWidget* b = texts[j].first;
            // Frames may stand on frames; nothing else may run into a frame.
            // A text laid over the same text is its shadow.
            if (a->parentWidget() != b->parentWidget() ||
                (qobject_cast<const QGroupBox*>(a) && qobject_cast<const QGroupBox*>(b)) ||
                texts[i].second.text == texts[j].second.text)
                continue;
            const QRect ra = texts[i].second.drawn.translated(a->pos());
            const QRect rb = texts[j].second.drawn.translated(b->pos());
            if (ra.intersects(rb))
                problems << name(a, texts[i].second.text) + QStringLiteral(" runs into ") +
                                name(b, texts[j].second.text);
        }
    }
    return problems;
}

}  // namespace crvtest
