// The menu tree of the main window: every menu, item, separator and submenu
// in display order with its name, shortcut, state at creation and the way its
// caption is made from the string table. The frame builds its actions from
// this table and re-captions them from it on every language switch.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

namespace crv {

namespace MenuFlag {
constexpr uint16_t Hidden = 1;
constexpr uint16_t Disabled = 2;
constexpr uint16_t Ticked = 4;
constexpr uint16_t Separator = 8;
constexpr uint16_t Checkable = 16;
constexpr uint16_t Submenu = 32;   // the item opens the items whose parent it is
constexpr uint16_t TopMenu = 64;   // an entry of the menu bar or a popup root
}  // namespace MenuFlag

enum class CaptionKind : uint8_t {
    String,   // resText(id)
    Joined,   // resText(id) + resText(id2)
    Suffix,   // resText(id) + text
    CopyOf,   // the caption of the item named in text
    Fixed,    // text, in both languages
    Built,    // made by the frame (window list)
    None,     // separators
};

struct MenuItemDef {
    const char* name;      // e.g. "mnuFileTrpOpen", "mnuFileLastF(3)"
    const char* parent;    // "" for menu-bar entries and popup roots
    CaptionKind kind;
    int id = 0;
    int id2 = 0;
    const char* text = nullptr;
    const char* key = nullptr;   // portable shortcut text, e.g. "Ctrl+N"
    uint16_t flags = 0;
};

// Every entry in display order, menus before their items.
std::span<const MenuItemDef> menuTree();
// The entry of a name, or nullptr.
const MenuItemDef* findMenuItem(const QString& name);
// The caption in the current language; CopyOf entries are resolved through
// the table, Built entries give their design-time text.
QString menuCaption(const MenuItemDef& item);

// The menu items drawn with a picture, in the order they are registered: the
// item's name, the picture number and the number of its mask.
struct MenuPictureDef {
    const char* name;
    int16_t picture;
    int16_t mask;
};
std::span<const MenuPictureDef> menuPictures();

}  // namespace crv
