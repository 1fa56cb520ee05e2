// The dialogs lay out their controls in twips, as their designs give them.
#pragma once

#include "core/twips.h"

#include <QRect>
#include <QWidget>

namespace crv {

inline QRect twipsRect(int x, int y, int w, int h)
{
    return {twipsToPixels(x), twipsToPixels(y), twipsToPixels(w), twipsToPixels(h)};
}

inline void setBoldFont(QWidget* w, bool bold = true)
{
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

}  // namespace crv
