// The look of the main window's menus: an icon column at the left with the
// item's picture or a check or option mark, a gradient under the selected
// item, etched separators, shortcuts aligned at the right, embossed disabled
// items, and menu-bar entries that light up under the pointer. Every other
// element is left to the application's style.
#pragma once

#include "frame/menu_colours.h"

#include <QPixmap>
#include <QProxyStyle>

class QStyleOptionMenuItem;

namespace crv {

class MenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int iconColumn = 20;  // width of the icon column
    static constexpr int textLeft = 26;    // the caption starts here
    static constexpr int shortcutRight = 10;  // the shortcut ends this far from the right

    MenuStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

    // The marks of the icon column (16 x 16): the check mark, and the
    // option mark unchecked and checked.
    static QPixmap checkMark(const QColor& colour);
    static QPixmap optionMark(bool checked, const QColor& colour);

private:
    void drawMenuItem(const QStyleOptionMenuItem* item, QPainter* p, const QWidget* widget) const;
    void drawMenuBarItem(const QStyleOptionMenuItem* item, QPainter* p, const QWidget* widget) const;
};

}  // namespace crv
