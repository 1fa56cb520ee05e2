/*
 * Paints and measures the items of the menus and of the menu bar. drawControl hands menu items to
 * drawMenuItem and menu-bar entries to drawMenuBarItem, and passes on what it does not draw
 * itself. Both painters take their colours afresh from the palette of the item, so that a change
 * of palette needs no reset here. sizeFromContents works out the room with the same column
 * constants and the same splitCaption that drawMenuItem paints with; a change to one side has to
 * be made on the other, or texts run into each other.
 */
#include "frame/ui/menu_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionMenuItem>

namespace crv {

namespace {

// Caption and shortcut of an item's text ("Caption\tCtrl+S").
std::pair<QString, QString> splitCaption(const QString& text)
{
    // "Save\tCtrl+S" has its tab at 4: the caption comes from the first four characters, the
    // shortcut from position 5 on. Without a tab the shortcut is empty, which the callers test
    // before they draw it or reserve room for it.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    const QString caption = shownMenuCaption(tab < 0 ? text : text.left(tab));
    return {caption, tab < 0 ? QString() : text.mid(tab + 1)};
}

// Text drawn as the menus draw it: with its accelerator underlined, and
// embossed (a light copy below right, grey on top) when disabled.
void drawMenuText(QPainter* p, const QRect& r, int flags, const QString& text, bool enabled, const QColor& colour,
                  const QPalette& palette, const QColor& gray)
{
    if (!enabled) {
        p->setPen(palette.color(QPalette::Light));
        p->drawText(r.translated(1, 1), flags, text);
        p->setPen(gray);
    } else {
        p->setPen(colour);
    }
    p->drawText(r, flags, text);
}

// Gives a mark the etched look of disabled text. SourceIn replaces the colour of each pixel but
// keeps its alpha, so one mask yields both the light and the grey copy. The light one is painted
// first, one pixel down and right, and the grey one covers it where they overlap.
QPixmap embossed(const QPixmap& pm, const QPalette& palette)
{
    QImage mask = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage out(mask.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    QPainter p(&out);
    auto tinted = [&](const QColor& c) {
        QImage t = mask;
        QPainter tp(&t);
        tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tp.fillRect(t.rect(), c);
        return t;
    };
    p.drawImage(1, 1, tinted(palette.color(QPalette::Light)));
    p.drawImage(0, 0, tinted(palette.color(QPalette::Disabled, QPalette::WindowText)));
    p.end();
    return QPixmap::fromImage(out);
}

// A picture as a disabled item shows it: each pixel keeps its brightness but
// loses its colour, and lets half of the background through, so that the
// picture reads as the same picture, only faded.
QPixmap greyedPicture(const QPixmap& pm)
{
    // ARGB32 holds colours that are not multiplied by their alpha, so the loop can halve the alpha
    // without rescaling the grey.
    QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Opaque pure red (255, 0, 0) has a qGray of 87 and becomes (87, 87, 87) with alpha
            // 127; a fully transparent pixel stays transparent.
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
        }
    }
    QPixmap out = QPixmap::fromImage(img);
    // drawMenuItem places the picture by its device-independent size: 32 x 32 pixels at ratio 2
    // must go on counting as 16 x 16.
    out.setDevicePixelRatio(pm.devicePixelRatio());
    return out;
}

}  // namespace

MenuStyle::MenuStyle() : QProxyStyle() {}

QPixmap MenuStyle::checkMark(const QColor& colour)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    QPainterPath tick;
    tick.moveTo(4, 8);
    tick.lineTo(7, 11);
    tick.lineTo(12, 4);
    p.drawPath(tick);
    return pm;
}

