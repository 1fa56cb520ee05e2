// The keys of the main window's commands, as its menus list them. The
// command sweep types these keys, not the ones the program's items carry,
// so that a key lost from its item, or given to another, is met as a user
// meets it: the key does nothing, or the wrong thing.
#pragma once

#include <QKeySequence>
#include <QString>

#include <vector>

namespace crvtest {

struct CommandKey {
    const char* item;   // the menu item's name
    const char* key;    // the key as the menu shows it ("Ctrl+N", "Del", "Shift+F2")
};

// The keys of the items of the menu bar's menus and of the map's popup.
const std::vector<CommandKey>& commandKeys();

// The key of that item; empty when it has none.
QKeySequence commandKey(const QString& item);

}  // namespace crvtest
