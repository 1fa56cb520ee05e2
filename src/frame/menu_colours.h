// The colours of the program's own menu drawing, taken from the palette the
// way the menus name them ("selected", "menubg", ...), and the two blends
// the drawing uses: the fill of a hot menu-bar entry and the gradient under
// a selected menu item.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

namespace crv {

struct MenuColours {
    QColor selected;      // start of a selected item's gradient, its frame
    QColor selectedText;
    QColor generalText;   // menu-bar captions
    QColor grayText;
    QColor borderColor;
    QColor menuBg;        // icon column and menu bar
    QColor menuBgReal;    // text area of the items, end of the gradient
    QColor menuText;
    QColor highlight;     // fill of a hot menu-bar entry
    bool flat = false;    // the flat look of newer systems: selected text keeps the menu text colour
};

// The menu colours of a palette (menus on its base colour, the icon column
// on its button colour). `flatStyle`: the flat look of newer systems (blue
// selection on white when buttons and menus share a colour, selected text
// in the menu text colour).
MenuColours menuColours(const QPalette& palette, bool flatStyle = true);

// One colour by its name (compared ignoring case); an unknown name is black.
QColor menuColour(const MenuColours& colours, const QString& name);

// 85 % of the way from the darker to the lighter value, channel by channel.
QColor menuHighlightColour(const QColor& selected, const QColor& menuBg);

// The colour of pixel column x (0 .. width) of a selected item's gradient:
// 30 % of the way from start to end at the left, end itself at the right.
QColor menuGradientColour(const QColor& start, const QColor& end, int x, int width);

// The start colour of a selected item that is disabled: the grey text
// colour brightened by a tenth.
QColor menuDisabledSelection(const QColor& grayText);

// A caption that begins with "|" starts a new column of its menu; the mark
// itself is not shown.
bool startsMenuColumn(const QString& caption);
QString shownMenuCaption(const QString& caption);

}  // namespace crv