// Ring and dot share the centre (8, 8): 3.5 + 9 / 2 and 5.5 + 5 / 2. A change to one rectangle
// needs the matching change in the other, or the dot sits off centre.
QPixmap MenuStyle::optionMark(bool checked, const QColor& colour)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
    }
    return pm;
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    // The cast gives null for an option of another kind, so such a call passes both item branches
    // and ends in the base style.
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (item && element == CE_MenuItem) {
        drawMenuItem(item, painter, widget);
        return;
    }
    if (item && element == CE_MenuBarItem) {
        drawMenuBarItem(item, painter, widget);
        return;
    }
    // The areas without items get the same background as the items, so that no seam shows beside
    // or below them.
    if (element == CE_MenuBarEmptyArea || element == CE_MenuEmptyArea) {
        painter->fillRect(option->rect, menuColours(option->palette).menuBg);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// Paints in layers, from the background over the selection and the texts to the icon column, so
// each step may cover the one before. The painter's font and pen are changed on the way, which is
// why every exit, the separator's included, goes through restore().
void MenuStyle::drawMenuItem(const QStyleOptionMenuItem* item, QPainter* p, const QWidget* widget) const
{
    const MenuColours c = menuColours(item->palette);
    const QRect r = item->rect;
    const int w = r.width(), h = r.height();
    p->save();
    p->fillRect(r, c.menuBg);
    const QRect textArea(r.left() + iconColumn, r.top(), w - iconColumn, h);
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        p->fillRect(textArea, c.menuBgReal);
        // With the height of 9 from sizeFromContents, y is 3 below the top: the dark line lies on
        // row 3 and the light one on row 4, which makes the groove.
        const int y = r.top() + (h - 2) / 2;
        p->setPen(item->palette.color(QPalette::Dark));
        p->drawLine(r.left() + 25, y, r.right() - 5, y);
        p->setPen(item->palette.color(QPalette::Light));
        p->drawLine(r.left() + 25, y + 1, r.right() - 5, y + 1);
        p->restore();
        return;
    }
    const bool enabled = item->state & State_Enabled;
    const bool selected = item->state & State_Selected;
    if (selected) {
        // The selection runs across the icon column too, one vertical line per pixel column, while
        // an unselected item keeps the plain menu background there.
        const QColor start = enabled ? c.selected : menuDisabledSelection(c.grayText);
        for (int x = 0; x < w; ++x) {
            p->setPen(menuGradientColour(start, c.menuBgReal, x, w - 1));
            p->drawLine(r.left() + x, r.top(), r.left() + x, r.bottom());
        }
        p->setPen(start);
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
        // height, hence the -1 to keep the frame inside the item.
        p->drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        p->fillRect(textArea, c.menuBgReal);
    }

    const QColor textColour = (!selected || !enabled || c.flat) ? c.menuText : c.selectedText;
    p->setFont(item->font);
    const auto [caption, shortcut] = splitCaption(item->text);
    // Not clipped to the caption's room: a glyph may reach a pixel or two
    // beyond its advance (italics, hinting on the screen), into the margin
    // that the item keeps free on its right.
    const int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::TextDontClip;
    // Caption and shortcut share this rectangle, one aligned left and the other right. An item 200
    // wide gives them 200 - 26 - 10 = 164 pixels; only the gap added in sizeFromContents keeps
    // them apart.
    const QRect captionRect(r.left() + textLeft, r.top(), w - textLeft - shortcutRight, h);
    drawMenuText(p, captionRect, flags | Qt::AlignLeft, caption, enabled, textColour, item->palette, c.grayText);
    if (!shortcut.isEmpty())
        drawMenuText(p, captionRect, flags | Qt::AlignRight, shortcut, enabled, textColour, item->palette,
                     c.grayText);
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // Works on a copy, because the rectangle and the arrow's colour are changed and the item's
        // option is const.
        QStyleOption arrow = *item;
        arrow.rect = QRect(r.right() - 12, r.top() + (h - 8) / 2, 8, 8);
        arrow.palette.setColor(QPalette::ButtonText, enabled ? textColour : c.grayText);
        proxy()->drawPrimitive(PE_IndicatorArrowRight, &arrow, p, widget);
    }

    // The icon column: an option mark, a check mark, or the item's picture.
    // A disabled item's picture is shown greyed and faded (its shapes stay
    // recognisable); a disabled unchecked mark is embossed like the text.
    const QColor markColour = enabled ? c.menuText : c.grayText;
    QPixmap mark;
    bool picture = false;
    // The order decides what a checkable item with a picture shows: an exclusive one its option
    // mark, checked or not; a non-exclusive one the tick while checked and its picture otherwise.
    if (item->checkType == QStyleOptionMenuItem::Exclusive) {
        mark = optionMark(item->checked, markColour);
    } else if (item->checkType == QStyleOptionMenuItem::NonExclusive && item->checked) {
        mark = checkMark(markColour);
    } else if (!item->icon.isNull()) {
        mark = item->icon.pixmap(QSize(16, 16), widget ? widget->devicePixelRatio() : 1.0);
        picture = true;
    }
    if (!mark.isNull()) {
        const QSize ms = mark.deviceIndependentSize().toSize();
        if (enabled) {
            p->drawPixmap(r.left() + 2, r.top() + (h - ms.height()) / 2, mark);
        } else {
            // For a mark 16 wide, (20 - 16) / 2 gives the same left offset of 2 as the enabled
            // case, so it does not jump when the item is disabled. A checked mark is used as it
            // is, since markColour has already made it grey.
            const QPixmap grey = picture ? greyedPicture(mark)
                                 : !item->checked ? embossed(mark, item->palette)
                                                  : mark;
            p->drawPixmap(r.left() + (iconColumn - ms.width()) / 2, r.top() + (h - ms.height()) / 2, grey);
        }
    }
    p->restore();
}

