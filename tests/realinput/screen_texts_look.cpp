/*
 * Works out from live menus, menu bars, combo boxes and labels which lines of text should stand in
 * which rectangle of a screenshot, and reports those that are not found there. Each check takes
 * place, text and font from the widget and hands them to judgeLines, which does the search and
 * words the fault. An empty string or list means nothing to report. Geometry is read at the time
 * of the call and in global coordinates, so the picture must begin at the global origin and the
 * widget must not have moved, scrolled or closed since it was taken.
 */
#include "screen_texts_look.h"

#include "grid_screen_look.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRect>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextLayout>

#include <algorithm>

namespace crvtest {

namespace {

// A caption as the user reads it: the accelerator's "&" left out ("&&"
// shows one "&"), the leading mark of a menu's new column too.
QString readCaption(QString text)
{
    // Goes first and takes one bar only, so "|&Kurs" gives "Kurs" while a bar further on stays.
    if (text.startsWith(QLatin1Char('|')))
        text.remove(0, 1);
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after the "&" is added without being tested, which turns "A && B" into "A
        // & B". An "&" at the very end has no follower and is kept.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown.trimmed();
}

QRect screenRectOf(const QWidget* w, const QRect& r) { return QRect(w->mapToGlobal(r.topLeft()), r.size()); }

QString fontName(const QFont& f) { return QStringLiteral("%1 %2 pt").arg(f.family()).arg(f.pointSizeF()); }

// One fault line when `lines` are not found whole in `room` of the screen.
QString judgeLines(const QImage& screen, const QRect& room, const QStringList& lines, const QFont& font, int dpi,
                   const QString& where)
{
    // Blank lines leave nothing to look for, so a caller may pass an empty shortcut or label and
    // gets no fault.
    QStringList shown;
    for (const QString& l : lines)
        if (!l.trimmed().isEmpty())
            shown << l.trimmed();
    if (shown.isEmpty())
        return {};
    const QString missing = missingLine(screen, room, shown, font, dpi);
    if (missing.isEmpty())
        return {};
    return QStringLiteral("%1 '%2': '%3' is not to be seen whole in %4 in its place (%5, %6, %7 x %8)")
        .arg(where, shown.join(QStringLiteral(" / ")), missing, fontName(font))
        .arg(room.x())
        .arg(room.y())
        .arg(room.width())
        .arg(room.height());
}

}  // namespace

QString widgetName(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(gone)");
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    // Only a child widget gets the title added; a window is named by itself.
    if (w->window() && w->window() != w && !w->window()->windowTitle().isEmpty())
        name += QStringLiteral(" of '") + w->window()->windowTitle() + QLatin1Char('\'');
    return name;
}

QStringList openMenuFaults(const QMenu* menu, const QImage& screen, const QString& where)
{
    QStringList out;
    const int dpi = menu->logicalDpiY();
    // The texts stand right of the column of the items' pictures (a
    // picture of the menus' icon size with two pixels either side), whose
    // dark pictures would outweigh a greyed text's ink.
    const int pictures = menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu) + 4;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        // Only the left edge moves: with pictures of 16 pixels the place begins 20 pixels into the
        // item. An item no wider than that leaves an empty place and is passed over.
        const QRect place = screenRectOf(menu, menu->actionGeometry(a).adjusted(pictures, 0, 0, 0));
        if (place.isEmpty())
            continue;
        QString caption = a->text();
        QString shortcut;
        // Text after a tab wins over the action's own shortcut, as in QMenu's drawing, and must be
        // cut off here or it would be sought as part of the caption.
        if (const qsizetype tab = caption.indexOf(QLatin1Char('\t')); tab >= 0) {
            shortcut = caption.mid(tab + 1);
            caption = caption.left(tab);
        } else if (!a->shortcut().isEmpty()) {
            shortcut = a->shortcut().toString(QKeySequence::NativeText);
        }
        // What the action's font sets itself is kept; the rest comes from the menu.
        const QFont font = a->font().resolve(menu->font());
        const QString item = QStringLiteral("%1, item %2").arg(where, a->objectName());
        if (const QString f = judgeLines(screen, place, {readCaption(caption)}, font, dpi, item); !f.isEmpty())
            out << f;
        if (const QString f = judgeLines(screen, place, {shortcut}, font, dpi, item + QStringLiteral(" shortcut"));
            !f.isEmpty())
            out << f;
    }
    return out;
}

