/*
 * Derives a set of menu colours from a palette, finds them by name and computes the blends channel
 * by channel. menuColours fills the set and gets its highlight from menuHighlightColour. The other
 * functions work on their arguments alone, and every blend rounds through roundHalfEven.
 */
#include "frame/menu_colours.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace crv {

namespace {

// nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5 gives
// 4.
int roundHalfEven(double v) { return int(std::nearbyint(v)); }

}  // namespace

MenuColours menuColours(const QPalette& palette, bool flatStyle)
{
    MenuColours c;
    // Menus are drawn on the palette's base colour, buttons on its button
    // colour.
    const QColor menu = palette.color(QPalette::Active, QPalette::Base);
    // Needs both the flat style and equal button and menu colours. c.flat below takes flatStyle
    // alone, so it can be true while the palette's own colours are used.
    const bool flat = palette.color(QPalette::Active, QPalette::Button) == menu && flatStyle;
    c.selected = flat ? QColor(0, 0, 255) : palette.color(QPalette::Active, QPalette::Highlight);
    c.selectedText = palette.color(QPalette::Active, QPalette::HighlightedText);
    c.generalText = palette.color(QPalette::Active, QPalette::ButtonText);
    c.grayText = palette.color(QPalette::Disabled, QPalette::WindowText);
    c.borderColor = palette.color(QPalette::Active, QPalette::Shadow);
    c.menuBg = palette.color(QPalette::Active, QPalette::Button);
    c.menuBgReal = flat ? QColor(Qt::white) : menu;
    c.menuText = palette.color(QPalette::Active, QPalette::WindowText);
    // Reads selected and menuBg, so it must follow their assignment.
    c.highlight = menuHighlightColour(c.selected, c.menuBg);
    c.flat = flatStyle;
    return c;
}

QColor menuColour(const MenuColours& c, const QString& name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("selected"))
        return c.selected;
    if (n == QLatin1String("selectedtext"))
        return c.selectedText;
    if (n == QLatin1String("generaltext"))
        return c.generalText;
    if (n == QLatin1String("graytext"))
        return c.grayText;
    if (n == QLatin1String("bordercolor"))
        return c.borderColor;
    if (n == QLatin1String("menubg"))
        return c.menuBg;
    if (n == QLatin1String("menubgreal"))
        return c.menuBgReal;
    if (n == QLatin1String("menutext"))
        return c.menuText;
    return QColor(0, 0, 0);
}

QColor menuHighlightColour(const QColor& s, const QColor& b)
{
    // The order of the two values does not matter: 0 and 200 give 170 either way.
    auto blend = [](int x, int y) { return roundHalfEven(std::min(x, y) + 0.85 * std::abs(x - y)); };
    return QColor(blend(s.red(), b.red()), blend(s.green(), b.green()), blend(s.blue(), b.blue()));
}

QColor menuGradientColour(const QColor& start, const QColor& end, int x, int width)
{
    // A width of 0 counts as the right end, which avoids dividing by zero. From 0 to 200, the left
    // edge gives 60 and the middle 130.
    const double f = 0.3 + 0.7 * (width > 0 ? double(x) / width : 1.0);
    auto ch = [f](int a, int b) { return std::clamp(roundHalfEven(a + (b - a) * f), 0, 255); };
    return QColor(ch(start.red(), end.red()), ch(start.green(), end.green()), ch(start.blue(), end.blue()));
}

QColor menuDisabledSelection(const QColor& g)
{
    // The cap matters from 232 upwards: 240 would give 264.
    auto ch = [](int v) { return std::min(255, roundHalfEven(v * 1.1)); };
    return QColor(ch(g.red()), ch(g.green()), ch(g.blue()));
}

bool startsMenuColumn(const QString& caption) { return caption.startsWith(QLatin1Char('|')); }

QString shownMenuCaption(const QString& caption)
{
    return startsMenuColumn(caption) ? caption.mid(1) : caption;
}

}  // namespace crv