void MenuStyle::drawMenuBarItem(const QStyleOptionMenuItem* item, QPainter* p, const QWidget*) const
{
    const MenuColours c = menuColours(item->palette);
    const QRect r = item->rect;
    const bool enabled = item->state & State_Enabled;
    const bool hot = item->state & State_Selected;
    const bool open = item->state & State_Sunken;
    p->save();
    p->fillRect(r, c.menuBg);
    // An open entry is also selected, so this case has to be tested before the plain highlight. A
    // disabled entry gets neither and shows only its embossed text.
    if (enabled && hot && open) {
        // The open menu's entry stands out as a raised edge.
        const QRect e = r.adjusted(0, 0, -1, 0);
        p->setPen(item->palette.color(QPalette::Light));
        p->drawLine(e.topLeft(), e.topRight());
        p->drawLine(e.topLeft(), e.bottomLeft());
        p->setPen(item->palette.color(QPalette::Dark));
        p->drawLine(e.bottomLeft(), e.bottomRight());
        p->drawLine(e.topRight(), e.bottomRight());
    } else if (enabled && hot) {
        p->fillRect(r, c.highlight);
        p->setPen(c.selected);
        p->drawRect(r.adjusted(0, 0, -1, -1));
    }
    p->setFont(item->font);
    drawMenuText(p, r, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, shownMenuCaption(item->text),
                 enabled, c.generalText, item->palette, c.grayText);
    p->restore();
}

// The width is built up from the parts drawMenuItem paints; the incoming size is used only for
// separators and for contents other than menu items.
QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !item)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    if (item->menuItemType == QStyleOptionMenuItem::Separator)
        return QSize(size.width() + iconColumn, 9);
    const QFontMetrics fm(item->font);
    const auto [caption, shortcut] = splitCaption(item->text);
    // The caption is drawn from textLeft up to shortcutRight before the edge;
    // its ink may reach beyond its advance.
    const QString shown = QString(caption).remove(QLatin1Char('&'));
    // Takes the larger of the advance and the right end of the ink, since a slanted last letter
    // can reach past its advance.
    const int ink = std::max(fm.horizontalAdvance(shown), fm.boundingRect(shown).right() + 1);
    int width = textLeft + ink + shortcutRight;
    // The reserved width makes items without a shortcut count the gap too when others in the menu
    // have one. The shortcut's own width is left out, as QMenu adds the widest to the column
    // itself. Ink of 60 with a shortcut gives 26 + 60 + 10 + 24 + 10 = 130.
    if (!shortcut.isEmpty() || item->reservedShortcutWidth > 0)
        width += 24 + shortcutRight;
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
        width += 16;
    const bool hasMark = !item->icon.isNull() || item->checkType != QStyleOptionMenuItem::NotCheckable;
    // A font 14 high gives 20 without a mark and 22 with one, as the mark needs its 16 pixels.
    const int height = 6 + std::max(fm.height(), hasMark ? 16 : 0);
    return QSize(width, height);
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_MenuHMargin:
        return 0;
    case PM_MenuVMargin:
        return 1;
    case PM_MenuPanelWidth:
        return 1;
    case PM_SmallIconSize:
        // Only menus get the fixed size, which matches the 16 x 16 picture drawMenuItem asks for;
        // other widgets keep the base style's.
        if (widget && widget->inherits("QMenu"))
            return 16;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace crv
