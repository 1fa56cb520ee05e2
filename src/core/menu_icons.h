// The icon table of the owner-drawn menus: each menu item's caption names the
// pair of picture numbers drawn beside it (normal, and selected or disabled).
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace crv {

using MenuIconPair = std::pair<int16_t, int16_t>;

// Adds or replaces the icons of a caption.
void addMenuIcon(const QString& caption, int16_t icon1, int16_t icon2);
// The icons of a caption, or nullopt.
std::optional<MenuIconPair> menuIcon(const QString& caption);
// Moves an item's icons to its new caption: removes the entry of oldCaption
// and adds (icon1, icon2) under newCaption. Throws Failure 5 (invalid call)
// when oldCaption has no entry; the table is then unchanged.
void renameMenuIcon(const QString& oldCaption, const QString& newCaption, int16_t icon1, int16_t icon2);
int menuIconCount();
void clearMenuIcons();

}  // namespace crv