QStringList menuBarFaults(const QMenuBar* bar, const QImage& screen, const QString& where)
{
    QStringList out;
    for (QAction* a : bar->actions()) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        const QRect place = screenRectOf(bar, bar->actionGeometry(a));
        const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
        if (const QString f = judgeLines(screen, place, {readCaption(a->text())}, a->font().resolve(bar->font()),
                                         bar->logicalDpiY(), QStringLiteral("%1, menu bar entry %2").arg(where, name));
            !f.isEmpty())
            out << f;
    }
    return out;
}

QStringList comboListFaults(const QComboBox* combo, const QImage& screen, const QString& where, QSet<int>& judged)
{
    QStringList out;
    const QAbstractItemView* view = combo->view();
    // A closed list is a fault of its own, since an empty result would pass for a good one;
    // `judged` stays as it was.
    if (!view || !view->isVisible())
        return {where + QStringLiteral(": its list is not open")};
    const QWidget* port = view->viewport();
    const QRect shown = port->rect();
    for (int r = 0; r < combo->count(); ++r) {
        const QModelIndex index = combo->model()->index(r, combo->modelColumn(), combo->rootModelIndex());
        const QRect row = view->visualRect(index).intersected(shown);
        // Rows scrolled out of the list's view, or shown in part, are not
        // judged.
        if (row.height() != view->visualRect(index).height() || row.width() <= 2 || judged.contains(r))
            continue;
        // Marked whether or not it passes, so a bad row is reported once and not again at each
        // scroll position.
        judged.insert(r);
        QFont font = view->font();
        if (const QVariant f = index.data(Qt::FontRole); f.isValid())
            font = qvariant_cast<QFont>(f).resolve(font);
        if (const QString f = judgeLines(screen, screenRectOf(port, row), {combo->itemText(r)}, font,
                                         view->logicalDpiY(), QStringLiteral("%1, list row %2").arg(where).arg(r));
            !f.isEmpty())
            out << f;
    }
    return out;
}

QString comboShownFault(const QComboBox* combo, const QImage& screen, const QString& where)
{
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    // initFrom fills in only what widgets have in common; the style needs these two as well to lay
    // out the text field.
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    return judgeLines(screen, screenRectOf(combo, field), {combo->currentText()}, combo->font(), combo->logicalDpiY(),
                      where + QStringLiteral(", shown text"));
}

// The lines of the label's text as it draws them: a label that wraps
// breaks each paragraph at its blanks to the width it gives the text (its
// contents less its margin on both sides and the indent it keeps beside a
// frame).
QStringList shownLines(const QLabel* label)
{
    const QStringList paragraphs = label->text().split(QLatin1Char('\n'));
    if (!label->wordWrap())
        return paragraphs;
    int indent = label->indent();
    // An unset indent counts only beside a frame: an "x" 8 pixels wide and a margin of 1 give 3. A
    // wide margin can make it negative, hence the max below.
    if (indent < 0)
        indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin() : 0;
    const Qt::Alignment align = label->alignment();
    // Contents of 200 pixels with margin 2 and indent 3 leave 193; centred text loses no indent
    // and gets 196.
    const int width = label->contentsRect().width() - 2 * label->margin() -
                      (align & (Qt::AlignLeft | Qt::AlignRight) ? std::max(0, indent) : 0);
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        QTextLayout layout(paragraph, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the next line is created, as it decides where that one
            // starts.
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

QString labelFault(const QLabel* label, const QImage& screen, const QString& where)
{
    // All lines share one place and one search, so a label yields one fault at most.
    return judgeLines(screen, screenRectOf(label, label->contentsRect()), shownLines(label), label->font(),
                      label->logicalDpiY(), where);
}

QLabel* shownToolTip()
{
    // The first visible tooltip window that is a label is taken. It still belongs to Qt, which
    // deletes its tip label after hiding it, so the pointer is for use at once.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowType() == Qt::ToolTip && w->isVisible())
            if (auto* l = qobject_cast<QLabel*>(w))
                return l;
    return nullptr;
}

}  // namespace crvtest
